/*
 * Finds a model by searching kDeviceModels for its letter; the boot loader's letter has no row
 * there and is answered first.
 */
#include "comm/DeviceModels.h"

const DeviceModel* DeviceModelOf(char letter) {
    for (const auto& model : kDeviceModels) {
        if (model.Letter == letter) return &model;
    }
    return nullptr;
}

const char* AttachedDeviceType(char letter) {
    if (letter == kBootloaderLetter) return "Bootloader";
    const DeviceModel* model = DeviceModelOf(letter);
    return model ? model->Name : nullptr;
}
