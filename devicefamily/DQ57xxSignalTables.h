#pragma once
// The signal list of each DQ57xx model as program data: one row per signal (name, title, group, kind), in the
// order the model document adds them to its engine. Everything that walks a model's channels (the settings
// table, the codec's all-channel lists, pages, reports, the wizard) meets the signals in this order, so the
// order is part of the data.
//
// Every list is: the model's inputs; for the buses P, W, X, Y, Z the eight bus inputs and then the bus mixes
// (PM0, PM1; xM0, xM1, xM2); the outputs; the submix outputs; the references; the signal generator.

#include <cstdint>
#include <span>
#include <string_view>

#include "devicefamily/DQ57xxModel.h"

// Kind bits of a signal (CSignal::Flags). A selection by mask holds the signals that carry every bit of it.
struct DQ57xxKind {
    static constexpr std::int32_t Input = 0x1;
    static constexpr std::int32_t Output = 0x2;
    static constexpr std::int32_t Internal = 0x4;  // bus mixes and the signal generator
    static constexpr std::int32_t Channel = 0x8;   // every input and output channel
    static constexpr std::int32_t Bus = 0x10;      // bus inputs and submix outputs
    static constexpr std::int32_t Numbered = 0x20; // mic inputs and outputs "1" to "8"
    static constexpr std::int32_t Reference = 0x40;
    static constexpr std::int32_t Generator = 0x80;
    static constexpr std::int32_t MatrixSource = 0x100;
    static constexpr std::int32_t MatrixDestination = 0x200;
    static constexpr std::int32_t BusInput = 0x400;        // xB0 to xB7
    static constexpr std::int32_t BusMix = 0x800;          // xM0, xM1, xM2
    static constexpr std::int32_t BusSignal = 0x1000;      // bus inputs and bus mixes
    static constexpr std::int32_t LaterBusMix = 0x2000;    // xM1, xM2
    static constexpr std::int32_t NotLaterBusMix = 0x4000; // every signal but xM1, xM2
    static constexpr std::int32_t Lettered = 0x10000;      // line channels, telephone channels, extra output
    static constexpr std::int32_t Telephone = 0x20000;
    static constexpr std::int32_t Extra = 0x40000; // the extra output OL

    // The kind values the rows carry.
    static constexpr std::int32_t MicInputRow = 16681;
    static constexpr std::int32_t LineInputRow = 82185;
    static constexpr std::int32_t TelephoneInputRow = 213257;
    static constexpr std::int32_t BusInputRow = 21520;
    static constexpr std::int32_t FirstBusMixRow = 22788;
    static constexpr std::int32_t LaterBusMixRow = 14596;
    static constexpr std::int32_t NumberedOutputRow = 16938;
    static constexpr std::int32_t LineOutputRow = 82442;
    static constexpr std::int32_t TelephoneOutputRow = 213514;
    static constexpr std::int32_t ExtraOutputRow = 344586;
    static constexpr std::int32_t SubMixOutputRow = 16912;
    static constexpr std::int32_t ReferenceRow = 16960;
    static constexpr std::int32_t GeneratorRow = 16772;

    // Selections the family code makes.
    static constexpr std::int32_t MicInputs = Input | Numbered;                  // 33
    static constexpr std::int32_t LineAndTelephoneInputs = Lettered | Input;     // 0x10001
    static constexpr std::int32_t TelephoneInput = Telephone | Input;            // 0x20001
    static constexpr std::int32_t SubMixOutputs = MatrixDestination | Bus;       // 528
    static constexpr std::int32_t ChannelInputs = Channel | Input;               // 9
    static constexpr std::int32_t ChannelMicInputs = Channel | Input | Numbered; // 41
    static constexpr std::int32_t ChannelOutputs = Channel | Output;             // 10
};

struct DQ57xxSignalRow {
    std::string_view Name;  // the key in the signal list: "I1", "IA", "PB0", "SignalGenerator"
    std::string_view Title; // the channel text of keys, commands and captions: "1", "A", "PB0", "SG"
    std::string_view Group; // the bus letter of bus inputs and bus mixes, else empty
    std::int32_t Kind;
};

// The model's signals in list order.
std::span<const DQ57xxSignalRow> DQ57xxSignalTable(DQ57xxModel model);
