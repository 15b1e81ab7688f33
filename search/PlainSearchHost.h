/*
 * Answers the engine's calls from public fields and writes what it reports into others, with
 * nothing drawn. Plain fields keep the last value, while the lists grow by one entry per call and
 * so show the order of calls. The caller sets fields such as operation, settingMenu and
 * openGroupKey before a run, and the engine reads them through the getters. The lists are not
 * cleared here, so a host used for a second run still holds the entries of the first.
 */
#pragma once
#include "search/SearchHost.h"
#include <QStringList>

// A host without a window, for tests, benchmarks and runs before the main window exists: it
// keeps what the engine told it so a caller can read it back.
class PlainSearchHost : public SearchHost {
public:
    void programStatus(const QString& text) override { statusTexts.append(text); }
    bool QmatteEnabled() const override { return matteEnabled; }
    // Logs each call, also one that repeats the current value. The starting value true is not in
    // matteChanges.
    void QmatteEnabled(bool enabled) override {
        matteEnabled = enabled;
        matteChanges.append(enabled);
    }
    void mousePointer(MousePointer pointer) override { pointer_ = pointer; }
    // The text comes by non-const reference but is only read here. The last two numbers are
    // dropped.
    void updateProgress(QString& statusText, qint32 examined, qint32 found, qint32, qint32) override {
        progressText = statusText;
        progressTexts.append(statusText);
        filesExamined = examined;
        filesFound = found;
    }
    void setProgressMax(qint32 limit) override { progressMax = limit; }
    void setProgressValue(qint32 count) override { progressValue = count; }
    void setZipProgressMax(qint32 limit) override { zipProgressMax = limit; }
    void setZipProgressValue(qint32 value, qint32, qint32, qint32, qint32) override { zipProgressValue = value; }
    void applyTextToProgressBar(const QString& text) override { progressBarText = text; }
    void prepareDisplay(qint32 count, bool) override { displayed.append(count); }
    // Gives None until the caller sets the field, so a test of one operation has to set it before
    // the engine asks.
    Operation currentOperation() const override { return operation; }
    // Keeps the number of entries at the time of the call, not the dictionary; later changes to it
    // do not show.
    void acceptDependencyDict(StringDict& dependencies) override { dependencyCount = dependencies.count(); }
    // Stores the bare pointer without taking ownership, so it may be followed only while the
    // search object lives.
    void acceptDependencyFindFiles(cFindFiles* search) override { dependencySearch = search; }
    void initializeUtilityCounter() override { utilityCounter = 0; }
    void IncrementUtilityCounter() override { ++utilityCounter; }
    void mapCount(qint32 value) override { mapMax = value; }
    void mapProgress(qint32 value) override { mapValue = value; }
    // Only ever set to true here; a caller that reuses the host resets it.
    void showMapGrids() override { mapShown = true; }
    void setFileMenu(bool deleted, const QString& ext, const QString& folderPath, const QString& fileName, const QString&,
                     qint32 selectedRows, bool, bool compressed) override {
        // Always six parts, with empty ones kept so that positions stay fixed: ext "txt", folder
        // "/a", name "b.txt" and one row, neither deleted nor compressed, gives
        // "|txt|/a|b.txt|1|".
        fileMenus.append(QStringList{deleted ? QStringLiteral("deleted") : QString(), ext, folderPath, fileName,
                                     QString::number(selectedRows), compressed ? QStringLiteral("compressed") : QString()}
                             .join(QLatin1Char('|')));
    }
    bool settingFileMenu() const override { return settingMenu; }
    void SetThumbImage(const QString& fileName) override { thumbnails.append(fileName); }
    QString shortcutGroupKey() const override { return openGroupKey; }
    void clearIconHolder() override { ++iconHolderClears; }

    QStringList statusTexts;
    bool matteEnabled = true;
    QList<bool> matteChanges;
    MousePointer pointer_ = MousePointer::Default;
    QString progressText;
    QStringList progressTexts;
    qint32 filesExamined = 0, filesFound = 0;
    qint32 progressMax = 0, progressValue = 0, zipProgressMax = 0, zipProgressValue = 0;
    QString progressBarText;
    QList<qint32> displayed;
    Operation operation = Operation::None;
    qsizetype dependencyCount = 0;
    cFindFiles* dependencySearch = nullptr;
    qint32 utilityCounter = 0;
    qint32 mapMax = 0, mapValue = 0;
    bool mapShown = false;
    // The row click's: file menus as "deleted|ext|folder|name|selected|compressed".
    QStringList fileMenus;
    bool settingMenu = false;
    QStringList thumbnails;
    QString openGroupKey;
    int iconHolderClears = 0;
};
