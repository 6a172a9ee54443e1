// Kestrune — what a password is made of.
#include "calc/dictionary/passwordmasks.h"

#include <cstring>

namespace {
constexpr ClassSet L = classBit(ByteClass::Lower);
constexpr ClassSet U = classBit(ByteClass::Upper);
constexpr ClassSet D = classBit(ByteClass::Digit);
constexpr ClassSet S = classBit(ByteClass::Special);
constexpr ClassSet O = classBit(ByteClass::Other);
constexpr std::size_t CodedMaskBytes = sizeof(quint64);
constexpr quint64 MaskBase = ByteClassCount;

ByteClass classAt(std::string_view bytes, std::size_t index)
{
    return ByteClasses[static_cast<unsigned char>(bytes[index])];
}

// Calls visit(ByteClass) for every position of the mask, first to last.
template <typename Visit> void forEachPosition(std::string_view key, Visit &&visit)
{
    if (key.size() != CodedMaskBytes) {
        for (const char symbol : key)
            visit(static_cast<ByteClass>(symbol));
        return;
    }
    quint64 code = 0;
    std::memcpy(&code, key.data(), sizeof code);
    std::array<ByteClass, MaxCodedMaskLength> positions{};
    std::size_t length = 0;
    for (; code != 0; code = (code - 1) / MaskBase)
        positions[length++] = static_cast<ByteClass>((code - 1) % MaskBase);
    while (length > 0)
        visit(positions[--length]);
}
} // namespace

const std::array<CharsetClass, CharsetClassCount> CharsetClasses{{
    {L, {u"только строчные", u"lower only"}, "loweralpha"},
    {U, {u"только прописные", u"upper only"}, "upperalpha"},
    {D, {u"только цифры", u"digits only"}, "numeric"},
    {S, {u"только спецсимволы", u"specials only"}, "special"},
    {L | D, {u"строчные и цифры", u"lower + digits"}, "loweralphanum"},
    {U | D, {u"прописные и цифры", u"upper + digits"}, "upperalphanum"},
    {L | U, {u"строчные и прописные", u"mixed case"}, "mixedalpha"},
    {L | U | D, {u"строчные, прописные и цифры", u"mixed case + digits"}, "mixedalphanum"},
    {L | S, {u"строчные и спецсимволы", u"lower + specials"}, "loweralphaspecial"},
    {U | S, {u"прописные и спецсимволы", u"upper + specials"}, "upperalphaspecial"},
    {D | S, {u"цифры и спецсимволы", u"digits + specials"}, "specialnum"},
    {L | D | S,
     {u"строчные, цифры и спецсимволы", u"lower + digits + specials"},
     "loweralphaspecialnum"},
    {U | D | S,
     {u"прописные, цифры и спецсимволы", u"upper + digits + specials"},
     "upperalphaspecialnum"},
    {L | U | S,
     {u"строчные, прописные и спецсимволы", u"mixed case + specials"},
     "mixedalphaspecial"},
    {L | U | D | S, {u"все четыре набора", u"all four sets"}, "mixedalphaspecialnum"},
    {O,
     {u"с прочими байтами (не ASCII, управляющие)", u"with other bytes (non-ASCII, control)"},
     "other"},
}};

namespace {
// The row of every set of classes, so that a password's class is one look-up.
const std::array<quint8, std::size_t{1} << ByteClassCount> ClassIndexOfSets = [] {
    std::array<quint8, std::size_t{1} << ByteClassCount> rows{};
    for (std::size_t sets = 0; sets < rows.size(); ++sets) {
        // With "other" bytes, or no set at all (only an empty password, never analysed): the
        // last row.
        rows[sets] = CharsetClassCount - 1;
        for (std::size_t index = 0; index + 1 < CharsetClassCount; ++index) {
            if (CharsetClasses[index].sets == sets)
                rows[sets] = static_cast<quint8>(index);
        }
    }
    return rows;
}();
} // namespace

std::size_t charsetClassIndex(ClassSet sets)
{
    return ClassIndexOfSets[sets & ((1U << ByteClassCount) - 1)];
}

MaskKey::MaskKey(std::string_view password)
{
    if (password.size() <= MaxCodedMaskLength) {
        const auto digit = [&password](std::size_t i) {
            return static_cast<quint64>(classAt(password, i)) + 1;
        };
        // Four positions a step, so that the chain of multiplications is a quarter as long.
        constexpr quint64 FourPositions = MaskBase * MaskBase * MaskBase * MaskBase;
        quint64 code = 0;
        std::size_t i = 0;
        for (; i < password.size() % 4; ++i)
            code = code * MaskBase + digit(i);
        for (; i < password.size(); i += 4) {
            const quint64 four =
                ((digit(i) * MaskBase + digit(i + 1)) * MaskBase + digit(i + 2)) * MaskBase +
                digit(i + 3);
            code = code * FourPositions + four;
        }
        std::memcpy(m_bytes.data(), &code, sizeof code);
        m_size = CodedMaskBytes;
        return;
    }
    for (std::size_t i = 0; i < password.size(); ++i)
        m_bytes[i] = static_cast<char>(classAt(password, i));
    m_size = password.size();
}

QString maskText(std::string_view key)
{
    QString text;
    forEachPosition(key, [&text](ByteClass position) {
        text += u'?';
        text += QChar::fromLatin1(MaskSymbols[static_cast<std::size_t>(position)]);
    });
    return text;
}

long double maskKeyspace(std::string_view key)
{
    long double keys = 1;
    forEachPosition(key, [&keys](ByteClass position) {
        keys *= MaskPositionKeys[static_cast<std::size_t>(position)];
    });
    return keys;
}

std::string_view baseWord(std::string_view password, std::array<char, MaxListLineBytes> &buffer)
{
    const auto stripped = [&password](std::size_t index) {
        const ByteClass byteClass = classAt(password, index);
        return byteClass == ByteClass::Digit || byteClass == ByteClass::Special;
    };
    std::size_t first = 0;
    std::size_t last = password.size();
    while (first < last && stripped(first))
        ++first;
    while (last > first && stripped(last - 1))
        --last;
    return lowerCased(password.substr(first, last - first), buffer);
}

std::string_view lowerCased(std::string_view bytes, std::array<char, MaxListLineBytes> &buffer)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        buffer[i] = AsciiLower[static_cast<unsigned char>(bytes[i])];
    return {buffer.data(), bytes.size()};
}
