// The comma-delimited export against sqlite3's CSV output: a result set of N found files bound to
// a grid offscreen, exported by the real export object, and the same cells stored in a SQLite file
// and written by `sqlite3 -csv -header`. Both files are read back as CSV and compared.
//
//   bench_export --rows N --work DIR   builds the rows, times both, prints the ratio
//                 [--stored]           the grid holds the cell texts instead of being bound
//                 [--runs R]           R interleaved runs of each (3): median [lowest-highest]
//   bench_export --formats DIR --work W  a File Finder search of DIR bound to a grid, exported by
//                                      every format key, all rows and the grid's fields, into W's
//                                      workspace; prints each key's time and file size
//   bench_export --self-check          2,000 rows in a temporary folder, untimed; fails when the files differ
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include "BenchSupport.h"
#include <sqlite3.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "core/AppState.h"
#include "core/Format.h"
#include "core/ProcessContext.h"
#include "core/OrderedDict.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "search/PlainSearchHost.h"
#include "search/ProcessSearchServices.h"
#include "search/cFindFiles.h"
#include "files/export/ExportHost.h"
#include "files/export/cExport.h"
#include "platform/DialogService.h"
#include "ui/controls/GridExportSource.h"
#include "search/GridDataSource.h"
#include "ui/controls/GridView.h"

namespace {

const char* const kFields[] = {"File Name", "Folder Path", "Extension", "File Type", "Size",
                               "Modified",  "Accessed",    "Created",   "Attributes"};

class QuietHost : public ExportHost {
public:
    void status(const QString&) override {}
    void busy(bool) override {}
    void showTextFile(const QString&) override {}
    void showXmlOutline(const QString&) override {}
    void passGrid(const std::vector<QStringList>&) override {}
    void launch(const QString&) override {}
};

// All nine grid fields ticked.
class AllFields : public ExportObject::FieldGrid {
public:
    int Rows() const override { return static_cast<int>(rows.size()); }
    QString TextMatrix(int row, int col) const override { return rows[static_cast<size_t>(row)].value(col); }
    void TextMatrix(int row, int col, const QString& text) override { rows[static_cast<size_t>(row)][col] = text; }
    void AddItem(const QString& tabSeparated) override { rows.push_back(tabSeparated.split(QLatin1Char('\t'))); }
    void markHeading(int row, qint32, qint32) override { headings.append(row); }
    bool isHeading(int row) const override { return headings.contains(row); }
    std::vector<QStringList> rows{{QStringLiteral("Include"), QStringLiteral("Field Name")}};
    QList<int> headings;
};

// The export of every field of the grid's rows, files found in the grid's folder column.
std::unique_ptr<cExport> exportOfAll(GridView& grid, AllFields& fields) {
    auto e = std::make_unique<cExport>(std::make_unique<QuietHost>());
    e->exportFilePath(0);
    e->fileName(1);
    e->dataGrid(std::make_shared<GridExportSource>(&grid));
    e->typeOfExport(QStringLiteral("Files"));
    e->fieldGrid(fields);
    e->selectedCols(fields);
    return e;
}

// A memory figure of the process in MB from /proc ("VmHWM:" the peak, "VmRSS:" now); 0 when unread.
double memoryMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}

// Starts the peak over from the memory in use now, so the peak read next is the export's own.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::vector<QStringList> readCsv(const QByteArray& bytes) {
    const QString t = QString::fromUtf8(bytes);
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < t.size() && t[i + 1] == QLatin1Char('"')) field += c, ++i;
            else if (c == QLatin1Char('"')) quoted = false;
            else field += c;
        } else if (c == QLatin1Char('"')) quoted = true;
        else if (c == QLatin1Char(',')) record.append(field), field.clear();
        else if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))) {
            if (c == QLatin1Char('\r')) ++i;
            record.append(field);
            // The export's closing empty line is no record.
            if (!(record.size() == 1 && record[0].isEmpty())) records.push_back(record);
            record.clear(), field.clear();
        } else field += c;
    }
    return records;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The median and the spread of a few figures.
