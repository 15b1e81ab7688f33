#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

// A fresh folder for one test's files, removed with everything below it (read-only entries
// too) when the object goes. Names are raw bytes below the root, so a test can make names that
// are no valid UTF-8 or that hold "|", TAB or a line break; a leading "/" is allowed and ignored.
// Every maker creates missing parent folders and fails the running test when it cannot make
// what was asked; each returns the full path as text.
class TestDir {
public:
    // A relative name: text (encoded as the file system encodes names) or raw bytes.
    class Name {
    public:
        Name(const char* text) : m_bytes(text) {}
        Name(const QByteArray& bytes) : m_bytes(bytes) {}
        Name(const QString& text);
        const QByteArray& bytes() const { return m_bytes; }

    private:
        QByteArray m_bytes;
    };

    // In the system's temporary folder, or in `parent` (such as a RAM file system).
    explicit TestDir(const QString& parent = QString());
    ~TestDir();
    TestDir(const TestDir&) = delete;  // owns the folder on disk
    TestDir& operator=(const TestDir&) = delete;

    bool isValid() const { return !m_root.isEmpty(); }
    const QByteArray& root() const { return m_root; }
    QString path() const;
    QByteArray bytesPath(const Name& relative) const;
    QString path(const Name& relative) const;

    QString folder(const Name& relative) const;
    // A file holding `bytes`; an invalid time is left as the system set it, and an access time
    // not given is the write time.
    QString file(const Name& relative, const QByteArray& bytes = QByteArray(), const QDateTime& modified = QDateTime(),
                 const QDateTime& accessed = QDateTime()) const;
    // Sets the last write and last access times of an entry (not following a symbolic link).
    void times(const Name& relative, const QDateTime& modified, const QDateTime& accessed = QDateTime()) const;
    // A second name for an existing file below the root.
    QString hardLink(const Name& existing, const Name& relative) const;
    // A symbolic link holding `target` exactly as given (relative to its folder, or absolute).
    QString symLink(const QByteArray& target, const Name& relative) const;
    QString fifo(const Name& relative) const;
    // Reads a file whole ("" when it cannot be read).
    QByteArray read(const Name& relative) const;
    // Whether an entry of any kind exists (a dangling link too).
    bool exists(const Name& relative) const;

private:
    void makeParent(const QByteArray& full) const;
    QByteArray m_root;
};
