// The Office reader's thumbnail reaches the real main window's thumbnail picture.
#include "MainWindowFixture.h"
#include "files/cOfficeDoc.h"
#include "shell/ProcessObjects.h"
#include "support/CfbBuilder.h"
#include "support/TestDir.h"
#include "ui/controls/PictureBox.h"
#include <QtEndian>

TEST_F(MainWindowTest, OfficeThumbnailShownInTheThumbnailPicture) {
    QByteArray dib(40, '\0');
    qToLittleEndian<uint32_t>(40, dib.data());
    qToLittleEndian<int32_t>(4, dib.data() + 4);
    qToLittleEndian<int32_t>(3, dib.data() + 8);
    qToLittleEndian<uint16_t>(1, dib.data() + 12);
    qToLittleEndian<uint16_t>(24, dib.data() + 14);
    dib += QByteArray(12 * 3, '\x40');
    auto document = [](int32_t format, const QByteArray& data) {
        CfbBuilder b;
        b.streams = {{QStringLiteral("\005SummaryInformation"),
                      CfbBuilder::propertySet(true, {CfbBuilder::Prop::text(18, "App"), CfbBuilder::Prop::clip(17, format, data)})}};
        return b.build();
    };
    TestDir dir;
    // Made as start-up makes it: it finds the main window through the forms collection.
    cOfficeDoc office(ProcessObjects::instance().windows.get());
    ASSERT_TRUE(win->Qthumbnail->isHidden());
    EXPECT_TRUE(office.hasThumbnail(dir.file("dib.doc", document(8, dib))));
    EXPECT_FALSE(win->Qthumbnail->isHidden());
    EXPECT_EQ(win->Qthumbnail->picture().size(), QSize(4, 3));
    EXPECT_FALSE(office.hasThumbnail(dir.file("wmf.doc", document(3, "metafile"))));
    EXPECT_TRUE(win->Qthumbnail->picture().isNull());
}
