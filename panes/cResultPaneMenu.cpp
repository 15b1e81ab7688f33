#include "panes/cResultPane.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cFormUtil.h"
#include "core/cLaunch.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/cPrintFunctions.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

void cResultPane::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    Proc p(trace(QStringLiteral("fileMenuClick")) + caption);
    FormHost* h = host();
    PaneServices* s = services();
    auto status = [&](const QString& text) {
        if (h) h->status(text);
    };
    auto is = [&](const char* text) { return caption == QLatin1String(text); };
    const QString title = QString::fromLatin1(AppState::appTitle);
    p.step(1, [&] {
        if (m_grid && !keepsEntryOfLastSelection()) useRow(m_grid->Row());
    });
    p.step(2, [&] {
        // Each command answers whether its tool is there; one that is not is not programmed yet.
        bool done = true;
        if (fileToolCommand(caption, done)) {
            if (!done) notProgrammed(caption);
            return;
        }
        if (is("Rename Multiple Files")) {
            done = processBulkRename();
        } else if (is("Move, Copy, or Archive Selected File(s)")) {
            done = processMoveCopyArchive();
        } else if (is("Compare Files bit by bit")) {
            done = processCompareFilesByBit();
        } else if (is("View Hex Dump")) {
            done = processHexDumpClick();
        } else if (is("View Files by Folder")) {
            done = viewFilesByFolder();
        } else if (is("Launch File or Program")) {
            if (m_grid) useRow(m_grid->Row());
            launchCurrentFile();
        } else if (is("Print File or Document")) {
            printCurrentFile();
        } else if (is("Copy File Name to Clipboard")) {
            if (!m_engine) return;
            if (m_grid) useRow(m_grid->Row());
            copyCurrentFileName();
            if (m_engine->isZipContent())
                if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(10);
        } else if (is("View File with QuikView Plus")) {
            quickViewCurrentFile();
        } else if (is("View INI File as Outline")) {
            done = processINIFile();
        } else if (is("View XML File as Outline")) {
            done = processXMLFile();
        } else if (is("About Kavrix 4")) {
            if (s) s->showAboutKavrix();
            done = s != nullptr;
        } else if (is("Open the Help File")) {
            HelpWindow::HtmlHelp(dynamic_cast<QWidget*>(h), HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT, 1000);
        } else if (is("Select All Files")) {
            if (!m_grid) return;
            ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            status(selectingItemsStatus());
            if (h && h->QlblProgramStatus) h->QlblProgramStatus->repaint();
            if (m_grid->Rows() > 1) m_grid->Select(1, m_grid->Cols() - 1, m_grid->Rows() - 1, m_grid->Cols() - 1);
            status(Format::thousands(m_grid->SelectedRows()) + QStringLiteral(" Items Selected"));
            setBottomLabels();
            ScreenPointer::set(ScreenPointer::Shape::Default);
        } else if (is("Print Grid")) {
            cPrintFunctions* printing = s ? s->printFunctions() : nullptr;
            if (!printing || !m_grid) {
                done = false;
            } else if (printing->weHavePrintCapabilities()) {
                if (printing->printGrid(*m_grid, trace(QStringLiteral("fileMenuClick")) + caption))
                    status(QStringLiteral("Report Sent to: ") + printing->defaultPrinterName());
            } else {
                printing->noPrinterMsg();
            }
        } else if (is("Show Pending Deletes")) {
            const cZappedFiles* pending = cZappedFiles::current();
            if (!pending || pending->zapCount() == 0) {
                DialogService::instance().msgBox(QStringLiteral("There are no Pending Deletes in the List"), Vb::vbInformation, title);
                return;
            }
            status(QStringLiteral("Loading Pending Deletes  Please Wait..."));
            if (h) h->showPendingDisplay(trace(QStringLiteral("fileMenuClick")) + caption);
            // The window may have changed the list: the marks again.
            recheckPendingMarks();
            if (m_grid) m_grid->viewport()->update();
        } else {
            done = false;
        }
        if (!done) notProgrammed(caption);
    });
}

bool cResultPane::fileToolCommand(const QString& caption, bool& done) {
    auto is = [&](const char* text) { return caption == QLatin1String(text); };
    if (is("Delete Selected File(s)") || is("Delete Selected File")) {
        processDeleteFiles();
    } else if (is("Rename File")) {
        processRenameFile();
    } else if (is("Unzip File")) {
        done = processUnzipFile();
    } else if (is("Show Search Criteria")) {
        done = processSearchCriteria();
    } else if (is("Play Media")) {
        done = processVideoItemClick();
    } else if (is("Play Audio")) {
        done = processAudioItemClick();
    } else if (is("Show Shortcut Information")) {
        done = processFileInfoItemClick(QStringLiteral("LINK"));
    } else if (is("File Information")) {
        done = processFileInfoItemClick(QStringLiteral("ALL"));
    } else if (is("Show Font")) {
        done = processFontItemClick();
    } else if (is("View Word Text Content") || is("View Text")) {
        done = processTextItemClick();
    } else if (is("View Image")) {
        done = processImageItemClick();
    } else if (is("Show Cabinet File Contents")) {
        done = processCabFileViewer();
    } else if (is("Show Zipped File Contents")) {
        done = processZipFileViewer();
    } else if (is("View Embedded Icons")) {
        done = processEmbeddedIcons();
    } else if (is("Export Selected Results")) {
        if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(3);
        done = processExport();
    } else if (is("Hide/Show Left Side Menu")) {
        PaneServices* s = services();
        done = s && s->hideExplorerMenu();
    } else {
        return false;
    }
    return true;
}

void cResultPane::launchCurrentFile() {
    if (!m_engine) return;
    cLaunch launcher;
    launcher.regClass(QStringLiteral("cLaunch"), className());
    launcher.launch(m_engine->completeFileName());
}

void cResultPane::printCurrentFile() {
    if (!m_engine) return;
    cLaunch launcher;
    launcher.regClass(QStringLiteral("cLaunch"), className());
    const auto* window = dynamic_cast<const QWidget*>(host());
    launcher.PrintDocument(window ? static_cast<qint64>(window->winId()) : 0, m_engine->completeFileName());
}

void cResultPane::copyCurrentFileName() {
    if (!m_engine) return;
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(m_engine->completeFileName());
    if (FormHost* h = host()) h->status(QStringLiteral("File Name: ") + clip->text() + QStringLiteral(" Copied to clipboard"));
}

void cResultPane::quickViewCurrentFile() {
    if (!m_engine) return;
    if (m_engine->fileSize() > 0) {
        if (const cCommon* common = ProcessContext::common()) common->LaunchQuickView(m_engine->completeFileName());
    } else {
        DialogService::instance().msgBox(StringTable::text(353) + QStringLiteral(" Launched."), Vb::vbInformation,
                                         QString::fromLatin1(AppState::appTitle));
    }
}
