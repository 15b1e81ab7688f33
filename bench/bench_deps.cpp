// The dependency analysis against ldd: the search of "Create a Dependency List" over a folder of
// programs, its dependency records as the dependency pane keeps them (each user once per record),
// and, with --self-check, each program's dependencies compared with the paths ldd prints for
// the names readelf lists as NEEDED ("not found" ones absent). ldd runs on those files only.
//
//   bench_deps --dependencies DIR [--work W]   prints "dep<TAB>#<TAB>path<TAB>count" per record,
//                                              "uses<TAB>file<TAB>path" per user and
//                                              "deps files= dependencies= ms="
//   bench_deps --self-check                    copies system programs to a temporary folder and
//                                              compares; exits non-zero on a difference
#include "BenchSupport.h"
#include "core/OrderedDict.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "search/PlainSearchHost.h"
#include "search/ProcessSearchServices.h"
#include "search/cFindFiles.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Keeps the dependency dictionary the search hands over: path -> "entry|entry|".
class DepsHost : public PlainSearchHost {
public:
    std::vector<std::pair<QString, QString>> modules;
    void acceptDependencyDict(StringDict& d) override {
        for (const auto& e : d) modules.emplace_back(e.key, e.item);
    }
};

struct Analysis {
    // Dependency path -> the full names of its users, each once.
    std::vector<std::pair<QString, std::vector<QByteArray>>> records;
    qint64 files = 0;
    double ms = 0;
};

Analysis analyse(const QString& dir) {
    Analysis a;
    DepsHost host;
    const bench::Stopwatch t;
    cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), host);
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("bench_deps"));
    f->objectName(QStringLiteral("bench_deps:cFindFiles]"));
    f->searchforDependencies();
    f->colHeaders(QStringLiteral("#|File Name|Folder Path|Size|Modified|Accessed|Created|Attributes"));
    f->currentOperation(Operation::DependencyList);
    bench::searchWholeFolder(*f, dir, QStringLiteral("bench_deps"));
    a.ms = t.ms();
    a.files = f->filesFound();
    for (const auto& [path, item] : host.modules) {
        std::set<qint32> users;
        for (const QString& part : item.split(QLatin1Char('|'), Qt::SkipEmptyParts)) users.insert(part.toInt());
        std::vector<QByteArray> names;
        for (qint32 u : users) {
            if (u < 0 || u >= f->filesFound()) continue;
            f->filePointer(u);
            names.push_back(f->completeFileNameBytes());
        }
        a.records.emplace_back(path, names);
    }
    clearObj(f, QStringLiteral("bench_deps"));
    return a;
}

void print(const Analysis& a) {
    qint64 n = 0;
    for (const auto& [path, users] : a.records) {
        ++n;
        std::printf("dep\t%lld\t%s\t%zu\n", static_cast<long long>(n), PathText::encode(path).constData(), users.size());
        for (const QByteArray& u : users) std::printf("uses\t%s\t%s\n", u.constData(), PathText::encode(path).constData());
    }
    std::printf("deps files=%lld dependencies=%zu ms=%.1f\n", static_cast<long long>(a.files), a.records.size(), a.ms);
}

QByteArray outputOf(const QString& program, const QStringList& args) {
    QProcess run;
    run.setProcessChannelMode(QProcess::SeparateChannels);
    run.start(program, args);
    run.waitForFinished(60000);
    return run.readAllStandardOutput();
}

