// The commands offered for the file selected in a result list (File Tools and List Functions,
// in the menus and on the left-side bar), and the thumbnail of that file.
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cLaunch.h"
#include "core/cSessionOptions.h"
#include "files/cOfficeDoc.h"
#include "platform/Toolbox.h"
#include "shell/MainMenuDefinition.h"
#include "shell/ProcessObjects.h"
#include "shell/SettingFlags.h"
#include "shell/frmMain.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/cMenu.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include <QFileInfo>
#include "platform/BoundedImageReader.h"
#include <QPointer>
#include <QWidget>
#include <cmath>

namespace frmMainFileMenuDetail {
using MM = MainMenuDefinition::GroupIndex;

// Extension classes by upper-cased extension (with its dot); everything else is class 12.
struct ClassRow {
    int cls;
    std::initializer_list<const char*> extensions;
};
const ClassRow kClasses[] = {
    {1, {".BMP", ".JPG", ".WMF", ".DIB", ".RLE", ".EMF", ".JPEG", ".PNG", ".GIF", ".TIFF", ".TIF", ".EXI", ".EXIF", ".ICO",
         ".APM", ".JPE", ".JBIG", ".JNG", ".MNG", ".PSD", ".TARGA", ".TGA", ".PCD", ".PCX", ".KOALA", ".KOA", ".RAS", ".IFF",
         ".LBM", ".CUT", ".XBM", ".XPM", ".WBMP", ".PBM", ".PGM", ".PPM", ".PBMRAW", ".PGMRAW", ".PPMRAW"}},
    {2, {".ASF", ".WMV", ".AVI", ".MPG", ".MPEG", ".M1V", ".MP2"}},
    {3, {".MID", ".RMI", ".WAV", ".MP3", ".WMA"}},
    {4, {".TTF"}},
    {5, {".EXE"}},
    {6, {".ZIP"}},
    {7, {".CAB"}},
    {8, {".XML"}},
    {9, {".INI"}},
    {10, {".URL"}},
    // The Linux desktop shortcut joins the Windows ones.
    {11, {".LNK", ".PIF", ".DESKTOP"}},
};

// The 24-pixel keys of the File Tools and List Functions buttons, by menu item.
const char* const kFileToolKeys[] = {"trash", "information", "clip2", "aps", "viewfiles", "art", "video", "midi sequence",
                                     "fontfolder", "zip", "zipperc", "bluefilingcabinet", "treedisp", "treedisp", "browse",
                                     "", "textlookup", "links", "launch", "printer", "", "hex2", "gridview", "qvp"};
const char* const kListKeys[] = {"trash", "moving van", "doc_app", "compare", "gridview", "directry", "export", "", "selectall"};

bool isDuplicateSearch(Operation op) {
    return op == Operation::DuplicateFiles || op == Operation::WordDuplicates || op == Operation::Mp3Duplicates;
}

// The thumbnail box's side in pixels.
constexpr int kThumbBox = 133;
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}
using namespace frmMainFileMenuDetail;

int frmMain::extensionClassOf(const QString& upper) {
    for (const ClassRow& row : kClasses)
        for (const char* e : row.extensions)
            if (upper == QLatin1String(e)) return row.cls;
    return 12;
}

// Adds one context button: the command of a menu item, its picture, below the previous button
// unless a top is given.
void frmMain::addFileToolButton(int& btnCounter, int panel, int menuGroup, int menuItem, const QString& key, int top, int width) {
    PowerButton* b = QBarButton.exists(btnCounter) ? QBarButton(btnCounter) : QBarButton.load(btnCounter);
    if (barButtons.size() <= static_cast<size_t>(btnCounter)) barButtons.resize(static_cast<size_t>(btnCounter) + 1);
    barButtons[static_cast<size_t>(btnCounter)].loaded = true;
    b->setParent(QOutlookContainer(panel));
    // A clone copies element 0 as it stands, disabled with the work area during the rebuild.
    b->setEnabled(true);
    b->Caption(MainMenuDefinition::command(menuGroup, menuItem));
    b->setToolTip(QString());
    barButtons[static_cast<size_t>(btnCounter)].caption = b->Caption();
    // Below the previous button, past the room a wrapped caption lengthened it into.
    if (top < 0) top = belowBarButton(btnCounter - 1, twipsOf(QBarButton(btnCounter - 1)).top());
    moveTw(b, 100, top, width, 400);
    b->show();
    ++btnCounter;
    b->Picture(picture24(key));
    fitCaption(b);  // the picture narrowed the caption's room
}

