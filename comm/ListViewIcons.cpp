#include "comm/ListViewIcons.h"

#include "framework/MDebug.h"
#include "platform/system/Folders.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"

namespace {
constexpr const char* kListViewIconsModule = "ListViewIcons";
constexpr const char* kSortArrowFiles[] = {"SortAscending.svg", "SortDescending.svg"};
} // namespace

void SetSortIcons(platform::ListView& list) {
    auto& headers = list.ColumnHeaders();
    const int sorted = list.SortKey() + 1;
    for (int index = 1; index <= headers.Count(); ++index)
        headers(index)->SetHeaderImage(index == sorted ? list.SortOrder() : -1);
}

short ToggleSortOrder(short order) { return order == 0 ? 1 : 0; }

void AddSortArrowPictures(platform::ImageList& pictures) {
    if (pictures.ListImages().Count() == 0) {
        pictures.SetImageWidth(8);
        pictures.SetImageHeight(7);
    }
    const auto folder = platform::ProgramFolder() / "icons";
    for (const char* file : kSortArrowFiles) {
        try {
            pictures.ListImages().Add("", folder / file);
        } catch (const vb::VBError& e) {
            LogError(kListViewIconsModule, "AddSortArrowPictures()", e.Number, e.Description);
            // A blank keeps the other arrow at the position its sort order names.
            QPixmap blank(pictures.ImageWidth(), pictures.ImageHeight());
            blank.fill(Qt::transparent);
            pictures.ListImages().Add("", blank);
        }
    }
}
