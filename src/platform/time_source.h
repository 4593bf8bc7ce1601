// Time of day for the editor's clock; fixed by --clock for tests.
#pragma once

namespace fonedit {

struct TimeOfDay {
    int hour, minute, second;
};

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual TimeOfDay now() = 0;
};

class SystemClock : public TimeSource {
public:
    TimeOfDay now() override;
};

class FixedClock : public TimeSource {
public:
    explicit FixedClock(TimeOfDay t) : time_(t) {}
    TimeOfDay now() override { return time_; }
    void set(TimeOfDay t) { time_ = t; }

private:
    TimeOfDay time_;
};

}  // namespace fonedit
