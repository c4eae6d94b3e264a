#include "comm/AppendToTerminal.h"

#include <exception>

#include "platform/ui/RichTextBox.h"

namespace {

constexpr char kBackspace = 8;
constexpr char kLF = 10;
constexpr char kCR = 13;

template <typename Step>
void PaneStep(platform::RichTextBox* pane, Step step) {
    if (!pane) return;
    try {
        step(*pane);
    } catch (const std::exception&) {
    }
}

void TrimFront(platform::RichTextBox* pane, std::int32_t& termSize) {
    int lineFeed = -1;
    PaneStep(pane, [&](platform::RichTextBox& p) {
        p.SetSelStart(0);
        lineFeed = p.Find("\n", terminal::kTrimFrom, -1, platform::rtfNoHighlight);
    });
    const std::int32_t cut = lineFeed >= 0 ? lineFeed + 1 : terminal::kTrimAtLeast;
    PaneStep(pane, [&](platform::RichTextBox& p) {
        p.SetSelStart(0);
        p.SetSelLength(cut);
        p.SetSelText("");
    });
    termSize -= cut;
}

} // namespace

void AppendToTerminal(platform::RichTextBox* pane, std::int32_t& termSize, const std::string& text, std::uint32_t color) {
    if (termSize > terminal::kTrimAbove) TrimFront(pane, termSize);
    // The caret is normally at the end already (the last append left it there): moving it again would only
    // cost a second scroll per line.
    PaneStep(pane, [&](platform::RichTextBox& p) {
        if (p.SelLength() != 0 || p.SelStart() != p.Length()) p.SetSelStart(termSize + 10);
    });
    std::string output;
    output.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto code = static_cast<unsigned char>(ch);
        if (ch == kBackspace) {
            // Only a leading backspace rubs out, and only what is there: an empty pane has nothing to lose.
            if (i == 0 && termSize > 0) {
                PaneStep(pane, [&](platform::RichTextBox& p) {
                    p.SetSelStart(termSize - 1);
                    p.SetSelLength(1);
                });
                termSize -= 1;
            }
        } else if (ch == kLF) {
        } else if (ch == kCR) {
            output += "\r\n";
        } else if (code > 127) {
            output += "<" + std::to_string(code) + ">";
        } else {
            output += ch;
        }
    }
    PaneStep(pane, [&](platform::RichTextBox& p) {
        p.SetSelColor(color);
        p.SetSelText(output);
    });
    termSize += static_cast<std::int32_t>(output.size());
    PaneStep(pane, [&](platform::RichTextBox& p) { p.SetSelStart(termSize + 10); });
}

void AppendQueueToTerminal(platform::RichTextBox* pane, std::int32_t& termSize,
                           vb::Collection<CDisplayList>& queue) {
    // Closing the batch raises the pane's Change, whose handlers may queue more: the outer loop writes those.
    while (queue.Count() > 0) {
        platform::RichTextBox::Batch batch(pane);
        while (queue.Count() > 0) {
            const CDisplayList entry = queue.Item(1);
            AppendToTerminal(pane, termSize, entry.ItemData, entry.Color);
            queue.Remove(1);
        }
    }
}
