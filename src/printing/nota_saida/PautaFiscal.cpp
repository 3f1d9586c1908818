/*
 * Looks up one product's list price per call, through a statement prepared in the constructor with
 * the price list fixed for the object's life.
 */
#include "printing/nota_saida/PautaFiscal.h"

#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"

namespace velta::printing {

PautaFiscal::PautaFiscal(db::Database& base, const db::Query& consulta, const rtl::Variant& tabela)
    : pauta_(base.Prepare(consulta.SQL().Text())) {
    params_.CreateParam("sequencial_tabela_preco").SetValue(tabela);
    // Kept so that Preco changes only the product before binding again.
    produto_ = &params_.CreateParam("sequencial_produto");
}

std::optional<rtl::Currency> PautaFiscal::Preco(const rtl::Variant& produto) {
    produto_->SetValue(produto);
    pauta_.Bind(params_);
    if (!pauta_.Step())
        return std::nullopt;
    return rtl::Currency::FromDouble(pauta_.AsDouble(0));
}

}  // namespace velta::printing
