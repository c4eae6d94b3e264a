// The wizard template (".pmt"): the bytes it is written as, reading it back into the model, the files the
// reader refuses and with what message, and hostile files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devicefamily/DQ57xxModel.h"
#include "support/FileText.h"
#include "support/TempFolders.h"
#include "support/wizard/WizardCatalogue.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSignalMapper.h"
#include "wizard/CZoneSpec.h"
#include "WizardFileFixtures.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

using TemplateKeys = std::map<std::string, std::string>;  // placeholder such as "{MIC1}" -> the record's Key

// The spec's key isn't passed in: the callers read it with Key() afterwards and use it as list
// key, complement key and placeholder text. Fields not set here keep the spec's defaults, so a
// test sets by hand whatever else it needs, such as MicLevel or Channel.
template <typename Spec>
std::shared_ptr<Spec> TemplateSignal(const std::string& name, std::int32_t sig, std::int32_t cls, std::int16_t gain) {
    auto spec = std::make_shared<Spec>();
    spec->Name = name;
    spec->sig = sig;
    spec->SignalClass = cls;
    spec->Gain = gain;
    return spec;
}

// Builds a catalogue entry for a user-defined signal type and files it under the decimal text of
// its code, the same form of key that UsedUserDefinedInputs() is later checked to return.
template <typename Spec>
std::shared_ptr<Spec> UserType(CProjectWizard::List<Spec>& list, const std::string& name, std::int32_t sig,
                               std::int32_t cls, const std::string& label, const std::string& group,
                               const std::string& category, const std::string& description, std::int16_t gain) {
    auto type = TemplateSignal<Spec>(name, sig, cls, gain);
    type->DefaultLabel = label;
    type->GroupName = group;
    type->CategoryName = category;
    type->Description = description;
    // Class 3 is the class the codec types carry here. Its input and output halves point at each
    // other, so only these types are marked as having a complement.
    type->HasComplement = cls == 3;
    list.Add(type, std::to_string(sig));
    return type;
}

// A room with two microphones, a user line input, a user codec, a user amplifier and a recorder on one
// DQ5712, two zones and their crosspoint table; the wizard's catalogues as a new model holds them.
TemplateKeys BuildZonedDesign(CProjectWizard& wizard) {
    FillWizardCatalogue(wizard);
    UserType(wizard.UserDefinedInputList, "Lectern feed", 0x20009C41, 4, "Lectern", "User Line Input", "Program Audio",
             "Feed from the lectern", 6);
    // The codec type is added to both lists under one code, once with gain 3 and once with gain
    // -6. The writer turns the two entries into a single codec line carrying both an input gain
    // and an output gain.
    UserType(wizard.UserDefinedInputList, "Room codec", 0x20009C42, 3, "Codec", "Video Codec, Mono", "Video Codec", "", 3);
    UserType(wizard.UserDefinedOutputList, "Room codec", 0x20009C42, 3, "Codec", "Video Codec, Mono", "Video Codec", "", -6);
    UserType(wizard.UserDefinedOutputList, "Ceiling amp", 0x20009C43, 7, "Amp", "User Audio Amplifier, Mono",
             "Audio Amplifier Channel", "", -2);

    // The catalogue code 2000 isn't what the file stores: the expected line for this microphone
    // has sig 3, and the one for Mic 2, code 2001, has sig 2. User codes and the recorder's 9 are
    // written as they stand.
    auto mic1 = TemplateSignal<CInputSpec>("Mic 1", 2000, 1, 5);
    // The two flags give their attributes to this microphone's line only. Mic 2 leaves them unset,
    // and its expected line has neither attribute, so the pair shows that unset flags are omitted
    // and not written as 0.
    mic1->MicLevel = true;
    mic1->PhantomPower = true;
    auto mic2 = TemplateSignal<CInputSpec>("Mic 2", 2001, 1, 0);
    auto lectern = TemplateSignal<CInputSpec>("Lectern feed", 0x20009C41, 4, 6);
    auto codecIn = TemplateSignal<CInputSpec>("Room codec", 0x20009C42, 3, 3);
    auto amp = TemplateSignal<COutputSpec>("Amp 1", 0x20009C43, 7, -2);
    auto codecOut = TemplateSignal<COutputSpec>("Room codec", 0x20009C42, 3, -6);
    auto recorder = TemplateSignal<COutputSpec>("Recorder", 9, 4, 0);
    // Each half of the codec holds the key of the other. Both links have to be set before saving,
    // as the expected input and output lines each name their partner.
    codecIn->complementKey = codecOut->Key();
    codecOut->complementKey = codecIn->Key();
    // The order of adding is the order of the lines in the file and of the names in
    // ModelSummary(), so a change here must be carried over to ZonedDesignLines() and
    // kDesignBefore.
    for (const auto& input : {mic1, mic2, lectern, codecIn}) wizard.UserInputList.Add(input, input->Key());
    for (const auto& output : {amp, codecOut, recorder}) wizard.UserOutputList.Add(output, output->Key());

    // Two inputs and two outputs are placed, while line input B and line output A stay free. The
    // free channels are still written, as connections with an empty key, and must read back as
    // free slots.
    auto device = WizardCatalogueDevice(DQ57xxModel::DQ5712);
    device->AddInput(mic1, "1");
    device->AddInput(lectern, "A");
    device->AddOutput(recorder, "1");
    device->AddOutput(amp, "B");
    // The names repeat the channels the signals were just added to and become the mapped-signal
    // attribute. Mic 2 and the codec are on no device, so theirs stays empty in the file.
    mic1->MappedSignalName = "1";
    lectern->MappedSignalName = "A";
    recorder->MappedSignalName = "1";
    amp->MappedSignalName = "B";
    wizard.UserDeviceList.Add(device, device->Key());

    auto stage = std::make_shared<CZoneSpec>();
    stage->Name = "Stage";
    stage->AddMicrophone(mic1);
    stage->AddMicrophone(mic2);
    stage->AddAmplifier(amp);
    // Hall has neither microphones nor amplifiers, so its element is written with no inner
    // sections, in contrast to Stage, which has both.
    auto hall = std::make_shared<CZoneSpec>();
    hall->Name = "Hall";
    wizard.UserZoneList.Add(stage, stage->Key());
    wizard.UserZoneList.Add(hall, hall->Key());
    // Adds one row to the crosspoint table with a single column, always the Stage zone. The row's
    // list key equals its Key field and the same holds for the crosspoint, which is what lets the
    // reading tests look both up by zone key.
    const auto row = [&](const std::shared_ptr<CZoneSpec>& zone, bool enabled, bool mute, std::int16_t gain) {
        auto zoneRow = std::make_shared<CZoneRow>();
        zoneRow->Key = zone->Key();
        auto crosspoint = std::make_shared<CZoneCrosspoint>();
        crosspoint->Key = stage->Key();
        crosspoint->Enabled = enabled;
        crosspoint->Mute = mute;
        crosspoint->Gain = gain;
        zoneRow->Collection().Add(crosspoint, crosspoint->Key);
        wizard.ZoneCrosspoints().Add(zoneRow, zoneRow->Key);
    };
    // The two rows carry opposite flags and different gains, so exchanged flags or rows would show
    // up in the comparison. The gain of -100 is also the lowest a crosspoint may have when read.
    row(stage, false, true, -100);
    row(hall, true, false, -30);

    // These values differ from the 0 that a new wizard writes, so a lost choice is noticed.
    // DeviceConnections alone is left at its default, which gives the leading "1 0 1 1 1 1" of the
    // model summary.
    wizard.DeviceSelection = 1;
    wizard.SearchType = 1;
    wizard.SetMappingType(1);
    wizard.ZoneSelection = 1;
    wizard.RoutingStyleCode = 1;
    // The expected texts are fixed while the keys come from the objects just made, so the tests
    // write placeholders and this map ties the two together. LaidOut() uses it from placeholder to
    // key, ModelSummary() the other way round.
    return {{"{MIC1}", mic1->Key()},       {"{MIC2}", mic2->Key()},         {"{LECTERN}", lectern->Key()},
            {"{CODECIN}", codecIn->Key()}, {"{CODECOUT}", codecOut->Key()}, {"{AMP1}", amp->Key()},
            {"{RECORDER}", recorder->Key()}, {"{ZONE1}", stage->Key()},     {"{ZONE2}", hall->Key()}};
}

