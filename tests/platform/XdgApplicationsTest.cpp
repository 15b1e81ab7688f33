#include "platform/XdgApplications.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Folders of a fixture desktop: one user config folder and two data folders, the first ranking higher.
struct DesktopFixture {
    QTemporaryDir dir;
    QString config() const { return dir.path() + QStringLiteral("/config"); }
    QString high() const { return dir.path() + QStringLiteral("/high"); }
    QString low() const { return dir.path() + QStringLiteral("/low"); }

    void write(const QString& path, const QByteArray& body) const {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    void app(const QString& dataDir, const QString& relative, const QByteArray& mimeTypes, const QByteArray& extra = {}) const {
        write(dataDir + QStringLiteral("/applications/") + relative,
              "[Desktop Entry]\nType=Application\nExec=prog-" + QFileInfo(relative).baseName().toUtf8() + " %f\nMimeType=" +
                  mimeTypes + "\n" + extra);
    }
    XdgApplications apps(QStringList desktops = {}) const {
        return XdgApplications({config()}, {high() + QStringLiteral("/applications"), low() + QStringLiteral("/applications")}, desktops);
    }
};

QString chosen(XdgApplications apps, const char* mimeType) {
    const auto e = apps.defaultFor(QString::fromLatin1(mimeType));
    return e ? QFileInfo(e->location()).fileName() : QStringLiteral("(none)");
}

}  // namespace

TEST(XdgApplications, DesktopFilesRankByFolderThenId) {
    DesktopFixture fx;
    fx.app(fx.low(), QStringLiteral("alpha.desktop"), "text/plain;");
    fx.app(fx.high(), QStringLiteral("beta.desktop"), "text/plain;");
    fx.app(fx.high(), QStringLiteral("kde/gamma.desktop"), "image/png;");
    EXPECT_EQ(chosen(fx.apps(), "text/plain"), QStringLiteral("beta.desktop"));
    EXPECT_EQ(chosen(fx.apps(), "image/png"), QStringLiteral("gamma.desktop"));
    // A type without an application of its own takes its parent's (C source is plain text).
    EXPECT_EQ(chosen(fx.apps(), "text/x-csrc"), QStringLiteral("beta.desktop"));
    EXPECT_EQ(chosen(fx.apps(), "application/x-kavrix-unknown"), QStringLiteral("(none)"));
    // The same id in a higher folder hides the lower one, also when it is hidden itself.
    fx.app(fx.high(), QStringLiteral("alpha.desktop"), "text/plain;", "Hidden=true\n");
    fx.app(fx.high(), QStringLiteral("beta.desktop"), "image/png;");
    EXPECT_EQ(chosen(fx.apps(), "text/plain"), QStringLiteral("(none)"));
}

TEST(XdgApplications, MimeappsListsChooseFirst) {
    DesktopFixture fx;
    fx.app(fx.low(), QStringLiteral("alpha.desktop"), "text/plain;");
    fx.app(fx.high(), QStringLiteral("beta.desktop"), "text/plain;");
    fx.app(fx.high(), QStringLiteral("kde/gamma.desktop"), "image/png;");
    fx.app(fx.high(), QStringLiteral("delta.desktop"), "");

    // A default that is not installed is passed over; a sub-folder's id carries the folder.
    fx.write(fx.config() + QStringLiteral("/mimeapps.list"),
             "[Default Applications]\ntext/plain=missing.desktop;kde-gamma.desktop;\n");
    EXPECT_EQ(chosen(fx.apps(), "text/plain"), QStringLiteral("gamma.desktop"));
    // The desktop's own list comes before the general one.
    fx.write(fx.config() + QStringLiteral("/kde-mimeapps.list"), "[Default Applications]\ntext/plain=alpha.desktop\n");
    EXPECT_EQ(chosen(fx.apps({QStringLiteral("kde")}), "text/plain"), QStringLiteral("alpha.desktop"));
    QFile::remove(fx.config() + QStringLiteral("/kde-mimeapps.list"));

    // Without defaults: added associations first, removed ones never.
    fx.write(fx.config() + QStringLiteral("/mimeapps.list"),
             "[Added Associations]\ntext/plain=delta.desktop;\n[Removed Associations]\ntext/plain=beta.desktop;\n");
    EXPECT_EQ(chosen(fx.apps(), "text/plain"), QStringLiteral("delta.desktop"));
    fx.write(fx.config() + QStringLiteral("/mimeapps.list"), "[Removed Associations]\ntext/plain=beta.desktop;\n");
    EXPECT_EQ(chosen(fx.apps(), "text/plain"), QStringLiteral("alpha.desktop"));
    // The data folders' lists count too, after the config folders'.
    fx.write(fx.low() + QStringLiteral("/applications/mimeapps.list"), "[Default Applications]\ntext/plain=delta.desktop\n");
    EXPECT_EQ(chosen(fx.apps(), "text/plain"), QStringLiteral("delta.desktop"));
}
