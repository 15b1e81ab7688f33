/*
 * Checks the file information report from the outside: a "|"-joined record goes into passFileInfo,
 * and the rows of the grid in the window it opens are read back and compared. The tests cover the
 * row writer, the size text, the general rows, the window's placement and reuse, and the sections
 * read from real archives, MP3 files and executables. For those sections a test writes the file to
 * the environment's folder first, because the report finds it through the folder and name in the
 * record. The helper objects a section needs, such as cZipWork or CVersion, are published before
 * the record is passed. Each report ends with clearClass, which lets go of its window while the
 * environment is still alive.
 */
#include "FileInfoFixture.h"
#include "platform/ArchiveMaker.h"
#include "files/cZipWork.h"
#include "support/Mp3Builder.h"
#include "support/PeBuilder.h"
#include "files/CVersion.h"
#include "core/Format.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "ui/controls/GridView.h"
#include "ui/controls/Twips.h"
#include "ui/viewers/cFileInfoForm.h"
#include "ui/generic/frmGeneric.h"
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QItemSelectionModel>
#include <QPoint>
#include <QSet>
#include <utility>



// Feeds addToGrid one value at a time and checks three effects together: whether a row was added,
// how its cells are formatted, and where the grid's selection stands afterwards.
TEST(FileInfoReport, RowWriterRules) {
    FileInfoEnv env;
    cFileInfoForm report;
    report.passFileInfo(infoRecord(), QStringLiteral("NEW"));
    ASSERT_TRUE(report.window());
    GridView* g = report.window()->Grid(0);
    // The columns of the new row it formatted, from which the selection starts (the grid selects
    // whole rows); none: the selection stays on the cells formatted before.
    struct Case { QString value; bool added; bool bold; QList<int> selected; };
    // An empty value adds no row, but a single blank does. Exactly 20 "=" or 20 NUL characters
    // make a bold heading; 19 do not. A value that reads as a number, even with blanks, a sign and
    // thousands separators as in " -1,536.5 ", has only its value cell formatted, while "1,536
    // Bytes" is plain text.
    const Case cases[] = {
        {QString(), false, false, {}},
        {QStringLiteral(" "), true, false, {}},
        {QString(20, QLatin1Char('=')), true, true, {0, 1}},
        {QString(19, QLatin1Char('=')), true, false, {}},
        {QString(20, QChar(0)), true, true, {0, 1}},
        {QStringLiteral("1999"), true, false, {1}},
        {QStringLiteral("1,536 Bytes"), true, false, {}},
        {QStringLiteral(" -1,536.5 "), true, false, {1}},
        {QStringLiteral("left\tright"), true, false, {}},
    };
    // The current cell and the rows selected.
    const auto selection = [&] {
        // The model does not count the grid's fixed rows, so the difference between the two row
        // counts is added. With one heading row, model row 0 becomes grid row 1.
        QSet<int> rows;
        for (const QModelIndex& i : g->selectionModel()->selectedIndexes()) rows.insert(i.row() + g->Rows() - g->model()->rowCount());
        return std::pair{QPoint(g->Col(), g->Row()), rows};
    };
    // Filling the report has already formatted some cells, so the comparison starts from wherever
    // that left the selection.
    auto formatted = selection();
    for (const Case& c : cases) {
        const int before = g->Rows();
        report.addToGrid(QStringLiteral("Label: "), c.value);
        ASSERT_EQ(g->Rows(), before + (c.added ? 1 : 0)) << c.value.toStdString();
        // A value that adds no row leaves nothing to read; going on would check the row of an
        // earlier case.
        if (!c.added) continue;
        const int row = g->Rows() - 1;
        EXPECT_EQ(g->TextMatrix(row, 0), QStringLiteral("Label: "));
        // The whole value stays in its cell, a TAB included.
        EXPECT_EQ(g->TextMatrix(row, 1), c.value);
        EXPECT_EQ(g->CellFontBold(row, 0), c.bold) << c.value.toStdString();
        EXPECT_EQ(g->CellFontBold(row, 1), c.bold) << c.value.toStdString();
        // Only a formatted row moves the expected selection. For plain values the last one is
        // kept, so the check below also proves that writing them leaves the selection alone.
        if (!c.selected.isEmpty()) formatted = std::pair{QPoint(c.selected.first(), row), QSet<int>{row}};
        EXPECT_EQ(selection(), formatted) << c.value.toStdString();
        // A number's cell is aligned left (1); the other values keep the grid's alignment.
        if (c.selected == QList<int>{1}) EXPECT_EQ(g->CellAlignment(row, 1), 1) << c.value.toStdString();
    }
    // While the program is exiting, addToGrid must write nothing, even for a value that would
    // otherwise give a row. The flag is global and is put back at once, or the tests that follow
    // would run as if the program were closing.
    AppState::exitFlag = true;
    const int before = g->Rows();
    report.addToGrid(QStringLiteral("Label: "), QStringLiteral("x"));
    AppState::exitFlag = false;
    EXPECT_EQ(g->Rows(), before);
    report.clearClass();
}

