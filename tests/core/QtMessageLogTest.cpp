// Qt's own messages in the program's trace: a damaged picture's decoder notes and a message of
// another thread are recorded there and the terminal gets nothing.
#include "core/QtMessageLog.h"
#include "core/cStackTrace.h"
#include "support/CapturedStderr.h"
#include "support/QtMessagesInTrace.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <thread>


TEST(QtMessageLog, DecoderNotesAndOtherThreadsGoToTheTrace) {
    TestEnv::Workspace ws;
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&out, "jpg").write(picture));
    QByteArray damaged = jpeg.left(jpeg.size() / 2);
    CapturedStderr err;
    {
        QtMessagesInTrace installed;
        QBuffer in(&damaged);
        in.open(QIODevice::ReadOnly);
        QImageReader reader(&in, "jpg");
        reader.read();
        std::thread([] { qWarning("from a worker thread"); }).join();
        EXPECT_TRUE(waitFor([&] { return ws.trace().trace().contains(QStringLiteral("Qt warning: from a worker thread")); }, 5000));
    }
    EXPECT_EQ(err.text(), QByteArray());
    const QString trace = ws.trace().trace();
    EXPECT_TRUE(trace.contains(QStringLiteral("Qt warning: qt.gui.imageio.jpeg: "))) << trace.right(2000).toStdString();
}
