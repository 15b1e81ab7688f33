// The files-by-type pane's preview and display set-up in the real main window: a viewer's own
// failure during the preview is only logged and leaves both grids usable; the shortcut bar's
// display value; the type pop-up with its framed picture.
#include "ByTypeFixture.h"
#include "core/AppError.h"
#include "core/cResource.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include <QFileInfo>

namespace ByTypePreviewTestParts {
// A text viewer whose refresh fails with the given error number.
class FailingTextViewer : public RecordingTool {
public:
    FailingTextViewer(int number, QStringList* log, int error)
        : RecordingTool(QStringLiteral("cTextViewer"), number, QStringLiteral("killTextReader"), log), m_error(error) {}
    bool showText(const QString& request) override {
        if (request == QLatin1String("OLD")) throw AppError(m_error, QStringLiteral("automation"));
        return RecordingTool::showText(request);
    }

private:
    int m_error;
};
}
using ByTypePreviewTestParts::FailingTextViewer;

// A viewer's negative error in the refresh: one quiet trace line and no box; the labels were set
// before it, and both grids, the type table included, are enabled again. A type table left
// disabled comes back with the next preview, also after a sort of the file list.
TEST_F(ByTypePaneTest, PreviewFailureIsQuietAndGridsComeBack) {
    dir.file("searched/a.txt", "aa");
    dir.file("searched/b.txt", "bbbb");
    dir.file("searched/c.doc", "c");
    scoped.emplace_back(QStringLiteral("cTextViewer"), [this] {
        return std::make_shared<FailingTextViewer>(++made[QStringLiteral("cTextViewer")], &log, -2147467259);
    });
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView* types = pane->typeGrid();
    GridView* files = pane->grid();
    selectTypes(pane, {byTypeRowOf(*types, QStringLiteral(".txt"))});
    ASSERT_EQ(files->Rows(), 3);
    pane->MenuClick(QStringLiteral("View Text"));
    ASSERT_TRUE(pane->owned(cResultPane::Owned::Text));
    DialogService::instance().clearHistory();

    types->setEnabled(false);
    selectRow(files, 2);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>UNHANDLED EXCEPTION:cExtensionsdoClick|Para=|loc=4|Err=automation|Err Number =-2147467259")))
        << trace().right(600).toStdString();
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join('\n').toStdString();
    EXPECT_TRUE(win->LabelCtl.at(2)->Caption().startsWith(QStringLiteral("Item #: 2\r\n")));
    EXPECT_TRUE(files->isEnabled());
    EXPECT_TRUE(types->isEnabled());

    types->setEnabled(false);
    int order = 1;
    pane->Grid_Sort(1, QStringLiteral("Size"), order);
    EXPECT_TRUE(types->isEnabled());
    EXPECT_TRUE(files->isEnabled());
    closeResults();
}

// Preparing the display sets the shortcut bar's display value to 14, whatever it was before.
// The type pop-up is pic(2): sized to its framed picture, without border, hidden, its caption and
// text placed on it; the picture's temporary file is gone again.
TEST_F(ByTypePaneTest, ShortcutBarValueAndTypePopup) {
    dir.file("searched/a.txt", "a");
    ASSERT_TRUE(win->QShortcutBar);
    win->QShortcutBar->Style(4);
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    EXPECT_EQ(win->QShortcutBar->Style(), 14);
    win->QShortcutBar->Style(4);
    pane->prepareDisplay();
    EXPECT_EQ(win->QShortcutBar->Style(), 14);

    PictureBox* popup = win->pic.at(2);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parentWidget(), win->QWinChild);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->borderStyle(), 0);
    ASSERT_FALSE(popup->picture().isNull());
    EXPECT_EQ(popup->size(), popup->picture().size());
    EXPECT_FALSE(QFileInfo::exists(cResource::resourceFilePath()));
    AutoLabel* caption = nullptr;
    AutoLabel* text = nullptr;
    for (AutoLabel* label : popup->findChildren<AutoLabel*>(Qt::FindDirectChildrenOnly))
        (label->Caption() == QLatin1String("All Type Definitions") ? caption : text) = label;
    ASSERT_TRUE(caption && text);
    EXPECT_EQ(QList<int>({leftTw(caption), topTw(caption), widthTw(caption), heightTw(caption)}), QList<int>({360, 300, 3675, 300}));
    EXPECT_EQ(QList<int>({leftTw(text), topTw(text), widthTw(text), heightTw(text)}), QList<int>({360, 600, 3675, 1515}));
    EXPECT_TRUE(caption->font().bold());
    EXPECT_TRUE(text->WordWrap());
    EXPECT_FALSE(caption->WordWrap());
}
