// The update-type dialog and the status window of the firmware update, with real clicks and keys.

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "comm/FUpdateMicrocodeStatus.h"
#include "comm/FUpdateSelect.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace mwtest {
namespace {

// Grabs the widget's own rendering and writes it as a PNG under the build directory. mkpath also
// succeeds when the directory is already there, so every caller can go through it; a failed save
// marks the test failed but lets it run on.
void SaveScreenshot(QWidget& window, const std::string& name) {
    QDir().mkpath(QStringLiteral(MW_BUILD_DIR "/screenshots"));
    const QString path = QStringLiteral(MW_BUILD_DIR "/screenshots/") + QString::fromStdString(name) + ".png";
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

// Shows the dialog modally with the flags set as the firmware upload sets them; the user acts on it while it
// is up. Returns Result.
std::string RunSelect(bool recommend, bool hide, const std::function<void(FUpdateSelect&)>& user) {
    auto* dialog = new FUpdateSelect;
    dialog->SetRecommendThorough(recommend);
    dialog->SetHideThorough(hide);
    // A modal Show does not return until the dialog is closed, so the user's part has to run from
    // this hook. The cast is unchecked: only an FUpdateSelect may be shown modally while the hook
    // is in scope, and each callback must end by closing the dialog, or Show never returns.
    platform::ScopedModalHook hook([&](platform::Form& form) { user(static_cast<FUpdateSelect&>(form)); });
    dialog->Show(platform::vbModal);
    // Result is read before the unload; the dialog may or may not still be loaded at this point,
    // hence the condition on the next line.
    const std::string result = dialog->Result();
    if (dialog->Loaded()) platform::Unload(*dialog);
    return result;
}

// Clicks 10 pixels in from the left edge at half height; without a point mouseClick would aim at
// the centre of the widget.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, w->height() / 2)); }

struct SelectCase {
    bool Recommend, Hide;
    int Selected;            // the option selected when the dialog shows
    bool ThoroughEnabled;    // the option, its description and the note
    bool NoteVisible;
    const char* OnShow;      // Result before the user does anything
    const char* Update;      // Update at once
    const char* ThoroughThenUpdate;  // a click on "Thorough", then Update
};

// Hiding wins over recommending for the selection, while the note follows the recommendation
// alone. With both set, Standard is selected and Thorough is disabled, yet the note still shows.
constexpr SelectCase kSelectCases[] = {
    {false, false, 0, true, false, "Standard", "Standard", "Thorough"},
    {true, false, 1, true, true, "Thorough", "Thorough", "Thorough"},
    {false, true, 0, false, false, "Standard", "Standard", "Standard"},
    {true, true, 0, false, true, "Standard", "Standard", "Standard"},
};

TEST(FUpdateSelectTest, WhatIsSelectedEnabledAndReturned) {
    for (const SelectCase& c : kSelectCases) {
        SCOPED_TRACE(std::string("recommend ") + (c.Recommend ? "1" : "0") + ", hide " + (c.Hide ? "1" : "0"));
        std::string onShow;
        // Each RunSelect creates a new dialog, so the four runs of a row do not influence one
        // another.
        EXPECT_EQ(RunSelect(c.Recommend, c.Hide,
                            [&](FUpdateSelect& d) {
                                EXPECT_TRUE(d.isVisible());
                                EXPECT_EQ(d.optUpdateType(c.Selected).Value(), true);
                                // The options have indexes 0 and 1, so 1 - Selected is the other
                                // one: with Selected 1 this checks that option 0 is off.
                                EXPECT_EQ(d.optUpdateType(1 - c.Selected).Value(), false);
                                EXPECT_EQ(d.optUpdateType(1).Enabled(), c.ThoroughEnabled);
                                EXPECT_EQ(d.Text2->Enabled(), c.ThoroughEnabled);
                                EXPECT_EQ(d.txtRecommendThorough->Enabled(), c.ThoroughEnabled);
                                EXPECT_EQ(d.txtRecommendThorough->isVisible(), c.NoteVisible);
                                EXPECT_TRUE(d.Text2->isVisible()) << "disabled, not hidden";
                                onShow = d.Result();
                                Click(d.cmdUpdate);
                            }),
                  c.Update);
        EXPECT_EQ(onShow, c.OnShow);
        EXPECT_EQ(RunSelect(c.Recommend, c.Hide,
                            [&](FUpdateSelect& d) {
                                // In the rows with Hide set the option is disabled, so this click
                                // must change nothing and Update still returns Standard.
                                Click(&d.optUpdateType(1));
                                Click(d.cmdUpdate);
                            }),
                  c.ThoroughThenUpdate);
        EXPECT_EQ(RunSelect(c.Recommend, c.Hide, [&](FUpdateSelect& d) { Click(d.cmdCancel); }), "Cancel");
        EXPECT_EQ(RunSelect(c.Recommend, c.Hide,
                            [&](FUpdateSelect& d) {
                                // Result has a regular choice in it before Escape, which must
                                // replace it with Cancel. The key goes to the form itself, not to
                                // a control.
                                Click(&d.optUpdateType(0));
                                QTest::keyClick(&d, Qt::Key_Escape);
                            }),
                  "Cancel");
    }
}

TEST(FUpdateSelectTest, AStandardClickAfterTheRecommendationIsStandard) {
    EXPECT_EQ(RunSelect(true, false,
                        [](FUpdateSelect& d) {
                            Click(&d.optUpdateType(0));
                            // The click alone already moves Result from Thorough to Standard,
                            // before Update is pressed.
                            EXPECT_EQ(d.Result(), "Standard");
                            Click(d.cmdUpdate);
                        }),
              "Standard");
}

TEST(FUpdateSelectTest, TheWindowManagersCloseIsCancel) {
    EXPECT_EQ(RunSelect(true, false, [](FUpdateSelect& d) { d.close(); }), "Cancel");
}

TEST(FUpdateSelectTest, F1OpensTheHelpContents) {
    std::vector<std::string> opened;
    // The opener is global to the help code, so the one in place is kept and put back after the
    // dialog has closed.
    auto previous = SetHelpOpener([&](const std::filesystem::path& page) {
        opened.push_back(page.filename().string());
        return true;
    });
    EXPECT_EQ(RunSelect(false, false,
                        [](FUpdateSelect& d) {
                            // The key is sent to a button rather than the form, so F1 has to work
                            // from a child control too.
                            QTest::keyClick(d.cmdUpdate, Qt::Key_F1);
                            Click(d.cmdCancel);
                        }),
              "Cancel");
    // Restored before the assertions: a failing ASSERT_EQ leaves the test at once, and the lambda
    // refers to the local vector, which would then be gone.
    SetHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], HelpPage("finder").filename().string());
}

