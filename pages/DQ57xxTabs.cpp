/*
 * Keeps one constant table of tabs and derives from it what a model shows. The availability
 * overloads differ in where they learn about the inputs, a live device or the model's signal
 * table, and both end in the same switch on the row's removal rule. DQ57xxTabsOf filters the table
 * through that test, and AddDQ57xxPropertyPages sorts the result into catalogue order and
 * registers it with a view template.
 */
#include "pages/DQ57xxTabs.h"

#include <algorithm>

#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "pages/FDQ57xxAutoMixer.h"
#include "pages/FDQ57xxDialer.h"
#include "pages/FDQ57xxFilterOutput.h"
#include "pages/FDQ57xxFilters.h"
#include "pages/FDQ57xxOptions.h"
#include "pages/FDQ57xxPresets.h"
#include "pages/commands/FDQ57xxMacros.h"
#include "pages/logic/FDQ57xxLogicInput.h"
#include "pages/logic/FDQ57xxLogicOutput.h"
#include "pages/routing/FDQ57xxBus.h"
#include "pages/routing/FDQ57xxMatrixMixer.h"
#include "pages/signalpath/FDQ57xxDiagnostics.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "pages/signalpath/FDQ57xxOutputs.h"
#include "pages/signalpath/FDQ57xxSystem.h"

namespace {

// Both masks combine two bits, and a signal has to carry both of them to count: 0x21 is 0x20 with
// 0x01, 0x20001 is 0x20000 with 0x01.
constexpr std::int32_t kTabTelephoneInputMask = 0x20001;
constexpr std::int32_t kTabMicrophoneInputMask = 0x21;
const char* const kPagePopupMenu = "mnuDevicePropertyPagePopup";

// The rows are built on the first call and live until the program ends, so pointers into the table
// stay valid.
const std::vector<DQ57xxTab>& TabTable() {
    using R = DQ57xxTabRemoval;
    // Row order is the tab order, while the last number gives the catalogue order: the Dialer is
    // the fourth row but has position 3, Mic/Line Inputs the third row with position 4. Page bits
    // need not be unique, as both filter pages carry 1024.
    static const std::vector<DQ57xxTab> rows = {
        {"System", "System", "FDQ57xxSystem", R::Never, "System", 128, 1,
         [] { return static_cast<ISubView*>(new FDQ57xxSystem()); }},
        {"Options", "Options", "FDQ57xxOptions", R::Never, "PropertyPage", 256, 2,
         [] { return static_cast<ISubView*>(new FDQ57xxOptions()); }},
        {"Mic/Line Inputs", "Mic/Line Inputs", "FDQ57xxMicLine", R::Never, "Mic", 512, 4,
         [] { return static_cast<ISubView*>(new FDQ57xxMicLine()); }},
        {"Dialer", "FDQ57xxDialer", "FDQ57xxDialer", R::NoTelephoneInputOrDQ5746e, "Telephone", 2097152, 3,
         [] { return static_cast<ISubView*>(new FDQ57xxDialer()); }},
        {"Input Filters", "Input Filters", "FDQ57xxFilters", R::Never, "Filter", 1024, 5,
         [] { return static_cast<ISubView*>(new FDQ57xxFilters()); }},
        {"AutoMixer", "AutoMixer", "FDQ57xxAutoMixer", R::NoMicrophoneInput, "Sliders", 2048, 6,
         [] { return static_cast<ISubView*>(new FDQ57xxAutoMixer()); }},
        {"DQ Bus", "DQ Bus", "FDQ57xxBus", R::Never, "DQBus", 4096, 7,
         [] { return static_cast<ISubView*>(new FDQ57xxBus()); }},
        {"Matrix Mixer", "Matrix Mixer", "FDQ57xxMatrixMixer", R::Never, "Matrix", 8192, 8,
         [] { return static_cast<ISubView*>(new FDQ57xxMatrixMixer()); }},
        {"Output Filters", "Output Filters", "FDQ57xxFilterOutput", R::Never, "Filter", 1024, 9,
         [] { return static_cast<ISubView*>(new FDQ57xxFilterOutput()); }},
        {"Outputs", "Outputs", "FDQ57xxOutputs", R::Never, "Output", 16384, 10,
         [] { return static_cast<ISubView*>(new FDQ57xxOutputs()); }},
        {"Logic Input", "Logic Input", "FDQ57xxLogicInput", R::DQ5712, "Switch", 65536, 11,
         [] { return static_cast<ISubView*>(new FDQ57xxLogicInput()); }},
        {"Logic Output", "Logic Output", "FDQ57xxLogicOutput", R::DQ5712, "LED", 131072, 12,
         [] { return static_cast<ISubView*>(new FDQ57xxLogicOutput()); }},
        {"Presets", "Presets", "FDQ57xxPresets", R::Never, "PropertyPage", 262144, 13,
         [] { return static_cast<ISubView*>(new FDQ57xxPresets()); }},
        {"Macros", "Macros", "FDQ57xxMacros", R::Never, "Macro", 524288, 14,
         [] { return static_cast<ISubView*>(new FDQ57xxMacros()); }},
        {"Diagnostics", "Diagnostics", "FDQ57xxDiagnostics", R::Never, "Meters", 1048576, 15,
         [] { return static_cast<ISubView*>(new FDQ57xxDiagnostics()); }},
    };
    return rows;
}

bool TableHas(DQ57xxModel model, std::int32_t mask) {
    const auto table = DQ57xxSignalTable(model);
    return std::any_of(table.begin(), table.end(), [mask](const DQ57xxSignalRow& row) {
        // Comparing with the whole mask matters: a row of kind 0x20 gives 0x20 against mask 0x21
        // and is refused, though the result is not zero.
        return (row.Kind & mask) == mask;
    });
}

} // namespace

