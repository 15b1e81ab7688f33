/*
 * Lays out the main window in twips: gold bands at top and bottom, the menu picture at the left,
 * an optional bottom window and the child area in what remains. Form_Resize sizes the matte
 * through SetMatte, then Qmatte_Resize has sizeMiddle work out the middle and store it in the
 * m_middle members; afterwards the pane on the route adjusts its own widgets. Control tags steer
 * this: "SeeMe" marks a part as wanted, and "NORESIZE" on the matte holds the layout still.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "ui/controls/Twips.h"
#include "shell/MainRoutes.h"
#include "shell/frmMain.h"
#include "shell/Initialzation.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/ShortcutBar.h"

namespace frmMainLayoutDetail {
// The layout goes by the tag rather than isVisible(), which is false for a child as long as its
// parent is hidden.
bool taggedSeeMe(const QWidget* w) { return ControlTag::tag(w) == QLatin1String("SeeMe"); }
}
using namespace frmMainLayoutDetail;

void frmMain::Form_Resize() {
    if (AppState::exitFlag) return;
    Proc p(Name() + QStringLiteral("Form_Resize:") + QString::number(pixelsToTwips(frameGeometry().height())) +
           QLatin1Char('|') + QString::number(pixelsToTwips(frameGeometry().width())));
    if (m_frmResize) {
        if (!p.step(1, [&] {
                // An empty tag lifts "NORESIZE", at which Qmatte_Resize would return without doing
                // anything.
                ControlTag::setTag(Qmatte, QString());
                SetMatte();
                // SetMatte calls this only when the matte's size changed; the call here lays out
                // the middle in the other case too.
                Qmatte_Resize();
            }))
            return;
        passOn(MainRoutes::of("Form_Resize"), [&](cFunctionObject& o) { p.step(2, [&] { o.widgetsSet(); }); });
        p.step(3, [&] { QShortcutBar->Style(14); });
    }
    Qmatte->show();
}

void frmMain::SetMatte() {
    Proc p(Name() + QStringLiteral("SetMatte"));
    p.step(1, [&] {
        // The matte never gets smaller than 12000 by 8160 twips, or 800 by 544 pixels at 15 twips
        // a pixel. A smaller window shows only part of it.
        const int width = std::max(ScaleWidth(), 12000);
        ControlTag::setTag(Qmatte, QString());
        const int height = std::max(ScaleHeight(), 8160);
        const QSize before = Qmatte->size();
        moveTw(Qmatte, 0, 0, width, height);
        if (Qmatte->size() != before) Qmatte_Resize();
        const int matteH = heightTw(Qmatte);
        moveTw(QgoldBottom, 0, matteH - 450, ScaleWidth(), 450);
        moveTw(QgoldTop, 0, 0, widthTw(Qmatte), heightTw(QgoldTop));
        // Geometry is relative to the parent, so the band's rect() fits the picture only while the
        // band is its parent.
        if (QbarImage.at(0) && QbarImage.at(0)->parentWidget() == QgoldTop) {
            QbarImage.at(0)->setGeometry(QgoldTop->rect());
            QbarImage.at(0)->raise();
        }
        if (QbarImage.at(1) && QbarImage.at(1)->parentWidget() == QgoldBottom) {
            QbarImage.at(1)->setGeometry(QgoldBottom->rect());
            QbarImage.at(1)->raise();
        }
        // The band pictures lie under the band's windowed controls (the title box, the buttons).
        QKX4Container->raise();
        for (int i : QGoldButton.indices()) QGoldButton.at(i)->raise();
        QlblProgramStatus->raise();
        QlblZapCount->raise();
        QversionInfo->raise();
    });
}

void frmMain::Qmatte_Resize() {
    if (AppState::exitFlag) return;
    if (ScaleHeight() == 0 || isMinimized() || m_inMatteResize) return;
    if (ControlTag::tag(Qmatte) == QLatin1String("NORESIZE")) return;
    const QString trace = Name() + QStringLiteral("matte_Resize");
    // While the first pass runs, a nested call returns at the flag. The second pass then measures
    // again what the first one left.
    m_inMatteResize = true;
    sizeMiddle(trace);
    m_inMatteResize = false;
    sizeMiddle(trace);
}

void frmMain::sizeMiddle(const QString& callerTrace) {
    Proc p(Name() + QStringLiteral("sizeMiddle:") + callerTrace, ErrorPreset::quiet());
    if (isMinimized()) return;
    p.step(0, [&] {
        m_middleTop = 405;
        m_bottomReserve = 450;
        // With a bottom window 600 high, the reserve is 450 + 600 = 1050.
        if (taggedSeeMe(QWinBottom)) m_bottomReserve += heightTw(QWinBottom);
    });
    p.step(7, [&] {
        const int matteW = widthTw(Qmatte);
        const int matteH = heightTw(Qmatte);
        m_middleLeft = taggedSeeMe(QmenuPic) ? widthTw(QmenuPic) : 0;
        m_middleWidth = std::max(0, matteW - m_middleLeft);
        // A matte 8160 high without a bottom window leaves 8160 - (405 + 450) = 7305. The lower
        // limit of 0 keeps a small matte from giving a negative size.
        m_middleHeight = std::max(0, matteH - (m_middleTop + m_bottomReserve));
        if (taggedSeeMe(QWinBottom)) {
            moveTw(QWinBottom, 0, matteH - m_bottomReserve, matteW, heightTw(QWinBottom));
            QWinBottom->show();
        } else {
            moveTw(QWinBottom, leftTw(QWinBottom), matteH - m_bottomReserve);
            QWinBottom->hide();
        }
        const QSize menuBefore = QmenuPic->size();
        moveTw(QmenuPic, 0, 405, widthTw(QmenuPic), m_middleHeight);
        QmenuPic->setVisible(taggedSeeMe(QmenuPic));
        // Fits the shortcut bar to the new size; an unchanged size needs no second fit.
        if (QmenuPic->size() != menuBefore) QmenuPic_Resize();
        moveTw(QWinChild, m_middleLeft, m_middleTop, m_middleWidth, m_middleHeight);
    });
}

void frmMain::QmenuPic_Resize() {
    if (AppState::exitFlag) return;
    QShortcutBar->setGeometry(0, 0, QmenuPic->width(), QmenuPic->height());
}

void frmMain::pic_Resize(int index) {
    if (AppState::exitFlag) return;
    passOn(MainRoutes::of("pic_Resize"), [&](cFunctionObject& o) { o.pic_Resize(index); });
}

void frmMain::SplitBar_MouseDown(int, int, int, double x, double) {
    passOn(MainRoutes::of("SplitBar_MouseDown"), [&](cFunctionObject& o) { o.SplitBar_MouseDown(x); });
}

void frmMain::SplitBar_MouseMove(int, int, int, double x, double) {
    passOn(MainRoutes::of("SplitBar_MouseMove"), [&](cFunctionObject& o) { o.SplitBar_MouseMove(x); });
}

void frmMain::SplitBar_MouseUp(int, int, int, double, double) {
    passOn(MainRoutes::of("SplitBar_MouseUp"), [](cFunctionObject& o) { o.SplitBar_MouseUp(); });
}

void frmMain::SetPointer() { Initialzation::SetPointer(this); }
