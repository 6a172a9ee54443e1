// Kestrune tests — every field of a password's scan against a plain reading of the bytes one
// at a time: over edge cases of length (around the 16 and 32 bytes read at once), of bytes at
// the ends of each class's range, of years at every place; over many random passwords; and
// for passwords that end where readable memory ends.
#include "calc/dictionary/passwordfamilies.h"
#include "calc/dictionary/passwordscan.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace {
// The scan's runs: letters, digits, specials; anything else makes the shape "other".
char runOf(ByteClass byteClass)
{
    switch (byteClass) {
    case ByteClass::Lower:
    case ByteClass::Upper:
        return 'w';
    case ByteClass::Digit:
        return 'd';
    case ByteClass::Special:
        return 's';
    case ByteClass::Other:
        break;
    }
    return 'o';
}

std::size_t plainShape(std::string_view password)
{
    std::string runs;
    for (const char byte : password) {
        const char run = runOf(byteClassByRange(static_cast<unsigned char>(byte)));
        if (runs.empty() || runs.back() != run)
            runs += run;
    }
    std::string name = runs.size() == 1 ? "all" : "";
    for (const char run : runs)
        name += run == 'w' ? "string" : run == 'd' ? "digit" : run == 's' ? "special" : "other";
    for (std::size_t index = 0; index + 1 < ShapeCount; ++index) {
        if (name == Shapes[index].key)
            return index;
    }
    return ShapeCount - 1;
}

PasswordScan plainScan(std::string_view password)
{
    PasswordScan scan;
    const std::size_t size = password.size();
    const auto classAt = [&](std::size_t i) {
        return byteClassByRange(static_cast<unsigned char>(password[i]));
    };
    const auto isDigit = [&](std::size_t i) { return classAt(i) == ByteClass::Digit; };
    bool inWordYet = false;
    for (std::size_t i = 0; i < size; ++i) {
        const ByteClass byteClass = classAt(i);
        scan.sets |= classBit(byteClass);
        // Bijective base 5, wrapping past 64 bits as a longer password's number does.
        scan.maskCode = scan.maskCode * ByteClassCount + static_cast<quint64>(byteClass) + 1;
        if (byteClass == ByteClass::Special && size <= MaskedLength)
            scan.specials |= quint64{1} << (size - 1 - i);
        if (byteClass != ByteClass::Digit && byteClass != ByteClass::Special) {
            if (!inWordYet)
                scan.baseFirst = i;
            inWordYet = true;
            scan.baseLast = i + 1;
        }
        if (i + 4 <= size && isDigit(i) && isDigit(i + 1) && isDigit(i + 2) && isDigit(i + 3)) {
            const int year = std::stoi(std::string(password.substr(i, 4)));
            if (year >= FirstYear && year <= LastYear)
                scan.years |= quint64{1} << (year - FirstYear);
        }
    }
    while (scan.digitsAtEnd < size && isDigit(size - 1 - scan.digitsAtEnd))
        ++scan.digitsAtEnd;
    scan.shape = plainShape(password);
    return scan;
}

void expectPlainFields(std::string_view password)
{
    const PasswordScan scan = scanPassword(password);
    const PasswordScan plain = plainScan(password);
    SCOPED_TRACE(testing::PrintToString(std::string(password)));
    EXPECT_EQ(scan.sets, plain.sets);
    EXPECT_EQ(scan.shape, plain.shape);
    EXPECT_EQ(scan.digitsAtEnd, plain.digitsAtEnd);
    EXPECT_EQ(scan.years, plain.years);
    EXPECT_EQ(scan.maskCode, plain.maskCode);
    EXPECT_EQ(scan.baseFirst, plain.baseFirst);
    EXPECT_EQ(scan.baseLast, plain.baseLast);
    EXPECT_EQ(scan.specials, plain.specials);
    EXPECT_EQ(maskKeyOf(password, scan).bytes(), MaskKey(password).bytes());
}

