#include "files/cWordAutomation.h"
#include "core/AppError.h"
#include "core/Proc.h"
#include "files/WordReaderHost.h"
#include "files/formats/WordText.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include <QFileInfo>
#include <QLocale>
#include <charconv>

namespace cWordAutomationDetail {
// The shortest text of a single-precision value, with the user's decimal point.
QString shortest(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    QString text = QString::fromLatin1(buf, int(r.ptr - buf));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}
}  // namespace cWordAutomationDetail

cWordAutomation::cWordAutomation(WordReaderHost* host) : cObject(QStringLiteral("wordAutomation")), m_host(host) {
    // The reader records its creation twice, as it always has (the base records the first).
    traceLine(QStringLiteral("Instanciation of ") + className());
}

cWordAutomation::~cWordAutomation() = default;

bool& cWordAutomation::boolWordTooOld() {
    static bool tooOld = false;
    return tooOld;
}

void cWordAutomation::status(const QString& text) {
    if (m_host) m_host->status(text);
}

void cWordAutomation::examine(const QString& fileName) {
    Proc p(className() + QStringLiteral("WDApp_DocumentOpen") + fileName, ErrorPreset::quiet());
    m_passworded = false;
    const WordText doc = WordText::read(fileName);
    if (doc.passworded) {
        DialogService::instance().msgBox(QFileInfo(fileName).fileName() + QStringLiteral(" is Passworded and will not be examined."));
        m_passworded = true;
        return;
    }
    status(QStringLiteral("Examine Content: ") + m_currentFile);
    m_text = doc.text;
    m_charCount = int32_t(m_text.size());
    for (const auto& [height, width] : doc.pictures)
        m_text += cWordAutomationDetail::shortest(height) + cWordAutomationDetail::shortest(width);
    m_paraCount = stamCountDelimiter(m_text, QStringLiteral("\r\n"), 0);
    m_wordCount = stamWordCount(m_text, QStringLiteral(" "));
}

QString cWordAutomation::read(const QString& fileName, Mode mode) {
    if (boolWordTooOld()) return QString();
    m_currentFile = fileName;
    status(QStringLiteral("Reading: ") + fileName);
    examine(fileName);
    if (m_passworded) {
        if (mode == Mode::Text) m_text.clear();
        return QString();
    }
    status(QStringLiteral("Analyzing: ") + fileName);
    if (mode == Mode::Text) return m_text;
    const QString digest = stamTextMD5(m_text);
    m_text.clear();
    return digest;
}

QString cWordAutomation::extractText(const QString& fileName) {
    Proc p(className() + QStringLiteral("extractText") + fileName);
    QString result;
    p.step(1, [&] { result = read(fileName, Mode::Text); });
    return result;
}

QString cWordAutomation::calcWordMD5(const QString& fileName) {
    Proc p(className() + QStringLiteral("calcWordMD5") + fileName);
    QString result;
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (m_host) m_host->passWordException(m_currentFile, QString::number(e.number()) + QLatin1Char('=') + e.description());
        result = QStringLiteral("ERROR IN WORD");
        return Proc::Outcome::Leave;
    });
    p.step(1, [&] { result = read(fileName, Mode::Digest); });
    return result;
}
