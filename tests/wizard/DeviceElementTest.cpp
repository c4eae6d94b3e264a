// The "device" element of the template: its layout, and reading it back onto the design's own signals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devicefamily/DQ57xxModel.h"
#include "platform/runtime/VBError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"
#include "support/wizard/WizardCatalogue.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"

namespace mwtest {
namespace {

// Gives a signal a chosen key by deserializing a one-element document. The key is pasted into the
// XML unescaped, so it must not contain quotes or markup characters.
template <typename Spec>
std::shared_ptr<Spec> DeviceElementSignal(const std::string& key, const char* tag) {
    platform::XmlDocument xml;
    EXPECT_TRUE(xml.loadXML(std::string("<") + tag + " key=\"" + key + "\"/>"));
    auto spec = std::make_shared<Spec>();
    spec->Deserialize(xml.documentElement());
    return spec;
}

// The signals a design would own, filed under their own keys. Deserialize resolves the key of a
// connection through these lists, inputs and outputs separately.
struct DeviceElementLists {
    CDeviceSpec::InputList inputs;
    CDeviceSpec::OutputList outputs;
    DeviceElementLists() {
        inputs.Add(DeviceElementSignal<CInputSpec>("IDMIC", "input"), "IDMIC");
        outputs.Add(DeviceElementSignal<COutputSpec>("IDOUT", "output"), "IDOUT");
    }
};

// Renders a slot list as name=key pairs in list order, such as "1= A=IDOUT B=". A free slot
// matches neither cast and leaves the key empty; trying both casts lets one helper serve input and
// output lists.
std::string DeviceElementSlots(CDeviceSpec::SlotList& list) {
    std::string text;
    for (const auto& slot : list.Items()) {
        std::string key;
        if (auto input = slot->SecondObject.As<CInputSpec>()) key = input->Key();
        if (auto output = slot->SecondObject.As<COutputSpec>()) key = output->Key();
        text += (text.empty() ? "" : " ") + vb::CStr(slot->FirstObject) + "=" + key;
    }
    return text;
}

TEST(DeviceElement, WritesTheLayoutAndReadsBackOntoTheSameSignals) {
    DeviceElementLists lists;
    const auto device = WizardCatalogueDevice(DQ57xxModel::DQ5712)->Copy();
    device->SetAddress("Q03");
    device->AddInput(lists.inputs.Item("IDMIC"), "1");
    device->AddOutput(lists.outputs.Item("IDOUT"), "A");
    platform::XmlDocument xml;
    const auto root = xml.createNode(platform::XmlNodeType::Element, "wizard", "urn:pmt-schema.xdr");
    xml.appendChild(root);
    // Created in the same namespace as the root, so the expected text declares xmlns once, on the
    // wizard element. The bare device further down is its own root and carries the declaration
    // itself.
    const auto element = xml.createNode(platform::XmlNodeType::Element, "device", "urn:pmt-schema.xdr");
    root.appendChild(element);
    device->Serialize(xml, element);
    // Free slots are written too, with an empty key, because reading back has to restore the
    // channels as well as the connections. Kinds without slots, such as telephone on this model,
    // get no element at all.
    EXPECT_EQ(xml.xml(),
              "<wizard xmlns=\"urn:pmt-schema.xdr\"><device name=\"DQ5712\" address=\"Q03\">\r\n"
              "\t\t\t<mic-inputs>\r\n"
              "\t\t\t\t<connection name=\"1\" key=\"IDMIC\"/>\r\n"
              "\t\t\t</mic-inputs>\r\n"
              "\t\t\t<line-inputs>\r\n"
              "\t\t\t\t<connection name=\"A\" key=\"\"/>\r\n"
              "\t\t\t\t<connection name=\"B\" key=\"\"/>\r\n"
              "\t\t\t</line-inputs>\r\n"
              "\t\t\t<line-outputs>\r\n"
              "\t\t\t\t<connection name=\"1\" key=\"\"/>\r\n"
              "\t\t\t\t<connection name=\"A\" key=\"IDOUT\"/>\r\n"
              "\t\t\t\t<connection name=\"B\" key=\"\"/>\r\n"
              "\t\t\t</line-outputs>\r\n"
              "\t\t</device></wizard>\r\n");

    // Read back through a file, as the template reader loads it: without the layout's whitespace.
    platform::XmlDocument loaded;
    ASSERT_TRUE(loaded.loadXML(xml.xml()));
    CDeviceSpec back;
    ASSERT_TRUE(back.Deserialize(loaded.documentElement().firstChild(), lists.inputs, lists.outputs));
    EXPECT_EQ(back.Name, "DQ5712");
    EXPECT_EQ(back.Address(), "Q03");
    EXPECT_EQ(back.NumericalAddress(), 3);
    // The element carries no key for the device, so the one read back has a key of its own.
    EXPECT_NE(back.Key(), device->Key());
    EXPECT_EQ(DeviceElementSlots(back.MicInputs()), "1=IDMIC");
    EXPECT_EQ(DeviceElementSlots(back.LineInputs()), "A= B=");
    EXPECT_EQ(DeviceElementSlots(back.LineOutputs()), "1= A=IDOUT B=");
    // Compares pointers: the slot must hold the very signal from the list, not an equal copy.
    EXPECT_EQ(back.FindInputSpec("1"), lists.inputs.Item("IDMIC"));
    EXPECT_EQ(back.FindOutputSpec("A"), lists.outputs.Item("IDOUT"));
    EXPECT_TRUE(back.LineInputs().Item("A")->IsFree());
    // The description is not part of the element, so it stays empty after reading.
    EXPECT_EQ(back.Description, "");

    CDeviceSpec bare;
    // A device without any slots still gets a line break and indentation before its closing tag.
    bare.Name = "DQ5705";
    bare.SetAddress("T01");
    platform::XmlDocument bareXml;
    const auto bareElement = bareXml.createNode(platform::XmlNodeType::Element, "device", "urn:pmt-schema.xdr");
    bareXml.appendChild(bareElement);
    bare.Serialize(bareXml, bareElement);
    EXPECT_EQ(bareXml.xml(), "<device xmlns=\"urn:pmt-schema.xdr\" name=\"DQ5705\" address=\"T01\">\r\n\t\t</device>\r\n");
}

TEST(DeviceElement, ReadingIsTolerantOfOrderAndStrictAboutKeys) {
    // One element and what reading it must give. An errorNumber of 0 means nothing was raised, and
    // the slot texts are checked after failures too, so they also pin what was read before the
    // stop.
    struct Row {
        const char* element;
        bool result;
        int errorNumber;
        const char* micInputs;
        const char* lineOutputs;
    };
    // In the third row a child counts by its name attribute, not its tag: the slot element yields
    // "1=", while the nameless connection is skipped. Unknown groups and the differently cased
    // Mic-Inputs are ignored, and a second mic-inputs group appends "3=". In the fourth row IDOUT
    // is an output key, so the lookup among the inputs raises 5 and no slot is added. In the last
    // row the repeated name raises 457 and the first slot stays.
    const Row rows[] = {
        {"<device name=\"DQ5712\"/>", false, 0, "", ""},
        {"<device address=\"Q00\"/>", false, 0, "", ""},
        {"<device name=\"DQ5712\" address=\"Q00\"><line-outputs><connection name=\"1\" key=\"IDOUT\"/></line-outputs>"
         "<mic-inputs><slot name=\"1\"/><connection key=\"IDMIC\"/><connection name=\"2\" key=\"IDMIC\"/><!-- x -->"
         "</mic-inputs><zones><connection name=\"9\"/></zones><Mic-Inputs><connection name=\"7\"/></Mic-Inputs>"
         "<mic-inputs><connection name=\"3\" key=\"\"/></mic-inputs></device>",
         true, 0, "1= 2=IDMIC 3=", "1=IDOUT"},
        {"<device name=\"DQ5712\" address=\"Q00\"><mic-inputs><connection name=\"1\" key=\"IDOUT\"/></mic-inputs>"
         "</device>",
         false, 5, "", ""},
        {"<device name=\"DQ5712\" address=\"Q00\"><mic-inputs><connection name=\"1\"/><connection name=\"1\"/>"
         "</mic-inputs></device>",
         false, 457, "1=", ""},
    };
    DeviceElementLists lists;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        platform::XmlDocument xml;
        ASSERT_TRUE(xml.loadXML(row.element));
        CDeviceSpec device;
        // Both keep these values when Deserialize throws, which is why the rows that raise an
        // error expect a false result.
        int raised = 0;
        bool result = false;
        try {
            result = device.Deserialize(xml.documentElement(), lists.inputs, lists.outputs);
        } catch (const vb::VBError& e) {
            raised = e.Number;
        }
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(raised, row.errorNumber);
        EXPECT_EQ(DeviceElementSlots(device.MicInputs()), row.micInputs);
        EXPECT_EQ(DeviceElementSlots(device.LineOutputs()), row.lineOutputs);
    }
    platform::XmlDocument xml;
    CDeviceSpec device;
    // A node that is not an element is refused with false, not with an error.
    EXPECT_FALSE(device.Deserialize(xml.createTextNode("x"), lists.inputs, lists.outputs));
}

}  // namespace
}  // namespace mwtest
