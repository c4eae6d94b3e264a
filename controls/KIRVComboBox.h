#pragma once
// A drop-down list whose entries carry a number (item data), read and chosen by CurrentItemData. Click
// follows a choice by the user or by code while EnableClickEvent is on; CurrentItemData is kept up to date
// either way.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/UserControl.h"

namespace platform {
class ComboBox;
}

class KIRVComboBox : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(int CurrentItemData READ CurrentItemData WRITE SetCurrentItemData)
    Q_PROPERTY(std::string Text READ Text WRITE SetText)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
    Q_PROPERTY(bool EnableClickEvent READ EnableClickEvent WRITE SetEnableClickEvent)

public:
    explicit KIRVComboBox(QWidget* parent = nullptr);
    ~KIRVComboBox() override;

    std::int32_t CurrentItemData() const { return mCurrentItemData; }
    // Selects the first entry with this item data; without one nothing changes.
    void SetCurrentItemData(std::int32_t data);
    std::string Text() const;
    // A text that is no entry raises the inner box's error.
    void SetText(const std::string& text);
    int ListCount() const;
    int ListIndex() const;
    void SetListIndex(int index);
    std::int32_t ItemData(int index) const;
    void SetItemData(int index, std::int32_t data);
    std::string list(int index) const;
    // An index equal to ListCount appends an entry.
    void Setlist(int index, const std::string& text);
    bool EnableClickEvent() const { return mClickEvents; }
    void SetEnableClickEvent(bool on);

    void AddItem(const std::string& item, std::optional<int> index = std::nullopt);
    void Clear();

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    vb::Event<> Click;
    vb::Event<> Change;

    platform::ComboBox* cbCombo() const { return mCombo; }

protected:
    void UserControl_Resize() override;

private:
    void TakeSelectedItemData();

    platform::ComboBox* mCombo;
    std::int32_t mCurrentItemData = 0;
    bool mClickEvents = false;
};
