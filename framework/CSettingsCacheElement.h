#pragma once
// One communication setting that a device chain asked a device for ("BAUD", "FLOW" or "SWVER"), with the value
// the device reported (or that was assumed) and the state of the question. The state is read and written by
// name; the cache only stores, every decision about states is the chain's.

#include <cstdint>
#include <string>

class CSettingsCacheElement {
public:
    enum StateCode : std::int16_t {
        UNDEFINED = 0,
        QUERYING = 1,
        DEFINED = 2,
        PREPARINGFORSYNCH = 3,
        RESTORINGAFTERSYNCH = 4,
        NORESTORE = 5,
    };

    const std::string& Address() const { return mAddress; }
    void SetAddress(std::string address) { mAddress = std::move(address); }
    const std::string& Kind() const { return mKind; }
    void SetKind(std::string kind) { mKind = std::move(kind); }
    const std::string& Value() const { return mValue; }
    void SetValue(std::string value) { mValue = std::move(value); }
    bool IsOnRS232() const { return mIsOnRS232; }
    void SetIsOnRS232(bool on) { mIsOnRS232 = on; }

    // The upper-case name of the state; a code that is none of the six reads as "UNDEFINED".
    std::string State() const;
    // The name in any case; a name that is none of the six leaves the state as it was.
    void SetState(const std::string& name);
    StateCode Code() const { return mState; }

private:
    std::string mAddress;
    std::string mKind;
    std::string mValue;
    StateCode mState = UNDEFINED;
    bool mIsOnRS232 = false;
};
