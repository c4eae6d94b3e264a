#pragma once
// A known, full state for end-to-end runs against one device: every setting a client transfers holds a value
// other than the device's default, and the device keeps labels, one user preset, macros and logic. The same
// model, number and firmware always give the same state.
//
// Left at their defaults, so that the device stays reachable and takes uploads: the protocol modes
// ("ACKMOD", "ERROR"), the reporting switches, the line ("BAUD", "FLOW"), the locks, the read-only status
// and the momentary telephone words. The expansion-bus reference is held only where the caller says, as a
// chain allows one holder.

namespace devsim {

class Dq57xxDevice;

void LoadSettingsProfile(Dq57xxDevice& device, bool holdBusReference);

} // namespace devsim
