// Hosts bind the controls' properties by name through Qt's property system, with the program's types:
// Boolean, whole numbers, numbers, 8-bit texts, and values that may be text or number.

#include <gtest/gtest.h>

#include <QTest>

#include "ControlsFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVComboBox.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVRadioButtons.h"
#include "controls/KIRVSwitchSlider.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"

namespace {

// Wraps the text as std::string, the type these properties use, because a bare literal would reach
// QVariant as a QString.
QVariant Text(const char* s) { return QVariant::fromValue(std::string(s)); }

} // namespace

TEST(PropertiesByName, ControlsReadAndWriteTheirPropertiesByName) {
    KIRVKnob knob;
    knob.InitProperties();
    // setProperty returns true only for a declared property that accepted the value, so this
    // checks the name and the conversion as well as the write.
    ASSERT_TRUE(knob.setProperty("Value", 42.0));
    EXPECT_EQ(knob.Value(), 42);
    EXPECT_EQ(knob.property("Caption").value<std::string>(), "caption");

    KIRVButton button;
    ASSERT_TRUE(button.setProperty("Value", true));
    EXPECT_TRUE(button.cmdButton()->Active());
    ASSERT_TRUE(button.setProperty("Enabled", false));
    EXPECT_FALSE(button.Enabled());

    KIRVSwitchSlider sw;
    sw.InitProperties();
    sw.SetValues("10,20,30");
    // The same property takes text and, below, a whole number. Both are looked up in the values
    // list, and reading gives the item's text.
    ASSERT_TRUE(sw.setProperty("Value", Text("30")));
    EXPECT_EQ(sw.Position(), 2);
    ASSERT_TRUE(sw.setProperty("Value", 20));
    EXPECT_EQ(sw.Position(), 1);
    EXPECT_EQ(sw.property("Value").value<std::string>(), "20");

    KIRVRadioButtons radio;
    radio.InitProperties();
    ASSERT_TRUE(radio.setProperty("Value", 3));
    EXPECT_EQ(radio.Position(), 2);
    EXPECT_EQ(radio.property("Count").toInt(), 3);
    // Through the property system the read-only count is refused with false, where calling
    // SetCount throws.
    EXPECT_FALSE(radio.setProperty("Count", 5));

    KIRVComboBox combo;
    combo.AddItem("A");
    combo.SetItemData(0, 49);
    // 49 is the number stored with the item, not its index, so the write must find the item that
    // carries it and select index 0.
    ASSERT_TRUE(combo.setProperty("CurrentItemData", 49));
    EXPECT_EQ(combo.ListIndex(), 0);

    KIRVLED led;
    ASSERT_TRUE(led.setProperty("Caption", Text("Online")));
    EXPECT_EQ(led.Caption(), "Online");
    ASSERT_TRUE(led.setProperty("Value", true));
    EXPECT_TRUE(led.LED()->Active());

    platform::iLedRectangleX lamp;
    ASSERT_TRUE(lamp.setProperty("Active", true));
    ASSERT_TRUE(lamp.setProperty("CenterLabelText", Text("Waiting")));
    EXPECT_EQ(lamp.CenterLabelText(), "Waiting");
    EXPECT_TRUE(lamp.setProperty("Tag", Text("WaitingForAck")));
    EXPECT_EQ(lamp.Tag(), "WaitingForAck");
}

TEST(PropertiesByName, ValidatingAPageValidatesTheCustomControlWhosePartHasTheFocus) {
    platform::Form form;
    auto* button = new KIRVButton(&form);
    auto* combo = new KIRVComboBox(&form);
    combo->SetTop(600);
    int buttonValidations = 0, comboValidations = 0;
    // Both handlers leave their argument untouched, so ValidateControls can return true and the
    // focus is free to move.
    button->Validate.Connect([&](bool&) { ++buttonValidations; });
    combo->Validate.Connect([&](bool&) { ++comboValidations; });
    form.show();
    form.activateWindow();
    // Keyboard focus needs an active window, and without it neither the form nor the controls
    // would see the focus change.
    QApplication::setActiveWindow(&form);

    // The focus goes to the inner lamp button, so the form has to work its way from that part to
    // the custom control around it.
    button->cmdButton()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.ValidateControls());
    EXPECT_EQ(buttonValidations, 1);

    // Moving the focus to another control validates the one that loses it.
    combo->cbCombo()->setFocus();
    QCoreApplication::processEvents();
    // One validation came from ValidateControls and the second from losing the focus to the combo
    // box.
    EXPECT_EQ(buttonValidations, 2);
    EXPECT_TRUE(form.ValidateControls());
    EXPECT_EQ(comboValidations, 1);
}
