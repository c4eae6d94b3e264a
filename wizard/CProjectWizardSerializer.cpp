/*
 * Writes a wizard design to an XML template and reads one back into a model. Saving builds the
 * document section by section and touches the disk once, at the end. Reading parses the file,
 * fills a staged copy of the design, checks its limits and only then copies the result into the
 * caller's model. The sections are read in a fixed order, since inputs and outputs need the signal
 * types, and devices and zones refer to those inputs and outputs. Errors in single elements travel
 * as TemplateReadError and end up in the caller's message.
 */
#include "wizard/CProjectWizardSerializer.h"

#include <exception>
#include <memory>
#include <optional>

#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Folders.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlSchemaCache.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CUserSignalsSerializer.h"
#include "wizard/CZoneSpec.h"
#include "wizard/DesignLimitCount.h"
#include "wizard/FileValues.h"
#include "wizard/SignalSpecXml.h"

#ifndef MW_VERSION_MAJOR
#error "The wizard library needs the program's version (MW_VERSION_MAJOR, _MINOR, _PATCH)."
#endif

namespace {

constexpr const char* kTemplateSchemaName = "pmt-schema.xsd";

// Numbers 3, 1 and 4 give "3.1.4". ReadFromFile asks only that the version attribute is there and
// does not compare its value.
std::string TemplateVersionText() {
    return std::to_string(MW_VERSION_MAJOR) + "." + std::to_string(MW_VERSION_MINOR) + "." +
           std::to_string(MW_VERSION_PATCH);
}

platform::XmlNode NewTemplateElement(platform::XmlDocument& xml, const char* name) {
    return xml.createNode(platform::XmlNodeType::Element, name, wizardxml::kPmtNamespace);
}

void SetTemplateAttribute(platform::XmlDocument& xml, const platform::XmlNode& element, const std::string& name,
                          const std::string& value) {
    wizardxml::SetSpecAttribute(xml, element.attributes(), name, value);
}

// One list section: a line end and two tabs before each entry, the entry filled by its record.
template <typename List, typename Fill>
void SaveTemplateSection(platform::XmlDocument& xml, const platform::XmlNode& root, const char* section,
                         const char* child, const List& list, Fill fill) {
    // The section is written even for an empty list, and reading tells the two cases apart: an
    // empty section clears the list, a missing one leaves it as it was.
    const platform::XmlNode sectionElement = NewTemplateElement(xml, section);
    root.appendChild(sectionElement);
    for (const auto& entry : list.Items()) {
        wizardxml::AppendLayout(xml, sectionElement, 2);
        const platform::XmlNode element = NewTemplateElement(xml, child);
        fill(*entry, element);
        sectionElement.appendChild(element);
    }
    // One tab puts the section's end tag in line with its start tag.
    wizardxml::AppendLayout(xml, sectionElement, 1);
}

// An error inside a section, already worded for the user with the line of the element it came from.
struct TemplateReadError {
    // A type of its own passes through ReadTemplateElement, which catches only BadFileValue and
    // VBError, so a finished text is not worded a second time.
    std::string reason;
};

// The errors an element can raise while it is read, said in the file's terms.
std::string TemplateErrorReason(const vb::VBError& error) {
    // Only the error number tells the cases apart; a number not listed here keeps the description
    // it was raised with.
    switch (error.Number) {
    case vb::errTypeMismatch: return "A value is not a number.";
    case vb::errOverflow: return "A value is too large for its field.";
    case vb::errDuplicateKey: return "A key is given twice.";
    case vb::errInvalidCall: return "A key names no signal read before it.";
    default: return error.Description;
    }
}

// The element refuses the file: the reason with the element's line.
[[noreturn]] void RefuseTemplateElement(const platform::XmlNode& element, const std::string& reason) {
    // The input, output, device and zone sections hand over each child node, text and comments
    // included, so the name stays empty for a node that is not an element.
    const std::string name = element.nodeType() == platform::XmlNodeType::Element ? element.nodeName() : "";
    throw TemplateReadError{"Line " + std::to_string(element.line()) + ", element \"" + name + "\": " + reason};
}

template <typename Fn>
void ReadTemplateElement(const platform::XmlNode& element, Fn read) {
    // Runs read for one element and turns its errors into a TemplateReadError. A BadFileValue
    // brings its place in the file along in Where(); a VBError knows none, so it is given the
    // element's line.
    try {
        wizardxml::ReadElementValues(element, read);
    } catch (const wizardxml::BadFileValue& e) {
        throw TemplateReadError{e.Where() + ": " + e.reason};
    } catch (const vb::VBError& e) {
        RefuseTemplateElement(element, TemplateErrorReason(e));
    }
}

// The wizard's choices as the pages offer them; a template holding another value would leave a page
// showing one choice while the design goes on with another.
struct TemplateParam {
    // Both ends of a range are allowed: {0, 2} admits 0, 1 and 2.
    const char* name;
    wizardxml::ValueRange range;
};
constexpr TemplateParam kTemplateParams[] = {
    {"DeviceSelection", {0, 1}},  // automatic, manual
    {"DeviceConnections", {0, 1}},
    {"SearchType", {0, 1}},       // minimum cost, minimum rack space
    {"MappingType", {0, 1}},      // without zones, with zones
    {"ZoneSelType", {0, 1}},
    {"RoutingStyle", {0, 2}},     // shared fallbacks, mono and stereo apart, all mixed
};

// The param's value, or nothing for a name that is none of the wizard's.
std::optional<std::int32_t> TemplateParamValue(const std::string& name, const std::string& value) {
    // The range is checked only for a known name. The empty result for other names is no error,
    // and ReadParamsFromXML passes such a param over.
    for (const TemplateParam& param : kTemplateParams)
        if (name == param.name) return wizardxml::FileWholeNumber("value of \"" + name + "\"", value, param.range);
    return std::nullopt;
}

// The catalogue model a device element names, checked against its address: a name the wizard does not
// design with, or an address of another model, would be generated as whatever model the address letter
// names, and the summary would list one device and connect another.
std::shared_ptr<CDeviceSpec> TemplateDeviceModel(const CDeviceSpec& device, const CProjectWizard& projWiz) {
    // The catalogue has to be filled before devices are read, or each device would be refused
    // here. StageDesign copies it into the staged design.
    std::shared_ptr<CDeviceSpec> model;
    for (const auto& candidate : projWiz.AddDeviceList.Items()) {
        if (candidate->Name != device.Name) continue;
        model = candidate;
        break;
    }
    // This call has to throw, because the lines below use model without another test.
    if (!model)
        wizardxml::RefuseFileValue(wizardxml::AttributeField("name"),
                                   "\"" + device.Name + "\" is not a model the wizard designs with.");
    const std::string& address = device.Address();
    const std::string letter = model->Address().substr(0, 1);
    const auto digit = [&](std::size_t at) { return address[at] >= '0' && address[at] <= '9'; };
    // The length is tested first because digit indexes into the address unchecked. For a DQ5790,
    // whose catalogue address is "F00", "F07" passes, while "F7", "B07" and "F0x" are refused.
    if (address.size() != 3 || address.substr(0, 1) != letter || !digit(1) || !digit(2))
        wizardxml::RefuseFileValue(wizardxml::AttributeField("address"),
                                   "\"" + address + "\" is not an address of a " + device.Name + " (" + letter +
                                       " and two digits).");
    // Two digits can spell 00 to 99, so the number itself is held against the range of device IDs
    // as well.
    const int id = device.NumericalAddress();
    if (id < wizardxml::kDeviceIdRange.min || id > wizardxml::kDeviceIdRange.max)
        wizardxml::RefuseFileValue(wizardxml::AttributeField("address"),
                                   "the device ID of \"" + address + "\" is outside " +
                                       std::to_string(wizardxml::kDeviceIdRange.min) + " to " +
                                       std::to_string(wizardxml::kDeviceIdRange.max) + ".");
    return model;
}

// A list made anew with the same items under the same keys. Copying a collection would share its entries,
// and removing one from the copy would then mark it removed in the original as well. A list that already
// holds the same items under the same keys is left alone, so what refers into it stays valid.
template <typename T>
void ReplaceItems(vb::Collection<T>& to, const vb::Collection<T>& from) {
    // Pointers are compared, not contents. A section read from a template holds new objects, so
    // its list is replaced even if the values match, while a list the template left out still
    // holds the model's own objects and is not touched.
    bool same = to.Count() == from.Count();
    for (int i = 1; same && i <= from.Count(); ++i) same = to.Item(i) == from.Item(i) && to.KeyAt(i) == from.KeyAt(i);
    if (same) return;
    to.Clear();
    for (int i = 1; i <= from.Count(); ++i) to.Add(from.Item(i), from.KeyAt(i));
}

// What reading a template can change of a model.
void CopyDesign(CProjectWizard& to, CProjectWizard& from) {
    // The mapping type is missing on purpose of the call order: both callers set it through
    // SetMappingType after the lists are in place. A further design field that a template can hold
    // must be copied here too, or its value would stay behind in the staged design.
    ReplaceItems(to.UserDefinedInputList, from.UserDefinedInputList);
    ReplaceItems(to.UserDefinedOutputList, from.UserDefinedOutputList);
    ReplaceItems(to.SigRemapList, from.SigRemapList);
    ReplaceItems(to.UserInputList, from.UserInputList);
    ReplaceItems(to.UserOutputList, from.UserOutputList);
    ReplaceItems(to.UserDeviceList, from.UserDeviceList);
    ReplaceItems(to.UserZoneList, from.UserZoneList);
    ReplaceItems(to.ZoneCrosspoints(), from.ZoneCrosspoints());
    to.DeviceSelection = from.DeviceSelection;
    to.DeviceConnections = from.DeviceConnections;
    to.SearchType = from.SearchType;
    to.ZoneSelection = from.ZoneSelection;
    to.RoutingStyleCode = from.RoutingStyleCode;
}

// A fresh design to read into: the model's design, and the catalogues it looks types and models up in.
void StageDesign(CProjectWizard& staged, CProjectWizard& model) {
    // The lists are separate but their entries are shared with the model. Code that reads into the
    // staged design must therefore add new objects and not alter the ones it finds there.
    ReplaceItems(staged.AddInputList, model.AddInputList);
    ReplaceItems(staged.AddOutputList, model.AddOutputList);
    ReplaceItems(staged.AddDeviceList, model.AddDeviceList);
    CopyDesign(staged, model);
    staged.SetMappingType(model.MappingType());
}

}  // namespace

