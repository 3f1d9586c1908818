#pragma once

// The financial distribution of an inbound item, without the screen: its
// lines (VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA, keyed by the item's material,
// warehouse and invoice), the totals distributed and still to distribute,
// the checks a line passes before it is stored, the apportionment tables,
// and the removal of lines. Each action that writes is one transaction (a
// savepoint of the caller's when one is open).

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace velta::db {
class Params;
}

// What the distribution reads of the item and its invoice.
struct ItemDistribuicao {
    double sequencialItemEntrada = 0;
    double sequencialNotaEntrada = 0;
    double codigoMaterial = 0;
    double codigoAlmoxarifado = 0;
    double codigoEmpresa = 0;  // the invoice's company
    velta::rtl::Currency valorMercadoria, despesasAcessorias, valorIpi, valorFrete;
    velta::rtl::Currency valorIcmsSt;
    velta::rtl::Currency valorDescontoItem;  // the item's own discount as on the screen
};

// One distribution line.
struct LinhaDistribuicao {
    double id = 0;  // 0: a new line (a key is drawn when it is stored)
    std::optional<double> codigoEmpenho, codigoObjetoCusto;
    velta::rtl::Currency valor;
    std::optional<std::string> codigoBem;  // the asset's code, as typed (text)
    std::optional<double> idBem;
    std::optional<double> quantidadeCombustivel, kmAtual;
    std::optional<double> numOsManutencaoIndustrial, quantidadeOsManutencao, numOsFrotas;
};

// The rounding of the line checks: to the cent, a half going to the even
// cent.
velta::rtl::Currency CentavoPar(velta::rtl::Currency valor);

// Distributed so far over the invoice and material (any warehouse) and what
// is left of the item's value (its note-discount share taken off), computed
// by the database; both 0 when the item has no total.
struct TotaisCusto {
    velta::rtl::Currency distribuido;
    velta::rtl::Currency aDistribuir;
};
TotaisCusto TotaisCustoItem(const ItemDistribuicao& item);

// The statements of the totals (:MATERIAL, :NOTA_ENTRADA, :VALOR_DESCONTO)
// and of the item's other lines (:MATERIAL, :ALMOXARIFADO, :NOTA, :LINHA).
extern const char* const kSqlTotaisCusto;
extern const char* const kSqlOutrasLinhas;

// The item's lines (same material, warehouse and invoice).
std::vector<LinhaDistribuicao> LinhasDistribuicaoItem(const ItemDistribuicao& item);
bool PossuiLinhasDistribuicao(const ItemDistribuicao& item);

// The limit a line may take: the item's goods, expenses, IPI, freight and
// ICMS ST less the item's other lines; no note discount is taken off.
velta::rtl::Currency LimiteLinhaDistribuicao(const ItemDistribuicao& item, double idLinha);

// What decides which of a line's checks apply: what the cost-object dialog
// shows and the configuration.
struct ContextoLinha {
    bool informaBem = false;            // the category asks for an asset per line
    bool combustivel = false;           // the fleet group is shown (fuel material)
    bool manutencaoIndustrial = false;  // the maintenance group, invoice not closed
    int planoContasUnificado = 0;
    double referenciada = 0;  // the header's REFERENCIADA
};

// A refusal: its text, whether it is an error box (else a warning), and the
// field the focus goes to ("" unchanged).
struct RecusaDistribuicao {
    std::string texto;
    bool erro = false;
    std::string foco;
    explicit operator bool() const { return !texto.empty(); }
};

// The checks of a line before it is stored, in their order: the balance, the
// asset (its key resolved from its code), the account under the unified
// chart (which may fix or clear the cost object), the fuel data and the
// maintenance order. The line is changed where a check resolves a value.
RecusaDistribuicao VerificaLinhaDistribuicao(const ItemDistribuicao& item, LinhaDistribuicao& linha,
                                             const ContextoLinha& contexto);

// Stores one line as it stands (insert, its key drawn, when it has none;
// else update) in the caller's transaction.
void GravaLinhaSemVerificacao(const ItemDistribuicao& item, LinhaDistribuicao& linha);

// Checks and stores one line (insert or update) in one transaction; the
// stored key is written back into the line. A refusal stores nothing.
RecusaDistribuicao GravaLinhaDistribuicao(const ItemDistribuicao& item, LinhaDistribuicao& linha,
                                          const ContextoLinha& contexto);

// Deletes a line; the trip expense it took is freed in the same transaction.
void ExcluiLinhaDistribuicao(double idLinha);

// Deletes every line of the item (direct application switched off).
void ExcluiLinhasDistribuicaoItem(const ItemDistribuicao& item);

// The description of an apportionment table (empty when none).
std::string DescricaoTabelaRateio(double idTabela);

