#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/WorkGuard.h"
#include "core/cFormUtil.h"
#include "core/cSessionOptions.h"
#include "net/cFTP_Updates.h"
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/Toolbox.h"
#include "search/cSearchCriteria.h"
#include "shell/CaptionTables.h"
#include "shell/FunctionFactory.h"
#include "shell/ProcessObjects.h"
#include "shell/SettingFlags.h"
#include "shell/MainRoutes.h"
#include "ui/cMenu.h"
#include "shell/frmMain.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ControlTag.h"
#include "ui/Forms.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/VbColor.h"
#include "ui/tools/frmTools.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include "core/ProcessContext.h"

using namespace CaptionTables;

namespace frmMainDispatchDetail {
constexpr const char* kCommandCaption = "CommandCaption";

// Lets the window message loop run `times` times (the waits around the unload for an update).
void yieldTimes(int times) {
    for (int i = 0; i < times; ++i) DoEvents();
}
}
using namespace frmMainDispatchDetail;

// ---- captions of menu items and buttons ----

QString frmMain::commandCaption(const QObject* control) {
    if (!control) return QString();
    const QVariant v = control->property(kCommandCaption);
    if (v.isValid()) return v.toString();
    if (auto* a = qobject_cast<const QAction*>(control)) return a->text();
    if (auto* b = qobject_cast<const PowerButton*>(control)) return b->Caption();
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
    return QString();
}

void frmMain::setCommandCaption(QObject* control, const QString& caption) {
    if (control) control->setProperty(kCommandCaption, caption);
}

void frmMain::menuItemClick(int group, int index) {
    using Handler = void (frmMain::*)(int);
    static constexpr Handler kHandlers[] = {
        &frmMain::Qmenu1a_Click, &frmMain::Qmenu1b_Click, &frmMain::Qmenu1c_Click, &frmMain::Qmenu1d_Click,
        &frmMain::Qmenu1e_Click, &frmMain::Qmenu1f_Click, &frmMain::Qmenu1g_Click, &frmMain::Qmenu1h_Click,
        &frmMain::Qmenu1i_Click, &frmMain::Qmenu1j_Click, &frmMain::Qmenu1k_Click, &frmMain::Qmenu1l_Click,
        &frmMain::Qmenu1m_Click};
    if (group >= 0 && group < 13) (this->*kHandlers[group])(index);
}

// Each item array hands the caption of its clicked item on; the flag test is menuProcess's.
void frmMain::menuArrayClick(int group, int index) {
    const QList<QAction*>& items = menuItems(group);
    if (index < 0 || index >= items.size()) return;
    menuProcess(commandCaption(items[index]));
}
void frmMain::Qmenu1a_Click(int index) { menuArrayClick(0, index); }
void frmMain::Qmenu1b_Click(int index) { menuArrayClick(1, index); }
void frmMain::Qmenu1c_Click(int index) { menuArrayClick(2, index); }
void frmMain::Qmenu1d_Click(int index) { menuArrayClick(3, index); }
void frmMain::Qmenu1e_Click(int index) { menuArrayClick(4, index); }
void frmMain::Qmenu1f_Click(int index) { menuArrayClick(5, index); }
void frmMain::Qmenu1g_Click(int index) { menuArrayClick(6, index); }
void frmMain::Qmenu1h_Click(int index) { menuArrayClick(7, index); }
void frmMain::Qmenu1i_Click(int index) { menuArrayClick(8, index); }
void frmMain::Qmenu1j_Click(int index) { menuArrayClick(9, index); }
void frmMain::Qmenu1k_Click(int index) { menuArrayClick(10, index); }
void frmMain::Qmenu1l_Click(int index) { menuArrayClick(11, index); }
void frmMain::Qmenu1m_Click(int index) { menuArrayClick(12, index); }

// The button stays disabled while its command runs, so a second click cannot start it again. The
// command may unload the button; the guarded pointer then leaves it alone.
void frmMain::QBarButton_Click(int index) {
    QPointer<QPushButton> button = QBarButton.at(index);
    Proc p = Proc::silent(Name() + QStringLiteral("QBarButton_Click") + QString::number(index) + commandCaption(button));
    if (m_allowNoMenuClick || !button) return;
    p.step(1, [&] {
        button->setEnabled(false);
        menuProcess(commandCaption(button));
        if (button) button->setEnabled(true);
    });
}

