#include "comm/IDeviceChain.h"

bool IDeviceChain::Send(const std::string&, const std::string&) { return false; }

void IDeviceChain::DeviceCommandSequenceDone(bool) {}

vb::Variant IDeviceChain::ResetTransport() { return vb::Variant(true); }
