// "Compare Files bit by bit" of a generic window's list: the selected rows go through the shared
// launcher to a comparison of its own, held for that window; an open window captioned exactly
// "Compare" keeps a new comparison from showing.
#include "shell/PanelFixture.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "ui/Forms.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/generic/frmGeneric.h"
#include <QPointer>

namespace ByteCompareHandOffParts {
class ByteCompareHandOffTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The shared launchers, as the program's start-up makes them.
        ProcessObjects::instance().sharedFunctions = std::make_shared<cSharedFunctions>();
    }
    void TearDown() override {
        for (QPointer<frmGeneric>& w : windows)
            if (w) delete w.data();
        PanelTest::TearDown();
    }
    // A "Listing of Files" window over the given files of one folder, all rows selected.
    frmGeneric* listing(const QString& folder, const QStringList& files) {
        const QString mode = QStringLiteral("Listing of Files");
        auto* list = new frmGeneric;
        windows << list;
        list->Tag(mode);
        list->Caption(mode);
        list->noShowMe(true);
        list->DesignForm(mode);
        GridView* g = list->Grid(0);
        g->Rows(0);
        g->Cols(10);
        g->AddItem(QStringLiteral("#\tFile Name\tFolder Path\tExtension\tFile Type\tSize\tModified\tAccessed\tCreated\tAttributes"));
        for (int i = 0; i < files.size(); ++i)
            g->AddItem(QString::number(i + 1) + QLatin1Char('\t') + files[i] + QLatin1Char('\t') + folder + QStringLiteral("\t.bin\t\t0\t\t\t\t"));
        g->FixedRows(1);
        g->Row(1);
        g->Select(1, 0, files.size(), 9);
        return list;
    }
    QList<frmGeneric*> compareWindows() const {
        QList<frmGeneric*> out;
        for (QWidget* w : Forms::all())
            if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Tag() == QLatin1String("Compare")) out << g;
        return out;
    }
    TestDir dir;
    QList<QPointer<frmGeneric>> windows;
    // The loaded windows as the program's form services see them.
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    cUtil util{&forms};
    ScopedPublish<cFormUtil> formUtilPublished{&formUtil};
    ScopedPublish<cUtil> utilPublished{&util};
};
}
using namespace ByteCompareHandOffParts;

TEST_F(ByteCompareHandOffTest, GenericListComparesThroughTheSharedLauncher) {
    dir.file("cmp/a.bin", "same bytes");
    dir.file("cmp/b.bin", "same bytes");
    dir.file("cmp/c.bin", "same bytez");
    frmGeneric* list = listing(dir.path("cmp"), {"a.bin", "b.bin", "c.bin"});
    list->genericMenuClick(QStringLiteral("Compare Files bit by bit"));
    QApplication::processEvents();

    QList<frmGeneric*> shown = compareWindows();
    ASSERT_EQ(shown.size(), 1);
    frmGeneric* w = shown.first();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Compare Files"));
    GridView* g = w->Grid(0);
    ASSERT_EQ(g->Rows(), 4);
    QStringList cells;
    for (int r = 1; r < g->Rows(); ++r) cells << g->TextMatrix(r, 3) + "|" + g->TextMatrix(r, 1);
    EXPECT_EQ(cells, (QStringList{"a.bin|Base File", "b.bin|Identical", "c.bin|At Pos 10"}));
    EXPECT_TRUE(trace().contains(QStringLiteral("cCompareFormgetContent:") + dir.path("cmp/c.bin") + QStringLiteral(" At 1")));

    // Asked again, the window's comparison is replaced: the old one goes with its window.
    list->genericMenuClick(QStringLiteral("Compare Files bit by bit"));
    // Closed during a pass of the message loop, it goes once control is back in the event loop.
    QApplication::processEvents();
    EXPECT_EQ(compareWindows().size(), 1);

    // With a window captioned exactly "Compare" open, a new comparison shows nothing.
    for (frmGeneric* c : compareWindows()) c->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(compareWindows().isEmpty());
    frmGeneric* other = listing(dir.path("cmp"), {"a.bin", "c.bin"});
    other->Caption(QStringLiteral("Compare"));
    other->show();
    list->genericMenuClick(QStringLiteral("Compare Files bit by bit"));
    QApplication::processEvents();
    EXPECT_TRUE(compareWindows().isEmpty());
    EXPECT_TRUE(trace().contains(QStringLiteral("a window captioned Compare is open; nothing shown")));
}
