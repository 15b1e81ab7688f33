/*
 * Keeps a table of files with the reasons each was listed, and answers lookups by path. The
 * constructor enters the boot files that exist under the given root; addKeeperFile adds further
 * files or reasons. Adding and looking up both go through keyOf, so a file is found by whichever
 * linked folder its path names.
 */
#include "core/cKeepers.h"
#include "core/AppError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Keys are compared exactly, because names that differ only in case are different files on Linux.
cKeepers::cKeepers(const QString& rootFolder)
    : cObject(QStringLiteral("cKeepers"), NoLines), keeperDictionary(std::make_unique<StringDict>(CompareMode::Binary)) {
    const QString boot = QStringLiteral("BOOT");
    for (const QString& path : bootFileCandidates(rootFolder))
        if (QFileInfo(path).isFile()) addKeeperFile(path, boot);
}

cKeepers::~cKeepers() {
    if (keeperDictionary) keeperDictionary->removeAll();
    keeperDictionary.reset();
}

QStringList cKeepers::bootFileCandidates(const QString& rootFolder) {
    const QString root = rootFolder.isEmpty() ? QStringLiteral("/") : rootFolder;
    // cleanPath removes the doubled slash that a root of "/" produces: "//etc/fstab" becomes
    // "/etc/fstab".
    auto at = [&root](const QString& relative) { return QDir::cleanPath(root + QLatin1Char('/') + relative); };
    QStringList out;
    // The running kernel's release, read below the root so that a test can give its own.
    QFile f(at(QStringLiteral("proc/sys/kernel/osrelease")));
    const QString release = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    // A release holding a slash would point into another folder, and an empty one names no kernel.
    // In both cases only the fixed names below are listed.
    if (!release.isEmpty() && !release.contains(QLatin1Char('/'))) {
        out << at(QStringLiteral("boot/vmlinuz-") + release) << at(QStringLiteral("boot/vmlinux-") + release)
            << at(QStringLiteral("boot/initrd.img-") + release)
            << at(QStringLiteral("boot/initramfs-") + release + QStringLiteral(".img"));
    }
    out << at(QStringLiteral("boot/grub/grub.cfg")) << at(QStringLiteral("boot/grub2/grub.cfg"))
        << at(QStringLiteral("boot/extlinux/extlinux.conf")) << at(QStringLiteral("boot/loader/loader.conf"))
        << at(QStringLiteral("etc/fstab"));
    return out;
}

StringDict& cKeepers::dictionary() const {
    if (!keeperDictionary)
        throw AppError::of(91, className());
    return *keeperDictionary;
}

// Resolves links in the folder but not in the last part, so a linked file keeps its own name. If
// /bin links to /usr/bin, "/bin/ls" becomes "/usr/bin/ls". A path without a slash is its own key.
QString cKeepers::keyOf(const QString& path) const {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return path;
    const QString folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
    auto it = m_resolvedFolders.constFind(folder);
    if (it == m_resolvedFolders.constEnd()) {
        // Empty when the folder does not exist; the folder as written is then used. Either answer
        // is remembered, so a link changed later is not noticed.
        const QString resolved = QFileInfo(folder).canonicalFilePath();
        it = m_resolvedFolders.insert(folder, resolved.isEmpty() ? folder : resolved);
    }
    const QString& base = it.value();
    // The root folder already ends in a slash, and a second one would give a key that differs from
    // the plain path.
    return (base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/')) + path.mid(slash + 1);
}

void cKeepers::addKeeperFile(const QString& path, const QString& reason) {
    StringDict& d = dictionary();
    // An empty reason would make the substring test below refuse every later reason.
    if (reason.isEmpty()) return;
    const QString key = keyOf(path);
    // Points at the stored text, so reasons are appended in place: "BOOT" followed by a new reason
    // "X" becomes "BOOT|X".
    QString* reasons = d.find(key);
    if (!reasons) {
        d.add(key, reason);
        return;
    }
    // A substring test: a reason that is part of one already there is not added.
    if (reasons->contains(reason)) return;
    *reasons += QLatin1Char('|') + reason;
}

QString cKeepers::checkFile(const QString& path) const { return dictionary().value(keyOf(path)); }

// After this, adding and looking up raise error 91 from dictionary(), as the table is not made
// again.
void cKeepers::clearClass() {
    if (keeperDictionary) keeperDictionary->removeAll();
    keeperDictionary.reset();
}
