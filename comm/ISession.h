#pragma once
// The session interface and its default behaviour. A session groups transports: they are the child documents
// of the session's document, and the session's parent is the communications root. Received packets come up
// from a transport and are split into the device address and the message; outgoing lines go down to the
// transport named, with the device address in front. Sessions and transports are found by name, compared
// exactly, case included, the first in child order winning.
//
// A session class derives from IDocument and ISession, creates the ISession part with itself from its
// document's Create and destroys it from its document's Destroy.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

class CDataComm;
class IDocument;

class ISession : public virtual vb::CObject {
public:
    ISession();
    ~ISession() override;
    ISession(const ISession&) = delete;
    ISession& operator=(const ISession&) = delete;

    // Splits a received packet into the address (its first 3 characters) and the message (the rest) and
    // passes them to the communications root; True when a document down the tree took the reply. A line of
    // 3 characters or fewer is dropped: False.
    virtual bool Receive(const std::string& transportName, const std::string& line);
    // Sends address + message through the first transport whose Name is transportName; False when there is
    // none or the sending fails. An empty address sends the message alone.
    virtual bool Send(const std::string& transportName, const std::string& address, const std::string& message);
    virtual void ShowProperties() {}

    // Create, Destroy and Copy are names IDocument has too; a session changes them by overriding
    // ISession_<name>.
    void Create(IDocument* owner) { ISession_Create(owner); }
    void Destroy() { ISession_Destroy(); }
    // False without a source; otherwise takes the source's Name.
    bool Copy(const ISession* source) { return ISession_Copy(source); }

    // The owner's children, in order; empty without an owner.
    std::vector<std::shared_ptr<IDocument>> Transports() const;
    std::int16_t TransportCount() const;
    // The owner's parent taken as the communications root.
    std::shared_ptr<CDataComm> DataComm() const;

    const std::string& Name() const { return mName; }
    void SetName(const std::string& name) { mName = name; }

    IDocument* Owner() const { return mOwner; }

protected:
    virtual void ISession_Create(IDocument* owner) { mOwner = owner; }
    virtual void ISession_Destroy() { mOwner = nullptr; }
    virtual bool ISession_Copy(const ISession* source);

private:
    std::string mName;
    IDocument* mOwner = nullptr;
};
