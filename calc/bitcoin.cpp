// Kestrune — the bitcoin mining estimate, the exchange-rate converter and the block reward.
#include "calc/bitcoin.h"

#include "format/duration.h"
#include "format/errors.h"
#include "format/numbers.h"
#include "format/rowmarks.h"

#include <cmath>

const Bilingual NegativeInputText{u" Отрицательные данные", u" Negative input"};
const Bilingual NeverText{u" Никогда", u" Never"};
const Bilingual ZeroRewardMessage{u"«Награда на блок» должна быть числом больше нуля",
                                  u"\"Награда на блок\" (reward per block) must be a number "
                                  u"above zero"};

namespace {
constexpr long double HashesPerDifficulty = 4294967296.0L; // 2^32
constexpr long double HashesPerMegahash = 1000000.0L;
constexpr long double FirstSignedOverflow = 9223372036854775808.0L; // 2^63

constexpr qint32 BlocksPerRewardPeriod = 210000;
constexpr std::array<long double, 7> HalvingRewards{50.0L,  25.0L,   12.5L,   6.25L,
                                                    3.125L, 1.5625L, 0.78125L};
constexpr long double RewardAfterHalvings = 0.0001L;

constexpr double ZeroRateStandIn = 1e-10;

QString rateText(double rate)
{
    return FixText(rate, 4, 10);
}
} // namespace

QString miningTimeCell(long double seconds, Language language, RowMarks &marks)
{
    // Rounding first: a value just below 2^63 may still round up to it.
    const long double whole = std::nearbyint(seconds);
    if (!(whole < FirstSignedOverflow)) // also a value that is not a number
        return TimeLimitText.text(language);
    return SecondsToTimeS(static_cast<qint64>(whole), language, marks) + u' ';
}

MiningTable miningTable(const MiningInput &input, RowMarks &marks)
{
    const long double dollars = ReadReal(input.dollarsPerBitcoin);
    const long double rubles = ReadReal(input.rublesPerBitcoin);
    const long double reward = ReadReal(input.rewardPerBlock);
    const long double difficulty = ReadReal(input.difficulty);
    const long double megahashes = ReadReal(input.megahashesPerSecond);
    if (reward == 0)
        throw CalculationError(ZeroRewardMessage.text(input.language).toStdString());
    const long double hashesPerSecond = megahashes * HashesPerMegahash;
    const bool negativeInput = difficulty < 0 || megahashes < 0 || reward < 0;
    const long double secondsPerBlock = HashesPerDifficulty * difficulty / hashesPerSecond;

    MiningTable table;
    long double magnitude = 1;
    for (int group = 0; group < 5; ++group) {
        for (int digit = 1; digit <= 9; ++digit) {
            const long double bitcoins = digit * magnitude;
            MiningRow &row = table[static_cast<std::size_t>(group * 9 + digit - 1)];
            row[0] = FixText(bitcoins, 6, 4);
            row[1] = FixText(bitcoins * dollars, 15, 2);
            row[2] = FixText(bitcoins * rubles, 15, 2);
            if (negativeInput)
                row[3] = NegativeInputText.text(input.language);
            else if (megahashes == 0)
                row[3] = NeverText.text(input.language);
            else
                row[3] = miningTimeCell(bitcoins / reward * secondsPerBlock, input.language, marks);
        }
        magnitude *= 10;
    }
    return table;
}

RateTexts recountRates(const RateTexts &rates, BaseCurrency base)
{
    const auto readRate = [](const QString &text) {
        const auto rate = static_cast<double>(ReadReal(text));
        return rate == 0 ? ZeroRateStandIn : rate;
    };
    double bitcoin = readRate(rates.bitcoin);
    double rubles = readRate(rates.rubles);
    double dollars = readRate(rates.dollars);
    // Every step is rounded to double precision, as the fields hold it.
    const auto rebase = [](double &own, double &first, double &second) {
        const double scale = 1 / own;
        own = 1;
        first *= scale;
        second *= scale;
    };
    switch (base) {
    case BaseCurrency::Bitcoin:
        rebase(bitcoin, rubles, dollars);
        break;
    case BaseCurrency::Ruble:
        rebase(rubles, bitcoin, dollars);
        break;
    case BaseCurrency::Dollar:
        rebase(dollars, bitcoin, rubles);
        break;
    }
    return {rateText(bitcoin), rateText(rubles), rateText(dollars)};
}

long double blockReward(qint32 minedBlocks)
{
    const qint32 period = minedBlocks / BlocksPerRewardPeriod;
    if (period < 0 || period >= static_cast<qint32>(HalvingRewards.size()))
        return RewardAfterHalvings;
    return HalvingRewards[static_cast<std::size_t>(period)];
}

QString rewardText(QStringView minedBlocks)
{
    return FixText(blockReward(ReadInt(minedBlocks)), 2, 5);
}
