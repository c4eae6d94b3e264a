/*
 * Turns an attribute key into the command text that asks for its value. DQBuildQuery sorts the key
 * by its family prefix; channel keys go on to ChannelQuery, and keys without such a prefix to
 * DeviceQuery, which looks them up in tables of names. Success passes through Finish, which fills
 * the whole query, and refusals return before it, which is how a refused key leaves the caller's
 * query untouched. A family prefix claims the key for good: an unknown setting after "Input" is
 * not tried again as a device-wide name.
 */
#include "devicefamily/DQQueryWords.h"

#include <array>
#include <string_view>

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/Variant.h"

namespace {

// How a setting's word takes the channel title.
enum class QueryForm : std::uint8_t {
    Channel, // word + title
    Label,   // word + title + ","
};

// Setting is the part of the key behind the channel title, compared whole and with case. Word is
// the command word, to which the title is appended without a separator.
struct SettingQuery {
    std::string_view Setting;
    std::string_view Word;
    QueryForm How = QueryForm::Channel;
};

// "Input3Gain" gives "GAINI3" and "Input3Label" gives "LABELI3,". "FiltersEnable" belongs here
// because it switches the whole set; the enable of one band, "Filter2Enable", is built from
// kFilterFields.
constexpr std::array kInputSettings{
    SettingQuery{"FiltersEnable", "PEQIX"},
    SettingQuery{"AGC", "AGC"},
    SettingQuery{"AGCMax", "AGCMAX"},
    SettingQuery{"AGCMin", "AGCMIN"},
    SettingQuery{"AGCRate", "AGCRATE"},
    SettingQuery{"LAGC", "LAGC"},
    SettingQuery{"LAGCMax", "LAGCMAX"},
    SettingQuery{"LAGCMin", "LAGCMIN"},
    SettingQuery{"LAGCRate", "LAGCRATE"},
    SettingQuery{"AEC", "AEC"},
    SettingQuery{"AECMode", "AECMODE"},
    SettingQuery{"Gain", "GAINI"},
    SettingQuery{"Fader", "FADERI"},
    SettingQuery{"Label", "LABELI", QueryForm::Label},
    SettingQuery{"Mic", "MIC"},
    SettingQuery{"Mute", "MUTEI"},
    SettingQuery{"Noise", "NC"},
    SettingQuery{"NoiseLevel", "NCL"},
    SettingQuery{"Phantom", "PHANTOM"},
    SettingQuery{"RefAssign", "REFASGN"},
    SettingQuery{"AutoMixerAssign", "AMASGN"},
    SettingQuery{"AutoMixerAuto", "AMAUTO"},
    SettingQuery{"AutoMixerGateLevel", "GATE"},
    SettingQuery{"AutoMixerGateControl", "AMGATEC"},
    SettingQuery{"AutoMixerGateRatio", "AMGATER"},
    SettingQuery{"AutoMixerGateThreshold", "AMGATET"},
    SettingQuery{"AutoMixerPriority", "AMPRIOR"},
    SettingQuery{"ORBMode", "ORBMODI"},
};

// Kept apart from the input table because the same setting has another word here: Gain is "GAINO"
// for an output and "GAINI" for an input.
constexpr std::array kOutputSettings{
    SettingQuery{"DelayEnable", "DELAYOE"}, SettingQuery{"Delay", "DELAYO"},
    SettingQuery{"Gain", "GAINO"},          SettingQuery{"Label", "LABELO", QueryForm::Label},
    SettingQuery{"Mute", "MUTEO"},          SettingQuery{"NOMAttenuation", "AMNOMAT"},
    SettingQuery{"FiltersEnable", "PEQOX"}, SettingQuery{"ORBMode", "ORBMODO"},
};

// The band fields and the letter that follows "PEQI" or "PEQO".
struct FilterField {
    std::string_view Field;
    char Letter;
};

// The band number is not part of the field: "Filter3Freq" is split into "Filter", 3 and "Freq"
// before this table is searched.
constexpr std::array kFilterFields{
    FilterField{"Bandwidth", 'B'}, FilterField{"Enable", 'E'}, FilterField{"Freq", 'F'},
    FilterField{"Gain", 'G'},      FilterField{"Slope", 'S'},  FilterField{"Type", 'T'},
};

// Device-wide names whose query is a fixed command text; a number in the key is not used.
struct NameQuery {
    std::string_view Name;
    std::string_view Command;
};

constexpr std::array kDeviceNames{
    NameQuery{"DeviceLabel", "LABELD,"},
    NameQuery{"Version", "SWVER"},
    NameQuery{"DSPLoad", "DSPLOAD"},
    NameQuery{"DSPLoadEnable", "DSPAUTO"},
    NameQuery{"CameraGates", "CGATEEN"},
    NameQuery{"Gates", "GATEEN"},
    NameQuery{"GlobalMute", "GMUTEO"},
    NameQuery{"ErrorReporting", "ERROR"},
    NameQuery{"ACKMode", "ACKMOD"},
    NameQuery{"LCDContrast", "LCDC"},
    NameQuery{"Levels", "BLAUTO"},
    NameQuery{"LevelSelect", "BLINFO"},
    NameQuery{"Meter", "METER"},
    NameQuery{"FrontLock", "FPLOCK"},
    NameQuery{"FrontPassword", "FPPSWD"},
    NameQuery{"NVLock", "NVLOCK"},
    NameQuery{"NVPassword", "NVPSWD"},
    NameQuery{"SignalGeneratorLabel", "LABELSG,"},
    // The signal generator's queries end with a comma that its commands and replies do not carry.
    NameQuery{"SignalGeneratorGain", "SGGAIN,"},
    NameQuery{"SignalGeneratorMute", "SGMUTE,"},
    NameQuery{"SignalGeneratorType", "SGTYPE,"},
    NameQuery{"AutoMixerDecay", "AMDECAY"},
    NameQuery{"AutoMixerHold", "AMHOLD"},
    NameQuery{"AutoMixerCameraGateThreshold", "CGATET"},
    NameQuery{"ScreenSaverDelay", "SSDELAY"},
    NameQuery{"ScreenSaverEnable", "SSEN"},
    NameQuery{"ScreenSaverStart", "SSSTART"},
    NameQuery{"PresetPowerUp", "PRESETP"},
    NameQuery{"LastPresetExecuted", "PRESETX"},
    NameQuery{"LogicInputEnable", "LIEN"},
    // One query reads every pin, whichever pin the key names.
    NameQuery{"LogicInputState", "LI*"},
    NameQuery{"LogicOutputEnable", "LOEN"},
    NameQuery{"LogicOutputState", "LO*"},
    NameQuery{"LogicOutputPolarity", "LOP"},
    NameQuery{"ModemEnable", "MINI"},
    NameQuery{"ModemInit", "MINISTR"},
    NameQuery{"AutoAnswer", "AA"},
    NameQuery{"AutoHangupCP", "AHCP"},
    NameQuery{"AutoHangupLD", "AHLD"},
    NameQuery{"LineEchoCancel", "LEC"},
    NameQuery{"LineEchoCancelMode", "LECMODE"},
    NameQuery{"Hold", "HOLD"},
    NameQuery{"DialNumber", "DIAL"},
    NameQuery{"Phone", "PHONE"},
    NameQuery{"Country", "COUNTRY"},
    NameQuery{"Fan", "FAN"},
    NameQuery{"RingTones", "TONER"},
    NameQuery{"EntryTones", "TONEE"},
    NameQuery{"RingMessages", "RING"},
    NameQuery{"UserToneGainTo", "GAINSOT"},
    NameQuery{"UserToneGainFrom", "GAINSIT"},
    NameQuery{"HeadsetInterface", "HSIF"},
};

// Device-wide names with a number: name + number + rest gives word + number, with "," for the label and
// logic words.
struct NumberedQuery {
    std::string_view Name;
    std::string_view Rest;
    std::string_view Word;
    bool Comma = false;
};

// Name and Rest must both match, since one name serves many settings. "LogicInput2Held" gives
// "LIH2," and "AutoMixer1NOM" gives "AMNOM1" without a comma.
constexpr std::array kNumberedNames{
    NumberedQuery{"AutoMixer", "Chairman", "AMCHAIR"},
    NumberedQuery{"AutoMixer", "ChairmanMic", "AMCHNUM"},
    NumberedQuery{"AutoMixer", "LastMicMode", "AMLMM"},
    NumberedQuery{"AutoMixer", "LastMicNumber", "AMLMN"},
    NumberedQuery{"AutoMixer", "NOM", "AMNOM"},
    NumberedQuery{"AutoMixer", "BusNOM", "AMGNOM"},
    NumberedQuery{"AutoMixer", "OffAtten", "AMOFFAT"},
    NumberedQuery{"AutoMixer", "Bus", "AMBUSID"},
    NumberedQuery{"AutoMixer", "ReferenceEnable", "AMREFE"},
    NumberedQuery{"AutoMixer", "ReferenceBias", "AMREFB"},
    NumberedQuery{"Reference", "Label", "LABELR", true},
    NumberedQuery{"Reference", "Gain", "REFGAINR"},
    NumberedQuery{"LogicInput", "Label", "LABELLI", true},
    NumberedQuery{"LogicInput", "Activated", "LIA", true},
    NumberedQuery{"LogicInput", "Deactivated", "LID", true},
    NumberedQuery{"LogicInput", "Held", "LIH", true},
    NumberedQuery{"LogicOutput", "Label", "LABELLO", true},
    NumberedQuery{"LogicOutput", "Activated", "LOA", true},
    NumberedQuery{"LogicOutput", "Deactivated", "LOD", true},
    NumberedQuery{"Preset", "Label", "LABELP", true},
    NumberedQuery{"Macro", "Label", "LABELM", true},
};

// Characters from position `from` (counted from 1), `count` of them; nothing past the end.
std::string Part(const std::string& text, std::size_t from, std::size_t count = std::string::npos) {
    // substr raises out_of_range for a start past the end. This test makes a key that stops after
    // its prefix, such as "Output", yield empty parts, which the callers can then refuse.
    return from - 1 < text.size() ? text.substr(from - 1, count) : std::string();
}

bool IsSubMixOutputTitle(std::string_view title) {
    return title == "W" || title == "P" || title == "X" || title == "Y" || title == "Z";
}

template <std::size_t N>
const SettingQuery* FindSetting(const std::array<SettingQuery, N>& table, std::string_view setting) {
    // The pointer leads into a table that lasts as long as the program, so callers may keep it;
    // null means that the setting has no query for this kind of channel.
    for (const SettingQuery& entry : table)
        if (entry.Setting == setting) return &entry;
    return nullptr;
}

// Sets all four fields, so a query object used for an earlier key keeps nothing of it, such as a
// macro number. Callers that need another parameter or the macro fields must set them after this
// call. The constant true lets a caller return the call itself.
bool Finish(DQQuery& query, std::string command) {
    query.Command = std::move(command);
    query.Parameter = "?";
    query.ListsMacro = false;
    query.Macro = 0;
    return true;
}

// "Input" or "Output" + title + setting; `family` is "I" or "O", the letter of the filter words.
bool ChannelQuery(const std::string& title, const std::string& setting, char family, DQQuery& query) {
    std::string name, rest;
    std::int16_t band = 0;
    IDevice::SplitString(setting, name, band, rest);
    // "InputAFilter3Freq" arrives as title "A" and setting "Filter3Freq" and gives "PEQIFA,3,".
    // The table is searched for the exact field, so "Filter3" alone has no query.
    if (name == "Filter") {
        for (const FilterField& field : kFilterFields)
            if (rest == field.Field)
                return Finish(query,
                              std::string("PEQ") + family + field.Letter + title + "," + vb::NumberText(band) + ",");
        return false;
    }
    // The family letter chooses the table, so a setting known only to inputs, such as "Phantom",
    // is refused for an output.
    const SettingQuery* entry =
        family == 'I' ? FindSetting(kInputSettings, name) : FindSetting(kOutputSettings, name);
    if (!entry) return false;
    if (entry->How == QueryForm::Channel) return Finish(query, std::string(entry->Word) + title);
    // The sub-mix outputs are labelled under their own name, not as outputs.
    if (family == 'O' && IsSubMixOutputTitle(title)) return Finish(query, "LABEL" + title + ",");
    return Finish(query, std::string(entry->Word) + title + ",");
}

bool LogicGroupQuery(std::int16_t group, const std::string& rest, DQQuery& query) {
    std::string name, tail;
    std::int16_t value = 0;
    // The rest of the key is split a second time because a group command carries two numbers.
    // "LogicGroup2Value5Command" comes in as group 2 and "Value5Command", which yields 5 and
    // "Command", and so "LIN2,5,".
    IDevice::SplitString(rest, name, value, tail);
    if (name == "Label") return Finish(query, "LABELG" + vb::NumberText(group) + ",");
    if (name == "Select") return Finish(query, "LIG" + vb::NumberText(group) + ",");
    if (name == "Value" && tail == "Command")
        return Finish(query, "LIN" + vb::NumberText(group) + "," + vb::NumberText(value) + ",");
    return false;
}

bool DeviceQuery(const std::string& key, DQQuery& query) {
    std::string name, rest;
    std::int16_t number = 0;
    IDevice::SplitString(key, name, number, rest);
    // Only the name is compared. The names that also occur with numbers, such as "LogicInput" and
    // "AutoMixer", are not in this table, so they go on to the tests below.
    for (const NameQuery& entry : kDeviceNames)
        if (entry.Name == name) return Finish(query, std::string(entry.Command));
    if (name == "LogicInputPolarity") {
        // The key carries no number, so the line is "LIP0,?"; the device's reply is "LIP" and the polarities.
        Finish(query, "LIP" + vb::NumberText(number));
        // Set after Finish, which would put the plain "?" back. The comma belongs to the parameter
        // here, while the other queries that need one end their command with it.
        query.Parameter = ",?";
        return true;
    }
    // "ScreenSaver1Text2" has the rest "Text2", whose fifth character is the line, and gives
    // "SSTEXT1,2,".
    if (name == "ScreenSaver")
        return Finish(query, "SSTEXT" + vb::NumberText(number) + "," + Part(rest, 5, 1) + ",");
    if (name == "LogicGroup") return LogicGroupQuery(number, rest, query);
    if (name == "Macro" && rest == "Contents") {
        // Finish clears the macro fields, so they are filled afterwards. Command and parameter
        // both stay empty: a caller must look at ListsMacro before it sends anything.
        Finish(query, {});
        query.Parameter.clear();
        query.ListsMacro = true;
        query.Macro = number;
        return true;
    }
    // The number goes out as the key gives it, with no check against the channels or presets a
    // device has.
    for (const NumberedQuery& entry : kNumberedNames)
        if (entry.Name == name && entry.Rest == rest)
            return Finish(query, std::string(entry.Word) + vb::NumberText(number) + (entry.Comma ? "," : ""));
    return false;
}

} // namespace

