#include "pages/routing/FMatrixDialog.h"

#include <algorithm>
#include <cmath>

#include "controls/KIRVButton.h"
#include "controls/KIRVVolume.h"
#include "framework/IDocument.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/ui/CaptionRoom.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

using namespace platform;

namespace {

constexpr OleColor kMatrixDialogGreen = 0x0000FF00;
// The most columns a dialog shows (a DQ5790's input column: twelve inputs, the telephone, fourteen returns
// and the signal generator), the pixels a window frame may add, and the value box's own about its text.
constexpr int kMostColumns = 28;
constexpr int kFrameSlack = 4;
constexpr int kBoxMargins = 6;
// The widest caption a column shows: a return's name, or the one column of several crosspoints.
constexpr const char* kWidestLabel = "Multi";

} // namespace

FMatrixDialog::FMatrixDialog() : DQ57xxBoundDialog("FMatrixDialog", "Z1", kClientWidth, kClientHeight) {
    Label = DQ57xxPagePlace<platform::Label>(this, 105, 30, 645, 195);
    Label->SetCaption("caption");
    platform::UseBold(*Label);
    // The labels are a line of their face high, a pixel more than designed in ours; the next control
    // starts lower still.
    const double line = std::max(195.0, PixelsToTwips(platform::LinePixels(*Label)));
    Label->SetHeight(line);
    auto* label = DQ57xxPagePlace<platform::Label>(this, 135, 285, 450, line);
    label->SetCaption("1");
    label->SetAlignment(vbCenter);
    InputLabels.push_back(label);
    auto* slider = DQ57xxPagePlace<KIRVVolume>(this, 150, 510, 435, 1875);
    slider->SetMin(-100);
    slider->SetMax(20);
    slider->SetValue(-100);
    slider->SetTickMajorCount(7);
    slider->SetShowTicksMajor(true);
    slider->SetShowTicksMinor(true);
    MatrixGainSlider.push_back(slider);
    // The design's 435 twips hold "-100" in the original platform's face only: the value box grows to hold
    // it, and a blank of the wider of the two faces (the labels are bold) keeps the columns apart. The most
    // columns a dialog shows must still fit the screen (a DQ5790's inputs and returns on a screen scaled by
    // 1.5): the readouts take a narrower face where they would not.
    const int blank = std::max(platform::TextPixels(*slider->Edit(), " "), platform::TextPixels(*label, " "));
    const int room = platform::ScreenAvailableArea().width() - 2 * platform::TwipsToPixels(150) - kFrameSlack;
    const int column = room / kMostColumns - blank;
    platform::UseFaceToFit(*slider->Edit(), "-100", column - kBoxMargins);
    platform::UseFaceToFit(*label, kWidestLabel, column);
    const double box = std::max({435.0, PixelsToTwips(platform::TextPixels(*slider->Edit(), "-100") + kBoxMargins),
                                 PixelsToTwips(platform::TextPixels(*label, kWidestLabel) + 1)});
    slider->SetWidth(box);
    slider->Edit()->SetWidth(box);
    label->SetWidth(box);
    mColumnPitch = box + PixelsToTwips(blank);
    auto* mute = DQ57xxPagePlace<KIRVButton>(this, 210, 2430, 315, 405);
    mute->SetCaption("M");
    MatrixMute.push_back(mute);
    auto* gate = DQ57xxPagePlace<KIRVButton>(this, 210, 2940, 315, 405);
    gate->SetCaption("G");
    gate->SetColor(kMatrixDialogGreen);
    MatrixGate.push_back(gate);
    OKButton = MakeOKButton(120, 3495, 495, 405);
    ConnectColumn(0);

    // A wider dialog gives its heading the room of its columns ("Crosspoint Gains ..." headings are long).
    Resize.Connect([this] { Label->SetWidth(std::max(645.0, Width() - 2 * Label->Left())); });
    // Whatever had the focus before, the dialog starts on OK (see the header).
    Activate.Connect([this] { OKButton->setFocus(Qt::OtherFocusReason); });
}

FMatrixDialog::~FMatrixDialog() = default;

void FMatrixDialog::AddColumn(int k) {
    while (ColumnCount() <= k) {
        const int n = ColumnCount();
        platform::Label* l0 = InputLabels[0];
        auto* label = DQ57xxPagePlace<platform::Label>(this, l0->Left(), l0->Top(), l0->Width(), l0->Height());
        label->SetCaption(l0->Caption());
        label->SetAlignment(l0->Alignment());
        label->setFont(l0->font());
        label->SetVisible(false);
        InputLabels.push_back(label);
        KIRVVolume* s0 = MatrixGainSlider[0];
        auto* slider = DQ57xxPagePlace<KIRVVolume>(this, s0->Left(), s0->Top(), s0->Width(), s0->Height());
        slider->Edit()->SetWidth(s0->Edit()->Width());
        slider->Edit()->setFont(s0->Edit()->font());
        slider->SetMin(s0->Min());
        slider->SetMax(s0->Max());
        slider->SetTickMajorCount(s0->TickMajorCount());
        slider->SetShowTicksMajor(s0->ShowTicksMajor());
        slider->SetShowTicksMinor(s0->ShowTicksMinor());
        slider->SetVisible(false);
        MatrixGainSlider.push_back(slider);
        for (auto* buttons : {&MatrixMute, &MatrixGate}) {
            KIRVButton* b0 = (*buttons)[0];
            auto* b = DQ57xxPagePlace<KIRVButton>(this, b0->Left(), b0->Top(), b0->Width(), b0->Height());
            b->SetCaption(b0->Caption());
            b->SetColor(b0->Color());
            b->SetVisible(false);
            buttons->push_back(b);
        }
        ConnectColumn(n);
    }
}

void FMatrixDialog::ConnectColumn(int k) {
    const auto i = static_cast<std::size_t>(k);
    MatrixGainSlider[i]->Scroll.Connect([this, k] { Slider_Scroll(k); });
    MatrixGainSlider[i]->Change.Connect([this, k] { Slider_Change(k); });
    MatrixMute[i]->Click.Connect([this] { Button_Click(); });
    MatrixGate[i]->Click.Connect([this] { Button_Click(); });
}

void FMatrixDialog::Slider_Scroll(int k) {
    if (!UserOperation()) return;
    KIRVVolume* slider = MatrixGainSlider[static_cast<std::size_t>(k)];
    ChangeValue(slider->Tag(), vb::Variant(static_cast<std::int16_t>(slider->Value())));
    ValidateControls();
}

void FMatrixDialog::Slider_Change(int k) {
    if (!UserOperation()) return;
    FinalizeValue(MatrixGainSlider[static_cast<std::size_t>(k)]->Tag());
    ValidateControls();
}

void FMatrixDialog::Button_Click() {
    if (!UserOperation()) return;
    ValidateControls();
}

void FMatrixDialog::Show(const std::string& index) {
    // A dialog of one or two columns is narrower than its title: it grows to the left, so that its right
    // edge stays at the pointer where its opener placed it.
    SetLeft(std::max(0.0, Left() - platform::WidenToShowCaption(*this)));
    DQ57xxBoundDialog::Show(index);
}

void FMatrixDialog::FormUnloaded() {
    if (!mClosingSent) {
        mClosingSent = true;
        if (auto document = Document()) document->UpdateAllViews(document, "CheckForTCrosspointMute",
                                                                 vb::Variant(vb::ObjectRef()));
    }
    ViewForm::FormUnloaded();
}
