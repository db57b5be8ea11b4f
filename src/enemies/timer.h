#pragma once

#include "engine/core/time.h"

namespace cubeburst {

/// A deadline on the game clock or in frames. Once over, it stays over until it is set again.
class Timer {
public:
    // The delays
    float time = 0;
    int frame = 0;
    /// Armed, and not yet found over.
    bool set = false;

    void Set(float seconds) {
        time = seconds;
        Set();
    }
    void Set() {
        _time = Time::Now() + time;
        set = true;
    }
    void SetFrame() { _frame = Time::Frame() + frame; }

    bool Over() { return Expire(Time::Now() >= _time); }
    bool FrameOver() { return Expire(Time::Frame() >= _frame); }

private:
    bool Expire(bool over) {
        if (over) set = false;
        return over;
    }

    float _time = 0;
    int _frame = 0;
};

} // namespace cubeburst
