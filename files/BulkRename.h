#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The rules and the conflict check of the bulk renaming tool, free of its window: new names by
// one of five rules, and the marks of rows whose new names would clash. Paths compare exactly
// (letter case counts, as on Linux).
class BulkRename {
public:
    enum Rule { NewExtension = 0, Prefix = 1, Suffix = 2, AscendingNumber = 3, DesignatedName = 4 };
    enum class Mark { White, Yellow, LightBlue };
    struct Row {
        QString name;    // current name with extension
        QString folder;  // ending in "/"
    };

    // The least digit count of the ascending number for a grid of `gridRows` rows (header included).
    static int minimumDigits(int gridRows);
    // The new names of all rows under a rule and the typed text.
    static QStringList newNames(int rule, const QString& text, const QList<Row>& rows);
    // A name that can be given in the file's own folder: not empty, ".", "..", no "/" or NUL,
    // at most 255 bytes.
    static bool validName(const QString& name);
    // Marks per row: a later row with the same new full path, or a new name that cannot be used,
    // is yellow; a new name of another existing file is light blue; the rest white. `report` gets
    // the conflict text (empty without a yellow row).
    static QList<Mark> conflicts(const QList<Row>& rows, const QStringList& newNames, QString& report);
    // The box of a row whose target exists at rename time.
    static QString cannotRenameText(const Row& row, const QString& newName);
    // The completion box: with the note for a duplicates search (operation 1) other than by content.
    static QString completedText(int currentOperation, int dupOptions);
};
