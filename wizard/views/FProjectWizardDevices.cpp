// Select Devices: the devices chosen automatically or by hand, their tree and IDs, and the unused channels.

#include <string>

#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Prompts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/UpDown.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"
#include "wizard/views/WizardNodeTags.h"

using namespace platform;
using wizardtags::JoinTag;
using wizardtags::TagField;

namespace {

// The program's own title, for the box that is the program's rather than the wizard's.

std::string DeviceNodeText(const std::string& model, std::int16_t id) {
    // Builds the same text for a new node and for one whose ID was edited, so the two can't drift
    // apart: a model "M" with ID 3 reads "M (device ID: 3)".
    return model + " (device ID: " + std::to_string(id) + ")";
}

// The mouse pointer of the form for as long as the scope lasts, whichever way it is left.
class BusyPointer {
public:
    // The current pointer is read in the initialiser list, before the body sets the hourglass.
    // Reading it afterwards would make the hourglass the shape to go back to. The form is held by
    // reference and must outlive this object.
    explicit BusyPointer(Form& form) : mForm(form), mPrevious(form.MousePointer()) {
        form.SetMousePointer(vbArrowHourglass);
    }
    ~BusyPointer() { mForm.SetMousePointer(mPrevious); }
    // A copy would put the pointer back once when it died and again when the original did, ending
    // the hourglass early.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Form& mForm;
    int mPrevious;
};

// A negative count is a shortage: -3 is shown as "0 - need 3 more!" in white on red. The other
// branch sets both colours too, because the label may still be red from an earlier shortage.
void ShowFreeCount(Label& label, std::int16_t count) {
    if (count >= 0) {
        label.SetCaption(std::to_string(count));
        label.SetForeColor(vbButtonText);
        label.SetBackColor(vbButtonFace);
    } else {
        label.SetCaption("0 - need " + std::to_string(-count) + " more!");
        label.SetForeColor(vbWhite);
        label.SetBackColor(RGB(255, 0, 0));
    }
}

// The device's node in the group of its model, the group made (at that position, with that caption) when the
// model has none yet.
NodeRef PlaceDeviceNode(FProjectWizard& d, const CDeviceSpec& device, const std::string& caption,
                        int position) {
    // The group is looked up by the device's model name, not by the caption, so caption and
    // position matter only when a group has to be made. An existing group is recounted after the
    // node is added; a new one needs no recount, since it starts with "(1)" in its caption.
    if (const NodeRef group = d.FindDeviceGroup(device.Name)) {
        const NodeRef node = d.AddDeviceNode(group, device);
        d.UpdateTreeViewGroupCaption(group);
        return node;
    }
    return d.AddDeviceNode(d.AddDeviceGroup(caption, position, device.Name), device);
}

} // namespace

void FProjectWizard::ConnectDevicesEvents() {
    // The node texts are built from the model (model names, IDs); an edit in place would show a name that
    // means nothing.
    tvDevices->SetLabelEdit(tvwManual);
    // The handlers capture this form by pointer, so the form must live as long as these controls
    // can raise events.
    Handle(lbDeviceSelect->Click, "lbDeviceSelect_Click()", [this] { lbDeviceSelect_Click(); });
    Handle(bnAddDevice->Click, "bnAddDevice_Click()", [this] { bnAddDevice_Click(); });
    Handle(bnDeleteDevice->Click, "bnDeleteDevice_Click()", [this] { bnDeleteDevice_Click(); });
    Handle(txDeviceID->Change, "txDeviceID_Change()", [this] { txDeviceID_Change(); });
    Handle(txNumDevices->Change, "txNumDevices_Change()", [this] { txNumDevices_Change(); });
    Handle(tvDevices->Collapse, "tvDevices_Collapse()", [this](NodeRef node) { tvDevices_Collapse(node); });
    Handle(tvDevices->Expand, "tvDevices_Expand()", [this](NodeRef node) { tvDevices_Expand(node); });
    Handle(tvDevices->NodeClick, "tvDevices_NodeClick()",
           [this](NodeRef node) { tvDevices_NodeClick(node); });
    Handle(tvDevices->KeyUp, "tvDevices_KeyUp()",
           [this](int& key, int shift) { tvDevices_KeyUp(key, shift); });
}

