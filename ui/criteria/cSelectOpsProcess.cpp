/*
 * Checks and gathers the criteria pages when the user starts or saves a search. runProcess calls
 * the collect methods in turn; a bad entry brings a message and clears valid, but the later pages
 * are still read, so one pass can report several mistakes. Most results go into the crit fields,
 * while dates and search text stay local to the pass. Valid criteria are saved through SaveINI,
 * and only the decision "YES" goes on to pass a SearchSpec to the host and start its timer.
 * Message boxes let other events run, so m_cleared is tested again before controls are touched.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "ui/criteria/AttributePageBuilder.h"
#include "ui/controls/ControlTag.h"
#include "ui/criteria/DatePageBuilder.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/criteria/cSelectOps.h"
#include <cmath>

namespace cSelectOpsProcessParts {
void message(int text, int icon) {
    ScreenPointer::set(ScreenPointer::Shape::Default);
    DialogService::instance().msgBox(StringTable::text(text), Vb::vbOKOnly | icon, QString::fromLatin1(AppState::appTitle));
}

// The largest amount a currency holds (a signed 64-bit count of ten-thousandths).
constexpr double kCurrencyLimit = 922337203685477.5807;

// Currency keeps four decimals.
double currency(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

// Joins three boxes starting at first, which must leave at least three. Blank boxes keep their
// place: "ann", "" and "bob" give "ann||bob".
QString joinTrimmed(const auto& boxes, size_t first) {
    QStringList names;
    for (size_t k = first; k < first + 3; ++k) names << boxes[k]->text().trimmed();
    return names.join(QLatin1Char('|'));
}
}
using namespace cSelectOpsProcessParts;

// Copies the crit fields only. The dates and the text search are not among them; runProcess adds
// both afterwards.
SearchSpec cSelectOps::collected() const {
    SearchSpec s;
    s.includes = critIncludes;
    s.excludes = critExcludes;
    s.sizeSmallest = critSizeSmallest;
    s.sizeLargest = critSizeLargest;
    s.attributes = critAttributes;
    s.zips = critZips;
    s.dupOptions = critDupOptions;
    s.netwareOwner = critNetwareOwner;
    s.netwareAccessed = critNetwareAccessed;
    s.ntfsOwner = critNTFSOwner;
    s.syncWithFolders = critSyncWithFolders;
    s.syncCheckContent = critSyncCheckContent;
    s.syncOnlyDiff = critSyncOnlyDiff;
    s.syncOnlyMissing = critSyncOnlyMissing;
    s.syncShowOnlyIdentical = critSyncShowOnlyIdentical;
    s.folderNameExact = critFolderNameExact;
    return s;
}


void cSelectOps::enableProcess() {
    FormHost* h = host();
    if (QPushButton* b = h ? h->CommandCtl.at(8) : nullptr) b->setEnabled(true);
}

void cSelectOps::runProcess(const QString& decision) {
    Proc p(trace(QStringLiteral("runProcess")));
    p.skipRestOnceLeft();
    FormHost* h = host();
    if (!h || m_cleared) return;
    // The panel stays open: Process usable again and the buttons back.
    const auto stayOpen = [&] {
        enableProcess();
        showCommandButtons(true);
    };
    // A return inside a step leaves only the lambda, so a refusal is carried out to runProcess in
    // this variable.
    bool valid = true;
    if (!p.step(1, [&] {
            const int op = operation();
            // These two operations need no folder in the record yet; for 25 the selected folders
            // are entered in step 11.
            if (op == 21 || op == 25) return;
            const auto& record = h->currentSearch();
            if (!record || !record->searchFolderHasContent()) {
                message(359, Vb::vbCritical);
                valid = false;
            }
        }) ||
        !valid) {
        if (!m_cleared) stayOpen();
        return;
    }
    // The folder-name words the user typed: the collection empties their boxes, and they come
    // back whenever the panel stays open.
    std::array<QString, 7> typedWords;
    // Becomes true only for operation 32. Without it, putWordsBack would overwrite the text boxes
    // of the other operations with the empty strings of typedWords.
    bool wordsTaken = false;
    const auto putWordsBack = [&] {
        if (!wordsTaken || m_cleared) return;
        for (size_t k = 0; k < typedWords.size(); ++k)
            if (c.txtSearchText[k]) c.txtSearchText[k]->setText(typedWords[k]);
    };
    p.step(2, [&] {
        // The fields outlive a pass, so both lists start empty; otherwise patterns of an earlier
        // pass would be added to.
        critIncludes.clear();
        critExcludes.clear();
        const int op = operation();
        if (m_noShowPatterns) {
            if (m_displayType == QLatin1String("22") || m_displayType == QLatin1String("21"))
                critIncludes = QStringLiteral("*.EXE; *.DLL; *.OCX; *.DRV; *.CPL; *.SCR; *.COM;");
            else if (m_displayType == QLatin1String("23"))
                critIncludes = QStringLiteral("*.DOC; *.XLS; *.XLA; *.PPT; *.XLW;");
            else if (m_displayType == QLatin1String("27"))
                critIncludes = QStringLiteral("*.LNK; *.PIF;");
        } else if (op == 9) {
            critIncludes = QStringLiteral("*.DOC;");
        } else if (op == 30) {
            critIncludes = QStringLiteral("*.MP3;");
        } else if (op == 32) {
            wordsTaken = true;
            for (size_t k = 0; k < c.txtSearchText.size(); ++k) {
                QLineEdit* box = c.txtSearchText[k];
                typedWords[k] = box->text();
                if (typedWords[k].isEmpty()) continue;
                critIncludes += typedWords[k] + QLatin1Char(';');
                // The boxes serve two purposes. Left filled, they would be read again by
                // collectText in step 7 and turn the folder names into a text search. "abc" and
                // "def" have by then become "abc;def;".
                box->clear();
            }
        } else {
            const GridView* grid = c.grdPatterns;
            for (int r = 1; r < grid->Rows(); ++r) {
                // One tick box decides for the whole grid: rows "*.doc" and "*.txt" become "*.doc;
                // *.txt; " in either the exclude or the include list.
                const QString pattern = grid->TextMatrix(r, 0).trimmed() + QStringLiteral("; ");
                if (c.chkExcludePatterns->isChecked()) critExcludes += pattern;
                else critIncludes += pattern;
            }
        }
    });
    std::array<double, 7> dates{};
    QString textSpecification;
    // -1 stands for no limit. It is set for synchronisation too, which skips the size page and
    // would otherwise keep the limits of an earlier pass.
    p.step(3, [&] {
        critSizeSmallest = -1;
        critSizeLargest = -1;
    });
    const bool synchronisation = operation() == 25;
    if (!synchronisation) {
        // A message box waits in the event loop: the panel may be released meanwhile.
        const auto open = [&] { return !m_cleared; };
        if (open()) p.step(3, [&] { valid = collectSize() && valid; });
        if (open()) p.step(4, [&] {
            // Both limits are set only for a range with two ends. Equal ends are refused as well,
            // so 10 to 10 does not pass.
            if (critSizeSmallest != -1 && critSizeLargest != -1 && critSizeSmallest >= critSizeLargest) {
                valid = false;
                message(362, Vb::vbCritical);
            }
        });
        // The call stands before "&& valid" so that it runs after an earlier mistake too. The
        // other way round, a wrong size would leave critAttributes unread and its own message
        // unshown.
        if (open()) p.step(5, [&] { valid = collectAttributes() && valid; });
        if (open()) p.step(6, [&] {
            critZips = 0;
            if (!c.optZipSearch[1]->isChecked()) return;
            // Box i sets bit i: the first two boxes ticked give 1 + 2 = 3. With the second option
            // not chosen the value stays 0.
            for (size_t i = 0; i < c.chkCompressed.size(); ++i)
                if (c.chkCompressed[i]->isChecked()) critZips = static_cast<qint16>(critZips | (1 << i));
        });
        if (open()) p.step(7, [&] { valid = collectText(textSpecification) && valid; });
        if (open()) p.step(8, [&] { collectDates(dates); });
        if (open()) p.step(9, [&] {
            const int op = operation();
            critDupOptions = 0;
            // Operations 9 and 30 have a fixed value. Operation 1 takes the position of the chosen
            // button counted from 1, so the second gives 2; 0 remains for other operations.
            if (op == 9 || op == 30) critDupOptions = 3;
            else if (op == 1)
                for (size_t i = 0; i < c.optDupProtocol.size(); ++i)
                    if (c.optDupProtocol[i]->isChecked()) critDupOptions = static_cast<qint16>(i + 1);
        });
        if (open()) p.step(10, [&] { collectOwners(); });
    }
    if (operation() == 25 && !m_cleared) {
        bool same = false;
        p.step(11, [&] {
            critSyncWithFolders = c.chkSyncSubFolders->isChecked();
            critSyncCheckContent = c.chkSyncCompareContent->isChecked();
            critSyncOnlyDiff = c.chkSyncOnlyDifferent->isChecked();
            critSyncOnlyMissing = c.chkSyncOnlyMissing->isChecked();
            critSyncShowOnlyIdentical = c.chkSyncOnlyIdentical->isChecked();
            // Two paths that were never selected are both empty, hence equal, and are refused here
            // too.
            same = m_selectedFolderPath[0] == m_selectedFolderPath[1];
            if (same) message(367, Vb::vbInformation);
        });
        if (same) {
            if (!m_cleared) stayOpen();
            return;
        }
        // Runs only after the comparison, so a refused pair never reaches the record's dictionary.
        // The numbers 0 and 1 are those of tree().
        p.step(11, [&] {
            BuildSpecificFoldersDict(0, m_selectedFolderPath[0]);
            BuildSpecificFoldersDict(1, m_selectedFolderPath[1]);
        });
    }
    if (!m_cleared) p.step(12, [&] { critFolderNameExact = operation() == 32 && c.chkFolderNameExact->isChecked(); });
    // All mistakes of the pass meet here, before anything is saved. The typed words return to
    // their boxes before the buttons come back.
    if (p.left() || m_cleared || !valid) {
        putWordsBack();
        if (!m_cleared) stayOpen();
        return;
    }
    p.step(13, [&] { SaveINI(decision); });
    // The panel may be released during the save; nothing below may then touch its controls.
    if (m_cleared) return;
    if (decision != QLatin1String("YES")) {
        // Saving only: the typed words stay for a later Process.
        putWordsBack();
        stayOpen();
        return;
    }
    p.step(13, [&] {
        SearchSpec spec = collected();
        // Copies as many dates as the specification holds, which must not exceed the seven here.
        // collectDates fills the first six.
        std::copy_n(dates.begin(), spec.dates.size(), spec.dates.begin());
        spec.textSearch = textSpecification;
        h->retrieveSearchSpecs(spec);
        // The search is not called directly but left to the timer. The tag is set before start(),
        // so it is in place when the timer fires.
        ControlTag::setTag(h->QTimerCtl, QStringLiteral("BeginSearch"));
        h->QTimerCtl->setInterval(100);
        h->QTimerCtl->start();
    });
    // A failed start would otherwise leave the user without usable buttons.
    if (p.left() && !m_cleared) stayOpen();
}

// Sets the size limits in bytes from the chosen range; the limits not set here keep the -1 from
// runProcess. Returns false only for text that is not a usable number.
bool cSelectOps::collectSize() {
    double unit = 1;
    if (c.optSizeUnit[1]->isChecked()) unit = 1024;
    else if (c.optSizeUnit[2]->isChecked()) unit = 1024.0 * 1024.0;
    bool valid = true;
    // A box's value in bytes; false when its text is no number (a blank box is no error). A
    // number beyond what a size can hold is refused like letters, not raised as an error.
    const auto read = [&](const QLineEdit* box, int failure, double& value) {
        const QString text = box->text();
        if (!VbConvert::IsNumeric(text) && text.trimmed().isEmpty()) return false;
        if (VbConvert::IsNumeric(text)) {
            try {
                // "1.5" with the unit 1024 gives 1536. The limit is tested after multiplying,
                // because a number that fits a currency by itself can outgrow it in the larger
                // unit.
                value = currency(VbConvert::CCur(text) * unit);
                if (std::abs(value) < kCurrencyLimit) return true;
            } catch (const AppError&) {
                // Beyond the currency range: refused below like letters.
            }
        }
        value = 0;
        valid = false;
        message(failure, Vb::vbCritical);
        return false;
    };
    double first = 0;
    // The result is not needed: a blank box counts as 0, and bad text has already cleared valid.
    read(c.txtSizeFrom, 360, first);
    if (m_cleared) return false;
    // Button 1 sets only the lower limit, button 2 only the upper, button 3 both.
    if (c.optSizeRange[1]->isChecked()) {
        critSizeSmallest = first;
        critSizeLargest = -1;
    } else if (c.optSizeRange[2]->isChecked()) {
        critSizeLargest = first;
        critSizeSmallest = -1;
    } else if (c.optSizeRange[3]->isChecked()) {
        critSizeSmallest = first;
        double second = 0;
        // A blank second box means no upper limit: 2048 and a blank give 2048 and -1, the same as
        // button 1.
        critSizeLargest = read(c.txtSizeTo, 361, second) ? second : -1;
    }
    return valid;
}

// An empty critAttributes stands for all attributes. That is why ticking none is refused: it would
// leave the same empty string and search everything.
bool cSelectOps::collectAttributes() {
    critAttributes.clear();
    if (c.optAttributesAll->isChecked()) return true;
    // Letters and boxes are matched by position, so kLetters must keep the order of chkAttribute.
    for (size_t i = 0; i < c.chkAttribute.size(); ++i)
        if (c.chkAttribute[i]->isChecked()) critAttributes += QLatin1Char(AttributePageBuilder::kLetters[i]);
    if (!critAttributes.isEmpty()) return true;
    message(363, Vb::vbInformation);
    return false;
}

// Box 0 with boxes 1 to 4 is an OR search; box 0 with 5 and 6 an AND or a proximity search.
bool cSelectOps::collectText(QString& specification) {
    bool valid = true, orSearch = false, andSearch = false, any = false;
    std::array<QString, 7> w;
    for (size_t k = 0; k < w.size(); ++k) {
        if (m_cleared) return false;
        w[k] = c.txtSearchText[k]->text();
        if (w[k].isEmpty()) continue;
        any = true;
        // The bar separates the words in the specification; one inside a word would shift the
        // words after it.
        if (w[k].contains(QLatin1Char('|'))) {
            valid = false;
            message(364, Vb::vbCritical);
        }
        if (k >= 1 && k <= 4) orSearch = true;
        if (k >= 5) andSearch = true;
    }
    // A word in box 0 alone counts as an OR search: "tax" gives "O|tax||||". With no word at all
    // the specification stays as the caller passed it.
    if (any && !orSearch && !andSearch) orSearch = true;
    if (orSearch && andSearch) {
        valid = false;
        message(365, Vb::vbCritical);
    }
    if (m_cleared) return false;
    const QChar bar = QLatin1Char('|');
    if (andSearch) {
        if (c.optTextAnd->isChecked()) {
            specification = QStringLiteral("A|") + w[0] + bar + w[5] + bar + w[6];
        } else {
            // In a proximity search box 6 holds a number, not a third word: "tax", "refund" and
            // "10" give "P|tax|refund|10]".
            if (!VbConvert::IsNumeric(w[6])) {
                valid = false;
                message(366, Vb::vbCritical);
            }
            specification = QStringLiteral("P|") + w[0] + bar + w[5] + bar + w[6] + QLatin1Char(']');
        }
    }
    if (orSearch) specification = QStringLiteral("O|") + w[0] + bar + w[1] + bar + w[2] + bar + w[3] + bar + w[4];
    return valid;
}

// Fills a from and to pair per group: accessed in 0 and 1, created in 2 and 3, modified in 4 and
// 5. Values are day counts; a pair of zeros means that no range was chosen.
void cSelectOps::collectDates(std::array<double, 7>& dates) const {
    // Read once, so the three groups are measured from the same moment.
    const double now = DayCount::fromDateTime(Clock::now());
    const QRadioButton* all[] = {c.optAccessedAll, c.optCreatedAll, c.optModifiedAll};
    for (size_t g = 0; g < 3; ++g) {
        double& from = dates[2 * g];
        double& to = dates[2 * g + 1];
        from = to = 0;
        if (all[g]->isChecked()) continue;
        const auto& picks = g == 0 ? c.optAccessedQuick : g == 1 ? c.optCreatedQuick : c.optModifiedQuick;
        if (picks[0]->isChecked()) {
            from = to = now;
        } else if (picks[1]->isChecked()) {
            from = now - 7;
            to = now;
        } else if (picks[2]->isChecked()) {
            from = now - 30;
            to = now;
        } else if (picks[3]->isChecked()) {
            from = DatePageBuilder::dayCount(c.dtpDateFrom[g]);
            to = DatePageBuilder::dayCount(c.dtpDateTo[g]);
        }
    }
}

// No NetWare client exists here: its names are collected only where the setting asks for them.
void cSelectOps::collectOwners() {
    // Cleared first, because either setting below can skip its part and would otherwise leave the
    // names of an earlier pass.
    critNetwareOwner.clear();
    critNetwareAccessed.clear();
    critNTFSOwner.clear();
    cCommon* common = ProcessContext::common();
    const QString novell = common ? common->RegDB_GetValue(QStringLiteral("UseNovell"), QStringLiteral("False"))
                                  : QStringLiteral("False");
    if (VbConvert::CBool(novell, trace(QStringLiteral("runProcess")))) {
        // The six boxes are split in two: 0 to 2 hold the owners, 3 to 5 the names for accessed.
        critNetwareOwner = joinTrimmed(c.txtNetwareOwner, 0);
        critNetwareAccessed = joinTrimmed(c.txtNetwareOwner, 3);
    }
    const cSessionOptions* o = ProcessContext::sessionOptions();
    // Without session options the names are collected; only an existing setting can turn this off.
    if (!o || o->showNTOwnership()) critNTFSOwner = joinTrimmed(c.txtNtfsOwner, 0);
}
