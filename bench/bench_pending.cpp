// Speed of the pending-deletes list where a user waits on every command of its window: the save
// of the list and the reload of the window's grid (each command does both), for members of one
// big zip archive and, beside them, for the same count of plain files. The peer is unzip reading
// the archive's member list once ("unzip -Z1"), the least any lookup of its members costs.
// Medians of interleaved runs with their lowest and highest, the ratio to the peer (the median of
// the runs' own ratios), and peak memory (this process's growth over a command, unzip's through GNU time).
#include "BenchSupport.h"
#include "core/cFile.h"
#include "files/PendingGrid.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/PathText.h"
#include "platform/ZipEngine.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace BenchPending {
// The window's grid reduced to its rows.
class RowsGrid : public PendingGrid {
public:
    int Rows() const override { return static_cast<int>(m_rows.size()) + 1; }
    void Rows(int rows) override { m_rows.resize(static_cast<size_t>(std::max(0, rows - 1))); }
    int SelectedRows() const override { return 0; }
    int SelectedRow(int) const override { return -1; }
    QString TextMatrix(int row, int col) const override {
        return row < 1 || row > static_cast<int>(m_rows.size()) ? QString() : m_rows[static_cast<size_t>(row - 1)].section(QLatin1Char('\t'), col, col);
    }
    void AddItem(const QString& tabSeparated) override { m_rows.push_back(tabSeparated); }
    void Redraw(int) override {}
    void Refresh() override {}
    void Select(int, int) override {}
    void SetColWidths() override {}

private:
    std::vector<QString> m_rows;
};

// `count` small files "f000001.txt"... in `folder`.
QStringList makeFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = folder + QStringLiteral("/f%1.txt").arg(i, 6, 10, QLatin1Char('0'));
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(QByteArray::number(i));
        names << name;
    }
    return names;
}

struct Timing {
    std::vector<double> engine, reference;
};

double timed(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

int run(int members, int listed, int runs, bool check) {
    QTemporaryDir temporary;
    if (!temporary.isValid()) return 1;
    const QString root = temporary.path();
    // The archive: `members` members, the first `listed` of them on the list.
    const QStringList sources = makeFiles(root + QStringLiteral("/src"), members);
    if (sources.size() != members) return 1;
    std::vector<ZipEngine::AddItem> items;
    for (const QString& s : sources) items.push_back({PathText::encode(s), "in/" + PathText::encode(s.mid(s.lastIndexOf(QLatin1Char('/')) + 1))});
    const QString archive = root + QStringLiteral("/big.zip");
    ZipEngine writer;
    if (writer.addFiles(archive, items, QString()) != 0) {
        std::fprintf(stderr, "the archive could not be made\n");
        return 1;
    }
    const QStringList plain = makeFiles(root + QStringLiteral("/plain"), listed);

    cZipWork zipWork;
    cZappedFiles list(&zipWork);
    cZappedFiles::current(&list);
    for (int i = 0; i < listed; ++i)
        if (!list.zapFile(archive + QStringLiteral("\\in/f%1.txt").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("bench"), QStringLiteral("ZIPPED")))
            return 1;
    cZappedFiles plainList(&zipWork);
    for (const QString& p : plain)
        if (!plainList.zapFile(p, QStringLiteral("bench"), QString())) return 1;

    // One command's closing: the list saved, then the grid reloaded from the file.
    RowsGrid grid;
    const auto click = [&](cZappedFiles& l) {
        cZappedFiles::current(&l);
        l.persistZappedFiles();
        grid.Rows(1);
        l.loadGrid(grid);
    };
    if (check) {
        click(list);
        const bool ok = list.zapCount() == listed && grid.Rows() == listed + 1;
        std::printf(ok ? "self-check passed\n" : "self-check FAILED: %d entries, %d rows\n", list.zapCount(), grid.Rows() - 1);
        cZappedFiles::current(nullptr);
        return ok ? 0 : 1;
    }
    const bool haveUnzip = bench::peerThere("unzip", "the comparison with unzip -Z1");
    Timing members_, plain_;
    std::vector<double> peer, ratios;
    long long peakKb = 0;  // the largest growth of this process over a command on the members
    for (int r = 0; r < runs; ++r) {
        const long long before = bench::selfStatusKb("VmRSS");
        bench::resetSelfPeak();
        members_.engine.push_back(timed([&] { click(list); }));
        peakKb = std::max(peakKb, bench::selfStatusKb("VmHWM") - before);
        plain_.engine.push_back(timed([&] { click(plainList); }));
        if (haveUnzip)
            peer.push_back(timed([&] {
                QProcess p;
                p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
                p.waitForFinished(-1);
            }));
        if (haveUnzip) ratios.push_back(peer.back() > 0 ? members_.engine.back() / peer.back() : 0.0);
    }
    cZappedFiles::current(nullptr);
    using bench::median;
    using bench::spread;
    const double m = median(members_.engine), pl = median(plain_.engine);
    std::printf("pending_zip_click members=%d listed=%d runs=%d ms=%.1f %s peak_kb=%lld\n", members, listed, runs, m,
                spread(members_.engine, "%.1f").c_str(), peakKb);
    std::printf("pending_plain_click files=%d ms=%.1f %s zip/plain=%.2f\n", listed, pl, spread(plain_.engine, "%.1f").c_str(),
                pl > 0 ? m / pl : 0.0);
    if (haveUnzip)
        std::printf("peer_unzip_Z1 ms=%.1f %s zip_click/peer=%.2f %s peer_peak_kb=%lld\n", median(peer), spread(peer, "%.1f").c_str(),
                    median(ratios), spread(ratios).c_str(), bench::peakKbOf({"unzip", "-Z1", archive.toStdString()}));
    return 0;
}
}  // namespace BenchPending

int main(int argc, char** argv) {
    bench::TemporaryHome home("/tmp/bench_pending.XXXXXX");
    QCoreApplication app(argc, argv);
    if (!home.made()) return 1;
    bench::ProcessObjects objects;
    cFile facts;
    ProcessContextOwner::publish(&facts);
    const QStringList args = app.arguments().mid(1);
    int members = 20000, listed = 4000, runs = 5;
    bool check = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const auto next = [&] { return i + 1 < args.size() ? args[++i].toInt() : 0; };
        if (args[i] == QLatin1String("--self-check")) check = true;
        else if (args[i] == QLatin1String("--members")) members = std::max(1, next());
        else if (args[i] == QLatin1String("--listed")) listed = std::max(1, next());
        else if (args[i] == QLatin1String("--runs")) runs = std::max(1, next());
        else {
            std::fprintf(stderr, "usage: bench_pending [--members M] [--listed N] [--runs R] | --self-check\n");
            return 2;
        }
    }
    if (check) {
        members = 500;
        listed = 100;
    }
    const int rc = BenchPending::run(members, std::min(listed, members), runs, check);
    ProcessContextOwner::withdraw<cFile>();
    return rc;
}
