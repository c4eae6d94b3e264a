#pragma once
// What tells the model documents of the six models apart. CDQ57xxDocument<Traits> reads nothing of its model
// from anywhere else: identity, constants, the copy partner, the attributes after the settings table, the
// letters of the address reaction, whether the telephone attributes react, whether an input's "AECState"
// splits into its transmit and receive halves, and whether the model keeps the expansion-bus reference
// bookkeeping ("DQBusRef"). The DQ5705 has no bus-reference switch: its "DQBusRef" and "AECState" keys
// are plain settings, sent as they come.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "devicefamily/DQ57xxModel.h"
#include "devicefamily/DQ57xxSignalTables.h"

class IAttributeStore;

namespace dq57xxmodels {

// One bus of the address reaction: its letter and the number of its last mix output.
struct AddressBus {
    char Letter;
    int LastMix;
};

// "HeadsetInterface" of the DQ5746e: 0, flags 321 (hardware, with the 0x40 and 0x100 the table uses).
void AddHeadsetInterface(IAttributeStore& store);
inline void AddNothing(IAttributeStore&) {}

} // namespace dq57xxmodels

struct DQ5790Traits {
    static constexpr DQ57xxModel Model = DQ57xxModel::DQ5790;
    static constexpr std::string_view ClassName = "CDQ5790";
    static constexpr std::string_view ModelName = "DQ5790";
    static constexpr std::string_view InstanceNamePrefix = "DQ5790:";
    static constexpr std::string_view DefaultsFile = "DQ5790.def";
    static constexpr std::int16_t MinLengthOfPBusMatrixCommand = 25;
    static constexpr std::string_view CopyPartnerClass = "";
    static constexpr std::string_view AssumedFirmware = "2.0.0.0";
    static constexpr char AddressLetter = 'F';
    static constexpr std::array<dq57xxmodels::AddressBus, 4> AddressBuses = {{{'W', 2}, {'X', 2}, {'Y', 2}, {'Z', 2}}};
    static constexpr bool PhoneReactions = false;
    static constexpr bool AECStateReaction = true;
    static constexpr bool DQBusRefHandled = true;
    static constexpr auto AddModelAttributes = dq57xxmodels::AddNothing;
    static std::span<const DQ57xxSignalRow> Signals() { return DQ57xxSignalTable(Model); }
};

struct DQ5746eTraits {
    static constexpr DQ57xxModel Model = DQ57xxModel::DQ5746e;
    static constexpr std::string_view ClassName = "CDQ5746e";
    static constexpr std::string_view ModelName = "DQ5746e";
    static constexpr std::string_view InstanceNamePrefix = "DQ5746e:";
    static constexpr std::string_view DefaultsFile = "DQ5746e.def";
    static constexpr std::int16_t MinLengthOfPBusMatrixCommand = 23;
    static constexpr std::string_view CopyPartnerClass = "CDQ5746";
    static constexpr std::string_view AssumedFirmware = "2.5.0.0";
    static constexpr char AddressLetter = 'H';
    static constexpr std::array<dq57xxmodels::AddressBus, 5> AddressBuses = {
        {{'P', 1}, {'W', 2}, {'X', 2}, {'Y', 2}, {'Z', 2}}};
    static constexpr bool PhoneReactions = true;
    static constexpr bool AECStateReaction = true;
    static constexpr bool DQBusRefHandled = true;
    static constexpr auto AddModelAttributes = dq57xxmodels::AddHeadsetInterface;
    static std::span<const DQ57xxSignalRow> Signals() { return DQ57xxSignalTable(Model); }
};

struct DQ5746Traits {
    static constexpr DQ57xxModel Model = DQ57xxModel::DQ5746;
    static constexpr std::string_view ClassName = "CDQ5746";
    static constexpr std::string_view ModelName = "DQ5746";
    static constexpr std::string_view InstanceNamePrefix = "DQ5746:";
    static constexpr std::string_view DefaultsFile = "DQ5746.def";
    static constexpr std::int16_t MinLengthOfPBusMatrixCommand = 23;
    static constexpr std::string_view CopyPartnerClass = "CDQ5746e";
    static constexpr std::string_view AssumedFirmware = "2.0.0.0";
    static constexpr char AddressLetter = 'B';
    static constexpr std::array<dq57xxmodels::AddressBus, 5> AddressBuses = {
        {{'P', 1}, {'W', 2}, {'X', 2}, {'Y', 2}, {'Z', 2}}};
    static constexpr bool PhoneReactions = true;
    static constexpr bool AECStateReaction = true;
    static constexpr bool DQBusRefHandled = true;
    static constexpr auto AddModelAttributes = dq57xxmodels::AddNothing;
    static std::span<const DQ57xxSignalRow> Signals() { return DQ57xxSignalTable(Model); }
};

