#pragma once
// Puts back the attributes that a refused command was to change, each to the value the device last
// reported, by the tables of DQRevertWords.h. One walk per refusal; it keeps nothing.
//
// Nothing is sent: every key goes back through the device-value path, so the store's change handling sends
// nothing to the device. A key the store does not hold (a title the model lacks, or "*") is passed over.
//
// Run raises VBError where the text cannot be read: a channel that must be a number and is none (the "*"
// of the automixer words without a list), or a matrix or logic-group text without its commas. What was put
// back before stays put back.

#include <cstdint>
#include <string>

class IDevice;
class IDQ57xx;
struct DQRevertWord;

class CDQRevert {
public:
    // The engine must have an owner with a device. errorNumber: the number of the "ERROR#" reply, 0 when the
    // reply was none.
    CDQRevert(IDQ57xx& engine, const std::string& address, const std::string& failedCommand,
              std::int16_t errorNumber);

    void Run();

private:
    void RevertWord(const DQRevertWord& word);
    void RevertChannel(const DQRevertWord& word);
    void RevertFixed(const DQRevertWord& word);
    void RevertMatrix(const DQRevertWord& word);

    // The one character at a position counted from 1; empty past the end.
    std::string CharAt(std::size_t at) const;
    void Revert(const std::string& key);

    IDQ57xx& mEngine;
    IDevice& mDevice;
    const std::string& mAddress;
    const std::string& mFailed;
    std::int16_t mError;
    // The split of the text, for the stage-2 words.
    std::int16_t mNumber = 0;
    std::string mRest;
};
