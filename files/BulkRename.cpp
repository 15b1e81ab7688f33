/*
 * Works out new names for a list of files and looks for clashes among them and with files on disk;
 * the renaming itself is not done here. newNames yields one name per row in row order, and
 * conflicts takes that list back with the same rows, pairing the two by index. Its marks follow
 * row order as well, so the rows must not be sorted or removed between the calls. The methods
 * share no state: what they need comes in as arguments.
 */
#include "files/BulkRename.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include <QSet>

// The header row is counted, so nine files arrive as 10 and get two digits, 97 files arrive as 98
// and keep two, and 98 files arrive as 99 and get three. 0 means no padding, which is also the
// answer from 999999 up.
int BulkRename::minimumDigits(int gridRows) {
    if (gridRows < 10) return 0;
    if (gridRows <= 98) return 2;
    if (gridRows <= 998) return 3;
    if (gridRows <= 9998) return 4;
    if (gridRows <= 99998) return 5;
    if (gridRows <= 999998) return 6;
    return 0;
}

QStringList BulkRename::newNames(int rule, const QString& text, const QList<Row>& rows) {
    int digits = 0;
    // Only the length of the typed text matters for this rule, not its characters: "001" with 12
    // rows gives max(3, 2) = 3, so "a.jpg" in the first row becomes "a001.jpg".
    if (rule == AscendingNumber) digits = std::max<int>(int(text.size()), minimumDigits(int(rows.size()) + 1));
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) {
        const QString& name = rows[i].name;
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString base = dot < 0 ? name : name.left(dot);
        const QString ext = dot < 0 ? QString() : name.mid(dot + 1);
        const QString dotExt = QLatin1Char('.') + ext;
        switch (rule) {
        case NewExtension: out << base + QLatin1Char('.') + text; break;
        case Prefix: out << text + base + dotExt; break;
        case Suffix: out << base + text + dotExt; break;
        case AscendingNumber: out << base + QStringLiteral("%1").arg(i + 1, digits, 10, QLatin1Char('0')) + dotExt; break;
        // Every row gets the same stem here, so two rows with equal folder and extension end up
        // with one path; conflicts then marks the second.
        default: out << text + dotExt; break;
        }
    }
    return out;
}

bool BulkRename::validName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(u'\0'))) return false;
    // The limit applies to the encoded bytes, since a name with accented letters can take more
    // bytes than it has characters.
    return PathText::encode(name).size() <= 255;
}

QList<BulkRename::Mark> BulkRename::conflicts(const QList<Row>& rows, const QStringList& newNames, QString& report) {
    QList<Mark> marks;
    QSet<QString> taken;
    bool duplicate = false;
    bool existing = false;
    for (int i = 0; i < rows.size(); ++i) {
        // value(i) gives an empty name when the list is shorter than the rows; validName refuses
        // it and the row turns yellow.
        const QString key = rows[i].folder + newNames.value(i);
        // A name holding "/" would move the file elsewhere; it is refused like a clash.
        if (taken.contains(key) || !validName(newNames.value(i))) {
            marks << Mark::Yellow;
            duplicate = true;
        } else if (key != rows[i].folder + rows[i].name && stamFileExists(key)) {
            // Reached only when the target differs from the row's own path, so a row that keeps
            // its name stays white although its file exists.
            marks << Mark::LightBlue;
            existing = true;
        } else {
            marks << Mark::White;
        }
        taken.insert(key);
    }
    report.clear();
    if (duplicate) {
        report = QStringLiteral("Conflict Found:\r\n\r\nOne or more of the new file names cannot be used because it would create a duplicate name "
                                "in the same folder.\r\n\r\nYou will need to either remove some files from the list or choose a different "
                                "Renaming Technique.\r\n\r\nRows with a Yellow Background Indicate Problem File Names\r\n");
        if (existing) report += QStringLiteral("Rows with a Blue Background Indicate Problem With Existing File Names\r\n");
    }
    return marks;
}

QString BulkRename::cannotRenameText(const Row& row, const QString& newName) {
    return QStringLiteral(" File: ") + row.name + QStringLiteral("Cannot be Renamed to:\r\n") + newName + QStringLiteral("\r\n\r\nIn folder: ") +
           row.folder + QStringLiteral("\r\n\r\nBecause it will create a naming conflict.\r\n\r\nPress OK to Continue.");
}

QString BulkRename::completedText(int currentOperation, int dupOptions) {
    if (currentOperation == 1 && dupOptions != 3)
        return QStringLiteral("Rename Function is Completed.  Note: Renames are not displayed on this form due to the design of the display.");
    return QStringLiteral("Rename Function is Completed.");
}
