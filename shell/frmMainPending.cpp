#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cStackTrace.h"
#include "files/SelectedFilesList.h"
#include "files/cZappedFiles.h"
#include "shell/FunctionFactory.h"
#include "shell/MainPendingHost.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/cColWidth.h"
#include "ui/windows/frmPending.h"
#include <QPointer>
#include "core/ProcessContext.h"

std::optional<qint32> frmMain::zapCount() const {
    const cZappedFiles* list = ProcessObjects::instance().zappedFiles.get();
    if (!list) return std::nullopt;
    return list->zapCount();
}

std::optional<qint64> frmMain::zapSize() const {
    const cZappedFiles* list = ProcessObjects::instance().zappedFiles.get();
    if (!list) return std::nullopt;
    return list->zapSize();
}

PendingHost& frmMain::pendingHost() {
    if (!m_pendingHost) m_pendingHost = std::make_unique<MainPendingHost>(*this);
    return *m_pendingHost;
}

void frmMain::createPendingList(const QString& callerTrace) {
    ProcessObjects& objects = ProcessObjects::instance();
    objects.zappedFiles = std::make_unique<cZappedFiles>(objects.zipWork.get(), &pendingHost());
    objects.zappedFiles->regClass(QStringLiteral("cZap"), callerTrace.isEmpty() ? Name() : callerTrace);
    cZappedFiles::current(objects.zappedFiles.get());
    objects.zappedFiles->loadSavedZappedFiles();
}

void frmMain::showPendingDisplay(const QString& callerTrace) {
    const QString trace = Name() + QStringLiteral("showPendingDisplay:") + callerTrace;
    // An automation error ends the opening quietly, with its record in the trace and no box.
    Proc p(trace, ErrorPreset::quiet());
    FunctionFactory::Services& services = FunctionFactory::services();
    if (!p.step(1, [&] { status(StringTable::text(534)); })) return;
    // The never-delete sources: the cautions of the window come from them.
    if (!p.step(2, [&] {
            if (services.GetSharedFiles) services.GetSharedFiles(QStringLiteral("Show Pending Deletes"));
        }))
        return;
    if (!p.step(4, [&] {
            if (services.GetProtectedFiles) services.GetProtectedFiles(QStringLiteral("Show Pending Deletes"));
        }))
        return;
    if (!p.step(6, [&] {
            if (services.getActiveFiles) services.getActiveFiles();
        }))
        return;
    if (!p.step(7, [&] { loadDependencyList(); })) return;
    if (!p.step(8, [&] { status(QStringLiteral("Protected List Completed")); })) return;
    if (!p.step(9, [&] {
            if (pendingForm) {
                QPointer<QWidget> old = pendingForm;
                Forms::unload(old);
                old->close();
                pendingForm = nullptr;
            }
        }))
        return;
    QPointer<frmPending> window;
    if (!p.step(10, [&] {
            window = new frmPending;
            window->myDaddy(this);
            // After each command of the window: its count, and the marks of the open results,
            // which show the files it disposed of as gone.
            window->refreshMainCount = [this] {
                refreshZapCount();
                specialGridUpdate();
            };
            pendingForm = window.data();
            window->Tag(QStringLiteral("Show Pending Deletes"));
            window->setWindowTitle(QStringLiteral("Show Pending Deletes"));
            Forms::Move(window, 2000, 2000, 10000, 9000);
        }))
        return;
    if (!p.step(111, [&] { status(StringTable::text(535)); })) return;
    p.step(12, [&] {
        if (window) window->DesignForm(QStringLiteral("Show Pending Deletes"));
    });
}

void frmMain::refreshZapCount() {
    const qint32 count = zapCount().value_or(0);
    if (count <= 0) {
        QlblZapCount->hide();
        return;
    }
    QlblZapCount->setCaption(QLatin1Char(' ') + Format::thousands(count) + QStringLiteral(" Pending Deletes "));
    QlblZapCount->show();
    QlblZapCount->raise();
}

SelectedFilesList& frmMain::selectedFiles() {
    if (!m_selectedFiles) m_selectedFiles = std::make_unique<SelectedFilesList>();
    return *m_selectedFiles;
}

void frmMain::dimSelectedFiles(qint32 n) { selectedFiles().dimSelectedFiles(n); }

void frmMain::addSelectedFiles(const QString& description, qint32 rowPointer) { selectedFiles().addSelectedFiles(description, rowPointer); }

void frmMain::addSelectedFilesToGrid(GridView& grid) {
    const SelectedFilesList& list = selectedFiles();
    const bool rename = Forms::Tag(&grid) == QLatin1String("Rename Multiple Files") ||
                        grid.property("Tag").toString() == QLatin1String("Rename Multiple Files");
    if (rename) {
        grid.Cols(10);
        grid.ColHidden(9, true);
    } else {
        grid.Cols(9);
        grid.ColHidden(8, true);
        grid.ColHidden(7, true);
    }
    grid.Redraw(0);
    const QChar tab = QLatin1Char('\t');
    for (qint32 i = 0; i < list.count(); ++i) {
        const SelectedFilesList::Record& r = list.record(i);
        const QString common = cZappedFiles::displayName(r.folder) + tab + Format::thousands(r.size) + tab + r.fileType + tab +
                               Format::generalDate(r.modified) + tab + Format::generalDate(r.accessed) + tab +
                               Format::generalDate(r.created) + tab + cCommon::GetAttributes(r.attributes) + tab +
                               QString::number(r.rowPointer);
        const QString name = cZappedFiles::displayName(r.name);
        grid.AddItem(rename ? name + tab + QStringLiteral("To Be Determined") + tab + common
                            : Format::thousands(i + 1) + tab + name + tab + common);
    }
    cColWidth layout;
    layout.regClass(QStringLiteral("cColWidth"), Name());
    layout.SetColWidths(grid);
    grid.Redraw(2);
}
