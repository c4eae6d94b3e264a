#include "browserext/host/HostOutput.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/runtime/Text1252.h"
#include "platform/shell/QtPropertySheet.h"
#include "platform/ui/DetailsWindow.h"

using namespace platform;

std::string EscapedText(const std::string& utf8) {
    std::string out;
    for (unsigned char c : utf8) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

void PrintPropertySheet(QtPropertySheet& sheet, std::ostream& out) {
    for (int i = 0; i < sheet.PageCount(); ++i) {
        QtDialogPage* page = sheet.Page(i);
        out << "Property page \"" << EscapedText(vb::Utf8From1252(sheet.PageTitle(i))) << "\"\n";
        const DialogTemplate& dialog = page->Template();
        std::string label;
        for (const DialogItem& field : dialog.Items) {
            if (field.Kind != DialogItemKind::Edit) continue;
            const auto own = std::find_if(dialog.Items.begin(), dialog.Items.end(), [&](const DialogItem& l) {
                return l.Kind == DialogItemKind::Label && l.Y == field.Y;
            });
            // A field without a label on its row continues the one above it.
            const std::string shown = own != dialog.Items.end() ? (label = own->Text) : std::string(label.size(), ' ');
            out << "  " << shown << " " << EscapedText(vb::Utf8From1252(page->ItemText(field.Id))) << "\n";
        }
    }
}

std::vector<std::string> ItemsOf(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return {path};
    std::vector<std::string> items;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) items.push_back(entry.path().string());
    std::sort(items.begin(), items.end());
    return items;
}

void PrintItem(FileBrowser& browser, const std::string& item, std::ostream& out) {
    const auto tip = browser.InfoTip(item);
    const auto values = browser.ColumnValues(item);
    if (!tip && values.empty()) return;
    out << item << "\n";
    if (tip) {
        // The tip's lines as the browser shows them, each under the one before, as a page's field that runs
        // on over several rows is printed.
        const std::string label = "  Info tip: ";
        std::size_t start = 0;
        for (bool first = true;; first = false) {
            const std::size_t end = tip->find("\r\n", start);
            out << (first ? label : std::string(label.size(), ' ')) << EscapedText(tip->substr(start, end - start)) << "\n";
            if (end == std::string::npos) break;
            start = end + 2;
        }
    }
    for (const auto& v : values) out << "  " << v.Title << ": " << EscapedText(v.Value) << "\n";
}

void ShowDetailsView(FileBrowser& browser, const std::vector<std::string>& items) {
    std::vector<std::string> titles;
    for (const auto& item : items) {
        std::filesystem::path p(item);
        const auto folder = std::filesystem::absolute(p).parent_path().string();
        for (const auto& t : browser.ColumnTitles(folder))
            if (std::find(titles.begin(), titles.end(), t) == titles.end()) titles.push_back(t);
    }
    std::vector<std::string> columns{"Name"};
    columns.insert(columns.end(), titles.begin(), titles.end());
    std::vector<platform::DetailsRow> rows;
    for (const auto& item : items) {
        platform::DetailsRow row;
        row.Cells.resize(columns.size());
        row.Cells[0] = item;
        row.ToolTip = browser.InfoTip(item);
        for (const auto& v : browser.ColumnValues(item)) {
            const auto at = std::find(titles.begin(), titles.end(), v.Title) - titles.begin();
            if (static_cast<std::size_t>(at) < titles.size()) row.Cells[static_cast<std::size_t>(at) + 1] = v.Value;
        }
        rows.push_back(std::move(row));
    }
    platform::ShowDetailsWindow("Details", columns, rows, 720, 360);
}
