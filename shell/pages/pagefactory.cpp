// Kestrune — creates the page of each method.
#include "shell/pages/pagefactory.h"

#include "shell/pages/numbersystempage.h"
#include "shell/pages/tesselpage.h"

MethodPage *createPage(TMainForm &form, int method)
{
    switch (method) {
    case 9:
        return new TesselPage(form);
    case 11:
        return new NumberSystemPage(form);
    default:
        return new MethodPage(form, method);
    }
}
