// The text viewer's windows: placement, the one "Text Display" window, criteria windows, the
// reload, rich text and the bound of a large file.
#include "support/GenericShellFixture.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "ui/controls/AutoLabel.h"
#include "ui/FormsDirectory.h"
#include "ui/viewers/cTextViewer.h"
#include "ui/controls/PowerButton.h"
#include <QAction>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>
#include <unistd.h>

namespace TextViewerTestParts {
struct TextForms {
    FormsDirectory directory;
    cUtil util{&directory};
    ScopedPublish<cUtil> publishUtil{&util};
    cFormUtil forms{&directory};
    ScopedPublish<cFormUtil> publishForms{&forms};
};
}  // namespace TextViewerTestParts
using namespace TextViewerTestParts;

TEST(TextViewer, WindowsCriteriaAndReload) {
    GenericShellEnv env;
    TextForms forms;
    env.dir.file("a.txt", "plain");
    env.dir.file("c.rtf", "{\\rtf1 {\\b strong} text}");
    cTextViewer text;
    text.fileName(QStringLiteral("a.txt"));
    text.pathName(env.dir.path() + QLatin1Char('/'));
    ASSERT_TRUE(text.showText(QStringLiteral("NEW")));
    QPointer<frmGeneric> first = text.genericWindow();
    ASSERT_TRUE(first);
    // The first viewer window with no other open: the default rectangle.
    EXPECT_EQ(Forms::Left(first), 2000);
    EXPECT_EQ(Forms::Top(first), 2000);
    EXPECT_EQ(Forms::Width(first), 8000);
    EXPECT_EQ(Forms::Height(first), 8000);
    EXPECT_EQ(first->Caption(), QStringLiteral("Text Display"));
    EXPECT_TRUE(first->QGenericMenu[3]->menuAction()->isVisible());

    // Declined while "Text Display" is open, for new and criteria windows alike.
    cTextViewer other;
    other.fileName(QStringLiteral("a.txt"));
    other.pathName(env.dir.path() + QLatin1Char('/'));
    other.showText(QStringLiteral("NEW"));
    other.showText(QStringLiteral("SEARCHCRITERIA"));
    EXPECT_FALSE(other.windowOpen());
    // "OLD" without a window does nothing.
    other.showText(QStringLiteral("OLD"));
    EXPECT_FALSE(other.windowOpen());
    first->Unload();

    // Two criteria windows; the second cascades from the first; no Navigation menu.
    cTextViewer criteria;
    criteria.fileName(QStringLiteral("a.txt"));
    criteria.pathName(env.dir.path() + QLatin1Char('/'));
    criteria.showText(QStringLiteral("SEARCHCRITERIA"));
    QPointer<frmGeneric> c1 = criteria.genericWindow();
    ASSERT_TRUE(c1);
    criteria.showText(QStringLiteral("SEARCHCRITERIA"));
    QPointer<frmGeneric> c2 = criteria.genericWindow();
    ASSERT_TRUE(c2);
    EXPECT_NE(c1, c2);
    EXPECT_EQ(c2->Caption(), QStringLiteral("Current Search Criteria"));
    EXPECT_EQ(Forms::Top(c2), Forms::Top(c1) + 500);
    EXPECT_FALSE(c2->QGenericMenu[3]->menuAction()->isVisible());
    // A reload turns the Tag into "Text Display" and keeps the caption; rich text comes formatted.
    criteria.fileName(QStringLiteral("c.rtf"));
    criteria.showText(QStringLiteral("OLD"));
    EXPECT_EQ(c2->Tag(), QStringLiteral("Text Display"));
    EXPECT_EQ(c2->Caption(), QStringLiteral("Current Search Criteria"));
    QTextEdit* box = c2->RTF(0);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("strong text"));
    EXPECT_EQ(box->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(box->isReadOnly());

    // A large file: its first 8 MiB, with the note on the status line.
    const QString big = env.dir.file("big.log", QByteArray());
    ASSERT_EQ(::truncate(big.toLocal8Bit().constData(), 9LL << 20), 0);
    criteria.fileName(QStringLiteral("big.log"));
    criteria.showText(QStringLiteral("OLD"));
    EXPECT_TRUE(c2->QlblProgramStatus->Caption().contains(QStringLiteral("   [first 8,388,608 of 9,437,184 bytes shown]")));
    c1->Unload();
    c2->Unload();
}

