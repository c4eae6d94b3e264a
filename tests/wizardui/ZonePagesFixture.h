#pragma once
// The zone pages as the user reaches them: the zone choice made on its page, Create Zones entered in either
// mode, designs of microphones, amplifiers and zones made in the model as the pages make them, and the
// model's zones and crosspoint table written as text for table rows.

#include "SignalPagesFixture.h"

#include <functional>
#include <initializer_list>

#include "platform/runtime/Strings.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TreeLabelEditor.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {

class ZonePagesTest : public SignalPagesTest {
public:
    static constexpr std::int32_t kTableMic = 2000;
    static constexpr std::int32_t kCeilingMic = 2001;
    static constexpr std::int32_t kMonoAmp = 10;

    // Microphones "<name> 1" to "<name> n".
    std::vector<std::shared_ptr<CInputSpec>> AddMics(int count, const std::string& name = "Mic",
                                                     std::int32_t sig = kTableMic) {
        std::vector<std::shared_ptr<CInputSpec>> added;
        for (int i = 1; i <= count; ++i)
            added.push_back(AddInput(sig, name + " " + std::to_string(i)));
        return added;
    }
    std::vector<std::shared_ptr<COutputSpec>> AddAmps(int count, const std::string& name = "Amp") {
        std::vector<std::shared_ptr<COutputSpec>> added;
        for (int i = 1; i <= count; ++i)
            added.push_back(AddOutput(kMonoAmp, name + " " + std::to_string(i)));
        return added;
    }
    // A zone with those members, made as the zone routines make it (the table kept in step).
    std::shared_ptr<CZoneSpec> MakeZone(const std::string& name,
                                        std::initializer_list<std::shared_ptr<CInputSpec>> mics = {},
                                        std::shared_ptr<COutputSpec> amp = nullptr) {
        auto zone = Model().AddZone(name);
        for (const auto& mic : mics) {
            zone->AddMicrophone(mic);
            Model().ZoneUpdated(zone);
        }
        if (amp) {
            zone->AddAmplifier(amp);
            Model().ZoneUpdated(zone);
        }
        Model().UpdateZoneCounts();
        return zone;
    }
    std::shared_ptr<CZoneSpec> ZoneNamed(const std::string& name) {
        for (const auto& zone : Model().UserZoneList.Items())
            if (zone->Name == name) return zone;
        ADD_FAILURE() << "no zone " << name;
        return nullptr;
    }

    // The zone design chosen on its page.
    void ChooseZones() {
        FProjectWizard& d = Dialog();
        d.GoToPage(FProjectWizard::TabUseZones);
        Click(d.obUseZones);
    }
    // Create Zones entered with automatic zone definition, as a new dialog has it.
    void EnterAutomaticZones() {
        ChooseZones();
        Dialog().GoToPage(FProjectWizard::TabSetZones);
    }
    // Create Zones entered with manual zone definition chosen before, so that the zones stay as made.
    void EnterManualZones() {
        ChooseZones();
        Dialog().obDefineZones(1).SetValue(true);
        Dialog().GoToPage(FProjectWizard::TabSetZones);
    }

    // Every page of the zone sequence, which holds them all, as it opens (state ""), then the other mode of
    // each page that has two, Create Zones in both (the illustration beside the zones, or the editing
    // controls in its place); look is called on each, settled, with the state's name.
    void VisitEveryPageInEveryMode(const std::function<void(const std::string& state)>& look) {
        FProjectWizard& d = Dialog();
        const auto seen = [&](const std::string& state) {
            Settle();
            look(state);
        };
        d.GoToPage(FProjectWizard::TabUseZones);
        Click(d.obUseZones);
        d.obDefineZones(1).SetValue(true);
        Prompter().SetAnswerUnexpectedWithDefault(true);
        for (std::int16_t tab : d.PageSequence) {
            d.GoToPage(tab);
            seen("");
        }
        d.GoToPage(FProjectWizard::TabUseZones);
        Click(d.obDoNotUseZones);
        seen("without-zones");
        d.GoToPage(FProjectWizard::TabDevices);
        Click(d.obSelectDevices(1));
        seen("manual-devices");
        d.GoToPage(FProjectWizard::TabConnect);
        Click(d.obMapping(1));
        seen("manual-connections");
        d.GoToPage(FProjectWizard::TabUseZones);
        Click(d.obUseZones);
        d.GoToPage(FProjectWizard::TabSetZones);
        Click(d.obDefineZones(0));
        seen("automatic-zones");
        Click(d.obDefineZones(1));
        seen("manual-zones");
    }

    // Every zone (`ZoneMembers`), then every cell of the crosspoint table as "row>column" (with " off" for a
    // cell not in use), by zone names.
    std::string ModelText() {
        std::string text = ZoneMembers();
        auto nameOf = [this](const std::string& key) {
            return Model().UserZoneList.Contains(key) ? Model().UserZoneList.Item(key)->Name : "?" + key;
        };
        std::vector<std::string> cells;
        for (const auto& row : Model().ZoneCrosspoints().Items())
            for (const auto& cell : row->Collection().Items())
                cells.push_back(nameOf(row->Key) + ">" + nameOf(cell->Key) + (cell->Enabled ? "" : " off"));
        return text + vb::Join(cells, ", ");
    }

    // Types a text over the open label edit of the tree and ends it with Enter.
    static void TypeIntoLabelEditor(platform::TreeView& tree, const std::string& text) {
        platform::TreeLabelEditor* editor = tree.LabelEditor();
        ASSERT_TRUE(editor) << "a label edit open on " << tree.Name();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (text.empty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, QString::fromStdString(text));
        Key(*editor, Qt::Key_Return);
    }
};

} // namespace mwtest
