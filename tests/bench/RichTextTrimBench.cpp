// A console's log cut at its start again and again: a 200,000-character coloured log shown in a form loses
// its first lines (up to the first line feed past 4,096) and gets 85 new coloured lines, 60 rounds over.
// Prints the time of one round; a round should cost milliseconds, not the seconds a reshaped document costs.
//
//   QT_QPA_PLATFORM=offscreen build/bin/rich_text_trim_bench

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime/ProgramUsage.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Form.h"
#include "platform/ui/RichTextBox.h"

using namespace platform;

namespace {

void AppendColoured(RichTextBox& box, const std::string& text, OleColor color) {
    box.SetSelStart(box.Length() + 10);
    box.SetSelColor(color);
    box.SetSelText(text);
}

int CutStart(RichTextBox& log) {
    log.SetSelStart(0);
    const int p = log.Find("\n", 4096, -1, rtfNoHighlight);
    log.SetSelStart(0);
    log.SetSelLength(p >= 0 ? p + 1 : 4097);
    log.SetSelText("");
    return p >= 0 ? p + 1 : 4097;
}

} // namespace

const char* const kBenchUsage =
    "usage: rich_text_trim_bench\n"
    "Times cutting a console's coloured log at its start.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("rich_text_trim_bench", argc, argv, kBenchUsage)) return *answered;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    auto* form = new Form();
    form->Move(0, 0, 9000, 6000);
    auto* log = new RichTextBox(form);
    log->Move(0, 0, 8000, 5000);
    log->SetLocked(true);
    form->Show();
    QApplication::processEvents();

    const std::string line = "F01GAINI 1 " + std::string(36, 'y') + "\r\n";
    for (int i = 0; log->Length() < 200000; ++i) AppendColoured(*log, line, i % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    QApplication::processEvents();

    const int rounds = 60;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        CutStart(*log);
        for (int i = 0; i < 85; ++i) AppendColoured(*log, line, RGB(255, 0, 0));
        QApplication::processEvents();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("rich_text_trim: %d rounds in %.1f ms, %.2f ms a round (cut + 85 appends)\n", rounds, ms, ms / rounds);
    delete form;
    return 0;
}
