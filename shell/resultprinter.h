// Kestrune — printing the current result: the method's name, the chart when there is one,
// the table with its header row repeated on every page, and the text; pages numbered.
#pragma once

#include <memory>

class PageHost;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

// The document laid out for device's pages: its paint rectangle less a band at the foot
// for the page number.
std::unique_ptr<QTextDocument> printDocument(PageHost &host, QPagedPaintDevice &device);

// Prints the document on printer: the pages of the printer's range, all when it has none.
void printResult(PageHost &host, QPrinter &printer);

// The preview, with the printer's page set-up and print buttons. Modal.
void previewPrint(PageHost &host);
