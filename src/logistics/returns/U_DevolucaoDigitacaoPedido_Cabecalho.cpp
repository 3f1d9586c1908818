// The return order header's searches (button or F3) and field checks: each
// code is checked against the database user, the order's agent or client,
// and fills its descriptions. The rules the sales order shares live in the
// orders' header rules; the texts here are this screen's own.

#include <string>

#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/returns/U_DevolucaoDigitacaoPedido.h"
#include "orders/entry/RegrasCabecalhoPedido.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// Ends the running handler by raising the framework's abort. Callers count on it not returning:
// several of them read linha[0] right after a branch that calls this for an empty result.
void Aborta() {
    rtl::Abort();
}

// Moves the focus only when the control can take it, so a caller need not first ask whether a
// field is disabled or hidden.
void Foca(WinControl& c) {
    if (c.CanFocus())
        c.SetFocus();
}

// Turns a list of name and value pairs into the parameter set the search form takes. Names are
// written without the colon, so "AGENTE" fills :AGENTE. The oi helpers used in the exits take the
// same kind of list directly.
db::Params Parametros(oi::Valores valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    return p;
}

// The categories a filter offers or admits (agent's "R", client's "C").
std::string SqlCategoriasFiltro(int filtro, bool comEmpresa) {
    // A category with PERMISSAO_EMPRESA 0 or null is open to all companies, while one with 1 needs
    // a row for the order's company. The :EMPRESA parameter is in the text only when comEmpresa is
    // true: B_CategoriaClick passes true and binds it, DBEdit3Exit passes false and binds none.
    const std::string empresa =
        comEmpresa ? " AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND"
                     " EXISTS (SELECT 1 FROM VELTA_VEN.CATEGORIA_PEDIDO_EMPRESA E"
                     " WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
                     " AND E.CODIGO_EMPRESA = :EMPRESA)))"
                   : "";
    // The quoted aliases are part of the contract: the ORDER BY clauses below and the outer SELECT
    // in DBEdit3Exit address the columns as "Código", "Descrição" and "Default". MARCA records
    // which link table a row came from and serves the ordering of the combined filters.
    const std::string agente =
        "SELECT /*PRG#270*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\","
        "       NVL(R.CATEGORIA_DEFAULT, 0) \"Default\", 'R' MARCA"
        "  FROM VELTA_VEN.CATEGORIA_PEDIDO C"
        "  JOIN VELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R"
        "    ON R.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE R.CODIGO_REPRESENTANTE = :AGENTE" +
        empresa;
    // Must keep the same columns in the same order as the agent's query, because filters 2 and 3
    // join the two with UNION.
    const std::string cliente =
        "SELECT /*PRG#270*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\","
        "       NVL(X.CATEGORIA_DEFAULT, 0) \"Default\", 'C' MARCA"
        "  FROM VELTA_VEN.CATEGORIA_PEDIDO C"
        "  JOIN VELTA_VEN.CATEGORIA_PEDIDO_CLIENTE X"
        "    ON X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE X.CODIGO_CLIENTE = :CLIENTE" +
        empresa;
    // The value comes from vFiltroCategoriaVenda: 0 takes the agent's categories, 1 the client's,
    // 2 and 3 both.
    switch (filtro) {
        case 0:
            return "SELECT * FROM (" + agente + ") ORDER BY \"Default\" DESC";
        case 1:
            return "SELECT * FROM (" + cliente + ") ORDER BY \"Default\" DESC";
        case 2:
            // MARCA descending puts 'R' before 'C', so the agent's categories come first, and
            // within them those marked as default. UNION does not merge a category linked to both
            // the agent and the client, since MARCA differs: it is listed twice.
            return "SELECT * FROM (" + agente + " UNION " + cliente +
                   ") ORDER BY MARCA DESC, \"Default\" DESC, \"Código\" DESC";
        case 3:
            // Holds the same rows as filter 2, but MARCA ascending puts the client's 'C' rows
            // ahead of the agent's 'R' rows.
            return "SELECT * FROM (" + agente + " UNION " + cliente +
                   ") ORDER BY MARCA ASC, \"Default\" ASC, \"Código\" DESC";
        default:
            // An unknown filter gives an empty text, which both users handle: Pesquisa returns
            // without opening the search, and DBEdit3Exit treats it as no matching category and
            // refuses the code.
            return {};
    }
}

}  // namespace

// Shared guard of the exits for agent, category, price table and payment species. Other exits make
// their own tests, because they also act on 0, on an empty value or on an unchanged order.
bool TF_DevolucaoDigitacaoPedido::ExitAge(const char* campo) const {
    // The zero test compares trimmed text, so " 0 " counts as no value while "00" does not and
    // goes on to the lookup.
    const rtl::Variant v = Campo(campo);
    if (v.IsNullOrEmpty() || rtl::Trim(rtl::VarToStr(v)) == "0")
        return false;
    // The question is put to the whole record, not to this field. Once anything in the order has
    // changed, leaving an untouched field runs its check again.
    return RegistroAlterado(MainTable);
}

