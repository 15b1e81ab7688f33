/*
 * Runs the sections of a file report one after another and holds those for zip contents,
 * shortcuts, office documents, MP3 tags and version data. runSections is the way in: it turns away
 * archive members and paths that do not open as regular files, then gives each section its turn,
 * and the section judges by extension or content whether it has rows. Some sections borrow a
 * shared reader from ProcessContext, others make their own. Loads may let other events run, so the
 * window is looked at again before a section starts and after some of the loads.
 */
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "files/CVersion.h"
#include "files/cZipWork.h"
#include "files/cLinkInfo.h"
#include "files/cOfficeDoc.h"
#include "core/AppError.h"
#include "platform/RegularFile.h"
#include "ui/controls/GridReport.h"
#include "ui/controls/GridView.h"
#include "files/formats/cMP3ID3v1.h"
#include "files/formats/cMP3ID3v2.h"
#include "platform/Toolbox.h"
#include "ui/viewers/cFileInfoForm.h"
#include <functional>

void cFileInfoForm::addZipContents() {
    Proc p(className() + QStringLiteral("addVersionInfo"));
    if (AppState::exitFlag) return;
    // Borrowed from the process-wide context, not owned here; without one the section is left out.
    cZipWork* zip = ProcessContext::zipWork();
    if (!zip) return;
    QStringList members;
    bool listed = false;
    // Two answers are needed: the step tells that nothing failed, listed tells that the archive
    // could be read.
    if (!p.step(1, [&] {
            zip->ZIPFile(m_file.fullPath());
            listed = zip->investigateZipFile();
        }) || !listed)
        return;
    // The listing yields: a report closed meanwhile takes no rows.
    if (!m_window) return;
    if (!p.step(2, [&] { members = zip->returnStringOfFiles().split(QLatin1Char('|')); })) return;
    // A text without "|" splits into one element, which means no members and no heading.
    // "a.txt|b.txt|" splits into three and gives rows 1 and 2.
    if (members.size() < 2) return;
    addToGrid(QStringLiteral("Zipped Contents: "), QString(20, QLatin1Char('=')));
    // The text ends with "|": its last element is empty and gets no number.
    for (qsizetype i = 0; i + 1 < members.size(); ++i)
        p.step(3, [&] { addToGrid(Format::thousands(i + 1), EntryText::unescape(members[i])); });
}

bool cFileInfoForm::isShortcutExtension(const QString& ext) {
    // Exact comparison: ".LNK" gets no shortcut rows. Desktop entries are this system's shortcuts.
    return ext == QLatin1String(".lnk") || ext == QLatin1String(".pif") || ext == QLatin1String(".desktop");
}

// Tested by opening, not by looking at the mode, so a file that cannot be opened answers no as
// well.
bool cFileInfoForm::isRegularFile(const QString& path) {
    RegularFile fd;
    return RegularFile::open(path, fd) == 0;
}

// The calls below fix the order of the blocks in the report. Sections share no results, so one
// that fails or finds nothing does not hold back the next.
void cFileInfoForm::runSections() {
    // Archive members have no file of their own: the folder would name an unrelated file.
    if (m_file.isArchiveMember()) return;
    const QString path = m_file.fullPath();
    // A FIFO, device or socket is never opened by a reader: the general rows are all it gets.
    if (!isRegularFile(path)) return;
    Proc p(className() + QStringLiteral("doGrid:sections"));
    // Sections yield; once the user has closed the report, the rest are not run.
    auto section = [&](int step, const std::function<void()>& run) {
        // m_window is read at each call, not once at the start, so a window closed during section
        // 3 stops sections 4 to 8.
        if (m_window) p.step(step, run);
    };
    section(1, [&] {
        if (isShortcutExtension(m_file.ext)) addShortcutRows();
    });
    // A link-only report ends here, after the shortcut rows.
    if (m_showLinkOnly) return;
    section(2, [&] {
        if (stamIsZipFile(path)) addZipContents();
    });
    section(3, [&] { AddOfficeDocumentInfo(); });
    section(4, [&] { AddMP3Info(); });
    section(5, [&] { addVersionInfo(); });
    section(6, [&] { loadPE(); });
    section(7, [&] { extractImageFileInfo(); });
    section(8, [&] {
        // Upper-cased first, so ".wmf" and ".Wmf" count too, unlike the exact test for shortcuts.
        if (m_file.ext.toUpper() == QLatin1String(".WMF")) readWMF();
    });
}

