/*
 * Plays the device's side of a firmware upload as a state machine fed one byte at a time. In the
 * command state bytes form lines ended by a carriage return; an accepted download word switches to
 * binary, where every four bytes form one value: the rate, the word count, then a checksum and its
 * data for each block. Programming and rebooting are delays on a single timer, after which
 * commands are taken again. A configured fault breaks the exchange at its own step, often leaving
 * the device in a state that ignores all input.
 */
#include "tools/devsim/bootloader/UploadDevice.h"

#include "platform/system/Timer.h"

namespace devsim {

namespace {

struct FaultName {
    const char* Name;
    UploadFault Fault;
};
constexpr FaultName kFaultNames[] = {
    {"none", UploadFault::None},
    {"silent", UploadFault::Silent},
    {"no-version", UploadFault::NoVersionReply},
    {"bad-version", UploadFault::BadVersionReply},
    {"no-memory", UploadFault::NoMemoryReply},
    {"no-download-ack", UploadFault::NoDownloadAck},
    {"bad-download-ack", UploadFault::BadDownloadAck},
    {"no-go-ahead", UploadFault::NoGoAhead},
    {"short-go-ahead", UploadFault::ShortGoAhead},
    {"bad-checksum", UploadFault::BadChecksum},
    {"no-done", UploadFault::NoDone},
    {"bad-done", UploadFault::BadDone},
    {"silent-after-reboot", UploadFault::SilentAfterReboot},
    {"stops-reading", UploadFault::StopsReading},
};

// Characters beyond this length are dropped, and the shortened line is still handled when its
// carriage return comes.
constexpr std::size_t kMaxCommandLine = 128;

// Limits the transfer rate the program asks for, not the connect rate from the configuration.
bool ValidRate(std::uint32_t rate) { return rate == 9600 || rate == 19200 || rate == 38400 || rate == 115200; }

// Always four bytes, lowest first, NULs included: 9600 (0x2580) becomes 80 25 00 00.
std::string ValueBytes(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>((v >> 24) & 0xFF)};
}

} // namespace

// The name must match exactly; an unknown one leaves fault untouched.
bool ParseUploadFault(const std::string& name, UploadFault& fault) {
    for (const auto& row : kFaultNames)
        if (name == row.Name) {
            fault = row.Fault;
            return true;
        }
    return false;
}

// The later members read mConfig because the parameter has already been moved from.
UploadDevice::UploadDevice(UploadDeviceConfig config, Transmit transmit)
    : mConfig(std::move(config)), mTransmit(std::move(transmit)), mBaud(mConfig.Baud), mAddress(mConfig.Address),
      mVersion(mConfig.Version), mTimer(std::make_unique<platform::Timer>("devsim upload")) {
    mTimer->Tick.Connect([this] {
        mTimer->SetEnabled(false);
        // Moved out before the call because the work may call After itself, as the end of
        // programming does to schedule the reboot. That would otherwise replace the function while
        // it runs.
        auto due = std::move(mDue);
        mDue = nullptr;
        if (due) due();
    });
}

UploadDevice::~UploadDevice() = default;

// There is one slot, so a second call replaces work still pending. Zero becomes 1 ms, so the work
// runs from a tick and not inside the caller.
void UploadDevice::After(int ms, std::function<void()> fn) {
    mDue = std::move(fn);
    mTimer->SetInterval(ms > 0 ? ms : 1);
    mTimer->SetEnabled(true);
}

void UploadDevice::SendValue(std::uint32_t value) { mTransmit(ValueBytes(value)); }

// Reports the failure, then ignores all further bytes: nothing in this code leads out of Stuck.
void UploadDevice::Fail() {
    SendValue(kFailValue);
    mState = State::Stuck;
}

void UploadDevice::Receive(const std::string& bytes, int lineBaud) {
    if (lineBaud != mBaud) return;  // framing errors at the wrong rate: nothing usable arrives
    for (unsigned char b : bytes) OnByte(b);
}

void UploadDevice::OnByte(unsigned char b) {
    switch (mState) {
    case State::Commands:
        if (b == '\r') {
            std::string line;
            // Swapping leaves mLine empty for the next line before OnLine can change the state.
            line.swap(mLine);
            OnLine(line);
        } else if (b != '\n' && mLine.size() < kMaxCommandLine) {
            mLine += static_cast<char>(b);
        }
        return;
    case State::AwaitRate:
    case State::AwaitCount:
    case State::AwaitSum:
    case State::BlockData:
        mValueBytes += static_cast<char>(b);
        if (mValueBytes.size() == 4) {
            const auto* p = reinterpret_cast<const unsigned char*>(mValueBytes.data());
            // The top byte is cast first because shifting it as an int could reach the sign bit.
            // The bytes 00 C2 01 00 give 0x1C200, which is 115200.
            const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            mValueBytes.clear();
            OnValue(v);
        }
        return;
    case State::Programming:
    case State::Rebooting:
    case State::Stuck:
    case State::Dead: return;
    }
}

