#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// A result grid's virtual data source: the grid asks it for its size, its column names and the
// text of each cell it paints, and never holds a copy of the rows. Rows and columns count from 0.
// A grid that shows the source watches it, and is told when the rows go away for good: the
// source was cleared or is being destroyed.
class GridDataSource {
public:
    class Watcher {
    public:
        // The source's rows are gone. The watcher is already forgotten and asks nothing more of
        // the source: while the source is destroyed, only its address is still valid.
        virtual void sourceGone(GridDataSource* source) = 0;

    protected:
        ~Watcher() = default;
    };

    GridDataSource() = default;
    GridDataSource(const GridDataSource&) = delete;  // the watchers follow one source
    GridDataSource& operator=(const GridDataSource&) = delete;
    virtual ~GridDataSource();

    // A watcher is told once, then watches no more unless it adds itself again.
    void addWatcher(Watcher* watcher);
    void removeWatcher(Watcher* watcher);

    virtual qint32 GetFieldCount() = 0;
    virtual qint32 GetRecordCount() = 0;
    virtual QString GetFieldName(qint32 field) = 0;
    virtual QString GetData(qint32 field, qint32 record) = 0;
    // The cell as the grid shows it. GetData stays the text that commands, saves and exports read.
    virtual QString GetShownData(qint32 field, qint32 record) { return GetData(field, record); }
    // The cell's text appended to `out` as the bytes it is written as (PathText::encode of
    // GetData), straight from the source's records; false, with `out` as it may then be, where the
    // source has the cell only as text. An export reads every cell this way first.
    virtual bool GetDataBytes(qint32 field, qint32 record, QByteArray& out) {
        (void)field, (void)record, (void)out;
        return false;
    }
    // An edit made in the grid; a data source may discard it.
    virtual void SetData(qint32 field, qint32 record, const QString& newData) = 0;

protected:
    // The rows are gone (the source was cleared): every watcher is told, and forgotten.
    void rowsGone();

private:
    std::vector<Watcher*> m_watchers;
    // While the watchers are told: those whose turn has not come yet.
    std::vector<Watcher*>* m_untold = nullptr;
};
