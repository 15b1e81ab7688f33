// The side records of the program (22), Office (23) and shortcut (27) searches on files the
// tests write.
#include "TreeFixture.h"
#include "platform/ArchiveMaker.h"
#include "core/StringTable.h"
#include "support/CfbBuilder.h"
#include "support/LnkBuilder.h"

// The fixture stays outside an unnamed namespace: its tests derive from it.
class OperationDataFixture : public TreeFixture {
protected:
    // Runs operation `op` over the root with one include pattern; the entries by file name.
    QHash<QString, qint32> run(qint32 op, const QString& includes) {
        // The finder is kept in f because the tests read its side records after run returns. Call
        // run once per test: a second call would replace f without the clearObj that TearDown
        // gives it.
        f = make(QStringLiteral("m.cFindFiles"), op);
        f->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
        // The search specifications have to be in place before the folder dictionary is handed
        // over, since the results are read straight after that call.
        f->acceptSearchSpecs(QString(), includes, -1, -1, QString(), 0, {}, QString(), 0, QString(), QString(), QString(),
                             false, false, false, false, false);
        // The single empty key stands for the root itself. When this returns the search is done
        // and the entries can be read.
        f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST"));
        QHash<QString, qint32> byName;
        for (qint32 i = 0; i < f->filesFound(); ++i) {
            // fileName reads the current entry, so the pointer moves first. The number i is also
            // the index of the entry's side record, which is why the map keeps it.
            f->filePointer(i);
            // A name found in two folders would keep only its last entry, so each test gives its
            // files distinct names.
            byName.insert(f->fileName(), i);
        }
        return byName;
    }
    void TearDown() override {
        // f is still empty when a test stops at a failed assertion before it calls run.
        if (f) clearObj(f, QStringLiteral("TEST"));
        TreeFixture::TearDown();
    }
    cFindFilesPtr f;
};


// Covers four outcomes: a target that exists, one that does not, a link to something other than a
// file, and a file that holds no desktop entry.
TEST_F(OperationDataFixture, ShortcutRecordsOfDesktopEntries) {
    // The Exec line names the program without a folder, so it has to be searched for. The words
    // after it become the arguments, "-c true".
    dir().file("app.desktop", "[Desktop Entry]\nType=Application\nName=Shell\nExec=sh -c true\nComment=A shell\nIcon=utilities-terminal\n");
    // The folder "missing" is never created, so this target cannot exist whatever is installed on
    // the machine.
    dir().file("gone.desktop", "[Desktop Entry]\nType=Application\nExec=" + root + "/missing/prog --flag\n");
    dir().file("web.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\n");
    dir().file("junk.desktop", "no entry here");
    const auto byName = run(27, QStringLiteral("*.desktop"));
    // The map's value() gives 0 for an unknown name, so a missing file would silently be checked
    // against the first record. The size is asserted before any lookup.
    ASSERT_EQ(byName.size(), 4);
    struct Expect {
        const char* file;
        QString resolved, linkType;
        bool targetTypeEmpty;
    };
    const Expect expected[] = {
        {"app.desktop", "Link is valid, target found", "File system link", false},
        {"gone.desktop", "Link is valid, target not found", "File system link", false},
        {"web.desktop", "Link is valid, non-file item", "Non-file link", false},
        {"junk.desktop", "Link is not valid", "The file is not a shortcut.", true},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.file);
        const ShortcutRecord& r = f->results().shortcuts.at(byName.value(QString::fromLatin1(e.file)));
        EXPECT_EQ(r.text[0], e.resolved);
        EXPECT_EQ(r.text[1], e.linkType);
        // The target type is the one text checked only for presence: it is filled even where the
        // target is missing or is no file, and empty only for the invalid entry.
        EXPECT_EQ(r.text[3].isEmpty(), e.targetTypeEmpty);
    }
    const ShortcutRecord& app = f->results().shortcuts.at(byName.value(QStringLiteral("app.desktop")));
    // The folder of sh differs between systems, so only the end of the path is compared.
    EXPECT_TRUE(app.text[2].endsWith(QLatin1String("/sh"))) << app.text[2].toStdString();
    EXPECT_EQ(app.text[5], QStringLiteral("-c true"));
    // The desktop entry gives just an icon name; the record adds an icon number, here 0, in
    // brackets.
    EXPECT_EQ(app.text[6], QStringLiteral("utilities-terminal (0)"));
    EXPECT_EQ(app.text[8], QStringLiteral("A shell"));
    EXPECT_EQ(app.text[10], QStringLiteral("0"));
    // The path is kept although nothing exists there, and the argument --flag is not part of it.
    EXPECT_EQ(f->results().shortcuts.at(byName.value(QStringLiteral("gone.desktop"))).text[2], text("missing/prog"));
}

