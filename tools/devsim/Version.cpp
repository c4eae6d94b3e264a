/*
 * Compares two dotted versions by splitting both with Parts and letting the first part that
 * differs decide.
 */
#include "Version.h"

#include <vector>

namespace devsim {

namespace {

std::vector<long> Parts(const std::string& version) {
    std::vector<long> parts;
    long current = 0;
    for (char c : version) {
        if (c == '.') {
            parts.push_back(current);
            current = 0;
        } else if (c >= '0' && c <= '9') {
            // The check comes before the multiplication, so a part stays below 1,000,000,000 and
            // fits even a 32-bit long; further digits are dropped.
            if (current < 100000000) current = current * 10 + (c - '0');
        }
    }
    parts.push_back(current);
    return parts;
}

} // namespace

bool VersionAtLeast(const std::string& version, const std::string& threshold) {
    const auto a = Parts(version), b = Parts(threshold);
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const long x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return true;
}

} // namespace devsim
