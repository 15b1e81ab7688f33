// The generic window's list of a zip file's members and its XML and INI outlines.
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSplitFileName.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/VbColor.h"
#include "ui/controls/ZipMemberGrid.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "files/formats/IniOutline.h"
#include "files/formats/XmlOutline.h"

bool frmGeneric::loadDZipInfo() {
    cZipWork* zip = ProcessContext::zipWork();
    static cZipWork own;
    if (!zip) zip = &own;
    if (Tag() == QLatin1String("Zip File Viewer")) zip->ZIPFile(stamAddBackslash(assignedPath) + assignedFile);
    ZipMemberGrid grid(*Grid(0));
    return zip->loadGrid(grid);
}

namespace frmGenericOutlinesParts {

void info(const QString& text) {
    DialogService::instance().msgBox(text, Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
}

// The outline grid's header and settings, shared by both outlines.
void outlineGrid(frmGeneric& w, const QStringList& header) {
    GridView* g = w.Grid(0);
    g->Rows(1);
    g->Cols(int(header.size()));
    g->FixedRows(1);
    g->FixedCols(0);
    for (int c = 0; c < header.size(); ++c) g->TextMatrix(0, c, header[c]);
    g->OutlineBar(1);
    g->OutlineCol(0);
    g->Editable(0);
    const QRect banner = twipsOf(w.QpicBanner);
    const QRect at = twipsOf(g);
    moveTw(g, w.leftMenuWidth(), banner.top() + banner.height(), at.width(), at.height());
}

// The panes design their outline again for every row they move to: the window keeps one button.
void printButton(frmGeneric& w) {
    const cSessionOptions* options = ProcessContext::sessionOptions();
    if (!options || !options->ShowExplorerMenu()) return;
    const QString caption = QStringLiteral("Print File Information");
    for (int i : w.QBarButton.indices())
        if (i > 0 && w.QBarButton(i)->Caption() == caption) return;
    w.viewerBarButton(caption, QStringLiteral("printers2"), 600);
}

// A child outline window of the opening window for its current file; null for a zero-byte file.
frmGeneric* openChild(frmGeneric& opener, const QString& mode) {
    qint64 size = 0;
    cCommon::getTrueFileSize(opener.frmCurrentFile, size);
    if (size == 0) {
        info(QStringLiteral("File is zero bytes in length therefore it cannot be Displayed."));
        return nullptr;
    }
    auto* child = new frmGeneric;
    child->myDaddy(&opener);
    child->Tag(mode);
    child->Caption(mode);
    Forms::Move(child, Forms::Left(&opener) + 400, Forms::Top(&opener) + 400, 11000, 7000);
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), QStringLiteral("frmGeneric"));
    split.splitFullName(opener.frmCurrentFile);
    split.splitPath();
    child->QlblSelected->Caption(split.splitFullFileName());
    child->QlblProgramStatus->Caption(split.splitfullPathName());
    child->assignedPath = split.splitfullPathName();
    child->assignedFile = split.splitFullFileName();
    return child;
}

}  // namespace frmGenericOutlinesParts
using namespace frmGenericOutlinesParts;

void frmGeneric::designXMLForm() {
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    SetFormMenu();
    pic(0)->hide();
    outlineGrid(*this, {QStringLiteral("Tag"), QStringLiteral("Value")});
    const QString full = stamAddBackslash(assignedPath) + assignedFile;
    cSplitFileName split;
    split.splitFullName(full);
    split.splitPath();
    if (split.splitFileExt() != QLatin1String(".xml")) {
        formOK(false);
        ScreenPointer::set(ScreenPointer::Shape::Default);
        return;
    }
    const XmlOutline outline = XmlOutline::read(full);
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (outline.outcome == XmlOutline::Outcome::Refused) {
        info(outline.note == XmlOutline::Note::TooLarge
                 ? QStringLiteral("This file is too large to show as an outline.")
                 : QStringLiteral("This file cannot be displayed in this format. There may be something corrupted in the XML layout."));
        formOK(false);
        return;
    }
    GridView* g = Grid(0);
    g->Redraw(0);
    g->Rows(int(outline.rows.size()) + 1);
    int r = 1;
    for (const XmlOutline::Row& row : outline.rows) {
        g->TextMatrix(r, 0, row.tag);
        g->TextMatrix(r, 1, row.value);
        if (row.leaf) g->CellBackColor(r, 1, QColor(0xF0, 0xF0, 0xF0));
        g->IsSubtotal(r, true);
        g->RowOutlineLevel(r, row.level);
        ++r;
    }
    g->Redraw(1);
    g->AutoSize(0, 1, 200);
    if (outline.note == XmlOutline::Note::TooDeep) info(QStringLiteral("Syntax errors were found in the XML file."));
    if (outline.note == XmlOutline::Note::TooManyRows)
        QlblProgramStatus->Caption(QlblProgramStatus->Caption() + QStringLiteral("   [first 500,000 rows shown]"));
    printButton(*this);
    g->show();
}

void frmGeneric::designINIForm() {
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    SetFormMenu();
    pic(0)->hide();
    outlineGrid(*this, {QStringLiteral("Level"), QStringLiteral("Section"), QStringLiteral("Entry")});
    GridView* g = Grid(0);
    g->Redraw(0);
    const IniOutline outline = IniOutline::read(frmCurrentFile);
    g->Rows(int(outline.rows.size()) + 2);
    g->TextMatrix(1, 0, frmCurrentFile);
    g->IsSubtotal(1, true);
    g->RowOutlineLevel(1, 0);
    if (const cSessionOptions* options = ProcessContext::sessionOptions()) {
        VbColor::setBackColor(g, VbColor::toColor(options->backgroundRGB()));
        VbColor::setForeColor(g, VbColor::toColor(options->standardTextColor()));
    }
    g->CellFontBold(1, 0, true);
    int r = 2;
    for (const IniOutline::Row& row : outline.rows) {
        if (row.section) {
            g->TextMatrix(r, 0, row.name);
            g->IsSubtotal(r, true);
            g->RowOutlineLevel(r, 1);
            g->CellFontBold(r, 0, true);
        } else {
            g->TextMatrix(r, 1, row.name);
            g->TextMatrix(r, 2, row.value);
        }
        ++r;
    }
    g->Redraw(1);
    g->AutoSize(0, 2);
    if (outline.truncated)
        QlblProgramStatus->Caption(QlblProgramStatus->Caption() + QStringLiteral("   [first 1,000,000 rows shown]"));
    g->show();
    printButton(*this);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void frmGeneric::processXML() {
    Proc p(traceName(QStringLiteral("processXML")));
    frmGeneric* child = openChild(*this, QStringLiteral("Outline View of XML File"));
    if (!child) return;
    childWindow("xmlWindow", child);
    child->DesignForm(QStringLiteral("Outline View of XML File"));
    if (!child->formOK()) {
        childWindow("xmlWindow", nullptr);
        child->noShowMe(true);
        child->Unload();
        return;
    }
    child->show();
}

void frmGeneric::processINI() {
    Proc p(traceName(QStringLiteral("processINI")));
    frmGeneric* child = openChild(*this, QStringLiteral("Outline View of INI File"));
    if (!child) return;
    childWindow("iniWindow", child);
    child->DesignForm(QStringLiteral("Outline View of INI File"));
    child->show();
}
