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
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    void setRow(int row, const QStringList &texts);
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
    // The selected rows, cells separated by tabs, rows ended by line breaks.
    QString selectedRowsText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void keepLayoutRules();
    void copySelectedRows() const;

    QAction *m_copy = nullptr;

    GridModel *m_model;
};