// Returns false on an error without passing on the reason. The file is written in the last step,
// so an error while the document is being built leaves an existing file as it was.
bool CProjectWizardSerializer::SaveToFile(const std::string& fileName, CProjectWizard& projWiz) {
    try {
        platform::XmlDocument xml;
        const platform::XmlNode root = NewTemplateElement(xml, "wizard");
        xml.appendChild(root);
        wizardxml::AppendLayout(xml, root, 1);
        SetTemplateAttribute(xml, root, "version", TemplateVersionText());
        SaveParamsToXML(xml, root, projWiz);
        wizardxml::AppendLayout(xml, root, 1);
        SaveInputsToXML(xml, root, projWiz);
        wizardxml::AppendLayout(xml, root, 1);
        SaveOutputsToXML(xml, root, projWiz);
        wizardxml::AppendLayout(xml, root, 1);
        SaveDevicesToXML(xml, root, projWiz);
        // Gives a line end without a tab, right for the root's end tag if nothing follows. Each
        // optional part below therefore first adds the one tab it still needs and then ends with
        // the same plain line end.
        wizardxml::AppendLayout(xml, root, 0);
        if (projWiz.MappingType() == 1) {
            root.appendChild(xml.createTextNode("\t"));
            SaveZonesToXML(xml, root, projWiz);
            wizardxml::AppendLayout(xml, root, 1);
            SaveZoneCrosspointsToXML(xml, root, projWiz);
            wizardxml::AppendLayout(xml, root, 0);
        }
        // Checked apart from the mapping type, since a design without zones can use signal types
        // of its own too.
        if (projWiz.UsedUserDefinedSignals()) {
            root.appendChild(xml.createTextNode("\t"));
            SaveWizardSignalsToXML(xml, root, projWiz);
            wizardxml::AppendLayout(xml, root, 0);
        }
        xml.save(fileName);
        return true;
    } catch (const vb::VBError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

void CProjectWizardSerializer::SaveParamsToXML(platform::XmlDocument& xml, const platform::XmlNode& root,
                                               CProjectWizard& projWiz) {
    const platform::XmlNode params = NewTemplateElement(xml, "params");
    root.appendChild(params);
    const auto param = [&](const char* name, std::int32_t value) {
        wizardxml::AppendLayout(xml, params, 2);
        const platform::XmlNode element = NewTemplateElement(xml, "param");
        params.appendChild(element);
        SetTemplateAttribute(xml, element, "name", name);
        SetTemplateAttribute(xml, element, "value", std::to_string(value));
    };
    // These names must agree with kTemplateParams and with the branches in ReadParamsFromXML; a
    // name unknown there would be saved and then passed over on reading.
    param("DeviceSelection", projWiz.DeviceSelection);
    param("DeviceConnections", projWiz.DeviceConnections);
    param("SearchType", projWiz.SearchType);
    param("MappingType", projWiz.MappingType());
    // A template without zones says nothing about these two choices, so the model that reads it
    // keeps its own.
    if (projWiz.MappingType() == 1) {
        param("ZoneSelType", projWiz.ZoneSelection);
        param("RoutingStyle", projWiz.RoutingStyleCode);
    }
    wizardxml::AppendLayout(xml, params, 1);
}

void CProjectWizardSerializer::SaveInputsToXML(platform::XmlDocument& xml, const platform::XmlNode& root,
                                               CProjectWizard& projWiz) {
    SaveTemplateSection(xml, root, "inputs", "input", projWiz.UserInputList,
                        [&](const CInputSpec& input, const platform::XmlNode& element) { input.Serialize(xml, element); });
}

void CProjectWizardSerializer::SaveOutputsToXML(platform::XmlDocument& xml, const platform::XmlNode& root,
                                                CProjectWizard& projWiz) {
    SaveTemplateSection(
        xml, root, "outputs", "output", projWiz.UserOutputList,
        [&](const COutputSpec& output, const platform::XmlNode& element) { output.Serialize(xml, element); });
}

void CProjectWizardSerializer::SaveDevicesToXML(platform::XmlDocument& xml, const platform::XmlNode& root,
                                                CProjectWizard& projWiz) {
    SaveTemplateSection(
        xml, root, "devices", "device", projWiz.UserDeviceList,
        [&](const CDeviceSpec& device, const platform::XmlNode& element) { device.Serialize(xml, element); });
}

void CProjectWizardSerializer::SaveZonesToXML(platform::XmlDocument& xml, const platform::XmlNode& root,
                                              CProjectWizard& projWiz) {
    SaveTemplateSection(xml, root, "zones", "zone", projWiz.UserZoneList,
                        [&](const CZoneSpec& zone, const platform::XmlNode& element) { zone.Serialize(xml, element); });
}

// Writes the table as rows that hold their crosspoints, in table order. It does not use
// SaveTemplateSection because the entries are nested one level deeper, hence the layouts of two
// and three tabs.
void CProjectWizardSerializer::SaveZoneCrosspointsToXML(platform::XmlDocument& xml, const platform::XmlNode& root,
                                                        CProjectWizard& projWiz) {
    const platform::XmlNode section = NewTemplateElement(xml, "zone-xpoints");
    root.appendChild(section);
    auto& table = projWiz.ZoneCrosspoints();
    const int rows = table.Count();
    for (int r = 1; r <= rows; ++r) {
        const auto& row = table.Item(r);
        wizardxml::AppendLayout(xml, section, 2);
        const platform::XmlNode rowElement = NewTemplateElement(xml, "zone-row");
        section.appendChild(rowElement);
        SetTemplateAttribute(xml, rowElement, "key", row->Key);
        const int crosspoints = row->Collection().Count();
        for (int c = 1; c <= crosspoints; ++c) {
            const auto& crosspoint = row->Collection().Item(c);
            wizardxml::AppendLayout(xml, rowElement, 3);
            const platform::XmlNode element = NewTemplateElement(xml, "zone-xpoint");
            rowElement.appendChild(element);
            SetTemplateAttribute(xml, element, "key", crosspoint->Key);
            // The flags go out as 1 or 0 and come back through FileBoolean; the gain goes out as a
            // whole number and is held against kCrosspointGainRange when read.
            SetTemplateAttribute(xml, element, "enabled", crosspoint->Enabled ? "1" : "0");
            SetTemplateAttribute(xml, element, "mute", crosspoint->Mute ? "1" : "0");
            SetTemplateAttribute(xml, element, "gain", std::to_string(crosspoint->Gain));
        }
        wizardxml::AppendLayout(xml, rowElement, 2);
    }
    wizardxml::AppendLayout(xml, section, 1);
}

void CProjectWizardSerializer::SaveWizardSignalsToXML(platform::XmlDocument& xml, const platform::XmlNode& root,
                                                      CProjectWizard& projWiz) {
    // This section lies in a namespace of its own. ReadWizardSignalsFromXML searches for the name
    // with its prefix, so the two places must change together.
    const platform::XmlNode section =
        xml.createNode(platform::XmlNodeType::Element, "usersig:wizard-signals", wizardxml::kSigNamespace);
    root.appendChild(section);
    CUserSignalsSerializer userSignals;
    for (const auto& input : projWiz.UsedUserDefinedInputs().Items())
        userSignals.SaveUserInputToXML(xml, section, *input, projWiz);
    for (const auto& output : projWiz.UsedUserDefinedOutputs().Items())
        userSignals.SaveUserOutputToXML(xml, section, *output, projWiz);
    wizardxml::AppendLayout(xml, section, 1);
}

// Each way out with false has filled message for the user; on success message is left as it came
// in.
bool CProjectWizardSerializer::ReadFromFile(const std::string& fileName, CProjectWizard& projWiz,
                                            std::string& message) {
    const std::string schemaPath = (platform::ProgramFolder() / kTemplateSchemaName).string();
    platform::XmlDocument schema;
    schema.setMaxFileSize(wizardxml::kWizardFileSizeLimit);
    schema.setValidateOnParse(false);
    // The schema has to load although templates are not validated against it: if it is missing or
    // broken, no template is read.
    if (!schema.load(schemaPath)) {
        if (schema.parseError().errorCode == platform::kXmlFileNotFound)
            message = "Error loading schema file: " + schemaPath;
        else
            message = "Error parsing schema file: " + schemaPath + "\r" + schema.parseError().reason;
        return false;
    }
    auto schemas = std::make_shared<platform::XmlSchemaCache>();
    try {
        schemas->add(wizardxml::kPmtNamespace, schema);
    } catch (const vb::VBError& e) {
        message = "Error parsing schema file: " + schemaPath + "\r" + e.Description;
        return false;
    }

    // Templates need only be well-formed: hand-written ones must keep loading.
    platform::XmlDocument xml;
    xml.setMaxFileSize(wizardxml::kWizardFileSizeLimit);
    xml.setSchemas(schemas);
    xml.setValidateOnParse(false);
    // Line and position mean something only for a file that was opened and failed to parse, so a
    // file not found gets its own text.
    if (!xml.load(fileName)) {
        const platform::XmlParseError& error = xml.parseError();
        if (error.errorCode == platform::kXmlFileNotFound)
            message = "Error loading template file: " + fileName;
        else
            message = "Error parsing file at line " + std::to_string(error.line) + ", position " +
                      std::to_string(error.linepos) + ": \r" + error.reason;
        return false;
    }

    const std::string failure = "Error reading template file: " + fileName + "\r";
    const platform::XmlNode root = xml.documentElement();
    // The test for a missing root comes first, before its name and attribute are asked for.
    if (!root || root.nodeName() != "wizard" || !root.getAttribute("version")) {
        message = failure + "The file is not a wizard template.";
        return false;
    }

    // The whole file goes into a fresh design first: an error in any section must leave the model as it
    // was, not half replaced.
    CProjectWizard staged;
    StageDesign(staged, projWiz);
    bool mappingTypeRead = false;
    try {
        // The signal types come before the inputs and outputs, whose user-defined codes are
        // translated through SigRemapList and then looked up in the catalogues.
        ReadParamsFromXML(root, staged, mappingTypeRead);
        ReadWizardSignalsFromXML(root, staged);
        ReadInputsFromXML(root, staged);
        ReadOutputsFromXML(root, staged);
        while (staged.SigRemapList.Count() > 0) staged.SigRemapList.Remove(1);
        // Devices and zones are read against the staged input and output lists, so these must be
        // complete by now. Read earlier, they would be matched with the signals of the model's
        // former design.
        ReadDevicesFromXML(root, staged);
        ReadZonesFromXML(root, staged);
        ReadZoneCrosspointsFromXML(root, staged);
    } catch (const TemplateReadError& e) {
        message = failure + e.reason;
        return false;
    } catch (const wizardxml::BadFileValue& e) {
        message = failure + e.Where() + ": " + e.reason;  // in the signal types the template carries
        return false;
    } catch (const vb::VBError& e) {
        message = failure + e.Description;
        return false;
    }

    // The sections a template leaves out keep the model's signals, which the reading did not count.
    std::string limit;
    if (!staged.DesignFitsLimits(limit)) {
        message = failure + limit;
        return false;
    }

    // Up to this line projWiz has only been read from, and nothing after it refuses the file.
    CopyDesign(projWiz, staged);
    // CopyDesign does not carry the mapping type. It is set only if the template gave one, so a
    // template without it leaves the model's type alone.
    if (mappingTypeRead) projWiz.SetMappingType(staged.MappingType());
    return true;
}

bool CProjectWizardSerializer::ReadParamsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz,
                                                 bool& mappingTypeRead) {
    // ReadFromFile does not look at the result: a template without this section is accepted, and
    // the choices stay those of the model. The same holds for the other section readers.
    const platform::XmlNode params = root.selectSingleNode("params");
    if (!params) return false;
    for (const platform::XmlNode& child : params.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element || child.nodeName() != "param") continue;
        const auto name = child.getAttribute("name");
        const auto value = child.getAttribute("value");
        // A param that lacks its name or value is passed over, whereas a known name with a value
        // outside its range refuses the file.
        if (!name || !value) continue;
        ReadTemplateElement(child, [&] {
            const auto number = TemplateParamValue(*name, *value);
            if (!number) return;
            // The ranges in kTemplateParams end at 2 at the most, so nothing is cut off; a wider
            // range would have to stay within 16 bits.
            const auto narrow = static_cast<std::int16_t>(*number);
            if (*name == "DeviceSelection") projWiz.DeviceSelection = narrow;
            else if (*name == "DeviceConnections") projWiz.DeviceConnections = narrow;
            else if (*name == "SearchType") projWiz.SearchType = *number;
            else if (*name == "MappingType") {
                projWiz.SetMappingType(*number);
                // Tells ReadFromFile that the type came from the file and not from the staging.
                mappingTypeRead = true;
            } else if (*name == "ZoneSelType") projWiz.ZoneSelection = narrow;
            else if (*name == "RoutingStyle") projWiz.RoutingStyleCode = *number;
        });
    }
    return true;
}

