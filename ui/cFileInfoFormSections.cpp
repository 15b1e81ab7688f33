/*
 * Adds the sections that depend on the kind of file to the file information grid: archive
 * contents, MP3 tags and version details. runSections tries them in that order, each in a step of
 * its own, and a section that does not apply adds no rows. Rows are pairs of label and value
 * handed to addToGrid, each section opening with a line of equals signs. The exit flag is read
 * once, on entering a section.
 */
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "files/CVersion.h"
#include "files/cZipWork.h"
#include "files/formats/cMP3ID3v1.h"
#include "files/formats/cMP3ID3v2.h"
#include "platform/Toolbox.h"
#include "ui/cFileInfoForm.h"

// Points the process's zip worker at the file, lets it examine the archive and then fetches the
// member names as one text. The order matters, since the later calls name no file themselves.
void cFileInfoForm::addZipContents() {
    Proc p(className() + QStringLiteral("addVersionInfo"));
    if (AppState::exitFlag) return;
    cZipWork* zip = ProcessContext::zipWork();
    if (!zip) return;
    QStringList members;
    bool listed = false;
    // Two things end the section here: a step that failed, and a worker that ran but answered
    // false.
    if (!p.step(1, [&] {
            zip->ZIPFile(m_file.fullPath());
            listed = zip->investigateZipFile();
        }) || !listed)
        return;
    if (!p.step(2, [&] { members = zip->returnStringOfFiles().split(QLatin1Char('|')); })) return;
    // "a.txt|b.txt|" splits into three elements and gives rows 1 and 2. An empty text splits into
    // a single element and stops here, before the heading is added.
    if (members.size() < 2) return;
    addToGrid(QStringLiteral("Zipped Contents: "), QString(20, QLatin1Char('=')));
    // The text ends with "|": its last element is empty and gets no number.
    for (qsizetype i = 0; i + 1 < members.size(); ++i)
        p.step(3, [&] { addToGrid(Format::thousands(i + 1), members[i]); });
}

void cFileInfoForm::runSections() {
    // Archive members have no file of their own: the folder would name an unrelated file.
    if (m_showLinkOnly || m_file.isArchiveMember()) return;
    Proc p(className() + QStringLiteral("doGrid:sections"));
    p.step(1, [&] {
        if (stamIsZipFile(m_file.fullPath())) addZipContents();
    });
    p.step(2, [&] { AddMP3Info(); });
    p.step(3, [&] { addVersionInfo(); });
}

// Reads the file with one reader for each tag version. The two blocks are independent, so a file
// with both tags gets two headings and its artist, title and the like twice.
void cFileInfoForm::AddMP3Info() {
    Proc p(className() + QStringLiteral("AddMP3Info"));
    if (AppState::exitFlag) return;
    // The extension alone decides, in any letter case; ".mp3" and ".Mp3" both pass.
    if (m_file.ext.toUpper() != QLatin1String(".MP3")) return;
    const QString heading(20, QLatin1Char('='));
    if (!p.step(1, [&] {
            m_id3v1 = std::make_unique<cMP3ID3v1>();
            m_id3v1->regClass(QStringLiteral("cID3v1"), p.name());
            m_id3v2 = std::make_unique<cMP3ID3v2>();
            m_id3v2->regClass(QStringLiteral("cID3v2"), p.name());
        }))
        return;
    p.step(2, [&] { m_id3v1->MP3File(m_file.fullPath()); });
    if (m_id3v1 && m_id3v1->HasID3v1Tag()) {
        const cMP3ID3v1& t = *m_id3v1;
        addToGrid(QStringLiteral("MP3 Tag ver 1: "), heading);
        addToGrid(QStringLiteral("Artist: "), t.Artist());
        addToGrid(QStringLiteral("Title: "), t.Title());
        addToGrid(QStringLiteral("Album: "), t.Album());
        addToGrid(QStringLiteral("Genre: "), cMP3ID3v1::GenreName(t.Genre()));
        addToGrid(QStringLiteral("Year: "), t.Year());
        addToGrid(QStringLiteral("Comment: "), t.Comment());
    }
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
    // The readers are members but serve one run; the next run builds new ones, so no tag values
    // carry over to another file.
    m_id3v1.reset();
    m_id3v2.reset();
}

void cFileInfoForm::addVersionInfo() {
    Proc p(className() + QStringLiteral("addVersionInfo"));
    if (AppState::exitFlag) return;
    CVersion* ver = ProcessContext::version();
    // An empty file is turned away before its version block is looked for.
    if (!ver || m_file.size <= 0) return;
    const QString path = m_file.fullPath();
    // Only a PE image carries a version block; an ELF program or a text file answers 0.
    if (stamVersionInfoSize(path) < 1) return;
    p.location(17);
    if (!p.step([&] { ver->ExeName(path); })) return;
    p.location(18);
    // A name still empty after the assignment ends the section before its heading is added.
    if (ver->ExeName().isEmpty()) return;
    const CVersion& v = *ver;
    // All values are fetched into the array before the first row is added, so the reader is not
    // asked again while the grid fills.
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
    // Rows go out in array order, heading first; empty values are passed on too, as nothing is
    // filtered here.
    for (const auto& [label, value] : rows) p.step([&] { addToGrid(QString::fromLatin1(label), value); });
}
