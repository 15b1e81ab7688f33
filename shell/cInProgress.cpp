/*
 * Shows a running search with progress bars, counters, a status list, an animation and buttons to
 * stop, pause or go on with the results so far. widgetsLoad takes the controls from the main
 * window, choosing the bars by the operation and the two archive switches; widgetsSet then stacks
 * them from the top down by their measured sizes, and clearClass gives them up. In between, the
 * search hands in its figures through applyStatus and the progress setters. Positions and sizes
 * are in twips.
 */
#include "shell/cInProgress.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "ui/controls/Twips.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "shell/ProcessObjects.h"
#include "shell/SearchMusic.h"
#include "shell/SettingFlags.h"
#include "ui/cMenu.h"
#include "shell/frmMain.h"
#include "ui/controls/AnimatedPicture.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/VbColor.h"
#include <QImage>
#include <QListWidget>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include "core/ProcessContext.h"

namespace cInProgressDetail {
// The caption on the pause button is itself the pause state: pauseOrResume compares the button's
// text with these two, so a changed caption anywhere else would change the state too.
constexpr const char* kPause = "Pause Activity";
constexpr const char* kResume = "Resume Activity";

// The 16-pixel picture of a key in the icon strip (square pictures side by side, keys in the
// strip's "Keys" text); empty when the strip or the key is missing.
QIcon stripIcon(const QString& key) {
    QImage strip;
    try {
        // Data that does not decode and an AppError from the resource call both end in an empty
        // icon, so the button merely goes without a picture.
        if (!strip.loadFromData(cResource::customResource(QStringLiteral("ICONS16")))) return QIcon();
    } catch (const AppError&) {
        return QIcon();
    }
    const QStringList keys = strip.text(QStringLiteral("Keys")).split(QLatin1Char('\n'));
    const int i = static_cast<int>(keys.indexOf(key));
    if (i < 0) return QIcon();
    // The strip's height is the side of one picture: with a height of 16 the third key (i = 2) is
    // cut out at x = 32.
    const int side = strip.height();
    return QIcon(QPixmap::fromImage(strip.copy(i * side, 0, side, side)));
}

// Rounds to a whole number, halves to the even number.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void setLabel(AutoLabel* l, int left, int top, int width, int height) { moveTw(l, left, top, width, height); }
// Left, top, width and height in twips, the unit moveTw takes, so the layout sums need no
// conversion.
int L(const QWidget* w) { return leftTw(w); }
int T(const QWidget* w) { return topTw(w); }
int W(const QWidget* w) { return widthTw(w); }
int H(const QWidget* w) { return heightTw(w); }

// Every error of the statement is passed over.
void ignoringErrors(const std::function<void()>& fn) {
    // Used by progress setters, so that an exception from a display update does not reach the
    // search that called them.
    try {
        fn();
    } catch (...) {
    }
}

// Error 91 with the class name as its source, for calls that need a control before widgetsLoad has
// fetched it or after clearClass has dropped it.
AppError notSet(const QString& source) {
    return AppError::of(91, source);
}
}
using namespace cInProgressDetail;

cInProgress::cInProgress() : cFunctionObject(QStringLiteral("cInProgress"), InstanciationLine) {
    // Every top menu group but the last ("Help") is hidden while the search runs.
    frmMain* m = frmMain::instance();
    cMenu* menu = ProcessObjects::instance().menu.get();
    if (!m || !menu) return;
    // With 6 groups g runs from 0 to 4 and group 5 stays. The size is cast to int before the
    // subtraction, so an empty list gives -2 and no pass, where an unsigned size would wrap to a
    // huge number.
    for (int g = 0; g <= static_cast<int>(m->Qmenu1.size()) - 2; ++g) menu->showHideMenus(g, false);
}

cInProgress::~cInProgress() = default;

QString cInProgress::barCaption(const QProgressBar* bar) { return bar ? bar->property("Caption").toString() : QString(); }

