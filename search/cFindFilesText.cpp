// The text content test: the search's words in one matcher, each file or archive member read
// once in blocks, under the text mode of the criteria.
#include "core/AppError.h"
#include "platform/PathText.h"
#include "core/Proc.h"
#include "platform/TextMatcher.h"
#include "search/cFFUtil.h"
#include "search/WalkContext.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace cFindFilesTextDetail {

// The word test as the walk's workers run it ahead: only on files whose name and size the
// walk's own tests let through, each worker with a matcher of its own (borrowed for one file,
// so at most one file is open a worker).
struct AheadText {
    TextMatcher prototype;
    TextMatcher::Goal goal = TextMatcher::Goal::Any;
    double smallest = -1;
    double largest = -1;
    std::mutex lock;
    std::vector<std::unique_ptr<TextMatcher>> spare;

    std::optional<FolderPrefetch::Look> look(int dirFd, const char* name) {
        if (smallest != -1 || largest != -1) {
            struct statx st;  // filled by the call
            if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_SIZE, &st) != 0) return std::nullopt;
            const auto size = static_cast<double>(st.stx_size);
            if ((smallest != -1 && size < smallest) || (largest != -1 && size > largest)) return std::nullopt;
        }
        std::unique_ptr<TextMatcher> matcher;
        {
            std::lock_guard<std::mutex> hold(lock);
            if (!spare.empty()) {
                matcher = std::move(spare.back());
                spare.pop_back();
            }
        }
        if (!matcher) matcher = std::make_unique<TextMatcher>(prototype);
        struct stat st {};
        matcher->begin(goal);
        const int error = matcher->scanFileAt(dirFd, name, &st);
        std::optional<FolderPrefetch::Look> found;
        // Not opened: the walk tries it itself.
        if (st.st_mode != 0) {
            found.emplace();
            found->answer = error == 0 && matcher->met();
            found->read(st);
        }
        std::lock_guard<std::mutex> hold(lock);
        spare.push_back(std::move(matcher));
        return found;
    }
};

}

TextMatcher* cFindFiles::textMatcher(bool& keepAll) {
    keepAll = false;
    const QStringList& parts = m_criteria.textParts;
    const bool known = m_textMode == QLatin1String("O") || m_textMode == QLatin1String("A") || m_textMode == QLatin1String("P");
    if (!known) {
        // Said once per search: Ignore keeps this file and every later one.
        if (!m_textModeReported) {
            m_textModeReported = true;
            Proc p = Proc::silent(m_traceTag + QStringLiteral("GetFileInformation"));
            p.step(18, [&] {
                throw AppError(99992, QStringLiteral("Invalid Text Check Option Encountered."), p.name());
            });
        }
        keepAll = true;
        return nullptr;
    }
    if (m_textMatcherMade) return m_textMatcher.get();
    m_textMatcherMade = true;
    QStringList words;
    if (m_textMode == QLatin1String("O")) {
        for (int i = 1; i <= 5; ++i)
            if (!parts.value(i).isEmpty()) words << parts.value(i);
    } else {
        // Modes "A" and "P" need both of the first two words; "A" takes a third when given.
        if (parts.value(1).isEmpty() || parts.value(2).isEmpty()) return nullptr;
        words << parts.value(1) << parts.value(2);
        if (m_textMode == QLatin1String("A") && !parts.value(3).isEmpty()) words << parts.value(3);
    }
    if (words.isEmpty()) return nullptr;
    m_textMatcher = std::make_unique<TextMatcher>(words, true);
    return m_textMatcher.get();
}

bool cFindFiles::textTest(const FolderWalk::Folder& folder, const SortedListing::Entry& entry,
                          const std::function<const QByteArray&()>& fullName) {
    if (const FolderPrefetch::Look* look = folder.lookAt(entry)) return look->answer;
    bool keepAll = false;
    TextMatcher* matcher = textMatcher(keepAll);
    if (keepAll) return true;
    if (!matcher) return false;
    if (m_textMode == QLatin1String("P"))
        return m_util->proximitySearch(PathText::decode(fullName()), m_criteria.textParts.value(1), m_criteria.textParts.value(2),
                                       m_criteria.proximityDistance);
    matcher->begin(m_textMode == QLatin1String("O") ? TextMatcher::Goal::Any : TextMatcher::Goal::All);
    // In the open folder, as its facts were just read: no walk of the whole path again.
    const int error = folder.dir.fd() >= 0 ? matcher->scanFileAt(folder.dir.fd(), entry.name) : matcher->scanFile(fullName());
    if (error != 0) return false;
    return matcher->met();
}

std::shared_ptr<const FolderPrefetch::Looker> cFindFiles::textLooker(const CriteriaBlock& c,
                                                                     std::shared_ptr<const FolderPrefetch::StatFilter> names) {
    if (!names) return nullptr;
    const Operation op = m_currentOperation;
    if (m_textMode != QLatin1String("O") && m_textMode != QLatin1String("A")) return nullptr;
    if (m_dateCriteria || c.attributeSwitch != -1 || c.archiveOption >= 8 || m_walk->ownerFilter) return nullptr;
    if (op == Operation::WordDuplicates || op == Operation::EmptyFolders || traitsOf(op).foldersOnly) return nullptr;
    bool keepAll = false;
    const TextMatcher* matcher = textMatcher(keepAll);
    if (!matcher || keepAll) return nullptr;
    auto ahead = std::make_shared<cFindFilesTextDetail::AheadText>();
    ahead->prototype = *matcher;
    ahead->goal = m_textMode == QLatin1String("O") ? TextMatcher::Goal::Any : TextMatcher::Goal::All;
    if (m_sizeCriteria) {
        ahead->smallest = c.smallestSize;
        ahead->largest = c.largestSize;
    }
    return std::make_shared<const FolderPrefetch::Looker>(FolderPrefetch::Looker{
        [names = std::move(names)](const SortedListing::Entry& e) { return (*names)(e); },
        [ahead](int dirFd, const char* name) { return ahead->look(dirFd, name); }});
}

bool cFindFiles::contentTextTest(const std::function<int(const ContentSink&)>& read) {
    bool keepAll = false;
    TextMatcher* matcher = textMatcher(keepAll);
    if (keepAll) return true;
    if (!matcher) return false;
    const TextMatcher::Goal goal = m_textMode == QLatin1String("O")   ? TextMatcher::Goal::Any
                                   : m_textMode == QLatin1String("A") ? TextMatcher::Goal::All
                                                                      : TextMatcher::Goal::Proximity;
    matcher->begin(goal, 1, m_criteria.proximityDistance);
    const int err = read([matcher](const char* data, qsizetype n) { return matcher->feed(data, n); });
    if (err != 0) return false;
    matcher->finish();
    return matcher->met();
}
