#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The records of a result set. Entries are kept as a structure of arrays indexed by entry
// number: one compact hot record each, a status byte, sparse columns for rare texts and at most
// one side array for the operation (see ResultStore).

// The fields every entry has and every sort or cell reads. 56 bytes; the duplicate set and the
// owner, which few searches fill, live in columns of their own (ResultStore).
struct HotRecord {
    double modified = 0;  // day counts since 30 December 1899
    double accessed = 0;
    double created = 0;
    qint64 size = 0;          // bytes
    quint32 nameOffset = 0;   // into the names arena
    quint16 nameLength = 0;   // kLongName: the name lives in the long-name column
    quint8 flag = 0;          // compression flag: 0, 'Z', 'C', or kOtherFlag
    quint8 spare = 0;
    quint32 ext = 0;          // interned extension
    qint32 typeIndex = 0;
    qint32 folder = 0;        // index into the folder array
    quint32 attributes = 0;

    static constexpr quint16 kLongName = 0xFFFF;
    static constexpr quint8 kOtherFlag = 0xFF;
};
static_assert(sizeof(HotRecord) == 56, "the hot record is sized for a million entries");

// Bits of the status byte.
namespace EntryStatus {
constexpr quint8 Renamed = 0x01;
constexpr quint8 Moved = 0x02;
constexpr quint8 Deleted = 0x04;
constexpr quint8 SyncMissing = 0x08;
constexpr quint8 WordDocument = 0x10;
}

// One folder that entries point to. The path is kept as raw bytes (with its trailing "/";
// for archive members the archive path followed by "\").
struct FolderRecord {
    QByteArray path;
    qint32 number = 0;
    qint32 position = 0;
    qint16 holdsFiles = 0;
    qint16 holdsSubFolders = 0;
};

// Operation 9: three counts carried through the result set.
struct CountsRecord {
    qint32 count1 = 0;
    qint32 count2 = 0;
    qint32 count3 = 0;
};

// Operation 22: the version block of a program file.
struct VersionRecord {
    static constexpr int kTexts = 15;
    QString text[kTexts];  // places 1..15 at 0..14
    double timeStamp = 0;
    qint32 entryNumber = 0;
};

// Operation 27: what a shortcut points to.
struct ShortcutRecord {
    static constexpr int kTexts = 11;
    QString text[kTexts];  // places 1..11 at 0..10
};

// Operation 23: the properties of an Office document, fields numbered 1..35.
struct DocumentRecord {
    QString appName, docName, title, author, comments, subject, category, company, manager, clsid, progId, oleFormat,
        oleType;
    qint32 wordCount = 0, pageCount = 0, paraCount = 0, lineCount = 0, charCount = 0, charWithSpaces = 0,
           byteCount = 0, slideCount = 0, noteCount = 0, hiddenSlides = 0, mediaClips = 0;
    QString lastAuthor;
    double created = 0, lastPrinted = 0, lastSaved = 0;
    qint32 editingTime = 0;
    QString version;
    qint32 revision = 0;
    QString templateName, presentationFormat;
    qint32 noteCountCopy = 0;
    qint16 hasMacros = 0;
};

// One record of the distinct-extension table that ranks type texts.
struct ExtensionRecord {
    qint32 creation = 0;
    qint32 rank = 0;
    QString typeText;
    QString ext;
};

// One record of the per-extension table of a files-by-type search: a group of adjacent rows of
// the sort index that share an extension.
struct ExtensionGroup {
    QString ext;
    qint32 fileCount = 0;
    qint64 byteTotal = 0;
    qint32 typeIndex = 0;
    qint32 firstRow = 0;  // positions in the sort index
    qint32 lastRow = 0;
    QString typeText;
};

// The fields of a DocumentRecord by their number (1..35).
namespace DocumentField {
enum class Kind { Text, Number, Date };
inline Kind kind(int n) {
    if ((n >= 14 && n <= 24) || n == 29 || n == 31 || n == 34 || n == 35) return Kind::Number;
    if (n >= 26 && n <= 28) return Kind::Date;
    return Kind::Text;
}
inline const QString& text(const DocumentRecord& d, int n) {
    static const QString none;
    switch (n) {
    case 1: return d.appName;
    case 2: return d.docName;
    case 3: return d.title;
    case 4: return d.author;
    case 5: return d.comments;
    case 6: return d.subject;
    case 7: return d.category;
    case 8: return d.company;
    case 9: return d.manager;
    case 10: return d.clsid;
    case 11: return d.progId;
    case 12: return d.oleFormat;
    case 13: return d.oleType;
    case 25: return d.lastAuthor;
    case 30: return d.version;
    case 32: return d.templateName;
    case 33: return d.presentationFormat;
    default: return none;
    }
}
inline qint64 number(const DocumentRecord& d, int n) {
    switch (n) {
    case 14: return d.wordCount;
    case 15: return d.pageCount;
    case 16: return d.paraCount;
    case 17: return d.lineCount;
    case 18: return d.charCount;
    case 19: return d.charWithSpaces;
    case 20: return d.byteCount;
    case 21: return d.slideCount;
    case 22: return d.noteCount;
    case 23: return d.hiddenSlides;
    case 24: return d.mediaClips;
    case 29: return d.editingTime;
    case 31: return d.revision;
    case 34: return d.noteCountCopy;
    case 35: return d.hasMacros;
    default: return 0;
    }
}
inline double date(const DocumentRecord& d, int n) {
    switch (n) {
    case 26: return d.created;
    case 27: return d.lastPrinted;
    case 28: return d.lastSaved;
    default: return 0;
    }
}
}
