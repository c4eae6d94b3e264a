#pragma once
// The wizard template (".pmt"): a whole room design in one XML file, the wizard's choices, the chosen
// signals, the devices with the signal on every channel, the zones with their crosspoint table and the
// user-defined types the design uses. A serializer keeps nothing between calls; make one per call.

#include <string>

class CProjectWizard;
class CInputSpec;
class COutputSpec;

namespace platform {
class XmlDocument;
class XmlNode;
}  // namespace platform

class CProjectWizardSerializer {
public:
    // True when the document was built and saved; False, with no reason, when any step failed. The file is
    // written only by the last step, so a failure leaves an existing file as it was.
    bool SaveToFile(const std::string& fileName, CProjectWizard& projWiz);

    // Reads the whole file into a fresh design and hands it to the model only when everything was read.
    // False, with the message set and the model untouched, when the schema or the file cannot be read, the
    // file is no wizard template, or a section holds an error (the message then names its line).
    bool ReadFromFile(const std::string& fileName, CProjectWizard& projWiz, std::string& message);

private:
    void SaveParamsToXML(platform::XmlDocument& xml, const platform::XmlNode& root, CProjectWizard& projWiz);
    void SaveInputsToXML(platform::XmlDocument& xml, const platform::XmlNode& root, CProjectWizard& projWiz);
    void SaveOutputsToXML(platform::XmlDocument& xml, const platform::XmlNode& root, CProjectWizard& projWiz);
    void SaveDevicesToXML(platform::XmlDocument& xml, const platform::XmlNode& root, CProjectWizard& projWiz);
    void SaveZonesToXML(platform::XmlDocument& xml, const platform::XmlNode& root, CProjectWizard& projWiz);
    void SaveZoneCrosspointsToXML(platform::XmlDocument& xml, const platform::XmlNode& root, CProjectWizard& projWiz);
    void SaveWizardSignalsToXML(platform::XmlDocument& xml, const platform::XmlNode& root, CProjectWizard& projWiz);

    // Each reads its section into projWiz and is True when the section was there. An error raises
    // (vb::VBError) with the line of the element it came from.
    bool ReadParamsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz, bool& mappingTypeRead);
    bool ReadWizardSignalsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz);
    bool ReadInputsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz);
    bool ReadOutputsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz);
    bool ReadDevicesFromXML(const platform::XmlNode& root, CProjectWizard& projWiz);
    bool ReadZonesFromXML(const platform::XmlNode& root, CProjectWizard& projWiz);
    bool ReadZoneCrosspointsFromXML(const platform::XmlNode& root, CProjectWizard& projWiz);

    void RemapUserInputSig(CInputSpec& input, CProjectWizard& projWiz);
    void RemapUserOutputSig(COutputSpec& output, CProjectWizard& projWiz);
};
