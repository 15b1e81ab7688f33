#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;
class QPushButton;
class InstanceLock;

// The start-up module: the start procedure and the later start-up stages, the emergency exit,
// and the small procedures any window uses.
namespace Initialzation {

// ---- values the start procedure sets (InitialzationMain.cpp) ----
// One-character texts: the double quotation mark, the vertical bar, the comma, the backslash.
inline QString sQuote, sPipe, sComma, sBackSlash;
// The zip password text (settings value "ZP"); "nnone" when none is set.
inline QString zipPassword;
// The printer font settings ("PrinterFontName", "PrinterFontSize", "PrinterFontBold").
inline QString printerFontName;
inline double printerFontSize = 0;
inline bool printerFontBold = false;
// What stands for the loaded shell library: set at start, cleared by the emergency exit.
inline bool shellLibraryLoaded = false;
// The error mode asked for at start (failing critical errors, no fault box).
inline int errorMode = 0;
// True when another copy of the program held this workspace's lock at start.
inline bool prevInstance = false;

// The program's arguments, its name first; the process's own unless a test sets another source.
inline std::function<QStringList()> argumentsSource;
// Called with the step number before each statement the start procedure's trap guards (a test
// raises an error from it).
inline std::function<void(int step)> mainStatementProbe;
// The start procedure: from nothing to a loaded main window whose command timer holds
// "Load App"; or, when the main window cannot be loaded, the diagnostic mode. Returns when done;
// the process goes on while a window is loaded.
void Main();
// The lock that marks this copy as running for its workspace (null before Main took it).
InstanceLock* instanceLock();

// ---- later start-up stages (InitialzationStart.cpp) ----
// The version status cut, the NetWare client start and OriginalSubMain; false when start-up must stop.
bool NormalStart();
// The single-instance rule, the settings values, the help-file check and the printer font.
void OriginalSubMain();
// True when the common controls were initialised (always here; the failure flag is cleared).
bool InitCommonControlsVB();
// Hands a downloaded update installer to the desktop's installer, only when the updates
// subsystem's check (published in the process context) finds it still matches its announcement.
void runUpdateInstaller();
// True when a loaded form has exactly this name.
bool isFormLoaded(const QString& formName);
// The path of a shell special folder by its number (program files 0x26, Windows 0x24, system
// 0x25, common documents 0x2E, internet cache 0x20, recycle bin 0x0A); empty when none.
QString SpecialFolderLocation(int csidl);
// Deletes the workspace's "ZipWorkArea" with everything in it, only under an absolute workspace.
void deleteZipWorkArea();

// ---- release and exit (InitialzationRelease.cpp) ----
// The emergency exit taken on Abort in an error box.
void pHariKari(const QString& callerTrace);

// ---- display and system utilities (InitialzationDisplay.cpp) ----
// The shell's memory allocator, fetched once.
QObject* shellAllocator();
// Bits per pixel of the display.
qint32 getColorDepth();
// The common-controls version (6.0 here); false only when an error occurred.
bool commonControlsVersion(qint32& major, qint32& minor, qint32& build);
bool canUseAlphaIcons();
// Moves a window to the middle of the screen (twips, halved toward zero).
void centerForm(QWidget* form);
// Sets up the default printer font when the stored name is blank.
void Check_Stock_Object();
// Replaceable facts for the tests: the display depth, the common-controls version, whether a
// printer is installed. Empty functions mean the system's.
inline std::function<qint32()> colorDepthSource;
inline std::function<bool(qint32&, qint32&, qint32&)> commonControlsSource;
inline std::function<bool()> printerPresentSource;

// ---- window helpers (Initialzation.cpp) ----
// Ends the drag of a split bar between two side-by-side panes: the bar moves to the drag line,
// the left pane ends at the bar and the right pane starts 90 twips right of it.
void AdjustSplit(QWidget* container, QWidget* leftPane, QWidget* rightPane, QPushButton* splitBar, QPushButton* dragLine);
// Gives the clickable controls of a window the hand pointer.
void SetPointer(QWidget* form);
}
