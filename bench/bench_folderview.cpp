// The folder view of a large list: every file of a tree is found by the search engine, listed in
// a generic window as the drive delete list lists them, and "View Files by Folder" builds the
// outline offscreen as the user would open it. Prints the outline's size, the files it counted
// and the time the view took, so a slow outline shows on a bench_walk tree.
//
//   bench_folderview --folder-view DIR   prints: folderview files= rows= counted= selected= ms=
//   bench_folderview --zip-member ZIP    the archive in the zip viewer, each member row made current:
//                                        member<TAB>spec<TAB>current file<TAB>its size
//   bench_folderview --folder-map DIR [--runs R]   the folder map's search, then its rows put in a
//                                        grid shaped as the pane's: prints
//                                        foldermap files= rows= search_ms= rows_ms= expand_ms=
//                                        collapse_ms= remove_each_ms= remove_run_ms= (medians; expand:
//                                        every node opened; collapse: those below level 2 closed
//                                        again; remove: 1,000 rows of the middle one by one, then at once)
//   bench_folderview --self-check        a small tree in a temporary folder, checked, not timed
//
// Exits 1 when the outline counts other files than the search found.
#include "BenchSupport.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "search/PlainSearchHost.h"
#include "search/ProcessSearchServices.h"
#include "search/cFindFiles.h"
#include "ui/controls/GridView.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct FolderViewRun {
    qint64 files = 0;     // found by the search
    qint64 rows = 0;      // folder rows of the outline
    qint64 counted = 0;   // files the outline's rows count
    qint64 selected = 0;  // files listed for the folder selected at opening
    double ms = 0;
};

// Every file below the root, as (name, folder) rows of a drive delete list.
QStringList searchedRows(const std::string& root, PlainSearchHost& host) {
    cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), host);
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_folderview"));
    f->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
    f->currentOperation(Operation::FileFinder);
    bench::searchWholeFolder(*f, PathText::decode(QByteArray::fromStdString(root)), QStringLiteral("bench_folderview"));
    QStringList rows{QStringLiteral("#\tFile Name\tFolder Path")};
    for (qint32 i = 0; i < f->filesFound(); ++i) {
        f->filePointer(i);
        rows << QString::number(i + 1) + QLatin1Char('\t') + f->fileName() + QLatin1Char('\t') + f->FilePath();
    }
    clearObj(f, QStringLiteral("bench_folderview"));
    return rows;
}

FolderViewRun openFolderView(const std::string& root, PlainSearchHost& host) {
    FolderViewRun r;
    const QStringList rows = searchedRows(root, host);
    r.files = rows.size() - 1;
    QPointer<frmGeneric> list = new frmGeneric;
    const QString mode = QStringLiteral("Files that would be deleted on Selected Drive");
    list->Tag(mode);
    list->Caption(mode);
    list->noShowMe(true);
    list->DesignForm(mode);
    GridView* g = list->Grid(0);
    g->Rows(0);
    g->Cols(3);
    for (const QString& row : rows) g->AddItem(row);
    g->FixedRows(1);
    if (g->Rows() > 1) g->Row(1);

    const bench::Stopwatch t;
    list->viewFilesByFolder();
    QCoreApplication::processEvents();
    r.ms = t.ms();

    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* view = qobject_cast<frmGeneric*>(w);
        if (!view || view->Tag() != QLatin1String("Folder View of Selected Files")) continue;
        GridView* outline = view->Grid(1);
        r.rows = outline->Rows() - 1;
        for (int i = 1; i < outline->Rows(); ++i) r.counted += outline->TextMatrix(i, 3).remove(QLatin1Char(',')).toLongLong();
        r.selected = view->Grid(0)->Rows() - 1;
    }
    list->Unload();
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete list.data();
    return r;
}

