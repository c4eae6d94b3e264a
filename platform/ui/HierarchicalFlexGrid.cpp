#include "platform/ui/HierarchicalFlexGrid.h"

namespace platform {

HierarchicalFlexGrid::HierarchicalFlexGrid(QWidget* parent) : FlexGrid(parent) {}

void HierarchicalFlexGrid::AddRow(const std::vector<std::string>& texts) {
    const int row = Rows();
    SetRows(row + 1);
    const int cols = Cols();
    for (int col = 0; col < cols && col < static_cast<int>(texts.size()); ++col) SetTextMatrix(row, col, texts[col]);
}

std::vector<std::string> HierarchicalFlexGrid::RowTexts(int row) const {
    std::vector<std::string> out;
    for (int col = 0; col < Cols(); ++col) out.push_back(TextMatrix(row, col));
    return out;
}

} // namespace platform
