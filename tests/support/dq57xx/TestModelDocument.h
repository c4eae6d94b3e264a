#pragma once
// A device document of the six-model line for tests, joined as the model documents are: IDocument,
// IAttributeStore, IDevice and the IDQ57xx engine in one object, with the device hooks forwarded to the
// engine. It stands for one model fixture: its class name, friendly name, model, signal list, feature and
// matrix constant. Its attributes are whatever its store builder adds (the fixture store unless a test gives
// another, such as ModelSettingsTable, the model's own table), and "Address" and "Online" where the builder
// has none.
//
// Its creation runs in a model's order: the document base, the engine's Create, the model's signals through
// AddSignal, the attribute store with CreateAttributes, then the attribute reset with data transmission
// blocked, which ends in LoadDefaults with the model's file name ("DQ5790.def"), and last the device base.
//
// Changes of attributes reach SendAttribute through HandleDataChange as on a model (while online, and not for
// attributes with the flag 0x1000000), so a test sets the values it looks at with SetDeviceValue, which sends
// nothing. Every command the engine hands to the device base is recorded with its four arguments and result,
// and then really sent by the device base, which queues, diverts or hands it to the test chain.

#include <functional>
#include <string>
#include <vector>

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "support/dq57xx/ModelFixtures.h"

namespace mwtest {

class TestModelDocument : public IDocument, public IAttributeStore, public IDevice, public IDQ57xx {
public:
    using StoreBuilder = std::function<void(IAttributeStore& store, const CSignals& channels)>;

    explicit TestModelDocument(const ModelFixture& fixture, StoreBuilder builder = {});

    // The store builder of a model document: the engine's settings table, and on the DQ5746e its one
    // attribute of its own, "HeadsetInterface", after it.
    static void ModelSettingsTable(IAttributeStore& store, const CSignals& channels);

    std::string ClassName() const override { return mFixture.ClassName; }
    const ModelFixture& Fixture() const { return mFixture; }

    // The device base's own, which also notices "Version".
    using IDevice::SetDeviceValue;

    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void CreateAttributes() override;
    // Every attribute back to its default, then the model's defaults file, with data transmission blocked.
    void ResetAttributes() override;

    // --- What a model overrides ---
    void InitFeatures() override;
    DQ57xxModel Model() override { return mFixture.Id; }
    std::string FriendlyName() override { return mFixture.FriendlyName; }
    bool Receive(const std::string& address, const std::string& reply, const std::string& extra) override;
    bool HandleDataChange(const std::string& name, const vb::Variant& value) override;
    bool SendAttribute(const std::string& key, const vb::Variant& value, bool flag) override;
    void HandleMessage(const std::string& address, const std::string& line) override {
        IDQ57xx::HandleMessage(address, line);
    }
    bool QueryAttribute(const std::string& key, bool flag) override { return IDQ57xx::QueryAttribute(key, flag); }
    void HandleError(const std::string& address, const std::string& failedCommand,
                     const std::string& reply) override {
        IDQ57xx::HandleError(address, failedCommand, reply);
    }
    std::int16_t MinLengthOfPBusMatrixCommand() override { return mFixture.MinLengthOfPBusMatrixCommand; }
    // The transfer members that the device base and the engine both have.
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

    // The compare results the engine asked to show, as "local|remote".
    std::vector<std::string> compareViews;

    // --- What the engine handed to the device base ---
    struct SendCall {
        std::string Command;
        std::string Parameter;
        bool KeepQueued = false;
        bool WaitForAck = false;
        bool Result = false;
    };
    std::vector<SendCall> sends;
    // The calls so far, and forgets them.
    std::vector<SendCall> TakeSends();

    // The engine's protected members, for tests.
    using IDQ57xx::OwnerAttributes;
    using IDQ57xx::OwnerDevice;
    using IDQ57xx::OwnerDocument;

protected:
    void ShowCompareResults(const std::string& localName, const std::string& remoteName) override {
        compareViews.push_back(localName + "|" + remoteName);
        IDQ57xx::ShowCompareResults(localName, remoteName);
    }
    bool PassToDevice(const std::string& command, const std::string& parameter, bool keepQueued,
                      bool waitForAck) override;

private:
    const ModelFixture& mFixture;
    StoreBuilder mBuilder;
    vb::Event<const std::string&, const vb::Variant&, const AttributeRef&>::Scoped mDataChanged;
};

} // namespace mwtest