// Every member row of the zip viewer made current, as a click would: the member is extracted into
// the work area and becomes the window's current file.
int zipMembers(const std::string& archive) {
    cZipWork::loadZipMessages();
    cZipWork work;
    ProcessContextOwner::publish(&work);
    const QFileInfo zip(PathText::decode(QByteArray::fromStdString(archive)));
    QPointer<frmGeneric> w = new frmGeneric;
    const QString mode = QStringLiteral("Zip File Viewer");
    w->Tag(mode);
    w->Caption(mode);
    w->noShowMe(true);
    w->assignedPath = zip.absolutePath();
    w->assignedFile = zip.fileName();
    w->DesignForm(mode);
    int rc = 0;
    if (!w || w->Grid(0)->Rows() <= 1) {
        std::fprintf(stderr, "no members listed\n");
        rc = 1;
    } else {
        GridView* g = w->Grid(0);
        for (int r = 1; r < g->Rows(); ++r) {
            w->Grid_AfterSelChange(0, r, 0, r, 0);
            const QString folder = g->TextMatrix(r, 2);
            const QString member = folder.isEmpty() ? g->TextMatrix(r, 1) : folder + QLatin1Char('/') + g->TextMatrix(r, 1);
            const QFileInfo current(w->frmCurrentFile);
            std::printf("%s\t%s\t%s\t%lld\n", member.toUtf8().constData(), work.FileSpec().toUtf8().constData(),
                        w->frmCurrentFile.toUtf8().constData(), static_cast<long long>(current.isFile() ? current.size() : 0));
        }
    }
    std::fflush(stdout);
    delete w.data();
    ProcessContextOwner::withdraw<cZipWork>();
    return rc;
}

// The folder map as its pane builds it: the search, then the map's rows in an outline grid.
void folderMap(const std::string& root, PlainSearchHost& host, int runs) {
    std::vector<double> searchMs, rowsMs, expandMs, collapseMs, removeEachMs, removeRunMs;
    qint64 files = 0, rows = 0;
    for (int i = 0; i < runs; ++i) {
        const bench::Stopwatch t;
        cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), host);
        f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_folderview"));
        f->colHeaders(QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes"));
        f->currentOperation(Operation::FolderMap);
        bench::searchWholeFolder(*f, PathText::decode(QByteArray::fromStdString(root)), QStringLiteral("bench_folderview"));
        searchMs.push_back(t.ms());
        auto* grid = new GridView;
        grid->Cols(9);
        grid->OutlineBar(1);
        grid->OutlineCol(1);
        grid->AddItem(QStringLiteral("#\tFolder Name\tMap Path\tFile Array\tFile Count\tFiles Size\tNested Files\tNested Size"));
        grid->FixedRows(1);
        const bench::Stopwatch m;
        f->setPassGrid(grid);
        f->createMapStructure();
        QCoreApplication::processEvents();
        rowsMs.push_back(m.ms());
        files = f->filesFound();
        rows = grid->Rows() - 1;
        // The user's "Show All Levels", then every node below level 2 closed again.
        const bench::Stopwatch e;
        grid->Outline(-1);
        QCoreApplication::processEvents();
        expandMs.push_back(e.ms());
        const bench::Stopwatch c;
        grid->Outline(3);
        QCoreApplication::processEvents();
        collapseMs.push_back(c.ms());
        // A folder delete taking 1,000 rows from the middle, drawing off: one by one, then at once.
        const bench::Stopwatch d;
        grid->Redraw(0);
        for (int k = 0; k < 1000 && grid->Rows() > 2; ++k) grid->RemoveItem(grid->Rows() / 2);
        grid->Redraw(2);
        QCoreApplication::processEvents();
        removeEachMs.push_back(d.ms());
        const bench::Stopwatch d2;
        grid->Redraw(0);
        grid->RemoveItems(grid->Rows() / 2, 1000);
        grid->Redraw(2);
        QCoreApplication::processEvents();
        removeRunMs.push_back(d2.ms());
        clearObj(f, QStringLiteral("bench_folderview"));
        delete grid;
    }
    std::printf("foldermap files=%lld rows=%lld search_ms=%.1f rows_ms=%.1f %s expand_ms=%.1f %s collapse_ms=%.1f %s remove_each_ms=%.1f %s remove_run_ms=%.1f %s\n",
                static_cast<long long>(files), static_cast<long long>(rows), bench::median(searchMs), bench::median(rowsMs),
                bench::spread(rowsMs, "%.1f").c_str(), bench::median(expandMs), bench::spread(expandMs, "%.1f").c_str(),
                bench::median(collapseMs), bench::spread(collapseMs, "%.1f").c_str(), bench::median(removeEachMs),
                bench::spread(removeEachMs, "%.1f").c_str(), bench::median(removeRunMs), bench::spread(removeRunMs, "%.1f").c_str());
    std::fflush(stdout);
}

