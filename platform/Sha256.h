#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// A SHA-256 digest computed piece by piece (OpenSSL's libcrypto), so a download is hashed
// while it streams. Owns one digest context for its life.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;  // one context, freed once
    Sha256& operator=(const Sha256&) = delete;

    void add(const char* data, qsizetype size);
    // The digest as 64 lower-case hex digits; the hasher starts again afterwards.
    QString hex();

    // The digest of a whole regular file (read without following a final symbolic link); empty
    // when it cannot be read.
    static QString ofFile(const QString& path);
    // True for exactly 64 hex digits of either case.
    static bool isHexDigest(const QString& text);

private:
    struct Context;
    std::unique_ptr<Context> m_ctx;
};
