#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include "core/cFileAssociations.h"

inline QString ftText(const char* text) { return QString::fromUtf8(text); }

// Fixture XDG folders (applications, mimeapps.list, the MIME database) and a fixture FILETYPES
// table, in place for the fixture's lifetime; the real environment comes back afterwards.
class FileTypesFixture {
public:
    FileTypesFixture() {
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        const QString root = m_dir.path();
        for (const char* sub : {"/home/applications", "/share/applications", "/config", "/etc", "/resources"})
            QDir().mkpath(root + QLatin1String(sub));
        // The MIME database itself stays the system's.
        QFile::link(QStringLiteral("/usr/share/mime"), root + QStringLiteral("/share/mime"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/home")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("/share")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/etc")));
        cFileAssociations::resourceFolder(root + QStringLiteral("/resources"));
    }
    ~FileTypesFixture() {
        cFileAssociations::resourceFolder(QString());
        for (const Saved& s : m_saved) {
            if (s.set) qputenv(s.name, s.value);
            else qunsetenv(s.name);
        }
    }
    FileTypesFixture(const FileTypesFixture&) = delete;
    FileTypesFixture& operator=(const FileTypesFixture&) = delete;

    // Writes a file below the fixture root.
    void write(const QString& relative, const QByteArray& bytes) const {
        QFile f(m_dir.path() + QLatin1Char('/') + relative);
        QDir().mkpath(f.fileName().left(f.fileName().lastIndexOf(QLatin1Char('/'))));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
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
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir m_dir;
    QList<Saved> m_saved;
};
