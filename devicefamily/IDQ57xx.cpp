// The engine's life cycle, its signal list with the fixed selections, the resets of the metering attributes,
// the settings table with the model defaults, the views of the owner's attributes and the one exit of every
// command.

#include "devicefamily/IDQ57xx.h"

#include <filesystem>
#include <system_error>

#include "comm/DeviceApplication.h"
#include "comm/IDevice.h"
#include "devicefamily/CDQ57xxSettingsTable.h"
#include "devicefamily/CDQPresetCompare.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/DQ57xxValues.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/CRecordFile.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"

namespace {

constexpr platform::Milliseconds kErrorHoldOff = 5000;

// The selections and their kind masks. The line-AGC inputs need only the lettered and the input bit: the
// telephone input carries both as well, and callers that must not list it pass it over.
struct SelectionRow {
    SignalSelection Selection;
    std::int32_t Mask;
};

using K = DQ57xxKind;

constexpr SelectionRow kSelections[] = {
    {SignalSelection::None, 0},
    {SignalSelection::Inputs, K::ChannelInputs},                  // 9
    {SignalSelection::MicInputs, K::ChannelMicInputs},            // 41
    {SignalSelection::LineAgcInputs, K::LineAndTelephoneInputs},  // 0x10001
    {SignalSelection::Outputs, K::ChannelOutputs},                // 10
    {SignalSelection::References, K::Reference},                  // 64
    {SignalSelection::SignalGenerator, K::Generator},             // 128
    {SignalSelection::SubMixInputs, K::MatrixSource | K::BusMix}, // 2304
    {SignalSelection::SubMixOutputs, K::SubMixOutputs},           // 528
    {SignalSelection::BusSlots, K::Bus | K::BusInput},            // 1040
    {SignalSelection::BusSlotRow, K::MatrixSource | K::BusMix},   // 2304, within the slot's bus letter
};

bool PassedOver(const CSignal& signal, unsigned passOver) {
    if ((passOver & dq57xx::kPassOverTelephone) && signal.IsType(DQ57xxKind::Telephone)) return true;
    if ((passOver & dq57xx::kPassOverOutputL) && signal.IsType(DQ57xxKind::Extra)) return true;
    return false;
}

} // namespace

std::int32_t dq57xx::SelectionMask(SignalSelection selection) {
    for (const auto& row : kSelections)
        if (row.Selection == selection) return row.Mask;
    return 0;
}

IDQ57xx::IDQ57xx() {
    ObjectWatchInit("IDQ57xx");
}

IDQ57xx::~IDQ57xx() {
    mErrorTimerTick.Reset();
    ObjectWatchTerm("IDQ57xx");
}

// --- Life cycle ---

void IDQ57xx::IDQ57xx_Create(IDocument* owner) {
    mOwner = owner;
    mDevice = dynamic_cast<IDevice*>(owner);
    mStore = dynamic_cast<IAttributeStore*>(owner);
    if (!mOwner || mErrorTimer) return;
    mErrorTimerName = "X" + mOwner->Key();
    mErrorTimer = deviceapp::AddTimer(mErrorTimerName);
    if (!mErrorTimer) return;
    mErrorTimer->SetEnabled(false);
    mErrorTimer->SetInterval(kErrorHoldOff);
    mErrorTimerTick = vb::Event<>::Scoped(mErrorTimer->Tick, [this] { mErrorTimer_Timer(); });
}

void IDQ57xx::IDQ57xx_Destroy() {
    mErrorTimerTick.Reset();
    if (mErrorTimer) {
        mErrorTimer->SetEnabled(false);
        mErrorTimer.reset();
        deviceapp::RemoveControl(mErrorTimerName);
    }
    mOwner = nullptr;
    mDevice = nullptr;
    mStore = nullptr;
}

// --- Signals ---

CSignals& IDQ57xx::SignalList() {
    if (!mSignals) mSignals = std::make_unique<CSignals>();
    return *mSignals;
}

std::shared_ptr<CSignals::SignalCollection> IDQ57xx::Signals(std::int32_t mask, const std::string& groups) {
    return SignalList().Signals(mask, groups);
}

std::vector<CSignals::SignalRef> IDQ57xx::SelectSignals(SignalSelection selection, const std::string& groups,
                                                        unsigned passOver) {
    std::vector<CSignals::SignalRef> out;
    // The automixers are no signals; a mask of 0 would select every signal.
    if (selection == SignalSelection::None || selection == SignalSelection::Automixers) return out;
    for (const auto& signal : Signals(dq57xx::SelectionMask(selection), groups)->Items())
        if (!PassedOver(*signal, passOver)) out.push_back(signal);
    return out;
}

void IDQ57xx::AddSignal(const std::string& name, const std::string& title, const std::string& group,
                        std::int32_t kind) {
    SignalList().Add(name, title, group, kind);
}

std::int16_t IDQ57xx::MinLengthOfPBusMatrixCommand() {
    return 0;
}

