#pragma once
// The "Logic Input" tab of a six-model device: the control-port connector with a live LED per pin, the
// assignment of each of the 24 pins (its own commands, or a place in one of four groups of at most five pins)
// through a colour chooser dragged from the pin, the pins' polarity, and two grids: the pins with their
// label and three commands, and the groups with one command per pin pattern.
//
// A group that a file or the device gives more than five pins shows the 32 patterns of its first five pins
// (its "Pins Used" lists them all): the patterns above 31 have no attributes, and 2^24 rows would never end.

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

class FDQ57xxLogicInput : public SubViewForm {
    Q_OBJECT

public:
    static constexpr int kInputs = 24;
    static constexpr int kPins = 25;
    static constexpr int kGroups = 4;
    static constexpr int kGroupLimit = 5;
    // The chooser's rows, in this order: unassigned, assigned, groups 0 to 3.
    static constexpr std::uint32_t kColors[6] = {0xC0C0C0, 0xC0C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF80FF};
    static constexpr std::uint32_t kUnassigned = 0xC0C0C0;
    static constexpr std::uint32_t kAssigned = 0xC0C0FF;

    struct EditCell {
        std::int16_t Column = 0;
        std::int16_t Row = 0;
        platform::FlexGrid* Grid = nullptr;
        std::string StartingText;
        std::int16_t MaxLength = 0;
    };

    FDQ57xxLogicInput();
    ~FDQ57xxLogicInput() override;

    void Create(IView* parent, const std::string& subViewName, ISubView* implementer = nullptr) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Destroy() override;

    void SetUserMode(std::int32_t mode);
    std::int16_t CurrentPinNumber() const;
    std::int32_t CurrentGroupNumber() const;
    void RefreshPinColors();
    void RefreshPinGrid();
    void RefreshGroupGrid();
    void StoreGroupSelections();
    void cmdUnassignAllPins_Click();
    std::string ReadableCommand(const std::string& command);
    std::string SelectCommand();
    void PinCommandMenu();
    void GroupCommandMenu();
    void StartCellEdit(int keyCode, const EditCell& cell);
    void txtEdit_LostFocus();

    // Base-N texts of the pattern column; a failure raises with the function's name as its source.
    static std::string ConvertDecToBaseN(double value, std::uint8_t base);
    static std::string ConvertBaseNToDec(const std::string& text, std::uint8_t base);

    std::uint32_t PinColor(int pin) const { return mPinColors.at(static_cast<std::size_t>(pin - 1)); }
    bool Editing() const { return mEditOpen; }
    bool LedsBound() const { return mLedsBound; }
    bool ChooserOpen() const;

    platform::Label* Label1;
    platform::ShapeControl* Shape1;
    std::vector<platform::Label*> Pin;           // 1 .. 25 (element 0 unused)
    std::vector<platform::iLedRectangleX*> LED;  // 1 .. 24 (element 0 unused)
    std::vector<platform::Label*> LegendColor;
    std::vector<platform::Label*> lblLegend;
    KIRVButton* GlobalMute;
    platform::CommandButton* cmdUnassignAllPins;
    platform::Label* Label2;
    platform::FlexGrid* PinAssignmentGridHeader;
    platform::FlexGrid* PinAssignmentGrid;
    platform::CheckBox* chkRawCommands;
    platform::Label* lbGroupAssignments;
    platform::FlexGrid* GroupAssignmentGridHeader;
    platform::FlexGrid* GroupAssignmentGrid;
    platform::TextBox* txtEdit;
    platform::FlexGrid* PinPopupMenu;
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
    std::string ShownCommand(const std::string& command);
    void TogglePolarity(int pin);
    void SetPinColor(int pin, std::uint32_t color);
    std::string StateWord(std::uint32_t color) const;
    std::uint32_t GroupColor(int group) const { return kColors[2 + group]; }
    // The chooser: opened over a place (twips in the page), tracked by a point in the page, applied to a pin.
    void OpenChooser(double left, double top, double width, double rowHeight, const std::string& caption);
    void TrackChooser(double x, double y);
    void ApplyChooser(int pin);
    void Pin_MouseDown(int index, int button, double x, double y);
    void Pin_MouseMove(int index, int button, double x, double y);
    void Pin_MouseUp(int index, int button);
    void Pin_Tooltip(int index);
    void PinGrid_MouseDown(int button);
    void PinGrid_MouseMove(int button, double x, double y);
    void PinGrid_MouseUp(int button);
    void PinGrid_KeyDown(int& keyCode);
    void GroupGrid_KeyDown(int& keyCode);
    void GroupGrid_MouseDown(int button);
    void GroupGrid_MouseMove();
    void StartEditAt(platform::FlexGrid* grid, int keyCode);
    void HandleEditKey(int& keyCode);
    void txtEdit_MouseDown(int button);
    int RowPatternValue(int row) const;
    int RowGroup(int row) const;

    std::array<std::uint32_t, kInputs> mPinColors{};
    EditCell mEdit;
    bool mEditOpen = false;
    double mLastWidth = 0;
    double mLastHeight = 0;
    int mSavedPointer = 0;
    int mBusy = 0;
    bool mLedsBound = false;
    int mChooserPin = 0;
};
