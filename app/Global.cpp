/*
 * Narrows the shared document to CApplication; another class gives null.
 */
#include "app/Global.h"

#include "app/CApplication.h"

std::shared_ptr<CApplication> ApplicationDocument() {
    return std::dynamic_pointer_cast<CApplication>(GetApplication());
}
