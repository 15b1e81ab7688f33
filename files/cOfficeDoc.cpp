#include "files/cOfficeDoc.h"
#include "core/AppError.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/VbConvert.h"
#include "files/ReportGrid.h"
#include "platform/ErrorNumbers.h"
#include "platform/RegularFile.h"
#include "platform/Toolbox.h"
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QVariant>
#include <cerrno>
#include "core/WindowDirectory.h"

namespace cOfficeDocDetail {
void showPicture(QObject* box, const QImage& image) {
    if (!box) return;
    box->setProperty("picture", image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    if (!image.isNull()) box->setProperty("visible", true);
}

// A trap answering the listed numbers by leaving; negative numbers take the quiet record.
Proc::Trap leaveOn(std::initializer_list<int> numbers) {
    QList<int> list(numbers);
    return [list](const AppError& e) -> std::optional<Proc::Outcome> {
        if (list.contains(e.number())) return Proc::Outcome::Leave;
        return std::nullopt;
    };
}
}  // namespace cOfficeDocDetail
using namespace cOfficeDocDetail;

cOfficeDoc::cOfficeDoc(const WindowDirectory* windows) : cObject(QStringLiteral("cOfficeDoc")), m_windows(windows) {}

cOfficeDoc::~cOfficeDoc() = default;

void cOfficeDoc::clearClass() {
    m_component.reset();
    cObject::clearClass();
}

void cOfficeDoc::open(const QString& fileName) {
    m_component.reset();
    RegularFile fd;
    if (const int err = RegularFile::open(fileName, fd)) {
        // No permission is 70; a file held by another (busy) is the access error 75.
        const int number = (err == EACCES || err == EPERM) ? 70 : ErrorNumbers::fromErrno(err, false, false);
        throw AppError(number, ErrorNumbers::description(number, err), className(), err);
    }
    m_component = DocumentProperties::read(fileName);
}

bool cOfficeDoc::hasThumbnail(const QString& fileName) {
    QObject* box = m_windows ? m_windows->control(QStringLiteral("frmMain"), QStringLiteral("Qthumbnail")) : nullptr;
    return hasThumbnail(fileName, box);
}

bool cOfficeDoc::hasThumbnail(const QString& fileName, QObject* thumbnailBox) {
    Proc p(className() + QStringLiteral("hasThumbnail") + fileName, ErrorPreset::quiet());
    p.trap([&p](const AppError& e) -> std::optional<Proc::Outcome> {
        const int n = e.number();
        if (n == 53 || n == 70 || n == 75 || n == 429) return Proc::Outcome::Leave;
        // Asked at every selection while thumbnails show: a damaged document is only traced,
        // without the partial dump into the error log.
        if (n < 0) {
            quietErrorRecord(p.name(), p.keys(), p.location(), e, false);
            return Proc::Outcome::Leave;
        }
        return std::nullopt;
    });
    bool result = false;
    if (!stamFileExists(fileName)) {
        showPicture(thumbnailBox, QImage());
        return false;
    }
    if (!p.step(1, [&] { open(fileName); })) {
        m_component.reset();
        return false;
    }
    p.step(2, [&] {
        const QImage& t = m_component->thumbnail;
        showPicture(thumbnailBox, t);
        result = !t.isNull();
    });
    m_component.reset();
    return result;
}

bool cOfficeDoc::IsOfficeDoc(const QString& fileName) {
    Proc p(className() + QStringLiteral("IsOfficeDoc") + fileName, ErrorPreset::quiet());
    p.trap(leaveOn({70, 429}));
    if (!stamFileExists(fileName)) return false;
    bool result = false;
    p.step(1, [&] {
        open(fileName);
        result = !m_component->appName.isEmpty();
    });
    m_component.reset();
    return result;
}

bool cOfficeDoc::isWordDoc(const QString& fileName) {
    Proc p(className() + QStringLiteral("isWordDoc") + fileName, ErrorPreset::quiet());
    p.trap(leaveOn({70, 75, 429}));
    if (!stamFileExists(fileName)) return false;
    bool result = false;
    p.step(1, [&] {
        open(fileName);
        // Exactly the first 13 characters, letter case counting.
        result = m_component->progId.startsWith(QLatin1String("Word.Document"), Qt::CaseSensitive);
    });
    m_component.reset();
    return result;
}

void cOfficeDoc::passGrid(ReportGrid* grid) {
    Proc p(className() + QStringLiteral("passGrid"));
    m_grid = grid;
}

void cOfficeDoc::loadGrid(const QString& fileName) {
    Proc p(className() + QStringLiteral("loadGrid") + fileName, ErrorPreset::quiet());
    bool toFinal = false;
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (e.number() == 70 || e.number() == 75 || e.number() == 429) return Proc::Outcome::Continue;
        if (e.number() == 53 || e.number() == 91) {
            toFinal = true;
            return Proc::Outcome::Continue;
        }
        return std::nullopt;  // negative: the quiet record, and loadGrid ends at once
    });
    auto finish = [&] {
        m_component.reset();
        m_grid = nullptr;
    };
    // Without a grid (no passGrid since the last load) the rows would fail on an unset
    // reference, which loadGrid clears: nothing is added.
    if (!m_grid || !stamFileExists(fileName)) {
        finish();
        return;
    }
    if (!p.step(1, [&] { open(fileName); })) return;
    if (toFinal || !m_component) {
        finish();
        return;
    }
    const DocumentProperties& d = *m_component;
    if (d.appName.isEmpty()) {
        finish();
        return;
    }
    auto count = [](qint32 v) { return Format::thousands(v); };
    auto date = [](double v) { return v == 0 ? QString() : Format::generalDate(v); };
    const std::pair<const char*, QString> rows[] = {
        {"Document Name: ", d.docName},
        {"Title: ", d.title},
        {"Author: ", d.author},
        {"Comments: ", d.comments},
        {"Application: ", d.appName},
        {"Version: ", d.version},
        {"Subject: ", d.subject},
        {"Category: ", d.category},
        {"Company: ", d.company},
        {"Keywords: ", d.keywords},
        {"Manager: ", d.manager},
        {"LastSaved by: ", d.lastAuthor},
        {"WordCount: ", count(d.wordCount)},
        {"PageCount: ", count(d.pageCount)},
        {"ParagraphCount: ", count(d.paraCount)},
        {"LineCount: ", count(d.lineCount)},
        {"CharacterCount: ", count(d.charCount)},
        {"CharacterCount (w/spaces): ", count(d.charWithSpaces)},
        {"ByteCount: ", count(d.byteCount)},
        {"PresFormat: ", d.presentationFormat},
        {"SlideCount: ", count(d.slideCount)},
        {"NoteCount: ", count(d.noteCount)},
        {"HiddenSlides: ", count(d.hiddenSlides)},
        {"MultimediaClips: ", count(d.mediaClips)},
        {"DateCreated: ", date(d.created)},
        {"DateLastPrinted: ", date(d.lastPrinted)},
        {"DateLastSaved: ", date(d.lastSaved)},
        {"TotalEditingTime (mins): ", count(d.editingTime)},
        {"Template: ", d.templateName},
        {"Revision: ", d.revision},
        {"IsShared: ", d.isShared ? QStringLiteral("True") : QStringLiteral("False")},
    };
    for (const auto& [label, value] : rows)
        if (!p.step(3, [&] { addToGrid(QString::fromLatin1(label), value); })) return;
    if (d.isOleFile) {
        const std::pair<const char*, QString> ole[] = {
            {"CLSID: ", d.clsid}, {"ProgID: ", d.progId}, {"OleFormat: ", d.oleFormat}, {"OleType: ", d.oleType}};
        for (const auto& [label, value] : ole)
            if (!p.step(4, [&] { addToGrid(QString::fromLatin1(label), value); })) return;
    }
    finish();
}

void cOfficeDoc::addToGrid(const QString& label, const QString& value) {
    Proc p(className() + QStringLiteral("addToGrid") + label + value);
    if (value.isEmpty()) return;
    p.step(1, [&] {
        if (!m_grid) throw AppError::of(91, className());
        // Both cells set apart: a TAB inside the value stays in it.
        const int row = m_grid->Rows();
        m_grid->Rows(row + 1);
        m_grid->TextMatrix(row, 0, label);
        m_grid->TextMatrix(row, 1, value);
        if (value.contains(QString(20, QLatin1Char('=')))) {
            m_grid->CellFontBold(row, 0, true);
            m_grid->CellFontBold(row, 1, true);
            return;
        }
        if (value.contains(QString(20, QChar(0)))) {
            m_grid->CellFontBold(row, 0, true);
            m_grid->CellFontBold(row, 1, true);
        }
        if (VbConvert::IsNumeric(value)) m_grid->CellAlignment(row, 1, 1);
    });
}
