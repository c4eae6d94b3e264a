/*
 * Sets up a project with a chain and the six models' documents for the tests, and checks a
 * document against a simulated device. A line sent through the chain is recorded by the base class
 * and, with ack on, comes back to the sender as a task on the event loop, so nothing is answered
 * until the loop runs. The check builds a second document of the same class from the device's own
 * lines and compares the two attribute by attribute. SetUp makes the project under the application
 * and the chain under the project, and TearDown releases them in the reverse order.
 */
#include "ModelDocumentFixture.h"

#include <algorithm>

#include "framework/CAttribute.h"
#include "models/CDQ5705.h"
#include "models/CDQ5712.h"
#include "models/CDQ5713.h"
#include "models/CDQ5746.h"
#include "models/CDQ5746e.h"
#include "models/CDQ5790.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Clock.h"
#include "framework/CDataSource.h"
#include "project/CDeviceChain.h"
#include "tools/devsim/Dq57xxDevice.h"

namespace mwtest {

void ModelChain::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                        const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                        const DocumentRef& implementer, const std::string& key) {
    TestChain::Create(instanceName, docTemplate, parent, factory, implementer, key);
    // The flags start false, so a new chain is offline and has found no device until a test says
    // otherwise.
    Add("Online", vb::Variant(false), 0, "");
    for (const std::string& flag : CDeviceChain::DeviceFoundFlagKeys()) Add(flag, vb::Variant(false), 0, "");
}

void ModelChain::Notify(const DocumentRef&, const std::string& name, const vb::Variant& value) {
    if (!listen.empty() && std::find(listen.begin(), listen.end(), name) == listen.end()) return;
    // Keeping text rather than the sender means the record holds no document alive; the test that
    // counts released objects depends on that.
    heard.push_back(name + "=" + (value.IsObject() ? std::string("<object>") : vb::CStr(value)));
}

bool ModelChain::Send(const std::string& address, const std::string& text) {
    if (!TestChain::Send(address, text)) return false;
    // With ack off the line still counts as sent, but the answering is left to the test, as
    // InProcessRoundTest does with its bridge.
    if (!ack) return true;
    // The task may run after the chain is gone, so it holds a weak pointer and does nothing then.
    // Address and text are copied because the caller's strings may no longer exist.
    std::weak_ptr<vb::CObject> weak = shared_from_this();
    platform::Post([weak, address, text] {
        auto self = std::dynamic_pointer_cast<ModelChain>(weak.lock());
        if (!self) return;
        // The first device at the address gets the answer; a line to an address no child has is
        // dropped without an error.
        for (const DocumentRef& child : self->Children())
            if (auto* device = dynamic_cast<IDevice*>(child.get()); device && device->Address() == address) {
                device->Receive(address, text, "");
                return;
            }
    });
    return true;
}

bool OwnBusLabel(const DocumentRef& doc, const std::string& name) {
    const std::string own = vb::CStr(doc->AttributeStore()->GetValue("NumericalAddress"));
    // With the numerical address 3 the length must be 13, as in "DQBus1B3Label"; the character at
    // index 5 may be anything. The length is tested first, which keeps index 6 within the name.
    return name.size() == 12 + own.size() && name.rfind("DQBus", 0) == 0 && name[6] == 'B' &&
           name.compare(7, own.size(), own) == 0 && name.compare(7 + own.size(), 5, "Label") == 0;
}

