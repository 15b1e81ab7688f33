// The pane's buttons: closing and rerunning the results, closing the tools panel, the drive
// tool's confirmation, the tools' folder views, the sub-lists they show, and the choice of older
// copies. The tools only mark files for the pending-deletes list or open windows.
#include "panes/cDuplicates.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "files/cZappedFiles.h"
#include "platform/DayCount.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "ui/OwnerLink.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/Forms.h"
#include "ui/generic/frmGeneric.h"
#include <QDateTime>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QScreen>

namespace cDuplicatesCommandsDetail {

// 1 January 1980 as a day count from 30 December 1899: creation dates up to it are unknown.
constexpr double kDay1980 = 29221.0;

// The current local time as a day count, in the same unit as the file dates, so that
// getOldestFiles can use it in place of an unknown date.
double oleNow() { return DayCount::fromDateTime(QDateTime::currentDateTime()); }

// Width or height of the whole primary screen in twips. Without a screen the result is 0, which is
// why processTreeView clamps its subtraction at 0.
int screenTwips(bool width) {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return 0;
    return (width ? s->geometry().width() : s->geometry().height()) * kTwipsPerPixel;
}

}  // namespace cDuplicatesCommandsDetail
using namespace cDuplicatesCommandsDetail;

// Dispatches a button by its index. Buttons 1 and 9 are handed to the base class before any step
// starts; the others run one of the tools below, and an unknown index is reported in a message.
void cDuplicates::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    if (index == 1 || index == 9) {
        // Both end the pane; the tools' windows go with its objects.
        releaseListWindows();
        return cResultPane::useCommandControl(index);
    }
    Proc p(t);
    // Called after the tools that finish their work within the case itself: 3, 4 and 6. A button
    // that does not exist is skipped.
    auto enable = [&] {
        if (QPushButton* b = toolButton(index)) b->setEnabled(true);
    };
    switch (index) {
    case 2: confirmDeleteFromDrive(t); break;
    case 3:
        closeDupTools(t);
        enable();
        break;
    case 4:
        // Button 4 shows only the selected sets' copies on the chosen drive; button 6 shows all
        // copies of all sets, whatever is selected.
        toolFolderView(SetChoice::Selected, true, t);
        enable();
        break;
    case 5: showListWindow(DupList::OnDrive, t); break;
    case 6:
        toolFolderView(SetChoice::All, false, t);
        enable();
        break;
    case 7: showListWindow(DupList::Older, t); break;
    case 8: showListWindow(DupList::Combined, t); break;
    case 10: showListWindow(DupList::Saved, t); break;
    default:
        p.step(1, [&] {
            DialogService::instance().msgBox(QStringLiteral("Not Programmed: ") + t, Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        });
    }
}

// Resets the list and then sets both flags before doClick, so that the click handling already runs
// with them.
void cDuplicates::closeDupTools(const QString& callerTrace) {
    ResetDupsList(callerTrace);
    m_fileListVisible = true;
    m_previewPending = true;
    doClick();
}