void cInProgress::setBarCaption(QProgressBar* bar, const QString& caption) {
    // The caption as given is kept in this property, from which barCaption reads it back; the
    // bar's format gets a copy with the percent signs doubled.
    bar->setProperty("Caption", caption);
    QString drawn = caption;
    bar->setFormat(drawn.replace(QLatin1Char('%'), QStringLiteral("%%")));
    bar->setTextVisible(true);
}

// A limit of 0 becomes 1; a negative one is passed on. The value is not reset, except that a
// value the new range no longer holds, which the bar drops, becomes the minimum: a bar without a
// value draws no caption.
void cInProgress::setLimits(QProgressBar* bar, qint32 limit) {
    if (!bar) return;
    // A range of 0 to 0 would turn a QProgressBar into a busy indicator, which the 1 avoids.
    bar->setMaximum(limit == 0 ? 1 : limit);
    bar->setMinimum(0);
    if (bar->value() < bar->minimum()) bar->setValue(bar->minimum());
}

bool cInProgress::musicWanted() const { return SettingFlags::isTrue(QStringLiteral("Music")); }

void cInProgress::currentFunction(const QString& function) {
    // Recorded before the check, so the name is kept even when the missing button raises error 91.
    m_currentFunction = function;
    if (!m_continue) throw notSet(className());
    // The comparison is exact in case: "SHOW" enables the button, and another name, such as
    // "Show", disables it.
    m_continue->setEnabled(function == QLatin1String("SHOW"));
}

void cInProgress::applyStatus(QString& statusText, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) {
    Proc p(className() + QStringLiteral("applyStatus=>") + statusText, ErrorPreset{false, false, false, true, false});
    p.step(1, [&] {
        // The counters are loaded together in widgetsLoad, so testing the first count answers for
        // the next one as well.
        if (!m_statusList || !m_counters[2]) throw notSet(className());
        if (!statusText.isEmpty() && statusText != m_lastStatus) {
            // On Linux the walk reports "folder/*" where the forms reported "folder\*".
            statusText.remove(QStringLiteral("\\*"));
            statusText.remove(QStringLiteral("/*"));
            addStatusLine(statusText);
            selectLastStatusLine(m_statusList);
            m_lastStatus = statusText;
        }
        // A figure of 0 or less means nothing new, and the count already shown stays.
        if (examined > 0) m_counters[2]->setCaption(Format::thousands(examined));
        if (found > 0) m_counters[3]->setCaption(Format::thousands(found));
        if (zipExamined > 0 && m_counters[6]) m_counters[6]->setCaption(Format::thousands(zipExamined));
        // Redrawn at multiples of 25 only: after 25 the label still reads 25 at 49 and changes at
        // 50.
        if (zipFound > 0 && zipFound % 25 == 0 && m_counters[7]) m_counters[7]->setCaption(Format::thousands(zipFound));
    });
}

void cInProgress::addStatusLine(const QString& text) {
    // Constructing the item with the list as its parent appends it and makes the list its owner.
    auto* item = new QListWidgetItem(text, m_statusList);
    // The line keeps the size its text asks for once: without it every layout pass of the list
    // measures every line's text again, which grows with the lines a long search adds.
    m_statusList->ensurePolished();
    // The list is polished first, so that the measured size rests on its final font and style.
    item->setSizeHint(m_statusList->sizeHintForIndex(m_statusList->indexFromItem(item)));
}

void cInProgress::selectLastStatusLine(QListWidget* list) {
    // On screen, making a line current lays the whole list out again, once a line for a walk
    // that adds one a folder; nothing is drawn before the next pass of the message loop, so the
    // last line is made current then, once for all the lines added meanwhile.
    static const char* const kQueued = "kavrixLastLineQueued";
    // A list that is not on screen gets its current row at once, without the queue.
    if (!list->isVisible()) {
        list->setCurrentRow(list->count() - 1);
        return;
    }
    // The flag is a property of the list itself, so it belongs to that one list and ends with it.
    // While it is set, a call is already waiting and will cover this line too.
    if (list->property(kQueued).toBool()) return;
    list->setProperty(kQueued, true);
    // The list is the timer's context object, so Qt drops the call if the list is destroyed first.
    // The row is counted when the call runs: three lines added meanwhile cause one move, to the
    // third.
    QTimer::singleShot(0, list, [list] {
        list->setProperty(kQueued, false);
        list->setCurrentRow(list->count() - 1);
    });
}

