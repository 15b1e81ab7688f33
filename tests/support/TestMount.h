#pragma once
#include <QByteArray>
#include <cstring>
#include <sys/mount.h>

// A file system a test mounts at a folder, unmounted when it goes. Tests run as root here and in
// CI; where mounting is refused it stays unmounted and the test skips.
class TestMount {
public:
    // `type` is a file-system type ("tmpfs", "proc"), or "bind" to show the folder `source` at `at`.
    TestMount(const QByteArray& at, const char* type, const QByteArray& source = QByteArray()) : m_at(at) {
        const bool bind = std::strcmp(type, "bind") == 0;
        m_mounted = ::mount(bind ? source.constData() : "kavrix-test", at.constData(), bind ? nullptr : type,
                            bind ? MS_BIND : 0, nullptr) == 0;
    }
    ~TestMount() {
        if (m_mounted) ::umount2(m_at.constData(), MNT_DETACH);
    }
    TestMount(const TestMount&) = delete;  // unmounts once
    TestMount& operator=(const TestMount&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_at;
    bool m_mounted = false;
};
