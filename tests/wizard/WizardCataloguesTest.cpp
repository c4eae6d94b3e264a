// The wizard's signal-type catalogues and device catalogue: every entry as the pages and the back ends see it,
// the look-ups by code, by code text and by user-defined name, and the independence of copies.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"

namespace mwtest {
namespace {

// Name|DefaultLabel|GroupName|CategoryName|sig|SignalClass|HasComplement|Gain[|MicLevel|PhantomPower]|Description
const char* const kGoldenInputTypes[] = {
    "Ceiling|Ceiling Mic|Microphone, Ceiling|Microphone|2001|1|0|25|1|1|A microphone located on the ceiling.",
    "Lectern|Lectern Mic|Microphone, Lectern|Microphone|2004|1|0|10|1|1|A microphone located on a lectern that can be reinforced throughout the room.",
    "Table|Table Mic|Microphone, Table|Microphone|2000|1|0|15|1|1|A microphone located on the table top.",
    "Wireless (Line Level)|Wireless Mic|Microphone, Wireless (Line Level)|Microphone|2002|2|0|10|0|0|A wireless microphone set to output at line level that can be reinforced throughout the room.",
    "Wireless (Mic Level)|Wireless Mic|Microphone, Wireless (Mic Level)|Microphone|2003|2|0|10|1|0|A wireless microphone set to output at microphone level that can be reinforced throughout the room.",
    "Mono|Program|Program Audio, Mono|Program Audio|2|4|0|10|0|0|A VCR or other monaural audio source with consumer-grade (unbalanced) outputs.",
    "Stereo|Program|Program Audio, Stereo|Program Audio|1073741826|4|0|10|0|0|A VCR, DVD/CD player or other stereo audio source with consumer-grade (unbalanced) outputs.",
    "Mono (Balanced)|Program|Program Audio, Mono (Balanced)|Program Audio|3|4|0|0|0|0|A VCR or other monaural audio source with professional-grade (balanced) outputs.",
    "Stereo (Balanced)|Program|Program Audio, Stereo (Balanced)|Program Audio|1073741827|4|0|0|0|0|A VCR, DVD/CD player or other stereo audio source with professional-grade (balanced) outputs.",
    "Deskvoice ORB 3300|ORB 3300|Deskvoice ORB 3300|Deskvoice|8|9|1|10|0|0|A Deskvoice ORB 3300 wideband conferencing telephone.",
    "Analog|From Telco|Telephone, Analog|Telephone|1|5|1|0|0|0|A standard analog telephone line.",
    "Quorvix HL2500|From HL2500|Video Codec, Mono|Video Codec|14|3|1|10|0|0|Quorvix HL2500 video conferencing system (codec) with monaural audio.",
    "Quorvix HMP 6200|From HMP 6200|Video Codec, Mono|Video Codec|17|3|1|0|0|0|Quorvix HMP 6200 video conferencing system (codec) with monaural audio.",
    "Quorvix HMP 6100|From HMP 6100|Video Codec, Mono|Video Codec|15|3|1|10|0|0|Quorvix HMP 6100 video conferencing system (codec) with monaural audio.",
    "Quorvix Gazeport R2|From GZ R2|Video Codec, Mono|Video Codec|13|3|1|10|0|0|Quorvix Gazeport R2 video conferencing system (codec) with monaural audio.",
    "Quorvix qStride 7400|From qS 7400|Video Codec, Mono|Video Codec|16|3|1|10|0|0|Quorvix qStride 7400 video conferencing system (codec) with monaural audio.",
    "Mono|From Codec|Video Codec, Mono|Video Codec|4|3|1|10|0|0|A video conferencing system (codec) with monaural audio.",
    "Stereo|From Codec|Video Codec, Stereo|Video Codec|1073741828|3|1|10|0|0|A video conferencing system (codec) with stereo audio.",
};
// Rows are in list order, and the test compares row i of the list with entry i - 1 here. A stereo
// code is the mono code plus 1073741824 (bit 30): recording is 9 in mono and 1073741833 in stereo.
// Types with HasComplement 1 appear among the inputs under the same code, as the analog telephone
// does with 1. Equal codes alone prove no such pairing: 2 is the Halvin amplifier here and mono
// program audio among the inputs.
const char* const kGoldenOutputTypes[] = {
    "Mono|ALS|Assistive Listening, Mono|Assistive Listening|3|4|0|-10|A system providing assistive amplification for the hearing impaired with consumer-grade (unbalanced) mono inputs.",
    "Stereo|ALS|Assistive Listening, Stereo|Assistive Listening|1073741827|4|0|-10|A system providing assistive amplification for the hearing impaired with consumer-grade (unbalanced) stereo inputs.",
    "Mono (Balanced)|ALS|Assistive Listening (Balanced), Mono|Assistive Listening|12|4|0|0|A system providing assistive amplification for the hearing impaired with professional-grade (balanced) mono inputs.",
    "Stereo (Balanced)|ALS|Assistive Listening (Balanced), Stereo|Assistive Listening|1073741836|4|0|0|A system providing assistive amplification for the hearing impaired with professional-grade (balanced) stereo inputs.",
    "External, Mono|Amplifier|External Audio Amplifier Channel, Mono|Audio Amplifier Channel|10|7|0|0|A monaural audio amplifier channel driving one or more speakers.  Increase the quantity to support a multi-channel amplifier or to support multi-zone sound reinforcement.",
    "External, Stereo|Amplifier|External Audio Amplifier Channel, Stereo|Audio Amplifier Channel|1073741834|7|0|0|A stereo pair of audio amplifier channels driving two or more speakers.  This implies that stereo program or stereo codec audio will be routed to these amplifier channels.",
    "Halvin Internal|Halvin Amp|Halvin Internal Amplifier Channel|Audio Amplifier Channel|2|8|0|0|A single internal 10 watt audio amplifier channel in the Halvin DQ5746, DQ5713, and DQ5712.",
    "Mono|Recording|Recording, Mono|Recording|9|4|0|-10|A system for recording monaural audio.",
    "Stereo|Recording|Recording, Stereo|Recording|1073741833|4|0|-10|A system for recording stereo audio.",
    "Mono (Balanced)|Recording|Recording, Mono (Balanced)|Recording|11|4|0|0|A system for recording monaural audio with balanced inputs.",
    "Stereo (Balanced)|Recording|Recording, Stereo (Balanced)|Recording|1073741835|4|0|0|A system for recording stereo audio with balanced inputs.",
    "Deskvoice ORB 3300|ORB 3300|Deskvoice ORB 3300|Deskvoice|8|9|1|-10|A Deskvoice ORB 3300 wideband conferencing telephone.",
    "Analog|To Telco|Telephone, Analog|Telephone|1|5|1|0|A standard analog telephone line.",
    "Quorvix HL2500|To HL2500|Video Codec, Mono|Video Codec|14|3|1|-5|Quorvix HL2500 video conferencing system (codec) with monaural audio.",
    "Quorvix HMP 6200|To HMP 6200|Video Codec, Mono|Video Codec|17|3|1|0|Quorvix HMP 6200 video conferencing system (codec) with monaural audio.",
    "Quorvix HMP 6100|To HMP 6100|Video Codec, Mono|Video Codec|15|3|1|-5|Quorvix HMP 6100 video conferencing system (codec) with monaural audio.",
    "Quorvix Gazeport R2|To GZ R2|Video Codec, Mono|Video Codec|13|3|1|-5|Quorvix Gazeport R2 video conferencing system (codec) with monaural audio.",
    "Quorvix qStride 7400|To qS 7400|Video Codec, Mono|Video Codec|16|3|1|-5|Quorvix qStride 7400 video conferencing system (codec) with monaural audio.",
    "Mono|To Codec|Video Codec, Mono|Video Codec|4|3|1|-5|A video conferencing system (codec) with monaural audio.",
    "Stereo|To Codec|Video Codec, Stereo|Video Codec|1073741828|3|1|-5|A video conferencing system (codec) with stereo audio.",
};

// The fields are written in the column order of the golden rows, so a changed order here breaks
// each comparison. Flags print as 1 or 0, matching the digits in the table. Channel is not part of
// the row and has to be checked separately.
std::string CatalogueRow(const CInputSpec& t) {
    std::ostringstream row;
    row << t.Name << '|' << t.DefaultLabel << '|' << t.GroupName << '|' << t.CategoryName << '|' << t.sig << '|'
        << t.SignalClass << '|' << t.HasComplement << '|' << t.Gain << '|' << t.MicLevel << '|' << t.PhantomPower
        << '|' << t.Description;
    return row.str();
}

// This overload is picked by the argument's type and leaves out the microphone columns, which
// output rows do not have. A row such as the mono recording one therefore goes from the gain, -10,
// straight to the description.
std::string CatalogueRow(const COutputSpec& t) {
    std::ostringstream row;
    row << t.Name << '|' << t.DefaultLabel << '|' << t.GroupName << '|' << t.CategoryName << '|' << t.sig << '|'
        << t.SignalClass << '|' << t.HasComplement << '|' << t.Gain << '|' << t.Description;
    return row.str();
}

TEST(WizardCatalogues, EveryTypeInListOrderUnderItsCode) {
    CProjectWizard wizard;
    wizard.InitAddInputList();
    wizard.InitAddOutputList();
    // A second fill replaces the first: the dialog may fill again, the pages must not see doubles.
    wizard.InitAddInputList();
    // Without the replacement the counts below would be 36 and 40 instead of 18 and 20.
    wizard.InitAddOutputList();
    // The counts are checked first and end the test on a mismatch, because the loops fetch entries
    // by number up to exactly these limits.
    ASSERT_EQ(wizard.AddInputList.Count(), 18);
    ASSERT_EQ(wizard.AddOutputList.Count(), 20);
    for (int i = 1; i <= 18; ++i) {
        // The list counts from 1 and the golden array from 0, hence the i - 1 in the comparison.
        const auto& type = wizard.AddInputList.Item(i);
        EXPECT_EQ(CatalogueRow(*type), kGoldenInputTypes[i - 1]) << "input row " << i;
        // An entry's key is the decimal text of its code, so Item("2001") and a search for code
        // 2001 lead to the same type. A key in another form would break look-ups by text.
        EXPECT_EQ(wizard.AddInputList.KeyAt(i), std::to_string(type->sig));
        // Catalogue entries belong to no side of a stereo pair, the stereo types included; the
        // channel stays 0 here.
        EXPECT_EQ(type->Channel, 0);
    }
    for (int i = 1; i <= 20; ++i) {
        const auto& type = wizard.AddOutputList.Item(i);
        EXPECT_EQ(CatalogueRow(*type), kGoldenOutputTypes[i - 1]) << "output row " << i;
        EXPECT_EQ(wizard.AddOutputList.KeyAt(i), std::to_string(type->sig));
    }
}

TEST(WizardCatalogues, LookUpsByCodeAndByText) {
    CProjectWizard wizard;
    wizard.InitAddInputList();
    wizard.InitAddOutputList();
    // Input and output codes are separate name spaces.
    EXPECT_EQ(wizard.FindInput(2)->Name, "Mono");
    // The name alone would not settle it: the input catalogue has two types called Mono, one for
    // program audio under code 2 and one for video codecs under code 4. The category tells them
    // apart.
    EXPECT_EQ(wizard.FindInput(2)->CategoryName, "Program Audio");
    EXPECT_EQ(wizard.FindOutput(2)->Name, "Halvin Internal");
    // 0x40000002 is 1073741826, that is code 2 with bit 30 set. Both sides are shared pointers, so
    // equality means the same entry, not merely equal contents.
    EXPECT_EQ(wizard.FindInput(0x40000002), wizard.AddInputList.Item("1073741826"));
    EXPECT_EQ(wizard.FindInput(0x40000002)->Name, "Stereo");
    // The entry itself, not a copy.
    EXPECT_EQ(wizard.FindInput(2001).get(), wizard.AddInputList.Item(1).get());

    // A user-defined code is looked for only among the user-defined types.
    EXPECT_THROW(wizard.FindInput(0x20009C40), vb::VBError);
    // The copying look-up fails the same way as the plain one, with an error and not with a null
    // pointer. Code 99 below lacks the user bit, so it is missing from the built-in catalogue
    // instead.
    EXPECT_THROW(wizard.GetOutputCopy(0x20009C40), vb::VBError);
    EXPECT_THROW(wizard.FindInput(99), vb::VBError);

    // Looking up by text reports failure differently from looking up by code: it answers null
    // where FindInput throws, so a caller has to test the pointer.
    struct TextCase {
        const char* text;
        const char* inputName;  // nullptr: nothing found
    };
    // The texts that find nothing cover an empty one, one that is no number, a user code not
    // defined yet, an unknown built-in code, and 99999999999, which is beyond the 32-bit maximum
    // of 2147483647. None of them may escape as an error.
    const TextCase cases[] = {
        {"2001", "Ceiling"}, {"1073741826", "Stereo"}, {"", nullptr}, {"abc", nullptr},
        {"536910912", nullptr} /* 0x20009C40 */, {"99", nullptr}, {"99999999999", nullptr},
    };
    for (const auto& c : cases) {
        const auto found = wizard.FindInputFromString(c.text);
        if (c.inputName)
            EXPECT_TRUE(found && found->Name == c.inputName) << c.text;
        else
            EXPECT_EQ(found, nullptr) << c.text;
    }
    // Text look-ups for outputs follow the same rules in their own catalogue: "10" is the external
    // mono amplifier, and a text that is no number gives null.
    EXPECT_EQ(wizard.FindOutputFromString("10")->Name, "External, Mono");
    EXPECT_EQ(wizard.FindOutputFromString("x"), nullptr);

    // This is the code that threw and gave null above. Once the type is in the user-defined list,
    // both look-ups find it, so the list is consulted at the time of the call. The key has to be
    // the decimal text of the code, 536910912.
    auto userType = std::make_shared<CInputSpec>();
    userType->sig = 0x20009C40;
    userType->Name = "Podium Feed";
    wizard.UserDefinedInputList.Add(userType, std::to_string(userType->sig));
    EXPECT_EQ(wizard.FindInput(0x20009C40), userType);
    EXPECT_EQ(wizard.FindInputFromString("536910912"), userType);
}

TEST(WizardCatalogues, CopiesAreOwnRecords) {
    CProjectWizard wizard;
    wizard.InitAddInputList();
    // Two copies of one type share the code 2001 but have different keys, and neither has the key
    // of the catalogue entry. Key() therefore identifies a record, while the code identifies its
    // type.
    const auto a = wizard.GetInputCopy(2001);
    const auto b = wizard.GetInputCopy(2001);
    EXPECT_NE(a->Key(), b->Key());
    EXPECT_NE(a->Key(), wizard.FindInput(2001)->Key());
    // Renaming one copy must reach neither the catalogue nor the other copy. If the record were
    // shared, a label changed for one microphone would change it for later ones too.
    a->Name = "Chair";
    EXPECT_EQ(wizard.FindInput(2001)->Name, "Ceiling");
    EXPECT_EQ(b->Name, "Ceiling");
    // The copy still has the values of its type, 25 for the gain and phantom power on, so being
    // separate does not mean starting out blank.
    EXPECT_EQ(a->Gain, 25);
    EXPECT_TRUE(a->PhantomPower);
}

TEST(WizardCatalogues, UserDefinedNamesMatchExactly) {
    CProjectWizard wizard;
    // The built-in catalogue is filled so that the search for "Ceiling" below means something: the
    // name exists in the wizard, only not among the user-defined types.
    wizard.InitAddInputList();
    // The lambda is generic so that one body serves both the input and the output list. It returns
    // the pointer it stored, which lets the checks compare identity and not just names.
    const auto addType = [](auto& list, auto type, std::int32_t sig, const char* name) {
        type->sig = sig;
        type->Name = name;
        list.Add(type, std::to_string(sig));
        return type;
    };
    // The list is keyed by code, so two types may have the same name as long as their codes
    // differ. A search by name then gives the one added first, 0x20000001.
    const auto feed = addType(wizard.UserDefinedInputList, std::make_shared<CInputSpec>(), 0x20000001, "Feed");
    const auto feed2 = addType(wizard.UserDefinedInputList, std::make_shared<CInputSpec>(), 0x20000002, "Feed");
    const auto out = addType(wizard.UserDefinedOutputList, std::make_shared<COutputSpec>(), 0x20000003, "Sub");
    EXPECT_EQ(wizard.FindUserDefinedInputByName("Feed"), feed);  // the first of that name
    EXPECT_NE(feed2, nullptr);
    // The comparison respects case and takes the whole name: "feed" differs in one letter's case
    // and "Fee" is only a beginning, and both give null.
    EXPECT_EQ(wizard.FindUserDefinedInputByName("feed"), nullptr);
    EXPECT_EQ(wizard.FindUserDefinedInputByName("Fee"), nullptr);
    // Built-in types are not searched.
    EXPECT_EQ(wizard.FindUserDefinedInputByName("Ceiling"), nullptr);
    EXPECT_EQ(wizard.FindUserDefinedOutputByName("Sub"), out);
    EXPECT_EQ(wizard.FindUserDefinedOutputByName("SUB"), nullptr);
}

// The titles are joined with single spaces, so four line inputs read "A B C D", and an empty list
// reads "none". Besides building the text it checks that the slots are free, so it suits only
// devices with nothing placed on them.
std::string SlotTitles(CDeviceSpec::SlotList& list) {
    std::string titles;
    for (int i = 1; i <= list.Count(); ++i) {
        EXPECT_TRUE(list.Item(i)->IsFree());
        // FirstObject holds the slot's title, and CStr turns it into text. The separator is left
        // out before the first title, so the result has no space at either end.
        titles += (titles.empty() ? "" : " ") + vb::CStr(list.Item(i)->FirstObject);
    }
    return titles.empty() ? "none" : titles;
}

TEST(WizardDeviceCatalogue, FiveModelsWithTheirChannels) {
    struct Golden {
        const char* name;
        const char* address;
        const char* description;
        const char* lists[8];  // Mic, Line, Tel, IPTel inputs; Line, Tel, IPTel, Spkr outputs
        int maxSpkr, micZones, ampZones;
        const char* detail;
    };
    // The lists hold slot titles, and the detail text counts them: for DQ5746 four microphones, A
    // to D as four line inputs, eight line outputs and T as one phone input. The speaker slot L is
    // not mentioned there. Telephone slots use the same title T on the input and the output side.
    const Golden golden[] = {
        {"DQ5790", "F00", "An 8 input echo canceller.",
         {"1 2 3 4 5 6 7 8", "A B C D", "none", "none", "1 2 3 4 5 6 7 8 A B C D", "none", "none", "none"}, 0, 2, 2,
         "(8 mic inputs, 4 line inputs, 12 line outputs)"},
        {"DQ5746", "B00", "A 4 input echo canceller with telephone hybrid.",
         {"1 2 3 4", "A B C D", "T", "none", "1 2 3 4 A B C D", "T", "none", "L"}, 1, 2, 2,
         "(4 mic inputs, 4 line inputs, 8 line outputs, 1 phone input)"},
        {"DQ5713", "S00", "A single input echo canceller with telephone hybrid.",
         {"1", "A B", "T", "none", "1 A B", "T", "none", "none"}, 1, 1, 2,
         "(1 mic input, 2 line inputs, 3 line outputs, 1 phone input)"},
        {"DQ5712", "Q00", "A single input echo canceller.",
         {"1", "A B", "none", "none", "1 A B", "none", "none", "none"}, 1, 1, 2,
         "(1 mic input, 2 line inputs, 3 line outputs)"},
        {"DQ5705", "T00", "A telephone hybrid.", {"none", "none", "T", "none", "none", "T", "none", "none"}, 0, 0, 0,
         "(1 phone input)"},
    };
    CProjectWizard wizard;
    wizard.InitAddDeviceList();
    // The loop reads five entries by number, so a different count ends the test before an entry
    // that does not exist is asked for.
    ASSERT_EQ(wizard.AddDeviceList.Count(), 5);
    for (int i = 1; i <= 5; ++i) {
        const auto& g = golden[i - 1];
        // The reference points into the catalogue and not to a copy; it is valid as long as the
        // list keeps the entry.
        auto& d = *wizard.AddDeviceList.Item(i);
        SCOPED_TRACE(g.name);
        EXPECT_EQ(d.Name, g.name);
        EXPECT_EQ(d.Address(), g.address);
        EXPECT_EQ(d.NumericalAddress(), 0);
        EXPECT_EQ(d.Description, g.description);
        // The order must match the eight columns of Golden::lists, inputs first and then outputs.
        // Two entries swapped here would compare the wrong slots, for instance line inputs with
        // telephone inputs.
        CDeviceSpec::SlotList* lists[] = {&d.MicInputs(),   &d.LineInputs(), &d.TelInputs(),    &d.IPTelInputs(),
                                          &d.LineOutputs(), &d.TelOutputs(), &d.IPTelOutputs(), &d.SpkrOutputs()};
        for (int l = 0; l < 8; ++l) EXPECT_EQ(SlotTitles(*lists[l]), g.lists[l]) << "list " << l;
        // Nothing is connected to a new device, so the free count equals the maximum; for DQ5705
        // both microphone figures come from an empty list.
        EXPECT_EQ(d.NumFreeMicInputs(), d.MaxMicInputs());
        EXPECT_EQ(d.NumFreeLineInputs(), d.MaxLineInputs());
        EXPECT_EQ(d.NumFreeLineOutputs(), d.MaxLineOutputs());
        // The speaker maximum has its own column because it does not follow from the slot list:
        // DQ5713 is expected to answer 1 while its speaker list reads "none".
        EXPECT_EQ(d.MaxSpkrOutputs(), g.maxSpkr);
        EXPECT_EQ(d.MaxMicZones(), g.micZones);
        EXPECT_EQ(d.MaxAmpZones(), g.ampZones);
        EXPECT_EQ(d.DescriptionDetail, g.detail);
        EXPECT_NE(d.Name, "DQ5746e");
    }
    // The catalogue appends: the window fills it once.
    wizard.InitAddDeviceList();
    // The signal catalogues replace their contents on a second fill, but this one does not: 5
    // entries become 10, and entry 6 is the first model again. Code that fills it again has to
    // expect doubles.
    EXPECT_EQ(wizard.AddDeviceList.Count(), 10);
    EXPECT_EQ(wizard.AddDeviceList.Item(6)->Name, "DQ5790");
}

TEST(WizardDeviceCatalogue, EachCreationIsIndependent) {
    CProjectWizard wizard;
    // The create call gives a new device with its own key and its own slots, without the catalogue
    // having been filled.
    const auto a = wizard.CreateDQ5712();
    const auto b = wizard.CreateDQ5712();
    EXPECT_NE(a->Key(), b->Key());
    auto mic = std::make_shared<CInputSpec>();
    // Class 1 is the class of the microphones in the catalogue, so the input counts against the
    // microphone slots.
    mic->SignalClass = 1;
    // Slot "1" is the only microphone slot of this model, so one input brings the free count from
    // 1 to 0. The second device still has 1 free, and a search in its slot "1" gives null, which
    // shows that the two do not share slot lists.
    a->AddInput(mic, "1");
    EXPECT_EQ(a->NumFreeMicInputs(), 0);
    EXPECT_EQ(b->NumFreeMicInputs(), 1);
    EXPECT_EQ(b->FindInputSpec("1"), nullptr);
}

}  // namespace
}  // namespace mwtest
