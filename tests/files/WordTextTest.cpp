// Document text by content (.doc, .docx, .odt, .rtf, UTF-8, anything else) through the Word
// reader: text, counts and digest; the password box; a file that cannot be read.
#include "files/WordReaderHost.h"
#include "files/cWordAutomation.h"
#include "files/formats/RtfText.h"
#include "files/formats/WordText.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "support/CfbBuilder.h"
#include "support/TestDir.h"
#include <QLocale>
#include <gtest/gtest.h>

// Keeps what the reader tells its host, in order of arrival. An exception is stored as file and
// cause joined by "|", so one string comparison checks both.
struct RecordingWordHost : WordReaderHost {
    QStringList statuses, exceptions;
    void status(const QString& text) override { statuses.append(text); }
    void passWordException(const QString& file, const QString& cause) override { exceptions.append(file + QLatin1Char('|') + cause); }
};

namespace {

// The field's instruction PAGE must vanish while its result 7 stays. The picture measures are in
// EMU, 12700 to the point: cy 914400 gives 72 and cx 1828800 gives 144, which the reader appends
// as "72144", height first.
const QByteArray kDocx =
    "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><w:body>"
    "<w:p><w:r><w:t>One</w:t></w:r><w:r><w:tab/><w:t xml:space=\"preserve\">two </w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
    "<w:p><w:r><w:t>Pic</w:t><w:br/><w:t>x</w:t></w:r><w:r><w:drawing><wp:inline><wp:extent cx=\"1828800\" cy=\"914400\"/>"
    "</wp:inline></w:drawing></w:r></w:p></w:body></w:document>";

// text:s with a count of 2 stands for two spaces, and the footnote's "foot" must not reach the
// text. The frame of 2in by 1in gives height 72 and width 144 in points.
const QByteArray kOdt =
    "<?xml version=\"1.0\"?><office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\"><office:body><office:text>"
    "<text:p>Alpha<text:s text:c=\"2\"/>beta<text:note><text:note-body><text:p>foot</text:p></text:note-body></text:note></text:p>"
    "<text:h>Pic<draw:frame text:anchor-type=\"as-char\" svg:width=\"2in\" svg:height=\"1in\"/></text:h>"
    "</office:text></office:body></office:document-content>";

const QByteArray kRtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\info{\\title T}}\\f0 Caf\\'e9 \\u8364?\\par "
                        "Line\\line two{\\*\\generator x}{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}"
                        "{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal2880\\pichgoal1440 0102}}";

// A fraction as the reader writes it: the user's decimal point.
QString dec(double v) { return QString::number(v).replace(QLatin1Char('.'), QLocale().decimalPoint()); }

}  // namespace

// The fixture stays outside the unnamed namespace: its tests derive from it.
class WordTextFixture : public ::testing::Test {
protected:
    TestDir dir;
    // The test framework builds a new fixture for every test, so the recorded lists start empty in
    // each one, but they grow over all documents read within a test.
    RecordingWordHost host;
};

