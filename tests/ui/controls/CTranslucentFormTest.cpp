#include "ui/controls/CTranslucentForm.h"
#include <gtest/gtest.h>
#include <QWidget>
#include <memory>

namespace CTranslucentFormTestParts {

int alphaOf(const QWidget& w) { return qRound(w.windowOpacity() * 255); }

}

using CTranslucentFormTestParts::alphaOf;

TEST(TranslucentForm, BindsReleasesAndMovesBetweenWindows) {
    QWidget first, second;
    auto trans = std::make_unique<CTranslucentForm>();
    ASSERT_TRUE(trans->Supported());
    EXPECT_EQ(trans->className(), QStringLiteral("cTranslucentForm"));
    EXPECT_EQ(trans->Mode(), CTranslucentForm::ModeAlpha);
    EXPECT_EQ(trans->Alpha(), 255);

    trans->hwnd(&first);
    EXPECT_EQ(alphaOf(first), 255);
    trans->Alpha(200);
    EXPECT_EQ(alphaOf(first), 200);
    EXPECT_EQ(trans->Alpha(), 200);

    // Switched off: opaque again; a new opacity switches alpha mode back on.
    trans->Mode(CTranslucentForm::ModeOff);
    EXPECT_EQ(first.windowOpacity(), 1.0);
    trans->Alpha(128);
    EXPECT_EQ(trans->Mode(), CTranslucentForm::ModeAlpha);
    EXPECT_EQ(alphaOf(first), 128);

    // Colour-key mode keeps its key and shows the window opaque; an opacity returns to alpha mode.
    trans->ColorKey(0x00FF00FFu);
    EXPECT_EQ(trans->Mode(), CTranslucentForm::ModeColorKey);
    EXPECT_EQ(trans->ColorKey(), 0x00FF00FFu);
    EXPECT_EQ(first.windowOpacity(), 1.0);
    trans->Alpha(90);
    EXPECT_EQ(trans->Mode(), CTranslucentForm::ModeAlpha);
    EXPECT_EQ(alphaOf(first), 90);

    // Rebinding: the old window opaque, the new one opaque until the next setting.
    trans->hwnd(&second);
    EXPECT_EQ(first.windowOpacity(), 1.0);
    EXPECT_EQ(second.windowOpacity(), 1.0);
    EXPECT_EQ(trans->Alpha(), 255);
    trans->Alpha(200);
    EXPECT_EQ(alphaOf(second), 200);
    EXPECT_EQ(first.windowOpacity(), 1.0);

    // Modes other than 0, 1 and 2 change nothing.
    for (qint32 bad : {3, -1}) {
        trans->Mode(bad);
        EXPECT_EQ(trans->Mode(), CTranslucentForm::ModeAlpha);
        EXPECT_EQ(alphaOf(second), 200);
    }

    // Going away leaves the window opaque.
    trans.reset();
    EXPECT_EQ(second.windowOpacity(), 1.0);
}

TEST(TranslucentForm, NoWindowKeepsTheOpacityAndSurvivesTheWindowGoing) {
    CTranslucentForm trans;
    trans.Alpha(100);  // nothing bound: as a failed system call, nothing stored
    EXPECT_EQ(trans.Alpha(), 255);
    {
        QWidget gone;
        trans.hwnd(&gone);
        trans.Alpha(50);
    }
    EXPECT_EQ(trans.hwnd(), nullptr);
    trans.Mode(CTranslucentForm::ModeOff);  // no window left to touch
    EXPECT_EQ(trans.Mode(), CTranslucentForm::ModeOff);
}
