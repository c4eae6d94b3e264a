// The factory's document files: loading, saving and dumping document trees, and comparing a project with a
// saved project file.

#include <optional>

#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/DocumentRecords.h"
#include "framework/Global.h"
#include "framework/IAttributeStore.h"
#include "framework/IFrameworkDevice.h"
#include "framework/IFrameworkDeviceChain.h"
#include "framework/IFrameworkHost.h"
#include "framework/MDebug.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"

namespace {

const char* const kRecordVersion = "1.0";

// Where the program's documents may stand when they come from a file.
const std::pair<const char*, const char*> kFileLayout[] = {
    {"CWorkspace", "CApplication"},
    {"CProject", "CWorkspace"},
    {"CDeviceChain", "CProject"},
    {"CDQ310", "CDeviceChain"},
    {"CDQ3612", "CDeviceChain"},
    {"CDQ5790", "CDeviceChain"},
    {"CDQ5746", "CDeviceChain"},
    {"CDQ5705", "CDeviceChain"},
    {"CDQ5713", "CDeviceChain"},
    {"CDQ5712", "CDeviceChain"},
    {"CDQ5746e", "CDeviceChain"},
    {"CDQ57xxBusAutoMixer", "CDeviceChain"},
    {"CDQ57xxQuiblet", "CDeviceChain"},
};

// The device classes whose records a compared project file hands to the devices of the matched chain.
const char* const kComparedDeviceClasses[] = {"CDQ310",  "CDQ3612", "CDQ5790", "CDQ5746",
                                              "CDQ5705", "CDQ5713", "CDQ5712", "CDQ5746e"};

// The device-presence marks of a chain: address letter and how many identifiers it has.
const std::pair<char, int> kPresenceMarks[] = {{'A', 32}, {'C', 32}, {'F', 8}, {'B', 8},
                                               {'T', 8},  {'Q', 8},  {'S', 8}, {'H', 8}};

// The file readers of the factory go on past a field they cannot read; the field keeps what it held.
void TryText(CRecordFile& file, std::string& field) {
    try {
        field = file.InputText();
    } catch (const vb::VBError&) {
    }
}

void TryName(CRecordFile& file, std::string& field) {
    try {
        field = InputRecordText(file);
    } catch (const vb::VBError&) {
    }
}

std::string NextTag(CRecordFile& file) {
    try {
        return file.InputTag();
    } catch (const vb::VBError&) {
        return "";
    }
}

std::string AbsolutePath(const std::string& name) {
    return vb::FromPath(platform::GetAbsolutePathName(vb::ToPath(name)));
}

std::string ClassOf(const DocumentRef& document) {
    auto docTemplate = document ? document->Template() : nullptr;
    return docTemplate ? docTemplate->ClassName() : std::string();
}

// Past the rest of the line the last field was read from: through the first CR or LF, and the LF of a
// CR LF pair. A field that ended its line has nothing left to skip.
void SkipRestOfLine(CRecordFile& file) {
    if (file.AtLineStart()) return;
    unsigned char byte = 0;
    while (file.ReadByte(byte)) {
        if (byte == '\n') return;
        if (byte == '\r') {
            unsigned char next = 0;
            if (file.PeekByte(next) && next == '\n') file.ReadByte(next);
            return;
        }
    }
}

// Moves to the next record whose first field is the tag, and leaves the file at its start.
bool FindRecord(CRecordFile& file, const std::string& tag) {
    while (!file.EndOfFile()) {
        auto noted = file.Position();
        std::string field;
        try {
            field = file.InputText();
        } catch (const vb::VBError&) {
            return false;
        }
        if (field == tag) {
            file.SetPosition(noted);
            return true;
        }
        SkipRestOfLine(file);
    }
    return false;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

IFrameworkHost& CDocViewFactory::Host() const {
    if (auto host = dynamic_cast<IFrameworkHost*>(mRoot.get())) return *host;
    return IFrameworkHost::None();
}

// --- Where documents may come from a file ---

void CDocViewFactory::AllowInFiles(const std::string& className, const std::string& parentClass) {
    mFileParents.emplace(className, parentClass);
}

bool CDocViewFactory::AllowedInFiles(const std::string& className, const std::string& parentClass) const {
    for (const auto& [child, parent] : kFileLayout) {
        if (className == child && parentClass == parent) return true;
    }
    return mFileParents.count({className, parentClass}) > 0;
}

// A class the factory cannot make is not refused here: creating it fails, and that ends the file as such.
bool CDocViewFactory::MayLoad(const std::string& className, const DocumentRef& parent) const {
    if (!parent) return false;
    bool makeable = mDocumentTemplates.Contains(className) && mDocumentCreators.count(className) > 0;
    return !makeable || AllowedInFiles(className, ClassOf(parent));
}

DocumentRef CDocViewFactory::FileRead::Find(const std::string& fileKey) const {
    if (fileKey.empty()) return nullptr;  // a record without parent key has no parent in the file
    for (const auto& [key, document] : Made) {
        if (key == fileKey) return document;
    }
    return nullptr;
}

// Takes the documents of a refused file out of the tree again, the last made first.
void CDocViewFactory::TakeBack(const FileRead& read) {
    for (auto it = read.Made.rbegin(); it != read.Made.rend(); ++it) {
        try {
            if (it->second->IsCreated()) DestroyDocument(it->second);
        } catch (const vb::VBError& e) {
            LogError(kClass, "LoadDocument()", e.Number, e.Description);
        }
    }
}

// --- Loading ---

DocumentRef CDocViewFactory::LoadDocumentFromFile(std::string& fileName, bool ask, const std::string& filter,
                                                  const DocumentRef& parent) {
    const char* const proc = "LoadDocumentFromFile()";
    if (ask) fileName = Host().SelectOpenFile("Open...", fileName, filter);
    WriteLog(LogApplication, kClass, proc, "FileName = [" + fileName + "]");

    std::optional<CRecordFile> file;
    try {
        file.emplace(CRecordFile::OpenInput(vb::ToPath(fileName)));
    } catch (const vb::VBError& e) {
        LogError(kClass, proc, e.Number, e.Description);
        return nullptr;
    }

    DocumentRef document;
    try {
        std::string folder = GetFolderName(fileName);
        WriteLog(LogApplication, kClass, proc, "FolderName = [" + folder + "]");
        if (!folder.empty()) {
            DocumentRef under = parent;
            document = LoadDocument(*file, folder, under);
        }
        if (!document) {
            WriteLog(LogApplication, kClass, proc, "LoadDocument failed!");
        } else {
            // Inside the program a file is known by its whole path, whatever folder the process is in.
            document->SetFileName(AbsolutePath(fileName));
        }
    } catch (const vb::VBError& e) {
        LogError(kClass, proc, e.Number, e.Description);
    }
    for (const auto& each : mDocuments.Items()) each->SetFileKey("");
    return document;
}

DocumentRef CDocViewFactory::LoadDocument(CRecordFile& file, const std::string& folder, DocumentRef& parent) {
    FileRead read;
    DocumentRef result;
    std::string tag = NextTag(file);
    bool loaded = true;
    while (tag == "DOCUMENT" && !file.EndOfFile() && loaded) {
        const std::int32_t line = file.FieldLineNumber();
        std::string instanceName, className, key, parentKey;
        TryName(file, instanceName);
        TryName(file, className);
        TryName(file, key);
        TryName(file, parentKey);
        // Later documents of a file find their parent among the documents made from the same file.
        if (!parent) parent = read.Find(parentKey);
        if (!MayLoad(className, parent)) {
            WriteLog(LogApplication, kClass, "LoadDocument()",
                     "Refused [" + instanceName + "] of class " + className + " at line " + std::to_string(line) +
                         (parent ? ": not allowed under " + ClassOf(parent) : ": its parent is not in the file"));
            TakeBack(read);
            parent.reset();
            return nullptr;
        }
        DocumentRef document = CreateDocument(instanceName, className, parent, "");
        if (!document) {
            tag = NextTag(file);
            continue;
        }
        document->SetFileKey(key);
        read.Made.emplace_back(key, document);
        if (!result) result = document;
        loaded = document->Load(file);
        if (!loaded) {
            // A document that could not read its own part (a file cut short, a record out of place) would
            // stay half-built in the tree: the whole file is taken out again.
            WriteLog(LogApplication, kClass, "LoadDocument()",
                     "[" + instanceName + "] of class " + className + " did not load, from line " +
                         std::to_string(line));
            TakeBack(read);
            parent.reset();
            return nullptr;
        }
        auto docTemplate = document->Template();
        if (loaded && docTemplate && !docTemplate->IncludeChildren()) ReadChildFiles(file, folder, document);
        parent.reset();
        tag = NextTag(file);
    }
    return result;
}

// The "CHILDREN" record and its "FILE" records. A child file that does not load is left out.
void CDocViewFactory::ReadChildFiles(CRecordFile& file, const std::string& folder, const DocumentRef& document) {
    std::string field;
    TryText(file, field);
    if (field != "CHILDREN") return;
    std::string version;
    TryText(file, version);
    std::int16_t count = 0;
    try {
        count = vb::CInt(file.InputField());
    } catch (const vb::VBError&) {
    }
    for (std::int16_t i = 0; i < count; ++i) {
        field.clear();
        TryText(file, field);
        if (field != "FILE") continue;
        std::string storedName;
        TryText(file, version);
        TryName(file, storedName);
        std::string childFile = folder + StoredFileName(storedName);
        LoadDocumentFromFile(childFile, false, "", document);
    }
}

// --- Saving ---

bool CDocViewFactory::SaveDocumentToFile(const DocumentRef& document, std::string& fileName) {
    Written written = SaveTree(document, fileName, false);
    return written == Written::Complete || written == Written::Cancelled;
}

bool CDocViewFactory::SaveAsDocumentToFile(const DocumentRef& document, std::string& fileName) {
    Written written = SaveTree(document, fileName, true);
    return written == Written::Complete || written == Written::Cancelled;
}

std::string CDocViewFactory::ChooseSaveName(const DocumentRef& document, bool saveAs) {
    auto docTemplate = document->Template();
    std::string displayName = docTemplate ? docTemplate->DisplayName() : std::string();
    std::string title = "Save " + displayName + (saveAs ? " as ..." : "...");
    std::string name = Host().SelectSaveFile(title, document->FileName(),
                                             docTemplate ? docTemplate->FileNameFilter() : std::string());
    if (name.empty()) return name;
    if (FileNameExtension(name).empty() && docTemplate) name += "." + docTemplate->FileNameExt();
    return AbsolutePath(name);
}

CDocViewFactory::Written CDocViewFactory::SaveTree(const DocumentRef& document, std::string& fileName, bool saveAs) {
    if (!document) return Written::Failed;
    bool choose = saveAs || !document->FileNameSelected();
    for (;;) {
        try {
            std::string path = document->FileName();
            if (choose) {
                path = ChooseSaveName(document, saveAs);
                fileName = path;
                if (path.empty()) return Written::Cancelled;
                if (!saveAs) document->SetFileName(path);
            }
            Written written = WriteTreeToPath(document, path);
            if (written != Written::Failed) {
                if (saveAs) document->SetFileName(path);
                fileName = path;
            }
            return written;
        } catch (const vb::VBError& e) {
            platform::MsgBox(e.Description + ".\rPlease select another file.", platform::vbOKOnly, "File Error");
            choose = true;
        }
    }
}

// Writes the tree and puts the file on disk only when everything of the file itself was written.
CDocViewFactory::Written CDocViewFactory::WriteTreeToPath(const DocumentRef& document, const std::string& path) {
    CRecordFile file = CRecordFile::OpenOutput(vb::ToPath(path));
    Written written = WriteTree(document, file);
    if (written != Written::Failed) file.Close();
    return written;
}

bool CDocViewFactory::SaveDocument(const DocumentRef& document, CRecordFile& file) {
    return WriteTree(document, file) == Written::Complete;
}

CDocViewFactory::Written CDocViewFactory::WriteTree(const DocumentRef& document, CRecordFile& file) {
    if (!document) return Written::Failed;
    auto docTemplate = document->Template();
    if (!docTemplate || docTemplate->IncludeChildren()) {
        if (!document->Save(file)) return Written::Failed;
        for (const auto& child : document->Children()) {
            // The children share this file: one that is not whole leaves the file unfit to replace the old one.
            if (WriteTree(child, file) != Written::Complete) return Written::Failed;
        }
        return Written::Complete;
    }

    // Children in files of their own are written first, so their file names are known for the list.
    std::vector<DocumentRef> listed;
    bool complete = true;
    for (const auto& child : document->Children()) {
        std::string childName;
        Written written = SaveTree(child, childName, false);
        if (written == Written::Complete || written == Written::Incomplete) listed.push_back(child);
        if (written != Written::Complete) {
            complete = false;
            break;
        }
    }
    if (!document->Save(file)) return Written::Failed;
    try {
        WriteRecordText(file, "CHILDREN", true);
        WriteRecordText(file, kRecordVersion, true);
        file.WriteField(vb::Variant(static_cast<std::int16_t>(listed.size())), false);
        for (const auto& child : listed) {
            WriteRecordText(file, "FILE", true);
            WriteRecordText(file, kRecordVersion, true);
            WriteRecordText(file, StoredFileName(child->FileName()), false);
        }
    } catch (const vb::VBError& e) {
        LogError(kClass, "SaveDocument()", e.Number, e.Description);
        return Written::Failed;
    }
    return complete ? Written::Complete : Written::Incomplete;
}

// --- Dumping ---

bool CDocViewFactory::DumpDocumentToFile(const DocumentRef& document, const std::string& fileName) {
    CRecordFile file = CRecordFile::OpenOutput(vb::ToPath(fileName));
    bool result = DumpDocument(document, file);
    file.Close();
    return result;
}

bool CDocViewFactory::DumpDocument(const DocumentRef& document, CRecordFile& file) {
    if (!document) return false;
    if (!document->Dump(file)) return false;
    for (const auto& child : document->Children()) {
        if (!DumpDocument(child, file)) return false;
    }
    return true;
}

// --- Comparing ---

std::string CDocViewFactory::CompareDocumentFromFile(std::string& fileName, bool ask, const std::string& filter,
                                                     const DocumentRef& project) {
    const char* const proc = "CompareDocumentFromFile()";
    try {
        if (ask) fileName = Host().SelectOpenFile("Compare File...", fileName, filter);
        if (fileName.empty()) return "";
        std::string result = AbsolutePath(fileName);
        std::optional<CRecordFile> file;
        try {
            file.emplace(CRecordFile::OpenInput(vb::ToPath(fileName)));
        } catch (const vb::VBError& e) {
            // Comparing with a file that is not there would show every setting as equal.
            LogError(kClass, proc, e.Number, e.Description);
            return "";
        }
        if (project) project->ResetCompare();
        CompareDocument(*file, project);
        return result;
    } catch (const vb::VBError& e) {
        LogError(kClass, proc, e.Number, e.Description);
        return "";
    }
}

void CDocViewFactory::CompareDocument(CRecordFile& file, const DocumentRef& project) {
    mMatchedChain.reset();
    try {
        std::string tag = NextTag(file);
        bool compared = true;
        while (tag == "DOCUMENT" && !file.EndOfFile() && compared) {
            std::string instanceName, className, key, parentKey;
            TryName(file, instanceName);
            TryName(file, className);
            TryName(file, key);
            TryName(file, parentKey);
            if (className == "CProject") {
                compared = project && project->Compare(file);
            } else if (className == "CDeviceChain") {
                compared = CompareDeviceChain(file, project);
            } else {
                for (const char* deviceClass : kComparedDeviceClasses) {
                    if (className == deviceClass) {
                        compared = CompareDevice(file);
                        break;
                    }
                }
            }
            tag = NextTag(file);
        }
    } catch (const vb::VBError& e) {
        LogError(kClass, "CompareDocument()", e.Number, e.Description);
    }
}

bool CDocViewFactory::CompareDeviceChain(CRecordFile& file, const DocumentRef& project) {
    auto remembered = file.Position();
    if (!FindRecord(file, "DEVICECHAIN")) return false;
    std::string tag, version, session, transport;
    TryText(file, tag);
    TryText(file, version);
    if (version == kRecordVersion) {
        TryText(file, session);
        TryText(file, transport);
    }
    mMatchedChain.reset();
    DocumentRef chain;
    if (project) {
        for (const auto& child : project->Children()) {
            auto keys = dynamic_cast<IFrameworkDeviceChain*>(child.get());
            if (keys && keys->Session() == session && keys->Transport() == transport) {
                chain = child;
                break;
            }
        }
    }
    if (!chain) return true;
    mMatchedChain = chain;
    file.SetPosition(remembered);
    chain->Compare(file);
    if (auto store = chain->AttributeStore()) {
        for (const auto& [letter, count] : kPresenceMarks) {
            for (int n = 0; n < count; ++n)
                store->SetCompareValue(std::string("Device") + letter + TwoDigits(n) + "Found", vb::Variant(false));
        }
    }
    return true;
}

bool CDocViewFactory::CompareDevice(CRecordFile& file) {
    auto remembered = file.Position();
    if (!FindRecord(file, "DEVICE")) return false;
    std::string tag, version, address;
    TryText(file, tag);
    TryText(file, version);
    if (version == kRecordVersion) TryText(file, address);
    auto chain = mMatchedChain.lock();
    if (!chain) return true;
    if (auto store = chain->AttributeStore()) store->SetCompareValue("Device" + address + "Found", vb::Variant(true));
    for (const auto& child : chain->Children()) {
        auto device = dynamic_cast<IFrameworkDevice*>(child.get());
        if (device && device->Address() == address) {
            file.SetPosition(remembered);
            child->Compare(file);
            break;
        }
    }
    return true;
}