void cInProgress::setDupProgressLimits(qint32 limit) { setLimits(m_dupBar, limit); }

void cInProgress::setDupProgressValue(qint32 value, const QString& text) {
    if (!m_dupBar) return;
    // The same test as value <= maximum. With a maximum of 10, a value of 10 is taken and 11
    // leaves the bar where it stands; the caption changes in both cases.
    if (m_dupBar->maximum() - value > -1) m_dupBar->setValue(value);
    setBarCaption(m_dupBar, text);
}

void cInProgress::setProgressLimits(qint32 limit) {
    Proc p(className() + QStringLiteral("setProgressLimits"), ErrorPreset::quiet());
    p.step(1, [&] { setLimits(m_mainBar, limit); });
}

void cInProgress::setProgressText(const QString& text) {
    ignoringErrors([&] {
        if (m_mainBar) setBarCaption(m_mainBar, text);
    });
}

// Takes the work left, not the work done: with a maximum of 200 and 50 still to do, the bar stands
// at 150.
void cInProgress::setProgressValue(qint32 stillToDo) {
    traceLine(className() + QStringLiteral("setProgressValue") + QString::number(stillToDo));
    ignoringErrors([&] {
        if (!m_mainBar) return;
        const qint32 max = m_mainBar->maximum();
        m_mainBar->setValue(max - stillToDo > 0 ? max - stillToDo : max);
    });
}

void cInProgress::setZipFileProgressLimits(qint32 limit) {
    ignoringErrors([&] { setLimits(m_fileBar, limit); });
}

void cInProgress::setZipFileProgressValue(qint32 percentage, const QString& text) {
    if (!m_fileBar) return;
    // Percentages from 1 to 99 are shown with the caller's text. Other values, 0 and 100 among
    // them, put the bar at 0 with the fixed text instead.
    if (percentage >= 1 && percentage <= 99) {
        m_fileBar->setValue(percentage);
        setBarCaption(m_fileBar, text);
    } else {
        setBarCaption(m_fileBar, QStringLiteral("Extracting Files Are Too Small to Monitor"));
        m_fileBar->setValue(0);
    }
}

// Called only while archives are read; a search without the compressed bar reports the missing
// bar to its caller.
void cInProgress::setZipProgressLimits(qint32 limit) {
    if (!m_zipBar) throw notSet(className());
    setLimits(m_zipBar, limit);
}

void cInProgress::setZipProgressValue(qint32 value, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) {
    if (m_zipBar && m_zipBar->maximum() - value > -1) m_zipBar->setValue(value);
    // applyStatus takes its text by reference, hence the named string; being empty, it leaves the
    // status list untouched.
    QString empty;
    applyStatus(empty, examined, found, zipExamined, zipFound);
}