// The record is put together from two parts of the package: app.xml gives the application,
// company, template and counts, while core.xml gives the title, the people, the revision and the
// creation time.
TEST_F(OperationDataFixture, DocumentPropertiesOfAnOoxmlPackage) {
    const QByteArray app = "<?xml version=\"1.0\"?><Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
                           "<Application>Microsoft Office Word</Application><Pages>3</Pages><Words>120</Words>"
                           "<Company>Brellum</Company><Template>Normal.dotm</Template><TotalTime>42</TotalTime></Properties>";
    const QByteArray core = "<?xml version=\"1.0\"?><cp:coreProperties "
                            "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">"
                            "<dc:title>Plan</dc:title><dc:creator>Ann</dc:creator><cp:lastModifiedBy>Bob</cp:lastModifiedBy>"
                            "<cp:revision>abc</cp:revision><dcterms:created>2021-03-04T05:06:08Z</dcterms:created></cp:coreProperties>";
    // The package has no document body, so the properties must be found without one.
    ASSERT_TRUE(ArchiveMaker::writeZip(text("plan.docx"), {{"[Content_Types].xml", "<Types/>"}, {"docProps/app.xml", app},
                                                           {"docProps/core.xml", core}}));
    // The name matches the pattern but the content is no zip package, so the search meets a file
    // it cannot read as a document.
    dir().file("fake.docx", "plain text named like a document");
    const auto byName = run(23, QStringLiteral("*.docx"));
    ASSERT_EQ(byName.size(), 2);
    const DocumentRecord& d = f->results().documents.at(byName.value(QStringLiteral("plan.docx")));
    EXPECT_EQ(d.appName, QStringLiteral("Microsoft Office Word"));
    EXPECT_EQ(d.docName, QStringLiteral("plan.docx"));
    EXPECT_EQ(d.title, QStringLiteral("Plan"));
    EXPECT_EQ(d.author, QStringLiteral("Ann"));
    EXPECT_EQ(d.lastAuthor, QStringLiteral("Bob"));
    EXPECT_EQ(d.company, QStringLiteral("Brellum"));
    EXPECT_EQ(d.templateName, QStringLiteral("Normal.dotm"));
    EXPECT_EQ(d.pageCount, 3);
    EXPECT_EQ(d.wordCount, 120);
    EXPECT_EQ(d.editingTime, 42);
    EXPECT_EQ(d.revision, 0);  // not a number
    EXPECT_DOUBLE_EQ(d.created, day(2021, 3, 4, 5, 6, 8));  // TZ=UTC
    EXPECT_TRUE(d.clsid.isEmpty());
    EXPECT_EQ(d.hasMacros, 0);
    // The unreadable file still counts as found and has a record to look up; its texts are just
    // empty.
    const DocumentRecord& fake = f->results().documents.at(byName.value(QStringLiteral("fake.docx")));
    EXPECT_TRUE(fake.appName.isEmpty());
    EXPECT_TRUE(fake.title.isEmpty());
}

// A revision text that is a number gives its value, a fraction rounded; any other text gives 0.
TEST_F(OperationDataFixture, RevisionIsTheNumberItsTextHolds) {
    // Spaces around the number are ignored. 3.6 goes up to 4, but 2.5 gives 2, so halves are not
    // simply rounded up. 99999999999 is a number too, yet it does not fit the 32-bit field and
    // gives 0 instead of a cut-off value.
    const struct {
        const char* text;
        qint32 revision;
    } cases[] = {{"12", 12}, {" 7 ", 7}, {"2.0", 2}, {"3.6", 4}, {"2.5", 2}, {"-1", -1}, {"v3", 0}, {"", 0}, {"1.2.3", 0},
                 {"99999999999", 0}};
    int n = 0;
    for (const auto& c : cases) {
        const QByteArray core = "<?xml version=\"1.0\"?><cp:coreProperties "
                                "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\">"
                                "<cp:revision>" + QByteArray(c.text) + "</cp:revision></cp:coreProperties>";
        const QByteArray app = "<?xml version=\"1.0\"?><Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "extended-properties\"><Application>Microsoft Office Word</Application></Properties>";
        // Each case gets its own file, rev0.docx onwards, so that one search reads them all.
        ASSERT_TRUE(ArchiveMaker::writeZip(text("rev" + QByteArray::number(n++) + ".docx"),
                                           {{"[Content_Types].xml", "<Types/>"}, {"docProps/app.xml", app}, {"docProps/core.xml", core}}));
    }
    const auto byName = run(23, QStringLiteral("*.docx"));
    ASSERT_EQ(byName.size(), n);
    // Counting starts again so that the names match the order in which the files were written.
    n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("rev%1.docx").arg(n++);
        EXPECT_EQ(f->results().documents.at(byName.value(name)).revision, c.revision) << c.text;
    }
}

