// The shared launchers and the generic window's viewer launchers: one text window for two
// requests that follows the row, the follow order of the open views and the unzip wait.
#include "support/GenericShellFixture.h"
#include "support/GenericCommandsFixture.h"
#include "ui/controls/Twips.h"
#include "ui/generic/GenericWindowTool.h"
#include "support/WaitFor.h"
#include <QGuiApplication>
#include <QScreen>
#include "core/cFile.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "ui/FormsDirectory.h"
#include "ui/host/PaneTool.h"
#include "ui/viewers/cSharedFunctions.h"
#include "ui/viewers/cTextViewer.h"
#include "ui/Forms.h"
#include "ui/controls/AutoLabel.h"
#include "ui/tools/frmTools.h"
#include <QTextEdit>
#include <QPushButton>
#include <QTimer>

namespace ViewerLaunchersTestParts {

// The real forms collection for the placement rules.
struct RealForms {
    FormsDirectory directory;
    cUtil util{&directory};
    ScopedPublish<cUtil> publishUtil{&util};
    cFormUtil forms{&directory};
    ScopedPublish<cFormUtil> publishForms{&forms};
    cFile facts;
    ScopedPublish<cFile> publishFacts{&facts};
};

int windowsCaptioned(const QString& caption) {
    int n = 0;
    for (QWidget* w : Forms::all())
        if (Forms::Caption(w) == caption && w->isVisible()) ++n;
    return n;
}

// A viewer that writes down what it was asked, in one list shared by all of them.
class RecordingViewer : public PaneTool {
public:
    RecordingViewer(const char* name, QStringList* log) : PaneTool(QString::fromLatin1(name)), m_log(log) {}
    void fileName(const QString& n) override { m_name = n; }
    bool showText(const QString& r) override {
        *m_log << className() + QLatin1Char(':') + m_name + QLatin1Char(':') + r;
        return true;
    }
    void showImage(const QString& r) override { *m_log << className() + QLatin1Char(':') + m_name + QLatin1Char(':') + r; }
    bool fileName(const QString& file, const QString& r, const QString&, qint64) override {
        *m_log << className() + QLatin1Char(':') + file.section(QLatin1Char('/'), -1) + QLatin1Char(':') + r;
        return true;
    }

private:
    QStringList* m_log;
    QString m_name;
};

// An unzip-target dialog standing in for the move and copy window.
class UnzipDialogFake : public PaneTool {
public:
    UnzipDialogFake() : PaneTool(QStringLiteral("frmMoveCopy")), widget(new QWidget) {}
    ~UnzipDialogFake() override { delete widget.data(); }
    void Show(bool, QWidget*) override { widget->show(); }
    bool windowOpen() const override { return !widget.isNull(); }
    QPointer<QWidget> widget;
};

}  // namespace ViewerLaunchersTestParts
using namespace ViewerLaunchersTestParts;

TEST(ViewerLaunchers, ViewTextTwiceOneWindowThatFollowsTheRow) {
    GenericShellEnv env;
    RealForms forms;
    env.dir.file("a.txt", "first file");
    env.dir.file("b.txt", "second <b>x</b>");
    auto* list = new frmGeneric;
    list->Tag(QStringLiteral("Listing of Files"));
    list->Caption(QStringLiteral("Listing of Files"));
    list->frmCurrentFile = env.dir.path("a.txt");
    list->processTextItemClick(QStringLiteral("NEW"));
    auto viewer = std::dynamic_pointer_cast<cTextViewer>(list->childObject("textViewer"));
    ASSERT_TRUE(viewer);
    list->processTextItemClick(QStringLiteral("NEW"));
    EXPECT_EQ(list->childObject("textViewer"), viewer);
    EXPECT_EQ(windowsCaptioned(QStringLiteral("Text Display")), 1);
    frmGeneric* text = viewer->genericWindow();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->RTF(0)->toPlainText(), QStringLiteral("first file"));
    EXPECT_TRUE(text->RTF(0)->isReadOnly());
    // The row moves on: the window shows the new file, markup and all, as it stands.
    forms.facts.fileName(env.dir.path("b.txt"));
    list->updateChildDisplay();
    EXPECT_EQ(text->RTF(0)->toPlainText(), QStringLiteral("second <b>x</b>"));
    EXPECT_EQ(text->QlblSelected->Caption(), QStringLiteral("b.txt"));
    EXPECT_EQ(windowsCaptioned(QStringLiteral("Text Display")), 1);
    // Closing the text window releases the viewer the list held.
    text->close();
    EXPECT_FALSE(list->childObject("textViewer"));
    list->Unload();
}

TEST(ViewerLaunchers, RowChangeFollowsTheOpenViewsInOrder) {
    GenericShellEnv env;
    RealForms forms;
    env.dir.file("c.ini", "[a]\nk=v\n");
    QStringList log;
    auto* list = new frmGeneric;
    list->Tag(QStringLiteral("Listing of Files"));
    list->Caption(QStringLiteral("Listing of Files"));
    list->frmCurrentFile = env.dir.path("c.ini");
    forms.facts.fileName(env.dir.path("c.ini"));
    list->childObject("imageViewer", std::make_shared<RecordingViewer>("image", &log));
    list->childObject("textViewer", std::make_shared<RecordingViewer>("text", &log));
    list->childObject("hexDumpViewer", std::make_shared<RecordingViewer>("hex", &log));
    auto* ini = new frmGeneric;
    list->childWindow("iniWindow", ini);
    list->updateChildDisplay();
    EXPECT_EQ(log, QStringList({"hex:c.ini:OLD", "text:c.ini:OLD", "image:c.ini:OLD"}));
    EXPECT_EQ(ini->QlblSelected->Caption(), QStringLiteral("c.ini"));
    EXPECT_EQ(list->assignedFile, QStringLiteral("c.ini"));
    list->Unload();
}

