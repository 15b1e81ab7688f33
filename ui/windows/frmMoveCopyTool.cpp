#include "ui/windows/frmMoveCopyTool.h"
#include "ui/Forms.h"
#include "ui/windows/frmMoveCopy.h"

frmMoveCopyTool::frmMoveCopyTool() : PaneTool(QStringLiteral("frmMoveCopy")), m_window(new frmMoveCopy) {}

frmMoveCopyTool::~frmMoveCopyTool() = default;

void frmMoveCopyTool::Tag(const QString& kind) {
    if (m_window) m_window->Tag(kind);
}

void frmMoveCopyTool::Caption(const QString& caption) {
    if (m_window) m_window->setWindowTitle(caption);
}

void frmMoveCopyTool::DesignForm(const QString& kind) {
    if (m_window) m_window->DesignForm(kind);
}

void frmMoveCopyTool::Move(int left, int top, int width, int height) {
    // The place is the window's outer corner, as every other window's.
    if (m_window) Forms::Move(m_window, left, top, width, height);
}

void frmMoveCopyTool::Show(bool modal, QWidget* owner) {
    if (!m_window) return;
    // The close notice goes to the window active when the dialog was made (a generic window that
    // asked for it); the owner shown over only takes it when there was none.
    if (owner && !m_window->myDaddy()) m_window->myDaddy(owner);
    if (modal) m_window->showModal();
    else m_window->show();
}

bool frmMoveCopyTool::windowOpen() const { return m_window && m_window->isVisible(); }

void frmMoveCopyTool::Unload() {
    if (m_window) m_window->close();
}

void frmMoveCopyTool::assignedFile(const QString& name) {
    if (m_window) m_window->assignedFile(name);
}

void frmMoveCopyTool::assignedPath(const QString& folder) {
    if (m_window) m_window->assignedPath(folder);
}
