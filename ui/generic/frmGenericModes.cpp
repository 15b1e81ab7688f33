#include "ui/generic/frmGeneric.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "platform/Toolbox.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include <QLayout>
#include <QWindow>

namespace frmGenericModesParts {

using D = frmGeneric::Design;
using L = frmGeneric::Layout;
using R = frmGeneric::PicResize;
using P = frmGeneric::Plan;

// Every display mode, in dispatch order: how DesignForm builds it, whether it sets the menus
// itself, whether the common end shows it, the owner's kill member at close, its layout and
// picture-resize kinds and its row of the menu plan. Modes compare exactly, case counting.
constexpr frmGeneric::ModeRow kModes[] = {
    {"Outline View of XML File", D::Xml, false, false, "killXML", L::GridFill, R::FixThis, P::Outline},
    {"Outline View of INI File", D::Ini, false, false, "killINI", L::GridFill, R::FixThis, P::Outline},
    {"Folder View of Selected Files", D::FolderView, true, false, "killFileTree", L::FolderView, R::Nothing, P::FolderView},
    {"Special Grid of Exported Files", D::SpecialGrid, true, true, "killSpecialGrid", L::SpecialGrid, R::Nothing, P::SpecialGrid},
    {"Compare", D::Compare, false, false, "killCompare", L::GridFill, R::FixThis, P::Compare},
    {"Hex Dump", D::HexDump, true, true, "killHexDump", L::HexGrid, R::FixThis, P::InfoHex},
    {"Files in Selected Special Folder", D::SpecialFolder, true, true, "", L::SpecialFolder, R::SpecialFolderTree, P::SpecialFolder},
    {"Cabinet File Viewer", D::Cabinet, true, true, "killCabViewer", L::ViewerGrid, R::FixThis, P::Cabinet},
    {"Zip File Viewer", D::Zip, true, true, "killZipViewer", L::ViewerGrid, R::FixThis, P::Zip},
    {"Icon Viewer", D::Icon, true, true, "killIconViewer", L::NotProgrammed, R::FixThis, P::Other},
    {"Font Display", D::Font, true, true, "killFontDisplay", L::FontPic, R::Nothing, P::Other},
    {"File Information", D::MenusOnly, true, true, "KillFileInfo", L::InfoGrid, R::FixThis, P::InfoHex},
    {"Shortcut Information", D::MenusOnly, true, true, "KillFileInfo", L::InfoGrid, R::FixThis, P::Other},
    {"Image Display", D::Image, true, true, "killImageViewer", L::Image, R::RefreshImage, P::Image},
    {"Duplicate File Analysis and Suggestions", D::MenusOnly, true, false, "", L::Rtf, R::FixThis, P::Analysis},
    {"Current Search Criteria", D::MenusOnly, true, true, "killTextReader", L::RtfFont, R::FixThis, P::Other},
    {"Text Display", D::MenusOnly, true, true, "killTextReader", L::RtfFont, R::FixThis, P::Other},
    {"Older Files that will be Deleted", D::ListGrid, true, true, "killDeleteFilesList", L::ListGrid, R::FixThis, P::Older},
    {"Combined List of Duplicate Sets", D::ListGrid, true, true, "killDeleteFilesList", L::ListGrid, R::FixThis, P::Combined},
    {"Files Within Selected Folder", D::ListGrid, true, true, "killDeleteFilesInFolder", L::ListGrid, R::FixThis, P::FilesWithin},
    {"Listing of Files", D::ListGrid, true, true, "killMiscFileList", L::ListGrid, R::FixThis, P::Listing},
    {"Files that would be deleted on Selected Drive", D::ListGrid, true, true, "killListViewFilesList", L::ListGrid, R::FixThis,
     P::DriveList},
    {"PickFolders", D::PickFolders, true, true, "", L::PickPanel, R::Nothing, P::PickFolders},
};

// The list modes' grids as DesignForm leaves them for their creators.
struct ListSetup {
    const char* mode;
    int rows;
    int cols;
    bool selectionByMassDelete;
};
constexpr ListSetup kListSetups[] = {
    {"Older Files that will be Deleted", 0, 10, false},
    {"Combined List of Duplicate Sets", 0, 11, false},
    {"Files Within Selected Folder", 1, 10, true},
    {"Listing of Files", 1, 10, true},
    {"Files that would be deleted on Selected Drive", 0, 10, true},
};

}  // namespace frmGenericModesParts
using namespace frmGenericModesParts;

const frmGeneric::ModeRow* frmGeneric::modeRow(const QString& mode) {
    for (const ModeRow& r : kModes)
        if (mode == QLatin1String(r.mode)) return &r;
    return nullptr;
}

frmGeneric::Plan frmGeneric::planOf(const QString& mode) {
    const ModeRow* r = modeRow(mode);
    return r ? r->plan : Plan::Other;
}

