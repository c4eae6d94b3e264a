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
#include "wizard/CZoneSpec.h"
#include "WizardFileFixtures.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

using Keys = std::map<std::string, std::string>;  // placeholder such as "{MIC1}" -> the record's Key

template <typename Spec>
std::shared_ptr<Spec> TemplateSignal(const std::string& name, std::int32_t sig, std::int32_t cls, std::int16_t gain) {
    auto spec = std::make_shared<Spec>();
    spec->Name = name;
    spec->sig = sig;
    spec->SignalClass = cls;
    spec->Gain = gain;
    return spec;
}

template <typename Spec>
std::shared_ptr<Spec> UserType(CProjectWizard::List<Spec>& list, const std::string& name, std::int32_t sig,
                               std::int32_t cls, const std::string& label, const std::string& group,
                               const std::string& category, const std::string& description, std::int16_t gain) {
    auto type = TemplateSignal<Spec>(name, sig, cls, gain);
    type->DefaultLabel = label;
    type->GroupName = group;
    type->CategoryName = category;
    type->Description = description;
    type->HasComplement = cls == 3;
    list.Add(type, std::to_string(sig));
    return type;
}

// A room with two microphones, a user line input, a user codec, a user amplifier and a recorder on one
// DQ5712, two zones and their crosspoint table; the wizard's catalogues as a new model holds them.
Keys BuildZonedDesign(CProjectWizard& wizard) {
    FillWizardCatalogue(wizard);
    UserType(wizard.UserDefinedInputList, "Lectern feed", 0x20009C41, 4, "Lectern", "User Line Input", "Program Audio",
             "Feed from the lectern", 6);
    UserType(wizard.UserDefinedInputList, "Room codec", 0x20009C42, 3, "Codec", "Video Codec, Mono", "Video Codec", "", 3);
    UserType(wizard.UserDefinedOutputList, "Room codec", 0x20009C42, 3, "Codec", "Video Codec, Mono", "Video Codec", "", -6);
    UserType(wizard.UserDefinedOutputList, "Ceiling amp", 0x20009C43, 7, "Amp", "User Audio Amplifier, Mono",
             "Audio Amplifier Channel", "", -2);

    auto mic1 = TemplateSignal<CInputSpec>("Mic 1", 2000, 1, 5);
    mic1->MicLevel = true;
    mic1->PhantomPower = true;
    auto mic2 = TemplateSignal<CInputSpec>("Mic 2", 2001, 1, 0);
    auto lectern = TemplateSignal<CInputSpec>("Lectern feed", 0x20009C41, 4, 6);
    auto codecIn = TemplateSignal<CInputSpec>("Room codec", 0x20009C42, 3, 3);
    auto amp = TemplateSignal<COutputSpec>("Amp 1", 0x20009C43, 7, -2);
    auto codecOut = TemplateSignal<COutputSpec>("Room codec", 0x20009C42, 3, -6);
    auto recorder = TemplateSignal<COutputSpec>("Recorder", 9, 4, 0);
    codecIn->complementKey = codecOut->Key();
    codecOut->complementKey = codecIn->Key();
    for (const auto& input : {mic1, mic2, lectern, codecIn}) wizard.UserInputList.Add(input, input->Key());
    for (const auto& output : {amp, codecOut, recorder}) wizard.UserOutputList.Add(output, output->Key());

    auto device = WizardCatalogueDevice(DQ57xxModel::DQ5712);
    device->AddInput(mic1, "1");
    device->AddInput(lectern, "A");
    device->AddOutput(recorder, "1");
    device->AddOutput(amp, "B");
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
    auto hall = std::make_shared<CZoneSpec>();
    hall->Name = "Hall";
    wizard.UserZoneList.Add(stage, stage->Key());
    wizard.UserZoneList.Add(hall, hall->Key());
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
    row(stage, false, true, -100);
    row(hall, true, false, -30);

    wizard.DeviceSelection = 1;
    wizard.SearchType = 1;
    wizard.SetMappingType(1);
    wizard.ZoneSelection = 1;
    wizard.RoutingStyleCode = 1;
    return {{"{MIC1}", mic1->Key()},       {"{MIC2}", mic2->Key()},         {"{LECTERN}", lectern->Key()},
            {"{CODECIN}", codecIn->Key()}, {"{CODECOUT}", codecOut->Key()}, {"{AMP1}", amp->Key()},
            {"{RECORDER}", recorder->Key()}, {"{ZONE1}", stage->Key()},     {"{ZONE2}", hall->Key()}};
}

