/*
 * Builds the attributes panel from the main window's control arrays and lays it out. widgetsLoad
 * borrows the controls, gives them parents, captions and colours, and sets m_ready; widgetsSet
 * needs that flag and places everything for the current window size. Positions are chained: most
 * controls are placed from the edges of one placed earlier, so the order of the steps matters. The
 * three SplitBar handlers move a drag line while the mouse is down and resize the tree and the
 * grid on release.
 */
#include "panes/attributes/cAttributes.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace cAttributesLayoutParts {
// In twips, like the other numbers given to moveTw. The split bar and the drag line share this
// width.
constexpr int kSplitWidth = 90;

// A missing list, or a picture call that throws, gives an empty icon, so a button appears without
// its image and the loading step goes on.
QIcon attributeIcon(ImageList* list, const QString& key) {
    if (!list) return QIcon();
    try {
        return QIcon(list->picture(key));
    } catch (...) {
        return QIcon();
    }
}

// The show at the end is needed because setParent hides a widget.
void heading(AutoLabel* l, QWidget* parent, const QString& caption) {
    l->setParent(parent);
    l->Caption(caption);
    l->setBold(true);
    l->AutoSize(true);
    VbColor::setForeColor(l, Qt::red);
    l->show();
}

void labelIn(AutoLabel* l, QWidget* parent, const QString& caption, double points) {
    l->setParent(parent);
    l->Caption(caption);
    l->setPointSize(points);
    l->show();
}

// Without session options the panel falls back to black text on white.
QColor sessionColour(bool background) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    if (!o) return background ? QColor(Qt::white) : QColor(Qt::black);
    return VbColor::toColor(background ? o->backgroundRGB() : o->standardTextColor());
}

QString setting(const QString& name, const QString& fallback) {
    cCommon* common = ProcessContext::common();
    return common ? common->RegDB_GetValue(name, fallback) : fallback;
}

// A selection by code is not the user's: the listing it would start is the dispatcher's.
void selectQuietly(FolderTreeView* tree, const QString& folder) {
    if (!tree || folder.isEmpty()) return;
    // Blocks the tree's signals until the function returns, so the selection is not reported as a
    // click.
    const QSignalBlocker quiet(tree);
    tree->selectFolder(folder);
}

// Measures inside the frame, where child controls lie; a missing widget counts as 0.
int innerHeightTw(const QWidget* w) { return w ? pixelsToTwips(w->contentsRect().height()) : 0; }
int innerWidthTw(const QWidget* w) { return w ? pixelsToTwips(w->contentsRect().width()) : 0; }
}
using namespace cAttributesLayoutParts;

