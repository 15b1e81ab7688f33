#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cStackTrace.h"
#include "shell/frmMain.h"
#include <QAction>

namespace frmMainControlsDetail {
bool isFixedName(const QString& name) { return name.startsWith(QLatin1Char('Q')); }

// Hides a control of any kind (menu items and menus included); false when it has no visibility.
bool hideControl(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) {
        if (auto* m = qobject_cast<QMenu*>(w)) {
            m->menuAction()->setVisible(false);
            return true;
        }
        w->hide();
        return true;
    }
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setVisible(false);
        return true;
    }
    return false;
}
}
using namespace frmMainControlsDetail;

// Clones are unloaded through the window's collection of all controls, not the object's own
// list, so a clone an object forgot still goes. Both passes run from the last position down, so
// an unload never shifts a position still to be visited. Every non-fixed control is first put
// back directly on the window, so no panel takes other clones with it when it goes.
void frmMain::clearControls(const QString& callerTrace) {
    const QString trace = Name() + QStringLiteral("clearControls: ") + callerTrace;
    Proc p(trace);
    int cntr1 = 0, cntr2 = 0, cntr3 = 0;
    bool errCleared = false;
    ControlEntry current;
    auto keys = [&] {
        return QStringLiteral("cntr1=%1,cntr2=%2,cntr3=%3errCleared=%4")
            .arg(cntr1)
            .arg(cntr2)
            .arg(cntr3)
            .arg(errCleared ? QStringLiteral("True") : QStringLiteral("False"));
    };
    p.skipRestOnceLeft();
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        p.keys(keys());
        if (AppState::exitFlag) return Proc::Outcome::Leave;
        if (e.number() < 0) {
            traceLine(QStringLiteral("UNHANDLED EXCEPTION:") + trace + QStringLiteral("|Para=") + keys() +
                      QStringLiteral("|loc=") + QString::number(p.location()) + QStringLiteral("|Err=") + e.description() +
                      QStringLiteral("|Err Number =") + QString::number(e.number()));
            errCleared = true;
            try {
                traceLine(QStringLiteral("CONTROL NAME:") + current.name);
                if (current.array && current.index > 0) current.array->unload(current.index);
            } catch (...) {
            }
            return Proc::Outcome::Continue;
        }
        traceLine(keys() + QStringLiteral("CONTROL NAME:") + current.name);
        return std::nullopt;
    });
    auto run = [&](int step, auto&& fn) { p.step(step, fn); };

    run(1, [&] { cntr3 = Controls.count(); });
    auto entries = Controls.snapshot();
    for (int pos = static_cast<int>(entries.size()) - 1; pos >= 0 && !p.left(); --pos) {
        current = entries[static_cast<size_t>(pos)];
        run(2, [&] { ++cntr1; });
        if (current.object && !isFixedName(current.name)) {
            run(3, [&] { hideControl(current.object); });
            run(4, [&] {
                if (auto* w = qobject_cast<QWidget*>(current.object.data()); w && w->parentWidget() != m_client)
                    w->setParent(m_client);
            });
        }
    }
    run(7, [] {});
    entries = Controls.snapshot();
    for (int pos = static_cast<int>(entries.size()) - 1; pos >= 0 && !p.left(); --pos) {
        current = entries[static_cast<size_t>(pos)];
        run(8, [&] { ++cntr2; });
        if (!isFixedName(current.name) && current.index > 0 && current.array) {
            run(10, [&] { current.array->unload(current.index); });
        }
    }
    run(15, [] {});
}

void frmMain::clearAllControls() {
    const QString trace = Name() + QStringLiteral("clearAllControls: ");
    traceLine(trace);
    traceLine(trace + QStringLiteral("1"));
    // From here every failing step is passed over.
    auto entries = Controls.snapshot();
    for (int pos = static_cast<int>(entries.size()) - 1; pos >= 0; --pos) {
        const ControlEntry& e = entries[static_cast<size_t>(pos)];
        if (!e.object) continue;
        hideControl(e.object);
        if (auto* w = qobject_cast<QWidget*>(e.object.data()); w && !qobject_cast<QMenu*>(w) && w->parentWidget() != m_client)
            w->setParent(m_client);
    }
    entries = Controls.snapshot();
    for (int pos = static_cast<int>(entries.size()) - 1; pos >= 0; --pos) {
        const ControlEntry& e = entries[static_cast<size_t>(pos)];
        traceLine(trace + QStringLiteral("5|") + QString::number(pos));
        try {
            if (!isFixedName(e.name) && e.index > 0 && e.array) e.array->unload(e.index);
        } catch (...) {
        }
    }
    traceLine(QStringLiteral("EXIT") + trace + QStringLiteral("10"));
}
