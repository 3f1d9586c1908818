#pragma once

// The statements invoices print with on a database layout
// (VELTA_FIS.LAYOUT_NOTA_FISCAL): the invoice header with the layout and the
// name of its category (the invoice's, else its order's) and what a paper
// form prints beside the invoice's columns (amounts as text, the total in
// Spanish and English words, VAT at 5 and 10 %, load, carrier, driver and
// export fields, the "EMBARQUE No.: ..." footer), and its items, both by
// :ID_NOTA_FISCAL. The
// electronic-document consoles print with them and the layout designer
// (TF_LayoutNotaFiscalDetalhe) shows them, so that a template designed there
// prints in the consoles unchanged: both take them from here.

#include <string>

namespace velta::db {
class Query;
}

// The products total of the outbound note `alias` (VELTA_MAT.NOTA_SAIDA) as
// an SQL expression: the one its billing writes (TOTAL_PRODUTOS), else, for
// notes written before it, VALOR_PRODUTOS.
std::string SqlTotalProdutosNotaSaida(const std::string& alias);

// Sets the query's statement and its parameter (name and data type).
void PreparaConsultaNotaFiscal(velta::db::Query& Q_NotaFiscal);
void PreparaConsultaItemNota(velta::db::Query& Q_ItemNota);

// The pipeline names (also their user names) the stored layouts refer to.
inline constexpr const char* kPipelineNotaFiscal = "RBpp_NotaFiscal";
inline constexpr const char* kPipelineItemNota = "RBpp_ItemNota";
