#pragma once
#include "GenericShellFixture.h"
#include "core/cFile.h"
#include "core/cUtil.h"
#include "files/SelectedFilesList.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "search/PlainSearchHost.h"
#include "search/cFindFiles.h"
#include "support/FakeSearchServices.h"
#include "ui/Forms.h"
#include <QFile>
#include <QMetaMethod>
#include <utility>
#include <vector>
#include <zip.h>

// The main window as the commands reach it: its hand-backs by name written down (an explorer
// pane's folder delete among them), its status line and its selected-files list.
class GenericCommandsHost : public GenericShellHost {
    Q_OBJECT
public:
    using GenericShellHost::GenericShellHost;
    Q_INVOKABLE void updateApplied() { calls << QStringLiteral("updateApplied"); }
    Q_INVOKABLE void specialGridUpdate() { calls << QStringLiteral("specialGridUpdate"); }
    Q_INVOKABLE void askForbase() { calls << QStringLiteral("askForbase"); }
    Q_INVOKABLE void setBaseFile(int index) { calls << QStringLiteral("setBaseFile:%1").arg(index); }
    Q_INVOKABLE void shellFolderDelete() { calls << QStringLiteral("shellFolderDelete"); }
    Q_INVOKABLE void exclusionsSet(bool changed) { calls << QStringLiteral("exclusionsSet:%1").arg(changed ? 1 : 0); }
    Q_INVOKABLE void ExplorerFolderDelete(qint32 files, qint64 bytes) {
        calls << QStringLiteral("ExplorerFolderDelete:%1:%2").arg(files).arg(bytes);
    }
    bool handBackByName(const QString& member) override {
        const QByteArray name = member.toLatin1();
        for (int i = metaObject()->methodOffset(); i < metaObject()->methodCount(); ++i) {
            const QMetaMethod m = metaObject()->method(i);
            if (m.name() == name && m.parameterCount() == 0) return m.invoke(this, Qt::DirectConnection);
        }
        return false;
    }
    void status(const QString& text) override {
        statusText = text;
        if (onStatus) onStatus(text);
    }
    std::function<void(const QString&)> onStatus;  // a test acting at a given phase
    SelectedFilesList* selectedFilesList() override { return &selected; }
    QStringList calls;
    QString statusText;
    SelectedFilesList selected;
};

// The pending-deletes list counting its saves.
class GenericCommandsPending : public cZappedFiles {
public:
    using cZappedFiles::cZappedFiles;
    void persistZappedFiles() override {
        ++saves;
        cZappedFiles::persistZappedFiles();
    }
    int saves = 0;
};

// An owner that moves its list when asked by name.
class GenericCommandsOwner : public GenericShellOwner {
    Q_OBJECT
public:
    Q_INVOKABLE void gridNavigate(const QString& direction) { moves << direction; }
    QStringList moves;
};

// One test's program for the commands: the shell's surroundings, the commands' main window, the
// zip helper and the pending-deletes list published.
struct GenericCommandsEnv : GenericShellEnv {
    explicit GenericCommandsEnv(bool leftMenu = true) : GenericShellEnv(leftMenu) {
        cZappedFiles::current(&pending);
        cZipWork::loadZipMessages();
        DialogService::instance().clearHistory();
    }
    ~GenericCommandsEnv() {
        cZipWork::clearZipMessages();
        cZappedFiles::current(nullptr);
    }
    cFile facts;
    ScopedPublish<cFile> factsPublished{&facts};
    cUtil util;
    ScopedPublish<cUtil> utilPublished{&util};
    cZipWork zipWork;
    ScopedPublish<cZipWork> zipPublished{&zipWork};
    GenericCommandsPending pending{&zipWork};
    GenericCommandsHost main{dir};