// A file of lines, each given with its tabs, joined by CR LF as the writer lays them out.
struct Line {
    int tabs;
    std::string text;
};

std::string LaidOut(const std::vector<Line>& lines, const Keys& keys) {
    std::string out;
    for (const Line& line : lines) out += std::string(static_cast<std::size_t>(line.tabs), '\t') + line.text + "\r\n";
    for (const auto& [placeholder, key] : keys)
        for (auto at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder))
            out.replace(at, placeholder.size(), key);
    return out;
}

// Written by hand from the file's description: params, the three lists, the device with its channels, the
// zones, the crosspoint table and the user types the design uses.
std::vector<Line> ZonedDesignLines(const std::string& lectern, const std::string& codec, const std::string& amp) {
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

fs::path TemplatePath(const std::string& name = "design.pmt") { return Folders().Root() / name; }

// xmllint accepts the template, and its signal section saved alone passes the library's schema.
void ExpectTemplateSchemasAccept(const fs::path& file) {
    const ProcessResult lint = XmllintAgainst("pmt-schema.xsd", file);
    EXPECT_EQ(lint.ExitStatus, 0) << lint.Output;
    const std::string text = ReadWholeFile(file);
    const auto start = text.find("<usersig:wizard-signals");
    if (start == std::string::npos) return;
    const std::string end = "</usersig:wizard-signals>";
    const fs::path section = file.parent_path() / (file.stem().string() + "-signals.xml");
    WriteWizardFile(section, text.substr(start, text.find(end) + end.size() - start));
    const ProcessResult signalLint = XmllintAgainst("sig-schema.xsd", section);
    EXPECT_EQ(signalLint.ExitStatus, 0) << signalLint.Output;
}

TEST(TemplateFile, ADesignWithZonesAndUserTypesIsWrittenAsLaidOut) {
    CProjectWizard wizard;
    const Keys keys = BuildZonedDesign(wizard);
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    EXPECT_EQ(ReadWholeFile(TemplatePath()), LaidOut(ZonedDesignLines("536910913", "536910914", "536910915"), keys));
    ExpectTemplateSchemasAccept(TemplatePath());
}

TEST(TemplateFile, WithoutZonesFourParamsAndEmptyListsAsEmptySections) {
    CProjectWizard wizard;
    FillWizardCatalogue(wizard);
    wizard.DeviceConnections = -1;
    wizard.ZoneSelection = 1;  // not written without zones
    wizard.RoutingStyleCode = 1;
    auto zone = std::make_shared<CZoneSpec>();
    wizard.UserZoneList.Add(zone, zone->Key());
    auto recorder = TemplateSignal<COutputSpec>("Recorder", 0x40000009, 4, -12);
    recorder->Channel = 1;
    wizard.UserOutputList.Add(recorder, recorder->Key());
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    const std::vector<Line> lines = {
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
    EXPECT_EQ(ReadWholeFile(TemplatePath()), LaidOut(lines, {{"{REC}", recorder->Key()}}));
    ExpectTemplateSchemasAccept(TemplatePath());

    // With zones but none defined: both zone sections, empty.
    wizard.SetMappingType(1);
    wizard.UserZoneList.Clear();
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    const std::string text = ReadWholeFile(TemplatePath());
    EXPECT_NE(text.find("\t<zones>\r\n\t</zones>\r\n\t<zone-xpoints>\r\n\t</zone-xpoints>\r\n</wizard>\r\n"),
              std::string::npos)
        << text;
    ExpectTemplateSchemasAccept(TemplatePath());
}

// A saved design comes back whole: the same keys, the slots bound to the very signals read, devices under
// new keys with the catalogue's texts, the user types under new codes, and the routing answer cleared.
TEST(TemplateFile, WrittenAndReadBackIntoTheModel) {
    CProjectWizard wizard;
    const Keys keys = BuildZonedDesign(wizard);
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    const std::string oldDeviceKey = wizard.UserDeviceList.Item(1)->Key();
    wizard.ZoneMappingOptions = 2;
    auto& inputs = wizard.UserInputList;  // the model's lists stay the same objects

    std::string message = "before";
    ASSERT_TRUE(wizard.ReadFromFile(TemplatePath().string(), message)) << message;
    EXPECT_EQ(message, "before");
    EXPECT_EQ(&inputs, &wizard.UserInputList);
    EXPECT_EQ(wizard.RoutingStyleCode, 0);
    EXPECT_EQ(wizard.ZoneMappingOptions, 0);
    EXPECT_EQ(wizard.MappingType(), 1);
    EXPECT_EQ(wizard.ZoneSelection, 1);
    EXPECT_EQ(wizard.SigRemapList.Count(), 0);

    // The wizard held user codes up to 0x20009C43, so the template's three types get the next three.
    const std::int32_t lectern = 0x20009C44, codec = 0x20009C45, amp = 0x20009C46;
    std::string types;
    for (const auto& t : wizard.UserDefinedInputList.Items()) types += "in " + t->Name + " " + std::to_string(t->sig) + ", ";
    for (const auto& t : wizard.UserDefinedOutputList.Items()) types += "out " + t->Name + " " + std::to_string(t->sig) + ", ";
    EXPECT_EQ(types, "in Lectern feed " + std::to_string(lectern) + ", in Room codec " + std::to_string(codec) +
                         ", out Room codec " + std::to_string(codec) + ", out Ceiling amp " + std::to_string(amp) + ", ");

    ASSERT_EQ(wizard.UserInputList.Count(), 4);
    ASSERT_EQ(wizard.UserOutputList.Count(), 3);
    for (const char* placeholder : {"{MIC1}", "{MIC2}", "{LECTERN}", "{CODECIN}"})
        EXPECT_TRUE(wizard.UserInputList.Contains(keys.at(placeholder))) << placeholder;
    const auto& mic1 = wizard.UserInputList.Item(keys.at("{MIC1}"));
    EXPECT_EQ(mic1->Name, "Mic 1");
    EXPECT_TRUE(mic1->MicLevel);
    // Texts the file does not carry come from the catalogue type.
    EXPECT_EQ(mic1->CategoryName, "Category 2000");
    EXPECT_EQ(mic1->Description, "Type 2000");
    const auto& lecternSignal = wizard.UserInputList.Item(keys.at("{LECTERN}"));
    EXPECT_EQ(lecternSignal->sig, lectern);
    EXPECT_EQ(lecternSignal->Description, "Feed from the lectern");
    EXPECT_EQ(wizard.UserOutputList.Item(keys.at("{AMP1}"))->sig, amp);
    EXPECT_EQ(wizard.UserOutputList.Item(keys.at("{CODECOUT}"))->complementKey, keys.at("{CODECIN}"));

    ASSERT_EQ(wizard.UserDeviceList.Count(), 1);
    const auto& device = wizard.UserDeviceList.Item(1);
    EXPECT_NE(device->Key(), oldDeviceKey);
    EXPECT_EQ(wizard.UserDeviceList.KeyAt(1), device->Key());
    EXPECT_EQ(device->Description, "A single input echo canceller.");
    EXPECT_EQ(device->DescriptionDetail, wizard.AddDeviceList.Item(4)->DescriptionDetail);
    EXPECT_EQ(device->FindInputSpec("1"), mic1);
    EXPECT_EQ(device->FindInputSpec("A"), lecternSignal);
    EXPECT_EQ(device->FindOutputSpec("B"), wizard.UserOutputList.Item(keys.at("{AMP1}")));
    EXPECT_TRUE(device->LineInputs().Item("B")->IsFree());

    ASSERT_EQ(wizard.UserZoneList.Count(), 2);
    const auto& stage = wizard.UserZoneList.Item(keys.at("{ZONE1}"));
    EXPECT_EQ(stage->Name, "Stage");
    EXPECT_EQ(stage->Microphones().Item(1), mic1);
    EXPECT_EQ(stage->Microphones().Item(2), wizard.UserInputList.Item(keys.at("{MIC2}")));
    EXPECT_EQ(stage->Amplifiers().Item(1), wizard.UserOutputList.Item(keys.at("{AMP1}")));
    EXPECT_EQ(wizard.UserZoneList.KeyAt(2), keys.at("{ZONE2}"));
    const auto& crosspoint = wizard.ZoneCrosspoints().Item(keys.at("{ZONE2}"))->Collection().Item(keys.at("{ZONE1}"));
    EXPECT_TRUE(crosspoint->Enabled);
    EXPECT_FALSE(crosspoint->Mute);
    EXPECT_EQ(crosspoint->Gain, -30);

    // Saved again it is the same file, with the new codes.
    wizard.RoutingStyleCode = 1;
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath("again.pmt").string()));
    EXPECT_EQ(ReadWholeFile(TemplatePath("again.pmt")),
              LaidOut(ZonedDesignLines(std::to_string(lectern), std::to_string(codec), std::to_string(amp)), keys));
    ExpectTemplateSchemasAccept(TemplatePath("again.pmt"));
}

