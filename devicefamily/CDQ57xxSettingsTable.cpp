/*
 * Turns constant rows of key, default, flags and tag into attributes of a store and decides which
 * rows a given model gets. The constructor fetches the signal selections once, and Build then runs
 * the stages over them. A stage hands a whole table to AddRows, which filters the rows and puts
 * the prefixes in front, or passes a single computed attribute to Add; both paths end in the
 * store. Stages read the selections, the signal list and the model but never the store, so one can
 * run alone, while a second run on the same store would repeat its keys.
 */
#include "devicefamily/CDQ57xxSettingsTable.h"

#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/DQ57xxTableRow.h"
#include "framework/IAttributeStore.h"

namespace {

using namespace dqdefault;
// Combined by OR with the ordinary flags of the password rows: 0x145 | 0x4000000 gives 0x4000145.
constexpr std::int32_t kHidden = 0x4000000;

// These keys are complete, so the table is added with empty prefixes. Online and Offline are two
// separate attributes with opposite defaults; nothing here derives one from the other.
constexpr DQ57xxTableRow kIdentity[] = {
    {"Name", Text("My Name"), 0x144, nullptr},
    {"DeviceLabel", Text("Halvin"), 0x145, nullptr},
    {"Version", Text("Unknown"), 0x149, nullptr},
    {"Address", Text("?00"), 0x16C, nullptr},
    {"NumericalAddress", Text("0"), 0x2000149, nullptr},
    {"Online", Bool(false), 0x48, nullptr},
    {"Offline", Bool(true), 0x48, nullptr},
    {"Synchronize", Bool(false), 0x48, nullptr},
    {"SynchronizeDirection", Text("Download"), 0x48, nullptr},
    {"ForceOnline", Bool(false), 0x8, nullptr},
    {"GlobalMute", Bool(false), 0x5, nullptr},
    {"ACKMode", Bool(true), 0x141, nullptr},
    {"ErrorReporting", Bool(true), 0x141, nullptr},
    {"RS232Password", Text(""), 0x145 | kHidden, nullptr},
    {"StatusText", Text(""), 0x2000008, nullptr},
};

constexpr DQ57xxTableRow kDialer[] = {
    {"AutoAnswer", Bool(false), 0x105, nullptr},
    {"AutoHangupCP", Bool(false), 0x105, nullptr},
    {"AutoHangupLD", Bool(false), 0x105, nullptr},
    {"DialNumber", Bool(true), 0x2200009, nullptr},
    {"LineEchoCancel", Bool(true), 0x105, nullptr},
    {"LineEchoCancelMode", Int(2), 0x105, nullptr},
    {"DTMFGain", Int(0), 0x105, nullptr},
    {"DialToneGain", Int(0), 0x105, nullptr},
    {"PhoneOnHook", Bool(true), 0x2200009, nullptr},
    {"Phone", Bool(false), 0x2200009, nullptr},
    {"Country", Int(0), 0x105, nullptr},
    {"EntryTones", Bool(true), 0x105, nullptr},
    {"RingTones", Bool(true), 0x105, nullptr},
    {"RingMessages", Bool(true), 0x101, nullptr},
};

constexpr DQ57xxTableRow kTelephone[] = {
    {"Fan", Bool(true), 0x2000109, nullptr},
    {"UserToneGainTo", Int(0), 0x105, nullptr},
    {"UserToneGainFrom", Int(0), 0x105, nullptr},
};

// Stage 3 in pieces: "LevelSelect" and "Meter" have computed defaults, the screen-saver pages are a loop.
constexpr DQ57xxTableRow kCommunication[] = {
    {"BaudSetting", Text("9600"), 0x2000045, nullptr}, {"FlowSetting", Int(0), 0x2000045, nullptr},
    {"ModemEnable", Bool(false), 0x145, nullptr},      {"ModemInit", Text(""), 0x145, nullptr},
    {"Levels", Bool(false), 0x2000009, nullptr},
};
// Both rows carry a condition, so they appear only if the caller passes kModelHasMicInputs in
// holds; with the default of 0 they would be skipped on every model.
constexpr DQ57xxTableRow kGates[] = {
    {"Gates", Bool(false), 0x2000009, nullptr, kModelHasMicInputs},
    {"CameraGates", Bool(false), 0x2000009, nullptr, kModelHasMicInputs},
};
// The reply parser stores the device's answer under the literal key "DSPLoad", so that key has to
// stay the same in both places.
constexpr DQ57xxTableRow kPanel[] = {
    {"DSPLoad", Int(0), 0x2000049, nullptr},
    {"DSPLoadEnable", Int(0), 0x2000049, nullptr},
    {"FrontLock", Bool(false), 0x145, nullptr},
    {"FrontPassword", Text(""), 0x145 | kHidden, nullptr},
    {"NVLock", Bool(false), 0x145, "NV Memory Lock"},
    {"NVPassword", Text(""), 0x145 | kHidden, "NV Memory Password"},
    {"LCDContrast", Int(250), 0x145, "LCD Contrast"},
};
constexpr DQ57xxTableRow kScreenSaver[] = {
    {"ScreenSaverEnable", Bool(false), 0x105, "Screen Saver Enable"},
    {"ScreenSaverStart", Int(5000), 0x105, "Screen Saver Start"},
    {"ScreenSaverDelay", Int(5000), 0x105, "Screen Saver Delay"},
};
// Behind "ScreenSaver<page>" and "Screen Saver Page <page + 1>".
constexpr DQ57xxTableRow kScreenSaverPage[] = {
    {"Text0", Text(""), 0x145, " Line 1"},
    {"Text1", Text(""), 0x145, " Line 2"},
};
// A table of its own because this row has to follow the screen-saver pages, which a loop adds.
constexpr DQ57xxTableRow kActivity[] = {
    {"ActivityThreshold", Int(-20), 0x2000104, nullptr},
};

} // namespace

