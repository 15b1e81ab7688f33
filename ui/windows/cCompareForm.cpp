/*
 * Shows the result of a byte comparison in a generic window and refills that window when the base
 * file or the dump position changes. passFile, baseFile and baseHexPoint each change m_compare
 * first and then call showForm, which reads the entries back through AddGridData. showForm opens a
 * window for the request "NEW" or when none is left, and otherwise fills the one it has.
 * askforContentBase waits in place for a tools dialog to go. Window, owner and dialog are held as
 * QPointer, so each becomes null by itself once the widget is destroyed.
 */
#include "ui/windows/cCompareForm.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/WorkGuard.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "ui/OwnerLink.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include "ui/tools/frmTools.h"
#include <algorithm>
#include <QHeaderView>

namespace cCompareFormParts {
// Four dump lines per file; the header keeps one line. A fixed header row is the grid's heading,
// not a section, so the sections shift when the row becomes fixed: set again after that.
void fileRowHeights(GridView* g) {
    // Sections count from the first row that is not fixed. With four rows and one of them fixed,
    // rows 1 to 3 are sections 0 to 2 and each becomes 4 * h high. With none fixed, section 0 is
    // the heading and keeps h, and the files are sections 1 to 3.
    QHeaderView* rows = g->verticalHeader();
    const int h = rows->defaultSectionSize();
    const int fixed = g->FixedRows();
    if (fixed == 0 && g->Rows() > 0) rows->resizeSection(0, h);
    for (int r = std::max(fixed, 1); r < g->Rows(); ++r) rows->resizeSection(r - fixed, 4 * h);
}
}
using namespace cCompareFormParts;

cCompareForm::cCompareForm() : PaneTool(QStringLiteral("cCompareForm")) {}

cCompareForm::~cCompareForm() {
    // deleteLater keeps the window until control is back in the event loop, so this object may be
    // destroyed from a call that began in the window.
    if (m_window) m_window->deleteLater();
}

void cCompareForm::passFile(const QStringList& names, const QString& request) {
    Proc p(className() + QStringLiteral("passFile"));
    // The names are const, so a copy is trimmed. The loop takes all empty names off the end: "a",
    // "b", "" leaves two files. An empty name between two others stays.
    QStringList files = names;
    while (!files.isEmpty() && files.constLast().isEmpty()) files.removeLast();
    p.step(1, [&] {
        m_compare.passFile(files);
        traceContentReads();
    });
    p.step(2, [&] { showForm(request); });
}

// One line per file whose dump was read, as each content read records it.
void cCompareForm::traceContentReads() const {
    for (const ByteCompare::Entry& e : m_compare.entries())
        traceLine(className() + QStringLiteral("getContent:") + e.folderPath + e.fileName + QStringLiteral(" At ") +
                  QString::number(m_compare.baseHexPoint()));
}

// "OLD" asks for a refill of the open window. If that window is gone, showForm treats the request
// like "NEW" and opens another.
void cCompareForm::baseFile(qint32 row) {
    m_compare.setBaseFile(row);
    showForm(QStringLiteral("OLD"));
}

void cCompareForm::baseHexPoint(qint32 position) {
    // The position must be set before the trace, which writes the position held by m_compare next
    // to each file.
    m_compare.setBaseHexPoint(position);
    traceContentReads();
    showForm(QStringLiteral("OLD"));
}

void cCompareForm::setBase(int index) {
    m_compare.setBaseHexPoint(1);
    m_compare.setBaseFile(index);
}

// Returns false only where a window captioned "Compare" is open; m_window is then left as it was.
// In the other case the previous window is unloaded and a new one takes its place, not yet
// visible: showForm shows it once it is designed.
bool cCompareForm::openWindow() {
    cUtil* util = ProcessContext::util();
    bool cascade = false;
    qint32 left = 0, top = 0;
    if (util && util->is_A_GenericLoaded()) {
        // A window captioned exactly "Compare" stands for an open comparison: nothing is shown.
        // Ours is captioned "Compare Files", so it never blocks a comparison of its own.
        if (const cFormUtil* forms = ProcessContext::formUtil(); forms && forms->isSpecificGenericLoaded(QStringLiteral("Compare"))) {
            traceLine(className() + QStringLiteral("showForm: a window captioned Compare is open; nothing shown"));
            return false;
        }
        top = util->largestPositionOfGeneric(left);
        cascade = true;
    }
    if (m_window) {
        // m_window is emptied before Unload, so that code run by the unloading finds windowOpen()
        // already false. The local pointer keeps the old window reachable for the call.
        QPointer<frmGeneric> old = m_window;
        m_window = nullptr;
        old->Unload();
    }
    m_window = new frmGeneric;
    m_window->Tag(QStringLiteral("Compare"));
    m_window->Caption(QStringLiteral("Compare Files"));
    // The window's closing tells its owner, which drops this object.
    if (OwnerLink::offersHandle(m_owner)) m_window->myDaddy(m_owner);
    FormHost* main = FormHost::main();
    const QWidget* mainWidget = dynamic_cast<const QWidget*>(main);
    // Without a main window, 15000 twips stand in for its width, which makes the new window 14000
    // wide. The height is the window's own. In a cascade, a left of 1000 and a top of 2500 place
    // it at 1500, 3000.
    const int innerWidth = mainWidget ? pixelsToTwips(mainWidget->width()) : 15000;
    const int height = twipsOf(m_window).height();
    if (cascade)
        moveTw(m_window, left + 500, top + 500, innerWidth - 1000, height);
    else
        moveTw(m_window, 500, 2000, innerWidth - 1000, height);
    return true;
}