// Common path of the search buttons: run the search, store the pick in the order's field, then
// call the field's exit handler directly. A picked code thus passes the same checks and fills the
// same descriptions as a typed one. The argument resultado is the 1-based position of the code
// column in the SELECT: 1 where the code comes first, 2 where the description does.
void TF_DevolucaoDigitacaoPedido::Pesquisa(DBEdit& edit, const char* campo, const std::string& sql,
                                           int resultado, int padrao, int operador,
                                           const db::Params& parametros,
                                           void (TF_DevolucaoDigitacaoPedido::*saida)(Component*)) {
    // An empty text is a legal argument here: it is what the category search passes when its
    // filter is not 0 to 3.
    if (MainTable == nullptr || sql.empty())
        return;
    Foca(edit);
    auto* pesquisa = Create<TF_PesquisaGlobal2>(this);
    // Frees the search form on each way out, including an abort raised by the exit handler, which
    // passes through this method. The form therefore stays alive until that handler has finished.
    struct Libera {
        TF_PesquisaGlobal2* p;
        ~Libera() { Free(p); }
    } libera{pesquisa};
    const rtl::Variant escolhido =
        pesquisa->Open(sql, resultado, padrao, operador, pgStyle::pgWordSearch, parametros);
    // Null means that nothing was picked: the field keeps its value and the exit handler does not
    // run.
    if (escolhido.IsNull())
        return;
    // The field has to be written before the handler is called, because the exits read the code
    // from the order through Campo and not from the edit control.
    DefineCampo(campo, escolhido);
    (this->*saida)(&edit);
}

// ---- searches ---------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::SpeedButton1Click(Component*) {
    // Offers the companies that VELTA.PERMISSAO_EMPRESA grants, the same test DBEdit2Exit applies
    // to a typed code. The name is shown with its code padded to two digits, so company 3 appears
    // as "(03)" followed by its name.
    Pesquisa(DBEdit2, "CODIGO_EMPRESA",
             "SELECT /*PRG #5122*/ CODIGO_EMPRESA \"Código Empresa\","
             "       '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL \"Razão Social\""
             "  FROM VELTA_FIS.EMPRESA WHERE VELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
             1, 2, 1, {}, &TF_DevolucaoDigitacaoPedido::DBEdit2Exit);
}

// With VisualizarPedidos other than 0, :TODAS is 1 and the list holds all regions. Otherwise a
// region needs a link to the database user. DBEdit7Exit makes the same distinction, so the two
// have to change together.
void TF_DevolucaoDigitacaoPedido::SpeedButton2Click(Component*) {
    // The user link is tested with EXISTS rather than joined, so a region is listed once however
    // many links it has.
    Pesquisa(DBEdit7, "SEQUENCIAL_REGIAO_VENDA",
             "SELECT /*PRG #5122*/ R.ID_REGIAO_VENDA \"Código\", R.NOME \"Nome\""
             "  FROM VELTA_FIN.REGIAO_VENDA R"
             " WHERE :TODAS = 1 OR EXISTS (SELECT 1 FROM VELTA_FIN.REGIAO_USUARIO U"
             "        WHERE U.ID_REGIAO_VENDA = R.ID_REGIAO_VENDA AND U.USERNAME = :USUARIO)",
             1, 2, 1,
             Parametros({{"TODAS", VisualizarPedidos() != 0 ? 1 : 0}, {"USUARIO", UsuarioBanco()}}),
             &TF_DevolucaoDigitacaoPedido::DBEdit7Exit);
}

// Lists the teams linked to the database user. The pick is the team's code, whereas the tables are
// linked by ID_EQUIPE_VENDA; dbEquipeVendaExit looks that id up and stores it beside the code.
void TF_DevolucaoDigitacaoPedido::b_EquipeVendaClick(Component*) {
    Pesquisa(dbEquipeVenda, "CODIGO_EQUIPE_VENDA",
             "SELECT /*PRG #5122*/ EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\""
             "  FROM VELTA_VEN.EQUIPE_VENDA EV"
             "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
             " WHERE EU.USERNAME = :USUARIO ORDER BY EV.DESCRICAO",
             1, 2, 1, Parametros({{"USUARIO", UsuarioBanco()}}),
             &TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit);
}

