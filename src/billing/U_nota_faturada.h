#pragma once

// TF_Nota_Faturada ("Notas Faturadas"): the invoiced notes of the console's
// current load, from which invoices, trade bills and bank slips print. The
// billing console creates it with itself and releases it with itself; the
// screen's lists and print buttons come with the invoiced-notes screen, so
// nothing opens it yet.

#include "framework/C_Form.h"

class TF_Nota_Faturada : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Nota_Faturada")
public:
    explicit TF_Nota_Faturada(velta::ui::Component* AOwner);
};

extern TF_Nota_Faturada* F_Nota_Faturada;
