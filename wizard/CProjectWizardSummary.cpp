// The design as plain text: the equipment list, the routing style of a zone design, and each device with its
// zones and the signals on its channels. It becomes the new project's description.

#include <memory>
#include <string>

#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "platform/runtime/Variant.h"

namespace {

constexpr const char* kCrLf = "\r\n";
// The equipment list's order.
const char* const kSummaryModels[] = {"DQ5705", "DQ5712", "DQ5713", "DQ5746", "DQ5746e", "DQ5790"};

}  // namespace

// Each call starts SummaryText afresh. False means that it holds an error message and no summary.
// The signals are checked before the devices, so a design that has neither reports only the
// missing signals.
bool CProjectWizard::BuildSummary() {
    SummaryText.clear();
    std::string& text = SummaryText;
    if (UserInputList.Count() == 0 && UserOutputList.Count() == 0) {
        text += "No inputs or outputs specified - must specify at least one input or output.\r\n\r\n";
        return false;
    }
    if (UserDeviceList.Count() == 0) {
        text += "No devices specified - must select at least one device.\r\n\r\n";
        return false;
    }
    // Zone designs differ in three places below: the routing style, the zones under each device,
    // and the zone names in brackets after the signals.
    const bool zones = mMappingType == 1;

    text += "Equipment list:\r\n\r\n";
    text += "Qty\tProduct\t\tDescription\r\n";
    text += "---\t-------\t\t-----------\r\n";
    // The list follows this table and not the design: a device whose Name is not in it gets no
    // equipment line, though it still has its block under the device connections. A new model has
    // to be added to the table.
    for (const char* model : kSummaryModels) {
        int count = 0;
        std::string description;
        for (const auto& device : UserDeviceList.Items()) {
            // The whole name must match, so DQ5746 and DQ5746e are counted on separate lines.
            if (device->Name != model) continue;
            ++count;
            description = device->Description;  // the last one's
        }
        if (count > 0) text += std::to_string(count) + "\t" + model + "\t\t" + description + kCrLf;
    }

    if (zones) {
        text += "\r\n\r\nInput routing style (program audio and codecs):\r\n";
        // Any code other than 1 and 2 takes the third text. The text has no line end of its own;
        // the breaks that open the next heading supply it.
        text += RoutingStyleCode == 1   ? "Route mono inputs to mono amplifiers, and stereo inputs to stereo amplifiers"
                : RoutingStyleCode == 2 ? "Mix mono and stereo inputs to all amplifiers"
                                        : "Only mono or stereo amplifers, mix all inputs";
    }

    text += "\r\n\r\nDevice connections:\r\n\r\n";
    for (const auto& device : UserDeviceList.Items()) {
        text += device->Name + "  (device ID: " + std::to_string(device->NumericalAddress()) + ")" + kCrLf;
        if (zones) {
            text += "  Zones:\r\n";
            bool listed = false;
            // Zones refer to their devices weakly. One that no longer exists fails to lock and is
            // passed over, and the others are matched by key.
            for (const auto& zone : UserZoneList.Items())
                for (const auto& served : zone->Devices().Items())
                    if (const auto spec = served.lock(); spec && spec->Key() == device->Key()) {
                        text += "    " + zone->Name + kCrLf;
                        listed = true;
                    }
            if (!listed) text += "    <none>\r\n";
        }

        CDeviceSpec::SlotList* inputLists[] = {&device->MicInputs(), &device->LineInputs(), &device->TelInputs(),
                                               &device->IPTelInputs()};
        // Slots are counted here, not signals, so a device whose slots are all empty still gets
        // the heading.
        int inputChannels = 0;
        for (auto* list : inputLists) inputChannels += list->Count();
        if (inputChannels > 0) text += "  Inputs:\r\n";
        for (auto* list : inputLists)
            for (const auto& slot : list->Items()) {
                const auto input = slot->SecondObject.As<CInputSpec>();
                if (!input) continue;
                text += "    " + vb::CStr(slot->FirstObject) + ": " + input->Name;
                if (zones)
                    if (const auto zone = FindZoneByInputKey(input->Key())) text += " (" + zone->Name + ")";
                text += kCrLf;
            }

        // Calling front() on an empty string is undefined, so an empty address gives a letter that
        // matches neither test below.
        const char letter = device->Address().empty() ? '\0' : device->Address().front();
        // Speaker slots alone bring up the heading only when the address starts with neither S nor
        // Q. Slots in the other three lists bring it up for any address.
        const bool speakerCounts = device->SpkrOutputs().Count() > 0 && letter != 'S' && letter != 'Q';
        if (device->LineOutputs().Count() + device->TelOutputs().Count() + device->IPTelOutputs().Count() > 0 ||
            speakerCounts)
            text += "  Outputs:\r\n";
        CDeviceSpec::SlotList* outputLists[] = {&device->LineOutputs(), &device->TelOutputs(), &device->IPTelOutputs(),
                                                &device->SpkrOutputs()};
        for (auto* list : outputLists)
            for (const auto& slot : list->Items()) {
                const auto output = slot->SecondObject.As<COutputSpec>();
                if (!output) continue;
                text += "    " + vb::CStr(slot->FirstObject) + ": " + output->Name;
                // Comparing the list's address tells line outputs from the rest; only they are
                // followed by their zone.
                if (zones && list == &device->LineOutputs())
                    if (const auto zone = FindZoneByOutputKey(output->Key())) text += " (" + zone->Name + ")";
                text += kCrLf;
            }
        text += kCrLf;
    }
    return true;
}
