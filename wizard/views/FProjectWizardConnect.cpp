// Connect: the device tree with its channels, the trees of the signals not yet connected, the connect and
// disconnect commands, drag and drop between the three trees; and the design summary of Finish.
//
// Inputs and outputs are handled alike: each routine that exists twice in the dialog is one template here
// over a side (InputSide, OutputSide) that names the tree, the markers and the device operations.

#include <cmath>
#include <string>

#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"
#include "wizard/views/WizardDrag.h"
#include "wizard/views/WizardNodeTags.h"

using namespace platform;
using wizardtags::JoinTag;
using wizardtags::TagField;

namespace {

// The edge bands of tvMapDevices in which a drag scrolls it.
constexpr double kScrollBandTop = 100;
constexpr double kScrollBandBottom = 200;

// Yields an empty string for a null node, so callers can compare the kind of a missing selection
// with the markers without a null test of their own.
std::string Kind(const NodeRef& node) {
    return node ? TagField(node->Tag(), 0) : std::string();
}

// Unlike Kind this dereferences the node, so it must not be null. Field 1 of a channel tag is the
// bare channel name; the node's text may also carry the name of the connected signal and cannot
// serve as a key.
std::string ChannelName(const NodeRef& node) {
    return TagField(node->Tag(), 1);
}

// Two tests are needed: the Variant must be of object type, and the object in it must not be null.
// A slot that fails either one counts as free in the captions and gets no signal name.
bool HoldsSignal(const CMapping& slot) {
    return slot.SecondObject.IsObject() && slot.SecondObject.GetObject();
}

// A compile-time policy without state: the templates below take it as Side and call its static
// functions. Its members must match those of OutputSide by name and meaning, since one template
// body is compiled against both.
struct InputSide {
    using Spec = CInputSpec;
    // Returns the wizard's own list by reference, not a copy, so a lookup through it sees the
    // current signals.
    static CProjectWizard::List<Spec>& Signals(CProjectWizard& wizard) { return wizard.UserInputList; }
    static TreeView& Tree(FProjectWizard& d) { return *d.tvMapInputs; }
    static const std::string& GroupMarker(const FProjectWizard& d) { return d.InputGroupMarker; }
    static const std::string& ItemMarker(const FProjectWizard& d) { return d.InputItemMarker; }
    static constexpr const char* Image = "In";
    static bool Fits(const CDeviceSpec& device, const std::shared_ptr<Spec>& signal,
                     const std::string& channel) {
        return device.InputIsCompatible(signal, channel);
    }
    static bool Free(const CDeviceSpec& device, const std::string& channel) {
        return device.InputIsAvailable(channel);
    }
    static std::shared_ptr<Spec> OnChannel(const CDeviceSpec& device, const std::string& channel) {
        return device.FindInputSpec(channel);
    }
    // Asks by signal key, where Free and OnChannel ask by channel name. RefreshSignalTree uses it
    // to leave out signals that a device already holds.
    static bool Holds(const CDeviceSpec& device, const std::string& key) {
        return device.FindInputCollectionByKey(key) != nullptr;
    }
    static void Connect(CDeviceSpec& device, const std::shared_ptr<Spec>& signal,
                        const std::string& channel) {
        device.AddInput(signal, channel);
    }
    // Hands back the signal that was on the channel, so that UnmapSelected can clear its channel
    // name and return it to the signal tree. A null result means there is no signal to put back.
    static std::shared_ptr<Spec> Disconnect(CDeviceSpec& device, const std::string& channel) {
        return device.RemoveInput(channel);
    }
};

// The mirror of InputSide for outputs. A member added to one side and used in a template has to be
// added to the other as well, or the second instantiation does not compile.
struct OutputSide {
    using Spec = COutputSpec;
    static CProjectWizard::List<Spec>& Signals(CProjectWizard& wizard) { return wizard.UserOutputList; }
    static TreeView& Tree(FProjectWizard& d) { return *d.tvMapOutputs; }
    static const std::string& GroupMarker(const FProjectWizard& d) { return d.OutputGroupMarker; }
    static const std::string& ItemMarker(const FProjectWizard& d) { return d.OutputItemMarker; }
    static constexpr const char* Image = "Out";
    static bool Fits(const CDeviceSpec& device, const std::shared_ptr<Spec>& signal,
                     const std::string& channel) {
        return device.OutputIsCompatible(signal, channel);
    }
    static bool Free(const CDeviceSpec& device, const std::string& channel) {
        return device.OutputIsAvailable(channel);
    }
    static std::shared_ptr<Spec> OnChannel(const CDeviceSpec& device, const std::string& channel) {
        return device.FindOutputSpec(channel);
    }
    static bool Holds(const CDeviceSpec& device, const std::string& key) {
        return device.FindOutputCollectionByKey(key) != nullptr;
    }
    static void Connect(CDeviceSpec& device, const std::shared_ptr<Spec>& signal,
                        const std::string& channel) {
        device.AddOutput(signal, channel);
    }
    static std::shared_ptr<Spec> Disconnect(CDeviceSpec& device, const std::string& channel) {
        return device.RemoveOutput(channel);
    }
};

// The device of a channel node of tvMapDevices (its grandparent), or null.
std::shared_ptr<CDeviceSpec> DeviceOfChannel(FProjectWizard& d, const NodeRef& channel) {
    // The tree is three levels deep: device, channel folder, channel. The parent of a channel is
    // thus its folder and the folder's parent is the device node. A null or parentless node ends
    // in null instead of a dereference.
    const NodeRef folder = channel ? channel->Parent() : nullptr;
    return folder ? d.DeviceOfNode(folder->Parent()) : nullptr;
}

// The signal a node of a signal tree stands for, or null for a type folder.
template <typename Side>
std::shared_ptr<typename Side::Spec> SignalOfNode(FProjectWizard& d, const NodeRef& node) {
    // The kind test also covers a null node, whose kind is empty. Group and item nodes both keep
    // something in field 1, but for a group it is the type code and not a signal key, so the test
    // has to come before the lookup.
    if (Kind(node) != Side::ItemMarker(d)) return nullptr;
    auto& chosen = Side::Signals(d.Wizard());
    const std::string key = TagField(node->Tag(), 1);
    // A key that is no longer in the wizard's list gives null, which callers treat as nothing
    // selected.
    return chosen.Contains(key) ? chosen.Item(key) : nullptr;
}

// The first channel of a folder, in order, that the signal fits and that is free; `self`, met first, counts
// as such a channel (a dragged channel may stay where it is).
template <typename Side>
NodeRef FirstFreeFittingChannel(const CDeviceSpec& device, const NodeRef& folder,
                                const std::shared_ptr<typename Side::Spec>& signal,
                                const NodeRef& self = nullptr) {
    // Walks the siblings in tree order, so the topmost suitable channel wins. With self on the
    // third channel, a free fitting second channel is returned before it; if the first two are
    // taken, the third is returned and the signal stays put.
    for (NodeRef channel = folder->Child(); channel; channel = channel->Next()) {
        // Tested before Free, because the dragged channel holds its own signal and would otherwise
        // be passed over as taken.
        if (self && channel == self) return channel;
        const std::string name = ChannelName(channel);
        if (Side::Fits(device, signal, name) && Side::Free(device, name)) return channel;
    }
    return nullptr;
}

// The channel of tvMapDevices that a connection of the signal to the target node would use: the target
// channel itself when the signal fits it (taken or not), or the first fitting free channel of a target folder
// or of a target device's folders. Null when there is none; `device` is then left as it may be.
template <typename Side>
NodeRef ChannelForSignal(FProjectWizard& d, const std::shared_ptr<typename Side::Spec>& signal,
                         const NodeRef& target, std::shared_ptr<CDeviceSpec>& device) {
    // Covers no selection in either tree and a selected type folder, for which SignalOfNode gives
    // null.
    if (!signal || !target) return nullptr;
    const std::string kind = Kind(target);
    // The markers compared are those of one side, so an input offered to an output channel or
    // folder matches no branch and falls through to null.
    if (kind == Side::ItemMarker(d)) {
        device = DeviceOfChannel(d, target);
        return device && Side::Fits(*device, signal, ChannelName(target)) ? target : nullptr;
    }
    if (kind == Side::GroupMarker(d)) {
        device = d.DeviceOfNode(target->Parent());
        return device ? FirstFreeFittingChannel<Side>(*device, target, signal) : nullptr;
    }
    if (kind == d.DeviceMarker) {
        device = d.DeviceOfNode(target);
        if (!device) return nullptr;
        // A device node has input and output folders side by side; those of the other side are
        // skipped. A full or unsuitable folder does not end the search, the next one of the same
        // side is tried.
        for (NodeRef folder = target->Child(); folder; folder = folder->Next()) {
            if (Kind(folder) != Side::GroupMarker(d)) continue;
            if (NodeRef channel = FirstFreeFittingChannel<Side>(*device, folder, signal)) return channel;
        }
    }
    return nullptr;
}

// Uses the same search as MapSelected and throws the device away, so the enabled state of Connect
// and the drag icon agree with what connecting would do.
template <typename Side> bool CanMap(FProjectWizard& d, const NodeRef& signalNode, const NodeRef& target) {
    std::shared_ptr<CDeviceSpec> device;
    return ChannelForSignal<Side>(d, SignalOfNode<Side>(d, signalNode), target, device) != nullptr;
}

// Puts the signal back into its signal tree: last in the folder of its type code, or in a new last folder.
template <typename Side>
void AddSignalNode(FProjectWizard& d, const std::shared_ptr<typename Side::Spec>& signal) {
    TreeView& tree = Side::Tree(d);
    const std::string code = std::to_string(signal->sig);
    NodeRef folder;
    // Nodes() counts from 1 and runs over folders and signals alike, hence the test of the kind
    // beside the code. The loop ends as soon as a folder has been found.
    for (int i = 1; i <= tree.Nodes().Count() && !folder; ++i) {
        NodeRef node = tree.Nodes()(i);
        if (Kind(node) == Side::GroupMarker(d) && TagField(node->Tag(), 1) == code) folder = node;
    }
    if (!folder) {
        // The empty first and third arguments give the node no relative and no key, which makes it
        // a top-level node. The caption starts at 1 for the signal about to be added below.
        folder =
            tree.Nodes().Add(std::string(), tvwLast, std::string(), signal->GroupName + " (1)", "FolderOpen");
        // The type code in field 1 is what the search above compares, so a second signal of the
        // same type joins this folder instead of opening another.
        folder->SetTag(JoinTag({Side::GroupMarker(d), code, signal->GroupName}));
    }
    NodeRef node = tree.Nodes().Add(*folder, tvwChild, std::string(), signal->Name, Side::Image);
    node->SetTag(JoinTag({Side::ItemMarker(d), signal->Key()}));
    // Called after the child has been added, so that the caption is worked out with the new signal
    // in the folder.
    d.UpdateTreeViewGroupCaption(folder);
    folder->SetExpanded(true);
}

// Rebuilds the tree from the model: a signal is shown when no device holds its key. Besides the
// first fill, this brings back a signal that another one has pushed off its channel, which
// MapSelected itself does not do.
template <typename Side> void RefreshSignalTree(FProjectWizard& d) {
    TreeView& tree = Side::Tree(d);
    tree.Nodes().Clear();
    CProjectWizard& wizard = d.Wizard();
    // The device list is fetched once, as it is walked again for each signal.
    const auto devices = wizard.UserDeviceList.Items();
    for (const auto& signal : Side::Signals(wizard).Items()) {
        bool connected = false;
        for (const auto& device : devices)
            connected = connected || Side::Holds(*device, signal->Key());
        if (!connected) AddSignalNode<Side>(d, signal);
    }
    if (NodeRef selected = tree.SelectedItem()) selected->EnsureVisible();
}

// Connects the selected signal to the selected place of the device tree. Both come from the
// selections, so the drop handler sets them before it calls this. When nothing suitable is found
// it returns with model and trees unchanged.
template <typename Side> void MapSelected(FProjectWizard& d) {
    TreeView& tree = Side::Tree(d);
    const NodeRef selected = tree.SelectedItem();
    const auto signal = SignalOfNode<Side>(d, selected);
    if (!signal) return;
    const NodeRef target = d.tvMapDevices->SelectedItem();
    std::shared_ptr<CDeviceSpec> device;
    const NodeRef channel = ChannelForSignal<Side>(d, signal, target, device);
    if (!channel) return;

    // The occupant has to be looked up before Connect, which gives the channel to the new signal.
    // Its node is not added back here; callers rebuild the signal tree afterwards and it reappears
    // there.
    const std::string name = ChannelName(channel);
    // A signal the channel held is no longer connected once the new one takes its place.
    if (const auto previous = Side::OnChannel(*device, name); previous && previous != signal)
        previous->MappedSignalName.clear();
    Side::Connect(*device, signal, name);
    signal->MappedSignalName = name;
    // The text changes but the tag does not, so the channel can still be found by its bare name.
    channel->SetText(name + ": " + signal->Name);
    d.UpdateChannelFolderCount(channel->Parent(), *device);
    // When a folder or device was the target, the user has not seen which channel was chosen;
    // opening the folder shows it. If the channel itself was the target, its folder is left as it
    // is.
    if (Kind(target) != Side::ItemMarker(d)) channel->Parent()->SetExpanded(true);

    // Comes last because selected is the node the signal was read from. It goes to the form's
    // routine for grouped nodes, since the type folder above it is affected too.
    d.RemoveGroupedNode(tree, selected);
}

// Frees the selected channel and returns its signal to the signal tree. The kind of the node is
// not checked here: callers must pick the side that matches the selected channel.
template <typename Side> void UnmapSelected(FProjectWizard& d) {
    const NodeRef channel = d.tvMapDevices->SelectedItem();
    if (!channel) return;
    const auto device = DeviceOfChannel(d, channel);
    if (!device) return;
    const std::string name = ChannelName(channel);
    const auto signal = Side::Disconnect(*device, name);
    // The name is cleared together with the connection, so that a signal in the signal tree does
    // not still claim a channel.
    if (signal) signal->MappedSignalName.clear();
    channel->SetText(name);
    d.UpdateChannelFolderCount(channel->Parent(), *device);
    // Adds the one signal instead of rebuilding the tree, which keeps the other folders expanded
    // or collapsed as they were. A channel that held nothing adds nothing.
    if (signal) AddSignalNode<Side>(d, signal);
}

// Finds where a signal dragged off one channel would land. A channel target may be taken, in which
// case the drop handler exchanges or frees; for a folder the first free fitting channel is used,
// or the dragged one itself.
template <typename Side>
NodeRef FindDropChannelOf(FProjectWizard& d, const NodeRef& dragged, const NodeRef& target) {
    const auto source = DeviceOfChannel(d, dragged);
    if (!source) return nullptr;
    const auto signal = Side::OnChannel(*source, ChannelName(dragged));
    const std::string kind = Kind(target);
    if (kind == Side::ItemMarker(d)) {
        const auto device = DeviceOfChannel(d, target);
        if (!device) return nullptr;
        // Dropping a channel on itself is accepted without asking Fits, so it counts as a valid
        // move that changes nothing.
        return target == dragged || Side::Fits(*device, signal, ChannelName(target)) ? target : nullptr;
    }
    if (kind == Side::GroupMarker(d)) {
        const auto device = d.DeviceOfNode(target->Parent());
        return device ? FirstFreeFittingChannel<Side>(*device, target, signal, dragged) : nullptr;
    }
    if (kind == d.DeviceMarker) {
        const auto device = d.DeviceOfNode(target);
        if (!device) return nullptr;
        // A folder serves when its first channel fits the signal; the channel is its first free one.
        for (NodeRef folder = target->Child(); folder; folder = folder->Next()) {
            // An empty folder has no first channel to test and is skipped before ChannelName could
            // be handed a null node.
            if (Kind(folder) != Side::GroupMarker(d) || !folder->Child() ||
                !Side::Fits(*device, signal, ChannelName(folder->Child())))
                continue;
            // A folder that fits but has no free channel does not end the search; the outer loop
            // goes on to the next folder.
            for (NodeRef channel = folder->Child(); channel; channel = channel->Next())
                if (Side::Free(*device, ChannelName(channel))) return channel;
        }
    }
    return nullptr;
}

// Shows a channel node as its slot now stands, and gives the signal there the channel's name.
void ShowChannelSlot(const NodeRef& node, const CMapping& slot) {
    // The name comes from the slot and not from the node's text, which may still show the signal
    // held before. A slot 3 with a signal called Podium reads "3: Podium", and just "3" once it is
    // empty.
    const std::string name = vb::CStr(slot.FirstObject);
    if (const auto input = slot.SecondObject.As<CInputSpec>()) {
        node->SetText(name + ": " + input->Name);
        input->MappedSignalName = name;
    } else if (const auto output = slot.SecondObject.As<COutputSpec>()) {
        node->SetText(name + ": " + output->Name);
        output->MappedSignalName = name;
    } else {
        node->SetText(name);
    }
}

} // namespace