// The two archive switches, m_searchingInZips and m_textSearchingZips, must be set before this
// call, because they decide which bars are fetched. A step that fails returns before m_loaded is
// set.
void cInProgress::widgetsLoad(const QString& whoCalled, bool) {
    Proc p(className() + QStringLiteral("widgetsLoad") + whoCalled);
    frmMain* m = frmMain::instance();
    if (!m) return;
    const Operation op = m->currentOperation();
    const cSessionOptions* options = ProcessContext::sessionOptions();
    auto bold = [](QWidget* w, double points = 0) {
        QFont f = w->font();
        f.setBold(true);
        if (points > 0) f.setPointSizeF(points);
        w->setFont(f);
    };
    // The container stays hidden while it is filled; the last step of widgetsSet shows it.
    if (!p.step(1, [&] { m->QWinChild->hide(); })) return;
    if (!p.step(2, [&] {
            m_container = m->QWinChild;
            m_mainBar = m->ProgressBar.load(1);
            m_statusList = m->ListCtl.load(1);
            m_logo = m->pic.load(1);
            m_animation = m->AniGIF.load(1);
            m_stop = m->CommandCtl.load(1);
            m_continue = m->CommandCtl.load(2);
            m_pause = m->CommandCtl.load(3);
            m_stopMusic = m->CommandCtl.load(4);
            m_heading = m->LabelCtl.load(1);
            // Labels 2 to 9 become counters 0 to 7, as label 1 is the heading. Counters 0 and 1
            // are captions with their counts in 2 and 3; 4 and 5 are the archive captions with
            // their counts in 6 and 7.
            for (int i = 0; i < 8; ++i) m_counters[static_cast<size_t>(i)] = m->LabelCtl.load(2 + i);
            // The file bar needs both switches. A bar that is not fetched here stays null, which
            // later code takes as "not in use".
            if (m_searchingInZips) {
                m_zipBar = m->ProgressBar.load(2);
                if (m_textSearchingZips) m_fileBar = m->ProgressBar.load(3);
            }
            if (traitsOf(op).duplicate) m_dupBar = m->ProgressBar.load(4);
            // A new bar holds no value yet, and a bar without a value draws no caption.
            for (QProgressBar* bar : {m_mainBar.data(), m_zipBar.data(), m_fileBar.data(), m_dupBar.data()})
                if (bar) bar->setValue(bar->minimum());
        }))
        return;
    if (!p.step(3, [&] {
            m_container->setParent(m->Qmatte);
            m_container->setBackColor(VbColor::toColor(VbColor::kWindowBackground));
        }))
        return;
    if (!p.step(4, [&] {
            // The buttons live on QWinBottom, not in the container, so their positions in
            // widgetsSet count from that bar's corner.
            for (QPushButton* b : {m_stop.data(), m_pause.data(), m_continue.data(), m_stopMusic.data()}) {
                b->setParent(m->QWinBottom);
                b->setEnabled(true);
            }
            m_stop->setText(QStringLiteral("        Stop This Operation"));
            m_stop->setIcon(stripIcon(QStringLiteral("redx")));
            m_pause->setText(QString::fromLatin1(kPause));
            m_continue->setText(QStringLiteral("Continue with Search Results Already Obtained"));
            m_continue->show();
            m_stopMusic->setText(QStringLiteral("Stop Music"));
        }))
        return;
    if (!p.step(5, [&] {
            if (ProcessContext::res()) m_logo->setPicture(ProcessContext::res()->resourceBMP(QStringLiteral("Logo")));
        }))
        return;
    if (!p.step(6, [&] {
            m_heading->setCaption(QStringLiteral("Search procedure is underway..."));
            m_heading->setBold(true);
            m_heading->setPointSize(18);
            m_heading->setAutoSize(true);
        }))
        return;
    if (!p.step(7, [&] {
            static const char* const kCaptions[] = {"Files Examined:", "Files Found:", nullptr, nullptr,
                                                    "In Compressed Files:", "Compressed Files Found:", nullptr, nullptr};
            for (size_t i = 0; i < 8; ++i) {
                AutoLabel* l = m_counters[i];
                // An entry without a caption marks a count: positions 2, 3, 6 and 7 start as a red
                // "0" set to the right, the others are black captions.
                const bool isCount = kCaptions[i] == nullptr;
                l->setBold(true);
                l->setPointSize(14);
                l->setBorderStyle(0);
                // With auto-size off, the height of 400 and the widths from layoutCounters hold
                // however long a number grows.
                l->setAutoSize(false);
                moveTw(l, leftTw(l), topTw(l), widthTw(l), 400);
                VbColor::setForeColor(l, isCount ? QColor(255, 0, 0) : QColor(0, 0, 0));
                if (isCount) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setCaption(isCount ? QStringLiteral("0") : QString::fromLatin1(kCaptions[i]));
            }
            // Has to follow the loop, which has just written "Files Found:" into the same label.
            if (traitsOf(op).foldersOnly) m_counters[1]->setCaption(QStringLiteral("Folders Found:"));
        }))
        return;
    if (!p.step(8, [&] {
            addStatusLine(QStringLiteral("Initialization"));
            if (options) {
                VbColor::setBackColor(m_statusList, VbColor::toColor(options->backgroundRGB()));
                VbColor::setForeColor(m_statusList, VbColor::toColor(options->standardTextColor()));
            }
        }))
        return;
    if (!p.step(9, [&] {
            if (!ProcessContext::res()) return;
            // The animation is loaded from a path, so the file made here must last until loadFile
            // has returned.
            ProcessContext::res()->resourceMakeFile(QStringLiteral("dogRuns"));
            m_animation->loadFile(cResource::resourceFilePath());
            ProcessContext::res()->resourceKillFile();
            if (!SettingFlags::isTrue(QStringLiteral("Animations"))) m_animation->startAnimation();
        }))
        return;
    if (!p.step(10, [&] {
            // Shown already here, because step 11 restores the state it finds: a bar still hidden
            // then would be hidden in the container as well.
            m_mainBar->show();
            setBarCaption(m_mainBar, traitsOf(op).foldersOnly ? QStringLiteral("Searching for Folders")
                                                           : QStringLiteral("Searching for Files"));
            bold(m_mainBar);
            if (m_dupBar) {
                m_dupBar->show();
                setBarCaption(m_dupBar, QStringLiteral("Duplicate Search Progress"));
                bold(m_dupBar);
            }
            if (m_zipBar) {
                // The width is set now because widgetsSet leaves this bar's size alone when the
                // window is no wider than the logo.
                moveTw(m_zipBar, leftTw(m_zipBar), topTw(m_zipBar), widthTw(m_logo) - 200);
                m_zipBar->show();
                setBarCaption(m_zipBar, QStringLiteral("Adding Content from Compressed Files"));
                bold(m_zipBar);
            }
            if (m_fileBar) {
                moveTw(m_fileBar, leftTw(m_fileBar), topTw(m_fileBar), widthTw(m_logo) - 200);
                m_fileBar->show();
                setBarCaption(m_fileBar, QStringLiteral("Un-zip of: "));
                bold(m_fileBar);
                // The file bar runs on percentages, so its limit is fixed at 100.
                setZipFileProgressLimits(100);
            }
        }))
        return;
    if (!p.step(11, [&] {
            QList<QWidget*> upper = {m_logo, m_heading, m_statusList, m_animation, m_mainBar};
            for (const auto& c : m_counters) upper.append(c);
            if (m_zipBar) upper.append(m_zipBar);
            if (m_fileBar) upper.append(m_fileBar);
            if (m_dupBar) upper.append(m_dupBar);
            for (QWidget* w : upper) {
                // Qt hides a widget when its parent is set, so the state is read before and put
                // back after. isHidden tells the widget's own state; isVisible would also be false
                // because of a hidden parent.
                const bool shown = !w->isHidden();
                w->setParent(m_container);
                w->setVisible(shown);
            }
        }))
        return;
    if (!p.step(12, [&] {
            // A height of 600 leaves 100 below the buttons, which widgetsSet puts at 100 with a
            // height of 400.
            moveTw(m->QWinBottom, leftTw(m->QWinBottom), topTw(m->QWinBottom),
                            widthTw(m->QWinBottom), 600);
            if (options) m->QWinBottom->setBackColor(VbColor::toColor(options->backgroundRGB()));
            m->QWinBottom->setBorderStyle(1);
            ControlTag::setTag(m->QWinBottom, QStringLiteral("SeeMe"));
        }))
        return;
    // The tune plays once; where no player can play it the search goes on in silence.
    if (!p.step(13, [&] {
            if (SettingFlags::isTrue(QStringLiteral("MUSIC")) && ProcessContext::res()) {
                // This file is not given up after the start, unlike the animation's. That happens
                // after the player is closed, in clearClass or with the Stop Music button.
                ProcessContext::res()->resourceMakeFile(QStringLiteral("MUSIC"));
                SearchMusic::play(cResource::musicFilePath());
            }
        }))
        return;
    m_loaded = true;
}

