#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "DialogModeGuard.h"
#include "ui/tools/frmTools.h"

// Drives tools dialogs that are shown for real (the dialog service in its interactive mode):
// once a dialog is on screen, records where it is (twips) and hands it to `act`, which is to
// close it. The dialog service returns to the mode it had when the driver goes.
class ToolsDialogDriver : public QObject {
public:
    explicit ToolsDialogDriver(std::function<void(frmTools&)> act);
    ~ToolsDialogDriver() override;
    ToolsDialogDriver(const ToolsDialogDriver&) = delete;
    ToolsDialogDriver& operator=(const ToolsDialogDriver&) = delete;

    // Left, top, width and height in twips of each dialog when it was shown.
    QList<QRect> placed;
    QStringList captions;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    DialogModeGuard m_real{DialogService::Mode::Interactive};
    std::function<void(frmTools&)> m_act;
    QList<QPointer<frmTools>> m_seen;
    int m_timer = 0;
};
