#pragma once

// The Ortivane transit guide: the products in product-code order, 15 lines
// a page from row 12, the observation as a block of 126-character lines
// closing the item area of every page that reaches it and the last one,
// and the guide data block with the page's sums at rows 27 to 39 on every
// page; it never prints "CONTINUA...".

#include <string>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace velta::db {
class Query;
}

// Reopens the query ordered by product code ("SELECT * FROM ( " its text
// " ) ORDER BY PRODUTO"); its text and its rows come back as they were when
// the object goes.
class OrdenaConsultaPorProduto {
public:
    explicit OrdenaConsultaPorProduto(velta::db::Query& consulta);
    ~OrdenaConsultaPorProduto();
    OrdenaConsultaPorProduto(const OrdenaConsultaPorProduto&) = delete;
    OrdenaConsultaPorProduto& operator=(const OrdenaConsultaPorProduto&) = delete;

private:
    velta::db::Query& consulta_;
    std::string texto_;
};

void impressao_guia_transito_ortivane(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_ortivane(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
