// Kestrune fuzzing — the lenient readers and the number writers never crash, and the writers
// keep their widths.
#include "format/numbers.h"

#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qint64 whole = Val_ext(text);
    if (whole < 0)
        std::abort();
    const long double real = ReadReal(text);
    ReadInt(text);

    const QString digits = Chislo(21, real);
    if (std::isfinite(static_cast<double>(real)) && digits.size() != 24 && digits.size() != 23)
        std::abort();
    Chislo(21, static_cast<long double>(whole));
    if (std::isfinite(static_cast<double>(real)) && std::fabs(static_cast<double>(real)) < 1e30) {
        const QString fixed = FixText(real, 2, 14);
        if (fixed.size() < 2 || !fixed.contains(u'.'))
            std::abort();
    }
    if (size >= 2) {
        Znak_a_ov(static_cast<quint8>(1 + data[0] % 6), data[1] & 1, whole,
                  data[1] & 2 ? Language::English : Language::Russian);
        Stars(static_cast<quint16>(data[0] << 8 | data[1]));
    }
    return 0;
}
