/*
 * Compares a control name with one failing name, taken from an in-process override if set and
 * otherwise from the environment, which is read anew each time.
 */
#include "ui/controls/ComponentFactory.h"
#include "core/AppError.h"
#include <optional>

namespace ComponentFactory {

namespace ComponentFactoryState {
std::optional<QString>& override() {
    static std::optional<QString> name;
    return name;
}
}

QString failingComponent() {
    // An override holding an empty string still counts as set: it hides the environment variable,
    // and require() then lets every name pass.
    if (ComponentFactoryState::override()) return *ComponentFactoryState::override();
    return qEnvironmentVariable("KAVRIX4_FAIL_COMPONENT");
}

void setFailingComponent(const QString& controlName) { ComponentFactoryState::override() = controlName; }

void useEnvironment() { ComponentFactoryState::override().reset(); }

void require(const QString& controlName) {
    const QString failing = failingComponent();
    if (!failing.isEmpty() && failing == controlName)
        throw AppError(429, QStringLiteral("Component can't create object"), controlName);
}

}
