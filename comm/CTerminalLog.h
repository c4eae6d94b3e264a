#pragma once
// The coloured log of a transport's traffic that the consoles show, also for the time before a console was
// opened. Received packets show in red, sent lines in blue, received lines that are no packet in black. Lines
// are queued as the traffic notifications pass the transport and written into a hidden rich-text control once
// every 100 ms, so a burst costs one write pass; the log is cut at its start once it holds more than 163,800
// characters, at least 4,097 at a time, up to the end of a line where there is one.
//
// TermSize counts the characters written (CR and LF one each) less what was cut. The cut and the positions
// rest on TermSize alone, so a failing control cannot stop the log, and the transport never notices a failure
// of its log. The serial and the TCP/IP transport each own one:
//   Create from the document's Create, once the key exists;  Queue from Notify;  ClearBuffer as their own;
//   Destroy from the document's Destroy.

#include <cstdint>
#include <memory>
#include <string>

#include "comm/CDisplayList.h"
#include "framework/IDocument.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

namespace platform {
class RichTextBox;
class Timer;
} // namespace platform

class CTerminalLog {
public:
    static constexpr std::uint32_t kReceivePktColor = 255;         // red
    static constexpr std::uint32_t kSendPktColor = 0xff0000;       // blue
    static constexpr std::uint32_t kReceiveErrorColor = 0;         // black
    static constexpr std::int32_t kTrimAbove = 163800;
    static constexpr std::int32_t kTrimAtLeast = 4097;
    static constexpr int kDisplayInterval = 100;

    CTerminalLog();
    ~CTerminalLog();
    CTerminalLog(const CTerminalLog&) = delete;
    CTerminalLog& operator=(const CTerminalLog&) = delete;

    // Hosts the log control "T" + key (hidden, empty) and the display timer "D" + key when the application
    // document exists; a control that cannot be made is left out.
    void Create(const std::string& key);
    // Removes both from the host.
    void Destroy();

    // Queues "ReceivePkt", "SendPkt" and "ReceiveError" with their colours; False for any other name.
    bool Queue(const std::string& name, const vb::Variant& value);

    // The content with its colours, in the form RichTextBox::SetRichText loads.
    std::string RichText() const;
    std::int32_t TermSize() const { return mTermSize; }
    const vb::Collection<CDisplayList>& DisplayList() const { return mDisplayList; }
    // Nullptr when it could not be made or without an application document.
    platform::RichTextBox* LogControl() const { return mLogControl.get(); }

    // Empties the log (not the queue) and sends "ClearBuffer" with Nothing from the owner, so that a console
    // empties its copy. Returns Empty.
    vb::Variant ClearBuffer(const DocumentRef& owner);

    // Writes one text at the end of the log in the colour (AppendToTerminal over the log's own count).
    void AppendToLog(platform::RichTextBox* control, const std::string& text, std::uint32_t color);

private:
    void mDisplayTimer_Tick();

    std::shared_ptr<platform::RichTextBox> mLogControl;
    std::shared_ptr<platform::Timer> mDisplayTimer;
    vb::Event<>::Scoped mDisplayTimerTick;
    std::string mLogControlName;
    std::string mDisplayTimerName;
    vb::Collection<CDisplayList> mDisplayList;
    std::int32_t mTermSize = 0;
};
