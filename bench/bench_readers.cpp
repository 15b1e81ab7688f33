// The readers' dump and timing tool. `--dump FILE` prints what each reader makes of one file as
// `prefix.Member=value` lines (numbers decimal, booleans 1/0, CR LF TAB written as \r \n \t),
// for comparing against other tools by hand; doc.row lines hold an Office row's label and value
// TAB-separated. `--time FILE [N]` reads the file N times through the PE and version readers and
// prints the time per read.
#include "files/CVersion.h"
#include "files/ReportGrid.h"
#include "files/cOfficeDoc.h"
#include "files/cWordAutomation.h"
#include "platform/DialogService.h"
#include "files/formats/cSysRes.h"
#include "files/formats/clsPEInfo.h"
#include "platform/Toolbox.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

namespace {
QString escaped(QString v) {
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    v.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return v;
}

void line(const char* key, const QString& value) {
    std::printf("%s=%s\n", key, escaped(value).toUtf8().constData());
}

void line(const char* key, qint64 value) { line(key, QString::number(value)); }

// ---- documents: Office rows and Word text ----

// Collects the Office reader's rows as "label<TAB>value".
class DumpGrid final : public ReportGrid {
public:
    QStringList rows;
    int Rows() const override { return int(rows.size()); }
    void Rows(int n) override {
        while (rows.size() < n) rows.append(QStringLiteral("\t"));
        while (rows.size() > n) rows.removeLast();
    }
    void TextMatrix(int row, int col, const QString& text) override {
        QStringList cells = rows[row].split(QLatin1Char('\t'));
        cells[col] = text;
        rows[row] = cells.join(QLatin1Char('\t'));
    }
    void CellFontBold(int, int, bool) override {}
    void CellAlignment(int, int, int) override {}
};

void dumpDocument(const QString& path) {
    // Boxes (a passworded document) are answered with their safe answer, never shown.
    DialogService::instance().setMode(DialogService::Mode::Unattended);
    cOfficeDoc office;
    DumpGrid grid;
    office.passGrid(&grid);
    office.loadGrid(path);
    for (const QString& row : grid.rows) line("doc.row", row);
    line("doc.isWordDoc", office.isWordDoc(path) ? 1 : 0);
    cWordAutomation word;
    line("word.text", word.extractText(path));
    line("word.charCount", word.charCount());
    line("word.paraCount", word.paraCount());
    line("word.wordCount", word.wordCount());
    line("word.md5", word.calcWordMD5(path));
}

void dump(const QString& path) {
    clsPEInfo pe;
    const bool loaded = pe.Load(path);
    line("pe.Load", loaded ? 1 : 0);
    if (loaded) {
        line("pe.Machine", pe.Machine());
        line("pe.MachineName", pe.MachineName());
        line("pe.SubSystem", pe.SubSystem());
        line("pe.LinkerVer", pe.LinkerVer());
        line("pe.OSVer", pe.OSVer());
        line("pe.ImageVer", pe.ImageVer());
        line("pe.SubSystemVer", pe.SubSystemVer());
        line("pe.PreferredBase", pe.PreferredBase());
        line("pe.Sections", pe.Sections());
        line("pe.Checksum", pe.Checksum());
        line("pe.RealCheckSum", pe.RealCheckSum());
        QStringList modules;
        int32_t count = 0;
        pe.EnumerateImportedModules(modules, count);
        line("pe.modules", modules.join(QLatin1Char('|')));
        QList<clsPEInfo::Row> exports;
        pe.EnumerateExportedFunctions(exports, count);
        line("pe.exports", count);
    }
    CVersion ver;
    ver.Create(path);
    line("ver.ExeName", ver.ExeName());
    line("ver.FullFileVersion", ver.FullFileVersion());
    line("ver.FullProductVersion", ver.FullProductVersion());
    line("ver.Company", ver.Company());
    line("ver.Description", ver.Description());
    line("ver.ProductName", ver.ProductName());
    line("ver.ExeType", ver.ExeType());
    line("ver.Environment", ver.Environment());
    if (loaded) {
        cSysRes res;
        QStringList types;
        try {
            res.File(path);
            res.GetResourceTypes();
            for (int32_t i = 1; i <= res.ResourceTypeCount(); ++i) types.append(res.ResourceType(i).toString());
        } catch (...) {
        }
        line("res.types", types.join(QLatin1Char('|')));
    }
    LinkRecord link;
    const int read = stamReadShortcut(path, link);
    line("lnk.read", read);
    if (read >= 0) {
        line("lnk.UNCPath", link.targetPath);
        line("lnk.ShortPath", link.shortPath);
        line("lnk.Arguments", link.arguments);
        line("lnk.LinkTestResult", stamTestShortcut(path));
    }
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--dump")) {
        dump(args[2]);
        dumpDocument(args[2]);
        return 0;
    }
    if (args.size() >= 3 && args[1] == QLatin1String("--time")) {
        const int n = args.size() > 3 ? args[3].toInt() : 100;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i) {
            clsPEInfo pe;
            pe.Load(args[2]);
            CVersion v;
            v.Create(args[2]);
        }
        std::printf("reads=%d ms_per_read=%.3f\n", n, n ? double(t.elapsed()) / n : 0.0);
        return 0;
    }
    std::fprintf(stderr, "usage: bench_readers --dump FILE | --time FILE [N]\n");
    return 2;
}
