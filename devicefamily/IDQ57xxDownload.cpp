// The download of all settings: the segmented form, which asks for the total, the settings, the labels, each
// preset and each macro in turn and checks each segment against the count the device announced, and the
// one-piece "DUMP*" of older firmware. The steps only ask, count and report: every line also reaches the
// reply parser afterwards, which stores it. The phase order is drawn in IDQ57xx.h.
//
// The step counter is the device base's: it adds 1 after every step that goes on, and drives the progress.
// A repeat puts it back to where it stood when the segment was requested. What came is counted apart from it:
// each segment counts the distinct lines after its own count line, and the final total adds up the segments
// that came whole, so that lines the device sent twice (a segment started over) count once.
//
// Only lines of the segment asked for count, and each counts once whatever it carries: a line counts when it
// reads as a setting of the segment (a device setting; a label; a command of the listed preset or macro).
// Lines of other words (reports, the firmware version sent unasked, another segment's lines) and spoilt lines
// that read as no setting count for nothing, and do not hold the request's time-out up either. A setting that
// came with two values in one segment counts for nothing until a pass brings it again.
//
// A segment that is still short after its repeats, a request the user gave up, and a total that comes short
// all leave the download incomplete, so that the chain does not take the device for read.

#include <algorithm>
#include <string>
#include <vector>

#include "comm/IDevice.h"
#include "devicefamily/CDQReplyParser.h"
#include "devicefamily/DQReplyWords.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"

namespace {

constexpr const char* kSegmented = "SegmentedDownloadAttributes()";
constexpr const char* kStandard = "StandardDownloadAttributes()";
constexpr const char* kSyncErrorTitle = "Synchronization Error";
const std::string kCrLf = "\r\n";
const std::string kSlowDown = "Reduce the maximum synchronization speed under File->Preferences" + kCrLf +
                              "and try the Download or Autoscan again.";
const std::string kUpgrade = "Please upgrade both MixWeaver and device firmware to " + kCrLf +
                             "version 2.4.0 or higher.";
constexpr std::int16_t kRepeatBudget = 10;

vb::Variant StepValue(std::int32_t step) {
    if (step >= INT16_MIN && step <= INT16_MAX) return vb::Integer(step);
    return vb::Long(step);
}

// The total after "DUMPN*": a plain decimal within 16 bits, or nothing.
bool ParseTotal(const std::string& text, std::int16_t& total) {
    if (text.empty() || text.size() > 5) return false;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > INT16_MAX) return false;
    total = static_cast<std::int16_t>(value);
    return true;
}

bool IsItemWord(const std::string& word) { return word == "PRESETL" || word == "MACROL"; }

// The setting a key names, as the store spells it: the store finds a key in any case, so a channel letter
// spoilt into its small form ("PEQOTb") names the same setting as the device's capital one.
std::string SettingName(IAttributeStore& store, const std::string& key) {
    const auto attribute = store.Store()->GetAttribute(key);
    return attribute ? attribute->Name() : key;
}

// An item's line names its item by the number right after its word, then a comma ("PRESETL42,GAINI1-20"):
// anything else there is a number spoilt on the way, which cannot say what item the line is of.
bool NamesItsItem(const std::string& line, const std::string& word) {
    std::size_t at = word.size();
    const std::size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    return at > digits && at < line.size() && line[at] == ',';
}

// The settings a reading names, one per line of it.
std::vector<std::string> SettingsOf(const std::string& reading) {
    std::vector<std::string> settings;
    std::size_t from = 0;
    for (std::size_t end = reading.find('\r'); end != std::string::npos; end = reading.find('\r', from)) {
        settings.push_back(reading.substr(from, end - from));
        from = end + 1;
    }
    if (from < reading.size()) settings.push_back(reading.substr(from));
    return settings;
}

// The words that answer a request of the download itself: each ends the item being listed.
bool EndsListRun(const std::string& word) {
    return word == "DUMPN" || word == "DUMPS" || word == "DUMPL" || word == "DUMP" || word == "PRESETN" ||
           word == "PRESETI" || word == "MACRON" || word == "MACROI";
}

} // namespace

// --- Entry ---

bool IDQ57xx::DownloadAttributes(const std::string&, const std::string& reply, const std::string&,
                                 const std::string&, std::int32_t& step, bool cancel, bool) {
    if (mSupportsSegmentedDownload) return SegmentedDownloadAttributes(reply, step, cancel);
    return StandardDownloadAttributes(reply, step, cancel);
}

