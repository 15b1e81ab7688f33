#include "core/Proc.h"
#include "shell/frmMain.h"
#include "ui/Forms.h"
#include "ui/frmTools.h"
#include <QPointer>

void frmMain::selectINIFile(const QString& callerTrace) {
    Proc p(callerTrace + QStringLiteral("|selectINIFile"));
    m_iniFile.clear();
    QPointer<frmTools> dialog = new frmTools;
    p.step(1, [&] {
        dialog->Tag(QStringLiteral("SelectINI"));
        dialog->myDaddy(this);
        dialog->buildSelectINI();
        Forms::Move(dialog, (ScaleWidth() - 6500) / 2, (ScaleHeight() - 5500) / 2, 6500, 5500);
        QMetaObject::invokeMethod(dialog, "DesignForm", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("SelectINI")));
    });
    if (!dialog) return;
    p.step(2, [&] {
        dialog->Opt(0)->setChecked(true);
        QmatteEnabled(false);
        dialog->ShowModal(this, dialog->windowTitle());
        QmatteEnabled(true);
    });
    if (dialog) dialog->deleteLater();
}
