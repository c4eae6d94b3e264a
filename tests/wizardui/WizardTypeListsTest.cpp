// The type lists of the signal and device pages, and the automatic and manual modes of Select Devices and
// Connect.

#include "WizardDialogFixture.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

// Drives the wizard dialog through its type lists, its automatic and manual modes and its zone
// choice, then compares the controls with the model behind them. Each test opens the dialog
// through the base fixture, moves to a page, and clicks or changes the model directly. Expected
// category and device lists are computed from the model's catalogues, while the selected types'
// texts are mostly spelled out. Order matters in most tests: signals and devices must be in the
// model before the Connect page is entered or automatic mode is chosen, because that is when
// connections are made.
class WizardTypeLists : public WizardDialogTest {};

// Reads the rows by index from 0 to ListCount() - 1, so an empty list gives an empty vector and a
// comparison covers order and count as well as texts.
std::vector<std::string> Entries(const ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i)
        out.push_back(list.List(i));
    return out;
}

// A category for each run of equal categories of a catalogue, in its order.
template <typename Spec> std::vector<std::string> CategoryRuns(const CProjectWizard::List<Spec>& catalogue) {
    // Only neighbours are compared: A, A, B gives A, B, but A, B, A gives all three. A category
    // split up in the catalogue would therefore be expected twice.
    std::vector<std::string> out;
    for (const auto& entry : catalogue.Items())
        if (out.empty() || out.back() != entry->CategoryName) out.push_back(entry->CategoryName);
    return out;
}

TEST_F(WizardTypeLists, TheListsOpenOnTheTableMicrophoneAndTheExternalMonoAmplifier) {
    FProjectWizard& d = Open();
    EXPECT_EQ(Entries(*d.lbInputsGeneral), CategoryRuns(Model().AddInputList));
    EXPECT_EQ(Entries(*d.lbOutputsGeneral), CategoryRuns(Model().AddOutputList));
    EXPECT_EQ(d.lbInputsGeneral->Text(), "Microphone");
    // ListIndex() is only the row; the item data at that row carries the type's number. The row
    // here is the third, "Table", and its number is 2000.
    EXPECT_EQ(d.lbInputsSpecific->ItemData(d.lbInputsSpecific->ListIndex()), 2000);
    EXPECT_EQ(Entries(*d.lbInputsSpecific),
              (std::vector<std::string>{"Ceiling", "Lectern", "Table", "Wireless (Line Level)",
                                        "Wireless (Mic Level)"}));
    EXPECT_EQ(d.txInputLabel->Text(), "Table Mic");
    EXPECT_EQ(d.txInputLabel->MaxLength(), 13);
    EXPECT_EQ(d.lbInputDescription->Caption(), "A microphone located on the table top.");
    EXPECT_EQ(d.lbInputDetails->Caption(), "Gain: 15dB,   Level: Mic,   Phantom power: True");
    EXPECT_EQ(d.lbInputMonoStereo->Caption(), "Channels: Mono");
    EXPECT_EQ(d.lbInputUserDefined->Caption(), "");

    EXPECT_EQ(d.lbOutputsGeneral->Text(), "Audio Amplifier Channel");
    EXPECT_EQ(d.lbOutputsSpecific->ItemData(d.lbOutputsSpecific->ListIndex()), 10);
    // The item data is also the key of the catalogue, so looking up 10 gives the very type whose
    // label and gain the page must show.
    const auto amplifier = Model().FindOutput(10);
    EXPECT_EQ(d.txOutputLabel->Text(), amplifier->DefaultLabel);
    EXPECT_EQ(d.lbOutputDetails->Caption(), "Gain: " + std::to_string(amplifier->Gain) + "dB");

    std::vector<std::string> models;
    // The catalogue counts from 1 and the list box from 0: device 1 stands in row 0 with item data
    // 1. The item data is thus the catalogue position, not the row.
    for (int i = 1; i <= Model().AddDeviceList.Count(); ++i) {
        models.push_back(Model().AddDeviceList.Item(i)->Name);
        EXPECT_EQ(d.lbDeviceSelect->ItemData(i - 1), i);
    }
    EXPECT_EQ(Entries(*d.lbDeviceSelect), models);
    EXPECT_EQ(d.cbSearchCriteria->ListIndex(), 0);
    EXPECT_EQ(d.cbSearchCriteria->List(1), "Minimum Rack Space");
}

