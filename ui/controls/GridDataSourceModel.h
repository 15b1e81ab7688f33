#pragma once
#include "search/GridDataSource.h"
#include <QAbstractTableModel>

// Shows a grid data source in a Qt view: sizes, header texts and cell texts are asked of the
// source whenever the view paints, so the rows are never copied. The source is not owned: the
// model watches it, and when it is cleared or destroyed the model lets go of it and shows no
// rows, so a view never asks a source that is gone.
class GridDataSourceModel : public QAbstractTableModel, private GridDataSource::Watcher {
    Q_OBJECT
public:
    explicit GridDataSourceModel(GridDataSource* source = nullptr, QObject* parent = nullptr);
    ~GridDataSourceModel() override;

    void setSource(GridDataSource* source);
    GridDataSource* source() const { return m_source; }
    // Row or column counts changed (a new list, a trim): the view rebuilds.
    void reload();
    // Same rows in a new order or with new marks: the view repaints.
    void repaint();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The text of a cell (rows from 0) without a model index: empty outside the rows and columns.
    QString text(int row, int col) const;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void sourceGone(GridDataSource* source) override;

    GridDataSource* m_source = nullptr;
};