void frmMain::QGoldButton_Click(int index) {
    if (m_allowNoMenuClick) return;
    QPointer<QPushButton> button = QGoldButton.at(index);
    if (!button) return;
    button->setEnabled(false);
    menuProcess(commandCaption(button));
    if (button) button->setEnabled(true);
}

// ---- routing ----

void frmMain::menuProcess(const QString& caption) {
    const QString trace = Name() + QStringLiteral("menuProcess:") + caption;
    // Automation errors are only recorded; the routing goes on with its next statement.
    Proc p(trace, ErrorPreset{true, true, true, true, false});
    if (!p.step(1, [&] { status(QString()); })) return;
    if (!p.step(2, [&] {
            fileMenuExtensionClass = 0;
            fileMenuExtension = QStringLiteral("()()()()");
        }))
        return;
    if (m_allowNoMenuClick) return;
    // Before any pane: "Close" always ends the program.
    if (caption == QLatin1String("Close")) {
        p.step(3, [&] { Unload(vbFormCode); });
        return;
    }
    bool routed = false;
    if (!p.step(4, [&] {
            routed = passOn(MainRoutes::of("menuProcess"), [&](cFunctionObject& o) { o.MenuClick(caption); }) != nullptr;
        }))
        return;
    if (routed) return;
    p.step(5, [&] { MainFunction(caption, trace); });
}

// ---- dispatch ----

void frmMain::MainFunction(const QString& caption, const QString& calledBy) {
    const QString trace = Name() + QStringLiteral("MainFunction") + caption + QStringLiteral(" calledBy=") + calledBy;
    Proc p(trace);
    if (m_startUpInProgress || AppState::exitFlag) return;
    if (!p.step(1, [&] { status(QString()); })) return;
    if (!p.step(2, [&] { ClearAllObjects(trace); })) return;
    if (!p.step(3, [&] {
            while (cAppWaiting && !AppState::exitFlag) DoEvents();
        }))
        return;
    m_allowNoMenuClick = true;
    if (const SearchCaption* row = searchCaption(caption)) {
        startCriteriaPanel(*row, caption, trace);
    } else if (const DirectDisplay* direct = directDisplay(caption)) {
        startDirectDisplay(*direct, caption, trace);
    } else if (const PlainCaption* plain = plainCaption(caption)) {
        runPlainCommand(*plain, caption, trace);
    } else {
        notProgrammed(caption, trace);
    }
}

// An unknown caption, or one whose subsystem is not there yet.
void frmMain::notProgrammed(const QString& caption, const QString& trace) {
    Proc p(Name() + QStringLiteral("notProgrammed"));
    p.step(1, [&] { DialogService::instance().msgBox(QStringLiteral("Not Programmed") + caption, Vb::vbOKOnly); });
    loadAppWaiting(trace);
}

void frmMain::startCriteriaPanel(const SearchCaption& row, const QString& caption, const QString& trace) {
    Proc p(trace + QStringLiteral("|criteria"));
    if (!FunctionFactory::has(QStringLiteral("cSelectOps"))) {
        notProgrammed(caption, trace);
        return;
    }
    if (row.cautionFirst) {
        if (!p.step(1, [&] {
                hideShowGoldButtons(false);
                if (ProcessContext::formUtil()) ProcessContext::formUtil()->showMessage(6);
            }))
            return;
    }
    const bool commandLine = row.commandLineRun && !AppState::commandLineSearch.isEmpty();
    Ref panel;
    if (!p.step(2, [&] {
            if (row.hourglass) ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            hideShowGoldButtons(false);
            if (!row.keepMenuPicture) QmenuPic->hide();
            status(StringTable::text(row.loadingText));
            m_currentOperation = row.operation;
            ControlTag::setTag(QWinBottom, QStringLiteral("SeeMe"));
        }))
        return;
    if (!p.step(3, [&] {
            panel = FunctionFactory::make(QStringLiteral("cSelectOps"));
            cSelectOps = panel;
            panel->regClass(QStringLiteral("cSelectOps"), Name());
            auto record = std::make_shared<cSearchCriteria>();
            m_currentSearch = record;
            record->regClass(QStringLiteral("cSearchCriteria"), Name());
        }))
        return;
    if (!p.step(4, [&] {
            if (row.noShowPatterns) {
                panel->noShowPatterns(true);
                panel->displayType(numberText(row.operation));
            }
            if (commandLine) {
                m_noShowAppWaiting = true;
                panel->noShowOption(true);
            }
        }))
        return;
    if (!p.step(5, [&] {
            panel->widgetsLoad(trace);
            panel->widgetsSet();
            if (row.yieldAfterLayout) DoEvents();
        }))
        return;
    if (!p.step(6, [&] {
            if (ProcessContext::sessionOptions()) QiconHolder->setBackColor(VbColor::toColor(ProcessContext::sessionOptions()->backgroundRGB()));
            status(QString::fromLatin1(row.readyText));
        }))
        return;
    if (commandLine) {
        // As if the user had pressed the panel's search button.
        p.step(7, [&] {
            panel->LoadINI();
            CommandCtl_Click(8);
        });
    }
}

