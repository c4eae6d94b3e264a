/*
 * Answers prompts from a queue of scripted steps and keeps a record of those shown. The Expect
 * methods append steps; a prompt then builds its record and normally passes it to Take, which
 * compares it with the front step and removes that step when the kinds match. Mismatches are
 * reported as non-fatal failures, so the prompt still returns an answer and the calling code runs
 * on. VerifyAndReset closes a script by failing for the steps left over.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "platform/system/QtMessageBox.h"

namespace mwtest {

bool SaveMsgBoxPicture(const PromptRecord& box, const std::string& name) {
    platform::QtMessageBox shown(box.Text, box.Style, box.Title);
    shown.show();
    // Lets the pending show and layout events run before the box is grabbed.
    QApplication::processEvents();
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    return shown.grab().save(folder + "/" + QString::fromStdString(name) + ".png");
}

ScriptedPrompter& ScriptedPrompter::ExpectMsgBox(const std::string& textPart, int answer) {
    mScript.push_back(Step{"MsgBox", textPart, answer, {}, {}, 0});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::OnMsgBox(std::function<int(const PromptRecord&)> fn) {
    mScript.push_back(Step{"MsgBox", {}, 0, std::move(fn), {}, 0});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectInputBox(const std::string& textPart, std::optional<std::string> answer) {
    mScript.push_back(Step{"InputBox", textPart, 0, {}, std::move(answer), 0});
    return *this;
}

// Searches from the newest record back, passing over message, input and print prompts.
std::string ScriptedPrompter::LastFileDialogFolder() const {
    for (auto r = mHistory.rbegin(); r != mHistory.rend(); ++r)
        if (r->Kind == "Open" || r->Kind == "Save") return r->Folder;
    return "no dialog";
}

ScriptedPrompter& ScriptedPrompter::ExpectOpen(const std::string& path, int filterIndex) {
    mScript.push_back(Step{"Open", {}, 0, {}, path, filterIndex});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectSave(const std::string& path, int filterIndex) {
    mScript.push_back(Step{"Save", {}, 0, {}, path, filterIndex});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectPrint(const std::string& path, int fromPage, int toPage) {
    // A print step carries its first page in FilterIndex; ShowPrinter reads it back from there.
    mScript.push_back(Step{"Print", {}, 0, {}, path, fromPage, toPage});
    return *this;
}

void ScriptedPrompter::VerifyAndReset() {
    for (const auto& step : mScript) {
        ADD_FAILURE() << "expected prompt not shown: " << step.Kind << " containing \"" << step.TextPart << "\"";
    }
    // The answering modes are cleared too, so a test that wants them must set them again.
    mScript.clear();
    mHistory.clear();
    mLenient = false;
    mEveryMsgBox = nullptr;
}

std::optional<ScriptedPrompter::Step> ScriptedPrompter::Take(const PromptRecord& record) {
    mHistory.push_back(record);
    // Only the front step is compared, and a prompt of another kind leaves it queued. With Open
    // scripted, a MsgBox fails the test, yet the Open dialog that follows still gets its path.
    if (mScript.empty() || mScript.front().Kind != record.Kind) {
        if (!mLenient) {
            ADD_FAILURE() << "unexpected " << record.Kind << " titled \"" << record.Title << "\": " << record.Text;
        }
        return std::nullopt;
    }
    Step step = mScript.front();
    mScript.pop_front();
    // A wrong text fails the test, but the step is used up and still supplies the answer.
    if (!step.TextPart.empty() && record.Text.find(step.TextPart) == std::string::npos) {
        ADD_FAILURE() << record.Kind << " text \"" << record.Text << "\" does not contain \"" << step.TextPart << "\"";
    }
    return step;
}

int ScriptedPrompter::MsgBox(const std::string& prompt, int style, const std::string& title) {
    PromptRecord record{"MsgBox", title, prompt, style, {}};
    // A scripted message box at the front goes before the catch-all answer. The record is stored
    // here because this path bypasses Take.
    if (mEveryMsgBox && (mScript.empty() || mScript.front().Kind != record.Kind)) {
        mHistory.push_back(record);
        return mEveryMsgBox(record);
    }
    auto step = Take(record);
    if (!step) return platform::DefaultButtonResult(style);
    // The step has already left the queue, so a prompt raised inside Fn meets the next one.
    if (step->Fn) return step->Fn(record);
    return step->Answer;
}

bool ScriptedPrompter::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                                std::string& text) {
    auto step = Take(PromptRecord{"InputBox", title, prompt, 0, {}});
    if (!step) {
        // An unscripted box is cancelled with the default text left in place, whereas a scripted
        // cancel clears it.
        text = defaultText;
        return false;
    }
    if (!step->Text) {
        text.clear();
        return false;
    }
    // A scripted empty string is an accepted answer here, unlike the empty path of a file dialog,
    // which cancels.
    text = *step->Text;
    return true;
}

bool ScriptedPrompter::FileDialogStep(const char* kind, platform::FileDialog& dialog) {
    // The dialog's filter string stands in as the record's text, so failure messages show it.
    auto step = Take(PromptRecord{kind, dialog.DialogTitle, dialog.Filter, dialog.Flags, dialog.InitDir});
    if (!step || !step->Text || step->Text->empty()) return false;
    dialog.FileName = *step->Text;
    // At 0 the dialog keeps the filter index it came with.
    if (step->FilterIndex > 0) dialog.FilterIndex = step->FilterIndex;
    return true;
}

bool ScriptedPrompter::ShowOpen(platform::FileDialog& dialog) { return FileDialogStep("Open", dialog); }
bool ScriptedPrompter::ShowSave(platform::FileDialog& dialog) { return FileDialogStep("Save", dialog); }

bool ScriptedPrompter::ShowPrinter(platform::PrintDialog& dialog) {
    auto step = Take(PromptRecord{"Print", dialog.DialogTitle, {}, 0, {}});
    if (!step || !step->Text || step->Text->empty()) return false;
    dialog.PrinterName = "PDF file";
    dialog.OutputFile = *step->Text;
    // Unlike the filter index, 0 is written through, replacing whatever page range the dialog
    // held.
    dialog.FromPage = step->FilterIndex;
    dialog.ToPage = step->ToPage;
    return true;
}

} // namespace mwtest