// A file of lines, each given with its tabs, joined by CR LF as the writer lays them out.
struct TemplateLine {
    // Depth in the tree, from 0 for the root element to 4 for a connection inside a device channel
    // group. LaidOut() turns it into that many tab characters.
    int tabs;
    std::string text;
};

// Joins the lines first and fills in the keys afterwards. A depth of 1 with the params tag becomes
// one tab, the tag and CR LF, and the last line gets its CR LF too, because the file is compared
// byte for byte.
std::string LaidOut(const std::vector<TemplateLine>& lines, const TemplateKeys& keys) {
    std::string out;
    for (const TemplateLine& line : lines) out += std::string(static_cast<std::size_t>(line.tabs), '\t') + line.text + "\r\n";
    // One placeholder may stand in several lines: {MIC1} is in the input list, in the device's
    // channel and in the zone. The search restarts from the beginning after each replacement, so a
    // key must not contain its own placeholder or the loop would not end.
    for (const auto& [placeholder, key] : keys)
        for (auto at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder))
            out.replace(at, placeholder.size(), key);
    return out;
}

// Written by hand from the file's description: params, the three lists, the device with its channels, the
// zones, the crosspoint table and the user types the design uses.
std::vector<TemplateLine> ZonedDesignLines(const std::string& lectern, const std::string& codec, const std::string& amp) {
    // The piece that joins a code to its class in the signal lines below. The codes themselves are
    // parameters because a design that is read back gets new ones: the first save has 536910913 to
    // 536910915, the save after reading the three that follow.
    const std::string signal = R"(" sigclass=")";
    return {
        {0, R"(<wizard xmlns="urn:pmt-schema.xdr" version="3.0.2">)"},
        {1, "<params>"},
        {2, R"(<param name="DeviceSelection" value="1"/>)"},
        {2, R"(<param name="DeviceConnections" value="0"/>)"},
        {2, R"(<param name="SearchType" value="1"/>)"},
        {2, R"(<param name="MappingType" value="1"/>)"},
        {2, R"(<param name="ZoneSelType" value="1"/>)"},
        {2, R"(<param name="RoutingStyle" value="1"/>)"},
        {1, "</params>"},
        {1, "<inputs>"},
        {2, R"(<input name="Mic 1" sig="3" sigclass="1" channel="0" key="{MIC1}" complement-key="" stereo-key="" )"
            R"(mapped-signal="1" gain="5" mic-level="1" phantom-power="1"/>)"},
        {2, R"(<input name="Mic 2" sig="2" sigclass="1" channel="0" key="{MIC2}" complement-key="" stereo-key="" )"
            R"(mapped-signal="" gain="0"/>)"},
        {2, R"(<input name="Lectern feed" sig=")" + lectern + signal +
                R"(4" channel="0" key="{LECTERN}" complement-key="" stereo-key="" mapped-signal="A" gain="6"/>)"},
        {2, R"(<input name="Room codec" sig=")" + codec + signal +
                R"(3" channel="0" key="{CODECIN}" complement-key="{CODECOUT}" stereo-key="" mapped-signal="" gain="3"/>)"},
        {1, "</inputs>"},
        {1, "<outputs>"},
        {2, R"(<output name="Amp 1" sig=")" + amp + signal +
                R"(7" channel="0" key="{AMP1}" complement-key="" stereo-key="" mapped-signal="B" gain="-2"/>)"},
        {2, R"(<output name="Room codec" sig=")" + codec + signal +
                R"(3" channel="0" key="{CODECOUT}" complement-key="{CODECIN}" stereo-key="" mapped-signal="" gain="-6"/>)"},
        {2, R"(<output name="Recorder" sig="9" sigclass="4" channel="0" key="{RECORDER}" complement-key="" )"
            R"(stereo-key="" mapped-signal="1" gain="0"/>)"},
        {1, "</outputs>"},
        {1, "<devices>"},
        {2, R"(<device name="DQ5712" address="Q00">)"},
        {3, "<mic-inputs>"},
        {4, R"(<connection name="1" key="{MIC1}"/>)"},
        {3, "</mic-inputs>"},
        {3, "<line-inputs>"},
        {4, R"(<connection name="A" key="{LECTERN}"/>)"},
        {4, R"(<connection name="B" key=""/>)"},
        {3, "</line-inputs>"},
        {3, "<line-outputs>"},
        {4, R"(<connection name="1" key="{RECORDER}"/>)"},
        {4, R"(<connection name="A" key=""/>)"},
        {4, R"(<connection name="B" key="{AMP1}"/>)"},
        {3, "</line-outputs>"},
        {2, "</device>"},
        {1, "</devices>"},
        {1, "<zones>"},
        {2, R"(<zone name="Stage" key="{ZONE1}">)"},
        {3, "<microphones>"},
        {4, R"(<microphone key="{MIC1}"/>)"},
        {4, R"(<microphone key="{MIC2}"/>)"},
        {3, "</microphones>"},
        {3, "<amplifiers>"},
        {4, R"(<amplifier key="{AMP1}"/>)"},
        {3, "</amplifiers>"},
        {2, "</zone>"},
        {2, R"(<zone name="Hall" key="{ZONE2}">)"},
        {2, "</zone>"},
        {1, "</zones>"},
        {1, "<zone-xpoints>"},
        {2, R"(<zone-row key="{ZONE1}">)"},
        {3, R"(<zone-xpoint key="{ZONE1}" enabled="0" mute="1" gain="-100"/>)"},
        {2, "</zone-row>"},
        {2, R"(<zone-row key="{ZONE2}">)"},
        {3, R"(<zone-xpoint key="{ZONE1}" enabled="1" mute="0" gain="-30"/>)"},
        {2, "</zone-row>"},
        {1, "</zone-xpoints>"},
        {1, R"(<usersig:wizard-signals xmlns:usersig="urn:sig-schema.xdr">)"},
        {2, R"(<usersig:signal name="Lectern feed" class="line-in" sig=")" + lectern +
                R"(" default-label="Lectern" group-name="User Line Input" category-name="Program Audio" )"
                R"(description="Feed from the lectern" input-gain="6"/>)"},
        {2, R"(<usersig:signal name="Room codec" class="codec" sig=")" + codec +
                R"(" default-label="Codec" group-name="Video Codec, Mono" category-name="Video Codec" description="" )"
                R"(input-gain="3" output-gain="-6"/>)"},
        {2, R"(<usersig:signal name="Ceiling amp" class="external-amplifier" sig=")" + amp +
                R"(" default-label="Amp" group-name="User Audio Amplifier, Mono" category-name="Audio Amplifier Channel" )"
                R"(description="" output-gain="-2"/>)"},
        {1, "</usersig:wizard-signals>"},
        {0, "</wizard>"},
    };
}

// Tests that save more than once either reuse the default name, which replaces the earlier file,
// or pass a name of their own to keep both.
fs::path TemplatePath(const std::string& name = "design.pmt") { return Folders().Root() / name; }