struct DQ5713Traits {
    static constexpr DQ57xxModel Model = DQ57xxModel::DQ5713;
    static constexpr std::string_view ClassName = "CDQ5713";
    static constexpr std::string_view ModelName = "DQ5713";
    static constexpr std::string_view InstanceNamePrefix = "DQ5713:";
    static constexpr std::string_view DefaultsFile = "DQ5713.def";
    static constexpr std::int16_t MinLengthOfPBusMatrixCommand = 18;
    static constexpr std::string_view CopyPartnerClass = "";
    static constexpr std::string_view AssumedFirmware = "2.3.0.0";
    static constexpr char AddressLetter = 'S';
    static constexpr std::array<dq57xxmodels::AddressBus, 5> AddressBuses = {
        {{'P', 1}, {'W', 2}, {'X', 2}, {'Y', 2}, {'Z', 2}}};
    static constexpr bool PhoneReactions = true;
    static constexpr bool AECStateReaction = true;
    static constexpr bool DQBusRefHandled = true;
    static constexpr auto AddModelAttributes = dq57xxmodels::AddNothing;
    static std::span<const DQ57xxSignalRow> Signals() { return DQ57xxSignalTable(Model); }
};

// The DQ5712 has no telephone: its "Phone" and "PhoneOnHook" reactions are there but never fire.
struct DQ5712Traits {
    static constexpr DQ57xxModel Model = DQ57xxModel::DQ5712;
    static constexpr std::string_view ClassName = "CDQ5712";
    static constexpr std::string_view ModelName = "DQ5712";
    static constexpr std::string_view InstanceNamePrefix = "DQ5712:";
    static constexpr std::string_view DefaultsFile = "DQ5712.def";
    static constexpr std::int16_t MinLengthOfPBusMatrixCommand = 17;
    static constexpr std::string_view CopyPartnerClass = "";
    static constexpr std::string_view AssumedFirmware = "2.3.0.0";
    static constexpr char AddressLetter = 'Q';
    static constexpr std::array<dq57xxmodels::AddressBus, 5> AddressBuses = {
        {{'P', 1}, {'W', 2}, {'X', 2}, {'Y', 2}, {'Z', 2}}};
    static constexpr bool PhoneReactions = true;
    static constexpr bool AECStateReaction = true;
    static constexpr bool DQBusRefHandled = true;
    static constexpr auto AddModelAttributes = dq57xxmodels::AddNothing;
    static std::span<const DQ57xxSignalRow> Signals() { return DQ57xxSignalTable(Model); }
};

struct DQ5705Traits {
    static constexpr DQ57xxModel Model = DQ57xxModel::DQ5705;
    static constexpr std::string_view ClassName = "CDQ5705";
    static constexpr std::string_view ModelName = "DQ5705";
    static constexpr std::string_view InstanceNamePrefix = "DQ5705:";
    static constexpr std::string_view DefaultsFile = "DQ5705.def";
    static constexpr std::int16_t MinLengthOfPBusMatrixCommand = 15;
    static constexpr std::string_view CopyPartnerClass = "";
    static constexpr std::string_view AssumedFirmware = "2.2.0.0";
    static constexpr char AddressLetter = 'T';
    static constexpr std::array<dq57xxmodels::AddressBus, 5> AddressBuses = {
        {{'P', 1}, {'W', 2}, {'X', 2}, {'Y', 2}, {'Z', 2}}};
    static constexpr bool PhoneReactions = true;
    static constexpr bool AECStateReaction = false;
    static constexpr bool DQBusRefHandled = false;
    static constexpr auto AddModelAttributes = dq57xxmodels::AddNothing;
    static std::span<const DQ57xxSignalRow> Signals() { return DQ57xxSignalTable(Model); }
};
