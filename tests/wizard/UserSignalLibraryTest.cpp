// The user's signal library "usersigs.xml": when it is read, when it is refused and with what message, the
// namespaces it may be written in, and the "usersig:signal" elements a template carries.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "support/TempFolders.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CUserSignalsSerializer.h"
#include "WizardFileFixtures.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

// Writes signal libraries to disk, lets a wizard read them, and compares the returned flag, the
// message and the user-type lists with what is expected. The tests share one application-data
// folder and one library path, so a test that loops over cases clears or overwrites the file
// before the next read. Refusals are checked on a wizard that already holds types, which shows
// whether a failed read left them alone. Libraries judged by the schema also go through xmllint as
// a second opinion. The last two tests skip the file and call the serializer directly on XML held
// in memory.
fs::path LibraryPath() { return Folders().AppData() / "usersigs.xml"; }

// The names in the user-defined lists, in order: "in:" and "out:" before each.
std::string UserTypeNames(const CProjectWizard& wizard) {
    // Inputs come before outputs, with a space behind each name, so a type that exists in both
    // directions appears twice: a codec gives "in:Room codec " and later "out:Room codec ".
    // Expected texts therefore end in a space, and a wizard without user types gives an empty
    // text.
    std::string names;
    for (const auto& input : wizard.UserDefinedInputList.Items()) names += "in:" + input->Name + " ";
    for (const auto& output : wizard.UserDefinedOutputList.Items()) names += "out:" + output->Name + " ";
    return names;
}

// A wizard that already holds one user type of each direction, so that "unchanged" can be seen.
void AddEarlierUserTypes(CProjectWizard& wizard) {
    // Both types have the same name but codes of their own, and each is stored under the decimal
    // text of its code: 0x20000001 under "536870913", 0x20000002 under "536870914". The lists read
    // "in:Earlier out:Earlier " until a successful read replaces them.
    auto input = std::make_shared<CInputSpec>();
    input->Name = "Earlier";
    input->sig = 0x20000001;
    wizard.UserDefinedInputList.Add(input, std::to_string(input->sig));
    auto output = std::make_shared<COutputSpec>();
    output->Name = "Earlier";
    output->sig = 0x20000002;
    wizard.UserDefinedOutputList.Add(output, std::to_string(output->sig));
}

// The classes cover the three ways a definition can land: wired-mic among the inputs only,
// line-out among the outputs only, and codec in both. Three elements therefore give four names in
// the expected lists.
constexpr const char* kValidLibrary =
    "<?xml version=\"1.0\"?>\n"
    "<wizard-signals xmlns=\"urn:sig-schema.xdr\">\n"
    "  <signal name=\"Podium mic\" class=\"wired-mic\" input-gain=\"24\" level=\"mic\"/>\n"
    "  <signal name=\"Room codec\" class=\"codec\" channels=\"stereo\"/>\n"
    "  <signal name=\"Recorder\" class=\"line-out\" output-gain=\"-10\"/>\n"
    "</wizard-signals>\n";

// The same library with its root in the schema's namespace, whatever it declared, for xmllint.
std::string InSchemaNamespace(std::string library) {
    // The search text has no slash, so it finds the start tag and not the closing one. Whatever
    // stands between the root's name and its '>' is dropped, which requires that no attribute
    // value there contains a '>'. A document with another root, such as <signals>, comes back
    // unchanged and so still fails in xmllint.
    const std::string root = "<wizard-signals";
    const auto at = library.find(root);
    if (at == std::string::npos) return library;
    const auto end = library.find('>', at);
    library.replace(at, end - at, "<wizard-signals xmlns=\"urn:sig-schema.xdr\"");
    return library;
}

