// Controls bound to attributes: changes into the controls, the user's edits back on validation, conversion
// to the property's type, and bindings that are taken out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "controls/KIRVCheckBox.h"
#include "framework/BindingCollection.h"
#include "framework/CAttribute.h"
#include "framework/CDataBinding.h"
#include "framework/CDataSource.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/HScrollBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

namespace {

class DataBinding : public ::testing::Test {
protected:
    void SetUp() override {
        source = std::make_shared<CDataSource>();
        source->AddAttribute("Name", std::string("Lobby"), 0, "", 0);
        source->AddAttribute("Online", false, 0, "", 0);
        source->AddAttribute("Gain", vb::Long(0), 0, "", 0);
        bindings = MakeBindingCollection(source);
        form = new platform::Form();
        form->Move(0, 0, 6000, 4000);
    }
    void TearDown() override {
        bindings->Destroy();
        delete form.data();
    }
    void ShowActive() {
        form->Show();
        QApplication::processEvents();
    }
    platform::TextBox* NewTextBox(double top) {
        auto* box = new platform::TextBox(form);
        box->Move(0, top, 2000, 300);
        return box;
    }
    vb::Variant Attribute(const char* name) const { return source->GetValue(name); }

    std::shared_ptr<CDataSource> source;
    std::shared_ptr<BindingCollection> bindings;
    QPointer<platform::Form> form;
};

TEST_F(DataBinding, ATextBoxFollowsItsAttributeAndWritesBackOnValidateAndWhenTheFocusLeaves) {
    auto* name = NewTextBox(0);
    auto* other = NewTextBox(400);
    bindings->Add(name, "Text", "Name", "", "", "Value");
    EXPECT_EQ(name->Text(), "Lobby");

    source->SetValue("Name", std::string("Hall"));
    EXPECT_EQ(name->Text(), "Hall");
    source->SetDeviceValue("Name", std::string("Stage"));
    EXPECT_EQ(name->Text(), "Stage");

    ShowActive();
    name->SetFocus();
    QTest::keyClick(&name->Editor(), Qt::Key_End);
    QTest::keyClicks(&name->Editor(), "X");
    EXPECT_EQ(vb::CStr(Attribute("Name")), "Stage");  // typing alone changes nothing yet
    EXPECT_TRUE(form->ValidateControls());
    EXPECT_EQ(vb::CStr(Attribute("Name")), "StageX");

    QTest::keyClicks(&name->Editor(), "Y");
    QTest::keyClick(&name->Editor(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &other->Editor());
    EXPECT_EQ(vb::CStr(Attribute("Name")), "StageXY");
}

TEST_F(DataBinding, ABooleanCheckBoxConvertsBothWays) {
    auto* check = new KIRVCheckBox(form);
    check->InitProperties();
    int changes = 0;
    check->Change.Connect([&] { ++changes; });
    bindings->Add(check, "Value", "Online", "", "", "Value");
    EXPECT_FALSE(check->Value());

    source->SetValue("Online", std::string("True"));
    EXPECT_TRUE(check->Value());
    EXPECT_EQ(changes, 1);
    source->SetValue("Online", vb::Long(5));  // still true: nothing written, no change event
    EXPECT_EQ(changes, 1);
    source->SetValue("Online", vb::Long(0));
    EXPECT_FALSE(check->Value());

    ShowActive();
    check->check()->setFocus();
    QTest::mouseClick(check->check(), Qt::LeftButton);
    ASSERT_TRUE(check->Value());
    EXPECT_TRUE(form->ValidateControls());
    EXPECT_EQ(Attribute("Online").Type(), vb::VarType::Boolean);
    EXPECT_TRUE(vb::CBool(Attribute("Online")));
}

// The value arrives as the property's own type; what the conversion or the control refuses leaves the
// control as it was.
TEST_F(DataBinding, WritesConvertToThePropertysType) {
    auto* label = new platform::Label(form);
    auto* bar = new platform::HScrollBar(form);
    auto* option = new platform::OptionButton(form);
    struct Case {
        QObject* control;
        const char* property;
        vb::Variant value;
        QVariant expected;
    };
    const std::vector<Case> cases{
        {label, "Caption", vb::Long(5), QVariant::fromValue(std::string("5"))},
        {label, "Caption", 1.5, QVariant::fromValue(std::string("1.5"))},
        {label, "Caption", true, QVariant::fromValue(std::string("True"))},
        {bar, "Value", std::string("12"), 12},
        {bar, "Value", 2.5, 2},                          // rounded half to even
        {bar, "Value", std::string("many"), 2},          // no number: ignored
        {bar, "Value", true, 2},                         // True is -1, outside the bar's range: refused
        {option, "Value", std::string("True"), true},
        {option, "Value", vb::Long(0), false},
        {option, "Value", vb::Long(-1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " <- " + vb::CStr(c.value));
        CDataBinding binding;
        binding.Create(c.control, c.property, "Any", nullptr, "Value");
        binding.SetControlValue(c.value);
        EXPECT_EQ(c.control->property(c.property), c.expected);
    }
}

TEST_F(DataBinding, OnlyValueBindingsFollowChangesAndEmptyMemberBindingsStillWriteBack) {
    auto* followed = NewTextBox(0);
    auto* once = NewTextBox(400);
    auto* wrongCase = NewTextBox(800);
    bindings->Add(followed, "Text", "Name", "", "", "Value");
    bindings->Add(once, "Text", "Name");
    bindings->Add(wrongCase, "Text", "name", "", "", "Value");
    EXPECT_EQ(once->Text(), "Lobby");
    EXPECT_EQ(wrongCase->Text(), "Lobby");  // found without regard to case

    source->SetValue("Name", std::string("Hall"));
    EXPECT_EQ(followed->Text(), "Hall");
    EXPECT_EQ(once->Text(), "Lobby");
    EXPECT_EQ(wrongCase->Text(), "Lobby");  // changes reach the attribute's own spelling only

    ShowActive();
    once->SetFocus();
    EXPECT_TRUE(form->ValidateControls());
    EXPECT_EQ(vb::CStr(Attribute("Name")), "Lobby");
    EXPECT_EQ(followed->Text(), "Lobby");
}

TEST_F(DataBinding, BindingsOfOtherMembersFollowTheirParameterAndNeverWriteBack) {
    source->GetAttribute("Name")->SetDescription("Room name");
    auto* description = new platform::Label(form);
    auto* different = new platform::OptionButton(form);
    auto* described = NewTextBox(400);
    bindings->Add(description, "Caption", "Name", "", "", "Description");
    bindings->Add(different, "Value", "Name", "", "", "CompareDifferent");
    bindings->Add(described, "Text", "Name", "", "", "Description");
    EXPECT_EQ(description->Caption(), "Room name");
    EXPECT_FALSE(different->Value());

    source->SetCompareValue("Name", std::string("Hall"));
    EXPECT_TRUE(different->Value());
    source->SetCompareValue("Name", std::string("Lobby"));
    EXPECT_FALSE(different->Value());

    ShowActive();
    described->SetFocus();
    QTest::keyClicks(&described->Editor(), "!");
    EXPECT_TRUE(form->ValidateControls());
    EXPECT_EQ(vb::CStr(Attribute("Name")), "Lobby");
}

TEST_F(DataBinding, RemovingABindingStopsBothDirections) {
    auto* keyed = NewTextBox(0);
    auto* other = NewTextBox(400);
    bindings->Add(keyed, "Text", "Name", "", "NameKey", "Value");
    bindings->Add(other, "Text", "Gain", "", "", "Value");
    bindings->Remove("namekey");  // keys ignore case
    bindings->Remove("NoSuchKey");
    bindings->Remove(99);
    EXPECT_EQ(bindings->Count(), 1);

    source->SetValue("Name", std::string("Hall"));
    EXPECT_EQ(keyed->Text(), "Lobby");
    ShowActive();
    keyed->SetFocus();
    QTest::keyClicks(&keyed->Editor(), "X");
    EXPECT_TRUE(form->ValidateControls());
    EXPECT_EQ(vb::CStr(Attribute("Name")), "Hall");

    // The same key can be used again for the next attribute.
    bindings->Add(keyed, "Text", "Gain", "", "NameKey", "Value");
    EXPECT_EQ(keyed->Text(), "0");
}

TEST_F(DataBinding, RemoveControlTakesEveryMatchingBindingOfThatControlOnly) {
    auto* first = NewTextBox(0);
    auto* second = NewTextBox(400);
    bindings->Add(first, "Text", "Name", "", "", "Value");
    bindings->Add(first, "Enabled", "Online", "", "", "Value");
    bindings->Add(second, "Text", "Name", "", "", "Value");
    bindings->Add(first, "Tag", "Name", "", "", "Value");

    bindings->RemoveControl(first, "Enabled");
    EXPECT_EQ(bindings->Count(), 3);
    bindings->RemoveControl(first);
    ASSERT_EQ(bindings->Count(), 1);
    EXPECT_EQ(bindings->Item(1)->Control(), second);

    source->SetValue("Name", std::string("Hall"));
    EXPECT_EQ(first->Text(), "Lobby");
    EXPECT_EQ(second->Text(), "Hall");

    bindings->Clear();
    bindings->Clear();
    EXPECT_EQ(bindings->Count(), 0);
}

// Only edit fields, picture boxes and custom controls validate; the other standard controls only show.
TEST_F(DataBinding, StandardControlsOtherThanEditFieldsNeverWriteBack) {
    auto* check = new platform::CheckBox(form);
    bindings->Add(check, "Value", "Gain", "", "", "Value");
    source->SetValue("Gain", vb::Long(1));
    EXPECT_EQ(check->Value(), platform::vbChecked);

    ShowActive();
    check->setFocus();
    QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_EQ(check->Value(), platform::vbUnchecked);
    EXPECT_TRUE(form->ValidateControls());
    EXPECT_EQ(vb::CLng(Attribute("Gain")), 1);

    const std::vector<std::pair<QObject*, bool>> validates{
        {check, false},
        {new platform::Label(form), false},
        {new platform::CommandButton(form), false},
        {new platform::OptionButton(form), false},
        {new platform::HScrollBar(form), false},
        {new platform::TextBox(form), true},
        {new platform::ComboBox(form), true},
        {new platform::PictureBox(form), true},
        {new KIRVCheckBox(form), true},
    };
    for (const auto& [control, expected] : validates) {
        auto binding = bindings->Add(control, "Tag", "Name");
        EXPECT_EQ(binding->Validates(), expected) << control->metaObject()->className();
    }
}

TEST_F(DataBinding, UnknownNamesAndGoneControlsAreHarmless) {
    auto* late = NewTextBox(0);
    late->SetText("design");
    bindings->Add(late, "Text", "Later", "", "", "Value");
    bindings->Add(late, "NoSuchProperty", "Name", "", "", "Value");
    bindings->Add(late, "Text", "Name", "", "", "NoSuchMember");
    EXPECT_EQ(late->Text(), "design");
    EXPECT_TRUE(late->dynamicPropertyNames().isEmpty());

    source->AddAttribute("Later", std::string(""), 0, "", 0);
    source->SetValue("Later", std::string("arrived"));
    EXPECT_EQ(late->Text(), "arrived");

    auto* doomed = NewTextBox(400);
    bindings->Add(doomed, "Text", "Name", "", "", "Value");
    delete doomed;
    EXPECT_NO_THROW(source->SetValue("Name", std::string("Hall")));
}

TEST_F(DataBinding, ADuplicateKeyRaisesAfterTheBindingWasMade) {
    auto* box = NewTextBox(0);
    bindings->Add(box, "Text", "Name", "", "Key", "Value");
    try {
        bindings->Add(box, "Text", "Gain", "", "key", "Value");
        FAIL() << "no error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errDuplicateKey);
    }
    EXPECT_EQ(bindings->Count(), 1);
}

TEST_F(DataBinding, WithoutDataSourceNothingIsReadOrWritten) {
    auto loose = MakeBindingCollection(nullptr);
    auto* box = NewTextBox(0);
    box->SetText("design");
    auto binding = loose->Add(box, "Text", "Name", "", "", "Value");
    EXPECT_EQ(box->Text(), "design");
    EXPECT_NO_THROW(loose->ValidateBinding(*binding, std::string("x")));
    EXPECT_EQ(vb::CStr(Attribute("Name")), "Lobby");
}

} // namespace
