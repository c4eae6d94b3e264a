/*
 * Carries bytes between a client and a chain through two queues timed in milliseconds. Write puts
 * bytes with their due times into mIn; Service, run from a posted call or the wake timer, builds
 * lines from the due bytes. HandleLine applies loss, garbling and failure rules around the chain's
 * answer and queues the result in mOut, from which Deliver raises Received. Both queues stay in
 * due order, so their front entries are enough to set the timer. Code that fills a queue outside
 * Service must call Schedule afterwards.
 */
#include "SimLink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>


namespace devsim {

namespace {

// A line longer than this without a line end is noise; the device drops it.
constexpr std::size_t kMaxLine = 4096;

// Counts processor time of this thread only, so time spent waiting or in other threads stays out
// of HandlingNanoseconds.
std::uint64_t ThreadCpuNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u + static_cast<std::uint64_t>(ts.tv_nsec);
}

// The word a line is counted under: the addressed device's own word for it, else its leading capitals.
std::string WordOf(const SimChain& chain, const std::string& line) {
    const std::string command = line.size() > 3 ? line.substr(3) : "";
    const std::string word = chain.WordOf(line);
    if (!word.empty()) return word;
    // Reached when no device of the chain has a word: "ABC12?" counts under "ABC", and a command
    // that starts with no capital under the empty word.
    std::size_t n = 0;
    while (n < command.size() && command[n] >= 'A' && command[n] <= 'Z') ++n;
    return command.substr(0, n);
}

// Where a split answer is cut: after the ordered number of bytes, else in the middle of its first line.
std::size_t SplitAt(int amount, std::size_t firstLine, std::size_t total) {
    // With no amount ordered, a first line of 9 characters is cut after (9 + 1) / 2 = 5 bytes. A
    // cut at or past the end moves back to total - 1, so that the second part keeps at least one
    // byte whenever there are two to share.
    std::size_t at = amount > 0 ? static_cast<std::size_t>(amount) : (firstLine + 1) / 2;
    if (at >= total) at = total > 1 ? total - 1 : total;
    return at;
}

std::string WithoutLineEnd(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

} // namespace

SimLink::SimLink(SimChain& chain)
    : mChain(chain), mWake("devsim link"), mLineBaud(chain.LineBaud()), mChatter("devsim chatter") {
    mWake.Tick.Connect([this] { Service(); });
    mChatter.Tick.Connect([this] {
        // The size is also the divisor below, so an empty chain must leave here.
        if (mDropped || mChain.Size() == 0) return;
        // Each device in turn sends a line unasked: life, but no answer to anything the client asked for,
        // and one that agrees with what the device holds.
        const std::size_t device = static_cast<std::size_t>(mChatterCount++ % mChain.Size());
        for (const auto& line : ChatterLines(device)) Enqueue(line + "\r", device, false, false, Now());
        Schedule();
    });
    // The chain has one such callback, and this link holds it for its lifetime; the destructor
    // clears it because it captures this.
    mChain.Unsolicited = [this](std::size_t device, const std::string& line) {
        Enqueue(line + "\r", device, false, false, Now());
        Schedule();
    };
}

SimLink::~SimLink() {
    *mAlive = false;
    // Timers and callback would otherwise call into a destroyed link. Calls already posted hold
    // only a weak_ptr to mAlive and find it expired.
    mWake.SetEnabled(false);
    mChatter.SetEnabled(false);
    mChain.Unsolicited = nullptr;
}

double SimLink::Now() { return platform::PreciseTickCount(); }

// Ten bits at 1000 ms a second: 9600 baud gives about 1.04 ms a byte. Without pacing a byte costs
// nothing and is due at once.
double SimLink::ByteTime() const { return mPacing ? 10000.0 / LineBaud() : 0.0; }

// The device already reports its new speed while the answer to the change is still queued, so
// until that has left the remembered old speed counts.
int SimLink::LineBaud() const { return mPendingSwitches > 0 ? mLineBaud : mChain.LineBaud(); }

bool SimLink::Idle() const { return mIn.empty() && mOut.empty(); }

void SimLink::SetLoss(double received, double sent, std::uint32_t seed) {
    mLossIn = received;
    mLossOut = sent;
    mLossRng.seed(seed);
}

bool SimLink::Lose(double rate) {
    // A rate of 0 draws nothing, so lines that pass while loss is off in their direction do not
    // move the sequence on. Both directions share one generator.
    if (rate <= 0) return false;
    // A draw for every line, so that the same seed and traffic lose the same lines.
    const double draw = static_cast<double>(mLossRng() % 1000000u) / 1000000.0;
    // The draw stays below 1, so a rate of 1 loses every line and a rate of 0.25 about a quarter.
    return draw < rate;
}

void SimLink::SetGarble(double received, double sent, std::uint32_t seed) {
    mGarbleIn = received;
    mGarbleOut = sent;
    mGarbleRng.seed(seed);
}

bool SimLink::Garble(double rate, std::string& line, bool received) {
    if (rate <= 0) return false;
    // Draws for every line whatever it holds, so that the same seed and traffic spoil the same lines.
    const double draw = static_cast<double>(mGarbleRng() % 1000000u) / 1000000.0;
    const std::uint32_t how = mGarbleRng();
    const std::uint32_t where = mGarbleRng();
    if (draw >= rate) return false;
    // The line end is kept out of reach, so that a spoiled line still ends where it did.
    std::size_t end = line.size();
    while (end > 0 && (line[end - 1] == '\r' || line[end - 1] == '\n')) --end;
    if (end == 0) return false;
    const std::string before = line.substr(0, end);
    // One value in three cuts the line, the others flip bytes. The cut position is below end, so
    // at least one byte goes; at 0 nothing but the line end is left.
    if (how % 3 == 0) {
        // Cut short: what came before the break, and the line end the next line brings.
        line.erase(where % end, end - where % end);
    } else {
        // With how = 7 the remainder is 1, so bytes are flipped, and 7 / 3 % 3 = 2 gives three
        // flips. Two flips may fall on the same position.
        const int flips = 1 + static_cast<int>(how / 3 % 3);
        std::uint32_t at = where;
        for (int i = 0; i < flips; ++i) {
            const std::size_t pos = at % end;
            // The character moves 1 to 93 places round the ring of 94 from 0x21 to 0x7E: with at /
            // end % 93 = 0, 'A' becomes 'B'.
            const char was = line[pos];
            // Another printable character: a flipped bit on a wire that keeps the framing.
            char now = static_cast<char>(0x21 + (static_cast<unsigned char>(was) - 0x21 + 1 + at / end % 93) % 94);
            if (now == was) now = was == 'X' ? 'Y' : 'X';
            line[pos] = now;
            // The next position is computed from the last one instead of drawn, so a line takes
            // three draws however many bytes it flips.
            at = at * 1103515245u + 12345u;
        }
    }
    ++mCounters.LinesGarbled;
    mCounters.LogGarbled({platform::TickCount(), received, before, WithoutLineEnd(line)});
    return true;
}

void SimLink::DropAfterLines(int lines) {
    // With 10 lines counted, 3 sets the mark at 13, and 0 drops the link at once. Lines taken by
    // SetLoss are not counted, so they do not bring the mark nearer.
    mDropAt = lines < 0 ? -1 : mCounters.LinesReceived() + lines;
    if (mDropAt >= 0 && mCounters.LinesReceived() >= mDropAt) Drop();
}

void SimLink::Drop() {
    if (mDropped) return;
    mDropped = true;
    mDeaf = mMute = true;
    mOut.clear();
    std::weak_ptr<bool> alive = mAlive;
    // Posted, so that the handlers of Dropped run outside the call that dropped the link. The
    // early return above keeps a second call from raising it again.
    platform::Post([this, alive] {
        if (!alive.expired()) Dropped.Raise();
    });
}

void SimLink::Revive() {
    mDropped = false;
    mDeaf = mMute = false;
    // The count of received lines is already at or past an old mark, which would drop the revived
    // link on its next line.
    mDropAt = -1;
}

std::vector<std::string> SimLink::ChatterLines(std::size_t device) {
    const std::string address = mChain.Any(device).Address();
    std::string question = "SWVER?";
    if (auto* dq57 = dynamic_cast<Dq57xxDevice*>(&mChain.Any(device))) {
        if (mChatterKind == ChatterKind::Levels) return {address + dq57->LevelLine()};
        if (mChatterKind == ChatterKind::Gates) question = "GATE*?";
    }
    std::vector<std::string> lines;
    // The question goes straight to the chain, past the counters and failure rules. Only this
    // device's answer is kept, since another may share its address.
    for (auto& reply : mChain.Handle(address + question))
        if (reply.DeviceIndex == device)
            for (const auto& line : reply.Response.Lines) lines.push_back(line);
    return lines;
}

void SimLink::SetChatter(platform::Milliseconds ms, ChatterKind kind) {
    mChatterKind = kind;
    mChatter.SetEnabled(false);
    if (ms <= 0) return;
    mChatter.SetInterval(ms);
    mChatter.SetEnabled(true);
}

std::string SimLink::ChatterLine(std::uint64_t n, const std::string& address) {
    static const char* const kChatter[] = {"BLDATA\x70\x70", "GATE*00000000", "DSPLOAD42", "IRREST*"};
    return address + kChatter[n % std::size(kChatter)];
}

void SimLink::Stall(platform::Milliseconds ms) {
    // The later end wins, so a short stall ordered during a long one does not shorten it.
    mStallUntil = std::max(mStallUntil, Now() + static_cast<double>(ms));
    Schedule();
}

void SimLink::Write(const std::string& bytes) {
    // Counted before the deaf check, so bytes that a deaf link drops are in the total too.
    mCounters.BytesReceived += bytes.size();
    if (mDeaf || bytes.empty()) return;
    const double now = Now();
    const double step = ByteTime();
    // Bytes follow the last byte of the write before, or start now on a quiet line. A byte is due
    // when it has fully arrived, hence one step after the start.
    const double start = std::max(mInFree, now);
    mIn.push_back({bytes, start + step, step});
    mInFree = start + step * static_cast<double>(bytes.size());
    Schedule();
}

void SimLink::SendLine(const std::string& line) {
    // Size() is no device's index, so a request to a device does not remove this line.
    Enqueue(line + "\r", mChain.Size(), false, false, Now());
    Schedule();
}

void SimLink::Schedule() {
    // Handling happens on the clock's next turn, never inside the caller.
    if (mPosted) return;
    mPosted = true;
    std::weak_ptr<bool> alive = mAlive;
    platform::Post([this, alive] {
        if (alive.expired()) return;
        // Cleared before Service, so that a handler which writes during it can post the next turn.
        mPosted = false;
        Service();
    });
}

platform::Milliseconds SimLink::NextDue() const {
    const double next = NextDueTime();
    return next < 0 ? -1 : static_cast<platform::Milliseconds>(std::ceil(next));
}

void SimLink::ServiceDue() {
    // A front end's pump also runs from inside the delivery of a line: that delivery goes on by itself.
    if (mServing) return;
    const double due = NextDueTime();
    if (due >= 0 && due <= Now()) Service();
}

double SimLink::NextDueTime() const {
    double next = -1;
    auto consider = [&](double t) {
        if (next < 0 || t < next) next = t;
    };
    if (!mIn.empty()) consider(mIn.front().FirstDue + mIn.front().Step * static_cast<double>(mIn.front().Done));
    if (!mOut.empty()) consider(mOut.front().Due);
    // A stall moves a waiting entry's time but makes none: with both queues empty the result stays
    // -1.
    if (next >= 0 && mStallUntil > next) next = mStallUntil;
    return next;
}

void SimLink::Service() {
    struct Serving {
        bool& Flag;
        bool Was;
        // Restores the former value instead of clearing it, so that a nested Service does not end
        // the outer one's mark, even when an exception leaves it.
        ~Serving() { Flag = Was; }
    } serving{mServing, mServing};
    mServing = true;
    const double now = Now();
    if (now < mStallUntil) {
        mWake.SetEnabled(false);
        mWake.SetInterval(std::max<platform::Milliseconds>(1, static_cast<platform::Milliseconds>(std::ceil(mStallUntil - now))));
        mWake.SetEnabled(true);
        return;
    }
    TakeInput(now);
    Deliver(now);
    mWake.SetEnabled(false);
    const platform::Milliseconds next = NextDue();
    if (next >= 0) {
        // The due time is rounded up and now rounded down: due at 12.3 and now 10.6 give 13 - 10 =
        // 3 ms, so the wait does not end early.
        mWake.SetInterval(std::max<platform::Milliseconds>(1, next - static_cast<platform::Milliseconds>(now)));
        mWake.SetEnabled(true);
    }
}

void SimLink::TakeInput(double now) {
    while (!mIn.empty()) {
        Incoming& in = mIn.front();
        while (in.Done < in.Bytes.size()) {
            const double due = in.FirstDue + in.Step * static_cast<double>(in.Done);
            // The tolerance absorbs rounding in the computed times; without it a byte due just now
            // could wait for another timer turn.
            if (due > now + 1e-9) break;
            // A line is handled at the moment its last byte arrived, not at the clock's next whole millisecond.
            TakeByte(static_cast<unsigned char>(in.Bytes[in.Done++]), std::min(due, now));
            if (Now() < mStallUntil) return;  // a line ordered a stall: the rest waits
        }
        if (in.Done < in.Bytes.size()) return;
        mIn.pop_front();
    }
}

void SimLink::TakeByte(unsigned char c, double at) {
    if (mTelnet) {
        // The skip count is a member, so a sequence split over two writes is still skipped whole.
        // The first byte that is neither 255 nor part of a sequence ends this mode and is itself
        // handled as data.
        if (mTelnetSkip > 0) {
            --mTelnetSkip;
            return;
        }
        if (c == 255) {
            mTelnetSkip = 2;
            return;
        }
        mTelnet = false;
    }
    if (c == '\n' || c == 0) return;
    if (c != '\r') {
        // The buffer stops growing at kMaxLine, so a stream without CR takes bounded memory.
        if (mPartial.size() < kMaxLine) mPartial += static_cast<char>(c);
        return;
    }
    std::string line;
    // Taking the text out first leaves mPartial empty for the next line. A CR with nothing before
    // it is ignored.
    line.swap(mPartial);
    if (!line.empty()) HandleLine(line, at);
}

void SimLink::HandleLine(const std::string& heard, double at) {
    if (mDropped) return;
    if (Lose(mLossIn)) {
        ++mCounters.LinesLost;
        return;
    }
    std::string garbled = heard;
    Garble(mGarbleIn, garbled, true);
    const std::string& line = garbled;
    const std::string word = WordOf(mChain, line);
    mCounters.CountLine(word, line);
    mCounters.Log(platform::TickCount(), true, line);
    if (mDropAt >= 0 && mCounters.LinesReceived() >= mDropAt) {
        Drop();
        return;
    }
    const auto hits = mFailures.Match(word, line);
    const FailureRule* error = nullptr;
    double late = 0;
    for (const FailureRule* r : hits) {
        // Leaves before the chain sees the line, so the command changes nothing in the device. Of
        // several Error rules the first counts, while Late rules add up: 200 and 300 give 500 ms.
        if (r->Effect == Failure::NoAnswer) return;
        if (r->Effect == Failure::Error && !error) error = r;
        if (r->Effect == Failure::Late) late += r->Amount;
    }

    // Read before handling, because the command may change the first device's speed.
    const int baudBefore = LineBaud();
    const std::uint64_t cpu = ThreadCpuNanoseconds();
    // A new request makes a device give up a dump it is still sending.
    for (std::size_t device : mChain.Addressees(line)) {
        const auto before = mOut.size();
        std::erase_if(mOut, [&](const Pending& p) { return p.Abandonable && p.Device == device; });
        // The removed output frees its time on the wire, so what remains moves up.
        if (mOut.size() != before) Repace();
    }
    std::vector<SimChain::Reply> replies;
    try {
        replies = error ? mChain.Refuse(line, error->Amount) : mChain.Handle(line);
    } catch (const std::exception& e) {
        // A fault of the simulator must not take the link down: the line goes unanswered and is on record.
        ++mCounters.Faults;
        mCounters.Log(platform::TickCount(), true, "fault handling " + line + ": " + e.what());
        std::fprintf(stderr, "devsim: fault handling %s: %s\n", line.c_str(), e.what());
    }
    mCounters.HandlingNanoseconds += ThreadCpuNanoseconds() - cpu;

    // Counted from the arrival of the line's last byte, so a late clock turn does not push the
    // answer back.
    const double readyAt = at + late;
    for (auto& reply : replies) {
        std::vector<std::string> lines = std::move(reply.Response.Lines);
        // These rules act on the first answer line only, each on what the rule before it left.
        // Positions include the address, so Amount 1 is its first character.
        for (const FailureRule* r : hits) {
            if (lines.empty()) break;
            std::string& first = lines.front();
            switch (r->Effect) {
            case Failure::ChangeByte:
                if (r->Amount >= 1 && static_cast<std::size_t>(r->Amount) <= first.size()) first[static_cast<std::size_t>(r->Amount - 1)] = r->Byte;
                break;
            case Failure::CutAfter:
                if (r->Amount >= 0 && static_cast<std::size_t>(r->Amount) < first.size()) first.resize(static_cast<std::size_t>(r->Amount));
                break;
            case Failure::ShortList:
                // A line of 20 characters with Amount 5 keeps 15; one no longer than Amount
                // becomes empty but still goes out as a bare CR.
                first.resize(first.size() > static_cast<std::size_t>(r->Amount) ? first.size() - static_cast<std::size_t>(r->Amount) : 0);
                break;
            case Failure::WrongAddress: first = r->Text + (first.size() > 3 ? first.substr(3) : ""); break;
            default: break;
            }
        }
        std::vector<std::string> out;
        for (const FailureRule* r : hits)
            if (r->Effect == Failure::UnsolicitedBefore) out.push_back(r->Text);
        const bool twice = std::any_of(hits.begin(), hits.end(), [](const FailureRule* r) { return r->Effect == Failure::Twice; });
        for (auto& l : lines) {
            out.push_back(l);
            if (twice) out.push_back(l);
        }
        const FailureRule* split = nullptr;
        for (const FailureRule* r : hits)
            if (r->Effect == Failure::Split) split = r;
        const bool abandonable = reply.Response.Abandonable, switchLine = reply.Response.SwitchLine;
        if (switchLine) {
            // The answer still goes out at the old speed; the line follows once it is out.
            if (mPendingSwitches == 0) mLineBaud = baudBefore;
            ++mPendingSwitches;
        }
        if (split && !out.empty()) {
            std::string all;
            for (const auto& l : out) all += l + "\r";
            const std::size_t cut = SplitAt(split->Amount, out.front().size(), all.size());
            Enqueue(all.substr(0, cut), reply.DeviceIndex, abandonable, false, readyAt);
            // The second part leaves last, so it carries the speed change. Gap is added to its
            // earliest start.
            Enqueue(all.substr(cut), reply.DeviceIndex, abandonable, switchLine, readyAt + split->Gap);
        } else {
            for (std::size_t i = 0; i < out.size(); ++i)
                Enqueue(out[i] + "\r", reply.DeviceIndex, abandonable, switchLine && i + 1 == out.size(), readyAt);
            // A change without an answer still needs an entry in the queue, or mPendingSwitches
            // would not come down again.
            if (switchLine && out.empty()) Enqueue("", reply.DeviceIndex, false, true, readyAt);
        }
    }
}

void SimLink::Enqueue(std::string bytes, std::size_t device, bool abandonable, bool switchLine, double readyAt) {
    Pending p{std::move(bytes), device, abandonable, switchLine, readyAt};
    // Output keeps its order, so an answer made late also holds back whatever is queued after it.
    const double start = std::max(mOutFree, readyAt);
    p.Due = start + ByteTime() * static_cast<double>(p.Bytes.size());
    mOutFree = p.Due;
    mOut.push_back(std::move(p));
}

void SimLink::Repace() {
    // Runs the sum of Enqueue again from now. ReadyAt still applies, so a delay ordered for an
    // entry is kept.
    double t = Now();
    for (auto& p : mOut) {
        const double start = std::max(t, p.ReadyAt);
        p.Due = start + ByteTime() * static_cast<double>(p.Bytes.size());
        t = p.Due;
    }
    mOutFree = t;
}

void SimLink::Deliver(double now) {
    while (!mOut.empty() && mOut.front().Due <= now + 1e-9) {
        // Taken off the queue before Received is raised, because a handler may add to the queue or
        // clear it.
        Pending p = std::move(mOut.front());
        mOut.pop_front();
        // Done before the mute and loss checks, so the speed changes even when the client does not
        // get the answer.
        if (p.SwitchLine && mPendingSwitches > 0) --mPendingSwitches;
        if (p.Bytes.empty()) continue;
        if (mMute) continue;
        // Loss and garbling are drawn per queue entry, so the two parts of a split answer can fare
        // differently.
        if (Lose(mLossOut)) {
            ++mCounters.LinesLost;
            continue;
        }
        Garble(mGarbleOut, p.Bytes, false);
        mCounters.BytesSent += p.Bytes.size();
        ++mCounters.LinesSent;
        mCounters.LateMilliseconds += std::max(0.0, now - p.Due);
        mCounters.Log(platform::TickCount(), false, WithoutLineEnd(p.Bytes));
        Received.Raise(p.Bytes);
    }
}

} // namespace devsim
