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

#include "pages/logic/DQ57xxLogicPage.h"

namespace platform {
class FlexGrid;
class Label;
} // namespace platform

class FDQ57xxLogicInput : public DQ57xxLogicPage {
    Q_OBJECT

public:
    static constexpr int kInputs = 24;
    static constexpr int kGroups = 4;
    static constexpr int kGroupLimit = 5;
    // The chooser's rows, in this order: unassigned, assigned, groups 0 to 3.
    static constexpr std::uint32_t kColors[6] = {0xC0C0C0, 0xC0C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF80FF};

    FDQ57xxLogicInput();
    ~FDQ57xxLogicInput() override;

    void Create(IView* parent, const std::string& subViewName, ISubView* implementer = nullptr) override;

    std::int16_t CurrentPinNumber() const;
    std::int32_t CurrentGroupNumber() const;
    void RefreshPinColors();
    void RefreshPinGrid();
    void RefreshGroupGrid();
    void StoreGroupSelections();
    void cmdUnassignAllPins_Click();
    std::string ReadableCommand(const std::string& command) override;
    std::string SelectCommand();
    void PinCommandMenu();
    void GroupCommandMenu();
    void StartCellEdit(int keyCode, const EditCell& cell);
    void txtEdit_LostFocus() override;

    // Base-N texts of the pattern column; a failure raises with the function's name as its source.
    static std::string ConvertDecToBaseN(double value, std::uint8_t base);
    static std::string ConvertBaseNToDec(const std::string& text, std::uint8_t base);

    std::uint32_t PinColor(int pin) const { return mPinColors.at(static_cast<std::size_t>(pin - 1)); }
    bool ChooserOpen() const;

    platform::Label* lbGroupAssignments;
    platform::FlexGrid* GroupAssignmentGridHeader;
    platform::FlexGrid* GroupAssignmentGrid;
    platform::FlexGrid* PinPopupMenu;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void txtEdit_MouseDown(int button) override;

private:
    void InitGrids();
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
    int RowPatternValue(int row) const;
    int RowGroup(int row) const;

    std::array<std::uint32_t, kInputs> mPinColors{};
    int mChooserPin = 0;
};
