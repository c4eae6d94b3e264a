#pragma once
// The device identifiers of the older models: each model hands out those of its own range (FirstId to
// LastId of the model table), whatever the bus. The chain's allocator and the project wizard both take a new
// device's address from here, so that both refuse the same device in the same words.

#include <string>
#include <vector>

struct DeviceModel;

// The older model whose addresses begin with this letter; nullptr for a model of the line or no model.
const DeviceModel* OlderModelOf(char letter);

// The first address of the model's range that is none of these ("A08"). Empty when every one is taken,
// after telling the user how many devices of the model there may be.
std::string NewOlderModelAddress(const DeviceModel& model, const std::vector<std::string>& addresses);
