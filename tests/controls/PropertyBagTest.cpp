/*
 * Pins down how values are kept and carried in the platform layer. A property bag leaves out a
 * value that equals the default passed with it, finds names without regard to case and, when
 * compared as a whole, also looks at value types. A user control's static conversions take
 * variants to Qt and back, and its ambient settings come from the container around it. The bag
 * cases need no window; the ambient case builds a small form whose colours must be set before the
 * knobs are made.
 */
#include <gtest/gtest.h>

#include "platform/runtime/VBError.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/UserControl.h"

using platform::PropertyBag;

TEST(PropertyBag, AValueEqualToItsDefaultIsNotKept) {
    PropertyBag bag;
    bag.WriteProperty("Caption", "caption", "caption");
    // The default test compares numbers by value across types: a Double 0.0 matches a Long 0.
    bag.WriteProperty("Min", 0.0, vb::Long(0));
    bag.WriteProperty("Enabled", true, true);
    EXPECT_EQ(bag.Count(), 0);

    bag.WriteProperty("Min", -10.0, vb::Long(0));
    bag.WriteProperty("Caption", "Gain", "caption");
    // Names come in the order in which they were kept. The dropped Caption of the first round
    // holds no place, so Min leads.
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Min", "Caption"}));

    // Writing the default later takes the earlier value away, so a bag reused for a save stays clean.
    bag.WriteProperty("Min", 0.0, vb::Long(0));
    EXPECT_FALSE(bag.Contains("Min"));
}

TEST(PropertyBag, WithoutADefaultEveryValueIsKept) {
    PropertyBag bag;
    bag.WriteProperty("Caption", "caption");
    bag.WriteProperty("EnableClickEvent", true);
    EXPECT_EQ(bag.Count(), 2);
}

TEST(PropertyBag, NamesIgnoreCaseAndMissingNamesGiveTheDefault) {
    PropertyBag bag{{"LEDValues", "-20,0,20"}};
    EXPECT_EQ(vb::CStr(bag.ReadProperty("ledvalues", "")), "-20,0,20");
    EXPECT_EQ(vb::CDbl(bag.ReadProperty("ClipValue", 20.0)), 20.0);
    EXPECT_TRUE(bag.ReadProperty("Nothing here").IsEmpty());
}

TEST(PropertyBag, TextAndNumberAreNeverEqualDefaults) {
    // "0" saved under a numeric default of 0 is a different value and is kept.
    PropertyBag bag;
    bag.WriteProperty("Value", "0", vb::Long(0));
    EXPECT_TRUE(bag.Contains("Value"));
}

TEST(PropertyBag, EqualsComparesTypesAndValues) {
    PropertyBag a{{"Min", -10.0}, {"Max", 15.0}};
    PropertyBag b{{"Max", 15.0}, {"Min", -10.0}};
    // Here -10 as a Long differs from -10.0 as a Double, unlike in the default test. The order of
    // the entries does not count.
    PropertyBag c{{"Min", vb::Long(-10)}, {"Max", 15.0}};
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
}

TEST(UserControlConversions, VariantsCrossToQtAndBack) {
    using platform::UserControl;
    EXPECT_EQ(UserControl::ToQVariant(vb::Variant(std::string("Med"))).value<std::string>(), "Med");
    EXPECT_EQ(vb::CStr(UserControl::FromQVariant(QVariant::fromValue(std::string("R2")))), "R2");
    EXPECT_EQ(UserControl::ToQVariant(vb::Variant(2.5)).toDouble(), 2.5);
    // U+00E9 comes back as the single byte E9, not as the two bytes of UTF-8.
    EXPECT_EQ(vb::CStr(UserControl::FromQVariant(QVariant(QString("caf\u00e9")))), std::string("caf\xe9"));
    EXPECT_EQ(UserControl::FromQVariant(QVariant(7)).Type(), vb::VarType::Long);
    EXPECT_TRUE(UserControl::FromQVariant(QVariant()).IsEmpty());
}

#include "controls/KIRVKnob.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"

TEST(UserControlAmbient, TheBackgroundComesFromTheNearestContainer) {
    platform::Form form;
    form.SetBackColor(0x203040);
    auto* box = new platform::PictureBox(&form);
    box->SetBackColor(0x102030);
    auto* onForm = new KIRVKnob(&form);
    // The box lies in the form, so two backgrounds are in reach and the box's must win.
    auto* inBox = new KIRVKnob(box);
    EXPECT_EQ(onForm->Ambient().BackColor, 0x203040u);
    EXPECT_EQ(inBox->Ambient().BackColor, 0x102030u);
    EXPECT_TRUE(onForm->Ambient().UserMode);
    // A knob takes the ambient background when it is made and when it is loaded.
    EXPECT_EQ(inBox->BackColor(), 0x102030u);
    KIRVKnob alone;
    EXPECT_EQ(alone.Ambient().BackColor, platform::vbButtonFace);
}
