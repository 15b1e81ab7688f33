#pragma once
// The duplicate tools in the real main window: a duplicate search of a fixture folder, a
// pending-deletes list of the test's, the cautions, and helpers to read the list windows.
#include "DuplicateSearchRun.h"
#include "shell/PanelFixture.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "files/cZappedFiles.h"
#include "panes/cDuplicates.h"
#include "platform/DialogService.h"
#include "platform/ArchiveMaker.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/MountTable.h"
#include "search/cFindFiles.h"
#include "support/TestDir.h"
#include "ui/controls/AutoLabel.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/criteria/cSelectOps.h"
#include "ui/generic/frmGeneric.h"
#include <QDateTime>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

class DuplicateToolsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        dir.folder("searched");
        sessionOptions().defaultFolderPath(dir.path());
        showWithClient(1000, 700);
        DialogService::instance().clearHistory();
        cZappedFiles::current(&pending);
    }
    void TearDown() override {
        if (win && win->cDuplicates) closeResults();
        cZappedFiles::current(nullptr);
        MountTable::setSource({});
        publishedCautions.reset();
        PanelTest::TearDown();
    }
    // A duplicate search of "searched": option 0 by name only, 1 exact, 2 by content; `archives`
    // looks inside archives of the criteria panel's kinds (1 zip, 4 cabinet).
    cDuplicates* search(int option = 2, int archives = 0) {
        return DuplicateSearchRun::search(*win, QStringLiteral("Find Duplicate Files"), root(), option, archives);
    }
    void closeResults() { DuplicateSearchRun::closeResults(*win); }
    QString root() const { return dir.path("searched"); }
    // A file of the fixture with its modification and access times.
    QString file(const QString& rel, const QByteArray& bytes, const QDateTime& modified = {}, const QDateTime& accessed = {}) {
        return dir.file(QStringLiteral("searched/") + rel, bytes, modified, accessed);
    }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)); }
    // One set: "a.txt" with the same bytes in each folder ("one", "two", ...), searched by content.
    cDuplicates* oneSetIn(std::initializer_list<const char*> folders) {
        for (const char* f : folders) file(QString::fromLatin1(f) + QStringLiteral("/a.txt"), "same");
        return search();
    }
    // The position (sort order row) of a fixture file in the pane's result set.
    static qint32 positionOf(cDuplicates* pane, const QString& fullPath) {
        cFindFiles* r = pane->results();
        for (qint32 q = 0; q < r->GetRecordCount(); ++q) {
            r->filePointer(r->usePointer(q));
            if (r->completeFileName() == fullPath) return q;
        }
        ADD_FAILURE() << "no position for " << fullPath.toStdString();
        return -1;
    }
    static int columnOf(const GridView& g, const QString& header) {
        for (int c = 0; c < g.Cols(); ++c)
            if (g.TextMatrix(0, c) == header) return c;
        return -1;
    }
    // A list's rows as "folder/name" below the fixture root, in row order; `extra` adds a column.
    QStringList rowsOf(const GridView* g, const QString& extra = {}) const {
        QStringList out;
        if (!g) return out;
        const int folder = columnOf(*g, QStringLiteral("Folder Path"));
        const int name = columnOf(*g, QStringLiteral("File Name"));
        const int more = extra.isEmpty() ? -1 : columnOf(*g, extra);
        for (int r = 1; r < g->Rows(); ++r) {
            QString f = g->TextMatrix(r, folder);
            f.remove(root() + QLatin1Char('/'));
            QString row = f + g->TextMatrix(r, name);
            if (more >= 0) row += QLatin1Char('@') + g->TextMatrix(r, more);
            out << row;
        }
        return out;
    }
    // Five sets of two copies each, "p/fN.txt" and "q/fN.txt".
    cDuplicates* fiveSets(int option = 2) {
        for (int n = 1; n <= 5; ++n) {
            const QByteArray bytes = QByteArray("content of set ") + QByteArray(n, 'x');
            file(QStringLiteral("p/f%1.txt").arg(n), bytes);
            file(QStringLiteral("q/f%1.txt").arg(n), bytes);
        }
        cDuplicates* pane = search(option);
        EXPECT_TRUE(pane && pane->setsGrid()->Rows() == 6);
        return pane;
    }
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }
    void menu(const QString& caption) { win->menuProcess(caption); }
    QPushButton* button(int n) const { return win->CommandCtl.at(n); }
    AutoLabel* label(int n) const { return win->LabelCtl.at(n); }
    QByteArray pendingBytes() const {
        QFile f(cZappedFiles::listFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestDir dir;
    cZappedFiles pending;
    FormsDirectory windows;
    cFormUtil cautions{&windows};
    // Published by a test that wants the cautions (the search shows one more while they are).
    std::optional<ScopedPublish<cFormUtil>> publishedCautions;
};

class DuplicateToolsOlderCopies : public DuplicateToolsTest {};
class DuplicateToolsDrive : public DuplicateToolsTest {};
class DuplicateToolsSave : public DuplicateToolsTest {};
class DuplicateToolsPanel : public DuplicateToolsTest {};
class DuplicateToolsAnalysis : public DuplicateToolsTest {};
class DuplicateToolsMenu : public DuplicateToolsTest {};
