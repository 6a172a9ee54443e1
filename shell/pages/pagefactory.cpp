// Kestrune — creates the page of each method.
#include "shell/pages/pagefactory.h"

#include "shell/pages/epidemicpage.h"
#include "shell/pages/fixedtextpage.h"
#include "shell/pages/keydictionarypage.h"
#include "shell/pages/memepage.h"
#include "shell/pages/numbersystempage.h"
#include "shell/pages/passwordspage.h"
#include "shell/pages/trafficpage.h"

MethodPage *createPage(TMainForm &form, int method)
{
    switch (method) {
    case 2:
        return new PasswordsPage(form);
    case 3:
        return new KeyDictionaryPage(form);
    case 5:
        return new TrafficPage(form);
    case 6:
        return new EpidemicPage(form);
    case 10:
        return new MemePage(form);
    case 11:
        return new NumberSystemPage(form);
    case 12:
        return new FixedTextPage(form);
    default:
        return new MethodPage(form, method);
    }
}
