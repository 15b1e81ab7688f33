// The viewers' readers against the clock and against xxd, without windows.
//
//   bench_viewers --hex-text FILE [--runs R]   every row of the hex dump as text, then `xxd FILE`,
//                                   R rounds (5); the digits are checked against `xxd -p FILE`
//   bench_viewers --hex-open FILE   the first, middle and last screen of rows, the peak memory
//   bench_viewers --load FILE       the reader a window would use (.xml, .ini, any other as text)
//   bench_viewers --self-check      small files in a temporary folder, checked, not timed
//
// Prints: hex_text rows= runs= engine_ms= [spread] ref_ms= [spread] ratio= [spread] digits_equal= ref_peak_kb= engine_peak_kb=
//         hex_open rows= first_ms= middle_ms= last_ms= max_rss_kb= last_text=
//         load kind= outcome=shown|truncated|refused rows= chars= ms=
#include "BenchSupport.h"
#include "files/formats/IniOutline.h"
#include "files/formats/RtfDocument.h"
#include "files/formats/ViewText.h"
#include "files/formats/XmlOutline.h"
#include "platform/FileBlockReader.h"
#include "ui/viewers/cHexdump.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kScreenRows = 60;

// Call open() first: it sets the row count that bounds the callers' loops, and row() then reads
// its 16 bytes from the reader on each call, so no file contents are kept here.
struct HexRows {
    FileBlockReader reader;
    qint64 rows = 0;
    bool open(const QString& file) {
        if (reader.open(file) != 0) return false;
        // Rounds up so that a partial last row counts: 1000 bytes give (1000 + 15) / 16 = 63 rows,
        // the last with 8 bytes, and an empty file gives 0. Past kMaxRows the tail of the file has
        // no rows.
        rows = qMin<qint64>(cHexdump::kMaxRows, (reader.size() + 15) / 16);
        return true;
    }
    QString row(qint64 r) {
        // Zeroed on each call, because a short read at the end of the file fills only the front
        // and rowText still gets all 16 bytes.
        unsigned char b[16] = {};
        const qsizetype got = reader.read(r * 16, reinterpret_cast<char*>(b), 16);
        return got <= 0 ? QString() : cHexdump::rowText(r, b);
    }
};

// The 32 hexadecimal digits of a row, lower case, as xxd -p writes them.
void appendDigits(const QString& row, QByteArray& out) {
    // The first run of three spaces separates the address from the digits, as in "13FFF:FFF0   00
    // 00". An empty row has no such run, so indexOf gives -1 and start is 2, which is already past
    // its end, and nothing is added.
    const int start = int(row.indexOf(QLatin1String("   "))) + 3;
    // Sixteen pairs with single spaces between them take 47 characters, so 50 cover them. The
    // filter below goes by character and not by column, so a wider window could take letters from
    // whatever follows the digits.
    for (int i = start; i < start + 50 && i < row.size(); ++i) {
        const char c = char(row.at(i).unicode());
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) out += char(c >= 'A' ? c + 32 : c);
    }
}