void frmMain::startDirectDisplay(const DirectDisplay& row, const QString& caption, const QString& trace) {
    Proc p(trace + QStringLiteral("|display"));
    const QString className = QString::fromLatin1(traitsOf(row.operation).paneClass);
    if (!FunctionFactory::has(className)) {
        notProgrammed(caption, trace);
        return;
    }
    Ref object;
    if (!p.step(1, [&] {
            if (row.setup == DirectSetup::Explorer) {
                ScreenPointer::set(ScreenPointer::Shape::Hourglass);
                hideShowGoldButtons(false);
            }
            if (row.setup == DirectSetup::Options) ControlTag::setTag(QWinBottom, QStringLiteral("SeeMe"));
            if (row.before.isSet()) status(row.before.text());
            m_currentOperation = row.operation;
        }))
        return;
    if (!p.step(2, [&] {
            object = FunctionFactory::make(className);
            this->*(row.member) = object;
            object->regClass(className, Name());
            if (row.setup == DirectSetup::Revision) object->newRevisions(false);
        }))
        return;
    if (!p.step(3, [&] {
            if (row.setup == DirectSetup::Explorer) object->widgetsLoad(trace, SettingFlags::isTrue(QStringLiteral("UseNovell")));
            else object->widgetsLoad(trace);
        }))
        return;
    if (row.setup == DirectSetup::Explorer) {
        if (!p.step(4, [&] {
                object->startingfolder(m_explorerPath);
                m_explorerPath.clear();
            }))
            return;
    }
    if (!p.step(5, [&] { object->widgetsSet(); })) return;
    if (row.setup == DirectSetup::Options) {
        if (!p.step(6, [&] {
                if (ProcessContext::sessionOptions())
                    for (const OptionCopy& c : kOptionCopies)
                        object->callByName(QString::fromLatin1(c.panelProperty), {c.value(*ProcessContext::sessionOptions())});
                if (ProcessObjects::instance().menu) ProcessObjects::instance().menu->assignFunctionMenuItems(6, false);
            }))
            return;
    }
    if (row.setup == DirectSetup::Attributes) {
        if (!p.step(7, [&] {
                object->selectedFolder(ProcessContext::sessionOptions() ? ProcessContext::sessionOptions()->defaultFolderPath() : QString());
                if (object->beginJob()) object->prepareDisplay(false);
            }))
            return;
    }
    p.step(8, [&] {
        if (row.after.isSet()) status(row.after.text());
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
}

void frmMain::runPlainCommand(const PlainCaption& row, const QString& caption, const QString& trace) {
    Proc p(trace + QStringLiteral("|command"));
    FunctionFactory::Services& services = FunctionFactory::services();
    switch (row.action) {
    case PlainAction::About:
        p.step(1, [&] { showAboutKavrix(); });
        m_allowNoMenuClick = false;
        return;
    case PlainAction::ShowPending: {
        if (!p.step(2, [&] {
                hideShowGoldButtons(false);
                status(StringTable::text(537));
            }))
            return;
        if (zapCount().value_or(0) != 0) {
            p.step(3, [&] {
                if (services.showPendingDisplay) services.showPendingDisplay(trace);
                else showPendingDisplay(trace);
            });
            return;
        }
        if (!p.step(4, [&] {
                DialogService::instance().msgBox(QStringLiteral("There are no Pending Deletes in the List"),
                                                 Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
            }))
            return;
        callStart();
        return;
    }
    case PlainAction::HelpTopic:
        p.step(5, [&] {
            hwndHelp = HelpWindow::HtmlHelp(this, HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, row.helpTopic);
            QSpecialTimer->start();
        });
        return;
    case PlainAction::Download:
        downloadUpdates(caption, trace);
        return;
    case PlainAction::LeftMenu:
        p.step(6, [&] {
            hideExplorerMenu();
            QSpecialTimer->start();
        });
        return;
    case PlainAction::BackupSets:
        if (!services.newBackupWindow) {
            notProgrammed(caption, trace);
            return;
        }
        p.step(7, [&] {
            if (QWidget* w = services.newBackupWindow()) w->show();
        });
        return;
    case PlainAction::Exit:
        p.step(8, [&] { Unload(vbFormCode); });
        return;
    case PlainAction::PendingListCommand:
        m_allowNoMenuClick = false;
        return;
    }
}

void frmMain::downloadUpdates(const QString& caption, const QString& trace) {
    // The fetches yield: the window outlives them, and a close during one ends the command there.
    WorkGuard work(static_cast<const QObject*>(this));
    Proc p(trace + QStringLiteral("|download"));
    FunctionFactory::Services& services = FunctionFactory::services();
    if (!services.CheckForAnnouncements || !services.downloadUpdate) {
        notProgrammed(caption, trace);
        return;
    }
    DialogService& dialogs = DialogService::instance();
    const QString title = QString::fromLatin1(AppState::appTitle);
    const QString installer = cFTP_Updates::installerPath();
    QString result;
    if (!p.step(1, [&] {
            status(StringTable::text(416));
            result = services.CheckForAnnouncements(QStringLiteral("Download"));
        }) || work.closing())
        return;
    if (result == QLatin1String("No Connection")) {
        p.step(2, [&] { dialogs.msgBox(StringTable::text(554), Vb::vbInformation, title); });
    } else if (result == QLatin1String("GO")) {
        bool downloaded = false;
        if (!p.step(3, [&] {
                stamDeleteFile(installer);
                status(StringTable::text(555));
                downloaded = services.downloadUpdate(Name());
            }) || work.closing())
            return;
        if (!downloaded) {
            p.step(4, [&] { dialogs.msgBox(StringTable::text(451), Vb::vbInformation, title); });
        } else {
            int answer = Vb::vbNo;
            if (!p.step(5, [&] {
                    answer = dialogs.msgBox(StringTable::text(556) + cFTP_Updates::installerFolder() + StringTable::text(557) +
                                                QStringLiteral("\r\n\r\n") + StringTable::text(558),
                                            Vb::vbYesNo + Vb::vbInformation, title);
                }))
                return;
            if (answer == Vb::vbYes && QFileInfo(installer).isFile()) {
                p.step(6, [&] {
                    AppState::updateWaiting = true;
                    yieldTimes(5001);
                    Unload(vbFormCode);
                    yieldTimes(5001);
                });
                return;
            }
        }
    } else {
        p.step(7, [&] {
            dialogs.msgBox(StringTable::text(415), Vb::vbInformation, title);
            status(StringTable::text(415));
        });
    }
    loadAppWaiting(trace);
}

// ---- the about box ----

void frmMain::showAboutKavrix() {
    Proc p(Name() + QStringLiteral("showAboutKavrix"));
    p.step(1, [&] {
        auto* about = new frmTools;
        aboutForm = about;
        about->myDaddy(this);
        about->Tag(QStringLiteral("About"));
        Forms::Move(about, (ScaleWidth() - 7000) / 2, (ScaleHeight() - 7000) / 2, 7000, 7000);
        about->setWindowTitle(QStringLiteral("About Kavrix 4"));
        status(QStringLiteral("About Kavrix Displayed"));
        if (!QMetaObject::invokeMethod(about, "DesignForm", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("About"))))
            throw AppError::of(438, QStringLiteral("DesignForm"));
        if (aboutForm) about->Show(this);
    });
}