// --- Shared pieces ---

std::string IDQ57xx::DownloadName() const {
    IDevice* device = OwnerDevice();
    return device->FriendlyName() + ":" + vb::Right(device->Address(), 2);
}

void IDQ57xx::DownloadNotify(const std::string& name, const vb::Variant& value) {
    IDocument* document = OwnerDocument();
    if (!document) return;
    DocumentRef self = document->Implementer();
    if (!self) self = std::dynamic_pointer_cast<IDocument>(document->weak_from_this().lock());
    document->SendNotify(self, name, value);
}

void IDQ57xx::DownloadLog(const std::string& text) { WriteLog(LogTransfer, kLogClass, mTransferProcedure, text); }

void IDQ57xx::ShowSyncError(const std::string& first, std::int32_t reported, std::int32_t received,
                            const std::string& advice) {
    const std::string text = first + DownloadName() + "." + kCrLf + "(" + std::to_string(reported) + " reported, " +
                             std::to_string(received) + " received.)" + kCrLf + advice;
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, kSyncErrorTitle);
}

void IDQ57xx::EmptyUserPresets() {
    IDevice* device = OwnerDevice();
    for (std::int32_t n = 16; n <= 47; ++n) device->SetDeviceValue("Preset" + std::to_string(n) + "Contents", std::string());
}

void IDQ57xx::SendRequest(const std::string& command) {
    if (!OwnerDevice()) return;
    SendToDevice(command, "", false, true);
}

void IDQ57xx::GetContents() {
    if (!OwnerDevice()) return;
    ClearAllMacrosInDataStore();
    SendRequest("DUMP*");
}

std::string IDQ57xx::ItemKey(const std::string& word, std::int16_t number) { return word + std::to_string(number); }

void IDQ57xx::StartListRun(const std::string& word, std::int16_t number) {
    const bool preset = word == "PRESETL";
    const bool item = IsItemWord(word);
    // A report or a line sent unasked between an item's lines is no line of it, and ends nothing.
    if (!item && !EndsListRun(word)) return;
    if (item && word == mListRunWord && number == mListRunNumber && !mNewPass) return;
    FinishListRun();
    if (!item) return;
    mListRunWord = word;
    mListRunNumber = number;
    mNewPass = false;
    // The parser appends each listed line to what the item holds: a repeated segment, a re-sent request or a
    // factory preset would otherwise leave its lines twice. In compare mode this empties the compare value.
    const std::string key = (preset ? "Preset" : "Macro") + std::to_string(number) + "Contents";
    OwnerDevice()->SetDeviceValue(key, std::string());
    mItemLines[ItemKey(word, number)].StartPass();
}

void IDQ57xx::FinishListRun() {
    if (mListRunWord.empty()) return;
    const bool preset = mListRunWord == "PRESETL";
    const auto found = mItemLines.find(ItemKey(mListRunWord, mListRunNumber));
    const std::string key = (preset ? "Preset" : "Macro") + std::to_string(mListRunNumber) + "Contents";
    mListRunWord.clear();
    // One pass: the parser built the item from it already.
    if (found == mItemLines.end() || found->second.Passes() < 2) return;
    std::vector<std::string> lines;
    if (!found->second.Ordered(lines)) return;
    // The forms the parser builds: a preset's lines each end with a carriage return, a macro's are joined
    // by one.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += preset ? lines[i] + "\r" : (i ? "\r" : "") + lines[i];
    OwnerDevice()->SetDeviceValue(key, text);
}

bool IDQ57xx::ItemsOrdered(const std::string& word, std::int16_t number) const {
    std::vector<std::string> lines;
    if (word.empty()) {
        for (const auto& [name, item] : mItemLines)
            if (item.Passes() > 1 && !item.Ordered(lines)) return false;
        return true;
    }
    const auto found = mItemLines.find(ItemKey(word, number));
    return found == mItemLines.end() || found->second.Passes() < 2 || found->second.Ordered(lines);
}

// --- Segmented form ---

