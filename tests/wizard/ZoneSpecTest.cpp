// Zones: their lists, fragment chains, output buses and the "zone" element of the template.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/VBError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

// Builds zones in memory, writes them as XML, compares the exact text and reads them back, then
// checks the rows of crosspoints on their own. ZoneTestSignal makes inputs and outputs with chosen
// keys, and ZoneTestDocument gives the root and the empty element that Serialize fills. The
// element stores just keys for its signals, so Deserialize also takes the lists of inputs and
// outputs and turns each key back into the shared object. Those lists must therefore be filled
// before a zone is read.
constexpr const char* kZoneTestNamespace = "urn:pmt-schema.xdr";

// A signal whose key is the given one, as the template reader makes them.
template <typename Spec>
std::shared_ptr<Spec> ZoneTestSignal(const std::string& key, const char* tag) {
    platform::XmlDocument xml;
    // An ASSERT macro returns without a value and would not compile in this function, so a failed
    // parse is reported and the code goes on. The key goes into the text unescaped and must hold
    // no XML markup characters.
    EXPECT_TRUE(xml.loadXML(std::string("<") + tag + " key=\"" + key + "\"/>"));
    auto spec = std::make_shared<Spec>();
    spec->Deserialize(xml.documentElement());
    return spec;
}

// The document is declared before the node, so it is built first and destroyed last. The zone is
// already attached to the root when a test fills it, which is why the text of the whole document
// shows the result.
struct ZoneTestDocument {
    platform::XmlDocument xml;
    platform::XmlNode zone;
    ZoneTestDocument() {
        const auto root = xml.createNode(platform::XmlNodeType::Element, "wizard", kZoneTestNamespace);
        xml.appendChild(root);
        zone = xml.createNode(platform::XmlNodeType::Element, "zone", kZoneTestNamespace);
        root.appendChild(zone);
    }
};

TEST(ZoneSpec, ANewZoneIsEmptyAndItsListsStayTheSameObjects) {
    CZoneSpec zone;
    CZoneSpec other;
    EXPECT_EQ(zone.Name, "");
    EXPECT_EQ(zone.Key().substr(0, 2), "ID");
    // The prefix "ID" and 32 more characters make 34.
    EXPECT_EQ(zone.Key().size(), 34u);
    EXPECT_NE(zone.Key(), other.Key());
    EXPECT_EQ(zone.Amplifiers().Count(), 0);
    EXPECT_EQ(zone.Microphones().Count(), 0);
    EXPECT_EQ(zone.Devices().Count(), 0);
    EXPECT_EQ(zone.OutputBusses().Count(), 0);
    EXPECT_EQ(zone.FragmentParent(), nullptr);
    EXPECT_EQ(zone.FragmentRootParent(), nullptr);
    // Comparing addresses shows that the accessor returns one list by reference; a copy on each
    // call would lose what callers add.
    EXPECT_EQ(&zone.Microphones(), &zone.Microphones());
    EXPECT_EQ(zone.RemoveAmplifier(), nullptr);
    EXPECT_EQ(zone.RemoveMicrophone("IDX"), nullptr);
    EXPECT_EQ(zone.RemoveDevice("IDX"), nullptr);
}

// Each kind of member treats a repeat in its own way: an amplifier replaces the one before, a
// microphone raises an error, a device or bus is ignored.
TEST(ZoneSpec, SignalsDevicesAndBusesKeepTheirRules) {
    CZoneSpec zone;
    auto first = std::make_shared<COutputSpec>();
    auto second = std::make_shared<COutputSpec>();
    zone.AddAmplifier(first);
    zone.AddAmplifier(second);
    ASSERT_EQ(zone.Amplifiers().Count(), 1);
    EXPECT_EQ(zone.Amplifiers().Item(1), second);
    EXPECT_EQ(zone.FindOutputByKey(second->Key()), second);
    // The displaced amplifier is gone from the finder as well as from the list.
    EXPECT_EQ(zone.FindOutputByKey(first->Key()), nullptr);
    EXPECT_EQ(zone.RemoveAmplifier(), second);
    EXPECT_EQ(zone.Amplifiers().Count(), 0);

    auto mic = std::make_shared<CInputSpec>();
    auto mic2 = std::make_shared<CInputSpec>();
    zone.AddMicrophone(mic);
    zone.AddMicrophone(mic2);
    try {
        // The add must throw before the next line is reached. The count of 2 below shows that the
        // refused add left the list as it was.
        zone.AddMicrophone(mic);
        ADD_FAILURE() << "a microphone twice";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, 457);
    }
    EXPECT_EQ(zone.Microphones().Count(), 2);
    EXPECT_EQ(zone.FindInputByKey(mic2->Key()), mic2);
    // The finders compare exactly, though the list's own keys ignore case.
    auto lowerKeyed = ZoneTestSignal<CInputSpec>("idlower", "input");
    zone.AddMicrophone(lowerKeyed);
    EXPECT_EQ(zone.FindInputByKey("IDLOWER"), nullptr);
    EXPECT_EQ(zone.FindInputByKey("idlower"), lowerKeyed);
    EXPECT_EQ(zone.RemoveMicrophone(mic->Key()), mic);
    EXPECT_EQ(zone.RemoveMicrophone(mic->Key()), nullptr);
    // Three microphones were added and one was removed; the second removal of the same key
    // returned null and took nothing.
    EXPECT_EQ(zone.Microphones().Count(), 2);

    auto device = std::make_shared<CDeviceSpec>();
    zone.AddDevice(device);
    zone.AddDevice(device);
    EXPECT_EQ(zone.Devices().Count(), 1);
    EXPECT_EQ(zone.RemoveDevice(device->Key()), device);
    EXPECT_EQ(zone.Devices().Count(), 0);

    // Repeats are dropped by exact comparison and the first occurrence fixes the place: A, B, A,
    // a, B becomes A, B, a.
    for (const char* bus : {"A", "B", "A", "a", "B"}) zone.AddOutputBus(bus);
    ASSERT_EQ(zone.OutputBusses().Count(), 3);
    EXPECT_EQ(zone.OutputBusses().Item(1), "A");
    EXPECT_EQ(zone.OutputBusses().Item(2), "B");
    EXPECT_EQ(zone.OutputBusses().Item(3), "a");
}

