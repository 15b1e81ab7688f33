#include "panes/options/cOptions.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include <optional>
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/cMenu.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/frmGeneric.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

namespace cOptionsDetail {

using S = cSessionOptions;
using O = cOptions;

// The switches in CheckCtl order. Session-held ones name their property; the others live only in
// the settings store and change only by the permanent Apply.
const O::SwitchDef kSwitchDefs[] = {
    {O::SwInternetCache, "ExcludeInternetCache", "-1", "Exclude Internet Cache Folders from Searches", O::Exclusions,
     [](const S& s) { return s.ExcludeInternetcache(); }, [](S& s, bool v) { s.ExcludeInternetcache(v); }},
    {O::SwWindows, "ExcludeWindows", "-1", "Exclude System Folders from Searches", O::Exclusions,
     [](const S& s) { return s.ExcludeWindows(); }, [](S& s, bool v) { s.ExcludeWindows(v); }},
    {O::SwInternetCacheDups, "ExcludeInternetCacheDups", "-1", "Exclude Internet Cache Folders from Duplicate Searches",
     O::Exclusions, [](const S& s) { return s.ExcludeInternetcacheDups(); }, [](S& s, bool v) { s.ExcludeInternetcacheDups(v); }},
    {O::SwWindowsDups, "ExcludeWindowsDups", "-1", "Exclude System Folders from Duplicate Searches", O::Exclusions,
     [](const S& s) { return s.ExcludeWindowsDups(); }, [](S& s, bool v) { s.ExcludeWindowsDups(v); }},
    {O::SwRecycleBin, "ExcludeRecycleBin", "-1", "Exclude the Trash and Pending Deletes from Searches", O::Exclusions,
     [](const S& s) { return s.ExcludeRecycleBin(); }, [](S& s, bool v) { s.ExcludeRecycleBin(v); }},
    {O::SwProgramFiles, "ExcludeProgramFiles", "-1", "Exclude Program Folders from Searches", O::Exclusions,
     [](const S& s) { return s.ExcludeProgramFiles(); }, [](S& s, bool v) { s.ExcludeProgramFiles(v); }},
    {O::SwDoIcons, "boolDoIcons", "0", "Show File Icons on Result Displays", O::Display,
     [](const S& s) { return s.boolDoIcons(); }, [](S& s, bool v) { s.boolDoIcons(v); }},
    {O::SwNoClouds, "NoClouds", "False", "Disable Cloud Pictures", O::Display, nullptr, nullptr},
    {O::SwNoThumbNails, "NoThumbNails", "False", "Disable Thumbnail Images", O::Display, nullptr, nullptr},
    {O::SwNoAppWaiting, "NoAppWaiting", "False", "Disable Main Form Center Logo", O::Display, nullptr, nullptr},
    {O::SwAnimations, "Animations", "False", "Disable Animations", O::Display, nullptr, nullptr},
    {O::SwWarnEXE, "WarnEXE", "True", "Warn about Programs on the Pending Deletes List", O::General,
     [](const S& s) { return s.warnEXE(); }, [](S& s, bool v) { s.warnEXE(v); }},
    {O::SwWarnWin, "WarnWinFolder", "True", "Warn about Files in System Folders on the Pending Deletes List", O::General,
     [](const S& s) { return s.warnWin(); }, [](S& s, bool v) { s.warnWin(v); }},
    {O::SwNTOwnership, "ShowNTOwnership", "-1", "Show the Owner of each File in File Lists", O::General,
     [](const S& s) { return s.showNTOwnership(); }, [](S& s, bool v) { s.showNTOwnership(v); }},
    {O::SwWoof, "boolWoofAfterSearch", "0", "Sound at the End of a Search", O::General,
     [](const S& s) { return s.boolWoofAfterSearch(); }, [](S& s, bool v) { s.boolWoofAfterSearch(v); }},
    {O::SwAccess97, "boolAccess97", "0", "Database Exports in the Older Format", O::General,
     [](const S& s) { return s.boolAccess97(); }, [](S& s, bool v) { s.boolAccess97(v); }},
    {O::SwMusic, "Music", "False", "Play Music while Searching", O::General, nullptr, nullptr},
    {O::SwBark, "Bark", "False", "Play a Sound at Start-up", O::General, nullptr, nullptr},
    {O::SwFolderExpanded, "FolderExpanded", "True", "Folder Trees Open Expanded at the Default Folder", O::General,
     [](const S& s) { return s.folderexpanded(); }, [](S& s, bool v) { s.folderexpanded(v); }},
    {O::SwTest4Updates, "test4Updates", "0", "Check for Announcements and Updates at Start-up", O::Updates,
     [](const S& s) { return s.test4UpdatedKavrix(); }, [](S& s, bool v) { s.test4UpdatedKavrix(v); }},
};

}  // namespace cOptionsDetail
using namespace cOptionsDetail;

