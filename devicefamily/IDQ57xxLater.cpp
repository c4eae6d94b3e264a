// The members of the settings transfer, presets, device operations and the command catalogue that are not
// built yet. Each raises rather than do nothing, so that a caller never mistakes one for work done.

#include "devicefamily/IDQ57xx.h"

#include "platform/runtime/VBError.h"

namespace {

[[noreturn]] void NotBuilt(const char* member) {
    throw vb::VBError(vb::errInvalidCall, std::string("IDQ57xx.") + member + " is not available in this build.",
                      "IDQ57xx");
}

} // namespace

void IDQ57xx::AppendCommandTree(CatalogueList&) { NotBuilt("AppendCommandTree"); }
void IDQ57xx::AppendMatrixTree(CatalogueList&) { NotBuilt("AppendMatrixTree"); }
void IDQ57xx::AppendPresetTree(CatalogueList&) { NotBuilt("AppendPresetTree"); }
void IDQ57xx::AppendMacroTree(CatalogueList&) { NotBuilt("AppendMacroTree"); }
void IDQ57xx::AppendLogicOutTree(CatalogueList&) { NotBuilt("AppendLogicOutTree"); }
bool IDQ57xx::GetReadableCommandOld(CatalogueList&, const std::string&, std::string, std::string&) {
    NotBuilt("GetReadableCommandOld");
}
std::string IDQ57xx::GetReadableCommandLogicOut(const std::string&) { NotBuilt("GetReadableCommandLogicOut"); }
std::string IDQ57xx::GetReadableCommand(const std::string&) { NotBuilt("GetReadableCommand"); }

void IDQ57xx::SendLevelData() { NotBuilt("SendLevelData"); }
void IDQ57xx::InitPreset(std::int16_t) { NotBuilt("InitPreset"); }
void IDQ57xx::ListPreset(std::int16_t) { NotBuilt("ListPreset"); }
void IDQ57xx::SelectPreset(std::int16_t) { NotBuilt("SelectPreset"); }
void IDQ57xx::StorePreset(std::int16_t) { NotBuilt("StorePreset"); }
void IDQ57xx::SetPowerOnPreset(std::int16_t) { NotBuilt("SetPowerOnPreset"); }
void IDQ57xx::KillPreset(std::int16_t) { NotBuilt("KillPreset"); }
void IDQ57xx::AppendPreset(std::int16_t, const std::string&) { NotBuilt("AppendPreset"); }
void IDQ57xx::ComparePreset(std::int16_t) { NotBuilt("ComparePreset"); }
void IDQ57xx::ExecuteMacro(std::int16_t) { NotBuilt("ExecuteMacro"); }
void IDQ57xx::InitMacro(std::int16_t) { NotBuilt("InitMacro"); }
void IDQ57xx::WriteMacro(std::int16_t) { NotBuilt("WriteMacro"); }
void IDQ57xx::GetContents() { NotBuilt("GetContents"); }
void IDQ57xx::GetLogicInputState() { NotBuilt("GetLogicInputState"); }
void IDQ57xx::GetLogicOutputState() { NotBuilt("GetLogicOutputState"); }
void IDQ57xx::ClearAllLogicInputPins() { NotBuilt("ClearAllLogicInputPins"); }
void IDQ57xx::ClearAllLogicOutputPins() { NotBuilt("ClearAllLogicOutputPins"); }
void IDQ57xx::ClearAllMacros() { NotBuilt("ClearAllMacros"); }
void IDQ57xx::InitNV() { NotBuilt("InitNV"); }
void IDQ57xx::PrintReport() { NotBuilt("PrintReport"); }

bool IDQ57xx::DownloadSettings(const std::string&, const std::string&, const std::string&, const std::string&,
                               std::int32_t&, bool, bool) {
    NotBuilt("DownloadSettings");
}
bool IDQ57xx::UploadSettings(const std::string&, const std::string&, const std::string&, const std::string&,
                             std::int32_t&, bool, bool, std::int32_t) {
    NotBuilt("UploadSettings");
}
bool IDQ57xx::UploadLabels(const std::string&, const std::string&, const std::string&, const std::string&,
                           std::int32_t&, bool, bool, std::int32_t) {
    NotBuilt("UploadLabels");
}
bool IDQ57xx::UploadMacros(const std::string&, const std::string&, const std::string&, const std::string&,
                           std::int32_t&, bool, bool, std::int32_t) {
    NotBuilt("UploadMacros");
}
bool IDQ57xx::UploadLogic(const std::string&, const std::string&, const std::string&, const std::string&,
                          std::int32_t&, bool, bool, std::int32_t) {
    NotBuilt("UploadLogic");
}

bool IDQ57xx::Dial(const std::string&) { NotBuilt("Dial"); }
bool IDQ57xx::Flash() { NotBuilt("Flash"); }
void IDQ57xx::ClearMatrix() { NotBuilt("ClearMatrix"); }
void IDQ57xx::UpdateDQBusRefNewDevice() { NotBuilt("UpdateDQBusRefNewDevice"); }
void IDQ57xx::UpdateDQBusRefDeletedDevice() { NotBuilt("UpdateDQBusRefDeletedDevice"); }
