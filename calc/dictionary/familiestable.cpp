// Kestrune — the key-dictionary table's sections of figures each password adds to.
#include "calc/dictionary/familiestable.h"

#include "calc/bruteforce/bruteforce.h"
#include "calc/dictionary/dictionarytable.h"
#include "calc/keyboard/keyboardwalk.h"

#include <algorithm>
#include <numeric>

namespace {
// The most common values listed per ending length and per position.
constexpr std::size_t TopEndings = 10;
constexpr std::size_t TopPerPosition = 3;

constexpr Bilingual ShapesTitle{u"Строение: отрезки букв, цифр и спецсимволов",
                                u"Shapes: runs of letters, digits and specials"};
constexpr Bilingual EndingsTitle{u"Начало и конец", u"Starts and ends"};
constexpr Bilingual CapitalDigitText{u"первая прописная, последняя цифра",
                                     u"capital first, digit last"};
constexpr Bilingual CapitalSpecialText{u"первая прописная, последний спецсимвол",
                                       u"capital first, special last"};
constexpr Bilingual EndDigitsText{u"ровно %1 цифр(ы) в конце", u"exactly %1 digit(s) at the end"};
constexpr Bilingual LastDigitTitle{u"Последняя цифра", u"Last digit"};
constexpr Bilingual EndingTitle{u"Самые частые последние %1 цифры", u"Most common last %1 digits"};
constexpr Bilingual YearsTitle{u"Годы 1975–2030 (четыре цифры подряд)",
                               u"Years 1975–2030 (four digits in a row)"};
constexpr Bilingual DatesTitle{u"Названия месяцев и дней недели (англ. и рус., полные и краткие)",
                               u"Month and weekday names (English and Russian, full and short)"};
constexpr Bilingual PositionsTitle{u"Самые частые символы на позициях 1–16",
                                   u"Most common characters at positions 1–16"};
constexpr Bilingual PositionText{u"%1: %2", u"%1: %2"};
constexpr Bilingual SpecialsTitle{u"Спецсимволы: пароли, где они есть",
                                  u"Specials: passwords that hold each"};
constexpr Bilingual KeyboardTitle{u"Прогулки по клавиатуре (соседние клавиши одного ряда)",
                                  u"Keyboard walks (neighbouring keys of one row)"};
constexpr std::array<Bilingual, 2> LayoutNames{{{u"QWERTY", u"QWERTY"}, {u"ЙЦУКЕН", u"ЙЦУКЕН"}}};
constexpr std::array<Bilingual, WalkShareCount> WalkShareTexts{{
    {u"%1: прогулка занимает весь пароль", u"%1: walks cover all of it"},
    {u"%1: прогулка занимает три четверти и больше", u"%1: walks cover three quarters or more"},
    {u"%1: прогулка занимает половину и больше", u"%1: walks cover half or more"},
}};
constexpr Bilingual RussianOnEnglishTitle{
    u"Самые частые русские слова, набранные в английской раскладке",
    u"Most common Russian words typed on the English layout"};
constexpr Bilingual ReadAsText{u"%1 → %2", u"%1 → %2"};
constexpr Bilingual PolicyTitle{u"Политика паролей: %1", u"Password policy: %1"};
constexpr Bilingual MeetingText{u"пароли, которые ей отвечают", u"passwords that meet it"};
constexpr Bilingual NotMeetingText{u"пароли, которые ей не отвечают",
                                   u"passwords that do not meet it"};
constexpr Bilingual KeysMeetingText{u"длина %1: ключи, которые ей отвечают",
                                    u"length %1: keys that meet it"};
constexpr Bilingual KeysNotMeetingText{u"длина %1: ключи, которые ей не отвечают",
                                       u"length %1: keys that do not meet it"};

quint64 sum(const auto &counts)
{
    return std::accumulate(counts.begin(), counts.end(), quint64{0});
}

// Indexes of the n largest non-zero counts, largest first; equal counts by index.
std::vector<std::size_t> largest(const auto &counts, std::size_t n)
{
    std::vector<std::size_t> indexes;
    for (std::size_t index = 0; index < counts.size(); ++index) {
        if (counts[index] != 0)
            indexes.push_back(index);
    }
    const auto kept = static_cast<std::ptrdiff_t>(std::min(n, indexes.size()));
    std::partial_sort(indexes.begin(), indexes.begin() + kept, indexes.end(),
                      [&counts](std::size_t left, std::size_t right) {
                          return counts[left] != counts[right] ? counts[left] > counts[right]
                                                               : left < right;
                      });
    indexes.resize(static_cast<std::size_t>(kept));
    return indexes;
}

void writeEndings(TableWriter &table, const FamilyCounts &counts)
{
    const Language language = table.language();
    table.heading(EndingsTitle);
    table.counted(CapitalDigitText.text(language), counts.capitalThenDigit);
    table.counted(CapitalSpecialText.text(language), counts.capitalThenSpecial);
    for (std::size_t digits = 1; digits < counts.endDigitRuns.size(); ++digits)
        table.counted(EndDigitsText.text(language).arg(digits), counts.endDigitRuns[digits]);
    table.heading(LastDigitTitle);
    for (std::size_t digit = 0; digit < counts.lastDigit.size(); ++digit)
        table.counted(QString::number(digit), counts.lastDigit[digit]);
    for (std::size_t digits = 2; digits <= MaxEndingDigits; ++digits) {
        const std::vector<quint64> &ending = counts.endings[digits - 2];
        if (sum(ending) == 0)
            continue;
        table.heading(EndingTitle.text(language).arg(digits));
        for (const std::size_t value : largest(ending, TopEndings))
            table.counted(
                QString::number(value).rightJustified(static_cast<qsizetype>(digits), u'0'),
                ending[value]);
    }
}

void writePositions(TableWriter &table, const FamilyCounts &counts)
{
    table.heading(PositionsTitle);
    for (std::size_t position = 0; position < CountedPositions; ++position) {
        for (const std::size_t byte : largest(counts.positions[position], TopPerPosition)) {
            const char character = static_cast<char>(byte);
            table.counted(PositionText.text(table.language())
                              .arg(position + 1)
                              .arg(passwordText(QByteArrayView(&character, 1))),
                          counts.positions[position][byte]);
        }
    }
}
} // namespace

