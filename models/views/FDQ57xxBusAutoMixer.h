#pragma once
// The window of the chain-wide bus automixer: one grid with a row per device slot and a column per input,
// each cell the input's label in the colours of its automixer's bus mixer, lit while its gate is open. The
// device names stand left of the rows and can be edited; "Safety Mute" and "Gating Disp." switch the global
// mute and the gate display of every device of the chain; a click on an assigned input opens its dialog.
// The view sends nothing itself: it changes attributes of its document, whose links take them to the
// device documents.

#include <string>
#include <vector>

#include "framework/ViewForm.h"

class FBusAutoMixerDialog;
class KIRVButton;
class KIRVGrid;
class QPaintEvent;
namespace platform {
class Control;
class Frame;
class Label;
class MaskEdBox;
class RichTextBox;
} // namespace platform

class FDQ57xxBusAutoMixer : public ViewForm {
    Q_OBJECT

public:
    static constexpr double kClientWidth = 14400;
    static constexpr double kClientHeight = 4380;

    FDQ57xxBusAutoMixer();
    ~FDQ57xxBusAutoMixer() override;

    KIRVButton* GlobalMute;
    KIRVButton* Levels;
    KIRVGrid* Matrix;
    std::vector<platform::MaskEdBox*> InputName;
    std::vector<platform::RichTextBox*> OutputName;
    platform::Label* Label23;
    std::vector<platform::Label*> lblInputs;
    platform::Frame* Frame1;
    std::vector<platform::Label*> LegendTitle;
    // Two swatches a legend row: "Off", then "On".
    std::vector<platform::Label*> lblLegend;

    // Shows the window; gives "Gating Disp." the focus when it can take it; tells the chain's tree that
    // this view has the focus.
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;

    // The dialog of the cell's input, bound, titled, placed and shown (modal); none for a disabled cell.
    void Matrix_CellClick(const std::string& rowName, const std::string& cellName, std::int32_t cellType,
                          bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void InitGrid();
    void InitNameBoxes();
    void ArrangeNameBoxes();
    void SetBusy(bool busy);
    void SetCaptionFromDocument();
    void CommitBoundValue(platform::Control& control);
    void SelectAll(platform::MaskEdBox& box);
    void SelectAll(platform::RichTextBox& box);

    bool mLayoutPending = false;
    int mSavedPointer = 0;
};
