// A damaged JPEG shown in the image window and in the thumbnail view: the decoders' notes go to
// the program's trace, as at start-up, and nothing reaches the terminal.
#include "core/cStackTrace.h"
#include "platform/ImageLibrary.h"
#include "support/CapturedStderr.h"
#include "support/GenericShellFixture.h"
#include "support/QtMessagesInTrace.h"
#include "support/WaitFor.h"
#include "ui/controls/ThumbnailView.h"
#include "ui/generic/frmGeneric.h"
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <string>

namespace DamagedPictureQuietTestParts {
QByteArray damagedJpeg() {
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter(&out, "jpg").write(picture);
    return jpeg.left(jpeg.size() * 2 / 3);  // cut off in its image data
}
}  // namespace DamagedPictureQuietTestParts
using namespace DamagedPictureQuietTestParts;

TEST(DamagedPictureQuiet, ImageWindowAndThumbnailsWriteNothingToTheTerminal) {
    GenericShellEnv env(false);
    TestEnv::Workspace ws;
    ImageLibrary library;
    ScopedPublish<ImageLibrary> published{&library};
    const QString file = env.dir.file("pictures/cut.jpg", damagedJpeg());
    // Each decoder's note on the cut picture, the thumbnail's made on a thread of its own.
    const auto notes = [&] { return ws.trace().trace().count(QStringLiteral("Qt warning: qt.gui.imageio.jpeg: ")); };
    CapturedStderr err;
    {
        QtMessagesInTrace quiet;
        auto* w = new frmGeneric;
        w->Tag(QStringLiteral("Image Display"));
        w->Caption(QStringLiteral("Image Display"));
        w->frmCurrentFile = file;
        w->DesignForm(QStringLiteral("Image Display"));
        w->show();
        EXPECT_TRUE(waitFor([&] { return notes() >= 1; }, 5000));
        w->Unload();
        ThumbnailView view;
        view.resize(800, 600);
        view.show();
        view.CurrentFolder(env.dir.path("pictures"));
        EXPECT_TRUE(waitFor([&] { return view.pendingThumbnails() == 0 && notes() >= 2; }, 5000));
    }
    EXPECT_EQ(err.text().toStdString(), std::string());
}