// Turns grid rows into the position ranges they stand for. With 6 columns, a row 3 holding "4" and
// "6" in its last two columns gives the range {3, 4, 6}. Without a grid the result is empty.
std::vector<cDuplicates::SetRange> cDuplicates::chosenSets(SetChoice how) const {
    std::vector<SetRange> out;
    if (!setsGrid()) return out;
    const int cols = setsGrid()->Cols();
    std::vector<int> rows;
    const int selected = setsGrid()->SelectedRows();
    // With OneMeansAll a single selected row counts as no real choice and yields all sets, while
    // two or more yield just those.
    if (how == SetChoice::All || (how == SetChoice::OneMeansAll && selected == 1)) {
        // Starts at 1 because row 0 is no set; the selected rows are filtered the same way below.
        for (int r = 1; r < setsGrid()->Rows(); ++r) rows.push_back(r);
    } else {
        for (int n = 0; n < selected; ++n)
            if (const int r = setsGrid()->SelectedRow(n); r >= 1) rows.push_back(r);
        // Sorting brings the sets into grid order and puts repeated rows side by side, which
        // std::unique needs to drop them. Each set is then handled once, however often its row was
        // reported.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    for (int r : rows) out.push_back({r, setsGrid()->TextMatrix(r, cols - 2).toInt(), setsGrid()->TextMatrix(r, cols - 1).toInt()});
    return out;
}

// An empty text means that no drive is chosen. confirmDeleteFromDrive does nothing in that case.
QString cDuplicates::chosenDrive() const {
    if (!m_drives || !m_drives->currentItem() || m_drives->currentRow() < 0) return QString();
    return m_drives->currentItem()->text();
}

// Gives an empty list ready to be filled. The caller sets filePointer and passes a file for each
// entry, counting from 0, and ends with finishSubList.
std::shared_ptr<cFindFiles> cDuplicates::newSubList(const QString& instance, const QString& callerTrace) const {
    std::shared_ptr<cFindFiles> list = cFindFiles::create();
    list->regClass(instance, className());
    list->objectName(QLatin1Char('[') + className() + QLatin1Char(':') + instance + QLatin1Char(']'));
    list->createSubSet();
    list->createFolderDict(callerTrace);
    return list;
}

void cDuplicates::finishSubList(cFindFiles& list, qint32 count) {
    if (count >= 1) {
        // Takes the highest index and not the count: 3 entries give 2. An empty list gets 0 too,
        // and its folder dictionary is not converted.
        list.redimArray(count - 1);
        list.convertFolderDict();
    } else {
        list.redimArray(0);
    }
}

// Answers for the entry that is current in m_results, so the caller must set filePointer first. An
// entry counts as pending if it is already shown deleted or if its name is on the list.
bool cDuplicates::entryPending() const {
    if (!m_results) return false;
    if (m_results->fileDeleted()) return true;
    cZappedFiles* pending = cZappedFiles::current();
    if (!pending) return false;
    return pending->checkDictionaryExists(pendingName(*m_results));
}

// Removes rows from the caller's vector, so what remains is what may be marked. Of a set with the
// copies A and B, both in the rows in that order, B is taken out and A goes on.
void cDuplicates::keepBack(std::vector<int>& rows) {
    cZappedFiles* pending = cZappedFiles::current();
    if (!m_results || !m_engine || !pending || rows.empty()) return;
    // The names the rows would send, in their order.
    std::vector<QString> names;
    QSet<QString> sending;
    for (int row : rows) {
        // A row that cannot be used still adds an empty name. This keeps names[i] belonging to
        // rows[i], which the paired erasing below relies on.
        names.push_back(useRow(row) >= 0 ? pendingName(*m_engine) : QString());
        sending.insert(names.back());
    }
    // Like the duplicate tools, a manual delete leaves every set a copy off the list: of a set
    // that would have none, the last of its rows stays.
    QStringList kept;
    for (const SetRange& set : chosenSets(SetChoice::Selected)) {
        QSet<QString> copies;
        bool keepsOne = false;
        for (qint32 q = set.lo; q <= set.hi; ++q) {
            m_results->filePointer(m_results->usePointer(q));
            const QString name = pendingName(*m_results);
            copies.insert(name);
            // A copy remains if it is neither about to be sent nor pending already. The pointer
            // set above matters here, because entryPending reads the current entry.
            if (!sending.contains(name) && !entryPending()) keepsOne = true;
        }
        if (keepsOne) continue;
        // Walks backwards to find the last matching row; with 3 names it visits 2, 1, 0. The
        // decrement sits in the condition because size_t cannot go below 0.
        for (size_t i = names.size(); i-- > 0;) {
            if (names[i].isEmpty() || !copies.contains(names[i])) continue;
            kept << names[i];
            // Taken out of the sending names as well, so that sets checked after this one see the
            // copy as staying.
            sending.remove(names[i]);
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (kept.isEmpty()) return;
    QString text = QStringLiteral("The last copy of a duplicate set stays off the Pending Deletes List.  Not marked: ") +
                   PathText::shown(kept.first());
    // Only the first name is written out: three kept copies read as that name "and 2 more".
    if (kept.size() > 1) text += QStringLiteral(" and ") + QString::number(kept.size() - 1) + QStringLiteral(" more");
    DialogService::instance().msgBox(text + QLatin1Char('.'), Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
}

// Marks the selected sets' copies on the chosen drive for deletion, saves the list, then refreshes
// the pane and hides the tools panel. Without results, a grid, a chosen drive or a pending list it
// returns before the pointer changes.
void cDuplicates::confirmDeleteFromDrive(const QString& callerTrace) {
    Proc p(callerTrace);
    const QString drive = chosenDrive();
    cZappedFiles* pending = cZappedFiles::current();
    if (!m_results || !setsGrid() || drive.isEmpty() || !pending) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // Fetched once and handed to each currentDrive call, so that all copies are judged by the same
    // mount points.
    const std::vector<QByteArray> mounts = cFindFiles::driveMountPoints();
    const QString reason = QStringLiteral("Duplicate: Delete From Drive");
    // The name the pending-deletes list knows the current entry by, and its member type.
    auto zapName = [&](QString& type) {
        // "Z" for an entry inside a zip, "C" for one inside a cab, empty for a plain file. The
        // empty type also decides below that the file is marked by its byte name and not by its
        // text name.
        type = m_results->isZipContent() ? QStringLiteral("Z") : m_results->isCabContent() ? QStringLiteral("C") : QString();
        return pendingName(*m_results);
    };
    qint32 lo = 0, hi = 0;
    p.step(2, [&] {
        for (const SetRange& set : chosenSets(SetChoice::Selected)) {
            lo = set.lo;
            hi = set.hi;
            p.keys(QStringLiteral("loRange=") + QString::number(lo) + QStringLiteral("hiRange=") + QString::number(hi));
            // A set keeps a copy that is not on the pending-deletes list: when every copy off the
            // drive is pending already, its copies on the drive stay.
            std::vector<qint32> onDrive;
            bool keepsOne = false;
            // The whole set is looked through before anything is marked, since whether another
            // copy remains is known only at its end. With two copies on the chosen drive and one
            // elsewhere that is not pending, both of the two are marked.
            for (qint32 q = set.lo; q <= set.hi; ++q) {
                const qint32 entry = m_results->usePointer(q);
                m_results->filePointer(entry);
                if (m_results->currentDrive(mounts) == drive) {
                    onDrive.push_back(entry);
                    continue;
                }
                if (!entryPending()) keepsOne = true;
            }
            // This also skips a set that lies entirely on the chosen drive: it has no copy
            // elsewhere that could remain.
            if (!keepsOne) continue;
            for (qint32 entry : onDrive) {
                // The first loop left the pointer on the set's last copy, so each entry has to be
                // made current again before its name is read or its deleted mark is set.
                m_results->filePointer(entry);
                QString type;
                const QString name = zapName(type);
                // Only what the list took is shown deleted.
                const bool listed = type.isEmpty() ? pending->markFile(m_results->completeFileNameBytes(), reason, type)
                                                   : pending->markFile(name, reason, type);
                if (listed) m_results->fileDeleted(true);
            }
        }
    });
    // Saved once after all sets, not once per file.
    p.step(5, [&] { pending->persistZappedFiles(); });
    p.step(6, [&] {
        selectFirstSet();
        triggerUpdate(callerTrace);
    });
    if (m_tools) m_tools->hide();
    // The files grid is in view again.
    m_fileListVisible = true;
    ScreenPointer::set(ScreenPointer::Shape::Default);
    DialogService::instance().msgBox(QStringLiteral("Selected items Processed."), Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
}

// Copies the chosen sets' entries into a new list and opens the folder view on it. With
// onDriveOnly, entries on other drives are left out.
void cDuplicates::toolFolderView(SetChoice how, bool onDriveOnly, const QString& callerTrace) {
    Proc p(callerTrace);
    if (!m_results) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    const QString drive = onDriveOnly ? chosenDrive() : QString();
    const std::vector<QByteArray> mounts = onDriveOnly ? cFindFiles::driveMountPoints() : std::vector<QByteArray>();
    p.step(2, [&] {
        // A tree window still open keeps its own list; this one replaces only the pane's reference.
        std::shared_ptr<cFindFiles> list = newSubList(QStringLiteral("cFindFilesTree"), callerTrace);
        qint32 n = 0;
        for (const SetRange& set : chosenSets(how)) {
            p.keys(QStringLiteral("loRange=") + QString::number(set.lo) + QStringLiteral("hiRange=") + QString::number(set.hi));
            for (qint32 q = set.lo; q <= set.hi; ++q) {
                m_results->filePointer(m_results->usePointer(q));
                if (onDriveOnly && m_results->currentDrive(mounts) != drive) continue;
                // n counts only the entries taken, so the new list has no gaps. If positions 4 and
                // 6 of the range 4 to 6 are on the drive, they land at 0 and 1.
                list->filePointer(n);
                list->passFile(m_results->currentFile(callerTrace));
                ++n;
            }
        }
        finishSubList(*list, n);
        // Handed over only after finishSubList has sized it, since processTreeView gives
        // m_toolTree to the window next.
        m_toolTree = std::move(list);
    });
    p.step(3, [&] { processTreeView(callerTrace); });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDuplicates::filesMarked() { triggerUpdate(trace(QStringLiteral("processDeleteFiles"))); }

// Shows the selected sets on all drives, and reports true whatever the selection held.
bool cDuplicates::viewFilesByFolder() {
    toolFolderView(SetChoice::Selected, false, trace(QStringLiteral("viewFilesByFolder")));
    return true;
}

void cDuplicates::processTreeView(const QString& callerTrace) {
    Proc p(trace(QStringLiteral("processTreeView")));
    (void)callerTrace;
    FormHost* h = host();
    // The caption of this label names the active tool. It decides the window's title, whether zip
    // contents are shown and whether mass deletion is allowed.
    const QString tool = toolLabel(8) ? toolLabel(8)->caption() : QString();
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    if (h) h->status(QStringLiteral("Preparing Tree View of Files:") + tool);
    // A window that is still open is left as it is: the block below builds and loads one only when
    // there is none or the last one is closing.
    if (!m_treeWindow || m_treeWindow->closing()) {
        p.step(2, [&] {
            auto* w = new frmGeneric;
            m_treeWindow = w;
            // The main window hears of its closing, whichever window was active just now.
            if (auto* main = dynamic_cast<QWidget*>(h); OwnerLink::offersHandle(main)) w->myDaddy(main);
            const QString kind = QStringLiteral("Folder View of Selected Files");
            w->Tag(kind);
            if (tool == QLatin1String("Delete From Folder")) {
                w->Caption(QStringLiteral("Folder View of Duplicate Files By Folder"));
                if (m_results && m_results->oneOrMoreZips()) w->boolShowingZips = true;
                // Mass deletion is allowed for this tool alone; both other branches turn it off.
                w->AllowMassDelete(true);
            } else if (tool == QLatin1String("Delete From Drive")) {
                w->Caption(QStringLiteral("Folder View of Files on Selected Drive"));
                w->AllowMassDelete(false);
            } else {
                w->Caption(kind);
                w->AllowMassDelete(false);
            }
            w->DesignForm(kind);
            // Leaves 1000 twips free on each side, hence the 2000 taken off: a screen 28800 twips
            // wide gives a window of 26800.
            Forms::Move(w, 1000, 1000, std::max(0, screenTwips(true) - 2000), std::max(0, screenTwips(false) - 2000));
            // The list is given to the window first, so that loadTreeView has something to load.
            w->treeViewClass(m_toolTree);
            w->loadTreeView();
            if (tool == QLatin1String("Delete From Drive") && w->QlblSelected)
                w->QlblSelected->Caption(QStringLiteral("Files that would be deleted on Selected Drive"));
            ScreenPointer::set(ScreenPointer::Shape::Default);
            w->show();
        });
    }
    if (h) h->status(QString());
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// Takes positions joined by "|" and returns them without the newest copy, in the same form and
// order. For "4|7|9|" with the dates 100, 300 and 200 the result is "4|9|". The kind "M", "A" or
// "C" selects the modified, accessed or created date.
QString cDuplicates::getOldestFiles(const QString& entryList, const QString& dateKind) {
    Proc p(className() + QStringLiteral("getOldestFiles:") + entryList + QLatin1Char('|') + dateKind);
    QStringList entries = entryList.split(QLatin1Char('|'));
    if (entryList.isEmpty() || !m_results) return QString();
    // The empty text after the last "|" is no entry.
    if (entries.last().isEmpty()) entries.removeLast();
    QString result;
    p.step(1, [&] {
        // Read once, so that all copies without a date get exactly the same value and tie with
        // each other.
        const double now = oleNow();
        std::vector<double> dates;
        for (const QString& e : entries) {
            bool ok = false;
            const qint32 position = e.toInt(&ok);
            // A text that is no number or a position outside the results raises error 9, so a bad
            // entry is not passed over in silence.
            if (!ok || position < 0 || position >= m_results->GetRecordCount()) throw AppError::of(9);
            m_results->filePointer(m_results->usePointer(position));
            // Stays 0 for any other kind. All copies then tie, and the first one is left out of
            // the result.
            double date = 0;
            if (dateKind == QLatin1String("M")) date = m_results->fileDateLastModified();
            else if (dateKind == QLatin1String("A")) date = m_results->fileDateLastAccessed();
            else if (dateKind == QLatin1String("C")) date = m_results->fileDateCreated();
            if (dateKind == QLatin1String("C") && date <= kDay1980) date = 0;
            // A copy without a known date counts as the newest.
            dates.push_back(date == 0 ? now : date);
        }
        if (entries.isEmpty()) return;
        // The first of the latest stays out: exactly one copy whatever the ties.
        const auto newest = std::max_element(dates.begin(), dates.end()) - dates.begin();
        // dates and entries were filled in step, so the index found in one is valid in the other.
        entries.removeAt(newest);
        for (const QString& e : entries) result += e + QLatin1Char('|');
    });
    return result;
}
