#pragma once
// The serial-port control: a port by number (through SerialPortPath), its settings text, flow control, the
// DTR and RTS lines, open and close, the receive and send buffers, and the OnComm event with CommEvent
// telling what happened. Received bytes are taken from the line by the event loop into the control's own
// buffer (InBufferSize); OnComm says that they are there, and they stay until Input or InBufferCount = 0
// takes them. Input and InBufferCount also read the line directly, so a caller that blocks without
// yielding still sees what arrived.
//
// Errors are raised as vb::VBError with the numbers below and a text that names the port and its device,
// so that a caller can log or show it as it stands.

#include <memory>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

namespace platform {

// CommEvent codes: events below 1000, errors from 1001.
enum CommEventCode : int {
    kCommSend = 1,            // the send buffer holds fewer than SThreshold bytes
    kCommReceive = 2,         // at least RThreshold bytes are in the receive buffer
    kCommCtsChange = 3,
    kCommDsrChange = 4,
    kCommCdChange = 5,
    kCommRing = 6,
    kCommEof = 7,             // never raised: input is always binary here
    kCommBreak = 1001,
    kCommCtsTimeout = 1002,   // never raised: writes do not wait on CTS here
    kCommDsrTimeout = 1003,   // never raised
    kCommFrameError = 1004,
    kCommOverrun = 1006,      // the UART lost bytes
    kCommCdTimeout = 1007,    // never raised
    kCommRxOverflow = 1008,   // the receive buffer is full; further bytes wait in the driver
    kCommParityError = 1009,
    kCommTxFull = 1010,       // more than OutBufferSize bytes wait to be sent; none is dropped
    kCommDcbError = 1011,     // never raised
    kCommLineLost = 1100,     // the device failed or went away (adapter unplugged); the port stays open
                              // but reads and writes nothing until it is closed
};

// Error numbers the control raises.
enum SerialPortError : int {
    kSerialInvalidValue = 380,      // a property value out of range, a settings text that does not parse
    kSerialOpenRefused = 8000,      // the operation is not allowed while the port is open
    kSerialNoSuchPort = 8002,       // the port number is out of range, or its device is missing or no terminal
    kSerialAlreadyOpen = 8005,      // opening an open port
    kSerialInUse = 8010,            // another program (or another control) holds the device
    kSerialNoPermission = 8011,     // the user may not open the device
    kSerialCannotOpen = 8012,       // any other reason the device did not open
    kSerialSettingsRefused = 8015,  // the driver refused the rate, the format or the flow control
    kSerialNotOpen = 8018,          // reading or writing a closed port
    kSerialWriteFailed = 8020,      // the device refused bytes
};

class SerialPortControl : public vb::CObject {
public:
    SerialPortControl();
    ~SerialPortControl() override;
    SerialPortControl(const SerialPortControl&) = delete;
    SerialPortControl& operator=(const SerialPortControl&) = delete;

    std::string ClassName() const override { return "SerialPortControl"; }

    // 1 to 256; another number raises 8002, a change while the port is open 8000.
    int CommPort() const { return mPort; }
    void SetCommPort(int port);

    // "rate,parity,data bits,stop bits": a positive rate, parity E O N M S in either case, data bits 5 to 8,
    // stop bits 1, 1.5 or 2, blanks allowed around each field. Read back in the control's own spelling, the
    // parity letter in lower case ("9600,n,8,1"). A text that does not parse raises 380 and changes
    // nothing; on an open port the line changes at once, and a refusal (8015) keeps the old settings.
    std::string Settings() const;
    void SetSettings(const std::string& text);

    // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both; another value raises 380.
    int Handshaking() const { return mHandshaking; }
    void SetHandshaking(int handshaking);

    // The lines are set on opening and at once while open; a port without modem lines (a pty) ignores
    // them. While the handshaking is RTS/CTS the driver drives RTS itself.
    bool DTREnable() const { return mDtr; }
    void SetDTREnable(bool on);
    bool RTSEnable() const { return mRts; }
    void SetRTSEnable(bool on);

