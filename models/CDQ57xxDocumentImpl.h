/*
 * Supplies the model-dependent steps that the document frame calls as a device document is made,
 * reset, notified and torn down. Defaults loaded by the engine leave two polarity strings in the
 * store, from which the per-pin attributes are then derived. A bus-reference notice from the chain
 * ends up in two control values, and a changed attribute is sorted here before the reactions get
 * to see it. What sets one model apart is read from Traits, so no body names a model.
 */
#pragma once
// The members of CDQ57xxDocument: the engine's part of the life cycle, the bus reference, defaults, copy and
// the device hooks. Included by the three model files, each of which instantiates the template once; the
// reactions are in CDQ57xxReactionsImpl.h.

#include "models/CDQ57xxDocument.h"

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "framework/IView.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/IgnoreErrors.h"

template <class Traits>
CDQ57xxDocument<Traits>::CDQ57xxDocument()
    : CModelDocumentFrame(Traits::ClassName, Traits::ModelName, Traits::InstanceNamePrefix) {
    ObjectWatchInit(Traits::ClassName);
}

template <class Traits>
CDQ57xxDocument<Traits>::~CDQ57xxDocument() {
    ObjectWatchTerm(Traits::ClassName);
}

// --- Life cycle ---

template <class Traits>
void CDQ57xxDocument<Traits>::IDQ57xx_Create(IDocument* owner) {
    // The engine is bound to its owner before the model's signals are added from the rows of the
    // traits.
    IDQ57xx::IDQ57xx_Create(owner);
    for (const DQ57xxSignalRow& row : Traits::Signals())
        AddSignal(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
}

template <class Traits>
void CDQ57xxDocument<Traits>::BeforeTeardown() {
    for (IView* view : IDocument::Views())
        if (view) view->Destroy();
}

template <class Traits>
void CDQ57xxDocument<Traits>::DestroyBases() {
    // The engine goes last, the reverse of creation, because the store and device parts torn down
    // before it are built on top of it.
    CModelDocumentFrame::DestroyBases();
    IDQ57xx::Destroy();
}

// --- Notifications ---

template <class Traits>
void CDQ57xxDocument<Traits>::NotifyOther(const DocumentRef& sender, const std::string& name,
                                          const vb::Variant& value) {
    if (!Traits::DQBusRefHandled || name != "DQBusRef") return;
    Step("IDocument_Notify", [&] {
        const DocumentRef chain = Parent();
        if (!sender || !chain || sender->Parent() != chain) return;
        if (vb::VarEquals(value, vb::Integer(0))) {
            SetControlValue("DQBusRefDevice", vb::Variant("<none>"));
            SetControlValue("DQBusRefEnable", vb::Variant(true));
        } else {
            SetControlValue("DQBusRefDevice", vb::Variant(sender->InstanceName()));
            SetControlValue("DQBusRefEnable", vb::Variant(sender.get() == static_cast<IDocument*>(this)));
        }
    });
}

template <class Traits>
bool CDQ57xxDocument<Traits>::TakesChange(const std::string& name, const vb::Variant& value,
                                          const std::shared_ptr<CAttribute>& attribute) {
    // True means the change is used up here. An attribute flagged kNotSent ends here too, whereas
    // a change that comes without an attribute object counts as not taken.
    if (name == "DSPLoad") {
        SendNotify(Self(), "DSPLoad", value);
        return true;
    }
    return attribute && (attribute->Flags() & CAttribute::kNotSent);
}

// --- Attributes and defaults ---

template <class Traits>
void CDQ57xxDocument<Traits>::CreateAttributes() {
    // The engine's table must come first, since the model's additions go on top of it.
    IDQ57xx::CreateAttributes();
    Traits::AddModelAttributes(*this);
}

template <class Traits>
void CDQ57xxDocument<Traits>::ResetModelDefaults() {
    // A missing file leaves the table's defaults; the engine has said so already.
    LoadDefaults();
    // Has to follow the load, because it reads the polarity strings the defaults file has just
    // set.
    DerivePinPolarities();
}

template <class Traits>
void CDQ57xxDocument<Traits>::DerivePinPolarities() {
    if (!Store()) return;
    // Held until the function returns, so it covers the writes of both directions.
    TransmitBlock block(*this);
    for (const bool inputs : {true, false}) {
        const std::string key = inputs ? "LogicInputPolarity" : "LogicOutputPolarity";
        const int count = inputs ? 24 : 20;
        const std::string pins = vb::CStr(IAttributeStore::GetValue(key));
        // A string shorter than its pin count leaves that whole direction untouched rather than
        // half set; characters beyond the count are ignored.
        if (static_cast<int>(pins.size()) < count) continue;
        for (int i = 1; i <= count; ++i) {
            // Inputs: "1" is reversed; outputs: "1" is normal polarity.
            const bool one = pins[static_cast<std::size_t>(i - 1)] == '1';
            // The string "10..." gives true, false for inputs 1 and 2, but false, true for outputs
            // 1 and 2. UpdatePolarityString's callers invert outputs the same way, so both
            // directions of the conversion must change together.
            IAttributeStore::SetDeviceValue((inputs ? "LogicInput" : "LogicOutput") + std::to_string(i) + "Polarity",
                                            vb::Variant(inputs ? one : !one));
        }
    }
}

template <class Traits>
bool CDQ57xxDocument<Traits>::LoadDefaults(const std::string&) {
    return IDQ57xx::LoadDefaults(std::string(Traits::DefaultsFile));
}

// --- Device hooks ---

template <class Traits>
void CDQ57xxDocument<Traits>::InitFeatures() {
    for (const char* feature : {"FastMacroUpload", "FastLogicUpload", "DQBusHasPBus"})
        AddFeature(feature, "1.99.0.21", "");
}

// --- Copy ---

template <class Traits>
bool CDQ57xxDocument<Traits>::AcceptsCopyOf(const DocumentRef& source) const {
    // An empty partner class means the model takes no copies at all; otherwise the class name has
    // to match exactly.
    return !Traits::CopyPartnerClass.empty() && source && source->ClassName() == Traits::CopyPartnerClass;
}
