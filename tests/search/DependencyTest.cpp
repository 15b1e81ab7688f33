// The dependency analysis: DT_NEEDED names resolved as the dynamic linker resolves them.
#include "TreeFixture.h"
#include "platform/ElfImports.h"
#include "platform/LibraryPath.h"
#include "support/ElfBuilder.h"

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