    // Opening finds the device through the port mapping, takes it exclusively, sets the settings,
    // flow control and lines, and discards what the driver held from before. A failure raises 8002
    // (missing or not a serial device), 8010 (in use), 8011 (no permission), 8015 (settings refused) or
    // 8012 with the system's reason, and leaves the port closed. Opening an open port raises 8005;
    // closing a closed one does nothing.
    bool PortOpen() const;
    void SetPortOpen(bool open);
    // The device path of the open port, or the one the number maps to now.
    std::string DevicePath() const;

    // Buffer sizes in bytes (defaults 1024 and 512); 0 or less raises 380. A smaller receive buffer keeps
    // what it already holds.
    int InBufferSize() const { return mInBufferSize; }
    void SetInBufferSize(int size);
    int OutBufferSize() const { return mOutBufferSize; }
    void SetOutBufferSize(int size);
    // OnComm with kCommReceive when the receive buffer reaches RThreshold bytes (0: never); with kCommSend
    // when the bytes of SetOutput have all gone to the driver and SThreshold is above 0. Both default to 0.
    int RThreshold() const { return mRThreshold; }
    void SetRThreshold(int bytes);
    int SThreshold() const { return mSThreshold; }
    void SetSThreshold(int bytes);

    // Bytes waiting to be read (0 on a closed port). Only 0 may be written: it discards them, also those
    // the driver still holds; another value raises 380.
    int InBufferCount();
    void SetInBufferCount(int count);
    // Bytes waiting to be sent, in the control and in the driver. Writing 0 discards them.
    int OutBufferCount() const;
    void SetOutBufferCount(int count);

    // Takes every waiting byte, up to InBufferSize (the rest follows with the next read or event), as
    // 8-bit text. A closed port raises 8018.
    std::string Input();
    // Sends the bytes. What the driver does not take at once waits in the control and goes out as the
    // line allows; nothing is dropped. A closed port raises 8018, a device that refuses bytes 8020.
    void SetOutput(const std::string& bytes);

    // The modem lines as the port sees them; False on a closed port or one without modem lines.
    bool CTSHolding() const;
    bool DSRHolding() const;
    bool CDHolding() const;
    // Whether the port has modem lines at all (a pty has none).
    bool HasModemLines() const;

    // The code of the event or error being reported (CommEventCode); read it inside OnComm.
    int CommEvent() const { return mCommEvent; }
    // Raised from the event loop, never inside a call of this control's members.
    vb::Event<> OnComm;

private:
    class Line;
    void ApplyLine();
    void OnReadable();
    void OnWritable();
    void OnLineTick();
    void Raise(int code);
    void ReportReceived();
    // Takes what the driver holds into the receive buffer, up to its size; false when the device failed.
    bool Drain();
    void LineLost();
    void FlushOutput();
    void WatchReceive(bool on);
    [[noreturn]] void Fail(int number, const std::string& text) const;
    std::string PortName() const;

    std::unique_ptr<Line> mLine;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    int mPort = 1;
    int mBaud = 9600;
    char mParity = 'N';
    int mDataBits = 8;
    std::string mStopBits = "1";
    int mHandshaking = 0;
    bool mDtr = false;
    bool mRts = false;
    int mInBufferSize = 1024;
    int mOutBufferSize = 512;
    int mRThreshold = 0;
    int mSThreshold = 0;
    int mCommEvent = 0;
    std::string mReceived;
    std::string mToSend;
    bool mReceiveReported = true;   // no new bytes since the last kCommReceive
    bool mOverflowReported = false;
    bool mTxFullReported = false;
    bool mSendPending = false;      // a kCommSend is owed once the control's send queue is empty
    bool mLost = false;
    int mRaising = 0;
};

} // namespace platform