void writeFamilies(TableWriter &table, const DictionaryReport &report)
{
    const Language language = table.language();
    const FamilyCounts &counts = report.families;
    table.heading(ShapesTitle);
    for (std::size_t shape = 0; shape < ShapeCount; ++shape)
        table.counted(Shapes[shape].text.text(language) + QStringLiteral(" (") +
                          QLatin1StringView(Shapes[shape].key) + u')',
                      counts.shapes[shape]);
    writeEndings(table, counts);

    table.heading(YearsTitle);
    for (std::size_t year = 0; year < YearCount; ++year) {
        if (counts.years[year] != 0)
            table.counted(QString::number(FirstYear + static_cast<int>(year)), counts.years[year]);
    }
    table.heading(DatesTitle);
    for (std::size_t date = 0; date < DateNameCount; ++date)
        table.counted(DateNames[date].text(language), counts.dates[date]);

    writePositions(table, counts);
    table.heading(SpecialsTitle);
    const std::array<quint64, 256> &specials = counts.withSpecial;
    for (const std::size_t byte : largest(specials, specials.size())) {
        const char character = static_cast<char>(byte);
        table.counted(passwordText(QByteArrayView(&character, 1)), specials[byte]);
    }
}

void writeKeyboard(TableWriter &table, const DictionaryReport &report)
{
    const Language language = table.language();
    table.heading(KeyboardTitle, report.keyboardEstimated);
    for (std::size_t layout = 0; layout < LayoutNames.size(); ++layout) {
        for (std::size_t share = 0; share < WalkShareCount; ++share)
            table.counted(
                WalkShareTexts[share].text(language).arg(LayoutNames[layout].text(language)),
                report.keyboard.walks[layout][share]);
    }
    table.heading(RussianOnEnglishTitle, report.keyboardEstimated);
    for (const CountedPassword &password : report.keyboard.russianOnEnglish) {
        const QString typed = passwordText(password.bytes);
        table.counted(ReadAsText.text(language).arg(typed, englishLayoutToRussian(typed)),
                      password.count);
    }
}

void writePolicy(TableWriter &table, const DictionaryReport &report, const PasswordPolicy &policy,
                 long double rate)
{
    const Language language = table.language();
    table.heading(PolicyTitle.text(language).arg(policyText(policy, language)));
    const quint64 meeting = passwordsMeeting(report.families, policy);
    table.counted(MeetingText.text(language), meeting);
    table.counted(NotMeetingText.text(language), report.passwords - meeting);
    const auto keysRow = [&](const Bilingual &name, std::size_t length, long double keys) {
        DictionaryRow &row = table.named(name.text(language).arg(length));
        row.cells[3] = countText(keys);
        if (rate > 0) {
            RowMarks marks;
            marks.RowCounter = 1;
            row.cells[4] = RaschetTime(keys, rate, language, marks);
            row.colour = marks.RowColours[1];
        }
    };
    for (const PolicyKeyspace &keys : policyKeyspaces(policy)) {
        keysRow(KeysMeetingText, keys.length, keys.meeting);
        keysRow(KeysNotMeetingText, keys.length, keys.notMeeting);
    }
}
