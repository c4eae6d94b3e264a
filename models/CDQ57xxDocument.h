#pragma once
// The device document of one model of the DQ57xx line: at once a document of the tree, a device of its chain,
// an attribute store and a user of the device-family engine. The model document frame (CModelDocumentFrame.h)
// gives the order in which the parts are made and torn down, the chain's notifications, synchronising,
// copying and the document-file records; this class adds the engine, the firmware features, the reset to the
// model's defaults, the bus-reference bookkeeping and the routing of every changed attribute to the
// reactions. Traits (DQ57xxModelTraits.h) hold everything the models differ in, so a model is one line:
// using CDQ5790 = CDQ57xxDocument<DQ5790Traits>.
//
// Creation (Create), in this order, so that each part finds what it relies on:
//   document base -> engine bound and the model's signals -> store, settings table, model attributes,
//   defaults (transmission blocked) -> device base with its features and handshake timer.
// Destruction: the views -> the chain's "Device" + address + "Found" -> store -> document base -> device base
// -> engine.
//
// Every value change of the store comes back through DataChanged: "DSPLoad" becomes the notification
// "DSPLoad", attributes flagged 0x1000000 (the gate-level meters) pass by, everything else runs
// HandleDataChange (CDQ57xxReactions.h). A value the device reported is written with the store's device-update
// block up, and the engine sends nothing while it is up: device values are never echoed back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devicefamily/IDQ57xx.h"
#include "models/CModelDocumentFrame.h"
#include "models/DQ57xxModelTraits.h"

template <class Traits>
class CDQ57xxDocument : public CModelDocumentFrame, public IDQ57xx {
public:
    using ModelTraits = Traits;

    CDQ57xxDocument();
    ~CDQ57xxDocument() override;

    // The device's own SetDeviceValue, which also notices "Version".
    using IDevice::SetDeviceValue;
    // The frame's, not the engine's.
    using CModelDocumentFrame::Create;
    using CModelDocumentFrame::Destroy;

    // --- IAttributeStore ---
    // The settings table of the engine, then what the model adds after it.
    void CreateAttributes() override;

    // --- IDevice ---
    void InitFeatures() override;
    // The attribute-change reactions (CDQ57xxReactions.h).
    bool HandleDataChange(const std::string& name, const vb::Variant& value) override;

    // --- Routed to the engine: the members both the device base and the engine have ---
    void HandleMessage(const std::string& address, const std::string& reply) override {
        IDQ57xx::HandleMessage(address, reply);
    }
    void HandleError(const std::string& address, const std::string& failedCommand,
                     const std::string& reply) override {
        IDQ57xx::HandleError(address, failedCommand, reply);
    }
    bool SendAttribute(const std::string& key, const vb::Variant& value, bool flag) override {
        return IDQ57xx::SendAttribute(key, value, flag);
    }
    bool QueryAttribute(const std::string& key, bool flag) override { return IDQ57xx::QueryAttribute(key, flag); }
    bool DownloadAttributes(const std::string& address, const std::string& reply, const std::string& extra,
                            const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty) override {
        return IDQ57xx::DownloadAttributes(address, reply, extra, name, step, cancel, queueEmpty);
    }
    bool UploadAttributes(const std::string& address, const std::string& reply, const std::string& extra,
                          const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty) override {
        return IDQ57xx::UploadAttributes(address, reply, extra, name, step, cancel, queueEmpty);
    }
    std::string SaveSettingsToString() override { return IDQ57xx::SaveSettingsToString(); }
    bool RestoreSettingsFromString(const std::string& text) override {
        return IDQ57xx::RestoreSettingsFromString(text);
    }

    // --- IDQ57xx ---
    DQ57xxModel Model() override { return Traits::Model; }
    std::int16_t MinLengthOfPBusMatrixCommand() override { return Traits::MinLengthOfPBusMatrixCommand; }
    // The model's own defaults file, whatever name is given.
    bool LoadDefaults(const std::string& ignoredFileName = {});

protected:
    // Binds the engine and registers the model's signals; nothing else.
    void IDQ57xx_Create(IDocument* owner) override;

    void CreateEngine() override { IDQ57xx::Create(this); }
    // The views go first, while the store and the device are still there: a page that asks whether to keep
    // its edits (the Macros tab) can then still store them.
    void BeforeTeardown() override;
    void DestroyBases() override;
    // The model's defaults file, then the pins' polarities from it.
    void ResetModelDefaults() override;
    // "DQBusRef" of a device of the chain, for a model that keeps the bus-reference bookkeeping.
    void NotifyOther(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    bool TakesChange(const std::string& name, const vb::Variant& value,
                     const std::shared_ptr<CAttribute>& attribute) override;
    void StoreLoaded() override { DerivePinPolarities(); }
    // Whatever the steps gave, the bus reference is brought in line with the chain.
    void Loaded() override { UpdateDQBusRefNewDevice(); }
    // The model's copy partner.
    bool AcceptsCopyOf(const DocumentRef& source) const override;
    // Null raises, and the step logs it.
    bool StepFlag(const vb::Variant& value) const override { return vb::CBool(value); }

private:
    // The reactions of HandleDataChange, by key form.
    bool ChannelKeyChanged(const std::string& prefix, const std::string& channel, const std::string& suffix,
                           const std::string& key, const vb::Variant& value);
    bool OtherKeyChanged(const std::string& key, const vb::Variant& value);
    void CopyBusLabel(const std::string& channel, const vb::Variant& label);
    // Sets every pin's polarity attribute from the two polarity strings, sending nothing: a reset or a file
    // gives the strings, and the pins would otherwise keep their own defaults, which disagree with them.
    void DerivePinPolarities();
    void AddressChanged(const vb::Variant& address);
    void UpdatePolarityString(std::int16_t pin, const std::string& stringKey, const std::string& character);
    // The changed attribute to the device, through the engine.
    bool SendChange(const std::string& key, const vb::Variant& value) { return SendAttribute(key, value, false); }
};
