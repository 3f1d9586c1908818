#pragma once

// The origin group of the title details: a data-aware radio group whose
// choices can be enabled one by one; a click on a disabled choice changes
// nothing.

#include <vector>

#include "platform/ui/DBCtrls.h"

class TOrigemRadioGroup : public velta::ui::DBRadioGroup {
    VELTA_UI_CLASS("TcxDBRadioGroup")
public:
    using DBRadioGroup::DBRadioGroup;
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);
    void ClearItemStates() { estados_.clear(); }
    // The choice changed (by the person or by the field's value).
    velta::ui::NotifyEvent OnChange;

protected:
    void ItemIndexChanged() override;

private:
    std::vector<bool> estados_;
    int anterior_ = -1;
};