TEST_F(WizardTypeLists, ChoosingACategoryAndAStereoTypeByClicks) {
    FProjectWizard& d = Open();
    d.GoToPage(FW::TabInputs);
    ClickListEntry(*d.lbInputsGeneral, "Program Audio");
    EXPECT_EQ(Entries(*d.lbInputsSpecific),
              (std::vector<std::string>{"Mono", "Stereo", "Mono (Balanced)", "Stereo (Balanced)"}));
    EXPECT_EQ(d.lbInputsSpecific->ListIndex(), 0) << "the category's first type";
    // Something other than the proposal has to be in the box first, or the check after the click
    // could not tell a replaced text from one left alone.
    d.txInputLabel->SetText("typed");
    ClickListEntry(*d.lbInputsSpecific, "Stereo");
    EXPECT_EQ(d.txInputLabel->Text(), "Program") << "the type's proposal replaces what was typed";
    // The limit changes with the type: 11 for this stereo type, against 13 for the mono table
    // microphone.
    EXPECT_EQ(d.txInputLabel->MaxLength(), 11);
    EXPECT_EQ(d.lbInputMonoStereo->Caption(), "Channels: Stereo");
    EXPECT_EQ(d.lbInputDetails->Caption(), "Gain: 10dB,   Level: Line,   Phantom power: False");
}

// User-defined types add their category unless it is empty or listed already; their types follow the
// built-in ones of the category.
TEST_F(WizardTypeLists, UserDefinedCategoriesEmptyExistingAndNew) {
    FProjectWizard& d = Open();
    // Puts one input and one output type with the same name, category and number into the
    // user-defined lists. The number is the flag 0x20000000 combined with n, so n = 2 gives
    // 0x20000002, and its decimal text is the key. Each call needs its own n to keep the keys
    // distinct.
    auto user = [&](const std::string& name, const std::string& category, std::int32_t n) {
        auto input = std::make_shared<CInputSpec>();
        input->Name = name;
        input->CategoryName = category;
        input->sig = 0x20000000 | n;
        input->DefaultLabel = name;
        Model().UserDefinedInputList.Add(input, std::to_string(input->sig));
        auto output = std::make_shared<COutputSpec>();
        output->Name = name;
        output->CategoryName = category;
        output->sig = 0x20000000 | n;
        Model().UserDefinedOutputList.Add(output, std::to_string(output->sig));
    };
    user("Nowhere", "", 1);
    user("Podium mic", "Microphone", 2);
    user("Stage box", "Stage", 3);
    user("Stage monitor", "Stage", 4);
    user("Recorder", "Recording", 5);
    // The dialog was opened before these types existed, so both pairs of lists are filled again
    // here.
    d.FillInputTypeLists();
    d.FillOutputTypeLists();

    // New categories come after the built-in ones in order of first appearance. "Stage" is used by
    // two types but listed once, and the type with the empty category adds no row.
    std::vector<std::string> inputs = CategoryRuns(Model().AddInputList);
    inputs.push_back("Stage");
    inputs.push_back("Recording");
    EXPECT_EQ(Entries(*d.lbInputsGeneral), inputs);
    // The same five types give a different result for outputs: "Microphone" is new here, while
    // "Recording" is not.
    std::vector<std::string> outputs = CategoryRuns(Model().AddOutputList);
    outputs.push_back("Microphone");
    outputs.push_back("Stage");
    EXPECT_EQ(Entries(*d.lbOutputsGeneral), outputs) << "Recording is a built-in output category";

    EXPECT_EQ(d.lbInputsGeneral->Text(), "Microphone");
    EXPECT_EQ(Entries(*d.lbInputsSpecific).back(), "Podium mic");
    // Filling again leaves the table microphone selected, even though a user-defined type now ends
    // the list.
    EXPECT_EQ(d.lbInputsSpecific->ItemData(d.lbInputsSpecific->ListIndex()), 2000);
    d.GoToPage(FW::TabInputs);
    ClickListEntry(*d.lbInputsSpecific, "Podium mic");
    EXPECT_EQ(d.lbInputUserDefined->Caption(), "User Defined");
    ClickListEntry(*d.lbInputsGeneral, "Stage");
    EXPECT_EQ(Entries(*d.lbInputsSpecific), (std::vector<std::string>{"Stage box", "Stage monitor"}));
}