// The paths ldd prints for the program's NEEDED names, as it prints them (the list keeps the
// imported name, not the file a link leads to); names it does not find are left out.
std::set<QByteArray> lddDirect(const QString& program) {
    std::set<QByteArray> needed;
    for (const QByteArray& line : outputOf(QStringLiteral("readelf"), {QStringLiteral("-d"), program}).split('\n')) {
        const qsizetype at = line.indexOf("(NEEDED)");
        const qsizetype open = line.indexOf('[');
        const qsizetype close = line.lastIndexOf(']');
        if (at >= 0 && open >= 0 && close > open) needed.insert(line.mid(open + 1, close - open - 1));
    }
    std::set<QByteArray> paths;
    QProcess ldd;
    ldd.setProcessEnvironment([] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("LD_LIBRARY_PATH"));
        return e;
    }());
    ldd.start(QStringLiteral("ldd"), {program});
    ldd.waitForFinished(60000);
    for (const QByteArray& raw : ldd.readAllStandardOutput().split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype arrow = line.indexOf(" => ");
        if (arrow < 0) continue;
        const QByteArray name = line.left(arrow);
        if (!needed.count(name)) continue;
        QByteArray target = line.mid(arrow + 4);
        if (target.startsWith("not found")) continue;
        target = target.left(target.indexOf(" ("));
        paths.insert(target);
    }
    return paths;
}

int selfCheck() {
    QTemporaryDir tree;
    if (!tree.isValid()) return 1;
    QStringList programs;
    for (const char* p : {"/bin/ls", "/bin/cat", "/usr/bin/gzip", "/usr/bin/find"}) {
        const QString target = tree.path() + QLatin1Char('/') + QFileInfo(QString::fromLatin1(p)).fileName();
        if (QFile::copy(QString::fromLatin1(p), target)) programs << target;
    }
    if (programs.isEmpty()) {
        std::printf("no system program to copy\n");
        return 1;
    }
    const Analysis a = analyse(tree.path());
    print(a);
    int failures = 0;
    for (const QString& program : programs) {
        std::set<QByteArray> mine;
        const QByteArray name = program.toLocal8Bit();
        for (const auto& [path, users] : a.records)
            if (std::find(users.begin(), users.end(), name) != users.end()) mine.insert(PathText::encode(path));
        const std::set<QByteArray> expected = lddDirect(program);
        if (mine != expected || expected.empty()) {
            ++failures;
            std::printf("differs from ldd: %s\n", name.constData());
            for (const QByteArray& e : expected) std::printf("  ldd     %s\n", e.constData());
            for (const QByteArray& m : mine) std::printf("  engine  %s\n", m.constData());
        }
    }
    std::printf("self-check %s: %lld programs\n", failures ? "FAILED" : "passed", static_cast<long long>(programs.size()));
    return failures ? 2 : 0;
}

int usage() {
    std::fprintf(stderr, "usage: bench_deps --dependencies DIR [--work W] | --self-check\n");
    return 64;
}

}

int main(int argc, char** argv) {
    QString dir, work;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dependencies" && i + 1 < argc) dir = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--work" && i + 1 < argc) work = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--self-check") check = true;
        else return usage();
    }
    if (dir.isEmpty() && !check) return usage();
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    // Default settings in a fresh home, and no dialog shown: a box takes its safe answer.
    qputenv("HOME", home.path().toLocal8Bit());
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) qunsetenv(v);
    const QString answers = home.path() + QStringLiteral("/answers.txt");
    QFile(answers).open(QIODevice::WriteOnly);
    qputenv("KAVRIX4_DIALOG_ANSWERS", answers.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    DialogService::instance().configureFromEnvironment();
    cStackTrace trace;
    ProcessContextOwner::publish(&trace);
    cCommon common;
    common.Title(QString::fromLatin1(AppState::appTitle));
    ProcessContextOwner::publish(&common);
    AppState::workspaceFolder = work.isEmpty() ? home.path() + QStringLiteral("/Workspace") : QFileInfo(work).absoluteFilePath();
    QDir().mkpath(AppState::workspaceFolder);
    cSessionOptions options;
    ProcessContextOwner::publish(&options);
    int rc = 0;
    if (check) rc = selfCheck();
    else print(analyse(QFileInfo(dir).absoluteFilePath()));
    ProcessContextOwner::withdraw<cSessionOptions>();
    ProcessContextOwner::withdraw<cCommon>();
    ProcessContextOwner::withdraw<cStackTrace>();
    return rc;
}