bool CProjectWizardSerializer::ReadWizardSignalsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz) {
    const platform::XmlNode section = root.selectSingleNode("usersig:wizard-signals");
    if (!section) return false;
    CUserSignalsSerializer userSignals;
    userSignals.InitNextUserSig(&projWiz);
    std::string unused;
    // Runs outside ReadTemplateElement, so a BadFileValue can leave this method as it is;
    // ReadFromFile has a handler for it.
    userSignals.ReadWizardSignals(section, projWiz, "usersig:", unused);
    return true;
}

bool CProjectWizardSerializer::ReadInputsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz) {
    const platform::XmlNode section = root.selectSingleNode("inputs");
    if (!section) return false;
    while (projWiz.UserInputList.Count() > 0) projWiz.UserInputList.Remove(1);
    // More signals than the devices can take would never make a project, and every page would show them all:
    // the first input past a limit refuses the file at once, however many follow it.
    wizardlimits::DesignLimitCount limits;
    for (const platform::XmlNode& child : section.childNodes()) {
        // A return inside the function leaves out this one child, and the loop goes on with the
        // next.
        ReadTemplateElement(child, [&] {
            auto input = std::make_shared<CInputSpec>();
            if (!input->Deserialize(child)) return;
            // Has to come before the lookup: a user-defined code in the file is the file's own
            // number, and in the model it may stand for another type or for none.
            RemapUserInputSig(*input, projWiz);
            std::shared_ptr<CInputSpec> type;
            // Without this inner handler the error would reach ReadTemplateElement and refuse the
            // whole file for one unknown type.
            try {
                type = projWiz.FindInput(input->sig);
            } catch (const vb::VBError&) {
                return;  // a type neither catalogue knows: the signal is left out
            }
            // The texts are taken from the catalogue type and replace whatever the element set, so
            // the signal matches the types the model knows.
            input->CategoryName = type->CategoryName;
            input->DefaultLabel = type->DefaultLabel;
            input->GroupName = type->GroupName;
            input->Description = type->Description;
            std::string limit;
            // Counted only now, so that signals left out above do not use up the limit. The
            // refusal is a TemplateReadError and passes through the surrounding
            // ReadTemplateElement unchanged.
            if (!limits.TakeInput(*input, limit)) RefuseTemplateElement(child, limit);
            projWiz.UserInputList.Add(input, input->Key());
        });
    }
    return true;
}

