// The options panel's Updates tab: the address rules, the diagnostic dump and the reset.
#include "OptionsPanelFixture.h"
#include "core/cStackTrace.h"

// Addresses that may be stored, and those refused with their reason.
TEST(OptionsPanelAddress, AllowedAndRefused) {
    struct Case {
        QString address;
        bool allowed;
    } cases[] = {
        {"", true},
        {"  ", true},
        {"https://updates.example.org/kavrix4.txt", true},
        {"http://127.0.0.1:8080/ann.txt", true},
        {"http://localhost/ann.txt", true},
        {"http://[::1]:9/ann.txt", true},
        {"http://updates.example.org/ann.txt", false},
        {"ftp://updates.example.org/ann.txt", false},
        {"https://user:Sesame-42@updates.example.org/", false},
        {"https://user@updates.example.org/", false},
        {"https://updates.example.org/a\r\nHost: x", false},
        {"https://updates.example.org/a\nb", false},
        {QStringLiteral("https://updates.example.org/a") + QChar(0), false},
        {"not an address", false},
    };
    for (const Case& c : cases) EXPECT_EQ(cOptions::updateAddressFault(c.address).isEmpty(), c.allowed) << c.address.toStdString();
}

// A refused address stops the permanent apply with a box: nothing is stored, no option changes.
TEST_F(OptionsPanelTest, RefusedAddressStoresNothing) {
    freshSession();
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    panel->box(cOptions::SwWindows)->setChecked(false);
    panel->updateAddress()->setText(QStringLiteral("https://user:Sesame-42@updates.example.org/"));
    TestEnv::answer(QStringLiteral("An address with a user name or password cannot be stored."), QStringLiteral("OK"));
    click(cOptions::ApplyButton);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(settings.bytes().contains("Sesame-42"));
    EXPECT_EQ(stored(QStringLiteral("ExcludeWindows")), QStringLiteral("-1"));
    EXPECT_TRUE(session().ExcludeWindows());
}

// The dump writes every setting into the trace and the error log, secrets as "***".
TEST_F(OptionsPanelTest, DiagnosticDumpHidesSecrets) {
    common.RegDB_SetValue(QStringLiteral("ZP"), QStringLiteral("Sesame-42"));
    common.RegDB_SetValue(QStringLiteral("ProxyPassword"), QStringLiteral("Sesame-42"));
    common.RegDB_SetValue(QStringLiteral("Music"), QStringLiteral("True"));
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    TestEnv::answer(QStringLiteral("A diagnostic dump has been written to"), QStringLiteral("OK"));
    click(cOptions::DumpButton);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    QFile log(cStackTrace::errorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray dump = log.readAll();
    EXPECT_TRUE(dump.contains("SETTING: ZP=***"));
    EXPECT_TRUE(dump.contains("SETTING: ProxyPassword=***"));
    EXPECT_TRUE(dump.contains("SETTING: Music=True"));
    EXPECT_FALSE(dump.contains("Sesame-42"));
    EXPECT_FALSE(trace().contains(QStringLiteral("Sesame-42")));
    EXPECT_TRUE(win->CommandCtl(cOptions::DumpButton)->isEnabled());
}

// Reset after No keeps everything; after Yes every setting goes but the version record and the
// launch count, and the next reads give the defaults.
TEST_F(OptionsPanelTest, ResetKeepsTheVersionAndTheLaunches) {
    common.RegDB_CheckVersion();
    common.RegDB_Increment_Launches();
    common.RegDB_SetValue(QStringLiteral("NoClouds"), QStringLiteral("True"));
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    TestEnv::answer(QStringLiteral("All settings will be set back to their initial defaults"), QStringLiteral("No"));
    click(cOptions::ResetButton);
    EXPECT_EQ(stored(QStringLiteral("NoClouds")), QStringLiteral("True"));

    TestEnv::answer(QStringLiteral("All settings will be set back to their initial defaults"), QStringLiteral("Yes"));
    TestEnv::answer(QStringLiteral("All settings have been set back to their defaults"), QStringLiteral("OK"));
    click(cOptions::ResetButton);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QByteArray file = settings.bytes();
    EXPECT_FALSE(file.contains("[Constants]"));
    EXPECT_TRUE(file.contains("[CurrentVersion]"));
    EXPECT_TRUE(file.contains("SubMinorVersion=1979"));
    EXPECT_TRUE(file.contains("Launches=1"));
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("NoClouds"), QStringLiteral("False")), QStringLiteral("False"));
    EXPECT_TRUE(win->CommandCtl(cOptions::ResetButton)->isEnabled());
}
