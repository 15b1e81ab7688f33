// The move/copy dialog's owner under a real window manager (openbox on a virtual screen): the unzip
// window the folder view opens brings the folder view, its owner, to the front when it closes,
// whichever window the manager would have given the focus back to. The check runs in a second run
// of this program on that screen; here it is passed over.
#include "FoundFilesFixture.h"
#include "core/ProcessContext.h"
#include "files/cZipWork.h"
#include "platform/ArchiveMaker.h"
#include "support/ManagedDisplay.h"
#include "support/ProcessContextOverride.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "ui/controls/PowerButton.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmMoveCopy.h"
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <optional>

class OwnerToFrontManaged : public FoundFilesPaneTest {
protected:
    void SetUp() override {
        FoundFilesPaneTest::SetUp();
        if (!ManagedDisplay::underManager()) GTEST_SKIP() << "run on a managed screen by OwnerToFrontManagedRun";
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(w)) g->close();
        QApplication::processEvents();
        FoundFilesPaneTest::TearDown();
    }
};

// While the unzip window waits, the user turns to another open window (the search criteria) and
// back, then presses Cancel Operation: the manager would give the focus back to that other window,
// and the closing brings the folder view to the front instead.
TEST_F(OwnerToFrontManaged, AClosedUnzipWindowBringsTheFolderViewToTheFront) {
    cZipWork zipWork;
    std::optional<ScopedPublish<cZipWork>> zipPublished;
    if (!ProcessContext::zipWork()) zipPublished.emplace(&zipWork);
    cZipWork::loadZipMessages();
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/pack.zip"), {ArchiveMaker::Member{"a.txt", "alpha"}}));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane && pane->grid());
    // The window that came up with a command and has the focus.
    auto cameUp = [](const QList<QPointer<QWidget>>& before, const char* tag) -> QPointer<frmGeneric> {
        QPointer<frmGeneric> found;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* g = qobject_cast<frmGeneric*>(w); g && !before.contains(w) && g->isVisible() && g->Tag() == QLatin1String(tag))
                        found = g;
                return found && QApplication::activeWindow() == found;
            },
            5000));
        return found && QApplication::activeWindow() == found ? found : QPointer<frmGeneric>();
    };
    auto windows = [] {
        QList<QPointer<QWidget>> out;
        for (QWidget* w : QApplication::topLevelWidgets()) out << w;
        return out;
    };
    QList<QPointer<QWidget>> before = windows();
    ASSERT_TRUE(trigger(*win, QStringLiteral("Show Search Criteria")));
    const QPointer<frmGeneric> criteria = cameUp(before, "Current Search Criteria");
    ASSERT_TRUE(criteria);
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == win.get(); }, 5000));
    before = windows();
    ASSERT_TRUE(trigger(*win, QStringLiteral("View Files by Folder")));
    const QPointer<frmGeneric> view = cameUp(before, "Folder View of Selected Files");
    ASSERT_TRUE(view);
    GridView* files = view->Grid(0);
    ASSERT_GE(files->Rows(), 2);
    ASSERT_EQ(files->TextMatrix(1, 1), QStringLiteral("pack.zip"));
    GridInput::click(*files, 1);

    // Each step once the one before has taken: the unzip window up with the focus, the criteria
    // window activated, the unzip window activated again, then its Cancel button.
    QPointer<frmMoveCopy> unzip;
    int step = 0;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!unzip)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmMoveCopy*>(w); d && d->isVisible()) unzip = d;
        if (!unzip || !criteria) return;
        QWidget* active = QApplication::activeWindow();
        if (step == 0 && active == unzip) {
            criteria->activateWindow();
            step = 1;
        } else if (step == 1 && active == criteria) {
            unzip->activateWindow();
            step = 2;
        } else if (step == 2 && active == unzip) {
            look.stop();
            for (PowerButton* b : unzip->findChildren<PowerButton*>())
                if (b->isVisible() && b->Caption() == QLatin1String("Cancel Operation")) QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    QObject guard;
    QTimer::singleShot(20000, &guard, [&] {
        if (unzip) unzip->close();
    });
    look.start();
    ASSERT_TRUE(trigger(*view, QStringLiteral("Unzip File")));
    look.stop();
    EXPECT_EQ(step, 2);
    ASSERT_TRUE(unzip.isNull() || !unzip->isVisible());
    // The manager has settled the focus: the folder view has it.
    QTest::qWait(500);
    const QWidget* active = QApplication::activeWindow();
    EXPECT_EQ(active, view.data()) << (active ? active->windowTitle().toStdString() : std::string("none"));
}

// The check above, run on a virtual screen under openbox; passed over where Xvfb, openbox or
// xprop is not installed.
TEST(OwnerToFrontManagedRun, UnderOpenbox) {
    if (ManagedDisplay::underManager()) GTEST_SKIP() << "the run on the managed screen";
    ManagedDisplay display;
    if (!display.ready()) GTEST_SKIP() << display.why().toStdString();
    QString output;
    EXPECT_EQ(display.runTests(QStringLiteral("OwnerToFrontManaged.*"), &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("SKIPPED"))) << output.toStdString();
}
