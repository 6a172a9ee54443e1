// Kestrune — creates the page of each method.
#pragma once

class MethodPage;
class PageHost;

MethodPage *createPage(PageHost &host, int method);
