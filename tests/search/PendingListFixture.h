/*
 * Sets up a pending-deletes list that is the current one while the fixture lives, with a host that
 * shows nothing and refuses moves. Members are built in the order declared, so the settings, file
 * facts and host exist before the list and outlast it.
 */
#pragma once
#include "core/SettingsFixture.h"
#include "core/cFile.h"
#include "files/PendingHost.h"
#include "files/cZappedFiles.h"
#include "support/ProcessContextOverride.h"
#include <QFile>

namespace PendingListHelp {
class QuietPendingHost : public PendingHost {
public:
    void status(const QString&) override {}
    void busy(bool) override {}
    SelectedFilesList* selectedFiles() override { return nullptr; }
    bool runMoveCopy(const QString&) override { return false; }
};
}

// A pending-deletes list of the workspace with the file facts it reads, made the current list
// for its lifetime.
struct PendingListFixture {
    SettingsFixture settings;
    cFile facts;
    ScopedPublish<cFile> factsPublished{&facts};
    PendingListHelp::QuietPendingHost host;
    cZappedFiles list{nullptr, &host};
    PendingListFixture() { cZappedFiles::current(&list); }
    ~PendingListFixture() { cZappedFiles::current(nullptr); }
    // A list file that cannot be opened reads as empty bytes, the same as an empty file.
    QByteArray bytes() const {
        QFile f(cZappedFiles::listFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
