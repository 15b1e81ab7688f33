#pragma once
#include "core/OrderedDict.h"
#include "search/Operation.h"
#include <QIcon>
#include <QString>

class cFindFiles;

// What the search engine asks of the main window: the status label, the work area, the mouse
// pointer, the progress panel, the display hand-over and the counters. The main window
// implements it; the engine knows no widgets. Every progress member does nothing when no
// progress panel exists.
class SearchHost {
public:
    enum class MousePointer { Default = 0, Hourglass = 11 };

    virtual ~SearchHost() = default;

    // The caption of the status label (QlblProgramStatus).
    virtual void programStatus(const QString& text) = 0;
    // The work area (Qmatte).
    virtual bool QmatteEnabled() const = 0;
    virtual void QmatteEnabled(bool enabled) = 0;
    // The screen's mouse pointer.
    virtual void mousePointer(MousePointer pointer) = 0;

    virtual void updateProgress(QString& statusText, qint32 examined, qint32 found, qint32 zipExamined,
                                qint32 zipFound) = 0;
    virtual void setProgressMax(qint32 limit) = 0;
    virtual void setProgressValue(qint32 count) = 0;
    virtual void setZipProgressMax(qint32 limit) = 0;
    virtual void setZipProgressValue(qint32 value, qint32 examined, qint32 found, qint32 zipExamined,
                                     qint32 zipFound) = 0;
    virtual void applyTextToProgressBar(const QString& text) = 0;
    virtual void prepareDisplay(qint32 count, bool useNovell) = 0;
    virtual Operation currentOperation() const = 0;
    virtual void acceptDependencyDict(StringDict& dependencies) = 0;
    virtual void acceptDependencyFindFiles(cFindFiles* search) = 0;
    virtual void initializeUtilityCounter() = 0;
    virtual void IncrementUtilityCounter() = 0;
    virtual void mapCount(qint32 value) = 0;
    virtual void mapProgress(qint32 value) = 0;
    virtual void showMapGrids() = 0;

    // ---- what a row click asks of the main window; a host without menus does nothing ----
    // Sets the File Tools menu and left-side buttons for the selected file; empty texts with
    // selectedRows -1 reset them.
    virtual void setFileMenu(bool deleted, const QString& ext, const QString& folderPath, const QString& fileName,
                             const QString& callerTrace, qint32 selectedRows, bool wordDocument, bool compressed) {
        (void)deleted, (void)ext, (void)folderPath, (void)fileName, (void)callerTrace, (void)selectedRows,
            (void)wordDocument, (void)compressed;
    }
    // True while the main window is setting its file menu.
    virtual bool settingFileMenu() const { return false; }
    // Draws the thumbnail of a file in the shortcut bar's thumbnail group.
    virtual void SetThumbImage(const QString& fileName) { (void)fileName; }
    // The key of the shortcut bar's open group; "" when none is open.
    virtual QString shortcutGroupKey() const { return QString(); }
    // Clears the icon holder before an icon is looked up.
    virtual void clearIconHolder() {}
    // The icon the desktop shows for a file (the window layer asks the desktop's icon provider);
    // a host without a window has none.
    virtual QIcon fileIcon(const QString& path) const {
        (void)path;
        return QIcon();
    }

    // ---- the duplicate search's progress bar; a host without the panel does nothing ----
    virtual void setDupProgressMax(qint32 limit) { (void)limit; }
    virtual void setDupProgressValue(qint32 value, const QString& text) { (void)value, (void)text; }
    // The next number of the program-wide no-hit counter (from 1), which makes placeholder keys
    // that equal no other key.
    virtual qint32 NoHitMD5();

    // The program's host, as an engine made without a host of its own holds it: each call goes
    // to the host installed at that moment, a plain one while none is.
    static SearchHost& installed();
    // Installs the program's host (the main window; nullptr goes back to the plain one); the
    // caller keeps ownership.
    static void install(SearchHost* host);
    // Goes back to the plain host if `host` is the one installed.
    static void uninstall(const SearchHost* host);
};
