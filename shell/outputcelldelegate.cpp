// Kestrune — how the output table draws its cells.
#include "shell/outputcelldelegate.h"

#include "calc/colours.h"
#include "shell/stringgrid.h"

#include <QPainter>

OutputCellDelegate::OutputCellDelegate(StringGrid *grid, std::function<quint32(int)> rowColour)
    : QStyledItemDelegate(grid), m_grid(grid), m_rowColour(std::move(rowColour))
{
}

void OutputCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const int row = index.row();
    const int column = index.column();
    const QRect rect = option.rect;
    QColor brush = QColor::fromRgb(Colours::ButtonFace);
    QColor pen = option.palette.color(QPalette::WindowText);
    QFont font = option.font;

    if (column > 0 && row > 0) {
        if (const quint32 colour = m_rowColour(row); colour != 0)
            brush = QColor::fromRgb(colour);
        if (option.state & QStyle::State_Selected)
            pen = option.palette.color(QPalette::HighlightedText);
        if (row == m_grid->selectionTop()) {
            brush = QColor::fromRgb(Colours::Navy);
            pen = QColor::fromRgb(Colours::Yellow);
            font.setBold(true);
        }
    }

    painter->save();
    painter->fillRect(rect, brush);
    painter->setClipRect(rect);
    painter->setPen(pen);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    painter->drawText(rect.left(), rect.top() + 2 + metrics.ascent(),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}
