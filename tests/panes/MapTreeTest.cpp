// The folder map of a whole tree for the comparison bar: with KAVRIX_MAP_DIR
// and KAVRIX_MAP_TSV set it maps that folder and writes one "R" line per row at
// or below it; without them it maps a fixture of hard links (in one folder and
// across two), a FIFO, file and folder links, dot files and a name that is no
// UTF-8. Either way a row's own and nested bytes together must equal du's
// apparent size of its folder less the folders' and links' own sizes, and its
// counts the names of regular files find lists in it and below it.
#include "MapPaneFixture.h"
#include "platform/PathText.h"
#include "support/BarEscape.h"
#include <QFile>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

namespace MapTreeTestParts {
// What a command prints; the folder reaches it as an argument, never inside a
// script.
QByteArray mapToolOutput(const QString &program, const QStringList &args) {
  QProcess run;
  run.start(program, args);
  run.waitForFinished(60000);
  return run.readAllStandardOutput();
}

// A folder's name as an argument: a link of a plain name to it, which du (-D)
// and find (-H) follow as an argument only, since a name that is no UTF-8
// cannot be an argument here.
QString mapProbe(const QByteArray &folder, const QByteArray &probe) {
  ::unlink(probe.constData());
  if (::symlink(folder.constData(), probe.constData()) != 0)
    return QString();
  return QString::fromUtf8(probe);
}

qint64 mapDuBytes(const QString &path) {
  qint64 bytes =
      mapToolOutput(QStringLiteral("du"),
                    {QStringLiteral("-D"), QStringLiteral("--apparent-size"),
                     QStringLiteral("-s"), QStringLiteral("-B1"), path})
          .split('\t')
          .value(0)
          .toLongLong();
  // du adds the folders' and the links' own sizes; the map counts regular files
  // only.
  const QByteArray sizes = mapToolOutput(
      QStringLiteral("find"),
      {QStringLiteral("-H"), path, QStringLiteral("("), QStringLiteral("-type"),
       QStringLiteral("d"), QStringLiteral("-o"), QStringLiteral("-type"),
       QStringLiteral("l"), QStringLiteral(")"), QStringLiteral("-printf"),
       QStringLiteral("%s\\n")});
  for (const QByteArray &s : sizes.split('\n'))
    if (!s.isEmpty())
      bytes -= s.toLongLong();
  return bytes;
}

// Regular files by name: directly in the folder (own) or anywhere below it.
qint64 mapFindCount(const QString &path, bool own) {
  QStringList args{QStringLiteral("-H"), path};
  args << (own ? QStringList{QStringLiteral("-maxdepth"), QStringLiteral("1")}
               : QStringList{QStringLiteral("-mindepth"), QStringLiteral("2")});
  args << QStringLiteral("-type") << QStringLiteral("f")
       << QStringLiteral("-print0");
  return mapToolOutput(QStringLiteral("find"), args).count('\0');
}

bool mapAtOrBelow(const QString &path, const QString &top) {
  return path == top || path.startsWith(top + QLatin1Char('/'));
}
} // namespace MapTreeTestParts
using namespace MapTreeTestParts;

