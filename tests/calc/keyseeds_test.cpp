// Kestrune tests — the key generator's seed texts.
#include "calc/keyseeds.h"
#include "calc/md5.h"

#include <gtest/gtest.h>

namespace {
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(double value) : m_value(value) {}
    double uniform() override { return m_value; }
    quint32 below(quint32) override { return 0; }

private:
    double m_value;
};
} // namespace

TEST(KeySeedsTest, EmptySeedDigestsTheDefaultText)
{
    EXPECT_EQ(seedDigest(u""), QStringLiteral("7CD22C2576E4EE3CEA1B626C945B3D"));
    EXPECT_EQ(seedDigest(u"abc"), md5(u"abc"));
}

TEST(KeySeedsTest, RandomSeedHasSeventeenDecimals)
{
    FixedRandom half(0.5);
    EXPECT_EQ(randomSeedText(half), QStringLiteral("0.50000000000000000"));
    FixedRandom zero(0.0);
    EXPECT_EQ(randomSeedText(zero), QStringLiteral("0.00000000000000000"));
}

TEST(KeySeedsTest, DateTextsAreFixedFormats)
{
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(dateSeedText(now), QStringLiteral("07.03.2026"));
    EXPECT_EQ(dateTimeSeedText(now), QStringLiteral("07.03.2026 - 09:05:04"));
}
