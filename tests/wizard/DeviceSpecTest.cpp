// Device specifications: the catalogue's channel slots from the model signal tables, counts, compatibility,
// addresses, the slot family and copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devicefamily/DQ57xxModel.h"
#include "framework/CSignals.h"
#include "support/wizard/WizardCatalogue.h"
#include "wizard/CDeviceCombo.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

// Joins the slot titles in list order and checks on the way that each slot is free and filed under
// its own title. Use it only on lists without placed signals, since an occupied slot fails the
// test. Items are counted from 1.
std::string DeviceSpecTitles(CDeviceSpec::SlotList& list) {
    std::string titles;
    for (int i = 1; i <= list.Count(); ++i) {
        const auto& slot = list.Item(i);
        EXPECT_TRUE(slot->IsFree());
        EXPECT_EQ(list.KeyAt(i), vb::CStr(slot->FirstObject));
        titles += (titles.empty() ? "" : " ") + vb::CStr(slot->FirstObject);
    }
    return titles;
}

// A signal with nothing set but its class, which together with the channel is what the
// compatibility checks are given.
template <typename Spec>
std::shared_ptr<Spec> DeviceSpecSignal(std::int32_t sigclass) {
    auto spec = std::make_shared<Spec>();
    spec->SignalClass = sigclass;
    return spec;
}