// Borrows and prepares the controls in numbered steps. The flag parameter is not used: the choice
// comes from the "UseNovell" setting in the first step. Sizes that depend on the window are left
// to widgetsSet.
void cAttributes::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(trace(QStringLiteral("widgetsLoad:")) + whoCalled);
    FormHost* h = host();
    if (!h) return;
    p.step(1, [&] {
        // Spaces and letter case do not matter, so " true " counts as on; any text other than
        // "True" is off.
        m_useNovell = setting(QStringLiteral("UseNovell"), QStringLiteral("False")).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    });
    // Stays on through loading; widgetsSet switches it off in its last step.
    p.step(2, [&] { h->allowNoMenuClick(true); });
    p.step(3, [&] {
        ControlTag::setTag(h->QWinBottom, QString());
        ControlTag::setTag(h->QmenuPic, QString());
        if (h->QWinChild) h->QWinChild->hide();
    });
    // The later steps use these pointers without testing them, so a failure here returns before
    // m_ready is set and widgetsSet then does nothing.
    if (!p.step(4, [&] {
            // The control arrays are loaded by numbers from 1, while the panel's own arrays count
            // from 0: label 1 goes into m_labels[0], button 3 into m_buttons[2].
            m_labels[0] = h->LabelCtl.load(1);
            m_grid = h->Grid.load(1);
            m_picture = h->ImageCtl.load(1);
            m_splitBar = h->SplitBar.load(1);
            m_dragLine = h->DragLine.load(1);
            for (int i = 0; i < 3; ++i) m_buttons[size_t(i)] = h->CommandCtl.load(i + 1);
            m_tree = h->ex.load(1);
            for (int i = 0; i < 12; ++i) m_opts[size_t(i)] = h->Opt.load(i + 1);
            for (int i = 0; i < 4; ++i) m_checks[size_t(i)] = h->CheckCtl.load(i + 1);
            m_scopeFrame = h->pic.load(1);
            m_attrFrame = h->pic.load(2);
            m_work = h->pic.load(3);
            for (int i = 1; i < 4; ++i) m_labels[size_t(i)] = h->LabelCtl.load(i + 1);
            // The pic elements are shared out by number: 1 is the scope frame, 2 the attributes
            // frame, 3 the work area, 4 to 7 the On/Off holders and 8 the progress frame.
            for (int i = 0; i < 4; ++i) m_holders[size_t(i)] = h->pic.load(i + 4);
            m_progress = h->pic.load(8);
            for (int i = 4; i < 9; ++i) m_labels[size_t(i)] = h->LabelCtl.load(i + 1);
            m_panel = h->QWinChild;
        }))
        return;
    p.step(5, [&] {
        if (m_panel && h->Qmatte) m_panel->setParent(h->Qmatte);
        m_work->setParent(m_panel);
        m_labels[0]->setParent(m_panel);
        // The split bar and drag line are children of the work area, as the tree and grid become
        // below, so their positions can be compared directly.
        m_splitBar->setParent(m_work);
        m_dragLine->setParent(m_work);
        for (int i = 4; i < 9; ++i) m_labels[size_t(i)]->setParent(m_progress);
    });
    p.step(6, [&] {
        AutoLabel* title = m_labels[0];
        title->setBold(true);
        title->setPointSize(14);
        title->setBorderStyle(0);
        moveTw(title, leftTw(title), topTw(title), widthTw(title), 400);
        title->AutoSize(true);
        VbColor::setForeColor(title, QColor(255, 0, 0));
        title->Caption(QStringLiteral("Manage File Attributes"));
    });
    p.step(7, [&] {
        m_tree->setCheckBoxes(false);
        if (const cSessionOptions* o = ProcessContext::sessionOptions()) selectQuietly(m_tree, o->defaultFolderPath());
        m_tree->setParent(m_work);
    });
    p.step(8, [&] {
        // l[0] to l[4] stand for m_labels[4] to m_labels[8]: the title, two fixed captions, and
        // the two empty labels that stand beside them.
        AutoLabel** l = &m_labels[4];
        labelIn(l[0], m_progress, QStringLiteral("Attribute Change Progress"), 14);
        moveTw(l[0], 75, 75, 5000, 400);
        labelIn(l[1], m_progress, QStringLiteral("Files Changed: "), 10);
        moveTw(l[1], 75, topTw(l[0]) + heightTw(l[0]), 1700, 300);
        labelIn(l[2], m_progress, QStringLiteral("File: "), 10);
        moveTw(l[2], 75, topTw(l[1]) + heightTw(l[1]), 700, 300);
        labelIn(l[3], m_progress, QString(), 10);
        // Placed at the right edge of the caption on the same line: 75 + 1700 puts this one at
        // about 1775, and the one below at about 75 + 700 = 775.
        moveTw(l[3], leftTw(l[1]) + widthTw(l[1]), topTw(l[1]), 1700, 300);
        labelIn(l[4], m_progress, QString(), 10);
        moveTw(l[4], leftTw(l[2]) + widthTw(l[2]), topTw(l[2]), 1700);
        // Wraps and grows in height, so a long text is not cut at the label's width.
        l[4]->WordWrap(true);
        l[4]->AutoSize(true);
    });
    p.step(9, [&] {
        m_scopeFrame->setParent(m_panel);
        m_attrFrame->setParent(m_panel);
    });
    p.step(10, [&] {
        // Button 0 closes, 1 opens the notes and 2 commits. The close button gets its caption in
        // widgetsSet.
        QPushButton* close = m_buttons[0];
        close->setParent(m_panel);
        close->setIcon(attributeIcon(h->QiconImages16, QStringLiteral("redx")));
        close->show();
        QPushButton* commit = m_buttons[2];
        commit->setText(QStringLiteral("Commit Changes"));
        commit->setIcon(attributeIcon(h->QiconImages16, QStringLiteral("greencheck")));
        commit->setParent(m_panel);
        commit->show();
        QPushButton* notes = m_buttons[1];
        notes->setParent(m_panel);
        notes->setText(QStringLiteral("        Attribute Notes"));
        notes->setIcon(attributeIcon(h->QiconImages24, QStringLiteral("bluehelp")));
        notes->show();
    });
    p.step(11, [&] {
        // One title fewer than columns: the last column has none until the listing names them.
        const ColumnList titles = ColumnList::placeholderFiles().netwareOwners(m_useNovell).ntOwner();
        m_grid->FlexDataSource(nullptr);
        m_grid->Cols(titles.count() + 1);
        VbColor::setBackColor(m_grid, sessionColour(true));
        VbColor::setForeColor(m_grid, sessionColour(false));
        // Emptied first so that the added title line becomes row 0; it can be fixed as a header
        // only once it exists.
        m_grid->Rows(0);
        m_grid->AddItem(titles.headerRow());
        m_grid->FixedRows(1);
        m_grid->AutoSize(0, m_grid->Cols() - 1);
        m_grid->setParent(m_work);
        m_grid->show();
    });
    p.step(12, [&] {
        heading(m_labels[1], m_scopeFrame, QStringLiteral("Scope"));
        moveTw(m_labels[1], 370, 60);
        heading(m_labels[2], m_scopeFrame, QStringLiteral("View Only"));
        // Just the left edge is set here. The top follows in step 17, when the option above it has
        // been placed.
        moveTw(m_labels[2], 370, topTw(m_labels[2]));
        heading(m_labels[3], m_attrFrame, QStringLiteral("Current Attributes"));
        moveTw(m_labels[3], 370, 60);
    });
    p.step(13, [&] {
        // Groups follow the containers: the scopes share one frame, each On/Off pair its holder.
        for (int i = 0; i < 4; ++i) m_opts[size_t(i)]->setParent(m_scopeFrame);
        for (int i = 0; i < 4; ++i) {
            m_checks[size_t(i)]->setParent(m_attrFrame);
            m_holders[size_t(i)]->setParent(m_attrFrame);
        }
        // One row per attribute in the order of the check boxes, holding the numbers of its On and
        // Off options. The numbers count from 1, hence the - 1 below: for attribute 1, option 5 is
        // m_opts[4] and goes into m_holders[1].
        static constexpr int onOff[4][2] = {{11, 12}, {5, 6}, {7, 8}, {9, 10}};
        for (int a = 0; a < 4; ++a)
            for (int k = 0; k < 2; ++k) m_opts[size_t(onOff[a][k] - 1)]->setParent(m_holders[size_t(a)]);
        // Comes after the options have their final parents, because radio buttons exclude one
        // another within the same parent. The panel starts in examination mode.
        chooseOption(4);
    });
    p.step(14, [&] {
        m_picture->setParent(m_panel);
        moveTw(m_picture, 100, 600);
        if (cResource* res = ProcessContext::res()) {
            // The picture passes through a file: it is written out, loaded into the pixmap and
            // removed again. The pixmap keeps its own copy of the image, so the file is not needed
            // afterwards.
            res->resourceMakeFile(QStringLiteral("attributeimage"));
            const QString file = cResource::resourceFilePath();
            if (QFile::exists(file)) {
                const QPixmap picture(file);
                m_picture->setPicture(picture);
                // A picture that failed to load has size 0 by 0 and would shrink the control to
                // nothing.
                if (!picture.isNull()) m_picture->resize(picture.size());
                DoEvents();
                res->resourceKillFile();
            }
        }
        m_picture->show();
    });
    p.step(15, [&] {
        // Qt takes a single ampersand in a button's text as the mark of a shortcut key, so a
        // visible one is written twice.
        static const char* const scopes[] = {"Selected Files", "Current Folder", "Current Folder && Sub-Folders", "Examination Mode"};
        // The stored caption keeps the doubled ampersand; it shows as one.
        for (int i = 0; i < 4; ++i) {
            m_opts[size_t(i)]->setText(QString::fromLatin1(scopes[i]));
            m_opts[size_t(i)]->setProperty("Caption", QString::fromLatin1(scopes[i]));
        }
        // The same order as the holders and the rows of onOff; changing one means changing the
        // others.
        static const char* const boxes[] = {"Read Only", "Archive", "System", "Hidden"};
        for (int i = 0; i < 4; ++i) m_checks[size_t(i)]->setText(QString::fromLatin1(boxes[i]));
    });
    p.step(16, [&] {
        QRadioButton** o = m_opts.data();
        // As wide as the other scopes: the template's width cuts "Selected Files" short.
        moveTw(o[0], 75, 300, 2500);
        // Each option is placed from the real height of the one above. With options 300 high the
        // tops would be 300, 690, 1080 and 1680; the wider gap of 300 before the last makes room
        // for the "View Only" heading.
        moveTw(o[1], 75, topTw(o[0]) + heightTw(o[0]) + 90, 2500);
        moveTw(o[2], 75, topTw(o[1]) + heightTw(o[1]) + 90, 2500);
        moveTw(o[3], 75, topTw(o[2]) + heightTw(o[2]) + 300, 2500);
        for (int i = 0; i < 4; ++i) o[i]->show();
        for (int i = 0; i < 4; ++i) {
            QCheckBox* c = m_checks[size_t(i)];
            // The first box starts at 300, level with the first scope; the others follow 90 below
            // the box before.
            const int top = i == 0 ? 300 : topTw(m_checks[size_t(i - 1)]) + heightTw(m_checks[size_t(i - 1)]) + 90;
            moveTw(c, 75, top, 1350);
            c->show();
            // The holder takes the top and height of its check box, so the On/Off pair stands on
            // the same line.
            moveTw(m_holders[size_t(i)], 1400, topTw(c), 1400, heightTw(c));
        }
    });
    // Needs the third option in its final place. With that option at 1080 and 300 high, the
    // heading starts at 1455, leaving 225 before "Examination Mode" at 1680.
    p.step(17, [&] { moveTw(m_labels[2], leftTw(m_labels[2]), topTw(m_opts[2]) + heightTw(m_opts[2]) + 75); });
    p.step(18, [&] {
        static constexpr int onOff[4][2] = {{11, 12}, {5, 6}, {7, 8}, {9, 10}};
        for (const auto& pair : onOff) {
            QRadioButton* on = m_opts[size_t(pair[0] - 1)];
            QRadioButton* off = m_opts[size_t(pair[1] - 1)];
            on->setText(QStringLiteral("On"));
            // Measured inside the holder: On takes 0 to 700 and Off 700 to 1400, which is the
            // holder's full width.
            moveTw(on, 0, 0, 700);
            off->setText(QStringLiteral("Off"));
            moveTw(off, 700, 0, 700);
            on->show();
            off->show();
        }
    });
    p.step(19, [&] {
        m_progress->setBorderStyle(1);
        m_progress->setBackColor(sessionColour(true));
        m_progress->setParent(m_panel);
        // Stays hidden through loading and layout; widgetsSet gives it a place but does not show
        // it.
        m_progress->hide();
    });
    // Disabling the frame also disables what lies in it, so the check boxes and their On/Off
    // options cannot be used when the panel opens.
    p.step(20, [&] { m_attrFrame->setEnabled(false); });
    p.step(21, [&] { h->hideShowGoldButtons(true); });
    // Reached when the controls were obtained, even if a later step failed; the early returns
    // above leave it false.
    m_ready = true;
}

