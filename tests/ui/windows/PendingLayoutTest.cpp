#include "files/PendingFixture.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "core/cSessionOptions.h"
#include "support/LayoutCheck.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/windows/frmPending.h"
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace PendingLayoutTestParts {
// The pending-deletes window over a list of one file, with the left bar, shown.
struct PendingWindow {
    explicit PendingWindow(const QString& file) {
        cZappedFiles::current(&f.list);
        f.list.loadSavedZappedFiles();
        options.ShowExplorerMenu(true);
        EXPECT_TRUE(f.list.zapFile(f.dir.file(file, "a"), QStringLiteral("Manual Delete"), QString()));
        f.list.persistZappedFiles();
        w = new frmPending;
        w->prepare(QStringLiteral("Show Pending Deletes"));
        w->show();
        QApplication::processEvents();
    }
    ~PendingWindow() {
        delete w.data();
        cZappedFiles::current(nullptr);
    }
    PendingWindow(const PendingWindow&) = delete;  // deletes its window once
    PendingWindow& operator=(const PendingWindow&) = delete;

    PendingFixture f;
    cKeepers keepers{QStringLiteral("/nonexistent-root")};
    ScopedPublish<cKeepers> keepersPublished{&keepers};
    cSessionOptions options;
    ScopedPublish<cSessionOptions> optionsPublished{&options};
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    ScopedPublish<cFormUtil> formUtilPublished{&formUtil};
    QPointer<frmPending> w;
};
}  // namespace PendingLayoutTestParts
using namespace PendingLayoutTestParts;

// The window that deletes for good: each of its bar buttons shows its whole caption with its
// picture beside it, at both screen sizes.
TEST(WindowLayout, PendingDeletesBarButtonsShowTheirCaptions) {
    PendingWindow pending(QStringLiteral("a.txt"));
    frmPending* w = pending.w;
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        w->resize(size);
        QApplication::processEvents();
        QStringList buttons;
        for (const QString& o : LayoutCheck::offences(w, QStringLiteral("Pending Deletes")))
            if (o.contains(QLatin1String("QBarButton"))) buttons << o;
        EXPECT_TRUE(buttons.isEmpty()) << size.width() << "x" << size.height() << ":\n"
                                       << buttons.join(QLatin1Char('\n')).toStdString();
    }
}

// The window at the smallest size it lets the user give it, with its left bar, shows every
// caption and the headings of its columns through "Folder Path" whole.
TEST(WindowLayout, PendingDeletesAtItsSmallestSize) {
    PendingWindow pending(QStringLiteral("a folder with a longer name/a.txt"));
    frmPending* w = pending.w;
    // As small as the window lets a window manager make it.
    w->resize(w->minimumSize());
    QApplication::processEvents();
    ASSERT_GT(w->minimumWidth(), 300);
    if (qEnvironmentVariableIsSet("KAVRIX_SHOTS_DIR"))
        LayoutCheck::shot(w, qEnvironmentVariable("KAVRIX_SHOTS_DIR"), QStringLiteral("Pending Deletes at its smallest size"));
    QStringList found = LayoutCheck::offences(w, QStringLiteral("Pending Deletes"));
    // The bar's open group, Management, shows its nine buttons whole without scrolling.
    QStringList shown;
    for (PowerButton* b : w->findChildren<PowerButton*>(QStringLiteral("QBarButton"))) {
        auto* area = qobject_cast<QScrollArea*>(b->parentWidget()->parentWidget()->parentWidget());
        if (!b->isVisible() || !area) continue;
        if (area->viewport()->rect().contains(QRect(b->mapTo(area->viewport(), QPoint(0, 0)), b->size()))) shown << b->Caption();
    }
    EXPECT_EQ(shown.size(), 9) << shown.join(QStringLiteral(", ")).toStdString();
    const QRect path = w->Grid->visualRect(w->Grid->model()->index(0, 3));
    if (!w->Grid->viewport()->rect().contains(path.adjusted(0, 0, -1, 0)))
        found << QStringLiteral("the \"Folder Path\" column out of view: ") + QString::number(path.right()) + QStringLiteral(" of ") +
                     QString::number(w->Grid->viewport()->width());
    EXPECT_TRUE(found.isEmpty()) << w->width() << "x" << w->height() << ":\n" << found.join(QLatin1Char('\n')).toStdString();
}
