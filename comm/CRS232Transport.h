#pragma once
// The transport of one serial port: a document with five attributes of its own, the transport base, the
// serial-port control "C" + key on the control host and the terminal log ("T" and "D" + key).
//
// Opening the port through PortOpen (or by setting "Online", which a device chain on this transport does with
// its own "Online") runs the open handshake: four switch commands to every device, then "***PING", whose
// answer names the attached device. A port behind a modem is woken, reset, initialised and dialled first
// (CRS232TransportModem.cpp); the rate and flow control of a device are found and changed in
// CRS232TransportBaud.cpp.
//
// Two kinds of wait:
//   Block   sleeps without handling the port's receive events, for the exchanges that read the port directly
//           (the handshake, SendStringAndGetResponse, the modem's polls);
//   Delay   lets the event loop run, but keeps the port's receive events from taking the bytes, so that the
//           code that paused reads the answer itself afterwards.
// Both count their nesting: the receive events stay held until the outermost wait has ended.
//
// A port that does not open (missing, in use, no permission), a modem that does not answer its check, a modem
// without dial tone and a dial that times out leave "Online" at the port's real state, closed, and send
// "Online" False, so that nothing in the tree shows the closed port as online; the reason goes to the trace
// log or, for the modem, to a message box.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/CTerminalLog.h"
#include "comm/ISerialLink.h"
#include "comm/ITransport.h"
#include "comm/UploaderLibrary.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/Event.h"

class FUpdateMicrocodeStatus;
class IDevice;
class QWidget;

namespace platform {
class SerialPortControl;
}

class CRS232Transport : public IDocument, public IAttributeStore, public ITransport, public ISerialLink {
public:
    // The class name its log lines carry.
    static constexpr const char* kClass = "CRS232Transport";

    // The open handshake's pause after each of its lines, and the ping's silent polls.
    static constexpr int kHandshakePause = 300;
    static constexpr int kPingSilentPolls = 20;
    static constexpr int kPollInterval = 100;
    // A reply ends after this many polls past its silent ones even while the line keeps talking (a device
    // reporting levels), so the exchange cannot hold the program.
    static constexpr int kReplyPollLimit = 50;
    // A question whose answer does not come (a lossy line) goes this many times in all before its device
    // counts as silent.
    static constexpr int kAskRounds = 3;

    CRS232Transport();
    ~CRS232Transport() override;

    std::string ClassName() const override { return "CRS232Transport"; }

    // --- the document ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    // Closes the port without hanging up a modem and without notification, and removes the three controls.
    void Destroy() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    // Takes the source transport's port and settings (not its handshaking), with the port closed.
    bool Copy(const DocumentRef& source, std::int32_t flags) override;
    void ResetCompare() override;
    void CreateAttributes() override;

    // --- the transport ---
    // With the port open: SendPkt, then the line and a carriage return on the wire; True. Closed: False.
    bool Send(std::string& message) override;
    bool Online() override { return PortOpen(); }
    // The document's default view: the serial data console.
    void ShowProperties() override;

    // --- the port ---
    // Nullptr without an application document and after Destroy.
    const std::shared_ptr<platform::SerialPortControl>& Control() const { return mControl; }
    // "" without a control. A text that equals the control's, compared in capitals, changes nothing; another
    // is given to the control, recorded in the application's "Comm<n>Settings" and shown to the views.
    std::string Settings() const override;
    void SetSettings(const std::string& settings);
    // -1 without a control. Another number closes an open port directly (no notification); a number the
    // layer refuses (outside 1 to 256) changes nothing and is kept as the last error.
    std::int16_t port() const;
    std::int16_t PortNumber() const override { return port(); }
    void SetPort(std::int16_t number);
    // 0 none, 2 RTS/CTS; -1 without a control. Recorded in "Comm<n>Handshaking".
    std::int16_t Handshaking() const override;
    void SetHandshaking(std::int16_t code);
    bool PortOpen() const override;
    // Opens (with the open handshake) or closes the port, then sends "Online" with the port's state and shows
    // "PortOpen" to the views; a modem port dials and hangs up on the way.
    void SetPortOpen(bool open) override;
    bool DeviceFound() override;
    // For code that closed the control itself and could not open it again: records the closed port and
    // sends "Online" False, as a failed opening here does. Nothing while the port is open.
    void ReportPortClosed();
    ITransport& Transport() { return *this; }
    // Why the last change of the port number, settings, handshaking or open state failed (the serial-port
    // layer's text), logged and kept for whoever asked for the change; read once, then empty.
    std::string TakeLastError();

    // --- the log ---
    std::string RichText() const { return mLog.RichText(); }
    std::int32_t TermSize() const { return mLog.TermSize(); }
    const vb::Collection<CDisplayList>& DisplayList() const { return mLog.DisplayList(); }
    vb::Variant ClearBuffer();
    CTerminalLog& Log() { return mLog; }

    // --- exchanges ---
    // The text and a carriage return, in one write, when the port is open.
    void SendString(const std::string& text);
    // The open handshake; opens the port first when it is closed.
    void CheckForDevice() override;
    // Discards what waits, sends three carriage returns and the text, waits waitTime tenths of a second, then
    // reads until `timeout` polls of 100 ms in a row bring nothing but whole lines that do not answer the
    // text (another device's, or another word's). Returns every byte that came after the request, line ends
    // at its start dropped; "" on a closed port.
    std::string SendStringAndGetResponse(const std::string& text, std::int16_t timeout, std::int16_t waitTime) override;
    // The question as SendStringAndGetResponse asks it, again while no line of the reply has the word at its
    // fourth character (or, asked of one device, is that device's ERROR), kAskRounds times in all. The reply
    // from its answering line on, or the last reply when none answered.
    std::string Ask(const std::string& question, const std::string& word, std::int16_t timeout);
    // Lets the event loop run for ms milliseconds while the port's receive events are held.
    void Delay(std::int32_t ms);
    // True while a Delay or a blocking wait runs: received bytes stay in the port control.
    bool Delaying() const { return mHolds > 0; }

