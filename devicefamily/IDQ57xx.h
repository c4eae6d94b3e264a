#pragma once
// The device-family engine of the six-model line: the codecs of its command language, the command of every
// attribute, its query, the reading of every reply line into device values, and the members these rely on
// (the signal list and its selections, the resets of the metering attributes, the macro listing, the error
// hold-off timer).
//
// A model document derives from IDocument, IAttributeStore, IDevice and this class. Its creation calls
// Create(this) right after the document base, then AddSignal for each row of its signal table, then creates
// its attribute store, whose CreateAttributes calls this class's (the settings table is built from the
// finished list), and resets its attributes with data transmission blocked, which ends in LoadDefaults with
// the model's file name. It answers Model() and MinLengthOfPBusMatrixCommand() and forwards its device hooks
// here: SendAttribute, QueryAttribute and HandleMessage have the device base's signatures, so the model's one
// override of each answers for both interfaces and calls the IDQ57xx member; CreateAttributes likewise for
// the attribute store's.
//
// HandleMessage is the one member that catches: a reply that cannot be read is dropped (see
// CDQReplyParser.h).
//
// Every command leaves through SendToDevice, which makes sure a command is one device line whatever the
// attribute held (a CR, LF or NUL in a label or a command text would otherwise end the line and start
// another, possibly addressed to another device).
//
// The engine keeps no state of its own beyond the signal list, the timer, the infrared-remote macro being
// listed, the segmented-download flag and the transfers' counters and settings snapshot: values live in the
// owner's attribute store. SendAttribute, the codecs and the parsers catch
// nothing; a value that cannot be converted raises VBError with the key in its description, and each caller
// decides what that means for it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "comm/IDQ57xxLine.h"
#include "devicefamily/DQ57xxModel.h"
#include "devicefamily/DQListedItem.h"
#include "devicefamily/DQ57xxSignalSelection.h"
#include "framework/CSignals.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class CatalogueList;
class CDataSource;
class IAttributeStore;
class IDevice;
class IDocument;

namespace platform {
class Timer;
}

namespace dq57xx {
struct ChannelSetting;
enum class Encoding;
} // namespace dq57xx

class IDQ57xx : public IDQ57xxLine {
public:
    // The class name the family's log lines carry, and the two flags of a plain send.
    static constexpr const char* kLogClass = "CDQxxxx";
    static constexpr bool kKeepQueued = false;
    static constexpr bool kWaitForAck = true;

    IDQ57xx();
    ~IDQ57xx() override;
    IDQ57xx(const IDQ57xx&) = delete;
    IDQ57xx& operator=(const IDQ57xx&) = delete;

    // --- The model's answers, life cycle and the metering resets ---
    // The longest value text of an all-sources matrix column without the "P" sub-mix rows; each model
    // answers its own constant, the engine alone 0.
    virtual std::int16_t MinLengthOfPBusMatrixCommand();
    // Which of the six models the owner is; the one fact of the settings table that its signal list does not
    // give. The engine alone is no model and raises.
    virtual DQ57xxModel Model();

    // Binds the engine to its model document and makes the error hold-off timer "X" + the owner's key
    // (5,000 ms, disabled) on the application's control host; without an application there is no timer.
    void Create(IDocument* owner) { IDQ57xx_Create(owner); }
    // Removes the timer from the control host and drops the owner.
    void Destroy() { IDQ57xx_Destroy(); }
    // Empty without an application, before Create and after Destroy.
    platform::Timer* ErrorTimer() const { return mErrorTimer.get(); }

    // Level and activity of every input, output and reference, and the gate levels, room gain, AGC gain and
    // echo-canceller state of every microphone input.
    void ResetLevelsAttributes();
    void ResetGatesAttributes();
    void ResetCameraGatesAttributes();

    // --- Codecs: one channel of an all-channel list is one character ---
    // The first character's code (unsigned) minus 132; "" gives -132. Always -132 to 123.
    static std::int16_t CharToInteger(const std::string& text);
    // The character whose code is value + 132, clamped to 0 to 255.
    static std::string IntegerToChar(std::int16_t value);
    // True exactly for "1".
    static bool CharToBoolean(const std::string& text);
    static std::string BooleanToChar(bool value);

