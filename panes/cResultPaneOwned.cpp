// What a result pane owns and how each goes: the kill members its windows and viewers call by
// name when they close, the hand-backs of the tools, and the release of everything at clearing.
#include "panes/cResultPane.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"

void cResultPane::registerKillMembers() {
    auto member = [this](const char* name, std::function<void()> fn) {
        addMember(QString::fromLatin1(name), [fn = std::move(fn)](const QVariantList&) {
            fn();
            return QVariant();
        });
    };
    auto forget = [this](const char* name, Window w, bool traced) {
        addMember(QString::fromLatin1(name), [this, name, w, traced](const QVariantList&) {
            if (traced) Proc p(trace(QString::fromLatin1(name)));
            dropRef(slot(w));
            return QVariant();
        });
    };
    auto drop = [this](const char* name, Owned o) {
        addMember(QString::fromLatin1(name), [this, name, o](const QVariantList&) {
            dropViewer(o, name);
            return QVariant();
        });
    };
    forget("KillBulkRename", Window::BulkRename, true);
    drop("killCabViewer", Owned::Cab);
    member("killCompare", [this] {
        dropRef(slot(Owned::Compare));
        if (m_filesDeleted && m_engine) {
            m_engine->checkForDeleted();
            if (m_grid) m_grid->viewport()->update();
        }
    });
    member("killExport", [this] {
        m_exportWindow = nullptr;
        if (m_container) m_container->setEnabled(true);
    });
    member("KillFileInfo", [this] {
        slot(Owned::FileInfo).reset();
        recheckAfterWindow();
    });
    member("killFileTree", [this] {
        if (m_engine) m_engine->checkForDeleted();
        slot(Window::FileTree).reset();
        fileTreeClosed();
    });
    drop("killFontDisplay", Owned::Font);
    drop("killHexDump", Owned::Hex);
    drop("killIconViewer", Owned::Icon);
    drop("killImageViewer", Owned::Image);
    forget("killINI", Window::INI, false);
    forget("killMoveCopy", Window::MoveCopy, true);
    member("killMP3", [this] { clearObj(slot(Owned::Audio), trace(QStringLiteral("killMP3"))); });
    member("killRenameFile", [this] { m_renameWindow = nullptr; });
    member("killSetHexBase", [this] {
        if (PaneTool* compare = owned(Owned::Compare)) compare->killSetHexBase();
    });
    member("killSpecialGrid", [this] {
        dropRef(slot(Window::SpecialGrid));
        specialGridClosed();
    });
    member("killTextReader", [this] {
        const QString t = trace(QStringLiteral("killTextReader"));
        Proc p(t);
        // Only the export object this pane made: another pane's or dialog's stays.
        if (m_export) clearObj(m_export, t + QStringLiteral("cExport"));
        dropRef(slot(Owned::Text));
    });
    forget("killUnzipTarget", Window::UnzipTarget, false);
    drop("killVideoPlayer", Owned::Video);
    forget("killXML", Window::XML, false);
    drop("killZipViewer", Owned::Zip);
}

void cResultPane::dropViewer(Owned o, const char* killMember) {
    auto stale = m_staleReports.find(QString::fromLatin1(killMember));
    if (stale != m_staleReports.end() && stale->second > 0) {
        --stale->second;
        return;
    }
    dropRef(slot(o));
}

void cResultPane::replaceViewer(Owned o, std::shared_ptr<PaneTool> viewer, const char* killMember) {
    std::shared_ptr<PaneTool> old = std::move(slot(o));
    slot(o) = std::move(viewer);
    if (!old) return;
    // The replaced viewer's window reports its closing, now or later: that report is not about
    // the viewer the member holds now.
    if (old->windowOpen()) ++m_staleReports[QString::fromLatin1(killMember)];
    old.reset();
}

void cResultPane::clearAllObjects(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("clearAllObjects:")) + QStringLiteral(" Called By: ") + callerTrace;
    Proc p(t);
    struct Step {
        Owned owned;
        const char* name;
    };
    auto release = [&](Owned o, const char* name) { clearObj(slot(o), t + QString::fromLatin1(name)); };
    p.step(2, [&] {
        for (const Step& s : {Step{Owned::Icon, "m.cIconViewer"}, Step{Owned::Font, "m.cFontViewer"},
                              Step{Owned::Text, "m.cTextViewer"}, Step{Owned::Cab, "m.cCabViewer"},
                              Step{Owned::Hex, "m.cHexdump"}, Step{Owned::Image, "m.cImageViewer"},
                              Step{Owned::Video, "m.cVideoViewer"}, Step{Owned::Zip, "m.cZipViewer"},
                              Step{Owned::Compare, "m.cCompareForm"}})
            release(s.owned, s.name);
        if (m_criteria) clearObj(m_criteria, t + QStringLiteral("m.cThisSeach"));
        if (m_treeList) clearObj(m_treeList, t + QStringLiteral("m.cFindFilesTree"));
        releaseEngine();
        release(Owned::FileInfo, "m.cFileInfoForm");
        release(Owned::Audio, "m.cAudioViewer");
    });
    p.step(3, [&] {
        if (m_export) clearObj(m_export, t + QStringLiteral("cExport"));
    });
    m_staleReports.clear();
}