CDQ57xxSettingsTable::CDQ57xxSettingsTable(IAttributeStore& store, const CSignals& signalList,
                                           DQ57xxModel model)
    : mStore(store), mSignals(signalList), mModel(model) {
    using K = DQ57xxKind;
    // The stages call Count() or Items() on these pointers directly, so Signals has to return a
    // collection even when no signal matches. The bus inputs and mixes are not fetched here:
    // AddExpansionBus asks mSignals for them letter by letter, so the signal list must outlive the
    // table.
    mMicInputs = signalList.Signals(K::MicInputs);
    mLineAndTelephoneInputs = signalList.Signals(K::LineAndTelephoneInputs);
    mInputs = signalList.Signals(K::Input);
    mOutputs = signalList.Signals(K::Output);
    mMatrixSources = signalList.Signals(K::MatrixSource);
    mMatrixDestinations = signalList.Signals(K::MatrixDestination);
    mSubMixOutputs = signalList.Signals(K::SubMixOutputs);
    mTelephoneInput = signalList.Signals(K::TelephoneInput);
    mReferences = signalList.Signals(K::Reference);
}

void CDQ57xxSettingsTable::Build() {
    AddIdentity();
    AddTelephone();
    AddDeviceSettings();
    AddInputs();
    AddLineAgcLinks();
    AddSignalGenerator();
    AddOutputs();
    AddMatrix();
    AddSubMixLabels();
    AddReferences();
    AddExpansionBus();
    AddBusReference();
    AddAutoMixers();
    AddLogicInputs();
    AddLogicOutputs();
    AddLogicGroups();
    AddPresets();
    AddMacros();
}

void CDQ57xxSettingsTable::Add(const std::string& key, const vb::Variant& value, std::int32_t flags,
                               const std::string& tag) {
    // An error from the store passes straight through, and attributes added before it are not
    // taken back.
    mStore.Add(key, value, flags, tag);
}

void CDQ57xxSettingsTable::AddRows(std::span<const DQ57xxTableRow> rows, const std::string& keyPrefix,
                                   const std::string& tagPrefix, const std::string& item,
                                   std::uint8_t holds) {
    for (const auto& row : rows) {
        // Every bit in When must also be in holds. A row with When 0 passes for any holds; one
        // that needs kModelHasMicInputs is skipped when holds is 0.
        if ((row.When & holds) != row.When) continue;
        Add(keyPrefix + row.Key, row.Default.Value(item), row.Flags,
            row.Tag ? tagPrefix + row.Tag : std::string());
    }
}

std::string CDQ57xxSettingsTable::LevelSelectDefault() const {
    const int mics = mMicInputs->Count();
    // The order behind this sum is the slot order HandleLevelData uses: channel levels first, then
    // RoomGain, AGCGain and AECState for all mics, hence 3 * mics. With 8 mics, 4 line and
    // telephone inputs, 8 outputs and 2 references it is 8 + 4 + 8 + 2 + 24 = 46 characters. The
    // parser counts a slot as selected only on '1', so this default selects none.
    const int points =
        mics + mLineAndTelephoneInputs->Count() + mOutputs->Count() + mReferences->Count() + 3 * mics;
    return std::string(static_cast<std::size_t>(points), '0');
}

void CDQ57xxSettingsTable::AddIdentity() {
    AddRows(kIdentity, "", "", "");
}

void CDQ57xxSettingsTable::AddTelephone() {
    // Without a telephone input none of the dialer or telephone keys exist, so code that asks for
    // them has to allow for that.
    if (mTelephoneInput->Count() == 0) return;
    // The DQ5746e has the telephone input without the dialer and line settings.
    if (mModel != DQ57xxModel::DQ5746e) AddRows(kDialer, "", "", "");
    AddRows(kTelephone, "", "", "");
}

void CDQ57xxSettingsTable::AddDeviceSettings() {
    const std::uint8_t holds = mMicInputs->Count() > 0 ? kModelHasMicInputs : 0;
    AddRows(kCommunication, "", "", "");
    Add("LevelSelect", vb::Variant(LevelSelectDefault()), 0x2000009, "");
    AddRows(kGates, "", "", "", holds);
    AddRows(kPanel, "", "", "");
    // Item(1) needs at least one input. A model with none gets no "Meter" attribute at all, rather
    // than an empty one; with a first title of "1" the default is "I1".
    if (mInputs->Count() > 0)
        Add("Meter", vb::Variant("I" + mInputs->Item(1)->Title()), 0x105, "Meter Select");
    AddRows(kScreenSaver, "", "", "");
    for (int page = 0; page <= 3; ++page)
        AddRows(kScreenSaverPage, "ScreenSaver" + std::to_string(page),
                "Screen Saver Page " + std::to_string(page + 1), "");
    AddRows(kActivity, "", "", "");
}
