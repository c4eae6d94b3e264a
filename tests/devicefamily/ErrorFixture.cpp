#include "ErrorFixture.h"

#include "framework/CDocViewFactory.h"

namespace mwtest {

void ErrorFixture::SetUp() {
    application.Start();
    ReplyFixture::SetUp();
    line->factory->DocumentNotify.Connect(
        [this](const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
            if (name != "DeviceError" || !doc || sender.get() != static_cast<IDocument*>(doc.get())) return;
            std::string keys;
            for (const std::string& key : doc->reverted)
                keys += (keys.empty() ? "" : ",") + key;
            events.push_back(NoteText(name, value) + " after " + (keys.empty() ? "-" : keys));
        });
    chain->onSend = [this](const TestChain::Line& sent) { events.push_back("sent " + sent.Wire()); };
}

void ErrorFixture::TearDown() {
    chain->onSend = nullptr;
    ReplyFixture::TearDown();
    application.Stop();
}

void ErrorFixture::Refuse(const std::string& command, const std::string& parameter,
                          const std::string& reply) {
    doc->Send(command, parameter, false, true);
    chain->TakeWire();
    events.clear();
    doc->reverted.clear();
    Reply(reply);
}

Lines ErrorFixture::TakeBoxes() {
    Lines boxes;
    const auto& history = Prompter().History();
    for (; mBoxesSeen < history.size(); ++mBoxesSeen) {
        const PromptRecord& record = history[mBoxesSeen];
        if (record.Kind == "MsgBox")
            boxes.push_back(record.Title + "|" + record.Text + "|" + std::to_string(record.Style));
    }
    return boxes;
}

Lines ErrorFixture::TakeEvents() {
    Lines out;
    out.swap(events);
    return out;
}

platform::Timer& ErrorFixture::ErrorTimer() const {
    platform::Timer* timer = doc ? doc->ErrorTimer() : nullptr;
    if (!timer) throw std::logic_error("the document has no hold-off timer");
    return *timer;
}

} // namespace mwtest
