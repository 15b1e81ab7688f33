#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include "ui/host/PaneTool.h"

class frmGeneric;
class WorkGuard;

// What the nine file viewers have in common: the owner form, icon and title modifier they are
// given, the one window each holds (a generic window, or for the audio and video viewers a window
// of their own kind), the two placement rules, the dressing of a new generic window and the
// selected-row rule. A viewer holds at most one window; destroying the viewer unloads that window
// unless the class only lets go of it (the hex dump).
class ViewerBase : public PaneTool {
public:
    enum class AtEnd { Unload, Drop };
    ViewerBase(QString className, AtEnd atEnd);
    ~ViewerBase() override;

    void classOwnedByForm(QWidget* owner) override { m_owner = owner; }
    QWidget* classOwnedByForm() const { return m_owner.data(); }
    void pic(ImageBox* icon) override;
    ImageBox* pic() const;
    void titleModifier(const QString& text) override { m_titleModifier = text; }
    const QString& titleModifier() const { return m_titleModifier; }
    void ownedBy(const QString& name) { m_ownedBy = name; }
    const QString& ownedBy() const { return m_ownedBy; }
    bool windowOpen() const override { return !m_window.isNull(); }
    // The window held; null before the first show and once it is gone.
    QWidget* heldWindow() const { return m_window.data(); }
    frmGeneric* genericWindow() const;

    // ---- the common rules, as data ----
    // "Mode" or "Mode [ modifier ]".
    static QString captionOf(const QString& mode, const QString& modifier);
    // The selected-row rule of the icon and font viewers: true for exactly one row; 2 to 10 rows
    // say "Not programmed", 11 or more the limit of 10; 0 rows do nothing.
    static bool selectedRowRule(int selectedRows);
    // Rule A: the position of the lowest generic window or tools dialog (Top above the one before
    // by more than 10 twips); found is false when none has a Top above 0.
    struct Place {
        bool found = false;
        qint32 left = 0;
        qint32 top = 0;
    };
    static Place placementA();
    // Rule B: declined while a window is captioned exactly `plainMode`; else the position of the
    // generic window with the greatest Top (0, 0 when none above 0); not found when no generic
    // window or tools dialog is loaded.
    static Place placementB(const QString& plainMode, bool& declined);
    // Moves a new window: cascade 500 twips from a found place, else the default rectangle. A
    // width or height of -1 keeps the window's own.
    static void placeWindow(QWidget* window, const Place& at, const QRect& defaultRect, int cascadeWidth,
                            int cascadeHeight);

protected:
    // A new generic window held from now on, its Tag the mode and its caption with the modifier;
    // its closing notice goes to the owner form when one is set.
    frmGeneric* newGenericWindow(const QString& mode, const QString& caption);
    // The labels and the two paths of a held generic window.
    void dressLabels(frmGeneric& w, const QString& name, const QString& folder, const QString& statusText);
    // The icon given, copied into the banner; nothing without one.
    void copyIcon(frmGeneric& w);
    // Holds another window (a tools dialog or a player of the viewer's own).
    void holdWindow(QWidget* w) { m_window = w; }
    void releaseWindow();
    // After a yield while the window is made or filled: true when the work is to stop, as the
    // viewer or its window was closed or the program is ending. A window not shown yet goes.
    bool stopMaking(const WorkGuard& work);

private:
    AtEnd m_atEnd;
    QPointer<QWidget> m_owner;
    QPointer<ImageBox> m_pic;
    QPointer<QWidget> m_window;
    QString m_titleModifier;
    QString m_ownedBy;
};