// The bracketed part appears from 1,024 bytes. KBytes are size / 1024 without decimals, so 1500
// gives 1.46 and shows as 1. Above 1,024,000 bytes the unit becomes MBytes of 1,024,000 bytes with
// one decimal: 5,000,000,000 / 1,024,000 = 4,882.81, shown as 4,882.8. The limit itself still
// counts as KBytes, hence "1,000 KBytes" for 1,024,000 and "1.0 MBytes" for one byte more.
TEST(FileInfoReport, SizeTexts) {
    const struct { qint64 size; const char* text; } cases[] = {
        {0, "  0 Bytes"},
        {1023, "  1,023 Bytes"},
        {1024, "  1,024 Bytes  [ 1 KBytes ]"},
        {1500, "  1,500 Bytes  [ 1 KBytes ]"},
        {1024000, "  1,024,000 Bytes  [ 1,000 KBytes ]"},
        {1024001, "  1,024,001 Bytes  [ 1.0 MBytes ]"},
        {2048000, "  2,048,000 Bytes  [ 2.0 MBytes ]"},
        {5000000000LL, "  5,000,000,000 Bytes  [ 4,882.8 MBytes ]"},
    };
    for (const auto& c : cases) EXPECT_EQ(cFileInfoForm::sizeText(c.size), QString::fromLatin1(c.text)) << c.size;
}

