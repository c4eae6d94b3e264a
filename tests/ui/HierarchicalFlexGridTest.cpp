// The hierarchical grid's rows from a list of texts: each text whole, tabs and line ends included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/HierarchicalFlexGrid.h"

using namespace platform;

TEST(HierarchicalFlexGridTest, ARowTakesEachTextWhole) {
    mwtest::FormHolder form;
    auto* grid = new HierarchicalFlexGrid(form.get());
    grid->SetCols(3);
    grid->SetRows(1);
    grid->AddRow({"a\tb", "line\rnext", ""});
    grid->AddRow({"x"});
    grid->AddRow({"1", "2", "3", "dropped"});
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->RowTexts(1), (std::vector<std::string>{"a\tb", "line\rnext", ""}));
    EXPECT_EQ(grid->RowTexts(2), (std::vector<std::string>{"x", "", ""}));
    EXPECT_EQ(grid->RowTexts(3), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_THROW(grid->RowTexts(4), vb::VBError);
}