TEST_F(WordTextFixture, TextCountsAndDigestByKind) {
    // The text between 0x13 and 0x14 is dropped and the field result up to 0x15 is kept; 0x0B
    // becomes a line feed, and the 0x01 without a picture disappears. The literal is split before
    // the 1 because "\x141" would be read as a single character.
    DocBuilder doc;
    doc.pieces = {{QStringLiteral("Hello \x13 PAGE \x14") + QStringLiteral("1\x15 w\xF6rld\r"), true},
                  {QStringLiteral("Zweite \u20AC\x0Bnext\x01\r"), false}};
    DocBuilder pictured;
    pictured.pieces = {{QStringLiteral("Pic\x01 end\r"), true}, {QStringLiteral("\x01\r"), false}};
    // The sizes are twips, height first: 1440 and 2880 give 72 and 144, while 30 and 45 give 1.5
    // and 2.25, so fractions have to survive the division by 20.
    pictured.pictures = {{1440, 2880}, {30, 45}};
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("a.docx"), {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", kDocx}}));
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("a.odt"), {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", kOdt}}));
    struct Case {
        QString path, text;
        int chars, paras, words;
    };
    // The picture sizes at the end count as a word but not as characters: a.docx has 9 + 2 + 5 + 2
    // = 18 characters without "72144", and six words with it. In a.bin the run "abc" is too short
    // to be recovered, while "defgh" and "ijklmn" are kept.
    const Case cases[] = {
        {dir.file("a.doc", doc.build()), QStringLiteral("Hello 1 w\u00F6rld\r\nZweite \u20AC\nnext\r\n"), 30, 2, 6},
        {dir.file("pictured.doc", pictured.build()), QStringLiteral("Pic end\r\n\r\n72144") + dec(1.5) + dec(2.25), 11, 2, 3},
        {dir.path("a.docx"), QStringLiteral("One\ttwo 7\r\nPic\nx\r\n72144"), 18, 2, 6},
        {dir.path("a.odt"), QStringLiteral("Alpha  beta\r\nPic\r\n72144"), 18, 2, 4},
        {dir.file("a.rtf", kRtf), QStringLiteral("Caf\u00E9 \u20AC\r\nLine\ntwo3\r\n72144"), 19, 2, 5},
        {dir.file("a.txt", "h\xC3\xA9llo w\xC3\xB6rld\nzwei"), QStringLiteral("h\u00E9llo w\u00F6rld\nzwei\r\n"), 18, 1, 3},
        {dir.file("a.bin", QByteArray("\x00\x01" "abc\x00" "defgh\x02\xFFijklmn", 20)), QStringLiteral("defgh\r\nijklmn\r\n"), 15, 2, 2},
        // CR alone is no paragraph end: only CR LF pairs are counted.
        {dir.file("mac.txt", "one\rtwo"), QStringLiteral("one\rtwo\r"), 8, 0, 2},
        {dir.file("empty.txt", QByteArray()), QString(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        cWordAutomation w(&host);
        EXPECT_EQ(w.extractText(c.path), c.text);
        EXPECT_EQ(w.charCount(), c.chars);
        EXPECT_EQ(w.paraCount(), c.paras);
        EXPECT_EQ(w.wordCount(), c.words);
        // The digest covers the whole extracted text, line ends and picture sizes included.
        EXPECT_EQ(w.calcWordMD5(c.path), stamTextMD5(c.text));
    }
    EXPECT_TRUE(host.exceptions.isEmpty());
    // The host is shared by all the cases, so only the first three messages belong to the first
    // document. They also show the order of the steps.
    EXPECT_EQ(host.statuses.mid(0, 3), (QStringList{"Reading: " + cases[0].path, "Examine Content: " + cases[0].path,
                                                   "Analyzing: " + cases[0].path}));
}

TEST_F(WordTextFixture, PasswordedDocumentsAndUnreadableFiles) {
    DocBuilder locked;
    locked.pieces = {{QStringLiteral("secret\r"), true}};
    locked.encrypted = true;
    const QString lockedPath = dir.file("locked.doc", locked.build());
    const QString plain = dir.file("plain.txt", "one two three");
    // The content here is plain XML. Only the encryption-data element in the manifest marks the
    // document as passworded.
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("enc.odt"), {{"META-INF/manifest.xml", "<manifest:encryption-data/>"}, {"content.xml", kOdt}}));
    cWordAutomation w(&host);
    // This read leaves 3 words and 1 paragraph in the object, which the refused document after it
    // must not overwrite.
    EXPECT_EQ(w.calcWordMD5(plain), stamTextMD5(QStringLiteral("one two three\r\n")));
    DialogService::instance().clearHistory();
    DialogService::instance().addAnswer(QStringLiteral("locked.doc is Passworded and will not be examined."), QStringLiteral("OK"));
    EXPECT_EQ(w.calcWordMD5(lockedPath), QString());
    EXPECT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_EQ(w.wordCount(), 3);  // the previous document's counts stay
    EXPECT_EQ(w.paraCount(), 1);
    DialogService::instance().addAnswer(QStringLiteral("enc.odt is Passworded"), QStringLiteral("OK"));
    EXPECT_EQ(w.extractText(dir.path("enc.odt")), QString());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());

    const QString missing = dir.path("missing.doc");
    // A file that cannot be read gives a marker text instead of an empty digest, which sets it
    // apart from a passworded one. The cause goes to the host.
    EXPECT_EQ(w.calcWordMD5(missing), QStringLiteral("ERROR IN WORD"));
    EXPECT_EQ(host.exceptions, QStringList{missing + QStringLiteral("|53=File not found")});
}

// A word processor too old to drive: every read answers empty at once, with no status shown.
TEST_F(WordTextFixture, TooOldWordAnswersEmptyWithoutAStatus) {
    const QString plain = dir.file("plain.txt", "one two three");
    // The flag is shared by all objects of the class. Both results are taken into locals and the
    // flag is put back before the first check, so later tests see it as it was.
    cWordAutomation::boolWordTooOld() = true;
    cWordAutomation w(&host);
    const QString text = w.extractText(plain);
    const QString digest = w.calcWordMD5(plain);
    cWordAutomation::boolWordTooOld() = false;
    EXPECT_EQ(text, QString());
    EXPECT_EQ(digest, QString());
    EXPECT_EQ(w.wordCount(), 0);
    EXPECT_TRUE(host.statuses.isEmpty()) << host.statuses.join('|').toStdString();
}

TEST_F(WordTextFixture, DamagedDocumentsFallBackToTextRecovery) {
    DocBuilder doc;
    doc.pieces = {{QStringLiteral("Readable words here\r"), true}};
    QByteArray bytes = doc.build();
    // Break the FIB's signature: the compound file stays whole, its Word stream does not read.
    const qsizetype fib = bytes.indexOf(QByteArray("\xEC\xA5\xC1\x00", 4));
    // The search gives -1 when the signature is absent, and writing at that index would be out of
    // range.
    ASSERT_GT(fib, 0);
    bytes[fib] = 0;
    const WordText t = WordText::fromBytes(bytes);
    EXPECT_FALSE(t.passworded);
    // The test asks for "contains" rather than equality, because the recovery also brings up other
    // strings of the file, such as the document type name.
    EXPECT_TRUE(t.text.contains(QLatin1String("Readable words here\r\n"))) << t.text.toStdString();
    EXPECT_TRUE(t.text.contains(QLatin1String("Microsoft Word 97-2003 Document")));
}
