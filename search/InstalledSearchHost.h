/*
 * Forwards each SearchHost call to one of two hosts, chosen anew every time by target(). Callers
 * reach the object through instance(), while install() changes only the pointer behind it. Nothing
 * is carried over at a switch: a progress maximum set before install() stays with the earlier
 * host, and later calls reach the new one without it.
 */
#pragma once
#include "search/PlainSearchHost.h"

// The program's search host as engines hold it: every call goes to the host installed at that
// moment (the main window while it lives), else to a plain host of its own. An engine made
// before the main window, or outliving it, so never holds a host that is gone. One per process.
class InstalledSearchHost final : public SearchHost {
public:
    // The reference stays good until static destruction at program exit, across any number of
    // install() calls.
    static InstalledSearchHost& instance();

    // The caller keeps ownership; nullptr goes back to the plain host.
    void install(SearchHost* host) { m_host = host; }
    // False for null even when nothing is installed. After install(a) and then install(b),
    // holds(a) is false and holds(b) true, so an owner can tell whether it is still the one to
    // uninstall.
    bool holds(const SearchHost* host) const { return host && m_host == host; }

    void programStatus(const QString& text) override { target().programStatus(text); }
    bool QmatteEnabled() const override { return target().QmatteEnabled(); }
    void QmatteEnabled(bool enabled) override { target().QmatteEnabled(enabled); }
    void mousePointer(MousePointer pointer) override { target().mousePointer(pointer); }
    // statusText goes on by reference, so what the target writes into it reaches the caller.
    void updateProgress(QString& statusText, qint32 examined, qint32 found, qint32 zipExamined,
                        qint32 zipFound) override {
        target().updateProgress(statusText, examined, found, zipExamined, zipFound);
    }
    void setProgressMax(qint32 limit) override { target().setProgressMax(limit); }
    void setProgressValue(qint32 count) override { target().setProgressValue(count); }
    void setZipProgressMax(qint32 limit) override { target().setZipProgressMax(limit); }
    void setZipProgressValue(qint32 value, qint32 examined, qint32 found, qint32 zipExamined,
                             qint32 zipFound) override {
        target().setZipProgressValue(value, examined, found, zipExamined, zipFound);
    }
    void applyTextToProgressBar(const QString& text) override { target().applyTextToProgressBar(text); }
    void prepareDisplay(qint32 count, bool useNovell) override { target().prepareDisplay(count, useNovell); }
    Operation currentOperation() const override { return target().currentOperation(); }
    void acceptDependencyDict(StringDict& dependencies) override { target().acceptDependencyDict(dependencies); }
    void acceptDependencyFindFiles(cFindFiles* search) override { target().acceptDependencyFindFiles(search); }
    void initializeUtilityCounter() override { target().initializeUtilityCounter(); }
    void IncrementUtilityCounter() override { target().IncrementUtilityCounter(); }
    void mapCount(qint32 value) override { target().mapCount(value); }
    void mapProgress(qint32 value) override { target().mapProgress(value); }
    void showMapGrids() override { target().showMapGrids(); }
    void setDupProgressMax(qint32 limit) override { target().setDupProgressMax(limit); }
    void setDupProgressValue(qint32 value, const QString& text) override { target().setDupProgressValue(value, text); }
    qint32 NoHitMD5() override { return target().NoHitMD5(); }
    void setFileMenu(bool deleted, const QString& ext, const QString& folderPath, const QString& fileName,
                     const QString& callerTrace, qint32 selectedRows, bool wordDocument, bool compressed) override {
        target().setFileMenu(deleted, ext, folderPath, fileName, callerTrace, selectedRows, wordDocument, compressed);
    }
    bool settingFileMenu() const override { return target().settingFileMenu(); }
    void SetThumbImage(const QString& fileName) override { target().SetThumbImage(fileName); }
    QString shortcutGroupKey() const override { return target().shortcutGroupKey(); }
    void clearIconHolder() override { target().clearIconHolder(); }
    QIcon fileIcon(const QString& path) const override { return target().fileIcon(path); }

private:
    InstalledSearchHost() = default;
    // Const because the const overrides need the same choice as the others. The installed pointer
    // is followed as it is, so its owner must call install(nullptr), or install another, before
    // destroying that host.
    SearchHost& target() const { return m_host ? *m_host : m_plain; }

    SearchHost* m_host = nullptr;
    // Mutable so that the const target() can return it as a non-const reference; held by value, so
    // the fallback exists as long as this object does.
    mutable PlainSearchHost m_plain;
};
