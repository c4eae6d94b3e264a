/*
 * Routes a line to the devices whose address is its first three characters, hands them the rest,
 * and puts each device's own address in front of its answer lines. Handle then looks again at
 * whether the report timer must run, since a command may have changed a reporting switch. Reports
 * leave through the Unsolicited callback, with the address added in the same way.
 */
#include "SimChain.h"

namespace devsim {

namespace {
constexpr platform::Milliseconds kDefaultReportInterval = 100;
}

SimChain::SimChain() : mReportTimer("devsim reports") {
    mReportTimer.Tick.Connect([this] { ReportTick(); });
    SetReportInterval(kDefaultReportInterval);
}

SimChain::~SimChain() { mReportTimer.SetEnabled(false); }

Dq57xxDevice& SimChain::Add(Model model, int number, const std::string& firmware) {
    return AddDevice(std::make_unique<Dq57xxDevice>(Profile(model), number, firmware));
}

Dq57xxDevice* SimChain::Find(const std::string& address) { return dynamic_cast<Dq57xxDevice*>(FindAny(address)); }

SimDevice* SimChain::FindAny(const std::string& address) {
    for (auto& d : mDevices)
        if (d->Address() == address) return d.get();
    return nullptr;
}

std::size_t SimChain::IndexOf(const SimDevice& device) const {
    for (std::size_t i = 0; i < mDevices.size(); ++i)
        if (mDevices[i].get() == &device) return i;
    return mDevices.size();
}

std::string SimChain::WordOf(const std::string& line) const {
    const std::string command = line.size() > 3 ? line.substr(3) : std::string();
    // The addressees come first, in chain order. The whole chain is asked only when none of them
    // has a word, which includes an address that matches no device.
    for (std::size_t i : Addressees(line)) {
        std::string word = mDevices[i]->WordOf(command);
        if (!word.empty()) return word;
    }
    for (const auto& d : mDevices) {
        std::string word = d->WordOf(command);
        if (!word.empty()) return word;
    }
    return {};
}

std::vector<std::size_t> SimChain::Addressees(const std::string& line) const {
    std::vector<std::size_t> out;
    // Exactly three characters still address a device; its command is then the empty string.
    if (line.size() < 3) return out;
    const std::string address = line.substr(0, 3);
    for (std::size_t i = 0; i < mDevices.size(); ++i)
        if (address == "***" || mDevices[i]->Address() == address) out.push_back(i);
    return out;
}

std::vector<SimChain::Reply> SimChain::Handle(const std::string& line) {
    std::vector<Reply> replies;
    for (std::size_t i : Addressees(line)) {
        Answer a = mDevices[i]->Handle(line.substr(3));
        for (auto& l : a.Lines) l = mDevices[i]->Address() + l;
        replies.push_back({i, std::move(a)});
    }
    UpdateReportClock();
    return replies;
}

std::vector<SimChain::Reply> SimChain::Refuse(const std::string& line, int error) {
    std::vector<Reply> replies;
    for (std::size_t i : Addressees(line)) {
        Answer a = mDevices[i]->Refuse(line.substr(3), error);
        for (auto& l : a.Lines) l = mDevices[i]->Address() + l;
        replies.push_back({i, std::move(a)});
    }
    return replies;
}

int SimChain::LineBaud() const { return mDevices.empty() ? 9600 : mDevices.front()->Baud(); }

bool SimChain::OtherHoldsBusRef(const SimDevice& self) const {
    for (const auto& d : mDevices) {
        const auto* line = dynamic_cast<const Dq57xxDevice*>(d.get());
        // Devices of another kind fail the cast and are passed over. Has guards Get, and any value
        // but "0" counts as holding the reference.
        if (line && d.get() != &self && line->Has("BUSREF") && line->Get("BUSREF") != "0") return true;
    }
    return false;
}

void SimChain::SendUnsolicited(std::size_t deviceIndex, const std::string& lineWithoutAddress) {
    if (Unsolicited) Unsolicited(deviceIndex, mDevices.at(deviceIndex)->Address() + lineWithoutAddress);
}

void SimChain::SetReportInterval(platform::Milliseconds ms) {
    mReportInterval = ms;
    // Stopped first, so that UpdateReportClock finds the timer off and starts it again with the
    // new interval; with 0 it stays off.
    mReportTimer.SetEnabled(false);
    if (ms > 0) mReportTimer.SetInterval(ms);
    UpdateReportClock();
}

void SimChain::UpdateReportClock() {
    bool reporting = false;
    for (const auto& d : mDevices) reporting = reporting || d->Reporting();
    const bool run = reporting && mReportInterval > 0;
    // Handle comes here after every line, so a timer already in the right state is left alone.
    if (run != mReportTimer.Enabled()) mReportTimer.SetEnabled(run);
}

void SimChain::ReportTick() {
    for (std::size_t i = 0; i < mDevices.size(); ++i)
        for (const auto& line : mDevices[i]->TickReports()) SendUnsolicited(i, line);
}

} // namespace devsim
