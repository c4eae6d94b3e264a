#pragma once
// The look of a window as a rule, measured in pixels with the fonts the window really uses:
// - every caption, label, button, check box, frame title, tab, list header, grid text and text a control
//   paints itself fits the space it is drawn in, wide and high; a wrapped text breaks between words only;
// - a window's title fits its title bar, and a window that opens centred sits on its owner's centre; under a
//   window manager its frame is measured too (WindowFrameCheck.h);
// - a text box and a drop-down list are high enough for their line and show their text whole;
// - no text a user reads is smaller than 7 pt, the texts inside an SVG picture a picture box or a button shows
//   included, measured by their font size at the scale the picture is drawn;
// - no control lies outside its container's area or under a sibling (one shared pixel aside), nor under a
//   frame's title;
// - no scroll bar shows while there is nothing to scroll, and no grid hides rows or columns without one.
// Each problem is one line: the window, the control (its path of names), what is wrong and both sizes.
//
// Every window checked also leaves its picture in build/screenshots/windows/<name>.png.

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace platform {
class FlexGrid;
}

namespace mwtest {

struct LayoutAllowances {
    // Controls that lie over or under their siblings by design (an outline round a group of controls, a
    // block whose signal lines run into it).
    std::vector<const QWidget*> Over;
    // Controls that reach past their container's edge by design, clipped there (a signal line running on
    // into the next block, a lamp at a row's end).
    std::vector<const QWidget*> Beyond;
    // Controls not checked at all, nor anything inside them (they are checked on their own).
    std::vector<const QWidget*> Skip;
    // Containers whose contents may be larger than they are: a scrolled window onto a page.
    std::vector<const QWidget*> Scrolled;
    // Further pixels that a pair of siblings may share beyond the one every pair may.
    std::function<int(const QWidget*, const QWidget*)> Overlap;
};

// The problems of a shown window.
std::vector<std::string> WindowLayoutProblems(QWidget& window, const std::string& name,
                                              const LayoutAllowances& allowances = {});

// Saves the window's picture under build/screenshots/windows/.
void SaveWindowPicture(QWidget& window, const std::string& name);

// Both: the picture, then the problems.
std::vector<std::string> CheckWindowLayout(QWidget& window, const std::string& name,
                                           const LayoutAllowances& allowances = {});

// The window once for every tab of its tab controls (each tab control's tabs in turn, the others left as
// they are), named <name>-<tab caption>; the tabs shown before are shown again afterwards. A window
// without tabs is checked once.
std::vector<std::string> CheckWindowLayoutEveryTab(QWidget& window, const std::string& name,
                                                   const LayoutAllowances& allowances = {});

// Boxes that stand beside a grid's rows (the name boxes of the matrix page): each visible box must span
// exactly its row's pixels, give or take the one pixel the box reaches over the grid's lines.
struct BoxOnRow {
    const QWidget* Box;
    int Row;
};
std::vector<std::string> BoxesOnGridRows(const std::string& name, const platform::FlexGrid& grid,
                                         const std::vector<BoxOnRow>& boxes);
// The same for boxes above a grid's columns.
std::vector<std::string> BoxesOnGridCols(const std::string& name, const platform::FlexGrid& grid,
                                         const std::vector<BoxOnRow>& boxes);

// A page in a scrolled window with two scroll bars (a device's tabs in the main window): every part of the
// page can be scrolled into view. Where the page is wider or taller than the window it shows through, the
// bar of that direction must show, and no shown bar may lie over that window.
std::vector<std::string> ScrolledPageReach(const std::string& name, const QWidget& scrollWindow, const QWidget& page,
                                           const QWidget& horzBar, const QWidget& vertBar);

// While it lives, every form shown modally is pictured and checked, then `answer` closes it (unanswered, it
// is unloaded as its close box would); the problems go into `problems`, the window named `prefix` and the
// form's name.
class ModalFormsChecked {
public:
    ModalFormsChecked(std::vector<std::string>& problems, std::string prefix,
                      std::function<void(platform::Form&)> answer = {}, LayoutAllowances allowances = {});
    int Count() const { return mCount; }
    std::vector<std::string> Names() const { return mNames; }

private:
    std::vector<std::string>& mProblems;
    std::string mPrefix;
    std::function<void(platform::Form&)> mAnswer;
    LayoutAllowances mAllowances;
    int mCount = 0;
    std::vector<std::string> mNames;
    platform::ScopedModalHook mHook;
};

// --- Names at their longest and values at their ends ------------------------------------------------------

// The longest name a field takes, `length` characters of the widest letter: as one word, which a box can
// only cut short, or as words of five letters, between which it may break its lines.
enum class LongName { OneWord, Words };
std::string LongestName(int length, LongName form);
// Both forms, each with the suffix its pictures are named with ("longest", "longest-words").
struct LongNameForm {
    LongName Form;
    std::string Suffix;
};
const std::vector<LongNameForm>& LongNameForms();

// Every knob, fader, number box and progress bar of the window (a control whose Min, Max and Value can be
// written) at its largest value and then at its smallest, the window pictured and checked each time as
// <name>-largest and <name>-smallest; every control gets its own value back afterwards. Writing a control's
// Value raises none of its change events, so nothing reaches a document.
std::vector<std::string> CheckWindowLayoutAtExtremes(QWidget& window, const std::string& name,
                                                     const LayoutAllowances& allowances = {});

// One failure that lists every problem, one a line, with their number.
inline void ExpectNoLayoutProblems(const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    std::string all;
    for (const std::string& p : problems) all += "  " + p + "\n";
    ADD_FAILURE() << problems.size() << " layout problems:\n" << all;
}

} // namespace mwtest