TEST(UserSignalLibrary, WhenItIsReadRefusedOrLeftAlone) {
    const std::string libraryPath = LibraryPath().string();
    const std::string brokenSchemaFolder = (Folders().Root() / "broken-schema").string();
    const std::string emptyFolder = (Folders().Root() / "no-schema").string();
    struct Case {
        const char* what;
        const char* library;  // nullptr: no library file
        // When this is false the library text is not written either, because there is no folder to
        // hold it; the case then shows that a missing folder counts as success.
        bool dataFolder;
        std::string programFolder;  // "" : the build's own, with its schema
        bool result;
        std::string messageStart;  // "" : the message stays as it was
        int line;                  // for the parse messages: the line they name, before the position
        const char* lists;
    };
    const Case cases[] = {
        {"no data folder", kValidLibrary, false, "", true, "", 0, "in:Earlier out:Earlier "},
        {"schema missing", kValidLibrary, true, emptyFolder, false,
         "Error loading schema file: " + emptyFolder + "/sig-schema.xsd", 0, "in:Earlier out:Earlier "},
        {"schema not well-formed", kValidLibrary, true, brokenSchemaFolder, false,
         "Error parsing schema file: " + brokenSchemaFolder + "/sig-schema.xsd\r", 0, "in:Earlier out:Earlier "},
        {"library missing", nullptr, true, "", true, "", 0, "in:Earlier out:Earlier "},
        {"library not well-formed",
         "<wizard-signals>\n  <signal name=\"A\" class=\"line-in\">\n</wizard-signals>\n", true, "", false,
         "Error parsing file: \r" + libraryPath + "\rat line 3, position 18: \r", 3, "in:Earlier out:Earlier "},
        {"an element the schema refuses",
         "<wizard-signals>\n  <signal name=\"A\" class=\"line-in\"/>\n\n  <colour name=\"red\"/>\n</wizard-signals>\n",
         true, "", false, "Error parsing file: \r" + libraryPath + "\rat line 4, position 21: \r", 4,
         "in:Earlier out:Earlier "},
        {"an attribute the schema refuses",
         "<wizard-signals>\n  <signal name=\"A\"\n          class=\"line-in\" volume=\"3\"/>\n</wizard-signals>\n",
         true, "", false, "Error parsing file: \r" + libraryPath + "\rat line 3, position 37: \r", 3, "in:Earlier out:Earlier "},
        {"another root", "<signals>\n  <signal name=\"A\" class=\"line-in\"/>\n</signals>\n", true, "", false,
         "Error parsing file: \r" + libraryPath + "\rat line 1, position 9: \r", 1, "in:Earlier out:Earlier "},
        {"valid", kValidLibrary, true, "", true, "", 0, "in:Podium mic in:Room codec out:Room codec out:Recorder "},
        {"valid and empty", "<wizard-signals></wizard-signals>", true, "", true, "", 0, ""},
    };
    // The file has to exist and be broken, here by an <oops> that is not closed. Without the file
    // this case would produce the "Error loading" message of the case before it.
    WriteWizardFile(fs::path(brokenSchemaFolder) / "sig-schema.xsd", "<xs:schema xmlns:xs=\"x\"><oops></xs:schema>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the parent takes the application-data folder along with any library of the
        // previous case, so a case without a data folder really starts without one. Nothing
        // happens if the path is already gone.
        fs::remove_all(Folders().AppData().parent_path());
        if (c.dataFolder) fs::create_directories(Folders().AppData());
        if (c.library && c.dataFolder) WriteWizardFile(LibraryPath(), c.library);
        // The override is held for one pass of the loop only. Being declared before the wizard, it
        // is destroyed after it, so it covers the whole read and ends before the next case.
        std::unique_ptr<ProgramFolderOverride> program;
        if (!c.programFolder.empty()) program = std::make_unique<ProgramFolderOverride>(c.programFolder);

        CProjectWizard wizard;
        AddEarlierUserTypes(wizard);
        // A starting text that is not empty tells a message left alone from one that was cleared.
        std::string message = "before";
        EXPECT_EQ(wizard.ReadUserDefinedSignals(message), c.result);
        if (c.messageStart.empty()) {
            EXPECT_EQ(message, "before");
        } else {
            // Only the beginning is compared, because the reason at the end is free text. The full
            // message is printed on failure, since the difference may lie behind the compared
            // part.
            EXPECT_EQ(message.substr(0, c.messageStart.size()), c.messageStart) << message;
            if (c.line > 0) {
                // This repeats the line check without the column, so a failure here means the
                // wrong line and not just another position within it.
                const std::string place = "\rat line " + std::to_string(c.line) + ", position ";
                EXPECT_NE(message.find(place), std::string::npos) << message;
                // A reason follows on a line of its own.
                const auto colon = message.find(": \r", message.find(place));
                ASSERT_NE(colon, std::string::npos) << message;
                // The separator ": \r" is three characters long, so a message longer than colon +
                // 3 has at least one character of reason behind it.
                EXPECT_GT(message.size(), colon + 3) << message;
            }
        }
        EXPECT_EQ(UserTypeNames(wizard), c.lists);
        // xmllint judges every library of the table as the reader does, once it stands in the namespace.
        if (c.library && c.dataFolder && c.programFolder.empty()) {
            // Cases with a program folder of their own are left out, because their refusal comes
            // from the schema there and says nothing about the library. The rest can be compared
            // directly: xmllint exits with 0 just where the reader is expected to return true.
            const fs::path checked = Folders().Root() / "checked.xml";
            WriteWizardFile(checked, InSchemaNamespace(c.library));
            const ProcessResult lint = XmllintAgainst("sig-schema.xsd", checked);
            EXPECT_EQ(lint.ExitStatus == 0, c.result) << lint.Output;
        }
    }
}