// xmllint accepts the template, and its signal section saved alone passes the library's schema.
void ExpectTemplateSchemasAccept(const fs::path& file) {
    const ProcessResult lint = XmllintAgainst("pmt-schema.xsd", file);
    // A failed expectation prints what xmllint said and doesn't stop the function, so the result
    // for the signal section is reported as well.
    EXPECT_EQ(lint.ExitStatus, 0) << lint.Output;
    const std::string text = ReadWholeFile(file);
    // The section is looked up by its prefixed tag. A design that uses no user types has no such
    // section, and then the check of the whole template is all there is to do.
    const auto start = text.find("<usersig:wizard-signals");
    if (start == std::string::npos) return;
    const std::string end = "</usersig:wizard-signals>";
    const fs::path section = file.parent_path() / (file.stem().string() + "-signals.xml");
    // The cut runs from the opening tag through the end of the closing tag. The piece can stand as
    // a document of its own because the usersig prefix is declared on that very opening tag and
    // not on the template's root.
    WriteWizardFile(section, text.substr(start, text.find(end) + end.size() - start));
    const ProcessResult signalLint = XmllintAgainst("sig-schema.xsd", section);
    EXPECT_EQ(signalLint.ExitStatus, 0) << signalLint.Output;
}

TEST(TemplateFile, ADesignWithZonesAndUserTypesIsWrittenAsLaidOut) {
    CProjectWizard wizard;
    const TemplateKeys keys = BuildZonedDesign(wizard);
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    // The three decimal codes are 0x20009C41 to 0x20009C43 as BuildZonedDesign() assigned them.
    // The comparison covers tabs, line ends, attribute order and section order, so any change to
    // the writer's layout fails here first.
    EXPECT_EQ(ReadWholeFile(TemplatePath()), LaidOut(ZonedDesignLines("536910913", "536910914", "536910915"), keys));
    ExpectTemplateSchemasAccept(TemplatePath());
}

TEST(TemplateFile, WithoutZonesFourParamsAndEmptyListsAsEmptySections) {
    CProjectWizard wizard;
    FillWizardCatalogue(wizard);
    // A negative choice is written as it is. The reading side has its own range checks, but this
    // test doesn't read the file back.
    wizard.DeviceConnections = -1;
    wizard.ZoneSelection = 1;  // not written without zones
    wizard.RoutingStyleCode = 1;
    // A zone is in the list while the mapping type is still 0. The expected text has no zone
    // sections, so the mapping type decides whether they are written, not whether zones exist.
    auto zone = std::make_shared<CZoneSpec>();
    wizard.UserZoneList.Add(zone, zone->Key());
    // The extra high bit matters: 0x40000009 is expected in the file as sig 10, whereas the plain
    // 9 of the zoned design's recorder is written as 9.
    auto recorder = TemplateSignal<COutputSpec>("Recorder", 0x40000009, 4, -12);
    // The only signal in these tests with a channel other than 0, so it alone shows that the
    // channel attribute follows the field.
    recorder->Channel = 1;
    wizard.UserOutputList.Add(recorder, recorder->Key());
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    const std::vector<TemplateLine> lines = {
        {0, R"(<wizard xmlns="urn:pmt-schema.xdr" version="3.0.2">)"},
        {1, "<params>"},
        {2, R"(<param name="DeviceSelection" value="0"/>)"},
        {2, R"(<param name="DeviceConnections" value="-1"/>)"},
        {2, R"(<param name="SearchType" value="0"/>)"},
        {2, R"(<param name="MappingType" value="0"/>)"},
        {1, "</params>"},
        {1, "<inputs>"},
        {1, "</inputs>"},
        {1, "<outputs>"},
        {2, R"(<output name="Recorder" sig="10" sigclass="4" channel="1" key="{REC}" complement-key="" stereo-key="" )"
            R"(mapped-signal="" gain="-12"/>)"},
        {1, "</outputs>"},
        {1, "<devices>"},
        {1, "</devices>"},
        {0, "</wizard>"},
    };
    // No usersig section is expected either, as the recorder is not of a user-defined type. The
    // empty input and device lists still give an opening and a closing tag each.
    EXPECT_EQ(ReadWholeFile(TemplatePath()), LaidOut(lines, {{"{REC}", recorder->Key()}}));
    ExpectTemplateSchemasAccept(TemplatePath());

    // With zones but none defined: both zone sections, empty.
    wizard.SetMappingType(1);
    // The zone added above must go, otherwise the zones section would hold it and the empty
    // sections looked for below wouldn't appear.
    wizard.UserZoneList.Clear();
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    const std::string text = ReadWholeFile(TemplatePath());
    // The text searched for runs on to the closing root tag, so besides the two empty sections it
    // also pins that nothing comes after them.
    EXPECT_NE(text.find("\t<zones>\r\n\t</zones>\r\n\t<zone-xpoints>\r\n\t</zone-xpoints>\r\n</wizard>\r\n"),
              std::string::npos)
        << text;
    ExpectTemplateSchemasAccept(TemplatePath());
}

