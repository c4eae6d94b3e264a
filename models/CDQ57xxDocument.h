#pragma once
// The device document of one model of the DQ57xx line: at once a document of the tree, a device of its chain,
// an attribute store and a user of the device-family engine. The bases give the behaviour; this class adds
// the order in which they are made and torn down, the notification reactions, the firmware features, the
// reset to the model's defaults, the routing of every changed attribute to the reactions, copying, and the
// document-file records of the whole object. Traits (DQ57xxModelTraits.h) hold everything the models differ
// in, so a model is one line: using CDQ5790 = CDQ57xxDocument<DQ5790Traits>.
//
// Creation (Create), in this order, so that each part finds what it relies on:
//   document base -> engine bound and the model's signals -> store, settings table, model attributes,
//   defaults (transmission blocked) -> device base with its features and handshake timer.
// Destruction: the chain's "Device" + address + "Found" -> store -> document base -> device base -> engine.
//
// Every value change of the store comes back through DataChanged: "DSPLoad" becomes the notification
// "DSPLoad", attributes flagged 0x1000000 (the gate-level meters) pass by, everything else runs
// HandleDataChange (CDQ57xxReactions.h). A value the device reported is written with the store's device-update
// block up, and the engine sends nothing while it is up: device values are never echoed back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "models/DQ57xxModelTraits.h"
#include "platform/runtime/Event.h"

class CAttribute;

template <class Traits>
class CDQ57xxDocument : public IDocument, public IAttributeStore, public IDevice, public IDQ57xx {
public:
    using ModelTraits = Traits;

    CDQ57xxDocument();
    ~CDQ57xxDocument() override;

    std::string ClassName() const override { return std::string(Traits::ClassName); }

    // The device's own SetDeviceValue, which also notices "Version".
    using IDevice::SetDeviceValue;

    // --- IDocument ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    // "DOCUMENT", "ATTRIBUTE_STORE" with its records, "DEVICE"; each step only after the one before it
    // succeeded. Load aligns the bus reference with the chain afterwards, whatever the steps gave.
    bool Load(CRecordFile& file) override;
    bool Save(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override;
    // An empty line and "<model> v(1.0)", then the three parts; errors reach the caller.
    bool Dump(CRecordFile& file) override;
    void ResetCompare() override;
    // Settings of a document of the same template (or of the model's copy partner) as control values, so an
    // online device receives them; False and nothing copied for any other source.
    bool Copy(const DocumentRef& source, std::int32_t mask) override;

    // --- IAttributeStore ---
    // The settings table of the engine, then what the model adds after it.
    void CreateAttributes() override;
    // Table defaults, then the model's defaults file, with data transmission blocked.
    void ResetAttributes() override;

    // --- IDevice ---
    bool Receive(const std::string& address, const std::string& reply, const std::string& extra) override;
    void InitFeatures() override;
    std::string FriendlyName() override { return std::string(Traits::ModelName); }
    // The attribute-change reactions (CDQ57xxReactions.h).
    bool HandleDataChange(const std::string& name, const vb::Variant& value) override;
    bool HandleCommandSequence(const std::string&, const std::string&, const std::string&, const std::string&,
                               std::int32_t&, bool, bool) override {
        return false;
    }
    // The project's synchronise for this device: the direction carried out, or "Cancel".
    vb::Variant Synchronize(const vb::Variant& direction) override;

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
    // Makes the data source, binds its change events, adds the attributes and resets them to the defaults.
    void IAttributeStore_Create(IDocument* owner) override;

    void mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value,
                                      const std::shared_ptr<CAttribute>& attribute);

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
    void OnlineChanged(const vb::Variant& value);
    void UpdatePolarityString(std::int16_t pin, const std::string& stringKey, const std::string& character);
    // The changed attribute to the device, through the engine.
    bool SendChange(const std::string& key, const vb::Variant& value) { return SendAttribute(key, value, false); }
    // Runs one step of a reaction; a failure is logged and the next step runs.
    void Step(const char* procedure, const std::function<void()>& step);

    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mDataChanged;
};
