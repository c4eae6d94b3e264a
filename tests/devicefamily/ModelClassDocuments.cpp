/*
 * Creates a model's document under the test chain and leaves it online with nothing recorded as
 * sent. The chain gets its attributes first, then the class template is looked up or added, and
 * the document is created from it and given its address. "ForceOnline" has to be set before it
 * goes online.
 */
#include "ModelClassDocuments.h"

#include "framework/CDataSource.h"
#include "project/CDeviceChain.h"

namespace mwtest {

void PrepareChainForModels(TestChain& chain) {
    if (!chain.Store()->GetAttribute("Online")) chain.Add("Online", vb::Variant(true), 0, "");
    for (const std::string& flag : CDeviceChain::DeviceFoundFlagKeys())
        if (!chain.Store()->GetAttribute(flag)) chain.Add(flag, vb::Variant(false), 0, "");
    // Set even when the attribute was there already, since it may hold False.
    chain.SetControlValue("Online", vb::Variant(true));
}

void CreateClassDocument(DQ57xxChain& line, const std::shared_ptr<IDocument>& doc, Model model,
                         const std::string& given) {
    const ModelFixture& fixture = FixtureOf(model);
    const std::string address = given.empty() ? std::string(1, fixture.AddressLetter) + "03" : given;
    PrepareChainForModels(*line.chain);
    // The template of the class name, shared with the test document of the model when it has one.
    if (!line.factory->DocumentTemplates().Contains(fixture.ClassName))
        line.factory->AddDocumentTemplate(fixture.FriendlyName, fixture.ClassName);
    const auto docTemplate = line.factory->DocumentTemplates().Item(fixture.ClassName);
    doc->Create(fixture.FriendlyName + " " + address, docTemplate, line.chain, line.factory);
    auto& device = dynamic_cast<IDevice&>(*doc);
    device.SetAddress(address);
    doc->AttributeStore()->SetControlValue("ForceOnline", vb::Variant(true));
    device.SetOnline(true);
    // Pending work may still send, so it runs before the record is emptied.
    static_cast<platform::VirtualClock&>(platform::Clock()).RunPending();
    line.chain->sent.clear();
}

} // namespace mwtest
