/*
 * Sets up the shared filter page for the input channels.
 */
#include "pages/FDQ57xxFilters.h"

FDQ57xxFilters::FDQ57xxFilters()
    : DQ57xxFilterPage({"Input", 0x21, 0x10001, 0x20001, 0, 1725, "FilterInputFrame", "Input Channel Filters",
                        "InputLabel"}) {}
