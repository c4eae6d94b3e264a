#pragma once
// The crosspoint dialog: a small modal tool window of vertical faders, each column with an optional mute and
// gate button and a label. It knows nothing of what it edits: its opener adds the columns it needs
// (AddColumn), binds every control to attributes of the document, places the dialog and shows it. While a
// fader moves its key (the fader's Tag) gets the moving value, and when it stops the value is committed;
// buttons commit through their bindings.
//
// The dialog opens with the focus on OK, so that OK or Esc right after opening writes nothing: a fader's
// shown value may be a clamped one, and a multiple selection's one fader shows only the last bound value.
// Whatever closes it, the document's views are told "CheckForTCrosspointMute" once, then the view ends.

#include <string>
#include <vector>

#include "pages/routing/DQ57xxBoundDialog.h"

class KIRVButton;
class KIRVVolume;
namespace platform {
class CommandButton;
class Label;
} // namespace platform

class FMatrixDialog : public DQ57xxBoundDialog {
    Q_OBJECT

public:
    static constexpr double kClientWidth = 780;
    static constexpr double kClientHeight = 3945;

    FMatrixDialog();
    ~FMatrixDialog() override;

    platform::Label* Label;
    std::vector<platform::Label*> InputLabels;
    std::vector<KIRVVolume*> MatrixGainSlider;
    std::vector<KIRVButton*> MatrixMute;
    std::vector<KIRVButton*> MatrixGate;
    platform::CommandButton* OKButton;

    // Loads element k of the label, fader, mute and gate arrays as copies of element 0, hidden; the elements
    // before it are loaded first. Element 0 always exists.
    void AddColumn(int k);
    int ColumnCount() const { return static_cast<int>(MatrixGainSlider.size()); }
    // From one column's left edge to the next one's: the fader, whose value box holds the widest value a
    // crosspoint takes, and a blank, so that the readouts and labels of neighbouring columns never read as
    // one ("20-100", "WM0WM1").
    double ColumnPitch() const { return mColumnPitch; }

    // Grows to the left to show its whole title, then modal: returns when the dialog has closed (and left its
    // document and the factory).
    void Show(const std::string& index) override;

protected:
    void FormUnloaded() override;

private:
    void ConnectColumn(int k);
    void Slider_Scroll(int k);
    void Slider_Change(int k);
    void Button_Click();

    bool mClosingSent = false;
    double mColumnPitch = 435;
};