void print(const FolderViewRun& r) {
    std::printf("folderview files=%lld rows=%lld counted=%lld selected=%lld ms=%.1f\n", static_cast<long long>(r.files),
                static_cast<long long>(r.rows), static_cast<long long>(r.counted), static_cast<long long>(r.selected), r.ms);
    std::fflush(stdout);
}

bool writeFile(const fs::path& p, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return bench::writeBytes(p, bytes);
}

// Names that break careless code: a "|", a name that is no UTF-8, a hidden folder, deep nesting.
bool makeSmallTree(const fs::path& root) {
    bool ok = true;
    for (const char* name : {"a.txt", "b/c.txt", "b/d/e.txt", "b/d/f/g/h.txt", "p|q/r.txt", "bad\xff/s.txt", ".hid/t.txt", "B/u.txt"})
        ok = writeFile(root / name, std::string(10, 'x')) && ok;
    return ok;
}

qint64 regularFiles(const fs::path& root) {
    qint64 n = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) ++n;
    return n;
}

int usage() {
    std::fprintf(stderr, "usage: bench_folderview --folder-view DIR | --folder-map DIR [--runs R] | --zip-member ZIP | --self-check\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, archive, mapDir;
    int runs = 5;
    bool selfCheck = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folder-view" && i + 1 < argc) dir = fs::absolute(argv[++i]).lexically_normal().string();
        else if (a == "--zip-member" && i + 1 < argc) archive = fs::absolute(argv[++i]).lexically_normal().string();
        else if (a == "--folder-map" && i + 1 < argc) mapDir = fs::absolute(argv[++i]).lexically_normal().string();
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--self-check") selfCheck = true;
        else return usage();
    }
    if (dir.empty() && archive.empty() && mapDir.empty() && !selfCheck) return usage();

    const bench::TemporaryHome home("/tmp/bench_folderview_home.XXXXXX");
    if (!home.made()) return 1;
    int rc = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        DialogService::instance().configureFromEnvironment();
        const bench::ProcessObjects objects;
        PlainSearchHost host;
        if (!dir.empty()) {
            const FolderViewRun r = openFolderView(dir, host);
            print(r);
            if (r.counted != r.files) rc = 1;
        }
        if (!mapDir.empty()) folderMap(mapDir, host, runs);
        if (rc == 0 && !archive.empty()) rc = zipMembers(archive);
        if (rc == 0 && selfCheck) {
            const std::string tree = bench::temporaryFolder("/tmp/bench_folderview_tree.XXXXXX");
            if (tree.empty() || !makeSmallTree(tree)) return 1;
            const FolderViewRun r = openFolderView(tree, host);
            print(r);
            const qint64 truth = regularFiles(tree);
            if (r.files != truth || r.counted != truth || r.rows < 7 || r.selected < 1) {
                std::fprintf(stderr, "self-check failed: %lld files on disk\n", static_cast<long long>(truth));
                rc = 1;
            }
            std::error_code ec;
            fs::remove_all(tree, ec);
        }
    }
    return rc;
}
