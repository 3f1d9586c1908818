#pragma once

// TExtenso: the amount-in-words component of the print layouts: an amount
// in Value, its Portuguese words in Text, with the currency words of its
// properties ("real", "reais", "centavo", "centavos" by default).

#include <string>

#include "platform/ui/Component.h"

class TExtenso : public velta::ui::Component {
    VELTA_UI_CLASS("TExtenso")
public:
    explicit TExtenso(velta::ui::Component* owner = nullptr, std::string name = {});

    std::string MoedaSingular = "real";
    std::string MoedaPlural = "reais";
    std::string CentavoSingular = "centavo";
    std::string CentavoPlural = "centavos";

    double Value() const { return value_; }
    void SetValue(double value);
    // The amount in words, as of the last Value set.
    const std::string& Text() const { return text_; }

private:
    double value_ = 0;
    std::string text_;
};