// A saved design comes back whole: the same keys, the slots bound to the very signals read, devices under
// new keys with the catalogue's texts, the user types under new codes, and the routing answer cleared.
TEST(TemplateFile, WrittenAndReadBackIntoTheModel) {
    CProjectWizard wizard;
    const TemplateKeys keys = BuildZonedDesign(wizard);
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    // Taken before the read, since the read replaces the device and the old key is needed to show
    // that the new one differs.
    const std::string oldDeviceKey = wizard.UserDeviceList.Item(1)->Key();
    // This answer and the mapping type are changed after saving, so the checks below can tell what
    // the read did: the type must come back from the file as 1, while the answer, which isn't in
    // the file, must be cleared to 0.
    wizard.ZoneMappingOptions = 2;
    wizard.SetMappingType(0);
    auto& inputs = wizard.UserInputList;  // the model's lists stay the same objects

    // A starting text the reader wouldn't produce. A successful read must leave the caller's
    // message alone, so it has to be there unchanged afterwards.
    std::string message = "before";
    ASSERT_TRUE(wizard.ReadFromFile(TemplatePath().string(), message)) << message;
    EXPECT_EQ(message, "before");
    // Code that took a reference to a list before the read goes on working, because the read
    // refills the list and doesn't put another in its place.
    EXPECT_EQ(&inputs, &wizard.UserInputList);
    // The file does say RoutingStyle 1, yet the model ends up with 0: the reader accepts the value
    // but the style has to be chosen again.
    EXPECT_EQ(wizard.RoutingStyleCode, 0);
    EXPECT_EQ(wizard.ZoneMappingOptions, 0);
    EXPECT_EQ(wizard.MappingType(), 1);
    // The read type also chooses the mapper the design is mapped with.
    EXPECT_NE(dynamic_cast<CZoneSignalMapper*>(wizard.SignalMapper().get()), nullptr);
    EXPECT_EQ(wizard.ZoneSelection, 1);
    // Although all user codes changed during the read, the table of translations is left empty
    // once it is over.
    EXPECT_EQ(wizard.SigRemapList.Count(), 0);

    // The wizard held user codes up to 0x20009C43, so the template's three types get the next three.
    const std::int32_t lectern = 0x20009C44, codec = 0x20009C45, amp = 0x20009C46;
    // Collects name and code of the user types in list order. The old types are gone from both
    // lists, and the codec has one common code in the two, which is why four entries use up only
    // three new codes.
    std::string types;
    for (const auto& t : wizard.UserDefinedInputList.Items()) types += "in " + t->Name + " " + std::to_string(t->sig) + ", ";
    for (const auto& t : wizard.UserDefinedOutputList.Items()) types += "out " + t->Name + " " + std::to_string(t->sig) + ", ";
    EXPECT_EQ(types, "in Lectern feed " + std::to_string(lectern) + ", in Room codec " + std::to_string(codec) +
                         ", out Room codec " + std::to_string(codec) + ", out Ceiling amp " + std::to_string(amp) + ", ");

    // The counts stop the test if they are wrong, since the look-ups that follow assume the
    // entries exist.
    ASSERT_EQ(wizard.UserInputList.Count(), 4);
    ASSERT_EQ(wizard.UserOutputList.Count(), 3);
    for (const char* placeholder : {"{MIC1}", "{MIC2}", "{LECTERN}", "{CODECIN}"})
        EXPECT_TRUE(wizard.UserInputList.Contains(keys.at(placeholder))) << placeholder;
    // This object is used again below for the device slot and the zone. Those comparisons are of
    // shared pointers, so an equal copy in a slot would fail them.
    const auto& mic1 = wizard.UserInputList.Item(keys.at("{MIC1}"));
    EXPECT_EQ(mic1->Name, "Mic 1");
    EXPECT_TRUE(mic1->MicLevel);
    // Texts the file does not carry come from the catalogue type.
    EXPECT_EQ(mic1->CategoryName, "Category 2000");
    EXPECT_EQ(mic1->Description, "Type 2000");
    const auto& lecternSignal = wizard.UserInputList.Item(keys.at("{LECTERN}"));
    // The signal was saved with the old code 0x20009C41 and must now carry the type's new one.
    // Signals and types have to be renumbered together, or a signal would refer to a type that
    // isn't in the list.
    EXPECT_EQ(lecternSignal->sig, lectern);
    EXPECT_EQ(lecternSignal->Description, "Feed from the lectern");
    EXPECT_EQ(wizard.UserOutputList.Item(keys.at("{AMP1}"))->sig, amp);
    // Complement keys name signals, and signal keys are kept by the read, so the link between the
    // codec's halves holds without any translation.
    EXPECT_EQ(wizard.UserOutputList.Item(keys.at("{CODECOUT}"))->complementKey, keys.at("{CODECIN}"));

    ASSERT_EQ(wizard.UserDeviceList.Count(), 1);
    const auto& device = wizard.UserDeviceList.Item(1);
    EXPECT_NE(device->Key(), oldDeviceKey);
    // The list has to file the device under the same new key the device reports, otherwise a
    // look-up by Key() would miss it.
    EXPECT_EQ(wizard.UserDeviceList.KeyAt(1), device->Key());
    EXPECT_EQ(device->Description, "A single input echo canceller.");
    // Positions in these lists count from 1. The fourth entry of the catalogue's device list is
    // the one whose detail text this DQ5712 must have received.
    EXPECT_EQ(device->DescriptionDetail, wizard.AddDeviceList.Item(4)->DescriptionDetail);
    EXPECT_EQ(device->FindInputSpec("1"), mic1);
    EXPECT_EQ(device->FindInputSpec("A"), lecternSignal);
    EXPECT_EQ(device->FindOutputSpec("B"), wizard.UserOutputList.Item(keys.at("{AMP1}")));
    // The connection with the empty key in the file comes back as an existing but free channel,
    // not as a missing one.
    EXPECT_TRUE(device->LineInputs().Item("B")->IsFree());

    ASSERT_EQ(wizard.UserZoneList.Count(), 2);
    const auto& stage = wizard.UserZoneList.Item(keys.at("{ZONE1}"));
    EXPECT_EQ(stage->Name, "Stage");
    // Zone members are the signals read from the lists, in the order of the file. An edit to the
    // microphone through the list is therefore seen through the zone too.
    EXPECT_EQ(stage->Microphones().Item(1), mic1);
    EXPECT_EQ(stage->Microphones().Item(2), wizard.UserInputList.Item(keys.at("{MIC2}")));
    EXPECT_EQ(stage->Amplifiers().Item(1), wizard.UserOutputList.Item(keys.at("{AMP1}")));
    EXPECT_EQ(wizard.UserZoneList.KeyAt(2), keys.at("{ZONE2}"));
    // The first key picks the row, Hall, and the second the column, Stage. This is the row saved
    // as enabled, unmuted and -30.
    const auto& crosspoint = wizard.ZoneCrosspoints().Item(keys.at("{ZONE2}"))->Collection().Item(keys.at("{ZONE1}"));
    EXPECT_TRUE(crosspoint->Enabled);
    EXPECT_FALSE(crosspoint->Mute);
    EXPECT_EQ(crosspoint->Gain, -30);

    // Saved again it is the same file, with the new codes.
    wizard.RoutingStyleCode = 1;
    // The routing style had to be set to 1 again just before this, because the read cleared it and
    // the expected text contains the value 1. The separate name leaves the first file as it was.
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath("again.pmt").string()));
    // The original keys are still valid here, since signals and zones kept theirs. The device's
    // new key doesn't matter, as the file identifies a device by name and address only.
    EXPECT_EQ(ReadWholeFile(TemplatePath("again.pmt")),
              LaidOut(ZonedDesignLines(std::to_string(lectern), std::to_string(codec), std::to_string(amp)), keys));
    ExpectTemplateSchemasAccept(TemplatePath("again.pmt"));
}

// A codec input type whose output half a later line output of the same name replaced: the design that uses
// it must still save, without the output gain it no longer has.
TEST(TemplateFile, ACodecWithoutItsOutputTypeStillSaves) {
    fs::create_directories(Folders().AppData());
    // Both entries are named X. The codec is read first and gives an input and an output type,
    // then the line output takes the place of the codec's output half, so the codec's gain of -4
    // has no type left to hold it.
    WriteWizardFile(Folders().AppData() / "usersigs.xml",
                    "<wizard-signals><signal name=\"X\" class=\"codec\" output-gain=\"-4\"/>"
                    "<signal name=\"X\" class=\"line-out\"/></wizard-signals>");
    CProjectWizard wizard;
    FillWizardCatalogue(wizard);
    std::string message;
    ASSERT_TRUE(wizard.ReadUserDefinedSignals(message)) << message;
    // One entry and not two: this confirms the replacement took place, without which the test
    // would be saving an ordinary codec.
    ASSERT_EQ(wizard.UserDefinedOutputList.Count(), 1);
    // The design gets a copy of the type, as the catalogue entry itself stays in its list. The
    // copy keeps the type's code, by which the writer finds the type to save.
    auto codec = wizard.UserDefinedInputList.Item(1)->Copy();
    wizard.UserInputList.Add(codec, codec->Key());
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    const std::string text = ReadWholeFile(TemplatePath());
    // The entry is still written as a codec, with code 536910913, which is 0x20009C41. It has an
    // input gain of 0, no output-gain attribute, and the name X as default label because the
    // library gave no label.
    EXPECT_NE(text.find(R"(<usersig:signal name="X" class="codec" sig="536910913" default-label="X" )"
                        R"(group-name="Video Codec, Mono" category-name="Video Codec" description="" input-gain="0"/>)"),
              std::string::npos)
        << text;
    ExpectTemplateSchemasAccept(TemplatePath());
}

// The functions under test go through the design's signals and collect the user types behind them,
// each type once. The template's signal section depends on this, as it should hold the types in
// use and not the whole catalogue.
TEST(TemplateFile, TheUserTypesADesignUses) {
    CProjectWizard wizard;
    // With nothing in the design or the catalogue the answer is false and both lists are empty.
    EXPECT_FALSE(wizard.UsedUserDefinedSignals());
    EXPECT_EQ(wizard.UsedUserDefinedInputs().Count(), 0);
    EXPECT_EQ(wizard.UsedUserDefinedOutputs().Count(), 0);

    UserType(wizard.UserDefinedInputList, "A", 0x20009C41, 4, "", "", "", "", 0);
    // Unlike the others, this code has the 0x40000000 bit set as well. It must still count as a
    // user type and be found under its full value.
    UserType(wizard.UserDefinedInputList, "B", 0x60009C42, 4, "", "", "", "", 0);
    UserType(wizard.UserDefinedOutputList, "C", 0x20009C43, 7, "", "", "", "", 0);
    // Each call makes a new input with its own key, so several inputs of the same type can be in
    // the design at once.
    const auto add = [&](std::int32_t sig) {
        auto input = TemplateSignal<CInputSpec>("x", sig, 4, 0);
        wizard.UserInputList.Add(input, input->Key());
    };
    auto amp = TemplateSignal<COutputSpec>("amp", 0x20009C43, 7, 0);
    wizard.UserOutputList.Add(amp, amp->Key());
    EXPECT_TRUE(wizard.UsedUserDefinedSignals());  // an output alone is enough
    // Six inputs of three types. The code 2000 is no user type and is passed over, and the repeats
    // are dropped, which leaves B and then A: the order of first use, although the catalogue lists
    // A before B.
    for (const std::int32_t sig : {2000, 0x60009C42, 0x20009C41, 0x60009C42, 0x20009C41, 0x20009C41}) add(sig);
    const auto used = wizard.UsedUserDefinedInputs();
    ASSERT_EQ(used.Count(), 2);
    EXPECT_EQ(used.KeyAt(1), std::to_string(0x60009C42));
    EXPECT_EQ(used.Item(1), wizard.UserDefinedInputList.Item(2));  // the catalogue's own entry
    EXPECT_EQ(used.KeyAt(2), std::to_string(0x20009C41));
    EXPECT_EQ(wizard.UsedUserDefinedOutputs().Count(), 1);
}

}  // namespace
}  // namespace mwtest

