/*
 * Runs one GET to its end inside a single call while the caller's event loop still gets its turns.
 * The address first passes the refusal rules; then an easy handle is set up and a multi handle
 * drives it in a loop of perform, message check, short wait and yield. Body pieces go from libcurl
 * through writeBody to the caller's sink, and a Transfer record carries back why writeBody ended
 * the run. The outcome stays in the members until the next get clears it.
 */
#include "platform/HttpFetch.h"
#include <QUrl>
#include <curl/curl.h>
#include <mutex>
#include <utility>

namespace HttpFetchDetail {
// curl_global_init must come before other libcurl use; the constructor calls this, so the handles
// that get creates come after it.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isLoopbackHost(const QString& host) {
    const QString h = host.toLower();
    return h == QLatin1String("127.0.0.1") || h == QLatin1String("::1") || h == QLatin1String("localhost");
}

// Shared by get and writeBody for one run. Both flags end in the same libcurl write error, so only
// they tell a sink that had enough from a wrong status.
struct Transfer {
    CURL* easy = nullptr;
    const HttpFetch::Sink* sink = nullptr;
    bool endedBySink = false;
    bool wrongStatus = false;
};

// Returning a count other than the one received makes libcurl end the transfer, so 0 aborts it
// here. An answer of 206, say, ends at its first piece, before the sink sees a byte.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    // Only a 200 answer's body is the file asked for.
    if (code != 200) {
        t->wrongStatus = true;
        return 0;
    }
    if (bytes == 0) return 0;
    if (t->sink && *t->sink && !(*t->sink)(data, static_cast<qsizetype>(bytes))) {
        t->endedBySink = true;
        return 0;
    }
    return bytes;
}

// Owns the easy and multi handles of one transfer.
struct Handles {
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    bool added = false;
    // The easy handle leaves the multi handle before either is freed, the order libcurl asks for;
    // the null checks cover a handle that could not be created.
    ~Handles() {
        if (added) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
    Handles() = default;
    Handles(const Handles&) = delete;  // frees its handles once
    Handles& operator=(const Handles&) = delete;
};
}
using namespace HttpFetchDetail;

HttpFetch::HttpFetch(Yield yield) : m_yield(std::move(yield)) { globalInit(); }

HttpFetch::~HttpFetch() = default;

QString HttpFetch::refusal(const QString& url) {
    if (url.trimmed().isEmpty()) return QStringLiteral("No address is set.");
    for (QChar c : url)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return QStringLiteral("The address holds a line break or a NUL character.");
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) return QStringLiteral("The address is not valid.");
    if (!u.userName().isEmpty() || !u.password().isEmpty())
        return QStringLiteral("An address with a user name or password is refused.");
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("https")) return QString();
    if (scheme == QLatin1String("http") && isLoopbackHost(u.host())) return QString();
    return QStringLiteral("Only https addresses are fetched.");
}

bool HttpFetch::get(const QString& url, const Sink& sink) {
    m_status = 0;
    m_refused = false;
    m_endedBySink = false;
    // A stop() made before this call is forgotten; one made during it, for example from the yield,
    // ends it.
    m_stop = false;
    m_error.clear();
    if (const QString why = refusal(url); !why.isEmpty()) {
        m_refused = true;
        m_error = why;
        return false;
    }
    const QUrl u(url, QUrl::StrictMode);
    const QByteArray address = u.toEncoded();
    // What the handles point at outlives them: their cleanup may still write the error text.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer t;
    Handles h;
    if (!h.easy || !h.multi) {
        m_error = QStringLiteral("Out of memory");
        return false;
    }
    t.easy = h.easy;
    t.sink = &sink;
    CURL* e = h.easy;
    curl_easy_setopt(e, CURLOPT_URL, address.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Covers redirects alone: even an answer from the loopback host can lead on only to https.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // With the limit above, this ends a transfer that stays below 1 byte per second for 30
    // seconds; a slow one that keeps moving has no total time limit.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Kavrix4");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // The loopback host is never reached through a proxy.
    if (isLoopbackHost(u.host())) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    if (curl_multi_add_handle(h.multi, e) != CURLM_OK) {
        m_error = QStringLiteral("The transfer could not be started.");
        return false;
    }
    h.added = true;

    int running = 1;
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        if (curl_multi_perform(h.multi, &running) != CURLM_OK) {
            m_error = QStringLiteral("The transfer failed.");
            return false;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(h.multi, &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
                result = msg->data.result;
                done = true;
            }
        }
        if (done || running == 0) break;
        curl_multi_poll(h.multi, nullptr, 0, kSliceMs, nullptr);
        if (m_yield && !m_yield()) m_stop = true;
        if (m_stop) {
            m_error = QStringLiteral("The transfer was stopped.");
            return false;
        }
    }
    // Read only after the loop has ended by itself, so a stopped run leaves status() at 0.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &m_status);
    m_endedBySink = t.endedBySink;
    if (result == CURLE_OK && m_status == 200) return true;
    // The error text stays empty here; endedBySink() tells the caller why get returned false.
    if (t.endedBySink) return false;
    if (t.wrongStatus || (result == CURLE_OK && m_status != 200)) {
        m_error = QStringLiteral("The server answered with status %1.").arg(m_status);
        return false;
    }
    m_error = errorBuffer[0] ? QString::fromLocal8Bit(errorBuffer) : QString::fromLatin1(curl_easy_strerror(result));
    return false;
}
