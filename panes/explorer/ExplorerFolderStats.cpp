#include "panes/explorer/ExplorerFolderStats.h"
#include "core/WorkGuard.h"
#include "core/DoEvents.h"
#include "core/FolderWalk.h"
#include "core/Proc.h"
#include "platform/PathText.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/tools/frmTools.h"
#include <sys/stat.h>

namespace {

class FolderStatsCounter : public FolderWalk::Visitor {
public:
    ExplorerFolderStats::Counts counts;
    qint64 entered = 0;
    bool folderEntered(const FolderWalk::Folder&, const SortedListing&) override {
        ++entered;
        return true;
    }
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) override {
        ++counts.files;
        struct statx st{};
        if (folder.statAt(entry, STATX_SIZE, st)) counts.bytes += static_cast<qint64>(st.stx_size);
        return true;
    }
};

}  // namespace

ExplorerFolderStats::ExplorerFolderStats() : m_dialog(std::make_shared<QPointer<frmTools>>()) {}

ExplorerFolderStats::~ExplorerFolderStats() { close(); }

ExplorerFolderStats::Counts ExplorerFolderStats::count(const QString& path) {
    FolderStatsCounter counter;
    FolderWalk walk(counter, [] { DoEvents(); });
    // The sizes are looked up on the walk's workers, ahead of it.
    walk.prefetchStats(STATX_SIZE);
    walk.walk(PathText::encode(path));
    ExplorerFolderStats::Counts out = counter.counts;
    // A folder that could not be entered at all counts no sub-folders (not -1).
    out.subFolders = counter.entered > 0 ? counter.entered - 1 : 0;
    return out;
}

void ExplorerFolderStats::showFileCount(const QString& path, QWidget* owner, QWidget* workArea) {
    Proc p(QStringLiteral("cExplorershowFileCount:") + path);
    Counts c;
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        c = count(path);
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
    // The window the count was for closed while it yielded: nothing is shown.
    if (WorkGuard::stopping()) return;
    Proc s(QStringLiteral("cExplorershowFolderStats") + QString::number(c.files) + QString::number(c.subFolders) +
           QString::number(c.bytes));
    const std::shared_ptr<QPointer<frmTools>> held = m_dialog;
    frmTools* dialog = nullptr;
    if (!s.step(1, [&] {
            close();
            dialog = new frmTools;
            *held = dialog;
            dialog->Tag(QStringLiteral("Folder Statistics"));
            dialog->setWindowTitle(QStringLiteral("Folder Statistics"));
            if (owner) dialog->myDaddy(owner);
            dialog->buildFolderStats(c.files, c.bytes, c.subFolders);
            dialog->DesignForm(QStringLiteral("Folder Statistics"));
        }))
        return;
    // The window the count was for closed while the dialog was made (its making yields): the
    // dialog goes too.
    if (WorkGuard::stopping()) {
        close();
        return;
    }
    if (workArea) workArea->setEnabled(false);
    s.step(2, [&] {
        if (*held) (*held)->Show(owner);
    });
    // `this` may go while the wait runs (the pane released meanwhile): only `held` is used.
    ToolsDialogWait::wait(*held, [held] { return held->isNull(); }, workArea ? QList<QWidget*>{workArea} : QList<QWidget*>{},
                          QStringLiteral("Folder Statistics"));
    *held = nullptr;
}

void ExplorerFolderStats::killFolderStats() { *m_dialog = nullptr; }

void ExplorerFolderStats::close() {
    QPointer<frmTools> dialog = *m_dialog;
    *m_dialog = nullptr;
    if (dialog) dialog->close();
}

frmTools* ExplorerFolderStats::folderStatsDialog() const { return *m_dialog; }
