// Kestrune — keyboard walks and layout swaps.
#include "calc/keyboard/keyboardwalk.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {
constexpr int RowCount = 4;

// The rows of each layout as printed on the keys, unshifted and shifted; a character's
// position in its row string is its key's column.
struct LayoutRows {
    KeyboardLayout layout;
    std::array<const char16_t *, RowCount> plain;
    std::array<const char16_t *, RowCount> shifted;
};

const std::array<LayoutRows, 2> Layouts{{
    {KeyboardLayout::Qwerty,
     {u"`1234567890-=", u"qwertyuiop[]\\", u"asdfghjkl;'", u"zxcvbnm,./"},
     {u"~!@#$%^&*()_+", u"QWERTYUIOP{}|", u"ASDFGHJKL:\"", u"ZXCVBNM<>?"}},
    {KeyboardLayout::Jcuken,
     {u"ё1234567890-=", u"йцукенгшщзхъ\\", u"фывапролджэ", u"ячсмитьбю."},
     {u"Ё!\"№;%:?*()_+", u"ЙЦУКЕНГШЩЗХЪ/", u"ФЫВАПРОЛДЖЭ", u"ЯЧСМИТЬБЮ,"}},
}};

// The same keys on the two layouts, position for position: the letter keys and the
// punctuation keys that carry Russian letters.
constexpr QStringView EnglishKeys =
    u"`qwertyuiop[]asdfghjkl;'zxcvbnm,./~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?";
constexpr QStringView RussianKeys =
    u"ёйцукенгшщзхъфывапролджэячсмитьбю.ЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,";
static_assert(EnglishKeys.size() == RussianKeys.size());

struct KeyPosition {
    int row;
    qsizetype column;
};

std::optional<KeyPosition> searchRows(const LayoutRows &rows, QChar character)
{
    for (int row = 0; row < RowCount; ++row) {
        for (const char16_t *rowText : {rows.plain[row], rows.shifted[row]}) {
            const qsizetype column = QStringView(rowText).indexOf(character);
            if (column >= 0)
                return KeyPosition{row, column};
        }
    }
    return std::nullopt;
}

// Characters below this (ASCII to the end of the Cyrillic letters) are looked up in tables
// made once from the rows; searching the rows for each character of each password of a
// list took most of the time its keyboard figures took.
constexpr char16_t TabledCharacters = 0x460;

class KeyTable {
public:
    explicit KeyTable(const LayoutRows &rows) : m_rows(rows)
    {
        for (char16_t character = 0; character < TabledCharacters; ++character) {
            if (const std::optional<KeyPosition> position = searchRows(rows, QChar(character)))
                m_keys[character] = {static_cast<qint8>(position->row),
                                     static_cast<qint8>(position->column)};
        }
    }

    std::optional<KeyPosition> positionOf(QChar character) const
    {
        if (character.unicode() >= TabledCharacters)
            return searchRows(m_rows, character);
        const Key key = m_keys[character.unicode()];
        return key.row < 0 ? std::nullopt : std::optional(KeyPosition{key.row, key.column});
    }

private:
    struct Key {
        qint8 row = -1; // -1: on no key
        qint8 column = 0;
    };
    const LayoutRows &m_rows;
    std::array<Key, TabledCharacters> m_keys{};
};

const KeyTable &keyTable(std::size_t layout)
{
    static const std::array<KeyTable, 2> tables{KeyTable(Layouts[0]), KeyTable(Layouts[1])};
    return tables[layout];
}

// +1 or -1 when the second key is the first one's right or left neighbour, 0 otherwise.
int stepBetween(const std::optional<KeyPosition> &from, const std::optional<KeyPosition> &to)
{
    if (!from || !to || from->row != to->row)
        return 0;
    const qsizetype step = to->column - from->column;
    return step == 1 || step == -1 ? static_cast<int>(step) : 0;
}

void appendWalks(QStringView text, std::size_t layout, std::vector<KeyboardWalk> &walks)
{
    constexpr qsizetype ShortestWalk = 3;
    const KeyTable &keys = keyTable(layout);
    std::vector<std::optional<KeyPosition>> positions;
    positions.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar character : text)
        positions.push_back(keys.positionOf(character));

    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        int direction = 0;
        while (end + 1 < text.size()) {
            const int step = stepBetween(positions[static_cast<std::size_t>(end)],
                                         positions[static_cast<std::size_t>(end + 1)]);
            if (step == 0 || (direction != 0 && step != direction))
                break;
            direction = step;
            ++end;
        }
        const qsizetype length = end - start + 1;
        if (length >= ShortestWalk) {
            walks.push_back({start, length, Layouts[layout].layout});
            start = end; // the turning key may begin a walk back
        } else {
            ++start;
        }
    }
}

bool overlaps(const KeyboardWalk &walk, const std::vector<KeyboardWalk> &others)
{
    for (const KeyboardWalk &other : others) {
        if (walk.start < other.start + other.length && other.start < walk.start + walk.length)
            return true;
    }
    return false;
}

// Each character of `from` to the one at its place in `to` (the first place, if twice).
class LayoutSwap {
public:
    LayoutSwap(QStringView from, QStringView to)
    {
        for (qsizetype index = from.size() - 1; index >= 0; --index) {
            if (from[index].unicode() < TabledCharacters)
                m_to[from[index].unicode()] = to[index].unicode();
        }
    }

    QString swapped(QStringView text) const
    {
        QString swapped;
        swapped.reserve(text.size());
        for (const QChar character : text) {
            const char16_t to =
                character.unicode() < TabledCharacters ? m_to[character.unicode()] : 0;
            swapped.append(to != 0 ? QChar(to) : character);
        }
        return swapped;
    }

private:
    std::array<char16_t, TabledCharacters> m_to{}; // 0: kept as it is
};
} // namespace

std::vector<KeyboardWalk> keyboardWalks(QStringView text)
{
    std::vector<KeyboardWalk> qwerty;
    appendWalks(text, 0, qwerty);
    std::vector<KeyboardWalk> jcuken;
    appendWalks(text, 1, jcuken);

    std::vector<KeyboardWalk> walks = qwerty;
    for (const KeyboardWalk &walk : jcuken) {
        if (!overlaps(walk, qwerty))
            walks.push_back(walk);
    }
    std::stable_sort(walks.begin(), walks.end(), [](const KeyboardWalk &a, const KeyboardWalk &b) {
        return a.start < b.start;
    });
    return walks;
}

QString englishLayoutToRussian(QStringView text)
{
    static const LayoutSwap swap(EnglishKeys, RussianKeys);
    return swap.swapped(text);
}

QString russianLayoutToEnglish(QStringView text)
{
    static const LayoutSwap swap(RussianKeys, EnglishKeys);
    return swap.swapped(text);
}