namespace mwtest {
namespace {

// The model as the reading tests compare it: choices, names in every list, the crosspoint table, the user
// types and the translations; keys of the design shown by their placeholders.
std::string ModelSummary(const CProjectWizard& wizard, const TemplateKeys& keys) {
    // Turns a key back into its placeholder so that the expected texts can be constants. A key
    // that isn't from the design is shown as it is, which is how a row read from a test file
    // appears as plain R.
    const auto key = [&](const std::string& k) {
        for (const auto& [placeholder, value] : keys)
            if (value == k) return placeholder;
        return k;
    };
    // The six numbers are device selection, device connections, search type, mapping type, zone
    // selection and routing style, in that order. The expected strings rely on these positions.
    std::string out = "params " + std::to_string(wizard.DeviceSelection) + " " +
                      std::to_string(wizard.DeviceConnections) + " " + std::to_string(wizard.SearchType) + " " +
                      std::to_string(wizard.MappingType()) + " " + std::to_string(wizard.ZoneSelection) + " " +
                      std::to_string(wizard.RoutingStyleCode) + ";";
    // Every name is followed by a comma, so an empty list shows as the bare label with its colon.
    // Tests can thus tell an emptied list from one that was kept.
    const auto names = [&](const char* label, const auto& list) {
        out += std::string(" ") + label + ":";
        for (const auto& item : list.Items()) out += item->Name + ",";
    };
    names("in", wizard.UserInputList);
    names("out", wizard.UserOutputList);
    out += " dev:";
    for (const auto& device : wizard.UserDeviceList.Items()) out += device->Name + "@" + device->Address() + ",";
    names("zones", wizard.UserZoneList);
    out += " xp:";
    // The cast gives access to the table from a const wizard. The loop below only reads it, and it
    // has to stay that way, because the summary is taken before and after a read to show that
    // nothing changed.
    auto& table = const_cast<CProjectWizard&>(wizard).ZoneCrosspoints();
    for (const auto& row : table.Items()) {
        out += key(row->Key) + "[";
        // A crosspoint is its key, e or a dash for enabled, m or a dash for mute, then the gain.
        // Disabled, muted and -100 gives "-m -100", and enabled, unmuted and -30 gives "e- -30".
        for (const auto& c : row->Collection().Items())
            out += key(c->Key) + (c->Enabled ? " e" : " -") + (c->Mute ? "m " : "- ") + std::to_string(c->Gain) + ",";
        out += "]";
    }
    names("udi", wizard.UserDefinedInputList);
    names("udo", wizard.UserDefinedOutputList);
    out += " remap:" + std::to_string(wizard.SigRemapList.Count());
    return out;
}

std::string WizardTemplate(const std::string& body, const std::string& root = "wizard version=\"3.0.2\"") {
    return "<" + root + ">\n" + body + "\n</" + root.substr(0, root.find(' ')) + ">\n";
}

// What ModelSummary() gives for BuildZonedDesign() before any read. It differs from the next
// constant only in the sixth number, the routing style, which a successful read sets to 0 and a
// refused one leaves at 1.
constexpr const char* kDesignBefore =
    "params 1 0 1 1 1 1; in:Mic 1,Mic 2,Lectern feed,Room codec, out:Amp 1,Room codec,Recorder, dev:DQ5712@Q00, "
    "zones:Stage,Hall, xp:{ZONE1}[{ZONE1} -m -100,]{ZONE2}[{ZONE1} e- -30,] udi:Lectern feed,Room codec, "
    "udo:Room codec,Ceiling amp, remap:0";
// The same after a read that changed nothing but clears the routing style.
constexpr const char* kDesignAfterEmptyRead =
    "params 1 0 1 1 1 0; in:Mic 1,Mic 2,Lectern feed,Room codec, out:Amp 1,Room codec,Recorder, dev:DQ5712@Q00, "
    "zones:Stage,Hall, xp:{ZONE1}[{ZONE1} -m -100,]{ZONE2}[{ZONE1} e- -30,] udi:Lectern feed,Room codec, "
    "udo:Room codec,Ceiling amp, remap:0";

TEST(TemplateFile, ReadingFilesIntoADesign) {
    const std::string file = TemplatePath("read.pmt").string();
    // This folder is not created, so looking for the schema in it must fail. The other folder gets
    // a schema file whose only element is never closed.
    const std::string emptyFolder = (Folders().Root() / "no-schema").string();
    const std::string brokenFolder = (Folders().Root() / "broken-schema").string();
    WriteWizardFile(fs::path(brokenFolder) / "pmt-schema.xsd", "<xs:schema xmlns:xs=\"x\">");
    // The common start of the messages for files that parse but are refused for their content. A
    // bare carriage return separates the path from the reason.
    const std::string failure = "Error reading template file: " + file + "\r";
    const std::string notATemplate = failure + "The file is not a wizard template.";
    // One row of the table below. The rows are independent, since each is run with a new wizard
    // holding the zoned design.
    struct Case {
        const char* what;
        std::string text;  // "" : no file
        // Folder in which the reader is to look for its schema, or "" to leave the usual one in
        // force.
        std::string programFolder;
        bool result;
        std::string message;  // the whole message, or its start when it ends in "..."
        std::string model;    // "" : as it was before the read
    };
    // Accepted files expect the message "before", that is, untouched; refused ones must leave the
    // whole model as it was, even when the error lies behind sections already read. Sections a
    // file lacks keep the model's content. Of two equal params the last counts, with blanks around
    // it ignored, but of two equal sections only the first is used. Keys that differ in case, Z1
    // and z1, are the same key.
    const Case cases[] = {
        {"schema missing", WizardTemplate(""), emptyFolder, false,
         "Error loading schema file: " + emptyFolder + "/pmt-schema.xsd", ""},
        {"schema not well-formed", WizardTemplate(""), brokenFolder, false,
         "Error parsing schema file: " + brokenFolder + "/pmt-schema.xsd\r...", ""},
        {"template missing", "", "", false, "Error loading template file: " + file, ""},
        {"not well-formed", "<wizard version=\"1\">\n<params>\n</param>\n</wizard>\n", "", false,
         "Error parsing file at line 3, position ...", ""},
        {"root of another name", WizardTemplate("", "Wizard version=\"1\""), "", false, notATemplate, ""},
        {"no version", WizardTemplate("", "wizard"), "", false, notATemplate, ""},
        {"version empty", WizardTemplate("", "wizard version=\"\""), "", true, "before", kDesignAfterEmptyRead},
        {"version of another program", WizardTemplate("", "wizard version=\"9.9\""), "", true, "before",
         kDesignAfterEmptyRead},
        {"params unknown, misspelt, without value, twice",
         WizardTemplate(R"(<params><param name="Bogus" value="3"/><Param name="SearchType" value="7"/>)"
                        R"(<param name="DeviceSelection"/><param name="MappingType" value="0"/><!-- a note -->)"
                        R"(<param name="DeviceConnections" value="0"/><param name="DeviceConnections" value=" 1 "/></params>)"),
         "", true, "before",
         "params 1 1 1 0 1 0; in:Mic 1,Mic 2,Lectern feed,Room codec, out:Amp 1,Room codec,Recorder, dev:DQ5712@Q00, "
         "zones:Stage,Hall, xp:{ZONE1}[{ZONE1} -m -100,]{ZONE2}[{ZONE1} e- -30,] udi:Lectern feed,Room codec, "
         "udo:Room codec,Ceiling amp, remap:0"},
        {"sections in any order, the second one never read",
         WizardTemplate(R"(<zones></zones><inputs><input name="X" sig="3" sigclass="1" key="IDX"/><!-- c --></inputs>)"
                        R"(<params><param name="SearchType" value="0"/></params>)"
                        R"(<inputs><input name="Y" sig="3" sigclass="1" key="IDY"/></inputs>)"),
         "", true, "before",
         "params 1 0 0 1 1 0; in:X, out:Amp 1,Room codec,Recorder, dev:DQ5712@Q00, zones: "
         "xp:{ZONE1}[{ZONE1} -m -100,]{ZONE2}[{ZONE1} e- -30,] udi:Lectern feed,Room codec, "
         "udo:Room codec,Ceiling amp, remap:0"},
        {"a design without zones keeps the model's zones",
         WizardTemplate(R"(<params><param name="MappingType" value="0"/></params><inputs></inputs><outputs></outputs>)"
                        R"(<devices></devices>)"),
         "", true, "before",
         "params 1 0 1 0 1 0; in: out: dev: zones:Stage,Hall, xp:{ZONE1}[{ZONE1} -m -100,]{ZONE2}[{ZONE1} e- -30,] "
         "udi:Lectern feed,Room codec, udo:Room codec,Ceiling amp, remap:0"},
        {"rows and crosspoints without key, enabled 2",
         WizardTemplate(R"(<zone-xpoints><zone-row><zone-xpoint key="A" enabled="1"/></zone-row><zone-row key="R">)"
                        R"(<zone-xpoint enabled="1"/><zone-xpoint key="B" enabled="2" mute="0"/>)"
                        R"(<zone-xpoint key="C" enabled="0" mute="7" gain="-30"/></zone-row></zone-xpoints>)"),
         "", true, "before",
         "params 1 0 1 1 1 0; in:Mic 1,Mic 2,Lectern feed,Room codec, out:Amp 1,Room codec,Recorder, dev:DQ5712@Q00, "
         "zones:Stage,Hall, xp:R[B e- 0,C -m -30,] udi:Lectern feed,Room codec, udo:Room codec,Ceiling amp, remap:0"},
        {"UTF-8 without a declaration",
         WizardTemplate("<inputs><input name=\"Caf\xC3\xA9\" sig=\"3\" sigclass=\"1\" key=\"IDC\"/></inputs>"), "",
         true, "before",
         "params 1 0 1 1 1 0; in:Caf\xE9, out:Amp 1,Room codec,Recorder, dev:DQ5712@Q00, "
         "zones:Stage,Hall, xp:{ZONE1}[{ZONE1} -m -100,]{ZONE2}[{ZONE1} e- -30,] udi:Lectern feed,Room codec, "
         "udo:Room codec,Ceiling amp, remap:0"},
        {"an encoding the declaration names",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" +
             WizardTemplate("<inputs><input name=\"Caf\xE9\" sig=\"3\" sigclass=\"1\" key=\"IDC\"/></inputs>"),
         "", true, "before",
         "params 1 0 1 1 1 0; in:Caf\xE9, out:Amp 1,Room codec,Recorder, dev:DQ5712@Q00, "
         "zones:Stage,Hall, xp:{ZONE1}[{ZONE1} -m -100,]{ZONE2}[{ZONE1} e- -30,] udi:Lectern feed,Room codec, "
         "udo:Room codec,Ceiling amp, remap:0"},
        {"a param value of letters",
         WizardTemplate("<params><param name=\"MappingType\" value=\"0\"/>\n<param name=\"DeviceSelection\" "
                        "value=\"abc\"/></params>"),
         "", false, failure + "Line 3, element \"param\", value of \"DeviceSelection\": \"abc\" is not a number.", ""},
        {"a param value too wide",
         WizardTemplate("<params>\n\n<param name=\"ZoneSelType\" value=\"40000\"/></params>"), "", false,
         failure + "Line 4, element \"param\", value of \"ZoneSelType\": \"40000\" is outside 0 to 1.", ""},
        {"a choice no page offers",
         WizardTemplate("<params><param name=\"RoutingStyle\" value=\"2\"/>\n<param name=\"MappingType\" value=\"5\"/>"
                        "</params>"),
         "", false, failure + "Line 3, element \"param\", value of \"MappingType\": \"5\" is outside 0 to 1.", ""},
        {"a microphone gain that is no number",
         WizardTemplate("<inputs><input name=\"a\" sig=\"3\" sigclass=\"1\" key=\"K\" gain=\"15\"/>\n"
                        "<input name=\"Mic\" sig=\"3\" sigclass=\"1\" key=\"M\" gain=\"loud\"/></inputs>"),
         "", false, failure + "Line 3, element \"input\", attribute \"gain\": \"loud\" is not a number.", ""},
        {"a microphone gain above its channel's",
         WizardTemplate("<inputs>\n<input name=\"Mic\" sig=\"3\" sigclass=\"1\" key=\"M\" gain=\"45\"/></inputs>"),
         "", false, failure + "Line 3, element \"input\", attribute \"gain\": \"45\" is outside 0 to 30.", ""},
        {"a signal class no signal has",
         WizardTemplate("<outputs>\n<output name=\"o\" sig=\"9\" sigclass=\"12\" key=\"O1\"/></outputs>"),
         "", false, failure + "Line 3, element \"output\", attribute \"sigclass\": \"12\" is outside 1 to 9.", ""},
        {"a crosspoint gain above the fader's",
         WizardTemplate("<zone-xpoints><zone-row key=\"R\"><zone-xpoint key=\"A\" gain=\"20\"/>\n"
                        "<zone-xpoint key=\"B\" enabled=\"1\" gain=\"50\"/></zone-row></zone-xpoints>"),
         "", false, failure + "Line 3, element \"zone-xpoint\", attribute \"gain\": \"50\" is outside -100 to 20.", ""},
        {"a crosspoint gain below the fader's",
         WizardTemplate("<zone-xpoints><zone-row key=\"R\">\n<zone-xpoint key=\"B\" gain=\"-101\"/></zone-row>"
                        "</zone-xpoints>"),
         "", false, failure + "Line 3, element \"zone-xpoint\", attribute \"gain\": \"-101\" is outside -100 to 20.", ""},
        {"a crosspoint flag that is no number",
         WizardTemplate("<zone-xpoints><zone-row key=\"R\">\n<zone-xpoint key=\"B\" mute=\"yes\"/></zone-row>"
                        "</zone-xpoints>"),
         "", false, failure + "Line 3, element \"zone-xpoint\", attribute \"mute\": \"yes\" is not true, false or a number.", ""},
        {"a model the wizard does not design with",
         WizardTemplate("<devices><device name=\"DQ5790\" address=\"F00\"/>\n<device name=\"DQ9999\" address=\"F01\"/>"
                        "</devices>"),
         "", false, failure + "Line 3, element \"device\", attribute \"name\": \"DQ9999\" is not a model the wizard "
                              "designs with.", ""},
        {"an address of another model",
         WizardTemplate("<devices>\n<device name=\"DQ5712\" address=\"F00\"/></devices>"),
         "", false, failure + "Line 3, element \"device\", attribute \"address\": \"F00\" is not an address of a "
                              "DQ5712 (Q and two digits).", ""},
        {"a device ID past the bus's",
         WizardTemplate("<devices>\n<device name=\"DQ5790\" address=\"F09\"/></devices>"),
         "", false, failure + "Line 3, element \"device\", attribute \"address\": the device ID of \"F09\" is "
                              "outside 0 to 7.", ""},
        {"a signal type with a gain its class has no channel for",
         WizardTemplate("<usersig:wizard-signals xmlns:usersig=\"urn:sig-schema.xdr\">\n"
                        "<usersig:signal name=\"New\" class=\"line-in\" input-gain=\"25\"/></usersig:wizard-signals>"),
         "", false, failure + "Line 3, element \"usersig:signal\", attribute \"input-gain\": \"25\" is outside 0 "
                              "to 20.", ""},
        {"a device channel naming a signal that was not read",
         WizardTemplate("<devices>\n<device name=\"DQ5712\" address=\"Q00\"><mic-inputs>"
                        "<connection name=\"1\" key=\"IDNOPE\"/></mic-inputs></device></devices>"),
         "", false, failure + "Line 3, element \"device\": A key names no signal read before it.", ""},
        {"a zone key given twice",
         WizardTemplate("<zones><zone name=\"a\" key=\"Z1\"/>\n<zone name=\"b\" key=\"z1\"/></zones>"), "", false,
         failure + "Line 3, element \"zone\": A key is given twice.", ""},
        {"an output gain of letters after the signal types were read",
         WizardTemplate("<usersig:wizard-signals xmlns:usersig=\"urn:sig-schema.xdr\">"
                        "<usersig:signal name=\"New\" class=\"line-out\" sig=\"536910913\"/></usersig:wizard-signals>\n"
                        "<outputs><output name=\"o\" sig=\"9\" key=\"O1\" gain=\"loud\"/></outputs>"),
         "", false, failure + "Line 3, element \"output\", attribute \"gain\": \"loud\" is not a number.", ""},
        {"an input key given twice",
         WizardTemplate("<inputs><input name=\"a\" sig=\"3\" sigclass=\"1\" key=\"K\"/>\n"
                        "<input name=\"b\" sig=\"3\" sigclass=\"1\" key=\"K\"/>"
                        "</inputs>"),
         "", false, failure + "Line 3, element \"input\": A key is given twice.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the file of the previous row. Without this the row with the missing template
        // would find the file left by the one before it.
        fs::remove_all(file);
        if (!c.text.empty()) WriteWizardFile(file, c.text);
        // Declared outside the condition so that the override lives until the end of this round
        // and covers the read. It is destroyed before the next row starts.
        std::unique_ptr<ProgramFolderOverride> program;
        if (!c.programFolder.empty()) program = std::make_unique<ProgramFolderOverride>(c.programFolder);
        CProjectWizard wizard;
        const TemplateKeys keys = BuildZonedDesign(wizard);
        // Guards the starting point: if the design or the summary changes, the test stops here and
        // doesn't report misleading differences for every row.
        ASSERT_EQ(ModelSummary(wizard, keys), kDesignBefore);
        std::string message = "before";
        EXPECT_EQ(wizard.ReadFromFile(file, message), c.result);
        const std::string ellipsis = "...";
        // Rows ending in three dots pin only the beginning, because what follows comes from the
        // XML parser. With "position ..." the text up to "position " must match and at least one
        // more character must come after it.
        if (c.message.size() > 3 && c.message.compare(c.message.size() - 3, 3, ellipsis) == 0) {
            const std::string start = c.message.substr(0, c.message.size() - 3);
            EXPECT_EQ(message.substr(0, start.size()), start) << message;
            EXPECT_GT(message.size(), start.size()) << message;
        } else {
            EXPECT_EQ(message, c.message);
        }
        // An empty expectation stands for the unchanged design, routing style included. That is
        // the check that a refused file leaves no partly read data behind.
        EXPECT_EQ(ModelSummary(wizard, keys), c.model.empty() ? kDesignBefore : c.model);
    }
}

// A listener on the loopback interface that tells whether anybody connected.
class LoopbackListener {
public:
    LoopbackListener() {
        // The socket is non-blocking because Connected() calls accept() at a moment when normally
        // nobody has connected. On a blocking socket that call would wait for ever and hang the
        // test.
        mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port was left at 0, so bind() takes any free one and getsockname() has to tell
        // which. The steps run in this order and stop at the first that fails, with the failure
        // recorded against the test.
        if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(mSocket, 4) != 0 || ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback listener";
        // The system reports the port in network byte order, while the URL needs the ordinary
        // number.
        mPort = ntohs(address.sin_port);
    }
    ~LoopbackListener() {
        if (mSocket >= 0) ::close(mSocket);
    }
    int Port() const { return mPort; }
    // A connection made before this call waits in the backlog; none there means none was made.
    bool Connected() const {
        // Takes one waiting connection off the queue, so the answer is used up by asking: a second
        // call reports the next connection, not the same one again.
        const int peer = ::accept(mSocket, nullptr, nullptr);
        if (peer < 0) return false;
        ::close(peer);
        return true;
    }

private:
    // The value -1 means there is no socket, and the destructor then has nothing to close.
    int mSocket = -1;
    int mPort = 0;
};

// Hostile templates read nothing from elsewhere: refused with a message, or loaded as the text they are.
TEST(TemplateFile, HostileFilesReadNothingFromElsewhere) {
    const fs::path secret = Folders().Root() / "secret.txt";
    const fs::path dtd = Folders().Root() / "local.dtd";
    // The marker's only purpose is to be searched for afterwards. If it turns up in a message or
    // in the model, a file other than the template was read and its content got through.
    WriteWizardFile(secret, "LEAKED-MARKER");
    // The DTD offers two ways for the marker to come in: an entity for use in an attribute, and a
    // default for the name of any input that has none. Some of the inputs below leave out the name
    // for that reason.
    WriteWizardFile(dtd, "<!ENTITY leak \"LEAKED-MARKER\"><!ATTLIST input name CDATA \"LEAKED-MARKER\">");
    // It has to exist before the cases are built, because one of them contains its port number.
    LoopbackListener listener;
    const std::string loopback = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/pmt-schema.xsd";
    // The first entity is ten letters and each of the next ten, b to k, refers ten times to the
    // one before. That makes 100 letters for b, 1000 for c and 10 to the power of 11 for k, from a
    // file of about a kilobyte.
    std::string bomb = "<!DOCTYPE wizard [<!ENTITY a \"aaaaaaaaaa\">";
    for (char level = 'b'; level <= 'k'; ++level) {
        bomb += std::string("<!ENTITY ") + level + " \"";
        // The letter before the current level is the entity referred to, so the text for b
        // consists of ten references to a.
        for (int i = 0; i < 10; ++i) bomb += std::string("&") + static_cast<char>(level - 1) + ";";
        bomb += "\">";
    }
    bomb += "]>";
    // The section is left open on purpose: the cases add an entity reference or nothing after the
    // input and then close it themselves.
    const std::string input = R"(<inputs><input name="a" sig="3" sigclass="1" key="K1"/>)";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"an external entity in content",
         "<!DOCTYPE wizard [<!ENTITY x SYSTEM \"file://" + secret.string() + "\">]>" +
             WizardTemplate(input + "&x;</inputs>")},
        {"an external entity in an attribute",
         "<!DOCTYPE wizard [<!ENTITY x SYSTEM \"file://" + secret.string() + "\">]>" +
             WizardTemplate(R"(<inputs><input name="&x;" sig="3" sigclass="1" key="K1"/></inputs>)")},
        {"a parameter entity naming a file",
         "<!DOCTYPE wizard [<!ENTITY % p SYSTEM \"file://" + dtd.string() + "\"> %p;]>" +
             WizardTemplate(R"(<inputs><input name="&leak;" sig="3" sigclass="1" key="K1"/>)"
                            R"(<input sig="3" sigclass="1" key="K2"/></inputs>)")},
        {"a DOCTYPE naming a local DTD",
         "<!DOCTYPE wizard SYSTEM \"" + dtd.string() + "\">" +
             WizardTemplate(R"(<inputs><input sig="3" sigclass="1" key="K2"/></inputs>)")},
        {"a schema location naming a file",
         WizardTemplate(input + "</inputs>", "wizard xmlns=\"urn:pmt-schema.xdr\" "
                                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                             "xsi:schemaLocation=\"urn:pmt-schema.xdr " + secret.string() +
                                                 "\" version=\"1\"")},
        {"a schema location naming a loopback URL",
         WizardTemplate(input + "</inputs>", "wizard xmlns=\"urn:pmt-schema.xdr\" "
                                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                             "xsi:schemaLocation=\"urn:pmt-schema.xdr " + loopback + "\" version=\"1\"")},
        {"an entity bomb in an attribute",
         bomb + WizardTemplate(R"(<inputs><input name="&k;" sig="3" sigclass="1" key="K1"/></inputs>)")},
        {"an entity bomb in content", bomb + WizardTemplate(input + "&k;</inputs>")},
    };
    const std::string file = TemplatePath("hostile.pmt").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWizardFile(file, c.text);
        CProjectWizard wizard;
        const TemplateKeys keys = BuildZonedDesign(wizard);
        std::string message;
        // Either outcome is allowed, as a parser may reject such a file or load it without the
        // outside content. What must hold in both cases is checked next, and the rest by outcome.
        const bool read = wizard.ReadFromFile(file, message);
        const std::string model = ModelSummary(wizard, keys);
        EXPECT_EQ(message.find("LEAKED"), std::string::npos) << message;
        EXPECT_EQ(model.find("LEAKED"), std::string::npos) << model;
        // Ten letters in a row are the content of the first entity alone, so this fails as soon as
        // even one expansion reaches the summary.
        EXPECT_EQ(model.find("aaaaaaaaaa"), std::string::npos);
        if (read) {
            EXPECT_EQ(message, "");
            for (const auto& signal : wizard.UserInputList.Items()) EXPECT_EQ(signal->Name.find("LEAK"), std::string::npos);
        } else {
            EXPECT_FALSE(message.empty());
            // A refused file must leave the design as it was, with the old routing style, just as
            // for the ordinary faulty files above.
            EXPECT_EQ(model, kDesignBefore);
        }
    }
    // Asked once after all the cases: a connection made during any of them would still be waiting
    // in the queue.
    EXPECT_FALSE(listener.Connected());
}

