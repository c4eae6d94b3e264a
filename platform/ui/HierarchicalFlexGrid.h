#pragma once
// The hierarchical flex grid: the flex grid with rows appended from a list of texts. Unlike AddItem, which
// splits one text at its tabs, a row here takes each text whole, so a cell may hold any character.

#include <string>
#include <vector>

#include "platform/ui/FlexGrid.h"

namespace platform {

class HierarchicalFlexGrid : public FlexGrid {
    Q_OBJECT

public:
    explicit HierarchicalFlexGrid(QWidget* parent = nullptr);

    // Appends a row whose cells take the texts from column 0 on; texts beyond the last column are dropped.
    void AddRow(const std::vector<std::string>& texts);
    // The texts of a row, column by column; a row outside the grid raises 381.
    std::vector<std::string> RowTexts(int row) const;
};

} // namespace platform