struct Spread {
    std::vector<double> v;
    double median() const {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
    std::string text(const char* format) const {
        char buf[96];
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        std::snprintf(buf, sizeof buf, (std::string(format) + " [" + format + "-" + format + "]").c_str(), median(),
                      v.empty() ? 0 : *lo, v.empty() ? 0 : *hi);
        return buf;
    }
};

struct Result {
    qint64 rows = 0, refRows = 0;
    Spread engineMs, refMs, ratio;
    // The export's peak, the memory the bench's rows and grid already held before it, sqlite3's peak.
    Spread engineMb, refMb;
    double heldMb = 0;
    bool identical = false;
    bool peer = true;  // sqlite3 installed: without it the export is timed alone, unchecked
};

// N found files as a search leaves them, read back through the entry form the result lists save.
void fillResultSet(cFindFiles& found, int n) {
    found.regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_export"));
    found.createSubSet();
    found.createFolderDict(QStringLiteral("bench_export"));
    for (int i = 0; i < n; ++i) {
        const double day = 39000.0 + (i % 5000) + (i % 86400) / 86400.0;
        const QString date = Format::generalDate(day);
        found.filePointer(i);
        found.passFile(date + QLatin1Char('|') + date + QLatin1Char('|') + date + QLatin1Char('|') + QString::number(qint64(i) * 37) +
                       QStringLiteral("|32|file%1, \"copy\".txt|/data/dir%2/|.txt||||").arg(i).arg(i % 997));
    }
    found.redimArray(n - 1);
    found.convertFolderDict();
    found.SortFile(1);
    found.colHeaders(QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes"));
}

Result run(int n, const QString& work, bool stored, int runs) {
    Result r;
    AppState::workspaceFolder = work + QStringLiteral("/workspace");
    QDir().mkpath(AppState::sub(QStringLiteral("Exports")));
    const QString csv = AppState::sub(QStringLiteral("Exports")) + QStringLiteral("/EXPORTED.CSV");
    const QString db = work + QStringLiteral("/ref.db");
    QFile::remove(db);

    PlainSearchHost host;
    cFindFilesPtr found = cFindFiles::create(ProcessSearchServices::instance(), host);
    fillResultSet(*found, n);
    // The reference holds the cells the result set shows, sizes as numbers.
    sqlite3* ref = nullptr;
    sqlite3_open(QFile::encodeName(db).constData(), &ref);
    sqlite3_exec(ref, "CREATE TABLE t (name TEXT, folder TEXT, ext TEXT, type TEXT, size INTEGER, modified TEXT, "
                      "accessed TEXT, created TEXT, attributes TEXT); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(ref, "INSERT INTO t VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)", -1, &insert, nullptr);
    for (int i = 0; i < n; ++i) {
        sqlite3_reset(insert);
        for (int c = 0; c < 9; ++c) {
            QString cell = found->GetData(c + 1, i);
            const QByteArray b = cell.toUtf8();
            if (c == 4) sqlite3_bind_int64(insert, 5, cell.remove(QRegularExpression(QStringLiteral("[^0-9]"))).toLongLong());
            else sqlite3_bind_text(insert, c + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(ref, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(ref);
    GridView grid;
    if (stored) {
        // The same texts held by the grid itself, so no cell is rendered while the export reads it.
        grid.Rows(0);
        grid.Cols(10);
        QStringList cells;
        for (int c = 0; c < 10; ++c) cells << found->GetFieldName(c);
        grid.AddItem(cells.join(QLatin1Char('\t')));
        grid.FixedRows(1);
        grid.Redraw(0);
        for (int i = 0; i < n; ++i) {
            cells.clear();
            for (int c = 0; c < 10; ++c) cells << found->GetData(c, i);
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        grid.Redraw(2);
    } else {
        grid.FlexDataSource(found.get());
        grid.FixedRows(1);
        grid.DataRefresh();
    }

    const QString refOut = work + QStringLiteral("/ref.csv");
    // A child forked from this large process would count its pages as its own peak: GNU time
    // forks sqlite3 from a small one and writes the true peak (KB).
    const QString timeTool = QStringLiteral("/usr/bin/time");
    const QString refPeak = work + QStringLiteral("/ref.peak");
    QStringList prefix;
    if (QFileInfo::exists(timeTool)) prefix << QStringLiteral("-f") << QStringLiteral("%M") << QStringLiteral("-o") << refPeak << QStringLiteral("sqlite3");
    int refExit = 0;
    r.peer = bench::peerThere("sqlite3", "the comparison with sqlite3 and the check");
    for (int k = 0; k < runs; ++k) {
        QFile::remove(csv);
        AllFields fields;
        const std::unique_ptr<cExport> e = exportOfAll(grid, fields);
        resetPeak();
        r.heldMb = memoryMb("VmRSS:");
        QElapsedTimer t;
        t.start();
        e->createExport(QStringLiteral("CSV"));
        r.engineMs.v.push_back(double(t.elapsed()));
        r.engineMb.v.push_back(memoryMb("VmHWM:"));
        if (!r.peer) continue;

        QFile::remove(refPeak);
        QProcess sqlite;
        sqlite.setStandardOutputFile(refOut);
        t.restart();
        sqlite.start(prefix.isEmpty() ? QStringLiteral("sqlite3") : timeTool,
                     prefix + QStringList{QStringLiteral("-csv"), QStringLiteral("-header"), db,
                                          QStringLiteral("SELECT name AS \"File Name\", folder AS \"Folder Path\", ext AS \"Extension\", type AS "
                                                         "\"File Type\", size AS \"Size\", modified AS \"Modified\", accessed AS \"Accessed\", "
                                                         "created AS \"Created\", attributes AS \"Attributes\" FROM t")});
        sqlite.waitForFinished(-1);
        r.refMs.v.push_back(double(t.elapsed()));
        r.refMb.v.push_back(readAll(refPeak).trimmed().toDouble() / 1024.0);
        r.ratio.v.push_back(r.refMs.v.back() > 0 ? r.engineMs.v.back() / r.refMs.v.back() : 0.0);
        refExit |= sqlite.exitCode();
    }

    const auto mine = readCsv(readAll(csv));
    const auto theirs = readCsv(readAll(refOut));
    r.rows = static_cast<qint64>(mine.size()) - 1;
    r.refRows = static_cast<qint64>(theirs.size()) - 1;
    r.identical = r.peer && mine == theirs && refExit == 0;
    clearObj(found, QStringLiteral("bench_export"));
    return r;
}

// The export of a real search: every key over the grid bound to the result set.
int runFormats(const QString& dir, const QString& work) {
    AppState::workspaceFolder = work + QStringLiteral("/workspace");
    const QString exports = AppState::sub(QStringLiteral("Exports"));
    QDir(exports).removeRecursively();
    QDir().mkpath(exports);
    int rc = 0;
    {
        PlainSearchHost host;
        cFindFilesPtr found = cFindFiles::create(ProcessSearchServices::instance(), host);
        found->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_export"));
        found->currentOperation(Operation::FileFinder);
        found->acceptSearchSpecs(QString(), QString(), -1, -1, QString(), 0, {}, QString(), 0, QString(), QString(), QString(),
                                 false, false, false, false, false);
        auto folders = std::make_shared<StringDict>(CompareMode::Binary);
        folders->add(dir, QStringLiteral("YES"));
        QElapsedTimer t;
        t.start();
        found->acceptFolderDictionary(folders, QStringLiteral("bench_export"));
        std::printf("search dir=%s files=%d ms=%lld\n", qPrintable(dir), found->GetRecordCount(), static_cast<long long>(t.elapsed()));
        // The columns of the File Finder's grid, as its pane names them once the search is done.
        found->colHeaders(QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes"));
        GridView grid;
        grid.FlexDataSource(found.get());
        grid.FixedRows(1);
        grid.DataRefresh();
        struct Key {
            const char* key;
            const char* file;
        };
        for (const Key& k : {Key{"CSV", "EXPORTED.CSV"}, Key{"PIPE", "EXPORTED.TXT"}, Key{"TAB", "EXPORTED.TXT"},
                             Key{"XML", "EXPORTED.XML"}, Key{"EXCEL", "Kavrix.xlsx"}, Key{"WORD", "Kavrix.doc"},
                             Key{"GRID", nullptr}, Key{"DATABASE", "KavrixExport.db"}}) {
            if (k.file) QFile::remove(exports + QLatin1Char('/') + QLatin1String(k.file));
            AllFields fields;
            const std::unique_ptr<cExport> e = exportOfAll(grid, fields);
            t.restart();
            e->createExport(QString::fromLatin1(k.key));
            const qint64 ms = t.elapsed();
            const qint64 bytes = k.file ? QFileInfo(exports + QLatin1Char('/') + QLatin1String(k.file)).size() : 0;
            std::printf("export_format key=%s rows=%d fields=%lld ms=%lld bytes=%lld\n", k.key, grid.Rows() - 1,
                        static_cast<long long>(e->exportFieldNames().size()), static_cast<long long>(ms), static_cast<long long>(bytes));
            if (k.file && bytes <= 0) rc = 1;
            e->clearClass();
        }
        clearObj(found, QStringLiteral("bench_export"));
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::instance().setMode(DialogService::Mode::Unattended);
    const QStringList args = app.arguments();
    int rows = 100000;
    QString work;
    const bool selfCheck = args.contains(QStringLiteral("--self-check"));
    if (const qsizetype i = args.indexOf(QStringLiteral("--rows")); i >= 0) rows = args.value(i + 1).toInt();
    if (const qsizetype i = args.indexOf(QStringLiteral("--work")); i >= 0) work = args.value(i + 1);
    QTemporaryDir temporary;
    if (selfCheck) rows = 2000;
    if (work.isEmpty()) work = temporary.path();
    QDir().mkpath(work);
    int runs = 3;
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0) runs = std::max(1, args.value(i + 1).toInt());
    if (selfCheck) runs = 1;
    cStackTrace trace;
    ProcessContextOwner::publish(&trace);
    cCommon common;
    common.Title(QString::fromLatin1(AppState::appTitle));
    ProcessContextOwner::publish(&common);
    auto options = std::make_unique<cSessionOptions>();
    ProcessContextOwner::publish(options.get());
    struct Withdraw {
        ~Withdraw() {
            ProcessContextOwner::withdraw<cSessionOptions>();
            ProcessContextOwner::withdraw<cCommon>();
            ProcessContextOwner::withdraw<cStackTrace>();
        }
    } withdraw;
    if (const qsizetype i = args.indexOf(QStringLiteral("--formats")); i >= 0) return runFormats(args.value(i + 1), work);
    const Result r = run(rows, work, args.contains(QStringLiteral("--stored")), runs);
    if (!r.peer) {
        std::printf("export_csv cells=%s rows=%lld runs=%d engine_ms=%s engine_peak_mb=%s held_mb=%.0f\n",
                    args.contains(QStringLiteral("--stored")) ? "stored" : "bound", static_cast<long long>(r.rows), runs,
                    r.engineMs.text("%.0f").c_str(), r.engineMb.text("%.0f").c_str(), r.heldMb);
        return !selfCheck && r.rows == rows ? 0 : 1;
    }
    std::printf("export_csv cells=%s rows=%lld ref_rows=%lld runs=%d engine_ms=%s ref_ms=%s ratio=%s engine_peak_mb=%s "
                "held_mb=%.0f ref_peak_mb=%s identical=%s\n",
                args.contains(QStringLiteral("--stored")) ? "stored" : "bound", static_cast<long long>(r.rows),
                static_cast<long long>(r.refRows), runs, r.engineMs.text("%.0f").c_str(), r.refMs.text("%.0f").c_str(),
                r.ratio.text("%.2f").c_str(), r.engineMb.text("%.0f").c_str(), r.heldMb, r.refMb.text("%.0f").c_str(),
                r.identical ? "yes" : "no");
    return r.identical && r.rows == rows ? 0 : 1;
}
