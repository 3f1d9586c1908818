#pragma once

// ContextoDevolucao: the state of one goods return, owned by the screen that
// starts the return for as long as the return wizard runs. The wizard and the
// screens it opens read every item when they need it (never a copy) and the
// wizard writes back idDevolucaoPedido, concluido and assistenteAberto.
//
// The owner holds one transaction of the shared connection over the whole
// wizard: it commits when concluido is true and rolls back otherwise.

#include <functional>
#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Dataset;
}

struct ContextoDevolucao {
    // 0 "Devolução", 1 "Refaturamento", 2 "Instruções", 3 "Bonificação",
    // 4 "Retorno de Bonificação", 5 "Devolução Rejeitada", 6 "Classificação",
    // 7 "Devolução com Título a Pagar", 8 "Devolução com Abatimento Outra Venda".
    int operacaoDevolucao = 0;
    // 0 "Parcial", 1 "Integral".
    int abrangencia = 0;
    bool quebraPeso = false;
    velta::rtl::Variant empresa;
    double pedidoDevolvido = 0;
    double notaSaida = 0;
    // 1 when the order was billed through a grouping order of the order
    // distribution.
    double pedidoAgrupado = 0;
    double idDevolucaoPedido = 0;
    double cliente = 0;
    double fornecedorDevolucao = 0;
    velta::rtl::Currency valorDevolucao;
    // One row per returned product: SEQUENCIAL_PRODUTO, DESCONTO, QUANTIDADE,
    // the totals and the billing columns; it has a current row.
    velta::db::Dataset* itensDevolvidos = nullptr;
    // The company's row of VELTA_FIN.PARAMETROS (the instruction codes).
    velta::db::Dataset* parametrosFinanceiros = nullptr;
    // COMPOSICAO of the commission type of the order's agent.
    velta::db::Dataset* composicaoRepresentante = nullptr;
    // The order's open receivable titles (parameter SEQUENCIAL_PEDIDO) and
    // the client's open titles at a base date.
    std::string sqlTitulosAbertos;
    std::string sqlTitulosCliente;
    double transportadora = 0;
    std::string placaVeiculo;
    std::string numeroLacre;
    // Takes the current row out of itensDevolvidos.
    std::function<void()> removeItem;

    bool concluido = false;
    int assistenteAberto = 0;
};
