// The export's windows: the text display (bounded, read-only, replaced by the next one)
// and the XML outline (replaced by the next one).
#include "GenericShellFixture.h"
#include "support/WaitFor.h"
#include "ui/ExportWindows.h"
#include "ui/frmGeneric.h"

TEST(ExportWindows, TextDisplayIsBoundedReadOnlyAndReplaced) {
    GenericShellEnv env;
    // Each pass adds 63 bytes and the loop ends once the size is past the limit, so the file is 1
    // to 63 bytes too long. The exact size expected below therefore shows a cut at the limit, not
    // a file that happened to fit.
    QByteArray lines;
    while (lines.size() <= ExportWindows::kTextLimit) lines += QByteArray(62, 'x') + "\n";
    const QString big = env.dir.file("big.csv", lines);
    const QString small = env.dir.file("EXPORTED.CSV", "\"a\"\r\n\r\n");
    ExportWindows windows;
    windows.showTextFile(big);
    QPointer<frmGeneric> first = windows.textWindow();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Caption(), QStringLiteral("Text Display"));
    EXPECT_EQ(first->assignedFile, QStringLiteral("big.csv"));
    EXPECT_EQ(first->assignedPath, env.dir.path() + QLatin1Char('/'));
    EXPECT_EQ(first->RTF(0)->toPlainText().size(), ExportWindows::kTextLimit);
    EXPECT_TRUE(first->RTF(0)->isReadOnly());
    EXPECT_EQ(frmGeneric::twips(first), QRect(2500, 2000, 8000, 8000));
    windows.showTextFile(small);
    // The old window may outlive the call that replaces it, so the test waits until the widget is
    // destroyed, which turns its QPointer null.
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));
    QPointer<frmGeneric> second = windows.textWindow();
    ASSERT_TRUE(second);
    // The seven bytes of the file come back as five characters, because each CR LF pair reads as
    // one line break.
    EXPECT_EQ(second->RTF(0)->toPlainText(), QStringLiteral("\"a\"\n\n"));
    second->Unload();
    EXPECT_TRUE(waitFor([&] { return second.isNull(); }));
}

TEST(ExportWindows, ASecondXmlOutlineClosesTheFirst) {
    GenericShellEnv env;
    const QString xml = env.dir.file("EXPORTED.XML", "<?xml version='1.0'?>\r\n<QueryResult>\r\n</QueryResult>\r\n");
    ExportWindows windows;
    windows.showXmlOutline(xml);
    QPointer<frmGeneric> first = windows.xmlWindow();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Tag(), QStringLiteral("Outline View of XML File"));
    EXPECT_EQ(first->assignedFile, QStringLiteral("EXPORTED.XML"));
    // The same path is passed again: the first outline has to go even when the file is unchanged.
    windows.showXmlOutline(xml);
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));
    QPointer<frmGeneric> second = windows.xmlWindow();
    ASSERT_TRUE(second);
    second->Unload();
    EXPECT_TRUE(waitFor([&] { return second.isNull(); }));
}
