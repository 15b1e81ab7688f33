#include "core/cStackTrace.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

TEST(StackTrace, FirstLineFormat) {
    TestEnv::Workspace ws;
    QString t = QStringLiteral("cSessionOptionsClass_Initialize");
    ws.trace().recordTrace(t);
    EXPECT_EQ(t, QStringLiteral("12008/07/23 11:20:11.53>>cSessionOptionsClass_Initialize\r\n"));
}
