/*
 * Builds a factory with a project and a chain inside it, then makes model documents in that chain
 * on request. A document class is registered at its first use, and a document is handed over
 * online with the chain's sent lines cleared.
 */
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {

DQ57xxChain::DQ57xxChain() : factory(std::make_shared<CDocViewFactory>()) {
    factory->AddDocumentTemplate("Project", "TestProject");
    factory->AddDocumentTemplate("Chain", "TestChain");
    factory->RegisterDocumentClass<TestProject>("TestProject");
    factory->RegisterDocumentClass<TestChain>("TestChain");
    // The project comes first because the chain is created with it as its parent.
    project = std::dynamic_pointer_cast<TestProject>(factory->CreateDocument("Project #1", "TestProject"));
    chain = std::dynamic_pointer_cast<TestChain>(factory->CreateDocument("Comm #1", "TestChain", project));
}

DQ57xxChain::~DQ57xxChain() {
    factory->Clean();
}

std::shared_ptr<TestModelDocument> DQ57xxChain::MakeDocument(Model model, const std::string& address,
                                                             TestModelDocument::StoreBuilder builder) {
    const ModelFixture& fixture = FixtureOf(model);
    // One registered class per model, and one for each document with a store of its own: the factory
    // makes documents by class name.
    const std::string registered =
        builder ? fixture.ClassName + "/store" + std::to_string(++mCustomStores) : fixture.ClassName;
    if (!factory->DocumentTemplates().Contains(registered)) {
        factory->AddDocumentTemplate(fixture.FriendlyName, registered);
        // The maker keeps a reference to the fixture, so what FixtureOf returns must outlive this
        // registration.
        factory->RegisterDocumentClass(registered, [&fixture, builder]() -> DocumentRef {
            return std::make_shared<TestModelDocument>(fixture, builder);
        });
    }
    const std::string at = address.empty() ? std::string(1, fixture.AddressLetter) + "03" : address;
    auto doc = std::dynamic_pointer_cast<TestModelDocument>(
        factory->CreateDocument(fixture.FriendlyName + " " + at, registered, chain));
    if (!doc) return doc;
    doc->SetAddress(at);
    doc->SetOnline(true);
    doc->sends.clear();
    // This forgets the lines of all documents in the chain, so check earlier ones before making a
    // second document.
    chain->sent.clear();
    return doc;
}

void DQ57xxFixture::SetUp() {
    line = std::make_unique<DQ57xxChain>();
    chain = line->chain;
}

void DQ57xxFixture::TearDown() {
    // The fixture lets go of its own reference before the line's destructor cleans the factory.
    chain.reset();
    line.reset();
}

} // namespace mwtest
