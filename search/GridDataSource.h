#pragma once
#include <QString>

// A result grid's virtual data source: the grid asks it for its size, its column names and the
// text of each cell it paints, and never holds a copy of the rows. Rows and columns count from 0.
class GridDataSource {
public:
    virtual ~GridDataSource() = default;
    virtual qint32 GetFieldCount() = 0;
    virtual qint32 GetRecordCount() = 0;
    virtual QString GetFieldName(qint32 field) = 0;
    virtual QString GetData(qint32 field, qint32 record) = 0;
    // An edit made in the grid; a data source may discard it.
    virtual void SetData(qint32 field, qint32 record, const QString& newData) = 0;
};
