// Kestrune — the window's output area.
#include "shell/window/outputarea.h"

#include "calc/colours.h"
#include "shell/artwork.h"
#include "shell/catalogue.h"
#include "shell/chartstrip.h"
#include "shell/methodpage.h"
#include "shell/outputcelldelegate.h"
#include "shell/pagecontrol.h"
#include "shell/resultexport.h"
#include "shell/sharedstate.h"
#include "shell/splitterbar.h"
#include "shell/stringgrid.h"
#include "shell/window/pagelifecycle.h"
#include "shell/window/pixelfont.h"
#include "shell/window/resizewatcher.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int ToolBarHeight = 33;
constexpr int DesignChartHeight = 184;
constexpr int SummaryLines = 9; // the randomness figures
constexpr int FixedTextMethod = 12;

bool showsTextPanel(int method)
{
    return method == 2 || method == 7 || method == 9 || method == 12 || method == AlarmMethod;
}

// The file statistics show their randomness figures in the text panel under the table.
bool showsSummary(int method)
{
    return method == 4;
}

} // namespace

OutputArea::OutputArea(SharedState &state, const PageLifecycle &pages, const PageControl &tabs,
                       QWidget *parent)
    : QWidget(parent), m_state(state), m_pages(pages), m_tabs(tabs)
{
    setObjectName(QStringLiteral("Panel2"));
    auto *rightLayout = new QVBoxLayout(this);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);

    m_panel6 = new QWidget(this);
    m_panel6->setObjectName(QStringLiteral("Panel6"));
    m_panel6->setFixedHeight(ToolBarHeight);
    rightLayout->addWidget(m_panel6);
    m_speedButton1 = new QToolButton(m_panel6);
    m_speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    m_speedButton1->setText(QStringLiteral("График"));
    m_speedButton1->setCheckable(true);
    m_speedButton1->setChecked(true);
    m_speedButton1->setGeometry(8, 6, 113, 23);
    connect(m_speedButton1, &QToolButton::clicked, this,
            [this] { m_image1->setVisible(m_speedButton1->isChecked()); });

    m_image1 = new ChartStrip(QStringLiteral("Image1"), this);
    m_image1->setFixedHeight(DesignChartHeight);
    rightLayout->addWidget(m_image1);

    m_splitter1 = new SplitterBar(QStringLiteral("Splitter1"), m_image1, this);
    rightLayout->addWidget(m_splitter1);
    connect(m_splitter1, &SplitterBar::painted, this, &OutputArea::VizualData);

    m_groupBox2 = new QGroupBox(QStringLiteral(" Данные вычислений  "), this);
    m_groupBox2->setObjectName(QStringLiteral("GroupBox2"));
    rightLayout->addWidget(m_groupBox2, 1);
    auto *outputLayout = new QVBoxLayout(m_groupBox2);
    outputLayout->setContentsMargins(6, 2, 6, 6);

    m_stringGrid1 = new StringGrid(QStringLiteral("StringGrid1"), m_groupBox2);
    // The table was laid out for a 15-pixel cell height, which is a 13-pixel em: eight pixels
    // per character, so a 24-character number fills its 194-pixel column exactly.
    m_stringGrid1->setFont(pixelFont(QStringLiteral("Courier New"), 13));
    m_stringGrid1->verticalHeader()->setDefaultSectionSize(17);
    m_stringGrid1->verticalHeader()->setMinimumSectionSize(17);
    m_stringGrid1->setItemDelegate(
        new OutputCellDelegate(m_stringGrid1, [this](int row) { return rowColour(row); }));
    m_stringGrid1->setRowCountValue(2);
    m_stringGrid1->setColCount(5);
    m_stringGrid1->enableCopying();
    outputLayout->addWidget(m_stringGrid1);

    m_memo1 = new QPlainTextEdit(m_groupBox2);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setReadOnly(true);
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Its texts need no shaping (Latin and Cyrillic in a monospaced font, no ligatures):
    // skipping it halves the time to lay out a long block of keys, with the same pixels.
    QFont panelFont = pixelFont(QStringLiteral("Courier New"), 13);
    panelFont.setStyleStrategy(QFont::PreferNoShaping);
    m_memo1->setFont(panelFont);
    m_memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: lime; }"));
    m_memo1->hide();
    outputLayout->addWidget(m_memo1);

    m_image3 = new QLabel(this);
    m_image3->setObjectName(QStringLiteral("Image3"));
    m_image3->setGeometry(QRect(QPoint(0, 32), Image3Size));
    m_image3->setScaledContents(true);
    m_image3->hide();

    for (int number = 2; number <= 5; ++number) {
        auto *memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo%1").arg(number));
        memo->setReadOnly(true);
        memo->hide();
        m_hiddenMemos[static_cast<std::size_t>(number - 2)] = memo;
    }

    new ResizeWatcher(this, [this] { relayout(); });
}