void IDQ57xx::RequestSegment(DownloadPhase phase, std::int32_t step) {
    const std::int16_t index = phase == DownloadPhase::Presets  ? mTransfer.PresetIndex
                               : phase == DownloadPhase::Macros ? mTransfer.MacroIndex
                                                                : std::int16_t(0);
    if (phase != mDownloadPhase || index != mSegmentIndex) {
        // A segment of its own; its repeats keep what came of it before, since the device holds the same.
        mCountSeen = false;
        ForgetDistinct();
        mSegmentItemNumber = -1;
    }
    mNewPass = true;
    mPassLines.clear();
    mPassItemNumber = -1;
    mDownloadPhase = phase;
    mSegmentIndex = index;
    mSegmentStep = step;
    switch (phase) {
    case DownloadPhase::Total: mSegmentRequest = "DUMPN*?"; break;
    case DownloadPhase::Settings: mSegmentRequest = "DUMPS"; break;
    case DownloadPhase::Labels: mSegmentRequest = "DUMPL"; break;
    case DownloadPhase::Presets: mSegmentRequest = "PRESETI" + std::to_string(mTransfer.PresetIndex); break;
    case DownloadPhase::Macros: mSegmentRequest = "MACROI" + std::to_string(mTransfer.MacroIndex); break;
    case DownloadPhase::End: mSegmentRequest.clear(); break;
    }
    if (!mSegmentRequest.empty()) SendRequest(mSegmentRequest);
}

// The device sends the segment again, as it does for a repeat: so the repeats bound every request of a
// segment, and a line that keeps losing its answers ends the download after them instead of twice as late.
void IDQ57xx::RequestResent(const std::string& command) {
    IDQ57xxLine::RequestResent(command);
    IDevice* device = OwnerDevice();
    if (!device || !device->CommandSequenceRunning() || device->CommandSequenceName() != "DownloadAttributes") return;
    mNewPass = true;
    mPassLines.clear();
    mPassItemNumber = -1;
    if (mSupportsSegmentedDownload && !mSegmentRequest.empty() && command == mSegmentRequest) ++mTransfer.Retries;
}

bool IDQ57xx::SegmentedDownloadAttributes(const std::string& reply, std::int32_t& step, bool cancel) {
    IDevice* device = OwnerDevice();
    IDocument* document = OwnerDocument();
    if (!device || !document || !OwnerAttributes()) return false;
    // Before anything is asked: a download ended at its first step must not send its first request.
    if (cancel) {
        DownloadNotify("AutoscanEnding", vb::Variant(true));
        return false;
    }
    mTransferProcedure = kSegmented;
    if (step == 1) {
        const auto chain = document->Parent();
        DownloadLog("Starting segmented download for " + device->Address());
        DownloadNotify("AutoscanStatus", "Downloading " + DownloadName() + " settings on " +
                                             (chain ? chain->InstanceName() : std::string()));
        DownloadNotify("AutoscanDeviceCount", vb::Integer(100));
        DownloadNotify("AutoscanDevicePosition", StepValue(step));
        EmptyUserPresets();
        ClearAllMacrosInDataStore();
        const std::int16_t received = mTransfer.Received;
        mTransfer = TransferState{};
        mListRunWord.clear();
        mListRunNumber = -1;
        mDownloadPhase = DownloadPhase::End;
        RequestSegment(DownloadPhase::Total, step);
        mTransfer.Received = received;
    } else if (reply.empty()) {
        return OnRequestGivenUp(step);
    }
    std::string word, rest;
    std::int16_t count = 0;
    IDevice::SplitString(reply, word, count, rest);
    if (SpoiltOnTheWay(word, count, reply, true)) {
        DownloadNotify("AutoscanDevicePosition", StepValue(step));
        device->UpdateProgress(step, "");
        return true;
    }
    // An item's line outside its own segment is spoilt or stray: it must not empty a preset or macro.
    if (!IsItemWord(word) || mDownloadPhase == (word == "PRESETL" ? DownloadPhase::Presets : DownloadPhase::Macros))
        StartListRun(word, count);
    if (word == "DUMPN") {
        if (!rest.empty() && rest[0] == '*') return OnDumpTotal(rest.substr(1), step);
        return OnDumpCount(count, step);
    }
    if (word == "DUMPS") return OnSettingsEnd(step);
    if (word == "DUMPL") return OnLabelsEnd(step);
    if (word == "PRESETN") return OnItemCount(count, step, false);
    if (word == "PRESETL") return OnPresetLine(reply, count, step);
    if (word == "PRESETI") return OnPresetEnd(step);
    if (word == "MACRON") return OnItemCount(count, step, true);
    if (word == "MACROL") return OnMacroLine(reply, count, step);
    if (word == "MACROI") return OnMacroEnd(step);
    return CountLine(reply, step);
}

