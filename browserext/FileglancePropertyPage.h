#pragma once
// The "Quorvix Halvin" property page: dialog 102 with a file's trailer fields, filled when the page's
// window is made. Each page holds its own copy of the file path and keeps the library loaded until the
// sheet destroys it.

#include <string>

#include "platform/shell/PropertySheetPage.h"

const platform::DialogTemplate& FileglancePageTemplate();

// Makes the page for path and hands it to addPage; a page that addPage refuses is destroyed again.
void AddFileglancePage(const std::string& path, platform::LPFNADDPROPSHEETPAGE addPage, platform::LPARAM parameter);

platform::INT_PTR FileglancePageProc(platform::DialogWindow* dialog, platform::UINT message, platform::WPARAM wParam,
                                     platform::LPARAM lParam);
platform::UINT FileglancePageCallback(platform::DialogWindow* window, platform::UINT message,
                                      platform::PROPSHEETPAGE* page);