    // --- Field parsers. Each assigns its out-arguments only when the text has the expected beginning ---
    // "Matrix" + input + output + property, as crosspoint keys are built: "MatrixWB3WM1Gain" gives "WB3",
    // "WM1" and "Gain". Never fails.
    static void ParseMatrixFieldName(const std::string& key, std::string& input, std::string& output,
                                     std::string& property);
    // "MGAIN"/"MMUTE"/"MGATE" + input + "," + output + "," + value. A line that ends before the second
    // comma raises VBError 5 and leaves the out-arguments as they were.
    static void ParseMatrixCommand(const std::string& line, std::string& input, std::string& output,
                                   std::string& value);
    // "LABEL" + name + "," + label; the label keeps any further commas. Never fails.
    static void ParseLabelCommand(const std::string& line, std::string& name, std::string& label);
    // The two comma-closed fields after a matrix word or after "LIN", and the rest. Fails as
    // ParseMatrixCommand does.
    static void ParseTwoParameterCommand(const std::string& line, std::string& first, std::string& second,
                                         std::string& rest);

    // --- Members that the transfers, presets, device operations and the command catalogue bring are declared
    // in their places ---

    // --- The command catalogue and the readable renderings ---
    // Each builder appends its branches to tree after what it holds, built afresh from the signal list and
    // the current labels; an engine without an owner store appends nothing. They catch nothing.
    // The settings of inputs, outputs, references, automixer and telephone, then the leaf "Broadcast...".
    void AppendCommandTree(CatalogueList& tree);
    // "Matrix": every crosspoint's gain and mute.
    void AppendMatrixTree(CatalogueList& tree);
    // "Preset" and "PresetQ", each with "Factory" (0 to 15) and "User" (16 to 47).
    void AppendPresetTree(CatalogueList& tree);
    // "Macro": macros 0 to 255.
    void AppendMacroTree(CatalogueList& tree);
    // The logic-output conditions: "Input", "Output" and, where the model has it, "Telephone".
    void AppendLogicOutTree(CatalogueList& tree);

    // A stored device command as a sentence naming channels, macros and presets by their labels; the empty
    // text for a command it does not know and for any failure on the way (the views then show the command).
    std::string GetReadableCommand(const std::string& command);
    // A logic-output expression as a sentence; an expression without a keyword comes back unchanged, a
    // malformed one carries "SYNTAX ERROR". Never raises for the expression's sake.
    std::string GetReadableCommandLogicOut(const std::string& expression);
    // The captions on the path to the first entry of tree whose command is command, each after the prefix
    // and a blank; False (result untouched) when none has it. Kept for the interface; nothing calls it.
    bool GetReadableCommandOld(CatalogueList& tree, const std::string& command, std::string prefix,
                               std::string& result);

    // --- Device operations, presets and macros: online the device command, offline the same work on the
    // document (IDQ57xxOperations.cpp, IDQ57xxPresets.cpp) ---
    void SendLevelData();
    void InitPreset(std::int16_t preset);
    void ListPreset(std::int16_t preset);
    void SelectPreset(std::int16_t preset) override;
    void StorePreset(std::int16_t preset);
    void SetPowerOnPreset(std::int16_t preset);
    void KillPreset(std::int16_t preset);
    void AppendPreset(std::int16_t preset, const std::string& line);
    // Replays the preset into the compare values and shows the compare results; nothing for an empty preset.
    void ComparePreset(std::int16_t preset);
    // Empties the stored contents of the macro and asks the device to list them.
    void ListMacro(std::int16_t macro);
    void ExecuteMacro(std::int16_t macro);
    void InitMacro(std::int16_t macro);
    // Appends one listed line to "Macro" + n + "Contents" (its compare value in compare mode); the empty line
    // ends the listing and tells the device chain "MacroUpdated".
    void AppendMacro(std::int16_t macro, const std::string& line);
    void WriteMacro(std::int16_t macro);
    // Empties every macro in the store and asks for the one-piece dump "DUMP*".
    void GetContents();
    void GetLogicInputState();
    void GetLogicOutputState();
    // The user's clears, document and device; they mark the document changed when they changed a saved
    // attribute. ClearAllMacrosInDataStore, the download's own reset, is declared with the transfer.
    void ClearAllLogicInputPins();
    void ClearAllLogicOutputPins();
    void ClearAllMacros();
    // Erases the device's non-volatile memory after the user said Yes (No is the default button).
    void InitNV();
    // Prints the device's report through the print prompt, without preset contents, by the report printer
    // the program registered with the factory; nothing (a level-8 line) without one.
    void PrintReport();

    // --- Stored settings replayed into the document and put back (the upload's presets, the report's preset
    // sections). Save first; each replay through the reply handling records what it changes as it was before
    // the first replay that changed it; the restore replays the saved text (recorded too), then puts back
    // every recorded value, device value and compare value and the changed flag, so no preset's value
    // outlives the work, whatever the text leaves out. Restoring without a save does nothing ---
    void SaveLiveSettings();
    void ReplayStoredSettings(const std::string& contents);
    void RestoreLiveSettings();
    bool LiveSettingsSaved() const { return mLiveSettingsSaved; }

private:
    void ReplayRecorded(const std::string& text);
    // Runs the work and records every attribute it changed that no earlier work changed.
    void Recorded(const std::function<void()>& work);

public:

