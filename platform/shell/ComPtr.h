#pragma once
// Holds one reference on an interface pointer and releases it when it goes.

#include <utility>

#include "platform/shell/IUnknown.h"

namespace platform {

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a pointer and adds a reference of its own.
    explicit ComPtr(T* p) : mP(p) {
        if (mP) mP->AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.mP) {}
    ComPtr(ComPtr&& o) noexcept : mP(std::exchange(o.mP, nullptr)) {}
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(mP, o.mP);
        return *this;
    }
    ~ComPtr() { Reset(); }

    // Takes over a reference the caller already holds.
    static ComPtr Attach(T* p) {
        ComPtr c;
        c.mP = p;
        return c;
    }
    T* Detach() { return std::exchange(mP, nullptr); }
    void Reset() {
        if (T* p = std::exchange(mP, nullptr)) p->Release();
    }
    // For out-parameters: releases what is held and gives the slot to fill.
    T** Put() {
        Reset();
        return &mP;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    T* Get() const { return mP; }
    T* operator->() const { return mP; }
    explicit operator bool() const { return mP != nullptr; }

    // Another interface of the same object, or empty.
    template <typename U>
    ComPtr<U> As(const IID& iid) const {
        ComPtr<U> other;
        if (mP) mP->QueryInterface(iid, other.PutVoid());
        return other;
    }

private:
    T* mP = nullptr;
};

} // namespace platform
