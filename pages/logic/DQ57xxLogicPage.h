#pragma once
// What the "Logic Input" and "Logic Output" tabs of a six-model device share: the control-port connector (25
// pins, a live LED over each pin the device uses), the safety mute and the "Clear All" button, the pin grid
// with its header and the raw-commands box, the in-place edit box, the user-mode sizing, the busy pointer and
// the one-second timer that binds the LEDs and the pins' underlines once the device has answered the state
// query. The attribute keys of a page all start with its prefix ("LogicInput", "LogicOutput").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/SubViewForm.h"

class IDQ57xx;
class KIRVButton;
class QWidget;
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

class DQ57xxLogicPage : public SubViewForm {
    Q_OBJECT

public:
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

    ~DQ57xxLogicPage() override;

    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    // The timer stops first: a tick after the page went would bind on a page without a document.
    void Destroy() override;

    void SetUserMode(std::int32_t mode);
    virtual std::string ReadableCommand(const std::string& command) = 0;
    virtual void txtEdit_LostFocus() = 0;

    bool Editing() const { return mEditOpen; }
    bool LedsBound() const { return mLedsBound; }

    platform::Label* Label1 = nullptr;
    platform::ShapeControl* Shape1 = nullptr;
    std::vector<platform::Label*> Pin;           // 1 .. 25 (element 0 unused)
    std::vector<platform::iLedRectangleX*> LED;  // 1 .. used pins (element 0 unused)
    std::vector<platform::Label*> LegendColor;
    std::vector<platform::Label*> lblLegend;
    KIRVButton* GlobalMute = nullptr;
    platform::CommandButton* cmdUnassignAllPins = nullptr;
    platform::Label* Label2 = nullptr;
    platform::FlexGrid* PinAssignmentGridHeader = nullptr;
    platform::FlexGrid* PinAssignmentGrid = nullptr;
    platform::CheckBox* chkRawCommands = nullptr;
    platform::TextBox* txtEdit = nullptr;
    std::unique_ptr<platform::Timer> Timer;

protected:
    // usedPins: the pins 1 .. usedPins carry a signal and an LED; the others are greyed and disabled.
    DQ57xxLogicPage(const std::string& caption, std::string keyPrefix, int usedPins);

    static platform::Label* LogicLabel(QWidget* parent, double left, double top, double width, double height,
                                       const std::string& caption);
    // The legend's "X" swatch, drawn as an underlined pin of reversed polarity.
    static void MakePolaritySwatch(platform::Label* swatch);

    // The controls, each group made where the page's own controls put it in the creation order.
    void CreateConnector();
    void CreateMuteAndClear(double left);
    void CreatePinGrid(double headerWidth);
    void CreateRawCommands(double left, double top);
    void CreateEditBox();
    void CreateTimer(const std::string& name);
    // The handlers both pages give the shared controls and the form; the page's own come on top.
    void ConnectShared();

    virtual void Form_Load() = 0;
    virtual void Form_Resize() = 0;
    virtual void txtEdit_MouseDown(int button) = 0;

    IDQ57xx* Device() const;
    bool Flag(const std::string& key);
    std::string Value(const std::string& key);
    // Nests: the pointer comes back when the outermost busy stretch ends.
    void SetBusy(bool busy);
    // A command as the grid shows it: readable unless raw commands are asked for, escaped when raw.
    std::string ShownCommand(const std::string& command);
    // What an edited or chosen command shows: the readable text, else what was typed.
    std::string EditedCommandText(const std::string& command, const std::string& typed);
    // What a command chosen from a menu shows: the readable text unless raw commands are asked for, else the
    // command as chosen.
    std::string ChosenCommandText(const std::string& choice);
    void HandleEditKey(int& keyCode);

    const std::string& KeyPrefix() const { return mKeyPrefix; }
    int UsedPins() const { return mUsedPins; }

    EditCell mEdit;
    bool mEditOpen = false;
    double mLastWidth = 0;
    double mLastHeight = 0;

private:
    void Timer_Timer();

    std::string mKeyPrefix;
    int mUsedPins = 0;
    int mSavedPointer = 0;
    int mBusy = 0;
    bool mLedsBound = false;
};
