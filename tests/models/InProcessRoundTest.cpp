// The first road end to end on each model over the in-process link: the document goes online with the
// synchronise choice "Download" and reads the simulated device's settings in the segmented form; a change
// made while offline is then what a compare download finds different, and nothing else is.

#include "ModelDocumentFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "support/dq57xx/SimBridge.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

// The label of the device's own contribution to a bus: the document keeps it equal to its own mix output's
// label, while the simulator reports a label of its own store there.
bool OwnBusLabel(const DocumentRef& doc, const std::string& name) {
    const std::string own = vb::CStr(doc->AttributeStore()->GetValue("NumericalAddress"));
    return name.size() == 12 + own.size() && name.rfind("DQBus", 0) == 0 && name[6] == 'B' &&
           name.compare(7, own.size(), own) == 0 && name.compare(7 + own.size(), 5, "Label") == 0;
}

class InProcessRoundTest : public ModelDocumentFixture {
protected:
    static platform::VirtualClock& Clock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

    // Goes online with the chain and synchronises in the direction; the clock runs until the transfer ends.
    void Synchronise(const DocumentRef& doc, const std::string& direction) {
        Store(doc).SetControlValue("Online", vb::Variant(false));
        Store(doc).SetControlValue("SynchronizeDirection", vb::Variant(direction));
        Store(doc).SetControlValue("Synchronize", vb::Variant(true));
        chain->SetControlValue("Online", vb::Variant(true));
        Store(doc).SetControlValue("Online", vb::Variant(true));
        ASSERT_TRUE(Device(doc).CommandSequenceRunning());
        EXPECT_TRUE(platform::WaitWhile([&] { return Device(doc).CommandSequenceRunning(); }, 600000));
    }

    // What the device holds, read into a fresh document of the model from the device's own segment lines,
    // presets and macros, against the document: "key: document against device".
    std::vector<std::string> DifferencesFromSim(const DocumentRef& doc, devsim::Dq57xxDevice& device) {
        // In a chain of its own: the bus labels it copies must not reach the document.
        auto reference = Make(doc->ClassName(), {}, AddChain("Reference"));
        std::string text = "SWVER" + device.Firmware() + "\r";
        for (const auto& line : device.SettingsLines()) text += line + "\r";
        for (const auto& line : device.LabelLines()) text += line + "\r";
        Device(reference).SetAddress(Device(doc).Address());
        Device(reference).RestoreSettingsFromString(text);
        for (int n = 16; n <= 47; ++n) {
            std::string preset;
            for (const auto& line : device.Preset(n)) preset += line + "\r";
            Store(reference).SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(preset));
        }
        for (int n = 0; n <= 255; ++n) {
            std::string macro;
            for (const auto& line : device.Macro(n)) macro += (macro.empty() ? "" : "\r") + line;
            Store(reference).SetDeviceValue("Macro" + std::to_string(n) + "Contents", vb::Variant(macro));
        }
        std::vector<std::string> differences;
        for (const auto& attribute : Store(doc).Store()->Attributes()) {
            const std::string& name = attribute->Name();
            if (name == "Address" || name == "Online" || name == "Offline" || name == "Synchronize" ||
                name == "SynchronizeDirection" || name == "ForceOnline")
                continue;
            if (OwnBusLabel(doc, name)) continue;
            const vb::Variant expected = Value(reference, name);
            if (!DataSourceValuesEqual(attribute->Value(), expected))
                differences.push_back(name + ": " + vb::CStr(attribute->Value()) + " against " + vb::CStr(expected));
        }
        factory->DestroyDocument(reference);
        return differences;
    }
};

TEST_F(InProcessRoundTest, DownloadThenCompareOnEachModel) {
    struct Row {
        std::string ClassName;
        devsim::Model Model;
        std::string Address;
        int Attributes;
    };
    for (const Row& row : {Row{"CDQ5790", devsim::Model::DQ5790, "F03", 3674},
                           Row{"CDQ5746e", devsim::Model::DQ5746e, "H03", 3150},
                           Row{"CDQ5746", devsim::Model::DQ5746, "B03", 3163}}) {
        SCOPED_TRACE(row.ClassName);
        devsim::SimChain sim;
        auto& device = sim.Add(row.Model, 3);
        device.Seed(26, 3, 4);
        devsim::SimLink link(sim);
        chain->ack = false;
        SimBridge bridge(*chain, link);

        auto doc = Make(row.ClassName);
        Device(doc).SetAddress(row.Address);
        bridge.Attach(doc);
        Engine(doc).SetSupportsSegmentedDownload(true);
        Synchronise(doc, "Download");
        EXPECT_EQ(Store(doc).Store()->Count(), row.Attributes);
        EXPECT_EQ(bridge.sent.empty() ? std::string() : bridge.sent.front(), row.Address + "DUMPN*?");
        EXPECT_EQ(DifferencesFromSim(doc, device), std::vector<std::string>{});

        // Offline, the gain changes in the document only; a compare download finds exactly that.
        Store(doc).SetControlValue("Online", vb::Variant(false));
        const std::string deviceGain = vb::CStr(Value(doc, "Input3Gain"));
        Store(doc).SetControlValue("Input3Gain", vb::Integer(deviceGain == "-7" ? -8 : -7));
        EXPECT_EQ(device.Get("GAINI3"), deviceGain);
        Store(doc).IAttributeStore::ResetCompare();
        Synchronise(doc, "Compare");
        std::vector<std::string> different;
        for (const auto& attribute : Store(doc).Store()->Attributes())
            if (attribute->CompareDifferent() && attribute->Hardware() && !OwnBusLabel(doc, attribute->Name()))
                different.push_back(attribute->Name());
        EXPECT_EQ(different, std::vector<std::string>{"Input3Gain"});
        factory->DestroyDocument(doc);
        chain->onSend = nullptr;
    }
}

} // namespace
} // namespace mwtest
