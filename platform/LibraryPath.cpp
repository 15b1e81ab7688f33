#include "platform/LibraryPath.h"
#include "platform/PathText.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <glob.h>

namespace LibraryPathDetail {
QByteArray& rootPath() {
    static QByteArray r;
    return r;
}

QByteArray under(const QByteArray& path) {
    const QByteArray r = rootPath();
    if (r.isEmpty() || r == "/") return path;
    return (r.endsWith('/') ? r.chopped(1) : r) + path;
}

// One configuration file: a folder per line, "include PATTERN" lines read in turn (patterns
// relative to the file's folder when not absolute), comments after "#".
void readConf(const QByteArray& file, QList<QByteArray>& folders, QSet<QByteArray>& seen, int depth) {
    if (depth > 8 || seen.contains(file)) return;
    seen.insert(file);
    QFile f(PathText::decode(under(file)));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray base = file.left(file.lastIndexOf('/') + 1);
    for (QByteArray line : f.readAll().split('\n')) {
        const qsizetype hash = line.indexOf('#');
        if (hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith("include") && line.size() > 7 && (line.at(7) == ' ' || line.at(7) == '\t')) {
            QByteArray pattern = line.mid(8).trimmed();
            if (!pattern.startsWith('/')) pattern = base + pattern;
            glob_t g{};
            if (::glob(under(pattern).constData(), 0, nullptr, &g) == 0) {
                QList<QByteArray> matches;
                for (size_t i = 0; i < g.gl_pathc; ++i) {
                    QByteArray m(g.gl_pathv[i]);
                    const QByteArray r = rootPath();
                    if (!r.isEmpty() && r != "/") m = m.mid((r.endsWith('/') ? r.chopped(1) : r).size());
                    matches << m;
                }
                for (const QByteArray& m : matches) readConf(m, folders, seen, depth + 1);
            }
            ::globfree(&g);
            continue;
        }
        if (line.startsWith('/') && !folders.contains(line)) folders << line;
    }
}
}

namespace LibraryPath {

void setRoot(const QByteArray& root) { LibraryPathDetail::rootPath() = root; }
QByteArray root() { return LibraryPathDetail::rootPath(); }

QList<QByteArray> systemFolders() {
    using namespace LibraryPathDetail;
    QList<QByteArray> folders;
    QSet<QByteArray> seen;
    readConf("/etc/ld.so.conf", folders, seen, 0);
    for (const char* d : {"/lib", "/usr/lib", "/lib64", "/usr/lib64"})
        if (!folders.contains(QByteArray(d))) folders << QByteArray(d);
    for (QByteArray& f : folders) f = under(f);
    return folders;
}

}