// The peak of the whole process so far, in kilobytes on Linux. It never falls, so one reading
// after the last screen covers all three.
long maxRssKb() {
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Every row's text, as the window would make it; the characters made.
qint64 allRows(HexRows& hex) {
    qint64 chars = 0;
    for (qint64 r = 0; r < hex.rows; ++r) chars += hex.row(r).size();
    return chars;
}

// `runs` interleaved rounds of the rows' texts and `xxd FILE` (when installed); the digits are
// checked against `xxd -p` once, untimed.
int hexText(const QString& file, bool quiet = false, bool* equal = nullptr, int runs = 5) {
    // Returns 2 when the file can't be opened, 1 when the digits differ or a quiet call finds no
    // xxd, otherwise 0. Without xxd a normal call still times the rows and prints the engine's
    // figures alone.
    HexRows hex;
    if (!hex.open(file)) return 2;
    const bool peer = quiet ? bench::installed("xxd") : bench::peerThere("xxd", "the hex dump's comparison with xxd");
    if (!peer) {
        if (equal) *equal = false;
        if (quiet) return 1;
    }
    const std::vector<std::string> xxd{"xxd", file.toStdString()};
    std::vector<double> engineMs, refMs, ratios;
    // The resident size is taken before the peak is reset, so the difference further down is what
    // the rounds added and not what the process already held.
    const long long before = bench::selfStatusKb("VmRSS");
    bench::resetSelfPeak();
    for (int i = 0; i < (quiet ? 1 : runs); ++i) {
        const bench::Stopwatch t;
        allRows(hex);
        engineMs.push_back(t.ms());
        if (!peer || quiet) continue;
        refMs.push_back(bench::spawnTimed(xxd));
        ratios.push_back(refMs.back() > 0 ? engineMs.back() / refMs.back() : 0.0);
    }
    // Read before the digits are collected, since that buffer takes two bytes for each byte of the
    // file and would swamp the figure.
    const long long enginePeakKb = bench::selfStatusKb("VmHWM") - before;
    bool same = true;
    if (peer) {
        QByteArray digits;
        digits.reserve(hex.reader.size() * 2);
        // For 1000 bytes the 63 rows yield 2016 digits, and the cut to 2000 drops the 8 padding
        // bytes.
        for (qint64 r = 0; r < hex.rows; ++r) appendDigits(hex.row(r), digits);
        // The last row's zero bytes past the data are the dump's, not the file's.
        digits.truncate(hex.reader.size() * 2);
        QProcess plain;
        plain.start(QStringLiteral("xxd"), {QStringLiteral("-p"), file});
        plain.waitForFinished(-1);
        QByteArray ref = plain.readAllStandardOutput();
        // xxd -p breaks its output into lines, while the collected digits are one unbroken run.
        ref.replace('\n', QByteArray());
        same = plain.exitStatus() == QProcess::NormalExit && plain.exitCode() == 0 && ref == digits;
        if (equal) *equal = same;
    }
    if (!quiet) {
        std::printf("hex_text rows=%lld runs=%d engine_ms=%.1f %s", (long long)hex.rows, runs, bench::median(engineMs),
                    bench::spread(engineMs, "%.1f").c_str());
        if (peer)
            std::printf(" ref_ms=%.1f %s ratio=%.2f %s digits_equal=%s ref_peak_kb=%lld", bench::median(refMs),
                        bench::spread(refMs, "%.1f").c_str(), bench::median(ratios), bench::spread(ratios).c_str(),
                        same ? "true" : "false", bench::peakKbOf(xxd));
        std::printf(" engine_peak_kb=%lld\n", enginePeakKb);
    }
    return same ? 0 : 1;
}

// With lastOut set, the last row's text goes there and nothing is printed, which is how the
// self-check calls it.
int hexOpen(const QString& file, QString* lastOut = nullptr) {
    QElapsedTimer t;
    auto screen = [&](HexRows& hex, qint64 from) {
        QString last;
        for (qint64 r = from; r < qMin(hex.rows, from + kScreenRows); ++r) last = hex.row(r);
        return last;
    };
    HexRows hex;
    // Started before open(), so first_ms includes opening the file, while the other two figures
    // are row reads only.
    t.start();
    if (!hex.open(file)) return 2;
    screen(hex, 0);
    const qint64 firstMs = t.elapsed();
    t.restart();
    screen(hex, hex.rows / 2);
    const qint64 middleMs = t.elapsed();
    t.restart();
    // A file with fewer than 60 rows starts at row 0 instead of a negative one. The text stays
    // empty when there are no rows.
    const QString last = screen(hex, qMax<qint64>(0, hex.rows - kScreenRows));
    const qint64 lastMs = t.elapsed();
    if (lastOut) *lastOut = last;
    else
        std::printf("hex_open rows=%lld first_ms=%lld middle_ms=%lld last_ms=%lld max_rss_kb=%ld last_text=%s\n",
                    (long long)hex.rows, (long long)firstMs, (long long)middleMs, (long long)lastMs, maxRssKb(),
                    last.toUtf8().constData());
    return 0;
}

struct Loaded {
    QString kind, outcome;
    qint64 rows = 0, chars = 0;
};

// Only .xml and .ini are chosen by name, in any letter case. RTF is told apart by the flag
// ViewText sets, so it is found only among the remaining files.
Loaded load(const QString& file) {
    Loaded l;
    const QString lower = file.toLower();
    if (lower.endsWith(QLatin1String(".xml"))) {
        l.kind = QStringLiteral("xml");
        const XmlOutline x = XmlOutline::read(file);
        l.outcome = x.outcome == XmlOutline::Outcome::Refused     ? QStringLiteral("refused")
                    : x.outcome == XmlOutline::Outcome::Truncated ? QStringLiteral("truncated")
                                                                  : QStringLiteral("shown");
        l.rows = x.rows.size();
        for (const auto& r : x.rows) l.chars += r.tag.size() + r.value.size();
    } else if (lower.endsWith(QLatin1String(".ini"))) {
        l.kind = QStringLiteral("ini");
        const IniOutline i = IniOutline::read(file);
        l.outcome = !i.opened ? QStringLiteral("refused") : i.truncated ? QStringLiteral("truncated") : QStringLiteral("shown");
        l.rows = i.rows.size();
        for (const auto& r : i.rows) l.chars += r.name.size() + r.value.size();
    } else {
        const ViewText v = ViewText::load(file);
        l.kind = v.rtf ? QStringLiteral("rtf") : QStringLiteral("text");
        l.outcome = v.outcome == ViewText::Outcome::Refused     ? QStringLiteral("refused")
                    : v.outcome == ViewText::Outcome::Truncated ? QStringLiteral("truncated")
                                                                : QStringLiteral("shown");
        if (v.rtf) {
            QTextDocument doc;
            RtfDocument::read(v.bytes, doc);
            l.chars = doc.characterCount();
            l.rows = doc.blockCount();
        } else {
            const QString text = ViewText::plainText(v.bytes);
            l.chars = text.size();
            // Rows are newlines plus one: "one\ntwo" gives 2, a trailing newline adds an empty
            // row, and empty text gives 0.
            l.rows = text.count(QLatin1Char('\n')) + (text.isEmpty() ? 0 : 1);
        }
    }
    return l;
}

int loadOne(const QString& file) {
    QElapsedTimer t;
    t.start();
    const Loaded l = load(file);
    std::printf("load kind=%s outcome=%s rows=%lld chars=%lld ms=%lld\n", qPrintable(l.kind), qPrintable(l.outcome),
                (long long)l.rows, (long long)l.chars, (long long)t.elapsed());
    return 0;
}

// The file is closed when f goes out of scope, so its buffered bytes are written out before the
// caller hands the path to a reader.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int selfCheck() {
    QTemporaryDir dir;
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "self-check failed: %s\n", what);
            ++failures;
        }
    };
    QByteArray bytes;
    // 31 is odd, so the low byte runs through all 256 values before it repeats. The length is no
    // multiple of 16, which brings the padded last row into the check.
    for (int i = 0; i < 1000; ++i) bytes += char(i * 31 + 7);
    const QString small = dir.filePath(QStringLiteral("small.bin"));
    check(writeFile(small, bytes), "write small.bin");
    bool equal = false;
    // This needs xxd installed, as a quiet call without it returns 1.
    check(hexText(small, true, &equal) == 0 && equal, "hex digits equal to xxd -p");
    const QString sparse = dir.filePath(QStringLiteral("sparse.bin"));
    // truncate() needs an existing file, hence the empty write first. The 5 GiB length puts the
    // last row at 0x13FFFFFF0, beyond 32 bits, so a narrowed offset would show in its address.
    check(writeFile(sparse, QByteArray()) && ::truncate(QFile::encodeName(sparse).constData(), 5LL << 30) == 0, "sparse file");
    QString last;
    check(hexOpen(sparse, &last) == 0 && last.startsWith(QLatin1String("13FFF:FFF0   00 00")), "last row of 5 GiB");
    const QString xml = dir.filePath(QStringLiteral("a.xml"));
    const QString ini = dir.filePath(QStringLiteral("a.ini"));
    const QString txt = dir.filePath(QStringLiteral("a.txt"));
    check(writeFile(xml, "<a><b x=\"1\"/><c>t</c></a>") && writeFile(ini, "[s]\nk=v\n") && writeFile(txt, "one\ntwo"), "write inputs");
    const Loaded x = load(xml), i = load(ini), t = load(txt);
    check(x.outcome == QLatin1String("shown") && x.rows == 3, "xml outline");
    check(i.outcome == QLatin1String("shown") && i.rows == 2, "ini outline");
    check(t.outcome == QLatin1String("shown") && t.rows == 2 && t.chars == 7, "text");
    std::printf("self_check failures=%d\n", failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed.
    // With offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A --runs value that isn't a number converts to 0 and is raised to one round, so the medians
    // always have a sample.
    if (args.size() >= 3 && args[1] == QLatin1String("--hex-text"))
        return hexText(args[2], false, nullptr, args.size() >= 5 && args[3] == QLatin1String("--runs") ? qMax(1, args[4].toInt()) : 5);
    if (args.size() >= 3 && args[1] == QLatin1String("--hex-open")) return hexOpen(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("--load")) return loadOne(args[2]);
    if (args.size() >= 2 && args[1] == QLatin1String("--self-check")) return selfCheck();
    std::fprintf(stderr, "usage: bench_viewers --hex-text FILE [--runs R] | --hex-open FILE | --load FILE | --self-check\n");
    return 2;
}
