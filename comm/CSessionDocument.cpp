/*
 * Runs the document part and the session part of one object through each stage of its life, the
 * document part going first.
 */
#include "comm/CSessionDocument.h"

void CSessionDocument::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                              const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                              const DocumentRef&, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
    // Qualified on purpose: an unqualified call would end in this class's own empty override.
    ISession::ISession_Create(this);
}

void CSessionDocument::Destroy() {
    IDocument::Destroy();
    ISession::ISession_Destroy();
}

bool CSessionDocument::Copy(const DocumentRef& source, std::int32_t flags) {
    if (!IDocument::Copy(source, flags)) return false;
    ISession::ISession_Copy(dynamic_cast<const ISession*>(source.get()));
    return true;
}
