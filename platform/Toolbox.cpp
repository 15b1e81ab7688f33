#include "platform/Toolbox.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace ToolboxState {
// The last failure of a routine on this thread.
thread_local int lastError = 0;

int fail(int err) {
    lastError = err;
    return -1;
}
}

int stamLastError() { return ToolboxState::lastError; }

QString stamErrorText() {
    if (ToolboxState::lastError == 0) return QString();
    return QString::fromLocal8Bit(std::strerror(ToolboxState::lastError));
}

void stamClearError() { ToolboxState::lastError = 0; }

QString stamTrim(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

QString stamTrimRight(const QString& text) {
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.left(e);
}

QString stamCutAtNul(const QString& text) {
    const qsizetype at = text.indexOf(QChar(u'\0'));
    return at < 0 ? text : text.left(at);
}

int stamPutText(QString& target, int position, const QString& text) {
    if (position < 1 || position > target.size() + 1) return ToolboxState::fail(EINVAL);
    const qsizetype n = std::min<qsizetype>(text.size(), target.size() - (position - 1));
    if (n > 0) std::copy_n(text.constData(), n, target.data() + (position - 1));
    return static_cast<int>(n);
}

int stamReplaceChar(QString& text, QChar from, QChar to) {
    int count = 0;
    for (QChar& c : text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int stamDeleteFile(const QString& path) {
    if (path.isEmpty()) return ToolboxState::fail(ENOENT);
    if (::unlink(QFile::encodeName(path).constData()) != 0) return ToolboxState::fail(errno);
    return 0;
}
