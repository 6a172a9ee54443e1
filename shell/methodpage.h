// Kestrune — one page of the page control: the inputs of one method and its Calculate.
#pragma once

#include "shell/catalogue.h"

#include <QWidget>
#include <optional>

class QImage;
class PageHost;

class MethodPage : public QWidget {
    Q_OBJECT
public:
    MethodPage(PageHost &host, int method);

    int method() const { return m_method; }

    // Calculate pressed while this page is active. May throw CalculationError.
    virtual void calculate() {}
    // The page's start state, set once when the main window is first shown.
    virtual void formShow() {}
    // After a language switch has rewritten captions, headers and the method list: refill
    // the item lists that follow the language.
    virtual void languageChanged() {}
    // A result delivered while another method was active: shown, table and chart, when this
    // method is chosen again, in place of what it showed when it was left. False when there is
    // none.
    bool showLateResult();
    // The column layout of the output table while this method is active.
    virtual std::optional<LayoutKind> layout() const;
    // Draws the method's chart on the freshly cleared chart bitmap. Returns true when the
    // bitmap must stay alive afterwards (it is the surface of a running animation).
    virtual bool drawChart(QImage &bitmap);
    // Whether what drawChart draws now is a chart: not when there is nothing to chart yet or
    // in a mode without one. Only a chart is offered for saving and printing.
    virtual bool showsChart() const { return true; }
    // The background of a data row of the output table while this method is active; 0: none.
    virtual quint32 rowColour(int row) const;
    // While true, a redraw of the strip (a resize, the splitter) only shows the kept bitmap
    // again instead of drawing anew: the bitmap is the state of a running animation.
    virtual bool keepsChart() const { return false; }
    // Whether drawChart draws in drawing units (calc/canvas.h), so that a bitmap of a larger
    // pixel ratio gets the same chart finer.
    virtual bool redrawsChartAtScale() const { return false; }
    // Whether the input's value is worth keeping between runs: a typed number that does not
    // read is not, so the next start shows the default instead.
    virtual bool keepsInput(const QWidget &input) const;

Q_SIGNALS:
    // A file named on the page was read to its end (pages "c" and "d"); a cancelled or failed
    // read is never reported.
    void fileReadToTheEnd(const QString &path);

protected:
    PageHost &host() const { return m_host; }
    // For a result delivered from the background: true when this method is active, to show it
    // now; otherwise showResult() runs once the method is chosen again.
    bool activeForResult();
    // Shows the page's latest result, table and chart.
    virtual void showResult() {}

private:
    PageHost &m_host;
    int m_method;
    bool m_lateResult = false; // delivered while another method was active
};
