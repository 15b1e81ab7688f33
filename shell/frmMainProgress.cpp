#include "core/Proc.h"
#include "search/cFindFiles.h"
#include "shell/cInProgress.h"
#include "shell/MainRoutes.h"
#include "shell/frmMain.h"
#include "ui/controls/ScreenPointer.h"

// The search engine and the zip helper report progress here; each report reaches the progress
// panel when one exists and is dropped otherwise (the panel is gone once the search has ended).

namespace frmMainProgressDetail {
cInProgress* panelOf(cFunctionObject& o) { return dynamic_cast<cInProgress*>(&o); }
}
using namespace frmMainProgressDetail;

void frmMain::applyTextToProgressBar(const QString& text) {
    passOn(MainRoutes::of("applyTextToProgressBar"), [&](cFunctionObject& o) {
        if (auto* panel = panelOf(o)) panel->setProgressText(text);
    });
}

void frmMain::setProgressMax(qint32 limit) {
    Proc p(Name() + QStringLiteral("setProgressMax") + QString::number(limit));
    p.step(1, [&] {
        passOn(MainRoutes::of("setProgressMax"), [&](cFunctionObject& o) {
            if (auto* panel = panelOf(o)) panel->setProgressLimits(limit);
        });
    });
}

void frmMain::setProgressValue(qint32 count) {
    Proc p(Name() + QStringLiteral("setProgressValue") + QString::number(count));
    p.step(1, [&] {
        passOn(MainRoutes::of("setProgressValue"), [&](cFunctionObject& o) {
            if (auto* panel = panelOf(o)) panel->setProgressValue(count);
        });
    });
}

void frmMain::setDupProgressMax(qint32 limit) {
    passOn(MainRoutes::of("setDupProgressMax"), [&](cFunctionObject& o) {
        if (auto* panel = panelOf(o)) panel->setDupProgressLimits(limit);
    });
}

void frmMain::setDupProgressValue(qint32 value, const QString& itemText) {
    passOn(MainRoutes::of("setDupProgressValue"), [&](cFunctionObject& o) {
        if (auto* panel = panelOf(o)) panel->setDupProgressValue(value, itemText);
    });
}

void frmMain::setZipProgressMax(qint32 limit) {
    passOn(MainRoutes::of("setZipProgressMax"), [&](cFunctionObject& o) {
        if (auto* panel = panelOf(o)) panel->setZipProgressLimits(limit);
    });
}

void frmMain::setZipProgressValue(qint32 value, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) {
    passOn(MainRoutes::of("setZipProgressValue"), [&](cFunctionObject& o) {
        if (auto* panel = panelOf(o)) panel->setZipProgressValue(value, examined, found, zipExamined, zipFound);
    });
}

void frmMain::setZipFileProgressMax(qint32 limit) {
    passOn(MainRoutes::of("setZipFileProgressMax"), [&](cFunctionObject& o) {
        if (auto* panel = panelOf(o)) panel->setZipFileProgressLimits(limit);
    });
}

void frmMain::setZipFileProgressValue(qint32 percentage, const QString& itemName) {
    const QString copy = itemName;
    passOn(MainRoutes::of("setZipFileProgressValue"), [&](cFunctionObject& o) {
        if (auto* panel = panelOf(o)) panel->setZipFileProgressValue(percentage, copy);
    });
}

// Only the panel's own call can fail; its error record names step 2.
void frmMain::updateProgress(QString& statusText, qint32 examined, qint32 found, qint32 zipExamined, qint32 zipFound) {
    Proc p(Name() + QStringLiteral("updateProgress=>") + statusText, ErrorPreset::quiet());
    passOn(MainRoutes::of("updateProgress"), [&](cFunctionObject& o) {
        p.step(2, [&] {
            if (auto* panel = panelOf(o)) panel->applyStatus(statusText, examined, found, zipExamined, zipFound);
        });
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

// The display reads the finished search while the engine holds it; it does not own it.
void frmMain::acceptDependencyFindFiles(cFindFiles* search) {
    acceptDependencyFindFiles(std::shared_ptr<cObject>(static_cast<cObject*>(search), [](cObject*) {}));
}
