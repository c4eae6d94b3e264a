#include "reports/RProjectDeviceChains.h"

#include "framework/IAttributeStore.h"
#include "framework/IFrameworkDeviceChain.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "reports/ReportListLayout.h"

namespace reports {

namespace {
constexpr ReportListColumn kChainColumns[3] = {{"Name", "Name"}, {"Session", "Session"}, {"Transport", "Transport"}};

// A serial chain's transport is its port, "Comm #1"; a TCP/IP chain's transport is routed by a key
// ("TCP/IP&" and a GUID) that means nothing to the reader, so it prints as the host and port the user chose,
// as the tree names such a chain.
std::string TransportText(const DocumentRef& chain, const std::string& transport) {
    if (!vb::StartsWith(transport, "TCP/IP")) return transport;
    IAttributeStore* store = chain->AttributeStore();
    auto text = [&](const char* key) {
        try {
            return vb::CStr(store->GetValue(key));
        } catch (const vb::VBError&) {
            return std::string();
        }
    };
    if (!store) return "TCP/IP";
    return "TCP/IP:" + text("TCPIPHost") + ":" + text("TCPIPPort");
}
} // namespace

RProjectDeviceChains::RProjectDeviceChains() { AddThreeColumnList(*this, kChainColumns, 150); }

void RProjectDeviceChains::DataInitialize() {
    AddField("Name");
    AddField("Session");
    AddField("Transport");
}

void RProjectDeviceChains::FetchData(bool& eof) {
    while (mRecord < static_cast<int>(DeviceChains.size())) {
        const DocumentRef& chain = DeviceChains[static_cast<std::size_t>(mRecord++)];
        auto* link = dynamic_cast<IFrameworkDeviceChain*>(chain.get());
        if (!link) continue;
        SetField("Name", chain->InstanceName());
        SetField("Session", link->Session());
        SetField("Transport", TransportText(chain, link->Transport()));
        eof = false;
        return;
    }
}

} // namespace reports
