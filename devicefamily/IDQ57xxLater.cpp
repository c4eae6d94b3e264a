// The members of the settings transfer and the device operations that are not built yet. Each raises rather than do nothing, so that a caller never mistakes one for work done.

#include "devicefamily/IDQ57xx.h"

#include "platform/runtime/VBError.h"

namespace {

[[noreturn]] void NotBuilt(const char* member) {
    throw vb::VBError(vb::errInvalidCall, std::string("IDQ57xx.") + member + " is not available in this build.",
                      "IDQ57xx");
}

} // namespace

void IDQ57xx::SendLevelData() { NotBuilt("SendLevelData"); }
void IDQ57xx::GetLogicInputState() { NotBuilt("GetLogicInputState"); }
void IDQ57xx::GetLogicOutputState() { NotBuilt("GetLogicOutputState"); }
void IDQ57xx::InitNV() { NotBuilt("InitNV"); }
void IDQ57xx::PrintReport() { NotBuilt("PrintReport"); }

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
