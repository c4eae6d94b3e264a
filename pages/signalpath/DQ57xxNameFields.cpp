#include "pages/signalpath/DQ57xxNameFields.h"

#include <algorithm>

#include "framework/SubViewForm.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/RichTextBox.h"

DQ57xxNameFields::DQ57xxNameFields(SubViewForm& page) : mPage(page) {}

std::string DQ57xxNameFields::Shown(const std::string& name) {
    std::string text;
    for (char c : name)
        if (c != '\r' && c != '\n') text += c;
    if (text.size() > static_cast<std::size_t>(kNameLength)) text.resize(kNameLength);
    return text;
}

void DQ57xxNameFields::SelectAll(platform::RichTextBox* box) {
    box->SetSelStart(0);
    box->SetSelLength(box->Length());
}

void DQ57xxNameFields::Colour(platform::RichTextBox* box) {
    SelectAll(box);
    box->SetSelColor(kNameColour);
    // A field without the focus shows no selection; the focus selects the whole text again.
    box->SetSelStart(0);
}

void DQ57xxNameFields::Prepare(platform::RichTextBox* box) {
    box->SetMaxLength(kNameLength);
    box->SetBackColor(0);
    box->SetSelColor(kNameColour);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A name wider than its field shows narrower, smaller, or at last cut short with its tool tip; a page
    // may fit the names of a row together instead.
    box->SetFitsTextToBox(true);
    box->Change.Connect([this, box] { Clean(box); });
    box->GotFocus.Connect([box] { SelectAll(box); });
    box->DblClick.Connect([box] { SelectAll(box); });
    box->KeyDown.Connect([this, box](int& keyCode, int) {
        if (keyCode != 13) return;
        Commit();
        SelectAll(box);
    });
    box->KeyPress.Connect([this](int& ascii) {
        if (ascii != 13) return;
        ascii = 0;
        Commit();
    });
    box->LostFocus.Connect([this] { Commit(); });
    // Before the binding writes the text back: an unchanged field hands over the attribute's whole value,
    // which the data source then ignores as equal.
    box->Validate.Connect([this, box](bool&) {
        const std::string key = box->Tag();
        if (key.empty()) return;
        const vb::Variant value = mPage.GetValue(key);
        if (!value.IsString()) return;
        const std::string whole = vb::CStr(value);
        if (whole == box->Text() || Shown(whole) != box->Text()) return;
        mCleaning = true;
        box->SetText(whole);
        mCleaning = false;
    });
}

void DQ57xxNameFields::Bound(platform::RichTextBox* box) {
    mBound[box] = vb::Event<bool&>::Scoped(box->Validate, [this, box](bool&) {
        if (Shown(box->Text()) != box->Text()) Clean(box);
    });
}

// The Enter key reaches KeyDown and KeyPress; both commit, but only the first validation can write.
void DQ57xxNameFields::Commit() { mPage.ValidateControls(); }

void DQ57xxNameFields::Clean(platform::RichTextBox* box) {
    if (mCleaning) return;
    mCleaning = true;
    const int caret = box->SelStart();
    const std::string text = Shown(box->Text());
    if (text != box->Text() || box->SelColor() != kNameColour) {
        box->SetSelColor(kNameColour);
        box->SetText(text);
        // SetText paints black; the whole name takes the name colour.
        box->SetSelStart(0);
        box->SetSelLength(box->Length());
        box->SetSelColor(kNameColour);
        box->SetSelStart(std::min(caret, box->Length()));
    }
    mCleaning = false;
}

void DQ57xxNameFields::PrepareMasked(platform::MaskEdBox* box) {
    auto selectAll = [box] {
        box->SetSelStart(0);
        box->SetSelLength(static_cast<int>(box->Text().size()));
    };
    box->GotFocus.Connect(selectAll);
    box->KeyDown.Connect([this, selectAll](int& keyCode, int) {
        if (keyCode != 13) return;
        Commit();
        selectAll();
    });
    box->KeyPress.Connect([this](int& ascii) {
        if (ascii != 13) return;
        ascii = 0;
        Commit();
    });
    box->LostFocus.Connect([this] { Commit(); });
    // A name longer than the box holds is cut where a binding wrote it.
    box->Change.Connect([this, box] {
        // A name set while the user is elsewhere shows from its start, not scrolled to its end.
        if (!box->hasFocus()) box->setCursorPosition(0);
        if (mCleaning || box->Text().size() <= static_cast<std::size_t>(kNameLength)) return;
        mCleaning = true;
        box->SetText(box->Text().substr(0, kNameLength));
        mCleaning = false;
    });
    box->Validate.Connect([this, box](bool&) {
        const std::string key = box->Tag();
        if (key.empty()) return;
        const vb::Variant value = mPage.GetValue(key);
        if (!value.IsString()) return;
        const std::string whole = vb::CStr(value);
        if (whole == box->Text() || whole.substr(0, kNameLength) != box->Text()) return;
        mCleaning = true;
        box->SetText(whole);
        mCleaning = false;
    });
}

void DQ57xxNameFields::BoundMasked(platform::MaskEdBox* box) {
    box->Validate.Connect([box](bool&) {
        if (box->Text().size() > static_cast<std::size_t>(kNameLength)) box->SetText(box->Text().substr(0, kNameLength));
    });
}