// Checks which general rows a record produces and in what order. Only labels are compared for
// every case; a few values are checked by name further down.
TEST(FileInfoReport, GeneralRows) {
    FileInfoEnv env;
    struct Case {
        const char* what;
        QString record;
        bool linkOnly;
        QStringList labels;
    };
    // The attribute rows follow the report's own order, not that of the bits: "System File: " (4)
    // comes before "Hidden File: " (2). With zero dates the modified and accessed rows drop out,
    // but "Date Created: " stays; infoRecord's third date is zero in every case, and its row is
    // still expected. A flag of "Z" or "C" in the record adds the "Zipped: " or "Compressed: "
    // row.
    const Case cases[] = {
        {"hidden read-only file", infoRecord(1536, 0x1 | 0x2 | 0x20), false,
         {"Category", "Name: ", "Path: ", "Size: ", "Last Modifed: ", "Date Created: ", "Last Accessed: ", "Read Only: ",
          "Hidden File: ", "Archive bit Set: "}},
        // This system marks an encrypted file with 0x40.
        {"every attribute", infoRecord(1536, 1 | 2 | 4 | 32 | 0x40 | 256 | 512 | 2048), false,
         {"Category", "Name: ", "Path: ", "Size: ", "Last Modifed: ", "Date Created: ", "Last Accessed: ", "Read Only: ",
          "System File: ", "Hidden File: ", "Archive bit Set: ", "Compressed File: ", "Temporary File: ", "Encrypted: ",
          "Sparce File: "}},
        {"zero dates", infoRecord(0, 0, QStringLiteral("a.txt"), QStringLiteral(".txt"), QString(), 0), false,
         {"Category", "Name: ", "Path: ", "Size: ", "Date Created: "}},
        {"zip member", infoRecord(10, 0, QStringLiteral("a.txt"), QStringLiteral(".txt"), QStringLiteral("Z")), false,
         {"Category", "Name: ", "Path: ", "File Type: ", "Size: ", "Last Modifed: ", "Date Created: ", "Last Accessed: ",
          "Zipped: "}},
        {"cabinet member", infoRecord(10, 0, QStringLiteral("a.txt"), QStringLiteral(".txt"), QStringLiteral("C")), false,
         {"Category", "Name: ", "Path: ", "Size: ", "Last Modifed: ", "Date Created: ", "Last Accessed: ", "Compressed: "}},
        {"shortcut facts only", infoRecord(1536, 0x1), true, {"Category", "Name: ", "Path: "}},
    };
    for (const Case& c : cases) {
        cFileInfoForm report;
        // Has to come before passFileInfo, which writes the rows and the caption; here it limits
        // them to name and path and changes the title.
        report.ShowLinkOnly(c.linkOnly);
        report.passFileInfo(c.record, QStringLiteral("NEW"));
        ASSERT_TRUE(report.window()) << c.what;
        QStringList labels;
        // Cutting at the first "=" is enough, as no label contains one, while a value may.
        for (const QString& row : rowsOf(report)) labels << row.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(labels, c.labels) << c.what;
        EXPECT_EQ(report.window()->windowTitle(),
                  c.linkOnly ? QStringLiteral("Shortcut Information") : QStringLiteral("File Information"));
        // A zip member's path names the archive and the folder inside it, taken from the extra
        // fields of its record. A cabinet member has no such fields and shows the record's folder
        // with a closing slash.
        if (QString(c.what) == QLatin1String("zip member"))
            EXPECT_EQ(valueOf(report, QStringLiteral("Path: ")), QStringLiteral("/data/x.zip [sub]"));
        if (QString(c.what) == QLatin1String("cabinet member"))
            EXPECT_EQ(valueOf(report, QStringLiteral("Path: ")), QStringLiteral("/data/docs/"));
        // The row is there and shows the zero date as text, instead of being left blank.
        if (QString(c.what) == QLatin1String("zero dates"))
            EXPECT_EQ(valueOf(report, QStringLiteral("Date Created: ")), Format::generalDate(0));
        report.clearClass();
    }
}

