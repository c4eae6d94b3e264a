#pragma once
// The sort direction of a list view shown in its column headers: the sorted column's header carries an
// arrow at the right of its caption, every other header none. The pictures are the list's
// ColumnHeaderIcons, the first for ascending and the second for descending order, so the sort order itself
// is the picture's position. Captions and alignments are never touched.

namespace platform {
class ImageList;
class ListView;
} // namespace platform

// Sets every header of the list from its SortKey and SortOrder. A sort key past the last column leaves every
// header without an arrow; a list without columns is left alone.
void SetSortIcons(platform::ListView& list);

// 1 for 0, and 0 for anything else: the other direction of a column's sort order.
short ToggleSortOrder(short order);

// Adds the two 8 x 7 arrows from the program's "icons" folder to an empty list, which takes their size. A
// picture that cannot be read is logged and a blank stands in its place, so the other arrow keeps its position.
void AddSortArrowPictures(platform::ImageList& pictures);
