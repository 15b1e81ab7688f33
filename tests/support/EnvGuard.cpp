/*
 * Each change first records the variable's present state through save(), then applies the new
 * value; the destructor replays those records.
 */
#include "EnvGuard.h"
#include "platform/PathText.h"
#include <QFile>
#include <QtGlobal>

EnvGuard::~EnvGuard() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second) qputenv(it->first.constData(), *it->second);
        else qunsetenv(it->first.constData());
    }
}

void EnvGuard::save(const char* name) {
    // An empty optional means the variable was unset, which differs from set but empty and is
    // restored by unsetting.
    m_saved.emplace_back(QByteArray(name), qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
}

void EnvGuard::set(const char* name, const QString& value) {
    if (value.isNull()) return unset(name);
    setBytes(name, PathText::encode(value));
}

void EnvGuard::setBytes(const char* name, const QByteArray& value) {
    save(name);
    qputenv(name, value);
}

void EnvGuard::unset(const char* name) {
    save(name);
    qunsetenv(name);
}
