#pragma once
#include <QByteArray>
#include <QList>

// The folder an archive member goes to, reached from the extraction target one name at a time:
// each folder is entered by descriptor without following a link, and made when missing, so
// whatever an archive names, nothing is made or written outside its target. Every archive kind
// makes its folders through here. Owns the open folder; not copyable, as it would be closed twice.
class ConfinedFolder {
public:
    // Opens `target` (followed as given: the user chose it) and goes down through `names`. A
    // link, a file or anything but a folder in the way refuses with EPERM.
    ConfinedFolder(const QByteArray& target, const QList<QByteArray>& names);
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    // The open folder, or -1 with error() the errno of the failure.
    int fd() const { return m_fd; }
    int error() const { return m_error; }
    // Hands the descriptor over to the caller, who closes it.
    int release();

private:
    int m_fd = -1;
    int m_error = 0;
};
