// The dialog's layout on every page and in every mode: no two shown controls of one container overlap
// (but where the zone matrix's captions lie over the grid's edge and each other by design), every control
// lies inside its container, no caption is wider or taller than its control; and the pictures the dialog
// loads from the program's folder.

#include "ZonePagesFixture.h"

#include <QFontMetrics>
#include <QScreen>

#include "platform/shapes/RotatedText.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

bool Placed(QWidget* widget) {
    Control* control = Control::Of(widget);
    return control && &control->Widget() == widget;
}

// Pairs that overlap on purpose: the zone matrix's row and column captions reach 15 twips into the grid and
// stand 30 (rows) or 15 (columns) twips over each other, so the first row and column meet at the grid's
// corner.
bool OverlapAllowed(const std::string& a, const std::string& b) {
    auto either = [&](const char* x, const char* y) { return (a == x && b == y) || (a == y && b == x); };
    return either("lbZone", "lbZone") || either("lbZoneOut", "lbZoneOut") ||
           either("lbZone", "ZoneGainGrid") || either("lbZoneOut", "ZoneGainGrid") ||
           either("lbZone", "lbZoneOut");
}

std::string CaptionOf(QWidget* widget) {
    if (auto* label = qobject_cast<Label*>(widget)) return label->Caption();
    if (auto* button = qobject_cast<CommandButton*>(widget)) return button->Caption();
    if (auto* option = qobject_cast<OptionButton*>(widget)) return option->Caption();
    if (auto* check = qobject_cast<CheckBox*>(widget)) return check->Caption();
    if (auto* frame = qobject_cast<Frame*>(widget)) return frame->Caption();
    return {};
}

// Whether the caption fits the control as the control draws it.
bool CaptionFits(QWidget* widget) {
    // A turned caption runs along its box's height.
    if (auto* turned = qobject_cast<RotatedText*>(widget))
        return turned->CaptionLength() <= widget->height() && turned->CaptionThickness() <= widget->width();
    const std::string caption = CaptionOf(widget);
    if (caption.empty()) return true;
    const QFontMetrics metrics(widget->font());
    const QString text = QString::fromStdString(caption);
    if (qobject_cast<Label*>(widget)) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, widget->width(), 100000), Qt::TextWordWrap, text);
        return needed.width() <= widget->width() && needed.height() <= widget->height();
    }
    if (qobject_cast<CommandButton*>(widget)) return metrics.horizontalAdvance(text) + 12 <= widget->width();
    if (qobject_cast<Frame*>(widget)) return metrics.horizontalAdvance(text) + 16 <= widget->width();
    return widget->sizeHint().width() <= widget->width() &&
           widget->sizeHint().height() <= widget->height() + 2;
}

// The faults of one container and of the containers placed in it.
void CheckContainer(QWidget& container, const std::string& where, std::vector<std::string>& faults) {
    std::vector<QWidget*> shown;
    for (QObject* child : container.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || !Placed(widget) || !widget->isVisibleTo(&container)) continue;
        // A grid that shows no row or column has no size, and nothing to overlap with.
        if (widget->geometry().isEmpty()) continue;
        shown.push_back(widget);
    }
    const QRect inside = container.rect();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QWidget* a = shown[i];
        const std::string name = Control::Of(a)->Name();
        if (!inside.contains(a->geometry())) faults.push_back(where + ": " + name + " reaches outside");
        if (!CaptionFits(a))
            faults.push_back(where + ": the caption of " + name + " is cut off (" +
                             std::to_string(a->width()) + "x" + std::to_string(a->height()) + " px, hint " +
                             std::to_string(a->sizeHint().width()) + "x" +
                             std::to_string(a->sizeHint().height()) + ")");
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* b = shown[j];
            const std::string other = Control::Of(b)->Name();
            if (a->geometry().intersects(b->geometry()) && !OverlapAllowed(name, other))
                faults.push_back(where + ": " + name + " overlaps " + other);
        }
        if (qobject_cast<Frame*>(a) || qobject_cast<PictureBox*>(a))
            CheckContainer(*a, where + "/" + name, faults);
    }
}

std::vector<std::string> LayoutFaults(FProjectWizard& d, const std::string& state) {
    std::vector<std::string> faults;
    CheckContainer(d, state + " dialog", faults);
    CheckContainer(*d.pbCaptionBar, state + " title area", faults);
    CheckContainer(*d.SSTab1->Container(d.SSTab1->Tab()), state + " page " + d.CurrentPageKey(), faults);
    return faults;
}

class WizardLayout : public ZonePagesTest {};

