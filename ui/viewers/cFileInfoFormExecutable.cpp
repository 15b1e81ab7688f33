/*
 * Fills the report grid with what a PE image says about itself: header facts, imported modules,
 * sections, exported functions and imported functions, in that order. A cheap test of size and
 * leading bytes decides whether the reader gets the path at all, and one reader object then
 * answers the later queries until it is unloaded in the last step. Rows go out through addToGrid,
 * which drops a row whose value is empty, so missing facts simply leave no trace.
 */
#include "core/AppState.h"
#include "core/Proc.h"
#include "files/formats/clsPEInfo.h"
#include "platform/RegularFile.h"
#include "platform/Toolbox.h"
#include "ui/viewers/cFileInfoForm.h"

namespace {
// The executable reader holds the whole image in memory: larger files are not taken for programs.
constexpr qint64 kLargestReportedImage = qint64(512) * 1024 * 1024;

// Only a regular file that begins like a PE image, of a size the reader may hold, is handed on.
bool mayBeExecutableImage(const QString& path) {
    // Size and signature are taken through the same descriptor, so both belong to one open file. A
    // file of 63 bytes is turned down, one of 64 goes on to the signature test, and a read that
    // brings fewer than two bytes counts as no match.
    RegularFile fd;
    struct stat st {};
    if (RegularFile::open(path, fd, &st) != 0 || st.st_size < 64 || st.st_size > kLargestReportedImage) return false;
    char magic[2] = {};
    return RegularFile::readAt(fd.get(), magic, 2, 0) == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

QString hexText(quint32 value) { return QString::number(value, 16).toUpper(); }
}  // namespace

void cFileInfoForm::loadPE() {
    const QString path = m_file.fullPath();
    const QString trace = className() + QStringLiteral("loadPE") + path;
    Proc p(trace, ErrorPreset{true, true, true, true, false});
    clsPEInfo pe;
    p.step(1, [&] { pe.regClass(QStringLiteral("clsPEInfo"), trace); });
    if (AppState::exitFlag) return;
    // An ELF program, a text file, a FIFO: no image, no rows.
    if (!mayBeExecutableImage(path)) return;
    // Stays false when the load step fails before Load returns, and the header rows are then
    // skipped.
    bool loaded = false;
    p.step(2, [&] { loaded = pe.Load(path); });
    // A run of 20 equals signs is what addToGrid recognises as a heading and sets in bold.
    const QString heading(20, QLatin1Char('='));
    if (loaded) {
        // The values are all fetched here, before the first row is added. The machine number
        // follows its name in hex, so 0x8664 ends as "(&H8664)".
        const std::pair<const char*, QString> rows[] = {
            {"Executable Info: ", heading},
            {"Image size", QString::number(pe.ImageSize())},
            {"Sections", QString::number(pe.Sections())},
            {"Image ver", pe.ImageVer()},
            {"OS ver", pe.OSVer()},
            {"Linker ver", pe.LinkerVer()},
            {"SubSystem ver", pe.SubSystemVer()},
            {"SubSystem", pe.SubSystem()},
            {"Machine", pe.MachineName() + QStringLiteral(" (&H") + hexText(pe.Machine()) + QLatin1Char(')')},
            {"Preferred Base", hexText(pe.PreferredBase())},
            {"Header CheckSum", hexText(pe.Checksum())},
            {"Real CheckSum", hexText(pe.RealCheckSum())},
        };
        for (const auto& [label, value] : rows) p.step(3, [&] { addToGrid(QString::fromLatin1(label), value); });
        QStringList modules;
        int32_t count = 0;
        p.step(4, [&] { pe.EnumerateImportedModules(modules, count); });
        if (count > 0) {
            addToGrid(QStringLiteral("Dependencies: "), heading);
            // The label is the zero-based position, so the first module stands beside "0: ".
            for (qsizetype i = 0; i < modules.size(); ++i)
                p.step(5, [&] { addToGrid(QString::number(i) + QStringLiteral(": "), stamCutAtNul(modules[i])); });
            QList<clsPEInfo::Row> sections;
            p.step(6, [&] { pe.EnumerateSections(sections); });
            addToGrid(QStringLiteral("Sections (Size): "), heading);
            for (const clsPEInfo::Row& s : sections)
                p.step(7, [&] {
                    // Columns 0 and 2 of the section row make up the label, column 1 is the value.
                    addToGrid(stamCutAtNul(s[0]) + QStringLiteral("Size=") + s[2] + QStringLiteral(": "), s[1]);
                });
        }
    }
    // From here on the load result is not asked for again: the counts start at 0, so a query that
    // finds nothing adds no rows.
    QList<clsPEInfo::Row> exports;
    int32_t exportCount = 0;
    p.step(8, [&] { pe.EnumerateExportedFunctions(exports, exportCount); });
    if (exportCount > 0) {
        // The 20 NUL characters keep the value from being empty, which would drop the row, and
        // addToGrid sets such a row in bold.
        addToGrid(QStringLiteral("Exported Functions:  "), QString(20, QChar(0)));
        addToGrid(QStringLiteral("(Ordinal, Hint): "), heading);
        // The lower of the reported count and the list length ends the loop: a count of 5 with 3
        // entries gives three rows.
        for (int32_t r = 0; r < exportCount && r < exports.size(); ++r)
            p.step(9, [&] {
                const clsPEInfo::Row& e = exports[r];
                addToGrid(e[1] + QStringLiteral(", ") + e[2] + QStringLiteral(": "), stamCutAtNul(e[0]));
            });
    }
    QStringList modules;
    int32_t moduleCount = 0;
    p.step(10, [&] { pe.EnumerateImportedModules(modules, moduleCount); });
    if (moduleCount > 0) {
        addToGrid(QStringLiteral("Imported Functions: "), heading);
        for (const QString& module : modules) {
            // Fresh lists for each module, so names of the previous one cannot carry over if the
            // query fails.
            QStringList names;
            QList<uint16_t> numbers;
            int32_t n = 0;
            p.step(11, [&] { pe.EnumerateImportedFunctions(module, names, numbers, n); });
            // An import by ordinal has no name, so the row writer drops it.
            for (qsizetype j = 0; j < names.size(); ++j)
                p.step(12, [&] {
                    // A name without a partner in the number list shows 0, so a shorter list is
                    // not read past its end.
                    addToGrid(module + QStringLiteral(" Ordinal: ") + QString::number(j < numbers.size() ? numbers[j] : 0),
                              names[j]);
                });
        }
    }
    // Reached after a failed load as well; the early returns above all come before Load.
    p.step(13, [&] { pe.Unload(); });
}
