#pragma once
// The model documents of the six models (CDQ5790, CDQ5746e, CDQ5746, CDQ5713, CDQ5712, CDQ5705) in the chain of the six-model
// fixture, beside the test documents, so that a case about a model runs on the program's own class too. The
// test documents keep their class names in the factory; a model document is made here and created under the
// chain with the template of its name, and taken online without a transfer ("ForceOnline"), as a chain
// that is already synchronised has it.
//
//     ForEachModelClass(model, [&](auto type) {
//         using Doc = typename decltype(type)::type;       // CDQ5790, ...
//         auto doc = MakeClassDocument<Doc>(*line, "F03");
//         ...
//     });

#include <memory>
#include <string>
#include <type_traits>

#include "models/CDQ5705.h"
#include "models/CDQ5712.h"
#include "models/CDQ5713.h"
#include "models/CDQ5746.h"
#include "models/CDQ5746e.h"
#include "models/CDQ5790.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {

// The models that have a class of their own.
constexpr Model kClassModels[] = {Model::DQ5790, Model::DQ5746e, Model::DQ5746,
                                  Model::DQ5713, Model::DQ5712, Model::DQ5705};

// Calls body with std::type_identity of the model's class; False for a model without one.
template <class Body>
bool ForEachModelClass(Model model, Body&& body) {
    switch (model) {
    case Model::DQ5790: body(std::type_identity<CDQ5790>{}); return true;
    case Model::DQ5746e: body(std::type_identity<CDQ5746e>{}); return true;
    case Model::DQ5746: body(std::type_identity<CDQ5746>{}); return true;
    case Model::DQ5713: body(std::type_identity<CDQ5713>{}); return true;
    case Model::DQ5712: body(std::type_identity<CDQ5712>{}); return true;
    case Model::DQ5705: body(std::type_identity<CDQ5705>{}); return true;
    default: return false;
    }
}

// The chain attributes a model document reads of its chain: "Online" and the device-found flags.
void PrepareChainForModels(TestChain& chain);
// Creates the document under the chain at the address (default: its letter and "03"), online; nothing sent so far is kept.
void CreateClassDocument(DQ57xxChain& line, const std::shared_ptr<IDocument>& doc, Model model,
                         const std::string& address);

template <class Doc>
std::shared_ptr<Doc> MakeClassDocument(DQ57xxChain& line, const std::string& address) {
    auto doc = std::make_shared<Doc>();
    CreateClassDocument(line, doc, Doc::ModelTraits::Model, address);
    return doc;
}

} // namespace mwtest