// Wires the page's controls to the methods below. The three trees share one set of methods for
// expanding, collapsing and the mouse, which receive the tree as an argument; dragging over and
// dropping on the device tree have methods of their own.
void FProjectWizard::ConnectConnectEvents() {
    // The texts name signals and channels of the model; none of them is renamed here.
    for (TreeView* tree : {tvMapInputs, tvMapOutputs, tvMapDevices})
        tree->SetLabelEdit(tvwManual);
    Handle(bnAddMap->Click, "bnAddMap_Click()", [this] { bnAddMap_Click(); });
    Handle(bnRemoveMap->Click, "bnRemoveMap_Click()", [this] { bnRemoveMap_Click(); });
    Handle(bnRemoveAllMaps->Click, "bnRemoveAllMaps_Click()", [this] { bnRemoveAllMaps_Click(); });
    Handle(bnSaveSummary->Click, "bnSaveSummary_Click()", [this] { bnSaveSummary_Click(); });
    Handle(ScrollTimer->Tick, "ScrollTimer_Timer()", [this] { ScrollTimer_Timer(); });

    Handle(tvMapInputs->Collapse, "tvMapInputs_Collapse()",
           [this](NodeRef node) { MapTree_Collapse(*tvMapInputs, node); });
    Handle(tvMapInputs->Expand, "tvMapInputs_Expand()",
           [this](NodeRef node) { MapTree_Expand(*tvMapInputs, node); });
    Handle(tvMapOutputs->Collapse, "tvMapOutputs_Collapse()",
           [this](NodeRef node) { MapTree_Collapse(*tvMapOutputs, node); });
    Handle(tvMapOutputs->Expand, "tvMapOutputs_Expand()",
           [this](NodeRef node) { MapTree_Expand(*tvMapOutputs, node); });
    Handle(tvMapDevices->Collapse, "tvMapDevices_Collapse()",
           [this](NodeRef node) { MapTree_Collapse(*tvMapDevices, node); });
    Handle(tvMapDevices->Expand, "tvMapDevices_Expand()",
           [this](NodeRef node) { MapTree_Expand(*tvMapDevices, node); });

    Handle(tvMapInputs->Click, "tvMapInputs_Click()", [this] { MapSignalTree_Click(*tvMapInputs); });
    Handle(tvMapOutputs->Click, "tvMapOutputs_Click()", [this] { MapSignalTree_Click(*tvMapOutputs); });
    Handle(tvMapDevices->Click, "tvMapDevices_Click()", [this] { tvMapDevices_Click(); });
    // Click and NodeClick both lead to the same method. It only recomputes the enabled state of
    // the buttons, so running it twice for one click does no harm.
    Handle(tvMapDevices->NodeClick, "tvMapDevices_NodeClick()", [this](NodeRef) { tvMapDevices_Click(); });

    // One row per tree: the control and the names under which its mouse and drag handlers are
    // registered.
    struct Tree {
        TreeView* View;
        const char* Down;
        const char* Move;
        const char* Up;
        const char* Over;
        const char* Drop;
    };
    const Tree trees[] = {
        {tvMapInputs, "tvMapInputs_MouseDown()", "tvMapInputs_MouseMove()", "tvMapInputs_MouseUp()",
         "tvMapInputs_DragOver()", "tvMapInputs_DragDrop()"},
        {tvMapOutputs, "tvMapOutputs_MouseDown()", "tvMapOutputs_MouseMove()", "tvMapOutputs_MouseUp()",
         "tvMapOutputs_DragOver()", "tvMapOutputs_DragDrop()"},
        {tvMapDevices, "tvMapDevices_MouseDown()", "tvMapDevices_MouseMove()", "tvMapDevices_MouseUp()",
         "tvMapDevices_DragOver()", "tvMapDevices_DragDrop()"},
    };
    for (const Tree& t : trees) {
        // The pointer is copied into a local and captured by value. The handlers are called long
        // after this function has returned, when the table and the loop reference no longer exist.
        TreeView* tree = t.View;
        Handle(tree->MouseDown, t.Down, [this, tree](int button, int shift, double x, double y) {
            MapTree_MouseDown(*tree, button, shift, x, y);
        });
        Handle(tree->MouseMove, t.Move, [this, tree](int button, int shift, double x, double y) {
            MapTree_MouseMove(*tree, button, shift, x, y);
        });
        Handle(tree->MouseUp, t.Up, [this, tree](int button, int shift, double x, double y) {
            MapTree_MouseUp(*tree, button, shift, x, y);
        });
        // The device tree takes signals and channels and scrolls at its edges, while the signal
        // trees take back what was connected, so their drag handlers differ.
        if (tree == tvMapDevices) {
            Handle(tree->DragOver, t.Over, [this](Control& source, double x, double y, int state) {
                tvMapDevices_DragOver(source, x, y, state);
            });
            Handle(tree->DragDrop, t.Drop,
                   [this](Control& source, double x, double y) { tvMapDevices_DragDrop(source, x, y); });
        } else {
            Handle(tree->DragOver, t.Over, [this, tree](Control& source, double x, double y, int state) {
                MapSignalTree_DragOver(*tree, source, x, y, state);
            });
            Handle(tree->DragDrop, t.Drop, [this, tree](Control& source, double x, double y) {
                MapSignalTree_DragDrop(*tree, source, x, y);
            });
        }
    }
}

