// Kestrune — page "d"'s choice of analysis and the battery's fields.
#include "shell/pages/filestatistics/batterycontrols.h"

#include "format/errors.h"
#include "shell/numberfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr Bilingual ByteStatisticsItem = {u"Статистика байтов", u"Byte statistics"};
constexpr Bilingual BatteryItem = {u"Батарея статистических тестов", u"Statistical test battery"};
constexpr Bilingual BitsCaption = {u"Бит в последовательности", u"Bits per sequence"};
constexpr Bilingual SequencesCaption = {u"Последовательностей (0 — все)", u"Sequences (0: all)"};
constexpr Bilingual FipsCaption = {u"FIPS 140-2", u"FIPS 140-2"};
constexpr Bilingual BitFiguresCaption = {u"Показатели по битам", u"Figures on bits"};
constexpr Bilingual SavePValuesCaption = {u"Сохранить P-значения...", u"Save the P-values..."};
// The parameters the publication's tables fix.
constexpr Bilingual FixedParametersCaption = {
    u"Самая длинная серия: M по таблице для n\nРанг: матрицы 32 × 32",
    u"Longest run: M from the table for n\nRank: 32 × 32 matrices"};

constexpr int FieldWidth = 110;
constexpr int Spacing = 4;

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
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        m_fields->setVisible(batteryChosen());
        Q_EMIT modeChanged();
    });

    m_fields = named(new QWidget(page), "BatteryFields");
    m_bitsLabel = named(new QLabel(m_fields), "LabelBits");
    m_bits = named(new QLineEdit(QString::number(DefaultSequenceBits), m_fields), "EditBits");
    m_bitsLabel->setBuddy(m_bits);
    m_sequencesLabel = named(new QLabel(m_fields), "LabelSequences");
    m_sequences = named(new QLineEdit(QStringLiteral("0"), m_fields), "EditSequences");
    m_sequencesLabel->setBuddy(m_sequences);
    for (QLineEdit *field : {m_bits, m_sequences})
        field->setMinimumWidth(FieldWidth);
    for (const BatteryParameter &parameter : batteryParameters()) {
        auto *label = new QLabel(m_fields);
        label->setObjectName(parameterName("Label", parameter));
        auto *field = new QLineEdit(QString::number(defaultValue(parameter)), m_fields);
        field->setObjectName(parameterName("Edit", parameter));
        field->setMinimumWidth(FieldWidth);
        label->setBuddy(field);
        m_parameterLabels.append(label);
        m_parameters.append(field);
    }
    m_fixedParameters = named(new QLabel(m_fields), "LabelFixedParameters");
    m_fips = named(new QCheckBox(m_fields), "CheckBoxFips");
    m_fips->setChecked(true);
    m_bitFigures = named(new QCheckBox(m_fields), "CheckBoxBitFigures");
    m_bitFigures->setChecked(true);
    m_savePValues = named(new QPushButton(m_fields), "ButtonPValues");
    m_savePValues->setEnabled(false);
    connect(m_savePValues, &QPushButton::clicked, this, &BatteryControls::savePValuesRequested);

    auto *grid = new QGridLayout(m_fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(Spacing);
    grid->addWidget(m_bitsLabel, 0, 0);
    grid->addWidget(m_sequencesLabel, 0, 1);
    grid->addWidget(m_bits, 1, 0);
    grid->addWidget(m_sequences, 1, 1);
    // The parameters two to a row, each label above its field, and the fixed ones last.
    constexpr int Columns = 2;
    constexpr int FirstParameterRow = 2;
    for (qsizetype index = 0; index < m_parameters.size(); ++index) {
        const int row = FirstParameterRow + 2 * static_cast<int>(index / Columns);
        const int column = static_cast<int>(index % Columns);
        grid->addWidget(m_parameterLabels[index], row, column);
        grid->addWidget(m_parameters[index], row + 1, column);
    }
    const auto parameterCount = static_cast<int>(m_parameters.size());
    const int fixedRow = FirstParameterRow + 2 * (parameterCount / Columns);
    const int fixedColumn = parameterCount % Columns;
    grid->addWidget(m_fixedParameters, fixedRow, fixedColumn, 2, Columns - fixedColumn);
    const int nextRow = fixedRow + 2;
    grid->addWidget(m_fips, nextRow, 0);
    grid->addWidget(m_bitFigures, nextRow, 1);
    grid->addWidget(m_savePValues, nextRow + 1, 0, 1, 2, Qt::AlignLeft);
    m_fields->setVisible(false);
    retranslate(Language::Russian);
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
            static_cast<int>(readNumberField(m_parameters[field]->text(), BatteryParameterField,
                                             m_parameterLabels[field], language));
    }
    if (const std::optional<ParameterRefusal> refusal =
            parameterRefusal(options.parameters, options.sequenceBits)) {
        const QString name = refusal->parameter->caption.text(language);
        throw CalculationError(refusal->message(name, language).toStdString());
    }
    options.fips = m_fips->isChecked();
    options.bitFigures = m_bitFigures->isChecked();
    return options;
}

void BatteryControls::retranslate(Language language)
{
    m_mode->setItemText(0, ByteStatisticsItem.text(language));
    m_mode->setItemText(1, BatteryItem.text(language));
    m_bitsLabel->setText(BitsCaption.text(language));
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
}

void BatteryControls::setPValuesReady(bool ready)
{
    m_savePValues->setEnabled(ready);
}