TEST(ZoneSpec, FragmentChainsLeadToTheirTopZone) {
    auto top = std::make_shared<CZoneSpec>();
    auto fragment = std::make_shared<CZoneSpec>();
    fragment->SetFragmentParent(top);
    {
        auto inner = std::make_shared<CZoneSpec>();
        inner->SetFragmentParent(fragment);
        // From here the inner zone's link is what keeps the middle zone alive, so that link has to
        // own its parent.
        fragment.reset();  // a middle fragment nobody else holds still links the chain
        EXPECT_NE(inner->FragmentParent(), nullptr);
        EXPECT_EQ(inner->FragmentRootParent(), top);
        EXPECT_EQ(inner->FragmentParent()->FragmentRootParent(), top);
    }
    // A zone without a parent gives null as its root, not itself, so callers must handle the top
    // zone separately.
    EXPECT_EQ(top->FragmentRootParent(), nullptr);
}

TEST(ZoneSpec, ZoneElementMatchesTheLayoutAndReadsBack) {
    CZoneSpec::InputList inputs;
    CZoneSpec::OutputList outputs;
    // Each signal is listed under its own key, the one the element will name. IDOTHER is never put
    // in the zone, so it must not turn up after reading.
    for (const char* key : {"IDMIC1", "IDMIC2", "IDOTHER"}) inputs.Add(ZoneTestSignal<CInputSpec>(key, "input"), key);
    outputs.Add(ZoneTestSignal<COutputSpec>("IDAMP", "output"), "IDAMP");

    CZoneSpec zone;
    zone.Name = "Stage";
    // The microphones go in against the order of the input list, to show that the zone's own order
    // is the one written and restored.
    zone.AddMicrophone(inputs.Item("IDMIC2"));
    zone.AddMicrophone(inputs.Item("IDMIC1"));
    zone.AddAmplifier(outputs.Item("IDAMP"));
    // The device and the bus have no place in the expected text, and the zone read back has
    // neither.
    zone.AddDevice(std::make_shared<CDeviceSpec>());
    zone.AddOutputBus("A");
    ZoneTestDocument doc;
    zone.Serialize(doc.xml, doc.zone);
    // Attribute order, tabs and CRLF line ends are all part of the comparison, so a change of
    // white space in Serialize fails here.
    const std::string golden = "<zone name=\"Stage\" key=\"" + zone.Key() +
                               "\">\r\n"
                               "\t\t\t<microphones>\r\n"
                               "\t\t\t\t<microphone key=\"IDMIC2\"/>\r\n"
                               "\t\t\t\t<microphone key=\"IDMIC1\"/>\r\n"
                               "\t\t\t</microphones>\r\n"
                               "\t\t\t<amplifiers>\r\n"
                               "\t\t\t\t<amplifier key=\"IDAMP\"/>\r\n"
                               "\t\t\t</amplifiers>\r\n"
                               "\t\t</zone>";
    // The namespace stands on the root only; the zone's own text would repeat it.
    EXPECT_EQ(doc.xml.xml(), "<wizard xmlns=\"urn:pmt-schema.xdr\">" + golden + "</wizard>\r\n");

    CZoneSpec back;
    ASSERT_TRUE(back.Deserialize(doc.zone, inputs, outputs));
    EXPECT_EQ(back.Key(), zone.Key());
    EXPECT_EQ(back.Name, "Stage");
    ASSERT_EQ(back.Microphones().Count(), 2);
    EXPECT_EQ(back.Microphones().Item(1), inputs.Item("IDMIC2"));  // the same objects, in the file's order
    EXPECT_EQ(back.Microphones().Item(2), inputs.Item("IDMIC1"));
    EXPECT_EQ(back.Amplifiers().Item(1), outputs.Item("IDAMP"));
    EXPECT_EQ(back.Devices().Count(), 0);
    EXPECT_EQ(back.OutputBusses().Count(), 0);

    CZoneSpec empty;
    ZoneTestDocument emptyDoc;
    // An empty zone writes no list elements, but keeps the empty name attribute and the line break
    // before its closing tag.
    empty.Serialize(emptyDoc.xml, emptyDoc.zone);
    EXPECT_EQ(emptyDoc.xml.xml(), "<wizard xmlns=\"urn:pmt-schema.xdr\"><zone name=\"\" key=\"" + empty.Key() +
                                      "\">\r\n\t\t</zone></wizard>\r\n");
}

