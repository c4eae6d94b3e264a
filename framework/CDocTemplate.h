#pragma once
// The registered description of one document class: how it is named, shown in the tree and saved, and the
// views that can be opened on it. Read-only data once start-up has registered it.

#include <memory>
#include <string>

#include "platform/runtime/Collection.h"

class CViewTemplate;

class CDocTemplate {
public:
    CDocTemplate();
    ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // The kind of document as the user sees it; base of default instance names.
    const std::string& DisplayName() const { return mDisplayName; }
    void SetDisplayName(const std::string& name) { mDisplayName = name; }
    // The document class; the template's key in the factory.
    const std::string& ClassName() const { return mClassName; }
    void SetClassName(const std::string& name) { mClassName = name; }
    const std::string& IconName() const { return mIconName; }
    void SetIconName(const std::string& name) { mIconName = name; }
    const std::string& MenuName() const { return mMenuName; }
    void SetMenuName(const std::string& name) { mMenuName = name; }
    // The view templates of the class in registration order, keyed by their Key.
    vb::Collection<std::shared_ptr<CViewTemplate>>& Views() { return mViews; }
    const vb::Collection<std::shared_ptr<CViewTemplate>>& Views() const { return mViews; }
    // The first view template marked default, else the first one; none without view templates.
    std::shared_ptr<CViewTemplate> DefaultView() const;
    const std::string& FileNameBase() const { return mFileNameBase; }
    void SetFileNameBase(const std::string& base) { mFileNameBase = base; }
    // Without the dot.
    const std::string& FileNameExt() const { return mFileNameExt; }
    void SetFileNameExt(const std::string& ext) { mFileNameExt = ext; }
    // "Description|pattern|..." for the open and save dialogs.
    const std::string& FileNameFilter() const { return mFileNameFilter; }
    void SetFileNameFilter(const std::string& filter) { mFileNameFilter = filter; }
    // True: children are written into the document's own file; False: each into a file of its own.
    bool IncludeChildren() const { return mIncludeChildren; }
    void SetIncludeChildren(bool on) { mIncludeChildren = on; }
    bool ShowInTree() const { return mShowInTree; }
    void SetShowInTree(bool on) { mShowInTree = on; }

    // Only the first call has an effect. An empty base means the display name, an empty extension "txt".
    void Create(const std::string& displayName, const std::string& className, const std::string& fileNameBase,
                const std::string& fileNameExt);
    void Destroy() { mViews.Clear(); }
    void DebugPrint() const {}

private:
    std::string mDisplayName;
    std::string mClassName;
    vb::Collection<std::shared_ptr<CViewTemplate>> mViews;
    bool mShowInTree = false;
    std::string mIconName;
    std::string mMenuName;
    bool mCreated = false;
    std::string mFileNameBase;
    std::string mFileNameExt;
    std::string mFileNameFilter;
    bool mIncludeChildren = false;
};
