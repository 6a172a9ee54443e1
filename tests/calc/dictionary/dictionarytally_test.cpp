// Kestrune tests — the running figures of a part of a list: cancelled once its lines are in,
// neither its finish nor its report gives a result.
#include "calc/dictionary/dictionarytally.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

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