bool CProjectWizardSerializer::ReadOutputsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz) {
    const platform::XmlNode section = root.selectSingleNode("outputs");
    if (!section) return false;
    while (projWiz.UserOutputList.Count() > 0) projWiz.UserOutputList.Remove(1);
    // Outputs have a counter of their own that starts from nothing and knows none of the inputs
    // just read.
    wizardlimits::DesignLimitCount limits;
    for (const platform::XmlNode& child : section.childNodes()) {
        ReadTemplateElement(child, [&] {
            auto output = std::make_shared<COutputSpec>();
            if (!output->Deserialize(child)) return;
            // As with inputs, the code is translated before FindOutput sees it, and an output of
            // unknown type is left out without an error.
            RemapUserOutputSig(*output, projWiz);
            std::shared_ptr<COutputSpec> type;
            try {
                type = projWiz.FindOutput(output->sig);
            } catch (const vb::VBError&) {
                return;
            }
            output->CategoryName = type->CategoryName;
            output->DefaultLabel = type->DefaultLabel;
            output->GroupName = type->GroupName;
            output->Description = type->Description;
            std::string limit;
            if (!limits.TakeOutput(*output, limit)) RefuseTemplateElement(child, limit);
            projWiz.UserOutputList.Add(output, output->Key());
        });
    }
    return true;
}