bool IDQ57xx::SpoiltOnTheWay(const std::string& word, std::int16_t number, const std::string& reply,
                             bool segmented) {
    mSpoiltLine.clear();
    bool spoilt = vb::StartsWith(reply, "LABEL") && reply.find(',') == std::string::npos;
    if (IsItemWord(word)) spoilt = spoilt || !NamesItsItem(reply, word);
    if (!spoilt && segmented && IsItemWord(word) &&
        mDownloadPhase == (word == "PRESETL" ? DownloadPhase::Presets : DownloadPhase::Macros)) {
        // One pass lists one item: the one the segment's passes listed, or else the pass's first line names it.
        if (mPassItemNumber < 0) mPassItemNumber = mSegmentItemNumber >= 0 ? mSegmentItemNumber : number;
        spoilt = number != mPassItemNumber;
    }
    if (spoilt) mSpoiltLine = reply;
    return spoilt;
}

bool IDQ57xx::OnDumpTotal(const std::string& total, std::int32_t& step) {
    step = 2;
    OwnerDevice()->MarkReplyAsked();
    std::int16_t value = 0;
    if (!ParseTotal(total, value))
        DownloadLog("Total count is no number: " + total);  // the segments' own checks still guard
    mTransfer.TotalReported = value;
    DownloadNotify("AutoscanDeviceCount", vb::Integer(value));
    RequestSegment(DownloadPhase::Settings, step);
    return true;
}

bool IDQ57xx::OnRequestGivenUp(std::int32_t& step) {
    DownloadLog("The request for segment " + std::to_string(static_cast<int>(mDownloadPhase)) +
                " was given up; the download cannot be whole");
    OwnerDevice()->MarkCommandSequenceIncomplete();
    mTransfer.Retries = 0;
    switch (mDownloadPhase) {
    case DownloadPhase::Total: RequestSegment(DownloadPhase::Settings, step); break;
    case DownloadPhase::Settings: RequestSegment(DownloadPhase::Labels, step); break;
    case DownloadPhase::Labels: RequestSegment(DownloadPhase::Presets, step); break;
    case DownloadPhase::Presets:
        ++mTransfer.PresetIndex;
        RequestSegment(DownloadPhase::Presets, step);
        break;
    case DownloadPhase::Macros:
        ++mTransfer.MacroIndex;
        RequestSegment(DownloadPhase::Macros, step);
        break;
    case DownloadPhase::End: return false;
    }
    return true;
}

bool IDQ57xx::RestartCount(std::int32_t& step) {
    // A count that came again (a repeat, or the request re-sent after a stall and the device started over)
    // takes the step back to where the first count stood. The lines that came before it stay counted: they
    // are the same settings, and a line counts once however often it came.
    step = mSegmentStep + 1;
    mCountSeen = true;
    mPassLines.clear();
    mPassItemNumber = -1;
    OwnerDevice()->MarkReplyAsked();
    return true;
}

bool IDQ57xx::OnDumpCount(std::int16_t count, std::int32_t& step) {
    // A segment holds as many lines on a repeat as it did before, so the largest count it gave stands: a count
    // line cut short on the way ("DUMPN2166" come as "DUMPN216") still reads as a number, and taken as it
    // came it would pass a segment that is missing a setting.
    if (mDownloadPhase == DownloadPhase::Settings) {
        RestartCount(step);
        mTransfer.SettingsReported = std::max(mTransfer.SettingsReported, count);
        return true;
    }
    if (mDownloadPhase == DownloadPhase::Labels) {
        RestartCount(step);
        mTransfer.LabelsReported = std::max(mTransfer.LabelsReported, count);
        const auto chain = OwnerDocument()->Parent();
        DownloadNotify("AutoscanStatus", "Downloading " + DownloadName() + " labels on " +
                                             (chain ? chain->InstanceName() : std::string()));
        return true;
    }
    // A count that answers no segment asked for: the download cannot tell what follows, so it ends here, and
    // says so rather than leaving the chain to think the device was read.
    DownloadLog("Segment count " + std::to_string(count) + " answers no request");
    return OnDownloadEnd(step, true);
}

bool IDQ57xx::OnItemCount(std::int16_t count, std::int32_t& step, bool macro) {
    RestartCount(step);
    mNewPass = true;
    if (macro) mTransfer.MacroLinesReported = count;
    else mTransfer.PresetLinesReported = count;
    if (count != 0) mTransfer.AnnounceItem = true;
    return true;
}

