#pragma once

#include <QByteArray>
#include <QtGlobal>

// Trees deeper than PATH_MAX, made, counted and removed by descriptors only: no path to their
// deep folders can be opened. A tree made below a folder is removed with everything else below
// that folder when the object goes (the test folder's own removal works by paths and would
// leave it); not copyable, as two owners would remove it twice.
class DeepTree {
public:
    // Owns what will be made below `folder` (an existing folder).
    explicit DeepTree(const QByteArray& folder);
    ~DeepTree();
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;
    // The descriptor of the folder, -1 when it could not be opened.
    int top() const { return m_top; }
    // Makes `depth` nested folders named `level` below `relative` (a folder below the top, ""
    // for the top itself) and gives their path below the top, ending in "/"; empty on failure.
    QByteArray chain(const QByteArray& relative, const QByteArray& level, int depth) const;
    // Writes a file of `bytes` at `relative` below the top, however deep; false on failure.
    bool file(const QByteArray& relative, const QByteArray& bytes = QByteArray()) const;

    static int openFolder(int at, const char* name);
    static bool makeFile(int at, const char* name, const QByteArray& bytes = QByteArray());
    // Regular files below the folder, at any depth.
    static qint64 countFiles(int folder);
    static void removeBelow(int folder);

private:
    // The folder `relative` below the top (ending in "/", or empty for the top), opened one
    // name at a time; -1 on failure.
    int openBelow(const QByteArray& relative) const;

    int m_top;
};