// ---- hand-backs ----

void cResultPane::askForbase() {
    if (PaneTool* compare = owned(Owned::Compare)) compare->askforContentBase();
}

void cResultPane::passBaseHexPoint(qint32 position) {
    if (PaneTool* compare = owned(Owned::Compare)) compare->baseHexPoint(position);
}

void cResultPane::setBaseFile(int row) {
    if (PaneTool* compare = owned(Owned::Compare)) compare->baseFile(row);
}

void cResultPane::specialGridUpdate() {
    // Also with no list shown: a pane may hold a whole result set beside it.
    recheckAfterWindow();
    if (m_grid) m_grid->viewport()->update();
}

void cResultPane::recheckPendingMarks() {
    if (m_engine) m_engine->checkForDeleted();
}

void cResultPane::updateMovedStatus(qint32 entry) {
    if (!m_engine || entry < 0 || entry >= m_engine->filesFound()) return;
    m_engine->filePointer(entry);
    m_engine->fileMoved(true);
    if (m_grid) m_grid->viewport()->update();
}

void cResultPane::renameFile(qint32 entry, const QString& newFullName) {
    Proc p(trace(QStringLiteral("renameFile:")) + newFullName + QLatin1Char('|') + QString::number(entry));
    if (entry == -999 || !m_engine || entry < 0 || entry >= m_engine->filesFound()) return;
    p.step(3, [&] {
        cSplitFileName split;
        split.regClass(QStringLiteral("cSplit"), className());
        split.splitFullName(newFullName);
        split.splitPath();
        m_engine->filePointer(entry);
        m_engine->fileName(split.splitFullFileName());
        if (m_grid) m_grid->viewport()->update();
    });
}

void cResultPane::renameWithSource(qint32 entry, const QString& newFullName, cFindFiles* source,
                                   const std::vector<qint32>& sources) {
    cResultPane::renameFile(entry, newFullName);
    if (entry < 0 || !source || entry >= static_cast<qint32>(sources.size())) return;
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    split.splitFullName(newFullName);
    split.splitPath();
    source->filePointer(sources[static_cast<size_t>(entry)]);
    source->fileName(split.splitFullFileName());
}

void cResultPane::moveWithSource(qint32 entry, cFindFiles* source, const std::vector<qint32>& sources) {
    cResultPane::updateMovedStatus(entry);
    if (entry < 0 || !source || entry >= static_cast<qint32>(sources.size())) return;
    source->filePointer(sources[static_cast<size_t>(entry)]);
    source->fileMoved(true);
}

void cResultPane::releaseTreeList(const QString& callerTrace) {
    if (m_treeList) clearObj(m_treeList, callerTrace + QStringLiteral("cFindFilesTree"));
}

void cResultPane::closeWindow(Window w) {
    // Held here while it unloads: its closing report empties the slot.
    if (std::shared_ptr<PaneTool> held = std::move(slot(w))) held->Unload();
}

void cResultPane::passedGrid() {
    const QString t = trace(QStringLiteral("passedGrid"));
    Proc p(t);
    FormHost* h = host();
    const QString kind = QStringLiteral("Special Grid of Exported Files");
    std::shared_ptr<PaneTool> w;
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (h) h->status(QStringLiteral("Preparing SpecialGrid"));
    });
    p.step(2, [&] { w = makeTool(QStringLiteral("frmGeneric")); });
    if (!w) {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        if (h) h->status(QString());
        notProgrammed(kind);
        return;
    }
    // A second hand-over replaces the member; the first window stays open.
    slot(Window::SpecialGrid) = w;
    p.step(3, [&] {
        w->Tag(kind);
        w->receiveGrid();
        w->Caption(kind);
        w->DesignForm(kind);
    });
    p.step(4, [&] {
        // Centred by the size the window had before this move, as the window was designed.
        const int left = h ? (h->ScaleWidth() - w->Width()) / 2 : 0;
        const int top = h ? (h->ScaleHeight() - w->Height()) / 2 : 0;
        w->Move(left, top, screenWidthTwips() - 100, 9000);
    });
    p.step(5, [&] { w->grid_triggerSelChange(0, 0, 0, 1, 0); });
    p.step(6, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        w->Show(false, dynamic_cast<QWidget*>(h));
        if (h) h->status(QString());
    });
}

void cResultPane::commonControls(PictureBox* area, GridView* grid, const std::array<ImageBox*, 3>& icons,
                                 const std::array<AutoLabel*, 3>& labels) {
    m_container = area;
    m_grid = grid;
    for (size_t i = 0; i < 3; ++i) {
        m_icons[i] = icons[i];
        m_summaries[i] = labels[i];
    }
}