namespace MapTreeBar {
using cMapFiles = ::MapPaneTest;

TEST_F(cMapFiles, TotalsOfATree) {
  const QString tree = qEnvironmentVariable("KAVRIX_MAP_DIR");
  const QString tsv = qEnvironmentVariable("KAVRIX_MAP_TSV");
  const bool bar = !tree.isEmpty() && !tsv.isEmpty();
  if (!bar) {
    // Names are encoded by the program's own rule, so the map path cells decode
    // back to them.
    dir.file("searched/top.txt", QByteArray(10, 't'));
    dir.file("searched/Data/one.bin", QByteArray(100, 'a'));
    dir.file("searched/Data/.dotfile", QByteArray(3, 'd'));
    dir.file("searched/Data/Old/old.bin", QByteArray(1000, 'o'));
    dir.file("searched/Data 2/two.bin", QByteArray(7, 'b'));
    dir.file("searched/.hidden/inside.txt", QByteArray(11, 'h'));
    dir.file(QByteArray("searched/caf\xe9/latin.dat"), QByteArray(13, 'l'));
    ASSERT_TRUE(QDir().mkpath(dir.path("searched/empty")));
    // Hard links: two names in one folder, and one name in each of two folders.
    dir.file("searched/Data/same.bin", QByteArray(400, 's'));
    ASSERT_EQ(::link(dir.bytesPath("searched/Data/same.bin").constData(),
                     dir.bytesPath("searched/Data/same2.bin").constData()),
              0);
    dir.file("searched/Data/Old/shared.bin", QByteArray(5000, 'x'));
    ASSERT_EQ(::link(dir.bytesPath("searched/Data/Old/shared.bin").constData(),
                     dir.bytesPath("searched/Data 2/shared.bin").constData()),
              0);
    // Neither counted nor followed: a FIFO, a link to a file and one to an
    // outside folder.
    ASSERT_EQ(::mkfifo(dir.bytesPath("searched/Data/pipe").constData(), 0644),
              0);
    ASSERT_EQ(::symlink("one.bin",
                        dir.bytesPath("searched/Data/link.bin").constData()),
              0);
    dir.file("outside/big.bin", QByteArray(9000, 'z'));
    ASSERT_EQ(::symlink(dir.bytesPath("outside").constData(),
                        dir.bytesPath("searched/Data/outlink").constData()),
              0);
  }
  const QString top = bar ? tree : dir.path("searched");
  ::cMapFiles *pane = folderMap(QString(), top);
  ASSERT_TRUE(pane);
  GridView *folders = pane->folderGrid();
  ASSERT_TRUE(folders);
  QByteArray out;
  QStringList mapped;
  for (int r = 1; r < folders->Rows(); ++r) {
    const QString path = folders->TextMatrix(r, 2);
    if (!mapAtOrBelow(path, top))
      continue;
    mapped << path;
    const QByteArray raw = PathText::encode(path);
    const qint64 count = folders->TextMatrix(r, 4).toLongLong(),
                 size = folders->TextMatrix(r, 5).toLongLong();
    const qint64 nestedCount = folders->TextMatrix(r, 6).toLongLong(),
                 nestedSize = folders->TextMatrix(r, 7).toLongLong();
    out += "R\t" + QByteArray::number(folders->RowOutlineLevel(r)) + '\t' +
           folders->TextMatrix(r, 8).toUtf8() + '\t' +
           QByteArray::number(count) + '\t' + QByteArray::number(size) + '\t' +
           QByteArray::number(nestedCount) + '\t' +
           QByteArray::number(nestedSize) + '\t' + barEscape(raw) + '\n';
    // The whole tree is compared once in the bar; every row in the fixture.
    if (bar && path != top)
      continue;
    SCOPED_TRACE(path.toStdString());
    const QString probe = mapProbe(raw, bar ? QFile::encodeName(tsv) + ".probe"
                                            : dir.bytesPath("probe"));
    ASSERT_FALSE(probe.isEmpty());
    // A file of several names counts where the walk meets its first name (files
    // before sub-folders, names in order), as du over the whole tree counts it:
    // "Data 2" holds a second name of "Data/Old/shared.bin", which du given
    // that folder alone counts there.
    const qint64 metBefore =
        !bar && path == dir.path("searched/Data 2") ? 5000 : 0;
    EXPECT_EQ(size + nestedSize, mapDuBytes(probe) - metBefore);
    EXPECT_EQ(count, mapFindCount(probe, true));
    EXPECT_EQ(nestedCount, mapFindCount(probe, false));
  }
  if (bar) {
    ::unlink((QFile::encodeName(tsv) + ".probe").constData());
    QFile file(tsv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(out);
    return;
  }
  const QString root = dir.path("searched");
  QStringList expected;
  for (const char *sub : {"", "/.hidden", "/Data", "/Data/Old", "/Data 2"})
    expected << root + QString::fromLatin1(sub);
  expected << PathText::decode(dir.bytesPath(QByteArray("searched/caf\xe9")));
  std::sort(expected.begin(), expected.end());
  std::sort(mapped.begin(), mapped.end());
  // No row for the empty folder, nor for anything behind the folder link.
  EXPECT_EQ(mapped, expected);
  // Two names of one file in a folder: counted twice, its bytes once.
  const int data = mapRowOf(*folders, root + QStringLiteral("/Data"));
  ASSERT_GT(data, 0);
  EXPECT_EQ(folders->TextMatrix(data, 4), QStringLiteral("4"));
  EXPECT_EQ(folders->TextMatrix(data, 5), QStringLiteral("503"));
  // One file in two folders: once in each folder, once in the folder above
  // both.
  const int above = mapRowOf(*folders, root);
  ASSERT_GT(above, 0);
  EXPECT_EQ(folders->TextMatrix(above, 7).toLongLong(),
            3 + 100 + 400 + 1000 + 5000 + 7 + 11 + 13);
  EXPECT_TRUE(out.contains("caf\xe9\n"));
}
} // namespace MapTreeBar
