// The zip helper against Info-ZIP's zip and unzip on one generated tree, warm, several times;
// medians, the median of the runs' own ratios with the lowest and highest, and peak memory (the
// helper's growth, the tool's through GNU time), one line per scenario.
//
//   bench_zip --make-tree DIR [--files N]        builds the tree (2,000 files by default)
//   bench_zip --dir DIR --out WORK [--runs R]    zip_create, unzip_all, unzip_over, zip_list; leaves
//                                                WORK/engine.zip, WORK/ref.zip and WORK/engine-out
//   bench_zip --extract ZIP DIR                  the helper alone: every member of ZIP below DIR
//   bench_zip --add ZIP [--password PW] FILE...  the helper alone: FILEs into ZIP
//   bench_zip --self-check                       a small tree in a temporary folder, results only
//
// Exits non-zero when the helper's results differ from the tools'.
#include "BenchSupport.h"
#include "platform/PathText.h"
#include "files/cZipWork.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace BenchZip {

// Files of a few kilobytes of word-like text in folders of 100.
bool makeTree(const QString& root, int files) {
    quint32 seed = 2024;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    static const char* const words[] = {"zip", "archive", "member", "folder", "kavrix", "deflate", "search", "grid", "size", "date"};
    for (int i = 0; i < files; ++i) {
        const QString folder = root + QStringLiteral("/d%1").arg(i / 100, 4, 10, QLatin1Char('0'));
        if (i % 100 == 0 && !QDir().mkpath(folder)) return false;
        QFile f(folder + QStringLiteral("/f%1.txt").arg(i, 6, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        QByteArray text;
        const int size = 1024 + static_cast<int>(next() % 15360);
        while (text.size() < size) text += QByteArray(words[(next() >> 8) % 10]) + (next() % 7 == 0 ? "\n" : " ");
        f.write(text);
    }
    std::printf("tree %s: %d files\n", qPrintable(root), files);
    return true;
}

QStringList filesOf(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    std::sort(out.begin(), out.end());
    return out;
}

int runTool(const QString& program, const QStringList& args, const QByteArray& input = QByteArray(), QByteArray* output = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted()) return -1;
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(-1)) return -1;
    if (output) *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool add(cZipWork& zip, const QString& archive, const QStringList& files, const QString& password) {
    zip.clearZipWorkString();
    zip.ZIPFile(archive);
    zip.Password(password);
    zip.noFolders(false);
    zip.deleteAfter(false);
    for (const QString& f : files) zip.Perform_Zip(f, 0);
    const bool ok = zip.Perform_Zip(QString(), 1);
    zip.clearZipWorkString();
    return ok;
}

bool extract(cZipWork& zip, const QString& archive, QString target) {
    zip.ZIPFile(archive);
    if (!zip.investigateZipFile()) return false;
    zip.overWriteOption(true);
    QDir().mkpath(target);
    zip.loopForUnzipProcess(target);
    return true;
}

struct Result {
    double engine = 0, reference = 0;
    std::vector<double> ratios;
    long long enginePeakKb = 0;  // the largest growth of this process over an engine run
};

// Both sides warm (one run first, not counted), then `runs` interleaved timed runs each; `prepare`
// runs untimed before each side's run.
template <typename E, typename R>
Result measure(int runs, E engine, R reference, const std::function<void()>& prepare) {
    engine();
    reference();
    std::vector<double> e, r;
    Result out;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        const long long before = bench::selfStatusKb("VmRSS");
        bench::resetSelfPeak();
        bench::Stopwatch t;
        engine();
        e.push_back(t.ms());
        out.enginePeakKb = std::max(out.enginePeakKb, bench::selfStatusKb("VmHWM") - before);
        if (prepare) prepare();
        t.restart();
        reference();
        r.push_back(t.ms());
        out.ratios.push_back(r.back() > 0 ? e.back() / r.back() : 0.0);
    }
    out.engine = bench::median(e);
    out.reference = bench::median(r);
    return out;
}

QByteArray listing(const QString& archive) {
    QByteArray out;
    runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}, QByteArray(), &out);
    QList<QByteArray> lines = out.split('\n');
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

