// Kestrune — creates the page of each method.
#pragma once

class MethodPage;
class TMainForm;

MethodPage *createPage(TMainForm &form, int method);