bool IDQ57xx::OnPresetLine(const std::string& line, std::int16_t number, std::int32_t step) {
    mTransfer.PresetNumber = number;
    if (mTransfer.AnnounceItem) {
        mTransfer.AnnounceItem = false;
        const auto chain = OwnerDocument()->Parent();
        DownloadNotify("AutoscanStatus", "Downloading " + DownloadName() + " preset " + std::to_string(number) + " on " +
                                             (chain ? chain->InstanceName() : std::string()));
    }
    return CountLine(line, step);
}

bool IDQ57xx::OnMacroLine(const std::string& line, std::int16_t number, std::int32_t step) {
    mTransfer.MacroNumber = number;
    if (mTransfer.AnnounceItem) {
        mTransfer.AnnounceItem = false;
        const auto chain = OwnerDocument()->Parent();
        DownloadNotify("AutoscanStatus", "Downloading " + DownloadName() + " macro " + std::to_string(number) + " on " +
                                             (chain ? chain->InstanceName() : std::string()));
    }
    return CountLine(line, step);
}

std::string IDQ57xx::ReadingOfLine(const std::string& line, LineKind kind) {
    IAttributeStore* store = OwnerAttributes();
    if (line.empty() || !store || !store->Store()) return {};
    const DQReplyWord* word = DQFindPrefixWord(line);
    std::string split, rest;
    std::int16_t number = 0;
    IDevice::SplitString(line, split, number, rest);
    if (!word) word = DQFindSplitWord(split);
    if (!word) return {};
    const bool label = word->Kind == DQReplyKind::Label;
    if (kind == LineKind::Label ? !label : kind == LineKind::Setting && label) return {};
    // A label line cut before its comma holds no label text, not an empty one.
    if (label && line.find(',') == std::string::npos) return {};
    // The settings' dump names the preset the device starts with, which the reading of settings texts passes
    // over.
    if (kind == LineKind::Setting && word->Word == "PRESETP")
        return rest.empty() && !line.empty() && line.back() >= '0' && line.back() <= '9' ? "PresetPowerUp"
                                                                                        : std::string();
    CDQReplyParser::Captured values;
    try {
        CDQReplyParser parser(*this, line, values);
        parser.Handle();
        if (parser.CutShort()) return {};
    } catch (const vb::VBError&) {
        return {};
    }
    if (kind == LineKind::Command) {
        // A stored command whose reading does more than set values (a recall, a listing) reads as its word.
        if (values.empty()) return std::string(word->Word);
        // A command of the device's own sets at least one of its settings: one whose channel was spoilt on
        // the way sets only settings that no device of the model has.
        std::string reading;
        bool own = false;
        for (const auto& [key, value] : values) {
            own = own || store->Store()->GetAttribute(key) || vb::StartsWith(key, "AutoMixer2");
            reading += SettingName(*store, key) + "\r";
        }
        return own ? reading : std::string();
    }
    // Only the device's own settings: a gate or logic-pin report reads as values the device does not keep,
    // and a channel spoilt on the way as a setting of no channel. The second automixer of a model with one
    // microphone input is the device's, though the document has no place for it. A setting is named as the
    // store names it: its keys ignore case, so a channel letter spoilt into its own small letter is the same
    // setting, not one more.
    std::string reading;
    for (const auto& [key, value] : values) {
        const auto attribute = store->Store()->GetAttribute(key);
        if (attribute ? attribute->GetFlag(CAttribute::kHardware) : vb::StartsWith(key, "AutoMixer2"))
            reading += SettingName(*store, key) + "\r";
    }
    return reading;
}

void IDQ57xx::ForgetDistinct() {
    mSegmentLines.clear();
    mSegmentSettings.clear();
    mItemLines.clear();
    mPassLines.clear();
    mPassItemNumber = -1;
    mDistinctLines = 0;
    mTransfer.Received = 0;
}