// The agents come from one of two sources. Under filter "R" they are those of the order's sales
// region, under other values the members of the user's sales teams. In both cases the list depends
// on a header field that should be filled before: the region or the team.
void TF_DevolucaoDigitacaoPedido::b_representanteClick(Component*) {
    if (vFiltro_digitacao_pedido == "R") {
        // The join with REGIAO_USUARIO yields one row per user of the region when :TODAS is 1. An
        // agent in a region with three users would appear three times without the DISTINCT.
        Pesquisa(
            DBEdit1, "CODIGO_ENTIDADE_REPRESENTANTE",
            "SELECT DISTINCT /*PRG #5122*/ E.CODIGO_ENTIDADE \"Código\","
            "       E.FANTASIA \"Nome Fantasia\""
            "  FROM VELTA_FIN.REPRESENTANTE R"
            "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
            "  JOIN VELTA_FIN.REGIAO_REPRESENTANTE RR"
            "    ON RR.SEQUENCIAL_REPRESENTANTE = R.SEQUENCIAL_REPRESENTANTE"
            "  JOIN VELTA_FIN.REGIAO_USUARIO U ON U.ID_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
            " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO"
            "   AND (:TODAS = 1 OR U.USERNAME = :USUARIO)",
            1, 2, 1,
            Parametros({{"REGIAO", Campo("SEQUENCIAL_REGIAO_VENDA")},
                        {"TODAS", VisualizarPedidos() != 0 ? 1 : 0},
                        {"USUARIO", UsuarioBanco()}}),
            &TF_DevolucaoDigitacaoPedido::DBEdit1Exit);
        return;
    }
    // The team is compared as text, through TO_CHAR on the column side: "12" matches team 12,
    // "012" does not. A team of "0" sets no restriction and lists the agents of all the user's
    // teams.
    const std::string equipe = rtl::Trim(rtl::VarToStr(Campo("CODIGO_EQUIPE_VENDA")));
    Pesquisa(DBEdit1, "CODIGO_ENTIDADE_REPRESENTANTE",
             "SELECT DISTINCT /*PRG #5122*/ E.CODIGO_ENTIDADE \"Código\","
             "       E.FANTASIA \"Nome Fantasia\""
             "  FROM VELTA_VEN.EQUIPE_VENDA_MEMBRO M"
             "  JOIN VELTA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
             "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
             "  JOIN VELTA_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = M.CODIGO_ENTIDADE"
             "  JOIN VELTA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
             " WHERE EU.USERNAME = :USUARIO AND (:EQUIPE = '' OR :EQUIPE = '0'"
             "        OR TO_CHAR(EV.CODIGO_EQUIPE_VENDA) = :EQUIPE)",
             1, 2, 1, Parametros({{"USUARIO", UsuarioBanco()}, {"EQUIPE", equipe}}),
             &TF_DevolucaoDigitacaoPedido::DBEdit1Exit);
}

// Two conditions narrow the clients: the link to the order's agent, and under filter "R" also the
// order's sales region. The pick goes through DBEdit4Exit, which checks the agent link again.
void TF_DevolucaoDigitacaoPedido::b_ClienteClick(Component*) {
    // The agent condition is dropped only when there is no agent and the filter is not "R".
    // Without an agent, a team filter therefore lists all clients, while filter "R" keeps the
    // condition, and an absent agent matches no client.
    const bool semAgente = Campo("CODIGO_REPRESENTANTE").IsNullOrEmpty();
    const bool regiao = vFiltro_digitacao_pedido == "R";
    Pesquisa(DBEdit4, "CODIGO_ENTIDADE_CLIENTE",
             "SELECT DISTINCT /*PRG#270*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\","
             "       C.RAZAO_SOCIAL \"Razão Social\", E.CPF_CNPJ \"CNPJ\""
             "  FROM VELTA_FIN.CLIENTE C"
             "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
             " WHERE (:SEM_AGENTE = 1 OR EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR"
             "        WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
             "          AND CR.CODIGO_REPRESENTANTE = :AGENTE))"
             "   AND (:REGIAO = 0 OR C.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO)"
             " ORDER BY 2",
             1, 2, 1,
             Parametros({{"SEM_AGENTE", semAgente && !regiao ? 1 : 0},
                         {"AGENTE", Campo("CODIGO_REPRESENTANTE")},
                         {"REGIAO", regiao ? 1 : 0},
                         {"SEQUENCIAL_REGIAO", Campo("SEQUENCIAL_REGIAO_VENDA")}}),
             &TF_DevolucaoDigitacaoPedido::DBEdit4Exit);
}

// Needs CODIGO_CLIENTE, which DBEdit4Exit fills, so the client has to be entered before a section
// can be found. The description is the first column here, hence the result column 2.
void TF_DevolucaoDigitacaoPedido::b_secaoClick(Component*) {
    Pesquisa(DBEdit9, "ID_SECAO_COMERCIAL",
             "SELECT /*PRG #5122*/ S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\""
             "  FROM VELTA_VEN.SECAO_COMERCIAL S"
             "  JOIN VELTA_VEN.SECAO_COMERCIAL_CLIENTE X ON X.ID_SECAO_COMERCIAL = "
             "S.ID_SECAO_COMERCIAL"
             " WHERE X.CODIGO_CLIENTE = :CLIENTE",
             2, 1, 2, Parametros({{"CLIENTE", Campo("CODIGO_CLIENTE")}}),
             &TF_DevolucaoDigitacaoPedido::DBEdit9Exit);
}

void TF_DevolucaoDigitacaoPedido::B_CategoriaClick(Component*) {
    // The company restriction is switched on for the list. The three parameters below are passed
    // for each filter, although filter 0 names no :CLIENTE and filter 1 no :AGENTE.
    const std::string sql = SqlCategoriasFiltro(vFiltroCategoriaVenda, true);
    Pesquisa(DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO", sql, 1, 1, 2,
             Parametros({{"AGENTE", Campo("CODIGO_REPRESENTANTE")},
                         {"CLIENTE", Campo("CODIGO_CLIENTE")},
                         {"EMPRESA", Campo("CODIGO_EMPRESA")}}),
             &TF_DevolucaoDigitacaoPedido::DBEdit3Exit);
}

