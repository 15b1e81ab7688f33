#pragma once
#include <QString>

// The program's error numbers with their standard texts, and the mapping of system error codes.
namespace ErrorNumbers {
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int DeviceIO = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectNotSet = 91;
constexpr int AlreadyLoaded = 360;
constexpr int DesignTimeControl = 362;
constexpr int NoInterface = 430;
constexpr int NoMember = 438;
constexpr int PrinterError = 482;

// errno → program number: ENOENT 53 (76 for a folder), EACCES/EPERM/EBUSY/EROFS/ETXTBSY 75
// (70 when `accessAs70`), ENOSPC 61, EIO 57, ENOMEM 7, EINVAL 5; anything else -errno.
int fromErrno(int err, bool isFolder = false, bool accessAs70 = false);
// The standard text of a program error number; for a negative number the system's text of `err`.
QString description(int number, int err = 0);
// The system's message for an error code, "" when it has none.
QString systemText(int err);
}
