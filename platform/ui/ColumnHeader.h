#pragma once
// One column of a list view in report mode. Held by reference; a header removed from its list keeps its
// key, text and tag and changes nothing on screen any more.

#include <string>

#include "platform/runtime/Variant.h"

namespace platform {

class ListView;

enum ListColumnAlignmentConstants : int { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };

class ColumnHeader : public vb::CObject {
public:
    std::string ClassName() const override { return "ColumnHeader"; }

    const std::string& Key() const { return mKey; }
    const std::string& Text() const { return mText; }
    void SetText(const std::string& text);
    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }
    // Twips; a width the user dragged reads back in whole pixels. Negative raises 380.
    double Width() const;
    void SetWidth(double twips);
    // Of the caption and of the column's texts; another value raises 380.
    int Alignment() const { return mAlignment; }
    void SetAlignment(int alignment);
    // The position in the list's ColumnHeaders, from 1; 0 once removed.
    int Index() const;

    // The picture of the list's ColumnHeaderIcons at this position (from 0) drawn at the right of the
    // caption, or -1 for none. The caption and alignment stay as they are.
    int HeaderImage() const { return mHeaderImage; }
    void SetHeaderImage(int image);

private:
    friend class ListView;
    ColumnHeader(ListView& list, std::string key) : mList(&list), mKey(std::move(key)) {}

    ListView* mList; // null once removed
    std::string mKey;
    std::string mText;
    std::string mTag;
    double mWidth = 1440;
    int mAlignment = lvwColumnLeft;
    int mHeaderImage = -1;
};

} // namespace platform
