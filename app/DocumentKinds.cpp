/*
 * Tells projects, device chains and devices apart by the template's class name, for chains and
 * devices after a look at the interface the document implements, and reads its online state; a
 * null document gives "" or false.
 */
#include "app/DocumentKinds.h"

#include <algorithm>
#include <array>

#include "framework/LenientValues.h"
#include "framework/CDocTemplate.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkDevice.h"
#include "framework/IFrameworkDeviceChain.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

namespace {

// Class names for device documents that do not implement IFrameworkDevice. IsDevice compares whole
// strings, case included, so "CDQ5746e" needs its own entry beside "CDQ5746".
const std::array<const char*, 8> kDeviceClasses = {
    "CDQ310", "CDQ3612", "CDQ5790", "CDQ5746", "CDQ5705", "CDQ5713", "CDQ5712", "CDQ5746e",
};

} // namespace

std::string DocumentClass(const std::shared_ptr<IDocument>& document) {
    if (!document) return {};
    auto docTemplate = document->Template();
    return docTemplate ? docTemplate->ClassName() : std::string();
}

bool IsProject(const std::shared_ptr<IDocument>& document) { return DocumentClass(document) == "CProject"; }

bool IsDeviceChain(const std::shared_ptr<IDocument>& document) {
    if (!document) return false;
    return dynamic_cast<const IFrameworkDeviceChain*>(document.get()) || DocumentClass(document) == "CDeviceChain";
}

bool IsDevice(const std::shared_ptr<IDocument>& document) {
    if (!document) return false;
    if (dynamic_cast<const IFrameworkDevice*>(document.get())) return true;
    const std::string c = DocumentClass(document);
    return std::find(kDeviceClasses.begin(), kDeviceClasses.end(), c) != kDeviceClasses.end();
}

bool DocumentOnline(const std::shared_ptr<IDocument>& document) {
    // A missing document and a document without a store both end as a null store, so one test
    // covers them.
    IAttributeStore* store = document ? document->AttributeStore() : nullptr;
    if (!store) return false;
    return AsBool(store->GetValue("Online"));
}
