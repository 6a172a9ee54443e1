// Kestrune — how the output table draws its cells: button-face data cells, the row colours
// of the brute-force tables, the top selected row navy with yellow bold text and the other
// selected rows in the highlight colours; a cell too narrow for its text offers the whole
// text as its tool tip.
#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <functional>

class StringGrid;

class OutputCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // rowColour gives the recorded colour of a data row, or 0 where the row has none.
    OutputCellDelegate(StringGrid *grid, std::function<quint32(int row)> rowColour);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    // The plain and bold fonts and their metrics are prepared once per font, not per cell.
    struct Fonts {
        QFont plain;
        QFont bold;
        int plainAscent = 0;
        int boldAscent = 0;
    };
    const Fonts &fontsFor(const QFont &font) const;

    StringGrid *m_grid;
    std::function<quint32(int)> m_rowColour;
    mutable Fonts m_fonts;
};