bool CProjectWizardSerializer::ReadDevicesFromXML(const platform::XmlNode& root, CProjectWizard& projWiz) {
    const platform::XmlNode section = root.selectSingleNode("devices");
    if (!section) return false;
    while (projWiz.UserDeviceList.Count() > 0) projWiz.UserDeviceList.Remove(1);
    for (const platform::XmlNode& child : section.childNodes()) {
        ReadTemplateElement(child, [&] {
            auto device = std::make_shared<CDeviceSpec>();
            // The element refers to its signals by key, and they are looked up in the two lists
            // passed in.
            if (!device->Deserialize(child, projWiz.UserInputList, projWiz.UserOutputList)) return;
            // Checked before the device is added, so a wrong model or address refuses the file
            // with this element's place. Both descriptions then come from the catalogue entry.
            const auto model = TemplateDeviceModel(*device, projWiz);
            device->Description = model->Description;
            device->DescriptionDetail = model->DescriptionDetail;
            projWiz.UserDeviceList.Add(device, device->Key());
        });
    }
    return true;
}

bool CProjectWizardSerializer::ReadZonesFromXML(const platform::XmlNode& root, CProjectWizard& projWiz) {
    const platform::XmlNode section = root.selectSingleNode("zones");
    if (!section) return false;
    while (projWiz.UserZoneList.Count() > 0) projWiz.UserZoneList.Remove(1);
    for (const platform::XmlNode& child : section.childNodes()) {
        ReadTemplateElement(child, [&] {
            // A zone holds signals from the two lists and not copies read from its own element, so
            // an input and its zone entry stay one object.
            auto zone = std::make_shared<CZoneSpec>();
            if (zone->Deserialize(child, projWiz.UserInputList, projWiz.UserOutputList))
                projWiz.UserZoneList.Add(zone, zone->Key());
        });
    }
    return true;
}

