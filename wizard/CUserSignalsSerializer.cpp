#include "wizard/CUserSignalsSerializer.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlSchemaCache.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/FileValues.h"
#include "wizard/SignalSpecXml.h"

namespace {

constexpr const char* kUserSignalsFileName = "usersigs.xml";
constexpr const char* kUserSignalsSchemaName = "sig-schema.xsd";

enum class UserSignalBuilder { Input, Output, Pair };

// The input record's gain lies in the range of its class's input channels, the output record's in that of
// the outputs (wizardxml::InputGainRange, kOutputGainRange).
struct UserSignalClass {
    const char* word;
    UserSignalBuilder builder;
    std::int32_t signalClass;
    const char* category;
    const char* monoGroup;
    const char* stereoGroup;
};

constexpr std::array<UserSignalClass, 7> kUserSignalClasses{{
    {"wired-mic", UserSignalBuilder::Input, 1, "Microphone", "User Microphone", "User Microphone"},
    {"wireless-mic", UserSignalBuilder::Input, 2, "Microphone", "User Microphone", "User Microphone"},
    {"line-in", UserSignalBuilder::Input, 4, "Program Audio", "User Line Input", "User Line Input"},
    {"line-out", UserSignalBuilder::Output, 4, "Recording", "User Line Output", "User Line Output"},
    {"external-amplifier", UserSignalBuilder::Output, 7, "Audio Amplifier Channel", "User Audio Amplifier, Mono",
     "User Audio Amplifier, Stereo"},
    {"codec", UserSignalBuilder::Pair, 3, "Video Codec", "Video Codec, Mono", "Video Codec, Stereo"},
    {"analog-telephone", UserSignalBuilder::Pair, 5, "Telephone", "Analog Telephone", "Analog Telephone"},
}};

const UserSignalClass* FindUserSignalClass(const std::string& word) {
    for (const auto& row : kUserSignalClasses)
        if (word == row.word) return &row;
    return nullptr;
}

std::string InputClassWord(std::int32_t signalClass) {
    switch (signalClass) {
    case 1: return "wired-mic";
    case 2: return "wireless-mic";
    case 3: return "codec";
    case 4: return "line-in";
    case 5: return "analog-telephone";
    default: return "";
    }
}

std::string OutputClassWord(std::int32_t signalClass) {
    switch (signalClass) {
    case 4: return "line-out";
    case 7: return "external-amplifier";
    default: return "";
    }
}

// Each step of a builder stands on its own: a document call that fails costs only that step. A value that
// is no number, or outside its field's range, is no such failure: it refuses the file (wizardxml::BadFileValue).
void UserSignalStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const vb::VBError&) {
    }
}

std::optional<std::string> UserSignalAttribute(const platform::XmlNode& signal, const char* name) {
    std::optional<std::string> value;
    UserSignalStep([&] { value = signal.getAttribute(name); });
    return value;
}

// Read as a number, rounded half to even; 0 when the element has no such attribute.
std::int16_t UserSignalGain(const platform::XmlNode& signal, const char* name, wizardxml::ValueRange range) {
    const auto text = UserSignalAttribute(signal, name);
    if (!text) return 0;
    return static_cast<std::int16_t>(wizardxml::FileRoundedNumber(wizardxml::AttributeField(name), *text, range));
}

platform::XmlNode NewUserSignalElement(platform::XmlDocument& xml, const platform::XmlNode& rootnode) {
    wizardxml::AppendLayout(xml, rootnode, 2);
    return xml.createNode(platform::XmlNodeType::Element, "usersig:signal", wizardxml::kSigNamespace);
}

void SetUserSignalAttribute(platform::XmlDocument& xml, const platform::XmlNode& element, const std::string& name,
                            const std::string& value) {
    platform::XmlNode attribute = xml.createNode(platform::XmlNodeType::Attribute, name, wizardxml::kSigNamespace);
    attribute.setNodeValue(value);
    element.attributes().setNamedItem(attribute);
}

