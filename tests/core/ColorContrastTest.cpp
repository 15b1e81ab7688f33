#include "core/cColorContrast.h"
#include "core/AppError.h"
#include "core/cStackTrace.h"
#include "platform/SystemColors.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QPalette>

TEST(ColorContrast, ContrastingAndInverse) {
    const struct {
        qint32 colour;
        qint32 contrasting;
        qint32 inverse;
    } cases[] = {
        {0x000000, 0xFFFFFF, 0xFFFFFF},
        {0xFFFFFF, 0x000000, 0x000000},
        {0xFF0000, 0x00FFFF, 0x00FFFF},
        {0x203F60, 0xDFC09F, 0xDFC09F},
        {0x0000FF, 0xFFFF00, 0xFFFF00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cColorContrast::contrasting(c.colour), c.contrasting) << c.colour;
        EXPECT_EQ(cColorContrast::InverseRGB(c.colour), c.inverse) << c.colour;
    }
}

TEST(ColorContrast, SystemColours) {
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    const qint32 faceRgb = face.red() | (face.green() << 8) | (face.blue() << 16);
    const auto buttonFace = static_cast<qint32>(0x8000000Fu);
    EXPECT_EQ(SystemColors::sysColor(15), faceRgb);
    EXPECT_EQ(cColorContrast::InverseRGB(buttonFace), 0xFFFFFF - faceRgb);
    // The complement takes the value as it stands, not the colour it names.
    EXPECT_EQ(cColorContrast::contrasting(buttonFace), 0xFFFFF0);
    EXPECT_EQ(SystemColors::sysColor(99), 0);
    // Bits above the blue byte cannot be inverted.
    EXPECT_THROW(cColorContrast::InverseRGB(0x01000000), AppError);
}

TEST(ColorContrast, RecordsItsLifeInTheTrace) {
    TestEnv::Workspace ws;
    {
        cColorContrast c;
        EXPECT_EQ(c.className(), QStringLiteral("cColorContrast"));
    }
    const QString t = ws.trace().trace();
    EXPECT_TRUE(t.contains(QStringLiteral("Instanciation of cColorContrast"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Termination of cColorContrast"))) << t.toStdString();
}
