#pragma once
// The editor of the TCP/IP phone book, a view of the application document, in two modes: edit ("ShowEdit":
// add, delete, change, mark for autoscan, save) and insert ("ShowInsert": pick a host and hand its host name
// and port to the TCP/IP settings dialog named by "DeviceChain"). "Console" opens the TCP/IP console of the
// host and port in the edit boxes in both modes; the column headers sort the list and show the arrow.
//
// The editor works on copies of the application's entries: "Save" puts them into the application's phone
// book in their order and writes the file; "Cancel" leaves memory and file as they were. A file that does not
// load is written from memory only when there is none yet (a first start); a damaged one is left alone and
// its reason shown.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/IDocument.h"
#include "framework/ViewForm.h"
#include "platform/runtime/Collection.h"

class CPhonebookEntry;

namespace platform {
class CommandButton;
class Frame;
class ImageList;
class Label;
class ListItem;
class ListView;
class TextBox;
} // namespace platform

class FPhonebook : public ViewForm {
    Q_OBJECT

public:
    using Entries = vb::Collection<std::shared_ptr<CPhonebookEntry>>;

    explicit FPhonebook(QWidget* parent = nullptr);
    ~FPhonebook() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void SetChildStyle() override {}

    bool InsertMode() const { return mInsertMode; }
    const Entries& EditedEntries() const { return mEntries; }
    std::int16_t SortOrderOf(int column) const { return mSortOrders[column - 1]; }

    void Form_Resize();

    platform::Frame* Frame2;
    platform::CommandButton* cmdCheckAll;
    platform::CommandButton* cmdUncheckAll;
    platform::Label* lblNote;
    platform::ListView* phonebookList;
    platform::ImageList* ColumnIconsList;
    platform::Frame* Frame1;
    platform::TextBox* textName;
    platform::TextBox* textHostname;
    platform::TextBox* textPort;
    platform::CommandButton* cmdAdd;
    platform::CommandButton* cmdDelete;
    platform::CommandButton* cmdConsole;
    platform::CommandButton* cmdOk;
    platform::CommandButton* cmdCancel;

private:
    void LoadEntries();
    void FillList();
    void EnableEditBoxes();
    void SelectRow(const std::shared_ptr<platform::ListItem>& row);
    void ShowEntry(const std::shared_ptr<platform::ListItem>& row);
    std::shared_ptr<CPhonebookEntry> EntryOf(const std::shared_ptr<platform::ListItem>& row) const;
    void SwitchMode(bool insert);
    void FocusName();
    void EditBox_Change(int column);
    void KeepSorted(int column);
    void phonebookList_ColumnClick(int index);
    void CheckAll(bool checked);
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOk_Click();
    // Whether every checked entry makes a TCP/IP address; the first that does not is shown with the reason.
    bool CheckedEntriesCanConnect();
    void cmdConsole_Click();
    void Form_KeyDown(int& keyCode, int shift);

    Entries mEntries;
    bool mInsertMode = false;
    DocumentRef mTarget;
    std::int16_t mSortOrders[3] = {1, 1, 1};
    bool mPainted = false;
    bool mFilling = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
