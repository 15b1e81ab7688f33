#pragma once
#include <QString>
#include <functional>

// One HTTP GET over libcurl's multi interface on the calling (user-interface) thread: the
// transfer advances in slices of about 25 ms with the caller's yield between them, and a stop
// flag is tested after each. Only https is fetched, plain http only from the loopback host;
// TLS is verified; at most five redirects, each to https; 10 s to connect; a transfer stalled
// for 30 s ends; no cookies; an address carrying a user or password is refused.
class HttpFetch {
public:
    // Receives the body of a 200 answer piece by piece; false ends the transfer.
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    // Runs between slices and lets the event loop run; false ends the transfer as stop() does.
    using Yield = std::function<bool()>;

    // The event loop runs only through `yield`, which the rest of the program sees as a yield (a
    // close waits for it, the work stops after it); without one the transfer runs without it.
    explicit HttpFetch(Yield yield);
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;  // one transfer at a time, owned here
    HttpFetch& operator=(const HttpFetch&) = delete;

    // Why an address may not be fetched: empty when it may.
    static QString refusal(const QString& url);

    // Fetches `url`; true when a 200 answer arrived whole and the sink took all of it.
    bool get(const QString& url, const Sink& sink);
    // The HTTP status of the last answer; 0 when none came.
    long status() const { return m_status; }
    // True when the last get was refused before any network call.
    bool refused() const { return m_refused; }
    // True when the sink ended the last transfer.
    bool endedBySink() const { return m_endedBySink; }
    // What went wrong in the last get (libcurl's text or the refusal); empty after success.
    const QString& errorText() const { return m_error; }

    // Ends a running transfer at its next slice.
    void stop() { m_stop = true; }
    bool stopped() const { return m_stop; }

    // The slice of each wait, in milliseconds.
    static constexpr int kSliceMs = 25;

private:
    long m_status = 0;
    bool m_refused = false;
    bool m_endedBySink = false;
    bool m_stop = false;
    QString m_error;
    Yield m_yield;
};
