/*
 * Deletes the settings folder, then publishes its own common object process-wide; bytes() and
 * write() work directly on the file on disk.
 */
#include "TestSettings.h"
#include "core/AppState.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "core/ProcessContext.h"

TestSettings::TestSettings() {
    common.major(QStringLiteral("4"));
    common.minor(QStringLiteral("0"));
    common.revision(QStringLiteral("1979"));
    common.ProductName(QStringLiteral("Kavrix 4.0"));
    common.Title(QStringLiteral("Kavrix 4"));
    // The whole folder goes, not just the file, so write() has to make the path again.
    QDir(QFileInfo(path()).absolutePath()).removeRecursively();
    ProcessContextOwner::publish(&common);
}

TestSettings::~TestSettings() {
    // Withdraws only its own object; one published since then stays.
    if (ProcessContext::common() == &common) ProcessContextOwner::withdraw<cCommon>();
}

QByteArray TestSettings::bytes() const {
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestSettings::write(const QByteArray& content) const {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile f(path());
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}
