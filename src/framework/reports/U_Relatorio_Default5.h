#pragma once

// TF_Relatorio_Default5: generation 5's listing report frame: the same as
// TF_Relatorio_Default, the company logo also loaded before the page header
// prints.

#include <string>

#include "framework/reports/U_Relatorio_Default.h"

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
    VELTA_UI_CLASS("TF_Relatorio_Default5")
public:
    explicit TF_Relatorio_Default5(velta::ui::Component* AOwner,
                                   std::string name = "F_Relatorio_Default5")
        : TF_Relatorio_Default(AOwner, std::move(name), true) {}
};
