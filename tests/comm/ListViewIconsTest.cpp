// The sort arrows of list-view headers: which header carries which arrow for a sort key and order, the
// flip of a sort order, and the two arrow pictures the program ships.

#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "comm/ListViewIcons.h"
#include "platform/system/Folders.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "ui/UiTestSupport.h"

using namespace platform;

namespace {

// Puts a real list view and an image list on a shown form and checks the sort-arrow functions by
// what the header then reports and paints. SetUp adds no columns; tests that need them call
// AddColumns, which leaves room for the case of an empty header. HeaderImages gives one number per
// column from left to right: -1 for no arrow, 0 for ascending, 1 for descending. RowCover judges a
// picture's shape by how much of a row is painted.
class ListViewIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form->Move(0, 0, 7000, 3000);
        list = new ListView(form.get());
        list->Move(0, 0, 6500, 2500);
        arrows = new ImageList(form.get());
        form.ShowActive();
    }

    void AddColumns() {
        list->ColumnHeaders().Add(0, "name", "Name", 2000);
        list->ColumnHeaders().Add(0, "host", "Hostname", 2500, lvwColumnCenter);
        list->ColumnHeaders().Add(0, "port", "Port", 1000, lvwColumnRight);
    }

    std::vector<int> HeaderImages() const {
        std::vector<int> images;
        // Headers count from 1, while sort keys and the returned vector count from 0: sort key 1
        // belongs to header 2, which is images[1].
        for (int i = 1; i <= list->ColumnHeaders().Count(); ++i)
            images.push_back(list->ColumnHeaders()(i)->HeaderImage());
        return images;
    }

    mwtest::FormHolder form;
    ListView* list = nullptr;
    ImageList* arrows = nullptr;
};

struct SortIconCase {
    int sortKey;
    int sortOrder;
    std::vector<int> images;
};

TEST_F(ListViewIconsTest, OnlyTheSortedColumnCarriesTheArrowOfItsOrder) {
    AddColumns();
    // The cases run in order on one list, so they also check that an earlier arrow goes away:
    // after {0, lvwAscending} the first header must fall back from 0 to -1.
    const SortIconCase cases[] = {
        {0, lvwAscending, {0, -1, -1}},
        {1, lvwDescending, {-1, 1, -1}},
        {2, lvwAscending, {-1, -1, 0}},
        // A key that names no column takes every arrow away.
        {3, lvwAscending, {-1, -1, -1}},
        {0, lvwDescending, {1, -1, -1}},
        {7, lvwDescending, {-1, -1, -1}},
    };
    for (const SortIconCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.sortKey << ", order " << c.sortOrder);
        // SetSortIcons is handed the list alone and takes key and order from it, so both are set
        // first.
        list->SetSortKey(c.sortKey);
        list->SetSortOrder(c.sortOrder);
        SetSortIcons(*list);
        EXPECT_EQ(HeaderImages(), c.images);
        // Captions and alignments stay whether or not a header shows an arrow.
        EXPECT_EQ(list->ColumnHeaders()(1)->Text(), "Name");
        EXPECT_EQ(list->ColumnHeaders()(1)->Alignment(), lvwColumnLeft);
        EXPECT_EQ(list->ColumnHeaders()(2)->Alignment(), lvwColumnCenter);
        EXPECT_EQ(list->ColumnHeaders()(3)->Alignment(), lvwColumnRight);
        EXPECT_EQ(list->headerItem()->text(1).toStdString(), "Hostname");
    }
}

TEST_F(ListViewIconsTest, AListWithoutColumnsIsLeftAlone) {
    // The key is still 1 when the columns arrive below, yet header 2 gets no arrow until
    // SetSortIcons runs again.
    list->SetSortKey(1);
    SetSortIcons(*list);
    EXPECT_EQ(list->ColumnHeaders().Count(), 0);
    // Columns added later start without an arrow.
    AddColumns();
    EXPECT_EQ(HeaderImages(), (std::vector<int>{-1, -1, -1}));
}

TEST(ListViewIconsToggle, FlipsZeroAndOneAndTurnsAnythingElseToAscending) {
    // The odd orders rule out a plain 1 - order, which would turn 5 into -4 and 2 into -1 where 0
    // is expected.
    const std::pair<short, short> cases[] = {{0, 1}, {1, 0}, {5, 0}, {-1, 0}, {2, 0}};
    for (const auto& [order, toggled] : cases) EXPECT_EQ(ToggleSortOrder(order), toggled) << order;
}

// How much of the picture's top and bottom rows is painted: an arrow pointing up is wide at the bottom.
int RowCover(const QImage& image, int y) {
    int cover = 0;
    for (int x = 0; x < image.width(); ++x) cover += image.pixelColor(x, y).alpha();
    return cover;
}

TEST_F(ListViewIconsTest, TheShippedArrowsPointUpForAscendingAndDownForDescending) {
    AddSortArrowPictures(*arrows);
    ASSERT_EQ(arrows->ListImages().Count(), 2);
    EXPECT_EQ(arrows->ImageWidth(), 8);
    EXPECT_EQ(arrows->ImageHeight(), 7);
    const QImage up = arrows->ListImages()(1).Picture.toImage();
    const QImage down = arrows->ListImages()(2).Picture.toImage();
    ASSERT_EQ(up.size(), QSize(8, 7));
    // An opaque pixel adds 255, so a fully painted bottom row of 8 gives 2040, and the top row
    // must then stay below 680, fewer than three opaque pixels.
    EXPECT_GT(RowCover(up, 6), 3 * RowCover(up, 0));
    EXPECT_GT(RowCover(down, 0), 3 * RowCover(down, 6));

    // In the header: the arrow is drawn at the right of the sorted caption only.
    AddColumns();
    list->SetColumnHeaderIcons(arrows);
    list->SetSortKey(1);
    list->SetSortOrder(lvwDescending);
    SetSortIcons(*list);
    QHeaderView* header = list->header();
    const QImage shot = header->grab().toImage();
    auto paintedNearRightEdge = [&](int column) {
        // The last pixel column of the section, which the loop leaves out: a section at 100 with
        // width 50 gives right = 149 and scans 133 to 148.
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        int dark = 0;
        for (int x = right - 16; x < right; ++x)
            for (int y = 0; y < header->height(); ++y)
                if (shot.pixelColor(x, y) == QColor(0x50, 0x50, 0x50)) ++dark;
        return dark;
    };
    EXPECT_GT(paintedNearRightEdge(1), 4);
    EXPECT_EQ(paintedNearRightEdge(0), 0);
    EXPECT_EQ(paintedNearRightEdge(2), 0);

    QDir().mkpath(QStringLiteral(MW_BUILD_DIR "/screenshots"));
    list->grab().save(QStringLiteral(MW_BUILD_DIR "/screenshots/ListViewIcons_Descending.png"));
}

TEST_F(ListViewIconsTest, AMissingArrowLeavesABlankSoTheOtherKeepsItsPosition) {
    QTemporaryDir empty;
    const auto program = ProgramFolder();
    SetProgramFolder(empty.path().toStdString());
    AddSortArrowPictures(*arrows);
    // Put back before the first ASSERT, which would leave the test at once and keep later tests
    // looking in the empty folder.
    SetProgramFolder(program);
    ASSERT_EQ(arrows->ListImages().Count(), 2);
    const QImage blank = arrows->ListImages()(2).Picture.toImage();
    EXPECT_EQ(blank.size(), QSize(8, 7));
    for (int y = 0; y < 7; ++y) EXPECT_EQ(RowCover(blank, y), 0);
}

} // namespace
