#pragma once

namespace platform {

// Lets the window process its pending events (paints, clicks, timer ticks) and returns
// when the queue is empty. Whatever runs inside may be a Finish, Pause or Exit, so every
// caller must check afterwards whether its work is still wanted.
class Events {
  public:
    virtual ~Events() = default;
    virtual void Process() = 0;
};

}  // namespace platform
