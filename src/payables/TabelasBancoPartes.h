#pragma once

// Pieces the banks' tables are built from: names kept alive with the
// tables, the page control's pages, a bank-slip page and a page of utility
// bills and taxes with barcode.

#include <string>
#include <vector>

namespace velta::payables {

struct RegrasBanco;

namespace partes {

const char* Nome(const std::string& s);
void Paginas(RegrasBanco& r);
void PaginaBoleto(RegrasBanco& r, const char* pagina, const char* rotuloCodigo, const char* codigo,
                  const char* grupo, const char* grade, const char* valor, const char* tipo,
                  const char* psqTipo, const char* lblTipo, const char* bancoForn);
void PaginaContaTributo(RegrasBanco& r, const char* pagina, const char* codigo,
                        std::vector<const char*> blocos, const char* grupo, const char* venc,
                        const char* valor, const char* limpaCodigo, const char* limpaBlocos,
                        const char* pagamento = nullptr);

}  // namespace partes

// Adds the tables of Banrisul, Safra, Sofisa and Sicoob (their controls;
// their page rules are the dialog's).
void TabelasQuatroBancos(std::vector<RegrasBanco>& tabelas);

}  // namespace velta::payables
