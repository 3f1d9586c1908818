#pragma once

// The checks of a payment-modality row before it is stored, and the amounts
// a title's rows are measured against, without a screen.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"

namespace velta::db {
class Database;
}

namespace velta::payables {

// The row as being posted (texts as typed; the modality as its two-digit
// code).
struct LinhaModalidade {
    double bancoModalidade = 0;  // CODIGO_BANCO_MODALIDADE (0: empty)
    std::string modalidade;      // MODALIDADE_PAGAMENTO
    std::string tipoChave, chavePix, tipoConta, finalidadeDoc, pixQrCode;
    std::string razaoSocialFavorecido, tipoPessoaFavorecido, cnpjCpfFavorecido;
    double bancoFornecedor = 0;    // CODIGO_BANCO_FORNECEDOR
    rtl::Currency valorDocumento;  // VALOR_DOCUMENTO of the slip
};

// What the row is measured against.
struct ContextoModalidade {
    bool validarCnpjCpf = false;  // validar_cnpj_cpf = 1
    rtl::Currency novoTotal;      // the title's rows with this one, settled and rejected out
    rtl::Currency valorLiquido, valor, valorAberto, valorAtualizado;
};

// A refusal: its text and whether it is an error box (else a warning).
struct RecusaModalidade {
    std::string texto;
    bool erro = false;
};

// The first refusal of the checks, in their order; none when the row may be
// stored. `linha.tipoConta` may be widened ("1" to "01") on the way.
std::optional<RecusaModalidade> ConfereModalidade(LinhaModalidade& linha,
                                                  const ContextoModalidade& contexto);

// The payee document by the published CPF and CNPJ rules: "J" a CNPJ, any
// other kind a CPF; blanks, points and hyphens are ignored.
bool DocumentoFavorecidoValido(const std::string& tipoPessoa, const std::string& documento);

// The posted total of the title's rows less the rejected ones, and the total
// of the rows a payment names.
struct TotaisModalidade {
    rtl::Currency valorTotal;
    rtl::Currency valorBaixado;
};
TotaisModalidade TotalModalidades(db::Database& db, double titulo);

// The amount a new row proposes: what the updated amount leaves once the
// rows that count are taken off.
rtl::Currency ValorPropostoModalidade(rtl::Currency valorAtualizado,
                                      const TotaisModalidade& totais);

}  // namespace velta::payables