TEST(FUpdateSelectTest, LayoutAndScreenshots) {
    const struct {
        bool Recommend, Hide;
        const char* Name;
    } pictures[] = {{false, false, "FUpdateSelect"},
                    {true, false, "FUpdateSelect_Recommended"},
                    {false, true, "FUpdateSelect_Hidden"}};
    for (const auto& p : pictures) {
        RunSelect(p.Recommend, p.Hide, [&](FUpdateSelect& d) {
            EXPECT_EQ(d.Caption(), "Select Update Type");
            EXPECT_DOUBLE_EQ(d.cmdUpdate->Left(), 1680);
            EXPECT_DOUBLE_EQ(d.cmdUpdate->Top(), 3000);
            EXPECT_DOUBLE_EQ(d.Text2->Height(), 1215);
            EXPECT_TRUE(d.Text1->Locked());
            EXPECT_EQ(d.txtRecommendThorough->ForeColor(), platform::RGB(192, 0, 0));
            // Every line of the texts fits its box: the note stays on one line, the descriptions keep theirs.
            for (platform::TextBox* box : {d.txtRecommendThorough, d.Text1, d.Text2}) {
                const QFontMetrics metrics(box->Editor().font());
                const QString text = QString::fromStdString(box->Text());
                int lines = 0;
                // The text is split at CR LF pairs only. An empty text still counts as one line.
                for (const QString& line : text.split(QStringLiteral("\r\n"))) {
                    ++lines;
                    // Allows 8 pixels of the box's width for its edges; a wider line would wrap or
                    // be cut off.
                    EXPECT_LE(metrics.horizontalAdvance(line), platform::TwipsToPixels(box->Width()) - 8)
                        << box->Name() << ": " << line.toStdString();
                }
                if (box->MultiLine()) {
                    // Counts the spacings between lines, not the lines: five lines need four
                    // spacings within the box height less 4 pixels.
                    EXPECT_LE((lines - 1) * metrics.lineSpacing(), platform::TwipsToPixels(box->Height()) - 4)
                        << box->Name();
                }
            }
            SaveScreenshot(d, p.Name);
            Click(d.cmdCancel);
        });
    }
}

TEST(FUpdateMicrocodeStatusTest, CancelShowsCancellingOnlyWhileEnabled) {
    auto* window = new FUpdateMicrocodeStatus;
    platform::Load(*window);
    // The qualified call picks the base form's Show, whatever the derived class declares under
    // that name. It is not modal, so the test carries on while the window is up.
    window->platform::Form::Show();
    EXPECT_EQ(window->Caption(), "Updating Firmware...");
    EXPECT_EQ(window->Status(), "");
    window->SetStatus("Taking device chain offline...");
    SaveScreenshot(*window, "FUpdateMicrocodeStatus");
    EXPECT_EQ(window->tbStatus->Text(), "Taking device chain offline...");
    Click(window->cmdCancel);
    EXPECT_EQ(window->Status(), "Cancelling...");
    EXPECT_TRUE(window->CancelRequested());

    // A second window is needed because the first one already has its cancel request recorded.
    auto* late = new FUpdateMicrocodeStatus;
    platform::Load(*late);
    late->platform::Form::Show();
    late->SetStatus("Initializing NV...");
    late->SetCancelEnabled(false);
    Click(late->cmdCancel);
    late->close();  // the title bar's close asks as Cancel does, and is refused now
    // The refused close must leave the form loaded; the checks below and the final Unload still
    // use it.
    EXPECT_TRUE(late->Loaded());
    EXPECT_EQ(late->Status(), "Initializing NV...");
    EXPECT_FALSE(late->CancelRequested());
    platform::Unload(*window);
    platform::Unload(*late);
}

} // namespace
} // namespace mwtest
