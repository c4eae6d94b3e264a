/*
 * Holds the fixed tables that turn setting names into the command words of the device, together
 * with the encodings, signal selections and special handling that go with each word. Each look-up
 * function passes one table and its name column to the shared Find, which returns the matching row
 * or nullptr. The tables are constant and nothing here formats or sends a command. The same name
 * may stand in several tables with different words, so a caller settles which kind of setting it
 * has before it picks the look-up.
 */
#include "devicefamily/DQ57xxCommandTables.h"

namespace dq57xx {

namespace {

using E = Encoding;
using S = SignalSelection;
using F = ChannelForm;
using B = DeviceBranch;
using A = AfterSend;

// Short names that keep the last column of the channel tables narrow. The values are combined with
// |, so one row can carry more than one pass-over.
constexpr unsigned kNone = kPassOverNone;
// In the input table this stands in exactly the rows that select S::LineAgcInputs; a new row with
// that selection should be checked for it too.
constexpr unsigned kT = kPassOverTelephone;
// Used by the output ORBMode row alone, whereas the input ORBMode row carries just the telephone
// pass-over.
constexpr unsigned kTL = kPassOverTelephone | kPassOverOutputL;

// The gain controls and the echo canceller first, then the filter, then the mixing settings.
constexpr ChannelSetting kInputSettings[] = {
    {"AEC", "AEC", F::Plain, E::FlagNullFalse, S::MicInputs, E::Flag, kNone},
    {"AECMode", "AECMODE", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"AGC", "AGC", F::Plain, E::Flag, S::MicInputs, E::Flag, kNone},
    {"AGCMax", "AGCMAX", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"AGCMin", "AGCMIN", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"AGCRate", "AGCRATE", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"LAGC", "LAGC", F::Plain, E::Flag, S::LineAgcInputs, E::Flag, kT},
    {"LAGCMax", "LAGCMAX", F::Plain, E::Text, S::LineAgcInputs, E::Coded, kT},
    {"LAGCMin", "LAGCMIN", F::Plain, E::Text, S::LineAgcInputs, E::Coded, kT},
    {"LAGCRate", "LAGCRATE", F::Plain, E::Text, S::LineAgcInputs, E::Coded, kT},
    {"Filter", "PEQI", F::Filter, E::Text, S::None, E::Text, kNone},
    {"FiltersEnable", "PEQIX", F::Plain, E::Flag, S::Inputs, E::Flag, kNone},
    {"Fader", "FADERI", F::Plain, E::Text, S::Inputs, E::Coded, kNone},
    {"Gain", "GAINI", F::Plain, E::Text, S::Inputs, E::Coded, kNone},
    {"Label", "LABELI", F::Label, E::Text, S::None, E::Text, kNone},
    {"Mic", "MIC", F::Plain, E::Text, S::MicInputs, E::ValueText, kNone},
    {"Mute", "MUTEI", F::Plain, E::Flag, S::Inputs, E::Flag, kNone},
    {"Noise", "NC", F::Plain, E::Flag, S::MicInputs, E::Flag, kNone},
    {"NoiseLevel", "NCL", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"Phantom", "PHANTOM", F::Plain, E::Flag, S::MicInputs, E::Flag, kNone},
    {"RefAssign", "REFASGN", F::Plain, E::Text, S::MicInputs, E::ValueText, kNone},
    {"AutoMixerGateControl", "AMGATEC", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"AutoMixerGateRatio", "AMGATER", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"AutoMixerGateThreshold", "AMGATET", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"AutoMixerAssign", "AMASGN", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"AutoMixerPriority", "AMPRIOR", F::Plain, E::Text, S::MicInputs, E::Coded, kNone},
    {"AutoMixerAuto", "AMAUTO", F::Plain, E::Flag, S::MicInputs, E::Flag, kNone},
    {"ORBMode", "ORBMODI", F::Plain, E::Flag, S::LineAgcInputs, E::Flag, kT},
};

// The label of a sub-mix output ("W") has a word of its own; the output branch picks it.
constexpr ChannelSetting kOutputSettings[] = {
    {"DelayEnable", "DELAYOE", F::Plain, E::Flag, S::Outputs, E::Flag, kNone},
    {"Delay", "DELAYO", F::Plain, E::Text, S::None, E::Text, kNone},
    {"Gain", "GAINO", F::Plain, E::Text, S::Outputs, E::Coded, kNone},
    {"Label", "LABELO", F::Label, E::Text, S::None, E::Text, kNone},
    {"Mute", "MUTEO", F::Plain, E::Flag, S::Outputs, E::Flag, kNone},
    {"NOMAttenuation", "AMNOMAT", F::Plain, E::Flag, S::Outputs, E::Flag, kNone},
    {"Filter", "PEQO", F::Filter, E::Text, S::None, E::Text, kNone},
    {"FiltersEnable", "PEQOX", F::Plain, E::Flag, S::Outputs, E::Flag, kNone},
    {"ORBMode", "ORBMODO", F::Plain, E::Flag, S::Outputs, E::Flag, kTL},
};

// One table without an input or output column, although the channel tables have a separate filter
// word for each direction (PEQI and PEQO). The letter is what tells the fields apart, so it must
// stay unique: Freq is 'F', Type is 'T'. Enable is the one field encoded as a flag, and All is the
// one row whose last column is true.
constexpr FilterField kFilterFields[] = {
    {"Bandwidth", 'B', E::Text, false}, {"Enable", 'E', E::Flag, false}, {"Freq", 'F', E::Text, false},
    {"Gain", 'G', E::Text, false},      {"Slope", 'S', E::Text, false},  {"Type", 'T', E::Text, false},
    {"All", 'A', E::Text, true},
};

// The two encodings of a row need not agree: Gain pairs Text with Coded, as the channel gains do,
// while Gate and Mute use Flag for both.
constexpr MatrixProperty kMatrixProperties[] = {
    {"Gain", "MGAIN", E::Text, E::Coded},
    {"Gate", "MGATE", E::Flag, E::Flag},
    {"Mute", "MMUTE", E::Flag, E::Flag},
};

// The branch column decides how a row is to be read. A B::Word row carries its complete word, and
// for the two labels that includes the comma, as in "LABELD,". Rows with an empty word all name a
// branch of their own, so the word has to come from elsewhere. The lock and password rows have
// both a word and a special branch. The last column asks for a reset after sending in three rows:
// CameraGates, Gates and Levels.
constexpr DeviceSetting kDeviceSettings[] = {
    {"ACKMode", B::Word, "ACKMOD", E::Flag, A::Nothing},
    {"AutoMixer", B::AutoMixer, "", E::Text, A::Nothing},
    {"AutoMixerDecay", B::Word, "AMDECAY", E::Text, A::Nothing},
    {"AutoMixerHold", B::Word, "AMHOLD", E::Text, A::Nothing},
    {"AutoMixerCameraGateThreshold", B::Word, "CGATET", E::Text, A::Nothing},
    {"CameraGates", B::Word, "CGATEEN", E::Flag, A::ResetCameraGates},
    {"DSPLoad", B::Word, "DSPLOAD", E::Text, A::Nothing},
    {"DSPLoadEnable", B::Word, "DSPAUTO", E::Flag, A::Nothing},
    {"DeviceLabel", B::Word, "LABELD,", E::Text, A::Nothing},
    {"EntryTones", B::Word, "TONEE", E::Flag, A::Nothing},
    {"ErrorReporting", B::Word, "ERROR", E::Flag, A::Nothing},
    {"FrontLock", B::FrontLock, "FPLOCK", E::Flag, A::Nothing},
    {"FrontPassword", B::FrontPassword, "FPPSWD", E::Text, A::Nothing},
    {"GlobalMute", B::Word, "GMUTEO", E::Flag, A::Nothing},
    {"Gates", B::Word, "GATEEN", E::Flag, A::ResetGates},
    {"LogicGroup", B::LogicGroup, "", E::Text, A::Nothing},
    {"LogicInputEnable", B::Word, "LIEN", E::Flag, A::Nothing},
    {"LogicInputPolarity", B::Word, "LIP", E::Text, A::Nothing},
    {"LogicInput", B::LogicInput, "", E::Text, A::Nothing},
    {"LogicOutputEnable", B::Word, "LOEN", E::Flag, A::Nothing},
    {"LogicOutputPolarity", B::Word, "LOP", E::Text, A::Nothing},
    {"LogicOutput", B::LogicOutput, "", E::Text, A::Nothing},
    {"Levels", B::Word, "BLAUTO", E::Flag, A::ResetLevels},
    {"LevelSelect", B::Word, "BLINFO", E::Text, A::Nothing},
    {"LCDContrast", B::Word, "LCDC", E::Text, A::Nothing},
    {"Macro", B::Macro, "", E::Text, A::Nothing},
    {"Meter", B::Word, "METER", E::Text, A::Nothing},
    {"ModemEnable", B::Word, "MINI", E::Flag, A::Nothing},
    {"ModemInit", B::Word, "MINISTR", E::Text, A::Nothing},
    {"NVLock", B::NVLock, "NVLOCK", E::Flag, A::Nothing},
    {"NVPassword", B::NVPassword, "NVPSWD", E::Text, A::Nothing},
    {"PresetPowerUp", B::Word, "PRESETP", E::Text, A::Nothing},
    {"LastPresetExecuted", B::Word, "PRESETX", E::Text, A::Nothing},
    {"Preset", B::Preset, "", E::Text, A::Nothing},
    {"Reference", B::Reference, "", E::Text, A::Nothing},
    {"RingTones", B::Word, "TONER", E::Flag, A::Nothing},
    {"SignalGeneratorLabel", B::Word, "LABELSG,", E::Text, A::Nothing},
    {"SignalGeneratorGain", B::Word, "SGGAIN", E::Text, A::Nothing},
    {"SignalGeneratorMute", B::Word, "SGMUTE", E::Flag, A::Nothing},
    {"SignalGeneratorType", B::Word, "SGTYPE", E::Text, A::Nothing},
    {"ScreenSaverDelay", B::Word, "SSDELAY", E::Text, A::Nothing},
    {"ScreenSaverEnable", B::Word, "SSEN", E::Flag, A::Nothing},
    {"ScreenSaverStart", B::Word, "SSSTART", E::Text, A::Nothing},
    {"ScreenSaver", B::ScreenSaver, "", E::Text, A::Nothing},
    {"AutoAnswer", B::Word, "AA", E::Flag, A::Nothing},
    {"AutoHangupCP", B::Word, "AHCP", E::Flag, A::Nothing},
    {"AutoHangupLD", B::Word, "AHLD", E::Flag, A::Nothing},
    {"BaudSetting", B::Word, "BAUD", E::Text, A::Nothing},
    {"Country", B::Word, "COUNTRY", E::Text, A::Nothing},
    {"DialNumber", B::Word, "DIAL", E::Text, A::Nothing},
    {"DialToneGain", B::Word, "GAINDT", E::Text, A::Nothing},
    {"DTMFGain", B::Word, "GAINDIT", E::Text, A::Nothing},
    {"Fan", B::Word, "FAN", E::Flag, A::Nothing},
    {"FlowSetting", B::Word, "FLOW", E::Text, A::Nothing},
    {"LineEchoCancelMode", B::Word, "LECMODE", E::Text, A::Nothing},
    {"LineEchoCancel", B::Word, "LEC", E::Flag, A::Nothing},
    {"Phone", B::Word, "PHONE", E::Flag, A::Nothing},
    {"UserToneGainTo", B::Word, "GAINSOT", E::Text, A::Nothing},
    {"UserToneGainFrom", B::Word, "GAINSIT", E::Text, A::Nothing},
    {"HeadsetInterface", B::Word, "HSIF", E::Text, A::Nothing},
};

// The AutoMixer row of the device table has no word; the words of the individual settings stand
// here. Names that contain one another are separate rows with their own encodings: Chairman is the
// flag AMCHAIR, ChairmanMic the text AMCHNUM.
constexpr NumberedSetting kAutoMixerSettings[] = {
    {"Bus", "AMBUSID", E::Text},
    {"Chairman", "AMCHAIR", E::Flag},
    {"ChairmanMic", "AMCHNUM", E::Text},
    {"LastMicMode", "AMLMM", E::Text},
    {"LastMicNumber", "AMLMN", E::Text},
    {"NOM", "AMNOM", E::Text},
    {"BusNOM", "AMGNOM", E::Text},
    {"OffAtten", "AMOFFAT", E::Text},
    {"ReferenceEnable", "AMREFE", E::Flag},
    {"ReferenceBias", "AMREFB", E::Text},
};

// Label, Activated and Deactivated also occur in the logic output table with other words, which is
// why the kinds have a table each. In one merged table the first match would win, and an output's
// Label would yield LABELLI instead of LABELLO.
constexpr NumberedSetting kLogicInputSettings[] = {
    {"Label", "LABELLI", E::Text},
    {"Activated", "LIA", E::Text},
    {"Deactivated", "LID", E::Text},
    {"Held", "LIH", E::Text},
};

// There is no Held row here, so that name finds nothing for an output although it finds LIH for an
// input.
constexpr NumberedSetting kLogicOutputSettings[] = {
    {"Label", "LABELLO", E::Text},
    {"Activated", "LOA", E::Text},
    {"Deactivated", "LOD", E::Text},
};

// Groups share just Label with the logic inputs and outputs, again under a word of their own.
constexpr NumberedSetting kLogicGroupSettings[] = {
    {"Label", "LABELG", E::Text},
    {"Select", "LIG", E::Text},
};

// The row whose first member equals the name, exactly.
template <typename Row, std::size_t N>
const Row* Find(const Row (&table)[N], const std::string& name, const char* Row::*column) {
    // The comparison is by content, over the whole name and with case. AutoMixer stands before
    // AutoMixerDecay in the device table, yet "AutoMixerDecay" passes over it and reaches AMDECAY,
    // so row order does not matter while names are unique within a table. The array size is
    // deduced, so a new row needs no count changed. The result points into the static table and
    // stays valid for the whole run.
    for (const Row& row : table)
        if (name == row.*column) return &row;
    // An unknown name ends here, and so does an empty one, since no row has an empty name. Callers
    // must test for nullptr before they use the row.
    return nullptr;
}

} // namespace

// Six names, among them Gain, Mute and Label, are in the output table as well: "Gain" gives GAINI
// here and GAINO from FindOutputSetting.
const ChannelSetting* FindInputSetting(const std::string& setting) {
    return Find(kInputSettings, setting, &ChannelSetting::Setting);
}

// Names known to inputs alone give nullptr: "Fader" has no output row, just as "Delay" has no
// input row.
const ChannelSetting* FindOutputSetting(const std::string& setting) {
    return Find(kOutputSettings, setting, &ChannelSetting::Setting);
}

// Takes the field's full name, not its letter: "Freq" finds the row with 'F', while "F" finds
// nothing.
const FilterField* FindFilterField(const std::string& field) {
    return Find(kFilterFields, field, &FilterField::Field);
}

// "Gain" gives MGAIN here, a different word from those of the channel gains.
const MatrixProperty* FindMatrixProperty(const std::string& property) {
    return Find(kMatrixProperties, property, &MatrixProperty::Property);
}

// The name must arrive without a number or suffix: "LogicInput" finds its row, "LogicInput3" gives
// nullptr.
const DeviceSetting* FindDeviceSetting(const std::string& name) {
    return Find(kDeviceSettings, name, &DeviceSetting::Name);
}

// Expects just the part of the name that stands in the table: "NOM" gives AMNOM, but
// "AutoMixerNOM" gives nullptr.
const NumberedSetting* FindAutoMixerSetting(const std::string& rest) {
    return Find(kAutoMixerSettings, rest, &NumberedSetting::Rest);
}

// "Held" is found through this look-up alone.
const NumberedSetting* FindLogicInputSetting(const std::string& rest) {
    return Find(kLogicInputSettings, rest, &NumberedSetting::Rest);
}

// "Activated" gives LOA here and LIA from the input look-up, so mixing up the two would yield a
// valid row with the wrong word.
const NumberedSetting* FindLogicOutputSetting(const std::string& rest) {
    return Find(kLogicOutputSettings, rest, &NumberedSetting::Rest);
}

// "Select" gives LIG, while "Activated" gives nullptr for a group.
const NumberedSetting* FindLogicGroupSetting(const std::string& rest) {
    return Find(kLogicGroupSettings, rest, &NumberedSetting::Rest);
}

} // namespace dq57xx
