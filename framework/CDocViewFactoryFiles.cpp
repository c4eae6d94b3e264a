// The factory's document files: loading, saving and dumping document trees, and comparing a project with a
// saved project file.

#include <optional>

#include "framework/CDataSource.h"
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

void CDocViewFactory::FileRead::Refuse(std::int32_t line, const std::string& what) {
    if (!Problem.empty()) return;
    Problem = what;
    Line = line;
}

std::string CDocViewFactory::FileRead::Reason() const {
    return Line > 0 ? "line " + std::to_string(Line) + ": " + Problem : Problem;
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
    // Messages name the file without its folder: the caller shows the whole path already.
    const std::string shownName = StoredFileName(fileName);

    std::optional<CRecordFile> file;
    try {
        file.emplace(CRecordFile::OpenInput(vb::ToPath(fileName)));
    } catch (const vb::VBError& e) {
        LogError(kClass, proc, e.Number, e.Description);
        mLoadProblem = shownName + ": " + e.Description;
        return nullptr;
    }

    DocumentRef document;
    FileRead read;
    try {
        std::string folder = GetFolderName(fileName);
        WriteLog(LogApplication, kClass, proc, "FolderName = [" + folder + "]");
        if (!folder.empty()) {
            DocumentRef under = parent;
            document = ReadDocuments(*file, folder, under, read);
        } else {
            read.Refuse(0, "the file has no folder to be read from");
        }
        if (!document) {
            WriteLog(LogApplication, kClass, proc, "LoadDocument failed!");
        } else {
            // Inside the program a file is known by its whole path, whatever folder the process is in.
            document->SetFileName(AbsolutePath(fileName));
        }
    } catch (const vb::VBError& e) {
        LogError(kClass, proc, e.Number, e.Description);
        // Nothing of a file that was not read to its end stays.
        read.Refuse(file->FieldLineNumber(), e.Description);
        TakeBack(read);
        document.reset();
    }
    for (const auto& each : mDocuments.Items()) each->SetFileKey("");
    // Set last: the files of children, read on the way, have set it for themselves.
    mLoadProblem.clear();
    if (!document) {
        if (read.Problem.empty()) read.Refuse(0, "the file holds no document");
        mLoadProblem = shownName + (read.Line > 0 ? ", line " + std::to_string(read.Line) : std::string()) +
                       ": " + read.Problem;
        WriteLog(LogApplication, kClass, proc, "Refused: " + mLoadProblem);
    }
    return document;
}

DocumentRef CDocViewFactory::LoadDocument(CRecordFile& file, const std::string& folder, DocumentRef& parent) {
    FileRead read;
    DocumentRef result = ReadDocuments(file, folder, parent, read);
    mLoadProblem = result ? std::string() : read.Reason();
    return result;
}

// Reads document after document. Any record that cannot be read ends the reading and takes back everything
// made from the file, with the reason in read.Problem: a half-read file would be saved back as what was read
// of it, and the rest would be lost.
DocumentRef CDocViewFactory::ReadDocuments(CRecordFile& file, const std::string& folder, DocumentRef& parent,
                                           FileRead& read) {
    auto refuse = [&](std::int32_t line, const std::string& what) {
        read.Refuse(line, what);
        WriteLog(LogApplication, kClass, "LoadDocument()", "Refused, " + read.Reason());
        TakeBack(read);
        parent.reset();
        return DocumentRef();
    };
    DocumentRef result;
    std::string tag = NextTag(file);
    if (tag.empty() && file.EndOfFile()) return refuse(0, "the file holds no document");
    if (tag != "DOCUMENT")
        return refuse(file.FieldLineNumber(), "the file does not begin with a document record");
    while (tag == "DOCUMENT") {
        const std::int32_t line = file.FieldLineNumber();
        std::string instanceName, className, key, parentKey;
        TryName(file, instanceName);
        TryName(file, className);
        TryName(file, key);
        TryName(file, parentKey);
        // The document reads its version and file name itself: a file that ends here is cut short.
        if (file.EndOfFile()) return refuse(line, "the file ends inside a document record");
        const std::string named = QuotedForMessage(instanceName) + " of class " + QuotedForMessage(className);
        // Later documents of a file find their parent among the documents made from the same file.
        if (!parent) parent = read.Find(parentKey);
        if (!parent) {
            return refuse(line, named + (result ? " names a parent that is not in the file"
                                                : " has no document to go under"));
        }
        if (!MayLoad(className, parent))
            return refuse(line, named + " cannot stand under " + QuotedForMessage(parent->InstanceName()) +
                                    " (" + ClassOf(parent) + ")");
        DocumentRef document = CreateDocument(instanceName, className, parent, "");
        if (!document) return refuse(line, named + " is not a document this program can make");
        document->SetFileKey(key);
        read.Made.emplace_back(key, document);
        if (!result) result = document;
        bool loaded = false;
        try {
            loaded = document->Load(file);
        } catch (const vb::VBError& e) {
            LogError(kClass, "LoadDocument()", e.Number, e.Description);
        }
        // A document that could not read its own part (a file cut short, a record out of place, a text
        // without its closing quote) would stay half-built in the tree: the whole file is taken out again.
        if (!file.Problem().empty()) return refuse(file.ProblemLine(), file.Problem() + ", in " + named);
        if (!loaded) {
            if (file.EndOfFile()) return refuse(line, "the file ends inside the records of " + named);
            return refuse(file.FieldLineNumber(), "the records of " + named + " cannot be read");
        }
        auto docTemplate = document->Template();
        if (docTemplate && !docTemplate->IncludeChildren()) ReadChildFiles(file, folder, document);
        if (!file.Problem().empty()) return refuse(file.ProblemLine(), file.Problem());
        parent.reset();
        tag = NextTag(file);
    }
    // The file goes on after its last document: what follows would be lost by the next save.
    if (!tag.empty())
        return refuse(file.FieldLineNumber(),
                      "the record " + QuotedForMessage(tag) + " stands where a document record belongs");
    return result;
}

