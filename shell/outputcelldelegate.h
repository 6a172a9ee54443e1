// Kestrune — how the output table draws its cells: button-face data cells, the row colours
// of the brute-force tables, and the top selected row navy with yellow bold text.
#pragma once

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

private:
    StringGrid *m_grid;
    std::function<quint32(int)> m_rowColour;
};
