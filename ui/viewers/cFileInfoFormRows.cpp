/*
 * Puts label and value pairs into the report grid and builds the general rows at its head.
 * addToGrid drops empty values, appends a row and then formats it by what the value contains, so
 * callers pass plain text and need no test of their own. AddGeneralFileInfo feeds it from m_file:
 * name, place, type, size, dates and attributes, with programTypeText and sizeText working out two
 * of the texts. A link-only report ends after the file type.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "platform/RegularFile.h"
#include "ui/controls/GridView.h"
#include "ui/viewers/cFileInfoForm.h"
#include "ui/generic/frmGeneric.h"
#include <QLocale>
#include <QMimeDatabase>

namespace {
// A program on Linux has no extension to give its type: an ELF program or library is named as
// the system's type database names it (what the search found has its type from the extension).
QString programTypeText(const QString& path) {
    RegularFile fd;
    if (RegularFile::open(path, fd) != 0) return QString();
    QByteArray head(512, '\0');
    const qsizetype n = RegularFile::readAt(fd.get(), head.data(), head.size(), 0);
    // Covers a failed read as well as a file too short for the four signature bytes.
    if (n < 4) return QString();
    // Cuts off the zeros that pad a short file, so the type database judges real bytes alone.
    head.truncate(n);
    // The literal is split because a hex escape takes in every hex digit that follows: "\x7FELF"
    // would swallow the E.
    if (!head.startsWith("\x7F" "ELF")) return QString();
    static const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForData(head);
    // The default type stands for "not recognised"; it gives an empty text, so the type row is
    // dropped.
    return type.isValid() && !type.isDefault() ? type.comment() : QString();
}
}  // namespace

void cFileInfoForm::addToGrid(const QString& label, const QString& value) {
    Proc p(className() + QStringLiteral("addToGrid") + label + value);
    if (AppState::exitFlag || value.isEmpty()) return;
    GridView* g = grid();
    // Stays -1 until a row has been appended.
    int row = -1;
    // Both cells are set directly: a value may itself hold a TAB.
    if (!p.step(1, [&] {
            // Thrown inside the step, so a missing grid goes through the same error handling as a
            // failing grid call, and the method then returns.
            if (!g) throw AppError::of(91);
            g->AddItem(QString());
            // The new row is the last one: with 8 rows after the add its index is 7.
            row = g->Rows() - 1;
            g->TextMatrix(row, 0, label);
            g->TextMatrix(row, 1, value);
        }))
        return;
    if (row < 0) return;
    // The cells formatted are selected, as the grid formats its selection; the report stays
    // where it is shown (a selection does not scroll it).
    const auto select = [&](int fromCol) {
        // The old setting is put back rather than switched on, as it may have been off before.
        const bool scrolls = g->hasAutoScroll();
        g->setAutoScroll(false);
        g->Select(row, fromCol, row, 1);
        g->setAutoScroll(scrolls);
    };
    // Tests for a run anywhere in the value, so 20 or more equals signs make a heading. The return
    // keeps headings away from the number test.
    if (value.contains(QString(20, QLatin1Char('=')))) {
        p.step(2, [&] {
            select(0);
            g->CellFontBold(row, 0, true);
            g->CellFontBold(row, 1, true);
        });
        return;
    }
    // The heading made of NUL characters: it is shown in bold like the other, but no row of signs
    // is drawn.
    if (value.contains(QString(20, QChar(0)))) {
        p.step(3, [&] {
            select(0);
            g->CellFontBold(row, 0, true);
            g->CellFontBold(row, 1, true);
        });
    }
    // A number stands left like every other value.
    if (VbConvert::IsNumeric(value)) {
        p.step(4, [&] {
            select(1);
            g->CellAlignment(row, 1, GridView::AlignLeft);
        });
    }
}

QString cFileInfoForm::sizeText(qint64 size) {
    QString text = QStringLiteral("  ") + Format::thousands(size) + QStringLiteral(" Bytes");
    // 1023 gets no bracket, 2560 gives "2 KBytes" because the division drops the rest, and 1024000
    // still gives 1000 KBytes. One byte more moves on to "1.0 MBytes", counted in units of 1000
    // KBytes.
    if (size >= 1024 && size <= 1024000) {
        text += QStringLiteral("  [ ") + Format::thousands(size / 1024) + QStringLiteral(" KBytes ]");
    } else if (size > 1024000) {
        QLocale loc;
        // The C locale leaves group separators out by default; clearing the flag brings them in
        // there too.
        loc.setNumberOptions(loc.numberOptions() & ~QLocale::OmitGroupSeparator);
        text += QStringLiteral("  [ ") + loc.toString(static_cast<double>(size) / 1024000.0, 'f', 1) + QStringLiteral(" MBytes ]");
    }
    return text;
}

void cFileInfoForm::AddGeneralFileInfo() {
    Proc p(className() + QStringLiteral("AddGeneralFileInfo"));
    if (AppState::exitFlag) return;
    const ReportedFile& f = m_file;
    const QString yes = QStringLiteral("Yes");
    p.step(1, [&] { addToGrid(QStringLiteral("Category"), QStringLiteral("Information")); });
    p.step(2, [&] { addToGrid(QStringLiteral("Name: "), f.name); });
    p.step(3, [&] {
        // A member of a zip archive is placed by its archive, other files by their folder.
        addToGrid(QStringLiteral("Path: "), f.archiveFlag == QLatin1String("Z") ? f.archivePath : f.folder);
    });
    p.step(4, [&] {
        // The file is looked into only when the search gave no type and the path names a real
        // file, not an archive member.
        addToGrid(QStringLiteral("File Type: "), f.typeText.isEmpty() && !f.isArchiveMember() ? programTypeText(f.fullPath()) : f.typeText);
    });
    if (m_showLinkOnly) return;
    p.step(5, [&] { addToGrid(QStringLiteral("Size: "), sizeText(f.size)); });
    p.step(6, [&] {
        // A time of 0 means not known and gets no row.
        if (f.modified != 0) addToGrid(QStringLiteral("Last Modifed: "), Format::generalDate(f.modified));
    });
    p.step(7, [&] { addToGrid(QStringLiteral("Date Created: "), Format::generalDate(f.created)); });
    p.step(8, [&] {
        if (f.accessed != 0) addToGrid(QStringLiteral("Last Accessed: "), Format::generalDate(f.accessed));
    });
    static const struct {
        char letter;
        const char* label;
    } flags[] = {{'r', "Read Only: "},       {'s', "System File: "},     {'h', "Hidden File: "},
                 {'a', "Archive bit Set: "}, {'c', "Compressed File: "}, {'t', "Temporary File: "},
                 {'e', "Encrypted: "},       {'d', "Sparce File: "}};
    // One letter for each attribute set; the table above picks the letters that have a row and
    // fixes their order.
    const QString letters = cCommon::GetAttributes(static_cast<qint32>(f.attributes));
    for (const auto& flag : flags) {
        p.step(9, [&] {
            if (letters.contains(QLatin1Char(flag.letter))) addToGrid(QString::fromLatin1(flag.label), yes);
        });
    }
    p.step(10, [&] {
        if (f.archiveFlag == QLatin1String("Z")) addToGrid(QStringLiteral("Zipped: "), yes);
        else if (f.archiveFlag == QLatin1String("C")) addToGrid(QStringLiteral("Compressed: "), yes);
    });
}
