#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// One INI file with the profile-string rules of the platform the program came from: section and
// key names match regardless of letter case and keep the spelling they were first written with;
// the first matching section and the first matching key win; a new key goes at the end of its
// section, a new section at the end of the file; written lines end in CR LF. Lines nobody
// changed keep their exact bytes, a byte-order mark included: the text is decoded (as UTF-8)
// only to find names and give values. The parsed file is kept and read again only when it
// changes on disk (its own saves do not count); lookups go through a name index, so the work
// stays linear in the file's size. Every write is saved at once, atomically; defaults added
// with addDefault wait for flush() or the next write.
class IniFile {
public:
    // How a value is read back: Profile trims blanks around it and drops one pair of matching
    // outer quotes, as profile readers do; Exact gives every character after the "=".
    enum class Values { Profile, Exact };
    using Entry = QPair<QString, QString>;

    explicit IniFile(QString path, Values mode = Values::Profile);
    IniFile(const IniFile&) = delete;  // lines point into the buffer it owns
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return m_path; }

    // The value of the first matching key of the first matching section; nullopt when missing.
    std::optional<QString> value(const QString& section, const QString& key);
    QString value(const QString& section, const QString& key, const QString& defaultValue);
    bool hasSection(const QString& section);
    // Every section name in file order, repeated names included.
    QStringList sections();
    // Every key name of the first matching section, repeated names included.
    QStringList keys(const QString& section);
    // Every entry of the first matching section.
    QList<Entry> section(const QString& section);

    // Writes; each saves the file at once. False when the file could not be read or saved
    // (lastError() then holds the errno); the file on disk is left as it was.
    bool setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);
    // Replaces the entries of a section (creating it at the end when missing).
    bool writeSection(const QString& section, const QList<Entry>& entries);

    // Adds a key that is missing, in memory only; the next flush() or write saves it. False when
    // the file could not be read. A change of the file on disk before then keeps the defaults
    // still missing from it.
    bool addDefault(const QString& section, const QString& key, const QString& value);
    // Saves the defaults added since the last save; true when there were none or they were saved.
    bool flush();
    bool hasUnsaved() const { return !m_unsaved.isEmpty(); }

    // A batch keeps every write in memory until commitBatch() saves the file once, so the file
    // on disk is replaced only by a complete new one. fromScratch starts from an empty file
    // instead of the one on disk (which stays until the commit). Reads inside a batch see the
    // batch's own state.
    void beginBatch(bool fromScratch);
    // Ends the batch and saves; false (lastError() set) when the file could not be saved.
    bool commitBatch();
    // Ends the batch without saving; the next read sees the file on disk.
    void cancelBatch();
    bool inBatch() const { return m_batch; }

    // True when the file exists and could be read.
    bool readable();
    // errno of reading the file: 0 when it was read or does not exist.
    int readError();
    // errno of the last failed read or save; 0 after success.
    int lastError() const { return m_lastError; }

    // How often any IniFile of the process parsed a file and saved one, for tests.
    static qint64 parseCount();
    static qint64 saveCount();

private:
    enum class Kind : quint8 { Blank, Comment, Section, Entry, Outside };
    enum class Eol : quint8 { None, Cr, Lf, CrLf };
    struct Line {
        // The line as in the file without its break: a view into m_buffer, or its own bytes.
        QByteArray bytes;
        Kind kind = Kind::Blank;
        Eol eol = Eol::None;
        qsizetype nameFrom = 0, nameLength = 0;  // section or key name, blanks trimmed
        qsizetype valueFrom = -1;                // an entry's first byte after its "="
    };
    // One place of a key index: a line of the first entry of a name, and the name's hash.
    struct Slot {
        quint32 hash = 0;
        qint32 line = -1;
    };
    // A section: its header line first, then its lines up to the next header. The part before
    // the first header is section 0, without a header.
    struct Section {
        QList<Line> lines;
        // The first entry of each key name by its folded name, open-addressed, at most
        // three-quarters full; made on the first lookup.
        QList<Slot> keySlots;
        qsizetype keyCount = 0;
        bool indexed = false;
    };
    struct Stamp {
        bool exists = false;
        bool dir = false;
        qint64 dev = 0, ino = 0, size = 0, mtimeSec = 0, mtimeNsec = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Default {
        QString section, key, value;
    };

    bool refresh();
    bool readFile(const Stamp& now, int err, QByteArray* bytes);
    Stamp currentStamp(int* err) const;
    void parse(QByteArray bytes);
    static void classify(Line& line, bool inSection);
    static QString nameOf(const Line& line);
    QString valueOf(const Line& line) const;
    static quint32 nameHash(const Line& line);
    static bool nameIs(const Line& line, QStringView folded);
    static bool sameName(const Line& a, const Line& b);
    int findSection(const QString& name) const;
    qsizetype findKey(int section, const QString& key);
    // The slot that holds the name, or the empty slot where it would go.
    template <typename Same>
    static qsizetype probe(const Section& s, quint32 hash, Same same);
    static void indexKeys(Section& s);
    // Records a new entry whose name the section lacks.
    static void addKey(Section& s, qsizetype line);
    void indexSections();
    static Line entryLine(const QByteArray& key, const QString& value);
    static Line headerLine(const QString& name);
    Line* lastLine();
    int appendSection(const QString& name);
    void insertLine(int section, qsizetype at, Line line);
    // Sets a key in memory; false when it was there and onlyIfMissing.
    bool put(const QString& section, const QString& key, const QString& value, bool onlyIfMissing);
    bool save();

    QString m_path;
    Values m_mode;
    // The file as last read; unchanged lines are views into it.
    QByteArray m_buffer;
    QByteArray m_bom;
    QList<Section> m_sections;
    // Folded section name → its first section.
    QHash<QString, int> m_sectionIndex;
    QList<Default> m_unsaved;
    Stamp m_stamp;
    bool m_loaded = false;
    bool m_batch = false;
    bool m_racy = false;  // changed too recently for its stamp to prove it unchanged
    int m_loadError = 0;
    int m_lastError = 0;
};
