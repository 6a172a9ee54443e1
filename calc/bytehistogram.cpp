// Kestrune — the byte histogram of the file statistics on the chart strip.
#include "calc/bytehistogram.h"

#include "calc/colours.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int ColumnPitch = 10;
constexpr int ColumnWidth = 8;
constexpr int BaselineAboveBottom = 20;
constexpr int HeadroomAboveColumns = 10;
constexpr int LabelPixelSize = 11;
constexpr quint8 FirstPrintable = 32;

// A rectangle as the classic desktop canvas draws it: the right and bottom edges are left
// out, the outline is one black pixel and the inside takes the brush colour.
void drawRectangle(QPainter &painter, int left, int top, int right, int bottom, QRgb brush)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    painter.fillRect(area, QColor::fromRgb(Colours::Black));
    if (area.width() > 2 && area.height() > 2)
        painter.fillRect(area.adjusted(1, 1, -1, -1), QColor::fromRgb(brush));
}
} // namespace

void drawByteHistogram(QImage &image, const ByteStatistics &statistics, CharEncoding encoding)
{
    const int width = image.width();
    const int height = image.height();
    const int columns = std::min(width / ColumnPitch, ByteValues);
    const quint64 tallest = std::max<quint64>(
        1, *std::max_element(statistics.ByteCounts.begin(), statistics.ByteCounts.end()));
    const int baseline = height - BaselineAboveBottom;
    const long double room = std::max(0, baseline - HeadroomAboveColumns);

    QPainter painter(&image);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(LabelPixelSize);
    // Plain pixels in the label colours, as on the classic canvas.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor::fromRgb(Colours::ButtonFace));
    const QFontMetrics metrics(font);

    for (int k = 1; k <= columns; ++k) {
        const auto row = static_cast<std::size_t>(k - 1);
        const quint8 code = statistics.ByteCodes[row];
        const int x = ColumnPitch * k;
        const bool control = code < FirstPrintable;
        painter.setPen(QColor::fromRgb(control ? Colours::Red : Colours::Black));
        const QString label =
            control ? QStringLiteral("?") : QString(byteCharacter(code, encoding));
        painter.drawText(x, baseline + metrics.ascent(), label);

        // Rounded to the nearest pixel, a half to the even neighbour.
        const long double share = static_cast<long double>(statistics.ByteCounts[row]) /
                                  static_cast<long double>(tallest);
        const int columnHeight = static_cast<int>(std::nearbyint(room * share));
        drawRectangle(painter, x, baseline - columnHeight, x + ColumnWidth, baseline,
                      Colours::Teal);
    }
}
