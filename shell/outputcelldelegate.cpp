// Kestrune — how the output table draws its cells.
#include "shell/outputcelldelegate.h"

#include "calc/colours.h"
#include "shell/stringgrid.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int TextTop = 2; // the text starts this far below the cell's top edge
}

OutputCellDelegate::OutputCellDelegate(StringGrid *grid, std::function<quint32(int)> rowColour)
    : QStyledItemDelegate(grid), m_grid(grid), m_rowColour(std::move(rowColour))
{
}

const OutputCellDelegate::Fonts &OutputCellDelegate::fontsFor(const QFont &font) const
{
    if (m_fonts.plainAscent == 0 || m_fonts.plain != font) {
        m_fonts.plain = font;
        m_fonts.bold = font;
        m_fonts.bold.setBold(true);
        m_fonts.plainAscent = QFontMetrics(m_fonts.plain).ascent();
        m_fonts.boldAscent = QFontMetrics(m_fonts.bold).ascent();
    }
    return m_fonts;
}

void OutputCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const int row = index.row();
    const int column = index.column();
    const QRect rect = option.rect;
    const Fonts &fonts = fontsFor(option.font);
    QColor brush = QColor::fromRgb(Colours::ButtonFace);
    QColor pen = option.palette.color(QPalette::WindowText);
    bool bold = false;

    if (column > 0 && row > 0) {
        if (const quint32 colour = m_rowColour(row); colour != 0)
            brush = QColor::fromRgb(colour);
        if (row == m_grid->selectionTop()) {
            brush = QColor::fromRgb(Colours::Navy);
            pen = QColor::fromRgb(Colours::Yellow);
            bold = true;
        } else if (option.state & QStyle::State_Selected) {
            // Further selected rows in the highlight pair, so their text stays readable.
            brush = option.palette.color(QPalette::Highlight);
            pen = option.palette.color(QPalette::HighlightedText);
        }
    }

    painter->fillRect(rect, brush);
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(pen);
    painter->setFont(bold ? fonts.bold : fonts.plain);
    painter->drawText(rect.left(),
                      rect.top() + TextTop + (bold ? fonts.boldAscent : fonts.plainAscent),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

bool OutputCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const Fonts &fonts = fontsFor(option.font);
    const QFont &font = index.row() == m_grid->selectionTop() ? fonts.bold : fonts.plain;
    if (text.trimmed().isEmpty() ||
        QFontMetrics(font).horizontalAdvance(text) <= option.rect.width()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), text.trimmed(), view, option.rect);
    return true;
}