// The Operations menu offers "Print Text" and "Set Display Font" and hides "Print File
// Information" with the left menu on or off; only with it on do the two bar buttons come.
TEST(TextViewer, OperationsMenuWithAndWithoutTheLeftMenu) {
    for (bool leftMenu : {true, false}) {
        SCOPED_TRACE(leftMenu);
        GenericShellEnv env(leftMenu);
        TextForms forms;
        env.dir.file("a.txt", "plain");
        cTextViewer text;
        text.fileName(QStringLiteral("a.txt"));
        text.pathName(env.dir.path() + QLatin1Char('/'));
        text.showText(QStringLiteral("NEW"));
        QPointer<frmGeneric> w = text.genericWindow();
        ASSERT_TRUE(w);
        QStringList offered;
        for (QAction* a : w->QGenericMenu[1]->actions())
            if (a->isVisible() && !a->isSeparator()) offered << a->text().remove(QLatin1Char('&'));
        EXPECT_EQ(offered, (QStringList{"Print Text", "Set Display Font"}));
        // The two are made in the operations panel (closed in the text window, whose navigation
        // panel is open).
        QStringList buttons;
        for (int i : w->QBarButton.indices())
            if (w->QBarButton(i)->parent() == w->QOutlookContainer(1)) buttons << w->QBarButton(i)->Caption();
        if (leftMenu) {
            EXPECT_EQ(buttons, (QStringList{"Print Text", "Set Display Font"}));
        } else {
            EXPECT_TRUE(buttons.isEmpty()) << buttons.join(QLatin1Char('|')).toStdString();
        }
        w->Unload();
    }
}

// A file the box cannot load (gone since it was listed, a folder) is the standard error box
// with its reason; after Ignore the window is made and shown all the same, its box empty. A reload
// of such a file says so too and leaves the box empty.
TEST(TextViewer, UnreadableFileIsAnErrorBoxAndIgnoreShowsTheWindow) {
    GenericShellEnv env;
    TextForms forms;
    env.dir.file("a.txt", "plain");
    env.dir.folder("sub");
    DialogService& dialogs = DialogService::instance();
    cTextViewer text;
    text.pathName(env.dir.path() + QLatin1Char('/'));
    text.fileName(QStringLiteral("gone.txt"));
    dialogs.clearHistory();
    dialogs.addAnswer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    text.showText(QStringLiteral("NEW"));
    EXPECT_TRUE(dialogs.unusedAnswers().isEmpty());
    ASSERT_EQ(dialogs.history().size(), 1);
    EXPECT_TRUE(dialogs.history().first().contains(env.dir.path("gone.txt"))) << dialogs.history().first().toStdString();
    QPointer<frmGeneric> w = text.genericWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Caption(), QStringLiteral("Text Display"));
    EXPECT_EQ(w->QlblSelected->Caption(), QStringLiteral("gone.txt"));
    EXPECT_TRUE(w->RTF(0)->toPlainText().isEmpty());

    text.fileName(QStringLiteral("a.txt"));
    text.showText(QStringLiteral("OLD"));
    EXPECT_EQ(w->RTF(0)->toPlainText(), QStringLiteral("plain"));
    dialogs.clearHistory();
    dialogs.addAnswer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    text.fileName(QStringLiteral("sub"));
    text.showText(QStringLiteral("OLD"));
    EXPECT_TRUE(dialogs.unusedAnswers().isEmpty());
    EXPECT_EQ(dialogs.history().size(), 1);
    EXPECT_EQ(w->QlblSelected->Caption(), QStringLiteral("sub"));
    EXPECT_TRUE(w->RTF(0)->toPlainText().isEmpty());
    w->Unload();
}