TEST(ZoneSpec, ReadingTakesWhatTheFileListsAndRefusesWhatItCannot) {
    CZoneSpec::InputList inputs;
    CZoneSpec::OutputList outputs;
    inputs.Add(ZoneTestSignal<CInputSpec>("IDM", "input"), "IDM");
    outputs.Add(ZoneTestSignal<COutputSpec>("IDA1", "output"), "IDA1");
    outputs.Add(ZoneTestSignal<COutputSpec>("IDA2", "output"), "IDA2");
    // Holds the state expected after reading, failed reads included, because a zone keeps whatever
    // was taken before the failure.
    struct Row {
        const char* element;
        bool result;
        int errorNumber;  // 0: none raised
        const char* name;
        bool keyRead;
        int microphones, amplifiers;
    };
    // The name is read before the key: without a name the key is left alone, without a key the
    // name N has already been taken. In the third row the child name x does not matter, a child
    // without a key is skipped and the microphone under another parent is ignored. Reading can
    // also give a zone two amplifiers, which AddAmplifier does not. An unknown key raises 5 with
    // nothing added; a repeated one raises 457 after the first was added.
    const Row rows[] = {
        {"<zone key=\"IDZ\"/>", false, 0, "", false, 0, 0},
        {"<zone name=\"N\"/>", false, 0, "N", false, 0, 0},
        {"<zone name=\"N\" key=\"IDZ\"><other><microphone key=\"IDM\"/></other>"
         "<microphones><m/><x key=\"IDM\"/></microphones>"
         "<amplifiers><amplifier key=\"IDA1\"/><amplifier key=\"IDA2\"/></amplifiers></zone>",
         true, 0, "N", true, 1, 2},
        {"<zone name=\"N\" key=\"IDZ\"><microphones><microphone key=\"IDNONE\"/></microphones></zone>", false, 5,
         "N", true, 0, 0},
        {"<zone name=\"N\" key=\"IDZ\"><microphones><microphone key=\"IDM\"/><microphone key=\"IDM\"/>"
         "</microphones></zone>",
         false, 457, "N", true, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        platform::XmlDocument xml;
        ASSERT_TRUE(xml.loadXML(row.element));
        CZoneSpec zone;
        const std::string keyBefore = zone.Key();
        int raised = 0;
        // Stays false when Deserialize throws, since the assignment is then never made; the
        // raising rows expect false for that reason.
        bool result = false;
        try {
            result = zone.Deserialize(xml.documentElement(), inputs, outputs);
        } catch (const vb::VBError& e) {
            raised = e.Number;
        }
        EXPECT_EQ(raised, row.errorNumber);
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(zone.Name, row.name);
        EXPECT_EQ(zone.Key(), row.keyRead ? std::string("IDZ") : keyBefore);
        EXPECT_EQ(zone.Microphones().Count(), row.microphones);
        EXPECT_EQ(zone.Amplifiers().Count(), row.amplifiers);
    }
}

TEST(ZoneSpec, CrosspointRowsHoldTheirListUntilReplaced) {
    CZoneRow row;
    row.Key = "IDZONE";
    auto crosspoint = std::make_shared<CZoneCrosspoint>();
    crosspoint->Key = "IDAMPZONE";
    crosspoint->Gain = -30;
    row.Collection().Add(crosspoint, crosspoint->Key);
    EXPECT_EQ(row.Collection().Item("IDAMPZONE")->Gain, -30);
    auto replacement = std::make_shared<CZoneRow::CrosspointList>();
    row.SetCollection(replacement);
    // The row uses the very list it was given, so later changes through the replacement pointer
    // show in the row.
    EXPECT_EQ(&row.Collection(), replacement.get());
    EXPECT_EQ(row.Collection().Count(), 0);
    CZoneCrosspoint fresh;
    EXPECT_EQ(fresh.Gain, 0);
    EXPECT_FALSE(fresh.Mute);
    EXPECT_FALSE(fresh.Enabled);
    EXPECT_EQ(fresh.Key, "");
}

}  // namespace
}  // namespace mwtest
