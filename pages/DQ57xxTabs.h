#pragma once
// The tabs of a six-model device's property page, as one table: the tab strip, the property page's
// CreateView, the device view templates' pages and the tree's page nodes all come from it.
//
// A row whose page class is not built yet has no creator; it is left out everywhere, so a device shows only
// the pages that exist. The table is constant: a property page keeps its own copy, which whoever makes the
// page may hand in with creators of its own (tests do, with stand-in pages).

#include <functional>
#include <string>
#include <vector>

#include "devicefamily/DQ57xxModel.h"

class CViewTemplate;
class ISubView;
class IDQ57xx;

// When the page drops a tab for the device it shows.
enum class DQ57xxTabRemoval {
    Never,
    NoTelephoneInputOrDQ5746e,  // the Dialer
    NoMicrophoneInput,          // the AutoMixer
    DQ5712,                     // the logic pins
};

struct DQ57xxTab {
    std::string Caption;
    std::string Key;
    std::string ClassName;  // the page form's class, the tab's tag
    DQ57xxTabRemoval Removal = DQ57xxTabRemoval::Never;
    std::string IconName;   // of the page's tree node
    std::int32_t PageBit = 0;
    int CataloguePosition = 0;  // the order of the view template's pages (the Dialer comes third there)
    std::function<ISubView*()> Create;  // empty while the page class is not built
};

// The 15 rows in tab order, left to right.
const std::vector<DQ57xxTab>& DQ57xxTabs();

// Whether the model has the tab, by its signal table and model: what the page decides when it loads, and
// what the templates register.
bool DQ57xxTabAvailable(const DQ57xxTab& tab, DQ57xxModel model, bool hasTelephoneInput, bool hasMicrophoneInput);
bool DQ57xxTabAvailable(const DQ57xxTab& tab, IDQ57xx& device);
bool DQ57xxTabAvailable(const DQ57xxTab& tab, DQ57xxModel model);

// The tabs of the table that a page of that model shows: built, available, in tab order.
std::vector<const DQ57xxTab*> DQ57xxTabsOf(DQ57xxModel model, const std::vector<DQ57xxTab>& tabs = DQ57xxTabs());

// Adds the built pages of the model to a device's property page template, in catalogue order, with their
// popup menu, icon and page bit; the first page added is the default one.
void AddDQ57xxPropertyPages(CViewTemplate& viewTemplate, DQ57xxModel model);

// The model of a document class ("CDQ5746e"); false for a class of no six-model device.
bool DQ57xxModelOfClass(const std::string& className, DQ57xxModel& model);