// Follows the window through its life: where it opens, when it refuses to open, how its caption is
// built, and how it is reused or opened again after the user closed it.
TEST(FileInfoReport, WindowPlacementRefusalAndRefill) {
    FileInfoEnv env;
    {
        cFileInfoForm report;
        report.passFileInfo(infoRecord(), QStringLiteral("NEW"));
        ASSERT_TRUE(report.window());
        // With no other window listed the report uses its fixed place and size, in twips.
        EXPECT_EQ(twipsOf(report.window()), QRect(1800, 1800, 9000, 8000));
        report.clearClass();
    }
    // The lowest generic window decides; a tools window alone gives 500, 500.
    const struct { QList<WindowDirectory::Window> list; QPoint at; } placements[] = {
        {{{nullptr, "frmGeneric", "Other", 1000, 700, {}}, {nullptr, "frmGeneric", "Lower", 2000, 300, {}}}, {800, 2500}},
        {{{nullptr, "frmTools", "Tools", 4000, 4000, {}}}, {500, 500}},
        {{{nullptr, "frmGeneric", "File Information [ Left Side ]", 0, 0, {}}}, {500, 500}},
    };
    // The two numbers of a listed window are its top and left. "Lower" at top 2000, left 300 beats
    // "Other" at top 1000, and 500 is added to each: x = 800, y = 2500. Windows of other kinds do
    // not count, so the tools window leaves 0 + 500 for both. In the last case a caption with a
    // modifier is not the bare title, so the report still opens.
    for (const auto& c : placements) {
        env.windows.list = c.list;
        cFileInfoForm report;
        report.passFileInfo(infoRecord(), QStringLiteral("NEW"));
        ASSERT_TRUE(report.window());
        EXPECT_EQ(twipsOf(report.window()).topLeft(), c.at);
        report.clearClass();
    }
    // A window already captioned exactly with the title refuses a second, modifier or not.
    for (const QString& modifier : {QString(), QStringLiteral("Left Side")}) {
        // The listed caption is compared with the bare title, so a modifier that would have made
        // the new caption different does not help.
        env.windows.list = {{nullptr, "frmGeneric", "File Information", 1000, 1000, {}}};
        cFileInfoForm report;
        report.titleModifier(modifier);
        report.passFileInfo(infoRecord(), QStringLiteral("NEW"));
        EXPECT_FALSE(report.window());
    }
    // The list still holds the window that caused the refusal; left there, it would keep the next
    // reports from opening too.
    env.windows.list.clear();
    // The modifier stands in the caption of a new window, in brackets after the title.
    {
        cFileInfoForm report;
        report.titleModifier(QStringLiteral("Left Side"));
        report.passFileInfo(infoRecord(), QStringLiteral("NEW"));
        ASSERT_TRUE(report.window());
        EXPECT_EQ(report.window()->windowTitle(), QStringLiteral("File Information [ Left Side ]"));
        report.clearClass();
    }
    // "OLD" with no window opens one and turns the caller's mode into "NEW"; then "OLD" refills it.
    cFileInfoForm report;
    QString mode = QStringLiteral("OLD");
    report.passFileInfo(infoRecord(), mode);
    EXPECT_EQ(mode, QStringLiteral("NEW"));
    // A QPointer turns null when the window is destroyed, which lets the test tell a reused window
    // from a new one and see the moment it is gone.
    QPointer<frmGeneric> first = report.window();
    ASSERT_TRUE(first);
    mode = QStringLiteral("OLD");
    // Size and name both differ from the first record, so rows left over from it would show up in
    // the checks below.
    report.passFileInfo(infoRecord(99, 0, QStringLiteral("b.txt")), mode);
    EXPECT_EQ(mode, QStringLiteral("OLD"));
    // The refill must keep the same window object and not replace it with another of the same
    // look.
    EXPECT_EQ(report.window(), first.data());
    EXPECT_EQ(valueOf(report, QStringLiteral("Name: ")), QStringLiteral("b.txt"));
    EXPECT_EQ(valueOf(report, QStringLiteral("Size: ")), QStringLiteral("  99 Bytes"));
    EXPECT_EQ(first->QlblSelected->text(), QStringLiteral("b.txt"));
    // A modifier given to the open report is for the windows it opens later: the refill keeps the
    // caption, the window opened after the user closed this one carries it.
    report.titleModifier(QStringLiteral("Left Side"));
    report.passFileInfo(infoRecord(), mode);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("File Information"));
    first->close();
    // Closing only schedules the window's deletion. Delivering the deferred delete here destroys
    // it now, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first);
    // "OLD" asks for a refill, but the window is gone, so the report has to notice that and open a
    // new one.
    mode = QStringLiteral("OLD");
    report.passFileInfo(infoRecord(), mode);
    ASSERT_TRUE(report.window());
    EXPECT_EQ(report.window()->windowTitle(), QStringLiteral("File Information [ Left Side ]"));
    report.clearClass();
    EXPECT_FALSE(report.window());
}

