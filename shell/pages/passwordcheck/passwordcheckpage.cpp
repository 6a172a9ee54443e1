// Kestrune — page "m": the password check.
#include "shell/pages/passwordcheck/passwordcheckpage.h"

#include "calc/attackrates/presets.h"
#include "calc/passwordcheck/attackbars.h"
#include "format/errors.h"
#include "format/numbers.h"
#include "shell/attackratepicker.h"
#include "shell/backgroundwork.h"
#include "shell/captions.h"
#include "shell/filereadmessage.h"
#include "shell/numberfields.h"
#include "shell/pagehost.h"
#include "shell/pagelayout.h"
#include "shell/pages/keydictionary/keydictionarypage.h"
#include "shell/resourcetext.h"
#include "shell/sharedstate.h"
#include "shell/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRgb>
#include <QVBoxLayout>

namespace {
constexpr int Method = 13;
constexpr int KeyDictionaryMethod = 3;
// Section titles stand out in a band across the row, as on page "c".
constexpr QRgb HeadingRowColour = 0xFFD0DCE8;

constexpr Bilingual PasswordCaption{u"Пароль", u"Password"};
constexpr Bilingual ShowCaption{u"показать", u"show"};
constexpr Bilingual RateCaption{u"Скорость атаки, паролей/с", u"Attack rate, guesses/s"};
constexpr Bilingual AsOnPageA{u"как на странице a", u"as on page a"};
constexpr Bilingual BuiltInCaption{u"встроенный список (страница b)", u"built-in list (page b)"};
constexpr Bilingual FileCaption{u"файл, разобранный на странице c", u"the file analysed on page c"};
constexpr Bilingual NoPassword{u"Введите пароль", u"Type a password"};
constexpr Bilingual NoPageASpeed{u"На странице «a» не задана скорость: нужно число больше нуля",
                                 u"Page \"a\" gives no speed: a number above zero is needed"};
constexpr Bilingual NoAnalysedFile{u"На странице «c» ещё не разобран ни один файл",
                                   u"Page \"c\" has not analysed a file yet"};

bool names(const Bilingual &text, const QString &typed)
{
    return typed == text.text(Language::Russian) || typed == text.text(Language::English);
}

constexpr int GroupGap = 6;

QCheckBox *checkBox(const char *name, QWidget *page)
{
    auto *box = new QCheckBox(page);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel *label(const char *name, QWidget *page)
{
    auto *caption = new QLabel(page);
    caption->setObjectName(QLatin1String(name));
    return caption;
}
} // namespace

PasswordCheckPage::PasswordCheckPage(PageHost &host)
    : MethodPage(host, Method), m_work(new BackgroundWork(host.dialogParent(), this)),
      m_builtInList(resourceText(QStringLiteral(":/texts/common-passwords.txt")).toUtf8())
{
    m_label50 = label("Label50", this);
    m_edit50 = new QLineEdit(this);
    m_edit50->setObjectName(QStringLiteral("Edit50"));
    m_label50->setBuddy(m_edit50);
    m_edit50->setEchoMode(QLineEdit::Password);
    m_edit50->setMaxLength(MaxCheckedPasswordLength);
    m_checkBox50 = checkBox("CheckBox50", this);
    connect(m_checkBox50, &QCheckBox::toggled, this, [this](bool shown) {
        m_edit50->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });

    m_label51 = label("Label51", this);
    // The rate list: the presets, the imported rates, then page "a"'s rate; or a typed rate.
    m_picker = new AttackRatePicker(host,
                                    {QStringLiteral("ComboBox50"), QStringLiteral("RateDevices13"),
                                     QStringLiteral("RateCost13"), QStringLiteral("RateValue13"),
                                     QStringLiteral("RateImport13"), true},
                                    AttackRatePicker::Shape::WithRate, this);
    m_picker->setTrailingItems({AsOnPageA});
    m_comboBox50 = m_picker->list();
    m_label51->setBuddy(m_comboBox50);

    m_checkBox51 = checkBox("CheckBox51", this);
    m_checkBox52 = checkBox("CheckBox52", this);

    QVBoxLayout *column = pageColumn(this);
    column->addWidget(m_label50);
    column->addWidget(m_edit50);
    column->addWidget(m_checkBox50);
    column->addSpacing(GroupGap);
    column->addWidget(m_label51);
    column->addWidget(m_picker);
    column->addSpacing(GroupGap);
    column->addWidget(m_checkBox51);
    column->addWidget(m_checkBox52);
    column->addStretch();
    retranslate();

    connect(m_work, &BackgroundWork::ended, this, &PasswordCheckPage::checkFinished);
    // The secret goes before the window's own close handling keeps anything.
    if (QWidget *window = host.dialogParent())
        window->installEventFilter(this);
}

void PasswordCheckPage::formShow()
{
    m_checkBox50->setChecked(false);
    m_comboBox50->setCurrentIndex(static_cast<int>(DefaultAttackRatePreset));
    m_checkBox51->setChecked(true);
    m_checkBox52->setChecked(false);
}

void PasswordCheckPage::languageChanged()
{
    retranslate();
    if (m_input && host().outputTable()->showsResult(m_tableResult)) {
        m_input->language = host().language();
        m_result = checkPassword(*m_input);
        showTable();
    }
}

// Typed values stay; a chosen list item follows the language.
void PasswordCheckPage::retranslate()
{
    const Language language = host().language();
    m_label50->setText(PasswordCaption.text(language));
    m_checkBox50->setText(ShowCaption.text(language));
    m_label51->setText(RateCaption.text(language));
    m_checkBox51->setText(BuiltInCaption.text(language));
    m_checkBox52->setText(FileCaption.text(language));
    m_picker->retranslate();
}

bool PasswordCheckPage::isChecking() const
{
    return m_work->isRunning();
}

// A listed rate for its devices and cost, page "a"'s rate, or a typed number of guesses per
// second, read by the program's one rule for typed numbers.
long double PasswordCheckPage::chosenRate() const
{
    if (const std::optional<long double> listed = m_picker->chosenRate())
        return *listed;
    const QString typed = m_comboBox50->currentText().trimmed();
    const Language language = host().language();
    if (names(AsOnPageA, typed)) {
        const long double rate = host().bruteForceRate();
        if (rate <= 0)
            throw CalculationError(NoPageASpeed.text(language).toStdString());
        return rate;
    }
    return readNumberField(typed, RateAboveZero, m_label51, language);
}

void PasswordCheckPage::calculate()
{
    if (isChecking())
        return;
    const Language language = host().language();
    if (m_edit50->text().isEmpty())
        throw CalculationError(NoPassword.text(language).toStdString());
    PasswordCheckInput input{m_edit50->text(), chosenRate(), {}, language};
    const QStringList words = lookupWords(input.password);
    if (m_checkBox51->isChecked())
        input.lists.push_back(builtInPlanList(m_builtInList, words));
    if (!m_checkBox52->isChecked()) {
        showResult(std::move(input));
        return;
    }
    const auto *keyDictionary =
        qobject_cast<const KeyDictionaryPage *>(host().page(KeyDictionaryMethod));
    if (!keyDictionary || !keyDictionary->report())
        throw CalculationError(NoAnalysedFile.text(language).toStdString());
    checkWithFile(std::move(input), words);
}

namespace {
bool sameFile(const DictionaryInput &a, const DictionaryInput &b)
{
    return a.path == b.path && a.withCounts == b.withCounts;
}
} // namespace

void PasswordCheckPage::checkWithFile(PasswordCheckInput input, const QStringList &words)
{
    const auto *keyDictionary =
        qobject_cast<const KeyDictionaryPage *>(host().page(KeyDictionaryMethod));
    const DictionaryInput file = keyDictionary->analysedInput();
    std::vector<MaskFigure> masks = keyDictionary->report()->masks;
    const QFileInfo info(file.path);
    if (m_rankedFile && sameFile(m_rankedFile->input, file) &&
        m_rankedFile->modified == info.lastModified() && m_rankedFile->size == info.size()) {
        input.lists.push_back(filePlanList(*m_rankedFile->ranking, file.path, masks, words));
        showResult(std::move(input));
        Q_EMIT checkFinished();
        return;
    }
    const QPointer<PasswordCheckPage> page(this);
    const Language language = input.language;
    m_work->start(
        [page, &host = host(), file, info, masks = std::move(masks), words,
         input = std::move(input),
         language](const CountControl &control) mutable -> BackgroundWork::Delivery {
            try {
                std::optional<ListRanking> read = ListRanking::read(file, control);
                if (!read)
                    return {};
                auto ranking = std::make_shared<const ListRanking>(std::move(*read));
                input.lists.push_back(filePlanList(*ranking, file.path, masks, words));
                return [page, input = std::move(input),
                        ranked = RankedFile{file, info.lastModified(), info.size(),
                                            std::move(ranking)}]() mutable {
                    if (!page)
                        return;
                    page->m_rankedFile = std::move(ranked);
                    page->showResult(std::move(input));
                };
            } catch (const FileReadError &error) {
                return readFailureDelivery(host, error, language);
            }
        },
        ReadingFileText, language);
}

void PasswordCheckPage::showResult(PasswordCheckInput input)
{
    m_input = std::move(input);
    m_result = checkPassword(*m_input);
    // The table belongs to whichever method is active now.
    if (activeForResult())
        showResult();
}

void PasswordCheckPage::showResult()
{
    showTable();
    host().state().ChartEnabled = true;
    host().VizualData();
}

void PasswordCheckPage::showTable()
{
    StringGrid *grid = host().outputTable();
    m_tableResult = grid->startResult(static_cast<int>(m_result.rows.size()) + 1);
    for (qsizetype index = 0; index < m_result.rows.size(); ++index) {
        const PasswordCheckRow &row = m_result.rows[index];
        grid->setRow(static_cast<int>(index) + 1, QStringList(row.cells.begin(), row.cells.end()));
    }
}

bool PasswordCheckPage::drawChart(QImage &bitmap)
{
    if (m_input)
        drawAttackBars(bitmap, m_result.attacks, m_result.fastest, m_input->rate,
                       host().language());
    return false;
}

quint32 PasswordCheckPage::rowColour(int row) const
{
    if (row < 1 || row > m_result.rows.size() || !host().outputTable()->showsResult(m_tableResult))
        return 0;
    return m_result.rows[row - 1].heading ? HeadingRowColour : 0;
}

bool PasswordCheckPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close)
        forgetPassword();
    return MethodPage::eventFilter(watched, event);
}

void PasswordCheckPage::forgetPassword()
{
    m_work->cancel();
    m_edit50->clear();
    m_input.reset();
}
