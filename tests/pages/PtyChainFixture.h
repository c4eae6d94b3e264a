#pragma once
// Devices of the six-model line in a real chain behind the real serial transport: the project's autoscan
// through the transport on a pty where the simulated devices answer, their model documents created and
// downloaded by the chain. The simulator runs from the virtual clock's pumps, so the transport's waits move
// virtual time and the devices answer within them as on a cable. A page of a device is shown on a view of
// its own (PageHost), which passes the document's notifications on as the property page does.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "comm/CRS232Transport.h"
#include "comm/IDevice.h"
#include "comm/RegisterCommClasses.h"
#include "framework/ISubView.h"
#include "framework/IView.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/system/VirtualClock.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "PtyProjectFixture.h"
#include "support/ApplicationFixture.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {

class PageHost : public IView {
public:
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override {
        if (page) page->Update(source, name, value);
    }
    ISubView* page = nullptr;
};

class PtyChainFixture : public PtyProjectFixture {
protected:
    // The simulated devices on the line, added before the line opens.
    void AddSimDevices() override = 0;

    // The line opens and the project's autoscan finds the devices.
    void SetUp() override {
        PtyProjectFixture::SetUp();
        if (HasFatalFailure()) return;
        // A pty carries no modem lines: the cable test finds no hardware flow control.
        Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);
        ASSERT_TRUE(workspace->Autoscan(nullptr));
        Prompter().VerifyAndReset();
        chain = project->DeviceChain(1);
        ASSERT_TRUE(chain);
    }
    void TearDown() override {
        if (pageForm) {
            platform::Unload(*pageForm);
            QApplication::processEvents();
        }
        host.Destroy();
        chain.reset();
        PtyProjectFixture::TearDown();
    }

    DocumentRef Device(const std::string& address) const {
        for (const auto& d : chain->Devices())
            if (auto device = std::dynamic_pointer_cast<IDevice>(d); device && device->Address() == address) return d;
        return nullptr;
    }
    // Shows the page (a fresh page form) for the device at the address; null when there is none.
    template <class Page>
    Page* ShowPage(const std::string& address) {
        doc = Device(address);
        if (!doc) return nullptr;
        host.Create(doc, nullptr, factory);
        auto* page = new Page();
        host.page = page;
        pageForm = page;
        page->Create(&host, "");
        page->Show("");
        QApplication::processEvents();
        mLinesSeen = Lines().size();
        return page;
    }
    // Every line the devices received from the program, empty lines left out.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& t : server->Link().Counters().Traffic())
            if (t.Received && !t.Line.empty()) lines.push_back(t.Line);
        return lines;
    }
    std::vector<std::string> NewLines() {
        auto all = Lines();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(mLinesSeen, all.size())), all.end());
        mLinesSeen = all.size();
        return fresh;
    }
    // Lets the devices answer what was queued and the documents handle it.
    static void Settle(int rounds = 5) {
        for (int i = 0; i < rounds; ++i) {
            static_cast<platform::VirtualClock&>(platform::Clock()).Advance(100);
            QApplication::processEvents();
        }
    }
    static std::string Text(const DocumentRef& d, const std::string& key) {
        return vb::CStr(d->AttributeStore()->GetValue(key));
    }

    std::shared_ptr<CDeviceChain> chain;
    PageHost host;
    platform::Form* pageForm = nullptr;
    DocumentRef doc;

private:
    std::size_t mLinesSeen = 0;
};

} // namespace mwtest
