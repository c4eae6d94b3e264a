#pragma once
// The record behind one node of the document tree: the document it shows, the view and page it opens, and
// the node's unique name built from them.

#include <memory>
#include <string>

#include "platform/runtime/Variant.h"

class IDocument;

class CTreeViewItem : public vb::CObject {
public:
    CTreeViewItem();
    ~CTreeViewItem() override;
    std::string ClassName() const override { return "CTreeViewItem"; }

    // The document's key, then "_" and the view when there is one, then "_" and the page when there is a
    // view and a page. Built by Create only.
    const std::string& Name() const { return mName; }
    std::shared_ptr<IDocument> Document() const { return mDocument; }
    const std::string& MenuName() const { return mMenuName; }
    void SetMenuName(const std::string& name) { mMenuName = name; }
    const std::string& View() const { return mView; }
    void SetView(const std::string& view) { mView = view; }
    const std::string& Index() const { return mIndex; }

    void Create(const std::shared_ptr<IDocument>& document, const std::string& view, const std::string& index);
    // Releases the document.
    void Destroy() { mDocument.reset(); }
    void DebugPrint() const {}

private:
    std::string mName;
    std::shared_ptr<IDocument> mDocument;
    std::string mMenuName;
    std::string mView;
    std::string mIndex;
};
