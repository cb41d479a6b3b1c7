#pragma once

namespace platform {

// Ending the program at once: no window's close handling and no code of the caller runs
// afterwards. The real service never returns; the test double records the call and
// returns, so callers still stop their own work after it.
class ProcessControl {
  public:
    virtual ~ProcessControl() = default;
    virtual void EndProcess(int exitCode) = 0;
    // True once EndProcess has been called.
    virtual bool Ended() const = 0;
};

}  // namespace platform