// Offers the price tables linked to the order's agent, a null CANCELADO counting as not cancelled.
// When tabela_preco_descentralizada is 1, a table must also belong to the order's company; with
// other values tables of all companies are listed.
void TF_DevolucaoDigitacaoPedido::B_TabelaPrecoClick(Component*) {
    Pesquisa(DBEdit5, "NUMERO_TABELA",
             "SELECT /*PRG #5122*/ T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\""
             "  FROM VELTA_VEN.TABELA_PRECO T"
             "  JOIN VELTA_VEN.TABELA_PRECO_REPRESENTANTE R"
             "    ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
             " WHERE R.CODIGO_REPRESENTANTE = :AGENTE AND NVL(T.CANCELADO, 0) <> 1"
             "   AND (:DESCENTRALIZADA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)",
             2, 1, 1,
             Parametros({{"AGENTE", Campo("CODIGO_REPRESENTANTE")},
                         {"DESCENTRALIZADA", tabela_preco_descentralizada == 1 ? 1 : 0},
                         {"EMPRESA", Campo("CODIGO_EMPRESA")}}),
             &TF_DevolucaoDigitacaoPedido::DBEdit5Exit);
}

// The allowed conditions hang on the client's situation, not on the client itself: the client's
// ID_SITUACAO_CLIENTE leads to CONDICAO_SITUACAO. DBEdit4Exit and DBEdit6Exit use the same join,
// so a change to this rule has to be made in all three places.
void TF_DevolucaoDigitacaoPedido::B_CondicaoPagamentoClick(Component*) {
    Pesquisa(DBEdit6, "CODIGO_CONDICAO_PAGAMENTO",
             "SELECT /*PRG #5122*/ CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO "
             "\"Código\""
             "  FROM VELTA_FIN.CONDICAO_PAGAMENTO CP"
             "  JOIN VELTA_FIN.CONDICAO_SITUACAO CS"
             "    ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
             "  JOIN VELTA_FIN.CLIENTE C ON C.ID_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
             " WHERE C.CODIGO_CLIENTE = :CLIENTE",
             2, 1, 1, Parametros({{"CLIENTE", Campo("CODIGO_CLIENTE")}}),
             &TF_DevolucaoDigitacaoPedido::DBEdit6Exit);
}

// The species belong either to the client or to the agent, as especie_pagamento_cliente says.
// DBEdit4Exit works that flag out from the client, so the list offered here depends on the client
// having been entered.
void TF_DevolucaoDigitacaoPedido::B_EspeciePagamentoClick(Component*) {
    // DECODE's last argument is its fallback: a type outside the four known codes is shown as it
    // is stored.
    const char* const tipo =
        "DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista',"
        " E.TIPO) \"Tipo\"";
    const std::string sql =
        especie_pagamento_cliente == 1
            ? std::string(
                  "SELECT /*PRG #5122*/ E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA "
                  "\"Código\", ") +
                  tipo +
                  "  FROM VELTA_FIN.ESPECIE_COBRANCA E"
                  "  JOIN VELTA_FIN.ESPECIE_COBRANCA_CLIENTE X"
                  "    ON X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA"
                  " WHERE X.CODIGO_CLIENTE = :DONO"
            : std::string(
                  "SELECT /*PRG #5122*/ E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA "
                  "\"Código\", ") +
                  tipo +
                  "  FROM VELTA_FIN.ESPECIE_COBRANCA E"
                  "  JOIN VELTA_FIN.ESPECIE_COBRANCA_REPRES X"
                  "    ON X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA"
                  " WHERE X.CODIGO_REPRESENTANTE = :DONO";
    // Both texts name their owner :DONO, so one parameter serves both. Its value must be chosen by
    // the same flag as the text, or a client's code would be looked up among the agents.
    Pesquisa(DBEdit11, "ID_ESPECIE_COBRANCA", sql, 2, 1, 1,
             Parametros({{"DONO", especie_pagamento_cliente == 1 ? Campo("CODIGO_CLIENTE")
                                                                 : Campo("CODIGO_REPRESENTANTE")}}),
             &TF_DevolucaoDigitacaoPedido::DBEdit11Exit);
}

// ---- field exits ------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit(Component*) {
    // Does not use ExitAge: while the order is in edit, the company is checked on each exit,
    // changed or not. An empty code finds no row and is refused like a forbidden one.
    if (!PedidoEmEdicao())
        return;
    const rtl::Variant empresa = Campo("CODIGO_EMPRESA");
    // One query answers both questions: a row means the company exists and is permitted, and it
    // carries the name to show.
    const auto linha = oi::Linha(
        "SELECT /*PRG #5122*/ RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA"
        " WHERE CODIGO_EMPRESA = :E AND VELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
        {{"E", empresa}});
    if (linha.empty()) {
        // A company the user may not use is refused silently.
        DefineCampo("RAZAO_SOCIAL", rtl::Variant::Null());
        // The name is cleared and the focus set before the abort, since nothing after Aborta runs.
        Foca(DBEdit2);
        Aborta();
    }
    DefineCampo("RAZAO_SOCIAL", linha[0]);
}

