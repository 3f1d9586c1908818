#pragma once

// TExtenso: the amount-in-words component of the print layouts: an amount
// in Value, its Portuguese words in Text, with the currency words of its
// properties ("real", "reais", "centavo", "centavos" by default).

#include <string>

#include "platform/rtl/Currency.h"
#include "platform/ui/Component.h"

class TExtenso : public velta::ui::Component {
    VELTA_UI_CLASS("TExtenso")
public:
    explicit TExtenso(velta::ui::Component* owner = nullptr, std::string name = {});

    std::string MoedaSingular = "real";
    std::string MoedaPlural = "reais";
    std::string CentavoSingular = "centavo";
    std::string CentavoPlural = "centavos";

    velta::rtl::Currency Value() const { return value_; }
    void SetValue(velta::rtl::Currency value);
    // The amount in words, as of the last Value set.
    const std::string& Text() const { return text_; }

private:
    velta::rtl::Currency value_;
    std::string text_;
};
