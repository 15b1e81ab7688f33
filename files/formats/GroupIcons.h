#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The group icons of a program file (its RT_GROUP_ICON resources), each rebuilt as the bytes of
// an .ico file from the group's directory and its RT_ICON images, in stored order. A file that is
// no program, has no icons or is damaged gives fewer groups or none; a group whose images are
// all missing is left out.
class GroupIcons {
public:
    static QList<QByteArray> icoFiles(const QString& path);
};
