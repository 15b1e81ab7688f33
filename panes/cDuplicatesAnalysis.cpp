// The analysis of one duplicate set: which copy has the latest embedded version and the latest
// date, whether a copy lies in the system folders, and a suggestion. Advice only: nothing is
// marked or changed.
#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/WorkGuard.h"
#include "core/cCommon.h"
#include "core/cUtil.h"
#include "files/CVersion.h"
#include "platform/DialogService.h"
#include "platform/widgets/OwnedWindow.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace cDuplicatesAnalysisDetail {

// One record per copy of the set, in the order of the set's range. Step 8 fills the name, folder,
// date and version text. The number and the two flags wait for step 13, because a copy can be
// called latest only once the highest value of the whole set is known.
struct CopyRecord {
    QString name;
    QString folder;
    double modified = 0;
    QString versionText;
    // Stays 0 for a copy without version text, so 0 stands for no usable version in the tests of
    // step 15.
    double versionNumber = 0;
    bool latestVersion = false;
    bool latestDate = false;
};

// Paragraph breaks: two line ends.
const QString kBreaks = QStringLiteral("\n\n");

// A folder as the result set holds it, without its trailing "/" ("/" stays).
QString bareFolder(QString folder) {
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    // "/opt/lib//" comes back as "/opt/lib", and an empty text comes back empty. Both sides of a
    // folder comparison go through here, so a trailing "/" on one side alone does not make them
    // differ.
    return folder;
}

}  // namespace cDuplicatesAnalysisDetail
using namespace cDuplicatesAnalysisDetail;

