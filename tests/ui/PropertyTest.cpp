// Every property that bindings use is reachable by name through Qt's property system, with the types
// bindings convert to: Boolean, whole number, the program's 8-bit text.

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/Frame.h"
#include "platform/ui/HScrollBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/VScrollBar.h"

using namespace platform;

namespace {

// Runs one table of cases through Qt's property system: each row names a control, a way to make
// it, a property, a value to write and the type the property must declare. The test makes the
// control, looks the property up by name, writes the value and expects the same value back. Texts
// travel as std::string inside the QVariant, which is why they are wrapped here: a bare literal
// would turn into a QString. Two further tests cover the conversion from and to QString and the
// properties that cannot be written.
QVariant Text(const char* s) { return QVariant::fromValue(std::string(s)); }

struct PropertyCase {
    const char* Control;
    // A function rather than a finished control, because widgets can only be made once the
    // application exists, and the table has no form to offer as parent.
    std::function<QObject*(QWidget*)> Make;
    const char* Property;
    // Both the value written and the one expected back, so it must be a value the property keeps
    // unchanged.
    QVariant Write;
    QMetaType::Type Type;
};

template <typename T>
std::function<QObject*(QWidget*)> Make() {
    return [](QWidget* parent) { return new T(parent); };
}

std::function<QObject*(QWidget*)> MakeCombo(int style) {
    // The style is captured by value, since the returned function is called long after MakeCombo
    // has ended.
    return [style](QWidget* parent) {
        auto* combo = new ComboBox(parent, style);
        // The items give the cases something to select: ListIndex 2 is "None", and the drop-down
        // list is set to "Odd", which is one of them. The editable style also takes "AT&F", which
        // is not.
        for (const char* item : {"Even", "Odd", "None"}) combo->AddItem(item);
        return combo;
    };
}

std::function<QObject*(QWidget*)> MakeList() {
    return [](QWidget* parent) {
        auto* list = new ListBox(parent);
        for (const char* item : {"a", "b"}) list->AddItem(item);
        return list;
    };
}

const QMetaType::Type kBool = QMetaType::Bool;
const QMetaType::Type kInt = QMetaType::Int;
const QMetaType::Type kDouble = QMetaType::Double;
// std::string is no built-in Qt type, so its id is given out at run time and has to be cast to the
// enum that the built-in types use.
const auto kText = static_cast<QMetaType::Type>(QMetaType::fromType<std::string>().id());

const std::vector<PropertyCase>& Cases() {
    // Built on the first call, by which time the type constants above have their values.
    static const std::vector<PropertyCase> cases = {
        {"TextBox", Make<TextBox>(), "Text", Text("9600,N,8,1"), kText},
        {"TextBox", Make<TextBox>(), "Enabled", false, kBool},
        {"TextBox", Make<TextBox>(), "Visible", false, kBool},
        {"TextBox", Make<TextBox>(), "Tag", Text("Comm1Init"), kText},
        {"TextBox", Make<TextBox>(), "MaxLength", 12, kInt},
        {"TextBox", Make<TextBox>(), "Locked", true, kBool},
        {"Label", Make<Label>(), "Caption", Text("DSP Load:"), kText},
        {"Label", Make<Label>(), "Visible", false, kBool},
        {"CommandButton", Make<CommandButton>(), "Caption", Text("&Ok"), kText},
        {"CommandButton", Make<CommandButton>(), "Enabled", false, kBool},
        {"CheckBox", Make<CheckBox>(), "Value", 1, kInt},
        {"CheckBox", Make<CheckBox>(), "Caption", Text("Use Modem"), kText},
        {"OptionButton", Make<OptionButton>(), "Value", true, kBool},
        {"ComboBox", MakeCombo(vbComboDropdownList), "ListIndex", 2, kInt},
        {"ComboBox", MakeCombo(vbComboDropdownList), "Text", Text("Odd"), kText},
        {"ComboBox", MakeCombo(vbComboDropdown), "Text", Text("AT&F"), kText},
        {"ComboBox", MakeCombo(vbComboDropdown), "Enabled", false, kBool},
        {"ListBox", MakeList(), "ListIndex", 1, kInt},
        {"Frame", Make<Frame>(), "Caption", Text("&Flow Control"), kText},
        {"PictureBox", Make<PictureBox>(), "Visible", false, kBool},
        {"PictureBox", Make<PictureBox>(), "Width", 2500.0, kDouble},
        {"HScrollBar", Make<HScrollBar>(), "Value", 30000, kInt},
        {"VScrollBar", Make<VScrollBar>(), "Max", 70000, kInt},
        {"FlatScrollBar", Make<FlatScrollBar>(), "LargeChange", 900, kInt},
        {"FlatScrollBar", Make<FlatScrollBar>(), "SmallChange", 100, kInt},
        {"FlatScrollBar", Make<FlatScrollBar>(), "Min", 10, kInt},
        {"TabStrip", Make<TabStrip>(), "Tag", Text("Tabs"), kText},
        {"Form", [](QWidget*) { return new Form; }, "Caption", Text("Comm #3 Settings"), kText},
        {"Form", [](QWidget*) { return new Form; }, "WindowState", 2, kInt},
    };
    return cases;
}

} // namespace

TEST(PropertiesByName, EveryBoundPropertyReadsBackWhatWasWritten) {
    mwtest::FormHolder form;
    for (const auto& c : Cases()) {
        SCOPED_TRACE(std::string(c.Control) + "." + c.Property);
        QObject* control = c.Make(form.get());
        const int index = control->metaObject()->indexOfProperty(c.Property);
        // This has to come before the write: setProperty on an undeclared name would add a dynamic
        // property that then reads back correctly. The index is also needed for the type check
        // below.
        ASSERT_GE(index, 0);
        EXPECT_EQ(control->metaObject()->property(index).metaType().id(), c.Type);
        EXPECT_TRUE(control->setProperty(c.Property, c.Write));
        // An exact comparison. A Width of 2500 twips is 166.67 pixels, so a control that kept
        // whole pixels only would fail here.
        EXPECT_EQ(control->property(c.Property), c.Write);
        // The makers for Form ignore the parent, so the form under test has to be deleted here.
        // The other controls belong to the holder's form and go with it.
        if (control->parent() != form.get()) delete control;
    }
}

TEST(PropertiesByName, TextsAreThe8BitTextsAndConvertFromQString) {
    mwtest::FormHolder form;
    auto* box = new TextBox(form.get());
    EXPECT_TRUE(box->setProperty("Text", QString::fromUtf8("Caf\u00e9")));
    // The accented letter is two bytes in UTF-8 but the single byte E9 in the control's text,
    // which is four bytes long.
    EXPECT_EQ(box->Text(), "Caf\xE9");
    EXPECT_EQ(box->property("Text").toString(), QString::fromUtf8("Caf\u00e9"));
    auto* label = new Label(form.get());
    label->SetCaption("<b>not bold</b>");
    // With Qt's automatic format the tags would be taken as markup and disappear from the label.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "<b>not bold</b>");
}

TEST(PropertiesByName, ReadOnlyPropertiesRefuseWrites) {
    mwtest::FormHolder form;
    auto* combo = MakeCombo(vbComboDropdownList)(form.get());
    EXPECT_EQ(combo->property("ListCount"), 3);
    // The property is declared but has no setter, so setProperty returns false.
    EXPECT_FALSE(combo->setProperty("ListCount", 7));
    EXPECT_EQ(combo->property("Index"), -1);
    EXPECT_FALSE(combo->setProperty("Index", 1));
}