    // --- The model defaults ---
    // Reads the attribute-store block of <program folder>/defaults/<fileName> into the owner's attributes,
    // saved or not. A missing file or folder shows "File Not Found" and gives False, as does any other failure
    // to open it (without a message); nothing changes then. True once the file was read.
    bool LoadDefaults(const std::string& fileName);

    // --- The settings transfer: the steps of the device base's command sequences and their stages ---
    // A reduced one-piece download without checks; nothing calls it.
    bool DownloadSettings(const std::string& address, const std::string& reply, const std::string& extra,
                          const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty);
    // The settings walk: from the step's position on, the first attribute that gives a command is sent and
    // the result is True; False past the end of the list. flags: attribute flag bits to leave out.
    bool UploadSettings(const std::string& address, const std::string& reply, const std::string& extra,
                        const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty,
                        std::int32_t flags);
    // The three streams of the upload (IDQ57xxStreams.cpp), one command (or one macro) per call: True when
    // something went out, or the opening or closing command was due; False, in a call that sends nothing,
    // once the stream is complete. The macro and logic streams take the family's ordinary commands on
    // firmware without the fast forms. A value that cannot be converted costs its attribute alone.
    bool UploadLabels(const std::string& address, const std::string& reply, const std::string& extra,
                      const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty, std::int32_t flags);
    bool UploadMacros(const std::string& address, const std::string& reply, const std::string& extra,
                      const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty, std::int32_t flags);
    bool UploadLogic(const std::string& address, const std::string& reply, const std::string& extra,
                     const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty, std::int32_t flags);

    // --- Signals ---
    // The model's channels in the order it added them; empty until the model fills it.
    CSignals& SignalList();
    // CSignals.Signals on the engine's list: every signal with all bits of the mask, in list order; with mask 0
    // and no group the list itself.
    std::shared_ptr<CSignals::SignalCollection> Signals(std::int32_t mask, const std::string& groups = {});
    // Appends one signal; a repeated name raises.
    void AddSignal(const std::string& name, const std::string& title, const std::string& group,
                   std::int32_t kind);
    // One of the fixed selections of the command language, in list order, without the channels passOver
    // names (dq57xx::PassOver bits). groups: the bus letters of sub-mix inputs and bus slots, CR-separated.
    std::vector<CSignals::SignalRef> SelectSignals(SignalSelection selection, const std::string& groups = {},
                                                   unsigned passOver = dq57xx::kPassOverNone);

    // --- The settings table ---
    // Adds the whole settings table for the finished signal list to the owner's store; nothing without a
    // store. A model's own CreateAttributes calls this one and then adds what only it has.
    virtual void CreateAttributes();

    // --- Views of the owner's attributes. Reads without a store give False, "" or 0; writes take the path of
    // a user's edit (SetControlValue), so an online device gets the setting ---
    bool DSPLoadEnable();
    void SetDSPLoadEnable(bool value);
    std::string BaudSetting();
    void SetBaudSetting(const std::string& value);
    std::int16_t FlowSetting();
    void SetFlowSetting(std::int16_t value);
    // The engine's own flag: whether the settings download takes the segmented form. The device chain sets
    // it before every download.
    bool SupportsSegmentedDownload() const override { return mSupportsSegmentedDownload; }
    void SetSupportsSegmentedDownload(bool value) override { mSupportsSegmentedDownload = value; }

    // --- Replies, commands and queries ---
    // Stores one reply line of the device, or one line of a stored settings text, as device values. A line
    // that cannot be read is dropped silently, keeping what it stored before the failure.
    virtual void HandleMessage(const std::string& address, const std::string& line);
    // The command of one attribute, handed to the device base. value: the new value, or Null (or Empty, as
    // the device base passes it) for the value in the store. flag is accepted and never read. True when the
    // last command the key caused was transmitted or queued; False when the store blocks device updates
    // (the value came from the device), when the key has no command, or when the device base sent nothing.
    virtual bool SendAttribute(const std::string& key, const vb::Variant& value, bool flag);
    // Sends the query of the key's setting ("?" as parameter), or lists a macro's contents. True for every
    // key it knows, whatever the device base did with the query, and for every key while the device is
    // offline or the store records a value from the device; False for a key without a query.
    virtual bool QueryAttribute(const std::string& key, bool flag);
    // The infrared-remote macro last requested while the device's remote macros are read again; 0 otherwise.
    std::int16_t IRListMacro() const { return mIRListMacro; }
    void SetIRListMacro(std::int16_t macro) { mIRListMacro = macro; }

