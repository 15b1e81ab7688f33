/*
 * Keeps the one client that instance() hands out, created on first use. set() destroys the
 * previous client, so a reference from instance() must not be held across it.
 */
#include "platform/NetWareClient.h"

namespace NetWareClientParts {
std::unique_ptr<NetWareClient>& current() {
    static std::unique_ptr<NetWareClient> client = std::make_unique<NetWareClient>();
    return client;
}
}

// For example 0x286F unpacks to day 15, month 3 and year 1980 + 20 = 2000.
void NetWareClient::NWUnpackDate(quint16 packed, NWDate& date) {
    date.day = static_cast<quint8>(packed & 0x1F);
    date.month = static_cast<quint8>((packed >> 5) & 0x0F);
    date.year = static_cast<quint16>(1980 + (packed >> 9));
}

void NetWareClient::NWUnpackDateTime(quint32 packed, NWDate& date) { NWUnpackDate(static_cast<quint16>(packed >> 16), date); }

NetWareClient& NetWareClient::instance() { return *NetWareClientParts::current(); }

void NetWareClient::set(std::unique_ptr<NetWareClient> client) {
    NetWareClientParts::current() = client ? std::move(client) : std::make_unique<NetWareClient>();
}
