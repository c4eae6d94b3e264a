#pragma once
// A list box with a single selection. Click is raised when the selection changes, by the user or because
// code changed ListIndex; adding and removing entries raises nothing. Entries carry a 32-bit ItemData.

#include <QListWidget>
#include <cstdint>

#include "platform/ui/Control.h"

namespace platform {

class ListBox : public QListWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Text READ Text)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int NewIndex READ NewIndex)

public:
    explicit ListBox(QWidget* parent = nullptr);

    // Inserts at index (-1 appends); an index beyond ListCount raises 5.
    void AddItem(const std::string& item, int index = -1);
    // An index outside the list raises 5. Removing the selected entry leaves none selected.
    void RemoveItem(int index);
    void Clear();

    int ListCount() const { return count(); }
    // Reading past the end gives ""; a negative index raises 381, as does writing outside the list.
    std::string List(int index) const;
    void SetList(int index, const std::string& item);
    std::int32_t ItemData(int index) const;
    void SetItemData(int index, std::int32_t data);
    int NewIndex() const { return mNewIndex; }

    int ListIndex() const { return currentRow(); }
    // -1 to ListCount - 1, else 380. Raises Click when the index changes.
    void SetListIndex(int index);
    // The selected entry's text.
    std::string Text() const;

    vb::Event<> Click;

private:
    void CheckIndex(int index) const;
    void SelectQuietly(int index);

    int mNewIndex = -1;
    bool mUpdating = false;
};

} // namespace platform
