#include "files/PendingFixture.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "core/cSessionOptions.h"
#include "support/LayoutCheck.h"
#include "ui/FormsDirectory.h"
#include "ui/windows/frmPending.h"
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

// The window that deletes for good: each of its bar buttons shows its whole caption with its
// picture beside it, at both screen sizes.
TEST(WindowLayout, PendingDeletesBarButtonsShowTheirCaptions) {
    PendingFixture f;
    cZappedFiles::current(&f.list);
    f.list.loadSavedZappedFiles();
    cKeepers keepers{QStringLiteral("/nonexistent-root")};
    ScopedPublish<cKeepers> keepersPublished{&keepers};
    cSessionOptions options;
    options.ShowExplorerMenu(true);
    ScopedPublish<cSessionOptions> optionsPublished{&options};
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    ScopedPublish<cFormUtil> formUtilPublished{&formUtil};
    ASSERT_TRUE(f.list.zapFile(f.dir.file("a.txt", "a"), QStringLiteral("Manual Delete"), QString()));
    f.list.persistZappedFiles();
    QPointer<frmPending> w = new frmPending;
    w->prepare(QStringLiteral("Show Pending Deletes"));
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        w->show();
        w->resize(size);
        QApplication::processEvents();
        QStringList buttons;
        for (const QString& o : LayoutCheck::offences(w, QStringLiteral("Pending Deletes")))
            if (o.contains(QLatin1String("QBarButton"))) buttons << o;
        EXPECT_TRUE(buttons.isEmpty()) << size.width() << "x" << size.height() << ":\n"
                                       << buttons.join(QLatin1Char('\n')).toStdString();
    }
    delete w.data();
    cZappedFiles::current(nullptr);
}
