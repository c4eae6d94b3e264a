/*
 * Sends one key through a test document and gathers the send calls, the wire lines and the result
 * into an Outcome. Send empties the earlier records, then alternates between collecting lines and
 * acknowledging until the document no longer waits. The remaining functions compare and print
 * commands for the expectations, or build a store with Null values.
 */
#include "CommandTestSupport.h"

#include <cstdio>
#include <ostream>

#include "framework/CAttribute.h"
#include "support/dq57xx/FixtureStore.h"

namespace mwtest {

std::string Printable(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, as \x5C, so a literal one cannot be mistaken for the start
        // of an escape.
        if (c >= 32 && c < 127 && c != '\\') {
            out += ch;
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    return out;
}

std::vector<Command> Outcome::Commands() const {
    std::vector<Command> out;
    for (const auto& s : Sends)
        out.push_back({s.Command, s.Parameter, s.KeepQueued, s.WaitForAck});
    return out;
}

bool operator==(const Command& a, const Command& b) {
    return a.Text == b.Text && a.Parameter == b.Parameter && a.KeepQueued == b.KeepQueued &&
           a.WaitForAck == b.WaitForAck;
}

void PrintTo(const Command& command, std::ostream* os) {
    *os << '"' << Printable(command.Text) << "\" + \"" << Printable(command.Parameter) << '"';
    if (command.KeepQueued || !command.WaitForAck)
        *os << " keepQueued " << command.KeepQueued << " waitForAck " << command.WaitForAck;
}

TestModelDocument::StoreBuilder FixtureStoreWithNulls(std::vector<std::string> keys) {
    return [keys = std::move(keys)](IAttributeStore& store, const CSignals& channels) {
        AddFixtureStore(store, channels);
        for (const auto& key : keys) {
            // The fixture's attribute is removed first, so that the key is added afresh with Null.
            store.Remove(key);
            store.Add(key, vb::Null, CAttribute::kHardware, "");
        }
    };
}

Outcome CommandFixture::Send(TestModelDocument& doc, const std::string& key, const vb::Variant& value) {
    doc.sends.clear();
    chain->sent.clear();
    Outcome outcome;
    outcome.Result = doc.SendAttribute(key, value, false);
    outcome.Sends = doc.TakeSends();
    // The limit ends the loop even if every acknowledgement brings out another command.
    for (int guard = 0; guard < 1000; ++guard) {
        // Lines are taken before each acknowledgement, which keeps them in sending order.
        for (auto& wire : chain->TakeWire())
            outcome.Wire.push_back(std::move(wire));
        if (!doc.WaitingForAck()) break;
        Acknowledge(doc);
    }
    doc.sends.clear();
    return outcome;
}

void CommandFixture::Acknowledge(TestModelDocument& doc) {
    const CCommand pending = doc.PendingCommand();
    doc.Receive(doc.Address(), pending.Command + pending.Parameter, "");
}

} // namespace mwtest