void TF_DevolucaoDigitacaoPedido::DBEdit7Exit(Component*) {
    if (!PedidoEmEdicao())
        return;
    const rtl::Variant regiao = Campo("SEQUENCIAL_REGIAO_VENDA");
    // A user who may see all orders needs no link to the region, so only its name is fetched and
    // the exit ends here. The tests below apply to the other users.
    if (VisualizarPedidos() != 0) {
        DefineCampo("REGIAO_VENDA", oi::Valor("SELECT /*PRG #5122*/ NOME FROM "
                                              "VELTA_FIN.REGIAO_VENDA WHERE ID_REGIAO_VENDA = :R",
                                              {{"R", regiao}}));
        return;
    }
    // For a restricted user, empty or 0 means no region chosen: the name is cleared and the field
    // may be left without a refusal.
    if (regiao.IsNullOrEmpty() || oi::Numero(regiao) == 0) {
        DefineCampo("REGIAO_VENDA", rtl::Variant::Null());
        return;
    }
    const auto linha = oi::Linha(
        "SELECT /*PRG #5122*/ R.NOME FROM VELTA_FIN.REGIAO_VENDA R"
        "  JOIN VELTA_FIN.REGIAO_USUARIO U ON U.ID_REGIAO_VENDA = R.ID_REGIAO_VENDA"
        " WHERE R.ID_REGIAO_VENDA = :R AND U.USERNAME = :USUARIO",
        {{"R", regiao}, {"USUARIO", UsuarioBanco()}});
    if (linha.empty()) {
        // A region the user may not use is refused silently.
        DefineCampo("REGIAO_VENDA", rtl::Variant::Null());
        Foca(DBEdit7);
        // The abort leaves the refused code in the field; what has been cleared is the name.
        Aborta();
    }
    DefineCampo("REGIAO_VENDA", linha[0]);
}

// Unlike the company and region exits, this one never refuses: a team that does not exist or is
// not the user's keeps its typed code but loses its description and id. A code of "0" is looked up
// like any other, as ExitAge is not used.
void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit(Component*) {
    if (!PedidoEmEdicao() || rtl::Trim(rtl::VarToStr(Campo("CODIGO_EQUIPE_VENDA"))).empty() ||
        !RegistroAlterado(MainTable))
        return;
    const auto linha = oi::Linha(
        "SELECT /*PRG #5122*/ EV.DESCRICAO, EV.ID_EQUIPE_VENDA FROM VELTA_VEN.EQUIPE_VENDA EV"
        "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
        " WHERE TO_CHAR(EV.CODIGO_EQUIPE_VENDA) = :EQUIPE AND EU.USERNAME = :USUARIO",
        {{"EQUIPE", rtl::Trim(rtl::VarToStr(Campo("CODIGO_EQUIPE_VENDA")))},
         {"USUARIO", UsuarioBanco()}});
    // Description and id are written together in both cases, so the id of a previously chosen team
    // cannot stay behind under a new code.
    DefineCampo("DESCRICAO_EQUIPE_VENDA", linha.empty() ? rtl::Variant::Null() : linha[0]);
    DefineCampo("ID_EQUIPE_VENDA", linha.empty() ? rtl::Variant::Null() : linha[1]);
}

