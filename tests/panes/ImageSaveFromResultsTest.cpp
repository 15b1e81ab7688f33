// A found picture shown from the real main window's menu and saved through its image window's
// "Save Image to Disk": the options dialog stands in the middle of the screen while the window
// waits, and the picture as shown lands on the desktop in the format chosen.
#include "FoundFilesFixture.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/ImageLibrary.h"
#include "support/ProcessContextOverride.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "ui/Forms.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include "ui/tools/frmTools.h"
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <functional>
#include <optional>

namespace ImageSaveFromResultsTestParts {

// The options dialog goes to `act`; every message box is written down and answered OK.
class SaveDialogAnswers : public DialogBackend {
public:
    std::function<void(frmTools&)> act;
    QStringList boxes;
    int dialogs = 0;
    std::optional<QString> answer(const DialogRequest& r) override {
        if (r.kind == DialogRequest::Kind::Window) {
            auto* tools = qobject_cast<frmTools*>(r.dialog);
            if (!tools) return std::nullopt;
            ++dialogs;
            if (act) act(*tools);
            return QStringLiteral("OK");
        }
        boxes << r.text;
        return QStringLiteral("OK");
    }
    bool showsWindows() const override { return false; }
};

}  // namespace ImageSaveFromResultsTestParts
using namespace ImageSaveFromResultsTestParts;

TEST_F(FoundFilesPaneTest, SaveImageAsksInTheMiddleOfTheScreen) {
    ImageLibrary images;
    ScopedPublish<ImageLibrary> imagesPublished{&images};
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 30));
    ASSERT_TRUE(picture.save(dir.path("searched/photo.png")));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 1);
    ASSERT_TRUE(trigger(*win, QStringLiteral("View Image")));
    QApplication::processEvents();
    QPointer<frmGeneric> shown;
    for (QWidget* w : Forms::all())
        if (Forms::Caption(w) == QLatin1String("Image Display")) shown = dynamic_cast<frmGeneric*>(w);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->pic(0)->isVisible());
    const QSize box = shown->pic(0)->innerSize();

    // 8000 by 10000 twips, centred on the screen.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QRect middle((pixelsToTwips(screen.width()) - 8000) / 2, (pixelsToTwips(screen.height()) - 10000) / 2, 8000, 10000);
    SaveDialogAnswers answers;
    answers.act = [&](frmTools& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Save Image: Format and Option Selection"));
        EXPECT_EQ(QRect(Forms::Left(&d), Forms::Top(&d), Forms::Width(&d), Forms::Height(&d)), middle);
        EXPECT_EQ(d.QlblSelected->text().trimmed(), dir.path("searched/photo.png"));
        // The image window waits for the answer, its status line saying what for.
        EXPECT_EQ(shown->QlblProgramStatus->Caption().trimmed(), QStringLiteral("Select Output Image Specifications"));
        EXPECT_FALSE(shown->client->isEnabled());
        EXPECT_TRUE(trigger(d, QStringLiteral("[PNG] Portable Network Graphics")));
        EXPECT_TRUE(trigger(d, QStringLiteral("Continue")));
    };
    DialogService::BackendOverride over(answers);
    const QDir desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    QFile::remove(desktop.filePath(QStringLiteral("KX_Export.png")));
    ASSERT_TRUE(trigger(*shown, QStringLiteral("Save Image to Disk")));
    EXPECT_EQ(answers.dialogs, 1);
    EXPECT_EQ(answers.boxes, QStringList{QStringLiteral("Image saved to Desktop as KX_Export.png")});
    // What the box shows, at the box's size.
    const QImage saved(desktop.filePath(QStringLiteral("KX_Export.png")));
    EXPECT_EQ(saved.size(), box);
    EXPECT_TRUE(shown->client->isEnabled());
    shown->Unload();
}