// The bytes at both ends of each class's range, and those just outside them.
const std::string EdgeBytes = std::string("\x00", 1) + "\x1F !/09:@AZ[`az{~\x7F\x80\xFF";

// Lengths around one and two vectors, the longest coded mask and the first read run by run.
const std::vector<std::size_t> EdgeLengths{0, 1, 2, 3, 4, 15, 16, 17, 26, 27, 28, 31, 32, 33, 40};
} // namespace

TEST(PasswordScanFields, EveryByteAtEveryEdgeLengthReadsAsThePlainScan)
{
    for (const std::size_t length : EdgeLengths) {
        for (const char fill : EdgeBytes) {
            const std::string same(length, fill);
            expectPlainFields(same);
            // The byte alone at the first place, the last place and one before the last.
            for (const std::size_t place : {std::size_t{0}, length - 1, length - 2}) {
                if (place >= length)
                    continue;
                for (const char other : EdgeBytes) {
                    std::string mixed(length, fill);
                    mixed[place] = other;
                    expectPlainFields(mixed);
                }
            }
        }
    }
}

TEST(PasswordScanFields, YearsAtEveryPlaceReadAsThePlainScan)
{
    for (const std::size_t length : EdgeLengths) {
        for (const char *year : {"1975", "2030", "1974", "2031", "1999"}) {
            for (std::size_t place = 0; place + 4 <= length; ++place) {
                std::string letters(length, 'k');
                letters.replace(place, 4, year);
                expectPlainFields(letters);
                std::string digits(length, '0');
                digits.replace(place, 4, year);
                expectPlainFields(digits);
            }
        }
    }
}

// Every sequence of up to four runs of lower, upper, digit, special and other bytes, with
// runs long enough to put their starts in either of the 16 bytes read at once or past 32.
TEST(PasswordScanFields, EveryRunSequenceReadsAsThePlainScan)
{
    const std::string kinds = "aQ7#\x80";
    std::size_t sequences = 1;
    for (std::size_t runs = 1; runs <= 4; ++runs) {
        sequences *= kinds.size();
        for (std::size_t sequence = 0; sequence < sequences; ++sequence) {
            for (const std::size_t runLength : {1, 5, 9}) {
                std::string password;
                for (std::size_t run = 0, rest = sequence; run < runs; ++run, rest /= kinds.size())
                    password.append(runLength, kinds[rest % kinds.size()]);
                expectPlainFields(password);
            }
        }
    }
}

TEST(PasswordScanFields, RandomPasswordsReadAsThePlainScan)
{
    std::mt19937_64 random(20);
    // Mostly edge bytes and digits, so that runs, years and every class meet often.
    const std::string common = EdgeBytes + "0123456789012345aB#";
    for (int i = 0; i < 200'000; ++i) {
        const std::size_t length = random() % 41;
        std::string password(length, '\0');
        for (char &byte : password)
            byte =
                random() % 4 == 0 ? static_cast<char>(random()) : common[random() % common.size()];
        expectPlainFields(password);
        if (HasFailure())
            return;
    }
}

// The scan reads 16 or 32 bytes at once where it can; a password that ends just before an
// unreadable page is read without touching that page.
TEST(PasswordScanFields, PasswordsEndingBeforeAnUnreadablePage)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void *mapped =
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    char *const readable = static_cast<char *>(mapped);
    ASSERT_EQ(mprotect(readable + page, page, PROT_NONE), 0);
    const std::string pattern = "Ab3$\x80z1990!q";
    for (std::size_t i = 0; i < page; ++i)
        readable[i] = pattern[i % pattern.size()];
    for (std::size_t length = 1; length <= MaskedLength + 1; ++length) {
        for (const std::size_t gap : {std::size_t{0}, std::size_t{1}, std::size_t{15}}) {
            const std::string_view password(readable + page - gap - length, length);
            expectPlainFields(password);
        }
    }
    munmap(mapped, 2 * page);
}
