#pragma once
// Select Inputs and Select Outputs driven as the user drives them: types chosen by clicks in the two lists,
// names and quantities typed, Add clicked, nodes clicked.

#include "WizardDialogFixture.h"

#include <QLineEdit>
#include <optional>

#include "platform/ui/TextBox.h"
#include "platform/ui/TreeLabelEditor.h"

namespace mwtest {

enum class Page { Inputs, Outputs };

class SignalPagesTest : public WizardDialogTest {
public:
    // Replaces the text of a box as the user does: everything selected, then typed over.
    static void TypeInto(platform::TextBox& box, const std::string& text) {
        auto& editor = static_cast<QLineEdit&>(box.Editor());
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
        if (text.empty())
            QTest::keyClick(&editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(&editor, QString::fromStdString(text));
        Settle();
    }

    // Shows the page (unless it is shown: a walk gets there by Next) and chooses the category and type by
    // clicks.
    void ChooseType(Page page, const std::string& category, const std::string& type) {
        FProjectWizard& d = Dialog();
        const bool inputs = page == Page::Inputs;
        const std::int16_t tab = inputs ? FProjectWizard::TabInputs : FProjectWizard::TabOutputs;
        if (d.CurrentTab() != tab) d.GoToPage(tab);
        ClickListEntry(inputs ? *d.lbInputsGeneral : *d.lbOutputsGeneral, category);
        ClickListEntry(inputs ? *d.lbInputsSpecific : *d.lbOutputsSpecific, type);
    }

    // Adds signals of a type under a typed name (none: the type's proposal) in a quantity.
    void AddByPage(Page page, const std::string& category, const std::string& type,
                   const std::optional<std::string>& name, int quantity = 1) {
        FProjectWizard& d = Dialog();
        const bool inputs = page == Page::Inputs;
        ChooseType(page, category, type);
        if (name) TypeInto(inputs ? *d.txInputLabel : *d.txOutputLabel, *name);
        if (quantity != 1) TypeInto(inputs ? *d.txNumInputs : *d.txNumOutputs, std::to_string(quantity));
        Click(inputs ? d.bnAddInput : d.bnAddOutput);
    }

    // The small design of the walks: 4 table microphones, a stereo program, a telephone, two amplifiers.
    void AddSmallDesignByPage() {
        AddByPage(Page::Inputs, "Microphone", "Table", "Table", 4);
        AddByPage(Page::Inputs, "Program Audio", "Stereo", std::nullopt);
        AddByPage(Page::Inputs, "Telephone", "Analog", std::nullopt);
        AddByPage(Page::Outputs, "Audio Amplifier Channel", "External, Mono", std::nullopt, 2);
    }

    std::shared_ptr<CInputSpec> InputNamed(const std::string& name) {
        for (const auto& input : Model().UserInputList.Items())
            if (input->Name == name) return input;
        return nullptr;
    }
    std::shared_ptr<COutputSpec> OutputNamed(const std::string& name) {
        for (const auto& output : Model().UserOutputList.Items())
            if (output->Name == name) return output;
        return nullptr;
    }

    // Selects a node by a click on it.
    void ClickNode(platform::TreeView& tree, const std::string& text) {
        PressOnNode(tree, text);
        ReleaseOnNode(tree, text);
    }

    // Opens the label edit of a node by a click on it and F2, as the tree offers it.
    platform::TreeLabelEditor* EditWithF2(platform::TreeView& tree, const std::string& text) {
        ClickNode(tree, text);
        Key(tree, Qt::Key_F2);
        return tree.LabelEditor();
    }
    static void TypeAndEnter(platform::TreeLabelEditor& editor, const std::string& text) {
        if (text.empty())
            QTest::keyClick(&editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(&editor, QString::fromStdString(text));
        Key(editor, Qt::Key_Return);
    }
};

} // namespace mwtest
