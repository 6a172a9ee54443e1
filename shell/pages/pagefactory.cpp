// Kestrune — creates the page of each method.
#include "shell/pages/pagefactory.h"

#include "shell/pages/keygeneratorpage.h"
#include "shell/pages/numbersystempage.h"

MethodPage *createPage(TMainForm &form, int method)
{
    switch (method) {
    case 7:
        return new KeyGeneratorPage(form);
    case 11:
        return new NumberSystemPage(form);
    default:
        return new MethodPage(form, method);
    }
}
