#include "files/AttributeChanges.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/WorkGuard.h"
#include "core/FolderWalk.h"
#include "core/Format.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "platform/AttributeFlags.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include <algorithm>

namespace AttributeChangesParts {
QString resourceText(int number) {
    if (const cResource* res = ProcessContext::res()) return res->resourceString(number);
    return cResource().resourceString(number);
}

// The files of a folder (and of its sub-folders when asked), files before sub-folders; dot
// folders are entered like any other, links never followed, a folder met twice not entered again.
class AttributeWalkVisitor : public FolderWalk::Visitor {
public:
    AttributeWalkVisitor(AttributeChanges& run, const AttributeChanges::Request& request) : m_run(run), m_request(request) {}
    bool stopped = false;
    FolderWalk::Flow flow() override { return stopped ? FolderWalk::Flow::Stop : FolderWalk::Flow::Go; }
    bool folderMet(const FolderWalk::Folder&, const char*) override {
        return m_request.scope == AttributeChanges::Scope::FolderAndSubFolders;
    }
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) override {
        const QString path = PathText::decode(folder.path + entry.view().toByteArray());
        bool marked = false;
        for (size_t i = 0; i < AttributeChanges::kBits.size() && !stopped; ++i) {
            if (!m_request.checked[i]) continue;
            if (m_run.DoAttributes(path, AttributeChanges::kBits[i], m_request.choice[i] == AttributeChanges::Choice::On))
                marked = true;
            else
                stopped = true;
            if (WorkGuard::stopping()) stopped = true;
        }
        if (stopped) return false;
        if (marked) m_run.counted(path);
        return true;
    }

private:
    AttributeChanges& m_run;
    const AttributeChanges::Request& m_request;
};
}
using namespace AttributeChangesParts;

QString AttributeChanges::notAppliedText() {
    return QStringLiteral("Linux keeps no such attribute for these files, so they were left as they are (a file is hidden when its "
                          "name begins with \".\", a system file when a system account owns it, and has the archive attribute "
                          "only where its file system keeps file flags):");
}

QString AttributeChanges::problems(const Request& request) {
    QString list;
    for (size_t i = 0; i < kBits.size(); ++i) {
        const bool chosen = request.choice[i] != Choice::None;
        if (request.checked[i] && !chosen) list += resourceText(625 + 2 * int(i)) + QStringLiteral("\r\n\r\n");
        if (!request.checked[i] && chosen) list += resourceText(626 + 2 * int(i)) + QStringLiteral("\r\n\r\n");
    }
    while (!list.isEmpty() && list.back().isSpace()) list.chop(1);
    return list;
}

bool AttributeChanges::commit(const Request& request) {
    const QString list = problems(request);
    if (!list.isEmpty()) {
        DialogService::instance().msgBox(resourceText(633) + QStringLiteral("\r\n\r\n") + list, Vb::vbExclamation,
                                         QString::fromLatin1(AppState::appTitle));
        return false;
    }
    m_changed = 0;
    m_notApplied.clear();
    if (status) status(QStringLiteral("Changing File Attributes"));
    if (progressFrame) progressFrame(true);
    if (request.scope == Scope::SelectedFiles) {
        bool go = true;
        for (const QString& name : request.selectedNames) {
            if (!go) break;
            const QString path = (request.folder.endsWith(QLatin1Char('/')) ? request.folder : request.folder + QLatin1Char('/')) + name;
            bool any = false;
            for (size_t i = 0; i < kBits.size() && go; ++i) {
                if (!request.checked[i]) continue;
                any = true;
                go = DoAttributes(path, kBits[i], request.choice[i] == Choice::On) && !WorkGuard::stopping();
            }
            if (go && any) ++m_changed;
        }
    } else {
        walk(request);
    }
    // Closed while it ran: nobody is left to tell.
    if (WorkGuard::stopping()) return false;
    if (progressFrame) progressFrame(false);
    if (status) status(QStringLiteral("File Attribute Change Completed"));
    QString text = QStringLiteral("Attributes Changed on ") + Format::thousands(m_changed) + QStringLiteral(" Files.");
    if (!m_notApplied.isEmpty()) {
        text += QStringLiteral("\r\n\r\n") + notAppliedText();
        for (qsizetype i = 0; i < m_notApplied.size() && i < kNotAppliedShown; ++i) text += QStringLiteral("\r\n") + m_notApplied[i];
        if (m_notApplied.size() > kNotAppliedShown)
            text += QStringLiteral("\r\n... and ") + Format::thousands(qint32(m_notApplied.size() - kNotAppliedShown)) + QStringLiteral(" more.");
    }
    DialogService::instance().msgBox(text, Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
    return true;
}

void AttributeChanges::counted(const QString& path) {
    ++m_changed;
    if (progress) progress(m_changed, path);
}

bool AttributeChanges::walk(const Request& request) {
    AttributeWalkVisitor visitor(*this, request);
    FolderWalk folderWalk(visitor, [] { DoEvents(); }, DoEventsSliceMs());
    QByteArray root = PathText::encode(request.folder);
    if (!root.endsWith('/')) root += '/';
    // An unreadable folder is passed over without a word, as the walk does by itself.
    return folderWalk.walk(root);
}

bool AttributeChanges::DoAttributes(const QString& fileName, quint32 bit, bool turnOn) {
    const AttributeFlags::Result r = AttributeFlags::change(fileName, bit, turnOn);
    switch (r.outcome) {
    case AttributeFlags::Outcome::AlreadySet:
        DoEvents();
        return true;
    case AttributeFlags::Outcome::NotWritable: {
        static const char* const names[] = {"Read Only", "Archive", "System", "Hidden"};
        const auto at = std::find(kBits.begin(), kBits.end(), bit);
        const QString name = at == kBits.end() ? QString::number(bit) : QString::fromLatin1(names[at - kBits.begin()]);
        m_notApplied << PathText::shown(fileName) + QStringLiteral(": ") + name + (turnOn ? QStringLiteral(" On") : QStringLiteral(" Off"));
        return true;
    }
    case AttributeFlags::Outcome::Failed: {
        const int answer = DialogService::instance().msgBox(
            QStringLiteral("The file: ") + fileName +
                QStringLiteral(" cannot be changed at the moment.  It may be 'in use' or you may not have access rights to it.  Click OK "
                               "to bypass this file and continue or Cancel to abort the process."),
            Vb::vbOKCancel, QString::fromLatin1(AppState::appTitle));
        return answer != Vb::vbCancel;
    }
    default: return true;
    }
}