    // The boxes shown since the test began whose text holds `text`.
    static int boxes(const QString& text) {
        int n = 0;
        for (const QString& line : DialogService::instance().history())
            if (line.contains(text)) ++n;
        return n;
    }
    // Every entry of the pending list as "full name|reason|flag".
    QStringList entries() const {
        QStringList all;
        for (qint32 i = 0; i <= pending.upperBound(); ++i) {
            const cZappedFiles::Entry& e = pending.entry(i);
            if (e.isEmpty()) continue;
            all << QString::fromUtf8(e.fullName()) + QLatin1Char('|') + e.deleteReason + QLatin1Char('|') + e.compressionFlag;
        }
        return all;
    }
};

// A text list as one readable string for comparisons.
inline std::string genericCommandsText(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// A designed generic window of a list mode, its grid filled from TAB rows (the first the header).
inline GenericShellWindow* genericCommandsList(const QString& mode, const QStringList& rows, int cols = -1) {
    auto* w = new GenericShellWindow;
    w->Tag(mode);
    w->Caption(mode);
    w->noShowMe(true);
    w->DesignForm(mode);
    GridView* g = w->Grid(0);
    g->Rows(0);
    g->Cols(cols > 0 ? cols : static_cast<int>(rows.value(0).split(QLatin1Char('\t')).size()));
    for (const QString& r : rows) g->AddItem(r);
    g->FixedRows(1);
    return w;
}

// The folder picker made as the options panel makes it: placed, captioned and laid out, which
// shows it.
inline frmGeneric* genericCommandsPicker() {
    auto* w = new frmGeneric;
    w->Tag(QStringLiteral("PickFolders"));
    Forms::Move(w, 2000, 1500, 8000, 9000);
    w->Caption(QStringLiteral("Select Folders to Exclude"));
    w->DesignForm(QStringLiteral("PickFolders"));
    return w;
}

// The entry of a plain file of a result set: its size, attributes 32, name, folder and extension.
inline QString genericCommandsEntry(const QString& name, const QString& folder, qint64 size) {
    return QStringList{QString(), QString(), QString(), QString::number(size), QStringLiteral("32"), name, folder,
                       name.mid(name.lastIndexOf(QLatin1Char('.'))), QString(), QString(), QString(), QString()}
        .join(QLatin1Char('|'));
}

// A result set holding the entries in their order, as a pane hands one to a window.
inline std::shared_ptr<cFindFiles> genericCommandsSet(FakeSearchServices& services, PlainSearchHost& host, const QStringList& entries) {
    cFindFilesPtr made = cFindFiles::create(services, host);
    made->regClass(QStringLiteral("cFindFilesTree"), QStringLiteral("TEST"));
    made->currentOperation(Operation{});
    made->createSubSet();
    made->createFolderDict(QStringLiteral("TEST"));
    for (int i = 0; i < entries.size(); ++i) {
        made->filePointer(i);
        made->passFile(entries[i]);
    }
    made->redimArray(static_cast<qint32>(entries.size()) - 1);
    made->convertFolderDict();
    return std::shared_ptr<cFindFiles>(made.release(), cFindFilesDeleter{});
}

// The folder view of a set, designed and given the set; its outline is not loaded yet.
inline frmGeneric* genericFolderView(const std::shared_ptr<cFindFiles>& set) {
    auto* w = new frmGeneric;
    w->Tag(QStringLiteral("Folder View of Selected Files"));
    w->Caption(QStringLiteral("Folder View of Selected Files"));
    w->noShowMe(true);
    w->DesignForm(QStringLiteral("Folder View of Selected Files"));
    w->treeViewClass(set);
    return w;
}

// A zip archive of the members (name, bytes) with libzip's default storage; false when it could
// not be written.
inline bool genericCommandsZip(const QByteArray& path, const std::vector<std::pair<QByteArray, QByteArray>>& members) {
    int err = 0;
    zip_t* za = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return false;
    for (const auto& [name, bytes] : members)
        zip_file_add(za, name.constData(), zip_source_buffer(za, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0), 0);
    return zip_close(za) == 0;
}
