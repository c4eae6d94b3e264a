#pragma once
// The device's command words, one row each: the word, its field form, its value form, its all-channel
// selection and its reply form, plus what the device rules need (locks, firmware, presets, dumps).
// The settings store, the parser of received lines and the dumps are all driven from this table.

#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

// How the fields after the word are written.
enum class Fields : std::uint8_t {
    None,       // the word alone, then the value: "SGGAIN-10", "LIP0101..."
    Channel,    // one channel character, then the value: "GAINI3-20", "AMCHAIR21", "REFGAINR112"
    Band,       // channel "," band ",": "PEQIF1,3,1000"
    Matrix,     // source "," destination ",": "MGAIN3,W,-12"
    Label,      // name ",": "LABELI3,Lectern, left"
    Index,      // number ",": "LIA5,MUTEO31"
    IndexPair,  // number "," number ",": "LIN2,31,MUTEO31", "SSTEXT0,1,Room"
    Number,     // a number directly after the word, no comma: "PRESETW16", "MACROL5"
};

// The channel or number set of a field; also the selections of all-channel lists.
enum class Chans : std::uint8_t {
    None,
    Inputs,         // mic inputs, line inputs, telephone input
    Mics,           // mic inputs
    MicsAndTel,     // mic inputs and the telephone input (the telephone has its own AGC and noise settings)
    Lines,          // line inputs, not the telephone input
    Outputs,        // outputs, line outputs, telephone output, output "L"
    OutputsNoTL,    // outputs without the telephone output and output "L"
    OutputsIfMics,  // every output, on models with mic inputs
    RefDigits,      // "1", "2": the references by number
    AutoMixers,     // "1", "2" on models with mic inputs
    Bands,          // filter bands 1 to 5
    LogicIn,        // logic inputs 1 to 24
    LogicOut,       // logic outputs 1 to 20
    Groups,         // logic groups 0 to 3
    GroupValues,    // group values 0 to 31
    Pages,          // screen-saver pages 0 to 3
    PageLines,      // screen-saver lines 0 and 1
    Presets,        // presets 0 to 47
    Macros,         // macros 0 to 255
    Indexes,        // the index of a segmented request: any number
};

enum class Value : std::uint8_t {
    Decimal,   // a signed number within Min..Max
    Long,      // a 32-bit number within Min..Max
    Flag,      // "0" or "1"
    Digit,     // one decimal digit within Min..Max
    Text,      // any text (labels, passwords, command lines)
    Bits,      // exactly Max characters "0" or "1"
    BitsUpTo,  // at most Max characters "0" or "1" (Max 0: the model's level slot count)
    Baud,      // one of the device's serial rates
    Version,   // the firmware version (read only)
};

// How one channel travels in an all-channel list.
enum class ListCodec : std::uint8_t { None, Coded, Flag, Digit };

enum class Reply : std::uint8_t {
    Echo,     // word, fields and the current value
    State,    // word and the new state, without what followed it ("NVLOCK0" for "NVLOCK0,secret")
    Word,     // the command line itself ("PRESETW16")
    Pong,     // "PONG"
    Listing,  // one line per stored line, then the word and number alone
    Dump,     // a count line, the lines, then the request itself
    Level,    // one "BLDATA" line
};

// What the device does with the word beyond storing a value.
enum class Op : std::uint8_t {
    Setting,      // store and echo (most words)
    Ping,
    Lock,         // "NVLOCK", "FPLOCK"
    FilterAll,    // "PEQIA", "PEQOA": all parameters of one band
    PresetStore,  // "PRESETW"
    PresetKill,   // "PRESETK"
    PresetRecall, // "PRESETX"
    PresetList,   // "PRESETL"
    PresetIndex,  // "PRESETI"
    MacroStart,   // "MACROS", "UMACROS"
    MacroAppend,  // "MACROA", "UMACROA"
    MacroWrite,   // "MACROW", "UMACROW"
    MacroList,    // "MACROL"
    MacroRun,     // "MACROX"
    MacroIndex,   // "MACROI"
    StreamMark,   // "ULABELS", "ULABELW", "UMACS", "UMACW", "ULOGICS", "ULOGICW"
    DumpAll,      // "DUMP*"
    DumpTotal,    // "DUMPN*?"
    DumpSettings, // "DUMPS"
    DumpLabels,   // "DUMPL"
    NvInit,       // "NVINIT"
    Flash,        // "FLASH"
    PinStates,    // "LI*?", "LO*?"
    LevelQuery,   // "BLDATA?"
    IRRestore,    // "IRREST" + key index 0 to 75, or "IRREST*"
};

