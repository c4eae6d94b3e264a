// The rows of the signal-path pages whose order or reach matters: the copies write each target's settings in
// the order given, the line copy leaves the telephone input, an AGC link copies only its own pair, a model
// without microphones asks for no gate reports, and a user-mode change lays out the scroll area again.

#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

#include "PageFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CViewTemplate.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/PictureBox.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"
#include "controls/KIRVButton.h"

namespace mwtest {
namespace {

using Keys = std::vector<std::string>;

// The names of the attributes that changed while it lives, in order.
class ChangeRecorder {
public:
    explicit ChangeRecorder(IAttributeStore& store)
        : mWatch(store.Store()->UpdateFinished,
                 [this](const std::string& name, const vb::Variant&, const CDataSource::AttributeRef&) {
                     changed.push_back(name);
                 }) {}
    Keys changed;

private:
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped mWatch;
};

// A value unlike the given one that the setting still takes: the other state of a switch, the neighbour of a
// number.
vb::Variant OtherThan(const vb::Variant& value) {
    if (value.IsBoolean()) return vb::Variant(!vb::CBool(value));
    const double number = vb::CDbl(value);
    return vb::Variant(number >= 1 ? number - 1 : number + 1);
}

class SignalPathRowsTest : public PageFixture {
protected:
    FDQ57xxMicLine* OpenMicLine(const std::string& className, devsim::Model model, const std::string& address,
                                const std::string& node) {
        doc = AddDevice(className, model, address);
        page = ClickNode(node);
        if (!page) return nullptr;
        Run();
        bridge->TakeSent();
        page->Show("Mic/Line Inputs");
        QApplication::processEvents();
        return dynamic_cast<FDQ57xxMicLine*>(page->View());
    }
    vb::Variant Value(const std::string& key) { return Store(doc).GetValue(key); }

    DocumentRef doc;
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(SignalPathRowsTest, TheMicrophoneCopyWritesFourteenSettingsOfEachTargetInOrder) {
    FDQ57xxMicLine* p = OpenMicLine("CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790:03");
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(false));
    const Keys suffixes = {"Mic", "Gain", "Phantom", "Mute", "Noise", "NoiseLevel", "AEC",
                           "RefAssign", "AECMode", "AGC", "AGCMax", "AGCMin", "AGCRate", "Fader"};
    // Input 1 unlike every target in every setting, so that each write is a change the store reports.
    for (const auto& suffix : suffixes) {
        const vb::Variant target = Value("Input2" + suffix);
        for (int t = 3; t <= 8; ++t)
            ASSERT_TRUE(vb::VarEquals(Value("Input" + std::to_string(t) + suffix), target)) << suffix;
        Store(doc).SetControlValue("Input1" + suffix, OtherThan(target));
    }
    const std::string name5 = vb::CStr(Value("Input5Label"));
    ChangeRecorder recorder(Store(doc));
    QTest::mouseClick(p->MicCopySettings, Qt::LeftButton);
    Keys expected;
    for (int t = 2; t <= 8; ++t)
        for (const auto& suffix : suffixes) expected.push_back("Input" + std::to_string(t) + suffix);
    EXPECT_EQ(recorder.changed, expected);
    EXPECT_EQ(vb::CStr(Value("Input5Label")), name5);
}

TEST_F(SignalPathRowsTest, TheLineCopyGoesToTheOtherLineInputsInOrderAndLeavesTheTelephoneInput) {
    FDQ57xxMicLine* p = OpenMicLine("CDQ5746", devsim::Model::DQ5746, "B03", "DQ5746:03");
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(false));
    const Keys suffixes = {"Gain", "Mute", "LAGC", "LAGCMax", "LAGCMin", "LAGCRate", "Fader"};
    for (const auto& suffix : suffixes) Store(doc).SetControlValue("InputA" + suffix, OtherThan(Value("InputB" + suffix)));
    const std::string telephoneGain = vb::CStr(Value("InputTGain"));
    ChangeRecorder recorder(Store(doc));
    QTest::mouseClick(p->LineCopySettings, Qt::LeftButton);
    Keys expected;
    for (const char* t : {"B", "C", "D"})
        for (const auto& suffix : suffixes) expected.push_back(std::string("Input") + t + suffix);
    EXPECT_EQ(recorder.changed, expected);
    EXPECT_EQ(vb::CStr(Value("InputTGain")), telephoneGain);
}

TEST_F(SignalPathRowsTest, AnOfflineLinkCopiesItsFirstInputsAgcInOrderAndTouchesNoOtherPair) {
    FDQ57xxMicLine* p = OpenMicLine("CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790:03");
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(false));
    for (const char* suffix : {"LAGC", "LAGCMax", "LAGCMin", "LAGCRate"}) {
        Store(doc).SetControlValue(std::string("InputA") + suffix, OtherThan(Value(std::string("InputB") + suffix)));
        Store(doc).SetControlValue(std::string("InputC") + suffix, OtherThan(Value(std::string("InputD") + suffix)));
    }
    {
        ChangeRecorder recorder(Store(doc));
        QTest::mouseClick(p->LinkAGCAB, Qt::LeftButton);
        EXPECT_EQ(recorder.changed,
                  (Keys{"LinkABLAGC", "InputBLAGC", "InputBLAGCMax", "InputBLAGCMin", "InputBLAGCRate"}));
    }
    // C and D linked: A and B stay as they are.
    ChangeRecorder recorder(Store(doc));
    QTest::mouseClick(p->LinkAGCCD, Qt::LeftButton);
    EXPECT_EQ(recorder.changed,
              (Keys{"LinkCDLAGC", "InputDLAGC", "InputDLAGCMax", "InputDLAGCMin", "InputDLAGCRate"}));
}

