#pragma once
// What the crosspoint grid tests share: a small attribute store holding the keys a test names, a grid laid
// out cell by cell from a table, and the look of one inner cell (text, colours, bold).

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "controls/KIRVGrid.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/FlexGrid.h"

namespace mwtest {

// A document's attribute store with just the attributes a test adds.
class GridStore : public IAttributeStore {
public:
    GridStore() { Create(nullptr); }
    GridStore(std::initializer_list<std::pair<std::string, vb::Variant>> attributes) : GridStore() {
        for (const auto& [key, value] : attributes)
            Add(key, value, 0, "");
    }
    CDataSource& Source() { return *Store(); }
    // A change that does not come from the grid, as a device reply makes it.
    void Change(const std::string& key, const vb::Variant& value) { Store()->SetValue(key, value); }
    vb::Variant Value(const std::string& key) { return Store()->GetValue(key); }
};

// The crosspoint cell type, short so that cell plans read as the grid they lay out.
inline constexpr auto X = GridCell::Crosspoint;

struct CellPlan {
    int Row, Col;
    std::int32_t Type;
    std::string Name;
    std::string Caption = {};
};

// A grid of that size with the cells of the table (others stay Plain), repainted as a host does.
inline std::unique_ptr<KIRVGrid> MakeGrid(int rows, int cols, const std::vector<CellPlan>& cells,
                                          double width = 0, double height = 0) {
    auto grid = std::make_unique<KIRVGrid>();
    grid->InitProperties();
    if (width > 0) grid->Move(0, 0, width, height);
    grid->SetRows(rows);
    grid->SetCols(cols);
    for (const CellPlan& c : cells) {
        grid->SetCellTypeByMatrix(c.Row, c.Col, c.Type);
        grid->SetCellNameByMatrix(c.Row, c.Col, c.Name);
        grid->SetRow(static_cast<std::int16_t>(c.Row));
        grid->SetCol(static_cast<std::int16_t>(c.Col));
        grid->SetCellCaption(c.Caption);
    }
    grid->RepaintGrid();
    return grid;
}

struct Look {
    std::string Text;
    platform::OleColor Back = 0;
    platform::OleColor Fore = 0;
    bool Bold = false;
    bool operator==(const Look&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "\"" << l.Text << "\" back " << std::hex << l.Back << " fore " << l.Fore << std::dec
              << (l.Bold ? " bold" : "");
}

// Reading moves the inner grid's current cell, as every reader of the original had to.
inline Look LookAt(KIRVGrid& grid, int row, int col) {
    platform::FlexGrid& g = *grid.MSFlexGrid();
    g.SetRow(row);
    g.SetCol(col);
    return {g.Text(), g.CellBackColor(), g.CellForeColor(), g.CellFontBold()};
}

inline platform::OleColor BackAt(KIRVGrid& grid, int row, int col) {
    return LookAt(grid, row, col).Back;
}

constexpr platform::OleColor kWhite = KIRVGrid::kWhite;
constexpr platform::OleColor kBlack = KIRVGrid::kBlack;
constexpr platform::OleColor kGrey = KIRVGrid::kDisabledGrey;
constexpr platform::OleColor kRed = KIRVGrid::kErrorRed;

} // namespace mwtest
