#pragma once
#include <QPointer>
#include "ui/host/PaneTool.h"

class frmGeneric;

// A generic window as a pane's tool ("frmGeneric"): the outline windows a pane prepares and hands
// to the shared launchers, its folder views and its special grid. Made with its window; the window goes when it is unloaded, or with
// the tool when nobody showed it.
class GenericWindowTool : public PaneTool {
public:
    GenericWindowTool();
    ~GenericWindowTool() override;

    frmGeneric* window() const { return m_window.data(); }
    bool windowOpen() const override { return !m_window.isNull(); }
    void Tag(const QString& kind) override;
    void Caption(const QString& caption) override;
    void DesignForm(const QString& kind) override;
    void Move(int left, int top, int width, int height) override;
    int Width() const override;
    int Height() const override;
    void Show(bool modal, QWidget* owner) override;
    void Unload() override;
    // The file and folder, shown on the banner and the status line too.
    void assignedFile(const QString& name) override;
    void assignedPath(const QString& folder) override;
    bool formOK() const override;
    // Folder views and the special grid a pane opens.
    void AllowMassDelete(bool on) override;
    void treeViewClass(std::shared_ptr<cObject> set) override;
    void loadTreeView() override;
    void receiveGrid() override;
    void grid_triggerSelChange(int index, int oldRow, int oldCol, int newRow, int newCol) override;

private:
    QPointer<frmGeneric> m_window;
    bool m_shown = false;
};
