// Kestrune tests — the running figures of a part of a list: cancelled once its lines are in,
// neither its finish nor its report gives a result; lines read in place from blocks count as
// the same lines copied one by one.
#include "calc/dictionary/dictionarytally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace {
// Distinct passwords of several lengths, every seventh line one of a few common ones, so that
// the top lists and the masks have repeats to count.
std::string listOf(int distinct)
{
    std::string list;
    for (int number = 0; number < distinct; ++number) {
        list +=
            "pw" + std::to_string(number) + std::string(static_cast<std::size_t>(number % 5), 'x');
        list += number % 7 == 0 ? "\nCommon" + std::to_string(number % 3) + "!\n" : "\n";
    }
    return list;
}

struct Figures {
    quint64 passwords;
    quint64 distinct;
    std::vector<quint64> lengths;
    std::vector<std::pair<QByteArray, quint64>> top;
    std::vector<std::pair<QString, quint64>> masks;
    bool operator==(const Figures &) const = default;
};

Figures figuresOf(const DictionaryTally &tally)
{
    const std::optional<DictionaryReport> report = tally.report(true);
    Figures figures{report->passwords, report->distinctPasswords, report->lengthCounts, {}, {}};
    for (const CountedPassword &entry : report->topPasswords)
        figures.top.emplace_back(entry.bytes, entry.count);
    for (const MaskFigure &mask : report->masks)
        figures.masks.emplace_back(mask.mask, mask.count);
    return figures;
}
} // namespace

TEST(DictionaryTally, CancelledAfterTheLinesGivesNoReport)
{
    std::atomic<bool> cancel{false};
    DictionaryTally tally(DictionaryInput{}, CountControl{&cancel, {}});
    // More distinct passwords than the summary holds: the fingerprints have millions to sort.
    for (int number = 0; number < 1'200'000; ++number) {
        const std::string password = "pw" + std::to_string(number);
        tally.add(ListLine{ListLineKind::Password, password, 1});
    }
    cancel = true;
    EXPECT_FALSE(tally.finish());
    EXPECT_FALSE(tally.report(false));
}

// Blocks shorter than a line (each line is put together from several) and blocks of many
// lines over more distinct passwords than the summary holds (the figures switch to being
// counted line by line halfway). The block's memory is overwritten after each call, as the
// next read does, so a password counted from where it was read too late would show.
TEST(DictionaryTally, LinesReadInPlaceCountAsCopiedLines)
{
    const struct {
        std::size_t blockSize;
        int distinct;
    } cases[] = {{3, 2000}, {4093, 600'000}};
    for (const auto &test : cases) {
        const std::string list = listOf(test.distinct);
        DictionaryTally inPlace(DictionaryInput{}, {});
        ListLineSplitter blockSplitter(false);
        std::string block;
        for (std::size_t start = 0; start < list.size(); start += test.blockSize) {
            block.assign(list, start, test.blockSize);
            inPlace.addBlock(block, blockSplitter);
            std::fill(block.begin(), block.end(), 'Z');
        }
        blockSplitter.finish([&inPlace](const ListLine &line) { inPlace.add(line); });
        ASSERT_TRUE(inPlace.finish());

        DictionaryTally copied(DictionaryInput{}, {});
        ListLineSplitter lineSplitter(false);
        lineSplitter.feed(list, [&copied](const ListLine &line) { copied.add(line); });
        lineSplitter.finish([&copied](const ListLine &line) { copied.add(line); });
        ASSERT_TRUE(copied.finish());

        EXPECT_EQ(figuresOf(inPlace), figuresOf(copied)) << "blocks of " << test.blockSize;
    }
}

// A part that can be read again leaves its base words for later when its first half million
// distinct passwords do not repeat and its size promises no more than the exact limit; it
// takes them up again once past the limit. The span numbers the passwords left out.
TEST(DictionaryTally, BaseWordsWaitOnlyForALikelyListOfDistinctLines)
{
    constexpr int Distinct = 600'000;
    constexpr quint64 FirstPrune = SummaryEntries; // the first password the summary cannot hold
    std::string distinct;
    for (int number = 0; number < Distinct; ++number)
        distinct += "pw" + std::to_string(number) + "\n";
    const quint64 size = distinct.size();
    const struct {
        const char *name;
        std::string list;
        std::optional<quint64> rereadableBytes;
        std::size_t exactLimit;
        std::optional<PasswordSpan> expected; // end 0: somewhere past the first
    } cases[] = {
        {"distinct lines", distinct, size, ExactDistinctLimit, PasswordSpan{FirstPrune, Distinct}},
        {"a pipe", distinct, std::nullopt, ExactDistinctLimit, std::nullopt},
        {"a repeat early on", "pw0\n" + distinct, size + 4, ExactDistinctLimit, std::nullopt},
        {"more than the limit to come", distinct, size, 400'000, std::nullopt},
        // Said to be small, the part passes the limit all the same.
        {"past the limit", distinct, 1, 400'000, PasswordSpan{FirstPrune, 0}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        DictionaryInput input;
        input.exactDistinctLimit = test.exactLimit;
        DictionaryTally tally(input, {}, test.rereadableBytes);
        ListLineSplitter splitter(false);
        for (std::size_t start = 0; start < test.list.size(); start += 65536)
            tally.addBlock(std::string_view(test.list).substr(start, 65536), splitter);
        ASSERT_TRUE(tally.finish());
        const std::optional<PasswordSpan> span = tally.deferredBaseWords();
        ASSERT_EQ(span.has_value(), test.expected.has_value());
        if (!span)
            continue;
        EXPECT_EQ(span->first, test.expected->first);
        if (test.expected->end != 0)
            EXPECT_EQ(span->end, test.expected->end);
        else
            EXPECT_TRUE(span->end > span->first && span->end < Distinct) << span->end;
    }
}
