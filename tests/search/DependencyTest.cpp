// The dependency analysis: DT_NEEDED names resolved as the dynamic linker resolves them.
#include "TreeFixture.h"
#include "platform/ElfImports.h"
#include "platform/LibraryPath.h"
#include "platform/PathText.h"
#include "support/ElfBuilder.h"
#include "support/SpawnedRun.h"
#include <QFileInfo>
#include <QSet>

namespace DependencyHelp {

inline QByteArray elf(const QList<QByteArray>& needed, const QByteArray& runpath = QByteArray(), quint16 machine = 62) {
    return ElfBuilder::sharedObject(needed, runpath, machine);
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

namespace DependencyBuiltParts {
// The names readelf lists as NEEDED.
QSet<QByteArray> neededNames(const QByteArray& file) {
    QSet<QByteArray> needed;
    for (const QByteArray& line : spawnedRun({"readelf", "-d", file}).output.split('\n')) {
        const qsizetype open = line.indexOf('['), close = line.lastIndexOf(']');
        if (line.contains("(NEEDED)") && open >= 0 && close > open) needed.insert(line.mid(open + 1, close - open - 1));
    }
    return needed;
}

// The real paths ldd (without LD_LIBRARY_PATH) gives for the names readelf lists as NEEDED;
// names ldd does not find are left out.
QSet<QByteArray> lddNeeded(const QByteArray& file) {
    const QSet<QByteArray> needed = neededNames(file);
    const QByteArray listed = spawnedRun({"ldd", file}, {}, {"LD_LIBRARY_PATH"}).output;
    QSet<QByteArray> out;
    for (const QByteArray& raw : listed.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype arrow = line.indexOf(" => ");
        if (arrow < 0 || !needed.contains(line.left(arrow)) || line.mid(arrow + 4).startsWith("not found")) continue;
        const QByteArray target = line.mid(arrow + 4, line.indexOf(" (") - arrow - 4);
        out.insert(QFileInfo(QString::fromLocal8Bit(target)).canonicalFilePath().toLocal8Bit());
    }
    return out;
}
}

// Programs and libraries a real linker wrote, copied to a tree: RUNPATH "$ORIGIN/../lib", RPATH
// (old tags), a library needing another through "$ORIGIN", a library left out. Each file's
// dependencies are what ldd resolves for its NEEDED names, the missing one absent.
TEST_F(DependencyTest, BuiltProgramsResolveAsLddDoes) {
    struct Built {
        const char* from;
        QByteArray to;
    };
    const Built built[] = {{KVXDEP_RUNPATH, "tree/bin/runpath"}, {KVXDEP_RPATH, "tree/bin/rpath"}, {KVXDEP_MISSING, "tree/bin/missing"},
                           {KVXDEP_MID, "tree/lib/libkvxdep_mid.so"}, {KVXDEP_BASE, "tree/lib/libkvxdep_base.so"}};
    folder("tree/bin");
    folder("tree/lib");
    for (const Built& b : built) {
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(b.from), QString::fromLocal8Bit(path(b.to)))) << b.from;
        QFile(QString::fromLocal8Bit(path(b.to))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    DependencyHelp::DependencyHost deps;
    cFindFilesPtr f = make(QStringLiteral("cFindFilesDep"), 21, &deps);
    accept(*f, {});
    f->acceptFolderDictionary(folders({{"tree", QStringLiteral("YES")}}), QStringLiteral("TEST"));
    ASSERT_EQ(f->filesFound(), 5);
    QMap<QByteArray, QSet<QByteArray>> uses;
    for (const auto& [module, users] : deps.modules)
        for (const QString& u : users.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            f->filePointer(u.toInt());
            uses[f->completeFileNameBytes()].insert(PathText::encode(module));
        }
    for (const Built& b : built) {
        SCOPED_TRACE(b.to.constData());
        const QSet<QByteArray> expected = DependencyBuiltParts::lddNeeded(path(b.to));
        EXPECT_EQ(uses.value(path(b.to)), expected);
        if (b.to.endsWith("base.so")) continue;
        // Every one but the base library needs a fixture library found in the copied tree.
        EXPECT_TRUE(uses.value(path(b.to)).contains(QFileInfo(QString::fromLocal8Bit(path("tree/lib"))).canonicalFilePath().toLocal8Bit() +
                                                   (b.to.endsWith("mid.so") ? "/libkvxdep_base.so" : "/libkvxdep_mid.so")));
    }
    for (const QSet<QByteArray>& set : uses)
        for (const QByteArray& m : set) EXPECT_FALSE(m.contains("kvxdep_gone")) << m.constData();
    clearObj(f, QStringLiteral("TEST"));
}