// One caption and one alignment for the labels: "Last Modifed: " stands at the right of its
// cell in the first report and in the report refilled for the next row alike.
TEST(FileInfoReport, LabelsStandRightAtFirstAndAfterARefill) {
    FileInfoEnv env;
    cFileInfoForm report;
    // Measures the blank pixels between a label's text and the right edge of its cell, from a
    // picture of the grid. It returns -1 when no row has the label, which the check for a gap of
    // at least 0 turns into a failure.
    const auto labelInkRight = [&](const QString& label) {
        GridView* g = report.window()->Grid(0);
        // Lets pending layout and paint events run, so that the picture shows the columns at their
        // final widths.
        QCoreApplication::processEvents();
        const QImage shot = g->viewport()->grab().toImage();
        // Grid row 0 is the heading and is not in the model, hence the start at 1 and the `r - 1`
        // in the model index below.
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, 0) != label) continue;
            // The cell is cut to the picture's area, because reading a pixel outside the image is
            // invalid when the row is partly scrolled out of view.
            const QRect cell = g->visualRect(g->model()->index(r - 1, 0)) & shot.rect();
            int right = -1;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (qGray(shot.pixel(x, y)) < 100) right = std::max(right, x);
            return cell.right() - right;  // blank pixels between the text and the cell's right edge
        }
        return -1;
    };
    // The second pass uses "OLD" on the same report, so it measures the window opened by the first
    // pass after a refill.
    for (const char* mode : {"NEW", "OLD"}) {
        SCOPED_TRACE(mode);
        report.passFileInfo(infoRecord(), QString::fromLatin1(mode));
        ASSERT_TRUE(report.window());
        EXPECT_EQ(report.window()->Grid(0)->ColAlignment(0), GridView::AlignRight);
        // The label's blank and the cell's padding only: the widest label fills the column.
        const int gap = labelInkRight(QStringLiteral("Name: "));
        EXPECT_GE(gap, 0);
        EXPECT_LT(gap, 20);
        EXPECT_EQ(valueOf(report, QStringLiteral("Last Modifed: ")), Format::generalDate(45000.5));
    }
    report.clearClass();
}

