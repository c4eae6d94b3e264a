/*
 * Reads a document's store, names and attribute values for the reports, turning a null document, a
 * null store or a VBError into an empty result. Callers fetch the store once with ReportStore and
 * pass it to ReportText or ReportValue, which accept null.
 */
#include "reports/ReportDocuments.h"

#include "framework/CDataSource.h"
#include "framework/CDocTemplate.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace reports {

std::shared_ptr<CDataSource> ReportStore(const DocumentRef& document) {
    IAttributeStore* store = document ? document->AttributeStore() : nullptr;
    return store ? store->Store() : nullptr;
}

std::string ReportName(const DocumentRef& document) { return document ? document->InstanceName() : std::string(); }

std::string ReportClassName(const DocumentRef& document) {
    if (!document) return {};
    // The template's class name wins; the document's own serves when it has no template.
    if (auto t = document->Template()) return t->ClassName();
    return document->ClassName();
}

std::string ReportText(const std::shared_ptr<CDataSource>& store, const std::string& key) {
    if (!store) return {};
    try {
        // The conversion stands inside the try too, so a value without a text form gives an empty
        // string.
        return vb::CStr(store->GetValue(key));
    } catch (const vb::VBError&) {
        return {};
    }
}

vb::Variant ReportValue(const std::shared_ptr<CDataSource>& store, const std::string& key) {
    if (!store) return {};
    try {
        return store->GetValue(key);
    } catch (const vb::VBError&) {
        return {};
    }
}

} // namespace reports
