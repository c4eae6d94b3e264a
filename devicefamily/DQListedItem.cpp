#include "devicefamily/DQListedItem.h"

#include <utility>

void DQListedItem::StartPass() {
    if (!mPasses.empty() && mPasses.back().empty()) return;  // a pass that brought nothing is none
    mPasses.emplace_back();
    mThisPass.clear();
}

void DQListedItem::Add(const std::string& line) {
    if (mPasses.empty()) StartPass();
    mPasses.back().push_back(line);
    const int copies = ++mThisPass[line];
    int& most = mMost[line];
    if (copies > most) {
        most = copies;
        ++mCount;
    }
}

// Every gathered copy of a line is one node; a pass that brought all copies of a line names them in turn
// (the first it brought is the first the device sent). Each pass orders the nodes it names one after the
// other. The order is the device's when exactly one node at a time has nothing left before it.
bool DQListedItem::Ordered(std::vector<std::string>& lines) const {
    lines.clear();
    std::map<std::pair<std::string, int>, int> nodeOf;
    std::vector<std::string> textOf;
    for (const auto& [text, copies] : mMost)
        for (int copy = 0; copy < copies; ++copy) {
            nodeOf[{text, copy}] = static_cast<int>(textOf.size());
            textOf.push_back(text);
        }
    std::vector<std::vector<int>> after(textOf.size());
    std::vector<int> before(textOf.size(), 0);
    for (const auto& pass : mPasses) {
        std::map<std::string, int> copies;
        for (const auto& line : pass) ++copies[line];
        std::map<std::string, int> seen;
        int previous = -1;
        for (const auto& line : pass) {
            const int copy = seen[line]++;
            if (copies[line] != mMost.at(line)) continue;
            const int node = nodeOf.at({line, copy});
            if (previous >= 0) {
                after[static_cast<std::size_t>(previous)].push_back(node);
                ++before[static_cast<std::size_t>(node)];
            }
            previous = node;
        }
    }
    std::vector<int> ready;
    for (std::size_t node = 0; node < before.size(); ++node)
        if (before[node] == 0) ready.push_back(static_cast<int>(node));
    while (!ready.empty()) {
        if (ready.size() > 1) return false;
        const int node = ready.back();
        ready.pop_back();
        lines.push_back(textOf[static_cast<std::size_t>(node)]);
        for (const int next : after[static_cast<std::size_t>(node)])
            if (--before[static_cast<std::size_t>(next)] == 0) ready.push_back(next);
    }
    // A node still waiting sits on a circle: the passes contradict one another.
    return lines.size() == textOf.size();
}
