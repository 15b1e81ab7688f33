// The export's windows: the text display (bounded, read-only, replaced by the next one)
// and the XML outline (replaced by the next one).
#include "support/GenericShellFixture.h"
#include "support/WaitFor.h"
#include <QWindow>
#include "files/export/cExport.h"
#include "ui/controls/Twips.h"
#include "ui/windows/ExportWindows.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/FormsDirectory.h"
#include "core/cFormUtil.h"
#include "support/ProcessContextOverride.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/generic/frmGeneric.h"

// Shows exported files through ExportWindows and checks the resulting windows' text, place, menus
// and ownership. A show call makes a window that is read back with textWindow() or xmlWindow(); a
// later show on the same object replaces it, while a second ExportWindows keeps its own. The tests
// hold windows in QPointers, which turn null on destruction, and wait for that because the
// deletion may come only after the call returns. The GenericShellEnv is declared first so that it
// outlives everything opened under it.
TEST(ExportWindows, TextDisplayIsBoundedReadOnlyAndReplaced) {
    GenericShellEnv env;
    // Adds 63-byte lines until the text is 1 to 63 bytes past the limit, so the display has to cut
    // it.
    QByteArray lines;
    while (lines.size() <= ExportWindows::kTextLimit) lines += QByteArray(62, 'x') + "\n";
    const QString big = env.dir.file("big.csv", lines);
    const QString small = env.dir.file("EXPORTED.CSV", "\"a\"\r\n\r\n");
    ExportWindows windows;
    windows.showTextFile(big);
    QPointer<frmGeneric> first = windows.textWindow();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Caption(), QStringLiteral("Text Display"));
    EXPECT_EQ(first->assignedFile, QStringLiteral("big.csv"));
    EXPECT_EQ(first->assignedPath, env.dir.path() + QLatin1Char('/'));
    // The file is plain ASCII with bare line feeds, so one byte is one character and the limit can
    // be compared exactly.
    EXPECT_EQ(first->RTF(0)->toPlainText().size(), ExportWindows::kTextLimit);
    EXPECT_TRUE(first->RTF(0)->isReadOnly());
    EXPECT_EQ(twipsOf(first), QRect(2500, 2000, 8000, 8000));
    windows.showTextFile(small);
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));
    QPointer<frmGeneric> second = windows.textWindow();
    ASSERT_TRUE(second);
    // Each CR LF pair reads back as a single line feed: the file's seven characters become five.
    EXPECT_EQ(second->RTF(0)->toPlainText(), QStringLiteral("\"a\"\n\n"));
    second->Unload();
    EXPECT_TRUE(waitFor([&] { return second.isNull(); }));
}

TEST(ExportWindows, ASecondXmlOutlineClosesTheFirst) {
    GenericShellEnv env;
    const QString xml = env.dir.file("EXPORTED.XML", "<?xml version='1.0'?>\r\n<QueryResult>\r\n</QueryResult>\r\n");
    ExportWindows windows;
    windows.showXmlOutline(xml);
    QPointer<frmGeneric> first = windows.xmlWindow();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Tag(), QStringLiteral("Outline View of XML File"));
    EXPECT_EQ(first->assignedFile, QStringLiteral("EXPORTED.XML"));
    // The same path again: the first outline has to go even though the file has not changed.
    windows.showXmlOutline(xml);
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));
    QPointer<frmGeneric> second = windows.xmlWindow();
    ASSERT_TRUE(second);
    second->Unload();
    EXPECT_TRUE(waitFor([&] { return second.isNull(); }));
}