// Places the loaded controls for the present window size. It reads the sizes afresh, so it can be
// called again after the window changes.
void cAttributes::widgetsSet() {
    if (AppState::exitFlag || !m_ready) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    FormHost* h = host();
    if (!h || !m_panel) return;
    p.step(2, [&] {
        ControlTag::setTag(h->QmenuPic, QString());
        ControlTag::setTag(h->QWinBottom, QString());
        // Comes before the steps that read the panel's inner size, so they measure it as
        // sizeMiddle leaves it.
        h->sizeMiddle(trace(QStringLiteral("widgetsSet")));
    });
    p.step(3, [&] {
        moveTw(m_labels[0], 3200, 100, 11000);
        m_labels[0]->show();
    });
    p.step(4, [&] {
        const int w = 8000, hgt = 1500;
        // Centres the progress frame. In a panel of 12000 by 7500 it lands at (12000 - 8000) / 2 =
        // 2000 and (7500 - 1500) / 2 = 3000; in a panel smaller than the frame it starts at 0.
        moveTw(m_progress, std::max(0, (innerWidthTw(m_panel) - w) / 2), std::max(0, (innerHeightTw(m_panel) - hgt) / 2), w, hgt);
    });
    p.step(5, [&] {
        const int top = topTw(m_labels[0]) + heightTw(m_labels[0]) + 200;
        // Designed 10000 wide for the screens of its day; on a wider one the files' dates would
        // lie past the grid's edge while the panel stands half empty: it reaches to 100 short of
        // the panel's right edge.
        const int width = std::max(10000, innerWidthTw(m_panel) - 3200 - 100);
        // An inner width of 20000 gives 16700, while 12000 would give 8700 and so stays at 10000.
        // The 2200 kept free below hold the frames: a gap of 100, their height of 2000 and 100 to
        // spare.
        moveTw(m_work, 3200, top, width, std::max(0, innerHeightTw(m_panel) - top - 2200));
        m_work->show();
        m_picture->show();
    });
    p.step(6, [&] {
        // Hangs from the lower left corner of the work area, so the work area must be placed
        // first.
        moveTw(m_scopeFrame, leftTw(m_work), topTw(m_work) + heightTw(m_work) + 100, 2900, 2000);
        m_scopeFrame->setBorderStyle(1);
        m_scopeFrame->show();
    });
    p.step(7, [&] {
        moveTw(m_tree, 0, 0, 3000, innerHeightTw(m_work));
        // Selects the folder from the settings, or "/" when none is stored, again without the tree
        // reporting it.
        selectQuietly(m_tree, setting(QStringLiteral("DefaultFolderPath"), QStringLiteral("/")));
        m_tree->show();
    });
    p.step(8, [&] {
        // The bar stands at the tree's right edge: a tree 3000 wide puts it at 3000 and the grid
        // at 3090.
        moveTw(m_splitBar, widthTw(m_tree), 0, kSplitWidth, innerHeightTw(m_work));
        VbColor::setBackColor(m_splitBar, sessionColour(true));
        m_splitBar->setCursor(Qt::SizeHorCursor);
        m_splitBar->show();
    });
    p.step(9, [&] {
        moveTw(m_dragLine, leftTw(m_splitBar), topTw(m_splitBar), kSplitWidth, heightTw(m_splitBar));
        VbColor::setBackColor(m_dragLine, sessionColour(true));
        m_dragLine->hide();
        // Raised so that it is drawn over the tree and the grid once a drag shows it.
        m_dragLine->raise();
    });
    p.step(10, [&] {
        // The grid takes what is left: in a work area 16700 wide inside, 16700 - 3000 - 90 =
        // 13610. It never goes below 0.
        moveTw(m_grid, leftTw(m_splitBar) + kSplitWidth, topTw(m_splitBar),
               std::max(0, innerWidthTw(m_work) - widthTw(m_tree) - kSplitWidth), innerHeightTw(m_work));
        m_grid->show();
    });
    p.step(11, [&] {
        // Takes its top and height from the scope frame, so the two stay level.
        moveTw(m_attrFrame, leftTw(m_scopeFrame) + widthTw(m_scopeFrame) + 90, topTw(m_scopeFrame), 3000, heightTw(m_scopeFrame));
        m_attrFrame->setBorderStyle(1);
        m_attrFrame->show();
        m_work->show();
    });
    p.step(12, [&] {
        // The row continues from the frame's right edge. With the work area at 3200, the
        // attributes frame is at about 6190, this button at 9690 and the close button at 11390.
        moveTw(m_buttons[2], leftTw(m_attrFrame) + widthTw(m_attrFrame) + 500, topTw(m_attrFrame) + 500, 1200, 1000);
    });
    p.step(13, [&] {
        QPushButton* close = m_buttons[0];
        moveTw(close, leftTw(m_buttons[2]) + widthTw(m_buttons[2]) + 500, topTw(m_buttons[2]), 1200, 1000);
        close->setText(QStringLiteral("Close Manage Attributes"));
    });
    p.step(14, [&] {
        moveTw(m_buttons[1], 7000, 100, 2200, 500);
        m_buttons[1]->show();
    });
    p.step(15, [&] {
        m_panel->show();
        m_panel->update();
    });
    p.step(16, [&] { m_grid->AutoSize(0, m_grid->Cols() - 1); });
    p.step(17, [&] {
        // With just the header row there is no file whose attributes could be shown.
        if (m_grid->Rows() <= 1) return;
        // Refreshed from the current row; it becomes empty when the header is the current row.
        m_currentFile = rowFile();
        SetExistingAttributes(trace(QStringLiteral("widgetsSet")));
    });
    p.step(18, [&] {
        // Ends what widgetsLoad switched on, now that the controls are in place.
        h->allowNoMenuClick(false);
        h->hideShowGoldButtons(true);
        ScreenPointer::set(ScreenPointer::Shape::Default);
    });
}

