#pragma once
#include "ui/host/PaneTool.h"
#include <QPointer>

class frmRename;

// The bulk renaming window as the panes and generic windows open it by class name: each object
// makes one window, placed and shown modal over the owner it is given.
class frmRenameTool : public PaneTool {
public:
    frmRenameTool();
    ~frmRenameTool() override;
    void Tag(const QString& kind) override;
    void DesignForm(const QString& kind) override;
    void Move(int left, int top, int width, int height) override;
    void Show(bool modal, QWidget* owner) override;
    void Unload() override;
    // The duplicate-search option of the calling list; the completion text depends on it.
    void dupOptions(qint32 option) override;
    frmRename* window() const { return m_window.data(); }

private:
    QPointer<frmRename> m_window;
};
