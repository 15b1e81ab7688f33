#pragma once
#include "FoundFilesFixture.h"
#include "files/ExportObject.h"
#include "shell/FunctionFactory.h"
#include "ui/host/PaneTool.h"
#include <list>
#include <optional>

// A viewer, report or tool window that writes what it is asked into a log as
// "class#n.member:arguments". While its window is "open" (after a request that opens one) its
// end reports the closing through the main window, by its kill member, as a real window does.
class RecordingTool : public PaneTool {
public:
    RecordingTool(const QString& cls, int number, QString killMember, QStringList* log)
        : PaneTool(cls), m_number(number), m_kill(std::move(killMember)), m_log(log) {}
    ~RecordingTool() override {
        if (m_open && !m_kill.isEmpty())
            if (FormHost* h = FormHost::main()) h->handBackByName(m_kill);
    }
    void note(const QString& what) const { m_log->append(className() + QLatin1Char('#') + QString::number(m_number) + QLatin1Char('.') + what); }
    bool windowOpen() const override { return m_open; }
    void clearClass() override { note(QStringLiteral("clearClass")); }
    void fileName(const QString& name) override { m_name = name; }
    bool showText(const QString& request) override { return open(QStringLiteral("showText:") + request + QLatin1Char(':') + m_name), true; }
    void processZipFileViewer() override { open(QStringLiteral("processZipFileViewer")); }
    void processFontItemClick() override { open(QStringLiteral("processFontItemClick")); }
    void passFile(const QStringList& names, const QString& request) override {
        open(QStringLiteral("passFile:") + request + QLatin1Char(':') + names.join(QLatin1Char('|')));
    }
    void Tag(const QString& kind) override { note(QStringLiteral("Tag:") + kind); }
    void receiveGrid() override { note(QStringLiteral("receiveGrid")); }
    void Show(bool modal, QWidget*) override { open(modal ? QStringLiteral("Show:modal") : QStringLiteral("Show")); }
    int number() const { return m_number; }

private:
    void open(const QString& what) {
        note(what);
        m_open = true;
    }
    int m_number;
    QString m_kill;
    QStringList* m_log;
    QString m_name;
    bool m_open = false;
};

// An export object that only writes its release into a log.
class RecordingExport : public ExportObject {
public:
    explicit RecordingExport(QStringList* log) : ExportObject(QStringLiteral("cExport")), m_log(log) {}
    void clearClass() override { m_log->append(QStringLiteral("cExport.clearClass")); }
    void typeOfExport(const QString&) override {}
    void fieldGrid(FieldGrid&) override {}
    void selectedCols(const FieldGrid&) override {}
    void createExport(const QString&) override {}
    void exportFilePath(qint32 mode) override { folderColumn = mode; }
    void fileName(qint32 col) override { nameColumn = col; }
    void explorerFolderPath(const QString& folder) override { listedFolder = folder; }
    // What the pane told the export of where each row's folder and name are.
    qint32 folderColumn = -2;
    qint32 nameColumn = -2;
    QString listedFolder;

private:
    QStringList* m_log;
};

// The found files pane with recording tools registered under the given class names (each with
// the kill member its window reports to).
class ResultPaneToolsTest : public FoundFilesPaneTest {
protected:
    void registerTools(std::initializer_list<std::pair<const char*, const char*>> classes) {
        for (const auto& [cls, kill] : classes) {
            const QString name = QString::fromLatin1(cls);
            const QString killMember = QString::fromLatin1(kill);
            scoped.emplace_back(name, [this, name, killMember] {
                return std::make_shared<RecordingTool>(name, ++made[name], killMember, &log);
            });
        }
    }
    // Makes a grid row current the way a click does, through the main window's forwarding.
    void selectRow(GridView* grid, int row) {
        grid->Select(row, 0, row, grid->Cols() - 1);
        grid->Row(row);
        QApplication::processEvents();
    }
    // Opens the criteria panel of the menu caption, lets `prepare` fill it, ticks the folder (the
    // fixture's searched folder when empty), presses Process and runs the search. False when no
    // panel opened.
    bool searchFromPanel(const QString& caption, const QString& folder, const std::function<void(cSelectOps&)>& prepare = {}) {
        win->allowNoMenuClick(false);
        win->menuProcess(caption);
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (!panel) {
            ADD_FAILURE() << "no criteria panel";
            return false;
        }
        if (prepare) prepare(*panel);
        FolderTreeView* tree = panel->controls().folderTree1;
        EXPECT_TRUE(tree->selectFolder(folder.isEmpty() ? dir.path("searched") : folder));
        EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        win->CommandCtl_Click(8);
        win->QTimerCtl->stop();
        win->beginSearch();
        return true;
    }
    // Close Results, and the main window's start again.
    void closeResults() {
        win->CommandCtl_Click(1);
        win->QSpecialTimer->stop();
        win->callStart();
    }
    QStringList log;
    std::map<QString, int> made;
    std::list<FunctionFactory::Scoped> scoped;
};
