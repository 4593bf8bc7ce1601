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
    // Until the clock shows the next second; a clock that stands still
    // says a whole second.
    virtual int ms_to_next_second() { return 1000; }
};

class SystemClock : public TimeSource {
public:
    TimeOfDay now() override;
    int ms_to_next_second() override;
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
