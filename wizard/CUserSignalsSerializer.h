#pragma once
// Reads and writes the user's own signal types: the library "usersigs.xml" in the user's data folder, and
// the "usersig:wizard-signals" section in which a template carries the types its signals use. It also keeps
// the counter that hands out their type codes, so that no two user types, and no user type and built-in
// one, ever share a code. One serializer serves one task; the counter lives with it.

#include <cstdint>
#include <string>

class CProjectWizard;
class CInputSpec;
class COutputSpec;

namespace platform {
class XmlDocument;
class XmlNode;
}  // namespace platform

class CUserSignalsSerializer {
public:
    CUserSignalsSerializer() { InitNextUserSig(nullptr); }

    // Without a wizard: back to the start (0x20009C40). With one: raised above every user type code the
    // wizard holds, the stereo bit left out; never lowered.
    void InitNextUserSig(const CProjectWizard* projWiz);

    // One "usersig:signal" element under rootnode, after a line end and two tabs. A right channel writes
    // nothing, and a codec or telephone output type writes nothing of its own: its input's element carries
    // its gain. A failing DOM step raises to the caller.
    bool SaveUserInputToXML(platform::XmlDocument& xml, const platform::XmlNode& rootnode,
                            const CInputSpec& inputSpec, const CProjectWizard& projWiz);
    bool SaveUserOutputToXML(platform::XmlDocument& xml, const platform::XmlNode& rootnode,
                             const COutputSpec& outputSpec, const CProjectWizard& projWiz);

    // The user's library, checked against its schema. True also when there is no data folder or no library
    // (the lists then keep what they hold); False with the message when the schema or the library cannot be
    // read or the library does not satisfy the schema, the lists unchanged. On success the user-defined
    // lists hold exactly the library's types.
    bool ReadUserSignalsFromFile(CProjectWizard& projWiz, std::string& errMsg);
    // Where that library is; empty when there is no data folder to hold it.
    static std::string LibraryPath();

    // The "signal" children of signalsnode (namespace: their prefix, "" in the library, "usersig:" in a
    // template; names in any case) go to their class's builder. Nothing here fails: a definition that
    // cannot be read is passed over. Always True; errMsg is never set.
    bool ReadWizardSignals(const platform::XmlNode& signalsnode, CProjectWizard& projWiz,
                           const std::string& nameSpace, std::string& errMsg);

protected:
    // The next code: bit 29 set, bit 30 never. Past 0x3FFFFFFF, the last such code, it raises overflow (6).
    std::int32_t NextUserSig();

private:
    // The builders of one definition each: a microphone or line input type, a line output or amplifier
    // type, and the input and output types of a codec or telephone, which share one code.
    void ReadUserInputFromXML(const platform::XmlNode& signal, const std::string& sigclass, CProjectWizard& projWiz);
    void ReadUserOutputFromXML(const platform::XmlNode& signal, const std::string& sigclass, CProjectWizard& projWiz);
    void ReadUserPairFromXML(const platform::XmlNode& signal, const std::string& sigclass, CProjectWizard& projWiz);
    void BuildUserSignal(const platform::XmlNode& signal, const std::string& sigclass, CProjectWizard& projWiz);

    static bool UserInputSigExists(std::int16_t sig, const CProjectWizard& projWiz);
    static bool UserOutputSigExists(std::int16_t sig, const CProjectWizard& projWiz);
    static bool RemoveUserInputByName(const std::string& name, CProjectWizard& projWiz);
    static bool RemoveUserOutputByName(const std::string& name, CProjectWizard& projWiz);

    std::int32_t mLastUserSig = 0x20009C40;
};
