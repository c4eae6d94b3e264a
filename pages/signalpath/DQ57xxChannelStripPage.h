#pragma once
// What the "Mic/Line Inputs" and "Outputs" pages share: one column per channel side by side, headed by the
// safety mute, level reporting, a chooser frame with a lamp button per channel and a group button for the
// numbered and for the lettered channels, and the copy buttons. The channels' choice lives in the device
// document's visibility attributes; after every change of it the page packs its shown columns again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/CSignals.h"
#include "pages/signalpath/DQ57xxNameFields.h"
#include "pages/signalpath/DQ57xxSignalPathPage.h"

class IDQ57xx;
class KIRVButton;
namespace platform {
class CommandButton;
class Frame;
} // namespace platform

class DQ57xxChannelStripPage : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    static constexpr double kColumnWidth = 1215;
    // Shown columns stand this far apart, so that neighbours overlap by their frame's edge.
    static constexpr double kColumnPitch = 1200;
    static constexpr unsigned kGreen = 65280;
    static constexpr unsigned kYellow = 65535;

    ~DQ57xxChannelStripPage() override;

    const std::vector<CSignals::SignalRef>& ChannelSignals() const { return mChannelSignals; }

    KIRVButton* GlobalMute = nullptr;
    KIRVButton* Levels = nullptr;
    platform::CommandButton* MicCopySettings = nullptr;
    platform::CommandButton* LineCopySettings = nullptr;

protected:
    DQ57xxChannelStripPage(std::string title, bool writesGates);

    // Packs the shown columns from the left edge and hides the others.
    virtual void ArrangeChannels() = 0;

    // The first controls of the page: the safety mute at the top left and the Levels button after it.
    void MakeHeadButtons(double muteHeight, double levelsLeft, double levelsWidth);
    // A green lamp button, lit, as the chooser buttons are.
    static KIRVButton* MakeChooseButton(QWidget* parent, double left, double top, double width, double height);
    // The chooser button of the next channel, right beside the last one; its click packs the columns again.
    void AddChooseButton(std::vector<KIRVButton*>& buttons);
    // Shows column i for channel s: after the first, a new chooser button and the frame right of the one
    // before (left); frame and button take the channel's title, the signal's Tag its index. The button it gives.
    KIRVButton* ShowChannelColumn(int i, const CSignals::SignalRef& s, std::vector<KIRVButton*>& buttons,
                                  platform::Frame* frame, const platform::Frame* left);
    // The model's signals of one kind mask, in the model's order.
    static std::vector<CSignals::SignalRef> SignalsOf(IDQ57xx& device, std::int32_t mask);
    // Puts the key into the control's Tag (unless told not to) and binds the property to the key's attribute.
    void Bind(QObject* control, const std::string& property, const std::string& key, bool setTag = true);
    void BindHeadButtons();
    // Whether a chooser's attribute is True; an empty, missing or unreadable value counts as False.
    bool Shown(const std::string& key);
    // A group button writes its own state into the visibility attribute of every channel of its group.
    void ShowGroup(const std::string& prefix, bool shown, const std::function<bool(const CSignals::SignalRef&)>& member);
    // The chooser frame holds a button per channel after the ones it starts with, and a margin.
    static void FitChooser(platform::Frame* chooser, const std::vector<KIRVButton*>& buttons, int channels,
                           double minimum);
    // The head row from the left: the safety mute, Levels, the chooser frame.
    void LayOutHeadRow(platform::Frame* chooser);
    // As wide as the head row or as all columns side by side, whichever is wider, but never narrower than a
    // page the smallest model fills.
    void FitWidth(double headWidth, double columnWidth, int columns);

    // Click of a channel's chooser button: the button has toggled itself; its binding takes the new value.
    void ChannelChoose_Click();

    std::vector<CSignals::SignalRef> mChannelSignals;
    DQ57xxNameFields mNames;
};
