#include "ui/viewers/ReportedFile.h"
#include "core/AppError.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/VbConvert.h"
#include "platform/Toolbox.h"
#include <QFile>
#include <QStringList>
#include <cmath>

namespace {

const QString& fileInfoField(const QStringList& fields, qsizetype i) {
    if (i >= fields.size()) throw AppError::of(9);
    return fields[i];
}

double fileInfoDate(const QString& text) {
    bool ok = false;
    const double d = Format::parseDate(text, &ok);
    if (!ok) throw AppError::of(13);
    return d;
}

QString fileInfoName(const QString& field) { return QFile::decodeName(EntryText::unescapeBytes(field)); }

}

void ReportedFile::read(const QString& record, Proc& p) {
    *this = ReportedFile();
    QStringList f;
    auto at = [&](qsizetype i) -> const QString& { return fileInfoField(f, i); };
    if (!p.step(1, [&] { f = record.split(QLatin1Char('|')); })) return;
    if (!p.step(2, [&] { modified = fileInfoDate(at(0)); })) return;
    if (!p.step(3, [&] { accessed = fileInfoDate(at(1)); })) return;
    if (!p.step(4, [&] { created = fileInfoDate(at(2)); })) return;
    // The size is a fixed-point number of bytes: whole bytes are all a file has.
    if (!p.step(5, [&] { size = static_cast<qint64>(std::llround(VbConvert::CCur(at(3)))); })) return;
    if (!p.step(6, [&] { attributes = static_cast<quint32>(VbConvert::CLng(at(4))); })) return;
    if (!p.step(7, [&] { name = fileInfoName(at(5)); })) return;
    if (!p.step(8, [&] { folder = stamAddBackslash(fileInfoName(at(6))); })) return;
    if (!p.step(9, [&] { ext = EntryText::unescape(at(7)); })) return;
    if (!p.step(10, [&] { archiveFlag = EntryText::unescape(at(8)); })) return;
    if (!p.step(11, [&] { typeText = f.size() > 9 ? EntryText::unescape(f[9]) : QString(); })) return;
    if (archiveFlag == QLatin1String("Z"))
        p.step(12, [&] { archivePath = fileInfoName(at(13)) + EntryText::unescape(at(14)); });
}
