#pragma once
// A multicast event raised synchronously, in connection order. A handler may connect or disconnect
// handlers (itself included) during a raise: a handler disconnected during a raise is not called after
// that, a handler connected during a raise is first called by the next raise. When a handler destroys the
// event (usually by destroying its owner), the raise ends there: the handlers after it would be handed a
// sender that no longer exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vb {

using ConnectionId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : mState(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (auto& s : mState->Slots) s->Alive = false;
    }

    ConnectionId Connect(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->Id = ++mState->NextId;
        slot->Fn = std::move(handler);
        mState->Slots.push_back(slot);
        return slot->Id;
    }

    void Disconnect(ConnectionId id) { Disconnect(mState, id); }

    void DisconnectAll() {
        for (auto& s : mState->Slots) s->Alive = false;
        mState->Slots.clear();
    }

    int Count() const { return static_cast<int>(mState->Slots.size()); }

    void Raise(Args... args) const {
        auto state = mState;  // the event may be destroyed by a handler
        auto snapshot = state->Slots;
        for (auto& slot : snapshot) {
            if (slot->Alive) slot->Fn(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct State;  // the connections, shared with the scoped ones below so that they outlive the event safely

public:
    // A connection that disconnects itself when it goes out of scope; safe if the event is gone first.
    class Scoped {
    public:
        Scoped() = default;
        Scoped(Event& e, Handler h) : mState(e.mState), mId(e.Connect(std::move(h))) {}
        Scoped(Scoped&& o) noexcept : mState(std::move(o.mState)), mId(o.mId) { o.mId = 0; }
        Scoped& operator=(Scoped&& o) noexcept {
            if (this != &o) {
                Reset();
                mState = std::move(o.mState);
                mId = o.mId;
                o.mId = 0;
            }
            return *this;
        }
        ~Scoped() { Reset(); }
        void Reset() {
            if (auto s = mState.lock()) Event::Disconnect(s, mId);
            mState.reset();
            mId = 0;
        }

    private:
        std::weak_ptr<typename Event::State> mState;
        ConnectionId mId = 0;
    };

private:
    struct Slot {
        ConnectionId Id = 0;
        Handler Fn;
        bool Alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> Slots;
        ConnectionId NextId = 0;
    };

    static void Disconnect(const std::shared_ptr<State>& state, ConnectionId id) {
        auto& list = state->Slots;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->Id == id) {
                (*it)->Alive = false;
                list.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<State> mState;
};

} // namespace vb
