/*
 * Builds the records of the selected-files list, from a pipe-separated description or from ready
 * values. The first way runs through dateField and numberField, which raise error 13 for text that
 * does not convert. Both ways append to the same vector, which dimSelectedFiles empties.
 */
#include "files/SelectedFilesList.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace SelectedFilesListParts {
double dateField(const QString& text) {
    bool ok = false;
    const double d = Format::parseDate(text, &ok);
    if (!ok) throw AppError::of(13, QStringLiteral("addSelectedFiles"));
    return d;
}

qint64 numberField(QString text) {
    // Sizes come in the "#,##0" form of the locale they were written in.
    text.remove(QLocale().groupSeparator());
    // Commas go whatever the locale's separator is, so "1,234,567" reads as 1234567.
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) throw AppError::of(13, QStringLiteral("addSelectedFiles"));
    return v;
}
}
using namespace SelectedFilesListParts;

QByteArray SelectedFilesList::Record::fullName() const {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

void SelectedFilesList::dimSelectedFiles(qint32 n) {
    m_records.clear();
    // A negative n counts as 0; cast to size_t it would ask for an enormous block.
    m_records.reserve(static_cast<size_t>(std::max(n, 0)));
}

void SelectedFilesList::addSelectedFiles(const QString& description, qint32 rowPointer) {
    const QStringList f = description.split(QLatin1Char('|'));
    if (f.size() < 10) throw AppError::of(13, QStringLiteral("addSelectedFiles"));
    Record r;
    r.modified = dateField(f.at(0));
    r.accessed = dateField(f.at(1));
    r.created = dateField(f.at(2));
    r.size = numberField(f.at(3));
    const qint64 attributes = numberField(f.at(4));
    // Checked before the cast, which would change a value such as 2147483648.
    if (attributes < 0 || attributes > 0x7FFFFFFF) throw AppError::of(13, QStringLiteral("addSelectedFiles"));
    r.attributes = static_cast<qint32>(attributes);
    r.name = EntryText::unescapeBytes(f.at(5));
    r.folder = EntryText::unescapeBytes(f.at(6));
    r.extension = EntryText::unescape(f.at(7));
    r.compressedType = EntryText::unescape(f.at(8));
    r.fileType = EntryText::unescape(f.at(9));
    r.rowPointer = rowPointer;
    // The record is added only after every field has converted, so a throw above leaves the list
    // as it was.
    m_records.push_back(std::move(r));
}

void SelectedFilesList::addFileToSelectedFiles(double modified, double accessed, double created, qint64 size, qint32 attributes,
                                               const QString& name, const QString& folder, const QString& extension,
                                               const QString& compressedType, const QString& fileType) {
    // Names come as plain text here and are encoded, not unescaped. count() is read before the
    // push, so the first record gets row pointer 0.
    Record r{modified, accessed, created, size, attributes, PathText::encode(name), PathText::encode(folder),
             extension, compressedType, fileType, count()};
    m_records.push_back(std::move(r));
}
