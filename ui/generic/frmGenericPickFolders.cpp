#include "ui/generic/frmGeneric.h"
#include "core/EntryText.h"
#include "core/Proc.h"
#include "platform/Toolbox.h"
#include "ui/controls/CallByName.h"
#include "ui/host/FormHost.h"
#include <QTimer>
#include <algorithm>
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"

namespace frmGenericPickFoldersParts {

// A list text: each folder (escaped as every "|" record keeps names) followed by "|". Folders are
// keyed without a trailing "/" (but "/" itself), so one folder is one key however it was written.
void enterList(StringDict& dict, const QString& list) {
    for (const QString& piece : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QString folder = EntryText::unescapePath(piece);
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
        if (!folder.trimmed().isEmpty()) dict.set(folder, QStringLiteral("YES"));
    }
}

// Our fonts wrap the panel's captions over more lines than it was drawn for: the options box
// stands below the button above it, grows to hold its last option, what lies below it in the
// panel moves down with it, and the panel lengthens to its last control, so that the bar shows
// (or scrolls to) every one of them.
void flowOptionsBox(PictureBox* box, QWidget* lastOption) {
    QWidget* panel = box ? box->parentWidget() : nullptr;
    if (!panel || !lastOption) return;
    const QRect was = box->geometry();
    int top = was.top();
    for (QObject* o : panel->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && c != box && !c->isWindow() && !c->isHidden() && c->geometry().top() < was.top())
            top = std::max(top, c->geometry().bottom() + 1);
    const int frame = (box->height() - box->innerSize().height()) / 2;
    const int height = std::max(was.height(), lastOption->geometry().bottom() + 1 + twipsToPixels(90) + 2 * frame);
    const int shift = top + height - (was.top() + was.height());
    const QRect placed = twipsOf(box);
    moveTw(box, placed.left(), pixelsToTwips(top), placed.width(), pixelsToTwips(height));
    int bottom = 0;
    for (QObject* o : panel->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c == box || c->isWindow()) continue;
        if (shift > 0 && c->geometry().top() >= was.top() + was.height()) {
            const QRect at = twipsOf(c);
            moveTw(c, at.left(), at.top() + pixelsToTwips(shift), at.width(), at.height());
        }
        if (!c->isHidden()) bottom = std::max(bottom, c->geometry().bottom() + 1);
    }
    bottom = std::max(bottom, box->geometry().bottom() + 1) + twipsToPixels(200);
    panel->setMinimumHeight(bottom);
}

}  // namespace frmGenericPickFoldersParts
using namespace frmGenericPickFoldersParts;

// "PickFolders": two check-box folder trees, one per exclusion list, and the options that choose
// which list is edited, in the left bar's Select Folders panel.
void frmGeneric::designPickFolders() {
    m_leftMenuWidth = 2360;
    barPlace(0, 405, m_leftMenuWidth, twipsOf(QShortcutBar).height());
    barVisible(true);
    const cSessionOptions* options = ProcessContext::sessionOptions();
    const QColor back = options ? VbColor::toColor(options->backgroundRGB()) : QColor(Qt::white);
    PictureBox* box = pic.exists(175) ? pic(175) : nullptr;
    QRadioButton* dup = Opt.exists(1) ? Opt(1) : Opt.load(1);
    QRadioButton* all = Opt(0);
    AutoLabel* hint = Label(0);
    if (box) {
        hint->setParent(box);
        dup->setParent(box);
        all->setParent(box);
        box->setBorderStyle(1);
        box->setBackColor(back);
        box->show();
    }
    hint->Caption(StringTable::text(454));
    hint->WordWrap(true);
    hint->AutoSize(true);
    moveTw(hint, 50, 50);
    hint->show();
    dup->setText(QStringLiteral("From Duplicates"));
    all->setText(QStringLiteral("All Searches"));
    for (QRadioButton* o : {dup, all}) VbColor::setBackColor(o, back);

    folderMarksAll.removeAll();
    folderMarksDuplicates.removeAll();
    if (options) {
        enterList(folderMarksAll, options->ExcludeFoldersAll());
        enterList(folderMarksDuplicates, options->ExcludeFoldersDuplicates());
    }
    const QRect banner = twipsOf(QpicBanner);
    PictureBox* panel = pic(0);
    const int W = pixelsToTwips(client->width());
    const int H = pixelsToTwips(client->height());
    moveTw(panel, m_leftMenuWidth, banner.top() + banner.height(), std::max(0, W - m_leftMenuWidth),
              std::max(0, H - (banner.height() + 450 + 405)));
    SetFormMenu();
    // The panel takes the bar's font as the menus put it in the bar: the label, sized to its
    // wrapped text in that font at its new width, and the options under it are placed after.
    if (box) {
        moveTw(hint, 50, 50, pixelsToTwips(box->innerSize().width()) - 100, twipsOf(hint).height());
        hint->fit();
    }
    const QRect h = twipsOf(hint);
    moveTw(all, 100, h.top() + h.height() + 90, 1700, 255);
    moveTw(dup, 100, twipsOf(all).top() + twipsOf(all).height() + 100, 1600, 255);
    all->show();
    dup->show();
    if (box) flowOptionsBox(box, dup);
    for (int i : {0, 1}) {
        FolderTreeView* tree = ex.exists(i) ? ex(i) : ex.load(i);
        tree->setParent(panel);
        moveTw(tree, 0, 0, pixelsToTwips(panel->innerSize().width()), pixelsToTwips(panel->innerSize().height()));
        tree->setCheckBoxes(true);
        tree->setVisible(i == 0);
    }
    // Option 0 brings up its tree with its folders ticked.
    all->setChecked(false);
    all->setChecked(true);
    panel->show();
    ex(0)->setEnabled(true);
}

