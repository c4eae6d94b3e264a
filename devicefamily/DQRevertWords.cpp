#include "devicefamily/DQRevertWords.h"

#include <array>
#include <string>
#include <unordered_map>

#include "devicefamily/DQReplyWords.h"

namespace {

using Kind = DQRevertKind;

constexpr DQRevertWord Row(std::string_view word, Kind kind) {
    return DQRevertWord{word, kind};
}

// A channel word whose channel the refusal takes as a title where the reply reads a number.
constexpr DQRevertWord TitleChannel(std::string_view word) {
    DQRevertWord row{word, Kind::Channel};
    row.ChannelAsTitle = true;
    return row;
}

constexpr DQRevertWord MatrixByFeature(std::string_view word) {
    DQRevertWord row{word, Kind::Matrix};
    row.PBusByFeature = true;
    return row;
}

constexpr DQRevertWord FixedExceptAfter(std::string_view word, std::int16_t error) {
    DQRevertWord row{word, Kind::Fixed};
    row.NothingAfterError = error;
    return row;
}

// Stage 1, in the order of comparison.
constexpr std::array kPrefixWords{
    Row("DELAYOE", Kind::Channel),
    Row("DELAYO", Kind::Channel),
    Row("GAINI", Kind::Channel),
    Row("FADERI", Kind::Channel),
    Row("GAINO", Kind::Channel),
    Row("MUTEI", Kind::Channel),
    Row("MUTEO", Kind::Channel),
    Row("LABEL", Kind::Label),
    // The bus-slot rows ("MGAIN" + "WB3,*") walk the one selection of such rows, which no model fills.
    MatrixByFeature("MGAIN"),
    MatrixByFeature("MMUTE"),
    Row("MGATE", Kind::Matrix),
    Row("MINISTR", Kind::Fixed),
    Row("NVPSWD", Kind::Fixed),
    Row("FPPSWD", Kind::Fixed),
    // A whole band's parameters: the device reports the band back, nothing is put back here.
    Row("PEQIA", Kind::Nothing),
    Row("PEQIB", Kind::FilterBand),
    Row("PEQIE", Kind::FilterBand),
    Row("PEQIF", Kind::FilterBand),
    Row("PEQIG", Kind::FilterBand),
    Row("PEQIS", Kind::FilterBand),
    Row("PEQIT", Kind::FilterBand),
    Row("PEQIX", Kind::Channel),
    Row("PEQOA", Kind::Nothing),
    Row("PEQOB", Kind::FilterBand),
    Row("PEQOE", Kind::FilterBand),
    Row("PEQOF", Kind::FilterBand),
    Row("PEQOG", Kind::FilterBand),
    Row("PEQOS", Kind::FilterBand),
    Row("PEQOT", Kind::FilterBand),
    Row("PEQOX", Kind::Channel),
    Row("LAGCLINKAB", Kind::Fixed),
    Row("LAGCLINKCD", Kind::Fixed),
    Row("LAGCMIN", Kind::Channel),
    Row("LAGCMAX", Kind::Channel),
    Row("LAGCRATE", Kind::Channel),
    Row("LAGC", Kind::Channel),
    Row("REFGAINR", Kind::Channel),
    Row("ORBMODI", Kind::Channel),
    Row("ORBMODO", Kind::Channel),
    // Here and not among the split words, as for the reply: a line output's title is a letter, which the
    // split would make part of the word ("AMNOMATA1").
    Row("AMNOMAT", Kind::Channel),
};

constexpr std::array kSplitWords{
    // Channel words.
    Row("AEC", Kind::Channel),
    Row("AECMODE", Kind::Channel),
    TitleChannel("AGC"),
    TitleChannel("AGCMAX"),
    TitleChannel("AGCMIN"),
    TitleChannel("AGCRATE"),
    Row("AMGATER", Kind::Channel),
    Row("AMGATEC", Kind::Channel),
    Row("AMGATET", Kind::Channel),
    Row("AMASGN", Kind::Channel),
    Row("AMPRIOR", Kind::Channel),
    Row("AMAUTO", Kind::Channel),
    Row("CGATE", Kind::Channel),
    Row("GATE", Kind::Channel),
    Row("MIC", Kind::Channel),
    Row("NC", Kind::Channel),
    Row("NCL", Kind::Channel),
    Row("PHANTOM", Kind::Channel),
    Row("REFASGN", Kind::Channel),
    // Automixer words: the number of an automixer; those without a "*" list fail on "*", as the reply does.
    Row("AMBUSID", Kind::Channel),
    Row("AMCHAIR", Kind::Channel),
    Row("AMCHNUM", Kind::Channel),
    Row("AMLMM", Kind::Channel),
    Row("AMLMN", Kind::Channel),
    Row("AMNOM", Kind::Channel),
    Row("AMGNOM", Kind::Channel),
    Row("AMOFFAT", Kind::Channel),
    Row("AMREFE", Kind::Channel),
    Row("AMREFB", Kind::Channel),
    // Numbered words.
    Row("LIA", Kind::Numbered),
    Row("LID", Kind::Numbered),
    Row("LIH", Kind::Numbered),
    Row("LIG", Kind::Numbered),
    Row("LOA", Kind::Numbered),
    Row("LOD", Kind::Numbered),
    Row("SSTEXT", Kind::ScreenSaverText),
    Row("LIN", Kind::LogicGroupCommand),
    // Fixed keys.
    Row("ACKMOD", Kind::Fixed),
    Row("AGCT", Kind::Fixed),
    Row("AGCMAXT", Kind::Fixed),
    Row("AGCMINT", Kind::Fixed),
    Row("AGCRATET", Kind::Fixed),
    Row("AMHOLD", Kind::Fixed),
    Row("AMDECAY", Kind::Fixed),
    Row("BLINFO", Kind::Fixed),
    Row("BUSREF", Kind::Fixed),
    Row("CGATET", Kind::Fixed),
    // The device refuses a country it does not know with 61 and keeps no country then.
    FixedExceptAfter("COUNTRY", 61),
    Row("DSPLOAD", Kind::Fixed),
    Row("DSPAUTO", Kind::Fixed),
    Row("ERROR", Kind::Fixed),
    Row("FPLOCK", Kind::Fixed),
    Row("GAINDIT", Kind::Fixed),
    Row("GAINDT", Kind::Fixed),
    Row("GMUTEO", Kind::Fixed),
    Row("LCDC", Kind::Fixed),
    // Only the whole state: the pins' keys are written by replies alone.
    Row("LI", Kind::Fixed),
    Row("LIEN", Kind::Fixed),
    Row("LIP", Kind::Fixed),
    Row("LO", Kind::Fixed),
    Row("LOEN", Kind::Fixed),
    Row("GAINSIT", Kind::Fixed),
    Row("GAINSOT", Kind::Fixed),
    Row("HSIF", Kind::Fixed),
    Row("LOP", Kind::Fixed),
    // A stage-1 word of the replies; a refused "METER" text is cut like any other.
    Row("METER", Kind::Fixed),
    Row("MINI", Kind::Fixed),
    Row("NCT", Kind::Fixed),
    Row("NCLT", Kind::Fixed),
    Row("NVLOCK", Kind::Fixed),
    Row("PRESETP", Kind::Fixed),
    Row("PRESETX", Kind::Fixed),
    Row("SWVER", Kind::Fixed),
    Row("SGGAIN", Kind::Fixed),
    Row("SGMUTE", Kind::Fixed),
    Row("SGTYPE", Kind::Fixed),
    Row("SSEN", Kind::Fixed),
    Row("SSDELAY", Kind::Fixed),
    Row("SSSTART", Kind::Fixed),
    Row("AA", Kind::Fixed),
    Row("AHCP", Kind::Fixed),
    Row("AHLD", Kind::Fixed),
    Row("DIAL", Kind::Fixed),
    Row("FAN", Kind::Fixed),
    Row("LECMODE", Kind::Fixed),
    Row("LEC", Kind::Fixed),
    Row("PHONE", Kind::Fixed),
    Row("TONEE", Kind::Fixed),
    Row("TONER", Kind::Fixed),
    Row("RING", Kind::Fixed),
    // Put back, then the live values these switch on or off go back to their defaults, as after the reply.
    Row("BLAUTO", Kind::Fixed),
    Row("GATEEN", Kind::Fixed),
    Row("CGATEEN", Kind::Fixed),
    Row("PING", Kind::Nothing),
    Row("PONG", Kind::Nothing),
};

const DQReplyWord* ReplyWordNamed(std::string_view name) {
    for (const DQReplyWord* word : DQAllReplyWords())
        if (word->Word == name) return word;
    return nullptr;
}

struct Tables {
    std::vector<DQRevertWord> Prefix;
    std::vector<DQRevertWord> Split;
    std::unordered_map<std::string_view, const DQRevertWord*> SplitByWord;
    std::vector<const DQRevertWord*> All;
};

const Tables& RevertTables() {
    static const auto* const tables = [] {
        auto* t = new Tables();
        auto resolve = [](DQRevertWord row) {
            row.Reply = ReplyWordNamed(row.Word);
            return row;
        };
        for (const DQRevertWord& row : kPrefixWords)
            t->Prefix.push_back(resolve(row));
        for (const DQRevertWord& row : kSplitWords)
            t->Split.push_back(resolve(row));
        for (const DQRevertWord& row : t->Split)
            t->SplitByWord.emplace(row.Word, &row);
        for (const DQRevertWord& row : t->Prefix)
            t->All.push_back(&row);
        for (const DQRevertWord& row : t->Split)
            t->All.push_back(&row);
        return t;
    }();
    return *tables;
}

} // namespace

const DQRevertWord* DQFindRevertPrefixWord(std::string_view failedCommand) {
    for (const DQRevertWord& row : RevertTables().Prefix)
        if (failedCommand.starts_with(row.Word)) return &row;
    return nullptr;
}

const DQRevertWord* DQFindRevertSplitWord(std::string_view word) {
    const auto& byWord = RevertTables().SplitByWord;
    const auto found = byWord.find(word);
    return found == byWord.end() ? nullptr : found->second;
}

const std::vector<const DQRevertWord*>& DQAllRevertWords() {
    return RevertTables().All;
}
