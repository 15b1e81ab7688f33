/*
 * Lists the loaded windows, finds controls by name and shows a modal tip dialog for code that
 * knows only the WindowDirectory interface. showCaution() creates the dialog and a local guard
 * deletes it on the way out, while cautionWindow() and closeCaution() reach it through the same
 * guarded pointer, which is null when no dialog exists.
 */
#include "ui/FormsDirectory.h"
#include <QApplication>
#include <QWidget>
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"

FormsDirectory::~FormsDirectory() { closeCaution(); }

QObject* FormsDirectory::control(const QString& windowName, const QString& controlName) const {
    // The search covers the application's top-level widgets, not the Forms list, so a window that
    // never joined is found too. The first window of that name decides, even when it lacks the
    // control.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->objectName() == windowName) return w->findChild<QWidget*>(controlName);
    return nullptr;
}

QList<WindowDirectory::Window> FormsDirectory::windows() const {
    QList<Window> result;
    const QList<QWidget*> forms = Forms::all();
    result.reserve(forms.size());
    for (QWidget* form : forms)
        result.append(Window{form, Forms::Name(form), Forms::Caption(form), Forms::Top(form), Forms::Left(form),
                              form->property("meOrignalHwnd")});
    return result;
}

void FormsDirectory::showCaution(const QString& valueName, const QString& text, qint32 top, qint32 left) {
    m_cautionWindow = new frmTools;
    frmTools* dialog = m_cautionWindow.data();
    // The dialog goes when the message is done, also when an error leaves this member early.
    struct Release {
        // A reference to the member and not a copy of the pointer: if the dialog is already gone,
        // this reads null and the delete does nothing.
        QPointer<frmTools>& window;
        ~Release() {
            delete window.data();
            window = nullptr;
        }
    } release{m_cautionWindow};
    dialog->Tag(QStringLiteral("CautionMsg"));
    // A top above 0 offsets the dialog by 500 twips each way: top 2000 and left 1000 give 2500 and
    // 1500. With -99 neither place nor size is set here; any other top goes to 1400, 1400.
    if (top > 0)
        Forms::Move(dialog, left + 500, top + 500, 8500, 7000);
    else if (top != -99)
        Forms::Move(dialog, 1400, 1400, 8500, 7000);
    dialog->setWindowTitle(QStringLiteral("Information"));
    dialog->QlblProgramStatus->Caption(QStringLiteral("Program Tip"));
    dialog->DesignForm(QStringLiteral("CautionMsg"));
    AutoLabel* body = dialog->Label(1);
    body->resize(twipsToPixels(7300), body->height());
    dialog->Label(2)->Caption(valueName);
    body->Caption(text);

    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Override cursors stack, hence the loop above: one left over would keep a busy pointer
    // showing while the dialog waits for the user.
    dialog->ShowModal(Forms::byName(QStringLiteral("frmMain")), text);
}

QWidget* FormsDirectory::cautionWindow() const { return m_cautionWindow.data(); }

void FormsDirectory::closeCaution() {
    if (!m_cautionWindow) return;
    m_cautionWindow->close();
    delete m_cautionWindow.data();
    m_cautionWindow = nullptr;
}
