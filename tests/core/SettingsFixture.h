#pragma once
#include "core/AppState.h"
#include "core/cCommon.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "support/TestEnv.h"
#include "support/TestSettings.h"

// One test's workspace and settings store (see TestSettings).
struct SettingsFixture {
    TestEnv::Workspace ws;
    TestSettings settings;
    cCommon& common = settings.common;

    QString path() const { return settings.path(); }
    QByteArray bytes() const { return settings.bytes(); }
    void write(const QByteArray& content) const { settings.write(content); }
};
