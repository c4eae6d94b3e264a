#pragma once
// The "System" page of a six-model device: the device drawn as a block diagram. Twelve input rows on the
// left, the tall "Matrix Mixer" block in the middle, twelve output rows and five submix rows on the right,
// under the inputs the signal generator and the expansion-bus section with its "Sub Matrix" block. The load
// shows a row per channel of the model and binds its blocks; the switch blocks turn processing on and off,
// the navigation blocks open the other tabs, and every 200 ms the page lights in red the paths through
// unmuted crosspoints of the element under the pointer.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/CSignals.h"
#include "pages/signalpath/DQ57xxNameFields.h"
#include "pages/signalpath/DQ57xxSignalPathPage.h"
#include "platform/ui/Pointer.h"

class CDocViewFactory;
class KIRVButton;
class KIRVLED;
class KIRVShape;
namespace platform {
class CommandButton;
class Label;
class Line;
class MaskEdBox;
class PictureBox;
class ShapeControl;
class Timer;
} // namespace platform

class FDQ57xxSystem : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    static constexpr int kInputRows = 12;
    static constexpr int kGeneratorEntry = 12;
    static constexpr int kBusInputs = 40;
    static constexpr int kInputEntries = 53;
    static constexpr int kOutputRows = 12;
    static constexpr int kOutputEntries = 17;
    static constexpr int kBusSubmixEntries = 14;
    static constexpr int kHoverInterval = 200;
    static constexpr double kPageWidth = 12315 + 120;

    FDQ57xxSystem();
    ~FDQ57xxSystem() override;

    // Stops the hover timer before the bindings go: no tick reads a page that has lost its parent.
    void Destroy() override;

    // Input entries 0 to 11 are the rows, 12 the signal generator, 13 to 52 the bus inputs (label, name, line).
    std::vector<platform::PictureBox*> InputFrame;
    std::vector<KIRVLED*> InputActivity;
    std::vector<platform::Label*> InputLabel;
    std::vector<platform::MaskEdBox*> InputName;
    std::vector<platform::ShapeControl*> InputGain;
    std::vector<platform::ShapeControl*> AD;
    std::vector<KIRVShape*> AEC;
    std::vector<KIRVShape*> NC;
    std::vector<KIRVShape*> AGC;
    std::vector<KIRVShape*> EQ;
    std::vector<KIRVShape*> InputMute;  // 12: the signal generator's
    std::vector<platform::ShapeControl*> Gate;
    std::vector<platform::Line*> InputLine;
    std::vector<platform::ShapeControl*> InputNoGateLine;
    // Output entries 0 to 11 are the rows, 12 to 16 the submix rows (frame, name, label and line).
    std::vector<platform::PictureBox*> OutputFrame;
    std::vector<platform::ShapeControl*> OutputGain;
    std::vector<KIRVShape*> NOM;
    std::vector<KIRVShape*> OutputEQ;
    std::vector<KIRVShape*> OutputDelay;
    std::vector<KIRVShape*> OutputMute;
    std::vector<platform::ShapeControl*> DA;
    std::vector<platform::MaskEdBox*> OutputName;
    std::vector<platform::Label*> OutputLabel;
    std::vector<KIRVLED*> OutputActivity;
    std::vector<platform::Line*> OutputLine;
    platform::PictureBox* SignalGeneratorFrame;
    platform::ShapeControl* SG;
    platform::PictureBox* SubMixFrame;
    platform::ShapeControl* SubMatrixMixer;
    std::vector<platform::MaskEdBox*> SubMatrixOutputName;
    std::vector<platform::Line*> SubMixLine;
    platform::ShapeControl* MatrixMixer;
    std::vector<platform::Label*> Label17;
    KIRVButton* Levels;
    platform::CommandButton* DXFDrawing;
    std::unique_ptr<platform::Timer> Timer;

    const std::vector<CSignals::SignalRef>& MicInputSignals() const { return mMicInputSignals; }
    const std::vector<CSignals::SignalRef>& LineInputSignals() const { return mLineInputSignals; }
    const std::vector<CSignals::SignalRef>& MicOutputSignals() const { return mMicOutputSignals; }
    const std::vector<CSignals::SignalRef>& LineOutputSignals() const { return mLineOutputSignals; }
    const std::array<std::string, kInputEntries>& InputTitles() const { return mInputTitles; }
    const std::array<std::string, kOutputEntries>& OutputTitles() const { return mOutputTitles; }
    const std::array<std::string, kBusSubmixEntries>& BusSubmixTitles() const { return mBusSubmixTitles; }
    std::int16_t OwnBusAddress() const { return mOwnBusAddress; }
    std::int16_t HighlightedInput() const { return mHighlightedInput; }
    std::int16_t HighlightedOutput() const { return mHighlightedOutput; }
    std::int16_t HighlightedBusSubmix() const { return mHighlightedBusSubmix; }
    bool InputLit(int e) const { return mInputLit[static_cast<std::size_t>(e)]; }
    bool OutputLit(int e) const { return mOutputLit[static_cast<std::size_t>(e)]; }
    bool BusSubmixLit(int e) const { return mBusSubmixLit[static_cast<std::size_t>(e)]; }
    // How many elements the set routines have redrawn since the page was made.
    int Redraws() const { return mRedraws; }

    // The tick's work, also for tests that place the pointer.
    void Timer_Tick();

