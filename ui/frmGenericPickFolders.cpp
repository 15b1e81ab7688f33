#include "ui/frmGeneric.h"
#include "core/EntryText.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "ui/Twips.h"
#include "ui/VbColor.h"

namespace frmGenericPickFoldersParts {

// A list text: each folder (escaped as every "|" record keeps names) followed by "|". Folders are
// keyed without a trailing "/" (but "/" itself), so one folder is one key however it was written.
void enterList(StringDict& dict, const QString& list) {
    for (const QString& piece : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QString folder = EntryText::unescape(piece);
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
        if (!folder.trimmed().isEmpty()) dict.set(folder, QStringLiteral("YES"));
    }
}

}  // namespace frmGenericPickFoldersParts
using namespace frmGenericPickFoldersParts;

// "PickFolders": two check-box folder trees, one per exclusion list, and the options that choose
// which list is edited, in the left bar's Select Folders panel.
void frmGeneric::designPickFolders() {
    m_leftMenuWidth = 2360;
    barPlace(0, 405, m_leftMenuWidth, twips(QShortcutBar).height());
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
    moveTwips(hint, 50, 50);
    hint->show();
    dup->setText(QStringLiteral("From Duplicates"));
    all->setText(QStringLiteral("All Searches"));
    for (QRadioButton* o : {dup, all}) VbColor::setBackColor(o, back);
    if (box) moveTwips(hint, 50, 50, pixelsToTwips(box->innerSize().width()) - 100, twips(hint).height());
    const QRect h = twips(hint);
    moveTwips(all, 100, h.top() + h.height() + 90, 1700, 255);
    moveTwips(dup, 100, twips(all).top() + twips(all).height() + 100, 1600, 255);
    all->show();
    dup->show();

    excludedFoldersAll.removeAll();
    excludedFoldersDuplicates.removeAll();
    if (options) {
        enterList(excludedFoldersAll, options->ExcludeFoldersAll());
        enterList(excludedFoldersDuplicates, options->ExcludeFoldersDuplicates());
    }
    const QRect banner = twips(QpicBanner);
    PictureBox* panel = pic(0);
    const int W = pixelsToTwips(client->width());
    const int H = pixelsToTwips(client->height());
    moveTwips(panel, m_leftMenuWidth, banner.top() + banner.height(), std::max(0, W - m_leftMenuWidth),
              std::max(0, H - (banner.height() + 450 + 405)));
    SetFormMenu();
    for (int i : {0, 1}) {
        FolderTreeView* tree = ex.exists(i) ? ex(i) : ex.load(i);
        tree->setParent(panel);
        moveTwips(tree, 0, 0, pixelsToTwips(panel->innerSize().width()), pixelsToTwips(panel->innerSize().height()));
        tree->setCheckBoxes(true);
        tree->setVisible(i == 0);
    }
    // The tree of each list shows that list's folders ticked; option 0 brings up the first.
    for (int i : {0, 1}) {
        const StringDict& dict = i == 0 ? excludedFoldersAll : excludedFoldersDuplicates;
        ex(i)->uncheckAll();
        for (const QString& key : dict.keys())
            if (dict.value(key) == QLatin1String("YES")) ex(i)->setChecked(key, true);
    }
    all->setChecked(true);
    panel->show();
    ex(0)->setEnabled(true);
}
