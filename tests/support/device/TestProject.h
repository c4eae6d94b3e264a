#pragma once
// The parent of a test chain: a document with the project's attribute "Synchronize" (True while the project
// transfers settings), which the device base reads when the user aborts a command.

#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"

namespace mwtest {

class TestProject : public IDocument, public IAttributeStore {
public:
    std::string ClassName() const override { return "TestProject"; }
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void CreateAttributes() override;
};

} // namespace mwtest
