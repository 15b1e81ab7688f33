#pragma once
#include "ui/OwnerLink.h"
#include "ui/StatusBands.h"
#include "platform/widgets/ClosingDialog.h"
#include <QList>
#include <QPointer>
#include <QString>

class AutoLabel;
class GridView;
class QLineEdit;
class PowerButton;
class QRadioButton;
class QWidget;

// The bulk renaming window: the files of the main window's selected-files list, renamed by one
// of five rules after a conflict check, each through the main window's renameFile. Made anew for
// every opening; tells its owner through the owner's KillBulkRename when it closes.
class frmRename : public ClosingDialog {
    Q_OBJECT
public:
    // The load: the owner is the active window.
    frmRename();
    ~frmRename() override;

    QString Tag() const { return m_tag; }
    void Tag(const QString& kind) { m_tag = kind; }
    void dupOptions(qint32 v) { m_dupOptions = v; }
    qint32 meCalledbyHwnd() const { return static_cast<qint32>(m_owner.ownerHandle()); }
    QWidget* myDaddy() const { return m_owner.owner(); }
    void myDaddy(QWidget* owner);
    void noResize(bool v) { m_noResize = v; }
    // Fills the grid from the selected-files list.
    Q_INVOKABLE void DesignForm();
    // DesignForm done, the window shown modal through the dialog service; returns once closed.
    void showModal();

    // A rule button's click (0 to 4).
    void Option1_Click(int index);
    // The rule chosen last, -1 while none.
    int chosenRule() const;
    // The window's key handling: Delete removes the highlighted rows, then the names are rebuilt.
    void keyDown(int qtKey);
    // The rename run; the window closes at its end.
    void cmdRename_Click();

    // The controls, by their names.
    QList<QRadioButton*> Option1;
    AutoLabel* Label1 = nullptr;
    AutoLabel* Label2 = nullptr;
    AutoLabel* Label3 = nullptr;
    AutoLabel* lblConflicts = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    QLineEdit* Text1 = nullptr;
    PowerButton* cmdRename = nullptr;
    GridView* Grid = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* QgoldTop = nullptr;
    QWidget* QgoldBottom = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dressFromSession();
    void fillRenameGrid();
    void buildNewNames(int rule, const QString& text);
    void nameConflicts();
    void paintRow(int row, const QColor& colour);
    void layout();
    int panelWidth() const;

    QString m_tag;
    qint32 m_dupOptions = 0;
    OwnerLink m_owner;
    bool m_noResize = true;
    bool m_closing = false;
    StatusBands m_bands;
};
