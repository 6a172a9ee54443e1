// Kestrune fuzzing — every value in every base 2..36 reads back as itself; other bases
// raise the conversion error and nothing else.
#include "calc/numbersystem.h"
#include "format/errors.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    quint32 value = 0;
    qint32 base = 0;
    std::memcpy(&value, data, sizeof value);
    std::memcpy(&base, data + 4, sizeof base);
    if (base == 1)
        return 0; // a run of `value` zeros: up to 4 GiB of text, not worth the fuzzer's memory
    try {
        const QString text = Dec2X(value, base);
        bool ok = false;
        if (base < 2 || base > 36 || text.toULongLong(&ok, base) != value || !ok)
            std::abort();
    } catch (const ConversionError &) {
        if (base >= 1 && base <= 36)
            std::abort();
    }
    return 0;
}
