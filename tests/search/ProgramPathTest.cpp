// The program's own path: an engine made without services or host reads the process objects and
// reports to the window installed at the time of each call.
#include "TreeFixture.h"
#include "core/cSessionOptions.h"
#include "search/ProcessSearchServices.h"
#include "support/ProcessContextOverride.h"
#include "support/TestSettings.h"

namespace {

// The program's window for one scope.
class InstalledHost {
public:
    explicit InstalledHost(SearchHost& host) : m_host(host) { SearchHost::install(&m_host); }
    ~InstalledHost() { SearchHost::uninstall(&m_host); }
    InstalledHost(const InstalledHost&) = delete;  // uninstalls once
    InstalledHost& operator=(const InstalledHost&) = delete;

private:
    SearchHost& m_host;
};

}

TEST(ProcessSearchServices, WithoutProcessObjectsTheAreasAreExcludedAndNamesGiveTheirParts) {
    const ProcessSearchServices& s = ProcessSearchServices::instance();
    ASSERT_EQ(ProcessContext::sessionOptions(), nullptr);
    EXPECT_TRUE(s.ExcludeInternetcache());
    EXPECT_TRUE(s.ExcludeWindows());
    EXPECT_TRUE(s.ExcludeRecycleBin());
    EXPECT_FALSE(s.showNTOwnership());
    EXPECT_EQ(s.ExcludeFoldersAll(), QString());
    EXPECT_EQ(s.typeText(QStringLiteral(".txt"), true), QStringLiteral("Unknown"));
    const SearchServices::FileFacts f = s.fileFacts(QStringLiteral("/no/such/Notes.TXT"));
    EXPECT_EQ(f.fileNameOnly, QStringLiteral("Notes.TXT"));
    EXPECT_EQ(f.path, QStringLiteral("/no/such/"));
    EXPECT_EQ(f.Ext, QStringLiteral(".txt"));
    EXPECT_EQ(f.fileSize, 0);
}

TEST_F(TreeFixture, ProgramPathReadsTheSettingsAndTheWindowOfTheMomentOfUse) {
    file("keep.txt");
    file("excl/gone.txt");
    // Made before the settings and the window exist, as the program may make it.
    cFindFilesPtr f = cFindFiles::create();
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("TEST"));
    f->currentOperation(Operation::FileFinder);
    f->colHeaders(QStringLiteral("File Name|Folder Path|Size"));

    TestSettings settings;
    cSessionOptions options;
    options.ExcludeFoldersAll(text("excl") + QLatin1Char('|'));
    const ScopedPublish<cSessionOptions> published(&options);
    PlainSearchHost window;
    const InstalledHost installed(window);

    accept(*f, {});
    EXPECT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    EXPECT_EQ(found(*f), QByteArrayList{"keep.txt"});
    EXPECT_EQ(window.displayed, QList<qint32>{1});
    EXPECT_TRUE(host.displayed.isEmpty());

    // Only the installed host is withdrawn; after it the calls go to no window.
    SearchHost::uninstall(&host);
    f->enlargeSearchArrays();
    EXPECT_TRUE(window.progressText.startsWith(QStringLiteral("Enlarging Memory Space to: "))) << window.progressText.toStdString();
    SearchHost::uninstall(&window);
    window.progressText.clear();
    f->enlargeSearchArrays();
    EXPECT_TRUE(window.progressText.isEmpty());
    clearObj(f, QStringLiteral("TEST"));
}