// The steps work downwards: logo, main bar, archive bars, duplicate bar, heading, counters, status
// list. Each of these takes its top from what was placed above it, so the steps cannot change
// places.
void cInProgress::widgetsSet() {
    if (AppState::exitFlag || !m_loaded) return;
    const QString trace = className() + QStringLiteral("widgetsSet");
    Proc p(trace, ErrorPreset::quiet());
    frmMain* m = frmMain::instance();
    if (!m) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    if (m->isMinimized()) return;
    const Operation op = m->currentOperation();
    // Shared by the steps below: w is the logo's width, swm the window's, swp and shp the inner
    // width and height of the container, and t the top of the next control. Steps 1 and 3 fill
    // them.
    int w = 0, swm = 0, swp = 0, shp = 0, t = 0;
    auto marker = [&](const QString& n) { traceLine(trace + QStringLiteral("Step") + n); };
    if (!p.step(0, [&] { m->sizeMiddle(trace); })) return;
    marker(QStringLiteral("1"));
    if (!p.step(1, [&] {
            // The lower bound of 350 keeps w - 200, the width of the bars, at 150 or more even
            // when the logo has no picture.
            w = std::max(roundEven(W(m_logo)), 350);
            swm = m->ScaleWidth();
            const QSize inner = m_container->innerSize();
            swp = pixelsToTwips(inner.width());
            shp = pixelsToTwips(inner.height());
            // In a container 12000 wide a logo of 8000 gets a left of 2000, and the bar below it
            // 2000 with a width of 7800. When the window is no wider than the logo, the logo goes
            // to the left edge and the bars stay where they are.
            const bool wide = swm > w;
            moveTw(m_logo, wide ? (swp - w) / 2 : 0, 250);
            m_logo->show();
            if (wide) moveTw(m_mainBar, (swp - w) / 2, T(m_logo) + H(m_logo) + 250, w - 200);
            m_mainBar->show();
        }))
        return;
    marker(QStringLiteral("2"));
    if (!p.step(2, [&] {
            const bool wide = swm > w;
            if (m_searchingInZips && m_zipBar) {
                if (wide) moveTw(m_zipBar, (swp - w) / 2, T(m_mainBar) + H(m_mainBar) + 75, w - 200);
                m_zipBar->show();
                if (m_textSearchingZips && m_fileBar) {
                    if (wide) moveTw(m_fileBar, (swp - w) / 2, T(m_zipBar) + H(m_zipBar) + 75, w - 200);
                    m_fileBar->show();
                }
            }
        }))
        return;
    marker(QStringLiteral("3"));
    if (!p.step(3, [&] {
            // The lowest bar in use decides where the next control begins: the file bar, else the
            // archive bar, else the main bar.
            const QProgressBar* lowest = m_searchingInZips && m_textSearchingZips && m_fileBar ? m_fileBar.data()
                                         : m_searchingInZips && m_zipBar                      ? m_zipBar.data()
                                                                                               : m_mainBar.data();
            t = T(lowest) + H(lowest) + 75;
            if (traitsOf(op).duplicate && m_dupBar) {
                if (swm > w) moveTw(m_dupBar, (swp - w) / 2, t, w - 200);
                // After the duplicate bar the gap is 250: a top of 3000 and a bar 300 high put the
                // heading at 3550.
                t = H(m_dupBar) + t + 250;
            }
        }))
        return;
    marker(QStringLiteral("4"));
    if (!p.step(4, [&] {
            moveTw(m_heading, L(m_logo), t);
            m_heading->show();
        }))
        return;
    marker(QStringLiteral("5"));
    if (!p.step(5, [&] { layoutCounters(T(m_heading) + H(m_heading) + 250, op); })) return;
    // layoutCounters writes the trace marks 6 and 7, or 8, which is why the marks here go from 5
    // to 9.
    marker(QStringLiteral("9"));
    if (m->isMinimized()) {
        marker(QStringLiteral("91"));
        return;
    }
    marker(QStringLiteral("92"));
    if (!p.step(92, [&] {
            // Counter 1 is the caption in the lower row, so its bottom edge is the foot of both
            // rows. The list fills the rest of the height, starting 400 from the left.
            const int top = T(m_counters[1]) + H(m_counters[1]) + 250;
            moveTw(m_statusList, 400, top, swm - 800, shp - top);
            m_statusList->show();
        }))
        return;
    marker(QStringLiteral("93"));
    if (!p.step(93, [&] {
            moveTw(m_animation, (swp - W(m_animation)) / 2, shp - 600);
            // The list reaches down to the container's foot and the animation covers its last 600,
            // so it has to be raised above the list.
            m_animation->raise();
            m_animation->show();
        }))
        return;
    marker(QStringLiteral("94"));
    if (!p.step(94, [&] {
            moveTw(m_continue, 400, 100, 3700, 400);
            m_continue->setText(QStringLiteral("Continue with Search Results Already Obtained"));
            m_continue->show();
        }))
        return;
    marker(QStringLiteral("95"));
    if (!p.step(95, [&] {
            moveTw(m_stop, swp - 2200, 100, 2000, 400);
            m_stop->show();
        }))
        return;
    marker(QStringLiteral("10"));
    if (!p.step(10, [&] {
            // In a container 12000 wide the pause button spans 5000 to 7000, the music button 7300
            // to 9300 and the stop button 9800 to 11800.
            moveTw(m_pause, (swp - 2000) / 2, 100, 2000, 400);
            m_pause->show();
            moveTw(m_stopMusic, L(m_pause) + W(m_pause) + 300, 100, 2000, 400);
            m_stopMusic->setVisible(musicWanted());
        }))
        return;
    marker(QStringLiteral("11"));
    p.step(11, [&] {
        m_container->show();
        // repaint draws at once, without waiting for the event loop to get its turn.
        m_container->repaint();
    });
}

