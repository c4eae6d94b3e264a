#pragma once
// The "Logic Output" tab of a six-model device: the control-port connector with a live LED per output, the
// assignment of the 20 outputs (a click on a pin), their polarity (a right click), and the grid of their labels
// and condition commands, edited in place or chosen from the device's condition catalogue.
//
// The LEDs and the pins' underlines are bound one second after the load, once the device has answered the
// state query; the timer stops when the page unloads, so a page left within that second binds nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/SubViewForm.h"

class IDQ57xx;
class KIRVButton;
namespace platform {
class CheckBox;
class CommandButton;
class FlexGrid;
class Label;
class ShapeControl;
class TextBox;
class Timer;
class iLedRectangleX;
} // namespace platform

class FDQ57xxLogicOutput : public SubViewForm {
    Q_OBJECT

public:
    static constexpr int kOutputs = 20;
    static constexpr int kPins = 25;
    static constexpr std::uint32_t kUnassigned = 0xC0C0C0;
    static constexpr std::uint32_t kAssigned = 0xC0C0FF;

    struct EditCell {
        std::int16_t Column = 0;
        std::int16_t Row = 0;
        platform::FlexGrid* Grid = nullptr;
        std::string StartingText;
        std::int16_t MaxLength = 0;
    };

    FDQ57xxLogicOutput();
    ~FDQ57xxLogicOutput() override;

    void Create(IView* parent, const std::string& subViewName, ISubView* implementer = nullptr) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Destroy() override;

    void SetUserMode(std::int32_t mode);
    std::int16_t CurrentPinNumber() const;
    void RefreshPinColors();
    void RefreshPinGrid();
    void Pin_MouseDown(int index, int button, int shift, double x, double y);
    void cmdUnassignAllPins_Click();
    std::string ReadableCommand(const std::string& command);
    void PinCommandMenu();
    std::string SelectCommand();
    void StartCellEdit(int keyCode, const EditCell& cell);
    void txtEdit_LostFocus();

    std::uint32_t PinColor(int output) const { return mPinColors.at(static_cast<std::size_t>(output - 1)); }
    bool Editing() const { return mEditOpen; }
    bool LedsBound() const { return mLedsBound; }

    platform::Label* Label1;
    platform::ShapeControl* Shape1;
    std::vector<platform::Label*> Pin;           // 1 .. 25 (element 0 unused)
    std::vector<platform::iLedRectangleX*> LED;  // 1 .. 20 (element 0 unused)
    std::vector<platform::Label*> LegendColor;
    std::vector<platform::Label*> lblLegend;
    KIRVButton* GlobalMute;
    platform::CommandButton* cmdUnassignAllPins;
    platform::Label* Label2;
    platform::FlexGrid* PinAssignmentGridHeader;
    platform::FlexGrid* PinAssignmentGrid;
    platform::CheckBox* chkRawCommands;
    platform::TextBox* tbBlurb;
    platform::TextBox* txtEdit;
    std::unique_ptr<platform::Timer> Timer;

private:
    IDQ57xx* Device() const;
    bool Flag(const std::string& key);
    std::string Value(const std::string& key);
    void Form_Load();
    void Form_Resize();
    void InitGrids();
    void Timer_Timer();
    void SetBusy(bool busy);
    void Pin_MouseMove(int index);
    void Grid_KeyDown(int& keyCode);
    void Grid_KeyPress(int keyAscii);
    void Grid_MouseDown(int button);
    void Grid_MouseMove();
    void HandleEditKey(int& keyCode);
    void txtEdit_MouseDown(int button);
    std::string ShownCommand(const std::string& command);
    void TogglePolarity(int output);

    std::array<std::uint32_t, kOutputs> mPinColors{};
    EditCell mEdit;
    bool mEditOpen = false;
    double mLastWidth = 0;
    double mLastHeight = 0;
    int mSavedPointer = 0;
    bool mLedsBound = false;
};
