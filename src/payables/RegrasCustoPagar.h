#pragma once

// The rules of a payable title's cost lines that need no screen: the
// ledger account behind a commitment, the checks a line passes before it is
// stored or deleted, and the user's permission over the distribution.

#include <optional>
#include <string>

#include "platform/rtl/Variant.h"

namespace velta::payables {

// How a refusal is shown.
enum class CaixaCusto { Aviso, Erro, Informacao };

struct RecusaCusto {
    std::string texto;
    CaixaCusto caixa = CaixaCusto::Aviso;
};

// The ledger account whose CONTA is the commitment, for the company or a
// company whose branch it is (the unified chart).
struct ContaEmpenho {
    double codigoConta = 0;       // CODIGO_CONTA_CONTABIL
    int possuiCentroCusto = 0;    // POSSUI_CENTRO_CUSTO
    int possuiObjetoCusto = 0;    // cost objects linked to the account
    rtl::Variant objetoUnico;     // that single cost object (Null otherwise)
    std::string descricaoObjeto;  // its description
};
std::optional<ContaEmpenho> LeContaEmpenho(const rtl::Variant& empenho,
                                           const rtl::Variant& empresa);

// What the checks read of the title.
struct TituloCusto {
    rtl::Variant chave, empresa, empresaLocal, fornecedor, notaEntrada;
    std::string numero, origem;
    rtl::Variant emissao, vencimento, baixa;
};

// The line being posted.
struct LinhaCusto {
    rtl::Variant empenho, objeto;
    bool nova = false;
    // The stored commitment and cost object of a line being edited.
    rtl::Variant empenhoAntigo, objetoAntigo;
};

// The first refusal of the checks before a line is stored, in their order
// (`unificado`: the unified chart; `metodoC`: calculo_faturamento
// "METODO_C", which drops the user grants). A line whose account has no
// cost centre loses its cost object on the way.
std::optional<RecusaCusto> ConfereLinhaCusto(LinhaCusto& linha, const TituloCusto& titulo,
                                             bool unificado, bool metodoC);

// The inbound-invoice lock: the title's lines follow its invoice's own
// distribution, only value, note and history may change.
bool TravaNotaEntrada(const TituloCusto& titulo);
extern const char* const kTravaNotaEntradaCusto;

// The refusal of the user's `acao` (0 add, 1 change, 2 delete) over the
// title's distribution; none when allowed.
std::optional<std::string> RecusaPermissaoDistribuicao(int acao, const std::string& situacao,
                                                       const std::string& origem);

// ID_HISTORICO of the accounting history code (Null when none).
rtl::Variant IdHistorico(const rtl::Variant& codigo);

}  // namespace velta::payables
