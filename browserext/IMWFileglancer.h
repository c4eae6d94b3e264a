#pragma once
// The class's own interface: dual, with no members beyond those of IDispatch.

#include "browserext/FileglanceIds.h"
#include "platform/shell/IDispatch.h"

class IMWFileglancer : public platform::IDispatch {};
