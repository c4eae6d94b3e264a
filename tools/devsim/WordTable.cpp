/*
 * Holds the simulated device's command words as one constant table and finds the row that belongs
 * to a command. A row ties a word to what its command needs, such as the form of its arguments,
 * the type and limits of its value, its answer and its traits. The constructor takes the rows over
 * from kRows, and Instance hands out the one table built that way. Match finds a word at the start
 * of a longer text, where arguments may follow without a gap, while Find needs the word alone.
 * Both return a pointer into the table or null and change nothing, so they can be called in any
 * order.
 */
#include "WordTable.h"

namespace devsim {

namespace {

// A coded number travels as one character: the value plus 132, without the codes that would end or break
// the line (CodedSafe takes out -122 and -119 inside this range).
constexpr int kCodedMin = -131;
// The offset maps the range to the codes 1 to 255: -131 + 132 = 1, 0 becomes 132, and 123 + 132 =
// 255. A value of -132 would become the null character, and 124 would need 256, which no longer
// fits one byte. The two gaps are line feed and carriage return, since -122 + 132 = 10 and -119 +
// 132 = 13. The rows with the codec L::Coded keep their limits inside this range, some with
// narrower ones, such as 1 to 4 for AECMODE, and a new one has to do the same.
constexpr int kCodedMax = 123;
// The limits of a signed 16-bit number. The rows that use them, such as GAINDIT and REFGAINR, name
// no codec, because most of this range has no place in one character: 1000 + 132 is 1132, far
// above 255. Giving such a row L::Coded would mean narrowing its limits to the coded range first.
constexpr int kShortMin = -32768;
// Also the upper limit of rows that start at 0, such as AMDECAY, DELAYO and COUNTRY, which
// therefore span 0 to 32767. The coded limit cannot take its place there: AMDECAY has the default
// 1000, which lies above kCodedMax.
constexpr int kShortMax = 32767;
// The largest signed 32-bit number, used by SSSTART and SSDELAY, the rows of type Long. Where an
// int has 32 bits it is also the largest int, so arithmetic on a value this high must widen first:
// 2147483647 + 1 overflows, which is undefined for a signed type. Both rows start at 0, so no
// matching minimum is needed.
constexpr int kLongMax = 2147483647;

using enum Fields;
using enum Value;
using C = Chans;
using L = ListCodec;
using P = Presence;
namespace t = trait;

// Shared by DSPLOAD, SWVER, GATE and CGATE, so a change here reaches all four rows at once.
// LockFree is not part of it. PHONE, HOLD and DIAL spell out NoSeed and NoDump instead of using a
// constant, because this one would add ReadOnly to them and kSwitch would add LockFree.
constexpr std::uint32_t kStatus = t::ReadOnly | t::NoSeed | t::NoDump;
// Differs from kStatus by having LockFree in place of ReadOnly. ACKMOD and ERROR list their traits
// by hand, because they leave out NoDump: joining traits with | can add a bit to a constant but
// not take one away.
constexpr std::uint32_t kSwitch = t::LockFree | t::NoSeed | t::NoDump;  // reporting switches

// The order of the rows is the order of the settings dump.
const WordRow kRows[] = {
    // Protocol, reporting and status words.
    {.Word = "ACKMOD", .Type = Flag, .Traits = t::LockFree | t::NoSeed, .Default = "1"},
    {.Word = "ERROR", .Type = Flag, .Traits = t::LockFree | t::NoSeed, .Default = "1"},
    {.Word = "BLAUTO", .Type = Flag, .Traits = kSwitch, .Default = "0"},
    {.Word = "BLINFO", .Type = BitsUpTo, .Traits = kSwitch},
    {.Word = "BLBW", .Type = Decimal, .Min = 0, .Max = 255, .Traits = kSwitch, .Default = "50"},
    {.Word = "GATEEN", .Type = Flag, .When = P::Mics, .Traits = kSwitch, .Default = "0"},
    {.Word = "CGATEEN", .Type = Flag, .When = P::Mics, .Traits = kSwitch, .Default = "0"},
    {.Word = "DSPAUTO", .Type = Flag, .Traits = kSwitch, .Default = "0"},
    {.Word = "DSPLOAD", .Type = Decimal, .Min = 0, .Max = 100, .Traits = kStatus, .Default = "0"},
    {.Word = "NVAUTOW", .Type = Flag, .Traits = kSwitch, .Default = "1"},
    {.Word = "SWVER", .Type = Version, .Traits = kStatus},
    {.Word = "BAUD", .Type = Baud, .Traits = t::NoSeed | t::SwitchLine, .Default = "9600"},
    {.Word = "FLOW", .Type = Flag, .Traits = t::NoSeed | t::SwitchLine, .Default = "0"},
    {.Word = "NVLOCK", .Type = Flag, .Answer = Reply::State, .Operation = Op::Lock, .Traits = t::LockFree | t::NoSeed,
     .Default = "0"},
    {.Word = "NVPSWD", .Type = Text, .Max = 16, .Traits = t::LockFree | t::NvPassword, .Default = ""},
    {.Word = "FPLOCK", .Type = Flag, .Answer = Reply::State, .Operation = Op::Lock, .Traits = t::LockFree | t::NoSeed,
     .Default = "0"},
    {.Word = "FPPSWD", .Type = Text, .Max = 16, .Traits = t::LockFree | t::FpPassword, .Default = ""},

    // Device-wide settings.
    {.Word = "GMUTEO", .Type = Flag, .Traits = t::Preset, .Default = "0"},
    {.Word = "LCDC", .Type = Decimal, .Min = 0, .Max = 255, .Default = "250"},
    {.Word = "METER", .Type = Text, .Max = 8, .Traits = t::Preset},
    {.Word = "SSEN", .Type = Flag, .Traits = t::Preset, .Default = "0"},
    {.Word = "SSSTART", .Type = Long, .Min = 0, .Max = kLongMax, .Traits = t::Preset, .Default = "5000"},
    {.Word = "SSDELAY", .Type = Long, .Min = 0, .Max = kLongMax, .Traits = t::Preset, .Default = "5000"},
    {.Word = "SSTEXT", .Form = IndexPair, .First = C::Pages, .Second = C::PageLines, .Type = Text, .Max = 40,
     .Default = ""},
    {.Word = "SGGAIN", .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax, .Traits = t::Preset | t::CommaQuery,
     .Default = "0"},
    {.Word = "SGTYPE", .Type = Decimal, .Min = 0, .Max = 9, .Traits = t::Preset | t::CommaQuery, .Default = "0"},
    {.Word = "SGMUTE", .Type = Flag, .Traits = t::Preset | t::CommaQuery, .Default = "1"},
    {.Word = "MINI", .Type = Flag, .Default = "0"},
    {.Word = "MINISTR", .Type = Text, .Max = 40, .Default = ""},
    {.Word = "PRESETP", .Type = Decimal, .Min = 0, .Max = 47, .Default = "0"},
    {.Word = "PRESETX", .Type = Decimal, .Min = 0, .Max = 47, .Operation = Op::PresetRecall,
     .Traits = t::NoSeed | t::NoDump, .Default = "48"},
    {.Word = "BUSREF", .Type = Decimal, .Min = 0, .Max = 2, .When = P::References,
     .Traits = t::Preset | t::BusRefRule | t::NoSeed, .Default = "0"},
    {.Word = "AMDECAY", .Type = Decimal, .Min = 0, .Max = kShortMax, .When = P::Mics, .Traits = t::Preset,
     .Default = "1000"},
    {.Word = "AMHOLD", .Type = Decimal, .Min = 0, .Max = kShortMax, .When = P::Mics, .Traits = t::Preset,
     .Default = "1000"},
    {.Word = "CGATET", .Type = Decimal, .Min = 0, .Max = kShortMax, .When = P::Mics, .Traits = t::Preset,
     .Default = "100"},

    // Telephone interface.
    {.Word = "AA", .Type = Flag, .When = P::Dialer, .Traits = t::Preset, .Default = "0"},
    {.Word = "AHCP", .Type = Flag, .When = P::Dialer, .Traits = t::Preset, .Default = "0"},
    {.Word = "AHLD", .Type = Flag, .When = P::Dialer, .Traits = t::Preset, .Default = "0"},
    {.Word = "LEC", .Type = Flag, .When = P::Dialer, .Traits = t::Preset, .Default = "1"},
    {.Word = "LECMODE", .Type = Decimal, .Min = 0, .Max = 9, .When = P::Dialer, .Traits = t::Preset, .Default = "2"},
    {.Word = "GAINDIT", .Type = Decimal, .Min = kShortMin, .Max = kShortMax, .When = P::Dialer, .Traits = t::Preset,
     .Default = "0"},
    {.Word = "GAINDT", .Type = Decimal, .Min = kShortMin, .Max = kShortMax, .When = P::Dialer, .Traits = t::Preset,
     .Default = "0"},
    // The telephone line's country belongs to the installation: the settings text a preset holds leaves it
    // out, so a recall never changes it.
    {.Word = "COUNTRY", .Type = Decimal, .Min = 0, .Max = kShortMax, .When = P::Dialer, .Default = "0"},
    {.Word = "TONEE", .Type = Flag, .When = P::Dialer, .Traits = t::Preset, .Default = "1"},
    {.Word = "TONER", .Type = Flag, .When = P::Dialer, .Traits = t::Preset, .Default = "1"},
    // Like the fan, the ring messages belong to the unit: a preset's contents are the settings text, which
    // does not hold them.
    {.Word = "RING", .Type = Flag, .When = P::Dialer, .Default = "1"},
    {.Word = "PHONE", .Type = Flag, .When = P::Dialer, .Traits = t::NoSeed | t::NoDump, .Default = "0"},
    {.Word = "HOLD", .Type = Flag, .When = P::Dialer, .Traits = t::NoSeed | t::NoDump, .Default = "0"},
    {.Word = "DIAL", .Type = Text, .Max = 32, .When = P::Dialer, .Traits = t::NoSeed | t::NoDump, .Default = ""},
    // The fan and the headset interface belong to the unit, not to a preset: a preset's contents are the
    // settings text, which holds neither.
    {.Word = "FAN", .Type = Flag, .When = P::Telephone, .Default = "1"},
    {.Word = "GAINSOT", .Type = Decimal, .Min = kShortMin, .Max = kShortMax, .When = P::Telephone,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "GAINSIT", .Type = Decimal, .Min = kShortMin, .Max = kShortMax, .When = P::Telephone,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "HSIF", .Type = Decimal, .Min = 0, .Max = kShortMax, .When = P::Headset, .Default = "0"},

    // Inputs.
    {.Word = "GAINI", .Form = Channel, .First = C::Inputs, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Inputs, .Codec = L::Coded, .Traits = t::Preset, .Default = "0"},
    {.Word = "FADERI", .Form = Channel, .First = C::Inputs, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Inputs, .Codec = L::Coded, .Traits = t::Preset, .Default = "0"},
    {.Word = "MUTEI", .Form = Channel, .First = C::Inputs, .Type = Flag, .List = C::Inputs, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "PEQIX", .Form = Channel, .First = C::Inputs, .Type = Flag, .List = C::Inputs, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "AEC", .Form = Channel, .First = C::Mics, .Type = Flag, .List = C::Mics, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "AECMODE", .Form = Channel, .First = C::Mics, .Type = Decimal, .Min = 1, .Max = 4, .List = C::Mics,
     .Codec = L::Coded, .Traits = t::Preset, .Default = "2"},
    {.Word = "MIC", .Form = Channel, .First = C::Mics, .Type = Digit, .Min = 0, .Max = 9, .List = C::Mics,
     .Codec = L::Digit, .Traits = t::Preset, .Default = "0"},
    {.Word = "NC", .Form = Channel, .First = C::MicsAndTel, .Type = Flag, .List = C::Mics, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "NCL", .Form = Channel, .First = C::MicsAndTel, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Mics, .Codec = L::Coded, .Traits = t::Preset, .Default = "10"},
    {.Word = "PHANTOM", .Form = Channel, .First = C::Mics, .Type = Flag, .List = C::Mics, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "REFASGN", .Form = Channel, .First = C::Mics, .Type = Digit, .Min = 0, .Max = 9, .List = C::Mics,
     .Codec = L::Digit, .Traits = t::Preset, .Default = "1"},
    {.Word = "AMGATEC", .Form = Channel, .First = C::Mics, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Mics, .Codec = L::Coded, .Traits = t::Preset, .Default = "0"},
    {.Word = "AMGATER", .Form = Channel, .First = C::Mics, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Mics, .Codec = L::Coded, .Traits = t::Preset, .Default = "0"},
    {.Word = "AMGATET", .Form = Channel, .First = C::Mics, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Mics, .Codec = L::Coded, .Traits = t::Preset, .Default = "0"},
    {.Word = "AMASGN", .Form = Channel, .First = C::Mics, .Type = Decimal, .Min = 0, .Max = 2, .List = C::Mics,
     .Codec = L::Coded, .Traits = t::Preset | t::GateRule, .Default = "1"},
    {.Word = "AMPRIOR", .Form = Channel, .First = C::Mics, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Mics, .Codec = L::Coded, .Traits = t::Preset, .Default = "1"},
    {.Word = "AMAUTO", .Form = Channel, .First = C::Mics, .Type = Flag, .List = C::Mics, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "AGC", .Form = Channel, .First = C::MicsAndTel, .Type = Flag, .List = C::Mics, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "AGCMAX", .Form = Channel, .First = C::MicsAndTel, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Mics, .Codec = L::Coded, .Traits = t::Preset, .Default = "10"},
    {.Word = "AGCMIN", .Form = Channel, .First = C::MicsAndTel, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Mics, .Codec = L::Coded, .Traits = t::Preset, .Default = "-10"},
    {.Word = "AGCRATE", .Form = Channel, .First = C::MicsAndTel, .Type = Decimal, .Min = kCodedMin,
     .Max = kCodedMax, .List = C::Mics, .Codec = L::Coded, .Traits = t::Preset, .Default = "1"},
    {.Word = "GATE", .Form = Channel, .First = C::Mics, .Type = Flag, .List = C::Mics, .Codec = L::Flag,
     .Traits = kStatus, .Default = "0"},
    {.Word = "CGATE", .Form = Channel, .First = C::Mics, .Type = Flag, .List = C::Mics, .Codec = L::Flag,
     .Traits = kStatus, .Default = "0"},
    {.Word = "LAGC", .Form = Channel, .First = C::Lines, .Type = Flag, .List = C::Lines, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "LAGCMAX", .Form = Channel, .First = C::Lines, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Lines, .Codec = L::Coded, .Traits = t::Preset, .Default = "10"},
    {.Word = "LAGCMIN", .Form = Channel, .First = C::Lines, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Lines, .Codec = L::Coded, .Traits = t::Preset, .Default = "-10"},
    {.Word = "LAGCRATE", .Form = Channel, .First = C::Lines, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Lines, .Codec = L::Coded, .Traits = t::Preset, .Default = "1"},
    {.Word = "ORBMODI", .Form = Channel, .First = C::Lines, .Type = Flag, .List = C::Lines, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "LAGCLINKAB", .Type = Flag, .When = P::LinkAB, .Traits = t::Preset, .Default = "0"},
    {.Word = "LAGCLINKCD", .Type = Flag, .When = P::LinkCD, .Traits = t::Preset, .Default = "0"},
    {.Word = "PEQIT", .Form = Band, .First = C::Inputs, .Second = C::Bands, .Type = Decimal, .Min = 1, .Max = 7,
     .Traits = t::Preset, .Default = "1"},
    {.Word = "PEQIF", .Form = Band, .First = C::Inputs, .Second = C::Bands, .Type = Decimal, .Min = 20,
     .Max = 20000, .Traits = t::Preset, .Default = "1000"},
    {.Word = "PEQIB", .Form = Band, .First = C::Inputs, .Second = C::Bands, .Type = Decimal, .Min = 1, .Max = 400,
     .Traits = t::Preset, .Default = "5"},
    {.Word = "PEQIG", .Form = Band, .First = C::Inputs, .Second = C::Bands, .Type = Decimal, .Min = -30, .Max = 30,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "PEQIS", .Form = Band, .First = C::Inputs, .Second = C::Bands, .Type = Decimal, .Min = 0, .Max = 48,
     .Traits = t::Preset, .Default = "1"},
    {.Word = "PEQIE", .Form = Band, .First = C::Inputs, .Second = C::Bands, .Type = Flag, .Traits = t::Preset,
     .Default = "0"},
    {.Word = "PEQIA", .Form = Band, .First = C::Inputs, .Second = C::Bands, .Operation = Op::FilterAll,
     .Traits = t::Preset, .Alias = "PEQI"},

    // Outputs.
    {.Word = "GAINO", .Form = Channel, .First = C::Outputs, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax,
     .List = C::Outputs, .Codec = L::Coded, .Traits = t::Preset, .Default = "0"},
    {.Word = "MUTEO", .Form = Channel, .First = C::Outputs, .Type = Flag, .List = C::Outputs, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "AMNOMAT", .Form = Channel, .First = C::OutputsIfMics, .Type = Flag, .List = C::OutputsIfMics,
     .Codec = L::Flag, .Traits = t::Preset, .Default = "0"},
    {.Word = "DELAYOE", .Form = Channel, .First = C::Outputs, .Type = Flag, .List = C::Outputs, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "DELAYO", .Form = Channel, .First = C::Outputs, .Type = Decimal, .Min = 0, .Max = kShortMax,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "ORBMODO", .Form = Channel, .First = C::OutputsNoTL, .Type = Flag, .List = C::OutputsNoTL,
     .Codec = L::Flag, .Traits = t::Preset, .Default = "0"},
    {.Word = "PEQOX", .Form = Channel, .First = C::Outputs, .Type = Flag, .List = C::Outputs, .Codec = L::Flag,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "PEQOT", .Form = Band, .First = C::Outputs, .Second = C::Bands, .Type = Decimal, .Min = 1, .Max = 7,
     .Traits = t::Preset, .Default = "1"},
    {.Word = "PEQOF", .Form = Band, .First = C::Outputs, .Second = C::Bands, .Type = Decimal, .Min = 20,
     .Max = 20000, .Traits = t::Preset, .Default = "1000"},
    {.Word = "PEQOB", .Form = Band, .First = C::Outputs, .Second = C::Bands, .Type = Decimal, .Min = 1, .Max = 400,
     .Traits = t::Preset, .Default = "5"},
    {.Word = "PEQOG", .Form = Band, .First = C::Outputs, .Second = C::Bands, .Type = Decimal, .Min = -30, .Max = 30,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "PEQOS", .Form = Band, .First = C::Outputs, .Second = C::Bands, .Type = Decimal, .Min = 0, .Max = 48,
     .Traits = t::Preset, .Default = "1"},
    {.Word = "PEQOE", .Form = Band, .First = C::Outputs, .Second = C::Bands, .Type = Flag, .Traits = t::Preset,
     .Default = "0"},
    {.Word = "PEQOA", .Form = Band, .First = C::Outputs, .Second = C::Bands, .Operation = Op::FilterAll,
     .Traits = t::Preset, .Alias = "PEQO"},

    // References and the matrix.
    {.Word = "REFGAINR", .Form = Channel, .First = C::RefDigits, .Type = Decimal, .Min = kShortMin,
     .Max = kShortMax, .Traits = t::Preset, .Default = "0"},
    {.Word = "MGAIN", .Form = Matrix, .Type = Decimal, .Min = kCodedMin, .Max = kCodedMax, .Codec = L::Coded,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "MMUTE", .Form = Matrix, .Type = Flag, .Codec = L::Flag, .Traits = t::Preset, .Default = "1"},
    {.Word = "MGATE", .Form = Matrix, .Type = Flag, .Codec = L::Flag, .Traits = t::Preset | t::MixerRule,
     .Default = "0"},

    // Automixers.
    {.Word = "AMCHAIR", .Form = Channel, .First = C::AutoMixers, .Type = Flag, .List = C::AutoMixers,
     .Codec = L::Flag, .Traits = t::Preset, .Default = "0"},
    {.Word = "AMCHNUM", .Form = Channel, .First = C::AutoMixers, .Type = Digit, .Min = 0, .Max = 9,
     .List = C::AutoMixers, .Codec = L::Digit, .Traits = t::Preset, .Default = "1"},
    {.Word = "AMLMM", .Form = Channel, .First = C::AutoMixers, .Type = Digit, .Min = 0, .Max = 9,
     .List = C::AutoMixers, .Codec = L::Digit, .Traits = t::Preset, .Default = "0"},
    {.Word = "AMLMN", .Form = Channel, .First = C::AutoMixers, .Type = Digit, .Min = 0, .Max = 9,
     .List = C::AutoMixers, .Codec = L::Digit, .Traits = t::Preset, .Default = "1"},
    {.Word = "AMNOM", .Form = Channel, .First = C::AutoMixers, .Type = Digit, .Min = 0, .Max = 9,
     .List = C::AutoMixers, .Codec = L::Digit, .Traits = t::Preset, .Default = "1"},
    {.Word = "AMOFFAT", .Form = Channel, .First = C::AutoMixers, .Type = Decimal, .Min = kCodedMin,
     .Max = kCodedMax, .List = C::AutoMixers, .Codec = L::Coded, .Traits = t::Preset, .Default = "1"},
    {.Word = "AMGNOM", .Form = Channel, .First = C::AutoMixers, .Type = Decimal, .Min = 0, .Max = kShortMax,
     .Traits = t::Preset, .Default = "1"},
    {.Word = "AMBUSID", .Form = Channel, .First = C::AutoMixers, .Type = Decimal, .Min = 0, .Max = kShortMax,
     .Traits = t::Preset, .Default = "0"},
    {.Word = "AMREFE", .Form = Channel, .First = C::AutoMixers, .Type = Flag, .Traits = t::Preset, .Default = "0"},
    {.Word = "AMREFB", .Form = Channel, .First = C::AutoMixers, .Type = Decimal, .Min = kShortMin,
     .Max = kShortMax, .Traits = t::Preset, .Default = "0"},

    // Logic.
    {.Word = "LIEN", .Type = Flag, .Default = "0"},
    {.Word = "LOEN", .Type = Flag, .Default = "0"},
    {.Word = "LIP", .Type = Bits, .Max = 24, .Traits = t::PinQuery},
    {.Word = "LOP", .Type = Bits, .Max = 20},
    {.Word = "LIA", .Form = Index, .First = C::LogicIn, .Type = Text, .Max = 80, .Default = ""},
    {.Word = "LID", .Form = Index, .First = C::LogicIn, .Type = Text, .Max = 80, .Default = ""},
    {.Word = "LIH", .Form = Index, .First = C::LogicIn, .Type = Text, .Max = 80, .Default = ""},
    {.Word = "LOA", .Form = Index, .First = C::LogicOut, .Type = Text, .Max = 80, .Default = ""},
    {.Word = "LOD", .Form = Index, .First = C::LogicOut, .Type = Text, .Max = 80, .Default = ""},
    {.Word = "LIG", .Form = Index, .First = C::Groups, .Type = Bits, .Max = 24},
    {.Word = "LIN", .Form = IndexPair, .First = C::Groups, .Second = C::GroupValues, .Type = Text, .Max = 80,
     .Default = ""},

    // Labels: one word for every kind of name (the label segment of a dump).
    {.Word = "LABEL", .Form = Label, .Type = Text, .Max = 40},

    // Operations.
    {.Word = "PING", .Answer = Reply::Pong, .Operation = Op::Ping, .Traits = t::LockFree},
    {.Word = "PRESETW", .Form = Number, .First = C::Presets, .Answer = Reply::Word, .Operation = Op::PresetStore},
    {.Word = "PRESETK", .Form = Number, .First = C::Presets, .Answer = Reply::Word, .Operation = Op::PresetKill},
    {.Word = "PRESETL", .Form = Number, .First = C::Presets, .Answer = Reply::Listing, .Operation = Op::PresetList},
    {.Word = "PRESETI", .Form = Number, .First = C::Indexes, .Answer = Reply::Dump, .Operation = Op::PresetIndex,
     .Traits = t::Fw240},
    {.Word = "MACROS", .Form = Number, .First = C::Macros, .Answer = Reply::Word, .Operation = Op::MacroStart},
    {.Word = "MACROA", .Form = Index, .First = C::Macros, .Type = Text, .Max = 80, .Answer = Reply::Word,
     .Operation = Op::MacroAppend},
    {.Word = "MACROW", .Form = Number, .First = C::Macros, .Answer = Reply::Word, .Operation = Op::MacroWrite},
    {.Word = "MACROL", .Form = Number, .First = C::Macros, .Answer = Reply::Listing, .Operation = Op::MacroList},
    {.Word = "MACROX", .Form = Number, .First = C::Macros, .Answer = Reply::Word, .Operation = Op::MacroRun},
    {.Word = "IRREST", .Answer = Reply::Word, .Operation = Op::IRRestore},
    {.Word = "MACROI", .Form = Number, .First = C::Indexes, .Answer = Reply::Dump, .Operation = Op::MacroIndex,
     .Traits = t::Fw240},
    {.Word = "ULABELS", .Answer = Reply::Word, .Operation = Op::StreamMark, .Traits = t::Fw199},
    {.Word = "ULABELA", .Form = Label, .Type = Text, .Max = 40, .Traits = t::Fw199, .Alias = "LABEL"},
    {.Word = "ULABELW", .Answer = Reply::Word, .Operation = Op::StreamMark, .Traits = t::Fw199},
    {.Word = "UMACS", .Answer = Reply::Word, .Operation = Op::StreamMark, .Traits = t::Fw199},
    {.Word = "UMACROS", .Form = Number, .First = C::Macros, .Answer = Reply::Word, .Operation = Op::MacroStart,
     .Traits = t::Fw199},
    {.Word = "UMACROA", .Form = Index, .First = C::Macros, .Type = Text, .Max = 80, .Answer = Reply::Word,
     .Operation = Op::MacroAppend, .Traits = t::Fw199},
    {.Word = "UMACROW", .Form = Number, .First = C::Macros, .Answer = Reply::Word, .Operation = Op::MacroWrite,
     .Traits = t::Fw199},
    {.Word = "UMACW", .Answer = Reply::Word, .Operation = Op::StreamMark, .Traits = t::Fw199},
    {.Word = "ULOGICS", .Answer = Reply::Word, .Operation = Op::StreamMark, .Traits = t::Fw199},
    {.Word = "ULIA", .Form = Index, .First = C::LogicIn, .Type = Text, .Max = 80, .Traits = t::Fw199, .Alias = "LIA"},
    {.Word = "ULID", .Form = Index, .First = C::LogicIn, .Type = Text, .Max = 80, .Traits = t::Fw199, .Alias = "LID"},
    {.Word = "ULIH", .Form = Index, .First = C::LogicIn, .Type = Text, .Max = 80, .Traits = t::Fw199, .Alias = "LIH"},
    {.Word = "ULOA", .Form = Index, .First = C::LogicOut, .Type = Text, .Max = 80, .Traits = t::Fw199,
     .Alias = "LOA"},
    {.Word = "ULOD", .Form = Index, .First = C::LogicOut, .Type = Text, .Max = 80, .Traits = t::Fw199,
     .Alias = "LOD"},
    {.Word = "ULIN", .Form = IndexPair, .First = C::Groups, .Second = C::GroupValues, .Type = Text, .Max = 80,
     .Traits = t::Fw199, .Alias = "LIN"},
    {.Word = "ULOGICW", .Answer = Reply::Word, .Operation = Op::StreamMark, .Traits = t::Fw199},
    {.Word = "DUMP", .Answer = Reply::Dump, .Operation = Op::DumpAll, .Traits = t::LockFree},
    {.Word = "DUMPN", .Answer = Reply::Dump, .Operation = Op::DumpTotal, .Traits = t::Fw240 | t::LockFree},
    {.Word = "DUMPS", .Answer = Reply::Dump, .Operation = Op::DumpSettings, .Traits = t::Fw240 | t::LockFree},
    {.Word = "DUMPL", .Answer = Reply::Dump, .Operation = Op::DumpLabels, .Traits = t::Fw240 | t::LockFree},
    {.Word = "NVINIT", .Answer = Reply::Word, .Operation = Op::NvInit},
    {.Word = "FLASH", .Answer = Reply::Word, .Operation = Op::Flash, .When = P::Telephone, .Traits = t::LockFree},
    {.Word = "LI", .Operation = Op::PinStates, .Traits = t::LockFree},
    {.Word = "LO", .Operation = Op::PinStates, .Traits = t::LockFree},
    {.Word = "BLDATA", .Answer = Reply::Level, .Operation = Op::LevelQuery, .Traits = t::LockFree},
};

} // namespace

// Gives every caller the same table, so a row has one address and two row pointers can be compared
// to see whether they mean the same row. Nothing here changes the rows once they are built, so a
// pointer from Match or Find can be kept without copying the row, until static objects are
// destroyed at the end of the program.
const WordTable& WordTable::Instance() {
    // Built on the first call, not at program start. The language runs the initialization of a
    // local static once even when several threads arrive together; the others wait until it is
    // done. Should the constructor throw, the next call tries again.
    static const WordTable table;
    return table;
}

// The range comes from the bounds of the array itself, so a row added to kRows is picked up
// without a count to keep in step. The rows are taken as they stand; a repeated word is not
// reported here but settled in the lookups, where the first row wins.
WordTable::WordTable() : mRows(std::begin(kRows), std::end(kRows)) {}

// Finds the longest word that the text starts with, by trying every row and keeping the best so
// far. The longest has to win because many words begin with another one: for DUMPS, the row DUMP
// fits first with 4 characters, then DUMPS replaces it with 5, while DUMPN and DUMPL differ in the
// last letter. Taking the first fit would tie the result to the order of the rows, which the
// settings dump already fixes.
const WordRow* WordTable::Match(const std::string& text) const {
    const WordRow* best = nullptr;
    // Starting at 0 admits a word of one character or more and keeps out an empty one, which would
    // otherwise fit any text. This is the length of the word in best, or 0 while best is null, so
    // the two must change together.
    std::size_t bestLength = 0;
    // The row must be a reference, because its address is returned and a copy would be gone after
    // the loop step. There is no early exit, since a longer word can stand after a shorter one, as
    // AECMODE does after AEC, or before it, as LIA does before LI.
    for (const auto& row : mRows) {
        // Counted without the closing null, so it is the number of characters the text must share
        // with the word. For MINISTR followed by a value it is 4 at the row MINI and 7 at the row
        // MINISTR, and the value begins at index 7.
        const std::size_t n = std::char_traits<char>::length(row.Word);
        // At most the first n characters of the text are compared. A shorter text is cut to what
        // it has and then differs from the word, so DUM does not match DUMP, and an empty text
        // matches nothing; position 0 is valid even then, so compare does not throw. Case matters.
        // The strict > keeps the earlier row when lengths are equal, which can only happen if a
        // word stands in the table twice, since two different words of one length cannot both
        // start the same text.
        if (n > bestLength && text.compare(0, n, row.Word) == 0) {
            // What follows the word plays no part, so a longer word takes texts that could also be
            // read as a shorter word with arguments: NCL1 gives NCL, not NC with the argument L1.
            // Before adding a word that extends an existing one, make sure that no argument of the
            // shorter word can begin with the added letters.
            best = &row;
            bestLength = n;
        }
    }
    // A row found says only that the word is known. The lookup does not consult When, the firmware
    // traits or the limits: AA is found without a look at its P::Dialer condition, and ULIA
    // without one at t::Fw199. Whoever uses the row has to apply these, and the same holds for
    // Find.
    return best;
}

// Compares whole words, so LI gives the row LI and not LIA, while LI with an argument behind it
// gives null, where Match would still find a row. This suits a name that already stands alone,
// such as an Alias: ULIA carries LIA, which leads to the row of LIA itself.
const WordRow* WordTable::Find(const std::string& word) const {
    // The loop can stop at the first hit, unlike the one in Match, because no later row can fit
    // better than an equal word. As word is a std::string, == compares the characters and not the
    // addresses.
    for (const auto& row : mRows)
        if (word == row.Word) return &row;
    // Test for null before using the result, even when looking up an Alias: LABEL and LIN have
    // rows, but PEQI and PEQO, the aliases of PEQIA and PEQOA, are not words of the table, so
    // looking them up ends here.
    return nullptr;
}

} // namespace devsim
