#include "ui/criteria/SelectOpsControls.h"
#include "ui/host/FormHost.h"

namespace SelectOpsControlsParts {
// Elements first..first+N-1 of an array, in index order.
template <typename T, size_t N>
void range(std::array<QPointer<T>, N>& refs, ControlArray<T>& array, int first) {
    for (size_t k = 0; k < N; ++k) refs[k] = array(first + static_cast<int>(k));
}
}
using SelectOpsControlsParts::range;

void SelectOpsControls::assignFrame(FormHost& host) {
    for (int p = 0; p <= 10; ++p) picPage[static_cast<size_t>(p)] = host.pic(22 + p);
    picWorkArea = host.QWinChild;
    tabCriteria = host.tabxx(1);
    for (int p = 0; p <= 8; ++p) lblPageHeading[static_cast<size_t>(p)] = host.LabelCtl(33 + p);
    lblPageHeading[9] = host.LabelCtl(kHeading9Label);
    lblPageHeading[10] = host.LabelCtl(kHeading10Label);
}

void SelectOpsControls::assignRoles(FormHost& host, bool synchronisation) {
    cmdLoadCriteria = host.CommandCtl(7);
    cmdSaveCriteria = host.CommandCtl(14);
    cmdProcessCriteria = host.CommandCtl(8);
    cmdCancelSearch = host.CommandCtl(9);
    lblPanelTitle = host.LabelCtl(42);

    picDuplicates = host.pic(18);
    picDupProtocols = host.pic(19);
    range(optDupProtocol, host.Opt, 32);
    lblDupNote = {host.LabelCtl(24), host.LabelCtl(25), host.LabelCtl(46)};
    cmdDupInfo = host.CommandCtl(12);
    cmdReloadSearch = host.CommandCtl(16);

    picFolderSelection = host.pic(1);
    folderTree1 = host.ex(1);
    folderTree2 = synchronisation ? host.ex(2) : nullptr;
    lblFolderComments = host.LabelCtl(1);
    chkSyncSubFolders = host.CheckCtl(15);
    chkSyncCompareContent = host.CheckCtl(16);
    chkSyncOnlyDifferent = host.CheckCtl(17);
    chkSyncOnlyMissing = host.CheckCtl(18);
    chkSyncOnlyIdentical = host.CheckCtl(19);
    cmdSyncHelp = host.CommandCtl(13);
    cmdDeselectFolders = host.CommandCtl(11);

    picFileTypes = host.pic(12);
    grdPatterns = host.Grid(1);
    grdFileTypes = host.Grid(2);
    txtPattern = host.TextCtl(3);
    cmdAddPattern = host.CommandCtl(10);
    cmdClearPatterns = host.CommandCtl(15);
    chkExcludePatterns = host.CheckCtl(10);
    range(lblPatternNote, host.LabelCtl, 8);

    picNetware = host.pic(20);
    range(txtNetwareOwner, host.TextCtl, 11);
    range(lblNetwareOwner, host.LabelCtl, 26);
    picNtfs = host.pic(21);
    range(txtNtfsOwner, host.TextCtl, 17);
    range(lblNtfsOwner, host.LabelCtl, 43);

    picCompressed = host.pic(15);
    picCompressedChoices = host.pic(16);
    range(optZipSearch, host.Opt, 28);
    range(chkCompressed, host.CheckCtl, 11);
    lblCompressedNote = host.LabelCtl(13);

    picSize = host.pic(2);
    picSizeUnits = host.pic(3);
    lblSizeUnits = host.LabelCtl(2);
    range(optSizeUnit, host.Opt, 1);
    picSizeRange = host.pic(4);
    range(optSizeRange, host.Opt, 4);
    txtSizeFrom = host.TextCtl(1);
    txtSizeTo = host.TextCtl(2);
    lblSizeUnit = host.LabelCtl(3);
    lblSizeTo = host.LabelCtl(4);

    picDates = host.pic(5);
    range(picDateKind, host.pic, 6);
    range(lblDateKind, host.LabelCtl, 5);
    optAccessedAll = host.Opt(8);
    optAccessedRange = host.Opt(9);
    optCreatedAll = host.Opt(10);
    optCreatedRange = host.Opt(11);
    optModifiedAll = host.Opt(12);
    optModifiedRange = host.Opt(13);
    range(picQuickDates, host.pic, 9);
    range(optAccessedQuick, host.Opt, 14);
    range(optCreatedQuick, host.Opt, 18);
    range(optModifiedQuick, host.Opt, 22);
    range(cmdDateRange, host.CommandCtl, 1);
    range(dtpDateFrom, host.DTPicker, 1);
    range(dtpDateTo, host.DTPicker, 4);
    range(cmdAcceptDates, host.CommandCtl, 4);

    picAttributes = host.pic(13);
    imgAttributes = host.ImageCtl(1);
    optAttributesAll = host.Opt(26);
    optAttributesSelect = host.Opt(27);
    picAttributeChecks = host.pic(14);
    range(chkAttribute, host.CheckCtl, 1);
    lblAttributesNote = host.LabelCtl(12);

    picTextSearch = host.pic(17);
    range(txtSearchText, host.TextCtl, 4);
    range(lblTextSearch, host.LabelCtl, 14);
    optTextAnd = host.Opt(30);
    optTextWithin = host.Opt(31);
    chkFolderNameExact = host.CheckCtl(20);
}

void SelectOpsControls::clear() { *this = SelectOpsControls(); }
