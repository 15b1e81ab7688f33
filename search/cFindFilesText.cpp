// The text content test: the search's words in one matcher, each file or archive member read
// once in blocks, under the text mode of the criteria.
#include "core/AppError.h"
#include "platform/PathText.h"
#include "core/Proc.h"
#include "platform/TextMatcher.h"
#include "search/cFFUtil.h"
#include "search/cFindFiles.h"
#include <QFile>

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

bool cFindFiles::textTest(const QByteArray& fullName) {
    bool keepAll = false;
    TextMatcher* matcher = textMatcher(keepAll);
    if (keepAll) return true;
    if (!matcher) return false;
    if (m_textMode == QLatin1String("P"))
        return m_util->proximitySearch(PathText::decode(fullName), m_criteria.textParts.value(1), m_criteria.textParts.value(2),
                                       m_criteria.proximityDistance);
    matcher->begin(m_textMode == QLatin1String("O") ? TextMatcher::Goal::Any : TextMatcher::Goal::All);
    if (matcher->scanFile(fullName) != 0) return false;
    return matcher->met();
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
