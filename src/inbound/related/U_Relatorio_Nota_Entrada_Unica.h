#pragma once

// TF_Relatorio_Nota_Entrada_Unica ("Nota de Entrada"): one inbound invoice
// moved between two companies of the group: its number, the origin and the
// destination company, its dates and totals, and its materials (those with a
// warehouse) with their average cost today.

#include <string>

#include "framework/reports/U_Relatorio_Default.h"
#include "platform/db/dataset/Query.h"

namespace velta::db {
class Dataset;
}

class TF_Relatorio_Nota_Entrada_Unica : public TF_Relatorio_Default {
    VELTA_UI_CLASS("TF_Relatorio_Nota_Entrada_Unica")
public:
    // `nota`: the list's invoice record.
    explicit TF_Relatorio_Nota_Entrada_Unica(velta::ui::Component* AOwner,
                                             velta::db::Dataset* nota = nullptr);
    ~TF_Relatorio_Nota_Entrada_Unica() override;

    // "SELECT 1 FROM DUAL": the body prints once.
    velta::db::Query Query1{"Query1"};
    // Parameter :SEQUENCIAL_NOTA_ENTRADA.
    velta::db::Query Q_Item_Entrada{"Q_Item_Entrada"};
    velta::report::Band* Corpo = nullptr;
    velta::report::Band* Materiais = nullptr;

    const std::string& EmpresaDestino() const { return FEmpresaDestinoID; }
    void SetEmpresaDestino(const std::string& valor);
    // The items reopened and the body's values taken from the invoice.
    void F_Relatorio_Nota_Entrada_UnicaBeforePrint(velta::report::Report& Sender);

private:
    velta::db::Dataset* nota_;
    std::string FEmpresaDestinoID;
};

extern TF_Relatorio_Nota_Entrada_Unica* F_Relatorio_Nota_Entrada_Unica;