TEST_F(WizardLayout, EveryPageInEveryModeIsTidy) {
    FProjectWizard& d = Open();
    AddSmallDesign();
    AddDevicesForDesign();
    // The dialog with its frame fits the smallest screen.
    const QRect screen = d.screen()->availableGeometry();
    EXPECT_LE(d.frameGeometry().width(), 800);
    EXPECT_LE(d.frameGeometry().height(), 600);
    EXPECT_LE(d.frameGeometry().width(), screen.width());

    std::vector<std::string> faults;
    VisitEveryPageInEveryMode([&](const std::string& state) {
        const auto found = LayoutFaults(d, state.empty() ? "as opened" : state);
        faults.insert(faults.end(), found.begin(), found.end());
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// The zone pages with as few and as many zones as the matrix holds, with zone names as long as the turned
// captions show whole.
TEST_F(WizardLayout, TheZonePagesAreTidyWithTheirZones) {
    std::vector<std::string> faults;
    for (int count : {3, 16}) {
        FProjectWizard& d = Open();
        const auto mics = AddMics(count, "Lectern Microphone");
        const auto amps = AddAmps(count, "Loudspeaker Amplifier");
        for (std::size_t i = 0; i < mics.size(); ++i)
            MakeZone("Seats " + std::to_string(i + 1), {mics[i]}, amps[i]);
        EnterManualZones();
        const std::string zones = std::to_string(count) + " zones";
        Settle();
        for (const std::string& fault : LayoutFaults(d, zones + " by hand"))
            faults.push_back(fault);
        d.GoToPage(FW::TabZoneGains);
        Settle();
        for (const std::string& fault : LayoutFaults(d, zones))
            faults.push_back(fault);
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// Every type's description and details fit their frames, and the longest group captions of the design
// trees show whole, on both selection pages.
TEST_F(WizardLayout, EveryTypeOfTheSelectionPagesIsShownWhole) {
    FProjectWizard& d = Open();
    std::vector<std::string> faults;
    struct PageLists {
        std::int16_t Tab;
        ListBox* Categories;
        ListBox* Types;
        TreeView* Tree;
        CommandButton* Add;
    };
    for (const PageLists& p :
         {PageLists{FW::TabInputs, d.lbInputsGeneral, d.lbInputsSpecific, d.tvInputs, d.bnAddInput},
          PageLists{FW::TabOutputs, d.lbOutputsGeneral, d.lbOutputsSpecific, d.tvOutputs, d.bnAddOutput}}) {
        d.GoToPage(p.Tab);
        for (int c = 0; c < p.Categories->ListCount(); ++c) {
            p.Categories->SetListIndex(c);
            for (int t = 0; t < p.Types->ListCount(); ++t) {
                p.Types->SetListIndex(t);
                Settle();
                const auto found = LayoutFaults(d, p.Categories->List(c) + " / " + p.Types->List(t));
                faults.insert(faults.end(), found.begin(), found.end());
                // Ten of a type give the widest caption its group can have on the page.
                p.Types->SetListIndex(t);
                (p.Tab == FW::TabInputs ? d.txNumInputs : d.txNumOutputs)->SetText("10");
                Prompter().SetAnswerUnexpectedWithDefault(true);
                Click(p.Add);
            }
        }
        Settle();
        for (int i = 1; i <= p.Tree->Nodes().Count(); ++i) {
            const NodeRef group = p.Tree->Nodes()(i);
            if (group->Parent()) continue;
            group->SetSelected(true);
            Settle();
            const QRect row = p.Tree->visualItemRect(p.Tree->currentItem());
            const int needed =
                row.left() +
                QFontMetrics(p.Tree->font()).horizontalAdvance(QString::fromStdString(group->Text())) + 24;
            if (needed > p.Tree->viewport()->width())
                faults.push_back(p.Tree->Name() + ": \"" + group->Text() + "\" needs " +
                                 std::to_string(needed) + " px of " +
                                 std::to_string(p.Tree->viewport()->width()));
        }
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

TEST_F(WizardLayout, ThePicturesOfTheProgramFolder) {
    FProjectWizard& d = Open();
    const std::vector<std::string> tiny = {"In", "Out", "Zone", "Device", "Folder", "FolderOpen"};
    ASSERT_EQ(d.TinyIcons->ListImages().Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.TinyIcons->ListImages()(i + 1).Key, tiny[static_cast<std::size_t>(i)]);
        EXPECT_EQ(FW::TinyIconKey(i), tiny[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(d.TinyIcons->ListImages()(i + 1).Picture.isNull());
    }
    EXPECT_EQ(FW::TinyIconKey(6), "");
    ASSERT_EQ(d.IconList->ListImages().Count(), 2);
    EXPECT_EQ(d.IconList->ListImages()(1).Key, "Drag");
    EXPECT_EQ(d.IconList->ListImages()(2).Key, "NoDrag");
    EXPECT_EQ(d.IconList->Picture("NoDrag").width(), 32);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(d.imgSoundReinforcement(i).Picture());
        EXPECT_FALSE(d.imgSoundReinforcement(i).Picture()->IsEmpty());
    }
    ASSERT_TRUE(d.ZoneLayout->Picture()) << "the illustration of automatic zones";
    EXPECT_FALSE(d.ZoneLayout->Picture()->IsEmpty());
    ASSERT_TRUE(d.imQuorvixLogo->Picture());
    EXPECT_EQ(d.imQuorvixLogo->Picture()->Pixmap().width(), 60) << "drawn at the size of its box";
    // Every tree of the dialog draws from the small images.
    for (TreeView* tree : {d.tvInputs, d.tvOutputs, d.tvMics, d.tvAmps, d.tvZones, d.tvDevices, d.tvMapInputs,
                           d.tvMapOutputs, d.tvMapDevices})
        EXPECT_EQ(tree->ImageList(), d.TinyIcons) << tree->Name();
}

} // namespace
} // namespace mwtest