TEST_F(WizardTypeLists, AutomaticAndManualDeviceSelection) {
    FProjectWizard& d = Open();
    d.GoToPage(FW::TabDevices);
    // These controls must change both visibility and enabling with the mode. For the second group
    // only visibility is checked.
    const std::vector<Control*> manual = {d.Label14,      d.Label15,     d.lbDeviceSelect, d.txNumDevices,
                                          d.udNumDevices, d.bnAddDevice, d.bnDeleteDevice};
    const std::vector<Control*> manualShown = {d.fmDeviceDescription, d.Label26, d.txDeviceID, d.udDeviceID};
    // Negating the "or" demands that both states are off, and the "and" after the click demands
    // that both are on, so a control switched only halfway fails either way.
    for (Control* c : manual)
        EXPECT_FALSE(c->Visible() || c->Enabled()) << c->Name();
    for (Control* c : manualShown)
        EXPECT_FALSE(c->Visible()) << c->Name();
    // -1 means no row is selected. Manual mode selects the first row, and returning to automatic
    // clears the selection again.
    EXPECT_EQ(d.lbDeviceSelect->ListIndex(), -1);
    EXPECT_TRUE(d.cbSearchCriteria->Enabled());

    Click(d.obSelectDevices(1));
    for (Control* c : manual)
        EXPECT_TRUE(c->Visible() && c->Enabled()) << c->Name();
    for (Control* c : manualShown)
        EXPECT_TRUE(c->Visible()) << c->Name();
    EXPECT_EQ(d.lbDeviceSelect->ListIndex(), 0);
    EXPECT_FALSE(d.cbSearchCriteria->Enabled());
    EXPECT_EQ(Model().DeviceSelection, 1);

    Click(d.obSelectDevices(0));
    for (Control* c : manual)
        EXPECT_FALSE(c->Visible() || c->Enabled()) << c->Name();
    EXPECT_EQ(d.lbDeviceSelect->ListIndex(), -1);
    EXPECT_TRUE(d.cbSearchCriteria->Enabled());
    EXPECT_EQ(Model().DeviceSelection, 0);

    // The key goes to the focused combo box and moves it from row 0 to row 1; the model's
    // SearchType must follow.
    d.cbSearchCriteria->setFocus();
    Key(d.cbSearchCriteria, Qt::Key_Down);
    EXPECT_EQ(d.cbSearchCriteria->ListIndex(), 1);
    EXPECT_EQ(Model().SearchType, 1);
}

TEST_F(WizardTypeLists, AutomaticAndManualConnection) {
    FProjectWizard& d = Open();
    // The design and its devices have to be there before the page is entered, since entering it
    // makes the connections checked below.
    AddSmallDesign();
    AddDevicesForDesign();
    d.GoToPage(FW::TabConnect);
    const std::vector<Control*> manual = {d.bnAddMap,     d.bnRemoveMap, d.bnRemoveAllMaps, d.tvMapInputs,
                                          d.tvMapOutputs, d.Label17,     d.Label18};
    for (Control* c : manual)
        EXPECT_FALSE(c->Visible() || c->Enabled()) << c->Name();
    EXPECT_FALSE(d.lbMappingHelp->Visible());
    EXPECT_TRUE(d.tvMapDevices->isVisible()) << "the device tree stays in both modes";
    EXPECT_FALSE(Model().UnmappedSignalsExist()) << "entering the page connected everything";

    Click(d.obMapping(1));
    for (Control* c : manual)
        EXPECT_TRUE(c->Visible()) << c->Name();
    // Connect and Disconnect wait for a selection they can act on.
    for (Control* c : std::initializer_list<Control*>{d.bnRemoveAllMaps, d.tvMapInputs, d.tvMapOutputs,
                                                      d.Label17, d.Label18})
        EXPECT_TRUE(c->Enabled()) << c->Name();
    EXPECT_FALSE(d.bnAddMap->Enabled());
    EXPECT_TRUE(d.lbMappingHelp->isVisible());
    EXPECT_EQ(Model().DeviceConnections, 1);
    EXPECT_FALSE(Model().UnmappedSignalsExist()) << "choosing manual keeps the connections";

    // Manual mode kept the connections, so without removing them the next check would pass even if
    // automatic mode connected nothing.
    Model().RemoveAllMappings();
    Click(d.obMapping(0));
    EXPECT_FALSE(Model().UnmappedSignalsExist()) << "automatic connects anew";
    EXPECT_EQ(Model().DeviceConnections, 0);
    for (Control* c : manual)
        EXPECT_FALSE(c->Visible()) << c->Name();
}

