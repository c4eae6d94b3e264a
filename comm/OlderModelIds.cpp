#include "comm/OlderModelIds.h"

#include <algorithm>

#include "comm/DeviceModels.h"
#include "platform/system/Prompts.h"

namespace {

std::string TwoDigits(int id) {
    return (id < 10 ? "0" : "") + std::to_string(id);
}

} // namespace

const DeviceModel* OlderModelOf(char letter) {
    const DeviceModel* model = DeviceModelOf(letter);
    return model && !model->OfTheLine ? model : nullptr;
}

std::string NewOlderModelAddress(const DeviceModel& model, const std::vector<std::string>& addresses) {
    for (int id = model.FirstId; id <= model.LastId; ++id) {
        const std::string candidate = model.Letter + TwoDigits(id);
        if (std::find(addresses.begin(), addresses.end(), candidate) == addresses.end()) return candidate;
    }
    // The user is told the size of the model's whole address range, 00 up to its last identifier.
    platform::MsgBox("New device not created.\r\nOnly " + std::to_string(model.LastId + 1) + " " +
                         model.Name + " devices allowed.",
                     platform::vbOKOnly | platform::vbExclamation, "Device Creation Error");
    return {};
}
