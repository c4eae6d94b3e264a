#pragma once
// Asks which child of a document a command acts on: a prompt, the list's heading above the list of the
// children by name, and "Select"; F1 opens the help's contents. Set the document before loading; after the
// modal show Chosen is the chosen child, or nothing when the dialog was closed without a choice. A dialog of
// this kind brings its texts and twips (the shape) and says which children it lists and what their rows show.

#include <memory>
#include <vector>

#include "platform/ui/Form.h"

class IDocument;

namespace platform {
class CommandButton;
class Label;
class ListItem;
class ListView;
} // namespace platform

struct FChildSelectShape {
    struct Rect {
        double Left, Top, Width, Height;
    };
    struct Control {
        const char* Name;
        const char* Caption;
        Rect Place;
    };
    struct Column {
        const char* Heading;
        double Width;
    };

    const char* Name;
    const char* Caption;
    Control Prompt;
    Control Heading;
    Control List; // its caption is left empty
    std::vector<Column> Columns;
    Rect Select;
    double Width, Height;
    // A child that cannot be listed is logged under the dialog's name, or passed over without a word.
    bool LogsListingErrors;
    // Select with no row selected keeps the dialog open, where the close box is the way out.
    bool StaysWithoutChoice;
};

class FChildSelect : public platform::Form {
    Q_OBJECT

public:
    void SetDocument(const std::shared_ptr<IDocument>& document) { mDocument = document; }
    std::shared_ptr<IDocument> Chosen() const { return mChosen; }

    platform::Label* Label1; // the list's heading
    platform::CommandButton* cmdSelect;

protected:
    FChildSelect(const FChildSelectShape& shape, QWidget* parent);

    platform::Label* mPrompt;
    platform::ListView* mList;

private:
    virtual bool Lists(const std::shared_ptr<IDocument>& child) const = 0;
    // The row's text is the child's instance name; this fills the columns after the first.
    virtual void FillRow(platform::ListItem& row, const std::shared_ptr<IDocument>& child) const = 0;

    void Form_Load();
    void cmdSelect_Click();

    bool mLogsListingErrors;
    bool mStaysWithoutChoice;
    std::shared_ptr<IDocument> mDocument;
    std::shared_ptr<IDocument> mChosen;
};
