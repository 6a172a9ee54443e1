// Kestrune tests — every figure a password adds on its own (shape, endings, years, date
// names, positions, bytes, length by sets), its mask and its base word, against a
// deliberately plain computation of the same definitions, over passwords made from a fixed
// seed: letters, digits and specials in runs, Cyrillic, years, month and weekday names in
// every spelling and random letter case, stray bytes, and lines far longer than most.
#include "calc/dictionary/passwordfamilies.h"
#include "calc/dictionary/passwordmasks.h"
#include "calc/dictionary/passwordscan.h"

#include "support/plaindates.h"

#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr std::string_view Lower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view Digits = "0123456789";
constexpr std::string_view Specials = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

bool isIn(std::string_view set, char byte)
{
    return set.find(byte) != std::string_view::npos;
}

// ---- The plain computation: one definition at a time, on std::string and QString. ----

// "l", "u", "d", "s" or "b" for each byte, as a mask names it.
std::string classesOf(const std::string &password)
{
    std::string classes;
    for (const char byte : password) {
        if (isIn(Lower, byte))
            classes += 'l';
        else if (isIn(Upper, byte))
            classes += 'u';
        else if (isIn(Digits, byte))
            classes += 'd';
        else if (isIn(Specials, byte))
            classes += 's';
        else
            classes += 'b';
    }
    return classes;
}

// The shape named as an analyst names it: the runs' names joined, "all" before a single run.
std::size_t plainShape(const std::string &password)
{
    std::vector<std::string> runs;
    for (const char symbol : classesOf(password)) {
        const std::string run = symbol == 'l' || symbol == 'u' ? "string"
                                : symbol == 'd'                ? "digit"
                                : symbol == 's'                ? "special"
                                                               : "other";
        if (runs.empty() || runs.back() != run)
            runs.push_back(run);
    }
    std::string name = runs.size() == 1 ? "all" : "";
    for (const std::string &run : runs)
        name += run;
    for (std::size_t index = 0; index + 1 < ShapeCount; ++index) {
        if (name == Shapes[index].key)
            return index;
    }
    return ShapeCount - 1;
}

void addPlainly(FamilyCounts &counts, const std::string &password, quint64 count)
{
    const std::string classes = classesOf(password);
    counts.shapes[plainShape(password)] += count;
    if (classes.front() == 'u' && classes.back() == 'd')
        counts.capitalThenDigit += count;
    if (classes.front() == 'u' && classes.back() == 's')
        counts.capitalThenSpecial += count;

    const std::size_t lastOther = password.find_last_not_of(Digits);
    const std::size_t trailing =
        lastOther == std::string::npos ? password.size() : password.size() - 1 - lastOther;
    if (trailing >= 1 && trailing <= 3 && trailing < password.size())
        counts.endDigitRuns[trailing] += count;
    if (trailing >= 1)
        counts.lastDigit[static_cast<std::size_t>(password.back() - '0')] += count;
    for (std::size_t digits = 2; digits <= std::min(trailing, MaxEndingDigits); ++digits)
        counts.endings[digits - 2][std::stoul(password.substr(password.size() - digits))] += count;

    std::set<int> years;
    for (std::size_t i = 0; i + 4 <= password.size(); ++i) {
        const std::string four = password.substr(i, 4);
        if (four.find_first_not_of(Digits) == std::string::npos) {
            const int year = std::stoi(four);
            if (year >= FirstYear && year <= LastYear)
                years.insert(year);
        }
    }
    for (const int year : years)
        counts.years[static_cast<std::size_t>(year - FirstYear)] += count;
    const quint32 dates = plainDates(password);
    for (std::size_t date = 0; date < DateNameCount; ++date) {
        if (dates & (quint32{1} << date))
            counts.dates[date] += count;
    }

    std::set<unsigned char> specials;
    for (std::size_t i = 0; i < password.size(); ++i) {
        const auto byte = static_cast<unsigned char>(password[i]);
        if (i < CountedPositions)
            counts.positions[i][byte] += count;
        // The 33 specials of ?s: the space and ASCII punctuation.
        if (byte == ' ' || (byte < 0x80 && std::ispunct(byte)))
            specials.insert(byte);
    }
    for (const unsigned char byte : specials)
        counts.withSpecial[byte] += count;
    std::size_t sets = 0;
    for (const auto &[symbol, bit] : {std::pair{'l', 1}, {'u', 2}, {'d', 4}, {'s', 8}}) {
        if (classes.find(symbol) != std::string::npos)
            sets |= static_cast<std::size_t>(bit);
    }
    counts.lengthSets[password.size()][sets] += count;
}

QString plainMask(const std::string &password)
{
    QString mask;
    for (const char symbol : classesOf(password))
        mask += u'?' + QChar::fromLatin1(symbol);
    return mask;
}

