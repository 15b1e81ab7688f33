// The dependency analysis: DT_NEEDED names resolved as the dynamic linker resolves them.
#include "TreeFixture.h"
#include "platform/ElfImports.h"
#include "platform/LibraryPath.h"
#include "platform/PathText.h"
#include "support/ElfBuilder.h"
#include "support/SpawnedRun.h"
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

// A module beside its importer is found there first, with or without a runpath naming the
// folder; elsewhere the runpath, then the linker's own folders. Each key is the folder searched
// followed by the name imported, links left as they are; a module beside one importer and on
// the system path gives two keys, one for each; a module beside its importer that the linker
// reaches as the same file, through a folder of its own (a merged /usr), keeps the linker's name.
TEST_F(DependencyTest, ModulesBesideTheirImportersComeFirstAndKeepTheNameImported) {
    using DependencyHelp::elf;
    // The system: /etc/ld.so.conf includes a folder list; the default folders come after it.
    dir().file("sys/etc/ld.so.conf", "include /etc/ld.so.conf.d/*.conf\n");
    dir().file("sys/etc/ld.so.conf.d/x.conf", "# X libraries\n/opt/xlib\n");
    dir().file("sys/opt/xlib/libX11.so.6", elf({}));
    dir().file("sys/opt/xlib/libarm.so", elf({}, QByteArray(), 183));
    dir().file("sys/usr/lib/libarm.so", elf({}));
    dir().file("sys/usr/lib/libx11.so.6", elf({}));
    dir().file("sys/usr/lib/libc.so.6.0.1", elf({}));
    link("libc.so.6.0.1", "sys/usr/lib/libc.so.6");
    dir().file("sys/usr/lib/libm.so.6", elf({"libc.so.6"}));
    // /lib is /usr/lib, and comes first among the default folders.
    link("usr/lib", "sys/lib");
    LibraryPath::setRoot(path("sys"));
    // Two programs beside their module, their runpath "$ORIGIN"; a third without a runpath.
    dir().file("apps/one", elf({"libfoo.so.1", "libX11.so.6"}, "$ORIGIN"));
    dir().file("apps/two", elf({"libfoo.so.1", "libarm.so", "libmissing.so", "libc.so.6"}, "$ORIGIN"));
    dir().file("apps/libfoo.so.1", elf({}));
    dir().file("apps/three", elf({"libfoo.so.1"}));
    // A program with its own copy of a system library, and a library it names through a link.
    dir().file("apps/x/four", elf({"libX11.so.6", "libz.so.1"}));
    dir().file("apps/x/libX11.so.6", elf({}));
    dir().file("apps/x/libz.so.1.2.3", elf({}));
    link("libz.so.1.2.3", "apps/x/libz.so.1");

    DependencyHelp::DependencyHost deps;
    cFindFilesPtr f = make(QStringLiteral("cFindFilesDep"), 21, &deps);
    accept(*f, {});
    f->acceptFolderDictionary(folders({{"apps", QStringLiteral("YES")}, {"sys/usr/lib", QStringLiteral("YES")}}), QStringLiteral("TEST"));
    // Each key below the root with the names of its importers, in entry order.
    QStringList got;
    for (const auto& m : deps.modules) {
        QStringList users;
        for (const QString& u : m.second.split(QLatin1Char('|'))) {
            f->filePointer(u.toInt());
            users << f->fileName();
        }
        got << m.first.mid(root.size() + 1) + QStringLiteral(" ") + users.join(QLatin1Char(','));
    }
    EXPECT_EQ(got, (QStringList{"apps/libfoo.so.1 one,three,two", "sys/opt/xlib/libX11.so.6 one", "sys/lib/libarm.so two",
                                "sys/lib/libc.so.6 two,libm.so.6", "apps/x/libX11.so.6 four", "apps/x/libz.so.1 four"}));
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

// The paths ldd (without LD_LIBRARY_PATH) prints for the names readelf lists as NEEDED, as it
// prints them; names ldd does not find are left out.
QSet<QByteArray> lddNeeded(const QByteArray& file) {
    const QSet<QByteArray> needed = neededNames(file);
    const QByteArray listed = spawnedRun({"ldd", file}, {}, {"LD_LIBRARY_PATH"}).output;
    QSet<QByteArray> out;
    for (const QByteArray& raw : listed.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype arrow = line.indexOf(" => ");
        if (arrow < 0 || !needed.contains(line.left(arrow)) || line.mid(arrow + 4).startsWith("not found")) continue;
        out.insert(line.mid(arrow + 4, line.indexOf(" (") - arrow - 4));
    }
    return out;
}
}

// Programs and libraries a real linker wrote, copied to a tree: RUNPATH "$ORIGIN/../lib", RPATH
// (old tags), a library needing another through "$ORIGIN", a library left out. Each file's
// dependencies are the paths ldd prints for its NEEDED names (the system's libraries under the
// name imported, not the file its link leads to), the missing one absent.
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
        EXPECT_TRUE(uses.value(path(b.to)).contains(b.to.endsWith("mid.so") ? path("tree/lib/libkvxdep_base.so")
                                                                             : path("tree/bin/../lib/libkvxdep_mid.so")));
        // Each is named by the name imported, never by the file a link leads to.
        const QSet<QByteArray> needed = DependencyBuiltParts::neededNames(path(b.to));
        for (const QByteArray& m : uses.value(path(b.to))) EXPECT_TRUE(needed.contains(m.mid(m.lastIndexOf('/') + 1))) << m.constData();
    }
    for (const QSet<QByteArray>& set : uses)
        for (const QByteArray& m : set) EXPECT_FALSE(m.contains("kvxdep_gone")) << m.constData();
    clearObj(f, QStringLiteral("TEST"));
}
