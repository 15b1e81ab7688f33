#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The hex dump's search: the bytes a user asks for, found in the file the dump shows. The file
// is read in blocks, never whole; `keepGoing` is asked between blocks (the caller yields there
// and answers false to stop).
namespace HexDumpSearch {

// The bytes of a hexadecimal text: pairs of the digits 0-9 and A-F (either case), blanks allowed
// anywhere ("0A FF", "0aff"); nothing for an empty text, an odd number of digits or any other
// character.
std::optional<QByteArray> bytesOfHex(const QString& hex);

struct Found {
    qint64 offset = -1;  // the first byte of the first match at or after `from`; -1 for none
    bool stopped = false;  // `keepGoing` answered false before the search ended
    int error = 0;  // the errno when the file could not be opened or read
};

// Looks for `needle` in `file` from byte `from` up to byte `end` (the match lies wholly before it).
Found find(const QString& file, const QByteArray& needle, qint64 from, qint64 end, const std::function<bool()>& keepGoing);

}  // namespace HexDumpSearch
