/*
 * Feeds bytes into an OpenSSL digest context and returns the result as hex text. When no context
 * could be allocated, adding does nothing and the digest comes out empty, so that failure shows
 * only at the end. Hashing a file runs the same hasher over blocks of 64 KiB.
 */
#include "platform/Sha256.h"
#include <QFile>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

struct Sha256::Context {
    EVP_MD_CTX* md = nullptr;
    void start() {
        // Allocates on the first call only; later calls initialise the same context again.
        if (!md) md = EVP_MD_CTX_new();
        if (md) EVP_DigestInit_ex(md, EVP_sha256(), nullptr);
    }
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : m_ctx(std::make_unique<Context>()) { m_ctx->start(); }

Sha256::~Sha256() = default;

void Sha256::add(const char* data, qsizetype size) {
    if (m_ctx->md && size > 0) EVP_DigestUpdate(m_ctx->md, data, static_cast<size_t>(size));
}

QString Sha256::hex() {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!m_ctx->md || EVP_DigestFinal_ex(m_ctx->md, out, &length) != 1) return QString();
    // A finalised context takes no more data until it is initialised again, so this makes the next
    // add valid.
    m_ctx->start();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(length)).toHex());
}

QString Sha256::ofFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return QString();
    struct stat st {};
    // Asked of the open descriptor, not the path, so the answer holds for the very file that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return QString();
    }
    Sha256 hasher;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal that came before any byte was read is no failure.
            if (errno == EINTR) continue;
            ::close(fd);
            return QString();
        }
        if (n == 0) break;
        hasher.add(buffer, n);
    }
    ::close(fd);
    return hasher.hex();
}

bool Sha256::isHexDigest(const QString& text) {
    if (text.size() != 64) return false;
    for (QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    return true;
}