const cOptions::SwitchDef& cOptions::switchDef(Switch s) { return kSwitchDefs[s - 1]; }

cOptions::cOptions() : cFunctionObject(QStringLiteral("cOptions")) { addMembers(); }

cOptions::~cOptions() = default;

// The members the main window reaches by name: the seventeen copied values and the Default
// Tools editor's three.
void cOptions::addMembers() {
    auto flag = [this](const char* name, Switch s) {
        addMember(QString::fromLatin1(name), [this, s](const QVariantList& a) {
            if (!a.isEmpty()) switchValue(s, a.first().toBool());
            return QVariant(switchValue(s));
        });
    };
    flag("ExcludeInternetcache", SwInternetCache);
    flag("ExcludeWindows", SwWindows);
    flag("ExcludeInternetcacheDups", SwInternetCacheDups);
    flag("ExcludeWindowsDups", SwWindowsDups);
    flag("ExcludeRecycleBin", SwRecycleBin);
    flag("ExcludeProgramFiles", SwProgramFiles);
    flag("test4Updates", SwTest4Updates);
    flag("boolDoIcons", SwDoIcons);
    flag("boolAccess97", SwAccess97);
    flag("boolWoofAfterSearch", SwWoof);
    auto number = [this](const char* name, void (cOptions::*set)(qint16), qint16 (cOptions::*get)() const) {
        addMember(QString::fromLatin1(name), [this, set, get](const QVariantList& a) {
            if (!a.isEmpty()) (this->*set)(static_cast<qint16>(a.first().toInt()));
            return QVariant(static_cast<int>((this->*get)()));
        });
    };
    number("barBackground", &cOptions::barBackground, &cOptions::barBackground);
    number("parchmentImage", &cOptions::parchmentImage, &cOptions::parchmentImage);
    number("backGroundColorRed", &cOptions::backGroundColorRed, &cOptions::backGroundColorRed);
    number("backGroundColorGreen", &cOptions::backGroundColorGreen, &cOptions::backGroundColorGreen);
    number("backGroundColorBlue", &cOptions::backGroundColorBlue, &cOptions::backGroundColorBlue);
    auto colour = [this](const char* name, void (cOptions::*set)(qint32), qint32 (cOptions::*get)() const) {
        addMember(QString::fromLatin1(name), [this, set, get](const QVariantList& a) {
            if (!a.isEmpty()) (this->*set)(a.first().toInt());
            return QVariant((this->*get)());
        });
    };
    colour("standardTextColor", &cOptions::standardTextColor, &cOptions::standardTextColor);
    colour("specialTextColor", &cOptions::specialTextColor, &cOptions::specialTextColor);
    addMember(QStringLiteral("menuChanged"), [this](const QVariantList& a) {
        if (!a.isEmpty()) menuChanged(a.first().toBool());
        return QVariant(menuChanged());
    });
    addMember(QStringLiteral("orderIcons"), [this](const QVariantList& a) {
        orderIcons(a.value(0).toString());
        return QVariant();
    });
    addMember(QStringLiteral("swapButtons"), [this](const QVariantList&) {
        swapButtons();
        return QVariant();
    });
}

QCheckBox* cOptions::box(Switch s) const { return m_boxes.at(static_cast<size_t>(s)); }

void cOptions::switchValue(Switch s, bool on) {
    m_switches.at(static_cast<size_t>(s)) = on;
    syncBoxes();
}

void cOptions::barBackground(qint16 v) {
    m_barBackground = v;
    syncBoxes();
}

void cOptions::parchmentImage(qint16 v) {
    m_parchmentImage = v;
    syncBoxes();
}

void cOptions::backGroundColorRed(qint16 v) {
    m_red = v;
    showSamples();
}

void cOptions::backGroundColorGreen(qint16 v) {
    m_green = v;
    showSamples();
}

void cOptions::backGroundColorBlue(qint16 v) {
    m_blue = v;
    showSamples();
}

void cOptions::standardTextColor(qint32 v) {
    m_standardText = v;
    showSamples();
}

void cOptions::specialTextColor(qint32 v) {
    m_specialText = v;
    showSamples();
}

// The controls show the values being edited; their own change events are not edits meanwhile.
void cOptions::syncBoxes() {
    if (!m_loaded) return;
    m_settingControls = true;
    for (int i = 1; i <= kSwitches; ++i)
        if (QCheckBox* b = m_boxes.at(static_cast<size_t>(i))) b->setChecked(m_switches.at(static_cast<size_t>(i)));
    if (m_band) m_band->setCurrentIndex(std::clamp<int>(m_barBackground, 1, 12) - 1);
    if (m_parchment) m_parchment->setCurrentIndex(std::clamp<int>(m_parchmentImage, 0, 5));
    m_settingControls = false;
}

