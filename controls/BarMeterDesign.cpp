#include "controls/BarMeterDesign.h"

#include "platform/instruments/iLedBarX.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControlParts.h"

namespace controls {

void SetUpMeterBar(platform::iLedBarX& bar, bool growsUp) {
    bar.SetDirection(growsUp ? platform::iLedBarX::idUp : platform::iLedBarX::idDown);
    bar.SetBackGroundColor(platform::vbBlack);
    bar.SetSegmentStyle(platform::iLedBarX::isRectangle);
    bar.SetShowOffSegments(true);
    bar.SetShowBorder(false);
    bar.SetPositionMin(0);
    bar.SetPositionMax(25);
    bar.SetSectionCount(3);
    bar.SetSectionEnd1(9);
    bar.SetSectionEnd2(19);
    bar.SetSectionColor1(platform::vbGreen);
    bar.SetSectionColor2(platform::vbYellow);
    bar.SetSectionColor3(platform::vbRed);
    bar.SetSegmentSize(5);
    bar.SetSegmentSpacing(2);
    bar.SetSegmentMargin(2);
}

void SetUpValueBox(platform::TextBox& box) {
    box.SetLocked(true);
    platform::SetTextBoxAlignment(box, platform::vbCenter);
    platform::SetTextBoxColors(box, platform::vbBlack, platform::vbWhite);
    box.SetText("");
}

} // namespace controls