protected:
    void ApplyUserMode(std::int32_t) override {}
    void FreezeMeters(bool freeze) override;

private:
    enum class HoverKind { InputRow, Generator, OutputRow, BusInput, BusSubmix };
    struct HoverTarget {
        HoverKind Kind;
        int Entry;
        QWidget* Control;
    };

    void BuildInputRow(int k);
    void BuildOutputRow(int k);
    void BuildSubmixRow(int k);
    void BuildGeneratorRow();
    void BuildBusSection();
    platform::ShapeControl* FixedBlock(QWidget* parent, double left, double top, double width, double height,
                                       const std::string& caption, const std::string& tip);
    KIRVShape* SwitchBlock(QWidget* parent, double left, double width, const std::string& caption);
    platform::MaskEdBox* NameBox(QWidget* parent, double left, double top, double width, double height);
    void Form_Load();
    void FillTitleTables();
    void MarkOwnBusInputs();
    void BuildBlockDiagram();
    void BuildHoverTargets();
    void StyleNameFields();
    static bool ControlContainsPoint(QWidget* control, long x, long y);
    std::vector<int> FilledOutputEntries() const;
    bool Routed(const std::string& source, const std::string& destination);
    bool IsOwnBusInput(int e, std::int16_t address) const;
    void HighlightInputPaths(std::int16_t e);
    void HighlightOutputPaths(std::int16_t e);
    void HighlightBusSubmixPaths(std::int16_t e);
    void SetInputHighlight(int e, bool on);
    void SetOutputHighlight(int e, bool on);
    void SetBusSubmixHighlight(int e, bool on);
    void ClearInputHighlights();
    void ClearOutputHighlights();
    void ClearBusSubmixHighlights();
    void Navigate(int message);
    void DXFDrawing_Click();
    static std::shared_ptr<CDocViewFactory> DocumentFactory();

    std::vector<CSignals::SignalRef> mMicInputSignals, mLineInputSignals, mMicOutputSignals, mLineOutputSignals,
        mSubmixSignals, mBusInputSignals, mBusSubmixSignals, mGeneratorSignals, mReferenceSignals;
    std::array<std::string, kInputEntries> mInputTitles;
    std::array<std::string, kOutputEntries> mOutputTitles;
    std::array<std::string, kBusSubmixEntries> mBusSubmixTitles;
    std::int16_t mOwnBusAddress = 0;
    std::int16_t mHighlightedInput = -1;
    std::int16_t mHighlightedBusSubmix = -1;
    std::int16_t mHighlightedOutput = -1;
    std::array<bool, kInputEntries + 1> mInputLit{};
    std::array<bool, kBusSubmixEntries + 1> mBusSubmixLit{};
    std::array<bool, kOutputEntries + 1> mOutputLit{};
    QPoint mLastPointer{0, 0};
    bool mNamesStyled = false;
    std::vector<HoverTarget> mHoverTargets;
    int mRedraws = 0;
    DQ57xxNameFields mNames;
};
