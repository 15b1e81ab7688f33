#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// The main window's selected-files list: the files a multi-file tool (bulk rename, move, copy,
// archive) works on, copied from a display's selection before the tool opens. Each use starts
// by emptying it; it grows when more files come than were announced.
class SelectedFilesList {
public:
    struct Record {
        double modified = 0;
        double accessed = 0;
        double created = 0;
        qint64 size = 0;
        qint32 attributes = 0;
        QByteArray name;    // raw bytes, as the file system names it
        QByteArray folder;  // raw bytes, as handed in
        QString extension;
        QString compressedType;
        QString fileType;
        qint32 rowPointer = 0;
        // The full name: the folder with a trailing "/" ensured, then the name.
        QByteArray fullName() const;
    };

    // Empties the list and makes room for n records.
    void dimSelectedFiles(qint32 n);
    // Adds a record from a "|"-separated file description (names escaped as every pipe record
    // keeps them): fields 0 to 9 are modified, accessed, created, size, attributes, name, folder,
    // extension, compressed type, file type. A description with fewer fields, or a field that
    // does not convert, raises conversion error 13 and adds nothing.
    void addSelectedFiles(const QString& description, qint32 rowPointer);
    // Adds a record from its values; its row pointer is its own position.
    void addFileToSelectedFiles(double modified, double accessed, double created, qint64 size, qint32 attributes,
                                const QString& name, const QString& folder, const QString& extension,
                                const QString& compressedType, const QString& fileType);
    // The records added since the list was last emptied.
    qint32 count() const { return static_cast<qint32>(m_records.size()); }
    const Record& record(qint32 i) const { return m_records.at(static_cast<size_t>(i)); }

private:
    std::vector<Record> m_records;
};