// A codec input type whose output half a later line output of the same name replaced: the design that uses
// it must still save, without the output gain it no longer has.
TEST(TemplateFile, ACodecWithoutItsOutputTypeStillSaves) {
    fs::create_directories(Folders().AppData());
    WriteWizardFile(Folders().AppData() / "usersigs.xml",
                    "<wizard-signals><signal name=\"X\" class=\"codec\" output-gain=\"-4\"/>"
                    "<signal name=\"X\" class=\"line-out\"/></wizard-signals>");
    CProjectWizard wizard;
    FillWizardCatalogue(wizard);
    std::string message;
    ASSERT_TRUE(wizard.ReadUserDefinedSignals(message)) << message;
    ASSERT_EQ(wizard.UserDefinedOutputList.Count(), 1);
    auto codec = wizard.UserDefinedInputList.Item(1)->Copy();
    wizard.UserInputList.Add(codec, codec->Key());
    ASSERT_TRUE(wizard.SaveToFile(TemplatePath().string()));
    const std::string text = ReadWholeFile(TemplatePath());
    EXPECT_NE(text.find(R"(<usersig:signal name="X" class="codec" sig="536910913" default-label="X" )"
                        R"(group-name="Video Codec, Mono" category-name="Video Codec" description="" input-gain="0"/>)"),
              std::string::npos)
        << text;
    ExpectTemplateSchemasAccept(TemplatePath());
}

TEST(TemplateFile, TheUserTypesADesignUses) {
    CProjectWizard wizard;
    EXPECT_FALSE(wizard.UsedUserDefinedSignals());
    EXPECT_EQ(wizard.UsedUserDefinedInputs().Count(), 0);
    EXPECT_EQ(wizard.UsedUserDefinedOutputs().Count(), 0);

    UserType(wizard.UserDefinedInputList, "A", 0x20009C41, 4, "", "", "", "", 0);
    UserType(wizard.UserDefinedInputList, "B", 0x60009C42, 4, "", "", "", "", 0);
    UserType(wizard.UserDefinedOutputList, "C", 0x20009C43, 7, "", "", "", "", 0);
    const auto add = [&](std::int32_t sig) {
        auto input = TemplateSignal<CInputSpec>("x", sig, 4, 0);
        wizard.UserInputList.Add(input, input->Key());
    };
    auto amp = TemplateSignal<COutputSpec>("amp", 0x20009C43, 7, 0);
    wizard.UserOutputList.Add(amp, amp->Key());
    EXPECT_TRUE(wizard.UsedUserDefinedSignals());  // an output alone is enough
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
