// The explorer's quick find: the program search path first, then the chosen drive's tree; the
// found file's folder is selected in the tree and the file's row in the grid.
#include "panes/explorer/cExplorer.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/FolderWalk.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "ui/tools/frmTools.h"
#include <QFileInfo>
#include <sys/stat.h>

namespace cExplorerFindParts {
// Stops at the first regular file whose name equals the wanted one without regard to case.
class NameFinder : public FolderWalk::Visitor {
public:
    explicit NameFinder(QString wanted) : m_wanted(std::move(wanted)) {}
    // Asks for a stop as soon as a match is stored. The stored path doubles as the "found" flag,
    // so no separate state has to be kept in step with it.
    FolderWalk::Flow flow() override { return m_found.isEmpty() ? FolderWalk::Flow::Go : FolderWalk::Flow::Stop; }
    // The return value says whether to go on: true after a name that differs, false after the hit.
    // Should another entry still arrive after the hit, the first line turns it away, so the first
    // match is never overwritten. The path is joined without a separator, which relies on
    // folder.path ending in "/".
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) override {
        if (!m_found.isEmpty()) return false;
        const QByteArray name = entry.view().toByteArray();
        if (PathText::decode(name).compare(m_wanted, Qt::CaseInsensitive) != 0) return true;
        m_found = PathText::decode(folder.path + name);
        return false;
    }
    const QString& found() const { return m_found; }

private:
    QString m_wanted;
    QString m_found;
};

}
using namespace cExplorerFindParts;

// A name with "/" would be a path and not a name, so it finds nothing. Unlike the tree search,
// case matters here. stat follows links, so a link to a regular file counts, while a folder of
// that name is passed over.
QString cExplorer::searchPath(const QString& fileName) {
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/'))) return QString();
    const QByteArray path = qgetenv("PATH");
    for (const QByteArray& folder : path.split(':')) {
        // An empty element, as between the colons of "/usr/bin::/bin", is skipped; otherwise the
        // candidate would become "/name" in the root folder.
        if (folder.isEmpty()) continue;
        const QByteArray candidate = folder + '/' + PathText::encode(fileName);
        struct stat st {};
        if (::stat(candidate.constData(), &st) == 0 && S_ISREG(st.st_mode)) return PathText::decode(candidate);
    }
    return QString();
}

QString cExplorer::GetFileLocation(const QString& rootPath, const QString& fileName) {
    Proc p(QStringLiteral("cExplorerGetFileLocation"));
    if (rootPath.isEmpty() || fileName.isEmpty()) return QString();
    NameFinder finder(fileName);
    // Events are handled during the walk, so a long search does not freeze the window.
    FolderWalk walk(finder, [] { DoEvents(); });
    walk.oneFileSystem(true);
    walk.walk(PathText::encode(rootPath));
    return finder.found();
}

bool cExplorer::fastFindFile(const QString& drive, const QString& fileName) {
    Proc p(trace(QStringLiteral("fastFindFile")) + drive + QLatin1Char('|') + fileName);
    QString found = searchPath(fileName);
    if (found.isEmpty()) found = GetFileLocation(frmTools::fastFindRoot(drive), fileName);
    if (found.isEmpty()) {
        DialogService::instance().msgBox(QStringLiteral("No file by that name was found."), Vb::vbInformation,
                                         QString::fromLatin1(AppState::appTitle));
        return false;
    }
    // Set before the tree selection, because the tree reports a selected folder at once and the
    // name has to be known by then.
    m_fileToSelect = fileName;
    selectInTree(QFileInfo(found).absolutePath());
    return true;
}
