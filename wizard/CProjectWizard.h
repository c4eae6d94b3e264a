#pragma once
// The model behind the project wizard: the catalogues of signal types and device models, the room's chosen
// signals, devices and zones with the crosspoint table, and the choices of the pages. The template and
// user-signal files read and fill these members in place. So far the model holds its state and plain
// properties, finds catalogue types and holds the signal mapper of its mapping type; the catalogue
// builders, the device search and the project generation come with their own code.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Collection.h"
#include "wizard/CDeviceCombo.h"

class IApplication;
class CDeviceSpec;
class CInputSpec;
class CMapping;
class COutputSpec;
class CZoneCrosspoint;
class CZoneRow;
class CZoneSpec;
class IProjectWizardBackend;
class CProject;
class ISignalMapper;

class CProjectWizard {
public:
    template <typename T>
    using List = vb::Collection<std::shared_ptr<T>>;

    // Catalogues are keyed by the type code as decimal text, the room's lists by each record's Key.
    List<CInputSpec> AddInputList;
    List<COutputSpec> AddOutputList;
    List<CInputSpec> UserInputList;
    List<COutputSpec> UserOutputList;
    List<CInputSpec> UserDefinedInputList;
    List<COutputSpec> UserDefinedOutputList;
    List<CMapping> SigRemapList;  // no keys: stored code -> code given now, while a template is read
    List<CDeviceSpec> AddDeviceList;
    List<CDeviceSpec> UserDeviceList;
    List<CZoneSpec> UserZoneList;

    // Counts of the chosen signals by kind, kept by the add operations.
    std::int16_t NumMicInputs = 0;
    std::int16_t NumLineInputs = 0;
    std::int16_t NumTelInputs = 0;
    std::int16_t NumIPTelInputs = 0;
    std::int16_t NumLineOutputs = 0;
    std::int16_t NumTelOutputs = 0;
    std::int16_t NumIPTelOutputs = 0;
    std::int16_t NumSpkrOutputs = 0;
    std::int16_t NumORB3300Inputs = 0;
    std::int16_t NumORB3300Outputs = 0;
    std::int16_t MicZoneCount = 0;
    std::int16_t AmpZoneCount = 0;

    // Plain properties: reading and setting them does nothing else.
    std::int32_t SearchType = 0;  // 0 minimum cost, 1 minimum rack space
    std::int16_t DeviceSelection = 0;
    std::int16_t DeviceConnections = 0;
    std::int16_t ZoneSelection = 0;
    std::string SummaryText;
    bool HaveModifiedDevices = false;
    bool HaveModifiedMappings = false;
    bool HaveModifiedZones = false;
    std::int32_t RoutingStyleCode = 0;
    std::int32_t ZoneMappingOptions = 0;
    std::int16_t ComboFileNumber = 0;
    std::vector<CDeviceCombo> DeviceCombos;

    void SetApplication(std::shared_ptr<IApplication> application) { mApplication = std::move(application); }

    bool HaveModifiedInputsOrOutputs() const { return mHaveModifiedInputsOrOutputs; }
    // A change of signals voids the routing answer and style found for the previous ones.
    void SetHaveModifiedInputsOrOutputs(bool modified);

    // 0 design without zones, 1 with zones. Setting 0 or 1 always makes a fresh mapper of that kind, even
    // for the value already set; any other value is stored and keeps the mapper.
    std::int32_t MappingType() const { return mMappingType; }
    void SetMappingType(std::int32_t type);
    // The mapper the automatic mapping calls: a standard one until the mapping type says otherwise.
    const std::shared_ptr<ISignalMapper>& SignalMapper() const { return mSignalMapper; }

    std::int16_t FreeMicZones() const { return static_cast<std::int16_t>(16 - MicZoneCount); }
    std::int16_t FreeAmpZones() const { return static_cast<std::int16_t>(16 - AmpZoneCount); }

    // The table itself, the same object every time.
    List<CZoneRow>& ZoneCrosspoints() { return mZoneCrosspoints; }

    // The catalogue type of the code: user-defined codes (bit 29) from the user-defined list, the others
    // from the built-in one. A code the list lacks raises the list's missing-key error; never Nothing.
    std::shared_ptr<CInputSpec> FindInput(std::int32_t sig) const;
    std::shared_ptr<COutputSpec> FindOutput(std::int32_t sig) const;

    // Templates and the user's signal library; each call makes its own serializer. ReadFromFile leaves the
    // model as it was when it answers False, and after a read clears the routing answer and style.
    bool SaveToFile(const std::string& fileName);
    bool ReadFromFile(const std::string& fileName, std::string& message);
    bool ReadUserDefinedSignals(std::string& message);

