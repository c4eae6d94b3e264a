#include "project/ChainTables.h"

#include "comm/ITransport.h"
#include "framework/CDocTemplate.h"
#include "framework/IDocument.h"

namespace chaintables {

// The class a document was made as: its template's, which is also what a stand-in in tests is made under.
std::string ClassOf(const IDocument* document) {
    if (!document) return {};
    if (auto docTemplate = document->Template()) return docTemplate->ClassName();
    return document->ClassName();
}

std::string TwoDigits(int id) { return (id < 10 ? "0" : "") + std::to_string(id); }

std::string FoundFlagKey(char letter, int id) { return std::string("Device") + letter + TwoDigits(id) + "Found"; }

bool IsBusAutoMixer(const std::shared_ptr<IDocument>& document) {
    return ClassOf(document.get()) == "CDQ57xxBusAutoMixer";
}

bool IsAccessory(const std::shared_ptr<IDocument>& document) {
    return IsBusAutoMixer(document) || ClassOf(document.get()) == "CDQ57xxQuiblet";
}

bool IsSerialTransport(const ITransport* transport) {
    return ClassOf(dynamic_cast<const IDocument*>(transport)) == "CRS232Transport";
}

bool IsTcpIpTransport(const ITransport* transport) {
    return ClassOf(dynamic_cast<const IDocument*>(transport)) == "CTelnetTransport";
}

} // namespace chaintables
