/*
 * Turns errno values into the program's error numbers, and those numbers into message text. An
 * errno with no number of its own is carried as its negative, so description() can later hand it
 * to systemText() for the system's wording. Nothing is stored between calls.
 */
#include "platform/ErrorNumbers.h"
#include <cerrno>
#include <cstring>

namespace ErrorNumbers {

int fromErrno(int err, bool isFolder, bool accessAs70) {
    switch (err) {
    // ENOTDIR, a plain file in the middle of a path, counts as a missing name just like ENOENT.
    case ENOENT: case ENOTDIR: return isFolder ? PathNotFound : FileNotFound;
    case EACCES: case EPERM: case EBUSY: case EROFS: case ETXTBSY:
        return accessAs70 ? PermissionDenied : PathFileAccess;
    case ENOSPC: case EDQUOT: return DiskFull;
    case EIO: return DeviceIO;
    case ENOMEM: return OutOfMemory;
    case EINVAL: return InvalidCall;
    // The sign marks a raw system code: EXDEV (18) becomes -18, while 0 and values already
    // negative pass through unchanged.
    default: return err > 0 ? -err : err;
    }
}

QString description(int number, int err) {
    switch (number) {
    case InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case Overflow: return QStringLiteral("Overflow");
    case OutOfMemory: return QStringLiteral("Out of memory");
    case SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case FileNotFound: return QStringLiteral("File not found");
    case DeviceIO: return QStringLiteral("Device I/O error");
    case DiskFull: return QStringLiteral("Disk full");
    case InputPastEnd: return QStringLiteral("Input past end of file");
    case PermissionDenied: return QStringLiteral("Permission denied");
    case PathFileAccess: return QStringLiteral("Path/File access error");
    case PathNotFound: return QStringLiteral("Path not found");
    case ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case AlreadyLoaded: return QStringLiteral("Object already loaded");
    case DesignTimeControl: return QStringLiteral("Can't unload controls created at design time");
    case PrinterError: return QStringLiteral("Printer error");
    case NoInterface: return QStringLiteral("Class does not support Automation or does not support expected interface");
    case NoMember: return QStringLiteral("Object doesn't support this property or method");
    default: break;
    }
    // A nonzero `err` wins over the number itself; without one, -18 is looked up as 18.
    if (number < 0) {
        const QString t = systemText(err ? err : -number);
        return t.isEmpty() ? QStringLiteral("Automation error") : t;
    }
    // Zero and positive numbers outside the table end here.
    return QStringLiteral("Application-defined or object-defined error");
}

QString systemText(int err) {
    if (err <= 0 || err > 4095) return QString();
    char buf[256];
    // The GNU strerror_r returns a pointer to the text, which may not be buf.
    const char* text = strerror_r(err, buf, sizeof buf);
    QString s = QString::fromLocal8Bit(text);
    // glibc words an unassigned code as "Unknown error N"; the empty result makes description()
    // fall back to "Automation error".
    if (s.startsWith(QLatin1String("Unknown error"))) return QString();
    return s;
}

}