// Translates the typed entity code into CODIGO_REPRESENTANTE, the code by which the client,
// category, price table and species rules identify the agent. This is why the agent comes before
// those fields.
void TF_DevolucaoDigitacaoPedido::DBEdit1Exit(Component*) {
    if (!PedidoEmEdicao() || !ExitAge("CODIGO_ENTIDADE_REPRESENTANTE"))
        return;
    const rtl::Variant entidade = Campo("CODIGO_ENTIDADE_REPRESENTANTE");
    // Filter "E" demands that the agent is a member of one of the user's teams, and of the order's
    // team when one is given. With a filter other than "E" and "R", the agent's code and name stay
    // as they are and only the steps after this branch run.
    if (vFiltro_digitacao_pedido == "E") {
        const std::string equipe = rtl::Trim(rtl::VarToStr(Campo("CODIGO_EQUIPE_VENDA")));
        const auto agente = oi::Linha(
            "SELECT /*PRG #5122*/ R.CODIGO_REPRESENTANTE, R.FANTASIA"
            "  FROM VELTA_VEN.EQUIPE_VENDA_MEMBRO M"
            "  JOIN VELTA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
            "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
            "  JOIN VELTA_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = M.CODIGO_ENTIDADE"
            "  JOIN VELTA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
            " WHERE M.CODIGO_ENTIDADE = :ENTIDADE AND EU.USERNAME = :USUARIO"
            "   AND (:EQUIPE = '' OR :EQUIPE = '0' OR TO_CHAR(EV.CODIGO_EQUIPE_VENDA) = :EQUIPE)",
            {{"ENTIDADE", entidade}, {"USUARIO", UsuarioBanco()}, {"EQUIPE", equipe}});
        if (agente.empty()) {
            MessageBox(
                "Este representante não existe ou não está relacionado\ncom a Equipe de Venda "
                "informada !",
                ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            // The flag only decides whether the focus goes back to the field; the exit is aborted
            // either way.
            if (!vRepresentanteDigitando)
                Foca(DBEdit1);
            Aborta();
        }
        DefineCampo("CODIGO_REPRESENTANTE", agente[0]);
        DefineCampo("NOME_FANTASIA_REPRESENTANTE", agente[1]);
    } else if (vFiltro_digitacao_pedido == "R") {
        // Under "R" neither the region nor the user is checked here, and an unknown entity brings
        // no message: the agent's code and name are simply emptied.
        const auto agente = oi::Linha(
            "SELECT /*PRG #5122*/ R.CODIGO_REPRESENTANTE, E.FANTASIA"
            "  FROM VELTA_VEN.ENTIDADE E JOIN VELTA_FIN.REPRESENTANTE R"
            "    ON R.ID_ENTIDADE = E.ID_ENTIDADE"
            " WHERE E.CODIGO_ENTIDADE = :ENTIDADE",
            {{"ENTIDADE", entidade}});
        DefineCampo("CODIGO_REPRESENTANTE", agente.empty() ? rtl::Variant::Null() : agente[0]);
        DefineCampo("NOME_FANTASIA_REPRESENTANTE",
                    agente.empty() ? rtl::Variant::Null() : agente[1]);
    }
    // Has to follow the branch above, because it reads the CODIGO_REPRESENTANTE just stored to
    // fetch that agent's default sale form.
    DefineCampo("FORMA_PEDIDO",
                oi::Valor("SELECT /*PRG #5122*/ VENDA_PADRAO FROM VELTA_FIN.REPRESENTANTE"
                          " WHERE CODIGO_REPRESENTANTE = :A",
                          {{"A", Campo("CODIGO_REPRESENTANTE")}}));
    Visualiza_Descontos();
}

// The order of the steps matters. The same-day question, where any answer but Yes aborts, and the
// blocked and agent checks come before CODIGO_CLIENTE is written, so a refusal leaves the previous
// client's code in the order. The defaults that follow fill only what is still empty, so values
// already entered survive a change of client. The order itself is left out of the same-day search
// by its SEQUENCIAL_PEDIDO.
void TF_DevolucaoDigitacaoPedido::DBEdit4Exit(Component*) {
    if (!PedidoEmEdicao() || Campo("CODIGO_ENTIDADE_CLIENTE").IsNullOrEmpty() ||
        !RegistroAlterado(MainTable))
        return;
    // 1 and 2: the client of the entity.
    AbreCliente();
    // An entity that is no client gives Null, which goes on into the checks below instead of
    // ending the exit here.
    const rtl::Variant cliente = Q_Cliente.IsEmpty()
                                     ? rtl::Variant::Null()
                                     : Q_Cliente.FieldByName("CODIGO_CLIENTE").Value();
    // 3 to 5.
    if (oi::Existe("SELECT /*PRG #5122*/ 1 FROM VELTA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C"
                   "   AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE) AND SEQUENCIAL_PEDIDO <> :P",
                   {{"C", cliente}, {"P", Campo("SEQUENCIAL_PEDIDO")}}) &&
        MessageBox("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        Aborta();
    if (velta::orders::ClienteBloqueado(cliente)) {
        oi::Erro("Não é possível realizar esta operação com um Cliente Bloqueado!");
        Aborta();
    }
    // Compares with the agent already in the order, so the agent has to be entered first.
    if (!velta::orders::ClienteDoRepresentante(cliente, Campo("CODIGO_REPRESENTANTE"))) {
        oi::Erro("Esse Cliente não é desse Representante!");
        Aborta();
    }
    // 6: the client's names, discounts and credit.
    DefineCampo("CODIGO_CLIENTE", cliente);
    DefineCampo("NOME_FANTASIA_CLIENTE",
                oi::Valor("SELECT FANTASIA FROM VELTA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :E",
                          {{"E", Campo("CODIGO_ENTIDADE_CLIENTE")}}));
    Visualiza_Descontos();
    AbreCreditoCliente();
    // 7: the client's own price table.
    const double secoes =
        Q_Cliente.IsEmpty() ? 0 : oi::Numero(Q_Cliente.FieldByName("TEM_SECAO").Value());
    // A client with sections is skipped, because there the price table comes from the chosen
    // section in DBEdit9Exit. A table already in the order is kept.
    if (secoes == 0 && Campo("NUMERO_TABELA").IsNullOrEmpty()) {
        const auto tabela = oi::Linha(
            "SELECT /*PRG #5122*/ T.NUMERO_TABELA FROM VELTA_FIN.CLIENTE C"
            "  JOIN VELTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = "
            "C.SEQUENCIAL_TABELA_PRECO"
            " WHERE C.CODIGO_CLIENTE = :C AND NVL(T.CANCELADO, 0) <> 1",
            {{"C", cliente}});
        if (!tabela.empty()) {
            DefineCampo("NUMERO_TABELA", tabela[0]);
            // The description is looked up by table number and company together, so it depends on
            // the order's company being filled.
            DefineCampo("DESCRICAO_TABELA_PRECO",
                        oi::Valor("SELECT DESCRICAO FROM VELTA_VEN.TABELA_PRECO"
                                  " WHERE NUMERO_TABELA = :N AND CODIGO_EMPRESA = :E",
                                  {{"N", tabela[0]}, {"E", Campo("CODIGO_EMPRESA")}}));
        }
        // The client's own table is binding: when an active one was found, the field and its
        // button are locked. They are opened when the client has none, so that the user can
        // choose.
        DBEdit5.SetEnabled(tabela.empty());
        B_TabelaPreco.SetEnabled(tabela.empty());
    }
    // 8: the only condition of the client's situation.
    if (Campo("CODIGO_CONDICAO_PAGAMENTO").IsNullOrEmpty()) {
        db::Query condicoes("Q_Condicoes");
        condicoes.SetDatabaseName("Data_Base");
        condicoes.SQL().Add(
            "SELECT /*PRG #5122*/ CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO"
            "  FROM VELTA_FIN.CONDICAO_PAGAMENTO CP"
            "  JOIN VELTA_FIN.CONDICAO_SITUACAO CS"
            "    ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
            "  JOIN VELTA_FIN.CLIENTE C ON C.ID_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
            " WHERE C.CODIGO_CLIENTE = :C");
        condicoes.ParamByName("C").SetValue(cliente);
        condicoes.Open();
        // A default is taken only when there is no choice to make. A situation with one condition
        // fills it in; with none or three, the field stays empty for the user.
        if (condicoes.RecordCount() == 1) {
            DefineCampo("CODIGO_CONDICAO_PAGAMENTO",
                        condicoes.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value());
            DefineCampo("DESCRICAO_CONDICAO_PAGAMENTO", condicoes.FieldByName("DESCRICAO").Value());
        }
    }
    // 9: the client's own species.
    if (Campo("ID_ESPECIE_COBRANCA").IsNullOrEmpty()) {
        // The flag is worked out anew only while the order has no species. It then steers the
        // species search and the check in DBEdit11Exit, so the two always use the same owner.
        especie_pagamento_cliente =
            oi::Existe("SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C",
                       {{"C", cliente}})
                ? 1
                : 0;
        // Only species linked to the client can bring a default here; when they come from the
        // agent, the user has to choose.
        if (especie_pagamento_cliente == 1) {
            db::Query padrao("Q_EspeciePadrao");
            padrao.SetDatabaseName("Data_Base");
            padrao.SQL().Add(
                "SELECT /*PRG #5122*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO"
                "  FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE X"
                "  JOIN VELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = "
                "X.ID_ESPECIE_COBRANCA"
                " WHERE X.CODIGO_CLIENTE = :C AND NVL(X.PADRAO, 0) = 1");
            padrao.ParamByName("C").SetValue(cliente);
            padrao.Open();
            // Exactly one species must be marked as the client's default. With two marked, none is
            // taken.
            if (padrao.RecordCount() == 1) {
                DefineCampo("ID_ESPECIE_COBRANCA",
                            padrao.FieldByName("ID_ESPECIE_COBRANCA").Value());
                DefineCampo("DESCRICAO_ESPECIE_COBRANCA", padrao.FieldByName("DESCRICAO").Value());
            }
        }
    }
    // 10.
    if (Panel_Secao.Visible() && DBEdit9.Enabled())
        Foca(DBEdit9);
    else if (DBEdit3.Enabled())
        Foca(DBEdit3);
}

// A section brings its own price table, which replaces the one in the order. A "0" is looked up
// like any other code, as only an empty value is skipped.
void TF_DevolucaoDigitacaoPedido::DBEdit9Exit(Component*) {
    if (!PedidoEmEdicao() || Campo("ID_SECAO_COMERCIAL").IsNullOrEmpty() ||
        !RegistroAlterado(MainTable))
        return;
    const auto secao = oi::Linha(
        "SELECT /*PRG #5122*/ S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO"
        "  FROM VELTA_VEN.SECAO_COMERCIAL_CLIENTE X"
        "  JOIN VELTA_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = X.ID_SECAO_COMERCIAL"
        "  LEFT JOIN VELTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = "
        "X.SEQUENCIAL_TABELA_PRECO"
        " WHERE X.CODIGO_CLIENTE = :C AND X.ID_SECAO_COMERCIAL = :S",
        {{"C", Campo("CODIGO_CLIENTE")}, {"S", Campo("ID_SECAO_COMERCIAL")}});
    if (secao.empty())
        return;  // a section not linked to the client changes nothing
    DefineCampo("DESCRICAO_SECAO_COMERCIAL", secao[0]);
    // The price table is reached by a LEFT JOIN, so a section without one still gives a row. Its
    // number and description are then Null and empty the order's table fields.
    DefineCampo("NUMERO_TABELA", secao[1]);
    DefineCampo("DESCRICAO_TABELA_PRECO", secao[2]);
}

void TF_DevolucaoDigitacaoPedido::DBEdit3Exit(Component*) {
    if (!PedidoEmEdicao() || !ExitAge("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    // Reuses the search's text, so list and check follow the same filter. It is wrapped in an
    // outer SELECT that picks the typed code by its quoted alias.
    const std::string sql = SqlCategoriasFiltro(vFiltroCategoriaVenda, false);
    // The empty text of an unknown filter is caught here, as wrapping it would give invalid SQL;
    // the empty result then leads to the refusal below.
    const auto linha =
        sql.empty() ? std::vector<rtl::Variant>{}
                    : oi::Linha("SELECT \"Descrição\" FROM (" + sql + ") WHERE \"Código\" = :CAT",
                                {{"AGENTE", Campo("CODIGO_REPRESENTANTE")},
                                 {"CLIENTE", Campo("CODIGO_CLIENTE")},
                                 {"CAT", Campo("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    if (linha.empty()) {
        MessageBox("Essa Categoria não pertence a este Cliente ou Representante!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        Foca(DBEdit3);
        Aborta();
    }
    DefineCampo("DESCRICAO_CATEGORIA", linha[0]);
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit(Component*) {
    if (!PedidoEmEdicao() || !ExitAge("NUMERO_TABELA"))
        return;
    const bool descentralizada = tabela_preco_descentralizada == 1;
    // The table must be linked to the order's agent, and with decentralised tables also belong to
    // the order's company. With :D at 0 the company test is always true.
    if (!oi::Existe("SELECT /*PRG #5122*/ 1 FROM VELTA_VEN.TABELA_PRECO T"
                    "  JOIN VELTA_VEN.TABELA_PRECO_REPRESENTANTE R"
                    "    ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                    " WHERE T.NUMERO_TABELA = :N AND R.CODIGO_REPRESENTANTE = :A"
                    "   AND (:D = 0 OR T.CODIGO_EMPRESA = :E)",
                    {{"N", Campo("NUMERO_TABELA")},
                     {"A", Campo("CODIGO_REPRESENTANTE")},
                     {"D", descentralizada ? 1 : 0},
                     {"E", Campo("CODIGO_EMPRESA")}})) {
        oi::Erro("Essa Tabela de Preço não pertence a este Representante!");
        // Aborting before the description is written keeps the old description from being replaced
        // on behalf of a refused table.
        Aborta();
    }
    DefineCampo("DESCRICAO_TABELA_PRECO",
                oi::Valor("SELECT DESCRICAO FROM VELTA_VEN.TABELA_PRECO"
                          " WHERE NUMERO_TABELA = :N AND CODIGO_EMPRESA = :E",
                          {{"N", Campo("NUMERO_TABELA")}, {"E", Campo("CODIGO_EMPRESA")}}));
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit(Component*) {
    const rtl::Variant codigo = Campo("CODIGO_CONDICAO_PAGAMENTO");
    // Makes ExitAge's tests for empty and 0 but does not ask whether the order changed. An
    // unchanged condition is thus checked again on each exit, which catches one that no longer
    // suits the client's situation.
    if (!PedidoEmEdicao() || codigo.IsNullOrEmpty() || rtl::Trim(rtl::VarToStr(codigo)) == "0")
        return;
    // The code is compared as trimmed text, so a typed value that is not a number finds no row
    // instead of failing in a conversion.
    const auto linha = oi::Linha(
        "SELECT /*PRG #5122*/ CP.DESCRICAO FROM VELTA_FIN.CONDICAO_PAGAMENTO CP"
        "  JOIN VELTA_FIN.CONDICAO_SITUACAO CS"
        "    ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
        "  JOIN VELTA_FIN.CLIENTE C ON C.ID_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
        " WHERE C.CODIGO_CLIENTE = :C AND TO_CHAR(CP.CODIGO_CONDICAO_PAGAMENTO) = :CODIGO",
        {{"C", Campo("CODIGO_CLIENTE")}, {"CODIGO", rtl::Trim(rtl::VarToStr(codigo))}});
    if (linha.empty()) {
        oi::Erro("Esta Condição de Pagamento não é autorizada para este Cliente!");
        Aborta();
    }
    DefineCampo("DESCRICAO_CONDICAO_PAGAMENTO", linha[0]);
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit(Component*) {
    if (!PedidoEmEdicao() || !ExitAge("ID_ESPECIE_COBRANCA"))
        return;
    const rtl::Variant especie = Campo("ID_ESPECIE_COBRANCA");
    // Must follow the same flag as B_EspeciePagamentoClick, otherwise a species picked from the
    // list could be refused here. With the flag at 1 the client's links decide, else the agent's.
    if (especie_pagamento_cliente == 1) {
        if (!oi::Existe("SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE"
                        " WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_CLIENTE = :C",
                        {{"E", especie}, {"C", Campo("CODIGO_CLIENTE")}})) {
            oi::Erro("Essa Espécie de Pagamento não é autorizada para este Cliente!");
            Aborta();
        }
    } else if (!oi::Existe("SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES"
                           " WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_REPRESENTANTE = :A",
                           {{"E", especie}, {"A", Campo("CODIGO_REPRESENTANTE")}})) {
        oi::Erro("Essa Espécie de Pagamento não é desse Representante!");
        Aborta();
    }
    // Reached only after one of the two owner checks has passed, so the description belongs to an
    // accepted species.
    DefineCampo("DESCRICAO_ESPECIE_COBRANCA",
                oi::Valor("SELECT DESCRICAO FROM VELTA_FIN.ESPECIE_COBRANCA"
                          " WHERE ID_ESPECIE_COBRANCA = :E",
                          {{"E", especie}}));
}
