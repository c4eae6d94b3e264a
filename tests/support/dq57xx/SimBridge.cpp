#include "support/dq57xx/SimBridge.h"

namespace mwtest {

SimBridge::SimBridge(TestChain& chain, devsim::SimLink& link) : mChain(chain), mLink(link) {
    mChain.onSend = [this](const TestChain::Line& line) {
        sent.push_back(line.Wire());
        mLink.Write(line.Wire() + "\r");
    };
    mReceived = decltype(mReceived)(mLink.Received, [this](const std::string& bytes) { Take(bytes); });
}

SimBridge::~SimBridge() {
    mChain.onSend = nullptr;
}

void SimBridge::Attach(const std::shared_ptr<IDocument>& doc) {
    mDocs.push_back(doc);
}

std::vector<std::string> SimBridge::TakeReceived() {
    std::vector<std::string> out;
    out.swap(received);
    return out;
}

std::vector<std::string> SimBridge::TakeSent() {
    std::vector<std::string> out;
    out.swap(sent);
    return out;
}

// Cut as the transport cuts: a line ends at CR or LF, empty lines and NUL bytes are dropped.
void SimBridge::Take(const std::string& bytes) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (mPartial.empty()) continue;
            std::string line;
            line.swap(mPartial);
            HandOver(line);
        } else if (c != '\0') {
            mPartial += c;
        }
    }
}

// Split as the session splits: three characters of address, then the reply.
void SimBridge::HandOver(const std::string& line) {
    received.push_back(line);
    if (line.size() < 4) {
        unclaimed.push_back(line);
        return;
    }
    const std::string address = line.substr(0, 3);
    bool claimed = false;
    // A reply may attach or destroy documents; walk a copy.
    const auto docs = mDocs;
    for (const auto& weak : docs) {
        auto doc = weak.lock();
        if (auto* device = dynamic_cast<IDevice*>(doc.get()))
            claimed = device->Receive(address, line.substr(3), "") || claimed;
    }
    if (!claimed) unclaimed.push_back(line);
}

} // namespace mwtest
