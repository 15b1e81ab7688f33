#pragma once
#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include "core/cObject.h"

// The resource object: string-table texts by number, bitmaps and icons by name, and custom
// resources (pictures, animations, sounds, icon strips, the file-type table) handed over through
// a temporary file in the workspace's "Temp" folder. One process-wide instance, made at start-up
// and released at shutdown.
//
// Resources are compiled in (resources/kavrix.qrc): bitmaps under ":/bitmap", icons under ":/icon",
// custom resources under ":/custom", each file named after its resource (the extension does not
// count). Names are found regardless of case.
//
// The icon strips ICONS16 and ICONS24 are PNG images of square pictures side by side; the PNG
// text entry "Keys" holds the picture keys in strip order, one per line.
class cResource : public cObject {
public:
    static constexpr int ResourceNotFound = 326;

    cResource();
    ~cResource() override;

    void appPath(const QString& path) { m_appPath = path; }

    // A missing name or number raises error 326 in the caller's error handling.
    QPixmap resourceBMP(const QString& name) const;
    QIcon resourceIcon(const QString& name) const;
    QString resourceString(int number) const;

    void resourceKillFile();
    void resourceKillMusic();
    // Writes the custom resource to "~tmpRC.tmp" ("~tmpMUSIC.tmp" for exactly "MUSIC") in the
    // workspace's "Temp" folder; errors go to the error box, a failed write naming the file and
    // its reason. The same write failure again is not shown again until a write has succeeded:
    // the caller then finds no file and goes without that resource.
    void resourceMakeFile(const QString& name);
    // The errno of the write failure last shown, 0 once a write succeeded.
    int toldWriteError() const { return m_toldWriteError; }

    // The two temporary files.
    static QString resourceFilePath();
    static QString musicFilePath();
    // The bytes of a custom resource; raises error 326 when there is none.
    static QByteArray customResource(const QString& name);

private:
    QString m_appPath;
    int m_toldWriteError = 0;
};
