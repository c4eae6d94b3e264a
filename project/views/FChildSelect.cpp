/*
 * Fills a list with a document's children at each load and turns the selected row back into a
 * child on Select. A row carries the child's key and not the child itself, so the choice is looked
 * up again among the children the document has at that moment. The result is reset at each load
 * and set just before the dialog hides.
 */
#include "project/views/FChildSelect.h"

#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"

namespace {

platform::Label* ShapedLabel(QWidget* parent, const FChildSelectShape::Control& shape) {
    auto* label = new platform::Label(parent);
    label->SetName(shape.Name);
    label->SetCaption(shape.Caption);
    label->Move(shape.Place.Left, shape.Place.Top, shape.Place.Width, shape.Place.Height);
    return label;
}

} // namespace

FChildSelect::FChildSelect(const FChildSelectShape& shape, QWidget* parent)
    : platform::Form(parent), mLogsListingErrors(shape.LogsListingErrors),
      mStaysWithoutChoice(shape.StaysWithoutChoice) {
    SetName(shape.Name);
    SetCaption(shape.Caption);
    SetKeyPreview(true);
    mPrompt = ShapedLabel(this, shape.Prompt);
    Label1 = ShapedLabel(this, shape.Heading);
    mList = new platform::ListView(this);
    mList->SetName(shape.List.Name);
    mList->Move(shape.List.Place.Left, shape.List.Place.Top, shape.List.Place.Width, shape.List.Place.Height);
    // The first column shows the instance name and FillRow writes the rest, so the shape's column
    // order has to match FillRow.
    for (const auto& column : shape.Columns)
        mList->ColumnHeaders().Add(0, "", column.Heading, column.Width);
    cmdSelect = new platform::CommandButton(this);
    cmdSelect->SetName("cmdSelect");
    cmdSelect->SetCaption("Select");
    // As the default button, Select also answers Enter.
    cmdSelect->SetDefault(true);
    cmdSelect->Move(shape.Select.Left, shape.Select.Top, shape.Select.Width, shape.Select.Height);
    Move(Left(), Top(), shape.Width, shape.Height);

    // Listing waits for the load event: Lists and FillRow are pure virtual here and cannot be
    // called while this constructor runs.
    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
    cmdSelect->Click.Connect([this] { cmdSelect_Click(); });
}

void FChildSelect::Form_Load() {
    mChosen.reset();
    mList->ListItems().Clear();
    if (!mDocument) return;
    for (const auto& child : mDocument->Children()) {
        if (!Lists(child)) continue;
        try {
            auto row = mList->ListItems().Add(0, child->Key(), child->InstanceName());
            FillRow(*row, child);
        } catch (const vb::VBError& e) {
            // A child that cannot be listed cannot be chosen either.
            if (mLogsListingErrors) LogError(Name(), "Form_Load()", e.Number, e.Description);
        }
    }
    // The list opens on its first row, shown chosen and taken by Select: a row that only looked chosen (the
    // current row of a focused list) left Select doing nothing until it was clicked.
    if (mList->ListItems().Count() > 0) mList->SetSelectedItem(mList->ListItems()(1));
}

void FChildSelect::cmdSelect_Click() {
    auto selected = mList->SelectedItem();
    // With mStaysWithoutChoice set, a click without a row or document changes nothing; otherwise
    // the dialog hides with Chosen empty.
    if ((!selected || !mDocument) && mStaysWithoutChoice) return;
    mChosen.reset();
    // A key the document no longer holds is no choice.
    if (selected && mDocument) {
        for (const auto& child : mDocument->Children()) {
            // Lists is asked again, since a child may have stopped qualifying after the list was
            // filled.
            if (!child || child->Key() != selected->Key() || !Lists(child)) continue;
            mChosen = child;
            break;
        }
    }
    Hide();
}
