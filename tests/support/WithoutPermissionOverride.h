#pragma once
// Root passes every permission check; for as long as this lives, this thread does not. Tests of files that
// cannot be written use it, so they mean the same as root and as a user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mwtest {

class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        if (geteuid() != 0) {
            mOk = true;
            return;
        }
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, mSaved) != 0) return;
        __user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        mOk = syscall(SYS_capset, &header, reduced) == 0;
        mRestore = mOk;
    }
    ~WithoutPermissionOverride() {
        if (!mRestore) return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, mSaved);
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;
    // False when the override could not be given up; the test then cannot show what it wants to.
    bool Ok() const { return mOk; }

private:
    __user_cap_data_struct mSaved[2]{};
    bool mOk = false;
    bool mRestore = false;
};

} // namespace mwtest
