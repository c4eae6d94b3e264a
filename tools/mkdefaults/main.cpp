// mkdefaults FOLDER: writes the defaults file of every DQ57xx model into FOLDER, one attribute-store block
// each, through the store's own save, so the files are in the store's format byte for byte. Each holds every
// saved attribute of the model's settings table at its default: loading it changes nothing, and a site may
// still edit a record to change a model's default.
//
// The table is built by the engine, in a document made the way a model document makes itself (engine, then
// its signals, then the store and the table), so the files follow whatever the engine adds. What a model adds
// after the table (the DQ5746e's "HeadsetInterface") is not saved, so it has no record here.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CRecordFile.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/VBError.h"

namespace {

// A document of one model with nothing but its engine and its attributes.
class DefaultsDocument : public IDocument, public IAttributeStore, public IDQ57xx {
public:
    explicit DefaultsDocument(DQ57xxModel model) : mModel(model) {}
    std::string ClassName() const override { return std::string("C") + DQ57xxModelName(mModel); }
    DQ57xxModel Model() override { return mModel; }
    void CreateAttributes() override { IDQ57xx::CreateAttributes(); }

private:
    DQ57xxModel mModel;
};

bool WriteDefaults(DQ57xxModel model, const std::filesystem::path& folder) {
    auto doc = std::make_shared<DefaultsDocument>(model);
    doc->IDQ57xx::Create(doc.get());
    for (const auto& row : DQ57xxSignalTable(model))
        doc->AddSignal(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
    doc->IAttributeStore::Create(doc.get());
    doc->CreateAttributes();

    const auto path = folder / DQ57xxDefaultsFileName(model);
    CRecordFile file = CRecordFile::OpenOutput(path);
    const bool saved = doc->IAttributeStore::Save(file);
    if (saved) file.Close();  // an incomplete block never reaches the disk
    doc->IDQ57xx::Destroy();
    doc->IAttributeStore::Destroy();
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