// The "CHILDREN" record and its "FILE" records. A child file that does not load is left out and the reading
// of this file goes on; the records themselves must be whole.
void CDocViewFactory::ReadChildFiles(CRecordFile& file, const std::string& folder, const DocumentRef& document) {
    std::string field;
    TryText(file, field);
    if (field.empty() && file.EndOfFile()) return; // a document without children may end its file
    if (field != "CHILDREN") {
        file.NoteProblem("the record " + QuotedForMessage(field) + " stands where the list of files belongs");
        return;
    }
    std::string version;
    TryText(file, version);
    std::int16_t count = 0;
    try {
        count = vb::CInt(file.InputField());
    } catch (const vb::VBError&) {
        file.NoteProblem("the number of files in the list cannot be read");
        return;
    }
    if (count < 0) {
        file.NoteProblem("the list announces " + std::to_string(count) + " files");
        return;
    }
    for (std::int16_t i = 0; i < count; ++i) {
        field.clear();
        TryText(file, field);
        if (field != "FILE") {
            file.NoteProblem(file.EndOfFile() && field.empty()
                                 ? "the file ends after " + std::to_string(i) + " of the " +
                                       std::to_string(count) + " files its list announces"
                                 : "the record " + QuotedForMessage(field) +
                                       " stands where a file record belongs");
            return;
        }
        std::string storedName;
        TryText(file, version);
        TryName(file, storedName);
        std::string childFile = folder + StoredFileName(storedName);
        if (!LoadDocumentFromFile(childFile, false, "", document))
            WriteLog(LogApplication, kClass, "LoadDocument()", "Left out: " + mLoadProblem);
    }
}

// --- Saving ---

bool CDocViewFactory::SaveDocumentToFile(const DocumentRef& document, std::string& fileName) {
    mSaveFailures.clear();
    Written written = SaveTree(document, fileName, false);
    return written == Written::Complete || written == Written::Cancelled;
}

bool CDocViewFactory::SaveAsDocumentToFile(const DocumentRef& document, std::string& fileName) {
    mSaveFailures.clear();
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
    // Each store counts itself saved once its records are written; a file that never reaches the disk leaves
    // the changes unsaved, or closing the program would not warn about them.
    const auto unsaved = DirtyStoresOfFile(document);
    auto keepUnsaved = [&unsaved] {
        for (const auto& store : unsaved)
            store->SetDirty(true);
    };
    bool choose = saveAs || !document->FileNameSelected();
    for (;;) {
        try {
            std::string path = document->FileName();
            if (choose) {
                path = ChooseSaveName(document, saveAs);
                fileName = path;
                if (path.empty()) {
                    keepUnsaved();
                    return Written::Cancelled;
                }
                if (!saveAs) document->SetFileName(path);
            }
            Written written = WriteTreeToPath(document, path);
            if (written != Written::Failed) {
                if (saveAs) document->SetFileName(path);
                fileName = path;
            } else {
                keepUnsaved();
            }
            return written;
        } catch (const vb::VBError& e) {
            keepUnsaved();
            platform::MsgBox(e.Description + ".\rPlease select another file.", platform::vbOKOnly, "File Error");
            choose = true;
        }
    }
}

// The data sources with unsaved changes among the documents that go into the document's own file: the
// document and, where they are kept inline, its children and theirs.
std::vector<std::shared_ptr<CDataSource>> CDocViewFactory::DirtyStoresOfFile(const DocumentRef& document) {
    std::vector<std::shared_ptr<CDataSource>> out;
    std::vector<DocumentRef> pending{document};
    while (!pending.empty()) {
        DocumentRef each = pending.back();
        pending.pop_back();
        if (!each) continue;
        if (auto* store = each->AttributeStore(); store && store->Store() && store->Store()->Dirty())
            out.push_back(store->Store());
        auto docTemplate = each->Template();
        if (!docTemplate || docTemplate->IncludeChildren()) {
            for (const auto& child : each->Children())
                pending.push_back(child);
        }
    }
    return out;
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

    // Children in files of their own are written first, so their file names are known for the list. One that
    // is not written keeps its place in the list while its earlier file is there, and the others are still
    // saved: a list without it would drop it from the next load, whose save would then lose its file for
    // good.
    std::vector<DocumentRef> listed;
    bool complete = true;
    for (const auto& child : document->Children()) {
        std::string childName;
        Written written = SaveTree(child, childName, false);
        if (written == Written::Complete) {
            listed.push_back(child);
            continue;
        }
        complete = false;
        if (written != Written::Incomplete) {
            mSaveFailures.push_back(child);
            WriteLog(LogApplication, kClass, "SaveDocument()",
                     "Not saved: [" + child->InstanceName() + "] " + child->FileName());
        }
        const bool hasFile = child->FileNameSelected() && platform::FileExists(vb::ToPath(child->FileName()));
        if (written == Written::Incomplete || hasFile) listed.push_back(child);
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
