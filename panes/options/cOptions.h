#pragma once
#include "ui/generic/frmGeneric.h"
#include "ui/host/cFunctionObject.h"
#include <QPointer>
#include <QStringList>
#include <array>
#include <vector>

class AutoLabel;
class FolderTreeView;
class GridView;
class PictureBox;
class PowerButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QWidget;
class cSessionOptions;

// The program options panel ("Set Program Options", F4): five tabs of settings in the main
// window's work area and its Apply, Apply for Session Only and Close buttons in the bottom band.
// It edits copies of the values; Apply writes them to the settings store, the exclusion file and
// the session settings, the session-only Apply to the session settings alone. Lives from its
// command to Close or the return to the home screen; the main window holds the only lasting
// reference. The controls are elements of the main window's arrays, released by clearClass.
class cOptions : public cFunctionObject {
public:
    // The tabs, counted from 1 as the tab strip reports them; pic(tab) is each tab's container.
    enum Tab { Exclusions = 1, Display, DefaultTools, General, Updates };
    // The panel's buttons by their CommandCtl index.
    enum Button {
        ApplyButton = 1, ApplySessionButton, CloseButton, PickFoldersButton, BackColorButton, StandardTextButton,
        SpecialTextButton, GridFontButton, SavedSearchesButton, DumpButton, ResetButton
    };
    // The switches by their CheckCtl index.
    enum Switch {
        SwInternetCache = 1, SwWindows, SwInternetCacheDups, SwWindowsDups, SwRecycleBin, SwProgramFiles, SwDoIcons,
        SwNoClouds, SwNoThumbNails, SwNoAppWaiting, SwAnimations, SwWarnEXE, SwWarnWin, SwNTOwnership, SwWoof,
        SwAccess97, SwMusic, SwBark, SwFolderExpanded, SwTest4Updates
    };
    static constexpr int kSwitches = SwTest4Updates;
    // The list buttons the Default Tools tab adds after the palette.
    static constexpr int kListButtons = 11;

    // One switch: its setting with the default whose form it keeps, its caption and tab, and the
    // session property that holds it for the run (none for the switches kept only in the store).
    struct SwitchDef {
        Switch index;
        const char* name;
        const char* defaultText;
        const char* caption;
        Tab tab;
        bool (*get)(const cSessionOptions&);
        void (*set)(cSessionOptions&, bool);
    };
    static const SwitchDef& switchDef(Switch s);

    cOptions();
    ~cOptions() override;

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void clearClass() override;
    void useCommandControl(int index) override;
    void useChkCtl(int index) override;
    void Tab_TabClick(int index, int tab, const QString& caption) override;
    void EX_OnAfterNodeSelect(int index, const QString& nodePath) override;
    // The exclusion lists changed elsewhere (the folder picker): the grid shows them again and
    // the panel is usable again.
    void reLoadExclusionGrid(bool changed) override;

    // ---- the values being edited (the main window copies seventeen of them in) ----
    bool ExcludeInternetcache() const { return switchValue(SwInternetCache); }
    void ExcludeInternetcache(bool v) { switchValue(SwInternetCache, v); }
    bool ExcludeWindows() const { return switchValue(SwWindows); }
    void ExcludeWindows(bool v) { switchValue(SwWindows, v); }
    bool ExcludeInternetcacheDups() const { return switchValue(SwInternetCacheDups); }
    void ExcludeInternetcacheDups(bool v) { switchValue(SwInternetCacheDups, v); }
    bool ExcludeWindowsDups() const { return switchValue(SwWindowsDups); }
    void ExcludeWindowsDups(bool v) { switchValue(SwWindowsDups, v); }
    bool ExcludeRecycleBin() const { return switchValue(SwRecycleBin); }
    void ExcludeRecycleBin(bool v) { switchValue(SwRecycleBin, v); }
    bool ExcludeProgramFiles() const { return switchValue(SwProgramFiles); }
    void ExcludeProgramFiles(bool v) { switchValue(SwProgramFiles, v); }
    bool test4Updates() const { return switchValue(SwTest4Updates); }
    void test4Updates(bool v) { switchValue(SwTest4Updates, v); }
    bool boolDoIcons() const { return switchValue(SwDoIcons); }
    void boolDoIcons(bool v) { switchValue(SwDoIcons, v); }
    bool boolAccess97() const { return switchValue(SwAccess97); }
    void boolAccess97(bool v) { switchValue(SwAccess97, v); }
    bool boolWoofAfterSearch() const { return switchValue(SwWoof); }
    void boolWoofAfterSearch(bool v) { switchValue(SwWoof, v); }
    qint16 barBackground() const { return m_barBackground; }
    void barBackground(qint16 v);
    qint16 parchmentImage() const { return m_parchmentImage; }
    void parchmentImage(qint16 v);
    qint16 backGroundColorRed() const { return m_red; }
    void backGroundColorRed(qint16 v);
    qint16 backGroundColorGreen() const { return m_green; }
    void backGroundColorGreen(qint16 v);
    qint16 backGroundColorBlue() const { return m_blue; }
    void backGroundColorBlue(qint16 v);
    qint32 standardTextColor() const { return m_standardText; }
    void standardTextColor(qint32 v);
    qint32 specialTextColor() const { return m_specialText; }
    void specialTextColor(qint32 v);
    bool switchValue(Switch s) const { return m_switches.at(static_cast<size_t>(s)); }
    void switchValue(Switch s, bool on);
    const QString& defaultFolderPath() const { return m_defaultFolderPath; }

