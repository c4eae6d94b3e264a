/*
 * Works out free identifiers by starting with all eight on both bus parts and striking out those
 * the addresses use. DeviceBusRuleOf tells from the type letter which parts a device transmits on;
 * one device may count on both.
 */
#include "framework/DeviceBusIds.h"

#include <algorithm>

#include "framework/CDeviceRule.h"

bool DeviceBusRuleOf(char letter, bool& transmitsOnP, bool& transmitsOnWXYZ) {
    for (const auto& rule : kDeviceBusRules) {
        // The first rule for the letter decides; without one, both results keep the caller's
        // values.
        if (rule.Letter != letter) continue;
        transmitsOnP = rule.TransmitsOnPBus;
        transmitsOnWXYZ = rule.TransmitsOnWXYZBuses;
        return true;
    }
    return false;
}

DeviceBusIdUse DeviceBusIdUseOf(const std::vector<std::string>& addresses) {
    DeviceBusIdUse use;
    for (int id = 0; id < 8; ++id) {
        // Two characters, so 5 becomes "05", the form the addresses carry.
        const std::string text{'0', static_cast<char>('0' + id)};
        use.FreeP.push_back(text);
        use.FreeWXYZ.push_back(text);
    }
    const auto take = [](std::vector<std::string>& pool, const std::string& id) {
        // An identifier not in the pool removes nothing, so two devices with "05" on one part
        // count as 2 but take one place.
        pool.erase(std::remove(pool.begin(), pool.end(), id), pool.end());
    };
    for (const auto& address : addresses) {
        bool p = false, wxyz = false;
        if (address.empty() || !DeviceBusRuleOf(address[0], p, wxyz)) continue;
        const std::string id = address.substr(1);
        // An identifier outside 00 to 07, or one already taken, still counts towards the bus's limit.
        if (p) {
            ++use.CountP;
            take(use.FreeP, id);
        }
        if (wxyz) {
            ++use.CountWXYZ;
            take(use.FreeWXYZ, id);
        }
    }
    return use;
}
