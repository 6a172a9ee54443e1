// Kestrune — the cells of a string grid. Row 0 holds the column headers, column 0 the row
// labels. The texts of rows beyond the row count are kept: lowering the row count hides
// them and raising it shows them again, as the calculators rely on.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setRowCount(int rows);
    void setColumnCount(int columns);
    // Cells are addressed (column, row) like the grid's own cells.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    // Writes a whole row from column 0 on, in one change notification.
    void setRow(int row, const QStringList &texts);

private:
    int m_rows = 0;
    int m_columns = 0;
    QList<QList<QString>> m_cells; // [row][column]; may reach beyond m_rows and m_columns
};