    // ---- the Default Tools editor ----
    bool menuChanged() const { return m_menuChanged; }
    void menuChanged(bool v) { m_menuChanged = v; }
    // Lays out and captions the ten list buttons from the list; shows the filled ones.
    void orderIcons(const QString& whoCalled);
    // Captions and tags the list buttons of the filled slots again (after a move up).
    void swapButtons();
    // The QToolButton index of the first list button (the palette's size).
    int firstListButton() const { return m_firstListButton; }

    // ---- apply ----
    // The panel's apply: permanent writes the exclusion file and every value to the settings
    // store as well; both set the session settings and save a changed Default Tools list.
    void SetOptions(bool permanent);
    // The bytes of "excluded.dat" for two lists: none (empty) when both are blank.
    static QByteArray exclusionFileBytes(const QString& duplicates, const QString& all);
    // Fills the saved-search list; true when there is at least one saved search.
    bool getSavedSearches();
    // The settings of the store written to the trace (secrets shown as "***"), then the full dump.
    void diagnosticDump();
    // A reason to refuse an update address, or "" when it may be stored.
    static QString updateAddressFault(const QString& address);

    // ---- the panel's elements (tests read them) ----
    QTabBar* tabs() const { return m_tabs; }
    PictureBox* container(Tab t) const { return m_containers.at(static_cast<size_t>(t)); }
    QCheckBox* box(Switch s) const;
    GridView* exclusionGrid() const { return m_grid; }
    FolderTreeView* folderTree() const { return m_tree; }
    QComboBox* bandList() const { return m_band; }
    QComboBox* parchmentList() const { return m_parchment; }
    QLineEdit* updateAddress() const { return m_updateUrl; }
    QListWidget* savedSearchList() const { return m_savedSearches; }
    AutoLabel* sample(int which) const { return m_labels.at(which == 0 ? SampleContrasting : SampleInverse); }
    PictureBox* paletteFrame() const { return m_paletteFrame; }
    QWidget* workArea() const { return m_workArea; }
    frmGeneric* picker() const { return m_picker.data(); }

private:
    QString trace(const QString& procedure) const { return className() + procedure; }
    void addMembers();
    // The panel's labels by role; LabelCtl index = role + 1.
    enum Label {
        GridCaption, SampleContrasting, SampleInverse, BandCaption, ParchmentCaption, ToolsHeading, ToolsOrder, ToolsHow,
        FolderCaption, AddressCaption, LabelCount
    };
    // A new label, switch or button of the panel on a tab's container.
    AutoLabel* addLabel(Label role, Tab tab, const QString& caption);
    QCheckBox* addSwitch(Switch s);
    QPushButton* addButton(Button b, Tab tab, const QString& caption);
    void enableButton(int index);
    void buildFrame();
    void buildExclusions();
    void buildDisplay();
    void buildDefaultTools();
    void buildGeneral();
    void buildUpdates();
    void layoutExclusions();
    void layoutDisplay();
    void layoutDefaultTools();
    void layoutGeneral();
    void layoutUpdates();
    void readOtherValues();
    // The exclusion grid from the session's two lists.
    void loadExclusionGrid();
    // The two lists from the ticked rows: {duplicates, all}.
    std::pair<QString, QString> exclusionLists() const;
    void openFolderPicker();
    void pickColour(int button);
    void pickGridFont();
    void showSamples();
    void resetAllSettings();
    void releasePalette();
    void saveDefaultTools();
    bool writeExclusionFile(const QString& duplicates, const QString& all);
    void syncBoxes();

    std::array<bool, kSwitches + 1> m_switches{};
    qint16 m_barBackground = 1;
    qint16 m_parchmentImage = 0;
    qint16 m_red = 0, m_green = 0, m_blue = 0;
    qint32 m_standardText = 0;
    qint32 m_specialText = 0;
    QString m_defaultFolderPath;
    bool m_menuChanged = false;
    bool m_loaded = false;
    // While the panel sets its own controls their change events are not edits.
    bool m_settingControls = false;
    int m_firstListButton = 0;
    int m_paletteWidth = 2700;  // twips, each palette column

    QWidget* m_workArea = nullptr;
    QTabBar* m_tabs = nullptr;
    std::array<PictureBox*, 6> m_containers{};
    std::array<QCheckBox*, kSwitches + 1> m_boxes{};
    std::array<QPushButton*, ResetButton + 1> m_buttons{};
    std::array<AutoLabel*, LabelCount> m_labels{};
    GridView* m_grid = nullptr;
    // The exclusion grid's rows (from row 1): the folder as the list stores it, and its list.
    struct ExclusionRow {
        QString storedPath;
        bool duplicates = false;
    };
    std::vector<ExclusionRow> m_rows;
    QComboBox* m_band = nullptr;
    QComboBox* m_parchment = nullptr;
    FolderTreeView* m_tree = nullptr;
    QListWidget* m_savedSearches = nullptr;
    QLineEdit* m_updateUrl = nullptr;
    PictureBox* m_paletteFrame = nullptr;
    // The palette buttons lent to the tab, with the container they came from.
    std::vector<std::pair<QPointer<PowerButton>, QPointer<QWidget>>> m_palette;
    QPointer<frmGeneric> m_picker;
};