// The counters stand in two rows 500 apart; with archives four more follow to the right.
void cInProgress::layoutCounters(int r1, Operation op) {
    AutoLabel *exCap = m_counters[0], *foundCap = m_counters[1], *exCount = m_counters[2], *foundCount = m_counters[3];
    AutoLabel *zExCap = m_counters[4], *zFoundCap = m_counters[5], *zExCount = m_counters[6], *zFoundCount = m_counters[7];
    if (m_searchingInZips) {
        // Labels placed later take their edges from those placed before, so the order counts. With
        // the logo at 3000, the captions span 2500 to 4800, the counts 5100 to 6600, the archive
        // captions 7000 to 9300 and their counts 9600 to 11100.
        setLabel(exCap, L(m_logo) - 500, r1, 2300, 400);
        setLabel(foundCap, L(exCap), T(exCap) + H(exCap) + 100, 2300, 400);
        setLabel(exCount, L(exCap) + W(exCap) + 300, r1, 1500, 400);
        setLabel(foundCount, L(foundCap) + W(foundCap) + 300, T(exCap) + H(exCap) + 100, 1500, 400);
        traceLine(className() + QStringLiteral("widgetsSetStep6"));
        setLabel(zExCap, L(exCount) + W(exCount) + 400, T(exCap), 2300, 400);
        setLabel(zFoundCap, L(foundCount) + W(foundCount) + 400, T(foundCap), 2300, 400);
        setLabel(zExCount, L(zExCap) + W(zExCap) + 300, T(exCap), 1500, 400);
        traceLine(className() + QStringLiteral("widgetsSetStep7"));
        setLabel(zFoundCount, L(zFoundCap) + W(zFoundCap) + 300, T(foundCap), 1500, 400);
        for (AutoLabel* l : m_counters) l->show();
        return;
    }
    traceLine(className() + QStringLiteral("widgetsSetStep8"));
    const bool examinedShown = !traitsOf(op).foldersOnly;
    setLabel(exCap, L(m_logo) + 500, r1, 1500, 400);
    setLabel(foundCap, L(exCap), T(exCap) + H(exCap) + 100, 2300, 400);
    setLabel(exCount, L(exCap) + W(exCap) + 300, r1, 1500, 400);
    // Measured with the upper caption's width, so that both counts share one column: with the logo
    // at 3000 each starts at 3500 + 1500 + 300 = 5300.
    setLabel(foundCount, L(foundCap) + W(exCap) + 300, T(exCap) + H(exCap) + 100, 1500, 400);
    // A folder search hides the upper pair. It is placed all the same, because the lower row takes
    // its left and top from it.
    exCap->setVisible(examinedShown);
    exCount->setVisible(examinedShown);
    foundCap->show();
    foundCount->show();
    for (AutoLabel* l : {zExCap, zFoundCap, zExCount, zFoundCount}) l->hide();
}

