/*
 * Replaces the process-wide surroundings of the tests: environment variables, the process and
 * dialog services, the clock and the published trace. The order is pointHomeAt(), then
 * installServices(), then one Workspace a test, because the workspace lies in the documents folder
 * and resets the fake process service through `g_fake`. Its constructor sets shared state and its
 * destructor puts it back, so two workspaces must not overlap in time.
 */
#include "TestEnv.h"
#include "platform/PathText.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "TestDir.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>
#include "core/ProcessContext.h"

namespace TestEnv {

// The environment belongs to the whole process, so this must precede code that looks up and keeps
// a standard folder.
void pointHomeAt(const QString& home) {
    const QByteArray h = PathText::encode(home);
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_RUNTIME_DIR", h + "/.run");
    qputenv("XDG_DOCUMENTS_DIR", h + "/Documents");
    for (const char* sub : {"/.config", "/.local/share", "/.cache", "/.run", "/Documents"}) QDir().mkpath(home + QLatin1String(sub));
    // A runtime folder has to be accessible to its owner alone; Qt checks this and warns
    // otherwise.
    QFile::setPermissions(home + QStringLiteral("/.run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Qt's own test mode would swap in different folders and bypass the variables set above.
    QStandardPaths::setTestModeEnabled(false);
}

bool FakeProcessControl::startDetached(const QString& program, const QStringList& arguments, const QString&) {
    // Joining with spaces is easy to compare but ambiguous: one argument "a b" looks like two.
    // `calls` keeps the boundaries. Both are recorded even when the start is then refused.
    started.append((QStringList{program} + arguments).join(QLatin1Char(' ')));
    calls.append(QStringList{program} + arguments);
    return !refuseStarts;
}
bool FakeProcessControl::openUrl(const QString& target) {
    started.append(QStringLiteral("open ") + target);
    return true;
}
bool FakeProcessControl::signalProcess(qint64 pid, int signal) {
    // Signal 15 to process 42 is recorded as "signal 42 15".
    started.append(QStringLiteral("signal %1 %2").arg(pid).arg(signal));
    return true;
}

bool FakeProcessControl::endProcess(qint64 pid, int graceMs) {
    started.append(QStringLiteral("end %1 %2").arg(pid).arg(graceMs));
    return true;
}

namespace {
// Borrowed pointer: the object itself is handed to ProcessControl in installServices(), so it is
// usable only while that service stays installed.
FakeProcessControl* g_fake = nullptr;
}

namespace {
// The MIME types the tests rely on, as the freedesktop.org database defines them (name, comment,
// the patterns and the parents the tests meet), for a system without a MIME database.
const char kTestMimeTypes[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/octet-stream">
    <comment>unknown</comment>
  </mime-type>
  <mime-type type="text/plain">
    <comment>plain text document</comment>
    <glob pattern="*.txt"/>
    <glob pattern="*.asc"/>
  </mime-type>
  <mime-type type="application/x-shellscript">
    <comment>shell script</comment>
    <sub-class-of type="application/x-executable"/>
    <sub-class-of type="text/plain"/>
    <alias type="text/x-sh"/>
    <magic priority="50">
      <match type="string" value="#!/bin/sh" offset="0"/>
      <match type="string" value="#! /bin/sh" offset="0"/>
      <match type="string" value="#!/bin/bash" offset="0"/>
    </magic>
    <glob pattern="*.sh"/>
  </mime-type>
  <mime-type type="application/x-executable">
    <comment>executable</comment>
  </mime-type>
  <mime-type type="application/x-desktop">
    <comment>desktop configuration file</comment>
    <sub-class-of type="text/plain"/>
    <glob pattern="*.desktop"/>
  </mime-type>
  <mime-type type="image/png">
    <comment>PNG image</comment>
    <magic priority="50">
      <match type="string" value="\x89PNG" offset="0"/>
    </magic>
    <glob pattern="*.png"/>
  </mime-type>
  <mime-type type="image/jpeg">
    <comment>JPEG image</comment>
    <magic priority="50">
      <match type="string" value="\377\330\377" offset="0"/>
    </magic>
    <glob pattern="*.jpg"/>
    <glob pattern="*.jpeg"/>
    <glob pattern="*.jpe"/>
  </mime-type>
  <mime-type type="application/zip">
    <comment>Zip archive</comment>
    <magic priority="40">
      <match type="string" value="PK\003\004" offset="0"/>
    </magic>
    <glob pattern="*.zip"/>
  </mime-type>
</mime-info>
)";

// Made on first use (from main, before any fixture changed the XDG folders), inside the test
// home, so they go with it even when the process leaves without running destructors.
const TestDir& mimeHome() {
    // HOME is read at the first call only, so pointHomeAt() must have run by then; later changes
    // of HOME do not move the folder.
    static const TestDir folder(PathText::decode(qgetenv("HOME")));
    return folder;
}
}  // namespace

QString mimeDataFolders() {
    // The static initialiser runs once, so later callers get the same string and the folders are
    // not built again.
    static const QString folders = [] {
        const TestDir& home = mimeHome();
        QString system = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"), QStandardPaths::LocateDirectory);
        if (system.isEmpty()) system = QStringLiteral("/usr/share/mime");
        home.folder("system");
        // Linking just the `mime` folder keeps the rest of the system's data folder out of the
        // tests' search path. The link is made even if the fallback path does not exist; the
        // tests' own definitions then stand alone.
        home.symLink(PathText::encode(system), "system/mime");
        home.file("own/mime/packages/kavrix-tests.xml", kTestMimeTypes);
        return home.path("system") + QLatin1Char(':') + home.path("own");
    }();
    return folders;
}

// Valid only after installServices(); before that the pointer is null.
FakeProcessControl& processes() { return *g_fake; }

void installServices() {
    auto fake = std::make_unique<FakeProcessControl>();
    // The raw pointer is taken before the move, which leaves `fake` empty.
    g_fake = fake.get();
    ProcessControl::set(std::move(fake));
    DialogService& d = DialogService::instance();
    d.setMode(DialogService::Mode::Scripted);
    d.appTitle(QString::fromLatin1(AppState::appTitle));
    // A box that no scripted answer covers becomes a test failure carrying its kind and text.
    d.setUnexpectedHandler([](const QString& kind, const QString& text) {
        ADD_FAILURE() << "unexpected " << kind.toStdString() << ": " << text.toStdString();
    });
}

void answer(const QString& substring, const QString& reply) { DialogService::instance().addAnswer(substring, reply); }

// Needs installServices() first, since the fake's records are reset here through `g_fake`.
Workspace::Workspace() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A random id in the name keeps a workspace apart from one left behind by an earlier test.
    m_path = docs + QStringLiteral("/Brellum/ZE4/Workspace-") + QUuid::createUuid().toString(QUuid::Id128);
    for (const char* sub : {"", "/Temp", "/Searches", "/DupSave", "/Logs", "/Database", "/Exports", "/BackupSets"})
        QDir().mkpath(m_path + QLatin1String(sub));
    AppState::workspaceFolder = m_path;
    AppState::exitFlag = false;
    m_trace = std::make_unique<cStackTrace>();
    m_trace->appName(QStringLiteral("Kavrix 4"));
    m_trace->appMajor(4);
    m_trace->appMinor(0);
    m_trace->appRevision(1979);
    // Publishes a borrowed pointer; the workspace keeps ownership and withdraws it before the
    // trace is destroyed.
    ProcessContextOwner::publish(m_trace.get());
    fixClock(QDateTime(QDate(2008, 7, 23), QTime(11, 20, 11, 530)));
    // Dialog script, history and process records outlive a single test, so what an earlier one
    // left would otherwise show up in this one.
    DialogService::instance().clearAnswers();
    DialogService::instance().clearHistory();
    g_fake->ended.clear();
    g_fake->started.clear();
    g_fake->calls.clear();
    g_fake->refuseStarts = false;
}

Workspace::~Workspace() {
    // Taken before the answers are cleared. A leftover answer means an expected box never
    // appeared, and that fails the test.
    const QStringList unused = DialogService::instance().unusedAnswers();
    EXPECT_TRUE(unused.isEmpty()) << "answers not used: " << unused.join(QLatin1String("; ")).toStdString();
    DialogService::instance().clearAnswers();
    // Withdrawn before the trace is deleted, so no published pointer to a dead object remains.
    ProcessContextOwner::withdraw<cStackTrace>();
    m_trace.reset();
    AppState::exitFlag = false;
    ProcessContextOwner::publish(ProcessContext::ExitHandler{});
    // Drops the fixed time, so it does not carry over past this workspace.
    Clock::set(nullptr);
    QDir(m_path).removeRecursively();
}

QByteArray Workspace::read(const QString& relative) const {
    QFile f(m_path + QLatin1Char('/') + relative);
    // A missing file and an empty one both give an empty result, so a test that must tell them
    // apart has to check existence itself.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Workspace::fixClock(const QDateTime& t) {
    // Captures the time by value, as the function is called long after `t` has gone. Time then
    // stands still until fixClock() is called again.
    Clock::set([t] { return t; });
}

}