// Creates the item's lines from an apportionment table, in one transaction.
void AplicaTabelaRateio(double idTabela, const ItemDistribuicao& item);

// A material of the company's fuel group and family.
bool MaterialFamiliaCombustivel(double codigoMaterial, double codigoEmpresa);

// The account a commitment has in the company group (the invoice's company
// or the one it is a branch of): whether it takes a cost centre, how many
// cost objects it lists and, when one, which.
struct ContaEmpenho {
    bool encontrada = false;
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;
    std::optional<double> codigoObjetoCusto;
    std::string descricaoObjetoCusto;
    double codigoContaContabil = 0;
};
ContaEmpenho verifica_conta_contabil(double codigoEmpenho, double codigoEmpresa);

// What the account does to the line's cost object: one cost object with a
// cost centre fixes it (field locked), a cost centre with several leaves it
// free (the search limited to the account's), none clears it (locked).
enum class RegraObjetoCusto { Fixo, Livre, Limpo };
RegraObjetoCusto RegraObjetoCustoConta(const ContaEmpenho& conta);

// The active cost objects the user may choose for the line's commitment
// whose description contains `palavra` (or, with `codigo`, that one only):
// under the classic chart those given to the commitment in the company,
// under the unified chart with an account of several cost objects those
// linked to the account.
struct FiltroObjetoCusto {
    std::string usuario;
    double codigoEmpenho = 0;
    double codigoEmpresa = 0;
    int planoContasUnificado = 0;
    ContaEmpenho conta;
    bool aplicacaoDireta = false;  // the item is ticked for direct application
    // Under the unified chart the account must be of the commitment's group
    // (the item's lines); the header's shares take an account of any group.
    bool contaDoGrupo = true;
};
// The select of those cost objects (the search's: description and code,
// else the codes) and its parameters.
std::string SqlObjetosCusto(const FiltroObjetoCusto& filtro, bool pesquisa);
void ParametrosObjetosCusto(velta::db::Params& p, const FiltroObjetoCusto& filtro);
std::vector<double> ObjetosCustoPermitidos(const FiltroObjetoCusto& filtro,
                                           const std::string& palavra,
                                           std::optional<double> codigo = std::nullopt);

// The commitments a line may take, by the first mode that applies: A the
// material group's under direct application, B the accounts of the unified
// chart, C the classic commitments of the user's cost objects; the header's
// reference value (1, 2) narrows them to the related invoices' or the
// material group's accounts. `pesquisa`: the search's select (description
// and code); else the check's, with :EMPENHO. Its parameters come from
// ParametrosEmpenhosLinha.
std::string SqlEmpenhosLinha(const FiltroObjetoCusto& filtro, double referenciada, bool pesquisa);

// The header's referenced-note condition on an account key (`conta`, a
// column): 1 an account of the cost distribution of the invoices the invoice
// (:NOTA) refers to, 2 the stock-expense account of the material group of
// one of its items (the item's own :MATERIAL, any item when 0) in the
// company (:EMPRESA) or, unless `empresaPropria`, its group; empty otherwise.
std::string CondicaoReferencia(double referenciada, const std::string& conta, bool empresaPropria);
void ParametrosEmpenhosLinha(velta::db::Params& p, const FiltroObjetoCusto& filtro,
                             double referenciada, double sequencialNotaEntrada,
                             double codigoMaterial);

// The commitment check of the dialog: the mode's warning when the commitment
// is not one of its candidates, else empty.
std::string VerificaEmpenhoLinha(double codigoEmpenho, const FiltroObjetoCusto& filtro,
                                 double referenciada, double sequencialNotaEntrada,
                                 double codigoMaterial);

// The asset check of the dialog: the asset of that code in the company
// group (the company, its branches, its parent and the parent's branches),
// as fleet equipment or industrial object.
struct BemLinha {
    std::string recusa;  // "ATENÇÃO: O Bem não foi localizado !" or the inactive text
    double idBem = 0;
    std::string descricao;
    std::optional<double> codigoObjetoCusto;
};
BemLinha VerificaBemLinha(const std::string& codigoBem, double codigoEmpresa);

// The fleet order check of the dialog: an open fleet order of the line's
// asset; `descricao` takes its opening date as text.
struct OrdemFrotasLinha {
    std::string recusa;
    std::string descricao;
};
OrdemFrotasLinha VerificaOrdemServicoFrotas(const std::optional<std::string>& codigoBem,
                                            double numOsFrotas);

// The service orders of the purchase requests behind the purchase orders
// delivered on the invoice.
std::vector<double> OrdensServicoCompraNota(double sequencialNotaEntrada);

// The description of an industrial-maintenance order (open or closed, cut to
// 255 characters); none when there is no such order.
std::optional<std::string> DescricaoOrdemServicoIndustrial(double ordem);
