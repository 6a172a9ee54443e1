// Kestrune — the password lists a check plans with.
#include "calc/passwordcheck/passwordlists.h"

#include "calc/dictionary/dictionarytally.h"
#include "calc/dictionary/passwordlines.h"
#include "calc/keyboard/keyboardwalk.h"

#include <QFileInfo>
#include <array>
#include <string>

namespace {
constexpr Bilingual BuiltInListName{u"встроенный список (страница b)", u"built-in list (page b)"};
constexpr Bilingual FileListName{u"файл страницы c", u"page c's file"};

// Digits and symbols that stand for letters in "p@$$w0rd"-style spelling.
constexpr std::array<std::pair<char16_t, char16_t>, 9> LookAlikes{{
    {u'@', u'a'},
    {u'4', u'a'},
    {u'8', u'b'},
    {u'3', u'e'},
    {u'1', u'i'},
    {u'!', u'i'},
    {u'0', u'o'},
    {u'$', u's'},
    {u'5', u's'},
}};

bool isDigitOrSymbol(QChar character)
{
    return character.unicode() >= u' ' && character.unicode() <= u'~' && !character.isLetter();
}

QString baseWordOf(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isDigitOrSymbol(text[first]))
        ++first;
    while (last > first && isDigitOrSymbol(text[last - 1]))
        --last;
    return text.mid(first, last - first).toLower();
}

QString lettersForLookAlikes(const QString &text)
{
    QString letters = text.toLower();
    for (QChar &character : letters) {
        for (const auto &[lookAlike, letter] : LookAlikes) {
            if (character == QChar(lookAlike))
                character = QChar(letter);
        }
    }
    return letters;
}

void appendWordsOf(const QString &text, QStringList &words)
{
    // The look-alikes are read in the text without its trailing digits and symbols: the
    // appended "2024" of "p@$$w0rd2024" is not part of the word.
    qsizetype end = text.size();
    while (end > 0 && isDigitOrSymbol(text[end - 1]))
        --end;
    const QString word = text.left(end);
    for (const QString &variant :
         {text, word, baseWordOf(text), baseWordOf(lettersForLookAlikes(word))}) {
        if (!variant.isEmpty() && !words.contains(variant))
            words.append(variant);
    }
}
} // namespace

namespace {
// Ranks and counts the words in a stream of list lines.
class WordFinder {
public:
    explicit WordFinder(const QStringList &words)
    {
        for (const QString &word : words)
            m_wanted.emplace_back(word.toUtf8().toStdString(), word);
    }

    void operator()(const ListLine &line)
    {
        if (line.kind != ListLineKind::Password)
            return;
        ++m_rank;
        for (const auto &[bytes, word] : m_wanted) {
            if (line.password == bytes) {
                ListHit &hit = m_hits[word];
                if (hit.rank == 0)
                    hit.rank = m_rank;
                hit.count += line.count;
            }
        }
    }

    std::map<QString, ListHit> hits() const { return m_hits; }

private:
    // A handful of words: comparing each line with every one beats hashing the line.
    std::vector<std::pair<std::string, QString>> m_wanted;
    std::map<QString, ListHit> m_hits;
    quint64 m_rank = 0;
};
} // namespace

std::optional<ListHit> PlanList::find(const QString &word) const
{
    const auto hit = hits.find(word);
    return hit == hits.end() ? std::nullopt : std::optional(hit->second);
}

QStringList wordVariants(const QString &text)
{
    QStringList words;
    appendWordsOf(text, words);
    return words;
}

QStringList lookupWords(const QString &password)
{
    QStringList words;
    appendWordsOf(password, words);
    for (const QString &swapped :
         {englishLayoutToRussian(password), russianLayoutToEnglish(password)}) {
        if (swapped != password)
            appendWordsOf(swapped, words);
    }
    return words;
}

PlanList builtInPlanList(QByteArrayView listText, const QStringList &words)
{
    WordFinder finder(words);
    DictionaryInput counted;
    counted.withCounts = true;
    DictionaryTally tally(counted, CountControl{});
    const auto sink = [&](const ListLine &line) {
        finder(line);
        tally.add(line);
    };
    ListLineSplitter splitter(true);
    splitter.feed(std::string_view(listText.data(), static_cast<std::size_t>(listText.size())),
                  sink);
    splitter.finish(sink);
    tally.finish();
    // Without a cancel flag the report is always made.
    return {BuiltInListName, QString(), finder.hits(), tally.report(true)->masks};
}

PlanList filePlanList(const ListRanking &ranking, const QString &path,
                      std::vector<MaskFigure> masks, const QStringList &words)
{
    PlanList list{FileListName, QFileInfo(path).fileName(), {}, std::move(masks)};
    for (const QString &word : words) {
        if (const std::optional<ListHit> hit = ranking.find(word.toUtf8()))
            list.hits.emplace(word, *hit);
    }
    return list;
}
