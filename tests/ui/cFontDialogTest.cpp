#include "core/SettingsFixture.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "ui/cFontDialog.h"
#include <QFont>
#include <optional>
#include <gtest/gtest.h>

namespace font_dialog_test {
QStringList storedFont(cCommon& c, const QString& prefix) {
    QStringList out;
    for (const char* v : {"FontName", "FontBold", "FontItalic", "FontSize"})
        out << c.RegDB_GetValue(prefix + QLatin1String(v), QStringLiteral("<none>"));
    return out;
}

// A font dialog that notes the font it opens with and is cancelled.
struct OpenedFont : DialogBackend {
    QFont opened;
    std::optional<QString> answer(const DialogRequest& request) override {
        opened.fromString(request.initial);
        return std::nullopt;
    }
    bool showsWindows() const override { return false; }
};

void pick(const QString& prefix) {
    cFontDialog picker;
    picker.regClass(QStringLiteral("cFontDialog"), QStringLiteral("TEST"));
    picker.PickFonts(prefix);
}
}
using namespace font_dialog_test;

// The first pick of a prefix writes the defaults before the dialog opens; a confirmed 9.75 pt
// bold choice is stored with its fraction, and only "GridFont" announces it; Cancel stores nothing.
TEST(FontPicker, DefaultsChoiceAndCancel) {
    SettingsFixture s;
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("Cancel"));
    pick(QStringLiteral("Text Display"));
    EXPECT_EQ(storedFont(s.common, QStringLiteral("Text Display")), (QStringList{"Tahoma", "False", "False", "8"}));
    EXPECT_EQ(DialogService::instance().history().size(), 1);

    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("DejaVu Sans,9.75,bold"));
    TestEnv::answer(QStringLiteral("Grid font has been set to DejaVu Sans size = 9.75"), QStringLiteral("OK"));
    pick(QStringLiteral("GridFont"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(storedFont(s.common, QStringLiteral("GridFont")), (QStringList{"DejaVu Sans", "True", "False", "9.75"}));

    // The stored fraction starts the dialog at the whole size; Cancel leaves every value.
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("Cancel"));
    pick(QStringLiteral("GridFont"));
    EXPECT_EQ(storedFont(s.common, QStringLiteral("GridFont")), (QStringList{"DejaVu Sans", "True", "False", "9.75"}));
    EXPECT_TRUE(DialogService::instance().history().last().contains(QStringLiteral("Cancel")));
    const struct {
        const char* stored;
        int opened;
    } sizes[] = {{"8.25", 8}, {"9.75", 10}, {"8.5", 8}, {"9.5", 10}};
    for (const auto& size : sizes) {
        s.common.RegDB_SetValue(QStringLiteral("GridFontFontSize"), QString::fromLatin1(size.stored));
        OpenedFont dialog;
        {
            DialogService::BackendOverride over(dialog);
            pick(QStringLiteral("GridFont"));
        }
        EXPECT_EQ(dialog.opened.family(), QStringLiteral("DejaVu Sans")) << size.stored;
        EXPECT_EQ(dialog.opened.pointSizeF(), size.opened) << size.stored;
        EXPECT_TRUE(dialog.opened.bold()) << size.stored;
    }

    // Another letter case of the prefix is another prefix, and gets no message.
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("DejaVu Serif,12,italic"));
    pick(QStringLiteral("gridfont"));
    EXPECT_EQ(storedFont(s.common, QStringLiteral("gridfont")), (QStringList{"DejaVu Serif", "False", "True", "12"}));

    EXPECT_EQ(cFontDialog::PointsToHeight(8), -11);
    EXPECT_EQ(cFontDialog::PointsToHeight(341), -455);
    TestEnv::answer(QStringLiteral("Error: 6. Overflow"), QStringLiteral("OK"));
    EXPECT_EQ(cFontDialog::PointsToHeight(342), 0);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}