// An entry of the program search must have its own record even when there is no version
// information to put in it.
TEST_F(OperationDataFixture, AProgramWithoutAVersionBlockStillGetsItsRecord) {
    // The literal is split because E is a hexadecimal digit and would be read as part of the
    // escape before it. The result is the start of an ELF header, seven bytes long, and the zeros
    // added below hold no version data.
    QByteArray elf("\x7f" "ELF\x02\x01\x01", 7);
    elf += QByteArray(120, '\0');
    dir().file("tool", elf);
    dir().file("b.so", elf);
    // No include pattern is given, so the operation itself decides what a program is. It must find
    // "tool", which has no extension, as well as b.so.
    const auto byName = run(22, QString());
    ASSERT_EQ(byName.size(), 2);
    for (const QString& name : {QStringLiteral("tool"), QStringLiteral("b.so")}) {
        const qint32 i = byName.value(name);
        const VersionRecord& v = f->results().versions.at(i);
        // The record carries the number of its entry, which ties the two together.
        EXPECT_EQ(v.entryNumber, i);
        for (const QString& t : v.text) EXPECT_TRUE(t.isEmpty());
        EXPECT_EQ(v.timeStamp, 0);
    }
}

// The same record is filled from a different source: one meta.xml, whose element names and units
// differ from those of the Office package.
TEST_F(OperationDataFixture, DocumentPropertiesOfAnOdfPackage) {
    const QByteArray meta = "<?xml version=\"1.0\"?><office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                            "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                            "<office:meta><meta:generator>LibreOffice/7.4</meta:generator><dc:title>Notes</dc:title>"
                            "<meta:initial-creator>Ann</meta:initial-creator><dc:creator>Bob</dc:creator>"
                            "<meta:editing-cycles>5</meta:editing-cycles><meta:editing-duration>PT1H30M12S</meta:editing-duration>"
                            "<meta:document-statistic meta:page-count=\"2\" meta:word-count=\"10\" meta:paragraph-count=\"4\"/>"
                            "</office:meta></office:document-meta>";
    ASSERT_TRUE(ArchiveMaker::writeZip(text("notes.odt"), {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"meta.xml", meta}}));
    const auto byName = run(23, QStringLiteral("*.odt"));
    ASSERT_EQ(byName.size(), 1);
    const DocumentRecord& d = f->results().documents.at(byName.value(QStringLiteral("notes.odt")));
    EXPECT_EQ(d.appName, QStringLiteral("LibreOffice/7.4"));
    EXPECT_EQ(d.title, QStringLiteral("Notes"));
    // Here dc:creator is the last author and meta:initial-creator the first. In the Office package
    // above dc:creator is the first author, so the two formats cannot share one mapping.
    EXPECT_EQ(d.author, QStringLiteral("Ann"));
    EXPECT_EQ(d.lastAuthor, QStringLiteral("Bob"));
    // The number of editing cycles serves as the revision.
    EXPECT_EQ(d.revision, 5);
    // The duration is kept in minutes: PT1H30M12S is 60 + 30 = 90, and the 12 seconds do not show.
    EXPECT_EQ(d.editingTime, 90);
    // The counts come from attributes of one element, not from elements of their own.
    EXPECT_EQ(d.pageCount, 2);
    EXPECT_EQ(d.wordCount, 10);
    EXPECT_EQ(d.paraCount, 4);
}

