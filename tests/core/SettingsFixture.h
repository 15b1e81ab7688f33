#pragma once
#include "core/AppState.h"
#include "core/cCommon.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "core/ProcessContext.h"

// One test's settings store: no settings file at the start, a common-functions object set up
// as start-up sets it, and reachable through AppState as the program reaches it.
struct SettingsFixture {
    TestEnv::Workspace ws;
    cCommon common;

    SettingsFixture() {
        common.major(QStringLiteral("4"));
        common.minor(QStringLiteral("0"));
        common.revision(QStringLiteral("1979"));
        common.ProductName(QStringLiteral("Kavrix 4.0"));
        common.Title(QStringLiteral("Kavrix 4"));
        QDir(QFileInfo(common.settingsFilePath()).absolutePath()).removeRecursively();
        ProcessContextOwner::publish(&common);
    }
    ~SettingsFixture() { ProcessContextOwner::withdraw<cCommon>(); }
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    QString path() const { return common.settingsFilePath(); }
    QByteArray bytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QByteArray& content) const {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile f(path());
        if (f.open(QIODevice::WriteOnly)) f.write(content);
    }
};
