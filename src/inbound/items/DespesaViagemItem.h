#pragma once

// The trip expenses an inbound item may take as distribution lines, without
// the screen: the free expenses of the invoice's supplier (with a ledger
// account of the company), the filter of the list with its typed value
// always bound, the selection total, and the save that makes one line per
// chosen expense and links the expense to it, in one transaction.

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

struct ItemDistribuicao;

struct DespesaViagem {
    double id = 0, viagem = 0;
    double quantidade = 0;
    velta::rtl::Currency valor;
    std::optional<double> idBem, codigoContaContabil, codigoObjetoCusto;
    std::string descricaoBem, conta, descricaoConta, descricaoObjetoCusto;
};

// The list's filter: the column caption chosen ("Viagem", "Cód. Veiculo",
// "Descrição Veiculo", ...), the operator ("Contendo", "Iniciado",
// "Finalizado", "=", "<", "<=", ">", ">=", "<>") and the typed text.
struct FiltroDespesa {
    std::string campo, operador, conteudo;
};

// The captions of the list's columns, in the grid's order.
const std::vector<std::string>& CamposDespesa();

// The typed value made ready for the column: upper case for a text column,
// the number rewritten for a numeric one; none when a numeric column gets
// no number (the caller shows "Valor Inválido!").
std::optional<std::string> ajustaValorPesquisa(const std::string& campo,
                                               const std::string& conteudo);

// The free expenses, filtered; a filter whose value does not suit its column
// raises EAbort after the error box "Valor Inválido!".
std::vector<DespesaViagem> DespesasViagemLivres(double codigoFornecedor, double codigoEmpresa,
                                                const FiltroDespesa& filtro = {});

// "Total Selecionado:" for the chosen values, zero-padded.
std::string TotalSelecionadoDespesas(const std::vector<velta::rtl::Currency>& valores);

// One distribution line per chosen expense, with the value typed over it
// (the expense keeps its own), linked to the expense; returns the lines'
// keys.
struct DespesaEscolhida {
    double idDespesa = 0;
    velta::rtl::Currency valor;
};
std::vector<double> GravaDespesasItem(const ItemDistribuicao& item,
                                      const std::vector<DespesaEscolhida>& escolhidas);
