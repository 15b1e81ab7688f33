#pragma once
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <array>
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/PictureBox.h"

class FormHost;

// The criteria panel's controls by role: each member refers to one element of the main
// window's control arrays, which the event forwarding names by index. Set once per panel
// after the elements are loaded, emptied when the panel is cleared; the elements themselves
// belong to the main window.
class SelectOpsControls {
public:
    // The labels that carry the headings of pages 9 and 10: loaded beyond the ones every other
    // role uses, so no heading is shared with the title or the NTFS page.
    static constexpr int kHeading9Label = 47;
    static constexpr int kHeading10Label = 48;
    static constexpr int kLastLabel = 48;

    // The frame: pages, headings, work area and tab strip.
    void assignFrame(FormHost& host);
    // Every role of every page; the second tree only for synchronisation.
    void assignRoles(FormHost& host, bool synchronisation);
    void clear();

    template <typename T>
    using Ref = QPointer<T>;

    // frame
    Ref<PictureBox> picWorkArea;
    Ref<QTabBar> tabCriteria;
    std::array<Ref<PictureBox>, 11> picPage;
    std::array<Ref<AutoLabel>, 11> lblPageHeading;

    // bottom bar and title
    Ref<QPushButton> cmdLoadCriteria, cmdSaveCriteria, cmdProcessCriteria, cmdCancelSearch;
    Ref<AutoLabel> lblPanelTitle;

    // page 0, duplicate files
    Ref<PictureBox> picDuplicates, picDupProtocols;
    std::array<Ref<QRadioButton>, 4> optDupProtocol;
    std::array<Ref<AutoLabel>, 3> lblDupNote;
    Ref<QPushButton> cmdDupInfo, cmdReloadSearch;

    // page 1, folder selection
    Ref<PictureBox> picFolderSelection;
    Ref<FolderTreeView> folderTree1, folderTree2;
    Ref<AutoLabel> lblFolderComments;
    Ref<QCheckBox> chkSyncSubFolders, chkSyncCompareContent, chkSyncOnlyDifferent, chkSyncOnlyMissing, chkSyncOnlyIdentical;
    Ref<QPushButton> cmdSyncHelp, cmdDeselectFolders;

    // page 2, file types and extensions
    Ref<PictureBox> picFileTypes;
    Ref<GridView> grdPatterns, grdFileTypes;
    Ref<QLineEdit> txtPattern;
    Ref<QPushButton> cmdAddPattern, cmdClearPatterns;
    Ref<QCheckBox> chkExcludePatterns;
    std::array<Ref<AutoLabel>, 4> lblPatternNote;

    // pages 3 and 9, owners
    Ref<PictureBox> picNetware;
    std::array<Ref<QLineEdit>, 6> txtNetwareOwner;
    std::array<Ref<AutoLabel>, 6> lblNetwareOwner;
    Ref<PictureBox> picNtfs;
    std::array<Ref<QLineEdit>, 3> txtNtfsOwner;
    std::array<Ref<AutoLabel>, 3> lblNtfsOwner;

    // page 4, compressed files
    Ref<PictureBox> picCompressed, picCompressedChoices;
    std::array<Ref<QRadioButton>, 2> optZipSearch;
    std::array<Ref<QCheckBox>, 4> chkCompressed;
    Ref<AutoLabel> lblCompressedNote;

    // page 5, size
    Ref<PictureBox> picSize, picSizeUnits, picSizeRange;
    Ref<AutoLabel> lblSizeUnits;
    std::array<Ref<QRadioButton>, 3> optSizeUnit;
    std::array<Ref<QRadioButton>, 4> optSizeRange;
    Ref<QLineEdit> txtSizeFrom, txtSizeTo;
    Ref<AutoLabel> lblSizeUnit, lblSizeTo;

    // page 6, dates (kind 0 accessed, 1 created, 2 modified)
    Ref<PictureBox> picDates;
    std::array<Ref<PictureBox>, 3> picDateKind;
    std::array<Ref<AutoLabel>, 3> lblDateKind;
    Ref<QRadioButton> optAccessedAll, optAccessedRange, optCreatedAll, optCreatedRange, optModifiedAll, optModifiedRange;
    std::array<Ref<PictureBox>, 3> picQuickDates;
    std::array<Ref<QRadioButton>, 4> optAccessedQuick, optCreatedQuick, optModifiedQuick;
    std::array<Ref<QPushButton>, 3> cmdDateRange, cmdAcceptDates;
    std::array<Ref<QDateTimeEdit>, 3> dtpDateFrom, dtpDateTo;

    // page 7, attributes
    Ref<PictureBox> picAttributes, picAttributeChecks;
    Ref<ImageBox> imgAttributes;
    Ref<QRadioButton> optAttributesAll, optAttributesSelect;
    std::array<Ref<QCheckBox>, 9> chkAttribute;
    Ref<AutoLabel> lblAttributesNote;

    // page 8, text search and folder name
    Ref<PictureBox> picTextSearch;
    std::array<Ref<QLineEdit>, 7> txtSearchText;
    std::array<Ref<AutoLabel>, 10> lblTextSearch;
    Ref<QRadioButton> optTextAnd, optTextWithin;
    Ref<QCheckBox> chkFolderNameExact;
};
