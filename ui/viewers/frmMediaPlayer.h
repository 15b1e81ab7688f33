#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include "core/cObject.h"
#include "ui/controls/ControlArray.h"
#include "ui/controls/ControlCollection.h"
#include "ui/OwnerLink.h"
#include "ui/StatusBands.h"

class AutoLabel;
class ImageBox;
class MediaPlayerControl;
class PictureBox;

// The media-player window of the video viewer: top and bottom bars, a banner with the file name,
// the player filling the middle and the folder in the bottom bar's status label. Its owner is
// the window active when it is made; closing it stops a running move or copy, tells the owner
// (killVideoPlayer, by name) and destroys it once control returns to the event loop.
class frmMediaPlayer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 meOrignalHwnd READ meOrignalHwnd)
public:
    frmMediaPlayer();
    ~frmMediaPlayer() override;

    // Stored, and the window laid out again.
    void assignedPath(const QString& text);
    const QString& assignedPath() const { return m_assignedPath; }
    qint64 meCalledbyHwnd() const { return m_owner.ownerHandle(); }
    qint64 meOrignalHwnd() const { return m_owner.handle(); }
    QWidget* myDaddy() const { return m_owner.owner(); }
    // Sets the owner and reads its meOrignalHwnd by name (error 438 when it offers none).
    void myDaddy(QWidget* owner);
    void noResize(bool on) { m_noResize = on; }
    // True hides the window at once and keeps DesignForm from showing it.
    void noShowMe(bool on);
    QString Tag() const;
    void Tag(const QString& tag);

    // Sets up the banner and the player and shows the window, owned by the main window.
    Q_INVOKABLE void DesignForm();
    // The owner protocol's member: releases the window's own viewer reference.
    Q_INVOKABLE void killVideoPlayer();
    // Closes the window (once; a window already closing is left alone).
    void Unload();
    bool closing() const { return m_closing; }

    PictureBox* QgoldTop = nullptr;
    PictureBox* QgoldBottom = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;
    StatusBands m_bands;  // the two bands and their pictures; its status line keeps its own handler
    PictureBox* QpicBanner = nullptr;
    AutoLabel* QlblSelected = nullptr;
    MediaPlayerControl* QMediaPlayer = nullptr;
    ControlCollection Controls;
    ControlArray<ImageBox> QbarImage{QStringLiteral("QbarImage"), &Controls};
    // A video viewer of the window's own; nothing fills it, its release is only traced.
    std::unique_ptr<cObject> videoViewer;

Q_SIGNALS:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString traceName(const QString& procedure) const;
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload();
    void scaleCenter();
    void clearAllObjects(const QString& callerTrace);

    // The window active when it is made (else the main window) is its first owner.
    OwnerLink m_owner{OwnerLink::First::ActiveOrMain};
    bool m_noResize = false;
    bool m_closing = false;
    QString m_assignedPath;
};
