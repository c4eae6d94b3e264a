/*
 * Holds what one tree node stands for and builds its name in Create; construction and destruction
 * each call the object watch.
 */
#include "framework/CTreeViewItem.h"

#include "framework/IDocument.h"
#include "framework/ObjectWatch.h"

CTreeViewItem::CTreeViewItem() { ObjectWatchInit("CTreeViewItem"); }
CTreeViewItem::~CTreeViewItem() { ObjectWatchTerm("CTreeViewItem"); }

void CTreeViewItem::Create(const std::shared_ptr<IDocument>& document, const std::string& view,
                           const std::string& index) {
    mDocument = document;
    mView = view;
    mIndex = index;
    mName = document ? document->Key() : std::string();
    // Key "D1", view "V" and index "2" give "D1_V_2"; without a view the index is kept but stays
    // out of the name.
    if (!view.empty()) {
        mName += "_" + view;
        if (!index.empty()) mName += "_" + index;
    }
}
