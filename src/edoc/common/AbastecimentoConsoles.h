#pragma once

// The fuelling orders of the trips of a console's selected CT-e, as both
// electronic-document consoles print them.

#include <functional>

class TAbastecimentoViagem;
namespace velta::db {
class Query;
}

// Key 5 := the CT-e `selecionar` gives (its errors keep the selection as far
// as it went); none: "Atenção! Selecione uma CTe para prosseguir! " and an
// abort; no order: "Não foi Encontrado Dados para a Impressão!" and an
// abort; else the orders on the printer without dialog (p_imprimir) or in
// the preview with the console's buttons disabled meanwhile.
void ImprimirAbastecimentoViagem(TAbastecimentoViagem& relatorio,
                                 const std::function<velta::db::Query&()>& selecionar,
                                 bool p_imprimir, const std::function<void(bool)>& habilitarBotoes);
