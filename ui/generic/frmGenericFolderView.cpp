#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "platform/FileStat.h"
#include "platform/Toolbox.h"
#include "search/cFindFiles.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cColWidth.h"
#include "ui/generic/setFolderView.h"
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <map>

namespace frmGenericFolderViewParts {

// A folder key: no trailing "/" (but "/" itself); a member's folder is its archive, the text
// before the member separator.
QString folderKey(QString folder) {
    if (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

QStringList componentsOf(const QString& key) { return key.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// Component by component, names without case, exact text breaking ties: a folder comes right
// before its own subtree and every subtree stays together.
bool outlineBefore(const QString& a, const QString& b) {
    const QStringList x = componentsOf(a);
    const QStringList y = componentsOf(b);
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i) {
        const int folded = x[i].compare(y[i], Qt::CaseInsensitive);
        if (folded != 0) return folded < 0;
        const int exact = x[i].compare(y[i]);
        if (exact != 0) return exact < 0;
    }
    return x.size() < y.size();
}

}  // namespace frmGenericFolderViewParts
using namespace frmGenericFolderViewParts;

std::vector<frmGeneric::OutlineRow> frmGeneric::folderOutline(const std::vector<std::pair<qint32, QString>>& files) {
    std::map<QString, OutlineRow> rows;  // keys compare exactly: "/A" and "/a" are two folders
    auto ensure = [&](const QString& key) -> OutlineRow& {
        auto it = rows.find(key);
        if (it == rows.end()) {
            OutlineRow r;
            r.path = key;
            r.level = static_cast<int>(componentsOf(key).size());
            r.name = key == QLatin1String("/") ? key : componentsOf(key).last();
            it = rows.emplace(key, r).first;
        }
        return it->second;
    };
    for (const auto& [entry, folder] : files) {
        const QString key = folderKey(folder);
        ensure(key).entries << entry;
        QString parent = key;
        while (parent != QLatin1String("/")) {
            const int cut = parent.lastIndexOf(QLatin1Char('/'));
            parent = cut <= 0 ? QStringLiteral("/") : parent.left(cut);
            ensure(parent);
        }
    }
    std::vector<OutlineRow> sorted;
    sorted.reserve(rows.size());
    for (auto& [key, row] : rows) sorted.push_back(row);
    std::stable_sort(sorted.begin(), sorted.end(), [](const OutlineRow& a, const OutlineRow& b) { return outlineBefore(a.path, b.path); });
    return sorted;
}

// "Folder View of Selected Files": the folder outline and the file grid in the work panel, the
// legend strip under them.
void frmGeneric::designFileTree() {
    SetFormMenu();
    PictureBox* panel = pic(0);
    GridView* files = Grid(0);
    GridView* folders = Grid.exists(1) ? Grid(1) : Grid.load(1);
    for (QWidget* w : std::initializer_list<QWidget*>{files, QSplitBar, QDragLine, folders}) w->setParent(panel);
    makeLegendStrip(folders);
    const bool tenColumns = Caption() == QLatin1String("Folder View of Duplicate Files By Folder") && boolShowingZips;
    files->Rows(0);
    files->Cols(tenColumns ? 10 : 9);
    files->ColHidden(8, true);
    files->show();
    files->AddItem(QStringLiteral("#\tFile Name\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes") +
                   (tenColumns ? QStringLiteral("\tZIPPED") : QString()));
    files->FixedRows(1);
    files->FixedCols(1);
    moveTw(folders, 0, 0);
    folders->OutlineBar(1);
    folders->Rows(0);
    folders->FixedCols(0);
    if (m_allowMassDelete) {
        folders->Cols(5);
        folders->OutlineCol(1);
        moveTw(folders, 0, 0, 5000);
        folders->AddItem(QStringLiteral("Select\tFolders\t\t\tFile Count"));
        folders->ColHidden(2, true);
        folders->ColHidden(3, true);
        folders->ColDataType(0, GridView::TypeBoolean);
        folders->ColAlignment(0, GridView::AlignCenter);
        folders->ColAlignment(4, GridView::AlignRight);
        folders->Editable(2);
    } else {
        folders->Cols(4);
        folders->OutlineCol(0);
        moveTw(folders, 0, 0, 4000);
        folders->AddItem(QStringLiteral("Folders\t\t\tFile Count"));
        folders->ColHidden(1, true);
        folders->ColHidden(2, true);
        folders->ColAlignment(3, GridView::AlignRight);
    }
    folders->ColAlignment(m_allowMassDelete ? 1 : 0, GridView::AlignLeft);
    folders->FixedRows(1);
    folders->show();
    const QRect f = twipsOf(folders);
    const int height = std::max(0, pixelsToTwips(panel->innerSize().height()) - 500);
    const cSessionOptions* options = ProcessContext::sessionOptions();
    for (QPushButton* bar : {QSplitBar, QDragLine}) {
        moveTw(bar, f.left() + f.width(), 0, 90, height);
        if (options) VbColor::setBackColor(bar, VbColor::toColor(options->backgroundRGB()));
    }
    QSplitBar->show();
    QSplitBar->raise();
    QDragLine->hide();
    moveTw(files, f.left() + f.width() + 90, 0);
    if (m_allowMassDelete) {
        // The ticked folders are deleted from the Delete Tool panel: it opens with the view.
        if (options && options->ShowExplorerMenu() && QShortcutBar->hasGroup(QStringLiteral("DELETETOOL"))) {
            barPlace(twipsOf(QShortcutBar).left(), twipsOf(QShortcutBar).top(), m_leftMenuWidth, twipsOf(QShortcutBar).height());
            QShortcutBar->Redraw(false);
            QShortcutBar->Group(QStringLiteral("DELETETOOL"))->Visible(true);
            QShortcutBar->Group(QStringLiteral("DELETETOOL"))->Open();
            QShortcutBar->Style(14);
            QShortcutBar->Redraw(true);
            barVisible(true);
        }
        if (cResource* res = ProcessContext::res()) QFileIcon->setPicture(res->resourceIcon(QStringLiteral("blackcheck")).pixmap(25, 25));
    }
    if (options && options->ShowExplorerMenu()) barVisible(true);
    QlblProgramStatus->Caption(QStringLiteral("Folder Tree Ready"));
}

// The outline of the set in treeViewClass; then the first folder with files is selected.
void frmGeneric::loadTreeView() {
    const std::shared_ptr<cFindFiles> set = std::dynamic_pointer_cast<cFindFiles>(childObject("treeViewClass"));
    GridView* folders = Grid.at(1);
    if (!set || !folders) return;
    Proc p(traceName(QStringLiteral("loadTreeView")));
    const QPointer<frmGeneric> alive(this);
    m_treeLoading = true;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    std::vector<std::pair<qint32, QString>> files;
    p.step(2, [&] { set->SortFile(2); });
    for (qint32 i = 0; i < set->filesFound(); ++i) {
        DoEventsOnSlice();
        // A window closed meanwhile ends the load at its next turn.
        if (!alive || m_closing) {
            ScreenPointer::set(ScreenPointer::Shape::Default);
            return;
        }
        const qint32 entry = set->usePointer(i);
        set->filePointer(entry);
        files.emplace_back(entry, set->FilePath());
    }
    FormHost* main = FormHost::main();
    if (main) main->status(StringTable::text(461));
    const std::vector<OutlineRow> outline = folderOutline(files);
    if (main) main->status(QStringLiteral("Loading Tree View of Files: ") + QString::number(static_cast<int>(outline.size()) - 1) +
                           QStringLiteral(" Folders"));
    folders->Redraw(0);
    int first = -1;
    for (const OutlineRow& r : outline) {
        DoEventsOnSlice();
        if (!alive || m_closing) {
            ScreenPointer::set(ScreenPointer::Shape::Default);
            return;
        }
        QString list;
        for (qint32 e : r.entries) list += QString::number(e) + QLatin1Char('|');
        const QString count = QString::number(r.entries.size());
        // Whole cells: a folder's name may hold a TAB.
        folders->AddCells(m_allowMassDelete ? QStringList{QStringLiteral("False"), r.name, r.path, list, count}
                                            : QStringList{r.name, r.path, list, count});
        const int row = folders->Rows() - 1;
        folders->IsSubtotal(row, true);
        folders->RowOutlineLevel(row, r.level);
        folders->rowPicture(row, m_allowMassDelete ? 1 : 0, r.level == 0 ? ResultGrid::RowPicture::Drive : ResultGrid::RowPicture::Folder);
        if (first < 0 && !r.entries.isEmpty()) first = row;
    }
    // Deeper than level 2 starts collapsed, but the way down to the first folder with files.
    for (int row = 1; row < folders->Rows(); ++row)
        folders->IsCollapsed(row, folders->RowOutlineLevel(row) > 2 && (first < 0 || row > first) ? GridView::Collapsed : GridView::Expanded);
    {
        cColWidth widths;
        widths.regClass(QStringLiteral("cColWidth"), Tag());
        widths.SetColWidths(*Grid(0));
        widths.SetColWidths(*folders);
    }
    pic(0)->show();
    m_treeLoading = false;
    if (first > 0) {
        folders->Row(first);
        folders->Select(first, 0, first, folders->Cols() - 1);
        Grid_AfterSelChange(1, 0, 0, first, folders->Cols() - 1);
    }
    folders->Redraw(2);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// The file grid from the entries of one outline row; a member shows its folder inside the
// archive after its name and "ZIPPED" in column 8. The status line names the folder shown.
void frmGeneric::rebuildRightSide(int row) {
    if (AppState::exitFlag || m_closing) return;
    const std::shared_ptr<cFindFiles> set = std::dynamic_pointer_cast<cFindFiles>(childObject("treeViewClass"));
    GridView* folders = Grid.at(1);
    GridView* files = Grid(0);
    if (!set || !folders || row < 1 || row >= folders->Rows()) return;
    Proc p(traceName(QStringLiteral("rebuildRightSide")));
    if (!m_treeLoading) {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        const QStringList list = folders->TextMatrix(row, m_allowMassDelete ? 3 : 2).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        files->Redraw(0);
        files->Rows(1);
        // Files put on the pending list since the set was made show as deleted.
        p.step([&] { set->checkForDeleted(); });
        if (!list.isEmpty()) {
            p.step([&] {
                set->filePointer(list.first().toInt());
                QlblProgramStatus->Caption(set->FilePath());
            });
        }
        int n = 0;
        for (const QString& piece : list) {
            p.step([&] {
                set->filePointer(piece.toInt());
                QString name = cFindFiles::alterDisplayedFileName(set->fileName(), set->fileDeleted(), set->fileMoved(), set->fileRenamed());
                QString zipped;
                if (set->isZipContent()) {
                    zipped = QStringLiteral("ZIPPED");
                    const QString inner = set->compressedFullName();
                    const int cut = inner.lastIndexOf(QLatin1Char('/'));
                    if (cut > 0) name += QStringLiteral("   [") + inner.left(cut) + QLatin1Char(']');
                }
                files->AddCells(QStringList{Format::thousands(++n), name, Format::thousands(set->fileSize()),
                                            folderViewTypeText(set->fileExt().toLower()),
                                            Format::generalDate(set->fileDateLastModified()), Format::generalDate(set->fileDateLastAccessed()),
                                            Format::generalDate(set->fileDateCreated()), cCommon::GetAttributes(set->fileAttributes()), zipped});
            });
        }
        files->Redraw(2);
    }
    if (files->Rows() > 1) {
        files->Row(1);
        files->Select(1, 0, 1, files->Cols() - 1);
    } else {
        QlblProgramStatus->Caption(folders->TextMatrix(folders->Row(), 1) + QStringLiteral("     [ No Files ]"));
        // No row to select raises no selection change: the file commands and the status fields
        // follow the empty folder here, unless the entry still current is an archive's member.
        if (!set->isZipContent()) rightGridOperations();
    }
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void frmGeneric::rightGridOperations() {
    if (m_treeLoading || m_closing) return;
    GridView* files = Grid(0);
    setCurrentFile();
    setTreeViewMenus(frmCurrentFile, files->TextMatrix(files->Row(), 8), files->SelectedRows());
    if (!legendImages[0] || m_closing) return;
    if (cResource* res = ProcessContext::res()) legendImages[0]->setPicture(res->resourceIcon(QStringLiteral("CheckedFiles")).pixmap(32, 32));
    // The rows' files by their entries, as shown names carry prefixes and member folders: a file
    // as it is on disk now (0 when gone), a member as its archive lists it.
    const std::shared_ptr<cFindFiles> set = std::dynamic_pointer_cast<cFindFiles>(childObject("treeViewClass"));
    auto sizeOf = [&](int row) -> qint64 {
        const qint32 entry = folderViewEntry(row);
        if (!set || entry < 0) return 0;
        set->filePointer(entry);
        if (set->isZipContent()) return std::max<qint64>(0, set->fileSize());
        return FileStat::lookup(stamAddBackslash(set->FilePath()) + set->fileName()).size;
    };
    // An empty folder has no current row: its item number shows as 0.
    legendLabels[0]->Caption(QStringLiteral("Item #: ") + QString::number(std::max(0, files->Row())) + QStringLiteral("\r\n") +
                             Format::thousands(currentFileBytes) + QStringLiteral(" Bytes"));
    qint64 total = 0;
    for (int i = 0; i < files->SelectedRows(); ++i) total += sizeOf(files->SelectedRow(i));
    legendLabels[1]->Caption(Format::thousands(files->SelectedRows()) + QStringLiteral(" Files\r\n") + Format::thousands(total) +
                             QStringLiteral(" Bytes"));
    total = 0;
    for (int r = 1; r < files->Rows(); ++r) total += sizeOf(r);
    legendLabels[2]->Caption(Format::thousands(files->Rows() - 1) + QStringLiteral(" Files\r\n") + Format::thousands(total) +
                             QStringLiteral(" Bytes"));
}

qint32 frmGeneric::folderViewEntry(int fileRow) const {
    GridView* folders = Grid.at(1);
    if (!folders || fileRow < 1 || folders->Row() < 1) return -1;
    const QStringList list = folders->TextMatrix(folders->Row(), m_allowMassDelete ? 3 : 2).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (fileRow > list.size()) return -1;
    bool ok = false;
    const qint32 entry = list[fileRow - 1].toInt(&ok);
    return ok ? entry : -1;
}

// A subset of every listed row, shown by folder. Member rows are resolved one by one, so each
// record carries the member's own facts rather than those of whatever file was current.
void frmGeneric::viewFilesByFolder() {
    const QString mode = Tag();
    if (mode != QLatin1String("Compare") && mode != QLatin1String("Older Files that will be Deleted") &&
        mode != QLatin1String("Files that would be deleted on Selected Drive") && mode != QLatin1String("Combined List of Duplicate Sets")) {
        DialogService::instance().msgBox(QStringLiteral("not programmed: ") + traceName(QStringLiteral("viewFilesByFolder")), Vb::vbOKOnly);
        return;
    }
    Proc p(traceName(QStringLiteral("viewFilesByFolder")));
    GridView* g = Grid(0);
    const std::shared_ptr<cFindFiles> subset = cFindFiles::create();
    subset->regClass(QStringLiteral("cFindFilesTree"), mode);
    // The window registers under no name of its own.
    subset->objectName(QStringLiteral("[:cFindFilesTree]"));
    subset->createSubSet();
    subset->createFolderDict(traceName(QStringLiteral("viewFilesByFolder")));
    const bool memberList = g->Cols() == 11 && g->TextMatrix(0, 10) == QLatin1String("ZIPPED");
    qint32 counter = 0;
    // Rows are read in place: moving the highlight row by row would run the row handler (menus,
    // bar buttons) and the selection machinery for every file. A member row is made current on
    // purpose, as its file must be extracted first.
    for (int r = 1; r < g->Rows(); ++r) {
        const bool member = memberList && !g->TextMatrix(r, 10).trimmed().isEmpty();
        if (member) {
            {
                const QSignalBlocker once(g);  // the handler runs once, below
                g->Row(r);
            }
            Grid_AfterSelChange(0, r, 0, r, 0);
        }
        subset->filePointer(counter++);
        subset->passFile(fileInfoOfRow(r));
    }
    if (counter == 0) return;
    subset->redimArray(counter - 1);
    subset->convertFolderDict();
    // Every row was passed through in turn: the list ends on its last one.
    g->Row(g->Rows() - 1);
    childObject("folderViewSet", subset);
    processTreeView(subset);
}

void frmGeneric::processTreeView(std::shared_ptr<cObject> set) {
    FormHost* main = FormHost::main();
    if (main) main->status(QStringLiteral("Preparing Tree View of Files"));
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // An earlier folder view of this window stays open, forgotten.
    auto* tree = new frmGeneric;
    childWindow("folderViewWindow", tree);
    const QString kind = QStringLiteral("Folder View of Selected Files");
    tree->Tag(kind);
    tree->Caption(kind);
    tree->AllowMassDelete(false);
    tree->DesignForm(kind);
    // Centred over the main window's inner area, 1000 twips narrower than the screen, 9000 high.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? pixelsToTwips(screen->geometry().width()) : pixelsToTwips(width());
    const int innerWidth = main ? main->ScaleWidth() : screenWidth;
    const int innerHeight = main ? main->ScaleHeight() : 9000;
    Forms::Move(tree, (innerWidth - (screenWidth - 1000)) / 2, (innerHeight - 9000) / 2, screenWidth - 1000, 9000);
    tree->treeViewClass(std::move(set));
    tree->loadTreeView();
    ScreenPointer::set(ScreenPointer::Shape::Default);
    tree->show();
    if (main) main->status(QString());
}
