#include "core/Clock.h"
#include <gtest/gtest.h>
#include <QtGlobal>
#include <ctime>

namespace ClockTestParts {

// Puts the process in another time zone for one test and back afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_saved(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard() {
        if (m_had) qputenv("TZ", m_saved);
        else qunsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    bool m_had;
    QByteArray m_saved;
};

QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

}

using namespace ClockTestParts;

TEST(Clock, ReadsTheTimeOfTheZoneItRunsIn) {
    Clock::set(nullptr);
    // The UTC reading of the test process comes first, so a stale offset would show.
    EXPECT_EQ(Clock::now().offsetFromUtc(), 0);
    {
        ZoneGuard tokyo("Asia/Tokyo");
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QDateTime now = Clock::now();
        EXPECT_EQ(now.offsetFromUtc(), 9 * 3600);
        EXPECT_GE(now.toMSecsSinceEpoch(), before);
        EXPECT_LT(now.toMSecsSinceEpoch() - before, 60000);
        // The wall clock's milliseconds, as the trace stamps read them, are Tokyo's too.
        const qint64 wall = Clock::localMSecs() - 9 * 3600 * 1000;
        EXPECT_GE(wall, before);
        EXPECT_LT(wall - before, 60000);
        EXPECT_EQ(Clock::stamp(Clock::local(utc("2008-12-13T22:33:05.000Z")), "MM/dd/yyyy HH:mm:ss").toStdString(),
                  "12/14/2008 07:33:05");
    }
    EXPECT_EQ(Clock::now().offsetFromUtc(), 0);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    EXPECT_GE(Clock::localMSecs(), before);
    EXPECT_LT(Clock::localMSecs() - before, 60000);
}

// Moments a moment apart on either side of a change of the clocks, read in that order.
TEST(Clock, FollowsDaylightSavingChangesAtOnce) {
    ZoneGuard berlin("Europe/Berlin");
    const struct {
        const char* utc;
        const char* local;
        int offset;
    } cases[] = {
        {"2024-03-31T00:59:59.500Z", "2024/03/31 01:59:59.500", 3600},
        {"2024-03-31T01:00:00.200Z", "2024/03/31 03:00:00.200", 7200},
        {"2024-10-27T00:59:59.900Z", "2024/10/27 02:59:59.900", 7200},
        {"2024-10-27T01:00:00.000Z", "2024/10/27 02:00:00.000", 3600},
        {"2024-10-27T01:00:00.400Z", "2024/10/27 02:00:00.400", 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc);
        const QDateTime t = Clock::local(utc(c.utc));
        EXPECT_EQ(t.offsetFromUtc(), c.offset);
        EXPECT_EQ(Clock::stamp(t, "yyyy/MM/dd HH:mm:ss.zzz").toStdString(), c.local);
    }
}
