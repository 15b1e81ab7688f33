// The type table of a whole tree for the comparison bar: with KAVRIX_BYTYPE_DIR and
// KAVRIX_BYTYPE_TSV set it searches that folder and writes one "T" line per type and one "F" line
// per file listed for each type selected alone; without them it runs on a fixture whose names
// carry the record separators and bytes that are no UTF-8. Either way each type's list must hold
// exactly its count of files and bytes, each named by the bytes of a file that exists.
#include "ByTypeFixture.h"
#include "search/cFindFiles.h"
#include "support/BarEscape.h"
#include <QFile>
#include <sys/stat.h>

namespace ByTypeTreeTestParts {
qint64 sizeOnDisk(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<qint64>(st.st_size) : -1;
}
}
using namespace ByTypeTreeTestParts;

namespace ByTypeTreeBar {
using cExtensions = ::ByTypePaneTest;

TEST_F(cExtensions, TypeTableOfATree) {
    const QString tree = qEnvironmentVariable("KAVRIX_BYTYPE_DIR");
    const QString tsv = qEnvironmentVariable("KAVRIX_BYTYPE_TSV");
    const bool bar = !tree.isEmpty() && !tsv.isEmpty();
    if (!bar) {
        dir.file(QByteArray("searched/pipe|and\ttab.txt"), "12");
        dir.file(QByteArray("searched/line\nbreak\r.TXT"), "345");
        dir.file(QByteArray("searched/caf\xe9 latin.dat"), "6789");
        dir.file(QByteArray("searched/100%.dat"), "0");
        dir.file("searched/.hidden", "h");
        dir.file("searched/deep/er/NOEXT", "n");
    }
    ::cExtensions* pane = byType(false, bar ? tree : QString());
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    GridView* files = pane->grid();
    QByteArray out;
    struct Row {
        QString ext;
        qint64 count, bytes;
    };
    std::vector<Row> rows;
    for (int r = 1; r < types->Rows(); ++r) {
        const Row row{types->TextMatrix(r, 1), QString(types->TextMatrix(r, 2)).remove(QLatin1Char(',')).toLongLong(),
                      QString(types->TextMatrix(r, 3)).remove(QLatin1Char(',')).toLongLong()};
        rows.push_back(row);
        out += "T\t" + row.ext.toUtf8() + '\t' + QByteArray::number(row.count) + '\t' + QByteArray::number(row.bytes) + '\t' +
               types->TextMatrix(r, 4).toUtf8() + '\n';
    }
    qint64 everyFile = 0;
    QList<QByteArray> names;
    for (int r = 1; r < types->Rows(); ++r) {
        const Row& row = rows[static_cast<size_t>(r - 1)];
        SCOPED_TRACE(row.ext.toStdString());
        selectTypes(pane, {r});
        ASSERT_EQ(files->Rows() - 1, row.count);
        qint64 bytes = 0;
        cFindFiles* list = pane->engine();
        for (int f = 1; f < files->Rows(); ++f) {
            list->filePointer(list->usePointer(f - 1));
            const QByteArray name = list->completeFileNameBytes();
            const qint64 size = sizeOnDisk(name);
            EXPECT_GE(size, 0) << name.toStdString();
            EXPECT_EQ(list->fileSize(), size) << name.toStdString();
            bytes += size;
            names << name;
            out += "F\t" + row.ext.toUtf8() + '\t' + barEscape(name) + '\n';
        }
        EXPECT_EQ(bytes, row.bytes);
        everyFile += row.count;
    }
    EXPECT_EQ(names.size(), everyFile);
    if (bar) {
        QFile file(tsv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(out);
        return;
    }
    EXPECT_EQ(rows.size(), 3u);  // ".txt", ".dat" and ""
    for (const char* n : {"searched/pipe|and\ttab.txt", "searched/line\nbreak\r.TXT", "searched/caf\xe9 latin.dat", "searched/100%.dat",
                          "searched/.hidden", "searched/deep/er/NOEXT"})
        EXPECT_TRUE(names.contains(dir.bytesPath(QByteArray(n)))) << n;
    EXPECT_TRUE(out.contains("pipe%7Cand%09tab.txt\n"));
    EXPECT_TRUE(out.contains("line%0Abreak%0D.TXT\n"));
    EXPECT_TRUE(out.contains("100%25.dat\n"));
}
}