void cInProgress::useCommandControl(int index) {
    Proc p(className() + QStringLiteral("useCommandControl") + QString::number(index));
    p.step(1, [&] {
        frmMain* m = frmMain::instance();
        // The numbers are the CommandCtl indexes from widgetsLoad: 1 stop, 2 continue with the
        // results, 3 pause, 4 stop the music. Others do nothing.
        switch (index) {
        case 1:
            if (m) m->abortSearch();
            break;
        case 2:
            if (m) m->finishUp();
            break;
        case 3:
            pauseOrResume();
            break;
        case 4:
            // The player is closed first, as it may still have the music file open.
            SearchMusic::close();
            if (ProcessContext::res()) ProcessContext::res()->resourceKillMusic();
            if (m_stopMusic) m_stopMusic->hide();
            break;
        default:
            break;
        }
    });
}

// The pause is a wait inside this click, itself inside one of the search's yields, so the search
// stands still until a second click on the same button turns the caption back and this returns.
void cInProgress::pauseOrResume() {
    // A guarded copy: if the button is destroyed during one of the waits, it turns null and the
    // loop ends.
    QPointer<QPushButton> pause = m_pause;
    if (!pause) return;
    ScreenPointer::set(ScreenPointer::Shape::Default);
    pause->setText(pause->text() == QLatin1String(kPause) ? QString::fromLatin1(kResume) : QString::fromLatin1(kPause));
    pause->setEnabled(true);
    // The caption has been turned already, so reading "Pause Activity" here means that this click
    // was the one to resume. It returns at once, and the earlier call, still waiting in the loop
    // below, sees the same text and ends.
    if (pause->text() == QLatin1String(kPause)) return;
    // The wait ends too when the panel or the main window closes, or the program ends.
    WorkGuard work(this);
    work.watch(frmMain::instance());
    while (pause && pause->text() != QLatin1String(kPause)) {
        DoEvents();
        DoEvents();
        // The third yield waits for the next event instead of spinning.
        DoEventsWait(250);
        if (AppState::exitFlag) {
            // Returning alone would let the search go on, so it is told to stop first.
            if (frmMain* m = frmMain::instance()) m->abortSearch();
            return;
        }
        if (work.closing()) return;
    }
}

