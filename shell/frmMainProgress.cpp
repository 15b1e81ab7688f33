#include "core/Proc.h"
#include "search/cFindFiles.h"
#include "shell/cInProgress.h"
#include "shell/frmMain.h"
#include "ui/ScreenPointer.h"

// The search engine and the zip helper report progress here; each report reaches the progress
// panel when one exists and is dropped otherwise (the panel is gone once the search has ended).

namespace frmMainProgressDetail {
cInProgress* panelOf(const frmMain::Ref& ref) { return dynamic_cast<cInProgress*>(ref.get()); }
}
using namespace frmMainProgressDetail;

void frmMain::applyTextToProgressBar(const QString& text) {
    Ref keep = cInProgress;
    if (auto* panel = panelOf(keep)) panel->setProgressText(text);
}

void frmMain::setProgressMax(qint32 limit) {
    Proc p(Name() + QStringLiteral("setProgressMax") + QString::number(limit));
    Ref keep = cInProgress;
    p.step(1, [&] {
        if (auto* panel = panelOf(keep)) panel->setProgressLimits(limit);
    });
}

void frmMain::setProgressValue(qint32 count) {
    Proc p(Name() + QStringLiteral("setProgressValue") + QString::number(count));
    Ref keep = cInProgress;
    p.step(1, [&] {
        if (auto* panel = panelOf(keep)) panel->setProgressValue(count);
    });
}

void frmMain::setDupProgressMax(qint32 limit) {
    Ref keep = cInProgress;
    if (auto* panel = panelOf(keep)) panel->setDupProgressLimits(limit);
}

void frmMain::setDupProgressValue(qint32 value, const QString& itemText) {
    Ref keep = cInProgress;
    if (auto* panel = panelOf(keep)) panel->setDupProgressValue(value, itemText);
}

void frmMain::setZipProgressMax(qint32 limit) {
    Ref keep = cInProgress;
    if (auto* panel = panelOf(keep)) panel->setZipProgressLimits(limit);
}

void frmMain::setZipProgressValue(qint32 value, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) {
    Ref keep = cInProgress;
    if (auto* panel = panelOf(keep)) panel->setZipProgressValue(value, examined, found, zipExamined, zipFound);
}

void frmMain::setZipFileProgressMax(qint32 limit) {
    Ref keep = cInProgress;
    if (auto* panel = panelOf(keep)) panel->setZipFileProgressLimits(limit);
}

void frmMain::setZipFileProgressValue(qint32 percentage, const QString& itemName) {
    Ref keep = cInProgress;
    const QString copy = itemName;
    if (auto* panel = panelOf(keep)) panel->setZipFileProgressValue(percentage, copy);
}

void frmMain::updateProgress(QString& statusText, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) {
    Proc p(Name() + QStringLiteral("updateProgress=>") + statusText, ErrorPreset::quiet());
    Ref keep;
    if (!p.step(1, [&] { keep = cInProgress; })) return;
    p.step(2, [&] {
        if (auto* panel = panelOf(keep)) panel->applyStatus(statusText, examined, found, zipExamined, zipFound);
    });
}

bool frmMain::QmatteEnabled() const { return Qmatte->isEnabled(); }

void frmMain::QmatteEnabled(bool enabled) { Qmatte->setEnabled(enabled); }

void frmMain::mousePointer(MousePointer pointer) {
    ScreenPointer::set(pointer == MousePointer::Hourglass ? ScreenPointer::Shape::Hourglass : ScreenPointer::Shape::Default);
}

void frmMain::acceptDependencyDict(StringDict& dependencies) {
    // The display reads the engine's dictionary while the engine lives; it does not own it.
    acceptDependencyDict(std::shared_ptr<void>(&dependencies, [](void*) {}));
}

void frmMain::acceptDependencyFindFiles(cFindFiles* search) {
    if (Ref o = cDependencyDisplay) o->acceptFindFilesClass(std::shared_ptr<cObject>(static_cast<cObject*>(search), [](cObject*) {}));
}
