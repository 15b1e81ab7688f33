#pragma once
#include "ui/host/cFunctionObject.h"
#include <QPointer>
#include <array>

class AnimatedPicture;
class AutoLabel;
class PictureBox;
class QCheckBox;
class QListWidget;
class QPushButton;
class frmTools;

// The "Cleanup Common Wasted Space" tool: its panel in the main window's work area (kind boxes,
// the drive list, four buttons, the animation) and its run. Files of the ticked kinds on the
// chosen drive, and the user's own files in the temporary folder, go to the pending-deletes
// list; the user's trash and the browsers' caches are emptied at once. Lives from its command
// to Close or the return to the home screen; the main window holds the only lasting reference.
class cWastedSpace : public cFunctionObject {
public:
    cWastedSpace();
    ~cWastedSpace() override;

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void clearClass() override;
    // 1 Proceed, 2 Close, 3 Help, 4 Show Count.
    void useCommandControl(int index) override;
    // The live counter: "Files Found: " and the count.
    void updateCounter(qint32 count);
    // The result dialog closed: the run's wait ends.
    void killWastedSpace();

    // The elements of the panel, by role (tests read them).
    enum Box { TmpBox = 1, TempFolderBox, BakBox, ChkBox, HelpIndexBox, ZeroLengthBox, RecycleBinBox, CacheBox, ExclusionBox };
    QCheckBox* box(Box which) const { return m_boxes[static_cast<size_t>(which - 1)]; }
    QListWidget* driveList() const { return m_driveList; }
    AutoLabel* counterLabel() const { return m_labels[5]; }
    AnimatedPicture* animation() const { return m_animation; }
    // The counts of the last run: files sent, cache files and bytes deleted.
    qint32 filesSent() const { return m_filesSent; }
    qint32 cacheFilesDeleted() const { return m_cacheFiles; }
    qint64 cacheBytesDeleted() const { return m_cacheBytes; }

private:
    QString trace(const QString& procedure) const { return className() + procedure; }
    void loadDriveList();
    QString tempFolderPath() const;
    void proceed(const QString& callerTrace);
    void showCount(const QString& callerTrace);
    void openHelp(int context);

    PictureBox* m_workArea = nullptr;
    std::array<AutoLabel*, 7> m_labels{};
    PictureBox* m_options = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    AnimatedPicture* m_animation = nullptr;
    std::array<QCheckBox*, 9> m_boxes{};
    PictureBox* m_exclusionFrame = nullptr;
    QListWidget* m_driveList = nullptr;
    QPointer<frmTools> m_resultDialog;
    bool m_loaded = false;
    qint32 m_filesSent = 0;
    qint32 m_cacheFiles = 0;
    qint64 m_cacheBytes = 0;
};
