#pragma once
// INtpCallback: the network time became known.

namespace sdk {

class INtpCallback {
public:
    virtual ~INtpCallback() = default;
    virtual void OnNtpGet() = 0;
};

}  // namespace sdk
