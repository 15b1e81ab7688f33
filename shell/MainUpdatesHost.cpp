#include "shell/MainUpdatesHost.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"
#include <QApplication>
#include <QPointer>

void MainUpdatesHost::status(const QString& text) {
    if (FormHost* h = FormHost::main()) h->status(text);
}

void MainUpdatesHost::showAnnouncement(const QString& valueName, const QString& text) {
    qint32 top = -1;
    qint32 left = -1;
    if (cFormUtil* util = ProcessContext::formUtil()) util->IsGenericLoaded(top, left, QStringLiteral("CautionMsg"));
    QPointer<frmTools> dialog = new frmTools;
    // The dialog goes once the announcement is done, also when an error leaves early.
    struct Release {
        QPointer<frmTools>& window;
        ~Release() { delete window.data(); }
    } release{dialog};
    dialog->Tag(QStringLiteral("CautionMsg"));
    if (top > 0) Forms::Move(dialog, left + 500, top + 500);
    else if (top != -99) Forms::Move(dialog, 2000, 2000, 8500, 7000);
    dialog->setWindowTitle(QStringLiteral("Information"));
    dialog->QlblProgramStatus->Caption(StringTable::text(449));
    dialog->DesignForm(QStringLiteral("CautionMsg"));
    AutoLabel* body = dialog->Label(1);
    body->resize(twipsToPixels(7300), body->height());
    body->Caption(text);
    dialog->Label(2)->Caption(valueName);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    dialog->ShowModal(Forms::byName(QStringLiteral("frmMain")), text);
}