    // DownloadAttributes, UploadAttributes, RestoreSettingsFromString and SaveSettingsToString come with the
    // transfers: they have the device base's names and signatures, so a model's one override of each will
    // serve both interfaces, as SendAttribute does.

    // --- The other operations of the device (IDQ57xxOperations.cpp) ---
    // Dial and Flash: False without a telephone input or when the device base sent nothing.
    bool Dial(const std::string& number);
    bool Flash();
    void ClearMatrix();
    // The device has joined its chain (or was loaded into it): the first other family device holding the
    // chain's bus reference sets it to 0 and back, so every device hears who holds it.
    void UpdateDQBusRefNewDevice() override;
    // The device leaves its chain: when it holds the reference it sets it to 0.
    void UpdateDQBusRefDeletedDevice() override;

protected:
    virtual void IDQ57xx_Create(IDocument* owner);
    virtual void IDQ57xx_Destroy();

    // The owner seen through its interfaces; nullptr before Create, after Destroy, and for an owner that
    // lacks the interface.
    IDocument* OwnerDocument() const { return mOwner; }
    IDevice* OwnerDevice() const { return mDevice; }
    IAttributeStore* OwnerAttributes() const { return mStore; }

    // The one way a command leaves the engine: CR, LF and NUL in the command and the parameter become
    // blanks, so that the device base writes exactly one line. False without a device.
    bool SendToDevice(const std::string& command, const std::string& parameter, bool keepQueued,
                      bool waitForAck);
    // IDevice.Send with the finished texts. A test document records the calls here.
    virtual bool PassToDevice(const std::string& command, const std::string& parameter, bool keepQueued,
                              bool waitForAck);

    // The hold-off timer's tick: the next DSP-load error shows its box again.
    virtual void mErrorTimer_Timer();

private:
    // --- The families of SendAttribute; each returns the result of its last SendToDevice ---
    bool SendInputAttribute(const std::string& key, const vb::Variant& value);
    bool SendOutputAttribute(const std::string& key, const vb::Variant& value);
    bool SendSubMixAttribute(const std::string& key, const vb::Variant& value);
    bool SendBusAttribute(const std::string& key, const vb::Variant& value);
    bool SendLinkAttribute(const std::string& key, const vb::Variant& value);
    bool SendMatrixAttribute(const std::string& key, const vb::Variant& value);
    bool SendDeviceAttribute(const std::string& key, const vb::Variant& value);

    // One channel setting of an input or output: the single channel, or with the title "*" the list.
    bool SendChannelSetting(const std::string& key, const std::string& prefix, const std::string& title,
                            const dq57xx::ChannelSetting& row, const std::string& command,
                            const vb::Variant& value);
    // One character per signal: the stored value of before + title + after in that encoding.
    std::string ListParameter(const std::vector<CSignals::SignalRef>& channels, const std::string& before,
                              const std::string& after, dq57xx::Encoding encoding);
    std::string ListParameter(const std::vector<std::string>& titles, const std::string& before,
                              const std::string& after, dq57xx::Encoding encoding);

    // One filter band field of an input or output: prefix "Input" or "Output", word "PEQI" or "PEQO".
    bool SendFilterAttribute(const std::string& key, const std::string& prefix, const std::string& word,
                             const std::string& title, std::int16_t band, const std::string& field,
                             const vb::Variant& value);
    // The parameter of a whole band: type, frequency, bandwidth, gain and slope as text, then the enable
    // flag.
    std::string BandParameter(const std::string& bandKey);

    // Matrix columns and rows: the titles whose crosspoints the list carries, walked as the reply parser
    // walks them (DQMatrixWalk.h).
    std::vector<std::string> MatrixColumnTitles(const std::string& output, const std::string& property);
    std::vector<std::string> MatrixRowTitles(const std::string& input, const std::string& property);

    // The numbered device-wide keys.
    bool SendAutoMixerAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                const vb::Variant& value);
    bool SendReferenceAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                const vb::Variant& value);
    bool SendScreenSaverAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                  const vb::Variant& value);
    bool SendLockAttribute(const std::string& key, const std::string& word, const std::string& passwordKey,
                           const vb::Variant& value);
    bool SendPasswordAttribute(const std::string& key, const std::string& word, const std::string& lockKey,
                               const vb::Variant& value);
    bool SendLogicAttribute(const std::string& key, const std::string& name, std::int16_t number,
                            const std::string& rest, const vb::Variant& value);
    bool SendLogicGroupAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                 const vb::Variant& value);
    bool SendPresetAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                             const vb::Variant& value);
    bool SendMacroAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                            const vb::Variant& value);

    // The stored value of a key, Empty without a store.
    vb::Variant StoredValue(const std::string& key);

    // The reply parser reads through the owner and sends the listing requests of the infrared-remote walk.
    friend class CDQReplyParser;
    friend class CDQPresetCompare; // reads stored presets with the reply parser

    IDocument* mOwner = nullptr;
    IDevice* mDevice = nullptr;
    IAttributeStore* mStore = nullptr;
    bool mSupportsSegmentedDownload = false;
    std::unique_ptr<CSignals> mSignals;
    std::shared_ptr<platform::Timer> mErrorTimer;
    std::string mErrorTimerName;
    vb::Event<>::Scoped mErrorTimerTick;
    std::int16_t mIRListMacro = 0;

    // --- Device error replies (IDQ57xxErrors.cpp; the revert in DQRevert.cpp) ---
