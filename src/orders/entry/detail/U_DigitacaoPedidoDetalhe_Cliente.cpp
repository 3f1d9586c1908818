// The agent and the client of the order header: the agent's access check
// and data, the client exit that checks the client against the agent and
// the region and pre-fills category, price table, payment condition and
// collection species, the client's data and only agent, the default
// species, the price-table query text and the shipment-note client. Every
// look-up binds its values; the search dialogs take a finished text, into
// which only numbers of the record are written.

#include <algorithm>
#include <string>
#include <vector>

#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Saida.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

void Trava(DBEdit& edit, SpeedButton& botao, bool travado, Color corTravado = clBtnFace) {
    edit.SetEnabled(!travado);
    edit.SetColor(travado ? corTravado : clWindow);
    botao.SetEnabled(!travado);
}

// An active tie of a client (by its entity code) to an agent, optionally
// with the client's region among `regioes` (a sub-query binding :AGENTE).
bool ClienteLigadoAoAgente(const rtl::Variant& entidadeCliente, const rtl::Variant& agente,
                           const std::string& condicaoRegiao, const rtl::Variant& regiao) {
    return oi::Existe(
        "SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
        "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
        " WHERE E.CODIGO_ENTIDADE = :ENTIDADE AND CR.CODIGO_REPRESENTANTE = :AGENTE"
        "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL" +
            condicaoRegiao,
        {{"ENTIDADE", entidadeCliente}, {"AGENTE", agente}, {"REGIAO", regiao}});
}

}  // namespace

// ---- agent ----------------------------------------------------------------------------------

