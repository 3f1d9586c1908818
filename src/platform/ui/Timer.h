#pragma once

#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/Types.h"

namespace velta::ui {

// Delphi's TTimer: runs while enabled with an interval above 0; the backend
// keeps time and calls Fire on each tick.
class Timer : public Component {
    VELTA_UI_CLASS("TTimer")
public:
    explicit Timer(Component* owner, std::string name = {});
    ~Timer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    // Setting the interval of a running timer restarts it.
    void SetInterval(int milliseconds);
    bool Running() const { return running_; }

    // One tick: OnTimer.
    void Fire();
    NotifyEvent OnTimer;

private:
    void Update();
    bool enabled_ = true;
    int interval_ = 1000;
    bool running_ = false;
};

}  // namespace velta::ui
