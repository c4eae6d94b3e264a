#pragma once
// What the session classes share as documents: the session part is created with the document's Create and
// ended with its Destroy, a copy takes the source's session name once the document allows it, and
// notifications mean nothing to a session.

#include <string>

#include "comm/ISession.h"
#include "framework/IDocument.h"

class CSessionDocument : public IDocument, public ISession {
public:
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void Notify(const DocumentRef&, const std::string&, const vb::Variant&) override {}
    bool Copy(const DocumentRef& source, std::int32_t flags) override;

protected:
    explicit CSessionDocument(const std::string& sessionName) { SetName(sessionName); }

    // Through the session interface these do nothing: the document drives them.
    void ISession_Create(IDocument*) override {}
    void ISession_Destroy() override {}
};
