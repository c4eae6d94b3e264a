#pragma once
// The model behind the project wizard: the catalogues of signal types and device models, the room's chosen
// signals, devices and zones with the crosspoint table, and the choices of the pages. The template and
// user-signal files read and fill these members in place. So far the model holds its state and plain
// properties, finds catalogue types and holds the signal mapper of its mapping type; the catalogue
// builders, the device search and the project generation come with their own code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Collection.h"
#include "wizard/CDeviceCombo.h"

class CApplication;
class CDeviceSpec;
class CInputSpec;
class CMapping;
class COutputSpec;
class CZoneRow;
class CZoneSpec;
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

    void SetApplication(std::shared_ptr<CApplication> application) { mApplication = std::move(application); }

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

private:
    std::shared_ptr<CApplication> mApplication;
    bool mHaveModifiedInputsOrOutputs = false;
    std::int32_t mMappingType = 0;
    static std::shared_ptr<ISignalMapper> NewSignalMapper(std::int32_t type);
    std::shared_ptr<ISignalMapper> mSignalMapper = NewSignalMapper(0);
    List<CZoneRow> mZoneCrosspoints;
};
