// The XML and INI outline windows a generic window opens for its current file.
#include "support/GenericShellFixture.h"
#include "platform/DialogService.h"
#include "ui/Forms.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/generic/frmGeneric.h"

namespace OutlineWindowsTestParts {
// The window only gets the path, so the file need not exist; the gone.xml and gone.ini cases rely
// on that. The caller must Unload the window.
frmGeneric* opener(GenericShellEnv& env, const QString& file) {
    auto* w = new frmGeneric;
    w->Tag(QStringLiteral("Listing of Files"));
    w->Caption(QStringLiteral("Listing of Files"));
    w->frmCurrentFile = env.dir.path(file);
    return w;
}
int printButtons(frmGeneric& w) {
    int n = 0;
    // Index 0 of the button array is left out of the count. A second button with the same caption
    // would raise the result to 2, which is how a repeated design shows up.
    for (int i : w.QBarButton.indices())
        if (i > 0 && w.QBarButton(i)->Caption() == QLatin1String("Print File Information")) ++n;
    return n;
}
}  // namespace OutlineWindowsTestParts
using namespace OutlineWindowsTestParts;

// Every case runs the same path: queue the answer, open, process, then look the child up by its
// name. The four refused files must leave no child behind, whatever the reason for the refusal.
TEST(OutlineWindows, XmlOutlineShownRefusedOrNotMade) {
    GenericShellEnv env;
    // The extension is in capitals, so the outline must not depend on the case of the name. The
    // elements r, a and b give three rows under the header.
    env.dir.file("DATA.XML", R"(<r><a x="1"/><b>t</b></r>)");
    env.dir.file("style.xsl", "<r/>");
    // The element a is never closed, so the text is not well-formed XML and loading it has to
    // fail.
    env.dir.file("bad.xml", "<r><a></r>");
    env.dir.file("empty.xml", QByteArray());
    struct Case {
        const char* file;
        const char* box;  // the message shown, if any
        bool window;
    };
    const Case cases[] = {
        {"DATA.XML", nullptr, true},
        {"style.xsl", nullptr, false},
        {"bad.xml", "This file cannot be displayed in this format. There may be something corrupted in the XML layout.", false},
        {"empty.xml", "File is zero bytes in length therefore it cannot be Displayed.", false},
        // Gone since it was listed: past the size test, refused at loading.
        {"gone.xml", "This file cannot be displayed in this format. There may be something corrupted in the XML layout.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DialogService::instance().clearHistory();
        // The answer has to be queued before processXML, because the box comes up inside that
        // call. With no box expected nothing is queued, and the empty history checked below shows
        // that none appeared.
        if (c.box) DialogService::instance().addAnswer(QString::fromLatin1(c.box), QStringLiteral("OK"));
        frmGeneric* w = opener(env, QString::fromLatin1(c.file));
        Forms::Move(w, 1000, 1200, 6000, 5000);
        w->processXML();
        auto* child = qobject_cast<frmGeneric*>(w->childWindow("xmlWindow"));
        EXPECT_EQ(child != nullptr, c.window);
        // The style sheet is the silent refusal: neither a box nor a window. The other refused
        // files show exactly one box.
        EXPECT_EQ(DialogService::instance().history().size(), c.box ? 1 : 0);
        if (child) {
            // 400 twips right of and below its opener, 11000 by 7000; the file's name and folder.
            EXPECT_EQ(QRect(Forms::Left(child), Forms::Top(child), Forms::Width(child), Forms::Height(child)), QRect(1400, 1600, 11000, 7000));
            EXPECT_EQ(child->Caption(), QStringLiteral("Outline View of XML File"));
            EXPECT_EQ(child->QlblSelected->Caption().trimmed(), QString::fromLatin1(c.file));
            GridView* g = child->Grid(0);
            // Row 0 is the header, then r, a and b in document order. Row 2 is therefore a, with
            // its attribute x="1" in column 1, one outline level below the root. ASSERT stops here
            // because the cell checks need these rows.
            ASSERT_EQ(g->Rows(), 4);
            EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Tag"));
            EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("x=\"1\""));
            EXPECT_EQ(g->RowOutlineLevel(2), 1);
            // Row 3 is b and row 1 is r; the grey is checked on the first and must be absent from
            // the second.
            EXPECT_EQ(g->CellBackColor(3, 1), QColor(0xF0, 0xF0, 0xF0));
            EXPECT_NE(g->CellBackColor(1, 1), QColor(0xF0, 0xF0, 0xF0));
            // A pane designs its outline again on every row change: still one print button.
            for (int again = 0; again < 2; ++again) child->DesignForm(QStringLiteral("Outline View of XML File"));
            EXPECT_EQ(printButtons(*child), 1);
            // Closing the child tells the opener.
            child->close();
            EXPECT_FALSE(w->childWindow("xmlWindow"));
        }
        // Each pass unloads its opener, so the next case starts from a window without a child.
        w->Unload();
    }
}

