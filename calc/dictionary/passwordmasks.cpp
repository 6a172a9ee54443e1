// Kestrune — what a password is made of.
#include "calc/dictionary/passwordmasks.h"

#include <cstring>

namespace {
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
