/*
 * Checks that recording an unhandled error writes the trace to the error log, the error text
 * joined to the last trace line.
 */
#include "core/cStackTrace.h"
#include "shell/KavrixApplication.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

TEST(TopLevelFilter, RecordsLastLineAndDumps) {
    TestEnv::Workspace ws;
    ws.trace().recordTrace(QStringLiteral("cDemoClick"));
    KavrixApplication::recordUnhandled(QStringLiteral("Out of memory"));
    const QByteArray log = ws.read(QStringLiteral("Logs/errors.log"));
    EXPECT_TRUE(log.startsWith("\"BEGIN TRACE: [4.0.1979]\""));
    // The error text first, then "|" and the last trace line.
    EXPECT_TRUE(log.contains(">>Out of memory|12008/07/23 11:20:11.53>>cDemoClick\r\n\r\n"));
    // The dump leaves the trace's write position at 1.
    EXPECT_EQ(ws.trace().writePosition(), 1);
}
