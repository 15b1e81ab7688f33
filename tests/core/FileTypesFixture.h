#pragma once
#include <QByteArray>
#include <QString>
#include "core/cFileAssociations.h"
#include "support/EnvGuard.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"

inline QString ftText(const char* text) { return QString::fromUtf8(text); }

// Fixture XDG folders (applications, mimeapps.list) and a fixture FILETYPES table, in place for
// the fixture's lifetime; the real environment comes back afterwards. The MIME database stays
// the system's, reached through the test process's own MIME folder.
class FileTypesFixture {
public:
    FileTypesFixture() {
        for (const char* sub : {"home/applications", "share/applications", "config", "etc", "resources"}) m_dir.folder(sub);
        m_env.set("XDG_DATA_HOME", m_dir.path("home"));
        m_env.set("XDG_DATA_DIRS", m_dir.path("share") + QLatin1Char(':') + TestEnv::mimeDataFolders());
        m_env.set("XDG_CONFIG_HOME", m_dir.path("config"));
        m_env.set("XDG_CONFIG_DIRS", m_dir.path("etc"));
        cFileAssociations::resourceFolder(m_dir.path("resources"));
    }
    ~FileTypesFixture() { cFileAssociations::resourceFolder(QString()); }
    FileTypesFixture(const FileTypesFixture&) = delete;
    FileTypesFixture& operator=(const FileTypesFixture&) = delete;

    // Writes a file below the fixture root.
    void write(const QString& relative, const QByteArray& bytes) const { m_dir.file(relative, bytes); }
    void filetypes(const QByteArray& bytes) const { write(QStringLiteral("resources/FILETYPES"), bytes); }

    // An editor declaring text/plain; image/png declared only by an application the user hid;
    // application/x-shellscript associated through mimeapps.list.
    void standardApps() const {
        write(QStringLiteral("share/applications/editor.desktop"),
              "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %f\nMimeType=text/plain;\n");
        write(QStringLiteral("share/applications/viewer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\nMimeType=image/png;\n");
        write(QStringLiteral("home/applications/viewer.desktop"), "[Desktop Entry]\nHidden=true\n");
        write(QStringLiteral("config/mimeapps.list"),
              "[Added Associations]\napplication/x-shellscript=editor.desktop;\n"
              "[Removed Associations]\nimage/jpeg=viewer.desktop;\n");
    }

private:
    TestDir m_dir;
    EnvGuard m_env;
};
