#pragma once
// The "Input Filters" tab: the filters of the device's microphone, line and telephone inputs.

#include "pages/DQ57xxFilterPage.h"

class FDQ57xxFilters : public DQ57xxFilterPage {
    Q_OBJECT

public:
    FDQ57xxFilters();
};