// The text display's bar buttons, menus and panels: the operations open, no navigation.
TEST(ExportWindows, TextDisplayBarAndMenus) {
    GenericShellEnv env;
    const QString csv = env.dir.file("EXPORTED.CSV", "\"a\"\r\n\r\n");
    ExportWindows first;
    first.showTextFile(csv);
    frmGeneric* w = first.textWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(twipsOf(w), QRect(2500, 2000, 8000, 8000));
    QStringList buttons;
    // ubound() is the last index itself, hence <=, and exists() skips gaps in the array.
    // isVisibleTo(w) asks whether the button would show along with w, whether or not w is on
    // screen.
    for (int i = 0; i <= w->QBarButton.ubound(); ++i)
        if (w->QBarButton.exists(i) && w->QBarButton.at(i)->isVisibleTo(w))
            buttons << w->QBarButton.at(i)->Caption() + QLatin1Char('@') +
                           QString::number(twipsOf(w->QBarButton.at(i)).top());
    EXPECT_TRUE(buttons.contains(QStringLiteral("Print Text@600"))) << buttons.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Set Display Font@1000"))) << buttons.join(QLatin1Char(' ')).toStdString();
    // A menu's own visibility only tells whether it is popped up; its action tells whether it is
    // offered.
    EXPECT_FALSE(w->QGenericMenu[3]->menuAction()->isVisible());
    EXPECT_TRUE(w->QGenericMenu[1]->menuAction()->isVisible());
    ASSERT_TRUE(w->QShortcutBar->hasGroup(QStringLiteral("GENOPERATIONS")));
    EXPECT_TRUE(w->QShortcutBar->Group(QStringLiteral("GENOPERATIONS"))->isOpen());

    QPointer<frmGeneric> a = first.textWindow();
    a->Unload();
    EXPECT_TRUE(waitFor([&] { return a.isNull(); }));
}

// The export object's owner window owns its XML outline until the object is cleared.
TEST(ExportWindows, XmlOutlineOwnedByTheExportsOwnerWindow) {
    GenericShellEnv env;
    const QString xml = env.dir.file("EXPORTED.XML", "<?xml version='1.0'?>\r\n<QueryResult>\r\n</QueryResult>\r\n");
    auto host = std::make_unique<ExportWindows>();
    // Taken before the move below, which leaves host empty; it stays usable as long as exporter
    // keeps the object.
    ExportWindows* windows = host.get();
    cExport exporter(std::move(host));
    QWidget owner;
    // Showing the owner creates its native window; without it windowHandle() would be null and the
    // parent comparison would prove nothing.
    owner.show();
    exporter.classOwnedByForm(&owner);
    windows->showXmlOutline(xml);
    QPointer<frmGeneric> owned = windows->xmlWindow();
    ASSERT_TRUE(owned && owned->windowHandle());
    EXPECT_EQ(owned->windowHandle()->transientParent(), owner.windowHandle());
    exporter.clearClass();
    windows->showXmlOutline(xml);
    // Without an owner of its own the main window owns it, so it stays in front of it.
    QPointer<frmGeneric> unowned = windows->xmlWindow();
    ASSERT_TRUE(unowned && unowned->windowHandle());
    auto* main = dynamic_cast<QWidget*>(FormHost::main());
    ASSERT_TRUE(main);
    EXPECT_EQ(unowned->windowHandle()->transientParent(), main->windowHandle());
    unowned->Unload();
    EXPECT_TRUE(waitFor([&] { return owned.isNull() && unowned.isNull(); }));
}

// Another export's display opens 500 twips right of and below the window the window list
// reports; each export keeps its own display.
TEST(ExportWindows, TextDisplayCascadesFromAnOpenOne) {
    GenericShellEnv env;
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    // Published before the first show. The locals are declared in order of dependence, so the
    // publication ends before formUtil and forms are destroyed.
    ScopedPublish<cFormUtil> publishFormUtil{&formUtil};
    const QString csv = env.dir.file("EXPORTED.CSV", "\"a\"\r\n\r\n");
    // Two objects are needed, since a second show on one of them would replace the window instead
    // of cascading.
    ExportWindows first, second;
    first.showTextFile(csv);
    QPointer<frmGeneric> a = first.textWindow();
    ASSERT_TRUE(a);
    EXPECT_EQ(twipsOf(a), QRect(2500, 2000, 8000, 8000));
    second.showTextFile(csv);
    QPointer<frmGeneric> b = second.textWindow();
    ASSERT_TRUE(b);
    ASSERT_TRUE(a);
    // With the first window at 2500, 2000 the second belongs at 3000, 2500, at the same size.
    EXPECT_EQ(twipsOf(b), QRect(Forms::Left(a) + 500, Forms::Top(a) + 500, 8000, 8000));
    // Compares the measured places as well, so the cascade does not rest on what Forms::Left
    // reports.
    EXPECT_GT(twipsOf(b).left(), twipsOf(a).left() + 400);
    a->Unload();
    b->Unload();
    EXPECT_TRUE(waitFor([&] { return a.isNull() && b.isNull(); }));
}