void IDQ57xx::CountDistinct(const std::string& line) {
    if (line.empty()) return;
    std::string word, rest;
    std::int16_t number = 0;
    IDevice::SplitString(line, word, number, rest);
    const bool segmented = mTransferProcedure == "SegmentedDownloadAttributes()";
    if (IsItemWord(word)) {
        // A line of a preset or macro counts with its item (StartListRun has seen it already): what the
        // item's passes gathered, however often they brought it. In a segment of its own, an item's count is
        // the item's alone: a line whose number was spoilt on the way is no line of it.
        const bool phase = mDownloadPhase == (word == "PRESETL" ? DownloadPhase::Presets : DownloadPhase::Macros);
        if (segmented && !phase) return;
        if (ReadingOfLine(rest, LineKind::Command).empty()) return;
        OwnerDevice()->MarkReplyAsked();
        DQListedItem& item = mItemLines[ItemKey(word, number)];
        const std::int32_t before = item.Count();
        item.Add(rest);
        if (segmented && item.Count() > 1) mSegmentItemNumber = number;
        if (!segmented) {
            mDistinctLines += item.Count() - before;
        } else {
            mDistinctLines = 0;
            for (const auto& [key, gathered] : mItemLines) mDistinctLines = std::max(mDistinctLines, gathered.Count());
        }
    } else {
        const bool settings = !segmented || mDownloadPhase == DownloadPhase::Settings;
        const bool labels = !segmented || mDownloadPhase == DownloadPhase::Labels;
        std::string reading = settings ? ReadingOfLine(line, LineKind::Setting) : std::string();
        if (reading.empty() && labels) reading = ReadingOfLine(line, LineKind::Label);
        if (reading.empty()) return;
        // Each pass brings a setting once: the same again (chatter, a report) is no sign of an answer.
        if (mPassLines.insert(reading).second) OwnerDevice()->MarkReplyAsked();
        if (!TakeSettingOnce(reading, line)) mSpoiltLine = line;
    }
    mTransfer.Received = static_cast<std::int16_t>(std::min<std::int32_t>(mDistinctLines, INT16_MAX));
}

// A device sends each setting with the one value it holds, in every pass alike: a setting that came with two
// values in one segment (a line spoilt into another setting's, or a value that changed meanwhile) cannot say
// which is the device's. Neither counts then, so the segment comes short and its repeat reads the setting
// again; the line that differed is not stored, and the value the document holds until then counts for
// nothing. False for that line.
bool IDQ57xx::TakeSettingOnce(const std::string& reading, const std::string& line) {
    const auto known = mSegmentLines.find(reading);
    if (known != mSegmentLines.end() && known->second == line) return true;
    const std::vector<std::string> settings = SettingsOf(reading);
    std::vector<std::string> apart;
    if (known != mSegmentLines.end()) apart.push_back(reading);
    for (const std::string& setting : settings) {
        const auto holder = mSegmentSettings.find(setting);
        if (holder != mSegmentSettings.end() && holder->second != reading) apart.push_back(holder->second);
    }
    if (apart.empty()) {
        mSegmentLines.emplace(reading, line);
        for (const std::string& setting : settings) mSegmentSettings[setting] = reading;
        ++mDistinctLines;
        return true;
    }
    for (const std::string& other : apart) {
        if (mSegmentLines.erase(other) == 0) continue;
        for (const std::string& setting : SettingsOf(other)) mSegmentSettings.erase(setting);
        --mDistinctLines;
    }
    DownloadLog("Settings read with two values, asked for again: " + line);
    return false;
}

bool IDQ57xx::CountLine(const std::string& line, std::int32_t step) {
    DownloadNotify("AutoscanDevicePosition", StepValue(step));
    OwnerDevice()->UpdateProgress(step, "");
    CountDistinct(line);
    return true;
}

// A segment passes only once its own count came, with at least that many distinct lines of it: a repeat
// whose count line was lost cannot pass on no count, and lines that came twice (a repeat, or the device
// starting the segment over) cannot make up for one that never came.
IDQ57xx::SegmentEnd IDQ57xx::EndOfSegment(std::int16_t reported, std::int32_t& step, const std::string& logLine,
                                          const std::string& shortfall, bool ordered) {
    DownloadLog(logLine);
    if (mCountSeen && mTransfer.Received >= reported && ordered) {
        mTransfer.Accepted = static_cast<std::int16_t>(
            std::min<std::int32_t>(std::int32_t(mTransfer.Accepted) + std::max<std::int16_t>(mTransfer.Received, 0),
                                   INT16_MAX));
        mTransfer.Retries = 0;
        return SegmentEnd::Whole;
    }
    ++mTransfer.Retries;
    if (mTransfer.Retries <= kRepeatBudget) {
        step = mSegmentStep;
        DownloadNotify("AutoscanDevicePosition", StepValue(step));
        OwnerDevice()->UpdateProgress(step, "");
        return SegmentEnd::Repeat;
    }
    ShowSyncError(shortfall, reported, mCountSeen ? mTransfer.Received : 0, kSlowDown);
    return SegmentEnd::Short;
}