// Builds an old binary document with two property sets and a CompObj stream, and a damaged twin to
// show that one bad file does not stop the search.
TEST_F(OperationDataFixture, DocumentPropertiesOfACompoundFile) {
    using Prop = CfbBuilder::Prop;
    CfbBuilder b;
    b.rootClsid = CfbBuilder::clsid(QStringLiteral("{00020906-0000-0000-C000-000000000046}"));
    // The revision is stored as the text "7" and has to become a number. The Unix time 1614834368
    // is 5:06:08 on 4 March 2021 in UTC, the value expected for the creation time.
    const QByteArray si = CfbBuilder::propertySet(true, {Prop::text(18, "Microsoft Office Word"), Prop::text(2, "Plan"),
                                                          Prop::text(4, "Ann"), Prop::text(9, "7"), Prop::i4(15, 120),
                                                          Prop::fileTime(12, CfbBuilder::ticksOfUnix(1614834368))});
    // Property numbers have a meaning only within their set: 15 is the word count in the set above
    // but the company in this one. The flag passed to propertySet tells the two apart.
    const QByteArray dsi = CfbBuilder::propertySet(false, {Prop::text(15, "Brellum"), Prop::i4(6, 9), Prop::i4(8, 2)});
    b.streams = {{QStringLiteral("\005SummaryInformation"), si},
                 {QStringLiteral("\005DocumentSummaryInformation"), dsi},
                 {QStringLiteral("\001CompObj"), CfbBuilder::compObj("Microsoft Word 97-2003 Document", "MSWordDoc", "")}};
    dir().file("plan.doc", b.build());
    // A copy of the good file with the same streams, so the loop in its directory is the only
    // reason for its record to stay empty.
    CfbBuilder damaged = b;
    damaged.loopDirectory = true;
    dir().file("broken.doc", damaged.build());
    const auto byName = run(23, QStringLiteral("*.doc"));
    ASSERT_EQ(byName.size(), 2);
    const DocumentRecord& d = f->results().documents.at(byName.value(QStringLiteral("plan.doc")));
    EXPECT_EQ(d.appName, QStringLiteral("Microsoft Office Word"));
    EXPECT_EQ(d.docName, QStringLiteral("plan.doc"));
    EXPECT_EQ(d.title, QStringLiteral("Plan"));
    EXPECT_EQ(d.author, QStringLiteral("Ann"));
    EXPECT_EQ(d.revision, 7);
    EXPECT_EQ(d.wordCount, 120);
    EXPECT_EQ(d.company, QStringLiteral("Brellum"));
    EXPECT_EQ(d.paraCount, 9);
    EXPECT_EQ(d.noteCount, 2);
    // The one stored value, property 8, fills both note counts.
    EXPECT_EQ(d.noteCountCopy, 2);
    EXPECT_DOUBLE_EQ(d.created, day(2021, 3, 4, 5, 6, 8));  // TZ=UTC
    EXPECT_EQ(d.clsid, QStringLiteral("{00020906-0000-0000-C000-000000000046}"));
    EXPECT_EQ(d.progId, QStringLiteral("Word.Document.8"));  // no ProgID stored: our table
    // The format and the type come from the CompObj stream, not from the property sets.
    EXPECT_EQ(d.oleFormat, QStringLiteral("MSWordDoc"));
    EXPECT_EQ(d.oleType, QStringLiteral("Microsoft Word 97-2003 Document"));
    // The damaged file takes the quiet path: its record stays empty, the search goes on.
    const DocumentRecord& broken = f->results().documents.at(byName.value(QStringLiteral("broken.doc")));
    EXPECT_TRUE(broken.appName.isEmpty());
}

// When the target of a shell link cannot be found, the drive type recorded in the link decides
// whether a hint follows the message.
TEST_F(OperationDataFixture, ShellLinkHintsFollowTheRecordedDriveType) {
    struct Case {
        const char* file;
        uint32_t driveType;
        QString hint;
    };
    // Types 2 and 4 each bring a text of their own; type 3 adds nothing.
    const Case cases[] = {
        {"usb.lnk", 2, StringTable::text(419)},
        {"share.lnk", 4, StringTable::text(418)},
        {"fixed.lnk", 3, QString()},
    };
    for (const Case& c : cases) {
        LnkBuilder b;
        // All three links name the same absent file, so the drive type is the only thing that can
        // make their results differ.
        b.localPath = QStringLiteral("E:\\gone\\file.txt");
        b.driveType = c.driveType;
        dir().file(c.file, b.build());
    }
    const auto byName = run(27, QStringLiteral("*.lnk"));
    ASSERT_EQ(byName.size(), 3);
    for (const Case& c : cases) {
        const ShortcutRecord& r = f->results().shortcuts.at(byName.value(QString::fromLatin1(c.file)));
        // The whole text is compared, so for fixed.lnk, whose hint is empty, this also shows that
        // nothing follows the message.
        EXPECT_EQ(r.text[0], StringTable::text(582) + c.hint) << c.file;
    }
}