// The button with index 1 stands for connecting by hand. While it is off, no drag starts from
// these trees and clicks leave the Connect and Disconnect buttons as they are.
bool FProjectWizard::ManualConnection() const {
    return obMapping(1).Value();
}

// ---------------------------------------------------------------------------------------------------------
// The device tree

void FProjectWizard::RefreshConnectDeviceTree() {
    // The whole tree is rebuilt, so node references from before this call no longer belong to it.
    tvMapDevices->Nodes().Clear();
    // The devices in the order they were added on Select Devices, not in the order its groups show.
    for (int i = 1; i <= tvDevices->Nodes().Count(); ++i) {
        const NodeRef source = tvDevices->Nodes()(i);
        const std::string tag = source->Tag();
        // The source tree also has nodes that are not devices; the marker in field 0 tells them
        // apart.
        if (TagField(tag, 0) != DeviceMarker) continue;
        NodeRef device =
            tvMapDevices->Nodes().Add(std::string(), tvwLast, std::string(),
                                      TagField(tag, 2) + " (device ID: " + TagField(tag, 3) + ")", "Device");
        // The full tag is copied, so the device can be found from this node as from the original.
        // It has to be set before the next call, which looks the device up through this node.
        device->SetTag(tag);
        AddDeviceChannelNodes(device);
        device->SetExpanded(true);
    }
    // With no device there is no node 1 to select.
    if (tvMapDevices->Nodes().Count() == 0) return;
    const NodeRef first = tvMapDevices->Nodes()(1);
    tvMapDevices->SetSelectedItem(first);
    first->EnsureVisible();
}