public:
    // The device refused failedCommand (command text and parameter, as sent) with reply ("ERROR#" and a
    // number). Shows the error's message, titled with the device's name and address, holds back repeats of
    // the DSP-load error while the hold-off timer runs, offers to ungate an input (50), steps the re-reading
    // of the infrared-remote macros (70), clears the bus reference (93); then, whatever the number, puts
    // every attribute the command was to change back to its device value. A reply that is no "ERROR#" only
    // puts the attributes back.
    //
    // Catches nothing: an error number that cannot be read ends it before any box, a channel that cannot be
    // read ends it where it stands; both leave as VBError. The texts are copied before a box opens, since
    // the box runs the event loop and lines of the device are handled meanwhile.
    virtual void HandleError(const std::string& address, const std::string& failedCommand,
                             const std::string& reply);

protected:
    // IDevice.RevertValue: the attribute goes back to its last device value, and nothing is sent. A test
    // document records the keys here.
    virtual void RevertToDevice(const std::string& key);

private:
    // The message of an error with an entry, and its further action.
    void ShowDeviceError(std::int16_t number, const std::string& title, const std::string& failedCommand);
    // Error 70: the next macro of the re-reading, or its end.
    void StepRemoteMacroListing();
    void NotifyMacroUpdated();

    friend class CDQRevert;

    // --- The settings transfer: the download of all settings, the settings walk and the settings text,
    // presets and macros, the clearing of logic pins and macros (IDQ57xxDownload.cpp, IDQ57xxSettingsWalk.cpp,
    // IDQ57xxPresets.cpp, IDQ57xxClear.cpp) ---
public:
    // The counters the download and the upload keep between steps. 16-bit, as the step arithmetic of the
    // download (its rewinds and its final total) is worked out in them.
    struct TransferState {
        std::int16_t TotalReported = 0;
        std::int16_t Received = 0;
        std::int16_t SettingsReported = 0;
        std::int16_t LabelsReported = 0;
        std::int16_t PresetLinesReported = 0;
        std::int16_t MacroLinesReported = 0;
        std::int16_t PresetNumber = -1;
        std::int16_t PresetIndex = 0;
        std::int16_t MacroNumber = -1;
        std::int16_t MacroIndex = 0;
        std::int16_t Retries = 0;
        bool AnnounceItem = false;
        std::int16_t StandardReported = 0;
        // The lines of the segments that came whole, the download's received total.
        std::int16_t Accepted = 0;
        // The upload's: its units (4 and one per stored user preset) and those done, and the locks and
        // passwords the document held before the upload opened the locks.
        std::int32_t UploadUnits = 0;
        std::int32_t UnitsDone = 0;
        int LockAsks = 0;  // the lock phase's questions so far
        bool SavedNVLock = false;
        std::string SavedNVPassword;
        bool SavedFrontLock = false;
        std::string SavedFrontPassword;
        // The outputs' global mute the device has live while the upload writes the presets (asked of the
        // device before the first preset), and the one of the preset being written. The device's echoes of
        // the mute sent around a preset's store reach the document too, so the upload keeps the document's
        // own attribute as it found it and puts it back at its end.
        bool LiveGlobalMute = false;
        bool PresetGlobalMute = false;
        bool GlobalMuteSent = false;
        vb::Variant DocumentGlobalMute;
        vb::Variant DocumentGlobalMuteFromDevice;
    };
    const TransferState& Transfer() const { return mTransfer; }
    // What a line of the device reads as: one text naming the device settings it sets (settings: the keys of
    // the device's own attributes; labels: the label's key), or, for a listed preset's or macro's command,
    // the keys it sets or its word; empty for a line that reads as none of its kind (another word, a report,
    // a spoilt line, a list cut short), which counts for nothing in a segment.
    enum class LineKind : std::uint8_t { Setting, Label, Command };
    std::string ReadingOfLine(const std::string& line, LineKind kind);

    // One step of the device base's "DownloadAttributes" sequence: the segmented or the one-piece form.
    // Same names and signature as the device base's hook, so a model's one override serves both.
    virtual bool DownloadAttributes(const std::string& address, const std::string& reply, const std::string& extra,
                                    const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty);
    // One step of the device base's "UploadAttributes" sequence (IDQ57xxUpload.cpp); the phase is the
    // device's CommandSequencePhase. Same names and signature as the device base's hook.
    virtual bool UploadAttributes(const std::string& address, const std::string& reply, const std::string& extra,
                                  const std::string& name, std::int32_t& step, bool cancel, bool queueEmpty);
    // The settings a preset keeps, as command lines each ended by a carriage return; the diversion of the
    // device's output is off again on every way out.
    virtual std::string SaveSettingsToString();
    // Replays the text through the device's reply handling; always True.
    virtual bool RestoreSettingsFromString(const std::string& text);

    // The download's own reset of every macro, in the document alone; in compare mode the compare values.
    void ClearAllMacrosInDataStore() override;
    // A segment's request that went again counts as one of the segment's repeats.
    void RequestResent(const std::string& command) override;

