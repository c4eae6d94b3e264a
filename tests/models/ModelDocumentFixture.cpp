#include "ModelDocumentFixture.h"

#include <algorithm>

#include "framework/CAttribute.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Clock.h"
#include "project/CDeviceChain.h"

namespace mwtest {

void ModelChain::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                        const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                        const DocumentRef& implementer, const std::string& key) {
    TestChain::Create(instanceName, docTemplate, parent, factory, implementer, key);
    Add("Online", vb::Variant(false), 0, "");
    for (const std::string& flag : CDeviceChain::DeviceFoundFlagKeys()) Add(flag, vb::Variant(false), 0, "");
}

void ModelChain::Notify(const DocumentRef&, const std::string& name, const vb::Variant& value) {
    if (!listen.empty() && std::find(listen.begin(), listen.end(), name) == listen.end()) return;
    heard.push_back(name + "=" + (value.IsObject() ? std::string("<object>") : vb::CStr(value)));
}

bool ModelChain::Send(const std::string& address, const std::string& text) {
    if (!TestChain::Send(address, text)) return false;
    if (!ack) return true;
    std::weak_ptr<vb::CObject> weak = shared_from_this();
    platform::Post([weak, address, text] {
        auto self = std::dynamic_pointer_cast<ModelChain>(weak.lock());
        if (!self) return;
        for (const DocumentRef& child : self->Children())
            if (auto* device = dynamic_cast<IDevice*>(child.get()); device && device->Address() == address) {
                device->Receive(address, text, "");
                return;
            }
    });
    return true;
}

const std::vector<ModelCase>& ModelCases() {
    static const std::vector<ModelCase> cases = {
        {"CDQ5790", "DQ5790", 'F'}, {"CDQ5746e", "DQ5746e", 'H'}, {"CDQ5746", "DQ5746", 'B'}};
    return cases;
}

void ModelDocumentFixture::RegisterModels(CDocViewFactory& f) {
    for (const ModelCase& m : ModelCases())
        if (!f.DocumentTemplates().Contains(m.ClassName)) f.AddDocumentTemplate(m.ModelName, m.ClassName);
    RegisterModelDocumentClasses(f);
}

void ModelDocumentFixture::RegisterClasses() {
    factory->AddDocumentTemplate("Project", "TestProject");
    factory->AddDocumentTemplate("Chain", "CDeviceChain");
    factory->RegisterDocumentClass<TestProject>("TestProject");
    factory->RegisterDocumentClass<ModelChain>("CDeviceChain");
    RegisterModels(*factory);
}

void ModelDocumentFixture::SetUp() {
    ApplicationFixture::SetUp();
    // Under the application, which stays the root that the devices reach their control host through.
    project = std::dynamic_pointer_cast<TestProject>(factory->CreateDocument("Project #1", "TestProject", app));
    chain = AddChain("Comm #1");
}

void ModelDocumentFixture::TearDown() {
    chain.reset();
    project.reset();
    ApplicationFixture::TearDown();
}

std::shared_ptr<ModelChain> ModelDocumentFixture::AddChain(const std::string& name) {
    return std::dynamic_pointer_cast<ModelChain>(factory->CreateDocument(name, "CDeviceChain", project));
}

DocumentRef ModelDocumentFixture::Make(const std::string& className, const std::string& address,
                               const std::shared_ptr<ModelChain>& in) {
    const auto& into = in ? in : chain;
    DocumentRef doc = factory->CreateDocument(className + " " + address, className, into);
    if (!doc || address.empty()) return doc;
    Device(doc).SetAddress(address);
    into->SetControlValue("Online", vb::Variant(true));
    Store(doc).SetControlValue("ForceOnline", vb::Variant(true));
    Device(doc).SetOnline(true);
    Pump();
    into->sent.clear();
    into->heard.clear();
    return doc;
}

std::string ModelDocumentFixture::Text(const DocumentRef& doc, const std::string& key) { return vb::CStr(Value(doc, key)); }

} // namespace mwtest
