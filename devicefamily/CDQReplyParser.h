#pragma once
// Reads one reply line of a device of the six-model line (or one line of a stored settings text) into device
// values of the owner's attributes, by the word tables of DQReplyWords.h. One parser per line.
//
// Handle raises VBError when the line cannot be read (a bad decimal, a matrix reply without its commas, a
// level slot list that would need more than 50 keys); what it stored before stays stored. The engine's
// HandleMessage drops such a line.
//
// Nothing here sends to the device except the listing requests of the infrared-remote walk, and nothing
// prompts. Values go through IDevice::SetDeviceValue, so the store's change handling sends nothing back.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Variant.h"

class IAttributeStore;
class IDevice;
class IDocument;
class IDQ57xx;
struct DQReplyWord;
enum class DQValueForm : std::uint8_t;
enum class DQListCodec : std::uint8_t;

class CDQReplyParser {
public:
    using Captured = std::map<std::string, vb::Variant>;

    // The engine must have an owner with a device and an attribute store.
    CDQReplyParser(IDQ57xx& engine, const std::string& address, const std::string& line);
    // Reads the line of a stored settings text into `values` (attribute key to value) instead, and touches
    // nothing else: the lines whose reading does more than store values (listings, the reports, the views'
    // hints) are passed over.
    CDQReplyParser(IDQ57xx& engine, const std::string& line, Captured& values);

    void Handle();
    // Whether the line lacks part of what its word always carries, cut short or spoilt on the way: an
    // all-channel list that ended before its last channel, an all-parameter filter reply that is not its
    // seven numbers.
    bool CutShort() const { return mCutShort; }

private:
    void HandleWord(const DQReplyWord& word);
    void HandleChannel(const DQReplyWord& word);
    void HandleFixed(const DQReplyWord& word);
    void HandleNumbered(const DQReplyWord& word);
    void HandleFilterBand(const DQReplyWord& word);
    void HandleFilterAll(const DQReplyWord& word);
    void HandleMatrix(const DQReplyWord& word);
    void HandleLabel();
    void HandleLevelData();
    void HandleLogicState(const DQReplyWord& word);
    void HandleLogicGroupCommand();
    void HandleScreenSaverText();
    void HandlePreset(const DQReplyWord& word);
    void HandleMacroList();
    void HandleIRRestore();
    void HandleDSPLoad();

    // One value of the line in the word's form, at a position counted from 1.
    vb::Variant ReadValue(DQValueForm form, int at) const;
    static vb::Variant ListValue(DQListCodec codec, const std::string& character);
    // The text when it is sound, else the line reads as nothing (VBError 13).
    std::string Checked(std::string text, bool sound) const;
    // A text that reads as a decimal value, and a flag of "0" or "1"; anything else reads as nothing.
    std::string DecimalTextOf(std::string text) const;
    bool Flag(const std::string& text) const;
    // The text from position `at` to the end, and the one character at `at`; empty past the end.
    std::string From(std::size_t at) const;
    std::string CharAt(std::size_t at) const;
    void Store(const std::string& key, const vb::Variant& value);
    // Stores one character of `values` per title, from the first; a list that ends early keeps the rest.
    template <typename Titles, typename KeyOf>
    void StoreList(const Titles& titles, const std::string& values, DQListCodec codec, KeyOf keyOf);
    void Hint(std::string_view hint, const vb::Variant& value);
    std::shared_ptr<IDocument> OwnerRef() const;

    IDQ57xx& mEngine;
    IDevice& mDevice;
    IAttributeStore& mStore;
    IDocument& mDocument;
    Captured* mCapture = nullptr;
    std::string mOwnAddress;  // the device's, when capturing
    const std::string& mAddress;
    const std::string& mLine;
    // The split of the line, for the stage-2 words.
    std::int16_t mNumber = 0;
    std::string mRest;
    bool mCutShort = false;
    // The length of the split's word with the comma before it, where the split's number begins.
    std::size_t mWordSize = 0;
};
