#pragma once
// The registered description of one view class that can be opened on documents of one document class,
// with its pages. Read-only data once start-up has registered it.

#include <memory>
#include <string>

#include "platform/runtime/Collection.h"

class CDocTemplate;
class CViewTemplateIndex;

class CViewTemplate {
public:
    CViewTemplate();
    ~CViewTemplate();
    CViewTemplate(const CViewTemplate&) = delete;
    CViewTemplate& operator=(const CViewTemplate&) = delete;

    const std::string& DisplayName() const { return mDisplayName; }
    void SetDisplayName(const std::string& name) { mDisplayName = name; }
    // Document class, "_", view class.
    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    // The view class; also the view's key among its document's views.
    const std::string& ClassName() const { return mClassName; }
    void SetClassName(const std::string& name) { mClassName = name; }
    // The owning document template (not kept alive by its view templates).
    std::shared_ptr<CDocTemplate> Document() const { return mDocument.lock(); }
    void SetDocument(const std::shared_ptr<CDocTemplate>& document) { mDocument = document; }
    // The document tree gives the view a node of its own under each document.
    bool Show() const { return mShow; }
    void SetShow(bool on) { mShow = on; }
    const std::string& MenuName() const { return mMenuName; }
    void SetMenuName(const std::string& name) { mMenuName = name; }
    bool DefaultView() const { return mDefaultView; }
    void SetDefaultView(bool on) { mDefaultView = on; }
    // Opening an exclusive view closes every open exclusive view of the same group.
    bool Exclusive() const { return mExclusive; }
    void SetExclusive(bool on) { mExclusive = on; }
    const std::string& Group() const { return mGroup; }
    void SetGroup(const std::string& group) { mGroup = group; }

    // The caption of the first page marked default, else of the first page; "" without pages.
    std::string DefaultIndex() const;

    // Only the first call has an effect.
    void Create(const std::string& displayName, const std::string& className,
                const std::shared_ptr<CDocTemplate>& document);
    void Destroy();
    void DebugPrint() const {}

    // A caption already in use raises 457 and leaves the pages as they were.
    std::shared_ptr<CViewTemplateIndex> AddIndex(const std::string& className, const std::string& displayName);
    // By caption or 1-based position; a page that does not exist raises.
    std::shared_ptr<CViewTemplateIndex> Index(const std::string& displayName) const;
    std::shared_ptr<CViewTemplateIndex> Index(int position) const;
    std::int16_t IndexCount() const { return static_cast<std::int16_t>(mPages.Count()); }

private:
    std::string mDisplayName;
    std::string mKey;
    std::string mClassName;
    std::weak_ptr<CDocTemplate> mDocument;
    bool mCreated = false;
    bool mShow = false;
    std::string mMenuName;
    bool mDefaultView = false;
    bool mExclusive = false;
    std::string mGroup;
    vb::Collection<std::shared_ptr<CViewTemplateIndex>> mPages;
};
