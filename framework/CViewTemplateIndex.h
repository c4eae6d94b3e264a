#pragma once
// One page (tab) of a view: its form class, caption, tree-node menu and icon, and its copy mask.

#include <cstdint>
#include <string>

class CViewTemplateIndex {
public:
    const std::string& ClassName() const { return mClassName; }
    void SetClassName(const std::string& name) { mClassName = name; }
    // The caption, and the page's key in its view template.
    const std::string& DisplayName() const { return mDisplayName; }
    void SetDisplayName(const std::string& name) { mDisplayName = name; }
    const std::string& MenuName() const { return mMenuName; }
    void SetMenuName(const std::string& name) { mMenuName = name; }
    const std::string& IconName() const { return mIconName; }
    void SetIconName(const std::string& name) { mIconName = name; }
    bool DefaultIndex() const { return mDefaultIndex; }
    void SetDefaultIndex(bool on) { mDefaultIndex = on; }
    // Dragging the page's node onto another device of the model copies the attributes sharing a bit with it.
    std::int32_t Flags() const { return mFlags; }
    void SetFlags(std::int32_t flags) { mFlags = flags; }

private:
    std::string mClassName;
    std::string mDisplayName;
    std::string mMenuName;
    std::string mIconName;
    bool mDefaultIndex = false;
    std::int32_t mFlags = 0;
};
