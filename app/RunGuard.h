#pragma once

// Marks a run, save, log or other action that pumps the message queue as under
// way for as long as it lives, so an action that the pump starts in the middle
// can see it and stand aside.
class RunGuard {
public:
    explicit RunGuard(bool& running);
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    bool& running_;
};
