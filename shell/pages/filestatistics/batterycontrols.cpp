// Kestrune — page "d"'s choice of analysis and the battery's fields.
#include "shell/pages/filestatistics/batterycontrols.h"

#include "calc/randomness/batterytable.h"
#include "format/errors.h"
#include "shell/numberfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
constexpr Bilingual ByteStatisticsItem = {u"Статистика байтов", u"Byte statistics"};
constexpr Bilingual BatteryItem = {u"Батарея тестов", u"Statistical test battery"};
constexpr Bilingual SequencesCaption = {u"Последовательностей (0 — все)", u"Sequences (0: all)"};
constexpr Bilingual FipsCaption = {u"FIPS 140-2", u"FIPS 140-2"};
constexpr Bilingual BitFiguresCaption = {u"Показатели по битам", u"Figures on bits"};
constexpr Bilingual RunTabCaption = {u"Последовательности", u"Sequences"};
constexpr Bilingual ParametersTabCaption = {u"Параметры тестов", u"Test parameters"};
constexpr Bilingual SavePValuesCaption = {u"Сохранить P-значения...", u"Save the P-values..."};
// The parameters the publication's tables fix.
constexpr Bilingual FixedParametersCaption = {u"Заданы таблицами: M серии по n, ранг 32 × 32",
                                              u"Fixed: longest run's M by n, rank 32 × 32"};

constexpr int FieldWidth = 80;
constexpr int Spacing = 4;
// The parameters' rows stand closer, so that all seven fit the page's height.
constexpr int TightSpacing = 1;

template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// "LabelBlockFrequencyM" and "EditBlockFrequencyM" from the key "blockFrequencyM".
QString parameterName(const char *prefix, const BatteryParameter &parameter)
{
    QString key = QString::fromLatin1(parameter.key);
    key[0] = key[0].toUpper();
    return QString::fromLatin1(prefix) + key;
}
} // namespace

BatteryControls::BatteryControls(QWidget *page) : QObject(page)
{
    m_mode = named(new QComboBox(page), "CBox_mode");
    m_mode->addItems(
        {ByteStatisticsItem.text(Language::Russian), BatteryItem.text(Language::Russian)});
    // As wide as its longest choice in the language shown, after every switch.
    m_mode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        m_fields->setVisible(batteryChosen());
        Q_EMIT modeChanged();
    });

    // Two tabs: the run's fields, and the tests' parameters.
    m_fields = named(new QTabWidget(page), "BatteryFields");
    auto *run = named(new QWidget(m_fields), "TabBatteryRun");
    auto *tuning = named(new QWidget(m_fields), "TabBatteryParameters");
    m_fields->addTab(run, QString());
    m_fields->addTab(tuning, QString());

    m_bitsLabel = named(new QLabel(run), "LabelBits");
    m_bits = named(new QLineEdit(QString::number(DefaultSequenceBits), run), "EditBits");
    m_bitsLabel->setBuddy(m_bits);
    m_sequencesLabel = named(new QLabel(run), "LabelSequences");
    m_sequences = named(new QLineEdit(QStringLiteral("0"), run), "EditSequences");
    m_sequencesLabel->setBuddy(m_sequences);
    for (QLineEdit *field : {m_bits, m_sequences})
        field->setMinimumWidth(FieldWidth);
    m_fips = named(new QCheckBox(run), "CheckBoxFips");
    m_fips->setChecked(true);
    m_bitFigures = named(new QCheckBox(run), "CheckBoxBitFigures");
    m_bitFigures->setChecked(true);
    m_savePValues = named(new QPushButton(run), "ButtonPValues");
    m_savePValues->setEnabled(false);
    connect(m_savePValues, &QPushButton::clicked, this, &BatteryControls::savePValuesRequested);

    // Each caption beside its field, as on the parameters' tab.
    auto *grid = new QGridLayout(run);
    grid->setContentsMargins(Spacing, Spacing, Spacing, Spacing);
    grid->setSpacing(Spacing);
    grid->addWidget(m_bitsLabel, 0, 0);
    grid->addWidget(m_bits, 0, 1);
    grid->addWidget(m_sequencesLabel, 1, 0);
    grid->addWidget(m_sequences, 1, 1);
    grid->addWidget(m_fips, 2, 0, 1, 2);
    grid->addWidget(m_bitFigures, 3, 0, 1, 2);
    grid->addWidget(m_savePValues, 4, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    // One parameter a row, its caption beside its field, and the fixed ones under them.
    auto *parameterGrid = new QGridLayout(tuning);
    parameterGrid->setContentsMargins(TightSpacing, TightSpacing, TightSpacing, TightSpacing);
    parameterGrid->setHorizontalSpacing(Spacing);
    parameterGrid->setVerticalSpacing(TightSpacing);
    for (const BatteryParameter &parameter : batteryParameters()) {
        auto *label = new QLabel(tuning);
        label->setObjectName(parameterName("Label", parameter));
        auto *field = new QLineEdit(QString::number(defaultValue(parameter)), tuning);
        field->setObjectName(parameterName("Edit", parameter));
        field->setMinimumWidth(FieldWidth);
        label->setBuddy(field);
        const int row = static_cast<int>(m_parameters.size());
        parameterGrid->addWidget(label, row, 0);
        parameterGrid->addWidget(field, row, 1);
        m_parameterLabels.append(label);
        m_parameters.append(field);
    }
    m_fixedParameters = named(new QLabel(tuning), "LabelFixedParameters");
    parameterGrid->addWidget(m_fixedParameters, static_cast<int>(m_parameters.size()), 0, 1, 2);
    parameterGrid->setColumnStretch(1, 1);
    m_fields->setVisible(false);
    retranslate(Language::Russian);
}