    // The user-defined types the design's signals use, once each in the order of first use: the
    // catalogue's own entries, keyed by code. A signal whose type the catalogue lacks raises the missing-key
    // error.
    bool UsedUserDefinedSignals() const;
    List<CInputSpec> UsedUserDefinedInputs() const;
    List<COutputSpec> UsedUserDefinedOutputs() const;

    // ---- Signal-type catalogues ----
    // Empty the catalogue, then fill it with the built-in types in the order the pages list them.
    void InitAddInputList();
    void InitAddOutputList();
    // A new record of the type with a Key of its own; a code no catalogue holds raises as FindInput does.
    std::shared_ptr<CInputSpec> GetInputCopy(std::int32_t sig) const;
    std::shared_ptr<COutputSpec> GetOutputCopy(std::int32_t sig) const;
    // The type whose code the text holds, or nullptr for a text that is no number or a code not listed.
    std::shared_ptr<CInputSpec> FindInputFromString(const std::string& code) const;
    std::shared_ptr<COutputSpec> FindOutputFromString(const std::string& code) const;
    // The first user-defined type of exactly that name (case counts), or nullptr.
    std::shared_ptr<CInputSpec> FindUserDefinedInputByName(const std::string& name) const;
    std::shared_ptr<COutputSpec> FindUserDefinedOutputByName(const std::string& name) const;

    // ---- Adding inputs and outputs, and capacity limits ----
    // A mono signal is named Label + suffix, a stereo pair's halves Label + suffix + " L" and " R". The add
    // operations check no limit: the pages ask RoomForInput or RoomForOutput first. A complement operation
    // given no complement (or one half missing) adds nothing and leaves the change flag as it was.
    void AddMonoInput(std::int32_t sig, const std::string& Label, const std::string& InputIndexSuffix,
                      std::shared_ptr<CInputSpec>& AddedInput);
    void AddMonoInputAsComplement(std::int32_t sig, const std::string& Label,
                                  const std::shared_ptr<COutputSpec>& complement, const std::string& InputIndexSuffix,
                                  std::shared_ptr<CInputSpec>& AddedInput);
    void AddStereoInput(std::int32_t sig, const std::string& Label, const std::string& InputIndexSuffix,
                        std::shared_ptr<CInputSpec>& AddedInputL, std::shared_ptr<CInputSpec>& AddedInputR);
    void AddStereoInputAsComplement(std::int32_t sig, const std::string& Label,
                                    const std::shared_ptr<COutputSpec>& complementL,
                                    const std::shared_ptr<COutputSpec>& complementR,
                                    const std::string& InputIndexSuffix, std::shared_ptr<CInputSpec>& AddedInputL,
                                    std::shared_ptr<CInputSpec>& AddedInputR);
    void AddMonoOutput(std::int32_t sig, const std::string& Label, const std::string& OutputIndexSuffix,
                       std::shared_ptr<COutputSpec>& AddedOutput);
    void AddMonoOutputAsComplement(std::int32_t sig, const std::string& Label,
                                   const std::shared_ptr<CInputSpec>& complement,
                                   const std::string& OutputIndexSuffix, std::shared_ptr<COutputSpec>& AddedOutput);
    void AddStereoOutput(std::int32_t sig, const std::string& Label, const std::string& OutputIndexSuffix,
                         std::shared_ptr<COutputSpec>& AddedOutputL, std::shared_ptr<COutputSpec>& AddedOutputR);
    void AddStereoOutputAsComplement(std::int32_t sig, const std::string& Label,
                                     const std::shared_ptr<CInputSpec>& complementL,
                                     const std::shared_ptr<CInputSpec>& complementR,
                                     const std::string& OutputIndexSuffix, std::shared_ptr<COutputSpec>& AddedOutputL,
                                     std::shared_ptr<COutputSpec>& AddedOutputR);
    // Whether the signal (both halves of a stereo one) still fits; on False the message names the limit,
    // except for a class that is no input (or output) at all, which never fits and leaves the message alone.
    bool RoomForInput(const std::shared_ptr<CInputSpec>& InputSignal, std::string& ResultMessage);
    bool RoomForOutput(const std::shared_ptr<COutputSpec>& OutputSignal, std::string& ResultMessage);
    // Whether the whole design keeps the limits that RoomForInput and RoomForOutput keep while it is built: a
    // template can hold any number of signals, and one that holds more than the devices can take is refused
    // before anything shows it. On False the message names the limit that the first signal in list order
    // (inputs, then outputs) goes past, worded as RoomForInput or RoomForOutput words it for that signal, or
    // says that the signal's class is none of its direction (a class those two refuse without a message).
    bool DesignFitsLimits(std::string& ResultMessage) const;

    // ---- Device catalogue ----
    // Appends the five models the wizard designs with, DQ5790 first; a second call appends them again.
    void InitAddDeviceList();
    // A fresh, independent specification of the model with every channel free.
    std::shared_ptr<CDeviceSpec> CreateDQ5712() const;