protected:
    // Opens the compare results of the device with the two sides' names; a test document records it.
    virtual void ShowCompareResults(const std::string& localName, const std::string& remoteName);
    // The modal password box over the main window: "Ok" with the typed password, "Cancel", or any other
    // result the box gave.
    virtual std::string AskPassword(const std::string& caption, const std::string& prompt, std::string& password);

private:
    // The phases of the segmented download, each entered by its request:
    //
    //   Total --"DUMPN*?"--> Settings --"DUMPS"--> Labels --"DUMPL"--> Presets --"PRESETI" i--> Macros
    //     ("MACROI" i) --> End (False)        each of Settings .. Macros repeats itself on a shortfall;
    //                                         cancel ends any phase.
    enum class DownloadPhase : std::uint8_t { Total, Settings, Labels, Presets, Macros, End };

    bool SegmentedDownloadAttributes(const std::string& reply, std::int32_t& step, bool cancel);
    bool StandardDownloadAttributes(const std::string& reply, std::int32_t& step, bool cancel);
    // One function per reply word of the segmented form.
    bool OnDumpTotal(const std::string& total, std::int32_t& step);   // "DUMPN*" and the total
    bool OnDumpCount(std::int16_t count, std::int32_t& step);         // "DUMPN": settings or labels
    bool OnSettingsEnd(std::int32_t& step);                           // "DUMPS"
    bool OnLabelsEnd(std::int32_t& step);                             // "DUMPL"
    bool OnItemCount(std::int16_t count, std::int32_t& step, bool macro);  // "PRESETN", "MACRON"
    bool OnPresetLine(const std::string& line, std::int16_t number, std::int32_t step);  // "PRESETL"
    bool OnPresetEnd(std::int32_t& step);                                                // "PRESETI"
    bool OnMacroLine(const std::string& line, std::int16_t number, std::int32_t step);   // "MACROL"
    bool OnMacroEnd(std::int32_t& step);                                                 // "MACROI"
    bool CountLine(const std::string& line, std::int32_t step);                          // any other line

    // The phases of the upload, named in the device's CommandSequencePhase ("PrepareToUpload3",
    // "WritePreset17"); one function each, the reporting switches 0 to 3 sharing one. "at once" runs the next
    // phase in the same call.
    //
    //   Running -> PrepareToUpload0 -(at once)-> 1 --"BLAUTO0"--> 2 --"GATEEN0"--> 3 --"CGATEEN0"--> 4
    //     (2 and 3 pass at once without a numbered mic input)
    //   4 --"SWVER?"; the version, the P-bus question, the settings snapshot--> 5 (at once)
    //   5 --"NVLOCK?"; unlock, asking for the password where needed--> 6 (front-panel password) or 7
    //   6 --"FPLOCK?"; unlock--> 7 --"NVAUTOW0"--> WritePreset16
    //   WritePreset n (preset n loaded, its settings walk) --> SavePreset n --"PRESETW" n--> WritePreset n+1
    //     (a preset without contents passes at once) ... WritePreset47 --> WriteSettings48 (snapshot back)
    //   WriteSettings48 --> WriteLabels --> WriteMacros --> WriteLogic --> FinishUpload
    //   FinishUpload --"NVAUTOW1"--> [--"NVLOCK1"] [--"FPLOCK1"] --> end (False)
    //
    // Any phase ends on the device going offline, a cancel, or the status window's cancel.
    struct UploadCall {
        std::string Address, Reply, Extra, Name;
        std::int32_t& Step;
        bool Cancel;
        bool QueueEmpty;
    };
    enum class UploadFlow : std::uint8_t {
        Stop,          // the result False
        GoOn,          // the result True
        Again,         // a phase was entered at once: its first call gives the result
        AgainThenGoOn, // the same, with the result True whatever it gives
    };
    UploadFlow UploadPhase(UploadCall& call);
    UploadFlow UploadPrepare(UploadCall& call, std::int16_t number);
    UploadFlow UploadVersion(UploadCall& call);
    UploadFlow UploadNVLock(UploadCall& call);
    UploadFlow UploadFrontLock(UploadCall& call);
    UploadFlow AskLockAgain(const UploadCall& call, const char* lock, const char* word);
    UploadFlow UploadAutoWritesOff(UploadCall& call);
    UploadFlow UploadWritePreset(UploadCall& call, std::int16_t preset);
    UploadFlow UploadSavePreset(UploadCall& call, std::int16_t preset);
    UploadFlow UploadWriteSettings(UploadCall& call);
    UploadFlow UploadStream(UploadCall& call, const std::string& phase);
    UploadFlow UploadFinish(UploadCall& call);
    // The first call of an upload: its units, the first progress count, the saved front-panel values reset.
    void StartUpload(UploadCall& call);
    // The upload ends on a cancel, a lost device or a refusal: the document's own settings back where a
    // preset was loaded, and, on a cancel from the progress window, the automatic writes and locks back.
    void EndUploadEarly(const std::string& letters, bool cancel);
    void PutBackDocumentGlobalMute();
    void TakeLiveGlobalMute(bool live);
    void RestoreLocks();
    void CloseLock(const std::string& lockKey);
    UploadFlow EnterUploadPhase(UploadCall& call, const std::string& phase);
    UploadFlow FinishUploadUnit(UploadCall& call, const std::string& phase);
    void UploadProgress(std::int32_t step);
    // The password box for a lock phase; False when the user cancelled (the document then goes offline).
    bool UploadPassword(const std::string& caption, const std::string& prompt, const std::string& passwordKey);
    void ToggleLock(const std::string& lockKey);
    std::int32_t UploadAttributeCount();
    // "AutoscanStatus" of the first call of a stream: "Uploading " + model + " at " + address + " on " + chain.
    void UploadStatus();
    // The start every stream shares: the phase's first call shows the status and sends the opening command
    // (none when opening is null), and a call while the queue is still busy counts for nothing. The list to
    // walk, or null with result the call's answer.
    const CDataSource* StartStream(std::int32_t& step, bool cancel, bool queueEmpty, const char* opening,
                                   bool& result);
    // Sends a key's command through SendAttribute; a value that cannot be converted costs that key alone.
    bool SendStreamAttribute(const std::string& key, const std::string& procedure);
    // The end: the total check, or (broken) a count that answered no request.
    bool OnDownloadEnd(std::int32_t step, bool broken);
    // A download that cannot be whole ends here: the chain must not take the device for read. False.
    bool EndDownloadShort();
    // The request that waited was given up (the user's Ignore): its segment is missing, and the download goes
    // on with the next one.
    bool OnRequestGivenUp(std::int32_t& step);
    // A segment's count came (again, on a repeat or when the device started over): the step goes back to
    // where the first count stood.
    bool RestartCount(std::int32_t& step);
    // How a segment ended: whole (its count came, and at least that many distinct lines of it over its
    // repeats), asked for again (the step put back to where its request went), or short after its repeats
    // (the message shown).
    enum class SegmentEnd : std::uint8_t { Whole, Repeat, Short };
    SegmentEnd EndOfSegment(std::int16_t reported, std::int32_t& step, const std::string& logLine,
                            const std::string& shortfall, bool ordered = true);
    // The end of the settings or the labels segment: whole, the next one is asked for; short, the same one
    // again, until its repeats are used up and the download ends short.
    bool EndSegment(std::int16_t reported, std::int32_t& step, const char* title, const char* noun,
                    DownloadPhase phase, DownloadPhase next);
    // Sends the phase's request and notes the step it went at, where a repeat starts again; a request for
    // another segment than the running one starts its count afresh.
    void RequestSegment(DownloadPhase phase, std::int32_t step);
    // One line of the running segment (or of the one-piece dump); lines that came before are not counted again.
    void CountDistinct(const std::string& line);
    void ForgetDistinct();
    // The lines of one preset or macro: the first line of each pass empties the item in the document, so the
    // reply parser builds it from that pass alone, and the pass's end gives it every line its passes
    // gathered, in the device's order, where a repeat brought what an earlier pass lost.
    void StartListRun(const std::string& word, std::int16_t number);
    void FinishListRun();
    // Whether the gathered lines of the item (of every item: an empty word) are in an order the passes
    // leave no doubt of.
    bool ItemsOrdered(const std::string& word, std::int16_t number) const;
    static std::string ItemKey(const std::string& word, std::int16_t number);
    void DownloadNotify(const std::string& name, const vb::Variant& value);
    void DownloadLog(const std::string& text);
    void ShowSyncError(const std::string& first, std::int32_t reported, std::int32_t received,
                       const std::string& advice);
    std::string DownloadName() const;
    void EmptyUserPresets();
    void SendRequest(const std::string& command);
    // Resets one attribute to its default directly; True when it changed. In compare mode the compare value.
    bool ResetToDefault(const std::string& key, bool compare, bool& changedSaved);
    // The walk's decision for one attribute: the key to send, or empty to leave it out.
    std::string WalkKey(const std::string& name, const vb::Variant& value, bool diverted);
    std::string WalkInputKey(const std::string& name);
    std::string WalkOutputKey(const std::string& name);
    std::string WalkMatrixKey(const std::string& name);
    void ReplayLocally(const std::string& text);
    void NotifyViews(const std::string& hint, std::int16_t preset);

    TransferState mTransfer;
    DownloadPhase mDownloadPhase = DownloadPhase::Total;
    // The running segment (its phase, and the index of a preset or macro): its count came; the distinct lines
    // of it over its repeats, a preset's or macro's gathered by item; the step at which its request went.
    // A request, its repeat or a re-send by the device base, and a count line, make the device list an item
    // again: its next line starts a new pass.
    std::int16_t mSegmentIndex = 0;
    bool mCountSeen = false;
    // The readings counted (each with the line that brought it), and which of them holds each setting. A
    // setting the segment brought with two values is known by neither: both come out of the count, and the
    // line that differed is left out, until a pass brings the setting again.
    std::unordered_map<std::string, std::string> mSegmentLines;
    std::unordered_map<std::string, std::string> mSegmentSettings;
    bool TakeSettingOnce(const std::string& reading, const std::string& line);
    // What the running pass of the segment brought already: a line that brings nothing new is no sign that
    // the device is still answering the request (chatter, a report repeated).
    std::unordered_set<std::string> mPassLines;
    // The preset or macro the running pass lists (-1 before its first line): a line of another number in the
    // same pass was spoilt on the way.
    std::int16_t mPassItemNumber = -1;
    // The item the segment lists, once a pass brought two of its lines: a repeat's first line, spoilt into
    // another number, must not make the real lines of the pass look spoilt.
    std::int16_t mSegmentItemNumber = -1;
    // The line the step just found spoilt (an item's line of another number, a label cut before its comma):
    // the reply parser, which reads it next, leaves it out.
    std::string mSpoiltLine;
    bool SpoiltOnTheWay(const std::string& word, std::int16_t number, const std::string& reply, bool segmented);
    std::map<std::string, DQListedItem> mItemLines;
    std::int32_t mDistinctLines = 0;
    bool mNewPass = false;
    std::int32_t mSegmentStep = 0;
    std::string mSegmentRequest;
    std::string mTransferProcedure;
    std::string mUploadSnapshot;
    // What the replays changed, as it was before the first of them: a preset's lines hold settings that the
    // snapshot text leaves out ("COUNTRY", "FAN"), which would otherwise stay the preset's.
    struct ReplayOriginal {
        std::string Name;
        vb::Variant Value, DeviceValue, CompareValue;
    };
    std::vector<ReplayOriginal> mUploadOriginals;
    bool mLiveSettingsSaved = false;
    bool mLiveSettingsDirty = false;
    std::string mListRunWord;
    std::int16_t mListRunNumber = -1;

    // --- Command catalogue and readable renderings (IDQ57xxCatalogue*.cpp, IDQ57xxReadable*.cpp) ---
private:
    // The parts of GetReadableCommand. A target address names another device of the chain, whose labels
    // and channels the titles then read; empty for the own device.
    bool ParseBroadcastPrefix(std::string& command, std::string& devicePrefix, std::string& targetAddress);
    std::string GetInputTitle(const std::string& channel, bool inputsOnly, bool withTelephone,
                              const std::string& targetAddress);
    std::string GetOutputTitle(const std::string& channel, const std::string& targetAddress);
    std::string GetMacroTitle(const std::string& number, const std::string& targetAddress);
    std::string GetPresetTitle(const std::string& number, bool quiet, const std::string& targetAddress);
    std::string GetSignalGeneratorTitle();
    static std::string GetReadableValue(const std::string& value, std::int32_t format);
    static std::string GetReadableValueList(const std::string& values, std::int32_t format);

    // The current text of a label attribute of the owner; "" without a store or attribute.
    std::string CatalogueLabel(const std::string& key);
    // Whether the owner is the DQ5746e, which offers no telephone branch though it has a telephone input.
    bool OwnerIsDQ5746e();

    friend struct DQ57xxReadableAccess; // the tests of the rendering's parts
};
