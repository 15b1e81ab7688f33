// The dependency analysis: DT_NEEDED names resolved as the dynamic linker resolves them.
#include "TreeFixture.h"
#include "platform/ElfImports.h"
#include "platform/LibraryPath.h"
#include <QtEndian>

namespace DependencyHelp {

// A minimal 64-bit little-endian shared object for x86-64: one loaded segment holding a string
// table and a dynamic section with the needed names and a runpath.
QByteArray elf(const QList<QByteArray>& needed, const QByteArray& runpath = QByteArray(), quint16 machine = 62) {
    QByteArray strtab(1, '\0');
    QList<quint64> neededAt;
    for (const QByteArray& n : needed) {
        neededAt << quint64(strtab.size());
        strtab += n + '\0';
    }
    const quint64 runpathAt = quint64(strtab.size());
    if (!runpath.isEmpty()) strtab += runpath + '\0';
    const quint64 strOff = 64 + 2 * 56;
    quint64 dynOff = strOff + quint64(strtab.size());
    dynOff = (dynOff + 7) & ~quint64(7);
    QByteArray dyn;
    auto entry = [&](quint64 tag, quint64 val) {
        char b[16];
        qToLittleEndian(tag, b);
        qToLittleEndian(val, b + 8);
        dyn.append(b, 16);
    };
    for (quint64 at : neededAt) entry(1, at);
    if (!runpath.isEmpty()) entry(29, runpathAt);
    entry(5, strOff);
    entry(0, 0);
    const quint64 total = dynOff + quint64(dyn.size());
    QByteArray out(static_cast<qsizetype>(total), '\0');
    auto put16 = [&](qsizetype at, quint16 v) { qToLittleEndian(v, out.data() + at); };
    auto put32 = [&](qsizetype at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    auto put64 = [&](qsizetype at, quint64 v) { qToLittleEndian(v, out.data() + at); };
    out.replace(0, 7, QByteArray("\x7f" "ELF\x02\x01\x01", 7));
    put16(16, 3);
    put16(18, machine);
    put32(20, 1);
    put64(32, 64);
    put16(52, 64);
    put16(54, 56);
    put16(56, 2);
    // PT_LOAD over the whole file, then PT_DYNAMIC.
    put32(64, 1);
    put64(64 + 8, 0);
    put64(64 + 16, 0);
    put64(64 + 32, total);
    put64(64 + 40, total);
    put32(120, 2);
    put64(120 + 8, dynOff);
    put64(120 + 16, dynOff);
    put64(120 + 32, quint64(dyn.size()));
    out.replace(static_cast<qsizetype>(strOff), strtab.size(), strtab);
    out.replace(static_cast<qsizetype>(dynOff), dyn.size(), dyn);
    return out;
}

// Keeps the dependency dictionary the search hands over.
class DependencyHost : public PlainSearchHost {
public:
    QList<QPair<QString, QString>> modules;
    void acceptDependencyDict(StringDict& d) override {
        for (const auto& e : d) modules.append({e.key, e.item});
    }
};

}

class DependencyTest : public TreeFixture {
protected:
    void TearDown() override {
        LibraryPath::setRoot(QByteArray());
        TreeFixture::TearDown();
    }
};

TEST_F(DependencyTest, ReaderListsNeededNamesAndRunpath) {
    dir().file("app", DependencyHelp::elf({"libfoo.so.1", "libX11.so.6"}, "$ORIGIN:/opt/x"));
    dir().file("text.so", "not a program");
    const ElfImports e = ElfImports::read(path("app"));
    EXPECT_TRUE(e.isElf);
    EXPECT_EQ(e.needed, (QList<QByteArray>{"libfoo.so.1", "libX11.so.6"}));
    EXPECT_EQ(e.runpath, QByteArray("$ORIGIN:/opt/x"));
    EXPECT_FALSE(ElfImports::read(path("text.so")).isElf);
}

TEST_F(DependencyTest, ModulesBesideTheirImportersAndSystemLibrariesKeepTheirNames) {
    using DependencyHelp::elf;
    // The system: /etc/ld.so.conf includes a folder list; the default folders come after it.
    dir().file("sys/etc/ld.so.conf", "include /etc/ld.so.conf.d/*.conf\n");
    dir().file("sys/etc/ld.so.conf.d/x.conf", "# X libraries\n/opt/xlib\n");
    dir().file("sys/opt/xlib/libX11.so.6", elf({}));
    dir().file("sys/opt/xlib/libarm.so", elf({}, QByteArray(), 183));
    dir().file("sys/usr/lib/libarm.so", elf({}));
    dir().file("sys/usr/lib/libx11.so.6", elf({}));
    LibraryPath::setRoot(path("sys"));
    // Two programs beside their module, found through "$ORIGIN".
    dir().file("apps/one", elf({"libfoo.so.1", "libX11.so.6"}, "$ORIGIN"));
    dir().file("apps/two", elf({"libfoo.so.1", "libarm.so", "libmissing.so"}, "$ORIGIN"));
    dir().file("apps/libfoo.so.1", elf({}));
    // Without a runpath the module beside it is not seen.
    dir().file("apps/three", elf({"libfoo.so.1"}));

    DependencyHelp::DependencyHost deps;
    cFindFilesPtr f = make(QStringLiteral("cFindFilesDep"), 21, &deps);
    accept(*f, {});
    f->acceptFolderDictionary(folders({{"apps", QStringLiteral("YES")}}), QStringLiteral("TEST"));
    // Entries in name order: libfoo.so.1 (0), one (1), three (2), two (3).
    QStringList got;
    for (const auto& m : deps.modules) got << m.first.mid(root.size() + 1) + QStringLiteral(" ") + m.second;
    f->filePointer(1);
    ASSERT_EQ(f->fileName(), QStringLiteral("one"));
    EXPECT_EQ(got, (QStringList{"apps/libfoo.so.1 1|3", "sys/opt/xlib/libX11.so.6 1", "sys/usr/lib/libarm.so 3"}));
    clearObj(f, QStringLiteral("TEST"));
}

TEST_F(DependencyTest, AreaSwitchesFollowTheLastCall) {
    struct Case { bool allFirst; bool cache, windows, trash; };
    for (const Case& c : {Case{true, false, true, false}, Case{false, true, true, true}}) {
        cFindFilesPtr f = make(QStringLiteral("areas"));
        if (c.allFirst) {
            f->searchAll();
            f->searchforDependencies();
        } else {
            f->searchforDependencies();
            f->searchAll();
        }
        EXPECT_EQ(f->searchesInternetCache(), c.cache);
        EXPECT_EQ(f->searchesWindows(), c.windows);
        EXPECT_EQ(f->searchesRecycleBin(), c.trash);
        clearObj(f, QStringLiteral("TEST"));
    }
}