QPlainTextEdit *OutputArea::hiddenMemo(int number) const
{
    return m_hiddenMemos.at(static_cast<std::size_t>(number - 2));
}

void OutputArea::relayout()
{
    ST1_rewrite();
    setChartHeight(height() / 2 - m_panel6->height());
    VizualData();
}

void OutputArea::setChartHeight(int height)
{
    m_image1->setFixedHeight(qMax(0, height));
    // Apply at once: the chart is drawn at the strip's new size right after.
    layout()->activate();
}

int OutputArea::chartRoom() const
{
    return height() - m_panel6->height() - m_splitter1->height();
}

void OutputArea::showChartStrip(bool shown)
{
    m_speedButton1->setChecked(shown);
    m_image1->setVisible(shown);
}

void OutputArea::startMethod()
{
    m_image3->hide();
    VisualFrame();
    m_chartBitmap = QImage();
    CLS_Canvas();
    keepResult(m_shownMethod);
    m_shownMethod = m_state.CurrentMethod;
    const bool broughtBack = bringBackResult(m_shownMethod);
    if (!broughtBack) {
        m_stringGrid1->startMethod();
        m_memo1->setDocument(emptyDocument());
    }
    ST1_rewrite();
    if (!broughtBack)
        TabCLS();
    if (m_state.CurrentMethod == FixedTextMethod || m_state.CurrentMethod == AlarmMethod) {
        setChartHeight(Image3Size.height());
        m_memo1->setPlainText(
            hiddenMemo(m_state.CurrentMethod == FixedTextMethod ? 5 : 3)->toPlainText());
    }
    MethodPage *page = m_pages.page(m_shownMethod);
    const bool late = page && page->showLateResult();
    if (broughtBack && !late)
        VizualData();
}

void OutputArea::keepResult(int method)
{
    KeptResult &kept = m_kept[method];
    QTextDocument *text = m_memo1->document();
    if (kept.text && kept.text != text)
        kept.text->deleteLater();
    text->setParent(this);
    QList<int> widths;
    for (int column = 0; column < m_stringGrid1->colCount(); ++column)
        widths.append(m_stringGrid1->colWidth(column));
    kept = {m_stringGrid1->grid()->contents(),
            widths,
            m_stringGrid1->selectionTop(),
            m_state.marks,
            text,
            m_state.LangIndex};
}

bool OutputArea::bringBackResult(int method)
{
    const auto found = m_kept.find(method);
    if (found == m_kept.end())
        return false;
    KeptResult kept = std::move(found->second);
    m_kept.erase(found);
    m_stringGrid1->grid()->restore(kept.table);
    for (int column = 0; column < kept.columnWidths.size(); ++column)
        m_stringGrid1->setColWidth(column, kept.columnWidths[column]);
    if (kept.selectedRow >= 0)
        m_stringGrid1->selectRow(kept.selectedRow);
    m_state.marks = kept.marks;
    m_memo1->setDocument(kept.text);
    // The language switched while the result was away: it is worded again as a switch would.
    if (kept.language != m_state.LangIndex) {
        if (MethodPage *page = m_pages.page(method))
            page->languageChanged();
    }
    return true;
}

QTextDocument *OutputArea::emptyDocument()
{
    auto *document = new QTextDocument(this);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(m_memo1->font());
    return document;
}

void OutputArea::VisualFrame()
{
    const bool hasChart =
        MethodHasChart[m_state.CurrentMethod < MethodHasChart.size() ? m_state.CurrentMethod : 0];
    m_speedButton1->setEnabled(hasChart);
    m_speedButton1->setChecked(hasChart);
    m_splitter1->setVisible(hasChart);
    m_image1->setVisible(hasChart);
}

void OutputArea::CLS_Canvas()
{
    clearBitmap();
    m_image1->setPicture(m_chartBitmap, false);
}