TEST(DeviceSpec, CatalogueDevicesFromTheModelSignalTables) {
    // Expected slot titles for each list, separated by spaces; an empty string means the list has
    // no slots. The numbers and the detail text are kept as separate columns because they do not
    // all follow from the lists.
    struct Row {
        DQ57xxModel model;
        const char *mic, *line, *tel, *ipTel, *lineOut, *telOut, *ipTelOut, *spkr;
        int maxSpkr, maxMicZones, maxAmpZones;
        const char* detail;
    };
    // The line outputs take in the numbered channels as well as the lettered ones: DQ5790 has 1 to
    // 8 and A to D, hence 12 line outputs in its summary. A count of one is written in the
    // singular, and kinds with no channels are left out.
    const Row rows[] = {
        {DQ57xxModel::DQ5790, "1 2 3 4 5 6 7 8", "A B C D", "", "", "1 2 3 4 5 6 7 8 A B C D", "", "", "", 0, 2, 2,
         "(8 mic inputs, 4 line inputs, 12 line outputs)"},
        {DQ57xxModel::DQ5746, "1 2 3 4", "A B C D", "T", "", "1 2 3 4 A B C D", "T", "", "L", 1, 2, 2,
         "(4 mic inputs, 4 line inputs, 8 line outputs, 1 phone input)"},
        {DQ57xxModel::DQ5713, "1", "A B", "T", "", "1 A B", "T", "", "", 1, 1, 2,
         "(1 mic input, 2 line inputs, 3 line outputs, 1 phone input)"},
        {DQ57xxModel::DQ5712, "1", "A B", "", "", "1 A B", "", "", "", 1, 1, 2,
         "(1 mic input, 2 line inputs, 3 line outputs)"},
        {DQ57xxModel::DQ5705, "", "", "T", "", "", "T", "", "", 0, 0, 0, "(1 phone input)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(DQ57xxModelName(row.model));
        const auto device = WizardCatalogueDevice(row.model);
        EXPECT_EQ(DeviceSpecTitles(device->MicInputs()), row.mic);
        EXPECT_EQ(DeviceSpecTitles(device->LineInputs()), row.line);
        EXPECT_EQ(DeviceSpecTitles(device->TelInputs()), row.tel);
        EXPECT_EQ(DeviceSpecTitles(device->IPTelInputs()), row.ipTel);
        EXPECT_EQ(DeviceSpecTitles(device->LineOutputs()), row.lineOut);
        EXPECT_EQ(DeviceSpecTitles(device->TelOutputs()), row.telOut);
        EXPECT_EQ(DeviceSpecTitles(device->IPTelOutputs()), row.ipTelOut);
        EXPECT_EQ(DeviceSpecTitles(device->SpkrOutputs()), row.spkr);
        // On a catalogue device the limits match the sizes of the slot lists. Speakers are the
        // exception and have a column of their own: DQ5713 and DQ5712 allow one speaker output
        // although their speaker list is empty.
        EXPECT_EQ(device->MaxMicInputs(), device->MicInputs().Count());
        EXPECT_EQ(device->MaxLineInputs(), device->LineInputs().Count());
        EXPECT_EQ(device->MaxTelInputs(), device->TelInputs().Count());
        EXPECT_EQ(device->MaxLineOutputs(), device->LineOutputs().Count());
        EXPECT_EQ(device->MaxTelOutputs(), device->TelOutputs().Count());
        // Nothing has been placed yet, so the free count equals the number of slots.
        EXPECT_EQ(device->NumFreeMicInputs(), device->MicInputs().Count());
        EXPECT_EQ(device->NumFreeLineInputs(), device->LineInputs().Count());
        EXPECT_EQ(device->NumFreeLineOutputs(), device->LineOutputs().Count());
        EXPECT_EQ(device->MaxSpkrOutputs(), row.maxSpkr);
        EXPECT_EQ(device->MaxMicZones(), row.maxMicZones);
        EXPECT_EQ(device->MaxAmpZones(), row.maxAmpZones);
        EXPECT_EQ(device->DescriptionDetail, row.detail);
        // The bus lists are the same for each model in the table: five groups of eight inputs, 40
        // in all, and 14 outputs. They appear in neither the limits nor the summary.
        EXPECT_EQ(DeviceSpecTitles(device->DQBusInputs()),
                  "PB0 PB1 PB2 PB3 PB4 PB5 PB6 PB7 WB0 WB1 WB2 WB3 WB4 WB5 WB6 WB7 XB0 XB1 XB2 XB3 XB4 XB5 XB6 XB7 "
                  "YB0 YB1 YB2 YB3 YB4 YB5 YB6 YB7 ZB0 ZB1 ZB2 ZB3 ZB4 ZB5 ZB6 ZB7");
        EXPECT_EQ(DeviceSpecTitles(device->DQBusOutputs()), "PM0 PM1 WM0 WM1 WM2 XM0 XM1 XM2 YM0 YM1 YM2 ZM0 ZM1 ZM2");
    }
    // The IP-phone model files its telephone channels as IP handset channels.
    const auto ip = WizardCatalogueDevice(DQ57xxModel::DQ5746e);
    EXPECT_EQ(DeviceSpecTitles(ip->TelInputs()), "");
    EXPECT_EQ(DeviceSpecTitles(ip->TelOutputs()), "");
    EXPECT_EQ(DeviceSpecTitles(ip->IPTelInputs()), "T");
    EXPECT_EQ(DeviceSpecTitles(ip->IPTelOutputs()), "T");
    EXPECT_EQ(ip->MaxIPTelInputs(), 1);
    EXPECT_EQ(ip->MaxIPTelOutputs(), 1);
    // The handset channel exists, but the summary does not mention it; DQ5746, with the same
    // microphone and line counts, does get "1 phone input".
    EXPECT_EQ(ip->DescriptionDetail, "(4 mic inputs, 4 line inputs, 8 line outputs)");
    // This model has four microphone inputs and still allows no microphone zone, so the zone limit
    // cannot be derived from the input count.
    EXPECT_EQ(ip->MaxMicZones(), 0);
}

TEST(DeviceSpec, SignalListsWithoutAKindLeaveItOutOfTheSummary) {
    // Of these two signals only the first is counted. The second has a class that matches no kind
    // named in the summary, and it adds neither text nor an error.
    CSignals modelSignals;
    modelSignals.Add("I1", "1", "", 0x4129);
    modelSignals.Add("SG", "SG", "", 0x4184);
    CDeviceSpec device;
    device.Name = "Odd";
    device.InitFromSignals(modelSignals);
    EXPECT_EQ(device.DescriptionDetail, "(1 mic input)");
    CDeviceSpec none;
    none.InitFromSignals(CSignals());
    // With no signals the parentheses are still written, so callers get "()" and not an empty
    // string.
    EXPECT_EQ(none.DescriptionDetail, "()");
    // The two signals differ in name but share the title "1". Slots are filed by title, so the
    // second one collides and the call throws.
    CSignals twice;
    twice.Add("I1", "1", "", 0x4129);
    twice.Add("I2", "1", "", 0x4129);
    CDeviceSpec clash;
    EXPECT_THROW(clash.InitFromSignals(twice), vb::VBError);
}

TEST(DeviceSpec, CompatibilityByClassAndChannel) {
    // One question to a catalogue device: may a signal of this class sit on this channel? The
    // input flag chooses between the input check and the output check.
    struct Row {
        DQ57xxModel model;
        bool input;
        int sigclass;
        const char* channel;
        bool answer;
    };
    // The rows work in contrasts. Class 9 is refused on input 1 but accepted on A. Class 8 goes to
    // output L on DQ5746, to output 1 on DQ5713 and DQ5712, and nowhere on DQ5790. Channel T takes
    // class 5 on DQ5746 but class 6 on DQ5746e, so the title alone does not decide. Direction
    // matters as well: class 1 is accepted on input 1 of DQ5790 and refused on output 1.
    const Row rows[] = {
        {DQ57xxModel::DQ5790, true, 4, "1", true},  {DQ57xxModel::DQ5790, true, 4, "A", true},
        {DQ57xxModel::DQ5790, true, 3, "8", true},  {DQ57xxModel::DQ5790, true, 9, "1", false},
        {DQ57xxModel::DQ5790, true, 9, "A", true},  {DQ57xxModel::DQ5790, true, 5, "T", false},
        {DQ57xxModel::DQ5790, true, 1, "1", true},  {DQ57xxModel::DQ5790, true, 2, "A", false},
        {DQ57xxModel::DQ5790, true, 6, "T", false}, {DQ57xxModel::DQ5790, true, 7, "1", false},
        {DQ57xxModel::DQ5746, true, 5, "T", true},  {DQ57xxModel::DQ5746e, true, 6, "T", true},
        {DQ57xxModel::DQ5746e, true, 5, "T", false},
        {DQ57xxModel::DQ5746, false, 8, "L", true}, {DQ57xxModel::DQ5746, false, 8, "1", false},
        {DQ57xxModel::DQ5746, false, 7, "1", true}, {DQ57xxModel::DQ5746, false, 7, "D", true},
        {DQ57xxModel::DQ5746, false, 7, "L", false}, {DQ57xxModel::DQ5746, false, 5, "T", true},
        {DQ57xxModel::DQ5713, false, 8, "1", true}, {DQ57xxModel::DQ5713, false, 8, "A", false},
        {DQ57xxModel::DQ5712, false, 8, "1", true}, {DQ57xxModel::DQ5712, false, 8, "B", false},
        {DQ57xxModel::DQ5790, false, 8, "1", false}, {DQ57xxModel::DQ5790, false, 8, "L", false},
        {DQ57xxModel::DQ5790, false, 4, "C", true}, {DQ57xxModel::DQ5790, false, 9, "8", true},
        {DQ57xxModel::DQ5790, false, 1, "1", false}, {DQ57xxModel::DQ5746e, false, 6, "T", true},
    };
    for (const Row& row : rows) {
        // Names the failing row, for example "DQ5790 in 4 1", since the expectation below is the
        // same for all rows.
        SCOPED_TRACE(std::string(DQ57xxModelName(row.model)) + (row.input ? " in " : " out ") +
                     std::to_string(row.sigclass) + " " + row.channel);
        const auto device = WizardCatalogueDevice(row.model);
        if (row.input)
            EXPECT_EQ(device->InputIsCompatible(DeviceSpecSignal<CInputSpec>(row.sigclass), row.channel), row.answer);
        else
            EXPECT_EQ(device->OutputIsCompatible(DeviceSpecSignal<COutputSpec>(row.sigclass), row.channel),
                      row.answer);
    }
    const auto device = WizardCatalogueDevice(DQ57xxModel::DQ5790);
    // The two checks treat a null signal differently: the input check accepts it even for a
    // channel that does not exist, while the output check refuses it for a real one.
    EXPECT_TRUE(device->InputIsCompatible(nullptr, "nowhere"));
    EXPECT_FALSE(device->OutputIsCompatible(nullptr, "1"));
    // Occupied channels stay compatible but are no longer available.
    auto line = DeviceSpecSignal<CInputSpec>(4);
    device->AddInput(line, "A");
    EXPECT_TRUE(device->InputIsCompatible(DeviceSpecSignal<CInputSpec>(4), "A"));
    EXPECT_FALSE(device->InputIsAvailable("A"));
    EXPECT_TRUE(device->InputIsAvailable("B"));
}

TEST(DeviceSpec, AddressesAndCountsOfANewSpecification) {
    CDeviceSpec fresh;
    EXPECT_EQ(fresh.Key().size(), 34u);
    // One sum stands for ten checks, which holds as long as no limit is negative.
    EXPECT_EQ(fresh.MaxMicInputs() + fresh.MaxLineInputs() + fresh.MaxTelInputs() + fresh.MaxIPTelInputs() +
                  fresh.MaxLineOutputs() + fresh.MaxTelOutputs() + fresh.MaxIPTelOutputs() + fresh.MaxSpkrOutputs() +
                  fresh.MaxMicZones() + fresh.MaxAmpZones(),
              0);
    EXPECT_EQ(fresh.NumMicZones(), 0);
    EXPECT_EQ(fresh.NumAmpZones(), 0);
    EXPECT_EQ(fresh.LineInputType, 0);
    // The address alone is enough for one speaker output here: neither specification has a name or
    // any slots, and a fresh one without an address reports 0.
    for (const char* address : {"S00", "Q12"}) {
        CDeviceSpec single;
        single.SetAddress(address);
        EXPECT_EQ(single.MaxSpkrOutputs(), 1) << address;
    }
    // Zone counts follow from which zone pointers are set. Beta counts without Alpha, and the
    // limit plays no part: MaxMicZones is 0 here while NumMicZones becomes 1.
    fresh.MicZoneBeta = std::make_shared<CZoneSpec>();
    EXPECT_EQ(fresh.NumMicZones(), 1);
    fresh.AmpZoneAlpha = std::make_shared<CZoneSpec>();
    fresh.AmpZoneBeta = std::make_shared<CZoneSpec>();
    EXPECT_EQ(fresh.NumAmpZones(), 2);

    struct Row {
        const char* address;
        int number;
    };
    // The number is what follows the first character, so "F07" gives 7, while "7" has nothing left
    // and gives 0. Trailing text spoils the whole number, so "B1x" gives 0 and not 1. The address
    // itself is stored as given, even when no number can be read from it.
    for (const Row& row : {Row{"F07", 7}, Row{"F", 0}, Row{"", 0}, Row{"B1x", 0}, Row{"H15", 15}, Row{"7", 0}}) {
        CDeviceSpec device;
        device.SetAddress(row.address);
        EXPECT_EQ(device.NumericalAddress(), row.number) << row.address;
        EXPECT_EQ(device.Address(), row.address);
    }
    CDeviceSpec device;
    device.SetAddress("B00");
    // Keeps the leading letter and replaces the digits, padded to two places: 7 turns "B00" into
    // "B07", and 3 then gives "B03" with nothing left over from the earlier number.
    device.SetNumericalAddress(7);
    EXPECT_EQ(device.Address(), "B07");
    device.SetNumericalAddress(3);
    EXPECT_EQ(device.Address(), "B03");
    device.SetNumericalAddress(42);
    EXPECT_EQ(device.Address(), "B42");
    EXPECT_EQ(device.NumericalAddress(), 42);
}

TEST(DeviceSpec, SlotFamilyPlacesFindsAndFreesSignals) {
    const auto device = WizardCatalogueDevice(DQ57xxModel::DQ5746);
    auto mic = std::make_shared<CInputSpec>();
    auto other = std::make_shared<CInputSpec>();
    auto amp = std::make_shared<COutputSpec>();
    // A marker value, read again at the end to show that freeing a slot does not reset the signal
    // itself.
    mic->MappedSignalName = "1";

    // Compares addresses, because the search must return the device's own list: a copy would let
    // changes through the result get lost.
    EXPECT_EQ(device->FindInputCollection("1").get(), &device->MicInputs());
    EXPECT_EQ(device->FindInputCollection("T").get(), &device->TelInputs());
    EXPECT_EQ(device->FindInputCollection("PB0"), nullptr);  // bus slots are never searched
    EXPECT_EQ(device->FindInputCollection("a"), nullptr);    // channel names compare exactly
    EXPECT_EQ(device->FindOutputCollection("L").get(), &device->SpkrOutputs());
    EXPECT_EQ(device->FindOutputCollection("1").get(), &device->LineOutputs());

    // One signal may occupy several channels at once. The third call names an unknown channel and
    // is ignored, so two of the four microphone slots remain free.
    device->AddInput(mic, "1");
    device->AddInput(mic, "2");
    device->AddInput(mic, "nowhere");
    EXPECT_EQ(device->FindInputSpec("1"), mic);
    EXPECT_EQ(device->NumFreeMicInputs(), 2);
    EXPECT_EQ(device->FindInputCollectionByKey(mic->Key()).get(), &device->MicInputs());
    EXPECT_EQ(device->FindInputCollectionByKey(other->Key()), nullptr);
    device->AddInput(other, "2");  // replaces without notice
    EXPECT_EQ(device->FindInputSpec("2"), other);
    // Removing from a free slot, an unknown channel or an unknown key gives null and changes
    // nothing. The free count stays at 2, with mic on 1 and other on 2.
    EXPECT_EQ(device->RemoveInput("3"), nullptr);
    EXPECT_EQ(device->RemoveInput("nowhere"), nullptr);
    EXPECT_EQ(device->RemoveInputByKey("IDNOWHERE"), nullptr);
    EXPECT_EQ(device->NumFreeMicInputs(), 2);
    // The signal is now on channels 1 and 3. Removing it by key clears both, whereas RemoveInput
    // clears just the channel it is given.
    device->AddInput(mic, "3");
    EXPECT_EQ(device->RemoveInputByKey(mic->Key()), mic);
    EXPECT_TRUE(device->InputIsAvailable("1"));
    EXPECT_TRUE(device->InputIsAvailable("3"));
    EXPECT_EQ(device->RemoveInput("2"), other);
    EXPECT_EQ(device->FindInputSpec("2"), nullptr);

    device->AddOutput(amp, "L");
    EXPECT_FALSE(device->OutputIsAvailable("L"));
    // An unknown channel counts as not available, so a true answer also tells the caller that the
    // channel exists.
    EXPECT_FALSE(device->OutputIsAvailable("nowhere"));
    EXPECT_EQ(device->FindOutputSpec("L"), amp);
    EXPECT_EQ(device->FindOutputCollectionByKey(amp->Key()).get(), &device->SpkrOutputs());
    EXPECT_EQ(device->RemoveOutputByKey(amp->Key()), amp);
    // The removal by key has already emptied the slot, so there is nothing left to return.
    EXPECT_EQ(device->RemoveOutput("L"), nullptr);

    device->AddInput(mic, "A");
    device->AddOutput(amp, "T");
    // Placed directly in the slot, since the search by channel name does not reach the bus lists.
    device->DQBusInputs().Item("PB0")->SecondObject = vb::Variant(vb::ObjectRef(mic));
    device->RemoveAllInputsAndOutputs();
    // Only A was taken, so all four line inputs are free again.
    EXPECT_EQ(device->NumFreeLineInputs(), 4);
    EXPECT_TRUE(device->OutputIsAvailable("T"));
    EXPECT_EQ(mic->MappedSignalName, "1");
    EXPECT_FALSE(device->DQBusInputs().Item("PB0")->IsFree());  // the bus lists are left alone
}

// A copy takes over the name, address, description and channel slots along with the signals placed
// in them. It starts without the summary, zones, line input type and bus slots, so code that needs
// those has to set them again on the copy.
TEST(DeviceSpec, CopiesShareTheSignalsButNotTheSlots) {
    const auto source = WizardCatalogueDevice(DQ57xxModel::DQ5790);
    source->SetAddress("F04");
    source->MicZoneAlpha = std::make_shared<CZoneSpec>();
    source->LineInputType = 2;
    auto mic = std::make_shared<CInputSpec>();
    source->AddInput(mic, "5");
    const auto copy = source->Copy();
    // The copy is a device in its own right, so it gets a new key.
    EXPECT_NE(copy->Key(), source->Key());
    EXPECT_EQ(copy->Name, "DQ5790");
    EXPECT_EQ(copy->Address(), "F04");
    EXPECT_EQ(copy->NumericalAddress(), 4);
    EXPECT_EQ(copy->Description, "An 8 input echo canceller.");
    EXPECT_EQ(copy->DescriptionDetail, "");
    EXPECT_EQ(copy->MicZoneAlpha, nullptr);
    EXPECT_EQ(copy->LineInputType, 0);
    EXPECT_EQ(copy->DQBusInputs().Count(), 0);
    EXPECT_EQ(copy->DQBusOutputs().Count(), 0);
    // The line inputs are used here because the title helper insists on free slots, and microphone
    // slot 5 is occupied.
    EXPECT_EQ(DeviceSpecTitles(copy->LineInputs()), "A B C D");
    EXPECT_EQ(copy->FindInputSpec("5"), mic);
    // The copy returns the same signal object, yet the source still holds it afterwards: the slots
    // are separate while the signals in them are shared. A change to a shared signal therefore
    // shows in both devices.
    EXPECT_EQ(copy->RemoveInput("5"), mic);
    EXPECT_EQ(source->FindInputSpec("5"), mic);

    CDeviceCombo combo;
    combo.Num5790 = 2;
    combo.Price = 12345;
    combo.NumDevices = 3;
    CDeviceCombo other;
    // Unlike the device's Copy, which returns a new object, this one fills the object it is called
    // on from its argument.
    other.Copy(combo);
    EXPECT_EQ(other.Num5790, 2);
    EXPECT_EQ(other.Price, 12345);
    EXPECT_EQ(other.NumDevices, 3);
}

}  // namespace
}  // namespace mwtest
