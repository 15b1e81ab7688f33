#pragma once
#include "ui/OwnerLink.h"
#include "ui/StatusBands.h"
#include "platform/widgets/ClosingDialog.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class AutoLabel;
class GridView;
class PowerButton;
class QAction;
class QMenu;
class QMenuBar;
class OfficeMenu;
class QTimer;
class ShortcutBar;
class ShortcutPanel;
class cZappedFiles;
class frmPendingGrid;

// The pending-deletes window: the one place where the files other displays marked for deletion
// are shown, with their cautions, and deleted, erased, trashed, moved, archived or taken off the
// list. It acts only on the rows the user selected, through the process-wide list; it is made
// anew for every opening and shown modal over the main window, whose kill member it calls when
// it closes.
class frmPending : public ClosingDialog {
    Q_OBJECT
    Q_PROPERTY(qint32 meOrignalHwnd READ meOrignalHwnd)
public:
    // The window's load: bar, banner, grid look and menu icons; the owner is the active window.
    frmPending();
    ~frmPending() override;

    QString Tag() const;
    void Tag(const QString& kind);
    QWidget* myDaddy() const { return m_owner.owner(); }
    void myDaddy(QWidget* owner);
    qint32 meOrignalHwnd() const { return static_cast<qint32>(m_owner.handle()); }
    qint32 meCalledbyHwnd() const { return static_cast<qint32>(m_owner.ownerHandle()); }

    // Builds the grid and its rows, the status text, the close button and the menus: all that
    // DesignForm does before it shows the window.
    void prepare(const QString& kind);
    // prepare, then the window shown modal; returns once it has closed.
    Q_INVOKABLE void DesignForm(const QString& kind);
    // Every command of the menus and the bar arrives here by its caption.
    void genericMenuClick(const QString& caption);
    // The banner's Close Display button.
    void CommandCtl_Click(int index);
    void scaleCenter(const QString& callerTrace);
    void setZeroMenuSize() { leftMenuWidth = 0; }
    // The close notification of a move/copy window of this window.
    Q_INVOKABLE bool killMoveCopy(bool changed);
    // The list changed under the window (a move from it): the grid and the counts follow.
    Q_INVOKABLE void pendingListChanged();

    // Refreshes the main window's pending count; the opener sets it.
    std::function<void()> refreshMainCount;

    // The controls, by their names.
    QMenuBar* QMenuBarCtl = nullptr;
    OfficeMenu* QGenericOfficeMenu = nullptr;
    QWidget* QgoldTop = nullptr;
    QWidget* QgoldBottom = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    QWidget* QpicBanner = nullptr;
    GridView* Grid = nullptr;
    PowerButton* CommandCtl = nullptr;
    ShortcutBar* QShortcutBar = nullptr;
    QTimer* QUnloadTimer = nullptr;
    QList<QMenu*> QGenericMenu;  // "Program F&unctions", "&Management", "&Help"
    QList<QAction*> QGenericMenuA, QGenericMenuC, QGenericMenuJ;
    QList<PowerButton*> QBarButton;

    int leftMenuWidth = 0;
    int lastBarButton = -1;
    int btnCounter = 0;
    bool commandBusy = true;
    bool formClosing = false;
    bool noResize = true;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The least size that shows the window's layout whole.
    void holdLayout();
    void Form_Load();
    void doLeftSideMenu();
    void workWithPanels(const QString& key, const QString& header, const QString& pictureKey, int panelIndex);
    void doTopMenuIcons();
    void SetFormMenu();
    void Form_Resize();
    void Grid_MouseDown(int button, int shift, double x, double y);
    void QUnloadTimer_Timer();
    void Form_QueryUnload();
    void clearAllObjects(const QString& callerTrace);
    void QBarButton_Click(int index);
    // The closing steps the commands share.
    void showCount();
    void refreshGrid();
    void removeSelected();
    void removeWithCautions();
    void selectAll();
    void hideShowLeftSide();
    cZappedFiles* list() const;

    QWidget* m_client = nullptr;
    QList<ShortcutPanel*> m_panels;
    std::unique_ptr<frmPendingGrid> m_grid;
    // The window active when it is made is its first owner.
    OwnerLink m_owner{OwnerLink::First::Active};
    QPointer<QWidget> m_moveCopy;
    int m_panelCalls = 0;
    StatusBands m_bands;
};
