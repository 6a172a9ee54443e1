// Kestrune — creates the page of each method.
#include "shell/pages/pagefactory.h"

#include "shell/pages/bitcoinpage.h"
#include "shell/pages/bruteforcepage.h"
#include "shell/pages/epidemicpage.h"
#include "shell/pages/filestatisticspage.h"
#include "shell/pages/fixedtextpage.h"
#include "shell/pages/keydictionarypage.h"
#include "shell/pages/keygeneratorpage.h"
#include "shell/pages/memepage.h"
#include "shell/pages/numbersystempage.h"
#include "shell/pages/passwordspage.h"
#include "shell/pages/tesselpage.h"
#include "shell/pages/trafficpage.h"

MethodPage *createPage(TMainForm &form, int method)
{
    switch (method) {
    case 1:
        return new BruteForcePage(form);
    case 2:
        return new PasswordsPage(form);
    case 3:
        return new KeyDictionaryPage(form);
    case 4:
        return new FileStatisticsPage(form);
    case 5:
        return new TrafficPage(form);
    case 6:
        return new EpidemicPage(form);
    case 7:
        return new KeyGeneratorPage(form);
    case 8:
        return new BitcoinPage(form);
    case 9:
        return new TesselPage(form);
    case 10:
        return new MemePage(form);
    case 11:
        return new NumberSystemPage(form);
    case 12:
        return new FixedTextPage(form);
    default:
        return nullptr;
    }
}
