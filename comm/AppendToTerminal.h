#pragma once
// The one way text enters a traffic log pane, shared by the transports' own logs and the consoles' copies of
// them: the pane is cut at its start once it holds more than 163,800 characters (up to the end of the first
// line from position 4,096, or 4,097 characters without one), then the text goes at the end in its colour. A
// backspace as the first character replaces the pane's last character, any other backspace and every LF are
// dropped, CR becomes CR LF, and a character from 128 up shows as "<code>".
//
// termSize is the pane's character count as its owner keeps it; the cut and every position rest on it alone,
// so a pane that refuses a step (or none at all) never stops the count. Failures of the pane are not reported.

#include <cstdint>
#include <string>

#include "comm/CDisplayList.h"
#include "platform/runtime/Collection.h"

namespace platform {
class RichTextBox;
}

namespace terminal {
constexpr std::int32_t kTrimAbove = 163800;
constexpr std::int32_t kTrimFrom = 4096;  // where the first line feed is looked for
constexpr std::int32_t kTrimAtLeast = 4097;
} // namespace terminal

void AppendToTerminal(platform::RichTextBox* pane, std::int32_t& termSize, const std::string& text, std::uint32_t color);

// Writes the queue into the pane, entry by entry from the front, each by AppendToTerminal and then removed,
// until the queue is empty, an entry queued meanwhile included. The entries go in as one edit of the pane,
// laid out and scrolled to once: a busy port queues hundreds of lines between two writes.
void AppendQueueToTerminal(platform::RichTextBox* pane, std::int32_t& termSize,
                           vb::Collection<CDisplayList>& queue);
