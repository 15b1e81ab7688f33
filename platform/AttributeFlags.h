#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Writes one of the Windows attribute bits back to a file as Linux keeps it: read-only is the
// write permission (On removes the write bits of owner, group and others, Off gives the owner
// back his), archive is the file system's no-dump flag (On clears it, Off sets it). Hidden and
// system follow from the name and the owner and are never written. The file is opened without
// following a link and checked to be a regular file; the change goes to that descriptor, so a
// name swapped for a link in between is never followed.
namespace AttributeFlags {

enum class Outcome {
    Changed,      // the bit was written
    AlreadySet,   // the file already had the asked state: nothing written
    Gone,         // no such file: nothing written
    NotRegular,   // a link, folder or special file: left alone
    Failed,       // could not be written (errno in `error`)
    NotWritable,  // a bit that is never written here (hidden, system, any other)
};
struct Result {
    Outcome outcome = Outcome::Failed;
    int error = 0;
};

// Sets (on) or clears one bit: 0x1 read-only or 0x20 archive.
Result change(const QString& path, quint32 bit, bool on);

// Tests: asked before each write with the raw path; a non-zero errno value fails that write.
void failureHook(std::function<int(const QByteArray& path)> hook);
}
