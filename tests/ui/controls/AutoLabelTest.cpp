#include "ui/controls/AutoLabel.h"
#include <gtest/gtest.h>
#include <QFontMetrics>

namespace AutoLabelTestParts {

QString words(int count) {
    QStringList w;
    for (int i = 0; i < count; ++i) w << QStringLiteral("word");
    return w.join(QLatin1Char(' '));
}

}

// The fitting rule: a word-wrapped label keeps its width and takes the height its text needs at
// that width (never less than a line); any other takes its text's size; without AutoSize the
// label keeps the size it was given.
TEST(AutoLabelFit, SizeFollowsWrapAndAutoSize) {
    struct Case {
        const char* name;
        bool wrap;
        bool autoSize;
        int width;
        QString text;
        bool keepsWidth;   // else: as wide as its text on one line
        int minLines, maxLines;
    };
    const Case cases[] = {
        {"no AutoSize keeps its size", true, false, 120, AutoLabelTestParts::words(40), true, 0, 0},
        {"wrapped short text: one line", true, true, 120, QStringLiteral("Short."), true, 1, 1},
        {"wrapped long text grows downward", true, true, 120, AutoLabelTestParts::words(40), true, 4, 40},
        {"wrapped empty text keeps a line", true, true, 120, QString(), true, 1, 1},
        {"wrapped, no width yet", true, true, 0, QStringLiteral("Short."), false, 1, 20},
        {"unwrapped long text grows sideways", false, true, 120, AutoLabelTestParts::words(40), false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoLabel l;
        l.resize(c.width, 20);
        l.WordWrap(c.wrap);
        l.AutoSize(c.autoSize);
        l.Caption(c.text);
        const int line = QFontMetrics(l.font()).height();
        if (!c.autoSize) {
            EXPECT_EQ(l.size(), QSize(c.width, 20));
            continue;
        }
        if (c.keepsWidth)
            EXPECT_EQ(l.width(), c.width);
        else if (!c.wrap)
            EXPECT_GE(l.width(), QFontMetrics(l.font()).horizontalAdvance(c.text));
        else
            EXPECT_GE(l.width(), 1);
        EXPECT_GE(l.height(), c.minLines * line);
        EXPECT_LT(l.height(), (c.maxLines + 1) * line);
    }
}

// Turning AutoSize on, or wrapping on, refits at once; the caption changes announce themselves
// every time, through either spelling.
TEST(AutoLabelFit, RefitsAndAnnouncesEveryCaption) {
    AutoLabel l;
    l.resize(120, 5);
    l.Caption(AutoLabelTestParts::words(40));
    EXPECT_EQ(l.size(), QSize(120, 5));
    l.setAutoSize(true);
    const int oneLineWidth = l.width();
    EXPECT_GT(oneLineWidth, 120);
    l.resize(120, l.height());
    l.setWordWrapOn(true);
    EXPECT_EQ(l.width(), 120);
    EXPECT_GT(l.height(), 2 * QFontMetrics(l.font()).height());
    EXPECT_TRUE(l.WordWrap());
    EXPECT_TRUE(l.AutoSize());

    int changes = 0;
    QObject::connect(&l, &AutoLabel::captionChanged, [&] { ++changes; });
    l.Caption(QStringLiteral("same"));
    l.setCaption(QStringLiteral("same"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(l.caption(), QStringLiteral("same"));
}

// A caption is shown as written, markup included (a file name may look like markup).
TEST(AutoLabelFit, CaptionIsPlainText) {
    AutoLabel markup, plain;
    markup.AutoSize(true);
    plain.AutoSize(true);
    markup.Caption(QStringLiteral("<b>x</b>"));
    plain.Caption(QStringLiteral("x"));
    EXPECT_GE(markup.width() - plain.width(), QFontMetrics(plain.font()).horizontalAdvance(QStringLiteral("<b></b>")));
}
