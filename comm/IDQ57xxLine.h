#pragma once
// The share of the six-model line's device-family engine that the device base and the device chain use. The
// engine's interface derives from this class, so a device document that implements it belongs to that line.

#include <cstdint>
#include <string>

class IDQ57xxLine {
public:
    virtual ~IDQ57xxLine() = default;

    // Empties the label and the contents of every macro in the document's attribute store; nothing is sent.
    virtual void ClearAllMacrosInDataStore() {}
    // The device base sent a command again because its answer did not come, and the device starts its answer
    // over: the one-piece dump fills the macros again, so they are emptied first.
    virtual void RequestResent(const std::string& command) {
        if (command == "DUMP*") ClearAllMacrosInDataStore();
    }

    // --- What the device chain asks of the devices of the line ---
    // The device has just joined its chain: the holder of the chain's expansion-bus reference reports it again.
    virtual void UpdateDQBusRefNewDevice() {}
    // The device leaves its chain: it gives up the bus reference when it holds it.
    virtual void UpdateDQBusRefDeletedDevice() {}
    // Selects the segmented form of the device's download.
    virtual void SetSupportsSegmentedDownload(bool) {}
    virtual bool SupportsSegmentedDownload() const { return false; }
    // Runs one of the device's presets (on the device when it is online).
    virtual void SelectPreset(std::int16_t) {}
};