void cFileInfoForm::addShortcutRows() {
    const QString trace = className() + QStringLiteral("doGrid:") + QStringLiteral("LINK");
    Proc p(trace);
    if (AppState::exitFlag) return;
    cLinkInfo link;
    p.step(1, [&] {
        // The class is registered before the file name is handed over, so that errors met while
        // reading the link can already be traced to this caller.
        link.regClass(QStringLiteral("cLink"), trace);
        link.fileName(m_file.fullPath());
    });
    // Asked after the file name is set, as the answers depend on it. A property that comes back
    // empty leaves no row.
    const std::pair<const char*, QString> rows[] = {
        {"Link Description:", link.Description()},
        {"Link Type:", link.linkType()},
        {"Link Arguments:", link.Arguments()},
        {"Link Target:", link.UNCPath()},
        {"Link Start In Directory:", link.StartDir()},
        {"Link Hot Key:", link.hotKey()},
        {"Link Icon:", link.Icon()},
        {"Link Window Style:", link.ShowWindowMethod()},
        {"Link PIDL:", link.PIDL()},
        {"Link Error:", link.linkError()},
        {"Link Test:", link.LinkTestResult()},
    };
    for (const auto& [label, value] : rows) p.step(2, [&] { addToGrid(QString::fromLatin1(label), value); });
}

void cFileInfoForm::AddOfficeDocumentInfo() {
    Proc p(className() + QStringLiteral("AddOfficeDocumentInfo"));
    if (AppState::exitFlag) return;
    // A missing document component is no fault of the report: the section just adds nothing.
    p.trap([](const AppError& e) -> std::optional<Proc::Outcome> {
        // 429 is the classic Basic error for a component that cannot be created. Other numbers get
        // no verdict here and go the usual way.
        if (e.number() == 429) return Proc::Outcome::Continue;
        return std::nullopt;
    });
    cOfficeDoc* doc = ProcessContext::officeDoc();
    GridView* g = grid();
    if (!doc || !g) return;
    // Lives on this stack frame while the document reader is shared and lives on, so the pointer
    // passed in the first step has to be taken back before the method ends.
    GridReport rows(*g);
    // The grid must be passed before loadGrid, which has no other place to write its rows.
    p.step(1, [&] { doc->passGrid(&rows); });
    p.step(2, [&] { doc->loadGrid(m_file.fullPath()); });
    // The reader lets the grid go after a load; a load never reached must not leave it pointing here.
    doc->passGrid(nullptr);
}

