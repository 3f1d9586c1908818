#include "platform/ui/Timer.h"

#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"

namespace velta::ui {

Timer::Timer(Component* owner, std::string name) : Component(owner, std::move(name)) {
    Update();
}

Timer::~Timer() {
    if (running_)
        App().Backend().TimerStopped(*this);
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void Timer::SetInterval(int milliseconds) {
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    if (running_) {
        App().Backend().TimerStopped(*this);
        running_ = false;
    }
    Update();
}

void Timer::Update() {
    const bool run = enabled_ && interval_ > 0;
    if (run == running_)
        return;
    running_ = run;
    if (run)
        App().Backend().TimerStarted(*this);
    else
        App().Backend().TimerStopped(*this);
}

void Timer::Fire() {
    if (running_ && OnTimer)
        OnTimer(this);
}

}  // namespace velta::ui
