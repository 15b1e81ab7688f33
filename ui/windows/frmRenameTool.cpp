#include "ui/windows/frmRenameTool.h"
#include "ui/controls/Twips.h"
#include "ui/windows/frmRename.h"

frmRenameTool::frmRenameTool() : PaneTool(QStringLiteral("frmRename")), m_window(new frmRename) {}

frmRenameTool::~frmRenameTool() = default;

void frmRenameTool::Tag(const QString& kind) {
    if (m_window) m_window->Tag(kind);
}

void frmRenameTool::DesignForm(const QString&) {
    if (m_window) m_window->DesignForm();
}

void frmRenameTool::Move(int left, int top, int width, int height) {
    if (m_window) m_window->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void frmRenameTool::Show(bool modal, QWidget* owner) {
    if (!m_window) return;
    if (owner && owner != m_window->parentWidget()) {
        const QRect place = m_window->geometry();
        m_window->setParent(owner, m_window->windowFlags());
        m_window->setGeometry(place);
    }
    if (owner) m_window->myDaddy(owner);
    if (modal) m_window->showModal();
    else m_window->show();
}

void frmRenameTool::Unload() {
    if (m_window) m_window->close();
}

void frmRenameTool::dupOptions(qint32 option) {
    if (m_window) m_window->dupOptions(option);
}
