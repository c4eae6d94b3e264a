#pragma once
// The attributes whose keys the command builder makes for a model's channels, each at a neutral value of its
// own type (0, False or the empty text): the settings of every input of its kind and of every output, five
// filter bands per input and output, sub-mix and bus labels, the line-AGC links, references, automixers, the
// crosspoints of matrix inputs with matrix outputs and of bus slots with the sub-mix inputs of their bus,
// 24 logic inputs, 20 logic outputs and 4 logic groups with the values 0 to 31, presets 0 to 47, macros
// 0 to 255, the screen-saver texts, "LevelSelect" and the other device-wide settings. Also the metering
// attributes that the level resets put back.
//
// This is test data for the protocol, not the model's settings table: it has none of the table's defaults
// or flags, and each test sets the values it looks at. (A test document on it still loads its model's
// defaults file when it is created, as every model document does, so the keys that file names start at the
// values the file gives them.)

#include <string>
#include <vector>

#include "framework/CSignals.h"
#include "framework/IAttributeStore.h"

namespace mwtest {

void AddFixtureStore(IAttributeStore& store, const CSignals& channels);

// The keys AddFixtureStore adds for these channels, in the order it adds them.
std::vector<std::string> FixtureStoreKeys(const CSignals& channels);

} // namespace mwtest
