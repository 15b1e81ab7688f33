#include "panes/bytype/WhichGridChooser.h"
#include "ui/host/FormHost.h"
#include "ui/controls/PictureBox.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/tools/frmTools.h"

void WhichGridChooser::ask(FormHost* host, QPointer<frmTools>& open, const QString& leftSide, const QString& rightSide,
                           int continueBelow) {
    const QString caption = QStringLiteral("Select Grid to Print");
    auto* main = dynamic_cast<QWidget*>(host);
    auto* dialog = new frmTools;
    open = dialog;
    dialog->Tag(QStringLiteral("WhichGrid"));
    if (main) dialog->myDaddy(main);
    dialog->buildWhichGridChoices(caption, leftSide, rightSide, continueBelow);
    dialog->DesignForm(QStringLiteral("WhichGrid"));
    QList<QWidget*> disabled;
    if (host && host->Qmatte) {
        host->Qmatte->setEnabled(false);
        disabled << host->Qmatte;
    }
    if (open) open->Show(main);
    ToolsDialogWait::wait(open, [&open] { return open.isNull(); }, disabled, caption);
}

void WhichGridChooser::forget(QPointer<frmTools>& open) {
    QPointer<frmTools> dialog = open;
    open = nullptr;
    if (dialog && dialog->isVisible()) dialog->close();
}
