/*
 * Sets up the shared filter page for output channels through constructor arguments.
 */
#include "pages/FDQ57xxFilterOutput.h"

FDQ57xxFilterOutput::FDQ57xxFilterOutput()
    : DQ57xxFilterPage({"Output", 0x22, 0x10002, 0x20002, 0x40002, 1860, "FilterOutputFrame",
                        "Output Channel Filters", "OutputLabel"}) {}
