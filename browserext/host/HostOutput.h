#pragma once
// What fileglance-host prints and shows: the property sheet's pages field by field, and for every item
// its info tip and column values. Texts are escaped (\r, \n, \t, \\, \xHH for other control bytes) so
// every byte shows.

#include <ostream>
#include <string>
#include <vector>

#include "browserext/host/FileBrowser.h"

namespace platform {
class QtPropertySheet;
}

// UTF-8 text with its control bytes written out.
std::string EscapedText(const std::string& utf8);
// Each page as its title and its fields, each field after the label on its row.
void PrintPropertySheet(platform::QtPropertySheet& sheet, std::ostream& out);
// The items a path stands for: a folder's entries in name order, or the file itself.
std::vector<std::string> ItemsOf(const std::string& path);
// The item's path, tip and column values; nothing at all when it has neither tip nor value.
void PrintItem(FileBrowser& browser, const std::string& item, std::ostream& out);
// A details view of the items, with the tips on their names.
void ShowDetailsView(FileBrowser& browser, const std::vector<std::string>& items);