void frmMain::setFileMenu(bool fileDeleted, const QString& extension, const QString& folderPath, const QString& fileName,
                          const QString& calledBy, qint32 selectedRows, bool hasWordText, bool zipMember) {
    const QString entry = Name() + QStringLiteral("setFileMenu: CalledBy:") + calledBy + QLatin1Char('|') + fileName +
                          QLatin1Char('|') + folderPath;
    traceLine(entry);
    const QString upper = extension.toUpper();
    if (upper == fileMenuExtension) return;
    const int extensionClass = extensionClassOf(upper);
    fileMenuExtension = upper;
    fileMenuExtensionClass = static_cast<qint16>(extensionClass);
    QShortcutBar->Redraw(false);

    int btnCounter = 0;
    bool leftMenuVisible = false;
    // The box shows even while the program exits; the record names the button counters.
    Proc p = Proc::silent(Name() + QStringLiteral("setFileMenu"), ErrorPreset{false, false, false, true, false});
    auto keys = [&] {
        p.keys(QStringLiteral("btnCounter=") + QString::number(btnCounter) + QStringLiteral(" g.normalButtonsOnLeft=") +
               QString::number(normalButtonsOnLeft) + QStringLiteral("LeftMenuVisible=") +
               (leftMenuVisible ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral("ButtonCount=") +
               QString::number(QBarButton.count()));
    };
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        keys();
        traceLine(QStringLiteral("ERR: ") + entry + QLatin1Char(':') + QString::number(e.number()));
        return std::nullopt;
    });
    auto step = [&](int n, auto&& fn) { return p.step(n, fn); };
    cMenu* menu = ProcessObjects::instance().menu.get();
    auto fileItem = [&](int i, bool v) {
        if (menu) menu->assignFileMenuItems(i, v);
        else Qmenu1g.at(i)->setVisible(v);
    };
    auto listItem = [&](int i, bool v) {
        if (menu) menu->assignListMenuItems(i, v);
        else Qmenu1l.at(i)->setVisible(v);
    };
    auto topMenu = [&](int i, bool v) {
        if (menu) menu->showHideMenus(i, v);
        else Qmenu1.at(i)->menuAction()->setVisible(v);
    };

    const bool showMenu = showExplorerMenu();
    p.location(1);
    if (m_fileMenuBusy) return;
    const QString fullName = folderPath + fileName;
    const bool hasFileFound = !fileName.isEmpty() && stamFileExists(fullName) != 0;
    bool hasFile = hasFileFound;
    lastSelectedFile = fullName;
    m_settingFileMenu = true;
    m_fileMenuBusy = true;
    const Operation op = m_currentOperation;

    // The work area is off while the menus change: Qt hands the keyboard of the control in it on
    // (to a bar button that goes next), so it is given back at the end.
    const QPointer<QWidget> keyboard = focusWidget();
    step(1, [&] { Qmatte->setEnabled(false); });
    step(2, [&] {
        for (int i : {1, 6, 7})
            if (menu) menu->assignFunctionMenuItems(i, true);
        for (int i : {0, 2, 3, 4, 5})
            if (menu) menu->assignFunctionMenuItems(i, false);
    });

    int buttonWidth = 0;
    // A window whose bar was never built (tests of other parts) has no panels to fill.
    if (widthTw(QmenuPic) >= 1000 && QShortcutBar->GroupCount() > 0) {
        leftMenuVisible = true;
        step(3, [&] { clearButtonsFromShortcut(entry); });
        step(3, [&] {
            buttonWidth = std::max(0, widthTw(QOutlookContainer(7)) - 200);
            btnCounter = QBarButton.count();
        });
        step(4, [&] {
            if (!showMenu) return;
            auto show = [&](const char* key, bool v) {
                if (QShortcutBar->hasGroup(QString::fromLatin1(key))) QShortcutBar->Group(QString::fromLatin1(key))->Visible(v);
            };
            show("FILEFILETOOLS", true);
            for (const char* key : {"DEFAULT", "FUNCTIONS", "FILETOOLS", "FOLDERTOOLS", "SYSTEMTOOLS", "MISC", "INFO"}) show(key, false);
            show("DUPTOOLS", isDuplicateSearch(op));
            show("SYNCH", op == Operation::Synchronize);
            show("MAPFOLDERTOOLS", op == Operation::FolderMap);
            show("FOLDERFUNCTIONS", op == Operation::FileExplorer);
            show("LISTFUNCTIONS", true);
            show("FILEFUNCTIONS", true);
            show("THUMBNAIL", !SettingFlags::isTrue(QStringLiteral("NoThumbNails")));
        });
        p.location(5);
    }
    keys();

    // Menu reset: every File Tools item hidden, the delete item with them.
    step(6, [&] {
        for (int i = 0; i < Qmenu1g.size(); ++i) fileItem(i, false);
    });
    step(1, [&] {
        if (PowerButton* criteria = QBarButton.at(searchCriteriaButtonIndex)) criteria->setVisible(op != Operation::FileExplorer);
    });
    if (isDuplicateSearch(op) && cDuplicates && cDuplicates->hasMember(QStringLiteral("isFileListVisible")) &&
        !cDuplicates->callByName(QStringLiteral("isFileListVisible")).toBool())
        selectedRows = -1;

    const bool buttons = showMenu && leftMenuVisible;
    auto add = [&](int group, int item, int top = -1) {
        keys();
        addFileToolButton(btnCounter, group == MM::ListFunctions ? 11 : 6, group, item,
                          QString::fromLatin1(group == MM::ListFunctions ? kListKeys[item] : kFileToolKeys[item]), top, buttonWidth);
    };
    auto tool = [&](int n, int item) {
        step(n, [&] {
            fileItem(item, true);
            if (buttons) add(MM::FileTools, item);
        });
    };

    if (selectedRows == -1) hasFile = false;
    const bool fileTools = selectedRows == 1 && hasFile;
    if (selectedRows != 1 && selectedRows != -1 && showMenu && !cSynchronize)
        step(4, [&] {
            if (QShortcutBar->hasGroup(QStringLiteral("LISTFUNCTIONS"))) QShortcutBar->Group(QStringLiteral("LISTFUNCTIONS"))->Open();
        });

    if (fileTools) {
        step(106, [&] {
            if (!fileDeleted) fileItem(0, true);
            fileItem(1, true);
            fileItem(2, true);
        });
        if (buttons) {
            if (!fileDeleted) step(10601, [&] { add(MM::FileTools, 0, 600); });
            // "File Information" goes below the button just before it when that one stands at
            // 600 (this group's delete button), else it heads the group: the position alone
            // tells the two apart.
            step(10601, [&] {
                const PowerButton* previous = QBarButton.at(btnCounter - 1);
                add(MM::FileTools, 1, previous && twipsOf(previous).top() == 600 ? -1 : 600);
            });
        }
        step(1061, [&] {
            if (buttons) add(MM::FileTools, 2);
        });
        if (op != Operation::DuplicateFiles && op != Operation::WordDuplicates && op != Operation::FilesByType &&
            op != Operation::Mp3Duplicates && !zipMember)
            tool(1069, 3);
        int score = 0;
        step(8, [&] { score = stamTextScore(fullName); });
        if (score >= 70) tool(8, 4);
        p.location(11);
        switch (extensionClass) {
        case 1: tool(1101, 5); break;
        case 2: tool(1102, 6); break;
        case 3: tool(1103, 7); break;
        case 4: tool(1104, 8); break;
        case 5: {
            bool zip = false;
            step(11, [&] { zip = stamIsZipFile(fullName); });
            if (zip) tool(11, 9);
            break;
        }
        case 6:
            tool(1105, 9);
            tool(1105, 10);
            break;
        case 7: tool(1106, 11); break;
        case 8: tool(1108, 12); break;
        case 9: tool(11081, 13); break;
        case 10: tool(1109, 14); break;
        case 11: tool(1107, 17); break;
        default: break;
        }

        // Launching and printing through the program the desktop associates with the file.
        if (!zipMember) {
            std::unique_ptr<cLaunch> launcher;
            QString answer;
            bool printable = false;
            step(12, [&] {
                launcher = std::make_unique<cLaunch>();
                launcher->regClass(QStringLiteral("cLaunch"), Name());
                answer = launcher->isLaunchable(extension);
                printable = cCommon::isPrintable(extension);
            });
            if (launcher) {
                QString program;
                bool looked = false;
                if (answer.isEmpty()) {
                    looked = true;
                    step(121, [&] {
                        traceLine(QStringLiteral("TRY TO SET LAUNCH PROGRAM"));
                        program = launcher->setFileExecutable(fullName);
                    });
                    step(122, [&] { answer = launcher->isLaunchable(extension); });
                    p.location(123);
                }
                if (!answer.isEmpty() && answer != QLatin1String("NO")) {
                    step(12, [&] {
                        traceLine(looked ? QStringLiteral("ADDING LAUNCH ITEMS") : QStringLiteral("ADDING LAUNCH ITEMS WITH PROGRAM"));
                        fileItem(18, true);
                        if (printable) fileItem(19, true);
                        if (!buttons) return;
                        add(MM::FileTools, 18);
                        // A file that runs by itself needs no program named.
                        if (looked && answer != QLatin1String("X"))
                            QBarButton(btnCounter - 1)->setToolTip(QStringLiteral("Launched by: ") + program);
                        if (printable) add(MM::FileTools, 19);
                    });
                }
                step(12, [&] { launcher.reset(); });
            }
        }
        tool(9, 21);
        if (hasWordText) tool(9, 16);
        if (op == Operation::FileExplorer) tool(9, 22);
        // Offered for every file on disk; without a quick viewer the command says so.
        if (!zipMember) tool(9, 23);
    } else {
        // Nothing was offered for this row: the next call for the same extension (the one row a
        // search leaves current, once it is selected) must build the File Tools.
        fileMenuExtension = QStringLiteral("()()()()");
    }

    // List Functions: the commands on the selected rows, which need the clicked file.
    step(13, [&] {
        if (!hasFile) topMenu(11, false);
    });
    if (hasFile) {
        step(13, [&] {
            listItem(0, true);
            if (buttons) add(MM::ListFunctions, 0, 600);
        });
        for (int item = 1; item <= 3; ++item) {
            // The synchronisation display has none of these; the dependency list cannot move or rename.
            const bool offered = op != Operation::Synchronize && !(op == Operation::DependencyList && item <= 2);
            step(13, [&] {
                listItem(item, offered);
                if (offered && buttons) add(MM::ListFunctions, item);
            });
        }
        step(13, [&] {
            listItem(4, true);
            if (buttons) add(MM::ListFunctions, 4);
        });
        const bool byFolder = op != Operation::FileExplorer && op != Operation::Synchronize && op != Operation::FolderMap;
        step(14, [&] {
            listItem(5, byFolder);
            if (byFolder && buttons) add(MM::ListFunctions, 5);
        });
        const int next = op == Operation::FileExplorer || op == Operation::FolderMap ? 14 : 15;
        step(next, [&] {
            listItem(6, true);
            if (buttons) add(MM::ListFunctions, 6);
            listItem(8, true);
            if (buttons) add(MM::ListFunctions, 8);
            topMenu(11, true);
        });
    }

    // End: the work area and the bar back, the File Tools menu shown, the flags cleared.
    step(16, [&] { ControlTag::setTag(QmenuPic, QStringLiteral("SeeMe")); });
    step(16, [&] {
        if (showMenu) {
            moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 3000, heightTw(QmenuPic));
            QShortcutBar->Style(14);
            QShortcutBar->Redraw(true);
            QShortcutBar->show();
        } else {
            moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 0, heightTw(QmenuPic));
        }
    });
    step(16, [&] {
        QmenuPic->setEnabled(true);
        Qmatte->setEnabled(true);
        if (keyboard && focusWidget() != keyboard && keyboard->isVisible() && keyboard->isEnabled()) keyboard->setFocus(Qt::OtherFocusReason);
    });
    step(16, [&] { topMenu(6, true); });
    traceLine(QStringLiteral("EXIT: ") + entry);
    m_fileMenuBusy = false;
    m_settingFileMenu = false;
}

