#include "comm/IDeviceChain.h"

bool IDeviceChain::Send(const std::string&, const std::string&) { return false; }

void IDeviceChain::DeviceCommandSequenceDone(bool) {}

void IDeviceChain::AbortCommandSequence() {}

vb::Variant IDeviceChain::ResetTransport() { return vb::Variant(true); }

void IDeviceChain::SetForceOnline(bool) {}

bool IDeviceChain::Online() { return false; }

void IDeviceChain::SetOnline(bool) {}

std::vector<std::shared_ptr<IDocument>> IDeviceChain::Devices() const { return {}; }

std::string IDeviceChain::SynchronizeDevice(const std::shared_ptr<IDevice>&, const std::string&) { return {}; }