// The helper's results against the tools': the same names zipped, every file extracted whole.
bool check(cZipWork& zip, const QString& dir, const QString& work, const QStringList& files) {
    bool ok = true;
    if (listing(work + QStringLiteral("/engine.zip")) != listing(work + QStringLiteral("/ref.zip"))) {
        std::fprintf(stderr, "engine.zip and ref.zip hold different names\n");
        ok = false;
    }
    if (runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), work + QStringLiteral("/engine.zip")}) != 0) {
        std::fprintf(stderr, "unzip -t finds engine.zip damaged\n");
        ok = false;
    }
    for (const QString& f : files) {
        QFile a(f), b(work + QStringLiteral("/engine-out") + f);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll()) {
            std::fprintf(stderr, "extracted copy differs: %s\n", qPrintable(f));
            ok = false;
            break;
        }
    }
    zip.ZIPFile(work + QStringLiteral("/ref.zip"));
    if (!zip.investigateZipFile() || zip.uboundFoundFiles() + 1 != files.size()) {
        std::fprintf(stderr, "listing counts %d members, not %lld\n", zip.uboundFoundFiles() + 1, static_cast<long long>(files.size()));
        ok = false;
    }
    (void)dir;
    return ok;
}

int scenarios(const QString& dir, const QString& work, int runs, bool timed) {
    cZipWork zip;
    const QStringList files = filesOf(dir);
    QByteArray list;
    for (const QString& f : files) list += PathText::encode(f) + '\n';
    const QString engineZip = work + QStringLiteral("/engine.zip"), refZip = work + QStringLiteral("/ref.zip");
    const QString engineOut = work + QStringLiteral("/engine-out"), refOut = work + QStringLiteral("/ref-out");
    QDir().mkpath(work);
    bool ok = true;
    const auto zipEngine = [&] {
        QFile::remove(engineZip);
        ok = add(zip, engineZip, files, QString()) && ok;
    };
    const auto zipReference = [&] {
        QFile::remove(refZip);
        runTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("-@"), refZip}, list);
    };
    const auto unzipEngine = [&] { ok = extract(zip, refZip, engineOut) && ok; };
    const auto unzipReference = [&] { runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), refZip, QStringLiteral("-d"), refOut}); };
    const auto listEngine = [&] {
        zip.ZIPFile(refZip);
        ok = zip.investigateZipFile() && ok;
    };
    const auto listReference = [&] {
        QByteArray out;
        runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), refZip}, QByteArray(), &out);
    };
    // Extraction into empty folders, and over the files of an earlier run (each replaced through a
    // temporary name and a rename, where unzip truncates the old file in place).
    const auto emptyOutputs = [&] {
        QDir(engineOut).removeRecursively();
        QDir(refOut).removeRecursively();
    };
    // The tools' peak memory, each command run once more under GNU time (untimed): zip reads its
    // list from a file, and the second unzip lands on the files of the first.
    const std::string listFile = (work + QStringLiteral("/list.txt")).toStdString();
    const std::string peakZip = (work + QStringLiteral("/peak.zip")).toStdString();
    const std::string peakOut = (work + QStringLiteral("/peak-out")).toStdString();
    const std::vector<std::string> unzipPeak{"unzip", "-q", "-o", refZip.toStdString(), "-d", peakOut};
    struct Scenario {
        const char* name;
        std::function<void()> engine, reference, prepare;
        std::vector<std::string> peer;
    };
    const Scenario all[] = {{"zip_create", zipEngine, zipReference, {}, {"sh", "-c", "exec zip -q -6 -@ \"$0\" < \"$1\"", peakZip, listFile}},
                            {"unzip_all", unzipEngine, unzipReference, emptyOutputs, unzipPeak},
                            {"unzip_over", unzipEngine, unzipReference, {}, unzipPeak},
                            {"zip_list", listEngine, listReference, {}, {"unzip", "-Z1", refZip.toStdString()}}};
    if (timed) {
        QFile l(work + QStringLiteral("/list.txt"));
        if (!l.open(QIODevice::WriteOnly) || l.write(list) != list.size()) return 1;
    }
    for (const Scenario& s : all) {
        if (!timed) {
            s.reference();
            s.engine();
            continue;
        }
        const Result r = measure(runs, s.engine, s.reference, s.prepare);
        if (std::string(s.name) == "unzip_all") QDir(QString::fromStdString(peakOut)).removeRecursively();
        const long long peerPeakKb = bench::peakKbOf(s.peer);
        std::printf("%s engine_ms=%.1f ref_ms=%.1f ratio=%.2f %s files=%lld engine_peak_kb=%lld ref_peak_kb=%lld\n", s.name, r.engine,
                    r.reference, bench::median(r.ratios), bench::spread(r.ratios).c_str(), static_cast<long long>(files.size()),
                    r.enginePeakKb, peerPeakKb);
        std::fflush(stdout);
    }
    QDir(refOut).removeRecursively();
    QDir(QString::fromStdString(peakOut)).removeRecursively();
    QFile::remove(QString::fromStdString(peakZip));
    QFile::remove(QString::fromStdString(listFile));
    if (!ok) std::fprintf(stderr, "the helper reported a failure\n");
    return ok && check(zip, dir, work, files) ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: bench_zip --make-tree DIR [--files N] | --dir DIR --out WORK [--runs R] | --extract ZIP DIR |"
                 " --add ZIP [--password PW] FILE... | --self-check\n");
    return 2;
}

}
using namespace BenchZip;