template <typename Spec>
void SetCommonUserSignalAttributes(platform::XmlDocument& xml, const platform::XmlNode& element, const Spec& spec,
                                   const std::string& classWord) {
    SetUserSignalAttribute(xml, element, "name", spec.Name);
    SetUserSignalAttribute(xml, element, "class", classWord);
    SetUserSignalAttribute(xml, element, "sig", std::to_string(spec.sig));
    SetUserSignalAttribute(xml, element, "default-label", spec.DefaultLabel);
    SetUserSignalAttribute(xml, element, "group-name", spec.GroupName);
    SetUserSignalAttribute(xml, element, "category-name", spec.CategoryName);
    SetUserSignalAttribute(xml, element, "description", spec.Description);
}

template <typename List>
bool UserSigExists(const List& list, std::int16_t sig) {
    for (const auto& spec : list.Items())
        if (spec->sig == sig) return true;
    return false;
}

template <typename List>
bool RemoveUserSignalByName(List& list, const std::string& name) {
    for (int i = 1; i <= list.Count(); ++i) {
        if (list.Item(i)->Name == name) {
            list.Remove(i);
            return true;
        }
    }
    return false;
}

// Whether the key is free for a new type of this name: a type filed under it counts only when it is not
// the same-named type that the new one replaces.
template <typename List>
bool UserSignalKeyFree(const List& list, const std::string& key, const std::string& name) {
    if (!list.Contains(key)) return true;
    for (const auto& spec : list.Items())
        if (spec->Name == name) return spec == list.Item(key);
    return false;
}

std::string UserSignalsParseMessage(const std::string& path, const platform::XmlParseError& error) {
    return "Error parsing file: \r" + path + "\rat line " + std::to_string(error.line) + ", position " +
           std::to_string(error.linepos) + ": \r" + error.reason;
}

// The same form for a value the wizard cannot use, with the element and the attribute for the position.
std::string UserSignalsValueMessage(const std::string& path, const wizardxml::BadFileValue& error) {
    return "Error parsing file: \r" + path + "\rat line " + std::to_string(error.line) + ", element \"" +
           error.element + "\", " + error.field + ": \r" + error.reason;
}

template <typename T>
void ReplaceUserTypes(vb::Collection<std::shared_ptr<T>>& to, const vb::Collection<std::shared_ptr<T>>& from) {
    while (to.Count() > 0) to.Remove(1);
    for (int i = 1; i <= from.Count(); ++i) to.Add(from.Item(i), from.KeyAt(i));
}

// The user's data folder as the application document names it; empty when there is none.
std::string UserSignalsFolder() {
    const std::filesystem::path folder = platform::AppDataFolder();
    if (folder.empty() || !folder.is_absolute() || !folder.has_parent_path()) return {};
    return folder.string();
}

}  // namespace

void CUserSignalsSerializer::InitNextUserSig(const CProjectWizard* projWiz) {
    if (!projWiz) {
        mLastUserSig = 0x20009C40;
        return;
    }
    const auto raise = [this](std::int32_t sig) {
        const std::int32_t mono = sig & ~0x40000000;
        if (mono > mLastUserSig) mLastUserSig = mono;
    };
    for (const auto& input : projWiz->UserDefinedInputList.Items()) raise(input->sig);
    for (const auto& output : projWiz->UserDefinedOutputList.Items()) raise(output->sig);
}

std::int32_t CUserSignalsSerializer::NextUserSig() {
    // Past 0x3FFFFFFF the next number would carry the stereo bit and lose the user bit, and so pass for a
    // built-in stereo type: the user range is used up, which is an overflow as much as the 32-bit end.
    if (mLastUserSig >= 0x3FFFFFFF) vb::Raise(vb::errOverflow, "NextUserSig");
    return ++mLastUserSig;
}

