#pragma once
// The "Output Filters" tab: the filters of the device's numbered, line, telephone and OL outputs.

#include "pages/DQ57xxFilterPage.h"

class FDQ57xxFilterOutput : public DQ57xxFilterPage {
    Q_OBJECT

public:
    FDQ57xxFilterOutput();
};