std::string plainBaseWord(const std::string &password)
{
    const std::string classes = classesOf(password);
    const std::size_t first = classes.find_first_not_of("ds");
    if (first == std::string::npos)
        return {};
    std::string word = password.substr(first, classes.find_last_not_of("ds") + 1 - first);
    for (char &byte : word) {
        if (isIn(Upper, byte))
            byte = static_cast<char>(byte - 'A' + 'a');
    }
    return word;
}

// ---- The passwords: pieces of every kind a real list has, joined at random. ----

class PasswordMaker {
public:
    std::string next()
    {
        std::string password;
        const std::size_t pieces = 1 + pick(4);
        for (std::size_t piece = 0; piece < pieces; ++piece)
            password += this->piece();
        // Now and then a line far longer than most, up to the longest the list holds.
        if (pick(50) == 0) {
            while (password.size() < 200 + pick(MaxListLineBytes - 200))
                password += this->piece();
        }
        if (password.size() > MaxListLineBytes)
            password.resize(MaxListLineBytes);
        return password;
    }

private:
    std::size_t pick(std::size_t count)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

    std::string run(std::string_view set)
    {
        std::string text;
        for (std::size_t length = 1 + pick(7); length > 0; --length)
            text += set[pick(set.size())];
        return text;
    }

    // A QString's characters, each in upper or lower case at random.
    std::string randomCase(const QString &text)
    {
        QString mixed;
        for (const QChar c : text)
            mixed += pick(2) == 0 ? c.toUpper() : c.toLower();
        return mixed.toStdString();
    }

    std::string piece()
    {
        switch (pick(9)) {
        case 0:
            return run(Lower);
        case 1:
            return run(Upper);
        case 2:
            return run(Digits);
        case 3:
            return run(Specials);
        case 4:
            return std::to_string(1970 + pick(66)); // years and their neighbours
        case 5: {
            const DateSpelling &spelling = DateSpellings[pick(DateSpellings.size())];
            return randomCase(QString::fromUtf8(spelling.text.data(),
                                                static_cast<qsizetype>(spelling.text.size())));
        }
        case 6:
            return randomCase(QStringLiteral("пароль ёжик Юля"));
        case 7: // stray bytes: a lone lead or continuation byte, a control byte, DEL
            return std::string(1, "\xD0\x9F\x80\xFF\x01\x7F"[pick(6)]);
        default:
            return std::to_string(pick(100000));
        }
    }

    std::mt19937_64 m_random{29};
};

// Enough for every kind of piece to meet every other, at every place and length.
constexpr int PasswordCount = 4000;
} // namespace

TEST(PasswordFiguresReference, FamilyCountsMatchThePlainDefinitions)
{
    PasswordMaker maker;
    const auto fast = std::make_unique<FamilyCounts>();
    const auto plain = std::make_unique<FamilyCounts>();
    for (int i = 0; i < PasswordCount; ++i) {
        const std::string password = maker.next();
        // Counts as large as a counted list's, too.
        const quint64 count = i % 97 == 0 ? quint64{1} << 40 : 1 + static_cast<quint64>(i % 3);
        fast->add(password, count);
        addPlainly(*plain, password, count);
        ASSERT_EQ(namedDates(password), plainDates(password)) << password;
        ASSERT_EQ(shapeIndex(password), plainShape(password)) << password;
    }
    EXPECT_EQ(fast->shapes, plain->shapes);
    EXPECT_EQ(fast->capitalThenDigit, plain->capitalThenDigit);
    EXPECT_EQ(fast->capitalThenSpecial, plain->capitalThenSpecial);
    EXPECT_EQ(fast->endDigitRuns, plain->endDigitRuns);
    EXPECT_EQ(fast->lastDigit, plain->lastDigit);
    EXPECT_EQ(fast->endings, plain->endings);
    EXPECT_EQ(fast->years, plain->years);
    EXPECT_EQ(fast->dates, plain->dates);
    EXPECT_EQ(fast->positions, plain->positions);
    EXPECT_EQ(fast->withSpecial, plain->withSpecial);
    EXPECT_EQ(fast->lengthSets, plain->lengthSets);
}

TEST(PasswordFiguresReference, MasksAndBaseWordsMatchThePlainDefinitions)
{
    PasswordMaker maker;
    std::array<char, MaxListLineBytes> buffer;
    MaskKey previous;
    for (int i = 0; i < PasswordCount; ++i) {
        const std::string password = maker.next();
        const MaskKey key(password);
        ASSERT_EQ(maskText(key.bytes()), plainMask(password)) << password;
        ASSERT_EQ(std::string(baseWord(password, buffer)), plainBaseWord(password)) << password;
        // The tally takes both from the password's one scan.
        const PasswordScan scan = scanPassword(password);
        ASSERT_EQ(maskText(maskKeyOf(password, scan).bytes()), plainMask(password)) << password;
        ASSERT_EQ(std::string(baseWordOf(password, scan, buffer)), plainBaseWord(password))
            << password;
        // A key copied over another keeps its mask.
        previous = key;
        ASSERT_EQ(maskText(previous.bytes()), plainMask(password)) << password;
    }
}
