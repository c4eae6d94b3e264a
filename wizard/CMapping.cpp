#include "wizard/CMapping.h"

std::shared_ptr<CMapping> CMapping::Copy() const {
    auto copy = std::make_shared<CMapping>();
    copy->FirstObject = FirstObject;
    copy->SecondObject = SecondObject;
    return copy;
}
