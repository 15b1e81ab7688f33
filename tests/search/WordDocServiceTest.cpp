// The search's Word-document test answers through the process-wide Office reader.
#include "files/cOfficeDoc.h"
#include "search/ProcessSearchServices.h"
#include "support/CfbBuilder.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>

// Checks that isWordDoc depends on the published cOfficeDoc: with none published even a well-built
// document is refused, and with one published the file's content decides.
TEST(WordDocService, AnswersThroughThePublishedOfficeReader) {
    TestDir dir;
    DocBuilder d;
    d.pieces = {{QStringLiteral("Text\r"), true}};
    const QString doc = dir.file("a.doc", d.build());
    // It has the same .doc extension, so only the content sets it apart.
    const QString text = dir.file("b.doc", "not a document");
    {
        ScopedPublish<cOfficeDoc> none(nullptr);
        EXPECT_FALSE(ProcessSearchServices::instance().isWordDoc(doc));
    }
    cOfficeDoc office;
    ScopedPublish<cOfficeDoc> published(&office);
    EXPECT_TRUE(ProcessSearchServices::instance().isWordDoc(doc));
    EXPECT_FALSE(ProcessSearchServices::instance().isWordDoc(text));
}