TEST_F(SignalPathRowsTest, AUserModeChangeLaysOutTheScrollAreaForThePagesNewSize) {
    FDQ57xxMicLine* p = OpenMicLine("CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790:03");
    ASSERT_TRUE(p);
    for (const int mode : {0, 1, 0, 2}) {
        app->SetUserMode(mode);
        QApplication::processEvents();
        SCOPED_TRACE(mode);
        EXPECT_EQ(page->pbViewContainer->Width(), p->Width());
        EXPECT_EQ(page->pbViewContainer->Height(), p->Height());
    }
}

// A model without microphone inputs, on the test document with its model's table.
class SmallModelRowsTest : public PageFixture {};

TEST_F(SmallModelRowsTest, LevelsOnAModelWithoutMicrophonesAsksForNoGateReports) {
    const DQ57xxModel model = DQ57xxModel::DQ5705;
    const std::string className = std::string("C") + DQ57xxModelName(model);
    // The program registers the model's templates now; they are added here only where it has not.
    if (!factory->DocumentTemplates().Contains(className)) {
        factory->AddDocumentTemplate(DQ57xxModelName(model), className);
        factory->AddViewTemplate("FDQ57xxPropertyPage", DQ57xxModelName(model), className, false)->SetDefaultView(true);
    }
    auto test = std::make_shared<TestModelDocument>(FixtureOf(model), TestModelDocument::ModelSettingsTable);
    test->Create(className + " doc", factory->DocumentTemplates().Item(className), chain, factory);
    DocumentRef doc = test;
    auto* page = dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
    ASSERT_TRUE(page);
    page->Show("Mic/Line Inputs");
    QApplication::processEvents();
    auto* p = dynamic_cast<FDQ57xxMicLine*>(page->View());
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(true));
    ChangeRecorder recorder(Store(doc));
    QTest::mouseClick(p->Levels->cmdButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(recorder.changed, Keys{"Levels"}) << "\"Gates\" stays: no gate to report";
}

} // namespace
} // namespace mwtest
