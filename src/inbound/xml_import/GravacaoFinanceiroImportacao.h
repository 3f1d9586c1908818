#pragma once

// The rows of an import save that the import forms write alike: the listed
// purchase orders recorded as delivered by the new invoice, and one payable
// title of the invoice with its cost apportionment and, when approved, its
// approval (in replication mode). Every write runs on the shared connection
// inside the save's transaction.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace velta::inbound {

// Each order of the list ("year/number") once: its delivery row, and the
// package's order update when the entry date is before the configuration's
// INICIO_BAIXA_OC_FECHAMENTO (or that is empty).
void GravaOrdensEntregues(double sequencialNota, const std::vector<std::string>& ordens,
                          rtl::TDateTime dataEntrada);

struct TituloImportacao {
    double titulo = 0, fornecedor = 0, empresa = 0, empresaLocal = 0, nota = 0;
    rtl::TDateTime emissao = 0, vencimento = 0;
    rtl::Currency valor;
    std::string numero;
};

// The title row (index of the invoice, species of the company's materials
// parameters, origin "M").
void InsereTituloImportacao(const TituloImportacao& t);

// The title's cost apportionment; then, when `aprovado` is "1", its approval.
void GeraCustoTituloImportacao(double sequencialNota, double titulo, const std::string& aprovado);

}  // namespace velta::inbound