DocumentRef DocumentFromSim(const DocumentRef& doc, devsim::Dq57xxDevice& device) {
    // Made and created here, not by the factory, which would take a parentless document for its new root.
    std::shared_ptr<IDocument> reference;
    // CDQ5746 is the fallback, so a new model needs a branch of its own here or it is compared
    // with the wrong class.
    const std::string& className = doc->ClassName();
    if (className == "CDQ5790") reference = std::make_shared<CDQ5790>();
    else if (className == "CDQ5746e") reference = std::make_shared<CDQ5746e>();
    else if (className == "CDQ5713") reference = std::make_shared<CDQ5713>();
    else if (className == "CDQ5712") reference = std::make_shared<CDQ5712>();
    else if (className == "CDQ5705") reference = std::make_shared<CDQ5705>();
    else reference = std::make_shared<CDQ5746>();
    reference->Create("Reference", doc->Template(), nullptr, doc->DocViewFactory());
    auto& referenceDevice = dynamic_cast<IDevice&>(*reference);
    referenceDevice.SetAddress(dynamic_cast<IDevice&>(*doc).Address());
    // The version goes ahead of the settings, so the firmware is known before they are read.
    std::string text = "SWVER" + device.Firmware() + "\r";
    for (const auto& line : device.SettingsLines()) text += line + "\r";
    for (const auto& line : device.LabelLines()) text += line + "\r";
    referenceDevice.RestoreSettingsFromString(text);
    auto& store = *reference->AttributeStore();
    // A preset ends every line with a carriage return, while a macro has one only between lines:
    // lines A and B give "A\rB\r" here and "A\rB" below. Empty ones are written too, so no default
    // of the class stays in their place.
    for (int n = 16; n <= 47; ++n) {
        std::string preset;
        for (const auto& line : device.Preset(n)) preset += line + "\r";
        store.SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(preset));
    }
    for (int n = 0; n <= 255; ++n) {
        std::string macro;
        for (const auto& line : device.Macro(n)) macro += (macro.empty() ? "" : "\r") + line;
        store.SetDeviceValue("Macro" + std::to_string(n) + "Contents", vb::Variant(macro));
    }
    return reference;
}

std::vector<std::string> DifferencesFromSim(const DocumentRef& doc,
                                            devsim::Dq57xxDevice& device) {
    const DocumentRef reference = DocumentFromSim(doc, device);
    auto& store = *reference->AttributeStore();
    std::vector<std::string> differences;
    // The walk goes over the attributes of doc, so one that only the reference had would not be
    // reported.
    for (const auto& attribute : doc->AttributeStore()->Store()->Attributes()) {
        const std::string& name = attribute->Name();
        if (name == "Address" || name == "Online" || name == "Offline" || name == "Synchronize" ||
            name == "SynchronizeDirection" || name == "ForceOnline" || name == "StatusText" ||
            name == "DQBusRefDevice" || name == "DQBusRefEnable" || OwnBusLabel(doc, name))
            continue;
        const vb::Variant expected = store.GetValue(name);
        if (!DataSourceValuesEqual(attribute->Value(), expected))
            differences.push_back(name + ": " + vb::CStr(attribute->Value()) + " against " + vb::CStr(expected));
    }
    // The factory did not make this document, so it is destroyed directly; store must not be used
    // after this.
    reference->Destroy();
    return differences;
}

const std::vector<ModelCase>& ModelCases() {
    static const std::vector<ModelCase> cases = {
        {"CDQ5790", "DQ5790", 'F'}, {"CDQ5746e", "DQ5746e", 'H'}, {"CDQ5746", "DQ5746", 'B'},
        {"CDQ5713", "DQ5713", 'S'}, {"CDQ5712", "DQ5712", 'Q'}, {"CDQ5705", "DQ5705", 'T'}};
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
    // Asking the factory for "CDeviceChain" gives the recording ModelChain.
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
    // Without an address the document stays offline and the chain's records are not cleared, so
    // such a document can be made in the middle of a check on sent lines.
    if (!doc || address.empty()) return doc;
    Device(doc).SetAddress(address);
    into->SetControlValue("Online", vb::Variant(true));
    Store(doc).SetControlValue("ForceOnline", vb::Variant(true));
    Device(doc).SetOnline(true);
    // The answers have to run before the records are cleared, or they would turn up among the
    // lines the test looks at. Clearing also drops what other devices on this chain sent.
    Pump();
    into->sent.clear();
    into->heard.clear();
    return doc;
}

std::string ModelDocumentFixture::Text(const DocumentRef& doc, const std::string& key) { return vb::CStr(Value(doc, key)); }

} // namespace mwtest
