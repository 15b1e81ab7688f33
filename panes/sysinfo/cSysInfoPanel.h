#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <vector>
#include "ui/host/cFunctionObject.h"

class AutoLabel;
class GridView;
class PictureBox;
class QPushButton;

// The frame every system information display is built on: the main window's child picture box
// as its surface, a title and a message label, one result grid and a column of command buttons
// left of it (print first, close last), all grown as elements of the main window's control
// arrays. A display gathers its rows once while it is built; the frame prints them and closes.
// Each display is a subclass that gives a constant description and its rows. The panel owns
// only references: the controls belong to the main window's arrays and go with clearControls.
class cSysInfoPanel : public cFunctionObject {
public:
    // What a display fixes about the frame. Sizes in twips.
    struct Description {
        const char* title;
        std::vector<const char*> buttons;  // captions of buttons 1..n
        const char* terminateMember;        // the main window's member the close button calls
        int titleTop = 100;
        int width = 11000;              // title, message and (unless gridWidth) grid width
        int gridWidth = 0;              // 0: the full width
        int gridHeight = 0;             // 0: down to gridBottom above the surface's bottom
        int gridBottom = 170;
        int gridLeft = -1;              // -1: centred on the width
        int gridMargin = 0;             // > 0: the grid is the surface's width less this
        int buttonLeft = -1;            // -1: 100 left of the grid
        int fixedCols = 0;
        bool hideLastColumnOnPrint = false;
        int buttonGap = 75;             // between a button's bottom and the next one's top
        double messagePoints = 8;
        bool surfaceFullWidth = false;  // the surface is placed at 0 over the matte's whole width
        bool showLeftSide = false;      // the left bar's home groups once the controls are loaded
        bool goldButtons = false;       // the top bar's buttons shown at the end of widgetsSet
        bool hideSurfaceOnClear = false;
        bool othersNotProgrammed = true;  // an unknown button says "Not Programmed"
        bool columnLayout = true;         // the column table applied before the rows are loaded
        bool wholeRowSelection = true;
    };

    explicit cSysInfoPanel(QString className);
    ~cSysInfoPanel() override;

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void useCommandControl(int index) override;
    void clearClass() override;

    bool loaded() const { return m_loaded; }
    GridView* resultGrid() const { return m_grid; }
    AutoLabel* titleLabel() const { return m_labels[0]; }
    QPushButton* button(int index) const;

protected:
    virtual const Description& description() const = 0;
    // The explanatory text of the message label.
    virtual QString messageText() const = 0;
    // The header and data rows, added to the grid (whose header row is already there).
    virtual QString headerRow() const = 0;
    // The grid's columns: those of the header row unless a display says otherwise.
    virtual int columnCount() const;
    virtual void loadData() = 0;
    // After the rows: a sort, fitted widths... (step 11 of the frame).
    virtual void afterLoad() {}
    // Buttons 2..n-1; true when the index was the display's own.
    virtual bool ownCommand(int index) { (void)index; return false; }
    // Released first by clearClass (a file-information report).
    virtual void releaseOwned() {}

    QString trace(const QString& procedure) const { return className() + procedure; }
    void enableButton(int index) const;
    PictureBox* surface() const { return m_surface; }
    void printResult(const QString& callerTrace);

private:
    PictureBox* m_surface = nullptr;
    GridView* m_grid = nullptr;
    std::array<AutoLabel*, 2> m_labels{};
    std::vector<QPushButton*> m_buttons;
    bool m_loaded = false;
};
