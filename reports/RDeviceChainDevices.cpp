/*
 * Lists the devices of a chain, giving one record for each successful FetchData call. The caller
 * fills Devices before the run, and mRecord keeps the place in it between calls. The type text is
 * also the filter: a document whose class has no row in kDeviceTypes is passed over.
 */
#include "reports/RDeviceChainDevices.h"

#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/Strings.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportListLayout.h"

namespace reports {

namespace {

constexpr ReportListColumn kDeviceColumns[3] = {{"Name", "DeviceName"}, {"Type", "Type"}, {"Device ID", "Address"}};

struct DeviceTypeRow {
    const char* ClassName;
    const char* Type;
};

// Matched on the exact class name. A new device class needs a row here, or it drops out of the
// list without any error.
const DeviceTypeRow kDeviceTypes[] = {
    {"CDQ310", "DQ310"},
    {"CDQ3612", "DQ3612"},
    {"CDQ57xxBusAutoMixer", "Halvin Bus AutoMixer"},
    {"CDQ57xxQuiblet", "Halvin Bus IR Remote"},
    {"CDQ5705", "DQ5705 Halvin"},
    {"CDQ5712", "DQ5712 Halvin"},
    {"CDQ5713", "DQ5713 Halvin"},
    {"CDQ5746", "DQ5746 Halvin"},
    {"CDQ5746e", "DQ5746e Halvin"},
    {"CDQ5790", "DQ5790 Halvin"},
};

// A missing store or an unreadable address gives empty text, so the device still keeps its line.
std::string DeviceAddressText(const DocumentRef& device) {
    IAttributeStore* store = device->AttributeStore();
    if (!store || !store->Store()) return {};
    try {
        return vb::CStr(store->Store()->GetValue("Address"));
    } catch (const vb::VBError&) {
        return {};
    }
}

} // namespace

RDeviceChainDevices::RDeviceChainDevices() { AddThreeColumnList(*this, kDeviceColumns, 105); }

std::string RDeviceChainDevices::DeviceTypeText(const DocumentRef& document) {
    if (!document) return {};
    const std::string cls = ReportClassName(document);
    for (const DeviceTypeRow& row : kDeviceTypes)
        if (cls == row.ClassName) return row.Type;
    return {};
}

void RDeviceChainDevices::DataInitialize() {
    AddField("DeviceName");
    AddField("Address");
    AddField("Type");
}

void RDeviceChainDevices::FetchData(bool& eof) {
    // A child of the chain that is no device of it has no line.
    while (mRecord < static_cast<int>(Devices.size())) {
        // The index moves on before the type test, so a skipped document is not met again.
        const DocumentRef& device = Devices[static_cast<std::size_t>(mRecord++)];
        const std::string type = DeviceTypeText(device);
        // This also catches a null entry, for which DeviceTypeText returns empty text, before the
        // pointer is used below.
        if (type.empty()) continue;
        SetField("DeviceName", device->InstanceName());
        SetField("Address", DeviceAddressText(device));
        SetField("Type", type);
        eof = false;
        return;
    }
}

} // namespace reports