DQ57xxModel IDQ57xx::Model() {
    throw vb::VBError(vb::errInvalidCall, "The device-family engine is no model of its own.", "IDQ57xx");
}

// --- Resets ---

void IDQ57xx::ResetLevelsAttributes() {
    if (!mStore) return;
    auto reset = [this](SignalSelection selection, const std::string& prefix,
                        std::initializer_list<const char*> settings) {
        for (const auto& signal : SelectSignals(selection))
            for (const char* setting : settings)
                mStore->ResetValue(prefix + signal->Title() + setting);
    };
    reset(SignalSelection::Inputs, "Input", {"Level", "Activity"});
    reset(SignalSelection::MicInputs, "Input",
          {"AutoMixerGateLevel", "AutoMixerCameraGateLevel", "RoomGain", "AGCGain", "AECState", "AECTransmit",
           "AECReceive"});
    reset(SignalSelection::Outputs, "Output", {"Level", "Activity"});
    // A reference's key carries its number, its title from the second character on ("R1" is "Reference1").
    for (const auto& signal : SelectSignals(SignalSelection::References)) {
        const std::string& title = signal->Title();
        const std::string number = title.size() > 1 ? title.substr(1) : std::string();
        mStore->ResetValue("Reference" + number + "Level");
        mStore->ResetValue("Reference" + number + "Activity");
    }
}

void IDQ57xx::ResetGatesAttributes() {
    if (!mStore) return;
    for (const auto& signal : SelectSignals(SignalSelection::MicInputs))
        mStore->ResetValue("Input" + signal->Title() + "AutoMixerGateLevel");
}

void IDQ57xx::ResetCameraGatesAttributes() {
    if (!mStore) return;
    for (const auto& signal : SelectSignals(SignalSelection::MicInputs))
        mStore->ResetValue("Input" + signal->Title() + "AutoMixerCameraGateLevel");
}

// --- The settings table and the model defaults ---

void IDQ57xx::CreateAttributes() {
    if (!mStore) return;
    CDQ57xxSettingsTable(*mStore, SignalList(), Model()).Build();
    // The stored presets that a compare looks at are compared by the settings they hold (CDQPresetCompare).
    if (!mStore->Store()) return;
    for (const auto& attribute : mStore->Store()->Attributes()) {
        const std::string& name = attribute->Name();
        if (vb::StartsWith(name, "Preset") && vb::EndsWith(name, "Contents") &&
            !attribute->GetFlag(CAttribute::kNotCompared))
            attribute->SetSameContentRule(CDQPresetCompare(*this));
    }
}

bool IDQ57xx::LoadDefaults(const std::string& fileName) {
    if (!mStore) return false;
    const std::filesystem::path path = platform::ProgramFolder() / "defaults" / fileName;
    CRecordFile file;
    try {
        file = CRecordFile::OpenInput(path);
    } catch (const vb::VBError&) {
        // Only a file or folder that is not there is worth a word; with the generated files that means a
        // broken installation, and each device created without its defaults says so.
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            platform::MsgBox("Could not open defaults file:\r\n" + path.generic_string() + " .", platform::vbOKOnly,
                             "File Not Found");
        return false;
    }
    try {
        mStore->Load(file, true);
    } catch (const vb::VBError&) {
        return false;
    }
    file.Close();
    return true;
}

// --- Views of the owner's attributes ---

bool IDQ57xx::DSPLoadEnable() {
    return mStore ? vb::CBool(mStore->GetValue("DSPLoadEnable")) : false;
}

void IDQ57xx::SetDSPLoadEnable(bool value) {
    if (mStore) mStore->SetControlValue("DSPLoadEnable", vb::Variant(value));
}

std::string IDQ57xx::BaudSetting() {
    return mStore ? vb::CStr(mStore->GetValue("BaudSetting")) : std::string();
}

void IDQ57xx::SetBaudSetting(const std::string& value) {
    if (mStore) mStore->SetControlValue("BaudSetting", vb::Variant(value));
}

std::int16_t IDQ57xx::FlowSetting() {
    return mStore ? vb::CInt(mStore->GetValue("FlowSetting")) : std::int16_t(0);
}

void IDQ57xx::SetFlowSetting(std::int16_t value) {
    if (mStore) mStore->SetControlValue("FlowSetting", vb::Integer(value));
}

// --- The exit ---

bool IDQ57xx::SendToDevice(const std::string& command, const std::string& parameter, bool keepQueued,
                           bool waitForAck) {
    if (!mDevice) return false;
    return PassToDevice(dq57xx::OneLine(command), dq57xx::OneLine(parameter), keepQueued, waitForAck);
}

bool IDQ57xx::PassToDevice(const std::string& command, const std::string& parameter, bool keepQueued,
                           bool waitForAck) {
    return mDevice->Send(command, parameter, keepQueued, waitForAck);
}

vb::Variant IDQ57xx::StoredValue(const std::string& key) {
    return mStore ? mStore->GetValue(key) : vb::Variant();
}