void frmMain::SetThumbImage(const QString& fileName) { thumbImage(fileName); }

// The thumbnail of a file in the File Thumbnail group: an Office document's own picture, else
// the file decoded at the drawn size. True only when the file itself was drawn.
bool frmMain::thumbImage(const QString& fileName) {
    Proc p(Name() + QStringLiteral("SetThumbImage:") + fileName);
    bool result = false;
    bool skip = false;
    p.step(2, [&] {
        const ShortcutGroup* open = QShortcutBar->openGroup();
        skip = SettingFlags::isTrue(QStringLiteral("NoThumbNails")) || !open || open->Key() != QLatin1String("THUMBNAIL");
    });
    if (skip) {
        Qthumbnail->setPicture(QPixmap());
        Qthumbnail->cls();
        return false;
    }
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(4, [&] {
        Qthumbnail->setParent(QOutlookContainer(15));
        moveTw(Qthumbnail, 500, 800);
    });
    bool office = false;
    p.step(5, [&] {
        if (fileName.isEmpty()) return;
        if (hasOfficeThumbnail) {
            office = hasOfficeThumbnail(fileName);
            return;
        }
        // Document properties live in regular files only; a FIFO or a device is never opened.
        if (!QFileInfo(fileName).isFile()) return;
        cOfficeDoc doc;
        doc.regClass(QStringLiteral("cOfficeDoc"), Name());
        office = doc.hasThumbnail(fileName, Qthumbnail);
    });
    if (!office) {
        const QString before = QlblProgramStatus->caption().trimmed();
        status(QStringLiteral("Loading thumbnail image...please wait"));
        p.step(8, [&] {
            QImage image;
            // Regular files only: a FIFO or a device is never opened.
            if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) {
                BoundedImageReader reader(fileName);
                QSize size = reader.size();
                if (size.isValid()) {
                    int w = size.width(), h = size.height();
                    if (w > kThumbBox || h > kThumbBox) {
                        const double r = h < 1 ? 1.0 : static_cast<double>(w) / h;
                        const double boxRatio = 1.0;
                        if (r > boxRatio) {
                            w = kThumbBox;
                            h = roundHalfEven(w / r);
                        } else {
                            h = kThumbBox;
                            w = roundHalfEven(h * r);
                        }
                    }
                    reader.reader().setScaledSize(QSize(std::max(w, 1), std::max(h, 1)));
                    image = reader.read();
                }
            }
            if (image.isNull()) {
                Qthumbnail->setPicture(QPixmap());
                Qthumbnail->cls();
                return;
            }
            Qthumbnail->setPicture(QPixmap::fromImage(image));
            Qthumbnail->show();
            result = true;
        });
        status(before);
    }
    ScreenPointer::set(ScreenPointer::Shape::Default);
    return result;
}
