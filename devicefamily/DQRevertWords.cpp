#include "devicefamily/DQRevertWords.h"

#include <array>
#include <string>
#include <unordered_map>

#include "devicefamily/DQReplyWords.h"

namespace {

using RevertKind = DQRevertKind;

constexpr DQRevertWord Row(std::string_view word, RevertKind kind) {
    return DQRevertWord{word, kind};
}

// A channel word whose channel the refusal takes as a title where the reply reads a number.
constexpr DQRevertWord TitleChannel(std::string_view word) {
    DQRevertWord row{word, RevertKind::Channel};
    row.ChannelAsTitle = true;
    return row;
}

constexpr DQRevertWord MatrixByFeature(std::string_view word) {
    DQRevertWord row{word, RevertKind::Matrix};
    row.PBusByFeature = true;
    return row;
}

constexpr DQRevertWord FixedExceptAfter(std::string_view word, std::int16_t error) {
    DQRevertWord row{word, RevertKind::Fixed};
    row.NothingAfterError = error;
    return row;
}

// Stage 1, in the order of comparison.
constexpr std::array kRevertPrefixWords{
    Row("DELAYOE", RevertKind::Channel),
    Row("DELAYO", RevertKind::Channel),
    Row("GAINI", RevertKind::Channel),
    Row("FADERI", RevertKind::Channel),
    Row("GAINO", RevertKind::Channel),
    Row("MUTEI", RevertKind::Channel),
    Row("MUTEO", RevertKind::Channel),
    Row("LABEL", RevertKind::Label),
    // The bus-slot rows ("MGAIN" + "WB3,*") walk the one selection of such rows, which no model fills.
    MatrixByFeature("MGAIN"),
    MatrixByFeature("MMUTE"),
    Row("MGATE", RevertKind::Matrix),
    Row("MINISTR", RevertKind::Fixed),
    Row("NVPSWD", RevertKind::Fixed),
    Row("FPPSWD", RevertKind::Fixed),
    // A whole band's parameters: the device reports the band back, nothing is put back here.
    Row("PEQIA", RevertKind::Nothing),
    Row("PEQIB", RevertKind::FilterBand),
    Row("PEQIE", RevertKind::FilterBand),
    Row("PEQIF", RevertKind::FilterBand),
    Row("PEQIG", RevertKind::FilterBand),
    Row("PEQIS", RevertKind::FilterBand),
    Row("PEQIT", RevertKind::FilterBand),
    Row("PEQIX", RevertKind::Channel),
    Row("PEQOA", RevertKind::Nothing),
    Row("PEQOB", RevertKind::FilterBand),
    Row("PEQOE", RevertKind::FilterBand),
    Row("PEQOF", RevertKind::FilterBand),
    Row("PEQOG", RevertKind::FilterBand),
    Row("PEQOS", RevertKind::FilterBand),
    Row("PEQOT", RevertKind::FilterBand),
    Row("PEQOX", RevertKind::Channel),
    Row("LAGCLINKAB", RevertKind::Fixed),
    Row("LAGCLINKCD", RevertKind::Fixed),
    Row("LAGCMIN", RevertKind::Channel),
    Row("LAGCMAX", RevertKind::Channel),
    Row("LAGCRATE", RevertKind::Channel),
    Row("LAGC", RevertKind::Channel),
    Row("REFGAINR", RevertKind::Channel),
    Row("ORBMODI", RevertKind::Channel),
    Row("ORBMODO", RevertKind::Channel),
    // Here and not among the split words, as for the reply: a line output's title is a letter, which the
    // split would make part of the word ("AMNOMATA1").
    Row("AMNOMAT", RevertKind::Channel),
};

constexpr std::array kRevertSplitWords{
    // Channel words.
    Row("AEC", RevertKind::Channel),
    Row("AECMODE", RevertKind::Channel),
    TitleChannel("AGC"),
    TitleChannel("AGCMAX"),
    TitleChannel("AGCMIN"),
    TitleChannel("AGCRATE"),
    Row("AMGATER", RevertKind::Channel),
    Row("AMGATEC", RevertKind::Channel),
    Row("AMGATET", RevertKind::Channel),
    Row("AMASGN", RevertKind::Channel),
    Row("AMPRIOR", RevertKind::Channel),
    Row("AMAUTO", RevertKind::Channel),
    Row("CGATE", RevertKind::Channel),
    Row("GATE", RevertKind::Channel),
    Row("MIC", RevertKind::Channel),
    Row("NC", RevertKind::Channel),
    Row("NCL", RevertKind::Channel),
    Row("PHANTOM", RevertKind::Channel),
    Row("REFASGN", RevertKind::Channel),
    // Automixer words: the number of an automixer; those without a "*" list fail on "*", as the reply does.
    Row("AMBUSID", RevertKind::Channel),
    Row("AMCHAIR", RevertKind::Channel),
    Row("AMCHNUM", RevertKind::Channel),
    Row("AMLMM", RevertKind::Channel),
    Row("AMLMN", RevertKind::Channel),
    Row("AMNOM", RevertKind::Channel),
    Row("AMGNOM", RevertKind::Channel),
    Row("AMOFFAT", RevertKind::Channel),
    Row("AMREFE", RevertKind::Channel),
    Row("AMREFB", RevertKind::Channel),
    // Numbered words.
    Row("LIA", RevertKind::Numbered),
    Row("LID", RevertKind::Numbered),
    Row("LIH", RevertKind::Numbered),
    Row("LIG", RevertKind::Numbered),
    Row("LOA", RevertKind::Numbered),
    Row("LOD", RevertKind::Numbered),
    Row("SSTEXT", RevertKind::ScreenSaverText),
    Row("LIN", RevertKind::LogicGroupCommand),
    // Fixed keys.
    Row("ACKMOD", RevertKind::Fixed),
    Row("AGCT", RevertKind::Fixed),
    Row("AGCMAXT", RevertKind::Fixed),
    Row("AGCMINT", RevertKind::Fixed),
    Row("AGCRATET", RevertKind::Fixed),
    Row("AMHOLD", RevertKind::Fixed),
    Row("AMDECAY", RevertKind::Fixed),
    Row("BLINFO", RevertKind::Fixed),
    Row("BUSREF", RevertKind::Fixed),
    Row("CGATET", RevertKind::Fixed),
    // The device refuses a country it does not know with 61 and keeps no country then.
    FixedExceptAfter("COUNTRY", 61),
    Row("DSPLOAD", RevertKind::Fixed),
    Row("DSPAUTO", RevertKind::Fixed),
    Row("ERROR", RevertKind::Fixed),
    Row("FPLOCK", RevertKind::Fixed),
    Row("GAINDIT", RevertKind::Fixed),
    Row("GAINDT", RevertKind::Fixed),
    Row("GMUTEO", RevertKind::Fixed),
    Row("LCDC", RevertKind::Fixed),
    // Only the whole state: the pins' keys are written by replies alone.
    Row("LI", RevertKind::Fixed),
    Row("LIEN", RevertKind::Fixed),
    Row("LIP", RevertKind::Fixed),
    Row("LO", RevertKind::Fixed),
    Row("LOEN", RevertKind::Fixed),
    Row("GAINSIT", RevertKind::Fixed),
    Row("GAINSOT", RevertKind::Fixed),
    Row("HSIF", RevertKind::Fixed),
    Row("LOP", RevertKind::Fixed),
    // A stage-1 word of the replies; a refused "METER" text is cut like any other.
    Row("METER", RevertKind::Fixed),
    Row("MINI", RevertKind::Fixed),
    Row("NCT", RevertKind::Fixed),
    Row("NCLT", RevertKind::Fixed),
    Row("NVLOCK", RevertKind::Fixed),
    Row("PRESETP", RevertKind::Fixed),
    Row("PRESETX", RevertKind::Fixed),
    Row("SWVER", RevertKind::Fixed),
    Row("SGGAIN", RevertKind::Fixed),
    Row("SGMUTE", RevertKind::Fixed),
    Row("SGTYPE", RevertKind::Fixed),
    Row("SSEN", RevertKind::Fixed),
    Row("SSDELAY", RevertKind::Fixed),
    Row("SSSTART", RevertKind::Fixed),
    Row("AA", RevertKind::Fixed),
    Row("AHCP", RevertKind::Fixed),
    Row("AHLD", RevertKind::Fixed),
    Row("DIAL", RevertKind::Fixed),
    Row("FAN", RevertKind::Fixed),
    Row("LECMODE", RevertKind::Fixed),
    Row("LEC", RevertKind::Fixed),
    Row("PHONE", RevertKind::Fixed),
    Row("TONEE", RevertKind::Fixed),
    Row("TONER", RevertKind::Fixed),
    Row("RING", RevertKind::Fixed),
    // Put back, then the live values these switch on or off go back to their defaults, as after the reply.
    Row("BLAUTO", RevertKind::Fixed),
    Row("GATEEN", RevertKind::Fixed),
    Row("CGATEEN", RevertKind::Fixed),
    Row("PING", RevertKind::Nothing),
    Row("PONG", RevertKind::Nothing),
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
        for (const DQRevertWord& row : kRevertPrefixWords)
            t->Prefix.push_back(resolve(row));
        for (const DQRevertWord& row : kRevertSplitWords)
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
