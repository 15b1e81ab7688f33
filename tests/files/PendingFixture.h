#pragma once
#include <gtest/gtest.h>
#include "platform/PathText.h"
#include <QFile>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>
#include <zip.h>
#include "core/SettingsFixture.h"
#include "core/cFile.h"
#include "core/cUtil.h"
#include "files/PendingGrid.h"
#include "files/PendingHost.h"
#include "files/SelectedFilesList.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/PinnedFile.h"
#include "platform/Toolbox.h"
#include "platform/Trash.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"

// A grid of plain rows: row 0 is the header, the selection is a list of rows in the order given.
class TableGrid : public PendingGrid {
public:
    TableGrid() { rows.append(QStringList{QStringLiteral("#"), QStringLiteral("Cautions"), QStringLiteral("File Name"),
                                          QStringLiteral("Folder Path")}); }
    int Rows() const override { return static_cast<int>(rows.size()); }
    void Rows(int n) override {
        while (rows.size() > n) rows.removeLast();
        while (rows.size() < n) rows.append(QStringList());
    }
    int SelectedRows() const override { return static_cast<int>(selected.size()); }
    int SelectedRow(int i) const override { return selected.value(i, -1); }
    QString TextMatrix(int row, int col) const override { return rows.value(row).value(col); }
    void AddItem(const QString& line) override { rows.append(line.split(QLatin1Char('\t'))); }
    void Redraw(int) override {}
    void Refresh() override {}
    void Select(int row, int) override { current = row; }
    void SetColWidths() override {}
    // The data rows' "#" cells, in order.
    QStringList numbers() const {
        QStringList n;
        for (int r = 1; r < Rows(); ++r) n << rows.at(r).value(0);
        return n;
    }
    // Selects every data row.
    void selectAll() {
        selected.clear();
        for (int r = 1; r < Rows(); ++r) selected << r;
    }
    QList<QStringList> rows;
    QList<int> selected;
    int current = -1;
};

// The main window's side: the status texts in order, the selected-files list and the move window.
class RecordingHost : public PendingHost {
public:
    void status(const QString& text) override {
        statuses << text;
        hourglassAtStatus << hourglass;
        if (onStatus) onStatus(text);
    }
    std::function<void(const QString&)> onStatus;
    void busy(bool on) override { hourglass = on; }
    SelectedFilesList* selectedFiles() override { return &list; }
    bool runMoveCopy(const QString& tag) override {
        windows << tag;
        for (qint32 i = 0; i < list.count(); ++i) handed << QString::fromUtf8(list.record(i).fullName());
        return hasMoveWindow;
    }
    QStringList statuses;
    QList<bool> hourglassAtStatus;  // the pointer as each status was shown
    bool hourglass = false;
    QStringList windows;
    QStringList handed;
    SelectedFilesList list;
    bool hasMoveWindow = true;
};

// A workspace with its settings store, file facts and utility object, a folder for the files,
// and one pending-deletes list with a recording host.
struct PendingFixture {
    SettingsFixture settings;
    cFile facts;
    ScopedPublish<cFile> factsPublished{&facts};
    cUtil util;
    ScopedPublish<cUtil> utilPublished{&util};
    TestDir dir;
    RecordingHost host;
    cZipWork zipWork;
    cZappedFiles list{&zipWork, &host};

    QString listPath() const { return cZappedFiles::listFile(); }
    QByteArray listBytes() const {
        QFile f(listPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeList(const QByteArray& bytes) const {
        QFile f(listPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A zip archive holding the members with their contents.
    QString zipFile(const TestDir::Name& relative, const std::vector<std::pair<QByteArray, QByteArray>>& members) const {
        const QByteArray path = dir.bytesPath(relative);
        int err = 0;
        zip_t* za = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(za, nullptr);
        if (!za) return QString();
        for (const auto& [name, content] : members) {
            zip_source_t* src = zip_source_buffer(za, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
            EXPECT_GE(zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8), 0);
        }
        EXPECT_EQ(zip_close(za), 0);
        return PathText::decode(path);
    }
    // The member names of an archive; empty when it cannot be read.
    static QStringList membersOf(const QString& archive) {
        std::vector<FileInfoRecord> members;
        QStringList names;
        if (stamListZip(archive, members) < 0) return names;
        for (const FileInfoRecord& m : members) names << m.name;
        return names;
    }
    // Saves the list, fills the grid from the file and selects the given rows.
    void fill(TableGrid& grid, const QList<int>& rows = {}) {
        list.persistZappedFiles();
        grid.Rows(1);
        list.loadGrid(grid);
        grid.selected = rows;
    }
};
