#pragma once
// The infrared-remote receiver on a chain's expansion bus. The receiver keeps nothing itself: the remote runs
// the IR-remote macros 180 to 255 stored in each DQ57xx device. This document mirrors, for up to 16 devices of
// its chain, each device's numerical address, its label and the labels and contents of those macros, linked
// both ways to the device's own attributes, so the macro editor shows and edits every device's remote macros
// in one window. A device takes the first free slot and is found again by its document key.
//
// Nothing creates one by itself and it is never saved: the chain's popup offers it, and a loaded project has
// none.

#include <cstdint>
#include <memory>
#include <string>

#include "models/CAccessoryDocument.h"

class CDQ57xxQuiblet : public CAccessoryDocument {
public:
    static constexpr int kSlots = 16;
    static constexpr int kFirstMacro = 180;
    static constexpr int kLastMacro = 255;

    CDQ57xxQuiblet();
    std::string ClassName() const override { return "CDQ57xxQuiblet"; }

    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    void CreateAttributes() override;

    // -1 as slot: the first free one (bind) or the device's own (unbind), written back.
    void BindObject(const DocumentRef& document, std::int16_t& slot);
    void UnbindObject(const DocumentRef& document, std::int16_t& slot);

    // "Device" + two digits + suffix: Device03Enabled.
    static std::string SlotKey(int slot, const std::string& suffix);
    // Device03Macro200Label.
    static std::string MacroKey(int slot, int macro, const std::string& suffix);

protected:
    std::string DumpTag() const override { return "DQ57XXIR"; }
    void mDocViewFactory_DocumentCreated(const DocumentRef& document) override;
    void mDocViewFactory_DocumentDestroyed(const DocumentRef& document) override;
    void mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value,
                                      const std::shared_ptr<CAttribute>& attribute) override;

private:
    std::int16_t FindFreeSlot();
    std::int16_t FindDeviceSlot(const DocumentRef& document);
    void Refresh();
};
