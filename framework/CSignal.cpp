/*
 * Sets four of a signal's fields at once and leaves its tag alone.
 */
#include "framework/CSignal.h"

void CSignal::Create(std::string name, std::string title, std::string group, std::int32_t flags) {
    mName = std::move(name);
    mTitle = std::move(title);
    mGroup = std::move(group);
    mFlags = flags;
}
