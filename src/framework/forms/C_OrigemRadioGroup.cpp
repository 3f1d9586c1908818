#include "framework/forms/C_OrigemRadioGroup.h"

bool TOrigemRadioGroup::ItemEnabled(int index) const {
    return index < 0 || static_cast<std::size_t>(index) >= estados_.size() ||
           estados_[static_cast<std::size_t>(index)];
}

void TOrigemRadioGroup::SetItemEnabled(int index, bool enabled) {
    if (index < 0)
        return;
    if (estados_.size() <= static_cast<std::size_t>(index))
        estados_.resize(static_cast<std::size_t>(index) + 1, true);
    estados_[static_cast<std::size_t>(index)] = enabled;
}

void TOrigemRadioGroup::ItemIndexChanged() {
    // A disabled choice cannot be clicked; the field keeps its value.
    if (Focused() && !ItemEnabled(ItemIndex()) && anterior_ != ItemIndex()) {
        SetItemIndex(anterior_);
        return;
    }
    anterior_ = ItemIndex();
    DBRadioGroup::ItemIndexChanged();
    if (OnChange)
        OnChange(this);
}
