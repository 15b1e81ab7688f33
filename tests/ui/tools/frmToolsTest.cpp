#include "core/AppError.h"
#include "core/AppState.h"
#include "core/SettingsFixture.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/tools/frmTools.h"
#include "support/WaitFor.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace frmToolsTestParts {

// An owner offering the kill members of the closing protocol.
class Owner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 meOrignalHwnd READ meOrignalHwnd)
public:
    qint32 meOrignalHwnd() const { return 77; }
    QStringList called;
    Q_INVOKABLE void killFolderStats() { called << QStringLiteral("killFolderStats"); }
    Q_INVOKABLE void killAbout() { called << QStringLiteral("killAbout"); }
};

// An owner offering every kill member the table below reaches; each unloads the dialog again,
// as the main window's kill members do with a dialog still loaded.
class RecordingOwner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 meOrignalHwnd READ meOrignalHwnd)
public:
    qint32 meOrignalHwnd() const { return 78; }
    QStringList called;
    QPointer<frmTools> dialog;
    Q_INVOKABLE void killAbout() { note(QStringLiteral("killAbout")); }
    Q_INVOKABLE void killProgress() { note(QStringLiteral("killProgress")); }
    Q_INVOKABLE void killMP3() { note(QStringLiteral("killMP3")); }
    Q_INVOKABLE void killMapDepth() { note(QStringLiteral("killMapDepth")); }
    Q_INVOKABLE void killIconViewer() { note(QStringLiteral("killIconViewer")); }
    Q_INVOKABLE void killExport() { note(QStringLiteral("killExport")); }

private:
    void note(const QString& member) {
        called << member;
        if (dialog) dialog->close();
    }
};

QPointer<frmTools> dialogOf(const QString& kind, Owner* owner = nullptr) {
    auto* d = new frmTools;
    d->Tag(kind);
    if (owner) d->myDaddy(owner);
    return d;
}

}

