#pragma once
// The "Macros" tab of a six-model device: the 256 macros in one grid, a working copy of them in the page's
// records, and the operations on it (insert, delete, move, copy, paste, clear, store, execute).
//
// The records hold each command as stored (the device's bytes); the grid shows it readable or escaped, the
// edit box works on the escaped form and unescapes once when it commits, pasted lines are unescaped once when
// they are inserted, and storing writes the records as they are. So text that was never edited is never
// transformed, whatever backslashes it holds.
//
// A record without unstored edits follows its attributes: a download, a macro file or a reported change
// under the open page refills those records (once per turn of the event loop); a record with edits keeps
// them until it is stored.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/SubViewForm.h"
#include "pages/commands/DQ57xxCommandMenu.h"
#include "pages/commands/DQ57xxMacroCellEditor.h"
#include "platform/runtime/Event.h"

class IDQ57xx;
class KIRVButton;
class CAttribute;
namespace platform {
class CheckBox;
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace platform

class FDQ57xxMacros : public SubViewForm {
    Q_OBJECT

public:
    static constexpr int kMacroCount = 256;
    static constexpr int kCommandLimit = 255;

    struct MacroRecord {
        std::string Label;
        std::vector<std::string> Commands;
        bool Changed = false;
    };
    struct CellEditInfo {
        std::int16_t Col = 0;
        std::int16_t Row = 0;
        std::int16_t Macro = 0;
        std::int16_t Item = 0;
        platform::FlexGrid* Grid = nullptr;
        std::int16_t MaxLength = 0;
    };

    FDQ57xxMacros();
    ~FDQ57xxMacros() override;

    void Create(IView* parent, const std::string& subViewName, ISubView* implementer = nullptr) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Destroy() override;

    // The page's operations (the command menu calls them too).
    void LoadMacros();
    void SaveMacros();
    bool InsertCommand(std::int16_t macro, std::int16_t item, const std::string& command);
    void DeleteCommand(std::int16_t macro, std::int16_t item);
    void MoveCommandUp(std::int16_t macro, std::int16_t item);
    void MoveCommandDown(std::int16_t macro, std::int16_t item);
    void CopyCommands(std::int16_t macro, std::int16_t item);
    void PasteCommands(std::int16_t macro, std::int16_t item);
    void ClearMacro(std::int16_t macro);
    void ClearAllMacrosAndReload();
    void RunMacro(std::int16_t macro);
    std::int16_t CurrentMacro() const;
    std::int16_t CurrentItem() const;
    void MarkMacroChanged(std::int16_t macro);
    void FillGrid();
    void UpdateButtons();
    void BeginCellEdit(int keyCode, const CellEditInfo& cell, const std::string& text);
    std::string ReadableCommand(const std::string& command);

    // The right-button menu of the grid: shows it and carries the choice out.
    void ShowCommandMenu();
    // Shows the menu and resolves its special entries: "", an action's value or a command as stored.
    std::string BuildCommandMenu();

    const MacroRecord& Record(int macro) const { return mMacros.at(static_cast<std::size_t>(macro)); }
    bool Editing() const { return mCellEditor->IsOpen(); }
    const CellEditInfo& EditCell() const { return mEdit; }
    // The row on which a macro begins in the grid as filled last.
    int FirstRowOf(int macro) const { return mFirstRow.at(static_cast<std::size_t>(macro)); }
    // Rebuilds of the grid since the page was made (for measuring).
    long FillCount() const { return mFillCount; }

    platform::FlexGrid* MacroGridHeader;
    platform::FlexGrid* MacroGrid;
    platform::TextBox* txtEdit;
    platform::CommandButton* cmdInsert;
    platform::CommandButton* cmdDelete;
    platform::CommandButton* cmdRun;
    platform::CommandButton* cmdClearMacro;
    platform::CommandButton* cmdSave;
    platform::CommandButton* cmdUp;
    platform::CommandButton* cmdDown;
    platform::CheckBox* chkRawCommands;
    KIRVButton* GlobalMute;
    platform::TextBox* tbDummy;

private:
    IDQ57xx* Device() const;
    bool Online();
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(bool& cancel);
    void InitGrids();
    void FitCommandColumn();
    void FitNameColumn();
    void ApplyUserMode(std::int32_t mode);
    void InsertFromKeyboard();
    void CommitEdit();
    void StartEditAt(int keyCode);
    void MacroGrid_KeyDown(int& keyCode, int shift);
    void MacroGrid_MouseDown(int button, int shift, double x, double y);
    void MacroGrid_MouseUp(int button);
    void MacroGrid_MouseMove(double x, double y);
    void txtEdit_KeyDown(int& keyCode, int shift);
    void txtEdit_MouseDown(int button);
    void SetBusyPointer(bool busy);
    void FollowAttribute(const std::string& name);
    void RefillFollowed();
    bool AnyChanged() const;
    std::string CommandCellText(const std::string& command);

    std::array<MacroRecord, kMacroCount> mMacros;
    std::array<int, kMacroCount> mFirstRow{};
    CellEditInfo mEdit;
    std::unique_ptr<DQ57xxMacroCellEditor> mCellEditor;
    double mRestoreWidth = 0;
    double mRestoreHeight = 0;
    int mSavedPointer = 0;
    std::int32_t mUserMode = 2;
    bool mSaving = false;
    DQ57xxCommandMenuButton mMenuButton;
    bool mAsked = false;
    long mFillCount = 0;
    std::array<bool, kMacroCount> mFollow{};
    bool mRefillPosted = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    std::weak_ptr<IDocument> mDocument;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mStoreChanged;
};
