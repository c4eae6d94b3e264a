#include "comm/ISession.h"

#include "comm/CDataComm.h"
#include "comm/ITransport.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"

ISession::ISession() = default;

ISession::~ISession() = default;

bool ISession::ISession_Copy(const ISession* source) {
    if (!source) return false;
    SetName(source->Name());
    return true;
}

std::vector<std::shared_ptr<IDocument>> ISession::Transports() const {
    if (!mOwner) return {};
    return mOwner->Children();
}

std::int16_t ISession::TransportCount() const { return mOwner ? mOwner->ChildrenCount() : 0; }

std::shared_ptr<CDataComm> ISession::DataComm() const {
    if (!mOwner) return nullptr;
    return std::dynamic_pointer_cast<CDataComm>(mOwner->Parent());
}

bool ISession::Receive(const std::string& transportName, const std::string& line) {
    if (line.size() <= 3) return false;
    auto root = DataComm();
    if (!root) return false;
    return root->Receive(mName, transportName, line.substr(0, 3), line.substr(3));
}

bool ISession::Send(const std::string& transportName, const std::string& address, const std::string& message) {
    try {
        for (const auto& child : Transports()) {
            auto transport = std::dynamic_pointer_cast<ITransport>(child);
            if (!transport || transport->Name() != transportName) continue;
            std::string line = address + message;
            return transport->Send(line);
        }
    } catch (const vb::VBError& e) {
        LogError("ISession", "Send", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError("ISession", "Send", 0, e.what());
    }
    return false;
}