// The access check of the agent: region mode through the agent's regions
// (the user's ones unless the user sees every region), team mode through
// the user's sales teams.
bool TF_DigitacaoPedidoDetalhe::AgenteValido() {
    db::Query& p = Pedido();
    const rtl::Variant agente = p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Value();
    if (vFiltro_digitacao_pedido == "R") {
        const double regiao = oi::Numero(p.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
        const bool todas =
            F_DigitacaoPedido != nullptr && F_DigitacaoPedido->Q_VerificaPermissao.Active() &&
            !F_DigitacaoPedido->Q_VerificaPermissao.IsEmpty() &&
            F_DigitacaoPedido->Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").AsFloat() != 0;
        const bool ok = oi::Existe(
            "SELECT 1 FROM VELTA_FIN.REGIAO_REPRESENTANTE RR"
            "  JOIN VELTA_FIN.REPRESENTANTE R ON R.SEQUENCIAL_REPRESENTANTE ="
            " RR.SEQUENCIAL_REPRESENTANTE"
            "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
            " WHERE E.CODIGO_ENTIDADE = :AGENTE"
            "   AND (:REGIAO = 0 OR RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO)"
            "   AND (:TODAS = 1 OR EXISTS (SELECT 1 FROM VELTA_FIN.REGIAO_USUARIO U"
            "         WHERE U.ID_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
            "           AND U.USERNAME = TRIM(USER)))",
            {{"AGENTE", agente}, {"REGIAO", regiao}, {"TODAS", todas ? 1 : 0}});
        if (ok)
            return true;
        if (regiao != 0) {
            FocaSePuder(DBEdit1);
            oi::Aviso(todas ? "Este representante não está relacionado com a região de venda ou "
                              "\nnão há permissões na região de venda para o usuário ! "
                            : "Este representante não está relacionado com pelo a região de "
                              "venda ou \nnão há permissões nas região de venda para o usuário ! ");
        } else {
            oi::Aviso(
                "Este representante não está relacionado com pelo menos uma região de venda ou "
                "\nnão há permissões nas regiões de venda para o usuário ! ");
        }
        return false;
    }
    if (vFiltro_digitacao_pedido == "E") {
        const std::string equipe = rtl::Trim(p.FieldByName("CODIGO_EQUIPE_VENDA").AsString());
        const bool comEquipe = !equipe.empty() && equipe != "0";
        if (oi::Existe("SELECT 1 FROM VELTA_VEN.EQUIPE_VENDA_MEMBRO M"
                       "  JOIN VELTA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                       "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU"
                       "    ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
                       " WHERE EU.USERNAME = USER AND M.CODIGO_ENTIDADE = :AGENTE"
                       "   AND (:COM_EQUIPE = 0 OR EV.CODIGO_EQUIPE_VENDA = :EQUIPE)",
                       {{"AGENTE", agente}, {"COM_EQUIPE", comEquipe ? 1 : 0}, {"EQUIPE", equipe}}))
            return true;
        oi::Aviso(
            "Este representante não existe ou não está relacionado\ncom a Equipe de Venda "
            "informada !");
        if (!vRepresentanteDigitando)
            FocaSePuder(DBEdit1);
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalhe::b_representanteClick(Component* Sender) {
    (void)Sender;
    FocaSePuder(DBEdit1);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Query& p = Pedido();
    const double regiao = oi::Numero(p.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
    const bool comCliente = !p.FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull();
    std::string sql;
    db::Params parametros;
    if (vFiltro_digitacao_pedido != "R") {
        // The team code is the record's text: only its digits reach the search.
        std::string equipe;
        for (char c : p.FieldByName("CODIGO_EQUIPE_VENDA").AsString())
            if (c >= '0' && c <= '9')
                equipe += c;
        sql =
            "SELECT DISTINCT /*PRG#270*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome "
            "Fantasia\","
            " E.NOME \"Razão Social\" FROM VELTA_VEN.V_ENTIDADE E"
            " JOIN VELTA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
            " JOIN VELTA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE"
            " JOIN VELTA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
            " JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA"
            " WHERE U.USERNAME = USER";
        if (!equipe.empty() && equipe != "0") {
            sql += " AND eqp.codigo_equipe_venda    = :CODIGO_EQUIPE_VENDA";
            parametros.CreateParam("CODIGO_EQUIPE_VENDA").SetAsString(equipe);
        }
    } else {
        const bool todas =
            F_DigitacaoPedido != nullptr && F_DigitacaoPedido->Q_VerificaPermissao.Active() &&
            !F_DigitacaoPedido->Q_VerificaPermissao.IsEmpty() &&
            F_DigitacaoPedido->Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").AsFloat() != 0;
        sql =
            "SELECT DISTINCT /*PRG#270*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\""
            " FROM VELTA_VEN.V_ENTIDADE E"
            " JOIN VELTA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
            " JOIN VELTA_FIN.REGIAO_REPRESENTANTE RR"
            "   ON RR.SEQUENCIAL_REPRESENTANTE = R.SEQUENCIAL_REPRESENTANTE"
            " JOIN VELTA_FIN.REGIAO_VENDA RV ON RV.ID_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
            " JOIN VELTA_FIN.REGIAO_USUARIO RU ON RU.ID_REGIAO_VENDA = RV.ID_REGIAO_VENDA"
            " WHERE 1 = 1";
        if (!todas)
            sql += " AND RU.USERNAME = TRIM(USER)";
        if (regiao != 0) {
            sql += " AND RR.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA";
            parametros.CreateParam("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(regiao);
        }
        if (comCliente) {
            sql +=
                " AND EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR"
                " JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
                " JOIN VELTA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE"
                " WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL"
                " AND EC.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_CLIENTE)";
            parametros.CreateParam("CODIGO_ENTIDADE_CLIENTE")
                .SetAsFloat(oi::Numero(p.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value()));
        }
    }
    const rtl::Variant codigo =
        F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgStyle::pgWordSearch, "", parametros);
    if (codigo.IsNullOrEmpty())
        return;
    EditaPedido();
    p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(codigo);
    DBEdit1Exit(&DBEdit1);
    if (vFiltro_digitacao_pedido != "R" || comCliente)
        DBEdit4Exit(&DBEdit4);
}

void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(Component* Sender) {
    (void)Sender;
    const SaidaDeCampo saida(*this, DBEdit1);
    if (saida.Repetida())
        return;
    db::Query& p = Pedido();
    const double agente = oi::Numero(p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Value());
    if (agente != 0 && RegistroAlterado(&p) && !sair && !AgenteValido())
        rtl::Abort();
    rtl::Variant entidade;
    if (agente != 0) {
        entidade = oi::Valor(
            "SELECT ID_ENTIDADE FROM VELTA_VEN.ENTIDADE"
            " WHERE CODIGO_ENTIDADE = :CODIGO",
            {{"CODIGO", agente}});
        if (PedidoEmEdicao()) {
            const std::vector<rtl::Variant> dados = oi::Linha(
                "SELECT R.CODIGO_REPRESENTANTE, E.FANTASIA, R.VENDA_PADRAO"
                "  FROM VELTA_VEN.ENTIDADE E"
                "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
                " WHERE E.ID_ENTIDADE = :ENTIDADE",
                {{"ENTIDADE", entidade}});
            for (std::size_t i = 0;
                 const char* coluna :
                 {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"}) {
                if (db::Field* f = p.FindField(coluna);
                    f && (dados.empty() || rtl::VarToStr(f->Value()) != rtl::VarToStr(dados[i])))
                    f->SetValue(dados.empty() ? rtl::Variant::Null() : dados[i]);
                ++i;
            }
            if (vFiltro_digitacao_pedido == "E" &&
                rtl::Trim(p.FieldByName("CODIGO_EQUIPE_VENDA").AsString()).empty()) {
                const std::string equipe = rtl::VarToStr(rtl::Variant(equipeVendaRepresentante(
                    oi::Numero(p.FieldByName("CODIGO_REPRESENTANTE").Value()))));
                if (equipe != "0") {
                    p.FieldByName("CODIGO_EQUIPE_VENDA").SetAsString(equipe);
                    dbEquipeVendaExit(&dbEquipeVenda);
                }
            }
        }
    } else if (PedidoEmEdicao()) {
        for (const char* coluna :
             {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            if (db::Field* f = p.FindField(coluna); f && !f->IsNull())
                f->Clear();
    }
    Visualiza_Descontos();
    Agente_OK = !entidade.IsNullOrEmpty();
    if (Agente_OK && EntidadeAtiva(oi::Numero(entidade)) == 0) {
        oi::Erro(
            "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        rtl::Abort();
    }
}

// ---- client ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_ClienteClick(Component* Sender) {
    (void)Sender;
    FocaSePuder(DBEdit4);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Query& p = Pedido();
    std::string sql =
        "SELECT DISTINCT /*PRG#270*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\","
        " E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\" FROM VELTA_VEN.V_ENTIDADE E"
        " JOIN VELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
        " JOIN VELTA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE";
    const std::string ativo = " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL";
    bool cadeia = false;
    db::Params parametros;
    const auto agente = [&] {
        parametros.CreateParam("CODIGO_REPRESENTANTE")
            .SetAsFloat(oi::Numero(p.FieldByName("CODIGO_REPRESENTANTE").Value()));
        return " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE" + ativo;
    };
    if (vFiltro_digitacao_pedido != "R") {
        if (!p.FieldByName("CODIGO_REPRESENTANTE").IsNull())
            sql += agente();
    } else if (!p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull()) {
        cadeia = true;
        const double regiao = oi::Numero(p.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
        sql += agente();
        if (regiao != 0) {
            sql += " AND C.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA";
            parametros.CreateParam("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(regiao);
        } else {
            sql +=
                " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NVL(MAX(0), 0) FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.REGIAO_REPRESENTANTE RR"
                " JOIN VELTA_FIN.REPRESENTANTE R ON R.SEQUENCIAL_REPRESENTANTE ="
                " RR.SEQUENCIAL_REPRESENTANTE WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                ") UNION SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM VELTA_FIN.REGIAO_REPRESENTANTE RR"
                " JOIN VELTA_FIN.REPRESENTANTE R ON R.SEQUENCIAL_REPRESENTANTE ="
                " RR.SEQUENCIAL_REPRESENTANTE WHERE R.CODIGO_REPRESENTANTE = "
                ":CODIGO_REPRESENTANTE)";
        }
    }
    sql += " ORDER BY 2";
    const rtl::Variant codigo =
        F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgStyle::pgWordSearch, "", parametros);
    if (codigo.IsNullOrEmpty())
        return;
    EditaPedido();
    p.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetValue(codigo);
    if (cadeia)
        DBEdit4Exit(&DBEdit4);
    else
        carregaDadosCliente();
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(Component* Sender) {
    (void)Sender;
    vcodClienteAntigo = Pedido().FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat();
}

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(db::Dataset& DataSet) {
    (void)DataSet;
    const bool vazio = Q_Cliente.IsEmpty();
    const double secoes = vazio ? 0 : Q_Cliente.FieldByName("TEM_SECAO").AsFloat();
    if (F_DigitacaoPedido != nullptr && Pedido().Active() && PedidoEmEdicao()) {
        Panel_Secao.SetVisible(secoes > 0);
        if (Pedido().State() == db::DatasetState::Insert)
            Trava(DBEdit5, B_TabelaPreco, secoes > 0, clMenu);
    }
    vExigeInfPedidoCompraXML =
        vazio ? 0
              : static_cast<int>(Q_Cliente.FieldByName("EXIGE_INF_PEDIDO_COMPRA_XML").AsFloat());
}

void TF_DigitacaoPedidoDetalhe::carregaDadosCliente() {
    db::Query& p = Pedido();
    if (p.FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull() || !RegistroAlterado(&p) || sair)
        return;
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE")
        .SetValue(p.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(p.FieldByName("CODIGO_EMPRESA").Value());
    Q_Cliente.Open();
    if (Q_Cliente.IsEmpty())
        return;
    p.FieldByName("CODIGO_CLIENTE").SetValue(Q_Cliente.FieldByName("CODIGO_CLIENTE").Value());
    p.FieldByName("NOME_CLIENTE").SetValue(Q_Cliente.FieldByName("NOME").Value());
    v_UF_Cliente = Q_Cliente.FieldByName("UF").AsString();
    const rtl::Variant regiao = oi::Valor(
        "SELECT SEQUENCIAL_REGIAO_VENDA FROM VELTA_FIN.CLIENTE"
        " WHERE CODIGO_CLIENTE = :CLIENTE",
        {{"CLIENTE", p.FieldByName("CODIGO_CLIENTE").Value()}});
    if (regiao.IsNullOrEmpty()) {
        oi::Informacao(
            " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o "
            "cliente ou informe uma região \n na tela de seleção de pedidos.");
        rtl::Abort();
    }
    p.FieldByName("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao);
    p.FieldByName("REGIAO_VENDA")
        .SetValue(oi::Valor("SELECT NOME FROM VELTA_FIN.REGIAO_VENDA WHERE ID_REGIAO_VENDA = :R",
                            {{"R", regiao}}));
    db::Query agentes("Q_AgentesCliente");
    agentes.SetDatabaseName("Data_Base");
    agentes.SQL().Add(
        "SELECT DISTINCT E.CODIGO_ENTIDADE FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR"
        "  JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE"
        "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
        "  JOIN VELTA_FIN.REGIAO_REPRESENTANTE RR"
        "    ON RR.SEQUENCIAL_REPRESENTANTE = R.SEQUENCIAL_REPRESENTANTE"
        "  JOIN VELTA_FIN.REGIAO_VENDA RV ON RV.ID_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
        " WHERE CR.CODIGO_CLIENTE = :CLIENTE AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO"
        "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL");
    agentes.ParamByName("CLIENTE").SetValue(p.FieldByName("CODIGO_CLIENTE").Value());
    agentes.ParamByName("REGIAO").SetValue(regiao);
    agentes.Open();
    if (agentes.IsEmpty()) {
        RecusaCampo("Não existe Representante relacionado com este cliente!", DBEdit4);
    }
    if (!rtl::Trim(DBEdit1.Text()).empty() && agentes.RecordCount() == 1) {
        p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")
            .SetValue(agentes.FieldByName("CODIGO_ENTIDADE").Value());
        DBEdit1Exit(&DBEdit1);
        DBEdit4Exit(&DBEdit4);
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(Component* Sender) {
    (void)Sender;
    SaidaDeCampo saida(*this, DBEdit4);
    if (saida.Repetida())
        return;
    db::Query& p = Pedido();
    // 1: an emptied client.
    if (saida.Vazia(DBEdit4, {"CODIGO_CLIENTE", "NOME_CLIENTE"})) {
        if (PedidoEmEdicao())
            p.FieldByName("ID_ENTIDADE_CLIENTE").SetAsFloat(0);
        v_UF_Cliente.clear();
        return;
    }
    const auto agenteVazio = [&p] {
        return rtl::Trim(p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsString()).empty();
    };
    const bool comCliente = !p.FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull();
    // 2 and 3.
    if (agenteVazio() && comCliente && RegistroAlterado(&p))
        carregaDadosCliente();
    vcodClienteNovo = p.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat();
    const rtl::Variant cliente = p.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value();
    // 4: the checks against the agent and the region, then the fill.
    if (!agenteVazio() && comCliente && RegistroAlterado(&p)) {
        const rtl::Variant agente = p.FieldByName("CODIGO_REPRESENTANTE").Value();
        const double regiao = oi::Numero(p.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
        if (vFiltro_digitacao_pedido != "R") {
            if (!ClienteLigadoAoAgente(cliente, agente, "", 0)) {
                RecusaCampo("Este Cliente não é deste Representante!", DBEdit4);
            }
        } else {
            const bool mesmaRegiao = regiao != 0 && vcodClienteAntigo == vcodClienteNovo;
            const bool ok =
                mesmaRegiao
                    ? ClienteLigadoAoAgente(cliente, agente,
                                            " AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO", regiao)
                    : ClienteLigadoAoAgente(
                          cliente, agente,
                          " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT RR.SEQUENCIAL_REGIAO_VENDA"
                          " FROM VELTA_FIN.REGIAO_REPRESENTANTE RR"
                          " JOIN VELTA_FIN.REPRESENTANTE R"
                          "   ON R.SEQUENCIAL_REPRESENTANTE = RR.SEQUENCIAL_REPRESENTANTE"
                          " WHERE R.CODIGO_REPRESENTANTE = :AGENTE)",
                          0);
            if (!ok) {
                oi::Aviso(
                    "Este Cliente não é deste Representante ou o Cliente não pertence a Região "
                    "de Venda informada!");
                p.FieldByName("CODIGO_ENTIDADE_CLIENTE").Clear();
                FocaSePuder(DBEdit4);
                rtl::Abort();
            }
        }
        if (!sair)
            PreencheCabecalhoDoCliente();
        ajustaQuantidadeNegociada();
    }
    // 18.
    Visualiza_Descontos();
    if (vcodClienteAntigo != vcodClienteNovo) {
        vExecutouAtualizacaoLimiteCredCliente = false;
        carregaModalidadeFretePadrao();
    }
    if (!rtl::Trim(p.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsString()).empty())
        atualizaCreditoCliente();
    if (Cliente_OK) {
        const rtl::Variant entidade =
            oi::Valor("SELECT ID_ENTIDADE FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
                      {{"CLIENTE", p.FieldByName("CODIGO_CLIENTE").Value()}});
        if (!entidade.IsNullOrEmpty() && EntidadeAtiva(oi::Numero(entidade)) == 0) {
            oi::Erro(
                "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! ");
            rtl::Abort();
        }
    }
}

// Steps 5 to 17 of the client exit: the client's data, region, category,
// price table, payment condition and species, the address checks, and the
// item entry (or the first field still to fill) of a new order.
void TF_DigitacaoPedidoDetalhe::PreencheCabecalhoDoCliente() {
    db::Query& p = Pedido();
    const bool inserindo = p.State() == db::DatasetState::Insert;
    auto campo = [&p](const char* nome) -> db::Field& { return p.FieldByName(nome); };
    // 5 and 6.
    campo("ID_ESPECIE_COBRANCA").Clear();
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(campo("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(campo("CODIGO_EMPRESA").Value());
    Q_Cliente.Open();
    const bool achou = !Q_Cliente.IsEmpty();
    campo("CODIGO_CLIENTE")
        .SetValue(achou ? Q_Cliente.FieldByName("CODIGO_CLIENTE").Value() : rtl::Variant::Null());
    campo("NOME_CLIENTE")
        .SetValue(achou ? Q_Cliente.FieldByName("NOME").Value() : rtl::Variant::Null());
    v_UF_Cliente = achou ? Q_Cliente.FieldByName("UF").AsString() : std::string();
    campo("ID_ENTIDADE_CLIENTE")
        .SetValue(achou ? Q_Cliente.FieldByName("ID_ENTIDADE").Value() : rtl::Variant::Null());
    Tab_Exp.SetTabVisible(v_UF_Cliente == "EX");
    // 7 and 8.
    if (achou) {
        exibeLimitesRede();
        Label20.SetCaption(Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D"
                               ? "Limite p/ Dia"
                               : "Limite p/ Pedido");
    }
    Visualiza_Descontos();
    Cliente_OK = true;
    // 9.
    RecarregaLocalEntrega();
    const rtl::Variant cliente = campo("CODIGO_CLIENTE").Value();
    // 10: the client's region.
    const double regiao = oi::Numero(campo("SEQUENCIAL_REGIAO_VENDA").Value());
    if (!(regiao != 0 && vcodClienteAntigo == vcodClienteNovo)) {
        const rtl::Variant daCliente = oi::Valor(
            "SELECT SEQUENCIAL_REGIAO_VENDA FROM VELTA_FIN.CLIENTE"
            " WHERE CODIGO_CLIENTE = :CLIENTE",
            {{"CLIENTE", cliente}});
        if (daCliente.IsNullOrEmpty()) {
            oi::Informacao(
                " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região "
                "para o cliente ou informe uma região \n na tela de seleção de pedidos.");
            rtl::Abort();
        }
        campo("SEQUENCIAL_REGIAO_VENDA").SetValue(daCliente);
        campo("REGIAO_VENDA")
            .SetValue(oi::Valor("SELECT NOME FROM VELTA_FIN.REGIAO_VENDA"
                                " WHERE ID_REGIAO_VENDA = :REGIAO",
                                {{"REGIAO", daCliente}}));
    }
    const rtl::Variant agente = campo("CODIGO_REPRESENTANTE").Value();
    // 11: the category.
    if ((campo("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull() || RegistroAlterado(&p)) && !sair) {
        const std::string sql = SqlCategorias("");
        if (!sql.empty()) {
            db::Query candidatas("Q_CategoriasCliente");
            candidatas.SetDatabaseName("Data_Base");
            candidatas.SQL().Add(sql);
            if (sql.find(":AGENTE") != std::string::npos)
                candidatas.ParamByName("AGENTE").SetValue(agente);
            if (sql.find(":CLIENTE") != std::string::npos)
                candidatas.ParamByName("CLIENTE").SetValue(cliente);
            candidatas.Open();
            std::vector<std::string> distintas;
            for (; !candidatas.Eof(); candidatas.Next()) {
                const std::string c = candidatas.FieldByName("Código").AsString();
                if (std::find(distintas.begin(), distintas.end(), c) == distintas.end())
                    distintas.push_back(c);
            }
            candidatas.First();
            if (!candidatas.IsEmpty() &&
                (distintas.size() == 1 || candidatas.FieldByName("Padrão").AsFloat() == 1) &&
                (inserindo || campo("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull())) {
                campo("SEQUENCIAL_CATEGORIA_PEDIDO")
                    .SetValue(candidatas.FieldByName("Código").Value());
                campo("DESCRICAO_CATEGORIA").SetValue(candidatas.FieldByName("Descrição").Value());
                DBEdit3Exit(&DBEdit3);
            }
        }
        Categoria_OK = campo("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat() != 0;
    }
    // 12: the price table, unless the client buys by commercial section.
    const bool temSecao = achou && Q_Cliente.FieldByName("TEM_SECAO").AsFloat() > 0;
    if (!temSecao) {
        Secao_OK = true;
        if ((campo("NUMERO_TABELA").IsNull() || RegistroAlterado(&p)) && !sair) {
            const bool descentralizada =
                oi::Numero(oi::Parametro("TABELA_PRECO_DESCENTRALIZADA")) == 1;
            auto tabelas = [&](const std::string& ligacao, const char* chave,
                               const rtl::Variant& dono, const char* ordem) {
                db::Query q("Q_TabelasCliente");
                q.SetDatabaseName("Data_Base");
                q.SQL().Add(
                    "SELECT T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA,"
                    "       T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_PRECO"
                    "  FROM VELTA_VEN.TABELA_PRECO T JOIN " +
                    ligacao +
                    " C ON C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                    " WHERE C." +
                    chave +
                    " = :DONO AND NVL(T.CANCELADO, 0) <> 1"
                    "   AND (:DESCENTRALIZADA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)"
                    " ORDER BY " +
                    ordem);
                q.ParamByName("DONO").SetValue(dono);
                q.ParamByName("DESCENTRALIZADA").SetAsFloat(descentralizada ? 1 : 0);
                q.ParamByName("EMPRESA").SetValue(oi::Empresa());
                q.Open();
                std::vector<std::vector<rtl::Variant>> linhas;
                for (; !q.Eof(); q.Next())
                    linhas.push_back({q.Fields(0).Value(), q.Fields(1).Value(), q.Fields(2).Value(),
                                      q.Fields(3).Value(), q.Fields(4).Value()});
                return linhas;
            };
            auto aplica = [&](const std::vector<rtl::Variant>& t, bool travada) {
                campo("NUMERO_TABELA").SetValue(t[0]);
                campo("DESCRICAO_TABELA_PRECO").SetValue(t[1]);
                campo("TIPO_QTDE_NEGOCIADA").SetValue(t[2]);
                campo("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(oi::Numero(t[3]));
                if (db::Field* f = p.FindField("TIPO_PRECO"))
                    f->SetValue(t[4]);
                Trava(DBEdit5, B_TabelaPreco, travada);
                TabelaPreco_OK = true;
                const std::string tipo = rtl::VarToStr(t[2]);
                const bool varia = oi::Numero(t[3]) == 1;
                if (F_DigitacaoPedido != nullptr) {
                    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = tipo == "P" && varia;
                    F_DigitacaoPedido->vQtdeNegociadaPorItem = tipo == "I" && varia;
                }
                if (GridColumn* c = cxGridItensDBTV.ColumnByFieldName("UNIDADES_VENDIDAS"))
                    c->SetVisible(oi::Numero(t[3]) > 0);
            };
            const auto doCliente = tabelas("VELTA_FIN.CLIENTE_TABELA_PRECO", "CODIGO_CLIENTE",
                                           cliente, "NVL(C.PADRAO, 0) DESC, T.NUMERO_TABELA");
            if (!doCliente.empty())
                aplica(doCliente.front(), doCliente.size() == 1);
            else
                Trava(DBEdit5, B_TabelaPreco, false);
            if (campo("NUMERO_TABELA").IsNull()) {
                const auto doAgente = tabelas("VELTA_VEN.TABELA_PRECO_REPRESENTANTE",
                                              "CODIGO_REPRESENTANTE", agente, "T.NUMERO_TABELA");
                if (doAgente.size() == 1)
                    aplica(doAgente.front(), true);
                else if (doAgente.empty())
                    Trava(DBEdit5, B_TabelaPreco, false);
            }
        }
    }
    // 13: the payment condition the client's situation allows with the table.
    if ((campo("CODIGO_CONDICAO_PAGAMENTO").IsNull() || RegistroAlterado(&p)) && !sair) {
        const std::string sql =
            "SELECT DISTINCT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO,"
            "       CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
            "  FROM VELTA_FIN.CONDICAO_PAGAMENTO CP"
            "  JOIN VELTA_FIN.CONDICAO_SITUACAO CS"
            "    ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
            "  JOIN VELTA_FIN.CLIENTE C ON C.ID_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
            "  JOIN VELTA_VEN.TABELA_PRECO T ON T.NUMERO_TABELA = :NUMERO"
            " WHERE C.CODIGO_CLIENTE = :CLIENTE AND (:PRINCIPAL = 0 OR CS.PRINCIPAL = 1)"
            "   AND " +
            SqlCondicaoUsavelNaTabela("CP.SEQUENCIAL_CONDICAO_PAGAMENTO") +
            " ORDER BY CP.CODIGO_CONDICAO_PAGAMENTO";
        auto candidatas = [&](int principal) {
            db::Query q("Q_CondicoesCliente");
            q.SetDatabaseName("Data_Base");
            q.SQL().Add(sql);
            q.ParamByName("NUMERO").SetValue(campo("NUMERO_TABELA").Value());
            q.ParamByName("CLIENTE").SetValue(cliente);
            q.ParamByName("PRINCIPAL").SetAsFloat(principal);
            q.Open();
            std::vector<std::vector<rtl::Variant>> linhas;
            for (; !q.Eof(); q.Next())
                linhas.push_back({q.Fields(0).Value(), q.Fields(1).Value(), q.Fields(2).Value()});
            return linhas;
        };
        auto aplica = [&](const std::vector<rtl::Variant>& c) {
            campo("CODIGO_CONDICAO_PAGAMENTO").SetValue(c[0]);
            campo("DESCRICAO_CONDICAO_PAGAMENTO").SetValue(c[1]);
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(c[2]);
        };
        const auto todas = candidatas(0);
        if (todas.size() == 1) {
            aplica(todas.front());
            Trava(DBEdit6, B_CondicaoPagamento, true);
            CondicaoPagamento_OK = true;
        } else if (const auto principais = candidatas(1); !principais.empty()) {
            aplica(principais.front());
        }
    }
    const rtl::Variant condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value();
    const bool buscaEspecie = oi::Numero(oi::Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0;
    auto digitaEspecie = [&](const rtl::Variant& especie) {
        campo("ID_ESPECIE_COBRANCA").SetValue(especie);
        DBEdit11Exit(&DBEdit11);
        DBEdit11.SetReadOnly(true);
        B_EspeciePagamento.SetEnabled(false);
    };
    // 14: the species of the client, the default one, or the agent's.
    if (PedidoEmEdicao()) {
        const std::vector<rtl::Variant> doCliente = [&] {
            db::Query q("Q_EspecieDoCliente");
            q.SetDatabaseName("Data_Base");
            q.SQL().Add(
                "SELECT ID_ESPECIE_COBRANCA FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE"
                " WHERE CODIGO_CLIENTE = :CLIENTE");
            q.ParamByName("CLIENTE").SetValue(cliente);
            q.Open();
            std::vector<rtl::Variant> v;
            for (; !q.Eof(); q.Next())
                v.push_back(q.Fields(0).Value());
            return v;
        }();
        if (doCliente.size() == 1) {
            digitaEspecie(doCliente.front());
        } else if (doCliente.empty() && buscaEspecie) {
            const double especie = buscaEspecieCobrancaPadrao(
                oi::Numero(condicao), rtl::StrToFloatDef(DBEdit3.Text(), 0), oi::Numero(cliente),
                campo("CODIGO_EMPRESA").AsFloat());
            campo("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
            const std::vector<rtl::Variant> linha = oi::Linha(
                "SELECT DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA"
                "  FROM VELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE",
                {{"ESPECIE", especie}});
            if (!linha.empty()) {
                PreencheEspecie(linha[0], campo("TIPO_ESPECIE_COBRANCA").Value(), linha[2],
                                linha[3]);
                DBEdit11.SetReadOnly(true);
                B_EspeciePagamento.SetEnabled(false);
            }
        } else if (doCliente.empty()) {
            const rtl::Variant unica = oi::Valor(
                "SELECT MIN(ID_ESPECIE_COBRANCA) FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES"
                " WHERE CODIGO_REPRESENTANTE = :AGENTE HAVING COUNT(*) = 1",
                {{"AGENTE", agente}});
            if (!unica.IsNullOrEmpty())
                digitaEspecie(unica);
        }
    }
    // 15: the client's species permitted for the condition.
    if ((campo("ID_ESPECIE_COBRANCA").IsNull() || RegistroAlterado(&p)) && !sair) {
        db::Query q("Q_EspeciesPermitidas");
        q.SetDatabaseName("Data_Base");
        q.SQL().Add(
            "SELECT EC.ID_ESPECIE_COBRANCA, EC.DESCRICAO, EC.TIPO, EC.VALIDA_MINIMO_PARCELAS,"
            "       EC.VALOR_MINIMO_PARCELA, NVL(X.PADRAO, 0) PADRAO"
            "  FROM VELTA_FIN.ESPECIE_COBRANCA EC"
            "  JOIN VELTA_FIN.ESPECIE_COBRANCA_CLIENTE X"
            "    ON X.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
            " WHERE X.CODIGO_CLIENTE = :CLIENTE"
            "   AND VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA("
            "       EC.ID_ESPECIE_COBRANCA, :CONDICAO) = 1"
            " ORDER BY NVL(X.PADRAO, 0) DESC, EC.ID_ESPECIE_COBRANCA");
        q.ParamByName("CLIENTE").SetValue(cliente);
        q.ParamByName("CONDICAO").SetValue(condicao);
        q.Open();
        std::vector<std::string> distintas;
        int padroes = 0;
        for (; !q.Eof(); q.Next()) {
            const std::string e = q.FieldByName("ID_ESPECIE_COBRANCA").AsString();
            if (std::find(distintas.begin(), distintas.end(), e) == distintas.end())
                distintas.push_back(e);
            padroes += static_cast<int>(q.FieldByName("PADRAO").AsFloat());
        }
        q.First();
        especie_pagamento_cliente = static_cast<int>(distintas.size());
        especie_pagamento_cliente_padrao = padroes;
        auto preenche = [&](db::Query& linha) {
            campo("ID_ESPECIE_COBRANCA").SetValue(linha.FieldByName("ID_ESPECIE_COBRANCA").Value());
            PreencheEspecie(linha.FieldByName("DESCRICAO").Value(),
                            linha.FieldByName("TIPO").Value(),
                            linha.FieldByName("VALIDA_MINIMO_PARCELAS").Value(),
                            linha.FieldByName("VALOR_MINIMO_PARCELA").Value());
        };
        if (distintas.size() == 1) {
            preenche(q);
            Trava(DBEdit11, B_EspeciePagamento, true);
            EspeciePagamento_OK = true;
        } else {
            if (padroes == 1)
                preenche(q);
            Trava(DBEdit11, B_EspeciePagamento, buscaEspecie);
            if (distintas.size() > 1 && padroes == 0) {
                db::Query a("Q_EspeciesAgente");
                a.SetDatabaseName("Data_Base");
                a.SQL().Add(
                    "SELECT EC.ID_ESPECIE_COBRANCA, EC.DESCRICAO, EC.TIPO,"
                    "       EC.VALIDA_MINIMO_PARCELAS, EC.VALOR_MINIMO_PARCELA"
                    "  FROM VELTA_FIN.ESPECIE_COBRANCA EC"
                    "  JOIN VELTA_FIN.ESPECIE_COBRANCA_REPRES R"
                    "    ON R.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
                    " WHERE R.CODIGO_REPRESENTANTE = :AGENTE");
                a.ParamByName("AGENTE").SetValue(agente);
                a.Open();
                if (a.RecordCount() == 1)
                    preenche(a);
            }
        }
    }
    // 16: the addresses of the client's entity and of the client.
    if (!campo("CODIGO_CLIENTE").IsNull())
        ValidaEnderecosCliente(cliente);
    // 17: the item entry of a complete new header, else the next field.
    pnlSituacaoPagamento.SetVisible(campo("TIPO_ESPECIE_COBRANCA").AsString() == "CT");
    ajustaPainelSituacaoCliente();
    if (inserindo && Agente_OK) {
        struct Passo {
            bool ok;
            WinControl* campo;
        };
        for (const Passo& passo :
             {Passo{Cliente_OK, &DBEdit4}, Passo{Secao_OK, &DBEdit9}, Passo{Categoria_OK, &DBEdit3},
              Passo{TabelaPreco_OK, &DBEdit5}, Passo{CondicaoPagamento_OK, &DBEdit6},
              Passo{EspeciePagamento_OK, &DBEdit11}, Passo{NotaDevolucao_Ok, &DBNotaDevolucao},
              Passo{DataEntrega_OK, &CheckBox1},
              Passo{QuantidadePrevista_OK, &edtQuantidadePrevista}}) {
            if (!passo.ok) {
                try {
                    FocaSePuder(*passo.campo);
                } catch (const std::exception&) {
                }
                return;
            }
        }
        AbreItensSeCompleto();
    }
}

// ---- client data used by other rules ------------------------------------------------------

double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento,
                                                             double codigoCategoria,
                                                             double codigoCliente,
                                                             double codigoEmpresa) {
    double especie = oi::Numero(
        oi::Valor("SELECT EC.ID_ESPECIE_COBRANCA FROM VELTA_FIN.ESPECIE_COBRANCA EC"
                  "  JOIN VELTA_FIN.ESPECIE_COBRANCA_CLIENTE X"
                  "    ON X.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
                  " WHERE X.CODIGO_CLIENTE = :CLIENTE"
                  "   AND VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA("
                  "       EC.ID_ESPECIE_COBRANCA, :CONDICAO) = 1"
                  " ORDER BY NVL(X.PADRAO, 0) DESC, EC.ID_ESPECIE_COBRANCA",
                  {{"CLIENTE", codigoCliente}, {"CONDICAO", sequencialCondicaoPagamento}}));
    if (especie == 0)
        especie = oi::Numero(oi::Valor(
            "SELECT ID_ESPECIE_COBRANCA FROM VELTA_VEN.PEDIDO"
            " WHERE CODIGO_CLIENTE = :CLIENTE AND SITUACAO = 'F'"
            "   AND SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND CODIGO_EMPRESA = :EMPRESA"
            " ORDER BY DATA_CRIACAO DESC, SEQUENCIAL_PEDIDO DESC",
            {{"CLIENTE", codigoCliente},
             {"CATEGORIA", codigoCategoria},
             {"EMPRESA", codigoEmpresa}}));
    if (especie == 0)
        especie =
            oi::Numero(oi::Valor("SELECT ID_ESPECIE_COBRANCA_PADRAO FROM VELTA_VEN.PARAMETROS"
                                 " WHERE CODIGO_EMPRESA = :EMPRESA",
                                 {{"EMPRESA", codigoEmpresa}}));
    return especie;
}

void TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const std::string& pTipo, std::string& sql,
                                                       db::Params& parametros) {
    db::Query& p = Pedido();
    parametros.Clear();
    if (oi::Existe("SELECT 1 FROM VELTA_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :C",
                   {{"C", p.FieldByName("CODIGO_CLIENTE").Value()}})) {
        sql =
            "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\", T.DESCRICAO,"
            " T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.VARIACAO_UNIDADE_VENDIDA,"
            " T.TIPO_QTDE_NEGOCIADA FROM VELTA_FIN.CLIENTE_TABELA_PRECO C"
            " JOIN VELTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = "
            "C.SEQUENCIAL_TABELA_PRECO"
            " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY T.NUMERO_TABELA";
        parametros.CreateParam("CODIGO_CLIENTE")
            .SetAsFloat(oi::Numero(p.FieldByName("CODIGO_CLIENTE").Value()));
        return;
    }
    sql = pTipo == "L" ? "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\""
                       : "SELECT T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO,"
                         " T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA";
    sql +=
        " FROM VELTA_VEN.TABELA_PRECO_REPRESENTANTE R"
        " JOIN VELTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO"
        " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NVL(T.Cancelado, 0) <> 1";
    parametros.CreateParam("CODIGO_REPRESENTANTE")
        .SetAsFloat(oi::Numero(p.FieldByName("CODIGO_REPRESENTANTE").Value()));
    if (oi::Numero(oi::Parametro("TABELA_PRECO_DESCENTRALIZADA")) == 1) {
        sql += " AND T.Codigo_Empresa = :CODIGO_EMPRESA";
        parametros.CreateParam("CODIGO_EMPRESA").SetAsFloat(oi::Numero(oi::Empresa()));
    }
}

void TF_DigitacaoPedidoDetalhe::RecarregaLocalEntrega() {
    const rtl::Variant local = Pedido().FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value();
    const bool outro = !local.IsNullOrEmpty();
    // The boxes show the order's place without running their clicks.
    const NotifyEvent clickPrincipal = check_enderecoprincipal.OnClick;
    const NotifyEvent clickOutro = check_outro.OnClick;
    check_enderecoprincipal.OnClick = nullptr;
    check_outro.OnClick = nullptr;
    check_outro.SetChecked(outro);
    check_enderecoprincipal.SetChecked(!outro);
    check_enderecoprincipal.OnClick = clickPrincipal;
    check_outro.OnClick = clickOutro;
    check_outro.SetEnabled(outro);
    check_enderecoprincipal.SetEnabled(!outro);
    DBLookupComboBox2.SetEnabled(outro);
    B_Local_Entrega.SetEnabled(outro);
    AbreLocalEntrega(outro ? 1 : 0, 0);
    DBLookupComboBox2.SetKeyValue(outro ? local : rtl::Variant::Null());
    MostraLocalEntrega();
}

// The client of the shipment note must be one the order's agent serves.
void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(Component* Sender) {
    (void)Sender;
    const SaidaDeCampo saida(*this, DBEdit15);
    if (saida.Repetida())
        return;
    db::Query& p = Pedido();
    db::Field* codigo = p.FindField("CODIGO_CLIENTE_REMESSA");
    if (codigo == nullptr || rtl::Trim(codigo->AsString()).empty()) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ.SetVisible(false);
        return;
    }
    const rtl::Variant nome = oi::Valor(
        "SELECT E.NOME FROM VELTA_FIN.CLIENTE C"
        "  JOIN VELTA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
        "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CR.CODIGO_REPRESENTANTE = :AGENTE"
        "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL",
        {{"CLIENTE", codigo->Value()}, {"AGENTE", p.FieldByName("CODIGO_REPRESENTANTE").Value()}});
    db::Field* razao = p.FindField("RAZAO_CLIENTE_REMESSA");
    if (nome.IsNullOrEmpty()) {
        oi::Erro("Cliente não Encontrado");
        if (razao)
            razao->Clear();
        codigo->Clear();
        tabRemessaContaOrdemPanelSituacaoSEFAZ.SetVisible(false);
        return;
    }
    if (razao)
        razao->SetValue(nome);
    if (F_DigitacaoPedido != nullptr)
        F_DigitacaoPedido->ConsultaClienteNotaRemessaSituacaoSEFAZ();
}

void TF_DigitacaoPedidoDetalhe::InstalaEventosCliente() {
    DBEdit1.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit1Exit);
    b_representante.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::b_representanteClick);
    DBEdit4.OnEnter = Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit4Enter);
    DBEdit4.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit4Exit);
    B_Cliente.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_ClienteClick);
    DBEdit1.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3 && b_representante.Enabled())
            b_representanteClick(&b_representante);
    };
    DBEdit4.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3 && B_Cliente.Enabled())
            B_ClienteClick(&B_Cliente);
        else if (key == VK_ESCAPE)
            FocaSePuder(DBEdit1);
    };
    DBEdit15.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit15Exit);
    Q_Cliente.AfterOpen = [this](db::Dataset& d) { Q_ClienteAfterOpen(d); };
}
