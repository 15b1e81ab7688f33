#include "panes/cResultPane.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "core/cLaunch.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/ScreenPointer.h"
#include <QClipboard>
#include <QGuiApplication>

void cResultPane::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    Proc p(trace(QStringLiteral("fileMenuClick")) + caption);
    FormHost* h = host();
    auto status = [&](const QString& text) {
        if (h) h->status(text);
    };
    const QString title = QString::fromLatin1(AppState::appTitle);
    p.step(1, [&] {
        if (m_grid) useRow(m_grid->Row());
    });
    p.step(2, [&] {
        if (caption == QLatin1String("Delete Selected File(s)") || caption == QLatin1String("Delete Selected File")) {
            processDeleteFiles();
        } else if (caption == QLatin1String("File Information")) {
            processFileInfoItemClick(QStringLiteral("ALL"));
        } else if (caption == QLatin1String("Show Shortcut Information")) {
            processFileInfoItemClick(QStringLiteral("LINK"));
        } else if (caption == QLatin1String("Launch File or Program") && m_engine) {
            if (m_grid) useRow(m_grid->Row());
            cLaunch launcher;
            launcher.regClass(QStringLiteral("cLaunch"), className());
            launcher.launch(m_engine->completeFileName());
        } else if (caption == QLatin1String("Copy File Name to Clipboard") && m_engine) {
            if (m_grid) useRow(m_grid->Row());
            QClipboard* clip = QGuiApplication::clipboard();
            clip->clear();
            clip->setText(m_engine->completeFileName());
            status(QStringLiteral("File Name: ") + clip->text() + QStringLiteral(" Copied to clipboard"));
            if (m_engine->isZipContent())
                if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(10);
        } else if (caption == QLatin1String("Select All Files") && m_grid) {
            ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            status(QStringLiteral("Selecting Items... Please Wait"));
            if (m_grid->Rows() > 1) m_grid->Select(1, m_grid->Cols() - 1, m_grid->Rows() - 1, m_grid->Cols() - 1);
            status(Format::thousands(m_grid->SelectedRows()) + QStringLiteral(" Items Selected"));
            setBottomLabels();
            ScreenPointer::set(ScreenPointer::Shape::Default);
        } else if (caption == QLatin1String("Show Pending Deletes")) {
            const cZappedFiles* pending = cZappedFiles::current();
            if (!pending || pending->zapCount() == 0) {
                DialogService::instance().msgBox(QStringLiteral("There are no Pending Deletes in the List"), Vb::vbInformation, title);
                return;
            }
            status(QStringLiteral("Loading Pending Deletes  Please Wait..."));
            if (h) h->showPendingDisplay(trace(QStringLiteral("fileMenuClick")) + caption);
            // The window may have changed the list: the marks again.
            if (m_engine) m_engine->checkForDeleted();
            if (m_grid) m_grid->DataRefresh();
        } else {
            DialogService::instance().msgBox(QStringLiteral("not programmed file Menu Click") + caption, Vb::vbOKOnly, title);
        }
    });
}