// What is no file, or too large a one, is refused before a byte is read, with the parse message.
TEST(TemplateFile, RefusesWhatIsNoFileAndWhatIsTooLarge) {
    const fs::path file = TemplatePath("odd.pmt");
    struct Case {
        const char* what;
        // Creates the odd thing at the given path. A plain function pointer is enough since the
        // lambdas capture nothing.
        void (*make)(const fs::path&);
    };
    // Opening the FIFO in the ordinary way would wait for a writer that doesn't come, and
    // /dev/zero has no end. A reader that didn't examine the file first would therefore hang or
    // use up memory, not merely return a wrong result.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a symlink to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"17 MiB", [](const fs::path& p) { WriteWizardFile(p, WizardTemplate(std::string(17u << 20, ' '))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works for whatever the previous case left, be it FIFO, link or folder. A symbolic link
        // is removed itself and not followed, so /dev/zero isn't touched.
        fs::remove_all(file);
        c.make(file);
        CProjectWizard wizard;
        const TemplateKeys keys = BuildZonedDesign(wizard);
        std::string message;
        EXPECT_FALSE(wizard.ReadFromFile(file.string(), message));
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // beginning of the message. Line and position are 0 because no text had been parsed.
        EXPECT_EQ(message.rfind("Error parsing file at line 0, position 0: \r", 0), 0u) << message;
        // A reason must follow the fixed part; its wording is left open.
        EXPECT_GT(message.size(), std::string("Error parsing file at line 0, position 0: \r").size());
        EXPECT_EQ(ModelSummary(wizard, keys), kDesignBefore);
    }
    // Just under the limit is read.
    fs::remove_all(file);
    // The blanks are 100 fewer than 16 MiB and the root tags with their line ends add 36, so the
    // file is 64 bytes under that size. Being only blanks inside a valid root, it must load
    // without complaint.
    WriteWizardFile(file, WizardTemplate(std::string((16u << 20) - 100, ' ')));
    CProjectWizard wizard;
    FillWizardCatalogue(wizard);
    std::string message;
    EXPECT_TRUE(wizard.ReadFromFile(file.string(), message)) << message;
}

}  // namespace
}  // namespace mwtest