TEST(ViewerLaunchers, UnzipWaitEndsOnCloseAndOnDestruction) {
    GenericShellEnv env;
    cSharedFunctions shared;
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        // The owner's own control waits; the dialog, a window the owner holds, stays usable.
        QWidget owner;
        auto* control = new QPushButton(&owner);
        auto dialog = std::make_shared<UnzipDialogFake>();
        dialog->widget->setParent(&owner, Qt::Dialog);
        std::shared_ptr<PaneTool> ref = dialog;
        QPointer<QWidget> shown = dialog->widget;
        QTimer::singleShot(0, [&] {
            EXPECT_FALSE(control->isEnabled());
            EXPECT_TRUE(shown->isEnabled());
            if (destroy) delete shown.data();
            else ref.reset();  // the kill member of the owner
        });
        dialog.reset();
        EXPECT_TRUE(shared.sharedProcessUnzipFile(env.dir.path(), QStringLiteral("z.zip"), ref, QStringLiteral("t"), &owner));
        EXPECT_TRUE(control->isEnabled());
    }
    // The dialog's cancel command makes the answer False.
    QWidget owner;
    std::shared_ptr<PaneTool> ref = std::make_shared<UnzipDialogFake>();
    QTimer::singleShot(0, [&] {
        shared.opCancelled(true);
        ref.reset();
    });
    EXPECT_FALSE(shared.sharedProcessUnzipFile(env.dir.path(), QStringLiteral("z.zip"), ref, QStringLiteral("t"), &owner));
}

// The rename launcher dresses the dialog from the full name (name in the banner, its folder in
// the status line, the entry number in the first box's Tag) and shows it modally; the caller's
// reference is empty afterwards.
TEST(ViewerLaunchers, RenameDialogDressedFromTheFullName) {
    GenericShellEnv env;
    cSharedFunctions shared;
    const QString full = env.dir.file("sub/a.txt", "a");
    QPointer<frmTools> dialog = new frmTools;
    QPointer<frmTools> ref = dialog;
    DialogService::instance().addAnswer(QStringLiteral("Rename File: ") + full, QStringLiteral("Cancel"));
    shared.sharedRenameFile(7, full, ref, QStringLiteral("t"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(ref);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Tag(), QStringLiteral("Rename File"));
    EXPECT_EQ(dialog->QlblSelected->text().trimmed(), QStringLiteral("a.txt"));
    EXPECT_EQ(dialog->QlblProgramStatus->Caption().trimmed(), env.dir.path("sub") + QLatin1Char('/'));
    EXPECT_EQ(dialog->assignedFile, QStringLiteral("a.txt"));
    EXPECT_EQ(dialog->TextCtl(0)->property("Tag").toString(), QStringLiteral("7"));
    delete dialog.data();
}

// The pane's outline launchers: the XML window at 2000, 2000, the INI window centred on the
// screen, both 11000 by 7000 with the entry number in the first box's Tag; a zero-byte file
// gives its message and shows no window.
TEST(ViewerLaunchers, OutlineLaunchersPlaceTheirWindows) {
    GenericCommandsEnv env;
    FakeSearchServices services;
    PlainSearchHost searchHost;
    env.dir.file("d/a.xml", "<r><a x=\"1\"/></r>");
    env.dir.file("d/b.ini", "[s]\nk=v\n");
    env.dir.file("d/z.ini", QByteArray());
    const QString folder = env.dir.path("d") + QLatin1Char('/');
    const auto set = genericCommandsSet(services, searchHost,
                                        {genericCommandsEntry(QStringLiteral("a.xml"), folder, 17), genericCommandsEntry(QStringLiteral("b.ini"), folder, 8),
                                         genericCommandsEntry(QStringLiteral("z.ini"), folder, 0)});
    cSharedFunctions shared;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    struct Case {
        qint32 entry;
        bool xml;
        QRect place;
        const char* caption;
    };
    const Case cases[] = {
        {0, true, QRect(2000, 2000, 11000, 7000), "Outline View of XML File"},
        {1, false, QRect((pixelsToTwips(screen.width()) - 11000) / 2, (pixelsToTwips(screen.height()) - 7000) / 2, 11000, 7000),
         "Outline View of INI File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        set->filePointer(c.entry);
        std::shared_ptr<PaneTool> tool = std::make_shared<GenericWindowTool>();
        const bool shown = c.xml ? shared.sharedXMLFile(*set, tool, QStringLiteral("t"), nullptr)
                                 : shared.sharedINIFile(*set, tool, QStringLiteral("t"), nullptr);
        EXPECT_TRUE(shown);
        ASSERT_TRUE(tool);
        QPointer<frmGeneric> w = static_cast<GenericWindowTool*>(tool.get())->window();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(QRect(Forms::Left(w), Forms::Top(w), Forms::Width(w), Forms::Height(w)), c.place);
        EXPECT_EQ(w->TextCtl(0)->property("Tag").toString(), QString::number(c.entry));
        w->Unload();
        tool.reset();
        EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    }
    set->filePointer(2);
    std::shared_ptr<PaneTool> zero = std::make_shared<GenericWindowTool>();
    QPointer<frmGeneric> never = static_cast<GenericWindowTool*>(zero.get())->window();
    DialogService::instance().addAnswer(QStringLiteral("File is zero bytes in length therefore it cannot be Displayed."), QStringLiteral("OK"));
    EXPECT_FALSE(shared.sharedINIFile(*set, zero, QStringLiteral("t"), nullptr));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(never.isNull() || !never->isVisible());
}
