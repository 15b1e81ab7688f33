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
        m_run.startFile();
        for (size_t i = 0; i < AttributeChanges::kBits.size() && !stopped; ++i) {
            if (!m_request.checked[i]) continue;
            if (m_run.DoAttributes(path, AttributeChanges::kBits[i], m_request.choice[i] == AttributeChanges::Choice::On))
                marked = true;
            else
                stopped = true;
            if (WorkGuard::stopping()) stopped = true;
        }
        if (stopped) return false;
        if (marked && !m_run.bypassed()) m_run.counted(path);
        return true;
    }

private:
    AttributeChanges& m_run;
    const AttributeChanges::Request& m_request;
};
}
using namespace AttributeChangesParts;

QString AttributeChanges::systemHiddenText() {
    return QStringLiteral("System and Hidden cannot be changed on Linux: a file is hidden when its name begins with \".\" and is "
                          "a system file when a system account owns it.");
}

QString AttributeChanges::problems(const Request& request) {
    QString list;
    for (size_t i = 0; i < kBits.size(); ++i) {
        const bool chosen = request.choice[i] != Choice::None;
        if (request.checked[i] && !chosen) list += resourceText(625 + 2 * int(i)) + QStringLiteral("\r\n\r\n");
        if (!request.checked[i] && chosen) list += resourceText(626 + 2 * int(i)) + QStringLiteral("\r\n\r\n");
    }
    if (request.checked[2] || request.checked[3]) list += systemHiddenText();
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
    if (status) status(QStringLiteral("Changing File Attributes"));
    if (progressFrame) progressFrame(true);
    if (request.scope == Scope::SelectedFiles) {
        bool go = true;
        for (const QString& name : request.selectedNames) {
            if (!go) break;
            const QString path = (request.folder.endsWith(QLatin1Char('/')) ? request.folder : request.folder + QLatin1Char('/')) + name;
            bool any = false;
            startFile();
            for (size_t i = 0; i < kBits.size() && go; ++i) {
                if (!request.checked[i]) continue;
                any = true;
                go = DoAttributes(path, kBits[i], request.choice[i] == Choice::On) && !WorkGuard::stopping();
            }
            if (go && any && !m_bypassed) ++m_changed;
        }
    } else {
        walk(request);
    }
    // Closed while it ran: nobody is left to tell.
    if (WorkGuard::stopping()) return false;
    if (progressFrame) progressFrame(false);
    if (status) status(QStringLiteral("File Attribute Change Completed"));
    DialogService::instance().msgBox(QStringLiteral("Attributes Changed on ") + Format::thousands(m_changed) + QStringLiteral(" Files."),
                                     Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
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
    case AttributeFlags::Outcome::Failed: {
        const int answer = DialogService::instance().msgBox(
            QStringLiteral("The file: ") + fileName +
                QStringLiteral(" cannot be changed at the moment.  It may be 'in use' or you may not have access rights to it.  Click OK "
                               "to bypass this file and continue or Cancel to abort the process."),
            Vb::vbOKCancel, QString::fromLatin1(AppState::appTitle));
        if (answer == Vb::vbCancel) return false;
        m_bypassed = true;
        return true;
    }
    default: return true;
    }
}
