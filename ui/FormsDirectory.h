#pragma once
#include <QPointer>
#include "core/WindowDirectory.h"

class frmTools;

// The forms collection as the utilities below the window layer see it, and the caution dialog
// they show. One per process context; the caution dialog lives only while it is shown.
class FormsDirectory : public WindowDirectory {
public:
    FormsDirectory() = default;
    ~FormsDirectory() override;
    FormsDirectory(const FormsDirectory&) = delete;
    FormsDirectory& operator=(const FormsDirectory&) = delete;

    QList<Window> windows() const override;
    void showCaution(const QString& valueName, const QString& text, qint32 top, qint32 left) override;
    QWidget* cautionWindow() const override;
    void closeCaution() override;
    QObject* control(const QString& windowName, const QString& controlName) const override;

private:
    QPointer<frmTools> m_cautionWindow;
};
