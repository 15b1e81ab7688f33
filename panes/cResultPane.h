#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include "search/cFindFiles.h"
#include "ui/cFunctionObject.h"

class AutoLabel;
class GridView;
class ImageBox;
class PictureBox;
class QPushButton;
class cSearchCriteria;

// What every result pane shares: the criteria it was given, its search engine, the controls it
// loads into the main window's arrays (a title line with two buttons, the result grid, a strip of
// three icons and summary labels, a hidden pop-up), their layout, the two buttons and clearing.
// A pane adds its title, its column headers and the engine's run.
class cResultPane : public cFunctionObject {
public:
    explicit cResultPane(QString className);
    ~cResultPane() override;

    void displayType(const QString& operationCode) override;
    qint16 displayType() const { return m_displayType; }
    void filesDeleted(bool on) override { m_filesDeleted = on; }
    bool filesDeleted() const { return m_filesDeleted; }
    void acceptSearch(const std::shared_ptr<cSearchCriteria>& criteria) override { m_criteria = criteria; }
    void abortSearch() override;

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void prepareDisplay(bool useNovell = false) override;
    void causeDoClick() override;
    void useCommandControl(int index) override;
    // Safe twice: the second run finds nothing left to unload.
    void clearClass() override;

    // ---- grid events ----
    void Grid_AfterSelChange(int index) override;
    void Grid_DblClick(int index) override;
    void Grid_KeyDown(int index, int keyCode) override;
    void Grid_KeyUp(int index, int keyCode) override;
    void Grid_MouseDown(int index, int button, double x, double y) override;
    void Grid_MouseUp(int index) override;
    void Grid_Sort(int index, const QString& header, int& order) override;
    void finishUp() override;

    void renameFile(qint32 entry, const QString& newFullName) override;

    // ---- commands by caption ----
    void fileMenuClick(const QString& caption) override;

    // ---- tool commands ----
    // Sends the selected rows' files to the pending-deletes list.
    virtual void processDeleteFiles();
    // The file-information report of the current row.
    virtual void processFileInfoItemClick(const QString& kind) { (void)kind; }

    cFindFiles* engine() const { return m_engine.get(); }
    // How many times the preview of the current row was drawn.
    int previewCount() const { return m_previewCount; }
    GridView* grid() const { return m_grid; }
    bool widgetsLoaded() const { return m_widgetsLoaded; }

protected:
    // The title line's caption; empty leaves the template's.
    virtual QString titleCaption() const = 0;
    // The reason the pending-deletes list records for files this pane sends there.
    virtual QString deleteReason() const = 0;
    // The preview of the current row; the viewers come later.
    virtual void doClick();
    // The item, selection and list summaries of the bottom strip.
    void setBottomLabels();
    // Makes the entry shown in a grid row the engine's current one; its entry index, -1 for none.
    qint32 useRow(int row);
    // Drops the engine, clearing it first.
    void releaseEngine();

    std::shared_ptr<cSearchCriteria> m_criteria;
    cFindFilesPtr m_engine;
    qint16 m_displayType = 0;
    bool m_filesDeleted = false;
    bool m_previewPending = false;
    bool m_keyNavigation = false;

private:

    QString trace(const QString& member) const { return className() + member; }

    int m_previewCount = 0;
    bool m_widgetsLoaded = false;
    QPointer<PictureBox> m_container;
    QPointer<GridView> m_grid;
    QPointer<PictureBox> m_strip;
    QPointer<AutoLabel> m_title;
    QPointer<QPushButton> m_closeButton;
    QPointer<QPushButton> m_reprocessButton;
    std::array<QPointer<ImageBox>, 3> m_icons;
    std::array<QPointer<AutoLabel>, 3> m_summaries;
    QPointer<PictureBox> m_popup;
    QPointer<AutoLabel> m_popupText;
    QPointer<AutoLabel> m_popupCaption;
};
