#pragma once
// The settings table of a DQ57xx document: every attribute of the device with its key, default, flags and
// tag, added to the document's attribute store in a fixed order. Pages, codec, transfers, reports and the
// wizard name attributes by these keys and walk them in this order, so the order is as much part of the table
// as the keys. Which per-channel attributes exist follows from the model's signal list; the one other model
// fact is whether the document is a DQ5746e (it has a telephone input without the dialer).
//
// Build runs the stages in their order, each complete before the next:
//    1 identity, connection, protocol        7 per output                 13 automixers
//    2 telephone                             8 matrix crosspoints         14 logic inputs
//    3 communication ... activity threshold  9 submix output labels       15 logic outputs
//    4 per input                            10 references                 16 logic groups
//    5 line-input AGC links                 11 expansion bus              17 presets
//    6 signal generator                     12 bus reference              18 macros
// Each stage is its own member so a test can check what one stage adds. The table only adds: a repeated key
// is the store's error and reaches the caller.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "devicefamily/DQ57xxModel.h"
#include "framework/CSignals.h"

class IAttributeStore;
struct DQ57xxTableRow;

class CDQ57xxSettingsTable {
public:
    using Selection = std::shared_ptr<CSignals::SignalCollection>;

    // Takes the selections the stages walk; the signal list must be complete.
    CDQ57xxSettingsTable(IAttributeStore& store, const CSignals& signalList, DQ57xxModel model);

    void Build();

    void AddIdentity();        // 1
    void AddTelephone();       // 2
    void AddDeviceSettings();  // 3
    void AddInputs();          // 4
    void AddLineAgcLinks();    // 5
    void AddSignalGenerator(); // 6
    void AddOutputs();         // 7
    void AddMatrix();          // 8
    void AddSubMixLabels();    // 9
    void AddReferences();      // 10
    void AddExpansionBus();    // 11
    void AddBusReference();    // 12
    void AddAutoMixers();      // 13
    void AddLogicInputs();     // 14
    void AddLogicOutputs();    // 15
    void AddLogicGroups();     // 16
    void AddPresets();         // 17
    void AddMacros();          // 18

    // One character "0" per metered point: inputs, outputs, references, then three per mic input.
    std::string LevelSelectDefault() const;

private:
    // Adds the rows whose conditions all hold, keys and tags behind the prefixes.
    void AddRows(std::span<const DQ57xxTableRow> rows, const std::string& keyPrefix,
                 const std::string& tagPrefix, const std::string& item, std::uint8_t holds = 0);
    void Add(const std::string& key, const vb::Variant& value, std::int32_t flags, const std::string& tag);
    void AddFilterBands(const std::string& keyPrefix, const std::string& tagPrefix);

    IAttributeStore& mStore;
    const CSignals& mSignals;
    DQ57xxModel mModel;
    Selection mMicInputs;              // 33
    Selection mLineAndTelephoneInputs; // 0x10001
    Selection mInputs;                 // 1
    Selection mOutputs;                // 2
    Selection mMatrixSources;          // 256
    Selection mMatrixDestinations;     // 512
    Selection mSubMixOutputs;          // 528
    Selection mTelephoneInput;         // 0x20001
    Selection mReferences;             // 64
};
