#include "files/cZipWork.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/TextMatcher.h"
#include "platform/ZipEngine.h"

namespace cZipWorkTables {
QStringList& unzip() {
    static QStringList table;
    return table;
}
QStringList& zip() {
    static QStringList table;
    return table;
}
ZipCallbacks*& callbacks() {
    static ZipCallbacks* installed = nullptr;
    return installed;
}
}

cZipWork::cZipWork() : cObject(QStringLiteral("cZipWork")) {}

cZipWork::~cZipWork() = default;

void cZipWork::loadZipMessages() {
    cZipWorkTables::unzip() = QStringList(51);
    cZipWorkTables::zip() = QStringList(22);
}

void cZipWork::clearZipMessages() {
    cZipWorkTables::unzip().clear();
    cZipWorkTables::zip().clear();
}

const QStringList& cZipWork::unzipMessages() { return cZipWorkTables::unzip(); }
const QStringList& cZipWork::zipMessages() { return cZipWorkTables::zip(); }

void cZipWork::installCallbacks(ZipCallbacks* callbacks) { cZipWorkTables::callbacks() = callbacks; }
ZipCallbacks* cZipWork::installedCallbacks() { return cZipWorkTables::callbacks(); }

bool cZipWork::textSearchZipFiles() {
    const QString mode = m_terms.value(0);
    TextMatcher::Goal goal = TextMatcher::Goal::Any;
    QStringList words;
    qint64 distance = 0;
    if (mode == QLatin1String("O")) {
        for (int i = 1; i <= 5; ++i)
            if (!m_terms.value(i).isEmpty()) words << m_terms.value(i);
    } else if (mode == QLatin1String("A") || mode == QLatin1String("P")) {
        if (m_terms.value(1).isEmpty() || m_terms.value(2).isEmpty()) return false;
        words << m_terms.value(1) << m_terms.value(2);
        if (mode == QLatin1String("A")) {
            goal = TextMatcher::Goal::All;
            if (!m_terms.value(3).isEmpty()) words << m_terms.value(3);
        } else {
            goal = TextMatcher::Goal::Proximity;
            distance = m_terms.value(3).toLongLong();
        }
    } else {
        throw AppError(99994, QStringLiteral("Invalid Text Check Option Encountered."), className() + QStringLiteral("textSearchZipFiles"));
    }
    if (words.isEmpty()) return false;
    ZipEngine engine;
    if (engine.open(m_zipFile) != 0) return false;
    TextMatcher matcher(words, true);
    for (const ZipMember& m : engine.members()) {
        if (m.isFolder || m.isLink || m.encrypted) continue;
        matcher.begin(goal, 1, distance);
        if (engine.readMember(m.index, [&](const char* d, qsizetype n) { return matcher.feed(d, n); }) != 0) continue;
        matcher.finish();
        if (matcher.met()) return true;
    }
    return false;
}

void cZipWork::strZipWorkArea(const QString& subFolder) {
    QString area = QStringLiteral("/ZipWorkArea/") + subFolder;
    if (!area.endsWith(QLatin1Char('/'))) area += QLatin1Char('/');
    m_workArea = area;
}

QString cZipWork::unzipFileSpec() {
    ZipEngine engine(installedCallbacks());
    int err = engine.open(m_fileToUnzip);
    QString extracted;
    if (err == 0) {
        DoEvents();
        err = engine.extractMember(m_fileSpec, m_unzipTo, m_overwrite, extracted);
    }
    if (err == 0) return extracted;
    const QString crlf = QStringLiteral("\r\n");
    DialogService::instance().msgBox(QStringLiteral("Specific Zipped Content: ") + m_fileSpec + crlf + crlf + engine.errorText() +
                                         crlf + crlf + QStringLiteral("This file will be skipped"),
                                     Vb::vbOKOnly | Vb::vbExclamation, QString::fromLatin1(AppState::appTitle));
    return QString();
}