    // ---- Design checks and signal-mapping control ----
    bool AtLeastOneMic() const;
    bool AtLeastOneAmp() const;  // external or internal amplifier channels
    bool AtLeastOneCodecOrPhone() const;
    bool AtLeastOneMicZoneAndOneAmpZone();  // the same zone or two
    bool StereoAndMonoAmpsExist() const;
    // Some signal held in no device's channel slot.
    bool UnmappedSignalsExist() const;
    bool InputIsMicrophone(const CInputSpec& InputSpec) const;
    bool OutputIsAmplifier(const COutputSpec& OutputSpec) const;  // external channels only
    std::shared_ptr<CZoneSpec> FindZoneByInputKey(const std::string& Key) const;
    std::shared_ptr<CZoneSpec> FindZoneByOutputKey(const std::string& Key) const;
    // Frees every channel slot of every device and clears the signals' channel names.
    void RemoveAllMappings();
    // Maps through SignalMapper without clearing earlier mappings (callers clear first); ErrorCode is the
    // mapper's result code, RoutingStyleCode passes through the mapper.
    bool AutoMapSignals(std::int32_t& ErrorCode);
    // Puts another mapper in place until the next MappingType; lets a caller watch what the mapping hands over.
    void SetSignalMapper(std::shared_ptr<ISignalMapper> mapper) { mSignalMapper = std::move(mapper); }

    // ---- Zones and the zone crosspoint table ----
    // An enabled cell -30 dB unmuted, a disabled one -100 dB muted.
    void ResetZoneCrosspoint(CZoneCrosspoint& crosspoint, bool Enabled);
    // The cell of a microphone zone's row and an amplifier zone's column; a missing cell reads 0 or false
    // and ignores a let.
    std::int16_t zoneGain(const std::string& rowKey, const std::string& columnKey);
    void SetZoneGain(const std::string& rowKey, const std::string& columnKey, std::int16_t value);
    bool zoneMute(const std::string& rowKey, const std::string& columnKey);
    void SetZoneMute(const std::string& rowKey, const std::string& columnKey, bool value);
    bool zoneEnabled(const std::string& rowKey, const std::string& columnKey);
    void SetZoneEnabled(const std::string& rowKey, const std::string& columnKey, bool value);
    // Brings the table in step with the zone's microphones and amplifier; cells already there are kept.
    void ZoneUpdated(const std::shared_ptr<CZoneSpec>& zone);
    std::shared_ptr<CZoneSpec> AddZone(const std::string& Name);
    void UpdateZoneCounts();
    // Removes the zone and its row; cells other rows hold for it stay until the next AutoSelectZones.
    void DeleteZone(const std::string& key);
    void RemoveInputFromAllZones(const std::string& key);
    void RemoveOutputFromAllZones(const std::string& key);
    // A zone per external mono amplifier (at most 16), presenter microphones in a zone of their own and the
    // wired microphones spread over the amplifier zones. False with the reason in Message when a limit cut
    // the result short or no amplifier zone exists.
    bool AutoSelectZones(std::string& Message);
    void ClearAllZones();

    // ---- Device-combination table and automatic device selection ----
    // The table beside the program ("mwprjwiz.dat"); False when it is missing or holds no whole record.
    bool ReadDeviceCombos();
    static std::filesystem::path DeviceComboFilePath();
    // Puts the devices of the best covering combination, new objects under their keys, into the (empty)
    // collection and gives the free counts: microphone, line inputs, line outputs, telephone inputs. With
    // zones each candidate is mapped, and on success UserDeviceList holds the same objects, mapped; without
    // a selection the user's devices are back in UserDeviceList, unmapped, and the collection is empty.
    bool AutoSelectDevices(List<CDeviceSpec>& AutoSelectedDevices, std::int16_t& FreeMicInputs,
                           std::int16_t& FreeLineInputs, std::int16_t& FreeOutputs, std::int16_t& FreePhoneInputs,
                           std::int32_t& ErrorCode);
    // The free counts of the devices now in UserDeviceList.
    void UpdateInputOutputCounts(std::int16_t& FreeMicInputs, std::int16_t& FreeLineInputs, std::int16_t& FreeOutputs,
                                 std::int16_t& FreePhones);
    // 1-based position of the catalogue model of exactly that name; 0 for none.
    std::int16_t FindDeviceIndex(const CDeviceSpec& dev) const;
    // Candidates the last zone search mapped, over all its passes.
    int LastCandidatesTried = 0;

    // ---- Device IDs and address validation ----
    // The address for a new device of the model (a name, or with up to three characters a type letter or an
    // address), "" when none is free; a limit reached is told in a message box.
    std::string UniqueID(const std::string& model);
    // True when every device's ID is 0 to 7 and unique on each part of the bus it transmits on; the first
    // conflict is told in a message box.
    bool ValidateHalvinAddresses();