TEST_F(WizardTypeLists, AutomaticConnectionWithoutDevicesOrSignalsOnlySwitches) {
    // The first round has an input but no device, the second a device but no input. Each leaves
    // one side of the connection empty.
    for (const bool devices : {false, true}) {
        SCOPED_TRACE(devices);
        FProjectWizard& d = Open();
        if (devices) AddDevice("DQ5790");
        d.GoToPage(FW::TabConnect);
        Click(d.obMapping(1));
        AddInput(2000, "Mic");
        // Emptied after manual mode was chosen, so the switch back to automatic meets a device
        // with no signal to connect.
        if (devices) Model().UserInputList.Clear();
        Click(d.obMapping(0));
        EXPECT_EQ(Model().DeviceConnections, 0);
        EXPECT_EQ(Prompter().History().size(), 0u) << "nothing to connect, nothing reported";
        EXPECT_FALSE(d.tvMapInputs->Visible());
        // Closes the round's prompt checks before the dialog is opened for the next one.
        Prompter().VerifyAndReset();
    }
}

TEST_F(WizardTypeLists, AFailedAutomaticConnectionIsReported) {
    FProjectWizard& d = Open();
    AddSmallDesign();
    AddDevicesForDesign();
    d.GoToPage(FW::TabConnect);
    Click(d.obMapping(1));
    // A second telephone the chosen devices cannot take.
    for (int i = 0; i < 8; ++i)
        AddTelephone();
    // The expectation is set before the click because the message appears while the click is being
    // handled.
    Prompter().ExpectMsgBox(
        "Failed to connect all inputs or outputs.\r\rA different combination of devices is "
        "required to support these inputs and outputs.",
        vbOK);
    Click(d.obMapping(0));
    // An assertion that ends the test, because the next line reads the first history entry.
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Plansmith");
    // The failure does not undo the switch: the mode stays automatic.
    EXPECT_EQ(Model().DeviceConnections, 0);
}

// With zones the connections are always automatic.
TEST_F(WizardTypeLists, ZonesMakeTheConnectionAutomatic) {
    FProjectWizard& d = Open();
    AddSmallDesign();
    AddDevicesForDesign();
    d.GoToPage(FW::TabConnect);
    // Manual is chosen first, so that finding automatic selected later shows that the zones
    // changed it.
    Click(d.obMapping(1));
    d.GoToPage(FW::TabUseZones);
    Click(d.obUseZones);
    d.obDefineZones(1).SetValue(true);
    Prompter().SetAnswerUnexpectedWithDefault(true);
    d.GoToPage(FW::TabConnect);
    EXPECT_TRUE(d.obMapping(0).Value());
    EXPECT_FALSE(d.obMapping(0).Enabled());
    EXPECT_FALSE(d.obMapping(1).Enabled());
    EXPECT_TRUE(d.lbNoManualMapping->isVisible());
    EXPECT_EQ(d.lbNoManualMapping->Caption(),
              "Manual connections are not supported when using sound reinforcement zones.");
    d.GoToPage(FW::TabUseZones);
    // Giving up zones makes the manual option available again and removes the notice on the next
    // visit to Connect.
    Click(d.obDoNotUseZones);
    d.GoToPage(FW::TabConnect);
    EXPECT_TRUE(d.obMapping(1).Enabled());
    EXPECT_FALSE(d.lbNoManualMapping->isVisible());
}

// The zone choice switches the sequence and the picture; it leaves the zones alone.
TEST_F(WizardTypeLists, TheZoneChoice) {
    FProjectWizard& d = Open();
    d.GoToPage(FW::TabUseZones);
    EXPECT_TRUE(d.obDoNotUseZones->Value());
    EXPECT_TRUE(d.imgSoundReinforcement(0).isVisible());
    EXPECT_FALSE(d.imgSoundReinforcement(1).isVisible());
    // Added before the choice is switched on and off, so the count of 1 at the end shows that the
    // zone survived both changes.
    Model().AddZone("Kept");
    Click(d.obUseZones);
    EXPECT_EQ(Model().MappingType(), 1);
    EXPECT_FALSE(d.imgSoundReinforcement(0).isVisible());
    EXPECT_TRUE(d.imgSoundReinforcement(1).isVisible());
    EXPECT_EQ(d.PageCount(), 10);
    EXPECT_TRUE(Screenshot("wizard-usezones-zones"));
    Click(d.obDoNotUseZones);
    EXPECT_EQ(Model().MappingType(), 0);
    // The seven pages are introduction, inputs, outputs, zone choice, devices, connect and finish.
    // The zone sequence has ten.
    EXPECT_EQ(d.PageCount(), 7);
    // Counted from 0, index 3 is the zone choice itself: shortening the sequence does not move the
    // user off the page.
    EXPECT_EQ(d.CurrentPageIndex, 3);
    EXPECT_EQ(Model().UserZoneList.Count(), 1);
    EXPECT_TRUE(Screenshot("wizard-usezones"));
}

} // namespace
} // namespace mwtest
