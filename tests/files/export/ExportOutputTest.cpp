// The blocks of a text export on their way to the file.
#include "files/export/ExportOutput.h"
#include "support/TestDir.h"
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

// Writes of every size around the block, small ones after large and the other way round, reach
// the file in their order.
TEST(ExportOutput, WritesOfAnySizeReachTheFileInOrder) {
    TestDir d;
    const qsizetype block = ExportOutput::kBlock;
    const std::vector<qsizetype> sizes{1, block - 1, 1, block, 3, 3 * block + 5, 0, block - 2, 2, 7, block + 1, 5};
    ExportOutput out(d.path("export.txt"));
    ASSERT_TRUE(out.begin(false));
    QByteArray expected;
    for (size_t k = 0; k < sizes.size(); ++k) {
        QByteArray piece(sizes[k], Qt::Uninitialized);
        for (qsizetype i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>('a' + (k * 7 + static_cast<size_t>(i)) % 26);
        expected += piece;
        out.write(piece);
    }
    out.commit();
    QFile f(d.path("export.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == expected);
}
