#pragma once
// A control array: controls of one kind under one name, told apart by Index. The elements made with the
// form are added with Add; Load makes a new element at run time in the container of element 0, copying
// the properties the caller names (in that order) from element 0, and hidden until code shows it.
// Unload removes an element that Load made. The elements are controls or menus (Menu).

#include <QPointer>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "platform/runtime/VBError.h"
#include "platform/ui/UiErrors.h"

namespace platform {

template <typename T>
class ControlArray {
public:
    explicit ControlArray(std::string name = {}) : mName(std::move(name)) {}

    // An index already taken raises 360.
    T& Add(int index, T* control) {
        if (Find(index)) RaiseUiError(errObjectAlreadyLoaded, mName);
        control->SetIndex(index);
        if (!mName.empty()) control->SetName(mName);
        mItems[index] = control;
        return *control;
    }

    // A missing element raises 340.
    T& operator()(int index) const {
        T* control = Find(index);
        if (!control) RaiseUiError(errControlArrayElementMissing, mName);
        return *control;
    }
    T* Find(int index) const {
        auto it = mItems.find(index);
        return it == mItems.end() ? nullptr : it->second.data();
    }

    int Count() const {
        int n = 0;
        for (const auto& [index, control] : mItems) n += control ? 1 : 0;
        return n;
    }
    // The lowest and highest index; an empty array raises 340.
    int LBound() const { return Bounds().first; }
    int UBound() const { return Bounds().second; }

    // Raises 360 when the index is taken, 340 without an element 0, and 438 for a name that is no
    // property of the control.
    T& Load(int index, std::initializer_list<const char*> copy = {}) {
        if (Find(index)) RaiseUiError(errObjectAlreadyLoaded, mName);
        T& first = (*this)(0);
        T* control = MakeLike(first);
        for (const char* property : copy) {
            if (control->metaObject()->indexOfProperty(property) < 0)
                RaiseUiError(errNoSuchProperty, mName);
            control->setProperty(property, first.property(property));
        }
        control->SetVisible(false);
        Add(index, control);
        mLoaded.insert(index);
        return *control;
    }

    // Only elements made by Load can be unloaded (362 otherwise, 340 when missing).
    void Unload(int index) {
        T* control = Find(index);
        if (!control) RaiseUiError(errControlArrayElementMissing, mName);
        if (!mLoaded.count(index)) RaiseUiError(errCannotUnloadDesignControl, mName);
        mItems.erase(index);
        mLoaded.erase(index);
        control->SetVisible(false);
        control->deleteLater();
    }

    // The elements by index (an element deleted with its form reads as null).
    const std::map<int, QPointer<T>>& Items() const { return mItems; }

private:
    // A new control of the same make as `first` (drop-down style, multi-line, orientation), or one that
    // knows itself where its new elements go (menus).
    static T* MakeLike(const T& first) {
        if constexpr (requires { T::MakeLike(first); }) {
            return T::MakeLike(first);
        } else {
            return MakeWidgetLike(first);
        }
    }
    static T* MakeWidgetLike(const T& first) {
        QWidget* container = first.parentWidget();
        if constexpr (requires { first.Style(); })
            return new T(container, first.Style());
        else if constexpr (requires { first.MultiLine(); })
            return new T(container, first.MultiLine());
        else if constexpr (requires { first.Orientation(); })
            return new T(container, first.Orientation());
        else
            return new T(container);
    }

    std::pair<int, int> Bounds() const {
        if (mItems.empty()) RaiseUiError(errControlArrayElementMissing, mName);
        return {mItems.begin()->first, mItems.rbegin()->first};
    }

    std::string mName;
    std::map<int, QPointer<T>> mItems;
    std::set<int> mLoaded;
};

} // namespace platform
