/*
 * Answers questions about open windows and shows numbered caution messages, both through the
 * window directory it is given but does not own. showMessage checks the setting for the message,
 * asks IsGenericLoaded for a position and hands text and position to the directory. At shutdown
 * the destructor has an open caution closed.
 */
#include "core/cFormUtil.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "core/WindowDirectory.h"
#include <QVariant>
#include "core/ProcessContext.h"

namespace cFormUtilParts {

const QString kCrLf = QStringLiteral("\r\n");

// Joins the texts with a blank line between them, so message 2 is three paragraphs.
QString joinedTexts(std::initializer_list<int> ids) {
    QStringList parts;
    for (int id : ids) parts << StringTable::text(id);
    return parts.join(kCrLf + kCrLf);
}

}

cFormUtil::cFormUtil(WindowDirectory* windows)
    : cObject(QStringLiteral("cFormUtil"), cObject::BothLines), m_windows(windows) {}

cFormUtil::~cFormUtil() {
    // Closing the caution goes through Proc with a trace text; without a trace object the
    // destructor leaves the directory alone.
    if (!ProcessContext::trace()) return;
    clearAllObjects(className() + QStringLiteral("Class_Terminate"));
}

QWidget* cFormUtil::IsGenericLoaded(qint32& top, qint32& left, const QString& caption) {
    Proc p = Proc::silent(className() + QStringLiteral("IsGenericLoaded:") + caption);
    top = -1;
    left = -1;
    if (!m_windows) return nullptr;
    const QList<WindowDirectory::Window> windows = m_windows->windows();
    for (const WindowDirectory::Window& window : windows) {
        QWidget* form = window.form;
        QWidget* current = nullptr;
        // Each window is examined in a step of its own. A return inside the lambda ends only that
        // step, so a match is carried out through current, and windows of other names are passed
        // over.
        const bool goOn = p.step(2, [&] {
            const QString& name = window.name;
            if (name != QLatin1String("frmTools") && name != QLatin1String("frmGeneric")) return;
            const QVariant& hwnd = window.handle;
            // Only the two window kinds named above need a handle; one without it raises error 438
            // inside the step.
            if (!hwnd.isValid())
                throw AppError::of(438, name);
            // The current handle reads 0, so only a window whose handle converts to 0 matches
            // here. The walk then stops with -99 in both positions.
            if (hwnd.toInt() == currentFormOriginalHwnd()) {
                top = -99;
                left = -99;
                current = form;
                return;
            }
            // A window replaces the one held only when its top is more than 10 further down. Tops
            // of 100, 105 and 300 give 100, still 100, then 300; left always comes from the same
            // window as top.
            if (window.top > top + 10) {
                top = window.top;
                left = window.left;
            }
        });
        // Giving up also returns null, but top and left then keep what was found so far.
        if (!goOn) return nullptr;
        if (current) return current;
    }
    return nullptr;
}

QWidget* cFormUtil::cautionWindow() const { return m_windows ? m_windows->cautionWindow() : nullptr; }

bool cFormUtil::isSpecificGenericLoaded(const QString& caption) const {
    if (!m_windows) return false;
    const QList<WindowDirectory::Window> windows = m_windows->windows();
    // Windows of every name count here, unlike in IsGenericLoaded.
    for (const WindowDirectory::Window& window : windows)
        if (window.caption == caption) return true;
    return false;
}

QString cFormUtil::messageValueName(qint32 n) {
    // Widened to 64 bits first, because the lowest 32-bit number has no positive counterpart. 7
    // gives "007", -7 gives "-007", and 1234 keeps its four digits.
    QString digits = QString::number(qAbs(static_cast<qint64>(n))).rightJustified(3, QLatin1Char('0'));
    if (n < 0) digits.prepend(QLatin1Char('-'));
    return QStringLiteral("BrellumMsg") + digits;
}

QString cFormUtil::messageText(qint32 n) {
    switch (n) {
    case 1: return StringTable::text(337);
    case 2: return cFormUtilParts::joinedTexts({338, 339, 340});
    case 3: return cFormUtilParts::joinedTexts({350, 351});
    case 4:
        return StringTable::text(562) + cFormUtilParts::kCrLf + cFormUtilParts::kCrLf + QStringLiteral("      Shared Library") + cFormUtilParts::kCrLf +
               QStringLiteral("      System Protected File") + cFormUtilParts::kCrLf + QStringLiteral("      Active or In Use") + cFormUtilParts::kCrLf +
               QStringLiteral("      Dependency of some other program or program component") + cFormUtilParts::kCrLf + cFormUtilParts::kCrLf +
               QStringLiteral("=========================") + cFormUtilParts::kCrLf + QStringLiteral("Please Use Caution!");
    case 5: return cFormUtilParts::joinedTexts({563, 564, 565});
    case 6: return StringTable::text(564);
    case 7: return StringTable::text(566);
    case 8: return StringTable::text(567);
    case 9: return StringTable::text(568);
    case 10: return StringTable::text(620);
    case 11: return StringTable::text(621);
    case 12:
        return QStringLiteral("Folders (and any embedded files) are deleted by this process and not sent to the pending deletes List");
    case 13: return StringTable::text(686);
    default: return QStringLiteral("Caution Message Missing");
    }
}

bool cFormUtil::showMessage(qint32 n) {
    const QString valueName = messageValueName(n);
    if (!ProcessContext::common())
        throw AppError::of(91, className());
    // The fallback "True" means a message is shown until its setting says otherwise.
    if (!VbConvert::CBool(ProcessContext::common()->RegDB_GetValue(valueName, QStringLiteral("True")))) return false;

    qint32 top = 0;
    qint32 left = 0;
    // Called only for the position; the returned window is ignored. With no such window open, -1
    // and -1 are passed on.
    IsGenericLoaded(top, left, QStringLiteral("CautionMsg"));

    if (m_windows) m_windows->showCaution(valueName, messageText(n), top, left);
    // Shown or switched off, the result is false, so a caller cannot tell the two apart by it.
    return false;
}

void cFormUtil::clearAllObjects(const QString& callerTrace) {
    Proc p(className() + QStringLiteral("clearAllObjects Called By: ") + callerTrace,
           ErrorPreset{true, false, false, true, false});
    p.step(1, [&] {
        if (m_windows) m_windows->closeCaution();
    });
}
