#pragma once
#include "PanelFixture.h"
#include "shell/DefaultToolsList.h"
#include "shell/MainMenuDefinition.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"

// The real main window after its load (icon lists, the left-side bar, the menu service) over a
// settings store the test seeds first; commands may then reach a recording dispatcher.
class LeftBarTest : public PanelTest {
protected:
    // The bar is built by the load from the stored Default Tools: each test stores them first.
    LeftBarTest() { loadOnSetUp = false; }
    // The window whose dispatcher records the captions that reach it.
    class RecordingMain : public frmMain {
    public:
        void MainFunction(const QString& caption, const QString&) override {
            received << caption;
            if (QPushButton* b = qobject_cast<QPushButton*>(clicked)) enabledWhileRunning << b->isEnabled();
        }
        QStringList received;
        QList<bool> enabledWhileRunning;
        QPointer<QObject> clicked;
    };

    // Stores the Default Tools (slot -> caption, icon; blanks for the other slots when `only`).
    void tools(const std::vector<std::tuple<int, QString, QString>>& slots, bool only = true) {
        if (only)
            for (int k = 0; k < DefaultToolsList::kSlots; ++k) {
                common.RegDB_SetValue(QStringLiteral("DefaultTools%1").arg(k), QString());
                common.RegDB_SetValue(QStringLiteral("DefaultToolsIcon%1").arg(k), QString());
            }
        for (const auto& [k, caption, icon] : slots) {
            common.RegDB_SetValue(QStringLiteral("DefaultTools%1").arg(k), caption);
            common.RegDB_SetValue(QStringLiteral("DefaultToolsIcon%1").arg(k), icon);
        }
    }
    // Runs the window's load (with a recording dispatcher when asked) and shows it.
    void load(bool recording = false) {
        if (recording) {
            win.reset();
            win = std::make_unique<RecordingMain>();
            win->frmResize(true);
        }
        sessionOptions();
        win->Form_Load();
        ASSERT_FALSE(AppState::exitFlag);
    }
    RecordingMain& rec() { return static_cast<RecordingMain&>(*win); }
    // Shows the window as the start does, at the home screen.
    void home() {
        win->startUpInProgress(false);
        win->setMainFormFeatures();
        win->QTimerCtl->stop();  // the deferred start-up steps are not part of these tests
        win->frmResize(true);
        showWithClient(1024, 700);
        win->loadAppWaiting(QStringLiteral("test"));
        QApplication::processEvents();
    }
    ShortcutGroup* group(const char* key) const { return win->QShortcutBar->Group(QString::fromLatin1(key)); }
    QStringList visibleGroups() const {
        QStringList out;
        for (const char* key : {"DEFAULT", "FUNCTIONS", "FILETOOLS", "FOLDERTOOLS", "SYSTEMTOOLS", "MISC", "FILEFILETOOLS",
                                "DUPTOOLS", "SYNCH", "MAPFOLDERTOOLS", "FOLDERFUNCTIONS", "LISTFUNCTIONS", "INFO", "HELP",
                                "FILEFUNCTIONS", "THUMBNAIL"})
            if (group(key)->Visible()) out << QString::fromLatin1(key);
        return out;
    }
    static QRect tw(const QWidget* w) { return twipsOf(w); }
    // Where the button after `b` in its panel goes: 400 twips down, and below the part of `b`
    // lengthened for a wrapped caption.
    static int nextTop(const PowerButton* b) {
        const QVariant placed = b->property("twipsHeight");
        const int longer = placed.isValid() ? b->height() - placed.toInt() : 0;
        EXPECT_TRUE(b->Caption().size() > 25 || longer == 0) << b->Caption().toStdString();
        return tw(b).top() + 400 + pixelsToTwips(longer);
    }
    // The captions of the visible buttons of a group panel, top to bottom.
    QStringList panelButtons(int panel) const {
        QList<PowerButton*> found;
        for (int i : win->QBarButton.indices()) {
            PowerButton* b = win->QBarButton.at(i);
            if (b->parentWidget() == win->QOutlookContainer(panel) && !b->isHidden()) found << b;
        }
        std::sort(found.begin(), found.end(), [](PowerButton* a, PowerButton* b) { return tw(a).top() < tw(b).top(); });
        QStringList out;
        for (PowerButton* b : found) out << b->Caption();
        return out;
    }
};
