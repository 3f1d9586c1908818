#pragma once

// What an import save remembers for the next document: the supplier's code
// of a material (kept as its digits), the purchase unit's conversion factor
// and the category's DE-PARA pairs of CFOP, ICMS, IPI and PIS/COFINS. Every
// write runs on the shared connection inside the save's transaction.

#include <string>

namespace velta::inbound {

// The supplier's link to the material: the stored code follows the
// document's (no change when another link of the pair holds its digits);
// without a link one is made. A code without any digit does nothing.
void MantemVinculoFornecedor(double fornecedor, const std::string& material,
                             const std::string& descricao, const std::string& codigoFornecedor);

// The factor of the material's purchase unit (upper case unless
// `maiusculas` is false: then as typed): a new unit is added as not default;
// a default unit keeps its factor. An empty unit does nothing.
void MantemConversaoUnidade(const std::string& material, const std::string& unidade, double fator,
                            bool maiusculas = true);

enum class DePara { NaturezaOperacao, SituacaoIcms, SituacaoIpi, SituacaoPisCofins };

// The PARA of the category's pair (category, DE): changed when the pair is
// there, added otherwise.
void MantemDePara(DePara tabela, double categoria, const std::string& de, const std::string& para);

}  // namespace velta::inbound
