#pragma once
// The expansion-bus accessories in a real project: workspace, project and device chain of the program, the
// program's own model and accessory documents, and a test serial transport "Comm #1" wired to a simulated
// chain, so a change a document sends reaches a simulated device as its line and the device's answer comes
// back through the transport, the session and the chain. A second chain on "Comm #2" holds documents that
// must never be bound.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "models/CDQ57xxBusAutoMixer.h"
#include "models/CDQ57xxQuiblet.h"
#include "models/RegisterModelClasses.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {

class AccessoryFixture : public ProjectFixture {
protected:
    bool RealModels() const override { return true; }
    bool RealAccessories() const override { return true; }
    void RegisterClasses() override {
        ProjectFixture::RegisterClasses();
        RegisterModelDocumentClasses(*factory);
        RegisterAccessoryDocumentClasses(*factory);
    }
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
        Workspace()->SetActiveProject(project);
        comm1 = Serial(1);
        comm1->Wire(link);
        chain = project->CreateDeviceChain("Local", "Comm #1");
        ASSERT_TRUE(chain);
    }
    void TearDown() override {
        chain.reset();
        other.reset();
        comm1.reset();
        project.reset();
        ProjectFixture::TearDown();
    }

    // Lets the simulator answer and the documents handle what came back.
    static void Run(platform::Milliseconds ms = 200) {
        Advance(ms);
        Clock().RunPending();
    }

    // A model document in the chain at that address ("F02"); a DQ57xx one gets its simulated device.
    DocumentRef Make(const std::string& className, const std::string& address,
                     const std::shared_ptr<CDeviceChain>& in = {}) {
        auto where = in ? in : chain;
        if (where == chain && address[0] != 'C' && address[0] != 'A') sim.Add(ModelOf(className), std::stoi(address.substr(1)));
        DocumentRef doc = factory->CreateDocument(className.substr(1) + ":" + address.substr(1), className, where);
        if (doc) dynamic_cast<IDevice&>(*doc).SetAddress(address);
        return doc;
    }

    // Takes the project online without a transfer, and each DQ57xx document of the chain with it.
    void GoOnline() {
        OnlineWithoutTransfer(*project);
        chain->SetControlValue("Online", vb::Variant(true));
        // Without an autoscan the chain hands replies to its devices only when told to.
        chain->SetCreateDevices(true);
        for (const auto& child : chain->Children()) {
            auto* device = dynamic_cast<IDevice*>(child.get());
            if (!device || !dynamic_cast<IDQ57xx*>(child.get())) continue;
            child->AttributeStore()->SetControlValue("ForceOnline", vb::Variant(true));
            device->SetOnline(true);
        }
        Run();
        comm1->written.clear();
    }

    // The lines the program wrote to the simulated chain since the last call, without the line end.
    std::vector<std::string> Written() {
        std::vector<std::string> out;
        for (std::string line : comm1->written) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            out.push_back(line);
        }
        comm1->written.clear();
        return out;
    }

    std::shared_ptr<CDQ57xxBusAutoMixer> BusAutoMixer(const std::shared_ptr<CDeviceChain>& in = {}) const {
        for (const auto& child : (in ? in : chain)->Children())
            if (auto mixer = std::dynamic_pointer_cast<CDQ57xxBusAutoMixer>(child)) return mixer;
        return nullptr;
    }
    std::shared_ptr<CDQ57xxQuiblet> AddRemote() {
        return std::dynamic_pointer_cast<CDQ57xxQuiblet>(
            factory->CreateDocument("Bus IR Remote", "CDQ57xxQuiblet", chain));
    }
    std::shared_ptr<CDeviceChain> OtherChain() {
        if (!other) other = project->CreateDeviceChain("Local", "Comm #2");
        return other;
    }

    static devsim::Model ModelOf(const std::string& className) {
        if (className == "CDQ5746e") return devsim::Model::DQ5746e;
        if (className == "CDQ5746") return devsim::Model::DQ5746;
        if (className == "CDQ5713") return devsim::Model::DQ5713;
        if (className == "CDQ5712") return devsim::Model::DQ5712;
        if (className == "CDQ5705") return devsim::Model::DQ5705;
        return devsim::Model::DQ5790;
    }
    static IAttributeStore& Store(const DocumentRef& doc) { return *doc->AttributeStore(); }
    static std::string Text(const DocumentRef& doc, const std::string& key) {
        return vb::CStr(doc->AttributeStore()->GetValue(key));
    }
    template <class T>
    static std::string Text(const std::shared_ptr<T>& doc, const std::string& key) {
        return vb::CStr(doc->GetValue(key));
    }

    devsim::SimChain sim;
    devsim::SimLink link{sim};
    std::shared_ptr<CProject> project;
    std::shared_ptr<LinkTransport> comm1;
    std::shared_ptr<CDeviceChain> chain;
    std::shared_ptr<CDeviceChain> other;
};

} // namespace mwtest
