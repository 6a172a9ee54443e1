// Kestrune — a string grid: a table view over a GridModel with one fixed header row (shown
// in the horizontal header, so it does not scroll away) and one fixed column.
#pragma once

#include "format/language.h"

#include <QTableView>

class QAction;

class GridModel;

class StringGrid : public QTableView {
    Q_OBJECT
public:
    StringGrid(const QString &objectName, QWidget *parent = nullptr);

    GridModel *grid() const { return m_model; }

    int rowCountValue() const;
    void setRowCountValue(int rows);
    int colCount() const;
    void setColCount(int columns);
    // The kept text of a cell; what the view shows may be less (GridModel).
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    void setRow(int row, const QStringList &texts);
    // A calculation's output begins with this many rows (the header row included); what
    // earlier calculations left in the cells is no longer shown.
    // Returns the result's id.
    quint64 startResult(int rows);
    // True while the table still shows the result that startResult gave this id.
    bool showsResult(quint64 id) const;
    // Another method was chosen: no header or cell of the previous one stays in view, and
    // the view starts at its left edge.
    void startMethod();
    int colWidth(int column) const { return columnWidth(column); }
    void setColWidth(int column, int width) { setColumnWidth(column, width); }

    // The top row of the current selection, or -1 without one.
    int selectionTop() const;
    // Selects a whole row in code.
    void selectRow(int row);

    // Offers copying: Ctrl+C and a context menu put the selected rows on the clipboard as
    // tab-separated text.
    void enableCopying();
    void retranslate(Language language);
    // The selected rows as shown, cells of the visible columns separated by tabs, rows
    // ended by line breaks.
    QString selectedRowsText() const;
    // The columns the view shows: neither hidden nor of zero width, in order.
    QList<int> shownColumns() const;
    // What the view shows of one row: its cells in the shown columns (row 0 is the header
    // row).
    QStringList shownRowCells(int row) const;
    // Every row of the current row count as shownRowCells gives it, the header row first.
    QList<QStringList> shownRows() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void keepLayoutRules();
    void copySelectedRows() const;

    QAction *m_copy = nullptr;

    GridModel *m_model;
};