bool CProjectWizardSerializer::ReadZoneCrosspointsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz) {
    const platform::XmlNode section = root.selectSingleNode("zone-xpoints");
    if (!section) return false;
    auto& table = projWiz.ZoneCrosspoints();
    while (table.Count() > 0) table.Remove(1);
    // Only elements carry rows and crosspoints; a comment or a stray text among them is passed over.
    for (const platform::XmlNode& rowNode : section.childNodes()) {
        if (rowNode.nodeType() != platform::XmlNodeType::Element) continue;
        auto row = std::make_shared<CZoneRow>();
        // The row goes into the table before its crosspoints are read; as the pointer is shared,
        // the loop below still fills the row in the table. Adding it inside ReadTemplateElement
        // puts this row's line on an error about its key.
        ReadTemplateElement(rowNode, [&] {
            if (const auto key = rowNode.getAttribute("key")) row->Key = *key;
            if (!row->Key.empty()) table.Add(row, row->Key);
        });
        // Runs for a row without a key too: its values are still checked and can refuse the file,
        // but the row is in no table and is dropped with its crosspoints.
        for (const platform::XmlNode& node : rowNode.childNodes()) {
            if (node.nodeType() != platform::XmlNodeType::Element) continue;
            ReadTemplateElement(node, [&] {
                auto crosspoint = std::make_shared<CZoneCrosspoint>();
                // An attribute that is missing leaves the field at the value a new CZoneCrosspoint
                // starts with.
                if (const auto key = node.getAttribute("key")) crosspoint->Key = *key;
                using wizardxml::AttributeField;
                if (const auto enabled = node.getAttribute("enabled"))
                    crosspoint->Enabled = wizardxml::FileBoolean(AttributeField("enabled"), *enabled);
                if (const auto mute = node.getAttribute("mute"))
                    crosspoint->Mute = wizardxml::FileBoolean(AttributeField("mute"), *mute);
                if (const auto gain = node.getAttribute("gain"))
                    crosspoint->Gain = static_cast<std::int16_t>(
                        wizardxml::FileWholeNumber(AttributeField("gain"), *gain, wizardxml::kCrosspointGainRange));
                // A crosspoint can be found only by its key, so one without a key is not kept.
                if (!crosspoint->Key.empty()) row->Collection().Add(crosspoint, crosspoint->Key);
            });
        }
    }
    return true;
}

void CProjectWizardSerializer::RemapUserInputSig(CInputSpec& input, CProjectWizard& projWiz) {
    // Codes without the user-defined bit mean the same in each template and are left alone.
    if (!(input.sig & wizardxml::kUserDefinedBit)) return;
    for (const auto& remap : projWiz.SigRemapList.Items()) {
        // FirstObject is the code in the file, SecondObject the one in the model. Leaving at the
        // first match matters: if one pair turns A into B and a later one B into C, an A has to
        // end as B. A code without a pair stays as it is.
        if (vb::CLng(remap->FirstObject) == input.sig) {
            input.sig = vb::CLng(remap->SecondObject);
            return;
        }
    }
}

void CProjectWizardSerializer::RemapUserOutputSig(COutputSpec& output, CProjectWizard& projWiz) {
    if (!(output.sig & wizardxml::kUserDefinedBit)) return;
    for (const auto& remap : projWiz.SigRemapList.Items()) {
        // Inputs and outputs share the one remap list, which is why ReadFromFile empties it only
        // after both have been read.
        if (vb::CLng(remap->FirstObject) == output.sig) {
            output.sig = vb::CLng(remap->SecondObject);
            return;
        }
    }
}