    // --- rate and flow control ---
    // Tries 9600, 19200 and 38400 with "***PING"; at the first that answers, asks for the flow control and
    // keeps rate and handshaking. The port is closed at the end; without an answer everything is restored.
    std::string AutoDetectBaudRate() override;
    // Asks the firmware-upload library whether the cable carries RTS/CTS; False when it cannot tell.
    bool SupportsRTSFlowControl(const std::string& baud) override;
    // Moves the device and the port to the rate and flow control ("1", "0", anything else keeps it), and
    // checks that the device answers there; when it does not, the port goes back to its old settings.
    bool SetBaudRateAndHandshaking(const std::string& address, const std::string& baud, const std::string& flow) override;

    // --- firmware ---
    // Puts the firmware file into the device on this port (CRS232TransportMicrocode.cpp): refuses a closed
    // port, a modem port and a missing upload library; for the DQ57xx line asks for Standard or Thorough and
    // tests the cable; releases the port to the upload library, whose dialog (owned by window, null allowed)
    // runs the upload; takes port and chain back and checks the device. No device document: a device in its
    // boot loader, updated as a Standard one. True only when the whole update succeeded.
    bool UpdateMicrocode(const std::string& fileName, const std::shared_ptr<IDevice>& device, QWidget* window,
                         bool recommendThorough, bool hideThorough);
    // The upload library's functions that the cable test, the upload and the serial console call: the
    // library's own (loaded on first use) unless others were handed in; std::nullopt gives the library back.
    const UploaderFunctions& Uploader() const;
    void SetUploader(std::optional<UploaderFunctions> functions) { mUploader = std::move(functions); }

    // code, text: changes of the line state (3 to 7) and errors (from 1001) that the port reported.
    vb::Event<std::int16_t, const std::string&> CommEvent;
    vb::Event<std::int16_t, const std::string&> CommError;

private:
    friend class RS232Hold;

    void mControl_OnComm();
    // The device or its adapter went away: the port closes and the transport goes offline.
    void LineLost();
    // Reads what the port holds and hands it to the transport base.
    void HandOverReceived();
    bool AskVersionAfterFlash(const std::string& address);
    void ReleaseHold() noexcept;
    void mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value);
    void Announce(const std::string& name, const std::string& line);
    void ConfigureNewControl();

    // Opens or closes the control itself; on a failure logs why, sets "Online" to the port's state and
    // sends "Online". False when the control refused.
    bool ChangePort(bool open);
    // The end of every change of PortOpen: the handshake on an open port, "Online" and the view update.
    void PortOpenEnd();
    // After a failed opening: "Online" and the notification follow the closed port.
    void ReportClosed();
    void CloseDirectly();
    bool OpenDirectly();
    // Records the port's state in "Online" without the attribute's reaction opening or closing the port again.
    void RecordOnline(bool online);

    // Sleeps for ms with the receive events held.
    void Block(std::int32_t ms);
    // Everything the control holds now, "" when there is nothing or the port is closed.
    std::string ReadPort();
    void DiscardInput();
    // The bytes as they stand, without a carriage return.
    void WriteRaw(const std::string& bytes);

    // The modem side of PortOpen.
    bool IsModemPort() const;
    void ModemPortOpen(bool open);
    void ModemOpen();
    void ModemClose();
    void ModemBackToData();
    void ModemHangUp(std::int32_t pause, bool leadingReturn);
    void AutoscanStatus(const std::string& text);

    // The firmware update's steps around the upload (CRS232TransportMicrocode.cpp).
    FUpdateMicrocodeStatus* MicrocodeStatusWindow();
    void MicrocodeStatus(const std::string& text);
    void DestroyMicrocodeStatus();
    void TakeChainOnline(const std::shared_ptr<IDevice>& device);
    bool PrepareForFirmware(const std::string& address, const std::vector<std::string>& settings, bool afterUpload);

    // "Comm" + the port number + suffix of the application, Empty when there is none.
    std::string PortSetting(const std::string& suffix) const;
    // Runs a change of the control; a refusal is logged and kept as the last error: False.
    template <typename Change>
    bool Keep(const char* property, Change change);

    std::shared_ptr<platform::SerialPortControl> mControl;
    std::string mControlName;
    std::string mLastError;
    CTerminalLog mLog;
    std::optional<UploaderFunctions> mUploader;
    int mHolds = 0;
    bool mRecordingOnline = false;
    bool mCreated = false;
    vb::Event<>::Scoped mOnComm;
    vb::Event<const std::string&, const vb::Variant&, const AttributeRef&>::Scoped mDataChanged;
    vb::Event<const std::string&>::Scoped mReceivePkt, mReceiveError, mSendPkt;
};

// Holds the port's receive events for its lifetime.
class RS232Hold {
public:
    explicit RS232Hold(CRS232Transport& t) : mTransport(t) { ++mTransport.mHolds; }
    ~RS232Hold() { mTransport.ReleaseHold(); }
    RS232Hold(const RS232Hold&) = delete;
    RS232Hold& operator=(const RS232Hold&) = delete;

private:
    CRS232Transport& mTransport;
};
