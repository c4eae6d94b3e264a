#pragma once
// The share of the six-model line's device-family engine that the device base uses. The engine's interface
// derives from this class, so a device document that implements it belongs to that line.

class IDQ57xxLine {
public:
    virtual ~IDQ57xxLine() = default;

    // Empties the label and the contents of every macro in the document's attribute store; nothing is sent.
    virtual void ClearAllMacrosInDataStore() {}
};
