#pragma once

#include <functional>

namespace platform {

// One copy of the program per user. The first copy holds the claim and listens; a second
// copy finds the claim taken, asks the first copy to restore and raise its main window,
// and ends.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // Claims the program for this copy. False when another copy of the same user runs.
    virtual bool Claim() = 0;
    // In the copy that holds the claim: from now on, a second copy's request runs raise,
    // until a later call gives another.
    virtual void Listen(std::function<void()> raise) = 0;
    // In a second copy: asks the first copy to raise its window. Returns whether the
    // request was delivered; a copy that does not answer is not waited for long.
    virtual bool AskOtherCopyToRaise() = 0;
};

}  // namespace platform
