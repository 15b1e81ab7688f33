/*
 * Writes the criteria of a search panel to an ini file and fills a panel from such a file again.
 * SaveINI takes its values partly from the crit members and partly from the controls, hands them
 * to one cInifile and commits at the end. LoadINI finds the path through the host and sets the
 * controls group by group. Both work in numbered steps of a Proc and choose by operation() which
 * groups apply. Button positions and date words go into the file as they are, so the two methods
 * must agree on them.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/cInifile.h"
#include "search/cSearchCriteria.h"
#include "ui/host/FormHost.h"
#include "ui/criteria/cSelectOps.h"
#include <QDateTime>
#include <QDir>
#include <cmath>

namespace cSelectOpsSavedParts {
QString savedTitle() { return QString::fromLatin1(AppState::appTitle); }

// Gives the position of the first checked button, passing over null pointers, or -1 when none is
// checked. SaveINI tests for -1 and then writes no entry, so a panel without the group needs no
// special case.
template <size_t N>
int selectedIndex(const std::array<QPointer<QRadioButton>, N>& group) {
    for (size_t i = 0; i < N; ++i)
        if (group[i] && group[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

// A change from code raises the same event as the user's click.
void select(QRadioButton* b) {
    if (b) b->setChecked(true);
}
// The null test lets LoadINI run on a panel that lacks the box.
void tick(QCheckBox* b, bool on) {
    if (b) b->setChecked(on);
}

// A bound in bytes as the size box shows it in the unit; a bound of 0 or less is none.
QString boundText(const QString& stored, int unit) {
    const double bytes = VbConvert::CCur(stored);
    if (bytes <= 0) return {};
    // Unit 1 divides by 1024, unit 2 by 1048576, and any other unit leaves the bytes as they are.
    // A stored 1536 in unit 1 gives 1.5, which rounds to "2"; 5242880 in unit 2 gives "5".
    const double divisor = unit == 1 ? 1024.0 : unit == 2 ? 1048576.0 : 1.0;
    return QString::number(static_cast<qint64>(std::round(bytes / divisor)));
}
}
using namespace cSelectOpsSavedParts;

// A decision of "YES" writes to lastSaved.ini, any other to a file named by m_savedName. The file
// is named and prepared in the first step, filled in the next ones and written by commit, so a new
// group belongs between fileReady and commit.
void cSelectOps::SaveINI(const QString& decision) {
    // Operation 21 saves nothing, and not even the folder is created.
    if (operation() == 21) return;
    FormHost* h = host();
    if (!h) return;
    const QString t = trace(QStringLiteral("SaveINI"));
    Proc p(t);
    p.skipRestOnceLeft();
    const QString folder = AppState::sub(QStringLiteral("Searches"));
    const QString path = folder + QLatin1Char('/') +
                         (decision == QLatin1String("YES") ? QStringLiteral("lastSaved") : m_savedName) + QStringLiteral(".ini");
    auto ini = std::make_unique<cInifile>();
    p.step(1, [&] {
        // mkpath creates missing parent folders too and succeeds when the folder is already there.
        QDir().mkpath(folder);
        ini->regClass(QStringLiteral("cInifile"), className());
        ini->nameINI(path);
        ini->killLastSet();
        ini->saveSearchtype(QString::number(operation()));
        ini->fileReady();
    });
    p.step(6, [&] {
        // The host may have no search, and the search no dictionary; then no folder is recorded.
        // Entries with a value other than YES or NO are passed over.
        if (const auto& search = h->currentSearch())
            if (const auto dict = search->provideFolderDictionary())
                for (const auto& e : *dict) {
                    if (e.item == QLatin1String("YES")) ini->recordSearchpath(e.key, true);
                    else if (e.item == QLatin1String("NO")) ini->recordSearchpath(e.key, false);
                }
        // The counters come after the loop because they follow from the folders recorded in it.
        // LoadINI bounds its own loops with the Yes and No counts of the file.
        ini->recordSearchCntrs();
    });
    p.step(7, [&] {
        ini->excludes(critExcludes);
        ini->includes(critIncludes);
        // The position of the button is what gets stored, and LoadINI uses it as an array index
        // again. Reordering the buttons of either group would change the meaning of existing
        // files.
        if (const int unit = selectedIndex(c.optSizeUnit); unit >= 0) ini->sizeInBytes(unit);
        if (const int op = selectedIndex(c.optSizeRange); op >= 0) ini->sizeOp(op);
        ini->sizeLargest(cInifile::currencyText(critSizeLargest));
        ini->sizeSmallest(cInifile::currencyText(critSizeSmallest));
        ini->attributes(critAttributes);
        ini->compressedFilesOpt(QString::number(critZips));
    });
    p.step(10, [&] {
        // These arrays run in parallel: k is 0 for Accessed, 1 for Created and 2 for Modified, and
        // the date pickers are indexed by the same k. LoadINI repeats the order.
        const QRadioButton* all[] = {c.optAccessedAll, c.optCreatedAll, c.optModifiedAll};
        const std::array<QPointer<QRadioButton>, 4>* quick[] = {&c.optAccessedQuick, &c.optCreatedQuick, &c.optModifiedQuick};
        const char* words[] = {"Accessed", "Created", "Modified"};
        for (size_t k = 0; k < 3; ++k) {
            const QString word = QString::fromLatin1(words[k]);
            if (all[k] && all[k]->isChecked()) {
                ini->dates(word, QStringLiteral("All"));
                continue;
            }
            // The three quick ranges are stored as words that LoadINI compares letter by letter. A
            // custom range writes two entries instead, for k = 0 AccessedDateFrom and
            // AccessedDateTo, and none under the plain word. With no button checked nothing is
            // written.
            switch (selectedIndex(*quick[k])) {
            case 0: ini->dates(word, QStringLiteral("Today")); break;
            case 1: ini->dates(word, QStringLiteral("Last 7 Days")); break;
            case 2: ini->dates(word, QStringLiteral("Last 30 Days")); break;
            case 3:
                ini->dates(word + QStringLiteral("DateFrom"), cInifile::dateText(DayCount::fromDateTime(c.dtpDateFrom[k]->dateTime())));
                ini->dates(word + QStringLiteral("DateTo"), cInifile::dateText(DayCount::fromDateTime(c.dtpDateTo[k]->dateTime())));
                break;
            default: break;
            }
        }
    });
    p.step(11, [&] {
        if (critDupOptions != 0) ini->dupSearchType(critDupOptions);
        if (!critNetwareOwner.isEmpty()) ini->useNovellAnd(critNetwareOwner);
        if (!critNetwareAccessed.isEmpty()) ini->useNovellOr(critNetwareAccessed);
        if (!critNTFSOwner.isEmpty()) ini->useNTFSOr(critNTFSOwner);
        // The synchronisation flags are written only when set, while the exact folder name flag is
        // written with either value. LoadINI reads both groups under the same operation numbers,
        // 25 and 32.
        if (operation() == 25) {
            if (critSyncWithFolders) ini->syncWithFolders(true);
            if (critSyncCheckContent) ini->syncCheckContent(true);
            if (critSyncOnlyDiff) ini->syncOnlyDiff(true);
            if (critSyncOnlyMissing) ini->syncOnlyMissing(true);
            if (critSyncShowOnlyIdentical) ini->syncShowOnlyIdentical(true);
        } else if (operation() == 32) {
            ini->folderNameSearchExact(critFolderNameExact);
        }
    });
    p.step(14, [&] {
        // Each box gets its call, a missing one with an empty text, so the order of the calls
        // matches the order of the boxes. LoadINI asks for the texts by number, starting at 1.
        for (QLineEdit* box : c.txtSearchText) ini->recordTextSearch(box ? box->text() : QString());
        if (c.optTextAnd && c.optTextAnd->isChecked()) ini->textSearchOption(0);
        if (c.optTextWithin && c.optTextWithin->isChecked()) ini->textSearchOption(1);
        for (QLineEdit* box : c.txtNetwareOwner) ini->recordNovellSearch(box ? box->text() : QString());
        cSessionOptions* o = ProcessContext::sessionOptions();
        // LoadINI makes the same test, so the NTFS owner texts are neither written nor read while
        // the option is off.
        if (o && o->showNTOwnership())
            for (QLineEdit* box : c.txtNtfsOwner) ini->recordNTFSSearch(box ? box->text() : QString());
    });
    p.step(18, [&] {
        const int op = operation();
        // Only operation 1 takes the duplicate option from the buttons. Operations 9 and 30 store
        // a fixed 2 and the others a fixed 0; LoadINI reads the entry back for operation 1 alone.
        if (op == 1) {
            if (const int m = selectedIndex(c.optDupProtocol); m >= 0) ini->dupOption(m);
        } else {
            ini->dupOption(op == 9 || op == 30 ? 2 : 0);
        }
        ini->saveSessionOptions();
    });
    // A run left in one of the steps ends before commit, so a partly filled set of criteria does
    // not replace the saved one.
    if (p.left()) return;
    // The old file stays unless the new one is complete; the search still starts.
    if (!ini->commit()) {
        DialogService::instance().msgBox(QStringLiteral("The saved search file ") + path + QStringLiteral(" could not be written: ") +
                                             ini->lastErrorText() + QLatin1Char('.'),
                                         Vb::vbOKOnly | Vb::vbExclamation, savedTitle());
        return;
    }
    // Reached only once commit has succeeded.
    ini->createFriendlySpecs(operation());
}

// Puts a saved search into the controls of this panel. The panel's operation decides which groups
// are read, even if the file was saved by another operation.
void cSelectOps::LoadINI() {
    FormHost* h = host();
    if (!h || m_cleared) return;
    QString t = trace(QStringLiteral("LoadINI"));
    Proc p(t);
    p.skipRestOnceLeft();
    // A search given on the command line skips the picker and is used up here: the text is
    // cleared, so the next load asks the user. The path comes from the host in both cases.
    if (!AppState::commandLineSearch.isEmpty()) {
        AppState::commandLineSearch.clear();
    } else {
        t += QStringLiteral("CommandLine Not Used");
        h->selectINIFile(t);
        // Tested a second time because the picker has run in between; a panel cleared by then is
        // left alone.
        if (m_cleared) return;
    }
    const QString path = h->savedSearchPath();
    // No choice in the picker: nothing to load.
    if (path.isEmpty()) return;
    auto ini = std::make_unique<cInifile>();
    ini->nameINI(path);
    if (!ini->iniExists()) {
        DialogService::instance().msgBox(QStringLiteral("Search Requested Not Found"), Vb::vbOKOnly, savedTitle());
        return;
    }
    if (!p.step(3, [&] { ini->regClass(QStringLiteral("cInifile"), className()); })) return;
    // Each control is a step of its own: Ignore on a bad value leaves that control as it was.
    const int op = operation();
    p.step(4, [&] { ini->loadSessionOptions(); });
    p.step(5, [&] {
        // The folders of the previous search are dropped first, or they would mix with those of
        // the file.
        if (const auto& search = h->currentSearch()) search->FVFolderDictRemoveAll();
        FolderTreeView* tree1 = c.folderTree1;
        if (!tree1) return;
        if (op != 25) tree1->setCheckBoxes(true);
        tree1->hide();
        // Without a Yes count neither list of folders is read.
        const QString count = ini->searchPathsYesCount();
        if (!count.isEmpty()) {
            const qint16 n = VbConvert::CInt(count, className());
            for (int i = 1; i <= n; ++i) {
                const QString folder = ini->searchPathsYes(i);
                // Only a synchronisation with exactly two folders uses the second tree: with n =
                // 2, folder 1 goes to tree 0 and folder 2 to tree 1. With n = 3 all three go to
                // tree 0.
                const int treeNumber = op == 25 && n == 2 && i == 2 ? 1 : 0;
                FolderTreeView* target = treeNumber == 1 ? c.folderTree2.data() : tree1;
                if (target) target->selectFolder(folder);
                checkSelectedNode(treeNumber, folder);
            }
            // An empty No count stands for 0. These folders follow the Yes folders, so unchecking
            // has the last word, and they apply to the first tree only.
            const qint16 no = VbConvert::CInt(ini->searchPathsNoCount().isEmpty() ? QStringLiteral("0") : ini->searchPathsNoCount(), className());
            for (int i = 1; i <= no; ++i) {
                const QString folder = ini->searchPathsNo(i);
                tree1->selectFolder(folder);
                UncheckSelectedNode(0, folder);
                manageUncheckedNodes(false, folder);
            }
        }
        tree1->show();
    });
    // An error inside the step skips its own show call and would leave the tree hidden, so it is
    // shown here again.
    if (c.folderTree1) c.folderTree1->show();
    // A synchronisation search loaded into a panel with one tree: its two folders share it.
    if (op != 25 && ini->saveSearchtype() == QLatin1String("25"))
        DialogService::instance().msgBox(StringTable::text(470), Vb::vbOKOnly | Vb::vbInformation, savedTitle());
    p.step(6, [&] {
        if (!c.grdPatterns) return;
        // Include patterns win: with at least one of them the exclude patterns are not read. The
        // count is converted before the grid is cleared, so an error in the conversion leaves the
        // grid untouched.
        const qint16 inc = VbConvert::CInt(ini->includes(), className());
        clearPatternGrid();
        if (inc > 0) {
            tick(c.chkExcludePatterns, false);
            for (int i = 1; i <= inc; ++i) {
                if (op == 32) {
                    // Operation 32 keeps its patterns in the seven search text boxes instead of
                    // the grid. Pattern 7 goes to index 6; an eighth raises error 9, subscript out
                    // of range, before the array is touched.
                    if (i > 7) throw AppError::of(9, className());
                    c.txtSearchText[static_cast<size_t>(i - 1)]->setText(ini->includesPattern(i));
                } else {
                    c.grdPatterns->AddItem(ini->includesPattern(i));
                }
            }
            return;
        }
        const qint16 exc = VbConvert::CInt(ini->excludes(), className());
        clearPatternGrid();
        if (exc > 0) {
            tick(c.chkExcludePatterns, true);
            for (int i = 1; i <= exc; ++i) c.grdPatterns->AddItem(ini->excludesPattern(i));
        }
    });
    p.step(7, [&] {
        const QString letters = ini->attributes();
        if (!letters.isEmpty()) {
            select(c.optAttributesSelect);
            // The place of a letter here is the index of its check box. Stored letters "HR" tick
            // boxes 1 and 3 and clear the other seven.
            const QString order = QStringLiteral("NHSRACTED");
            for (int i = 0; i < 9; ++i) tick(c.chkAttribute[static_cast<size_t>(i)], letters.contains(order.at(i)));
        } else {
            select(c.optAttributesAll);
            for (QCheckBox* b : c.chkAttribute) tick(b, false);
        }
    });
    p.step(8, [&] {
        const int unit = ini->sizeInBytes();
        const int choice = ini->sizeOp();
        select(c.optSizeUnit[static_cast<size_t>(unit)]);
        select(c.optSizeRange[static_cast<size_t>(choice)]);
        const QString largest = ini->sizeLargest();
        const QString smallest = ini->sizeSmallest();
        const QString lower = boundText(smallest, unit);
        const QString upper = boundText(largest, unit);
        if (!c.txtSizeFrom || !c.txtSizeTo) return;
        // Choice 1 shows the lower bound and choice 2 the upper one, both in the first box; only
        // choice 3 fills the second box as well. With unit 1, choice 3 and bounds of 2048 and
        // 10240 the boxes read 2 and 10.
        if (choice == 1) c.txtSizeFrom->setText(lower);
        else if (choice == 2) c.txtSizeFrom->setText(upper);
        else if (choice == 3) {
            c.txtSizeFrom->setText(lower);
            c.txtSizeTo->setText(upper);
        }
    });
    p.step(9, [&] {
        const QString z = ini->compressedFilesOpt();
        if (VbConvert::CInt(z, className()) == 0) {
            select(c.optZipSearch[0]);
            return;
        }
        for (QCheckBox* b : c.chkCompressed) tick(b, false);
        select(c.optZipSearch[1]);
        bool ok = false;
        const int bits = z.toInt(&ok);
        // The value is a mask with one bit for each of the four boxes: 5 is binary 0101 and ticks
        // boxes 0 and 2. The comparison with the rewritten number accepts plain digits only, so
        // "05" leaves all four boxes clear, as does a number above 15.
        if (ok && z == QString::number(bits) && bits >= 1 && bits <= 15)
            for (size_t b = 0; b < 4; ++b) tick(c.chkCompressed[b], (bits >> b) & 1);
    });
    if (op == 32) p.step(10, [&] { tick(c.chkFolderNameExact, ini->folderNameSearchExact()); });
    if (op == 25)
        p.step(11, [&] {
            tick(c.chkSyncSubFolders, ini->syncWithFolders());
            tick(c.chkSyncCompareContent, ini->syncCheckContent());
            tick(c.chkSyncOnlyDifferent, ini->syncOnlyDiff());
            tick(c.chkSyncOnlyMissing, ini->syncOnlyMissing());
            tick(c.chkSyncOnlyIdentical, ini->syncShowOnlyIdentical());
        });
    QRadioButton* all[] = {c.optAccessedAll, c.optCreatedAll, c.optModifiedAll};
    QRadioButton* range[] = {c.optAccessedRange, c.optCreatedRange, c.optModifiedRange};
    std::array<QPointer<QRadioButton>, 4>* quick[] = {&c.optAccessedQuick, &c.optCreatedQuick, &c.optModifiedQuick};
    const char* words[] = {"Accessed", "Created", "Modified"};
    // One step for each kind of date, so a bad value in one does not keep the other two from
    // loading.
    for (size_t k = 0; k < 3; ++k)
        p.step(12, [&] {
            const QString word = QString::fromLatin1(words[k]);
            const QString choice = ini->getDates(word);
            if (choice == QLatin1String("All")) {
                select(all[k]);
                return;
            }
            select(range[k]);
            if (choice == QLatin1String("Today")) return select((*quick[k])[0]);
            if (choice == QLatin1String("Last 7 Days")) return select((*quick[k])[1]);
            if (choice == QLatin1String("Last 30 Days")) return select((*quick[k])[2]);
            // Any text other than the four words, including none, counts as a custom range. A
            // start date that cannot be read becomes 30 days ago and an end date that cannot be
            // read becomes now.
            select((*quick[k])[3]);
            const QDateTime now = Clock::now();
            double days = 0;
            if (c.dtpDateFrom[k])
                c.dtpDateFrom[k]->setDateTime(cInifile::parseDateText(ini->getDates(word + QStringLiteral("DateFrom")), &days)
                                                  ? DayCount::toDateTime(days)
                                                  : now.addDays(-30));
            if (c.dtpDateTo[k])
                c.dtpDateTo[k]->setDateTime(cInifile::parseDateText(ini->getDates(word + QStringLiteral("DateTo")), &days)
                                                ? DayCount::toDateTime(days)
                                                : now);
            // Comes after both pickers are set and numbers the kinds from 1 to 3, not from 0.
            useDateTimeChange(static_cast<int>(k) + 1);
        });
    p.step(13, [&] {
        // For operation 32 these boxes already hold the include patterns of step 6 and must not be
        // overwritten.
        if (op != 32)
            for (size_t i = 0; i < 7; ++i)
                if (c.txtSearchText[i]) c.txtSearchText[i]->setText(ini->loadTextSearch(static_cast<int>(i) + 1));
        if (ini->textSearchOption() == 1) select(c.optTextWithin);
        else select(c.optTextAnd);
    });
    p.step(14, [&] {
        for (size_t i = 0; i < 6; ++i)
            if (c.txtNetwareOwner[i]) c.txtNetwareOwner[i]->setText(ini->loadNovellSearch(static_cast<int>(i) + 1));
        cSessionOptions* o = ProcessContext::sessionOptions();
        if (o && o->showNTOwnership())
            for (size_t i = 0; i < 3; ++i)
                if (c.txtNtfsOwner[i]) c.txtNtfsOwner[i]->setText(ini->loadNTFSSearch(static_cast<int>(i) + 1));
    });
    if (op == 1)
        p.step(16, [&] {
            const qint16 m = ini->dupOption();
            // The check stands before the array access: 0 to 3 select a button, anything else
            // raises error 9.
            if (m < 0 || m > 3) throw AppError::of(9, className());
            select(c.optDupProtocol[static_cast<size_t>(m)]);
        });
}
