// The built-in signal types the wizard's pages offer, and the look-ups that turn a type code, a code written
// as text or a user-defined type's name into a catalogue entry or a fresh copy of one.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"

namespace {

// One row of the built-in input table. Rows are filled by position, so the field order here must
// match every row below; swapping two neighbours of the same type, such as sig and SignalClass or
// MicLevel and PhantomPower, still compiles and gives wrong types. The pointers refer to string
// literals, which live as long as the program.
struct InputTypeRow {
    // Not unique: "Mono" stands in both the program audio and the video codec rows. Only sig tells
    // the rows of this table apart.
    const char* Name;
    const char* DefaultLabel;
    const char* GroupName;
    const char* CategoryName;
    // Becomes the catalogue key, so it must be unique within the table. The stereo rows carry
    // 0x40000000 on top of a low number: 0x40000002 is the stereo partner of the mono type 2. Bit
    // 29 (0x20000000) must stay clear in a built-in row, because the look-ups send codes with that
    // bit to the user-defined list.
    std::int32_t sig;
    std::int32_t SignalClass;
    // True in rows whose code also stands in the output table with the flag set, such as 1 for the
    // analog telephone line, which has both a "From Telco" and a "To Telco" side.
    bool HasComplement;
    std::int16_t Gain;
    bool MicLevel;
    // In this table it is true only where MicLevel is true too, but MicLevel does not imply it:
    // the wireless type 2003 is at microphone level without phantom power.
    bool PhantomPower;
    const char* Description;
};

// The output counterpart of InputTypeRow, without the two microphone flags. Its codes form a
// separate set: code 2 is mono program audio among the inputs and the internal amplifier channel
// among the outputs, so a code means something only together with its direction.
struct OutputTypeRow {
    const char* Name;
    const char* DefaultLabel;
    const char* GroupName;
    const char* CategoryName;
    std::int32_t sig;
    // External amplifier channels have class 7 and the internal one class 8, which keeps them
    // apart although both share a category name.
    std::int32_t SignalClass;
    bool HasComplement;
    // Signed, and negative in several rows: the codec type 4 has -5 here and 10 as an input.
    std::int16_t Gain;
    const char* Description;
};

// Insertion order is what the pages list; keep it.
const InputTypeRow kInputTypes[] = {
    {"Ceiling", "Ceiling Mic", "Microphone, Ceiling", "Microphone", 2001, 1, false, 25, true, true,
     "A microphone located on the ceiling."},
    {"Lectern", "Lectern Mic", "Microphone, Lectern", "Microphone", 2004, 1, false, 10, true, true,
     "A microphone located on a lectern that can be reinforced throughout the room."},
    {"Table", "Table Mic", "Microphone, Table", "Microphone", 2000, 1, false, 15, true, true,
     "A microphone located on the table top."},
    {"Wireless (Line Level)", "Wireless Mic", "Microphone, Wireless (Line Level)", "Microphone", 2002, 2, false, 10,
     false, false, "A wireless microphone set to output at line level that can be reinforced throughout the room."},
    {"Wireless (Mic Level)", "Wireless Mic", "Microphone, Wireless (Mic Level)", "Microphone", 2003, 2, false, 10,
     true, false,
     "A wireless microphone set to output at microphone level that can be reinforced throughout the room."},
    {"Mono", "Program", "Program Audio, Mono", "Program Audio", 2, 4, false, 10, false, false,
     "A VCR or other monaural audio source with consumer-grade (unbalanced) outputs."},
    {"Stereo", "Program", "Program Audio, Stereo", "Program Audio", 0x40000002, 4, false, 10, false, false,
     "A VCR, DVD/CD player or other stereo audio source with consumer-grade (unbalanced) outputs."},
    {"Mono (Balanced)", "Program", "Program Audio, Mono (Balanced)", "Program Audio", 3, 4, false, 0, false, false,
     "A VCR or other monaural audio source with professional-grade (balanced) outputs."},
    {"Stereo (Balanced)", "Program", "Program Audio, Stereo (Balanced)", "Program Audio", 0x40000003, 4, false, 0,
     false, false,
     "A VCR, DVD/CD player or other stereo audio source with professional-grade (balanced) outputs."},
    {"Deskvoice ORB 3300", "ORB 3300", "Deskvoice ORB 3300", "Deskvoice", 8, 9, true, 10, false, false,
     "A Deskvoice ORB 3300 wideband conferencing telephone."},
    {"Analog", "From Telco", "Telephone, Analog", "Telephone", 1, 5, true, 0, false, false,
     "A standard analog telephone line."},
    {"Quorvix HL2500", "From HL2500", "Video Codec, Mono", "Video Codec", 14, 3, true, 10, false, false,
     "Quorvix HL2500 video conferencing system (codec) with monaural audio."},
    {"Quorvix HMP 6200", "From HMP 6200", "Video Codec, Mono", "Video Codec", 17, 3, true, 0, false, false,
     "Quorvix HMP 6200 video conferencing system (codec) with monaural audio."},
    {"Quorvix HMP 6100", "From HMP 6100", "Video Codec, Mono", "Video Codec", 15, 3, true, 10, false, false,
     "Quorvix HMP 6100 video conferencing system (codec) with monaural audio."},
    {"Quorvix Gazeport R2", "From GZ R2", "Video Codec, Mono", "Video Codec", 13, 3, true, 10, false, false,
     "Quorvix Gazeport R2 video conferencing system (codec) with monaural audio."},
    {"Quorvix qStride 7400", "From qS 7400", "Video Codec, Mono", "Video Codec", 16, 3, true, 10, false, false,
     "Quorvix qStride 7400 video conferencing system (codec) with monaural audio."},
    {"Mono", "From Codec", "Video Codec, Mono", "Video Codec", 4, 3, true, 10, false, false,
     "A video conferencing system (codec) with monaural audio."},
    {"Stereo", "From Codec", "Video Codec, Stereo", "Video Codec", 0x40000004, 3, true, 10, false, false,
     "A video conferencing system (codec) with stereo audio."},
};

// The order counts here as well, since InitAddOutputList adds the rows from top to bottom. Long
// descriptions are split into adjacent literals that the language joins without a separator, so
// each piece but the last needs its trailing space.
const OutputTypeRow kOutputTypes[] = {
    {"Mono", "ALS", "Assistive Listening, Mono", "Assistive Listening", 3, 4, false, -10,
     "A system providing assistive amplification for the hearing impaired with consumer-grade (unbalanced) mono "
     "inputs."},
    {"Stereo", "ALS", "Assistive Listening, Stereo", "Assistive Listening", 0x40000003, 4, false, -10,
     "A system providing assistive amplification for the hearing impaired with consumer-grade (unbalanced) stereo "
     "inputs."},
    {"Mono (Balanced)", "ALS", "Assistive Listening (Balanced), Mono", "Assistive Listening", 12, 4, false, 0,
     "A system providing assistive amplification for the hearing impaired with professional-grade (balanced) mono "
     "inputs."},
    {"Stereo (Balanced)", "ALS", "Assistive Listening (Balanced), Stereo", "Assistive Listening", 0x4000000C, 4,
     false, 0,
     "A system providing assistive amplification for the hearing impaired with professional-grade (balanced) "
     "stereo inputs."},
    {"External, Mono", "Amplifier", "External Audio Amplifier Channel, Mono", "Audio Amplifier Channel", 10, 7,
     false, 0,
     "A monaural audio amplifier channel driving one or more speakers.  Increase the quantity to support a "
     "multi-channel amplifier or to support multi-zone sound reinforcement."},
    {"External, Stereo", "Amplifier", "External Audio Amplifier Channel, Stereo", "Audio Amplifier Channel",
     0x4000000A, 7, false, 0,
     "A stereo pair of audio amplifier channels driving two or more speakers.  This implies that stereo program or "
     "stereo codec audio will be routed to these amplifier channels."},
    {"Halvin Internal", "Halvin Amp", "Halvin Internal Amplifier Channel", "Audio Amplifier Channel", 2, 8, false, 0,
     "A single internal 10 watt audio amplifier channel in the Halvin DQ5746, DQ5713, and DQ5712."},
    {"Mono", "Recording", "Recording, Mono", "Recording", 9, 4, false, -10, "A system for recording monaural audio."},
    {"Stereo", "Recording", "Recording, Stereo", "Recording", 0x40000009, 4, false, -10,
     "A system for recording stereo audio."},
    {"Mono (Balanced)", "Recording", "Recording, Mono (Balanced)", "Recording", 11, 4, false, 0,
     "A system for recording monaural audio with balanced inputs."},
    {"Stereo (Balanced)", "Recording", "Recording, Stereo (Balanced)", "Recording", 0x4000000B, 4, false, 0,
     "A system for recording stereo audio with balanced inputs."},
    {"Deskvoice ORB 3300", "ORB 3300", "Deskvoice ORB 3300", "Deskvoice", 8, 9, true, -10,
     "A Deskvoice ORB 3300 wideband conferencing telephone."},
    {"Analog", "To Telco", "Telephone, Analog", "Telephone", 1, 5, true, 0, "A standard analog telephone line."},
    {"Quorvix HL2500", "To HL2500", "Video Codec, Mono", "Video Codec", 14, 3, true, -5,
     "Quorvix HL2500 video conferencing system (codec) with monaural audio."},
    {"Quorvix HMP 6200", "To HMP 6200", "Video Codec, Mono", "Video Codec", 17, 3, true, 0,
     "Quorvix HMP 6200 video conferencing system (codec) with monaural audio."},
    {"Quorvix HMP 6100", "To HMP 6100", "Video Codec, Mono", "Video Codec", 15, 3, true, -5,
     "Quorvix HMP 6100 video conferencing system (codec) with monaural audio."},
    {"Quorvix Gazeport R2", "To GZ R2", "Video Codec, Mono", "Video Codec", 13, 3, true, -5,
     "Quorvix Gazeport R2 video conferencing system (codec) with monaural audio."},
    {"Quorvix qStride 7400", "To qS 7400", "Video Codec, Mono", "Video Codec", 16, 3, true, -5,
     "Quorvix qStride 7400 video conferencing system (codec) with monaural audio."},
    {"Mono", "To Codec", "Video Codec, Mono", "Video Codec", 4, 3, true, -5,
     "A video conferencing system (codec) with monaural audio."},
    {"Stereo", "To Codec", "Video Codec, Stereo", "Video Codec", 0x40000004, 3, true, -5,
     "A video conferencing system (codec) with stereo audio."},
};

// A template because the input and output catalogues are collections of different types. It drops
// the list's references only; an entry that someone else still shares lives on.
template <typename List>
void EmptyCatalogue(List& list) {
    // The count is taken once, before anything is removed. Tested afresh on each turn it would
    // shrink while i grows, and a list of 18 would stop with 9 entries left.
    const int count = list.Count();
    // Positions start at 1 and the rest move up after a removal, so removing the first entry count
    // times empties the list. An empty list runs no turn.
    for (int i = 0; i < count; ++i) list.Remove(1);
}

// A text holding a type code, or nothing: conversion errors are no errors here.
bool CodeFromText(const std::string& text, std::int32_t& sig) {
    // The only error turned into an answer is the conversion's own VBError; other exceptions pass
    // through. On failure the assignment never happens, so sig keeps the caller's value and must
    // not be taken for a code.
    try {
        sig = vb::CLng(vb::Variant(text));
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

}  // namespace

// Rebuilds the catalogue with new objects, so a pointer kept from an earlier fill no longer refers
// to a listed entry. Emptying first keeps a second call from adding the same keys again. The
// user-defined lists are not touched.
void CProjectWizard::InitAddInputList() {
    EmptyCatalogue(AddInputList);
    for (const auto& row : kInputTypes) {
        auto type = std::make_shared<CInputSpec>();
        type->Name = row.Name;
        type->DefaultLabel = row.DefaultLabel;
        type->GroupName = row.GroupName;
        type->CategoryName = row.CategoryName;
        type->Description = row.Description;
        type->sig = row.sig;
        type->SignalClass = row.SignalClass;
        type->HasComplement = row.HasComplement;
        type->Gain = row.Gain;
        type->MicLevel = row.MicLevel;
        type->PhantomPower = row.PhantomPower;
        // The key is the code in decimal, whatever notation the table uses: 0x40000002 is stored
        // under "1073741826". The look-ups build their key with the same std::to_string call, so
        // both sides must change together.
        AddInputList.Add(type, std::to_string(type->sig));
    }
}

// Works as InitAddInputList does, on the output table, and neither call depends on the other
// having run.
void CProjectWizard::InitAddOutputList() {
    EmptyCatalogue(AddOutputList);
    for (const auto& row : kOutputTypes) {
        auto type = std::make_shared<COutputSpec>();
        type->Name = row.Name;
        type->DefaultLabel = row.DefaultLabel;
        type->GroupName = row.GroupName;
        type->CategoryName = row.CategoryName;
        type->Description = row.Description;
        type->sig = row.sig;
        type->SignalClass = row.SignalClass;
        type->HasComplement = row.HasComplement;
        type->Gain = row.Gain;
        AddOutputList.Add(type, std::to_string(type->sig));
    }
}

// There is no null test because FindInput raises for an unlisted code instead of returning
// nullptr. The copy lets a caller label or adjust a signal without altering the shared catalogue
// entry.
std::shared_ptr<CInputSpec> CProjectWizard::GetInputCopy(std::int32_t sig) const { return FindInput(sig)->Copy(); }

std::shared_ptr<COutputSpec> CProjectWizard::GetOutputCopy(std::int32_t sig) const {
    return FindOutput(sig)->Copy();
}

// Unlike FindInput, this answers nullptr for a bad or unlisted code, so callers must test the
// result. What it returns is the catalogue's own entry, not a copy, and a change to it shows
// everywhere the entry is used.
std::shared_ptr<CInputSpec> CProjectWizard::FindInputFromString(const std::string& code) const {
    std::int32_t sig = 0;
    if (!CodeFromText(code, sig)) return nullptr;
    // Bit 29 picks the list: 0x20000005 goes to the user-defined types, while the stereo code
    // 0x40000003 has only bit 30 of the two and stays with the built-in ones. Both operands are
    // lists of the same type, so the reference binds to the member itself and copies nothing.
    const auto& list = (sig & 0x20000000) ? UserDefinedInputList : AddInputList;
    // Asked first because Item raises an error for a missing key. The key is made from the
    // converted number, not from the caller's text, so any spelling that converts to 2001 finds
    // "2001".
    if (!list.Contains(std::to_string(sig))) return nullptr;
    return list.Item(std::to_string(sig));
}

// The same steps as FindInputFromString over the output lists. The caller must know the direction,
// as the text "3" finds balanced program audio there and a mono assistive listening type here.
std::shared_ptr<COutputSpec> CProjectWizard::FindOutputFromString(const std::string& code) const {
    std::int32_t sig = 0;
    if (!CodeFromText(code, sig)) return nullptr;
    const auto& list = (sig & 0x20000000) ? UserDefinedOutputList : AddOutputList;
    if (!list.Contains(std::to_string(sig))) return nullptr;
    return list.Item(std::to_string(sig));
}

// Exact, case-sensitive names: the list's keys are codes, and the names are compared here byte for byte.
std::shared_ptr<CInputSpec> CProjectWizard::FindUserDefinedInputByName(const std::string& name) const {
    // A linear search in list order that stops at the first match, so a later type of the same
    // name is never reached. Entries are dereferenced untested, so the list must hold no null
    // pointer. Built-in types are not searched.
    for (const auto& type : UserDefinedInputList.Items())
        if (type->Name == name) return type;
    return nullptr;
}

// Searches the output list alone, so a name that exists only among the user-defined inputs gives
// nullptr here.
std::shared_ptr<COutputSpec> CProjectWizard::FindUserDefinedOutputByName(const std::string& name) const {
    for (const auto& type : UserDefinedOutputList.Items())
        if (type->Name == name) return type;
    return nullptr;
}
