#include "shell/Initialzation.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "ui/Forms.h"
#include <QPointer>
#include <QWidget>

namespace Initialzation {

namespace ReleaseParts {
// Every step of the emergency exit is passed over when it fails.
void quietly(const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
    }
}

void unloadForm(QWidget* form) {
    if (auto* main = qobject_cast<frmMain*>(form)) {
        main->Unload(frmMain::vbFormCode);
        return;
    }
    Forms::unload(form);
    form->close();
}
}
using namespace ReleaseParts;

void pHariKari(const QString& callerTrace) {
    const QString name = QStringLiteral("INITIALIZATION=>pHariKari:") + callerTrace;
    traceLine(name);
    ProcessObjects& objects = ProcessObjects::instance();
    quietly([&] { objects.releaseForEmergency(name); });
    shellLibraryLoaded = false;
    const QList<QWidget*> forms = Forms::all();
    for (QWidget* w : forms) {
        QPointer<QWidget> form = w;
        // The main window goes last.
        if (form && !qobject_cast<frmMain*>(form.data())) quietly([&] { unloadForm(form); });
    }
    if (QPointer<frmMain> main = frmMain::instance()) quietly([&] { unloadForm(main); });
    quietly([&] { objects.releaseTraceAndUtil(); });
}

}
