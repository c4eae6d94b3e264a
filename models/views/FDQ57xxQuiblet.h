#pragma once
// The IR-remote macro editor: a picture of the remote with a hot spot per key on the left, and on the right
// one block of rows per device of the chain showing the selected key's macro (name and commands). The window
// edits a copy of the macros and writes the changed entries back into its document, whose links take them to
// the device documents.
//
// Commands are kept as stored (the device's bytes); the grid shows them readable or escaped, the edit box works
// on the escaped form and unescapes once when it commits, and storing writes the copy as it is. Names are
// plain text. A reload from the chain keeps every entry that holds unstored edits.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ViewForm.h"
#include "pages/commands/DQ57xxCommandMenu.h"
#include "pages/commands/DQ57xxMacroCellEditor.h"

class IDQ57xx;
class QPaintEvent;
namespace platform {
class CheckBox;
class CommandButton;
class FlexGrid;
class Label;
class Line;
class PictureBox;
class VScrollBar;
class ShapeControl;
class TextBox;
} // namespace platform

class FDQ57xxQuiblet : public ViewForm {
    Q_OBJECT

public:
    static constexpr int kSlots = 16;
    static constexpr int kKeys = 76;
    static constexpr int kHotSpots = 65;
    static constexpr int kVisibleKeys = 58;
    // The most segments the selection line takes on its way round the other keys.
    static constexpr int kSelectionSegments = 5;
    static constexpr int kCommandLimit = 255;

    struct MacroEntry {
        std::string MacroLabel;
        std::vector<std::string> Commands;
        bool Changed = false;
    };
    struct EditState {
        std::int16_t Column = 0;
        std::int16_t Row = 0;
        std::int16_t Slot = 0;
        std::int16_t Key = 0;
        std::int16_t Item = 0;
        std::int16_t MaxLength = 0;
        std::string Text;
    };

    FDQ57xxQuiblet();
    ~FDQ57xxQuiblet() override;

    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    // Shown, it tells the main window its name for the title, as the bus automixer's view does: else the
    // title went on naming the view shown before.
    void Show(const std::string& index) override;

    // The copy and its rendering.
    void LoadMacros();
    void SaveMacros();
    void RefreshGrid();
    void InitGrids();
    void UpdateButtons();
    void MarkChanged(std::int16_t slot, std::int16_t key);
    void SelectKey(int hotSpot);
    void DrawSelectionLine(int hotSpot);
    // The corners of the selection line for a key, in pixels of the picture, from the key's right edge to
    // the picture's right edge level with the "Macro:" label.
    struct LinePoint {
        double X, Y;
    };
    std::vector<LinePoint> SelectionRoute(int hotSpot) const;

    // The editing operations.
    bool AddCommand(std::int16_t slot, std::int16_t key, std::int16_t item, const std::string& command);
    void DeleteCommand(std::int16_t slot, std::int16_t key, std::int16_t item);
    void ClearMacro(std::int16_t slot, std::int16_t key, bool refresh);
    void ClearAllMacros(std::int16_t slot);
    void MoveCommandUp(std::int16_t slot, std::int16_t key, std::int16_t item);
    void MoveCommandDown(std::int16_t slot, std::int16_t key, std::int16_t item);
    void CopyCommands(std::int16_t slot, std::int16_t key, std::int16_t item);
    void PasteCommands(std::int16_t slot, std::int16_t key, std::int16_t item);
    void RunMacro(std::int16_t slot, std::int16_t key);
    void StartCellEdit(int keyCharacter, const EditState& state, const std::string& text);
    void RestoreDefaults();
    // The right-button menu: shows it and carries the choice out for the current row's device.
    void ShowCommandMenu();
    // Shows the menu and resolves its special entries: "", an action's value or a command as stored.
    std::string BuildCommandMenu();

    std::int16_t SelectedKey() const { return mSelectedKey; }
    std::int16_t RowDevice() const;
    std::int16_t RowItem() const;
    const MacroEntry& Entry(int slot, int key) const {
        return mMacros.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(key));
    }
    bool Editing() const { return mCellEditor->IsOpen(); }
    // The device document of a slot in use, or none.
    std::shared_ptr<IDocument> SlotDocument(int slot) const;

    // The remote's picture scrolls in its window when the window is lower than the picture.
    platform::PictureBox* pbRemoteWindow;
    platform::VScrollBar* sbRemote;
    platform::PictureBox* pbRemote;
    std::vector<platform::ShapeControl*> FXShape1;
    std::vector<platform::Line*> SelectionLine;
    platform::Label* lbMacro;
    platform::Label* lbMacroNumber;
    platform::CommandButton* bnDefault;
    platform::CommandButton* cmdInsert;
    platform::CommandButton* cmdDelete;
    platform::CommandButton* cmdClearMacro;
    platform::CommandButton* cmdSave;
    platform::CommandButton* cmdRun;
    platform::CommandButton* cmdUp;
    platform::CommandButton* cmdDown;
    platform::FlexGrid* MacroGridHeader;
    platform::FlexGrid* MacroGrid;
    platform::CheckBox* chkRawCommands;
    platform::TextBox* txtEdit;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void FitRemoteWindow();
    void Form_QueryUnload();
    void SetCaptionFromDocument();
    bool SlotEnabled(int slot);
    IDQ57xx* SlotDevice(int slot) const;
    std::string SlotName(int slot) const;
    std::string CommandCellText(int slot, const std::string& command);
    void ReloadEntry(int slot, int key);
    void InsertFromButton();
    void StartEditAt(int keyCharacter);
    void CommitEdit();
    void MacroGrid_KeyDown(int& keyCode, int shift);
    bool OverDataRow(double y) const;
    void MacroGrid_MouseDown(int button, double y);
    void MacroGrid_MouseUp(int button, double y);
    void MacroGrid_MouseMove(double x, double y);
    void txtEdit_KeyDown(int& keyCode, int shift);
    bool AnyChanged() const;

    std::array<std::array<MacroEntry, kKeys>, kSlots + 1> mMacros;
    // The device key each slot's entries were loaded for: a slot taken by another device drops its copy.
    std::array<std::string, kSlots> mLoadedKey;
    std::int16_t mSelectedKey = 0;
    bool mPainted = false;
    EditState mEdit;
    std::unique_ptr<DQ57xxMacroCellEditor> mCellEditor;
    DQ57xxCommandMenuButton mMenuButton;
    int mSavedPointer = 0;
};