bool IDQ57xx::OnSettingsEnd(std::int32_t& step) {
    // The settings segment sends one line more than it announces.
    mTransfer.Received = static_cast<std::int16_t>(std::min<std::int32_t>(mDistinctLines, INT16_MAX) - 1);
    return EndSegment(mTransfer.SettingsReported, step, "Settings", "settings", DownloadPhase::Settings,
                      DownloadPhase::Labels);
}

bool IDQ57xx::OnLabelsEnd(std::int32_t& step) {
    return EndSegment(mTransfer.LabelsReported, step, "Labels", "labels", DownloadPhase::Labels,
                      DownloadPhase::Presets);
}

bool IDQ57xx::EndSegment(std::int16_t reported, std::int32_t& step, const char* title, const char* noun,
                         DownloadPhase phase, DownloadPhase next) {
    const SegmentEnd end = EndOfSegment(reported, step,
                                        std::string(title) + " Download Complete - " + std::to_string(reported) +
                                            " reported, " + std::to_string(mTransfer.Received) + " recv'd",
                                        std::string("Not all reported ") + noun + " were received from device ");
    if (end == SegmentEnd::Short) return EndDownloadShort();
    RequestSegment(end == SegmentEnd::Whole ? next : phase, step);
    return true;
}

bool IDQ57xx::OnPresetEnd(std::int32_t& step) {
    const std::int16_t reported = mTransfer.PresetLinesReported;
    if (mCountSeen && reported == 0) {
        // No lines for this index: the list of presets is done.
        RequestSegment(DownloadPhase::Macros, step);
        return true;
    }
    const SegmentEnd end = EndOfSegment(
        reported, step,
        "[" + std::to_string(mTransfer.PresetIndex) + "] Preset " + std::to_string(mTransfer.PresetNumber) + " Download Complete - " +
            std::to_string(reported) + " reported, " + std::to_string(mTransfer.Received) + " recv'd",
        "Not all commands in preset " + std::to_string(mTransfer.PresetNumber) + " were received from device ",
        ItemsOrdered("PRESETL", mTransfer.PresetNumber));
    if (end == SegmentEnd::Short) return EndDownloadShort();
    if (end == SegmentEnd::Whole) {
        mTransfer.PresetLinesReported = 0;
        ++mTransfer.PresetIndex;
    }
    RequestSegment(DownloadPhase::Presets, step);
    return true;
}

bool IDQ57xx::OnMacroEnd(std::int32_t& step) {
    const std::int16_t reported = mTransfer.MacroLinesReported;
    if (mCountSeen && reported == 0) return OnDownloadEnd(step, false);
    const SegmentEnd end = EndOfSegment(
        reported, step,
        "[" + std::to_string(mTransfer.MacroIndex) + "] Macro " + std::to_string(mTransfer.MacroNumber) + " Download Complete - " +
            std::to_string(reported) + " reported, " + std::to_string(mTransfer.Received) + " recv'd",
        "Not all commands in macro " + std::to_string(mTransfer.MacroNumber) + " were received from device ",
        ItemsOrdered("MACROL", mTransfer.MacroNumber));
    if (end == SegmentEnd::Short) return EndDownloadShort();
    if (end == SegmentEnd::Whole) {
        mTransfer.MacroLinesReported = 0;
        ++mTransfer.MacroIndex;
    }
    RequestSegment(DownloadPhase::Macros, step);
    return true;
}

bool IDQ57xx::OnDownloadEnd(std::int32_t, bool broken) {
    // The distinct lines of the segments that came whole: a segment asked for again, or started over by the
    // device, counts once.
    mTransfer.Received = mTransfer.Accepted;
    DownloadLog("Total Download Complete - " + std::to_string(mTransfer.TotalReported) + " reported, " +
                std::to_string(mTransfer.Received) + " recv'd");
    if (broken || mTransfer.Received < mTransfer.TotalReported) {
        ShowSyncError("Not all reported attributes were received from device ", mTransfer.TotalReported,
                      mTransfer.Received, kSlowDown);
        return EndDownloadShort();
    }
    DownloadNotify("AutoscanDeviceCount", vb::Integer(100));
    DownloadNotify("AutoscanDevicePosition", vb::Integer(100));
    mDownloadPhase = DownloadPhase::End;
    return false;
}

