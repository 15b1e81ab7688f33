#include "core/DeferredRelease.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Notes its end in a shared log; what it releases as it ends (if anything) goes on the same key.
struct Noted {
    Noted(QStringList* log, QString name, std::function<void()> atEnd = {})
        : log(log), name(std::move(name)), atEnd(std::move(atEnd)) {}
    ~Noted() {
        log->append(name);
        if (atEnd) atEnd();
    }
    QStringList* log;
    QString name;
    std::function<void()> atEnd;
};

std::shared_ptr<void> noted(QStringList* log, const QString& name, std::function<void()> atEnd = {}) {
    return std::make_shared<Noted>(log, name, std::move(atEnd));
}

}

// Nested scopes on one key hold everything until the outermost closes, then it goes in the order
// it was handed over; another key is not held by them, and an idle key is not held at all.
TEST(DeferredRelease, HeldUntilTheOutermostScopeOfItsKeyCloses) {
    QStringList log;
    int a = 0, b = 0;
    DeferredRelease::releaseLater(noted(&log, QStringLiteral("idle")), &a);
    EXPECT_EQ(log, QStringList{QStringLiteral("idle")});
    log.clear();
    {
        DeferredRelease::BusyScope outer(&a);
        {
            DeferredRelease::BusyScope inner(&a);
            DeferredRelease::releaseLater(noted(&log, QStringLiteral("first")), &a);
            DeferredRelease::whenIdle(&a, [&] { log.append(QStringLiteral("step")); });
            DeferredRelease::releaseLater(noted(&log, QStringLiteral("other key")), &b);
            EXPECT_TRUE(DeferredRelease::busy(&a));
            EXPECT_FALSE(DeferredRelease::busy(&b));
        }
        DeferredRelease::releaseLater(noted(&log, QStringLiteral("last")), &a);
        EXPECT_EQ(log, QStringList{QStringLiteral("other key")});
    }
    EXPECT_FALSE(DeferredRelease::busy(&a));
    EXPECT_EQ(log, (QStringList{QStringLiteral("other key"), QStringLiteral("first"), QStringLiteral("step"),
                                QStringLiteral("last")}));
}

// What ends while the queue is carried out may hand over more, or open the key again; a step
// that throws is dropped and the rest still goes.
TEST(DeferredRelease, CarryingOutMayQueueMore) {
    QStringList log;
    int key = 0;
    std::optional<DeferredRelease::BusyScope> reopened;
    {
        DeferredRelease::BusyScope scope(&key);
        DeferredRelease::whenIdle(&key, [] { throw std::runtime_error("broken"); });
        DeferredRelease::releaseLater(noted(&log, QStringLiteral("opens the key again"), [&] {
            reopened.emplace(&key);
            DeferredRelease::releaseLater(noted(&log, QStringLiteral("handed over then")), &key);
        }), &key);
        DeferredRelease::releaseLater(noted(&log, QStringLiteral("after it")), &key);
    }
    EXPECT_EQ(log, (QStringList{QStringLiteral("opens the key again"), QStringLiteral("after it")}));
    reopened.reset();
    EXPECT_EQ(log.last(), QStringLiteral("handed over then"));
}

// An object released by its own address waits for the scopes its members open on `this`.
TEST(DeferredRelease, AnObjectWaitsForItsOwnWork) {
    QStringList log;
    auto object = std::make_shared<Noted>(&log, QStringLiteral("object"));
    {
        DeferredRelease::BusyScope working(object.get());
        DeferredRelease::releaseLater(std::move(object));
        EXPECT_TRUE(log.isEmpty());
    }
    EXPECT_EQ(log, QStringList{QStringLiteral("object")});
}
