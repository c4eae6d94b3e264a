#pragma once
// A bare attribute store with a model's signal list: enough to build the settings table, stage by stage,
// without a device document around it.

#include <string>

#include "devicefamily/CDQ57xxSettingsTable.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CSignals.h"
#include "framework/IAttributeStore.h"

namespace mwtest {

class TableStore {
public:
    explicit TableStore(DQ57xxModel model)
        : Model(model), List(SignalList(model)), Table(Store, List, model) {
        Store.Create(nullptr);
    }
    ~TableStore() { Store.Destroy(); }

    static CSignals SignalList(DQ57xxModel model) {
        CSignals list;
        for (const auto& row : DQ57xxSignalTable(model))
            list.Add(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
        return list;
    }

    int Count() const { return Store.Store()->Count(); }
    std::shared_ptr<CAttribute> Attribute(const std::string& key) const {
        return Store.Store()->GetAttribute(key);
    }

    DQ57xxModel Model;
    IAttributeStore Store;
    CSignals List;
    CDQ57xxSettingsTable Table;
};

} // namespace mwtest