// When a word exists on a model at all (for words without channels).
enum class Presence : std::uint8_t { Always, Mics, Telephone, Dialer, Headset, References, LinkAB, LinkCD };

namespace trait {
inline constexpr std::uint32_t ReadOnly = 1u << 0;     // set commands are refused (status the device reports)
inline constexpr std::uint32_t LockFree = 1u << 1;     // allowed while the non-volatile memory is locked
inline constexpr std::uint32_t Preset = 1u << 2;       // part of a preset's contents
inline constexpr std::uint32_t NoSeed = 1u << 3;       // a seeded store keeps the default
inline constexpr std::uint32_t NoDump = 1u << 4;       // not in the settings dump
inline constexpr std::uint32_t Fw199 = 1u << 5;        // exists from firmware 1.99.0.21 on
inline constexpr std::uint32_t Fw240 = 1u << 6;        // exists from firmware 2.4.0 on
inline constexpr std::uint32_t SwitchLine = 1u << 7;   // the line follows the new value after the answer
inline constexpr std::uint32_t NvPassword = 1u << 8;   // refused with 4 while the memory lock is on
inline constexpr std::uint32_t FpPassword = 1u << 9;   // refused with 4 while the panel lock is on
inline constexpr std::uint32_t GateRule = 1u << 10;    // "AMASGN": 50 when a gated input leaves its automixer
inline constexpr std::uint32_t MixerRule = 1u << 11;   // "MGATE": 51 when the input has no automixer
inline constexpr std::uint32_t BusRefRule = 1u << 12;  // "BUSREF": 93 when another device holds the reference
inline constexpr std::uint32_t CommaQuery = 1u << 13;  // also queried as word "," "?" ("SGGAIN,?")
inline constexpr std::uint32_t PinQuery = 1u << 14;    // also queried as word, number, "," "?" ("LIP0,?")
} // namespace trait

struct WordRow {
    const char* Word = "";
    Fields Form = Fields::None;
    Chans First = Chans::None;    // the channel or first number of the fields
    Chans Second = Chans::None;   // the second number (bands, group values, screen lines)
    Value Type = Value::Text;
    int Min = 0;
    int Max = 0;
    Chans List = Chans::None;     // the selection of the "*" form, None when the word has none
    ListCodec Codec = ListCodec::None;
    Reply Answer = Reply::Echo;
    Op Operation = Op::Setting;
    Presence When = Presence::Always;
    std::uint32_t Traits = 0;
    const char* Default = nullptr;  // nullptr: the default follows from the value form or the name
    const char* Alias = nullptr;    // the word whose settings a stream word writes ("ULIA" writes "LIA")

    bool Has(std::uint32_t t) const { return (Traits & t) != 0; }
    // True for the words whose values the settings store keeps under their own word.
    bool Stored() const {
        return Alias == nullptr &&
               (Operation == Op::Setting || Operation == Op::Lock || Operation == Op::PresetRecall);
    }
};

class WordTable {
public:
    static const WordTable& Instance();

    const std::vector<WordRow>& Rows() const { return mRows; }
    // The row whose word is the longest one that text begins with; nullptr when none.
    const WordRow* Match(const std::string& text) const;
    const WordRow* Find(const std::string& word) const;

private:
    WordTable();
    std::vector<WordRow> mRows;
};

} // namespace devsim