// Builds the folders and channels of one device from a table, with one row per kind of channel.
// Each folder is filled from the slots of the model, so connections that already exist show up at
// once.
void FProjectWizard::AddDeviceChannelNodes(const NodeRef& deviceNode) {
    const auto device = DeviceOfNode(deviceNode);
    if (!device) return;
    // Pairs a caption with the member functions that give the slots and their number. Input
    // selects the markers and images, which later decide on which side a node is handled.
    struct Folder {
        const char* Kind;
        CDeviceSpec::SlotList& (CDeviceSpec::*Slots)();
        std::int16_t (CDeviceSpec::*Count)() const;
        bool Input;
    };
    static const Folder kFolders[] = {
        {"Mic Inputs", &CDeviceSpec::MicInputs, &CDeviceSpec::MaxMicInputs, true},
        {"Line Inputs", &CDeviceSpec::LineInputs, &CDeviceSpec::MaxLineInputs, true},
        {"Telephone Inputs", &CDeviceSpec::TelInputs, &CDeviceSpec::MaxTelInputs, true},
        {"IP Handset Inputs", &CDeviceSpec::IPTelInputs, &CDeviceSpec::MaxIPTelInputs, true},
        {"Line Outputs", &CDeviceSpec::LineOutputs, &CDeviceSpec::MaxLineOutputs, false},
        {"Telephone Outputs", &CDeviceSpec::TelOutputs, &CDeviceSpec::MaxTelOutputs, false},
        {"IP Handset Outputs", &CDeviceSpec::IPTelOutputs, &CDeviceSpec::MaxIPTelOutputs, false},
        {"Halvin Amplifier Outputs", &CDeviceSpec::SpkrOutputs, &CDeviceSpec::MaxSpkrOutputs, false},
    };
    // front() on an empty string is undefined, so an empty address is given a letter that matches
    // no model.
    const char letter = device->Address().empty() ? '\0' : device->Address().front();
    for (const Folder& row : kFolders) {
        const std::int16_t count = ((*device).*row.Count)();
        // A kind of channel the device does not have gets no folder at all, rather than an empty
        // one.
        if (count <= 0) continue;
        // The single-channel models drive their amplifier from a line output: they show no such folder.
        if (row.Slots == &CDeviceSpec::SpkrOutputs && (letter == 'Q' || letter == 'S')) continue;
        const std::string countText = std::to_string(count);
        NodeRef folder = tvMapDevices->Nodes().Add(
            *deviceNode, tvwChild, std::string(), std::string(row.Kind) + " (0/" + countText + ")", "Folder");
        // Title and total go into the tag as fields 1 and 2, from which UpdateChannelFolderCount
        // composes each later caption. The 0 in the text above is replaced by the call after the
        // loop.
        folder->SetTag(JoinTag({row.Input ? InputGroupMarker : OutputGroupMarker, row.Kind, countText}));
        bool used = false;
        for (const auto& slot : ((*device).*row.Slots)().Items()) {
            const std::string name = vb::CStr(slot->FirstObject);
            NodeRef channel =
                tvMapDevices->Nodes().Add(*folder, tvwChild, std::string(), name, row.Input ? "In" : "Out");
            channel->SetTag(JoinTag({row.Input ? InputItemMarker : OutputItemMarker, name}));
            if (!HoldsSignal(*slot)) continue;
            // This also writes the channel name into the signal, so rebuilding the tree brings
            // MappedSignalName in line with the slots.
            ShowChannelSlot(channel, *slot);
            used = true;
        }
        UpdateChannelFolderCount(folder, *device);
        // Folders without a connection stay closed, which keeps a device with many channels short.
        if (used) folder->SetExpanded(true);
    }
}