bool CUserSignalsSerializer::SaveUserInputToXML(platform::XmlDocument& xml, const platform::XmlNode& rootnode,
                                                const CInputSpec& inputSpec, const CProjectWizard& projWiz) {
    if (inputSpec.Channel == 2) return true;
    const platform::XmlNode element = NewUserSignalElement(xml, rootnode);
    SetCommonUserSignalAttributes(xml, element, inputSpec, InputClassWord(inputSpec.SignalClass));
    SetUserSignalAttribute(xml, element, "input-gain", std::to_string(inputSpec.Gain));
    if (inputSpec.SignalClass == 3 || inputSpec.SignalClass == 5) {
        // Only when the output type is there: a library may have replaced it by a type of another class,
        // and a design that uses the input must still be saved.
        const std::string key = std::to_string(inputSpec.sig);
        if (projWiz.UserDefinedOutputList.Contains(key))
            SetUserSignalAttribute(xml, element, "output-gain",
                                   std::to_string(projWiz.UserDefinedOutputList.Item(key)->Gain));
    }
    if (inputSpec.SignalClass == 1 || inputSpec.SignalClass == 2) {
        SetUserSignalAttribute(xml, element, "level", inputSpec.MicLevel ? "mic" : "line");
        SetUserSignalAttribute(xml, element, "phantom-power", inputSpec.PhantomPower ? "true" : "false");
    }
    rootnode.appendChild(element);
    return true;
}

bool CUserSignalsSerializer::SaveUserOutputToXML(platform::XmlDocument& xml, const platform::XmlNode& rootnode,
                                                 const COutputSpec& outputSpec, const CProjectWizard&) {
    if (outputSpec.SignalClass == 3 || outputSpec.SignalClass == 5 || outputSpec.Channel == 2) return true;
    const platform::XmlNode element = NewUserSignalElement(xml, rootnode);
    SetCommonUserSignalAttributes(xml, element, outputSpec, OutputClassWord(outputSpec.SignalClass));
    SetUserSignalAttribute(xml, element, "output-gain", std::to_string(outputSpec.Gain));
    rootnode.appendChild(element);
    return true;
}

std::string CUserSignalsSerializer::LibraryPath() {
    const std::string folder = UserSignalsFolder();
    return folder.empty() ? std::string() : folder + "/" + kUserSignalsFileName;
}

bool CUserSignalsSerializer::ReadUserSignalsFromFile(CProjectWizard& projWiz, std::string& errMsg) {
    const std::string folder = UserSignalsFolder();
    if (folder.empty() || !platform::FolderExists(folder)) return true;
    const std::string path = LibraryPath();
    const std::string schemaPath = (platform::ProgramFolder() / kUserSignalsSchemaName).string();

    platform::XmlDocument schema;
    schema.setMaxFileSize(wizardxml::kWizardFileSizeLimit);
    if (!schema.load(schemaPath)) {
        if (schema.parseError().errorCode == platform::kXmlFileNotFound)
            errMsg = "Error loading schema file: " + schemaPath;
        else
            errMsg = "Error parsing schema file: " + schemaPath + "\r" + schema.parseError().reason;
        return false;
    }
    auto schemas = std::make_shared<platform::XmlSchemaCache>();
    try {
        schemas->add(wizardxml::kSigNamespace, schema);
    } catch (const vb::VBError& e) {
        errMsg = "Error parsing schema file: " + schemaPath + "\r" + e.Description;
        return false;
    }

    platform::XmlDocument library;
    library.setMaxFileSize(wizardxml::kWizardFileSizeLimit);
    library.setSchemas(schemas);
    library.setValidateOnParse(false);
    if (!library.load(path)) {
        if (library.parseError().errorCode == platform::kXmlFileNotFound) return true;
        errMsg = UserSignalsParseMessage(path, library.parseError());
        return false;
    }
    // The library's elements belong to the schema whether the file named no namespace, ours, or the
    // older "x-schema:" form; checking the tree in place keeps every element's true line for the message.
    library.setDefaultNamespace(wizardxml::kSigNamespace);
    if (library.validate().errorCode != 0) {
        errMsg = UserSignalsParseMessage(path, library.parseError());
        return false;
    }

    // The types are read into a design of their own first: a value the wizard cannot use refuses the
    // library whole, and the types read before it must not replace the ones the wizard holds.
    CProjectWizard staged;
    const platform::XmlNode signalsNode = library.selectSingleNode("wizard-signals");
    try {
        if (signalsNode) ReadWizardSignals(signalsNode, staged, "", errMsg);
    } catch (const wizardxml::BadFileValue& error) {
        errMsg = UserSignalsValueMessage(path, error);
        return false;
    }
    ReplaceUserTypes(projWiz.UserDefinedInputList, staged.UserDefinedInputList);
    ReplaceUserTypes(projWiz.UserDefinedOutputList, staged.UserDefinedOutputList);
    for (const auto& remap : staged.SigRemapList.Items()) projWiz.SigRemapList.Add(remap);
    return true;
}

