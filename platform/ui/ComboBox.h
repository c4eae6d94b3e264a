#pragma once
// A combo box: a drop-down combo (Style 0, an editable text with a list) or a drop-down list (Style 2, only
// the list's entries). Click is raised when the user picks an entry and whenever code changes ListIndex;
// Change when the user edits the text or code sets a different Text. Entries carry a 32-bit ItemData.
// Adding and removing entries raises neither event.

#include <QComboBox>
#include <cstdint>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/DrawnText.h"

namespace platform {

enum ComboBoxConstants : int { vbComboDropdown = 0, vbComboDropdownList = 2 };

class ComboBox : public QComboBox, public Control, public DrawsTexts {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Text READ Text WRITE SetText)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int NewIndex READ NewIndex)
    Q_PROPERTY(int Style READ Style)

public:
    explicit ComboBox(QWidget* parent = nullptr, int style = vbComboDropdown);

    int Style() const { return mStyle; }

    // Inserts at index (-1 appends); an index beyond ListCount raises 5. NewIndex is then the entry's index.
    void AddItem(const std::string& item, int index = -1);
    // An index outside the list raises 5. Removing the selected entry leaves none selected.
    void RemoveItem(int index);
    void Clear();

    int ListCount() const { return count(); }
    // Reading past the end gives ""; a negative index raises 381, as does writing outside the list.
    std::string List(int index) const;
    void SetList(int index, const std::string& item);
    // Outside the list raises 381.
    std::int32_t ItemData(int index) const;
    void SetItemData(int index, std::int32_t data);
    int NewIndex() const { return mNewIndex; }

    // -1 when no entry is selected; for a drop-down combo also once the user has edited the text.
    int ListIndex() const;
    // -1 to ListCount - 1, else 380. Raises Click when the index changes.
    void SetListIndex(int index);

    // The edited text of a drop-down combo, the selected entry of a drop-down list. A drop-down list takes
    // only the text of one of its entries, which selects it; any other text raises 383.
    std::string Text() const;
    void SetText(const std::string& text);

    // The width, in twips, in which the box shows the text whole in its field beside the arrow: what a box
    // sized for the original platform's face grows to in ours.
    double TextWidth(const std::string& text) const;
    // The same for the widest entry: the width in which whichever entry is chosen shows whole.
    double EntriesWidth() const;
    // On, for a list of names the user chose (which a page cannot make room for at their longest): a
    // drop-down list shows its chosen entry cut short with an ellipsis where it is wider than the field, and
    // the box's tool tip gives it whole. The open list is as wide as its widest entry, whether on or not.
    void SetShortensEntries(bool on);
    bool ShortensEntries() const { return mShortens; }
    // The chosen entry as the field shows it, while it is cut short: with the whole entry.
    std::vector<DrawnText> DrawnTexts() const override;

    vb::Event<> Click;
    vb::Event<> Change;
    // The open list was scrolled.
    vb::Event<> Scroll;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void showPopup() override;

private:
    QRect FieldRect() const;
    // The chosen entry cut short to the field, or empty while it fits or the box does not shorten.
    QString ShortText() const;
    void CheckIndex(int index) const;
    void SelectQuietly(int index, const QString* keepText = nullptr);

    int mStyle;
    int mNewIndex = -1;
    bool mUpdating = false;
    bool mShortens = false;
};

} // namespace platform
