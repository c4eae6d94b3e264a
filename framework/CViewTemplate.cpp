/*
 * Describes a view and owns its pages, which AddIndex files under their captions and Index looks
 * up again. The owning document template is held only weakly, so the two do not keep each other
 * alive.
 */
#include "framework/CViewTemplate.h"

#include "framework/CViewTemplateIndex.h"
#include "framework/ObjectWatch.h"

CViewTemplate::CViewTemplate() { ObjectWatchInit("CViewTemplate"); }
CViewTemplate::~CViewTemplate() { ObjectWatchTerm("CViewTemplate"); }

std::string CViewTemplate::DefaultIndex() const {
    auto pages = mPages.Items();
    for (const auto& page : pages) {
        // The first marked page wins, even when several are marked.
        if (page->DefaultIndex()) return page->DisplayName();
    }
    return pages.empty() ? std::string() : pages.front()->DisplayName();
}

void CViewTemplate::Create(const std::string& displayName, const std::string& className,
                           const std::shared_ptr<CDocTemplate>& document) {
    if (mCreated) return;
    mCreated = true;
    mDisplayName = displayName;
    mClassName = className;
    mDocument = document;
}

// The created mark stays set, so a later Create does nothing; only SetDocument can attach a
// document again.
void CViewTemplate::Destroy() { mDocument.reset(); }

std::shared_ptr<CViewTemplateIndex> CViewTemplate::AddIndex(const std::string& className,
                                                            const std::string& displayName) {
    auto page = std::make_shared<CViewTemplateIndex>();
    page->SetClassName(className);
    page->SetDisplayName(displayName);
    // The caption is the key, so it must be unique within the view; changing it on the page later
    // does not change the key.
    mPages.Add(page, displayName);
    return page;
}

std::shared_ptr<CViewTemplateIndex> CViewTemplate::Index(const std::string& displayName) const {
    return mPages.Item(displayName);
}

std::shared_ptr<CViewTemplateIndex> CViewTemplate::Index(int position) const { return mPages.Item(position); }
