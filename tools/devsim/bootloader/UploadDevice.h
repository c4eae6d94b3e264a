#pragma once
// A device as the firmware-upload protocol needs it to behave, on its serial line.
//
// Text phase: lines end with CR and begin with an address, the device's own or "***" for every device.
// "SWVER?" gets the address, "SWVER" and the version; "PING" gets "PONG"; "MEMM?" gets the memory line;
// a download command (the device's own address and DNLD, DNLDB, DNLDT or DNLDI) is echoed and starts the
// binary phase. Binary phase, 32-bit values least significant byte first: the new line rate (the device
// switches to it at once), the word count, then per block its sum and its words; after each block but the
// last the device sends the go-ahead "MORE", after the last it programs its flash for a while, sends "DONE"
// and reboots, silent, back to its connect rate. A block whose sum is wrong, or an image that does not fit,
// gets "FAIL" and leaves the device stuck in download mode, as a real one would be.
//
// Bytes that reach the device while the line runs at another rate than its own are noise and lost.
//
// A device whose running firmware also speaks the device language (PtyUploadDevice with a DQ57xx device
// behind it) hands every other line to Forward; its address and line rate then follow that device.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
}

namespace devsim {

// What the device does wrong, for the uploader's failure paths.
enum class UploadFault {
    None,
    Silent,             // answers nothing at all
    NoVersionReply,     // ignores the version query
    BadVersionReply,    // answers the version query with an error line
    NoMemoryReply,      // ignores the memory query
    NoDownloadAck,      // ignores the download command
    BadDownloadAck,     // answers the download command with an error line
    NoGoAhead,          // sends nothing after block FaultBlock
    ShortGoAhead,       // sends only two bytes of the go-ahead after block FaultBlock
    BadChecksum,        // finds the sum of block FaultBlock wrong
    NoDone,             // never reports the end of programming
    BadDone,            // reports a failure instead of the end of programming
    SilentAfterReboot,  // comes back from the reboot without answering
    StopsReading,       // takes no more of the line once block FaultBlock has begun, as a port whose CTS
                        // stays off: the program's writes stand still
};

// Name as the simulator program takes it ("none", "silent", "no-version", ...); false when unknown.
bool ParseUploadFault(const std::string& name, UploadFault& fault);

struct UploadDeviceConfig {
    std::string Address = "B00";  // model letter and two digits; "L.." is a device in its boot loader
    std::string Version = "2.1.0";
    int Baud = 9600;  // the connect rate
    std::uint32_t BlockWords = 16384;
    std::uint32_t FirmwareWords = 163840;  // room for DNLD and DNLDT
    std::uint32_t BootloaderWords = 16384;  // room for DNLDB
    std::uint32_t FlashWords = 524288;      // room for DNLDI
    std::uint32_t ReportedMemoryWords = 163840;  // in the memory line
    int ProgramMs = 2000;  // flash programming, before "DONE"
    int RebootMs = 8000;   // silent after "DONE"
    // After a successful download the device answers as this address with this version; an empty address
    // keeps the old one (a device in its boot loader comes up as the model its new firmware is for).
    std::string AddressAfterUpload;
    std::string VersionAfterUpload = "2.2.0";
    // Further devices of the chain: they answer the queries to "***" after this one, with Version.
    std::vector<std::string> OtherDevices;
    UploadFault Fault = UploadFault::None;
    std::uint32_t FaultBlock = 0;
    // On a pty (PtyUploadDevice): the running firmware is also the DQ57xx device of the address's model and
    // number, which takes every line that is none of the upload words; with its fixed settings profile.
    bool Dq57xx = false;
    bool Dq57xxProfile = false;
};

constexpr std::uint32_t kGoAheadValue = 0x4D4F5245;  // "MORE"
constexpr std::uint32_t kDoneValue = 0x444F4E45;     // "DONE"
constexpr std::uint32_t kFailValue = 0x4641494C;     // "FAIL"

class UploadDevice {
public:
    using Transmit = std::function<void(const std::string& bytes)>;

    UploadDevice(UploadDeviceConfig config, Transmit transmit);
    ~UploadDevice();
    UploadDevice(const UploadDevice&) = delete;
    UploadDevice& operator=(const UploadDevice&) = delete;

    // Bytes from the line, which the other end runs at lineBaud.
    void Receive(const std::string& bytes, int lineBaud);

    // The next n version queries ("SWVER?") go unanswered, from now on (-1: every one), as a line that
    // loses their answers or a device that went at the question.
    void IgnoreVersionQueries(int n) { mVersionQueriesIgnored = n; }

    enum class State { Commands, AwaitRate, AwaitCount, AwaitSum, BlockData, Programming, Rebooting, Stuck, Dead };
    State CurrentState() const { return mState; }
    int LineBaud() const { return mBaud; }
    const std::string& Address() const { return mAddress; }
    const std::string& Version() const { return mVersion; }
    // The download command word of the last download ("DNLD", ...), and the image the device last
    // programmed (bytes as received; empty until one completes). Downloads counts those completed.
    const std::string& LastDownloadWord() const { return mDownloadWord; }
    const std::string& ProgrammedImage() const { return mProgrammed; }
    int Downloads() const { return mDownloads; }
    // The rate the last download switched the line to (0 before any).
    int TransferRate() const { return mTransferRate; }
    // Every command line the device received, without its CR.
    const std::vector<std::string>& Commands() const { return mCommands; }

    // False once the device takes nothing more from the line.
    bool Reading() const {
        return !(FaultAtBlock(UploadFault::StopsReading) && mState == State::BlockData && mBlockWordsIn > 0);
    }

    // The lines of the text phase that are none of the device's own words, with their address; unset,
    // they are ignored.
    std::function<void(const std::string& line)> Forward;
    // The address it answers as from now on.
    void SetAddress(const std::string& address) { mAddress = address; }
    // The rate of the text phase, when the running firmware changed it; ignored during a download.
    void SetLineBaud(int baud) {
        if (mState == State::Commands) mBaud = baud;
    }

private:
    void OnByte(unsigned char b);
    void OnLine(const std::string& line);
    void OnValue(std::uint32_t value);
    void OnBlockWord(std::uint32_t word);
    void EndOfBlock();
    void StartProgramming();
    void After(int ms, std::function<void()> fn);
    void SendLine(const std::string& text) { mTransmit(text + "\r"); }
    void SendValue(std::uint32_t value);
    void Fail();
    bool FaultAtBlock(UploadFault f) const { return mConfig.Fault == f && mBlock == mConfig.FaultBlock; }

    UploadDeviceConfig mConfig;
    Transmit mTransmit;
    int mVersionQueriesIgnored = 0;
    State mState = State::Commands;
    int mBaud;
    std::string mAddress;
    std::string mVersion;
    std::string mLine;
    std::vector<std::string> mCommands;

    std::string mValueBytes;  // a 32-bit value being collected
    std::string mDownloadWord;
    std::uint32_t mCapacity = 0;
    std::uint32_t mWordCount = 0;
    std::uint32_t mReceivedWords = 0;
    std::uint32_t mBlock = 0;
    std::uint32_t mBlockWordsIn = 0;
    std::uint32_t mExpectedSum = 0;
    std::uint32_t mSum = 0;
    std::string mImage;
    std::string mProgrammed;
    int mDownloads = 0;
    int mTransferRate = 0;

    std::unique_ptr<platform::Timer> mTimer;
    std::function<void()> mDue;
};

} // namespace devsim