QWidget *BatteryControls::fields() const
{
    return m_fields;
}

bool BatteryControls::batteryChosen() const
{
    return m_mode->currentIndex() == 1;
}

BatteryOptions BatteryControls::options(Language language) const
{
    BatteryOptions options;
    options.sequenceBits = static_cast<std::size_t>(
        readNumberField(m_bits->text(), WholeAboveZero, m_bitsLabel, language));
    options.sequences = static_cast<std::size_t>(
        readNumberField(m_sequences->text(), WholeFromZero, m_sequencesLabel, language));
    const auto parameters = batteryParameters();
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const auto field = static_cast<qsizetype>(index);
        options.parameters.*parameters[index].member =
            parameterOfReading(readNumberField(m_parameters[field]->text(), BatteryParameterField,
                                               m_parameterLabels[field], language));
    }
    if (const std::optional<ParameterRefusal> refusal =
            parameterRefusal(options.parameters, options.sequenceBits)) {
        const QString name = refusal->parameter->caption.text(language);
        const auto field = static_cast<qsizetype>(refusal->parameter - parameters.data());
        const QString typed = m_parameters[field]->text().trimmed();
        throw CalculationError(refusal->message(name, typed, language).toStdString());
    }
    options.fips = m_fips->isChecked();
    options.bitFigures = m_bitFigures->isChecked();
    return options;
}

void BatteryControls::retranslate(Language language)
{
    m_mode->setItemText(0, ByteStatisticsItem.text(language));
    m_mode->setItemText(1, BatteryItem.text(language));
    m_bitsLabel->setText(SequenceBitsCaption.text(language));
    m_sequencesLabel->setText(SequencesCaption.text(language));
    m_fips->setText(FipsCaption.text(language));
    m_bitFigures->setText(BitFiguresCaption.text(language));
    m_savePValues->setText(SavePValuesCaption.text(language));
    const auto parameters = batteryParameters();
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const auto field = static_cast<qsizetype>(index);
        m_parameterLabels[field]->setText(parameters[index].caption.text(language));
        m_parameters[field]->setToolTip(parameters[index].description.text(language));
    }
    m_fixedParameters->setText(FixedParametersCaption.text(language));
    m_fields->setTabText(0, RunTabCaption.text(language));
    m_fields->setTabText(1, ParametersTabCaption.text(language));
}

void BatteryControls::setPValuesReady(bool ready)
{
    m_savePValues->setEnabled(ready);
}
