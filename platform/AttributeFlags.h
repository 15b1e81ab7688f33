#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Writes one of the Windows attribute bits back to a file as Linux keeps it: read-only is the
// write permission (On removes the write bits of owner, group and others, Off gives the owner
// back his), archive is the file system's no-dump flag (On clears it, Off sets it). Hidden and
// system follow from the name and the owner and are never written: a file that already has the
// asked state needs nothing, any other cannot have it. The file is opened without following a
// link and checked to be a regular file; the change goes to that descriptor, so a name swapped
// for a link in between is never followed.
namespace AttributeFlags {

enum class Outcome {
    Changed,      // the bit was written
    AlreadySet,   // the file already had the asked state: nothing written
    Gone,         // no such file: nothing written
    NotRegular,   // a link, folder or special file: left alone
    Failed,       // could not be written (errno in `error`)
    NotWritable,  // Linux keeps no such attribute for the file (hidden or system other than it
                  // is, archive on a file system without flags, any other bit): nothing written
};
struct Result {
    Outcome outcome = Outcome::Failed;
    int error = 0;
};

// Sets (on) or clears one bit: 0x1 read-only, 0x20 archive, 0x4 system or 0x2 hidden.
Result change(const QString& path, quint32 bit, bool on);

// Tests: asked before each write with the raw path; a non-zero errno value fails that write.
void failureHook(std::function<int(const QByteArray& path)> hook);
}