void cInProgress::clearClass() {
    Proc p(className() + QStringLiteral("clearClass"));
    frmMain* m = frmMain::instance();
    if (!p.step(1, [&] {
            if (m_animation) {
                m_animation->endAnimation();
                // The index comes from the control itself and is checked with exists, so that only
                // a control the window still lists is unloaded.
                const int i = ControlTag::index(m_animation);
                if (m && i > 0 && m->AniGIF.exists(i)) m->AniGIF.unload(i);
            }
        }))
        return;
    // The references go before clearControls, so an update that arrives during the clearing finds
    // null and not a control on its way out.
    m_container = nullptr;
    m_heading = nullptr;
    m_statusList = nullptr;
    m_mainBar = nullptr;
    m_dupBar = nullptr;
    m_zipBar = nullptr;
    m_fileBar = nullptr;
    m_logo = nullptr;
    m_animation = nullptr;
    m_stop = nullptr;
    m_continue = nullptr;
    m_pause = nullptr;
    m_stopMusic = nullptr;
    for (auto& c : m_counters) c = nullptr;
    if (!p.step(2, [&] {
            traceLine(QStringLiteral("CALLING CLEAR CONTROLS"));
            if (m) m->clearControls(className() + QStringLiteral("clearClass"));
            traceLine(QStringLiteral("CALLING CLEAR CONTROLS_AFTER"));
        }))
        return;
    p.step(3, [&] {
        // close does nothing when no tune is open, so it does not matter whether Stop Music was
        // used before.
        SearchMusic::close();
        if (ProcessContext::res()) ProcessContext::res()->resourceKillMusic();
    });
    // From here widgetsSet does nothing until widgetsLoad has run through again.
    m_loaded = false;
}
