// The transfer-choice dialog offscreen and the project's synchronise around it: every way out of the dialog,
// F1, the hidden Compare button with Cancel moved up, and what the project does with the choice.

#include <gmock/gmock.h>

#include <QDir>
#include <filesystem>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "framework/MHTMLHelp.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "project/views/FSynchronizeDialog.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Tests here reach the dialog through the project's own Synchronize, so they check the answer the
// project returns as well as the way the dialog closes.
class TransferChoice : public ProjectDialogFixture {
protected:
    // The project's choice with the dialog answered by the action.
    std::string Choose(const std::function<void(FSynchronizeDialog&)>& action, std::string* caption = nullptr) {
        // The hook must outlive the Synchronize call below, which opens the modal dialog. If
        // another form opened, the reference cast would throw std::bad_cast instead of running the
        // action on it.
        platform::ScopedModalHook hook([&](platform::Form& form) {
            auto& dialog = dynamic_cast<FSynchronizeDialog&>(form);
            // The caption is read before the action, which may close the dialog.
            if (caption) *caption = dialog.Caption();
            action(dialog);
        });
        // An empty direction makes the project ask through the dialog; with a direction given, the
        // action would not run.
        return project->Synchronize(nullptr, "");
    }

};

TEST_F(TransferChoice, EveryWayOutOfTheDialog) {
    // Turns a key code into a dialog action. The captured code is const inside the lambda, so
    // KeyDown gets a modifiable copy.
    const auto key = [](int code) {
        return [code](FSynchronizeDialog& d) {
            int k = code;
            d.KeyDown(k, 0);
        };
    };
    struct Case {
        const char* What;
        std::function<void(FSynchronizeDialog&)> Action;
        const char* Result;
    };
    const Case cases[] = {
        {"cancel", [](FSynchronizeDialog& d) { d.cbCancel->Click(); }, "Cancel"},
        {"escape", key(platform::vbKeyEscape), "Cancel"},
        {"close box", [](FSynchronizeDialog& d) { d.close(); }, "Cancel"},
        {"F1, then the close box",
         [&](FSynchronizeDialog& d) {
             // F1 must not end the modal dialog, so the case closes it afterwards; that close is
             // what gives "Cancel".
             key(platform::vbKeyF1)(d);
             EXPECT_TRUE(d.Loaded()) << "help leaves the dialog open";
             d.close();
         },
         "Cancel"},
    };
    for (const Case& c : cases) {
        // The flag is raised again for each case; otherwise the check for false below would pass
        // on what the previous case left.
        project->SetDeviceValue("Synchronize", vb::Variant(true));
        std::string caption;
        EXPECT_EQ(Choose(c.Action, &caption), c.Result) << c.What;
        EXPECT_EQ(caption, "Transfer Project Settings: Hall");
        EXPECT_FALSE(vb::CBool(project->GetValue("Synchronize"))) << c.What << ": nothing is scanned";
    }
    // The list is compared after the four cases, so it also shows that Cancel, Escape and the
    // close box opened no help page.
    EXPECT_THAT(help, ::testing::ElementsAre(HelpPage("finder").filename().string()));
}

TEST_F(TransferChoice, ADirectionGivenOrChosenRunsTheTransfer) {
    std::vector<std::string> captions;
    factory->DocumentNotify.Connect([&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
        if (name == "AutoscanCaption") captions.push_back(vb::CStr(value));
    });
    // Without chains the scan finds nothing, and the project goes offline again, saying why each time.
    for (int i = 0; i < 3; ++i)
        Prompter().ExpectMsgBox("Hall has no device chain, so no settings were transferred", platform::vbOK);
    // The first of the three expected messages belongs to this transfer. The two calls with a
    // given direction below use the others, and no dialog hook is in place for them.
    EXPECT_EQ(Choose([](FSynchronizeDialog& d) { d.cbUpload->Click(); }), "Upload");
    EXPECT_EQ(vb::CStr(project->GetValue("SynchronizeDirection")), "Upload");
    EXPECT_FALSE(project->Online());
    EXPECT_EQ(project->Synchronize(nullptr, "Download"), "Download");
    EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
    EXPECT_EQ(Prompter().PendingCount(), 0);
    EXPECT_EQ(captions, (std::vector<std::string>{"Uploading Hall", "Download Hall", "Downloading Hall"}));
    // An unknown direction comes back unchanged. The caption count stays at 3, and no message box
    // is expected for it.
    EXPECT_EQ(project->Synchronize(nullptr, "Sideways"), "Sideways") << "nothing is done";
    EXPECT_EQ(captions.size(), 3u);
}

TEST_F(TransferChoice, HidingCompareShortensTheDialogAndMovesCancelUp) {
    FSynchronizeDialog dialog;
    platform::Load(dialog);
    const double height = dialog.Height();
    // Compare is visible in a freshly loaded dialog, so asking for it again must not lengthen the
    // form.
    dialog.SetShowCompare(true);
    EXPECT_DOUBLE_EQ(dialog.Height(), height) << "no change";
    dialog.SetShowCompare(false);
    EXPECT_FALSE(dialog.cbCompare->Visible());
    // Height and Cancel shrink by the same 735 twips, which keeps the space below Cancel as it
    // was.
    EXPECT_DOUBLE_EQ(dialog.Height(), FSynchronizeDialog::kOuterHeight - 735);
    EXPECT_DOUBLE_EQ(dialog.cbCancel->Top(), FSynchronizeDialog::kCancelTop - 735);
    EXPECT_LE(dialog.cbCancel->Top() + dialog.cbCancel->Height(), dialog.ScaleHeight()) << "Cancel stays inside";
    dialog.show();
    const auto folder = QDir(QStringLiteral(MW_BUILD_DIR "/screenshots"));
    // Saving the image does not create missing folders.
    QDir().mkpath(folder.absolutePath());
    EXPECT_TRUE(dialog.grab().save(folder.filePath("FSynchronizeDialog.png")));
    // The instruction shows every line the font needs, above the first button.
    EXPECT_GE(platform::TwipsToPixels(dialog.Label1->Height()),
              dialog.Label1->heightForWidth(platform::TwipsToPixels(dialog.Label1->Width())));
    EXPECT_LE(dialog.Label1->Top() + dialog.Label1->Height(), dialog.cbDownload->Top());
    // Going back must land exactly on the original position, so that repeated toggling cannot add
    // up shifts.
    dialog.SetShowCompare(true);
    EXPECT_DOUBLE_EQ(dialog.cbCancel->Top(), FSynchronizeDialog::kCancelTop);
    platform::Unload(dialog);
}

} // namespace
} // namespace mwtest