void UploadDevice::OnLine(const std::string& line) {
    if (line.size() < 3) return;
    // Recorded before any filtering, so the list also holds lines for other addresses and lines a
    // silent device does not answer.
    mCommands.push_back(line);
    if (mConfig.Fault == UploadFault::Silent) return;
    const std::string to = line.substr(0, 3);
    const std::string body = line.substr(3);
    const bool everyone = to == "***";
    // These words are handled here; all else goes to Forward without an address check. A download
    // word sent to "***" is not among them, so a broadcast cannot start an upload.
    const bool own = body == "SWVER?" || body == "PING" || body == "MEMM?" ||
                     (!everyone && (body == "DNLD" || body == "DNLDB" || body == "DNLDT" || body == "DNLDI"));
    if (!own) {
        if (Forward) Forward(line);
        return;
    }
    if (!everyone && to != mAddress) return;

    if (body == "SWVER?") {
        if (mConfig.Fault == UploadFault::NoVersionReply) return;
        // A positive count swallows that many queries: with 2, the third is answered. A negative
        // count is not lowered, so every query is ignored.
        if (mVersionQueriesIgnored != 0) {
            if (mVersionQueriesIgnored > 0) --mVersionQueriesIgnored;
            return;
        }
        if (mConfig.Fault == UploadFault::BadVersionReply) {
            SendLine(mAddress + "ERROR#5");
            return;
        }
        SendLine(mAddress + "SWVER" + mVersion);
        // The rest of the chain answers a broadcast with the configured version, also after this
        // device has moved to its new one.
        if (everyone)
            for (const auto& other : mConfig.OtherDevices) SendLine(other + "SWVER" + mConfig.Version);
    } else if (body == "PING") {
        SendLine(mAddress + "PONG");
        if (everyone)
            for (const auto& other : mConfig.OtherDevices) SendLine(other + "PONG");
    } else if (body == "MEMM?") {
        if (mConfig.Fault == UploadFault::NoMemoryReply) return;
        SendLine(mAddress + "MEMM 1,0," + std::to_string(mConfig.ReportedMemoryWords));
    } else if (!everyone && (body == "DNLD" || body == "DNLDB" || body == "DNLDT" || body == "DNLDI")) {
        if (mConfig.Fault == UploadFault::NoDownloadAck) return;
        if (mConfig.Fault == UploadFault::BadDownloadAck) {
            SendLine(mAddress + "ERROR#3");
            return;
        }
        // The echo of the whole line is the acknowledgement; from here bytes are read as binary
        // values.
        SendLine(line);
        mDownloadWord = body;
        mCapacity = body == "DNLDB" ? mConfig.BootloaderWords
                    : body == "DNLDI" ? mConfig.FlashWords
                                      : mConfig.FirmwareWords;
        mValueBytes.clear();
        mState = State::AwaitRate;
    }
}

void UploadDevice::OnValue(std::uint32_t value) {
    switch (mState) {
    case State::AwaitRate:
        // An unknown rate gets no failure value, only silence.
        if (!ValidRate(value)) {
            mState = State::Stuck;
            return;
        }
        // Receive now drops bytes sent at any other rate, so the program must switch before it
        // sends the count.
        mBaud = static_cast<int>(value);
        mTransferRate = mBaud;
        mState = State::AwaitCount;
        return;
    case State::AwaitCount:
        mWordCount = value;
        mReceivedWords = 0;
        mBlock = 0;
        mImage.clear();
        if (mWordCount > mCapacity) {
            Fail();
            return;
        }
        // With no words there is no checksum or block to wait for, so an empty image is programmed
        // directly.
        if (mWordCount == 0) {
            StartProgramming();
            return;
        }
        mState = State::AwaitSum;
        return;
    case State::AwaitSum:
        mExpectedSum = value;
        mSum = 0;
        mBlockWordsIn = 0;
        mState = State::BlockData;
        return;
    case State::BlockData: OnBlockWord(value); return;
    default: return;
    }
}

void UploadDevice::OnBlockWord(std::uint32_t word) {
    mImage += ValueBytes(word);
    // The sum wraps at 32 bits and covers one block only; AwaitSum resets it.
    mSum += word;
    ++mReceivedWords;
    // The last block may be short: 10 words in blocks of 4 arrive as 4, 4 and 2.
    if (++mBlockWordsIn == mConfig.BlockWords || mReceivedWords == mWordCount) EndOfBlock();
}

void UploadDevice::EndOfBlock() {
    if (mSum != mExpectedSum || FaultAtBlock(UploadFault::BadChecksum)) {
        Fail();
        return;
    }
    // No go-ahead follows the last block, so the two go-ahead faults have no effect there, while a
    // checksum fault does.
    if (mReceivedWords == mWordCount) {
        StartProgramming();
        return;
    }
    if (FaultAtBlock(UploadFault::NoGoAhead)) {
        mState = State::Stuck;
        return;
    }
    if (FaultAtBlock(UploadFault::ShortGoAhead)) {
        mTransmit(ValueBytes(kGoAheadValue).substr(0, 2));
        mState = State::Stuck;
        return;
    }
    // Raised only after the fault checks, which therefore refer to the block that has just ended.
    ++mBlock;
    SendValue(kGoAheadValue);
    mState = State::AwaitSum;
}

void UploadDevice::StartProgramming() {
    mState = State::Programming;
    After(mConfig.ProgramMs, [this] {
        if (mConfig.Fault == UploadFault::NoDone) {
            mState = State::Stuck;
            return;
        }
        if (mConfig.Fault == UploadFault::BadDone) {
            Fail();
            return;
        }
        // Image and count change together, and only on success; the count is what tells the pty
        // side and the image file that a download took place.
        mProgrammed = mImage;
        ++mDownloads;
        SendValue(kDoneValue);
        mState = State::Rebooting;
        After(mConfig.RebootMs, [this] {
            // The connect rate returns only when the reboot ends, so the done value still went out
            // at the transfer rate. An empty AddressAfterUpload keeps the address.
            mBaud = mConfig.Baud;
            if (!mConfig.AddressAfterUpload.empty()) mAddress = mConfig.AddressAfterUpload;
            mVersion = mConfig.VersionAfterUpload;
            mLine.clear();
            mState = mConfig.Fault == UploadFault::SilentAfterReboot ? State::Dead : State::Commands;
        });
    });
}

} // namespace devsim