// Counts the used slots in the model and rewrites the caption. A folder tagged "Line Inputs" and
// "8" with three signals becomes "Line Inputs (3/8)". The count is returned so that
// ExchangeChannelSignals can open or close the folder by it.
std::int16_t FProjectWizard::UpdateChannelFolderCount(const NodeRef& folder, CDeviceSpec& device) {
    std::int16_t used = 0;
    if (const NodeRef first = folder->Child()) {
        // The first channel decides the side and the slot collection for the whole folder. This
        // relies on a folder holding channels of a single collection, as AddDeviceChannelNodes
        // builds it.
        const bool input = Kind(first) == InputItemMarker;
        const auto channelSlots = input ? device.FindInputCollection(ChannelName(first))
                                        : device.FindOutputCollection(ChannelName(first));
        // If no collection is found the loop does not run and the caption shows 0. An empty folder
        // gives 0 too.
        for (NodeRef channel = first; channel && channelSlots; channel = channel->Next()) {
            const std::string name = ChannelName(channel);
            if (channelSlots->Contains(name) && HoldsSignal(*channelSlots->Item(name))) ++used;
        }
    }
    const std::string tag = folder->Tag();
    folder->SetText(TagField(tag, 1) + " (" + std::to_string(used) + "/" + TagField(tag, 2) + ")");
    return used;
}

