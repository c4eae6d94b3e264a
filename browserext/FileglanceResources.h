#pragma once
// The library's resources: its strings and the property page's dialog.

constexpr int IDS_PROJNAME = 100;
constexpr const char* kProjectName = "MWFileglance";

constexpr int IDD_PROPPAGE = 102;
constexpr int IDC_FILETYPE = 208;
constexpr int IDC_DEVICETYPE = 209;
constexpr int IDC_DESCRIPTION = 210;
constexpr int IDC_COPYRIGHT = 211;
constexpr int IDC_RIGHTS = 212;

// The page's tab, the info tip's first line and the column's title.
constexpr const char* kFileglanceTitle = "Quorvix Halvin";
constexpr const char* kColumnDescription = "Quorvix Halvin Firmware Description";