// The schema leaves the numbers to the reader: one it cannot use refuses the library with the line (where
// the element's start tag ends) and the attribute, and the types the wizard held stay, the earlier
// definitions of the file included.
TEST(UserSignalLibrary, AValueTheWizardCannotUseRefusesTheLibraryWhole) {
    fs::create_directories(Folders().AppData());
    const std::string library =
        "<?xml version=\"1.0\"?>\n"
        "<wizard-signals xmlns=\"urn:sig-schema.xdr\">\n"
        "  <signal name=\"Podium mic\" class=\"wired-mic\" input-gain=\"24\" sig=\"536870917\"/>\n"
        "  <signal name=\"Room codec\" class=\"codec\"\n"
        "          input-gain=\"loud\"/>\n"
        "</wizard-signals>\n";
    WriteWizardFile(LibraryPath(), library);
    CProjectWizard wizard;
    AddEarlierUserTypes(wizard);
    // The count is taken after the earlier types are in place, so the later comparison shows
    // whether the refused read left a code remapping behind.
    const int remapsBefore = wizard.SigRemapList.Count();
    std::string message;
    EXPECT_FALSE(wizard.ReadUserDefinedSignals(message));
    // The whole message is pinned here. It names the element and the attribute in place of a
    // position, unlike the messages for text the parser or the schema refuses.
    EXPECT_EQ(message, "Error parsing file: \r" + LibraryPath().string() +
                           "\rat line 5, element \"signal\", attribute \"input-gain\": \r\"loud\" is not a number.");
    EXPECT_EQ(UserTypeNames(wizard), "in:Earlier out:Earlier ");
    EXPECT_EQ(wizard.SigRemapList.Count(), remapsBefore);

    // The schema itself has nothing against it: the refusal is the reader's.
    const fs::path checked = Folders().Root() / "checked.xml";
    WriteWizardFile(checked, library);
    EXPECT_EQ(XmllintAgainst("sig-schema.xsd", checked).ExitStatus, 0);
}

// Without a namespace, in ours, or in the older "x-schema:" form: the library's elements are the schema's.
TEST(UserSignalLibrary, ReadsAlikeInEveryNamespaceItMayBeWrittenIn) {
    // The class words are in mixed and upper case on purpose of the check: both the reader and the
    // schema have to accept them. Neither element gives a code, so the reader hands out codes in
    // document order.
    const std::string body =
        "\n\t<signal name=\"Desk mic\" class=\"Wired-Mic\" phantom-power=\"true\"/>"
        "\n\t<signal name=\"Phone\" class=\"ANALOG-TELEPHONE\" input-gain=\"-100\" output-gain=\"20\"/>\n";
    const std::vector<std::string> roots = {
        "<wizard-signals>",
        "<wizard-signals xmlns=\"urn:sig-schema.xdr\">",
        "<wizard-signals xmlns=\"x-schema:" + InstalledWizardSchema("sig-schema.xsd").string() + "\">",
    };
    fs::create_directories(Folders().AppData());
    for (const std::string& root : roots) {
        SCOPED_TRACE(root);
        const std::string library = root + body + "</wizard-signals>";
        WriteWizardFile(LibraryPath(), library);
        CProjectWizard wizard;
        std::string message;
        // The look-ups below need the types to be present, so a failed read ends the test here.
        ASSERT_TRUE(wizard.ReadUserDefinedSignals(message)) << message;
        EXPECT_EQ(UserTypeNames(wizard), "in:Desk mic in:Phone out:Phone ");
        // The microphone gets the first counted code, 0x20009C41, and the telephone the next,
        // 0x20009C42. The telephone's input and output halves share that one code, with input-gain
        // going to the input (-100) and output-gain to the output (20). Each pass uses a new
        // wizard, so the codes start over.
        const auto& mic = wizard.UserDefinedInputList.Item(std::to_string(0x20009C41));
        EXPECT_TRUE(mic->PhantomPower);
        EXPECT_EQ(mic->SignalClass, 1);
        EXPECT_EQ(wizard.UserDefinedInputList.Item(std::to_string(0x20009C42))->Gain, -100);
        EXPECT_EQ(wizard.UserDefinedOutputList.Item(std::to_string(0x20009C42))->Gain, 20);

        const fs::path checked = Folders().Root() / "checked.xml";
        // The "x-schema:" declaration is replaced before the check, since xmllint matches elements
        // by the namespace the schema declares.
        WriteWizardFile(checked, InSchemaNamespace(library));
        const ProcessResult lint = XmllintAgainst("sig-schema.xsd", checked);
        EXPECT_EQ(lint.ExitStatus, 0) << lint.Output;
    }
}

