// Kestrune tests — "stats --battery" on real files: json gives every P-value as the tests give
// it on the same bits, every format has the table's cells, and the options that do not go
// together are refused.
#include "calc/randomness/battery.h"
#include "cli/cli.h"
#include "cli/context.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr qsizetype SequenceBytes = 12'500; // 100 000 bits

CliResult run(const QStringList &arguments)
{
    return runCli(QStringList{QStringLiteral("kestrune-cli"), QStringLiteral("--lang"),
                              QStringLiteral("en")} +
                      arguments,
                  CliContext{});
}

QByteArray randomBytes(qsizetype size)
{
    QRandomGenerator random(42);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}
} // namespace

class CliBatteryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void jsonHasEveryPValueOfEverySequence();
    void everyFormatHasTheVerdicts_data();
    void everyFormatHasTheVerdicts();
    void refusedOptions_data();
    void refusedOptions();
    void changedParametersReachTheJsonAndTheRows();

private:
    QTemporaryDir m_folder;
    QString m_path;
    QByteArray m_bytes;
};

void CliBatteryTest::initTestCase()
{
    m_bytes = randomBytes(3 * SequenceBytes + 100);
    m_path = m_folder.filePath(QStringLiteral("random.bin"));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_bytes);
}

void CliBatteryTest::jsonHasEveryPValueOfEverySequence()
{
    const CliResult result =
        run({"--format", "json", "stats", "--battery", "--bits", "100 000", m_path});
    QCOMPARE(result.exitStatus, 0);
    const QJsonObject table =
        QJsonDocument::fromJson(result.output).object()["files"].toArray()[0].toObject();
    QCOMPARE(table["sequences"].toInt(), 3);
    const QJsonArray tests = table["tests"].toArray();
    QCOMPARE(tests.size(), static_cast<qsizetype>(batteryTests().size()));
    for (qsizetype sequence = 0; sequence < 3; ++sequence) {
        const Bits bits = bitsOfBytes(m_bytes.mid(sequence * SequenceBytes, SequenceBytes));
        for (qsizetype test = 0; test < tests.size(); ++test) {
            const BatteryResult direct =
                runBatteryTest(batteryTests()[static_cast<std::size_t>(test)], bits);
            const QJsonValue given = tests[test].toObject()["sequences"].toArray()[sequence];
            if (!direct.applies()) {
                QVERIFY(given.toString().startsWith(u"not applicable: "));
                continue;
            }
            const QJsonArray pValues = given.toArray();
            QCOMPARE(pValues.size(), static_cast<qsizetype>(direct.pValues.size()));
            for (qsizetype index = 0; index < pValues.size(); ++index)
                QCOMPARE(pValues[index].toDouble(),
                         direct.pValues[static_cast<std::size_t>(index)]);
        }
    }
}

void CliBatteryTest::everyFormatHasTheVerdicts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("header");
    QTest::newRow("table") << "table"
                           << "Test  ";
    QTest::newRow("csv")
        << "csv"
        << "Test,Verdict,Passed,Proportion,Acceptable,Uniformity P-value or reason";
    QTest::newRow("tsv") << "tsv"
                         << "Test\tVerdict\tPassed";
    QTest::newRow("json") << "json"
                          << "\"Uniformity P-value or reason\"";
}

void CliBatteryTest::everyFormatHasTheVerdicts()
{
    QFETCH(QString, format);
    QFETCH(QString, header);
    const CliResult result = run({"--format", format, "stats", "--battery", "--bits", "100000",
                                  "--sequences", "2", "--fips", "--bitmode", m_path});
    QCOMPARE(result.exitStatus, 0);
    const QString output = QString::fromUtf8(result.output);
    QVERIFY2(output.contains(header), qPrintable(output.left(200)));
    QVERIFY(output.contains(u"Frequency (monobit)"));
    QVERIFY(output.contains(u"2/2"));
    QVERIFY(output.contains(u"FIPS 140-2, blocks of 20 000 bits"));
    QVERIFY(output.contains(u"Monte Carlo value of π"));
}

