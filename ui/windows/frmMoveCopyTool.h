#pragma once
#include "ui/host/PaneTool.h"
#include <QPointer>

class frmMoveCopy;

// The move, copy and archive dialog as the panes and the generic window open it by class name:
// each object makes one dialog, placed and shown over the owner it is given.
class frmMoveCopyTool : public PaneTool {
public:
    frmMoveCopyTool();
    ~frmMoveCopyTool() override;
    void Tag(const QString& kind) override;
    void Caption(const QString& caption) override;
    void DesignForm(const QString& kind) override;
    void Move(int left, int top, int width, int height) override;
    void Show(bool modal, QWidget* owner) override;
    void Unload() override;
    // The wait of a launcher whose owner has no kill member for this window ends when it closes.
    bool windowOpen() const override;
    void assignedFile(const QString& name) override;
    void assignedPath(const QString& folder) override;
    frmMoveCopy* window() const { return m_window.data(); }

private:
    QPointer<frmMoveCopy> m_window;
};
