#pragma once
// What the command tests share: sending one key and collecting everything it caused (the calls of the
// device base's Send, the lines on the wire, the result), with every command acknowledged so that the next
// row starts from an idle device.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {

// One command as the tables write it.
struct Command {
    std::string Text;      // the command text
    std::string Parameter; // the parameter
    bool KeepQueued = false;
    bool WaitForAck = true;
};

// Bytes below 32 and above 126 as \xNN, so coded lists and line ends show in a failure.
std::string Printable(const std::string& text);

struct Outcome {
    bool Result = false;
    std::vector<TestModelDocument::SendCall> Sends;
    std::vector<std::string> Wire; // the device lines in the order they went out
    std::vector<Command> Commands() const;
};

bool operator==(const Command& a, const Command& b);
void PrintTo(const Command& command, std::ostream* os);

// The fixture store with these attributes holding Null (the store's own paths never store a Null).
TestModelDocument::StoreBuilder FixtureStoreWithNulls(std::vector<std::string> keys);

class CommandFixture : public DQ57xxFixture {
protected:
    // Sends the key with the value, then acknowledges every command the device base transmits until it is
    // idle again.
    Outcome Send(TestModelDocument& doc, const std::string& key, const vb::Variant& value);
    // Acknowledges the pending command as the device would, with the command's own text.
    void Acknowledge(TestModelDocument& doc);
};

} // namespace mwtest
