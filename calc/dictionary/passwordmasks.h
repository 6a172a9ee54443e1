// Kestrune — what a password is made of: the class of each byte, the character sets it
// uses, its mask and its base word. A password is a string of bytes, never decoded.
#pragma once

#include "calc/dictionary/passwordlines.h"
#include "format/language.h"

#include <QString>
#include <array>
#include <cstring>
#include <string_view>

// Lower a-z, upper A-Z, digit 0-9, special (the other 33 printable ASCII bytes, space
// included) and other (bytes 0x80 and above, and the control bytes 0-31 and 127).
enum class ByteClass : quint8 { Lower, Upper, Digit, Special, Other };
inline constexpr std::size_t ByteClassCount = 5;

// The mask symbol of each byte class ("?l", "?u", "?d", "?s", "?b") and the number of byte
// values one position of it stands for when a mask is tried.
inline constexpr std::array<char, ByteClassCount> MaskSymbols{'l', 'u', 'd', 's', 'b'};
inline constexpr std::array<int, ByteClassCount> MaskPositionKeys{26, 26, 10, 33, 128};

constexpr ByteClass byteClassByRange(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z')
        return ByteClass::Lower;
    if (byte >= 'A' && byte <= 'Z')
        return ByteClass::Upper;
    if (byte >= '0' && byte <= '9')
        return ByteClass::Digit;
    if (byte >= ' ' && byte <= '~')
        return ByteClass::Special;
    return ByteClass::Other;
}
// The ranges worked out once for every byte: a look-up costs less than the comparisons.
inline constexpr std::array<ByteClass, 256> ByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (std::size_t byte = 0; byte < classes.size(); ++byte)
        classes[byte] = byteClassByRange(static_cast<unsigned char>(byte));
    return classes;
}();
constexpr ByteClass byteClassOf(unsigned char byte)
{
    return ByteClasses[byte];
}

// A-Z to a-z, every other byte as it is.
inline constexpr std::array<char, 256> AsciiLower = [] {
    std::array<char, 256> lower{};
    for (std::size_t byte = 0; byte < lower.size(); ++byte)
        lower[byte] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    return lower;
}();

// The character sets a password uses, one bit per byte class (bit 0: lower ... bit 4: other).
using ClassSet = quint8;
constexpr ClassSet classBit(ByteClass byteClass)
{
    return static_cast<ClassSet>(1U << static_cast<unsigned>(byteClass));
}

// The character-set classes of the table, in its order: every combination of the four
// ASCII sets, and one class for any password with an "other" byte.
struct CharsetClass {
    ClassSet sets; // the exact sets used; classBit(Other) stands for "any with other bytes"
    Bilingual name;
    const char *key; // "mixedalphanum": the name a cracking analyst knows it by
};
inline constexpr std::size_t CharsetClassCount = 16;
// Here rather than with the other texts: a password's class is looked up inline, once a line.
inline constexpr std::array<CharsetClass, CharsetClassCount> CharsetClasses = [] {
    constexpr ClassSet L = classBit(ByteClass::Lower);
    constexpr ClassSet U = classBit(ByteClass::Upper);
    constexpr ClassSet D = classBit(ByteClass::Digit);
    constexpr ClassSet S = classBit(ByteClass::Special);
    constexpr ClassSet O = classBit(ByteClass::Other);
    return std::array<CharsetClass, CharsetClassCount>{{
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
}();

// The row of every set of classes, so that a password's class is one look-up.
inline constexpr std::array<quint8, std::size_t{1} << ByteClassCount> CharsetClassOfSets = [] {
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

// The row of CharsetClasses a password that uses `sets` (not empty) belongs to.
inline std::size_t charsetClassIndex(ClassSet sets)
{
    return CharsetClassOfSets[sets & ((1U << ByteClassCount) - 1)];
}

// A mask is kept as a short key for counting: up to MaxCodedMaskLength positions as an
// 8-byte number (bijective base 5, so masks of different lengths never share a number),
// longer masks as their symbols. Either way the key is unique to its mask.
inline constexpr std::size_t MaxCodedMaskLength = 27;
class MaskKey {
public:
    MaskKey() = default; // the empty mask
    explicit MaskKey(std::string_view password);
    // The key of a mask of up to MaxCodedMaskLength positions, by its number.
    explicit MaskKey(quint64 code) : m_size(sizeof code)
    {
        std::memcpy(m_bytes.data(), &code, sizeof code);
    }
    // Only the bytes in use are copied: a whole key is a kilobyte, most keys use eight bytes.
    MaskKey(const MaskKey &other) { *this = other; }
    MaskKey &operator=(const MaskKey &other)
    {
        if (this != &other) {
            // A copy of a size known here is one move, not a call.
            if (other.m_size == sizeof(quint64))
                std::memcpy(m_bytes.data(), other.m_bytes.data(), sizeof(quint64));
            else
                std::memcpy(m_bytes.data(), other.m_bytes.data(), other.m_size);
            m_size = other.m_size;
        }
        return *this;
    }
    std::string_view bytes() const { return {m_bytes.data(), m_size}; }

private:
    std::array<char, MaxListLineBytes> m_bytes; // only the first m_size are written
    std::size_t m_size = 0;
};

// "?l?l?d" for the key of "ab1".
QString maskText(std::string_view key);
// The number of passwords the mask stands for: the product of its positions' keys.
long double maskKeyspace(std::string_view key);

// The password without its leading and trailing digits and specials, with A-Z lower-cased;
// empty when nothing else is left. Written into `buffer`.
std::string_view baseWord(std::string_view password, std::array<char, MaxListLineBytes> &buffer);
// The bytes with A-Z lower-cased, written into `buffer`.
std::string_view lowerCased(std::string_view bytes, std::array<char, MaxListLineBytes> &buffer);
