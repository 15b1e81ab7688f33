#pragma once
#include "platform/widgets/ClosingDialog.h"
#include <QList>
#include <QPointer>

class AutoLabel;
class QPushButton;

// One of the sixteen numbered test windows of the diagnostic start-up mode ("frmDiag1" to
// "frmDiag16"). Each holds one kind of control the main window holds, made through the
// component factory, so loading the window exercises that component alone: a control that
// cannot be made makes the construction fail with that error. The window lives from its load
// to its unload (Continue, or the title-bar close).
class frmDiag : public ClosingDialog {
    Q_OBJECT
public:
    static constexpr int kCount = 16;

    // Loads window `number` (1 to 16) and its controls.
    explicit frmDiag(int number);
    ~frmDiag() override;

    int number() const { return m_number; }
    // The names of the test controls this window holds (for example "Grid" on window 9).
    QStringList testControls() const;
    // Shows the window modally; returns once it is unloaded.
    void showModal();
    // The Continue button: records "<Name> = UNLOADED" and unloads the window.
    void Command1_Click();

    AutoLabel* LabelCtl = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildTestControl();
    void addControl(QObject* control, const QString& name);
    int m_number;
    QList<QPointer<QObject>> m_controls;
    bool m_unloaded = false;
};
