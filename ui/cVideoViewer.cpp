#include "ui/cVideoViewer.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "ui/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/MediaPlayerControl.h"
#include "ui/ScreenPointer.h"
#include "ui/frmMediaPlayer.h"

cVideoViewer::cVideoViewer() : RowViewer(QStringLiteral("cVideoViewer")) {}

cVideoViewer::~cVideoViewer() {
    if (m_window) m_window->Unload();
}

void cVideoViewer::processVideoItemClick() {
    const QString mode = QStringLiteral("Media Player");
    Proc p(className() + QStringLiteral("processVideoItemClick"));
    p.keys(m_ownedBy);
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    qint32 top = -1, left = -1;
    cascade(top, left, mode);
    if (!pointAtRow()) return;
    const QString file = rowFile();
    split.splitFullName(file);
    split.splitPath();
    const QString name = split.splitFullFileName();
    const QString folder = split.splitfullPathName();
    if (m_grid->SelectedRows() != 1) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    p.step(1, [&] {
        if (!m_window) {
            m_window = new frmMediaPlayer;
            m_window->Tag(mode);
            m_window->setWindowTitle(captionOf(mode));
            if (top > 0) Forms::Move(m_window, left + 500, top + 500, 7000, 7000);
            else Forms::Move(m_window, 2000, 2000, 7000, 7000);
            m_window->DesignForm();
            if (!m_window) return;
            m_window->QMediaPlayer->fileName(file);
            m_window->QlblSelected->Caption(name);
            m_window->QlblProgramStatus->Caption(folder);
            m_window->assignedPath(name);
            return;
        }
        m_window->QMediaPlayer->fileName(file);
        m_window->QlblSelected->Caption(name);
        m_window->QlblProgramStatus->Caption(folder);
        m_window->QlblProgramStatus->Caption(folder);
        m_window->assignedPath(name);
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cVideoViewer::clearClass() {
    traceLine(className() + QStringLiteral("clearClass"));
    m_set = nullptr;
    m_grid = nullptr;
    m_pic = nullptr;
    m_owner = nullptr;
    if (m_window) m_window->Unload();
    m_window = nullptr;
}
