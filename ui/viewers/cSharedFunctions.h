#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include "core/cObject.h"

class ImageBox;
class PaneServices;
class PaneTool;
class QWidget;
class cFindFiles;
class frmTools;

// The shared viewer and tool launchers (one process-wide object): it holds the search engine,
// file-information, comparison and hex-dump objects that the viewers share, until the main
// window's release of everything asks it to drop them. The launchers hand a file to a viewer or
// tool in the shape each kind takes; the viewers themselves come with their own subsystems.
class cSharedFunctions : public cObject {
public:
    cSharedFunctions();
    ~cSharedFunctions() override;

    // Releases the three shared objects, ignoring every error.
    void cleanUpSharedClasses();
    void clearClass() override { cleanUpSharedClasses(); }

    // The shell's services, for the objects the launchers make; set by the shell.
    void services(PaneServices* s) { m_services = s; }

    // ---- kept viewers: the file's name and folder, then the request ("NEW" or "OLD") ----
    bool sharedAudioItemClick(const QString& file, ImageBox* pic, const QString& request, PaneTool& viewer,
                              const QString& titleModifier);
    // True when the text was shown. The mode "SEARCHCRITERIA" opens a criteria window.
    bool sharedTextItemClick(const QString& file, ImageBox* pic, const QString& request, PaneTool& viewer, bool wordText);
    bool sharedImageItemClick(const QString& file, ImageBox* pic, const QString& request, PaneTool& viewer);
    // Empties the caller's reference when the dump cannot be made.
    void sharedHexDumpClickPassFile(const QString& file, const QString& callerTrace, QWidget* owner, const QString& request,
                                    std::shared_ptr<PaneTool>& viewer, const QString& titleModifier);

    // ---- outline windows of the current entry; false (and the reference emptied) when refused ----
    bool sharedINIFile(cFindFiles& set, std::shared_ptr<PaneTool>& window, const QString& callerTrace, QWidget* owner);
    bool sharedXMLFile(cFindFiles& set, std::shared_ptr<PaneTool>& window, const QString& callerTrace, QWidget* owner);

    // ---- reports and tools made here; null while their class is not registered ----
    std::shared_ptr<PaneTool> sharedFileInfoItemClick(cFindFiles& set, ImageBox* pic, const QString& callerTrace,
                                                      QWidget* owner, const QString& kind);
    std::shared_ptr<PaneTool> sharedFilesByBit(const QStringList& names, const QString& callerTrace, QWidget* owner);
    // The tools dialog of kind "Rename File" for one file, shown modally; the caller's reference
    // is empty afterwards.
    void sharedRenameFile(qint32 entry, const QString& fullName, QPointer<frmTools>& dialog, const QString& callerTrace);
    // Shows the unzip-target window for an archive, the owner's controls disabled, and waits until
    // the caller's reference is emptied (by its kill member), the window has closed after it was
    // open, or the program is leaving. The wait sleeps between events and leaves the window
    // usable. True unless the unzip was cancelled.
    bool sharedProcessUnzipFile(const QString& folder, const QString& archive, std::shared_ptr<PaneTool>& window,
                                const QString& callerTrace, QWidget* owner);

    std::unique_ptr<cObject> cFindFiles;
    std::unique_ptr<cObject> cFileInfoForm;
    std::unique_ptr<cObject> cCompareForm;

    // Set when the unzip-target dialog opens; its cancel command sets it.
    bool opCancelled() const { return m_opCancelled; }
    void opCancelled(bool on) { m_opCancelled = on; }

private:
    bool outline(::cFindFiles& set, std::shared_ptr<PaneTool>& window, QWidget* owner, const QString& mode);
    PaneServices* m_services = nullptr;
    bool m_opCancelled = false;
};
