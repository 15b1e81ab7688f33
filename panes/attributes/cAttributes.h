#pragma once
#include "ui/host/cFunctionObject.h"
#include "files/AttributeChanges.h"
#include "search/cFindFiles.h"
#include <QPointer>
#include <array>

class AutoLabel;
class FolderTreeView;
class GridView;
class ImageBox;
class PictureBox;
class QCheckBox;
class QPushButton;
class QRadioButton;

// The "Manage File Attributes" panel in the main window's work area: a folder tree, the files of
// the chosen folder, the scope and mode options, the four attribute boxes with their On/Off
// choices, and the commit run on AttributeChanges. Its controls are elements of the main
// window's arrays; the panel keeps pointers only. Lives from its command to "Close Manage
// Attributes" or the next function; the main window holds the only lasting reference.
class cAttributes : public cFunctionObject {
public:
    cAttributes();
    ~cAttributes() override;

    // ---- construction and layout (cAttributesLayout.cpp) ----
    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void SplitBar_MouseDown(double x) override;
    void SplitBar_MouseMove(double x) override;
    void SplitBar_MouseUp() override;

    // ---- listing (cAttributes.cpp) ----
    void selectedFolder(const QString& folder) override { m_selectedFolder = folder; }
    const QString& selectedFolder() const { return m_selectedFolder; }
    bool beginJob(bool useNovell = false) override;
    void prepareDisplay(bool useNovell = false) override;
    void EX_OnAfterNodeSelect(int index, const QString& nodePath) override;
    void Grid_AfterSelChange(int index) override;
    void clearClass() override;

    // ---- modes and commands (cAttributesModes.cpp) ----
    void useOptCtl(int index) override;
    void useCommandControl(int index) override;
    // One attribute of one file, as the commit run does it; false stops the run.
    bool DoAttributes(const QString& fileName, quint32 bit, bool turnOn);

    // ---- what tests read ----
    GridView* grid() const { return m_grid; }
    FolderTreeView* tree() const { return m_tree; }
    QRadioButton* option(int index) const { return index >= 1 && index <= 12 ? m_opts[size_t(index - 1)] : nullptr; }
    QCheckBox* attributeBox(int index) const { return index >= 1 && index <= 4 ? m_checks[size_t(index - 1)] : nullptr; }
    PictureBox* holder(int attribute) const { return attribute >= 1 && attribute <= 4 ? m_holders[size_t(attribute - 1)] : nullptr; }
    PictureBox* attributesFrame() const { return m_attrFrame; }
    PictureBox* progressFrame() const { return m_progress; }
    PictureBox* workArea() const { return m_work; }
    QPushButton* button(int index) const { return index >= 1 && index <= 3 ? m_buttons[size_t(index - 1)] : nullptr; }
    QPushButton* splitBar() const { return m_splitBar; }
    QPushButton* dragLine() const { return m_dragLine; }
    AutoLabel* label(int index) const { return index >= 1 && index <= 9 ? m_labels[size_t(index - 1)] : nullptr; }
    const QString& currentFile() const { return m_currentFile; }
    bool ready() const { return m_ready; }

private:
    QString trace(const QString& procedure) const { return className() + procedure; }
    // Chooses an option from code with the effect of the user's click.
    void chooseOption(int index);
    void examinationMode();
    void changeMode();
    QString rowFile() const;
    void MakeAttributeChanges();
    void SetExistingAttributes(const QString& callerTrace);
    QString columnHeaders(bool useNovell) const;

    QString m_selectedFolder;
    QString m_lastListed;
    QString m_currentFile;
    bool m_ready = false;
    bool m_useNovell = false;
    bool m_dragging = false;
    bool m_memoryMessageShown = false;
    cFindFilesPtr m_results;
    AttributeChanges m_changes;

    QPointer<PictureBox> m_panel;
    QPointer<PictureBox> m_work;
    QPointer<PictureBox> m_scopeFrame;
    QPointer<PictureBox> m_attrFrame;
    QPointer<PictureBox> m_progress;
    QPointer<GridView> m_grid;
    QPointer<FolderTreeView> m_tree;
    QPointer<QPushButton> m_splitBar;
    QPointer<QPushButton> m_dragLine;
    QPointer<ImageBox> m_picture;
    std::array<AutoLabel*, 9> m_labels{};
    std::array<QRadioButton*, 12> m_opts{};
    std::array<QCheckBox*, 4> m_checks{};
    std::array<PictureBox*, 4> m_holders{};
    std::array<QPushButton*, 3> m_buttons{};
};