// Reads the list key from field 1 of the node's tag and gives null for no node or an unknown key.
// In a group's tag that field is a position instead of a key, so callers check for DeviceMarker
// first. The result is the object in UserDeviceList itself, so a change made through it changes
// the design.
std::shared_ptr<CDeviceSpec> FProjectWizard::DeviceOfNode(const NodeRef& node) {
    if (!node) return nullptr;
    const std::string key = TagField(node->Tag(), 1);
    auto& devices = Wizard().UserDeviceList;
    return devices.Contains(key) ? devices.Item(key) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// The model list and adding devices

void FProjectWizard::lbDeviceSelect_Click() {
    const int index = lbDeviceSelect->ListIndex();
    if (index < 0) return;
    // ItemData carries the 1-based position in AddDeviceList, so the row number need not match the
    // catalogue order. That is why the range test starts at 1.
    const int position = lbDeviceSelect->ItemData(index);
    const auto& models = Wizard().AddDeviceList;
    if (position < 1 || position > models.Count()) return;
    const auto& model = models.Item(position);
    lbDeviceDescription->SetCaption(model->Description);
    lbDeviceDescriptionDetail->SetCaption(model->DescriptionDetail);
}

void FProjectWizard::bnAddDevice_Click() {
    // The Change handler keeps this box between 1 and 8, so the conversion meets a number here.
    const std::int16_t count = vb::CInt(vb::Variant(txNumDevices->Text()));
    for (int i = 0; i < count; ++i)
        AddSelectedDevice();
    txNumDevices->SetText("1");
}

NodeRef FProjectWizard::FindDeviceGroup(const std::string& model) {
    for (int i = 1; i <= tvDevices->Nodes().Count(); ++i) {
        NodeRef node = tvDevices->Nodes()(i);
        // The marker has to be tested as well as the name: a device's tag also holds its model in
        // field 2, so the name alone could match a device node instead of its group.
        if (TagField(node->Tag(), 0) == DeviceGroupMarker && TagField(node->Tag(), 2) == model) return node;
    }
    return nullptr;
}

NodeRef FProjectWizard::AddDeviceGroup(const std::string& caption, int position, const std::string& model) {
    // The caption starts at " (1)" because the caller adds the first device straight away. The
    // open folder image matches the expanded state that AddDeviceNode then sets.
    NodeRef group =
        tvDevices->Nodes().Add(std::string(), tvwLast, std::string(), caption + " (1)", "FolderOpen");
    group->SetTag(JoinTag({DeviceGroupMarker, std::to_string(position), model}));
    return group;
}

NodeRef FProjectWizard::AddDeviceNode(const NodeRef& group, const CDeviceSpec& device) {
    NodeRef node = tvDevices->Nodes().Add(*group, tvwChild, std::string(),
                                          DeviceNodeText(device.Name, device.NumericalAddress()), "Device");
    // Tag fields are marker, list key, model name, ID. DeviceOfNode, FindDeviceGroup and
    // txDeviceID_Change read them by number, so their order must not change.
    node->SetTag(
        JoinTag({DeviceMarker, device.Key(), device.Name, std::to_string(device.NumericalAddress())}));
    group->SetExpanded(true);
    return node;
}

void FProjectWizard::AddSelectedDevice() {
    const int index = lbDeviceSelect->ListIndex();
    if (index < 0) return;
    const int position = lbDeviceSelect->ItemData(index);
    CProjectWizard& wizard = Wizard();
    if (position < 1 || position > wizard.AddDeviceList.Count()) return;
    const auto& model = wizard.AddDeviceList.Item(position);

    auto device = model->Copy();
    device->Name = model->Name;
    // The model tells the user itself when its bus has no ID left.
    const std::string address = wizard.UniqueID(model->Name);
    // Leaving here drops the copy before the list or the tree has been touched, so both still
    // agree.
    if (address.empty()) return;
    device->SetAddress(address);
    wizard.UserDeviceList.Add(device, device->Key());

    tvDevices->SetSelectedItem(PlaceDeviceNode(*this, *device, lbDeviceSelect->List(index), position));
    if (tvDevices->Enabled() && tvDevices->Visible()) tvDevices->SetFocus();

    // These three read the state just built: the first two look at the tree's selection and the
    // last at the device list, so they must follow both the add and the selection.
    UpdateDeviceButtons();
    ShowSelectedDeviceID();
    RefreshFreeChannels();
}

// Rebuilds the tree from UserDeviceList. The first device of a model creates its group and later
// ones join it, and the last device placed ends up selected. Without the clearing, devices already
// shown would appear twice.
void FProjectWizard::RefreshDeviceTree() {
    tvDevices->Nodes().Clear();
    CProjectWizard& wizard = Wizard();
    for (const auto& device : wizard.UserDeviceList.Items()) {
        tvDevices->SetSelectedItem(
            PlaceDeviceNode(*this, *device, device->Name, wizard.FindDeviceIndex(*device)));
    }
    tvDevices->SetSorted(true);
}

// ---------------------------------------------------------------------------------------------------------
// Deleting devices

void FProjectWizard::DeleteSelectedDeviceOrGroup() {
    const NodeRef node = tvDevices->SelectedItem();
    if (!node) return;
    // Groups are the top-level nodes and devices their children, so having no parent marks a
    // group.
    if (!node->Parent())
        DeleteDeviceGroup();
    else
        DeleteSelectedDevice();
}

void FProjectWizard::bnDeleteDevice_Click() {
    DeleteSelectedDeviceOrGroup();
    UpdateDeviceButtons();
}

// Removes the selected device from the list and the tree, and returns whether its group went too.
// DeleteDeviceGroup needs that answer to know when its own group node is gone. The key is read
// from the tag before the node is removed.
bool FProjectWizard::DeleteSelectedDevice() {
    const NodeRef node = tvDevices->SelectedItem();
    if (!node) return false;
    auto& devices = Wizard().UserDeviceList;
    const std::string key = TagField(node->Tag(), 1);
    if (devices.Contains(key)) devices.Remove(key);
    const bool groupRemoved = RemoveGroupedNode(*tvDevices, node);
    RefreshFreeChannels();
    ShowSelectedDeviceID();
    return groupRemoved;
}

void FProjectWizard::DeleteDeviceGroup() {
    if (MsgBox("Are you sure you want to delete all devices in this group?", vbYesNo,
               "Delete Device Group") == vbYes) {
        const NodeRef group = tvDevices->SelectedItem();
        // Deletes the first child until the group is empty. With three devices, the first two
        // rounds return false and the third returns true as the group goes with its last child.
        // The break then keeps the loop from asking a removed node for its children.
        while (group && group->Child()) {
            tvDevices->SetSelectedItem(group->Child());
            if (DeleteSelectedDevice()) break;
        }
    }
    RefreshFreeChannels();
    ShowSelectedDeviceID();
}

void FProjectWizard::tvDevices_KeyUp(int& keyCode, int) {
    // The key acts only while option 1 of obSelectDevices is set; with the other choice the device
    // nodes can't be deleted from the keyboard.
    if (keyCode != vbKeyDelete || !tvDevices->SelectedItem() || !obSelectDevices(1).Value()) return;
    DeleteSelectedDeviceOrGroup();
    tvDevices->SetSelectedItem(tvDevices->SelectedItem());
    if (tvDevices->Enabled() && tvDevices->Visible()) tvDevices->SetFocus();
    UpdateDeviceButtons();
}

// ---------------------------------------------------------------------------------------------------------
// The tree's images and clicks, the buttons and the ID box

void FProjectWizard::tvDevices_Collapse(const NodeRef& node) {
    node->SetImage("Folder");
}

void FProjectWizard::tvDevices_Expand(const NodeRef& node) {
    node->SetImage("FolderOpen");
}

void FProjectWizard::tvDevices_NodeClick(const NodeRef&) {
    UpdateDeviceButtons();
    ShowSelectedDeviceID();
}

void FProjectWizard::UpdateDeviceButtons() {
    CProjectWizard& wizard = Wizard();
    bnDeleteDevice->SetEnabled(tvDevices->SelectedItem() != nullptr);
    // The search criteria can be changed only when the design has at least one input or output and
    // option 1 is not set.
    cbSearchCriteria->SetEnabled((wizard.UserInputList.Count() > 0 || wizard.UserOutputList.Count() > 0) &&
                                 !obSelectDevices(1).Value());
}

void FProjectWizard::ShowSelectedDeviceID() {
    // What is written here is no user's change of the ID.
    struct Writing {
        bool& Flag;
        explicit Writing(bool& flag) : Flag(flag) { Flag = true; }
        // Clearing the flag in a destructor covers an exception as well. If it stayed set,
        // txDeviceID_Change would ignore everything typed from then on.
        ~Writing() { Flag = false; }
    } writing(UpdatingDeviceID);

    const NodeRef node = tvDevices->SelectedItem();
    const bool device = node && TagField(node->Tag(), 0) == DeviceMarker;
    txDeviceID->SetEnabled(device);
    udDeviceID->SetEnabled(device);
    const auto spec = device ? DeviceOfNode(node) : nullptr;
    // A group, an empty selection or an unknown key shows 0. Without the flag, an ID above 7 would
    // be clamped by the Change handler and written back to the device merely by selecting it.
    txDeviceID->SetText(std::to_string(spec ? spec->NumericalAddress() : 0));
}

void FProjectWizard::txDeviceID_Change() {
    if (UpdatingDeviceID) return;
    // Clamping comes first so that the conversion below gets a number from 0 to 7. Typing 9 sets
    // the box to 7, which raises a nested Change that stores 7; this call then goes on and reads
    // the same 7.
    ClampNumberBox(*txDeviceID, 0, 7);
    const NodeRef node = tvDevices->SelectedItem();
    if (!node || TagField(node->Tag(), 0) != DeviceMarker) return;
    const auto device = DeviceOfNode(node);
    if (!device) return;
    // Another device may carry the same ID here: the IDs are checked when the page is left.
    device->SetNumericalAddress(vb::CInt(vb::Variant(txDeviceID->Text())));
    const std::int16_t id = device->NumericalAddress();
    const std::string tag = node->Tag();
    // Only the ID field is replaced. The key in field 1 stays, because the device is still filed
    // in UserDeviceList under the key it was added with.
    node->SetTag(JoinTag({TagField(tag, 0), TagField(tag, 1), TagField(tag, 2), std::to_string(id)}));
    node->SetText(DeviceNodeText(device->Name, id));
}

void FProjectWizard::txNumDevices_Change() {
    ClampNumberBox(*txNumDevices, 1, 8);
}

// Leaves a number within the range as typed and replaces anything else. With limits 1 and 8, an
// empty box becomes 1, 0 becomes 1 and 12 becomes 8, while 99999 overflows the 16-bit conversion
// and becomes 1, not 8.
void FProjectWizard::ClampNumberBox(TextBox& box, std::int16_t minimum, std::int16_t maximum) {
    const std::string text = box.Text();
    std::string replacement;
    if (!vb::IsNumeric(vb::Variant(text))) {
        replacement = std::to_string(minimum);
    } else {
        try {
            const std::int16_t value = vb::CInt(vb::Variant(text));
            if (value < minimum)
                replacement = std::to_string(minimum);
            else if (value > maximum)
                replacement = std::to_string(maximum);
        } catch (const vb::VBError&) {
            // Too large for the box's integer: as good as no number.
            replacement = std::to_string(minimum);
        }
    }
    if (replacement.empty()) return;
    // The change this raises comes back here and finds the value in range.
    box.SetText(replacement);
    // Selecting the whole replacement lets the next keystroke overwrite it instead of adding a
    // digit to it.
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(replacement.size()));
}