int main(int argc, char** argv) {
    // No box is ever shown: failures are reported by the exit code.
    qputenv("KAVRIX4_DIALOG_ANSWERS", "/dev/null");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    cZipWork::loadZipMessages();
    const QString mode = args.first();
    QString dir, out, password;
    int files = 2000, runs = 5;
    if (mode == QLatin1String("--extract")) {
        if (args.size() != 3) return usage();
        cZipWork zip;
        return extract(zip, args[1], QDir(args[2]).absolutePath()) ? 0 : 1;
    }
    if (mode == QLatin1String("--add")) {
        QStringList names;
        for (qsizetype i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--password") && i + 1 < args.size()) password = args[++i];
            else names << QFileInfo(args[i]).absoluteFilePath();
        }
        if (args.size() < 3 || names.isEmpty()) return usage();
        cZipWork zip;
        return add(zip, QFileInfo(args[1]).absoluteFilePath(), names, password) ? 0 : 1;
    }
    if (mode == QLatin1String("--self-check")) {
        for (const char* tool : {"zip", "unzip"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                std::printf("skipped: %s is not installed (scripts/deps.sh installs it)\n", tool);
                return 0;
            }
        QTemporaryDir temporary;
        if (!temporary.isValid() || !makeTree(temporary.path() + QStringLiteral("/tree"), 300)) return 1;
        const int rc = scenarios(temporary.path() + QStringLiteral("/tree"), temporary.path() + QStringLiteral("/work"), 1, false);
        std::printf(rc == 0 ? "self-check passed\n" : "self-check FAILED\n");
        return rc;
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const auto next = [&] { return i + 1 < args.size() ? args[++i] : QString(); };
        if (args[i] == QLatin1String("--make-tree")) dir = next();
        else if (args[i] == QLatin1String("--dir")) dir = next();
        else if (args[i] == QLatin1String("--out")) out = next();
        else if (args[i] == QLatin1String("--files")) files = std::max(1, next().toInt());
        else if (args[i] == QLatin1String("--runs")) runs = std::max(1, next().toInt());
        else return usage();
    }
    if (mode == QLatin1String("--make-tree")) return makeTree(QDir(dir).absolutePath(), files) ? 0 : 1;
    if (mode != QLatin1String("--dir") || dir.isEmpty() || out.isEmpty()) return usage();
    if (!bench::peerThere("zip", "every zip comparison") || !bench::peerThere("unzip", "every zip comparison")) return 0;
    return scenarios(QDir(dir).absolutePath(), QDir(out).absolutePath(), runs, true);
}
