#pragma once
// Small documents and views that record what reaches them, and a factory with their classes registered.

#include <gtest/gtest.h>

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "platform/ui/Form.h"

namespace mwtest {

// Everything the documents, views and the factory's DocumentNotify receive, in order, as "who:name".
using Trace = std::vector<std::string>;

class TraceDocument : public IDocument {
public:
    std::string ClassName() const override { return "TraceDocument"; }
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override {
        if (trace) trace->push_back(InstanceName() + ":" + name);
        if (onNotify) onNotify(sender, name, value);
    }
    Trace* trace = nullptr;
    std::function<void(const DocumentRef&, const std::string&, const vb::Variant&)> onNotify;
};

// A view that is a plain object.
class TraceView : public QObject, public IView {
public:
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override {
        auto document = Document();
        if (trace) trace->push_back("view(" + (document ? document->InstanceName() : std::string("?")) + "):" + name);
        updates.push_back({source, name, value});
        if (onUpdate) onUpdate(name);
    }
    void Show(const std::string& index) override { shown.push_back(index); }
    void Destroy() override {
        IView::Destroy();
        deleteLater();
    }
    struct Received {
        DocumentRef Source;
        std::string Name;
        vb::Variant Value;
    };
    Trace* trace = nullptr;
    std::vector<Received> updates;
    std::vector<std::string> shown;
    std::function<void(const std::string&)> onUpdate;
};

// A view that is a window.
class WindowView : public platform::Form, public IView {
public:
    void Destroy() override {
        IView::Destroy();
        platform::Unload(*this);
    }
};

// A factory with a template "Doc" ("TraceDocument") and the view classes registered; every document made
// through Make traces into trace.
class FactoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        factory = std::make_shared<CDocViewFactory>();
        factory->AddDocumentTemplate("Doc", "TraceDocument");
        factory->RegisterDocumentClass("TraceDocument", [this] {
            auto document = std::make_shared<TraceDocument>();
            document->trace = &trace;
            return DocumentRef(document);
        });
        factory->RegisterViewClass("TraceView", [this]() -> IView* {
            auto* view = new TraceView();
            view->trace = &trace;
            return view;
        });
        factory->RegisterViewClass("WindowView", []() -> IView* { return new WindowView(); });
        factory->DocumentNotify.Connect([this](const DocumentRef&, const std::string& name, const vb::Variant&) {
            trace.push_back("factory:" + name);
        });
    }
    // The tests' hooks capture their locals: they must not run while the tree is torn down.
    void TearDown() override {
        for (const auto& document : factory->Documents().Items()) {
            if (auto traced = std::dynamic_pointer_cast<TraceDocument>(document)) traced->onNotify = nullptr;
        }
        for (auto* view : factory->Views()) {
            if (auto* traced = dynamic_cast<TraceView*>(view)) traced->onUpdate = nullptr;
        }
        factory->DocumentCreated.DisconnectAll();
        factory->DocumentDestroyed.DisconnectAll();
        factory->DocumentMoved.DisconnectAll();
        factory->ViewCreated.DisconnectAll();
        factory->ViewDestroyed.DisconnectAll();
        factory->DocumentNotify.DisconnectAll();
        factory->Clean();
        factory.reset();
    }

    std::shared_ptr<TraceDocument> Make(const std::string& name, const DocumentRef& parent = {}) {
        return std::dynamic_pointer_cast<TraceDocument>(factory->CreateDocument(name, "TraceDocument", parent));
    }
    TraceView* OpenTraceView(const DocumentRef& document) {
        return dynamic_cast<TraceView*>(factory->CreateView("TraceView", document));
    }
    // Only the entries with this notification name.
    Trace Only(const std::string& name) const {
        Trace out;
        for (const auto& entry : trace) {
            if (entry.size() > name.size() && entry.compare(entry.size() - name.size(), name.size(), name) == 0 &&
                entry[entry.size() - name.size() - 1] == ':') {
                out.push_back(entry);
            }
        }
        return out;
    }

    std::shared_ptr<CDocViewFactory> factory;
    Trace trace;
};

} // namespace mwtest
