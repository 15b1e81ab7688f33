#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// One INI file with the profile-string rules of the platform the program came from: section and
// key names match regardless of letter case and keep the spelling they were first written with;
// the first matching section and the first matching key win; a new key goes at the end of its
// section, a new section at the end of the file; written lines end in CR LF; lines nobody
// changed keep their bytes. The parsed file is kept and read again whenever the file changes
// on disk; every write is saved at once, atomically.
class IniFile {
public:
    // How a value is read back: Profile trims blanks around it and drops one pair of matching
    // outer quotes, as profile readers do; Exact gives every character after the "=".
    enum class Values { Profile, Exact };
    using Entry = QPair<QString, QString>;

    explicit IniFile(QString path, Values mode = Values::Profile);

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

    // True when the file exists and could be read.
    bool readable();
    // errno of the last failed read or save; 0 after success.
    int lastError() const { return m_lastError; }

private:
    enum class Kind { Blank, Comment, Section, Entry, Outside };
    struct Line {
        QString text;
        QString eol;  // "\r\n", "\n", "\r", or "" for a last line without a break
        Kind kind = Kind::Blank;
        QString name;   // section name or key name
        QString raw;    // for an entry: everything after the first "="
    };
    struct Stamp {
        bool exists = false;
        bool dir = false;
        qint64 dev = 0, ino = 0, size = 0, mtimeSec = 0, mtimeNsec = 0;
        bool operator==(const Stamp&) const = default;
    };

    bool refresh();
    Stamp currentStamp(int* err) const;
    void parse(const QByteArray& bytes);
    static void classify(Line& line, bool inSection);
    QString valueOf(const Line& line) const;
    int findSection(const QString& name) const;
    // One past the last line of the section that starts at `header`.
    int sectionEnd(int header) const;
    int findKey(int header, const QString& key) const;
    static Line entryLine(const QString& key, const QString& value);
    void insertLine(int at, Line line);
    bool save();

    QString m_path;
    Values m_mode;
    QList<Line> m_lines;
    Stamp m_stamp;
    bool m_loaded = false;
    bool m_racy = false;  // changed too recently for its stamp to prove it unchanged
    int m_loadError = 0;
    int m_lastError = 0;
};
