/*
 * Builds a project, a chain under it and one device on that chain for each test, and collects what
 * the device sends in `notes`. One handler on the factory's DocumentNotify hears the documents and
 * keeps only what comes from `watched`, so whoever swaps `device` must move `watched` with it.
 * Start-up and replacement both switch the device online and then clear `notes`, so a test sees
 * only what it causes itself.
 */
#include "support/device/DeviceFixture.h"

#include "framework/CDocTemplate.h"

namespace mwtest {

// A value that CStr cannot convert shows as its type name in angle brackets, so comparing lists
// does not throw.
std::string Notification::Text() const {
    std::string value;
    try {
        value = vb::CStr(Value);
    } catch (const vb::VBError&) {
        value = "<" + vb::TypeName(Value) + ">";
    }
    return Name + "=" + value;
}

void DeviceFixture::RegisterClasses() {
    factory->AddDocumentTemplate("Project", "TestProject");
    factory->AddDocumentTemplate("Chain", "TestChain");
    factory->RegisterDocumentClass<TestProject>("TestProject");
    factory->RegisterDocumentClass<TestChain>("TestChain");
}

void DeviceFixture::SetUp() {
    ApplicationFixture::SetUp();
    factory->DocumentNotify.Connect([this](const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
        if (sender && sender == watched) notes.push_back({name, value});
    });

    // Without an application the project is the root, and the device has no handshake timer.
    project = std::dynamic_pointer_cast<TestProject>(factory->CreateDocument("Project #1", "TestProject", app));
    chain = std::dynamic_pointer_cast<TestChain>(factory->CreateDocument("Comm #1", "TestChain", project));
    device = AddDevice("F00");
    // Until here `watched` is empty and the handler drops everything, the device's creation
    // included.
    watched = device;
    device->SetOnline(true);
    notes.clear();
}

void DeviceFixture::TearDown() {
    // The handler captures this fixture and is cut off first, so nothing is recorded while the
    // documents go.
    factory->DocumentNotify.DisconnectAll();
    watched.reset();
    device.reset();
    chain.reset();
    project.reset();
    ApplicationFixture::TearDown();
    // The control host lets go of removed controls from the event loop: let it, before the clock goes.
    Clock().RunPending();
}

std::shared_ptr<TestDevice> DeviceFixture::AddDevice(const std::string& address, const std::string& className,
                                                     bool ofTheLine, const std::vector<std::string>& settings) {
    // One registered class per kind of test device: the factory makes documents by class name.
    std::string registered = className + (ofTheLine ? "/line" : "");
    // Settings count in their order: class "X" of the line with settings A and B registers as
    // "X/line/A/B".
    for (const auto& name : settings) registered += "/" + name;
    if (!factory->DocumentTemplates().Contains(registered)) {
        factory->AddDocumentTemplate(className, registered);
        // The captures are copies because the factory calls this after AddDevice's arguments may
        // be gone.
        factory->RegisterDocumentClass(registered, [className, ofTheLine, settings]() -> DocumentRef {
            if (ofTheLine) return std::make_shared<TestLineDevice>(settings, className);
            return std::make_shared<TestDevice>(settings, className);
        });
    }
    auto made = std::dynamic_pointer_cast<TestDevice>(factory->CreateDocument("Device " + address, registered, chain));
    made->SetAddress(address);
    return made;
}

void DeviceFixture::ReplaceDevice(const std::string& className, bool ofTheLine,
                                  const std::vector<std::string>& settings) {
    // Copied before the old device is destroyed, since the new one takes over its address.
    const std::string address = device->Address();
    factory->DestroyDocument(device);
    device = AddDevice(address, className, ofTheLine, settings);
    watched = device;
    device->SetOnline(true);
    chain->sent.clear();
    notes.clear();
}

Lines DeviceFixture::TakeNotes() {
    Lines out;
    for (const auto& note : notes) out.push_back(note.Text());
    notes.clear();
    return out;
}

// Leaves the list untouched, unlike TakeNotes.
Lines DeviceFixture::Notes(const std::string& name) const {
    Lines out;
    for (const auto& note : notes) {
        if (note.Name == name) out.push_back(note.Text());
    }
    return out;
}

} // namespace mwtest