// The steps build on each other: open, design, empty the grid, show, fill, fix the heading, then
// size and select. The pointer shape goes back to the default at the end, and also where
// openWindow declined to open.
void cCompareForm::showForm(const QString& how) {
    Proc p(className() + QStringLiteral("showForm:") + how);
    const bool fresh = how == QLatin1String("NEW") || !m_window;
    bool opened = true;
    if (fresh && !p.step(1, [&] { opened = openWindow(); })) return;
    if (!opened || !m_window) {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        return;
    }
    GridView* g = m_window->Grid(0);
    p.step(3, [&] {
        m_window->QlblSelected->setText(QStringLiteral("Compare File Results"));
        m_window->QlblProgramStatus->setText(QStringLiteral("Comparison Results"));
        m_window->DesignForm(QStringLiteral("Compare"));
    });
    p.step(4, [&] {
        g->Redraw(0);
        g->Cols(7);
        // The grid starts with no rows, so the heading that AddGridData adds first becomes row 0,
        // the one fixed in step 7.
        g->Rows(0);
        g->FixedCols(1);
        g->setVisible(true);
    });
    p.step(5, [&] { m_window->show(); });
    p.step(6, [&] { AddGridData(g); });
    p.step(7, [&] {
        // The heading can be fixed only once it exists, hence after the filling. Fixing it moves
        // each file down one section, so the heights AddGridData set no longer fit.
        g->FixedRows(1);
        fileRowHeights(g);
    });
    // Column sizing and the first selection belong to a new window; a refill after a new base or
    // position skips both. A comparison without files has the heading alone, and then no row is
    // selected.
    if (fresh) {
        p.step(8, [&] {
            g->AutoSize(0, 6);
            if (g->Rows() > 1) g->Select(1, 0, 1, 0);
        });
    }
    p.step(9, [&] {
        g->Editable(2);
        g->Redraw(2);
        m_window->setVisible(true);
    });
    p.step(10, [&] {
        const QList<ByteCompare::Entry>& e = m_compare.entries();
        const QString first = e.isEmpty() ? QString() : e.first().folderPath + e.first().fileName;
        m_window->setTreeViewMenus(first, QString(), g->SelectedRows());
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}


// Entry i lands in grid row i + 1, below the heading, and shows i + 1 as its number. The grid is
// rebuilt from m_compare as a whole, so no tick or text of an earlier filling is carried over.
void cCompareForm::AddGridData(GridView* g) {
    g->Clear();
    g->AddItem(QStringList{QStringLiteral("#"), QStringLiteral("Compare"), QStringLiteral("Base"), QStringLiteral("File Name"),
                           QStringLiteral("Folder Path"), QStringLiteral("Size"), QStringLiteral("Content")}
                   .join(QLatin1Char('\t')));
    g->ColAlignment(2, GridView::AlignCenter);
    g->ColDataType(2, GridView::TypeBoolean);
    // The content is four dump lines, each row four lines high to show them.
    g->ColLines(6, true);
    const QList<ByteCompare::Entry>& entries = m_compare.entries();
    for (int i = 0; i < entries.size(); ++i) {
        const ByteCompare::Entry& e = entries[i];
        QString content = e.content;
        // Only the last line break goes: "a\r\nb\r\n" becomes "a\r\nb". Left in, it would add an
        // empty line below the four the row has room for.
        if (content.endsWith(QStringLiteral("\r\n"))) content.chop(2);
        g->AddCells(QStringList{QString::number(i + 1), ByteCompare::resultText(e.result),
                                e.result == ByteCompare::kBaseFile ? QStringLiteral("True") : QStringLiteral("False"), e.fileName,
                                e.folderPath, Format::thousands(e.size), content});
    }
    fileRowHeights(g);
}

void cCompareForm::askforContentBase() {
    // The window may be closed while the dialog waits; the object lives until the wait is over.
    WorkGuard work(this);
    Proc p(className() + QStringLiteral("askforContentBase"));
    FormHost* host = FormHost::main();
    auto* main = dynamic_cast<QWidget*>(host);
    auto* dialog = new frmTools;
    // The wait below ends when this member is null. That happens when the dialog is destroyed or
    // when killSetHexBase empties it, so after Show the dialog is reached through the member and
    // not through the local pointer.
    m_positionDialog = dialog;
    const QString caption = QStringLiteral("Set Base for Content");
    dialog->Tag(caption);
    if (main) dialog->myDaddy(main);
    dialog->buildContentBase(QString::number(m_compare.baseHexPoint()));
    dialog->DesignForm(caption);
    QList<QWidget*> disabled;
    if (host && host->Qmatte) {
        host->Qmatte->setEnabled(false);
        disabled << host->Qmatte;
    }
    if (m_positionDialog) m_positionDialog->Show(main);
    ToolsDialogWait::wait(m_positionDialog, [this] { return m_positionDialog.isNull(); }, disabled, caption);
    m_positionDialog = nullptr;
}

// The window is let go first, with the member emptied before Unload as in openWindow. The base
// class clears its part last.
void cCompareForm::clearClass() {
    Proc p(className() + QStringLiteral("clearClass"));
    if (m_window) {
        QPointer<frmGeneric> w = m_window;
        m_window = nullptr;
        w->Unload();
    }
    m_owner = nullptr;
    PaneTool::clearClass();
}
