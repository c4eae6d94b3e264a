#pragma once
// A DQ5790 model document online in the test chain of a DQ57xxChain, at "F03", as the matrix page's grid
// binds to it.

#include <memory>

#include "models/CDQ5790.h"
#include "models/RegisterModelClasses.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {

inline std::shared_ptr<CDQ5790> MakeDQ5790(DQ57xxChain& line) {
    line.factory->AddDocumentTemplate("DQ5790", "CDQ5790");
    RegisterModelDocumentClasses(*line.factory);
    // The model goes online only with its chain.
    line.chain->Add("Online", vb::Variant(true), 0, "");
    auto doc =
        std::dynamic_pointer_cast<CDQ5790>(line.factory->CreateDocument("DQ5790 F03", "CDQ5790", line.chain));
    doc->SetAddress("F03");
    doc->IAttributeStore::SetControlValue("ForceOnline", vb::Variant(true));
    doc->SetOnline(true);
    line.chain->TakeWire();
    return doc;
}

} // namespace mwtest