// Gives the slot behind a channel node. The slot is shared with the device, so
// ExchangeChannelSignals changes the connection by writing to it. Folders, devices, a null node or
// an unknown name give null.
std::shared_ptr<CMapping> FProjectWizard::GetChannelMapping(const NodeRef& channel) {
    const std::string kind = Kind(channel);
    if (kind != InputItemMarker && kind != OutputItemMarker) return nullptr;
    const auto device = DeviceOfChannel(*this, channel);
    if (!device) return nullptr;
    const std::string name = ChannelName(channel);
    const auto channelSlots =
        kind == InputItemMarker ? device->FindInputCollection(name) : device->FindOutputCollection(name);
    return channelSlots && channelSlots->Contains(name) ? channelSlots->Item(name) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// The signal trees and the commands

void FProjectWizard::RefreshInputSignalTree() {
    RefreshSignalTree<InputSide>(*this);
}

void FProjectWizard::RefreshOutputSignalTree() {
    RefreshSignalTree<OutputSide>(*this);
}

// Connect is enabled when the selection of either signal tree would find a channel at the selected
// place. Disconnect passes no tree to CanUnmapChannel, since a button press names no destination.
void FProjectWizard::UpdateMapButtons() {
    const NodeRef channel = tvMapDevices->SelectedItem();
    bnAddMap->SetEnabled(CanMapInput(tvMapInputs->SelectedItem(), channel) ||
                         CanMapOutput(tvMapOutputs->SelectedItem(), channel));
    bnRemoveMap->SetEnabled(CanUnmapChannel(channel, nullptr));
}

void FProjectWizard::MapSelectedInput() {
    MapSelected<InputSide>(*this);
}

void FProjectWizard::MapSelectedOutput() {
    MapSelected<OutputSide>(*this);
}

void FProjectWizard::UnmapSelectedInput() {
    UnmapSelected<InputSide>(*this);
}

void FProjectWizard::UnmapSelectedOutput() {
    UnmapSelected<OutputSide>(*this);
}

// The input tree is asked first, the output tree only when it has no usable selection. A selected
// type folder connects nothing, but its tree is still refreshed.
void FProjectWizard::bnAddMap_Click() {
    const std::string input = Kind(tvMapInputs->SelectedItem());
    const std::string output = Kind(tvMapOutputs->SelectedItem());
    if (tvMapInputs->SelectedItem() && (input == InputGroupMarker || input == InputItemMarker)) {
        MapSelectedInput();
        // The rebuild is needed when the channel was taken: the signal pushed out is connected
        // nowhere now and has to show up again.
        RefreshInputSignalTree();
    } else if (tvMapOutputs->SelectedItem() && (output == OutputGroupMarker || output == OutputItemMarker)) {
        MapSelectedOutput();
        RefreshOutputSignalTree();
    }
    UpdateMapButtons();
}

// The selected channel decides the side. With a device, a folder or nothing selected neither
// branch applies, and UnmapSelected is not called.
void FProjectWizard::bnRemoveMap_Click() {
    const std::string kind = Kind(tvMapDevices->SelectedItem());
    if (kind == InputItemMarker)
        UnmapSelectedInput();
    else if (kind == OutputItemMarker)
        UnmapSelectedOutput();
    UpdateMapButtons();
}

void FProjectWizard::bnRemoveAllMaps_Click() {
    if (MsgBox("Do you really want to disconnect all inputs and outputs from the devices?", vbYesNo,
               "Disconnect All") != vbYes)
        return;
    // The model is cleared first because the three refreshes read from it; in the other order the
    // trees would still show the old connections.
    Wizard().RemoveAllMappings();
    RefreshInputSignalTree();
    RefreshOutputSignalTree();
    RefreshConnectDeviceTree();
}

// ---------------------------------------------------------------------------------------------------------
// The checks of connecting, disconnecting and moving

bool FProjectWizard::IsInputNode(const NodeRef& node) const {
    return node && Kind(node) == InputItemMarker;
}

bool FProjectWizard::IsOutputNode(const NodeRef& node) const {
    return node && Kind(node) == OutputItemMarker;
}

bool FProjectWizard::CanMapInput(const NodeRef& input, const NodeRef& target) {
    return CanMap<InputSide>(*this, input, target);
}

bool FProjectWizard::CanMapOutput(const NodeRef& output, const NodeRef& target) {
    return CanMap<OutputSide>(*this, output, target);
}

// Says whether the channel holds a signal and, if a tree is given, whether that tree is the one
// for its side. A null tree skips the second test, as when a drag starts or the button is updated.
bool FProjectWizard::CanUnmapChannel(const NodeRef& channel, const TreeView* tree) {
    const std::string kind = Kind(channel);
    if (kind != InputItemMarker && kind != OutputItemMarker) return false;
    const auto device = DeviceOfChannel(*this, channel);
    if (!device) return false;
    if (kind == InputItemMarker)
        return device->FindInputSpec(ChannelName(channel)) && (!tree || tree == tvMapInputs);
    return device->FindOutputSpec(ChannelName(channel)) && (!tree || tree == tvMapOutputs);
}

// The dragged node decides the side; the search then accepts targets with markers of that side
// only. An input dragged onto an output channel therefore gives null.
NodeRef FProjectWizard::FindDropChannel(const NodeRef& dragged, const NodeRef& target) {
    if (!dragged || !target) return nullptr;
    const std::string kind = Kind(dragged);
    if (kind == InputItemMarker) return FindDropChannelOf<InputSide>(*this, dragged, target);
    if (kind == OutputItemMarker) return FindDropChannelOf<OutputSide>(*this, dragged, target);
    return nullptr;
}

bool FProjectWizard::CanMoveChannel(const NodeRef& dragged, const NodeRef& target) {
    return FindDropChannel(dragged, target) != nullptr;
}

// Searches again instead of taking over an earlier result, because the drop handler may have freed
// the target since it asked CanMoveChannel.
void FProjectWizard::MoveChannelSignal(const NodeRef& dragged, const NodeRef& target) {
    if (const NodeRef destination = FindDropChannel(dragged, target))
        ExchangeChannelSignals(dragged, destination);
}

// Swaps what two channels hold by writing to their slots directly. If one is empty the swap is a
// plain move: the signal goes over and the other channel becomes free. All nodes, devices and
// slots are checked first, so a failed lookup leaves nothing half done.
void FProjectWizard::ExchangeChannelSignals(const NodeRef& a, const NodeRef& b) {
    if (!a || !b || !a->Parent() || !b->Parent()) return;
    const auto deviceA = DeviceOfChannel(*this, a);
    const auto deviceB = DeviceOfChannel(*this, b);
    if (!deviceA || !deviceB) return;
    const auto slotA = GetChannelMapping(a);
    const auto slotB = GetChannelMapping(b);
    if (!slotA || !slotB) return;
    // A copy, because the next line overwrites the slot of a and its signal would be lost before b
    // could take it.
    const vb::Variant kept = slotA->SecondObject;
    slotA->SecondObject = slotB->SecondObject;
    ShowChannelSlot(a, *slotA);
    slotB->SecondObject = kept;
    ShowChannelSlot(b, *slotB);
    // Both folders are updated, as the channels may belong to different ones. When they share a
    // folder it is updated twice with the same result. A folder left without signals is closed,
    // one with signals is opened.
    for (const auto& [channel, device] : {std::pair{a, deviceA}, std::pair{b, deviceB}}) {
        const NodeRef folder = channel->Parent();
        folder->SetExpanded(UpdateChannelFolderCount(folder, *device) > 0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Mouse and drag handling of the three trees

namespace {

// Bundles references to the form's fields for one tree. Writing to a member changes the form
// itself, so a copy of this struct still works on the same drag.
struct DragState {
    NodeRef& Node;
    float& X;
    float& Y;
    bool& Dragging;
};

QPixmap DragIcon(const FProjectWizard& d, bool accepted) {
    return d.IconList->Picture(accepted ? "Drag" : "NoDrag");
}

DragState DragStateOf(FProjectWizard& d, const TreeView& tree) {
    if (&tree == d.tvMapInputs)
        return {d.InputDragNode, d.InputDragStartX, d.InputDragStartY, d.InputDragging};
    if (&tree == d.tvMapOutputs)
        return {d.OutputDragNode, d.OutputDragStartX, d.OutputDragStartY, d.OutputDragging};
    // A tree that is neither signal tree counts as the device tree; there is no error case.
    return {d.ChannelDragNode, d.ChannelDragStartX, d.ChannelDragStartY, d.ChannelDragging};
}

} // namespace

void FProjectWizard::MapTree_Collapse(TreeView& tree, const NodeRef& node) {
    const std::string kind = Kind(node);
    // In the device tree just the channel folders swap between open and closed images; a device
    // node keeps its own. In the signal trees the nodes that can open are type folders, so no test
    // is needed.
    if (&tree == tvMapDevices && kind != InputGroupMarker && kind != OutputGroupMarker) return;
    node->SetImage("Folder");
}

void FProjectWizard::MapTree_Expand(TreeView& tree, const NodeRef& node) {
    const std::string kind = Kind(node);
    if (&tree == tvMapDevices && kind != InputGroupMarker && kind != OutputGroupMarker) return;
    node->SetImage("FolderOpen");
}

void FProjectWizard::MapSignalTree_Click(TreeView& tree) {
    // One signal tree holds a selection at a time, so that Connect knows which signal it takes.
    (&tree == tvMapInputs ? tvMapOutputs : tvMapInputs)->SetSelectedItem(nullptr);
    if (ManualConnection()) UpdateMapButtons();
}

void FProjectWizard::tvMapDevices_Click() {
    if (ManualConnection()) UpdateMapButtons();
}

void FProjectWizard::MapTree_MouseDown(TreeView& tree, int, int, double x, double y) {
    DragState state = DragStateOf(*this, tree);
    // A press on empty space stores null, which later keeps MouseMove from starting a drag with a
    // node left from an earlier press.
    state.Node = tree.HitTest(x, y);
    // The other signal tree loses its selection at the press already, because a press that turns
    // into a drag may not be followed by a click.
    if (&tree != tvMapDevices && state.Node)
        (&tree == tvMapInputs ? tvMapOutputs : tvMapInputs)->SetSelectedItem(nullptr);
    // The starting point is kept so that MouseMove can measure the distance from it.
    state.X = static_cast<float>(x);
    state.Y = static_cast<float>(y);
    if (ManualConnection()) UpdateMapButtons();
}

void FProjectWizard::MapTree_MouseMove(TreeView& tree, int button, int, double x, double y) {
    if (button != vbLeftButton) return;
    DragState state = DragStateOf(*this, tree);
    // Small movements during a click must not begin a drag, so nothing happens until the pointer
    // is far enough from where it was pressed.
    if (!wizarddrag::MovedPastDragThreshold(x, y, state.X, state.Y)) return;
    if (&tree != tvMapDevices) {
        // Type folders are dragged too, and refused on the way and at the drop.
        if (!ManualConnection() || !state.Node) return;
        // The flag is set before Drag is called, as the DragOver handlers use it to tell which
        // tree the drag came from.
        state.Dragging = true;
        tree.Drag(vbBeginDrag);
        return;
    }
    if (!state.Node) return;
    // Only a channel that holds a signal has something to carry.
    if (ManualConnection() && CanUnmapChannel(state.Node, nullptr)) {
        state.Dragging = true;
        tree.Drag(vbBeginDrag);
    } else {
        tvMapDevices->SetDropHighlight(nullptr);
    }
}

void FProjectWizard::MapTree_MouseUp(TreeView& tree, int, int, double, double) {
    ClearPressedNodes();
    if (&tree == tvMapDevices) ScrollTimer->SetEnabled(false);
}

// Forgets the pressed nodes but leaves the dragging flags, which EndConnectDrag clears.
void FProjectWizard::ClearPressedNodes() {
    InputDragNode.reset();
    OutputDragNode.reset();
    ChannelDragNode.reset();
}

void FProjectWizard::MapSignalTree_DragOver(TreeView& tree, Control&, double x, double y, int) {
    if (ChannelDragging) {
        // The highlight is more than a picture here: the drop handler reads it to learn which node
        // to select.
        tree.SetDropHighlight(tree.HitTest(x, y));
        // The icon is set on the tree the drag came from, not on the one under the pointer. A
        // channel is accepted over the tree of its own side, where dropping it disconnects it.
        tvMapDevices->SetDragIcon(DragIcon(*this, CanUnmapChannel(ChannelDragNode, &tree)));
    } else if (OutputDragging) {
        // A signal may be dropped on its own tree, where it merely moves the selection; a type
        // folder, or the tree of the other side, shows the refusing icon.
        tvMapOutputs->SetDragIcon(DragIcon(*this, &tree == tvMapOutputs && IsOutputNode(OutputDragNode)));
    } else if (InputDragging) {
        tvMapInputs->SetDragIcon(DragIcon(*this, &tree == tvMapInputs && IsInputNode(InputDragNode)));
    }
}

// Marks the node under the pointer and shows whether a drop there would work, using the same
// checks as the drop. It is also what starts and stops the scrolling.
void FProjectWizard::tvMapDevices_DragOver(Control&, double x, double y, int state) {
    // A drag that none of the three trees started is left alone, without highlight or scrolling.
    if (!InputDragging && !OutputDragging && !ChannelDragging) return;
    const NodeRef under = tvMapDevices->HitTest(x, y);
    if (OutputDragNode && OutputDragging) {
        tvMapDevices->SetDropHighlight(under);
        tvMapOutputs->SetDragIcon(DragIcon(*this, under && CanMapOutput(OutputDragNode, under)));
    } else if (InputDragNode && InputDragging) {
        tvMapDevices->SetDropHighlight(under);
        tvMapInputs->SetDragIcon(DragIcon(*this, under && CanMapInput(InputDragNode, under)));
    } else if (ChannelDragNode && ChannelDragging) {
        tvMapDevices->SetDropHighlight(under);
        tvMapDevices->SetDragIcon(DragIcon(*this, under && CanMoveChannel(ChannelDragNode, under)));
    }
    // Near its top or bottom edge the tree scrolls, so that a drop can reach the channels out of view; a
    // drag that leaves the tree leaves it where it is.
    const double height = tvMapDevices->Height();
    // With a height of 3000, positions between 0 and 100 scroll up and those between 2800 and 3000
    // scroll down. In a tree lower than 300 the bands overlap and the top one wins: at height 250
    // the lower band starts at 50, yet 80 scrolls up.
    if (state != vbLeave && y > 0 && y < kScrollBandTop) {
        ScrollDirection = -1;
        ScrollTimer->SetEnabled(true);
    } else if (state != vbLeave && y > height - kScrollBandBottom && y < height) {
        ScrollDirection = 1;
        ScrollTimer->SetEnabled(true);
    } else {
        ScrollTimer->SetEnabled(false);
    }
}

// Ends a drag over a signal tree. A signal of the same tree only moves the selection; a channel of
// the matching side is disconnected and its signal returns to this tree.
void FProjectWizard::MapSignalTree_DragDrop(TreeView& tree, Control& source, double, double) {
    const bool inputs = &tree == tvMapInputs;
    if (&source == static_cast<Control*>(&tree)) {
        if (const NodeRef highlighted = tree.DropHighlight()) tree.SetSelectedItem(highlighted);
    } else if (&source == static_cast<Control*>(tvMapDevices)) {
        if (const NodeRef highlighted = tree.DropHighlight()) tree.SetSelectedItem(highlighted);
        // A channel of the other side is not disconnected here, even though the highlighted node
        // has been selected.
        if (ChannelDragNode && Kind(ChannelDragNode) == (inputs ? InputItemMarker : OutputItemMarker)) {
            // The channel the drag carried is the one freed.
            tvMapDevices->SetSelectedItem(ChannelDragNode);
            if (inputs)
                UnmapSelectedInput();
            else
                UnmapSelectedOutput();
            tree.SetDropHighlight(nullptr);
            UpdateMapButtons();
        }
    } else {
        // A signal of the other tree: refused.
        (inputs ? tvMapOutputs : tvMapInputs)->SetDragIcon(DragIcon(*this, true));
    }
    EndConnectDrag();
}

void FProjectWizard::tvMapDevices_DragDrop(Control& source, double, double) {
    // Read at the start because EndConnectDrag clears the highlight.
    const NodeRef highlighted = tvMapDevices->DropHighlight();
    if (&source == static_cast<Control*>(tvMapInputs) || &source == static_cast<Control*>(tvMapOutputs)) {
        const bool inputs = &source == static_cast<Control*>(tvMapInputs);
        // A copy of the reference, so the dragged node stays at hand while selections and trees
        // change below.
        const NodeRef dragged = inputs ? InputDragNode : OutputDragNode;
        if (highlighted && dragged) {
            tvMapDevices->SetSelectedItem(highlighted);
            // A dragged type folder stops here: the target gets selected but nothing is connected.
            if (Kind(dragged) == (inputs ? InputItemMarker : OutputItemMarker)) {
                // The signal the drag carried is the one connected.
                (inputs ? tvMapInputs : tvMapOutputs)->SetSelectedItem(dragged);
                if (inputs)
                    MapSelectedInput();
                else
                    MapSelectedOutput();
                tvMapDevices->SetDropHighlight(nullptr);
                UpdateMapButtons();
                // The dropped signal may have taken a channel in use; the rebuild brings the
                // signal it replaced back into the tree.
                if (inputs)
                    RefreshInputSignalTree();
                else
                    RefreshOutputSignalTree();
            }
        }
    } else if (&source == static_cast<Control*>(tvMapDevices) && highlighted) {
        // Both directions are worked out before anything changes, since disconnecting or moving
        // would alter the answers.
        const bool forward = CanMoveChannel(ChannelDragNode, highlighted);
        // Whether the target's own signal could go where the dragged one comes from: then the two change
        // places, else the target's signal is disconnected first.
        const bool back = CanMoveChannel(highlighted, ChannelDragNode);
        if (forward) {
            tvMapDevices->SetSelectedItem(highlighted);
            // Say X is dragged from channel 1 onto channel 2, which holds Y. If Y fits channel 1
            // they trade places. If not, Y goes back to the signal tree, and the exchange then
            // moves X into the freed channel.
            if (!back) {
                // A folder or device as target also arrives here, because it has no signal that
                // could move back. Neither kind matches, so nothing is disconnected and the move
                // goes to a free channel.
                const std::string kind = Kind(highlighted);
                if (kind == InputItemMarker)
                    UnmapSelectedInput();
                else if (kind == OutputItemMarker)
                    UnmapSelectedOutput();
                tvMapDevices->SetSelectedItem(highlighted);
            }
            MoveChannelSignal(ChannelDragNode, highlighted);
        }
    }
    EndConnectDrag();
}

// Called at the end of both drop handlers, whichever branch they took. The pressed nodes are not
// reset here; the next press in a tree overwrites its own.
void FProjectWizard::EndConnectDrag() {
    // Whatever the drop did, the drag is over: no flag, highlight or scrolling may outlast it.
    InputDragging = OutputDragging = ChannelDragging = false;
    for (TreeView* tree : {tvMapInputs, tvMapOutputs, tvMapDevices})
        tree->SetDropHighlight(nullptr);
    ScrollTimer->SetEnabled(false);
}

void FProjectWizard::ScrollTimer_Timer() {
    // The page index is used to index PageSequence, so a tick while no valid page is shown must
    // end here.
    if (CurrentPageIndex < 0 || CurrentPageIndex >= PageCount()) return;
    const std::int16_t tab = PageSequence[static_cast<std::size_t>(CurrentPageIndex)];
    // The timer and its direction also serve the zones tree, so the current page decides which
    // tree moves. On other pages a tick does nothing.
    TreeView* tree = tab == TabConnect ? tvMapDevices : tab == TabSetZones ? tvZones : nullptr;
    // Each tick moves by one line. Any direction other than -1 counts as down.
    if (tree) tree->ScrollLine(ScrollDirection == -1 ? -1 : 1);
}

// ---------------------------------------------------------------------------------------------------------
// The design summary

void FProjectWizard::ShowDesignSummary() {
    // The summary has to be built before SummaryText is read below. The text is shown whatever the
    // result, but saving is possible only when the build reports it complete.
    const bool complete = Wizard().BuildSummary();
    bnSaveSummary->SetEnabled(complete);
    tbFinalOutput->SetText(Wizard().SummaryText);
}

void FProjectWizard::bnSaveSummary_Click() {
    FileDialog dialog;
    dialog.Filter = std::string("Text File (*.txt)|*.txt") + "|" + "All Files|*.*";
    dialog.FilterIndex = 1;
    dialog.Flags = cdlOFNHideReadOnly | cdlOFNPathMustExist;
    // With this set, cancelling the dialog raises an error, which the catch below turns into a
    // quiet return.
    dialog.CancelError = true;
    dialog.DialogTitle = "Export Design Summary...";
    dialog.InitDir = DefaultFileFolder();
    std::string path;
    try {
        if (!ShowSave(dialog)) return;
        path = dialog.FileName;
    } catch (const vb::VBError&) {
        // Cancelled, or no dialog: nothing to save and nothing to say.
        return;
    }
    if (path.empty()) return;
    // The folder is remembered only after a successful write, so a location that failed is not
    // offered again because of this attempt.
    if (SaveSummaryToFile(path)) RememberTemplateFolder(path);
    else MsgBox("Error saving to: " + path + " .", vbOKOnly, "File Save Error");
}

// Writes what the text box shows, not the wizard's SummaryText, and closes it with a line end. The
// result tells the caller whether to report an error.
bool FProjectWizard::SaveSummaryToFile(const std::string& path) {
    // Through a temporary file: a failed write leaves an earlier summary whole.
    return AtomicWriteFile(path, tbFinalOutput->Text() + "\r\n");
}
