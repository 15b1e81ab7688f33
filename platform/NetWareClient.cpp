#include "platform/NetWareClient.h"

namespace NetWareClientParts {
std::unique_ptr<NetWareClient>& current() {
    static std::unique_ptr<NetWareClient> client = std::make_unique<NetWareClient>();
    return client;
}
}

NetWareClient& NetWareClient::instance() { return *NetWareClientParts::current(); }

void NetWareClient::set(std::unique_ptr<NetWareClient> client) {
    NetWareClientParts::current() = client ? std::move(client) : std::make_unique<NetWareClient>();
}
