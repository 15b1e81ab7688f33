/*
 * Rebuilds the shortcut bar's buttons and the matching menu items whenever a file selection is to
 * be shown. The old variable buttons are removed and the file menu items hidden first; then the
 * file's extension, its presence on disk, the form's mode and the number of selected rows decide
 * what is added back. Buttons stack downwards, each taking its place from the one created before
 * it, so the order of the steps is also the order on screen. The captions set here are the texts
 * the click handler reads back to choose a command. Most stages run as separate Proc steps, with
 * location numbers marking how far the work has come.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cFile.h"
#include "core/cLaunch.h"
#include "core/cSessionOptions.h"
#include "platform/Toolbox.h"
#include "ui/controls/Twips.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/OfficeMenu.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/cMenu.h"
#include <QMenu>

namespace frmGenericFileToolsParts {

// Decides which type-specific button and menu item a single selected file gets. None adds neither,
// though the general tools are still offered.
enum class Ext { None, Image, Media, Audio, Font, Exe, Zip, Cab, Shortcut, Xml, Ini, Url };

// Case-sensitive comparison: the caller has to pass the extension in upper case with its point, as
// the lists hold it.
bool oneOf(const QString& ext, std::initializer_list<const char*> list) {
    for (const char* e : list)
        if (ext == QLatin1String(e)) return true;
    return false;
}

// The extension class: the text from the last point of the name, upper-cased, compared exactly.
Ext classOf(const QString& ext) {
    if (oneOf(ext, {".BMP", ".JPG", ".WMF", ".DIB", ".RLE", ".EMF", ".JPEG", ".PNG", ".GIF", ".TIFF", ".TIF", ".EXI", ".EXIF",
                    ".ICO", ".APM", ".JPE", ".JBIG", ".JNG", ".MNG", ".PSD", ".TARGA", ".TGA", ".PCD", ".PCX", ".KOALA",
                    ".KOA", ".RAS", ".IFF", ".LBM", ".CUT", ".XBM", ".XPM", ".WBMP", ".PBM", ".PGM", ".PPM", ".PBMRAW",
                    ".PGMRAW", ".PPMRAW"}))
        return Ext::Image;
    // No extension stands in two lists, so the order of these tests does not affect the result.
    // Adding one to a second list would make the earlier test win.
    if (oneOf(ext, {".ASF", ".WMV", ".AVI", ".MPG", ".MPEG", ".M1V", ".MP2"})) return Ext::Media;
    if (oneOf(ext, {".MID", ".RMI", ".WAV", ".MP3", ".WMA"})) return Ext::Audio;
    if (ext == QLatin1String(".TTF")) return Ext::Font;
    if (ext == QLatin1String(".EXE")) return Ext::Exe;
    if (ext == QLatin1String(".ZIP")) return Ext::Zip;
    if (ext == QLatin1String(".CAB")) return Ext::Cab;
    // Desktop entries are this system's shortcuts.
    if (oneOf(ext, {".LNK", ".PIF", ".DESKTOP"})) return Ext::Shortcut;
    if (ext == QLatin1String(".XML")) return Ext::Xml;
    if (ext == QLatin1String(".INI")) return Ext::Ini;
    if (ext == QLatin1String(".URL")) return Ext::Url;
    // Also the result for an empty extension, that is, a name without a point.
    return Ext::None;
}

}  // namespace frmGenericFileToolsParts
using namespace frmGenericFileToolsParts;

// Appends a button after the highest index in use and returns it. A negative top means stacking
// under the previous button, so one must already exist; zero or more is an absolute position in
// twips. With a Proc the picture is set in a step of its own, apart from creating and placing the
// button.
PowerButton* frmGeneric::addBarButton(int panel, const QString& caption, const QString& iconKey, int top,
                                      const QString& toolTip, Proc* proc) {
    const int index = QBarButton.ubound() + 1;
    PowerButton* b = QBarButton.load(index);
    b->setParent(QOutlookContainer(panel));
    b->Caption(caption);
    if (!toolTip.isEmpty()) b->setToolTip(toolTip);
    auto picture = [&] {
        // Without a main form, or with an empty image list, the button simply keeps no picture.
        if (FormHost* main = FormHost::main(); main && main->QiconImages24 && main->QiconImages24->ImageCount() > 0)
            b->Picture(main->QiconImages24->image(main->QiconImages24->ItemIndex(iconKey) + 1));
    };
    if (proc) proc->step(picture);
    else picture();
    if (top < 0) {
        // Directly under the button created before it, whichever panel that one is in.
        const QRect before = twipsOf(QBarButton(index - 1));
        // A previous button read back with top 600 and height 400 puts this one at 1000.
        top = before.top() + before.height();
    }
    // Leaves 100 twips on both sides: a menu 3000 wide gives a button from 100 to 2900, 2800 wide.
    // Below 200 the width is held at 0 instead of turning negative.
    moveTw(b, 100, top, m_leftMenuWidth < 200 ? 0 : m_leftMenuWidth - 200, 400);
    b->show();
    return b;
}

// Variant for callers that keep their own running index in m_btnCounter and give the full
// rectangle in twips, so nothing depends on the previous button.
PowerButton* frmGeneric::addCountedBarButton(int panel, const QString& caption, const QString& iconKey,
                                             const QRect& place) {
    int index = m_btnCounter;
    // A slot already taken (a counter left behind) would lose its button: the next free one serves.
    if (QBarButton.exists(index)) index = QBarButton.ubound() + 1;
    PowerButton* b = QBarButton.load(index);
    b->setParent(QOutlookContainer(panel));
    b->Caption(caption);
    if (FormHost* main = FormHost::main(); main && main->QiconImages24 && main->QiconImages24->ImageCount() > 0)
        b->Picture(main->QiconImages24->image(main->QiconImages24->ItemIndex(iconKey) + 1));
    moveTw(b, place.left(), place.top(), place.width(), place.height());
    b->show();
    // Counts on from the slot really used. With the counter at 12, slot 12 taken and 15 the
    // highest, the button goes to 16 and the counter to 17.
    m_btnCounter = index + 1;
    return b;
}

// An empty or missing file name still clears the old buttons and updates the bar, but adds
// nothing. For a file on disk the list functions are added whatever selectedRows is; the
// single-file tools need it to be exactly 1.
void frmGeneric::setTreeViewMenus(const QString& fileName, const QString& zipped, qint32 selectedRows) {
    const QString mode = Tag();
    Proc p(QStringLiteral("frmGeneric>") + mode + QStringLiteral("<setTreeViewMenus: ") + fileName + QLatin1Char('|') + zipped);
    // An error while the program ends stops the rebuild there, without a box.
    p.skipRestOnceLeft();
    // Launch verdicts are cached for this call only.
    cLaunch launcher;
    p.step([&] { launcher.regClass(QStringLiteral("cLaunch"), QStringLiteral("frmGeneric")); });
    const bool present = !fileName.isEmpty() && stamFileExists(fileName) != 0;
    // A zip member gets no buttons for copying the name, launching, printing the document or quick
    // viewing.
    const bool member = zipped == QLatin1String("ZIPPED");
    // The remembered index would point into the bar about to be torn down. With 999, normalEnd
    // finds no such button and leaves the rebuilt ones alone.
    lastBarButton = 999;
    p.location(1);
    p.step([&] {
        // Buttons below fixedButtonCount survive. The exists test passes over gaps in the
        // numbering.
        for (int i = QBarButton.ubound(); i >= fixedButtonCount; --i)
            if (QBarButton.exists(i)) QBarButton.unload(i);
    });
    // The error record names the button being made, or before the first one the next free index.
    auto keys = [&] { p.keys(QStringLiteral("localBtnCounter=") + QString::number(QBarButton.ubound() + 1)); };
    keys();
    auto addBarButton = [&](int panel, const QString& caption, const QString& iconKey, int top, const QString& toolTip = QString()) {
        keys();
        // The qualified name reaches the member function; a bare addBarButton here would mean the
        // lambda being defined.
        frmGeneric::addBarButton(panel, caption, iconKey, top, toolTip, &p);
    };
    p.step([&] {
        // The item lambda below only switches items on, so without this pass those of the previous
        // file would stay visible. Item 0 is left out of the pass.
        for (int i = 1; i < QGenericMenuF.size(); ++i) menus().assignGenericFileMenuItems(this, i, false);
    });
    // "photo.jpg" gives ".JPG" and the class Image; "a.tar.gz" gives ".GZ" and the class None.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : fileName.mid(dot).toUpper();
    const Ext kind = classOf(ext);
    auto item = [&](int index) { menus().assignGenericFileMenuItems(this, index, true); };
    auto listItem = [&](int index, bool visible) { menus().assignGenericListMenuItems(this, index, visible); };
    constexpr int fileTools = 5, operations = 1, listFunctions = 6;
    if (present) {
        p.location(2);
        if (selectedRows == 1) {
            p.step([&] {
                QGenericMenu[5]->menuAction()->setVisible(true);
                item(0);
                item(1);
                // The fixed top of 600 starts the stack for this panel; the tools after it pass -1
                // and follow below.
                addBarButton(fileTools, QStringLiteral("Delete Selected File"), QStringLiteral("trash"), 600);
            });
            p.step(21, [&] { addBarButton(fileTools, QStringLiteral("File Information"), QStringLiteral("information"), -1); });
            if (!member)
                p.step(3, [&] {
                    addBarButton(fileTools, QStringLiteral("Copy File Name to Clipboard"), QStringLiteral("clip2"), -1);
                    item(2);
                });
            p.step(5, [&] {
                // The return leaves only this step. A score of 80 or more offers the text view;
                // the later tools are added either way.
                if (stamTextScore(fileName) < 80) return;
                addBarButton(fileTools, QStringLiteral("View Text"), QStringLiteral("viewfiles"), -1);
                item(4);
            });
            p.step([&] {
                switch (kind) {
                case Ext::Image:
                    p.location(6);
                    addBarButton(fileTools, QStringLiteral("View Image"), QStringLiteral("art"), -1);
                    item(5);
                    break;
                case Ext::Media:
                    p.location(7);
                    addBarButton(fileTools, QStringLiteral("Play Media"), QStringLiteral("art"), -1);
                    item(6);
                    break;
                case Ext::Audio:
                    // The session option governs only the bar button; the menu item is shown
                    // regardless.
                    if (const cSessionOptions* o = ProcessContext::sessionOptions(); o && o->ShowExplorerMenu())
                        addBarButton(fileTools, QStringLiteral("Play Audio"), QStringLiteral("midi sequence"), -1);
                    item(7);
                    break;
                case Ext::Font:
                    p.location(8);
                    addBarButton(fileTools, QStringLiteral("Show Font"), QStringLiteral("fontfolder"), -1);
                    item(8);
                    break;
                case Ext::Exe:
                    p.location(9);
                    // A program is offered as an archive only when its content tests as a zip, and
                    // it gets no unzip button. A .ZIP file is taken by its extension alone and
                    // gets both.
                    if (stamIsZipFile(fileName)) {
                        addBarButton(fileTools, QStringLiteral("Show Zipped File Contents"), QStringLiteral("zip"), -1);
                        item(9);
                    }
                    break;
                case Ext::Zip:
                    p.location(9);
                    addBarButton(fileTools, QStringLiteral("Show Zipped File Contents"), QStringLiteral("zip"), -1);
                    item(9);
                    p.location(91);
                    addBarButton(fileTools, QStringLiteral("Unzip File"), QStringLiteral("zipperc"), -1);
                    item(10);
                    break;
                case Ext::Cab:
                    p.location(10);
                    addBarButton(fileTools, QStringLiteral("Show Cabinet File Contents"), QStringLiteral("bluefilingcabinet"), -1);
                    item(11);
                    break;
                case Ext::Shortcut:
                    p.location(11);
                    addBarButton(fileTools, QStringLiteral("Show Shortcut Information"), QStringLiteral("links"), -1);
                    item(17);
                    break;
                case Ext::Xml:
                    p.location(12);
                    addBarButton(fileTools, QStringLiteral("View XML File as Outline"), QStringLiteral("treedisp"), -1);
                    item(12);
                    break;
                case Ext::Ini:
                    p.location(13);
                    addBarButton(fileTools, QStringLiteral("View INI File as Outline"), QStringLiteral("treedisp"), -1);
                    item(13);
                    break;
                case Ext::Url:
                    p.location(14);
                    addBarButton(fileTools, QStringLiteral("Launch Default Browser"), QStringLiteral("browse"), -1);
                    item(14);
                    break;
                case Ext::None:
                    break;
                }
            });
            if (!member) {
                p.step(16, [&] {
                    const bool printable = cCommon::isPrintable(ext);
                    QString verdict = launcher.isLaunchable(ext);
                    QString tip;
                    // The verdict has three forms. "NO" ends the step, an empty text means none is
                    // known yet, so the program is looked up and the question asked again, and
                    // anything else goes straight to the buttons, without a tooltip.
                    if (verdict == QLatin1String("NO")) return;
                    if (verdict.isEmpty()) {
                        const QString program = launcher.setFileExecutable(fileName);
                        verdict = launcher.isLaunchable(ext);
                        // No program found for the type: nothing to launch with.
                        if (verdict.isEmpty() || verdict == QLatin1String("NO")) return;
                        tip = QStringLiteral("Launched by: ") + program;
                    } else {
                        p.location(18);
                    }
                    item(18);
                    // Reached only for a launchable type, so printing is never offered for a type
                    // that cannot be launched.
                    if (printable) item(19);
                    addBarButton(fileTools, QStringLiteral("Launch File or Program"), QStringLiteral("launch"), -1, tip);
                    // Marks the print button one past the launch button: 19 when the verdict was
                    // already known.
                    p.location(p.location() + 1);
                    if (printable) addBarButton(fileTools, QStringLiteral("Print File or Document"), QStringLiteral("printer"), -1);
                });
            }
            p.step(1991, [&] {
                // The font sample's print button; the Operations item of the same command is "Print Sample".
                if (mode == QLatin1String("Font Display"))
                    addBarButton(operations, QStringLiteral("Print Sample"), QStringLiteral("printers2"), -1);
                else if (mode == QLatin1String("Duplicate File Analysis and Suggestions"))
                    addBarButton(operations, QStringLiteral("Print Analysis"), QStringLiteral("printers2"), -1);
            });
            p.step(199, [&] {
                if (mode != QLatin1String("Compare")) return;
                addBarButton(fileTools, QStringLiteral("Set Base for Content"), QStringLiteral("hex"), -1);
                item(20);
            });
            p.step(20, [&] {
                addBarButton(fileTools, QStringLiteral("View Hex Dump"), QStringLiteral("hex2"), -1);
                item(21);
            });
            // Offered for every file on disk; without a quick viewer the command says so.
            if (!member)
                p.step(21, [&] {
                    addBarButton(fileTools, QStringLiteral("View File with QuikView Plus"), QStringLiteral("qvp"), -1);
                    item(23);
                });
        } else {
            // With no row or several rows selected, the whole single-file menu disappears.
            p.step([&] { QGenericMenu[5]->menuAction()->setVisible(false); });
        }
        // Compare mode goes without the buttons for renaming, bitwise comparing, exporting and
        // setting attributes.
        const bool compare = mode == QLatin1String("Compare");
        p.step(22, [&] {
            // Needs its own top of 600: with -1 it would continue below the last file tool, which
            // sits in another panel.
            addBarButton(listFunctions, QStringLiteral("Delete Selected File(s)"), QStringLiteral("trash"), 600);
            listItem(0, true);
        });
        p.step(23, [&] {
            addBarButton(listFunctions, QStringLiteral("Move, Copy, or Archive Selected File(s)"), QStringLiteral("moving van"), -1);
            listItem(1, true);
            if (!compare) addBarButton(listFunctions, QStringLiteral("Rename Multiple Files"), QStringLiteral("doc_app"), -1);
        });
        p.step(24, [&] {
            if (!compare) addBarButton(listFunctions, QStringLiteral("Compare Files bit by bit"), QStringLiteral("compare"), -1);
            listItem(2, !compare);
        });
        p.step(26, [&] {
            addBarButton(listFunctions, QStringLiteral("Print Grid"), QStringLiteral("gridview"), -1);
            listItem(3, true);
        });
        p.step(27, [&] {
            p.location(14);
            const bool folders = mode == QLatin1String("Files in Selected Special Folder") ||
                                 mode == QLatin1String("Folder View of Selected Files");
            p.location(27);
            if (!folders) addBarButton(listFunctions, QStringLiteral("View Files by Folder"), QStringLiteral("directry"), -1);
            // Button and menu item follow the same condition, so bar and menu offer the same
            // choice.
            listItem(4, !folders);
        });
        p.step(28, [&] {
            if (!compare) addBarButton(listFunctions, QStringLiteral("Export Selected Results"), QStringLiteral("export"), -1);
            listItem(5, !compare);
        });
        p.step(29, [&] {
            if (!compare)
                addBarButton(listFunctions, QStringLiteral("Set Attributes on Selected Files"), QStringLiteral("settings"), -1);
            listItem(6, !compare);
        });
        p.step(30, [&] {
            addBarButton(listFunctions, QStringLiteral("Select All Files"), QStringLiteral("selectall"), -1);
            listItem(7, true);
        });
    }
    p.step(31, [&] {
        // Counted afresh from the grid, not taken from selectedRows. Redrawing is held back until
        // the groups and style are set.
        const int selected = Grid(0)->SelectedRows();
        QShortcutBar->Redraw(false);
        if (selected > 1) {
            ShortcutGroup* list = QShortcutBar->Group(QStringLiteral("GENLISTFUNCTIONS"));
            list->Visible(true);
            list->Open();
        } else if (QShortcutBar->Group(QStringLiteral("GENLISTFUNCTIONS"))->isOpen()) {
            ShortcutGroup* tools = QShortcutBar->Group(QStringLiteral("GENFILETOOLS"));
            tools->Visible(true);
            tools->Open();
        }
        QShortcutBar->Style(14);
        QShortcutBar->Redraw(true);
    });
    p.step([&] { QGenericOfficeMenu->Refresh(); });
    p.step([&] {
        // The shared file object gets the name even when it is empty or the file is missing.
        if (cFile* facts = ProcessContext::file()) facts->fileName(fileName);
    });
    p.step([&] { updateChildDisplay(); });
    // Set last, once buttons, menus and the child display have been through their steps.
    if (mode == QLatin1String("Compare")) compareReady = true;
}
