// Kestrune — keyboard walks and Russian typed on the English layout in a password list.
#include "calc/dictionary/keyboardfigures.h"

#include "calc/keyboard/keyboardwalk.h"

#include <QString>

#include <algorithm>
#include <string_view>

namespace {
// A password's walks must cover this many twelfths of it for each share row.
constexpr std::array<int, WalkShareCount> WalkShareTwelfths{12, 9, 6};
constexpr std::u16string_view EnglishVowels = u"aeiouAEIOU";
constexpr std::u16string_view RussianVowels = u"аеёиоуыэюяАЕЁИОУЫЭЮЯ";
constexpr qsizetype ShortestWord = 3;

// Searched inline: QStringView::contains calls into Qt for every character.
qsizetype countOf(QStringView text, std::u16string_view characters)
{
    return std::count_if(text.begin(), text.end(), [characters](QChar c) {
        return characters.find(c.unicode()) != std::u16string_view::npos;
    });
}

// Characters covered by at least one walk of the layout.
qsizetype coveredBy(const std::vector<KeyboardWalk> &walks, KeyboardLayout layout, qsizetype length)
{
    std::vector<bool> covered(static_cast<std::size_t>(length), false);
    for (const KeyboardWalk &walk : walks) {
        if (walk.layout != layout)
            continue;
        for (qsizetype i = walk.start; i < walk.start + walk.length; ++i)
            covered[static_cast<std::size_t>(i)] = true;
    }
    return std::count(covered.begin(), covered.end(), true);
}

bool readsAsRussian(QStringView text, qsizetype walked)
{
    if (text.size() < ShortestWord || 2 * walked > text.size())
        return false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    const QString russian = englishLayoutToRussian(text);
    for (const QChar c : russian) {
        if (c.script() != QChar::Script_Cyrillic)
            return false;
    }
    QString distinct = text.toString();
    std::sort(distinct.begin(), distinct.end());
    const qsizetype different = std::unique(distinct.begin(), distinct.end()) - distinct.begin();
    const qsizetype vowels = countOf(russian, RussianVowels);
    return countOf(text, EnglishVowels) == 0 && different >= ShortestWord &&
           10 * vowels >= 3 * russian.size() && 10 * vowels <= 6 * russian.size();
}
} // namespace

KeyboardCounts countKeyboard(const std::vector<CountedText> &passwords)
{
    KeyboardCounts counts;
    std::vector<CountedText> russian;
    for (const CountedText &password : passwords) {
        const QString text =
            QString::fromUtf8(password.bytes.data(), static_cast<qsizetype>(password.bytes.size()));
        const std::vector<KeyboardWalk> walks = keyboardWalks(text);
        qsizetype walked = 0;
        for (const KeyboardLayout layout : {KeyboardLayout::Qwerty, KeyboardLayout::Jcuken}) {
            const qsizetype covered = coveredBy(walks, layout, text.size());
            walked = std::max(walked, covered);
            for (std::size_t share = 0; share < WalkShareCount; ++share) {
                if (12 * covered >= WalkShareTwelfths[share] * text.size() && covered > 0)
                    counts.walks[static_cast<std::size_t>(layout)][share] += password.count;
            }
        }
        if (readsAsRussian(text, walked))
            russian.push_back(password);
    }
    const auto kept = static_cast<std::ptrdiff_t>(std::min(TopRussianOnEnglish, russian.size()));
    std::partial_sort(russian.begin(), russian.begin() + kept, russian.end(),
                      [](const CountedText &left, const CountedText &right) {
                          return left.count != right.count ? left.count > right.count
                                                           : left.bytes < right.bytes;
                      });
    for (auto entry = russian.begin(); entry != russian.begin() + kept; ++entry)
        counts.russianOnEnglish.push_back(
            {QByteArray(entry->bytes.data(), static_cast<qsizetype>(entry->bytes.size())),
             entry->count});
    return counts;
}