// Hostile libraries are refused or read harmlessly, and never hang: the reader looks at what the path
// names before it reads a byte.
TEST(UserSignalLibrary, RefusesWhatIsNoFileAndWhatIsTooLarge) {
    fs::create_directories(Folders().AppData());
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a
    // reader that simply opened and read these paths would not return. The last file is
    // well-formed but holds 17 * 1,048,576 = 17,825,792 spaces. The lambdas capture nothing, which
    // lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a symlink to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"17 MiB", [](const fs::path& p) {
             WriteWizardFile(p, "<wizard-signals>" + std::string(17u << 20, ' ') + "</wizard-signals>");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path must be free before the next case, because mkfifo fails on an existing name.
        // For the symlink only the link is removed, not what it points to.
        fs::remove_all(LibraryPath());
        c.make(LibraryPath());
        CProjectWizard wizard;
        AddEarlierUserTypes(wizard);
        std::string message;
        EXPECT_FALSE(wizard.ReadUserDefinedSignals(message));
        EXPECT_EQ(message.rfind("Error parsing file: \r" + LibraryPath().string() + "\rat line 0, position 0: \r", 0),
                  0u)
            << message;
        EXPECT_EQ(UserTypeNames(wizard), "in:Earlier out:Earlier ");
    }
}

// Reading the definitions of a template: only "signal" elements with the caller's prefix, in any case,
// and only the seven class words, in any case.
TEST(UserSignalLibrary, TheDispatchByNameAndClassWord) {
    struct Case {
        const char* what;
        const char* prefix;
        const char* section;
        const char* names;
    };
    // In the first case D has an unknown class word, E has none, F is another element and G is a
    // comment; all four are skipped without an error. C is a codec and so is listed in both
    // directions. In the second case the element without the prefix is passed over.
    const Case cases[] = {
        {"class words in any case", "",
         "<wizard-signals><signal name=\"A\" class=\"LINE-IN\"/><signal name=\"B\" class=\"Line-Out\"/>"
         "<signal name=\"C\" class=\"Codec\"/><signal name=\"D\" class=\"loudspeaker\"/><signal name=\"E\"/>"
         "<other name=\"F\" class=\"line-in\"/><!-- G --><SIGNAL name=\"H\" class=\"wireless-mic\"/>"
         "</wizard-signals>",
         "in:A in:C in:H out:B out:C "},
        {"a template's prefix", "usersig:",
         "<usersig:wizard-signals xmlns:usersig=\"urn:sig-schema.xdr\">"
         "<usersig:signal name=\"A\" class=\"line-in\"/><usersig:SIGNAL name=\"B\" class=\"line-in\"/>"
         "<signal name=\"C\" class=\"line-in\"/></usersig:wizard-signals>",
         "in:A in:B "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::XmlDocument xml;
        ASSERT_TRUE(xml.loadXML(c.section)) << xml.parseError().reason;
        CProjectWizard wizard;
        CUserSignalsSerializer serializer;
        std::string message = "untouched";
        EXPECT_TRUE(serializer.ReadWizardSignals(xml.documentElement(), wizard, c.prefix, message));
        EXPECT_EQ(UserTypeNames(wizard), c.names);
        // Skipped elements are no failure, so the message must come back as it went in.
        EXPECT_EQ(message, "untouched");
    }
}

// The attributes are joined in the order of the map, so the expected texts pin their order as well
// as their values. An empty value still shows up, as in "group-name= ".
std::string SignalElementAttributes(const platform::XmlNode& element) {
    std::string text;
    const platform::XmlNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.length(); ++i) text += map.item(i).nodeName() + "=" + map.item(i).nodeValue() + " ";
    return text;
}

