#pragma once
// What a rich-text box shows, as runs of one colour each, read from its document: two boxes compare whole,
// colours included, without a selection step per character. A line break ("\r\n") joins the run before it.

#include <QTextBlock>
#include <QTextDocument>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/system/QtText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/RichTextBox.h"

namespace mwtest {

struct ColourRun {
    std::uint32_t Colour = 0;
    std::string Text;
    bool operator==(const ColourRun&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ColourRun& run) {
    return out << "{" << std::hex << run.Colour << std::dec << ": \"" << run.Text << "\"}";
}

inline std::vector<ColourRun> ColourRuns(const platform::RichTextBox& box) {
    std::vector<ColourRun> runs;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QBrush brush = fragment.charFormat().foreground();
            const std::uint32_t colour =
                brush.style() == Qt::NoBrush ? 0 : platform::FromQColor(brush.color());
            const std::string text = platform::FromQString(fragment.text());
            if (!runs.empty() && runs.back().Colour == colour)
                runs.back().Text += text;
            else
                runs.push_back({colour, text});
        }
        if (block.next().isValid()) {
            if (runs.empty()) runs.push_back({0, ""});
            runs.back().Text += "\r\n";
        }
    }
    return runs;
}

} // namespace mwtest