TEST(ToolsDialog, CautionLayout) {
    SettingsFixture s;
    QPointer<frmTools> d = frmToolsTestParts::dialogOf(QStringLiteral("CautionMsg"));
    Forms::Move(d, 1400, 1400, 8500, 7000);
    d->setWindowTitle(QStringLiteral("Information"));
    d->DesignForm(QStringLiteral("CautionMsg"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Information Tip"));
    EXPECT_FALSE(d->isVisible());  // its opener shows it, modally
    EXPECT_EQ(d->Label(0)->Caption(), QStringLiteral("Information... "));
    EXPECT_EQ(d->Label(0)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // At its place and height; as wide as its caption needs where that is more than the form gave.
    const QRect caption = d->Label(0)->geometry();
    EXPECT_EQ(caption.topLeft(), QPoint(33, 53));
    EXPECT_EQ(caption.height(), 26);
    EXPECT_GE(caption.width(), std::max(113, d->Label(0)->fontMetrics().horizontalAdvance(d->Label(0)->Caption())));
    EXPECT_EQ(d->Label(1)->pos(), QPoint(33, 87));
    EXPECT_TRUE(d->Label(1)->WordWrap());
    EXPECT_EQ(d->Label.UBound(), 2);
    EXPECT_EQ(d->CommandCtl(0)->text(), QStringLiteral("Close Information Message"));
    EXPECT_EQ(d->CommandCtl(0)->geometry().top(), d->height() - 66);
    EXPECT_EQ(d->Check1(0)->text(), QStringLiteral("Don't show this information again"));
    EXPECT_EQ(d->Check1(0)->y(), d->CommandCtl(0)->y() - 41);
    EXPECT_TRUE(d->QpicBanner->isHidden());
    EXPECT_TRUE(d->pic(0)->isHidden());

    // A long text wraps at the width the opener sets and makes the label taller.
    d->Label(1)->resize(486, d->Label(1)->height());
    const int oneLine = (d->Label(1)->Caption(QStringLiteral("Short.")), d->Label(1)->height());
    d->Label(1)->Caption(QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("word ")));
    EXPECT_EQ(d->Label(1)->width(), 486);
    EXPECT_GT(d->Label(1)->height(), oneLine);

    // Closing unticked stores nothing.
    d->Label(2)->Caption(QStringLiteral("BrellumMsg009"));
    d->close();
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BrellumMsg009"), QStringLiteral("unset")), QStringLiteral("unset"));
    EXPECT_EQ(Forms::count(), 0);
}

TEST(ToolsDialog, StatusLine) {
    TestEnv::Workspace ws;
    QPointer<frmTools> d = frmToolsTestParts::dialogOf(QStringLiteral("Progress"));
    d->QlblProgramStatus->Caption(QStringLiteral("Program Tip"));
    EXPECT_EQ(d->QlblProgramStatus->Caption(), QStringLiteral("  Program Tip  "));
    EXPECT_FALSE(d->QlblProgramStatus->isHidden());
    EXPECT_EQ(ws.trace().trace().count(QLatin1String("Status Update:   Program Tip  ")), 1);
    d->QlblProgramStatus->Caption(QStringLiteral("   "));
    EXPECT_TRUE(d->QlblProgramStatus->isHidden());
    delete d.data();
}

TEST(ToolsDialog, ClosingCallsTheOwnerByKind) {
    TestEnv::Workspace ws;
    frmToolsTestParts::Owner owner;
    QPointer<frmTools> d = frmToolsTestParts::dialogOf(QStringLiteral("Folder Statistics"), &owner);
    EXPECT_EQ(d->meCalledbyHwnd(), 77);
    EXPECT_NE(d->meOrignalHwnd(), 0);
    d->close();
    d->close();  // the closing steps run once
    EXPECT_EQ(owner.called, QStringList{QStringLiteral("killFolderStats")});
    EXPECT_EQ(Forms::count(), 0);

    // Kinds compare exactly: "about" is no kind; an empty kind calls nothing.
    d = frmToolsTestParts::dialogOf(QStringLiteral("about"), &owner);
    TestEnv::answer(QStringLiteral("not programmedabout"), QStringLiteral("OK"));
    d->close();
    d = frmToolsTestParts::dialogOf(QString(), &owner);
    d->close();
    d = frmToolsTestParts::dialogOf(QStringLiteral("CautionMsg"), &owner);
    d->close();
    EXPECT_EQ(owner.called.size(), 1);

    // An owner without the member: the error box; Ignore skips the rest of the closing.
    QWidget plain;
    plain.setProperty("meOrignalHwnd", 5);
    d = frmToolsTestParts::dialogOf(QStringLiteral("MapDepth"));
    d->myDaddy(&plain);
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    d->close();
    EXPECT_EQ(ws.trace().errorNumber(), 438);
    // The closed dialog deletes itself once the event loop runs.
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

// The close box of each kind: the owner's kill member for the kind or none, once, even when the
// kill member unloads the dialog again; a kind not in the table is reported.
TEST(ToolsDialog, ClosingTable) {
    TestEnv::Workspace ws;
    struct Case {
        const char* kind;
        const char* member;  // "" for none
        bool notProgrammed;
    };
    const Case cases[] = {
        {"About", "killAbout", false},   {"Progress", "killProgress", false}, {"MP3 Player", "killMP3", false},
        {"CautionMsg", "", false},       {"Export", "", false},               {"MapDepth", "killMapDepth", false},
        {"", "", false},                 {"about", "", true},                 {"Icon Viewer", "killIconViewer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        frmToolsTestParts::RecordingOwner owner;
        QPointer<frmTools> d = new frmTools;
        d->Tag(QString::fromLatin1(c.kind));
        d->myDaddy(&owner);
        owner.dialog = d;
        d->Show(nullptr);
        if (c.notProgrammed) TestEnv::answer(QStringLiteral("not programmed") + QString::fromLatin1(c.kind), QStringLiteral("OK"));
        d->close();  // what the close box does
        EXPECT_EQ(owner.called, *c.member ? QStringList{QString::fromLatin1(c.member)} : QStringList{});
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
    }
    EXPECT_EQ(Forms::count(), 0);
}

// With no window active the main window owns the dialog, so its kill member is still reached.
TEST(ToolsDialog, OwnerFallsBackToTheMainWindow) {
    TestEnv::Workspace ws;
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    frmToolsTestParts::RecordingOwner main;
    main.setObjectName(QStringLiteral("frmMain"));
    Forms::load(&main);
    QPointer<frmTools> d = new frmTools;
    EXPECT_EQ(d->myDaddy(), &main);
    d->Tag(QStringLiteral("About"));
    d->close();
    EXPECT_EQ(main.called, QStringList{QStringLiteral("killAbout")});
    Forms::unload(&main);
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
}

TEST(ToolsDialog, ButtonsAndSelfClose) {
    TestEnv::Workspace ws;
    frmToolsTestParts::Owner owner;
    QPointer<frmTools> d = frmToolsTestParts::dialogOf(QStringLiteral("About"), &owner);
    TestEnv::answer(QStringLiteral("Not ProgrammedfrmToolsCommandCtl_Click0"), QStringLiteral("OK"));
    d->CommandCtl(0)->click();
    EXPECT_FALSE(d->CommandCtl(0)->isEnabled());

    // A timer tag other than "DIE" keeps the dialog open.
    d->QTimer1->setProperty("Tag", QStringLiteral("die"));
    d->QTimer1->start(1);
    TestEnv::answer(QStringLiteral("Timer: dieNot programmed"), QStringLiteral("OK"));
    EXPECT_TRUE(waitFor([] { return DialogService::instance().unusedAnswers().isEmpty(); }));
    ASSERT_FALSE(d.isNull());
    EXPECT_FALSE(d->QTimer1->isActive());

    d->Tag(QStringLiteral("CautionMsg"));
    d->DesignForm(QStringLiteral("CautionMsg"));
    d->CommandCtl(0)->setEnabled(true);
    d->CommandCtl(0)->click();
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
    EXPECT_TRUE(owner.called.isEmpty());
}

// Element 0 of each array stands where the design puts it; a loaded element takes what its
// template shows now and its button reaches the dialog's handler with its own index.
TEST(ToolsDialog, LoadedElementsTakeTheirTemplate) {
    TestEnv::Workspace ws;
    QPointer<frmTools> d = frmToolsTestParts::dialogOf(QStringLiteral("About"));
    EXPECT_EQ(d->CommandCtl(0)->geometry(), QRect(428, 304, 81, 25));
    EXPECT_EQ(d->Label(0)->Caption(), QStringLiteral("Label1"));
    EXPECT_EQ(d->Label.UBound(), 0);
    const int controls = d->Controls.count();

    AutoLabel* tpl = d->Label(0);
    tpl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    tpl->setAlignment(Qt::AlignCenter);
    tpl->WordWrap(true);
    tpl->AutoSize(true);
    tpl->Caption(QStringLiteral("A caption long enough to wrap over more than one line"));
    tpl->setProperty("Tag", QStringLiteral("FINGER"));
    AutoLabel* l = d->Label.load(3);
    EXPECT_EQ(l->Caption(), tpl->Caption());
    EXPECT_EQ(l->frameStyle(), tpl->frameStyle());
    EXPECT_EQ(l->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(l->WordWrap());
    EXPECT_TRUE(l->AutoSize());
    EXPECT_EQ(l->geometry(), tpl->geometry());
    EXPECT_EQ(l->parentWidget(), tpl->parentWidget());
    EXPECT_EQ(l->property("Tag").toString(), QStringLiteral("FINGER"));
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(d->Label.UBound(), 3);
    EXPECT_EQ(d->Label.ubound(), 3);

    d->Check1(0)->setTristate(true);
    d->Check1(0)->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(d->Check1.load(1)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(d->Check1(1)->text(), QStringLiteral("Check1"));
    QPixmap picture(12, 9);
    picture.fill(Qt::red);
    d->pic(0)->setPixmap(picture);
    EXPECT_EQ(d->pic.load(1)->pixmap().size(), QSize(12, 9));

    d->CommandCtl(0)->setText(QStringLiteral("Go"));
    d->CommandCtl(0)->setIcon(QIcon(picture));
    QPushButton* b = d->CommandCtl.load(2);
    EXPECT_EQ(b->text(), QStringLiteral("Go"));
    EXPECT_FALSE(b->icon().isNull());
    TestEnv::answer(QStringLiteral("Not ProgrammedfrmToolsCommandCtl_Click2"), QStringLiteral("OK"));
    b->click();
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(d->CommandCtl(0)->isEnabled());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(d->Controls.count(), controls + 4);

    const auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { d->Label(2); }), 340);
    EXPECT_EQ(number([&] { d->Label.load(3); }), 360);
    delete d.data();
}

#include "frmToolsTest.moc"
