/*
 * Builds and lays out a page of channel columns whose visibility is kept in document attributes. A
 * derived page makes the head buttons and the first chooser button, then adds a column per signal
 * with ShowChannelColumn, which extends the chooser as it goes. Bind ties controls to attribute
 * keys, so a chooser click travels through validation into the document before ArrangeChannels,
 * supplied by the derived page, packs the columns again. The fitting methods work on the finished
 * controls, so they come after the columns exist.
 */
#include "pages/signalpath/DQ57xxChannelStripPage.h"

#include <algorithm>

#include "controls/KIRVButton.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/CSignal.h"
#include "framework/LenientValues.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/ui/Frame.h"

DQ57xxChannelStripPage::DQ57xxChannelStripPage(std::string title, bool writesGates)
    : DQ57xxSignalPathPage(std::move(title), writesGates), mNames(*this) {}

DQ57xxChannelStripPage::~DQ57xxChannelStripPage() = default;

void DQ57xxChannelStripPage::MakeHeadButtons(double muteHeight, double levelsLeft, double levelsWidth) {
    GlobalMute = DQ57xxPagePlace<KIRVButton>(this, 225, 225, 1035, muteHeight);
    GlobalMute->SetCaption("Safety Mute");
    GlobalMute->SetColor(kYellow);
    GlobalMute->SetFlash(true);
    Levels = DQ57xxPagePlace<KIRVButton>(this, levelsLeft, 225, levelsWidth, 420);
    Levels->SetCaption("Levels");
    Levels->SetColor(kGreen);
    // The handler only starts a validation; the new state reaches the document through the binding
    // made in BindHeadButtons.
    GlobalMute->Click.Connect([this] { ValidatePattern(); });
}

KIRVButton* DQ57xxChannelStripPage::MakeChooseButton(QWidget* parent, double left, double top, double width,
                                                     double height) {
    auto* b = DQ57xxPagePlace<KIRVButton>(parent, left, top, width, height);
    b->SetColor(kGreen);
    b->SetValue(true);
    return b;
}

void DQ57xxChannelStripPage::AddChooseButton(std::vector<KIRVButton*>& buttons) {
    // The list must already hold a button: the first one gives the parent, the last one the
    // position and size.
    KIRVButton* before = buttons.back();
    auto* button = MakeChooseButton(buttons.front()->parentWidget(), before->Left() + before->Width(), before->Top(),
                                    before->Width(), before->Height());
    button->Click.Connect([this] { ChannelChoose_Click(); });
    buttons.push_back(button);
}

KIRVButton* DQ57xxChannelStripPage::ShowChannelColumn(int i, const CSignals::SignalRef& s,
                                                      std::vector<KIRVButton*>& buttons, platform::Frame* frame,
                                                      const platform::Frame* left) {
    // Call with i = 0, 1, 2 and so on, without gaps: a call after the first appends exactly one
    // button, and buttons[i] below relies on that. Column 0 uses the button already there and
    // never touches left, which may then be null.
    if (i > 0) {
        AddChooseButton(buttons);
        frame->SetLeft(left->Left() + left->Width());
    }
    KIRVButton* choose = buttons[static_cast<std::size_t>(i)];
    frame->SetVisible(true);
    choose->SetVisible(true);
    s->SetTag(std::to_string(i));
    frame->SetCaption(s->Title());
    choose->SetCaption(s->Title());
    return choose;
}

std::vector<CSignals::SignalRef> DQ57xxChannelStripPage::SignalsOf(IDQ57xx& device, std::int32_t mask) {
    std::vector<CSignals::SignalRef> out;
    if (auto found = device.Signals(mask))
        for (const auto& s : found->Items()) out.push_back(s);
    return out;
}

void DQ57xxChannelStripPage::Bind(QObject* control, const std::string& property, const std::string& key,
                                  bool setTag) {
    if (setTag)
        if (auto* c = dynamic_cast<platform::Control*>(qobject_cast<QWidget*>(control))) c->SetTag(key);
    if (auto bindings = BindingCollection()) bindings->Add(control, property, key, "", "", "Value");
}

void DQ57xxChannelStripPage::BindHeadButtons() {
    Bind(Levels, "Value", "Levels");
    // Leaves the Tag alone, so that it still holds "Levels" from the binding above and not
    // "Online".
    Bind(Levels, "Enabled", "Online", false);
    Bind(GlobalMute, "Value", "GlobalMute");
}

bool DQ57xxChannelStripPage::Shown(const std::string& key) { return AsBool(GetValue(key)); }

void DQ57xxChannelStripPage::ShowGroup(const std::string& prefix, bool shown,
                                       const std::function<bool(const CSignals::SignalRef&)>& member) {
    for (const auto& s : mChannelSignals)
        if (member(s)) SetValue(prefix + s->Title() + "Visible", vb::Variant(shown));
}

void DQ57xxChannelStripPage::FitChooser(platform::Frame* chooser, const std::vector<KIRVButton*>& buttons,
                                        int channels, double minimum) {
    const KIRVButton* first = buttons.front();
    // For example, twelve buttons 400 wide, the first at 100, need 400 * 12 + 100 + 150 = 5050
    // twips.
    chooser->SetWidth(std::max(minimum, first->Width() * channels + first->Left() + 150));
}

void DQ57xxChannelStripPage::LayOutHeadRow(platform::Frame* chooser) {
    GlobalMute->SetLeft(225);
    // Left to right, as each position is computed from the one just set.
    Levels->SetLeft(GlobalMute->Left() + GlobalMute->Width() + 150);
    chooser->SetLeft(Levels->Left() + Levels->Width() + 150);
}

void DQ57xxChannelStripPage::FitWidth(double headWidth, double columnWidth, int columns) {
    double w = headWidth;
    // Columns overlap by 15: eight of 1215 take 1200 * 8 + 240 = 9840.
    const double span = (columnWidth - 15) * columns + 240;
    if (span > w) w = span;
    if (w < 3730) w = 3730;
    SetWidth(w);
}

void DQ57xxChannelStripPage::ChannelChoose_Click() {
    if (!UserOperation()) return;
    // Validation first, so that the attribute holds the button's new state when the columns are
    // packed.
    ValidateControls();
    ArrangeChannels();
}