void frmGeneric::DesignForm(const QString& mode) {
    const QString name = QStringLiteral("frmGeneric>") + Tag() + QStringLiteral("<DesignForm") + mode;
    ErrorPreset preset = ErrorPreset::standard();
    preset.quietNegative = true;
    Proc p(name, preset);
    p.skipRestOnceLeft();
    m_displayMode = mode;
    const ModeRow* row = modeRow(mode);
    const Design design = row ? row->design : Design::None;
    switch (design) {
    case Design::Xml:
        p.step(1, [&] { m_formOK = true; });
        p.step(2, [&] { designXMLForm(); });
        if (p.left()) return;
        if (!m_formOK) {
            m_menuClickBusy = false;
            return;
        }
        break;
    case Design::Ini:
        p.step(3, [&] {
            frmCurrentFile = stamAddBackslash(assignedPath) + assignedFile;
            designINIForm();
        });
        break;
    case Design::FolderView:
        p.step(4, [&] {
            m_noResize = true;
            SetFormMenu();
            m_noResize = false;
            designFileTree();
        });
        break;
    case Design::SpecialGrid:
        p.step(5, [&] {
            SetFormMenu();
            designSpecialGrid();
        });
        break;
    case Design::Compare:
        p.step(6, [&] { designCompare(); });
        break;
    case Design::HexDump:
        p.step(7, [&] {
            SetFormMenu();
            Forms::Move(this, Forms::Left(this), Forms::Top(this), 12500, Forms::Height(this));
        });
        break;
    case Design::SpecialFolder:
        p.step(8, [&] {
            designSpecialFolder();
            SetFormMenu();
        });
        break;
    case Design::Cabinet:
    case Design::Zip: {
        if (design == Design::Cabinet) {
            p.step(9, [&] {
                SetFormMenu();
                loadCabInfo();
            });
        } else {
            bool listed = false;
            p.step(10, [&] { listed = loadDZipInfo(); });
            if (p.left()) return;
            if (!listed) {
                // The window goes on the timer's next tick, never from inside its creator's call.
                QUnloadTimer->start(100);
                m_menuClickBusy = false;
                return;
            }
        }
        p.step(11, [&] {
            const Frame f = frameOf(pixelsToTwips(client->width()), pixelsToTwips(client->height()), m_leftMenuWidth,
                                    twipsOf(QpicBanner).top(), twipsOf(QpicBanner).height());
            GridView* g = Grid(0);
            moveTw(g, f.L, f.T, std::max(0, f.W - f.L), std::max(0, f.H - f.R));
            g->show();
            g->FixedRows(1);
            g->Editable(0);
        });
        if (design == Design::Zip) p.step(12, [&] { SetFormMenu(); });
        break;
    }
    case Design::Icon:
        p.step(13, [&] { designIconViewer(); });
        break;
    case Design::Font:
        p.step(14, [&] {
            designFontDisplay();
            SetFormMenu();
        });
        break;
    case Design::MenusOnly:
        p.step(15, [&] { SetFormMenu(); });
        break;
    case Design::Image:
        p.step(16, [&] {
            pic(0)->setProperty("ScaleMode", QStringLiteral("Pixels"));
            SetFormMenu();
        });
        break;
    case Design::ListGrid:
        p.step(17, [&] { designListGrid(mode); });
        break;
    case Design::PickFolders:
        p.step(18, [&] { designPickFolders(); });
        break;
    case Design::None:
        break;
    }
    if (p.left()) return;
    commonEnd(mode);
}

void frmGeneric::designListGrid(const QString& mode) {
    for (const ListSetup& s : kListSetups) {
        if (mode != QLatin1String(s.mode)) continue;
        GridView* g = Grid(0);
        g->Rows(s.rows);
        g->Cols(s.cols);
        if (s.selectionByMassDelete) {
            if (m_allowMassDelete) {
                // Whole rows, one range at a time: the Delete Tool acts on it.
                g->setSelectionBehavior(QAbstractItemView::SelectRows);
                g->setSelectionMode(QAbstractItemView::ContiguousSelection);
            } else {
                // List-box selection: each clicked row toggles.
                g->setSelectionBehavior(QAbstractItemView::SelectRows);
                g->setSelectionMode(QAbstractItemView::MultiSelection);
            }
        }
        g->show();
        g->FixedCols(1);
        SetFormMenu();
        return;
    }
}

void frmGeneric::designIconViewer() {
    const QString file = stamAddBackslash(assignedPath) + assignedFile;
    // A file that is no program module raises a negative number: the quiet record, nothing shown.
    const qint32 count = countGroupIcons(file);
    if (count > 50) {
        PictureBox* panel = pic(99);
        // Centred in the client area at the window's size: a window not yet shown has not laid
        // its client area out.
        if (layout()) layout()->activate();
        const QRect t = twipsOf(panel);
        moveTw(panel, (pixelsToTwips(client->width()) - t.width()) / 2, (pixelsToTwips(client->height()) - t.height()) / 2);
        panel->show();
        panel->raise();
        panel->repaint();
    }
    SetFormMenu();
    loadIconList();
}

void frmGeneric::commonEnd(const QString& mode) {
    // The hand cursor for controls tagged "FINGER".
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("Tag").toString() == QLatin1String("FINGER")) w->setCursor(Qt::PointingHandCursor);
    m_menuClickBusy = false;
    const ModeRow* row = modeRow(mode);
    bool shown = false;
    if (!Tag().isEmpty() && Caption() != QLatin1String("Generic Form")) {
        if (!row || row->shownByCommonEnd) {
            m_noResize = true;
            if (!m_owner.noShowMe()) {
                showOwnedByMain();
                shown = true;
            }
        }
    }
    m_noResize = false;
    // The layout the resize handler skipped while the window was being shown.
    if (shown) Form_Resize();
    if (Caption() == QLatin1String("Generic Form")) Unload();
}

// Modeless, transient for the main window.
void frmGeneric::showOwnedByMain() {
    if (FormHost* main = FormHost::main()) OwnedWindow::keepAbove(this, dynamic_cast<QWidget*>(main));
    show();
}
