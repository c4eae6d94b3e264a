/*
 * Brings up the parent document, the document base first and then the store, and adds its one
 * attribute when the store can take it.
 */
#include "support/device/TestProject.h"

#include "framework/CAttribute.h"

namespace mwtest {

void TestProject::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                         const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                         const DocumentRef& implementer, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
    IAttributeStore::Create(this);
    CreateAttributes();
}

void TestProject::Destroy() {
    // The document goes before the store, the same order as in Create.
    IDocument::Destroy();
    IAttributeStore::Destroy();
}

void TestProject::CreateAttributes() { Add("Synchronize", vb::Variant(false), CAttribute::kNotCompared, ""); }

} // namespace mwtest
