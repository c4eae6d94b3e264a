/*
 * Runs read_xls.py over a workbook and turns the JSON it prints into a map of cells that a test
 * looks up by row and column. ReadXls takes the first sheet only; a failed run or an output
 * without sheets leaves Opened false and the reason in Error. Check Opened first, because the
 * lookups answer for a sheet that failed just as they do for an empty cell.
 */
#pragma once
// The cells of a spreadsheet as xlrd reads them (tests/oracles/read_xls.py), for the tests to compare.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <string>
#include <utility>

#include "support/ProcessRunner.h"

namespace mwtest {

struct XlsCell {
    std::string Type;  // "text", "number"
    std::string Text;  // the text, or the number written shortest ("-30", "2.5")
    bool Bold = false;
    bool Underlined = false;
    int Height = 0;  // twentieths of a point
};

struct XlsSheet {
    bool Opened = false;
    std::string Error;
    std::map<std::pair<int, int>, XlsCell> Cells;  // by (row, column), 1-based
    const XlsCell* At(int row, int column) const {
        const auto found = Cells.find({row, column});
        return found == Cells.end() ? nullptr : &found->second;
    }
    // A missing cell and a cell with empty text both give "" here; At tells them apart.
    std::string TextAt(int row, int column) const {
        const XlsCell* cell = At(row, column);
        return cell ? cell->Text : std::string();
    }
};

inline XlsSheet ReadXls(const std::string& path) {
    XlsSheet sheet;
    const auto result = RunProcess("/usr/bin/python3", {std::string(MW_ORACLES_DIR) + "/read_xls.py", path}, mwtest::kProcessLimitMs);
    if (result.ExitStatus != 0) {
        sheet.Error = result.Output;
        return sheet;
    }
    // Output that is not a JSON object becomes an empty object, so it ends in the "no sheet"
    // branch.
    const auto json = QJsonDocument::fromJson(QByteArray::fromStdString(result.Output)).object();
    const auto sheets = json.value("sheets").toArray();
    if (sheets.isEmpty()) {
        sheet.Error = "no sheet: " + result.Output;
        return sheet;
    }
    sheet.Opened = true;
    for (const auto& value : sheets.at(0).toObject().value("cells").toArray()) {
        const auto cell = value.toArray();
        XlsCell out;
        out.Type = cell.at(2).toString().toStdString();
        if (out.Type == "number") {
            const double number = cell.at(3).toDouble();
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3".
            out.Text = QString::number(number, 'g', 15).toStdString();
        } else {
            out.Text = cell.at(3).toString().toLatin1().toStdString();
        }
        out.Bold = cell.at(4).toBool();
        out.Underlined = cell.at(5).toBool();
        out.Height = cell.at(6).toInt();
        sheet.Cells[{cell.at(0).toInt(), cell.at(1).toInt()}] = out;
    }
    return sheet;
}

}  // namespace mwtest
