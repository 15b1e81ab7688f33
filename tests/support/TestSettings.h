#pragma once
#include <QByteArray>
#include <QString>
#include "core/cCommon.h"

// The settings store as start-up sets it up: a common-functions object with the program's
// version and product names, no settings file at the start, and reachable through AppState
// while this object lives.
class TestSettings {
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;  // AppState points at its object
    TestSettings& operator=(const TestSettings&) = delete;

    QString path() const { return common.settingsFilePath(); }
    // The settings file's bytes ("" while there is none).
    QByteArray bytes() const;
    // Replaces the settings file.
    void write(const QByteArray& content) const;

    cCommon common;
};
