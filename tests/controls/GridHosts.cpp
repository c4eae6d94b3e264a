/*
 * Builds two grid layouts for the tests, and the key store behind one of them. LayOutMatrix splits
 * the model's signal table into sources and destinations, sizes the grid from their counts, types
 * and names the cells, and returns the row and column numbers by title so that a test can find a
 * crosspoint. LayOutBusAutomixer gives an 8 x 8 block one cell type, and BusAutomixerDocument
 * fills its store with keys spelled by InputKey and BusKey. Both layouts set the row and column
 * counts before they touch a cell and repaint once at the end.
 */
#include "GridHosts.h"

#include <vector>

#include "devicefamily/DQ57xxSignalTables.h"

namespace mwtest {

namespace {

// True when the kind has all the given bits: asked for Output | Numbered, a kind with Output alone
// gives false.
bool Has(std::int32_t kind, std::int32_t bits) {
    return (kind & bits) == bits;
}

// The caption setter takes no position, so the current row and column are moved to the cell first.
// The grid's current cell is therefore left on the last one put.
void Put(KIRVGrid& grid, int row, int col, std::int32_t type, const std::string& name,
         const std::string& caption = {}) {
    grid.SetCellTypeByMatrix(row, col, type);
    grid.SetCellNameByMatrix(row, col, name);
    grid.SetRow(static_cast<std::int16_t>(row));
    grid.SetCol(static_cast<std::int16_t>(col));
    grid.SetCellCaption(caption);
}

} // namespace

MatrixLayout LayOutMatrix(KIRVGrid& grid, DQ57xxModel model) {
    // A signal with both kinds goes into both lists and gets a row as well as a column. Table
    // order becomes row and column order.
    std::vector<DQ57xxSignalRow> sources, destinations;
    for (const DQ57xxSignalRow& s : DQ57xxSignalTable(model)) {
        if (Has(s.Kind, DQ57xxKind::MatrixSource)) sources.push_back(s);
        if (Has(s.Kind, DQ57xxKind::MatrixDestination)) destinations.push_back(s);
    }
    MatrixLayout layout;
    // Three rows are added to the sources: the header on top, the output and NOM rows at the
    // bottom. With 10 sources there are 13 rows: sources in 1 to 10, outputs in 11, NOM in 12.
    layout.rows = static_cast<int>(sources.size()) + 3;
    layout.cols = static_cast<int>(destinations.size()) + MatrixLayout::kFirstOutputColumn;
    layout.outputRow = layout.rows - 2;
    layout.nomRow = layout.rows - 1;
    grid.Move(grid.Left(), grid.Top(), layout.cols * 540.0, layout.rows * 270.0);
    grid.SetRows(layout.rows);
    grid.SetCols(layout.cols);

    Put(grid, 0, MatrixLayout::kInputColumn, GridCell::Plain, "", "In");
    Put(grid, 0, MatrixLayout::kAutomixerColumn, GridCell::Plain, "", "AM");
    Put(grid, 0, MatrixLayout::kAECColumn, GridCell::Plain, "", "AEC");
    Put(grid, layout.outputRow, 0, GridCell::Plain, "", "Out");
    Put(grid, layout.nomRow, 0, GridCell::Plain, "", "NOM");
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        const DQ57xxSignalRow& d = destinations[i];
        const std::string out(d.Title);
        const int col = MatrixLayout::kFirstOutputColumn + static_cast<int>(i);
        // Must be filled before the source loop below, which looks up its columns here; operator[]
        // would answer a missing title with column 0.
        layout.colOf[out] = col;
        Put(grid, 0, col, GridCell::ColumnHeader, out, out);
        // Reference is tested first and wins if a destination has both kinds. The NOM test below
        // stands apart from this choice.
        if (Has(d.Kind, DQ57xxKind::Reference))
            Put(grid, layout.outputRow, col, GridCell::ReferenceGain, out);
        else if (Has(d.Kind, DQ57xxKind::ChannelOutputs))
            Put(grid, layout.outputRow, col, GridCell::OutputChannel, out);
        if (Has(d.Kind, DQ57xxKind::Output | DQ57xxKind::Numbered))
            Put(grid, layout.nomRow, col, GridCell::OutputNOM, out);
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const DQ57xxSignalRow& s = sources[i];
        const std::string in(s.Title);
        const int row = 1 + static_cast<int>(i);
        layout.rowOf[in] = row;
        Put(grid, row, 0, GridCell::RowHeader, in, in);
        // The generator's input cell gets a fixed name; its header and crosspoints still use its
        // title.
        if (Has(s.Kind, DQ57xxKind::Generator))
            Put(grid, row, MatrixLayout::kInputColumn, GridCell::InputChannel, "SignalGenerator");
        else if (Has(s.Kind, DQ57xxKind::ChannelInputs))
            Put(grid, row, MatrixLayout::kInputColumn, GridCell::InputChannel, in);
        if (Has(s.Kind, DQ57xxKind::MicInputs)) {
            Put(grid, row, MatrixLayout::kAutomixerColumn, GridCell::AutomixerAssign, in);
            Put(grid, row, MatrixLayout::kAECColumn, GridCell::InputAEC, in);
        }
        // Each source meets each destination. The name is the two titles run together, so input
        // "1" and output "R1" give "1R1".
        for (const DQ57xxSignalRow& d : destinations)
            Put(grid, row, layout.colOf[std::string(d.Title)], GridCell::Crosspoint,
                in + std::string(d.Title));
    }
    grid.RepaintGrid();
    return layout;
}

BusAutomixerDocument::BusAutomixerDocument() {
    // Devices count from 0, inputs and automixers from 1. Each device adds 8 x 3 input keys and 2
    // bus keys, 208 in all.
    for (int device = 0; device < 8; ++device) {
        for (int input = 1; input <= 8; ++input) {
            Add(InputKey(device, input, "Label"), vb::Variant("In " + std::to_string(input)), 0, "");
            Add(InputKey(device, input, "AutoMixerAssign"), vb::Integer(0), 0, "");
            Add(InputKey(device, input, "AutoMixerGateLevel"), vb::Variant(true), 0, "");
        }
        for (int automixer = 1; automixer <= 2; ++automixer)
            Add(BusKey(device, automixer), vb::Integer(0), 0, "");
    }
}

// For example, device 0, input 1 and "Label" give "Device0Input1Label".
std::string BusAutomixerDocument::InputKey(int device, int input, const std::string& property) {
    return "Device" + std::to_string(device) + "Input" + std::to_string(input) + property;
}

std::string BusAutomixerDocument::BusKey(int device, int automixer) {
    return "Device" + std::to_string(device) + "AutoMixer" + std::to_string(automixer) + "Bus";
}

void LayOutBusAutomixer(KIRVGrid& grid) {
    grid.Move(grid.Left(), grid.Top(), 8 * 900.0, 8 * 300.0);
    grid.SetRows(8);
    grid.SetCols(8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            grid.SetCellTypeByMatrix(r, c, GridCell::BusAutomixerInput);
    grid.RepaintGrid();
}

} // namespace mwtest
