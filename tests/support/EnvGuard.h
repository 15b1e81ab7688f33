#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Sets environment variables for one test and puts every one back as it was (set or unset) when
// the guard goes, in reverse order, so one variable changed twice ends as it began.
class EnvGuard {
public:
    EnvGuard() = default;
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;  // restores once
    EnvGuard& operator=(const EnvGuard&) = delete;

    // A null value unsets the variable; an empty one sets it empty.
    void set(const char* name, const QString& value);
    void setBytes(const char* name, const QByteArray& value);
    void unset(const char* name);

private:
    void save(const char* name);
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};
