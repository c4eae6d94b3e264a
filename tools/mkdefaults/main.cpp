// mkdefaults FOLDER: writes the defaults file of every DQ57xx model into FOLDER, one attribute-store block
// each, through the store's own save, so the files are in the store's format byte for byte. Each holds every
// saved attribute of the model's settings table at its default: loading it changes nothing, and a site may
// still edit a record to change a model's default.
//
// The files come from the model document classes: the engine bound with the model's signals, then the store
// with the settings table and what the model adds after it, all at the table's defaults (the class's reset
// would read the very file being written).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "devicefamily/IDQ57xx.h"
#include "framework/CRecordFile.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "models/CDQ5705.h"
#include "models/CDQ5712.h"
#include "models/CDQ5713.h"
#include "models/CDQ5746.h"
#include "models/CDQ5746e.h"
#include "models/CDQ5790.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/runtime/VBError.h"

namespace {

// A model class whose reset stops at the table's defaults.
template <class Model>
class TableDefaults : public Model {
public:
    void ResetAttributes() override { this->IAttributeStore::ResetAttributes(); }
};

template <class Document>
bool WriteDefaults(DQ57xxModel model, const std::filesystem::path& folder);

bool WriteDefaults(DQ57xxModel model, const std::filesystem::path& folder) {
    switch (model) {
    case DQ57xxModel::DQ5790:
        return WriteDefaults<TableDefaults<CDQ5790>>(model, folder);
    case DQ57xxModel::DQ5746e:
        return WriteDefaults<TableDefaults<CDQ5746e>>(model, folder);
    case DQ57xxModel::DQ5746:
        return WriteDefaults<TableDefaults<CDQ5746>>(model, folder);
    case DQ57xxModel::DQ5713:
        return WriteDefaults<TableDefaults<CDQ5713>>(model, folder);
    case DQ57xxModel::DQ5712:
        return WriteDefaults<TableDefaults<CDQ5712>>(model, folder);
    case DQ57xxModel::DQ5705:
        return WriteDefaults<TableDefaults<CDQ5705>>(model, folder);
    }
    return false;
}

// The class's own steps: its engine binding adds its signals, its store creation its attributes.
template <class Document>
std::shared_ptr<Document> MakeDocument() {
    auto doc = std::make_shared<Document>();
    doc->IDQ57xx::Create(doc.get());
    doc->IAttributeStore::Create(doc.get());
    return doc;
}

template <class Document>
bool WriteDefaults(DQ57xxModel model, const std::filesystem::path& folder) {
    auto doc = MakeDocument<Document>();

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

const char* const kUsage =
    "usage: mkdefaults FOLDER\n"
    "Writes the defaults file of every DQ57xx model (DQ5790.def and its siblings) into FOLDER, which it\n"
    "creates; the build runs it.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("mkdefaults", argc, argv, kUsage)) return *answered;
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return platform::kUsageRefused;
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