// ---------------------------------------------------------------------------------------------------------
// Automatic selection and the unused channels

bool FProjectWizard::SelectDevicesAutomatically() {
    CProjectWizard& wizard = Wizard();
    CProjectWizard::List<CDeviceSpec> selected;
    std::int16_t freeMic = 0, freeLine = 0, freeOut = 0, freePhone = 0;
    std::int32_t reason = 0;
    // The hourglass lasts only for the search itself: it is gone when the lambda returns, before
    // any message box opens. The list is emptied each time so that a second search starts afresh.
    const auto search = [&] {
        BusyPointer busy(*this);
        selected.Clear();
        return wizard.AutoSelectDevices(selected, freeMic, freeLine, freeOut, freePhone, reason);
    };
    bool found = search();
    // Zero means the user has not chosen a routing yet. The answer is stored as 1 or 2, so the
    // question isn't asked again while it stands, and the search is repeated once under the new
    // setting.
    if (!found && reason == 3 && wizard.ZoneMappingOptions == 0) {
        const int answer =
            MsgBox("Mono and stereo inputs could not be separately routed to zones with\r\n"
                   "the best matching set of devices.\r\n"
                   "\r\n"
                   "Do you want to only route mono inputs to mono amplifiers\r\n"
                   "and stereo inputs to stereo amplifiers?\r\n"
                   "\r\n"
                   "(If yes, the device selection will expanded to accomodate separate routing.\r\n"
                   " If no, mono and stereo signals will be routed to all amplifiers.)",
                   vbYesNo, kWizardName);
        wizard.ZoneMappingOptions = answer == vbYes ? 1 : 2;
        found = search();
    }
    if (!found) {
        // The devices chosen before stay; the user must not go on believing they suit this design.
        MsgBox("No combination of devices supports these inputs and outputs.", vbOKOnly, kWizardName);
        return false;
    }

    ShowFreeChannels(freeMic, freeLine, freeOut, freePhone);
    // The old devices go only after a search has succeeded. Positions count from 1, so removing
    // the first until none is left empties the list.
    while (wizard.UserDeviceList.Count() > 0)
        wizard.UserDeviceList.Remove(1);
    bool complete = true;
    for (const auto& device : selected.Items()) {
        const std::string address = wizard.UniqueID(device->Name);
        if (address.empty()) {
            MsgBox("Not all devices could not be generated.\r\rThe devices automatically selected will not "
                   "fit in "
                   "the DQ Bus address space.",
                   vbOKOnly, platform::kProgramTitle);
            complete = false;
            break;
        }
        device->SetAddress(address);
        wizard.UserDeviceList.Add(device, device->Key());
    }
    selected.Clear();
    if (!complete) {
        // A partial set is no selection: the next chance selects again, and the counts are those of the
        // devices kept.
        if (!wizard.HaveModifiedInputsOrOutputs()) wizard.SetHaveModifiedInputsOrOutputs(true);
        RefreshFreeChannels();
        return false;
    }
    // Cleared only when each selected device has an address. Deleting a signal sets it again.
    wizard.SetHaveModifiedInputsOrOutputs(false);
    return true;
}

// Counts from the wizard's present state, so call it after the device list has changed, not
// before.
void FProjectWizard::RefreshFreeChannels() {
    std::int16_t freeMic = 0, freeLine = 0, freeOut = 0, freePhone = 0;
    Wizard().UpdateInputOutputCounts(freeMic, freeLine, freeOut, freePhone);
    ShowFreeChannels(freeMic, freeLine, freeOut, freePhone);
}

// The order is mic, line, output, phone, as in AutoSelectDevices and UpdateInputOutputCounts. The
// four share one type, so the compiler would not notice two of them swapped.
void FProjectWizard::ShowFreeChannels(std::int16_t freeMicInputs, std::int16_t freeLineInputs,
                                      std::int16_t freeLineOutputs, std::int16_t freePhoneInputs) {
    ShowFreeCount(*lbFreeMicInputs, freeMicInputs);
    ShowFreeCount(*lbFreeLineInputs, freeLineInputs);
    ShowFreeCount(*lbFreeLineOutputs, freeLineOutputs);
    ShowFreeCount(*lbFreePhoneInputs, freePhoneInputs);
}
