/*
 * Plays the file of the selected grid row in a media-player window. The click handler splits the
 * row's file into full name, name and folder, then either builds a window and holds it for later
 * clicks, or hands the file to the one it holds. clearClass drops the grid and result set and
 * closes the window.
 */
#include "ui/viewers/cVideoViewer.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/MediaPlayerControl.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/viewers/frmMediaPlayer.h"

cVideoViewer::cVideoViewer() : RowViewer(QStringLiteral("cVideoViewer")) {}

cVideoViewer::~cVideoViewer() = default;

void cVideoViewer::processVideoItemClick() {
    const QString mode = QStringLiteral("Media Player");
    Proc p(className() + QStringLiteral("processVideoItemClick"));
    p.keys(ownedBy());
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    const Place at = placementA();
    const std::optional<RowFileParts> row = splitRowFile(split);
    if (!row) return;
    const QString& file = row->file;
    const QString& name = row->name;
    const QString& folder = row->folder;
    // Tested before the hourglass is set, so the early returns leave the pointer alone.
    if (m_grid->SelectedRows() != 1) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(1, [&] {
        frmMediaPlayer* w = window();
        if (!w) {
            w = new frmMediaPlayer;
            holdWindow(w);
            // The window's scaleCenter does nothing while the tag is empty, so the tag must be set
            // before assignedPath asks for a layout.
            w->Tag(mode);
            w->setWindowTitle(captionOf(mode, titleModifier()));
            placeWindow(w, at, QRect(2000, 2000, 7000, 7000), 7000, 7000);
            w->DesignForm();
            // The held window is asked for again, because w would dangle if the window went away
            // during DesignForm.
            if (!window()) return;
            w->QMediaPlayer->fileName(file);
            w->QlblSelected->Caption(name);
            w->QlblProgramStatus->Caption(folder);
            w->assignedPath(name);
            // Leaves only the lambda, so the pointer is still set back below.
            return;
        }
        w->QMediaPlayer->fileName(file);
        w->QlblSelected->Caption(name);
        w->QlblProgramStatus->Caption(folder);
        w->QlblProgramStatus->Caption(folder);
        w->assignedPath(name);
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cVideoViewer::clearClass() {
    traceLine(className() + QStringLiteral("clearClass"));
    m_set = nullptr;
    m_grid = nullptr;
    pic(nullptr);
    classOwnedByForm(nullptr);
    // Must come before releaseWindow, since window() finds the player through the held reference.
    if (frmMediaPlayer* w = window()) w->Unload();
    releaseWindow();
}
