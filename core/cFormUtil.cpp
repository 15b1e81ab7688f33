#include "core/cFormUtil.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/Twips.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "ui/CaptionLabel.h"
#include "ui/Forms.h"
#include "ui/frmTools.h"
#include <QApplication>
#include <QVariant>

namespace cFormUtilParts {

const QString kCrLf = QStringLiteral("\r\n");

QString joinedTexts(std::initializer_list<int> ids) {
    QStringList parts;
    for (int id : ids) parts << StringTable::text(id);
    return parts.join(kCrLf + kCrLf);
}

}

cFormUtil::cFormUtil() : cObject(QStringLiteral("cFormUtil"), cObject::BothLines) {}

cFormUtil::~cFormUtil() {
    if (!AppState::trace) return;
    clearAllObjects(className() + QStringLiteral("Class_Terminate"));
}

QWidget* cFormUtil::IsGenericLoaded(qint32& top, qint32& left, const QString& caption) {
    Proc p = Proc::silent(className() + QStringLiteral("IsGenericLoaded:") + caption);
    top = -1;
    left = -1;
    const QList<QWidget*> forms = Forms::all();
    for (QWidget* form : forms) {
        QWidget* current = nullptr;
        const bool goOn = p.step(2, [&] {
            const QString name = Forms::Name(form);
            if (name != QLatin1String("frmTools") && name != QLatin1String("frmGeneric")) return;
            const QVariant hwnd = form->property("meOrignalHwnd");
            if (!hwnd.isValid())
                throw AppError::of(438, name);
            if (hwnd.toInt() == currentFormOriginalHwnd()) {
                top = -99;
                left = -99;
                current = form;
                return;
            }
            const qint32 formTop = Forms::Top(form);
            if (formTop > top + 10) {
                top = formTop;
                left = Forms::Left(form);
            }
        });
        if (!goOn) return nullptr;
        if (current) return current;
    }
    return nullptr;
}

frmTools* cFormUtil::cautionWindow() const { return m_cautionWindow.data(); }

bool cFormUtil::isSpecificGenericLoaded(const QString& caption) const {
    const QList<QWidget*> forms = Forms::all();
    for (const QWidget* form : forms)
        if (Forms::Caption(form) == caption) return true;
    return false;
}

QString cFormUtil::messageValueName(qint32 n) {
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
        return StringTable::text(562) + cFormUtilParts::kCrLf + cFormUtilParts::kCrLf + QStringLiteral("      Shared DLL") + cFormUtilParts::kCrLf +
               QStringLiteral("      Windows Protected File") + cFormUtilParts::kCrLf + QStringLiteral("      Active or In Use") + cFormUtilParts::kCrLf +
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
    if (!AppState::common)
        throw AppError::of(91, className());
    if (!VbConvert::CBool(AppState::common->RegDB_GetValue(valueName, QStringLiteral("True")))) return false;

    qint32 top = 0;
    qint32 left = 0;
    IsGenericLoaded(top, left, QStringLiteral("CautionMsg"));

    m_cautionWindow = new frmTools;
    frmTools* dialog = m_cautionWindow.data();
    // The dialog goes when the message is done, also when an error leaves this member early.
    struct Release {
        QPointer<frmTools>& window;
        ~Release() {
            delete window.data();
            window = nullptr;
        }
    } release{m_cautionWindow};
    dialog->Tag(QStringLiteral("CautionMsg"));
    if (top > 0)
        Forms::Move(dialog, left + 500, top + 500, 8500, 7000);
    else if (top != -99)
        Forms::Move(dialog, 1400, 1400, 8500, 7000);
    dialog->setWindowTitle(QStringLiteral("Information"));
    dialog->QlblProgramStatus->Caption(QStringLiteral("Program Tip"));
    dialog->DesignForm(QStringLiteral("CautionMsg"));
    CaptionLabel* body = dialog->Label(1);
    body->resize(twipsToPixels(7300), body->height());
    dialog->Label(2)->Caption(valueName);
    const QString text = messageText(n);
    body->Caption(text);

    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    dialog->ShowModal(Forms::byName(QStringLiteral("frmMain")), text);
    return false;
}

void cFormUtil::clearAllObjects(const QString& callerTrace) {
    Proc p(className() + QStringLiteral("clearAllObjects Called By: ") + callerTrace,
           ErrorPreset{true, false, false, true, false});
    p.step(1, [&] {
        if (!m_cautionWindow) return;
        m_cautionWindow->close();
        delete m_cautionWindow.data();
        m_cautionWindow = nullptr;
    });
}