// Three files take the three routes: one with entries gives a full outline, an empty one gives no
// window, and one that does not exist gives a window with only its name.
TEST(OutlineWindows, IniOutlineRowsAndZeroBytes) {
    GenericShellEnv env;
    // The colour holds red in its low byte, so 0x0000C0 is red 0xC0 with no green or blue; the
    // palette check below expects QColor(0xC0, 0, 0).
    env.options.standardTextColor(0x0000C0);  // a dark red
    // The entry top stands before any section, and the value of k contains an equals sign. Header,
    // file, top, Options and k make the five rows.
    env.dir.file("a.ini", "top=1\n[Options]\nk=v=w\n");
    env.dir.file("empty.ini", QByteArray());
    frmGeneric* w = opener(env, QStringLiteral("a.ini"));
    Forms::Move(w, 1000, 1200, 6000, 5000);
    w->processINI();
    auto* child = qobject_cast<frmGeneric*>(w->childWindow("iniWindow"));
    ASSERT_TRUE(child);
    EXPECT_EQ(QRect(Forms::Left(child), Forms::Top(child), Forms::Width(child), Forms::Height(child)), QRect(1400, 1600, 11000, 7000));
    EXPECT_EQ(child->Caption(), QStringLiteral("Outline View of INI File"));
    GridView* g = child->Grid(0);
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(1, 0), env.dir.path("a.ini"));
    EXPECT_TRUE(g->CellFontBold(1, 0));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("top"));
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("Options"));
    EXPECT_EQ(g->RowOutlineLevel(3), 1);
    // Only the first equals sign separates name and value, so k=v=w keeps v=w as its value.
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("v=w"));
    // The file and its sections are bold nodes; entries are plain rows.
    for (int row : {1, 3}) {
        EXPECT_TRUE(g->IsSubtotal(row)) << row;
        EXPECT_TRUE(g->CellFontBold(row, 0)) << row;
    }
    for (int row : {2, 4}) {
        EXPECT_FALSE(g->IsSubtotal(row)) << row;
        EXPECT_FALSE(g->CellFontBold(row, 1)) << row;
    }
    // The rows are written in the standard text colour of the options.
    EXPECT_EQ(g->palette().color(QPalette::Text), QColor(0xC0, 0, 0));
    // The palette alone does not prove that the cells are painted in that colour, so the drawn
    // pixels are examined too. The cell is cut to the image, which keeps every pixel read within
    // it.
    const QImage shot = g->viewport()->grab().toImage();
    const QRect cell = g->visualRect(g->model()->index(3, 2)) & shot.rect();
    // The limits leave room for glyph edges blended with the background: full text colour (192, 0,
    // 0) counts, while white fails on green and blue and black fails on red.
    int red = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (const QColor c(shot.pixel(x, y)); c.red() > 120 && c.green() < 70 && c.blue() < 70) ++red;
    EXPECT_GT(red, 0);
    for (int again = 0; again < 2; ++again) child->DesignForm(QStringLiteral("Outline View of INI File"));
    EXPECT_EQ(printButtons(*child), 1);
    w->Unload();

    DialogService::instance().addAnswer(QStringLiteral("File is zero bytes"), QStringLiteral("OK"));
    frmGeneric* zero = opener(env, QStringLiteral("empty.ini"));
    zero->processINI();
    EXPECT_FALSE(zero->childWindow("iniWindow"));
    zero->Unload();

    // A file gone since it was listed passes the size test: the header and its name alone.
    DialogService::instance().clearHistory();
    frmGeneric* gone = opener(env, QStringLiteral("gone.ini"));
    gone->processINI();
    // Despite its name this is the child for gone.ini, the file that does not exist; empty.ini got
    // no window above.
    auto* empty = qobject_cast<frmGeneric*>(gone->childWindow("iniWindow"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->Grid(0)->Rows(), 2);
    EXPECT_EQ(empty->Grid(0)->TextMatrix(1, 0), env.dir.path("gone.ini"));
    // Here the INI outline differs from the XML one, where a file that is gone brings up the
    // message about a corrupted layout.
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    gone->Unload();
}