namespace mwtest {
namespace {

// Signals of types neither catalogue has are left out and the rest is read; devices take their texts from
// the catalogue model they name.
TEST(TemplateFile, CatalogueLookUpsWhileReading) {
    const std::string file = TemplatePath("lookups.pmt").string();
    // The code 536875572 is 0x20001234, in the form of a user type, but the file defines no such
    // type and the catalogue has none. The second device has a name and no address.
    WriteWizardFile(file, WizardTemplate(
                              R"(<inputs><input name="lost" sig="536875572" key="I1"/>)"
                              R"(<input name="kept" sig="3" sigclass="1" key="I2" )"
                              R"(mapped-signal="1"/></inputs><outputs><output name="lost" sig="536875572" key="O1"/>)"
                              R"(<output name="kept" sig="99" sigclass="7" key="O2"/></outputs><devices>)"
                              R"(<device name="DQ5746" address="B03"><mic-inputs><connection name="1" key="I2"/>)"
                              R"(</mic-inputs></device><device name="x"/></devices>)"));
    CProjectWizard wizard;
    FillWizardCatalogue(wizard);
    std::string message;
    ASSERT_TRUE(wizard.ReadFromFile(file, message)) << message;
    // Only the input with a known type is left. The read as a whole succeeds, in contrast to a bad
    // number or a wrong key, which refuse the file.
    ASSERT_EQ(wizard.UserInputList.Count(), 1);
    EXPECT_EQ(wizard.UserInputList.Item(1)->Name, "kept");
    // The stored id 3 is turned into the catalogue code 2000, the reverse of what the writer does
    // for Mic 1 in the zoned design.
    EXPECT_EQ(wizard.UserInputList.Item(1)->sig, 2000);
    ASSERT_EQ(wizard.UserOutputList.Count(), 1);
    EXPECT_EQ(wizard.UserOutputList.Item(1)->sig, 10);  // an unknown stored id reads as the external amplifier
    // The group comes from the catalogue entry for code 10 and shows that the output took over
    // that type's texts, not just its number.
    EXPECT_EQ(wizard.UserOutputList.Item(1)->GroupName, "Group 10");
    // The device without an address was dropped without a message. In the table of refused files
    // an unknown model that does have an address, DQ9999 at F01, makes the read fail.
    ASSERT_EQ(wizard.UserDeviceList.Count(), 1);
    const auto& dq5746 = wizard.UserDeviceList.Item(1);
    EXPECT_EQ(dq5746->Description, "A 4 input echo canceller with telephone hybrid.");
    EXPECT_EQ(dq5746->DescriptionDetail, wizard.AddDeviceList.Item(2)->DescriptionDetail);
    // The number is taken from the digits of the address, so B03 gives 3.
    EXPECT_EQ(dq5746->NumericalAddress(), 3);
    // The channel holds the very input from the list. It was found by the key I2, although another
    // input ahead of it in the file had been left out.
    EXPECT_EQ(dq5746->FindInputSpec("1"), wizard.UserInputList.Item(1));
}

}  // namespace
}  // namespace mwtest