void cOptions::useChkCtl(int index) {
    if (m_settingControls || index < 1 || index > kSwitches) return;
    if (QCheckBox* b = m_boxes.at(static_cast<size_t>(index))) m_switches.at(static_cast<size_t>(index)) = b->isChecked();
}

// Shows the container of the clicked tab and hides the others.
void cOptions::Tab_TabClick(int, int tab, const QString&) {
    Proc p(trace(QStringLiteral("Tab_TabClick")) + QString::number(tab));
    if (tab < Exclusions || tab > Updates) return;
    p.step(1, [&] {
        for (int t = Exclusions; t <= Updates; ++t)
            if (PictureBox* c = m_containers.at(static_cast<size_t>(t))) c->setVisible(t == tab);
        if (m_tabs && m_tabs->currentIndex() != tab - 1) m_tabs->setCurrentIndex(tab - 1);
    });
}

// A folder picked in the General tab's tree becomes the default folder of folder trees.
void cOptions::EX_OnAfterNodeSelect(int index, const QString& nodePath) {
    if (!m_loaded || index != 1 || nodePath.isEmpty()) return;
    m_defaultFolderPath = nodePath;
    if (AutoLabel* l = m_labels.at(FolderCaption)) l->Caption(QStringLiteral("Default Folder: ") + nodePath);
}

void cOptions::enableButton(int index) {
    if (index > 0 && index < static_cast<int>(m_buttons.size()))
        if (QPushButton* b = m_buttons.at(static_cast<size_t>(index))) b->setEnabled(true);
}

void cOptions::useCommandControl(int index) {
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    FormHost* h = host();
    if (!h) return;
    // The commands may yield (their boxes and pickers): the panel is not cleared under them.
    std::optional<WorkGuard> work;
    if (index != CloseButton) work.emplace(this);
    switch (index) {
    case ApplyButton:
        p.step(1, [&] { SetOptions(true); });
        break;
    case ApplySessionButton:
        p.step(2, [&] { SetOptions(false); });
        break;
    case CloseButton:
        p.step(3, [&] {
            // Closed while a command of its own yields: that command stops, and the panel is
            // cleared once it has returned.
            if (!clearAfterOwnWork(this)) clearClass();
            h->handBackByName(QStringLiteral("terminateOptions"));
        });
        return;
    case PickFoldersButton:
        p.step(4, [&] { openFolderPicker(); });
        break;
    case BackColorButton:
    case StandardTextButton:
    case SpecialTextButton:
        p.step(5, [&] { pickColour(index); });
        break;
    case GridFontButton:
        p.step(6, [&] { pickGridFont(); });
        break;
    case SavedSearchesButton:
        p.step(7, [&] { getSavedSearches(); });
        break;
    case DumpButton:
        p.step(8, [&] { diagnosticDump(); });
        break;
    case ResetButton:
        p.step(9, [&] { resetAllSettings(); });
        break;
    default: {
        QPushButton* b = h->CommandCtl.at(index);
        DialogService::instance().msgBox(QStringLiteral("Not Programmed") + (b ? b->text() : QString()), Vb::vbOKOnly,
                                         QString::fromLatin1(AppState::appTitle));
    }
    }
    if (!work->closing()) enableButton(index);
}

void cOptions::clearClass() {
    Proc p(trace(QStringLiteral("clearClass")));
    FormHost* h = host();
    p.step(1, [&] { releasePalette(); });
    if (m_picker) m_picker->close();
    m_picker = nullptr;
    m_loaded = false;
    if (m_workArea) {
        m_workArea->setEnabled(true);
        m_workArea->hide();
    }
    m_workArea = nullptr;
    m_tabs = nullptr;
    m_containers.fill(nullptr);
    m_boxes.fill(nullptr);
    m_buttons.fill(nullptr);
    m_labels.fill(nullptr);
    m_grid = nullptr;
    m_rows.clear();
    for (QComboBox* c : {m_band, m_parchment})
        if (c) QObject::disconnect(c, nullptr, c, nullptr);
    m_band = m_parchment = nullptr;
    m_tree = nullptr;
    m_savedSearches = nullptr;
    m_updateUrl = nullptr;
    m_paletteFrame = nullptr;
    // However the panel goes (its Close or the release of everything), the command it hid
    // ("Hide/Show Left Side Menu") comes back.
    if (PaneServices* s = services())
        if (cMenu* menu = s->menu()) menu->assignFunctionMenuItems(6, true);
    if (!h) return;
    ControlTag::setTag(h->QWinBottom, QString());
    h->clearControls(trace(QStringLiteral("clearClass")));
}