bool CUserSignalsSerializer::ReadWizardSignals(const platform::XmlNode& signalsnode, CProjectWizard& projWiz,
                                               const std::string& nameSpace, std::string&) {
    platform::XmlNodeList children;
    UserSignalStep([&] { children = signalsnode.childNodes(); });
    for (const platform::XmlNode& child : children) {
        try {
            if (child.nodeType() != platform::XmlNodeType::Element) continue;
            if (vb::LCase(child.nodeName()) != nameSpace + "signal") continue;
            const auto sigclass = child.getAttribute("class");
            if (!sigclass) continue;
            const std::string word = vb::LCase(*sigclass);
            const UserSignalClass* row = FindUserSignalClass(word);
            if (!row) continue;
            wizardxml::ReadElementValues(child, [&] {
                switch (row->builder) {
                case UserSignalBuilder::Input: ReadUserInputFromXML(child, word, projWiz); break;
                case UserSignalBuilder::Output: ReadUserOutputFromXML(child, word, projWiz); break;
                case UserSignalBuilder::Pair: ReadUserPairFromXML(child, word, projWiz); break;
                }
            });
        } catch (const vb::VBError&) {
            // a definition that cannot be read costs only itself
        }
    }
    return true;
}

void CUserSignalsSerializer::ReadUserInputFromXML(const platform::XmlNode& signal, const std::string& sigclass,
                                                  CProjectWizard& projWiz) {
    BuildUserSignal(signal, sigclass, projWiz);
}

void CUserSignalsSerializer::ReadUserOutputFromXML(const platform::XmlNode& signal, const std::string& sigclass,
                                                   CProjectWizard& projWiz) {
    BuildUserSignal(signal, sigclass, projWiz);
}

void CUserSignalsSerializer::ReadUserPairFromXML(const platform::XmlNode& signal, const std::string& sigclass,
                                                 CProjectWizard& projWiz) {
    BuildUserSignal(signal, sigclass, projWiz);
}