bool IDQ57xx::EndDownloadShort() {
    // The document misses what did not come: the chain must not take the device for read.
    OwnerDevice()->MarkCommandSequenceIncomplete();
    DownloadNotify("AutoscanDeviceCount", vb::Integer(100));
    DownloadNotify("AutoscanDevicePosition", vb::Integer(100));
    mDownloadPhase = DownloadPhase::End;
    return false;
}

// --- One-piece form ---

bool IDQ57xx::StandardDownloadAttributes(const std::string& reply, std::int32_t& step, bool cancel) {
    IDevice* device = OwnerDevice();
    IDocument* document = OwnerDocument();
    if (!device || !document || !OwnerAttributes()) return false;
    if (cancel) {
        DownloadNotify("AutoscanEnding", vb::Variant(true));
        return false;
    }
    mTransferProcedure = kStandard;
    if (step == 1) {
        const auto chain = document->Parent();
        DownloadLog("Starting standard download for " + device->Address());
        DownloadNotify("AutoscanStatus",
                       "Downloading " + DownloadName() + " on " + (chain ? chain->InstanceName() : std::string()));
        DownloadNotify("AutoscanDeviceCount", vb::Integer(100));
        DownloadNotify("AutoscanDevicePosition", StepValue(step));
        EmptyUserPresets();
        mListRunWord.clear();
        mListRunNumber = -1;
        // The count of an earlier dump must not stand in for this one's.
        mTransfer.StandardReported = 0;
        mCountSeen = false;
        ForgetDistinct();
        GetContents();
    } else if (reply.empty()) {
        // The dump was given up (the user's Ignore): nothing more comes.
        DownloadLog("The dump was given up; the download cannot be whole");
        return EndDownloadShort();
    }
    std::string word, rest;
    std::int16_t count = 0;
    IDevice::SplitString(reply, word, count, rest);
    const bool spoilt = SpoiltOnTheWay(word, count, reply, false);
    if (!spoilt) StartListRun(word, count);
    if (word == "DUMPN") {
        DownloadNotify("AutoscanDeviceCount", vb::Integer(count));
        step = 2;
        mTransfer.StandardReported = count;
        // A dump started over brings the same lines again; each counts once.
        mCountSeen = true;
        mPassLines.clear();
        mPassItemNumber = -1;
        device->MarkReplyAsked();
        return true;
    }
    if (word == "DUMP") {
        DownloadNotify("AutoscanDeviceCount", vb::Integer(100));
        DownloadNotify("AutoscanDevicePosition", vb::Integer(100));
        // The distinct lines after the count, less one, as the device counts them.
        const std::int32_t received = mDistinctLines - 1;
        step -= 4;
        DownloadLog("Download Complete - " + std::to_string(mTransfer.StandardReported) + " reported, " +
                    std::to_string(received) + " recv'd");
        if (!mCountSeen || received < mTransfer.StandardReported || !ItemsOrdered("", 0)) {
            ShowSyncError("Not all reported attributes were received from device ", mTransfer.StandardReported,
                          std::max(received, 0), kUpgrade);
            device->MarkCommandSequenceIncomplete();
        }
        return false;
    }
    DownloadNotify("AutoscanDevicePosition", StepValue(step));
    device->UpdateProgress(step, "");
    if (!spoilt) CountDistinct(reply);
    return true;
}

// --- The reduced one-piece form, which nothing calls ---

bool IDQ57xx::DownloadSettings(const std::string&, const std::string& reply, const std::string&, const std::string&,
                               std::int32_t& step, bool cancel, bool) {
    IDevice* device = OwnerDevice();
    IDocument* document = OwnerDocument();
    if (!device || !document || !OwnerAttributes() || !device->Online()) return false;
    if (step == 1) {
        const auto chain = document->Parent();
        DownloadNotify("AutoscanStatus", "Downloading " + device->FriendlyName() + " at " + device->Address() +
                                             " on " + (chain ? chain->InstanceName() : std::string()));
        DownloadNotify("AutoscanDeviceCount", vb::Integer(2800));
        GetContents();
    }
    if (cancel) {
        DownloadNotify("AutoscanEnding", vb::Variant(true));
        return false;
    }
    std::string word, rest;
    std::int16_t count = 0;
    IDevice::SplitString(reply, word, count, rest);
    if (word == "DUMPN") {
        DownloadNotify("AutoscanDeviceCount", vb::Integer(count));
        --step;
        return true;
    }
    if (word == "DUMP") return false;
    DownloadNotify("AutoscanDevicePosition", StepValue(step));
    return true;
}