    // ---- Design summary ----
    // Replaces SummaryText with the design as text (CR LF lines); False, with the reason as the text, for a
    // design without signals or without devices.
    bool BuildSummary();

    // ---- Project creation ----
    // The back end of the last CreateProject, kept until the next one or the end of the model. It works on
    // the model's own device, zone and crosspoint collections, so it must not outlive the model.
    std::shared_ptr<IProjectWizardBackend> Backend;
    // Hands the design to the back end of its mapping type; the report choices reach only the zone back end.
    // Nothing when no application is set or the back end stopped early (it has told the user itself); a
    // back end's error passes through.
    std::shared_ptr<CProject> CreateProject(bool CreateZonesReport, const std::string& ZoneTableFileName,
                                            bool CreateRoutingReport, const std::string& ZoneRoutingFileName);

private:
    // ---- Adding inputs and outputs: recount of the signal counters ----
    void CountInputsAndOutputs();
    // ---- Device catalogue: the other creators ----
    std::shared_ptr<CDeviceSpec> CreateDQ5790() const;
    std::shared_ptr<CDeviceSpec> CreateDQ5746() const;
    std::shared_ptr<CDeviceSpec> CreateDQ5713() const;
    std::shared_ptr<CDeviceSpec> CreateDQ5705() const;
    // ---- Zones: table upkeep ----
    std::shared_ptr<CZoneCrosspoint> FindZoneCrosspoint(const std::string& rowKey, const std::string& columnKey);
    void AddZoneRow(const CZoneSpec& zone);
    void RemoveZoneRow(const CZoneSpec& zone);
    // At most one stale cell per row and call.
    void RemoveStaleCrosspoints();
    bool ZoneNameExists(const std::string& name) const;
    std::shared_ptr<CZoneSpec> FindPresenterZone();
    // ---- Device IDs: the messages ----
    static void ShowPBusIDConflict(const std::string& id);
    static void ShowWXYZBusIDConflict(const std::string& id);
    static void ShowPOrWXYZBusIDConflict(const std::string& id);
    static void ShowPBusTransmitLimit(const std::string& head, const std::string& title);
    static void ShowWXYZBusTransmitLimit(const std::string& head, const std::string& title);
    static void ShowPOrWXYZBusTransmitLimit(const std::string& head, const std::string& title);
    // ---- Device search ----
    bool OpenComboFile(const std::filesystem::path& path, std::ifstream& file);
    void CloseComboFile(std::ifstream& file);
    bool ComboCovers(const CDeviceCombo& r, bool withZones) const;
    // The internal amplifiers that must run on line outputs when the record lacks room for them; else 0.
    int AmplifierSurplus(const CDeviceCombo& best, int lineOutputs) const;
    void GetFreeCounts(const CDeviceCombo& r, std::int16_t& FreeMicInputs, std::int16_t& FreeLineInputs,
                       std::int16_t& FreeOutputs, std::int16_t& FreePhoneInputs) const;
    void FreeCounts(int micIns, int lineIns, int lineOuts, int phoneIFs, std::int16_t& FreeMicInputs,
                    std::int16_t& FreeLineInputs, std::int16_t& FreeOutputs, std::int16_t& FreePhoneInputs) const;
    static void AddDeviceToSelection(List<CDeviceSpec>& selection, const std::shared_ptr<CDeviceSpec>& device);
    void CreateComboDevices(const CDeviceCombo& combo, List<CDeviceSpec>& selection) const;
    static void SortCombosByCost(std::vector<CDeviceCombo>& combos, int Low, int High);
    static void SortCombosByRackSpace(std::vector<CDeviceCombo>& combos, int Low, int High);
    bool SearchCombos(List<CDeviceSpec>& AutoSelectedDevices, std::int16_t& FreeMicInputs, std::int16_t& FreeLineInputs,
                      std::int16_t& FreeOutputs, std::int16_t& FreePhoneInputs, std::int32_t& ErrorCode);
    bool SearchCombosWithZones(List<CDeviceSpec>& AutoSelectedDevices, std::int16_t& FreeMicInputs,
                               std::int16_t& FreeLineInputs, std::int16_t& FreeOutputs,
                               std::int16_t& FreePhoneInputs, std::int32_t& ErrorCode);

    std::shared_ptr<IApplication> mApplication;
    bool mHaveModifiedInputsOrOutputs = false;
    std::int32_t mMappingType = 0;
    static std::shared_ptr<ISignalMapper> NewSignalMapper(std::int32_t type);
    std::shared_ptr<ISignalMapper> mSignalMapper = NewSignalMapper(0);
    List<CZoneRow> mZoneCrosspoints;
};
