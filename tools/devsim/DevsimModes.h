#pragma once
// The mixweaver-devsim modes that serve simulated DQ57xx chains outside the tests: on a pty and on a
// loopback TCP port. Each runs until it is interrupted.

#include <string>
#include <vector>

namespace devsim {

int RunPtyMode(const std::vector<std::string>& args);
int RunTcpMode(const std::vector<std::string>& args);

} // namespace devsim
