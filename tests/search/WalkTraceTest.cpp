#include "TreeFixture.h"
#include "core/cStackTrace.h"

namespace WalkTraceTestHelp {

// The texts of the trace's lines from the first holding `from` up to the first holding `to`,
// without their positions and stamps, the tree's root written as "<root>".
QStringList linesBetween(const QString& trace, QLatin1String from, QLatin1String to, const QString& root) {
    QStringList texts;
    bool in = false;
    for (const QString& line : trace.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QString text = line.mid(line.indexOf(QLatin1String(">>")) + 2);
        if (text.contains(from)) in = true;
        if (text.contains(to)) break;
        if (in) texts.append(text.replace(root, QLatin1String("<root>")));
    }
    return texts;
}

}

using namespace WalkTraceTestHelp;

// Each folder's run and listing lines, the count of runs across two chosen folders where one
// holds the other, and a folder already listed that is met again.
TEST_F(TreeFixture, WalkTracesEachFolderItsRunAndItsListing) {
    file("a.txt");
    file("sub/b.txt");
    file("sub/deep/c.txt");
    file("sub/deep/d.log");
    folder("empty");
    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 2);
    accept(*f, {QStringLiteral("*.txt")});
    // The deeper folder comes first, so the walk of the whole tree meets it listed already.
    ASSERT_TRUE(f->acceptFolderDictionary(folders({{"sub/deep", QStringLiteral("YES")}, {"", QStringLiteral("YES")}}),
                                          QStringLiteral("TEST")));
    EXPECT_EQ(found(*f), QByteArrayList({"a.txt", "sub/b.txt", "sub/deep/c.txt"}));
    const QString tag = QStringLiteral("[cFindFiles]<m.cFindFiles>|2@");
    QStringList expected;
    for (const char* text : {"SearchForFiles timesRun=1", "GetFileInformation<root>/sub/deep/", "GetFileInformationLoc=1",
                             "GetFileInformationLoc=EXIT", "SearchForFiles timesRun=2", "GetFileInformation<root>/",
                             "GetFileInformationLoc=1", "GetFileInformationLoc=EXIT", "SearchForFiles timesRun=3",
                             "GetFileInformation<root>/empty/", "GetFileInformationLoc=1", "GetFileInformationLoc=EXIT",
                             "SearchForFiles timesRun=4", "GetFileInformation<root>/sub/", "GetFileInformationLoc=1",
                             "GetFileInformationLoc=EXIT", "SearchForFiles timesRun=5"})
        expected.append(tag + QString::fromLatin1(text));
    EXPECT_EQ(linesBetween(ws.trace().trace(), QLatin1String("SearchForFiles"), QLatin1String("SortFile"), text("")),
              expected);
    clearObj(f, QStringLiteral("TEST"));
}
