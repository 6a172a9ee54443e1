// Kestrune — which passwords of a list are analysed.
#include "calc/dictionary/passwordfilter.h"

#include "calc/dictionary/passwordmasks.h"

bool PasswordFilter::passesActive(std::string_view password) const
{
    if (lengths && (password.size() < lengths->shortest || password.size() > lengths->longest))
        return false;
    if (!charsetClass)
        return true;
    ClassSet sets = 0;
    for (const char byte : password)
        sets |= classBit(byteClassOf(static_cast<unsigned char>(byte)));
    return charsetClassIndex(sets) == *charsetClass;
}