// A file may carry both tag versions; each then gets its own heading and block, version 1 first,
// even where the texts are the same.
void cFileInfoForm::AddMP3Info() {
    Proc p(className() + QStringLiteral("AddMP3Info"));
    if (AppState::exitFlag) return;
    if (m_file.ext.toUpper() != QLatin1String(".MP3")) return;
    const QString heading(20, QLatin1Char('='));
    // Both readers are made before either is used, so a failure here leaves the report without a
    // half-filled MP3 block.
    if (!p.step(1, [&] {
            m_id3v1 = std::make_unique<cMP3ID3v1>();
            m_id3v1->regClass(QStringLiteral("cID3v1"), p.name());
            m_id3v2 = std::make_unique<cMP3ID3v2>();
            m_id3v2->regClass(QStringLiteral("cID3v2"), p.name());
        }))
        return;
    p.step(2, [&] { m_id3v1->MP3File(m_file.fullPath()); });
    // The readers are members, not locals, so the pointer is tested again after the load.
    if (m_id3v1 && m_id3v1->HasID3v1Tag()) {
        const cMP3ID3v1& t = *m_id3v1;
        addToGrid(QStringLiteral("MP3 Tag ver 1: "), heading);
        addToGrid(QStringLiteral("Artist: "), t.Artist());
        addToGrid(QStringLiteral("Title: "), t.Title());
        addToGrid(QStringLiteral("Album: "), t.Album());
        // The tag gives the genre in coded form; the static GenreName turns it into text.
        addToGrid(QStringLiteral("Genre: "), cMP3ID3v1::GenreName(t.Genre()));
        addToGrid(QStringLiteral("Year: "), t.Year());
        addToGrid(QStringLiteral("Comment: "), t.Comment());
    }
    // Tested inside the step too, so a reader that is gone by now costs the version 2 block and
    // nothing more.
    p.step(3, [&] { if (m_id3v2) m_id3v2->MP3File(m_file.fullPath()); });
    if (m_id3v2 && m_id3v2->HasID3v2Tag()) {
        const cMP3ID3v2& t = *m_id3v2;
        addToGrid(QStringLiteral("MP3 Tag ver 2: "), heading);
        addToGrid(QStringLiteral("Artist: "), t.Artist());
        addToGrid(QStringLiteral("Title: "), t.Title());
        addToGrid(QStringLiteral("Album: "), t.Album());
        addToGrid(QStringLiteral("Genre: "), cMP3ID3v2::GenreName(t.Genre()));
        addToGrid(QStringLiteral("Year: "), t.Year());
        addToGrid(QStringLiteral("Comment: "), t.Comment());
        addToGrid(QStringLiteral("Track: "), t.Track());
        addToGrid(QStringLiteral("Original Artist: "), t.OriginalArtist());
        addToGrid(QStringLiteral("Composer: "), t.Composer());
        addToGrid(QStringLiteral("Copyright: "), t.Copyright());
        addToGrid(QStringLiteral("Encoded By: "), t.EncodedBy());
        addToGrid(QStringLiteral("Link To: "), t.LinkTo());
    }
    // The readers are not needed once their rows are written, so the report does not hold them
    // until it closes.
    m_id3v1.reset();
    m_id3v2.reset();
}

void cFileInfoForm::addVersionInfo() {
    Proc p(className() + QStringLiteral("addVersionInfo"));
    if (AppState::exitFlag) return;
    CVersion* ver = ProcessContext::version();
    // An empty file cannot hold a version block and is not looked into.
    if (!ver || m_file.size <= 0) return;
    const QString path = m_file.fullPath();
    // Only a PE image carries a version block; an ELF program or a text file answers 0.
    if (stamVersionInfoSize(path) < 1) return;
    // The steps here are written without a number of their own; the location set beforehand marks
    // the place, 17 for the load and 18 for the rows.
    p.location(17);
    // Setting the name is what loads the data. An ExeName that is still empty afterwards means
    // there is nothing to show.
    if (!p.step([&] { ver->ExeName(path); })) return;
    p.location(18);
    // The load yields: a report closed meanwhile takes no rows.
    if (!m_window || ver->ExeName().isEmpty()) return;
    const CVersion& v = *ver;
    // Copied from the shared object in one go, before the first row is added, so the whole block
    // describes a single load. The first pair is the heading; an empty property leaves no row.
    const std::pair<const char*, QString> rows[] = {
        {"Version Information: ", QString(20, QLatin1Char('='))},
        {"Comments: ", v.Comments()},
        {"Version: ", v.FullFileVersion()},
        {"EXE Name: ", v.ExeName()},
        {"Description: ", v.Description()},
        {"File Type: ", v.ExeType()},
        {"File Flags: ", v.BuildString()},
        {"Operating System: ", v.Environment()},
        {"Company: ", v.Company()},
        {"Copyright: ", v.Copyright()},
        {"Trademarks: ", v.Trademarks()},
        {"Internal Name: ", v.InternalName()},
        {"Time Stamp: ", Format::generalDate(v.TimeStamp())},
        {"Orig. File Name: ", v.OriginalFilename()},
        {"Private Build: ", v.PrivateBuild()},
        {"Special Build: ", v.SpecialBuild()},
        {"Product: ", v.ProductName()},
        {"Product Version: ", v.ProductVersion()},
    };
    for (const auto& [label, value] : rows) p.step([&] { addToGrid(QString::fromLatin1(label), value); });
}