void frmGeneric::Opt_Click(int index) {
    if (Tag() != QLatin1String("PickFolders") || !ex.exists(0)) return;
    Proc p(traceName(QStringLiteral("Opt_Click")));
    const int shown = index == 0 ? 0 : 1;
    if (!ex.exists(shown)) return;
    const StringDict& dict = index == 0 ? folderMarksAll : folderMarksDuplicates;
    ex(0)->setCheckBoxes(true);
    for (int i = 0; i <= ex.ubound(); ++i)
        if (ex.exists(i)) ex(i)->hide();
    ex(shown)->uncheckAll();
    for (const QString& key : dict.keys()) {
        if (key.trimmed().isEmpty()) continue;
        p.step([&] {
            ex(shown)->selectFolder(key);
            checkSelectedNode(shown, key, dict.value(key) == QLatin1String("YES"));
        });
    }
    // The tree opens on the default folder.
    if (const cSessionOptions* options = ProcessContext::sessionOptions(); options && !options->defaultFolderPath().isEmpty())
        ex(shown)->selectFolder(options->defaultFolderPath());
    ex(shown)->show();
}

void frmGeneric::checkSelectedNode(int index, const QString& path, bool ticked) {
    // Folders count as existing here.
    if (stamFileExists(path) == 0) return;
    if (!ex(index)->setChecked(path, ticked)) throw AppError(91, QStringLiteral("No node for ") + path, QStringLiteral("checkSelectedNode"));
}

// A user's tick reports the folder, then each descendant whose shown tick follows it: only the
// folder itself is recorded.
void frmGeneric::EX_OnNodeCheck(int, const QString& path, bool checked) {
    if (!m_tickBurst.isEmpty() && path.startsWith(stamAddBackslash(m_tickBurst))) return;
    selectedNodePath = path;
    if (Tag() != QLatin1String("PickFolders")) return;
    m_tickBurst = path;
    QTimer::singleShot(0, this, [this] { m_tickBurst.clear(); });
    StringDict& dict = Opt.exists(0) && Opt(0)->isChecked() ? folderMarksAll : folderMarksDuplicates;
    dict.set(path, checked ? QStringLiteral("YES") : QStringLiteral("NO"));
}

void frmGeneric::processExclusions() {
    Proc p(traceName(QStringLiteral("processExclusions")));
    cSessionOptions* options = ProcessContext::sessionOptions();
    auto joinedYes = [](const StringDict& dict) {
        QString list;
        for (const QString& key : dict.keys())
            // The key as it stands: a folder may end in a blank.
            if (!key.trimmed().isEmpty() && dict.value(key) == QLatin1String("YES")) list += EntryText::escapePath(key) + QLatin1Char('|');
        return list;
    };
    p.step(1, [&] {
        if (options && folderMarksAll.count() > 0) options->ExcludeFoldersAll(joinedYes(folderMarksAll));
        if (options && folderMarksDuplicates.count() > 0) options->ExcludeFoldersDuplicates(joinedYes(folderMarksDuplicates));
    });
    folderMarksAll.removeAll();
    folderMarksDuplicates.removeAll();
    p.step(2, [&] {
        if (QObject* main = dynamic_cast<QObject*>(FormHost::main())) callByName(main, "exclusionsSet", true);
    });
}
