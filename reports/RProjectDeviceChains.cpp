/*
 * Lists the chains of a project with their session and transport, one record for each successful
 * FetchData call. The entries come from DeviceChains, and mRecord keeps the place between calls.
 */
#include "reports/RProjectDeviceChains.h"

#include "framework/IFrameworkDeviceChain.h"
#include "reports/ReportListLayout.h"

namespace reports {

namespace {
constexpr ReportListColumn kChainColumns[3] = {{"Name", "Name"}, {"Session", "Session"}, {"Transport", "Transport"}};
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
        // A null entry or a document without the chain interface gets no line; the index has
        // already moved past it.
        if (!link) continue;
        SetField("Name", chain->InstanceName());
        SetField("Session", link->Session());
        SetField("Transport", link->ReadableTransport());
        eof = false;
        return;
    }
}

} // namespace reports
