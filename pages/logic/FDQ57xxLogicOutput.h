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

#include "pages/logic/DQ57xxLogicPage.h"

namespace platform {
class TextBox;
} // namespace platform

class FDQ57xxLogicOutput : public DQ57xxLogicPage {
    Q_OBJECT

public:
    static constexpr int kOutputs = 20;

    FDQ57xxLogicOutput();
    ~FDQ57xxLogicOutput() override;

    void Create(IView* parent, const std::string& subViewName, ISubView* implementer = nullptr) override;

    std::int16_t CurrentPinNumber() const;
    void RefreshPinColors();
    void RefreshPinGrid();
    void Pin_MouseDown(int index, int button, int shift, double x, double y);
    void cmdUnassignAllPins_Click();
    std::string ReadableCommand(const std::string& command) override;
    void PinCommandMenu();
    std::string SelectCommand();
    void StartCellEdit(int keyCode, const EditCell& cell);
    void txtEdit_LostFocus() override;

    std::uint32_t PinColor(int output) const { return mPinColors.at(static_cast<std::size_t>(output - 1)); }

    platform::TextBox* tbBlurb;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void txtEdit_MouseDown(int button) override;

private:
    void InitGrids();
    void Pin_MouseMove(int index);
    void Grid_KeyDown(int& keyCode);
    void Grid_KeyPress(int keyAscii);
    void Grid_MouseDown(int button);
    void Grid_MouseMove();
    void TogglePolarity(int output);

    std::array<std::uint32_t, kOutputs> mPinColors{};
};
