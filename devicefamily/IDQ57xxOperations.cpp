// The single-purpose operations on one device: the level and logic-pin queries, the erasing of its
// non-volatile memory, dialling and hook flash, clearing the matrix mixer, and keeping the expansion-bus
// reference of a chain consistent when a device joins or leaves it. Every command leaves through
// SendToDevice, so a dial number from a project file stays one device line.

#include <string>

#include "comm/IDevice.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Prompts.h"

namespace {

constexpr std::int32_t kMatrixInputs = 0x100;
constexpr std::int32_t kMatrixOutputs = 0x200;
constexpr std::int32_t kMicInput = 0x20;
constexpr std::int32_t kTelephoneInput = 0x20001;

} // namespace

void IDQ57xx::SendLevelData() {
    if (OwnerDevice()) SendToDevice("BLDATA", "?", false, true);
}

void IDQ57xx::GetLogicInputState() {
    if (OwnerDevice()) SendToDevice("LI*", "?", false, true);
}

void IDQ57xx::GetLogicOutputState() {
    if (OwnerDevice()) SendToDevice("LO*", "?", false, true);
}

void IDQ57xx::InitNV() {
    if (!OwnerDevice()) return;
    // No is the default: Enter alone must not erase a device.
    const int answer = platform::MsgBox("You will lose all device settings!\r\nAre you absolutely certain you want "
                                        "to do this?",
                                        platform::vbYesNo | platform::vbDefaultButton2,
                                        "About to Initialize Non-Volatile Memory");
    if (answer == platform::vbYes) SendToDevice("NVINIT", "", false, true);
}

void IDQ57xx::PrintReport() {
    IDocument* owner = OwnerDocument();
    auto factory = owner ? owner->DocViewFactory() : nullptr;
    if (!factory || !factory->PrintReport(*owner))
        WriteLog(LogTransfer, "CDQxxxx", "PrintReport()", "No report printer is registered: nothing printed");
}

bool IDQ57xx::Dial(const std::string& number) {
    if (!OwnerDevice() || SignalList().SignalCount(kTelephoneInput) == 0) return false;
    return SendToDevice("DIAL", number, false, true);
}

bool IDQ57xx::Flash() {
    if (!OwnerDevice() || SignalList().SignalCount(kTelephoneInput) == 0) return false;
    return SendToDevice("FLASH", "", false, false);
}

void IDQ57xx::ClearMatrix() {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store) return;
    const auto inputs = Signals(kMatrixInputs);
    const auto outputs = Signals(kMatrixOutputs);
    const int k = outputs->Count();
    // A device acknowledges a list only for channels it has: the echo switch of a model without microphones
    // comes back with no channels, and a "P" sub-mix row is refused before the firmware has the P bus. Either
    // would be sent again on every handshake time-out and end in the user's box, so neither is sent.
    const bool hasMics = SignalList().SignalCount(DQ57xxKind::MicInputs) > 0;
    const bool pBusRows = device->FeatureImplemented("DQBusHasPBus");
    if (device->Online() && hasMics) SendToDevice("AEC*0", "", false, true);
    const std::shared_ptr<CDataSource>& source = store->Store();
    for (int i = 1; i <= inputs->Count(); ++i) {
        const auto input = inputs->Item(i);
        const std::string& in = input->Title();
        const bool mic = input->IsType(kMicInput);
        const bool onDevice = pBusRows || !(input->IsType(DQ57xxKind::BusMix) && input->Group() == "P");
        // Asked for every input: a device that drops off part-way has the rest cleared in the document.
        if (device->Online() && onDevice) {
            const std::size_t row = MatrixRowTitles(in, "Gain").size();
            std::string gains;
            for (std::size_t n = 0; n < row; ++n) gains += IntegerToChar(0);
            SendToDevice("MGAIN" + in + ",*," + gains, "", false, true);
            SendToDevice("MMUTE" + in + ",*," + std::string(row, '1'), "", false, true);
            if (mic)
                SendToDevice("MGATE" + in + ",*," + std::string(MatrixRowTitles(in, "Gate").size(), '0'), "",
                             false, true);
            continue;
        }
        // Offline, or a row the device does not have: the document's crosspoints are cleared here, since no
        // answer will do it.
        for (int o = 1; o <= k; ++o) {
            const std::string crosspoint = "Matrix" + in + outputs->Item(o)->Title();
            device->SetDeviceValue(crosspoint + "Gain", vb::Integer(0));
            device->SetDeviceValue(crosspoint + "Mute", vb::Variant(true));
            if (source && source->GetAttribute(crosspoint + "Gate"))
                device->SetDeviceValue(crosspoint + "Gate", vb::Variant(false));
        }
        if (mic) device->SetDeviceValue("Input" + in + "AEC", vb::Variant(false));
    }
}

void IDQ57xx::UpdateDQBusRefNewDevice() {
    IDocument* document = OwnerDocument();
    const DocumentRef chain = document ? document->Parent() : DocumentRef();
    if (!chain) return;
    for (const DocumentRef& other : chain->Children()) {
        if (!other || other->Key() == document->Key() || !dynamic_cast<IDQ57xx*>(other.get())) continue;
        IAttributeStore* store = other->AttributeStore();
        if (!store) continue;
        const vb::Variant reference = store->GetValue("DQBusRef");
        if (vb::CInt(reference) == 0) continue;
        // Both changes take the other device's own path of a changed setting, so an online device hears its
        // reference again and the devices settle who holds it.
        store->SetControlValue("DQBusRef", vb::Integer(0));
        store->SetControlValue("DQBusRef", reference);
        return;
    }
}

void IDQ57xx::UpdateDQBusRefDeletedDevice() {
    IAttributeStore* store = OwnerAttributes();
    if (!store || vb::CInt(store->GetValue("DQBusRef")) == 0) return;
    store->SetControlValue("DQBusRef", vb::Integer(0));
}
