// The creation and destruction lines each class writes into the trace: most write both
// "Instanciation of" and "Termination of", some only the first, some neither.
#include "core/cOpSys.h"
#include "core/cStackTrace.h"
#include "files/cFileMoveCopyArchive.h"
#include "files/cLinkInfo.h"
#include "files/export/cDatabase.h"
#include "files/formats/clsPEInfo.h"
#include "files/formats/cSysRes.h"
#include "net/cFTP_Updates.h"
#include "panes/cFoundFiles.h"
#include "search/cSearchCriteria.h"
#include "shell/cAppWaiting.h"
#include "shell/cInProgress.h"
#include "shell/cSplash.h"
#include "support/TestEnv.h"
#include "ui/cColWidth.h"
#include "ui/cMenu.h"
#include "ui/viewers/cFileInfoForm.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Makes one object of each listed class, names it through regClass, drops it and searches the
// trace for its two lines. All rows write into the same trace, so each row looks only at the
// stretch between the write positions before and after its object's life. Once the rows are done,
// the trace's collection of active classes must be empty.
TEST(ClassTraceLines, EachClassWritesItsOwnCreationAndDestructionLines) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    enum Lines { Neither, CreationOnly, Both };
    const struct {
        const char* name;  // the class as the trace names it
        Lines lines;
        std::function<std::shared_ptr<cObject>()> make;
    } classes[] = {
        {"cMenu", Neither, [] { return std::make_shared<cMenu>(); }},
        {"cLinkInfo", Neither, [] { return std::make_shared<cLinkInfo>(); }},
        {"cSysRes", Neither, [] { return std::make_shared<cSysRes>(); }},
        {"cIsPEInfo", Neither, [] { return std::make_shared<clsPEInfo>(); }},
        {"cColWidth", CreationOnly, [] { return std::make_shared<cColWidth>(); }},
        {"cDatabase", CreationOnly, [] { return std::make_shared<cDatabase>(); }},
        {"cFTP_Updates", CreationOnly, [] { return std::make_shared<cFTP_Updates>(); }},
        {"cFileMoveCopyArchive", CreationOnly, [] { return std::make_shared<cFileMoveCopyArchive>(); }},
        {"cSearchCriteria", CreationOnly, [] { return std::make_shared<cSearchCriteria>(); }},
        {"cAppWaiting", CreationOnly, [] { return std::make_shared<cAppWaiting>(); }},
        {"cSplash", CreationOnly, [] { return std::make_shared<cSplash>(); }},
        {"cInProgress", CreationOnly, [] { return std::make_shared<cInProgress>(); }},
        {"cFoundFiles", CreationOnly, [] { return std::make_shared<cFoundFiles>(); }},
        {"cFileInfoForm", CreationOnly, [] { return std::make_shared<cFileInfoForm>(); }},
        {"cOpSys", Both, [] { return std::make_shared<cOpSys>(); }},
    };
    for (const auto& c : classes) {
        const QString name = QString::fromLatin1(c.name);
        const int from = t.writePosition();
        {
            // This is the test's only reference, so the end of the block destroys the object
            // before the write position is read again.
            std::shared_ptr<cObject> object = c.make();
            object->regClass(name, QStringLiteral("test"));
        }
        // The write position counts from 1 and mid() from 0, hence the minus one: from 101 to 151
        // gives mid(100, 50), exactly the text this row added.
        const QString written = t.buffer().mid(from - 1, t.writePosition() - from);
        // The line end is part of the search, so a longer class name with the same beginning does
        // not match.
        EXPECT_EQ(written.contains(QStringLiteral(">>Instanciation of ") + name + QStringLiteral("\r\n")), c.lines != Neither) << c.name;
        EXPECT_EQ(written.contains(QStringLiteral(">>Termination of ") + name + QStringLiteral("\r\n")), c.lines == Both) << c.name;
    }
    EXPECT_EQ(t.debugActiveClasses()->count(), 0);  // each withdrew all the same
}