// Starts a drag. Just the line moves until the button is released, so the tree and the grid are
// not laid out again at every mouse movement.
void cAttributes::SplitBar_MouseDown(double x) {
    if (!m_splitBar || !m_dragLine || !m_grid) return;
    m_dragging = true;
    m_dragLine->show();
    m_dragLine->raise();
    // x counts from the bar's own left edge, so the bar's position is added to get a place in the
    // work area.
    moveTw(m_dragLine, leftTw(m_splitBar) + int(x), topTw(m_dragLine), kSplitWidth, heightTw(m_grid));
}

void cAttributes::SplitBar_MouseMove(double x) {
    if (!m_dragging || !m_splitBar || !m_dragLine) return;
    // With the bar at 3000 and an inner width of 16700, x = -2950 gives 50, which is under 90, so
    // the line returns to 3000. x = 13650 gives 16650, past the limit of 16610, so the line stops
    // at 16610.
    const int at = leftTw(m_splitBar) + int(x);
    const int inner = innerWidthTw(m_work);
    // Too near the left edge: back to the bar itself; too near the right: short of the edge.
    const int left = at < kSplitWidth ? leftTw(m_splitBar) : at > inner - kSplitWidth ? inner - kSplitWidth : at;
    moveTw(m_dragLine, left, topTw(m_dragLine));
}

void cAttributes::SplitBar_MouseUp() {
    if (m_splitBar && m_dragLine && m_tree && m_grid && m_work) {
        // The line's last position is the result of the drag, so it is read before anything is
        // moved.
        const int left = leftTw(m_dragLine);
        m_splitBar->setCursor(Qt::SizeHorCursor);
        moveTw(m_splitBar, left, topTw(m_splitBar));
        // The tree starts at the left edge of the work area, so the bar's new position is also its
        // width. Dropped at 4000, the tree is 4000 wide and the grid starts at 4090 with 16700 -
        // 4090 = 12610.
        moveTw(m_tree, leftTw(m_tree), topTw(m_tree), left);
        const int rest = innerWidthTw(m_work) - (left + kSplitWidth);
        // With no room left the grid keeps a width of 10 and does not get a negative one.
        moveTw(m_grid, left + kSplitWidth, topTw(m_tree), rest > 0 ? rest : 10);
        m_dragLine->hide();
        m_grid->update();
        if (m_tree->isVisible()) m_tree->setFocus();
    }
    // Outside the test above, so the drag ends even when one of the controls is gone.
    m_dragging = false;
}
