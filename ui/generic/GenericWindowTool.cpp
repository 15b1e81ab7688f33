#include "ui/generic/GenericWindowTool.h"
#include "ui/OwnerLink.h"
#include "platform/widgets/OwnedWindow.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/generic/frmGeneric.h"
#include <QWindow>

GenericWindowTool::GenericWindowTool() : PaneTool(QStringLiteral("frmGeneric")), m_window(new frmGeneric) {}

GenericWindowTool::~GenericWindowTool() {
    // A window never shown belongs to nobody else.
    if (m_window && !m_shown) m_window->Unload();
}

void GenericWindowTool::Tag(const QString& kind) {
    if (m_window) m_window->Tag(kind);
}
void GenericWindowTool::Caption(const QString& caption) {
    if (m_window) m_window->Caption(caption);
}
void GenericWindowTool::DesignForm(const QString& kind) {
    if (m_window) m_window->DesignForm(kind);
}
void GenericWindowTool::Move(int left, int top, int width, int height) {
    if (m_window) Forms::Move(m_window, left, top, width, height);
}
int GenericWindowTool::Width() const { return m_window ? Forms::Width(m_window) : 0; }
int GenericWindowTool::Height() const { return m_window ? Forms::Height(m_window) : 0; }
void GenericWindowTool::Show(bool, QWidget* owner) {
    if (!m_window) return;
    m_shown = true;
    if (OwnerLink::offersHandle(owner) && !m_window->myDaddy()) m_window->myDaddy(owner);
    OwnedWindow::keepAbove(m_window, owner);
    m_window->show();
}
void GenericWindowTool::Unload() {
    if (m_window) m_window->Unload();
}
void GenericWindowTool::assignedFile(const QString& name) {
    if (!m_window) return;
    m_window->assignedFile = name;
    m_window->QlblSelected->Caption(name);
}
void GenericWindowTool::assignedPath(const QString& folder) {
    if (!m_window) return;
    m_window->assignedPath = folder;
    m_window->QlblProgramStatus->Caption(folder);
}
bool GenericWindowTool::formOK() const { return m_window && m_window->formOK(); }
void GenericWindowTool::AllowMassDelete(bool on) {
    if (m_window) m_window->AllowMassDelete(on);
}
void GenericWindowTool::treeViewClass(std::shared_ptr<cObject> set) {
    if (m_window) m_window->treeViewClass(std::move(set));
}
void GenericWindowTool::loadTreeView() {
    if (m_window) m_window->loadTreeView();
}
void GenericWindowTool::receiveGrid() {
    if (m_window) m_window->receiveGrid();
}
void GenericWindowTool::grid_triggerSelChange(int index, int oldRow, int oldCol, int newRow, int newCol) {
    if (m_window) m_window->grid_triggerSelChange(index, oldRow, oldCol, newRow, newCol);
}