void CliBatteryTest::refusedOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("bits alone") << QStringList{"--bits", "1000"}
                                << "--bits only goes with --battery";
    QTest::newRow("sequences alone")
        << QStringList{"--fips", "--sequences", "2"} << "--sequences only goes with --battery";
    QTest::newRow("zero bits") << QStringList{"--battery", "--bits", "0"} << "--bits";
    QTest::newRow("sort") << QStringList{"--battery", "--sort"} << "--sort and --battery";
    QTest::newRow("summary") << QStringList{"--bitmode", "--summary"} << "--summary and --bitmode";
    QTest::newRow("parameter alone")
        << QStringList{"--fips", "--serial-m", "5"} << "--serial-m only goes with --battery";
    QTest::newRow("parameter above its bound for n")
        << QStringList{"--battery", "--bits", "100000", "--serial-m", "14"}
        << "--serial-m: '14' is not a whole number from 2 to 13 for n = 100000, nor the default 16";
    QTest::newRow("block length from n")
        << QStringList{"--battery", "--block-frequency-m", "1000"}
        << "--block-frequency-m: '1000' is not a whole number from 10001 to 1000000 for n = "
           "1000000, nor the default 128";
    QTest::newRow("fixed bound") << QStringList{"--battery", "--overlapping-m", "11"}
                                 << "--overlapping-m: '11' is not a whole number from 9 to 10";
    QTest::newRow("beyond any bound")
        << QStringList{"--battery", "--serial-m", "99 999 999 999"}
        << "--serial-m: '99 999 999 999' is not a whole number from 2 to 16 for n = 1000000, nor "
           "the default 16";
    QTest::newRow("fraction") << QStringList{"--battery", "--template-m", "9.5"}
                              << "--template-m: '9.5' is not a whole number";
}

void CliBatteryTest::refusedOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const CliResult result = run(QStringList{"stats"} + arguments + QStringList{m_path});
    QVERIFY(result.exitStatus != 0);
    QVERIFY2(result.errors.contains(error), qPrintable(result.errors));
    QVERIFY(result.output.isEmpty());
}

// The json states the parameters as used (Maurer's L by n where it is 0) and its P-values are
// the tests' with them; the rows name them in every format.
void CliBatteryTest::changedParametersReachTheJsonAndTheRows()
{
    const QStringList changed = {
        "stats", "--battery",  "--bits", "100 000",     "--sequences", "1",   "--block-frequency-m",
        "2 000", "--serial-m", "10",     "--entropy-m", "7",           m_path};
    const CliResult json = run(QStringList{"--format", "json"} + changed);
    QCOMPARE(json.exitStatus, 0);
    const QJsonObject table =
        QJsonDocument::fromJson(json.output).object()["files"].toArray()[0].toObject();
    const QJsonObject parameters = table["parameters"].toObject();
    QCOMPARE(parameters["blockFrequencyM"].toInt(), 2000);
    QCOMPARE(parameters["serialM"].toInt(), 10);
    QCOMPARE(parameters["entropyM"].toInt(), 7);
    QCOMPARE(parameters["templateM"].toInt(), 9);
    QCOMPARE(parameters["universalL"].toInt(), 0); // 10⁵ bits are too few for any L
    BatteryParameters used;
    used.blockFrequencyLength = 2000;
    used.serialLength = 10;
    used.entropyLength = 7;
    const Bits bits = bitsOfBytes(m_bytes.left(SequenceBytes));
    const QJsonArray tests = table["tests"].toArray();
    for (const std::size_t test : {1U, 10U, 11U}) {
        const BatteryResult direct = runBatteryTest(batteryTests()[test], bits, used);
        QVERIFY(direct.applies());
        const QJsonArray pValues =
            tests[static_cast<qsizetype>(test)].toObject()["sequences"].toArray()[0].toArray();
        QCOMPARE(pValues.size(), static_cast<qsizetype>(direct.pValues.size()));
        for (qsizetype index = 0; index < pValues.size(); ++index)
            QCOMPARE(pValues[index].toDouble(), direct.pValues[static_cast<std::size_t>(index)]);
    }
    const QString text = QString::fromUtf8(run(changed).output);
    for (const char16_t *name :
         {u"Frequency within a block (M = 2000)", u"Serial (m = 10)",
          u"Approximate entropy (m = 7)", u"Longest run of ones in a block (M = 128)"})
        QVERIFY2(text.contains(QString::fromUtf16(name)), qPrintable(text));
}

QTEST_GUILESS_MAIN(CliBatteryTest)
#include "cli_battery_test.moc"