// Archive members are listed under a bold heading, one row each, with their number as the label
// and "\" between folders. An archive that cannot be listed gives one message box and no heading.
TEST(FileInfoReport, ArchiveContents) {
    FileInfoEnv env;
    cZipWork zip;
    ScopedPublish<cZipWork> publishZip(&zip);
    cZipWork::loadZipMessages();  // as at start: a damaged archive's box takes its text from them
    const QString folder = env.dir.path();
    ASSERT_TRUE(ArchiveMaker::writeZip(folder + QStringLiteral("/three.zip"),
                                       {{"a.txt", "A"}, {"sub/b.txt", "BB"}, {"sub/c.txt", "CCC"}, {"x|y%7C.txt", "D"}}));
    // libzip writes no file for an archive without members: the bare end record is one.
    QFile none(folder + QStringLiteral("/none.zip"));
    ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    // The end record's signature and 18 zero bytes make up the 22 bytes of a complete zip file
    // with no members.
    none.write(QByteArray("PK\x05\x06") + QByteArray(18, '\0'));
    none.close();
    QFile damaged(folder + QStringLiteral("/damaged.zip"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Starts like a zip entry but has no end record, so the archive reads as cut short.
    damaged.write(QByteArray("PK\x03\x04") + QByteArray(40, 'x'));
    damaged.close();
    // The date, the size of 100 and the attributes are only passed on; the contents come from the
    // file found under folder and name. The empty last field leaves the record ending in "|".
    auto recordIn = [&](const QString& name) {
        const QString d = Format::generalDate(45000.5);
        return QStringList{d, d, d, QStringLiteral("100"), QStringLiteral("32"), name, folder, QStringLiteral(".zip"), QString()}
            .join(QLatin1Char('|'));
    };
    {
        cFileInfoForm report;
        report.passFileInfo(recordIn(QStringLiteral("three.zip")), QStringLiteral("NEW"));
        const QStringList rows = rowsOf(report);
        // The heading row is found by its full text, label and 20 "=" together. The position is
        // also the grid row, since rowsOf starts at row 0, so it serves for the bold check below.
        const qsizetype at = rows.indexOf(QStringLiteral("Zipped Contents: =") + QString(20, QLatin1Char('=')));
        ASSERT_GE(at, 0) << rows.join(QLatin1Char('\n')).toStdString();
        // A member's name holding "|" or "%" comes whole.
        EXPECT_EQ(rows.mid(at + 1, 4), (QStringList{"1=a.txt", "2=sub\\b.txt", "3=sub\\c.txt", "4=x|y%7C.txt"}));
        EXPECT_TRUE(report.window()->Grid(0)->CellFontBold(static_cast<int>(at), 0));
        report.clearClass();
    }
    // An empty or damaged archive: the zip object's own box (no zipped files; cut short), and no
    // rows at all.
    qsizetype boxes = DialogService::instance().history().size();
    // Each archive has to add exactly one box to the history, so the count is taken again after
    // each. An answer is prepared before the record is passed, because the box comes up during
    // that call.
    for (const char* name : {"none.zip", "damaged.zip"}) {
        TestEnv::answer(QString::fromLatin1(name) + (QByteArray(name) == "none.zip" ? QStringLiteral(" has no zipped files within it")
                                                                                  : QStringLiteral("\r\n\r\nError: Unexpected end of zip file")),
                        QStringLiteral("OK"));
        cFileInfoForm report;
        report.passFileInfo(recordIn(QString::fromLatin1(name)), QStringLiteral("NEW"));
        EXPECT_FALSE(rowsOf(report).join(QString()).contains(QStringLiteral("Zipped Contents")));
        EXPECT_EQ(DialogService::instance().history().size(), boxes + 1) << name;
        boxes = DialogService::instance().history().size();
        report.clearClass();
    }
    // An archive member's record reads no file, even where its folder and name meet one.
    cFileInfoForm member;
    // The record ends in "|" with an empty flag, so appending "C" fills that field and marks the
    // file as a cabinet member. three.zip does exist in this folder; the flag alone keeps its
    // contents out of the report.
    member.passFileInfo(recordIn(QStringLiteral("three.zip")) + QStringLiteral("C"), QStringLiteral("NEW"));
    EXPECT_TRUE(rowsOf(member).contains(QStringLiteral("Compressed: =Yes")));
    EXPECT_FALSE(rowsOf(member).join(QString()).contains(QStringLiteral("Zipped Contents")));
    member.clearClass();
}

// The two kinds of MP3 tag each get their own block of rows, version 1 first, although version 2
// stands at the front of the file. The first part checks which rows appear, the second every
// value.
TEST(FileInfoReport, Mp3Tags) {
    FileInfoEnv env;
    using namespace Mp3Builder;
    const QByteArray audio = frames(Header{}, 3);
    // The year and the text fields are followed by the genre number: 17 is shown as "Rock", while
    // 255 in the next tag stands for no genre and gives no row. The empty comment gives none
    // either.
    const QByteArray v1 = id3v1("Song", "Band", "Disc", "1999", "", 0, 17);
    const QByteArray v1NoGenre = id3v1("Song", "Band", "Disc", "1999", "nice", 0, 255);
    const QByteArray v2 = id3v2(3, {{"TPE1", text("Other Band")}, {"TIT2", text("Other Song")}, {"TCON", text("(13)")},
                                    {"TCOM", text("Writer")}});
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList labels;
    };
    const QStringList both = {"MP3 Tag ver 1: ", "Artist: ", "Title: ", "Album: ", "Genre: ", "Year: ",
                              "MP3 Tag ver 2: ", "Artist: ", "Title: ", "Genre: ", "Composer: "};
    // The .mp2 file holds the same bytes as both.mp3 but gets no tag rows, so it is the extension
    // that lets the tags be read. A file with audio alone gets no headings either.
    const Case cases[] = {
        {"both.mp3", v2 + audio + v1, both},
        {"mixed.Mp3", v2 + audio + v1, both},
        {"other.mp2", v2 + audio + v1, {}},
        {"neither.mp3", audio, {}},
        {"nogenre.mp3", audio + v1NoGenre, {"MP3 Tag ver 1: ", "Artist: ", "Title: ", "Album: ", "Year: ", "Comment: "}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        QFile f(env.dir.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // The record carries the extension in lower case while the name keeps its own, so
        // "mixed.Mp3" is passed with ".mp3" and must still be found on disk.
        const QString ext = name.mid(name.lastIndexOf(QLatin1Char('.'))).toLower();
        const QString d = Format::generalDate(45000.5);
        const QString record = QStringList{d, d, d, QString::number(c.bytes.size()), QStringLiteral("0"), name,
                                           env.dir.path(), ext, QString()}
                                   .join(QLatin1Char('|'));
        cFileInfoForm report;
        report.passFileInfo(record, QStringLiteral("NEW"));
        QStringList rows = rowsOf(report);
        // All three dates of the record are the same, so this row's text is known; whatever
        // follows it comes from the tags.
        const qsizetype from = rows.indexOf(QStringLiteral("Last Accessed: =") + d);
        QStringList labels;
        for (const QString& row : rows.mid(from + 1)) labels << row.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(labels, c.labels) << c.name;
        // The same label occurs in both blocks, so the genres show that each tag was read: "Rock"
        // is number 17 of version 1, "Pop" the "(13)" of version 2.
        if (c.labels == both) {
            EXPECT_TRUE(rows.contains(QStringLiteral("Genre: =Pop")));
            EXPECT_TRUE(rows.contains(QStringLiteral("Genre: =Rock")));
            EXPECT_TRUE(rows.contains(QStringLiteral("Artist: =Other Band")));
        }
        report.clearClass();
    }
    // Every row of both blocks, in order, each value from its own tag.
    const QByteArray full =
        id3v2(3, {{"TPE1", text("V2 Band")}, {"TIT2", text("V2 Song")}, {"TALB", text("V2 Disc")}, {"TCON", text("(13)")},
                  {"TYER", text("2001")}, {"COMM", QByteArray("\0eng\0", 5) + "V2 note"}, {"TRCK", text("4/9")},
                  {"TOPE", text("First Band")}, {"TCOM", text("Writer")}, {"TCOP", text("(c) Owner")},
                  {"TENC", text("Encoder")}, {"WXXX", QByteArray(2, '\0') + "http://band.example/"}}) +
        audio + id3v1("V1 Song", "V1 Band", "V1 Disc", "1999", "V1 note", 0, 17);
    QFile f(env.dir.path() + QStringLiteral("/full.mp3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(full);
    f.close();
    const QString d = Format::generalDate(45000.5);
    cFileInfoForm report;
    report.passFileInfo(QStringList{d, d, d, QString::number(full.size()), QStringLiteral("0"), QStringLiteral("full.mp3"),
                                    env.dir.path(), QStringLiteral(".mp3"), QString()}
                            .join(QLatin1Char('|')),
                        QStringLiteral("NEW"));
    const QString heading(20, QLatin1Char('='));
    // Every value starts with V1 or V2 or occurs in one tag only, apart from years and genres, so
    // a value taken from the wrong block shows at once. The comment and link frames begin with
    // encoding, language or description bytes that must not reach the cell: "\0eng\0V2 note" gives
    // "V2 note".
    EXPECT_EQ(sectionRows(report),
              (QStringList{"MP3 Tag ver 1: =" + heading, "Artist: =V1 Band", "Title: =V1 Song", "Album: =V1 Disc",
                           "Genre: =Rock", "Year: =1999", "Comment: =V1 note", "MP3 Tag ver 2: =" + heading,
                           "Artist: =V2 Band", "Title: =V2 Song", "Album: =V2 Disc", "Genre: =Pop", "Year: =2001",
                           "Comment: =V2 note", "Track: =4/9", "Original Artist: =First Band", "Composer: =Writer",
                           "Copyright: =(c) Owner", "Encoded By: =Encoder", "Link To: =http://band.example/"}));
    report.clearClass();
}

// Builds small executables with a version resource and checks the rows made from it. Files without
// such a resource must give no version rows, whatever their extension.
TEST(FileInfoReport, VersionRows) {
    FileInfoEnv env;
    CVersion ver;
    ScopedPublish<CVersion> publishVersion(&ver);
    PeBuilder withBlock;
    withBlock.resources = {{16, 1, {}, 0x0409,
                            PeBuilder::versionBlock({0, 0, 0x00010002, 0x00030004, 0x00010000, 0, 0x3F, 0x21, 0x00040004, 2, 0, 0, 0},
                                                    0x04B00409, "040904b0",
                                                    {{"CompanyName", "Brellum Software"}, {"ProductName", "Kavrix Test"}})}};
    PeBuilder everyString;
    // Uses the same fixed numbers but fills in every string. "Product Version: " then shows the
    // string "9.8", not the number 0x00010000 held in the fixed part.
    everyString.resources = {
        {16, 1, {}, 0x0409,
         PeBuilder::versionBlock({0, 0, 0x00010002, 0x00030004, 0x00010000, 0, 0x3F, 0x21, 0x00040004, 2, 0, 0, 0},
                                 0x04B00409, "040904b0",
                                 {{"Comments", "A note"}, {"FileDescription", "Test library"}, {"CompanyName", "Brellum"},
                                  {"LegalCopyright", "(c) Brellum"}, {"LegalTradeMarks", "Kavrix(tm)"},
                                  {"InternalName", "lib"}, {"OriginalFilename", "lib.dll"}, {"PrivateBuild", "pb"},
                                  {"SpecialBuild", "sb"}, {"ProductName", "Kavrix"}, {"ProductVersion", "9.8"}})}};
    const QByteArray image = withBlock.build();
    const QByteArray plain = PeBuilder().build();
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList rows;
    };
    const QString heading = QStringLiteral("Version Information: =") + QString(20, QLatin1Char('='));
    // The "EXE Name: " row shows the full path of the file, so the expected text depends on the
    // test's own folder.
    const QString path = env.dir.path() + QStringLiteral("/lib.dll");
    // The fixed part's date is zero, yet a "Time Stamp: " row is expected, with the zero date as
    // its text. The last three files cover an executable without resources, an empty file and
    // plain text.
    const Case cases[] = {
        {"lib.dll", image,
         {heading, "Version: =1.2.3.4", "EXE Name: =" + path, "File Type: =Dynamic Link Library",
          "File Flags: =Debug SpecialBuild ", "Operating System: =Windows (32-bit) under Windows-NT",
          "Company: =Brellum Software", "Time Stamp: =" + Format::generalDate(0), "Product: =Kavrix Test"}},
        {"every.dll", everyString.build(),
         {"Version Information: =" + QString(20, QLatin1Char('=')), "Comments: =A note", "Version: =1.2.3.4",
          "EXE Name: =" + env.dir.path() + "/every.dll", "Description: =Test library", "File Type: =Dynamic Link Library",
          "File Flags: =Debug SpecialBuild ", "Operating System: =Windows (32-bit) under Windows-NT", "Company: =Brellum",
          "Copyright: =(c) Brellum", "Trademarks: =Kavrix(tm)", "Internal Name: =lib", "Time Stamp: =" + Format::generalDate(0),
          "Orig. File Name: =lib.dll", "Private Build: =pb", "Special Build: =sb", "Product: =Kavrix",
          "Product Version: =9.8"}},
        {"plain.exe", plain, {}},
        {"empty.dll", QByteArray(), {}},
        {"notes.txt", QByteArray("just text\n"), {}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        QFile f(env.dir.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const QString d = Format::generalDate(45000.5);
        const QString record = QStringList{d, d, d, QString::number(c.bytes.size()), QStringLiteral("0"), name,
                                           env.dir.path(), name.mid(name.lastIndexOf(QLatin1Char('.'))), QString()}
                                   .join(QLatin1Char('|'));
        cFileInfoForm report;
        report.passFileInfo(record, QStringLiteral("NEW"));
        QStringList rows = rowsOf(report);
        const qsizetype from = rows.indexOf(QStringLiteral("Last Accessed: =") + d);
        // Stops here if the general section is missing, as -1 would make the cut below keep all
        // rows.
        ASSERT_GE(from, 0) << c.name;
        // The executable section follows the version rows.
        rows = rows.mid(from + 1);
        // For a file with no executable section this is -1, and mid(0, -1) then returns all
        // remaining rows. So an empty expected list means that nothing at all follows the general
        // rows of empty.dll and notes.txt.
        const qsizetype exe = rows.indexOf(QStringLiteral("Executable Info: =") + QString(20, QLatin1Char('=')));
        EXPECT_EQ(rows.mid(0, exe), c.rows) << c.name << rows.join(QLatin1Char('\n')).toStdString();
        report.clearClass();
    }
}