void OutputArea::clearBitmap()
{
    const QSize size(qMax(1, m_image1->width()), qMax(1, m_image1->height()));
    if (m_chartBitmap.size() != size || m_chartBitmap.format() != QImage::Format_RGB32)
        m_chartBitmap = QImage(size, QImage::Format_RGB32);
    m_chartBitmap.fill(Colours::ButtonFace);
}

void OutputArea::TabCLS()
{
    m_stringGrid1->setRowCountValue(2);
    for (int column = 0; column < m_stringGrid1->colCount(); ++column)
        m_stringGrid1->setCell(column, 1, QString());
}

void OutputArea::ClearTable()
{
    m_stringGrid1->startResult(2);
    for (int column = 0; column <= 2; ++column)
        m_stringGrid1->setCell(column, 1, QString());
}

void OutputArea::VizualData()
{
    MethodPage *active = m_pages.page(m_state.CurrentMethod);
    if (active && active->keepsChart() && !m_chartBitmap.isNull()) {
        m_image1->setPicture(m_chartBitmap);
        return;
    }
    // Not shown until drawn: a bitmap the strip shared would be copied at the first pixel.
    m_chartBitmap = QImage();
    clearBitmap();
    bool keepAlive = false;
    bool chart = false;
    if (m_state.ChartEnabled && active) {
        keepAlive = active->drawChart(m_chartBitmap);
        chart = active->showsChart();
    }
    m_image1->setPicture(m_chartBitmap, chart);
    if (!keepAlive)
        m_chartBitmap = QImage();
}

void OutputArea::ST1_rewrite()
{
    const int method = m_state.CurrentMethod;
    const bool text = showsTextPanel(method);
    const bool summary = showsSummary(method);
    m_stringGrid1->setVisible(!text);
    m_memo1->setVisible(text || summary);
    m_memo1->setMinimumHeight(summary ? summaryHeight() : 0);
    m_memo1->setMaximumHeight(summary ? summaryHeight() : QWIDGETSIZE_MAX);

    const MethodPage *methodPage = m_pages.page(method);
    if (const std::optional<LayoutKind> kind = methodPage ? methodPage->layout() : std::nullopt) {
        const ColumnLayout &layout = columnLayout(*kind);
        m_stringGrid1->setColCount(layout.columns);
        for (int column = 0; column < layout.columns; ++column) {
            const auto c = static_cast<std::size_t>(column);
            const int width =
                layout.widths[c] < 0 ? m_stringGrid1->width() - layout.filler : layout.widths[c];
            m_stringGrid1->setColWidth(column, width);
            m_stringGrid1->setCell(column, 0, layout.headers[c].text(m_state.LangIndex));
        }
    }
    if (method == FixedTextMethod || method == AlarmMethod) {
        // Decoded on first use, not at start-up.
        if (m_image3->pixmap().isNull())
            m_image3->setPixmap(QPixmap(QStringLiteral(":/pictures/image3.png")));
        m_image3->show();
        m_image3->raise();
    }
}

QImage OutputArea::chartPicture(int scale) const
{
    const QImage &shown = m_image1->picture();
    MethodPage *active = m_pages.page(m_state.CurrentMethod);
    if (scale == 1 || !active || !active->redrawsChartAtScale() || shown.isNull())
        return scaledChart(shown, scale);
    QImage bitmap(shown.size() * scale, QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(scale);
    bitmap.fill(Colours::ButtonFace);
    if (m_state.ChartEnabled)
        active->drawChart(bitmap);
    return withPrintResolution(bitmap, scale);
}

int OutputArea::summaryHeight() const
{
    const auto margin = static_cast<int>(std::ceil(m_memo1->document()->documentMargin()));
    return m_memo1->fontMetrics().lineSpacing() * SummaryLines + 2 * m_memo1->frameWidth() +
           2 * margin + m_memo1->horizontalScrollBar()->sizeHint().height();
}

quint32 OutputArea::rowColour(int row) const
{
    const RowMarks &marks = m_state.marks;
    const int active = m_tabs.activePageIndex();
    if (row < RowMarks::Rows && active == 0 && row < marks.RowCounter)
        return marks.RowColours[static_cast<std::size_t>(row)];
    const MethodPage *activePage = m_pages.page(active + 1);
    return activePage ? activePage->rowColour(row) : 0;
}