// Reads the current set's range from the grid, opens the report window, gathers the copies,
// compares them, writes the findings and then waits for the window to close. The steps share the
// locals captured by reference, so their order matters: each one reads what the steps before it
// left there.
void cDuplicates::Suggest_Action() {
    const QString t = trace(QStringLiteral("Suggest_Action"));
    Proc p(t);
    // No set row current: nothing to examine.
    if (!setsGrid() || !m_results || setsGrid()->Row() < 1 || setsGrid()->Row() >= setsGrid()->Rows()) return;
    const int row = setsGrid()->Row();
    const int cols = setsGrid()->Cols();
    bool okLo = false, okHi = false;
    // The last two columns hold the first and last position of the set as text. With 6 columns
    // they are columns 4 and 5. A text that is no number, or a range that runs backwards, ends the
    // action before any window is made; a range of one copy is accepted.
    const qint32 lo = setsGrid()->TextMatrix(row, cols - 2).toInt(&okLo);
    const qint32 hi = setsGrid()->TextMatrix(row, cols - 1).toInt(&okHi);
    if (!okLo || !okHi || hi < lo) return;
    FormHost* h = host();
    auto* main = dynamic_cast<QWidget*>(h);
    cUtil* util = ProcessContext::util();
    const cCommon* common = ProcessContext::common();
    CVersion* version = ProcessContext::version();
    const QString mode = QStringLiteral("Duplicate File Analysis and Suggestions");

    frmGeneric* w = nullptr;
    p.step(1, [&] {
        // A report still open from an earlier request is unloaded first, so m_analysis refers to
        // one report at a time. One that is already closing is not unloaded again.
        if (m_analysis && !m_analysis->closing()) m_analysis->Unload();
        m_analysis = nullptr;
        w = new frmGeneric;
        m_analysis = w;
        w->Tag(mode);
        if (QLineEdit* text = w->TextCtl.at(0)) text->setProperty("Tag", QStringLiteral("NO_NAVIGATION"));
        w->Caption(mode);
        const QRect before = twipsOf(w);
        const int innerW = main ? pixelsToTwips(main->width()) : 0;
        const int innerH = main ? pixelsToTwips(main->height()) : 0;
        Forms::Move(w, (innerW - before.width()) / 2, (innerH - before.height()) / 2, 9000, 7000);
        if (w->QlblSelected) w->QlblSelected->Caption(QStringLiteral("Suggestions for ") + setsGrid()->TextMatrix(row, 1));
        if (w->QlblProgramStatus) w->QlblProgramStatus->Caption(QString());
        w->DesignForm(mode);
    });
    // Everything below writes into this box through util, so without either of them the report
    // ends here.
    QTextEdit* box = w ? w->RTF.at(0) : nullptr;
    if (!box || !util) return;
    auto append = [&](const QString& s, bool bold, qint32 size, qint32 colour) {
        box->setTextCursor(util->rtfseltext(*box->document(), s, bold, size, colour));
    };
    // The four styles differ only in weight, size and colour. None of them adds a line end, so
    // each caller appends kBreaks where a paragraph should end.
    auto heading = [&](const QString& s) { append(s, true, 14, 0); };
    auto notice = [&](const QString& s) { append(s, true, 10, 255); };
    auto finding = [&](const QString& s) { append(s, false, 10, 0); };
    auto conclusion = [&](const QString& s) { append(s, false, 12, 0); };
    // Cleared before the first append, so that the report begins with its own heading.
    box->clear();
    box->setFrameShape(QFrame::NoFrame);
    heading(QStringLiteral("Duplicate File Analysis: ") + kBreaks);
    notice(StringTable::text(472) + kBreaks);

    std::vector<CopyRecord> copies;
    double latestDate = 0, latestVersion = 0;
    // The two "last" indexes and the two folder indexes below are positions in copies, with -1 for
    // none. Where several copies tie, the later one overwrites the earlier, so the index names the
    // last of them.
    int withVersion = 0, latestVersionCount = 0, lastLatestVersion = -1, latestDateCount = 0, lastLatestDate = -1;
    int windowsCopy = -1, systemCopy = -1;
    bool someVersion = false, allVersions = false, partialVersions = false;
    bool windowsBest = false, systemBest = false;
    const QString windowsFolder = common ? common->WindowsDirectory() : QString();
    const QString systemFolder = common ? common->WindowsSystemDirectory() : QString();
    p.step(8, [&] {
        for (qint32 q = lo; q <= hi; ++q) {
            // Positions in the range are not entry numbers: usePointer translates one into the
            // other and filePointer makes that entry current. The name, folder and date calls
            // below all read the current entry, so this line has to come first.
            m_results->filePointer(m_results->usePointer(q));
            CopyRecord c;
            c.name = m_results->fileName();
            c.folder = m_results->FilePath();
            if (version) {
                version->Create(m_results->completeFileName());
                c.versionText = version->FullFileVersion();
            }
            if (!c.versionText.isEmpty()) someVersion = true;
            c.modified = m_results->fileDateLastModified();
            if (c.modified > latestDate) latestDate = c.modified;
            // Whole folders compared exactly; a folder below them is neither.
            const QString folder = bareFolder(c.folder);
            const int k = static_cast<int>(copies.size());
            // The Windows folder is tested first, so if both settings name the same folder the
            // copy counts as the Windows one. An empty setting matches nothing.
            if (!windowsFolder.isEmpty() && folder == bareFolder(windowsFolder)) windowsCopy = k;
            else if (!systemFolder.isEmpty() && folder == bareFolder(systemFolder)) systemCopy = k;
            copies.push_back(c);
        }
    });
    const int n = static_cast<int>(copies.size());
    // Needs two passes over the versions: the first finds the highest number, the second flags the
    // copies that equal it. For the numbers 0, 5, 5 the count becomes 2 and the last index 2.
    p.step(13, [&] {
        if (someVersion) {
            for (CopyRecord& c : copies) {
                if (!c.versionText.isEmpty()) {
                    c.versionNumber = common ? common->CountTheDots(c.versionText) : 0;
                    if (c.versionNumber > latestVersion) latestVersion = c.versionNumber;
                    ++withVersion;
                } else {
                    c.versionNumber = 0;
                }
            }
            for (int k = 0; k < n; ++k) {
                // A copy without a version has the number 0 and matches only when the highest
                // number is 0 as well. That is why step 15 also asks for a number above 0.
                copies[k].latestVersion = copies[k].versionNumber == latestVersion;
                if (copies[k].latestVersion) {
                    ++latestVersionCount;
                    lastLatestVersion = k;
                }
            }
        }
        for (int k = 0; k < n; ++k) {
            // Exact comparison of doubles works here because latestDate was copied from one of
            // these values, or is still 0 when no date exceeds 0.
            copies[k].latestDate = copies[k].modified == latestDate;
            if (copies[k].latestDate) {
                ++latestDateCount;
                lastLatestDate = k;
            }
        }
    });
    p.step(15, [&] {
        if (someVersion) {
            // With some version present exactly one of allVersions and partialVersions becomes
            // true; without any, both stay false.
            if (withVersion == n) {
                finding(StringTable::text(481) + kBreaks);
                allVersions = true;
            } else {
                finding(StringTable::text(482) + kBreaks);
                partialVersions = true;
            }
            // A count of 1 is tested before a count of n, so a range with a single copy is
            // reported as having the latest version and not as all copies being equal. The date
            // findings below use the same order.
            if (latestVersionCount == 1) {
                const CopyRecord& c = copies[lastLatestVersion];
                finding(QStringLiteral("The File named ") + c.name + QStringLiteral(" Located in directory ") + c.folder +
                        QStringLiteral(" has the latest embedded version information.") + kBreaks);
            } else if (latestVersionCount == n) {
                finding(StringTable::text(483) + kBreaks);
            } else if (lastLatestVersion >= 0) {
                finding(StringTable::text(484) + copies[lastLatestVersion].versionText + QStringLiteral(".") + kBreaks);
            }
        }
        if (latestDateCount == 1) {
            const CopyRecord& c = copies[lastLatestDate];
            finding(QStringLiteral("The File named ") + c.name + QStringLiteral(" Located in directory ") + c.folder +
                    QStringLiteral(" has the most recent Date.") + kBreaks);
        } else if (latestDateCount == n) {
            finding(StringTable::text(485) + kBreaks);
        } else if (lastLatestDate >= 0) {
            const CopyRecord& c = copies[lastLatestDate];
            finding(StringTable::text(486) + Format::generalDate(latestDate) + QStringLiteral(".") + kBreaks);
            // Items are shown counting from 1 while the index counts from 0: index 2 is shown as
            // item #3.
            finding(QStringLiteral("File item #") + QString::number(lastLatestDate + 1) + QStringLiteral(" named: ") + c.name +
                    QStringLiteral(" which is located in directory ") + c.folder + QStringLiteral(" is one of the most recent copies.") + kBreaks);
        }
        // The system folder's copy, then the Windows folder's: texts by version and date.
        auto placed = [&](int k, int locatedText, int best, int noDate, int oldVersion, int partialNone, bool& bestFlag) {
            // The text numbers come from the caller, one per outcome. In the system folder, a copy
            // with the highest version but an older date gets text 500; only one that leads in
            // both gets 499 and sets its flag, which the conclusions below depend on.
            const CopyRecord& c = copies[k];
            finding(QStringLiteral("File item #") + QString::number(k + 1) + StringTable::text(locatedText));
            int text;
            if (c.versionNumber > 0 && c.latestVersion && c.latestDate) {
                text = best;
                bestFlag = true;
            } else if (c.versionNumber > 0 && c.latestVersion) {
                text = noDate;
            } else if (c.versionNumber > 0) {
                text = oldVersion;
            } else if (partialVersions) {
                text = partialNone;
            } else {
                text = 498;
            }
            finding(StringTable::text(text) + kBreaks);
        };
        if (systemCopy >= 0) placed(systemCopy, 487, 499, 500, 497, 501, systemBest);
        if (windowsCopy >= 0) placed(windowsCopy, 502, 495, 496, 497, 494, windowsBest);
        if (someVersion && partialVersions) conclusion(StringTable::text(492));
        if (!someVersion) conclusion(StringTable::text(493));
        // At most one of these three is written. A copy in either folder that is not the best
        // leaves its flag false and so adds no conclusion here.
        if (systemBest && windowsBest) conclusion(StringTable::text(488));
        else if (systemBest) conclusion(StringTable::text(489));
        else if (windowsBest) conclusion(StringTable::text(490));
        if (allVersions && !systemBest && !windowsBest && windowsCopy < 0 && systemCopy < 0) conclusion(StringTable::text(491));
    });
    p.step(20, [&] {
        // The appends moved the box's cursor; a new cursor on the document stands at its
        // beginning, so the report is shown from the top.
        QTextCursor start(box->document());
        box->setTextCursor(start);
        box->setVisible(true);
        ScreenPointer::set(ScreenPointer::Shape::Default);
        if (w->QShortcutBar) w->QShortcutBar->setProperty("BarsToShow", 14);
        // Has to be set before show(): Qt does not apply a changed modality to a window that is
        // already visible.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    });
    // Modal: returns when the user closes the report. An unattended run leaves it open.
    if (DialogService::instance().showsNothing()) return;
    // The pane stays while the report waits; a close asked for meanwhile ends the wait.
    // The wait sleeps until an event comes, asking again after the events of each wake have run.
    WorkGuard work(this);
    // show() returns at once, so the waiting is done here. The test for a null m_analysis stands
    // before the calls on it, because the window can go away during the wait.
    OwnedWindow::waitUntil([&] { return work.closing() || !m_analysis || m_analysis->closing() || !m_analysis->isVisible() || AppState::exitFlag; });
}
