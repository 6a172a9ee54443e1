// Kestrune — creates the page of each method.
#include "shell/pages/pagefactory.h"

#include "shell/pages/epidemicpage.h"
#include "shell/pages/numbersystempage.h"
#include "shell/pages/trafficpage.h"

MethodPage *createPage(TMainForm &form, int method)
{
    switch (method) {
    case 5:
        return new TrafficPage(form);
    case 6:
        return new EpidemicPage(form);
    case 11:
        return new NumberSystemPage(form);
    default:
        return new MethodPage(form, method);
    }
}