const std::vector<DQ57xxTab>& DQ57xxTabs() { return TabTable(); }

bool DQ57xxTabAvailable(const DQ57xxTab& tab, DQ57xxModel model, bool hasTelephoneInput, bool hasMicrophoneInput) {
    switch (tab.Removal) {
    case DQ57xxTabRemoval::Never:
        return true;
    case DQ57xxTabRemoval::NoTelephoneInputOrDQ5746e:
        // A DQ5746e loses this tab even when it has a telephone input.
        return hasTelephoneInput && model != DQ57xxModel::DQ5746e;
    case DQ57xxTabRemoval::NoMicrophoneInput:
        return hasMicrophoneInput;
    case DQ57xxTabRemoval::DQ5712:
        return model != DQ57xxModel::DQ5712;
    }
    // Reached only by a Removal value outside the enumeration; such a tab is kept.
    return true;
}

bool DQ57xxTabAvailable(const DQ57xxTab& tab, IDQ57xx& device) {
    // A device that hands back no list counts as having no such signal.
    auto count = [&device](std::int32_t mask) {
        auto list = device.Signals(mask);
        return list ? list->Count() : 0;
    };
    return DQ57xxTabAvailable(tab, device.Model(), count(kTabTelephoneInputMask) > 0,
                              count(kTabMicrophoneInputMask) > 0);
}

// Works without a device, from the model's signal table, so templates can be filled before a
// document exists.
bool DQ57xxTabAvailable(const DQ57xxTab& tab, DQ57xxModel model) {
    return DQ57xxTabAvailable(tab, model, TableHas(model, kTabTelephoneInputMask),
                              TableHas(model, kTabMicrophoneInputMask));
}

// The result points into the vector passed in, so that vector must outlive it and must not be
// resized meanwhile.
std::vector<const DQ57xxTab*> DQ57xxTabsOf(DQ57xxModel model, const std::vector<DQ57xxTab>& tabs) {
    std::vector<const DQ57xxTab*> shown;
    for (const DQ57xxTab& tab : tabs)
        if (tab.Create && DQ57xxTabAvailable(tab, model)) shown.push_back(&tab);
    return shown;
}

void AddDQ57xxPropertyPages(CViewTemplate& viewTemplate, DQ57xxModel model) {
    std::vector<const DQ57xxTab*> pages = DQ57xxTabsOf(model);
    // Sorts the pointers and leaves the table in tab order; rows of equal position would keep that
    // order.
    std::stable_sort(pages.begin(), pages.end(), [](const DQ57xxTab* a, const DQ57xxTab* b) {
        return a->CataloguePosition < b->CataloguePosition;
    });
    bool first = true;
    for (const DQ57xxTab* tab : pages) {
        auto index = viewTemplate.AddIndex(tab->ClassName, tab->Caption);
        // A refused page is skipped before the flag is cleared, so the next page that is added
        // becomes the default.
        if (!index) continue;
        index->SetMenuName(kPagePopupMenu);
        index->SetIconName(tab->IconName);
        index->SetFlags(tab->PageBit);
        index->SetDefaultIndex(first);
        first = false;
    }
}

// The name must match exactly, case included; on false the caller's model is left as it was.
bool DQ57xxModelOfClass(const std::string& className, DQ57xxModel& model) {
    for (DQ57xxModel m : kDQ57xxModels)
        if (className == std::string("C") + DQ57xxModelName(m)) {
            model = m;
            return true;
        }
    return false;
}
