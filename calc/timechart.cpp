// Kestrune — the brute-force time chart.
#include "calc/timechart.h"

#include "calc/colours.h"
#include "format/numbers.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {
constexpr int Margin = 10;        // the axes lie this far inside the strip
constexpr int ScaleRightGap = 64; // the year tick stands this far left of the right edge
constexpr int BarThickness = 8;
constexpr int RowNumberX = 14;
constexpr int RowNumberRise = 12; // the row number stands this far above its bar
constexpr int UnitWordGap = 2;    // unit words start right of their scale line ...
constexpr int UnitWordRise = 24;  // ... and this far above the bottom edge
constexpr int TopSpace = 40;      // strip height not shared out among the bars

// Pixel-exact drawing in the manner of the classic desktop canvas: a line leaves out its end
// point, a rectangle covers [x1, x2) x [y1, y2) with a one-pixel black outline around its
// fill, and text stands with its top left corner at the given point on an opaque
// button-face background. Only axis-parallel lines are needed.
class ChartCanvas {
public:
    explicit ChartCanvas(QImage &image) : m_painter(&image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
        QFont font = m_painter.font();
        font.setStyleStrategy(QFont::NoAntialias);
        m_painter.setFont(font);
    }

    void line(QPoint from, QPoint to)
    {
        const auto span = [](int a, int b) {
            return b >= a ? std::pair{a, b - 1} : std::pair{b + 1, a};
        };
        if (from.y() == to.y()) {
            const auto [left, right] = span(from.x(), to.x());
            fill(QRect(QPoint(left, from.y()), QPoint(right, from.y())), Colours::Black);
        } else {
            const auto [top, bottom] = span(from.y(), to.y());
            fill(QRect(QPoint(from.x(), top), QPoint(from.x(), bottom)), Colours::Black);
        }
    }

    void rectangle(int x1, int y1, int x2, int y2, QRgb brush)
    {
        if (x2 <= x1 || y2 <= y1)
            return;
        const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
        fill(area, Colours::Black);
        fill(area.adjusted(1, 1, -1, -1), brush);
    }

    void text(QPoint topLeft, const QString &text)
    {
        const QFontMetrics metrics = m_painter.fontMetrics();
        fill(QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())),
             Colours::ButtonFace);
        m_painter.setPen(QColor::fromRgb(Colours::Black));
        m_painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
    }

private:
    void fill(const QRect &area, QRgb colour)
    {
        if (area.isValid())
            m_painter.fillRect(area, QColor::fromRgb(colour));
    }

    QPainter m_painter;
};

// The first row after row 1 that lasts more than a year ends the chart.
int barCount(const RowMarks &marks)
{
    for (int bar = 1; bar < MaxChartBars; ++bar) {
        if (marks.RowSeconds[static_cast<std::size_t>(bar + 1)] > ChartUnits[5])
            return bar;
    }
    return MaxChartBars;
}

// The largest unit that the duration exceeds, 0 for a minute or less.
int largestUnitExceeded(qint64 seconds)
{
    for (int unit = 5; unit >= 1; --unit) {
        if (static_cast<long double>(seconds) / ChartUnits[static_cast<std::size_t>(unit)] > 1)
            return unit;
    }
    return 0;
}

QString unitWord(int unit, Language language)
{
    constexpr int EnglishUnitOffset = 6;
    return PluralWord(language == Language::English ? unit + EnglishUnitOffset : unit, 1);
}
} // namespace

void drawTimeChart(QImage &bitmap, const RowMarks &marks, bool timeMode, Language language)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    const int baseline = height - Margin;
    ChartCanvas canvas(bitmap);
    canvas.line({Margin, baseline}, {width - Margin, baseline});
    canvas.line({Margin, baseline}, {Margin, Margin});
    if (!timeMode)
        return;

    // Ticks 5 (year) down to 1 (minute), each half the next; the chart units 6 (year)
    // down to 2 (minute) are named at them.
    std::array<int, 6> ticks{};
    int x = width - ScaleRightGap;
    for (int unit = 5; unit >= 1; --unit) {
        ticks[static_cast<std::size_t>(unit)] = x;
        canvas.line({x + Margin, baseline}, {x + Margin, Margin});
        canvas.text({x + Margin + UnitWordGap, height - UnitWordRise},
                    unitWord(unit + 1, language));
        x /= 2;
    }
    if (height < TopSpace)
        return; // no room for bars

    const int bars = barCount(marks);
    const int barHeight = (height - TopSpace) / bars;
    for (int bar = 1; bar <= bars; ++bar) {
        const qint64 seconds = marks.RowSeconds[static_cast<std::size_t>(bar)];
        const int unit = largestUnitExceeded(seconds);
        if (unit == 5)
            continue; // beyond the scale
        // Measured against the tick of the next larger unit.
        const auto scale = static_cast<std::size_t>(unit + 1);
        const int reference = ticks[scale];
        const auto length = static_cast<qint64>(
            std::nearbyint(static_cast<long double>(reference) * seconds / ChartUnits[scale]));
        if (unit >= 1 && length <= 0)
            continue;
        const int top = barHeight * bar;
        canvas.text({RowNumberX, top - RowNumberRise}, QString::number(bar));
        canvas.rectangle(Margin, top, reference + Margin, top + BarThickness, Colours::White);
        canvas.rectangle(Margin, top, static_cast<int>(length) + Margin, top + BarThickness,
                         Colours::Blue);
    }
}

void drawNoPictureNote(QImage &bitmap)
{
    ChartCanvas canvas(bitmap);
    canvas.text({50, 50}, QStringLiteral("no picture"));
}
