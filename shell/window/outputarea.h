// Kestrune — the window's right panel "Panel2", the output area: the tool bar with the chart
// toggle, the chart strip and its splitter, the output table, the text panel under it, the
// fixed-text picture and the hidden memos. It lays the table out for the active method, keeps
// the chart's off-screen bitmap and redraws the strip.
#pragma once

#include "format/language.h"
#include "format/rowmarks.h"
#include "shell/gridmodel.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <map>

class ChartStrip;
class PageControl;
class PageLifecycle;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTextDocument;
class QToolButton;
class SplitterBar;
class StringGrid;
struct SharedState;

class OutputArea : public QWidget {
    Q_OBJECT
public:
    OutputArea(SharedState &state, const PageLifecycle &pages, const PageControl &tabs,
               QWidget *parent);

    StringGrid *table() const { return m_stringGrid1; }
    QPlainTextEdit *textPanel() const { return m_memo1; }
    QPlainTextEdit *hiddenMemo(int number) const; // Memo2 .. Memo5
    ChartStrip *chartStrip() const { return m_image1; }
    QToolButton *chartToggle() const { return m_speedButton1; }
    QImage &chartBitmap() { return m_chartBitmap; }

    // A method was chosen: nothing of the previous one stays in view as if it were a result
    // of this one. What the method showed when it was last left (table, text, chart) comes
    // back, so a result outlives a look at another method without being calculated again.
    void startMethod();
    // The chart toggle, splitter and strip are there only for methods with a chart.
    void VisualFrame();
    void CLS_Canvas();
    void TabCLS();
    void ClearTable();
    void VizualData();
    // The active method's column layout and headers, which of table and text panel shows, and
    // the fixed-text picture of methods "l" and "m".
    void ST1_rewrite();
    void showChartStrip(bool shown);
    void setChartHeight(int height);
    // The strip's height that fits under the panel's other parts.
    int chartRoom() const;
    // After a resize: the table laid out anew, the strip at half the panel and redrawn.
    void relayout();
    // The strip's chart at scale times its size: drawn anew where the active page can (finer
    // lines and text, for print), else every pixel made a scale × scale block.
    QImage chartPicture(int scale) const;

private:
    // What a method showed when it was left: results only, no reader or other work.
    struct KeptResult {
        GridModel::Contents table;
        QList<int> columnWidths;
        int selectedRow = -1;
        RowMarks marks;
        QTextDocument *text = nullptr;
        Language language = Language::Russian;
    };
    // The chart bitmap at the strip's size, filled with the background.
    void clearBitmap();
    void keepResult(int method);
    // False when the method has nothing kept.
    bool bringBackResult(int method);
    QTextDocument *emptyDocument();
    quint32 rowColour(int row) const;
    // The text panel's height under the file statistics: every figure, no vertical scrolling.
    int summaryHeight() const;

    SharedState &m_state;
    const PageLifecycle &m_pages;
    const PageControl &m_tabs;
    QImage m_chartBitmap;
    QWidget *m_panel6 = nullptr;
    QToolButton *m_speedButton1 = nullptr;
    ChartStrip *m_image1 = nullptr;
    QLabel *m_image3 = nullptr;
    SplitterBar *m_splitter1 = nullptr;
    QGroupBox *m_groupBox2 = nullptr;
    StringGrid *m_stringGrid1 = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    std::array<QPlainTextEdit *, 4> m_hiddenMemos{};
    int m_shownMethod = 1;
    std::map<int, KeptResult> m_kept;
};
