#pragma once
#include <QtGlobal>
#include <memory>

// The NetWare client library. Linux has no NetWare client, so the real layer reports that none
// is installed; tests replace it with a scripted client to reach the other start-up paths.
class NetWareClient {
public:
    virtual ~NetWareClient() = default;
    // Whether a client library is installed at all.
    virtual bool present() const { return false; }
    // Starts the client: 0 when it is ready, else its status code (0x88FF: no network found).
    virtual quint32 NWCallsInit() { return 0; }

    static NetWareClient& instance();
    // Replaces the layer; null restores the real one.
    static void set(std::unique_ptr<NetWareClient> client);
};
