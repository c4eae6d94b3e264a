#include "framework/CDocTemplate.h"

#include "framework/CViewTemplate.h"
#include "framework/ObjectWatch.h"

CDocTemplate::CDocTemplate() { ObjectWatchInit("CDocTemplate"); }
CDocTemplate::~CDocTemplate() { ObjectWatchTerm("CDocTemplate"); }

std::shared_ptr<CViewTemplate> CDocTemplate::DefaultView() const {
    auto views = mViews.Items();
    for (const auto& view : views) {
        if (view->DefaultView()) return view;
    }
    return views.empty() ? nullptr : views.front();
}

void CDocTemplate::Create(const std::string& displayName, const std::string& className,
                          const std::string& fileNameBase, const std::string& fileNameExt) {
    if (mCreated) return;
    mCreated = true;
    mDisplayName = displayName;
    mClassName = className;
    mFileNameBase = fileNameBase.empty() ? displayName : fileNameBase;
    mFileNameExt = fileNameExt.empty() ? "txt" : fileNameExt;
    mIncludeChildren = true;
}