// The three builders run the same steps. The steps work on the primary record (the input, or the output
// for the output builder); a pair's output takes the input's fields at the end, as each step of a pair
// gives the output what it gave the input, and only its gain of its own.
void CUserSignalsSerializer::BuildUserSignal(const platform::XmlNode& signal, const std::string& sigclass,
                                             CProjectWizard& projWiz) {
    const UserSignalClass* row = FindUserSignalClass(sigclass);
    if (!row) return;
    const UserSignalBuilder builder = row->builder;
    const auto name = UserSignalAttribute(signal, "name");
    if (!name) return;

    const bool hasInput = builder != UserSignalBuilder::Output;
    const bool hasOutput = builder != UserSignalBuilder::Input;
    auto input = hasInput ? std::make_shared<CInputSpec>() : nullptr;
    auto output = hasOutput ? std::make_shared<COutputSpec>() : nullptr;
    // The fields the steps set, on the primary record.
    struct Fields {
        std::int32_t sig = 0;
        std::string DefaultLabel, GroupName, CategoryName, Description;
    } f;

    // Type code: a stored code stays unless a catalogue has it (a user code always counts as taken, as it
    // does not fit the 16 bits the test looks at); a taken one is replaced and the change recorded.
    if (const auto stored = UserSignalAttribute(signal, "sig")) {
        f.sig = wizardxml::FileWholeNumber(wizardxml::AttributeField("sig"), *stored, wizardxml::kInt32Range);
        UserSignalStep([&] {
            bool taken = f.sig < -32768 || f.sig > 32767;
            if (!taken) {
                const auto narrow = static_cast<std::int16_t>(f.sig);
                if (hasInput) taken = UserInputSigExists(narrow, projWiz);
                if (hasOutput && !taken) taken = UserOutputSigExists(narrow, projWiz);
            }
            if (!taken) return;
            auto remap = std::make_shared<CMapping>();
            remap->FirstObject = vb::Variant(f.sig);
            std::int32_t fresh = NextUserSig();
            if (f.sig & wizardxml::kStereoBit) fresh |= wizardxml::kStereoBit;
            f.sig = fresh;
            remap->SecondObject = vb::Variant(fresh);
            projWiz.SigRemapList.Add(remap);
        });
    } else {
        f.sig = NextUserSig();
    }

    const auto label = UserSignalAttribute(signal, "default-label");
    f.DefaultLabel = label ? *label : *name;
    f.GroupName = UserSignalAttribute(signal, "group-name").value_or("");
    f.CategoryName = UserSignalAttribute(signal, "category-name").value_or("");
    if (const auto description = UserSignalAttribute(signal, "description")) f.Description = *description;
    if (const auto channels = UserSignalAttribute(signal, "channels"))
        if (vb::LCase(*channels) == "stereo") f.sig |= wizardxml::kStereoBit;

    std::int16_t inputGain = 0;
    std::int16_t outputGain = 0;
    if (hasInput) inputGain = UserSignalGain(signal, "input-gain", wizardxml::InputGainRange(row->signalClass));
    if (hasOutput) outputGain = UserSignalGain(signal, "output-gain", wizardxml::kOutputGainRange);

    if (f.CategoryName.empty()) f.CategoryName = row->category;
    if (f.GroupName.empty()) f.GroupName = (f.sig & wizardxml::kStereoBit) ? row->stereoGroup : row->monoGroup;

    const auto fill = [&](auto& spec, std::int16_t gain) {
        spec.Name = *name;
        spec.sig = f.sig;
        spec.DefaultLabel = f.DefaultLabel;
        spec.GroupName = f.GroupName;
        spec.CategoryName = f.CategoryName;
        spec.Description = f.Description;
        spec.Gain = gain;
        spec.SignalClass = row->signalClass;
        spec.HasComplement = builder == UserSignalBuilder::Pair;
    };
    if (input) {
        fill(*input, inputGain);
        if (builder == UserSignalBuilder::Input) {
            if (const auto level = UserSignalAttribute(signal, "level")) input->MicLevel = vb::LCase(*level) == "mic";
            if (const auto phantom = UserSignalAttribute(signal, "phantom-power"))
                input->PhantomPower = wizardxml::FileBoolean(wizardxml::AttributeField("phantom-power"), *phantom);
        }
    }
    if (output) fill(*output, outputGain);

    // A type that cannot be filed is dropped whole before it replaces anything: removing the same-named
    // type first would lose it, and filing a pair by halves would leave an input without its output.
    const std::string key = std::to_string(f.sig);
    if (input && !UserSignalKeyFree(projWiz.UserDefinedInputList, key, *name)) return;
    if (output && !UserSignalKeyFree(projWiz.UserDefinedOutputList, key, *name)) return;
    if (input) RemoveUserInputByName(input->Name, projWiz);
    if (output) RemoveUserOutputByName(output->Name, projWiz);
    if (input) projWiz.UserDefinedInputList.Add(input, key);
    if (output) projWiz.UserDefinedOutputList.Add(output, key);
}

bool CUserSignalsSerializer::UserInputSigExists(std::int16_t sig, const CProjectWizard& projWiz) {
    return UserSigExists(projWiz.UserDefinedInputList, sig);
}

bool CUserSignalsSerializer::UserOutputSigExists(std::int16_t sig, const CProjectWizard& projWiz) {
    return UserSigExists(projWiz.UserDefinedOutputList, sig);
}

bool CUserSignalsSerializer::RemoveUserInputByName(const std::string& name, CProjectWizard& projWiz) {
    return RemoveUserSignalByName(projWiz.UserDefinedInputList, name);
}

bool CUserSignalsSerializer::RemoveUserOutputByName(const std::string& name, CProjectWizard& projWiz) {
    return RemoveUserSignalByName(projWiz.UserDefinedOutputList, name);
}
