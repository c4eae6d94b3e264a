// mkdefaults FOLDER: writes the defaults file of every DQ57xx model into FOLDER, one attribute-store block
// each, through the store's own save, so the files are in the store's format byte for byte. Each holds every
// saved attribute of the model's settings table at its default: loading it changes nothing, and a site may
// still edit a record to change a model's default.

#include <cstdio>
#include <filesystem>
#include <string>

#include "devicefamily/CDQ57xxSettingsTable.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "framework/CRecordFile.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/VBError.h"

namespace {

bool WriteDefaults(DQ57xxModel model, const std::filesystem::path& folder) {
    CSignals signalList;
    for (const auto& row : DQ57xxSignalTable(model))
        signalList.Add(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
    IAttributeStore store;
    store.Create(nullptr);
    CDQ57xxSettingsTable(store, signalList, model).Build();

    const auto path = folder / DQ57xxDefaultsFileName(model);
    CRecordFile file = CRecordFile::OpenOutput(path);
    const bool saved = store.Save(file);
    if (saved) file.Close();  // an incomplete block never reaches the disk
    store.Destroy();
    if (!saved) std::fprintf(stderr, "mkdefaults: could not write %s\n", path.c_str());
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdefaults FOLDER\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (DQ57xxModel model : kDQ57xxModels)
            if (!WriteDefaults(model, folder)) return 1;
        return 0;
    } catch (const vb::VBError& e) {
        std::fprintf(stderr, "mkdefaults: error %d - %s\n", e.Number, e.Description.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdefaults: %s\n", e.what());
    }
    return 1;
}