bool DQBuildQuery(const std::string& key, DQQuery& query) {
    const std::string_view k(key);
    if (k.starts_with("Input")) {
        // A title that begins with "S" is two characters long, any other one. "InputTAGC" is
        // therefore title "T" and setting "AGC", which gives "AGCT".
        const std::size_t titleLength = Part(key, 6, 1) == "S" ? 2 : 1;
        return ChannelQuery(Part(key, 6, titleLength), Part(key, 6 + titleLength), 'I', query);
    }
    if (k.starts_with("Output")) return ChannelQuery(Part(key, 7, 1), Part(key, 8), 'O', query);
    if (k.starts_with("DQBus")) {
        // Tested before the bus letter, because "Ref" begins with none of the five letters and
        // would be refused below.
        if (k.ends_with("Ref")) return Finish(query, "BUSREF");
        const std::string name = Part(key, 6, 3);
        // The empty test must come first, as name[0] needs a character. Only the bus letter is
        // checked: "DQBusWB3Label" gives "LABELWB3,".
        if (name.empty() || std::string_view("ZYXWP").find(name[0]) == std::string_view::npos) return false;
        return Finish(query, "LABEL" + name + ",");
    }
    if (k.starts_with("SubMix")) return Finish(query, "LABEL" + Part(key, 7, 3) + ",");
    if (k.starts_with("Matrix")) {
        std::string input, output, property;
        IDQ57xx::ParseMatrixFieldName(key, input, output, property);
        const char* word = property == "Gain"   ? "MGAIN"
                           : property == "Gate" ? "MGATE"
                           : property == "Mute" ? "MMUTE"
                                                : nullptr;
        // The property alone decides whether there is a query. Leaving here keeps the caller's
        // query as it was; input "1", output "A" and "Gain" would give "MGAIN1,A,".
        if (!word) return false;
        return Finish(query, std::string(word) + input + "," + output + ",");
    }
    if (k.starts_with("Link")) {
        // "LinkABLAGC" has its pair at characters 5 and 6; the text behind the pair is not looked
        // at.
        const std::string pair = Part(key, 5, 2);
        if (pair == "AB") return Finish(query, "LAGCLINKAB");
        if (pair == "CD") return Finish(query, "LAGCLINKCD");
        return false;
    }
    return DeviceQuery(key, query);
}