// What one user type writes into a template's section: its element, or nothing for a right channel and
// for the output half of a codec or telephone.
TEST(UserSignalLibrary, TheElementsAUserTypeWrites) {
    // This output type is the other half of the codec input below: both have the code 0x20009C43.
    // It is the source of output-gain=-6 in the codec's element, while the telephone, 0x20009C45,
    // has no partner in the list and gets no output-gain.
    CProjectWizard wizard;
    auto codecOut = std::make_shared<COutputSpec>();
    codecOut->sig = 0x20009C43;
    codecOut->SignalClass = 3;
    codecOut->Gain = -6;
    wizard.UserDefinedOutputList.Add(codecOut, std::to_string(codecOut->sig));

    const auto input = [](std::int32_t sig, std::int32_t cls, std::int16_t channel, bool mic, bool phantom) {
        auto spec = std::make_shared<CInputSpec>();
        spec->Name = "N";
        spec->sig = sig;
        spec->SignalClass = cls;
        spec->Channel = channel;
        spec->Gain = 12;
        spec->DefaultLabel = "L";
        spec->GroupName = "G";
        spec->CategoryName = "C";
        spec->Description = "D";
        spec->MicLevel = mic;
        spec->PhantomPower = phantom;
        return spec;
    };
    const std::string common = "name=N class=";
    const std::string texts = "default-label=L group-name=G category-name=C description=D ";
    struct Case {
        const char* what;
        std::shared_ptr<CInputSpec> in;
        std::shared_ptr<COutputSpec> out;
        std::string attributes;  // "" : nothing written
    };
    auto lineOut = std::make_shared<COutputSpec>();
    lineOut->Name = "N";
    lineOut->sig = 0x20009C44;
    lineOut->SignalClass = 4;
    lineOut->Gain = -3;
    auto rightOut = std::make_shared<COutputSpec>(*lineOut);
    rightOut->Channel = 2;
    // For a stereo pair the left channel writes the one element, with the stereo code: 0x60009C42
    // is 1610652738. Among these inputs only the wired mic carries level and phantom-power. Class
    // 4 becomes line-in for an input and line-out for an output.
    const Case cases[] = {
        {"wired mic", input(0x20009C41, 1, 0, true, false), nullptr,
         common + "wired-mic sig=536910913 " + texts + "input-gain=12 level=mic phantom-power=false "},
        {"stereo line input, left", input(0x60009C42, 4, 1, false, false), nullptr,
         common + "line-in sig=1610652738 " + texts + "input-gain=12 "},
        {"stereo line input, right", input(0x60009C42, 4, 2, false, false), nullptr, ""},
        {"codec", input(0x20009C43, 3, 0, false, false), nullptr,
         common + "codec sig=536910915 " + texts + "input-gain=12 output-gain=-6 "},
        {"telephone without its output type", input(0x20009C45, 5, 0, false, false), nullptr,
         common + "analog-telephone sig=536910917 " + texts + "input-gain=12 "},
        {"codec output", nullptr, codecOut, ""},
        {"line output", nullptr, lineOut, "name=N class=line-out sig=536910916 default-label= group-name= "
                                          "category-name= description= output-gain=-3 "},
        {"line output, right", nullptr, rightOut, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::XmlDocument xml;
        const platform::XmlNode section =
            xml.createNode(platform::XmlNodeType::Element, "usersig:wizard-signals", "urn:sig-schema.xdr");
        xml.appendChild(section);
        CUserSignalsSerializer serializer;
        if (c.in) {
            // The result is true even when nothing is written, as for a right channel, so it
            // cannot be used to tell whether an element was added.
            EXPECT_TRUE(serializer.SaveUserInputToXML(xml, section, *c.in, wizard));
        }
        if (c.out) {
            EXPECT_TRUE(serializer.SaveUserOutputToXML(xml, section, *c.out, wizard));
        }
        if (c.attributes.empty()) {
            // Not even the line break and indentation may be left behind when no element is
            // written.
            EXPECT_FALSE(section.hasChildNodes());
            continue;
        }
        // An element arrives with a text node for the line break and indentation in front of it,
        // which makes two children. The checks below rely on that order.
        ASSERT_EQ(section.childNodes().length(), 2);
        EXPECT_EQ(section.firstChild().nodeValue(), "\r\n\t\t");
        const platform::XmlNode element = section.lastChild();
        EXPECT_EQ(element.nodeName(), "usersig:signal");
        EXPECT_EQ(element.namespaceURI(), "urn:sig-schema.xdr");
        EXPECT_EQ(SignalElementAttributes(element), c.attributes);
    }
}

}  // namespace
}  // namespace mwtest
