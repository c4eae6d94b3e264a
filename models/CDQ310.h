#pragma once
// The device document of the DQ310 telephone interface (address letter A), on the older-model frame: its
// attribute table, its operations (dial, hook flash, store and recall its settings) and its codec. Its
// whole-device transfer is the device base's: one query or one command per attribute, in table order.

#include <string>

#include "models/COlderModelDocument.h"

extern template class COlderModelDocument<DQ310Traits>;

class CDQ310 : public COlderModelDocument<DQ310Traits> {
public:
    // --- Operations of the dialer and options tabs ---
    // Every number dialled goes out, in order: dial commands queued behind one another are all kept.
    void Dial(const std::string& number);
    // Does not wait for an acknowledgement: a command right after it is not queued behind it.
    void Flash();
    void SaveToNV();
    void RestoreFromNV();

    // --- Codec ---
    void CreateAttributes() override;
    bool SendAttribute(const std::string& name, const vb::Variant& value, bool keep) override;
    bool QueryAttribute(const std::string& name, bool keep) override;
    void HandleMessage(const std::string& address, const std::string& reply) override;
    void HandleError(const std::string& address, const std::string& failedCommand, const std::string& reply) override;
};
