// The four commercial fields of the order header (category, price table,
// payment condition, collection species): their searches, F3, and the exit
// rules that complete the descriptions, check that the value belongs to the
// order's client or agent, set the field's validity flag and, on a new order
// whose header is complete, open the item entry. Every look-up binds its
// values. A refusal shows its message and aborts; what it wrote stays.

#include <algorithm>
#include <string>
#include <vector>

#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Saida.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

void Trava(DBEdit& edit, SpeedButton& botao, bool travado) {
    edit.SetEnabled(!travado);
    edit.SetColor(travado ? clBtnFace : clWindow);
    botao.SetEnabled(!travado);
}

// The minimum instalment shown beside the species.
std::string MinimoParcela(const rtl::Variant& valida, const rtl::Variant& minimo) {
    return rtl::VarToStr(valida) == "1" ? rtl::FormatFloat(",0.00", oi::Numero(minimo)) : "Não há";
}

const char* const kEmpresaPermitida =
    " AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS ("
    "      SELECT 1 FROM VELTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
    "       WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
    "         AND CE.CODIGO_EMPRESA = :EMPRESA)))";

}  // namespace

std::string SqlCondicaoUsavelNaTabela(const std::string& condicao) {
    return "((T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM VELTA_VEN.TABELA_PRECO_CONDICAO TC"
           "   WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
           "     AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = " +
           condicao +
           "))"
           " OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PRECO IP"
           "   WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
           "     AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = " +
           condicao +
           "))"
           " OR T.TIPO_PRECO = 'UN')";
}

bool CondicaoUsavelNaTabela(const rtl::Variant& numero, const rtl::Variant& condicao) {
    return oi::Existe(
        "SELECT 1 FROM VELTA_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO"
        "   AND " +
            SqlCondicaoUsavelNaTabela(":CONDICAO"),
        {{"NUMERO", numero}, {"CONDICAO", condicao}});
}

bool CondicaoAutorizadaCliente(const rtl::Variant& cliente, const rtl::Variant& condicao,
                               const rtl::Variant& empresa) {
    return oi::Existe(
        "SELECT 1 FROM VELTA_FIN.CONDICAO_SITUACAO CS"
        "  JOIN VELTA_FIN.CLIENTE C ON C.ID_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"
        "   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :EMPRESA)"
        "   AND EXISTS (SELECT 1 FROM VELTA_VEN.PARCELA_CONDICAO PC"
        "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = "
        "CS.SEQUENCIAL_CONDICAO_PAGAMENTO)",
        {{"CLIENTE", cliente}, {"CONDICAO", condicao}, {"EMPRESA", empresa}});
}

bool CondicaoTemParcelas(const rtl::Variant& condicao) {
    return oi::Existe(
        "SELECT 1 FROM VELTA_VEN.PARCELA_CONDICAO"
        " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO",
        {{"CONDICAO", condicao}});
}

// The order's category candidates by the sales parameter FILTRO_CATEGORIA_PEDIDO
// (0 the agent's, 1 the client's, 2 both with the agent's first, 3 both with
// the client's first); binds :AGENTE and :CLIENTE. Empty for other values.
std::string TF_DigitacaoPedidoDetalhe::SqlCategorias(const std::string& filtroExtra) const {
    const std::string colunas =
        "C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\","
        " NVL(X.\"DEFAULT\", 0) \"Padrão\", NVL(X.CATEGORIA_DEFAULT, 0) CATEGORIA_DEFAULT,"
        " NVL(C.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA";
    const std::string agente = "SELECT " + colunas +
                               ", 'R' TIPO FROM VELTA_VEN.CATEGORIA_PEDIDO C"
                               " JOIN VELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X"
                               "   ON X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
                               " WHERE X.CODIGO_REPRESENTANTE = :AGENTE AND NVL(C.ATIVA, 1) = 1" +
                               filtroExtra;
    const std::string cliente =
        "SELECT " + colunas +
        ", 'C' TIPO FROM VELTA_VEN.CATEGORIA_PEDIDO C"
        " JOIN VELTA_VEN.CATEGORIA_PEDIDO_CLIENTE X"
        "   ON X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE X.CODIGO_CLIENTE = :CLIENTE AND NVL(C.ATIVA, 1) = 1" +
        filtroExtra;
    switch (vFiltroCategoriaVenda) {
        case 0:
            return "SELECT * FROM (" + agente +
                   ") ORDER BY \"Padrão\" DESC, CATEGORIA_DEFAULT DESC";
        case 1:
            return "SELECT * FROM (" + cliente +
                   ") ORDER BY \"Padrão\" DESC, CATEGORIA_DEFAULT DESC";
        case 2:
            return "SELECT * FROM (" + agente + " UNION ALL " + cliente +
                   ") ORDER BY CASE WHEN TIPO = 'R' THEN 0 ELSE 1 END, \"Padrão\" DESC,"
                   " CATEGORIA_DEFAULT DESC";
        case 3:
            return "SELECT * FROM (" + agente + " UNION ALL " + cliente +
                   ") ORDER BY CASE WHEN TIPO = 'C' THEN 0 ELSE 1 END, \"Padrão\" DESC,"
                   " CATEGORIA_DEFAULT DESC";
        default:
            return {};
    }
}

// The value of a header field counts as given: text typed, a value other
// than 0, and the record changed.
bool TF_DigitacaoPedidoDetalhe::ValorInformado(DBEdit& edit, const char* campo) {
    if (rtl::Trim(edit.Text()).empty())
        return false;
    db::Field* f = Pedido().FindField(campo);
    if (f == nullptr || f->IsNull() || rtl::StrToFloatDef(f->AsString(), 0) == 0)
        return false;
    return RegistroAlterado(&Pedido());
}

bool TF_DigitacaoPedidoDetalhe::CabecalhoCompleto() const {
    return Pedido().State() == db::DatasetState::Insert && Agente_OK && Cliente_OK &&
           Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK &&
           EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK;
}

// A complete new header opens the item entry by itself.
void TF_DigitacaoPedidoDetalhe::AbreItensSeCompleto() {
    if (!CabecalhoCompleto())
        return;
    if (B_Adiciona.Enabled() && B_Adiciona.OnClick)
        B_Adiciona.OnClick(&B_Adiciona);
    if (F_DigitacaoPedido != nullptr && F_DigitacaoPedido->origem == "BO") {
        gbAdicionaItensBO.SetVisible(true);
        IncluirProdutoBoletim1.SetVisible(true);
        IncluirProdutoComposicao1.SetVisible(true);
        const bool livre = Pedido().FieldByName("SITUACAO_PED").AsString() != "Faturado";
        B_AdicionaItens.SetEnabled(livre);
        b_Composicao.SetEnabled(livre);
    }
}

int TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido() {
    return static_cast<int>(oi::Numero(
        oi::Valor("select /*PRG#4189*/ count(1) QTD_ITENS from VELTA_VEN.ITEM_PEDIDO"
                  " where SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  {{"SEQUENCIAL_PEDIDO", Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value()}})));
}

void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    Trava(DBEdit6, B_CondicaoPagamento, QuantidadeItensPedido() > 0);
}

bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
    try {
        const rtl::Variant v = ValorConfiguracao("UTILIZA_TABELA_PRECO");
        return !v.IsNullOrEmpty() && oi::Numero(v) == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- category -----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(Component* Sender) {
    (void)Sender;
    FocaSePuder(DBEdit3);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // Agent and client are numbers of the record, not typed text.
    std::string sql = SqlCategorias(kEmpresaPermitida);
    if (sql.empty())
        return;
    db::Query& p = Pedido();
    const auto literal = [](const rtl::Variant& v) { return rtl::FormatFloat("0", oi::Numero(v)); };
    sql = rtl::StringReplace(sql, ":AGENTE", literal(p.FieldByName("CODIGO_REPRESENTANTE").Value()),
                             rtl::rfReplaceAll);
    sql = rtl::StringReplace(sql, ":CLIENTE", literal(p.FieldByName("CODIGO_CLIENTE").Value()),
                             rtl::rfReplaceAll);
    sql = rtl::StringReplace(sql, ":EMPRESA", literal(p.FieldByName("CODIGO_EMPRESA").Value()),
                             rtl::rfReplaceAll);
    const rtl::Variant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgStyle::pgWordSearch, "");
    if (codigo.IsNullOrEmpty())
        return;
    EditaPedido();
    p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(codigo);
    DBEdit3Exit(&DBEdit3);
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(Component* Sender) {
    (void)Sender;
    SaidaDeCampo saida(*this, DBEdit3);
    if (saida.Repetida() || saida.Vazia(DBEdit3, {"DESCRICAO_CATEGORIA"}))
        return;
    db::Query& p = Pedido();
    if (ValorInformado(DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO")) {
        configuraAbasCategoria();
        const rtl::Variant categoria = p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value();
        p.FieldByName("DESCRICAO_CATEGORIA")
            .SetValue(oi::Valor("SELECT DESCRICAO FROM VELTA_VEN.CATEGORIA_PEDIDO"
                                " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND ATIVA = 1",
                                {{"CATEGORIA", categoria}}));
        std::vector<rtl::Variant> linha;
        const std::string sql =
            SqlCategorias(" AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND C.ATIVA = 1");
        if (!sql.empty())
            linha = oi::Linha(sql, {{"AGENTE", p.FieldByName("CODIGO_REPRESENTANTE").Value()},
                                    {"CLIENTE", p.FieldByName("CODIGO_CLIENTE").Value()},
                                    {"CATEGORIA", categoria}});
        Categoria_OK = !linha.empty();
        atualizaCreditoCliente();
        if (linha.empty() || oi::Numero(linha[4]) != 1) {
            p.FieldByName("NOTA_DEVOLUCAO").Clear();
            pnlNotaDevolucao.SetVisible(false);
            NotaDevolucao_Ok = true;
        } else {
            pnlNotaDevolucao.SetVisible(true);
            NotaDevolucao_Ok = false;
        }
        if (linha.empty()) {
            RecusaCampo(
                "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                "Representante, ou se está ativa!",
                DBEdit3);
        }
        Q_Categoria.Close();
        Q_Categoria.ParamByName("sequencial_categoria_pedido").SetValue(categoria);
        Q_Categoria.Open();
        gbConsultaSefaz.SetVisible(ativaConsultaSEFAZ(oi::Numero(categoria)));
        AbreItensSeCompleto();
    }
    ExibeNumeracaoReservada();
    ajustaAlturaPaineis();
    if (oi::Numero(oi::Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 1 && RegistroAlterado(&p)) {
        const double especie =
            buscaEspecieCobrancaPadrao(p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(),
                                       rtl::StrToFloatDef(DBEdit3.Text(), 0),
                                       oi::Numero(p.FieldByName("CODIGO_CLIENTE").Value()),
                                       p.FieldByName("CODIGO_EMPRESA").AsFloat());
        p.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
        p.FieldByName("DESCRICAO_ESPECIE_COBRANCA")
            .SetValue(oi::Valor("SELECT DESCRICAO FROM VELTA_FIN.ESPECIE_COBRANCA"
                                " WHERE ID_ESPECIE_COBRANCA = :ESPECIE",
                                {{"ESPECIE", especie}}));
        DBEdit11.SetReadOnly(true);
        B_EspeciePagamento.SetEnabled(false);
    }
}

// ---- price table --------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(Component* Sender) {
    (void)Sender;
    FocaSePuder(DBEdit5);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    std::string sql;
    db::Params parametros;
    alimentaSqlTabelaPreco("L", sql, parametros);
    const rtl::Variant numero =
        F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgStyle::pgWordSearch, "", parametros);
    if (numero.IsNullOrEmpty())
        return;
    EditaPedido();
    Pedido().FieldByName("NUMERO_TABELA").SetValue(numero);
    DBEdit5Exit(&DBEdit5);
}

void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(Component* Sender) {
    (void)Sender;
    SaidaDeCampo saida(*this, DBEdit5);
    if (saida.Repetida() || saida.Vazia(DBEdit5, {"DESCRICAO_TABELA_PRECO"}))
        return;
    db::Query& p = Pedido();
    if (!ValorInformado(DBEdit5, "NUMERO_TABELA"))
        return;
    const rtl::Variant numero = p.FieldByName("NUMERO_TABELA").Value();
    const rtl::Variant empresa = p.FieldByName("CODIGO_EMPRESA").Value();
    const rtl::Variant empresaLista = oi::Empresa();
    if (rtl::VarToStr(oi::Valor("SELECT O.SITUACAO FROM VELTA_VEN.OCORRENCIA_TABELA_PRECO O"
                                "  JOIN VELTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = "
                                "O.SEQUENCIAL_TABELA_PRECO"
                                " WHERE T.NUMERO_TABELA = :NUMERO ORDER BY O.DATA DESC",
                                {{"NUMERO", numero}})) == "B") {
        RecusaCampo("Não é possível realizar esta operação com uma Tabela Bloqueada!", DBEdit5);
    }
    const bool descentralizada = oi::Numero(oi::Parametro("TABELA_PRECO_DESCENTRALIZADA")) == 1;
    const std::vector<rtl::Variant> linha = oi::Linha(
        "SELECT T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I'),"
        "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0)"
        "  FROM VELTA_VEN.TABELA_PRECO T"
        " WHERE T.NUMERO_TABELA = :NUMERO"
        "   AND (:DESCENTRALIZADA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)"
        "   AND ((EXISTS (SELECT 1 FROM VELTA_VEN.TABELA_PRECO_REPRESENTANTE R"
        "                  WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
        "                    AND R.CODIGO_REPRESENTANTE = :AGENTE)"
        "         AND NOT EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE_TABELA_PRECO CT"
        "                          WHERE CT.CODIGO_CLIENTE = :CLIENTE))"
        "     OR EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE_TABELA_PRECO CT"
        "                 WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
        "                   AND CT.CODIGO_CLIENTE = :CLIENTE))"
        " ORDER BY T.SEQUENCIAL_TABELA_PRECO",
        {{"NUMERO", numero},
         {"DESCENTRALIZADA", descentralizada ? 1 : 0},
         {"EMPRESA", empresa},
         {"AGENTE", p.FieldByName("CODIGO_REPRESENTANTE").Value()},
         {"CLIENTE", p.FieldByName("CODIGO_CLIENTE").Value()}});
    if (linha.empty()) {
        RecusaCampo("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", DBEdit5);
    }
    auto aplicaTabela = [this, &p](const rtl::Variant& tipoQtde, const rtl::Variant& variacao) {
        const std::string tipo = rtl::VarToStr(tipoQtde);
        const double varia = oi::Numero(variacao);
        if (F_DigitacaoPedido != nullptr) {
            F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = tipo == "P" && varia == 1;
            F_DigitacaoPedido->vQtdeNegociadaPorItem = tipo == "I" && varia == 1;
        }
        p.FieldByName("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(varia);
        p.FieldByName("TIPO_QTDE_NEGOCIADA").SetAsString(tipo);
        for (const char* coluna : {"UNIDADES_VENDIDAS", "PRECO_MINIMO"})
            if (GridColumn* c = cxGridItensDBTV.ColumnByFieldName(coluna))
                c->SetVisible(varia > 0);
    };
    if (db::Field* f = p.FindField("TIPO_PRECO"))
        f->SetValue(linha[1]);
    aplicaTabela(linha[2], linha[3]);

    const bool paisIndice = rtl::VarToStr(ValorConfiguracao("codigo_pais_empresa")) == "5860";
    const bool restrita = descentralizada || paisIndice;
    rtl::Variant descricao = oi::Valor(
        "SELECT DESCRICAO FROM VELTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO"
        "   AND (:RESTRITA = 0 OR CODIGO_EMPRESA = :EMPRESA) ORDER BY SEQUENCIAL_TABELA_PRECO",
        {{"NUMERO", numero}, {"RESTRITA", restrita ? 1 : 0}, {"EMPRESA", empresaLista}});
    if (paisIndice) {
        const std::vector<rtl::Variant> indice = oi::Linha(
            "SELECT I.DESCRICAO, I.CODIGO_INDICE, NVL(T.TIPO_QTDE_NEGOCIADA, 'I'),"
            "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0)"
            "  FROM VELTA_VEN.TABELA_PRECO T JOIN VELTA_FIN.INDICE I"
            "    ON I.CODIGO_INDICE = T.CODIGO_INDICE"
            " WHERE T.NUMERO_TABELA = :NUMERO AND T.CODIGO_EMPRESA = :EMPRESA",
            {{"NUMERO", numero}, {"EMPRESA", empresaLista}});
        CodigoIndiceTabelaPreco = indice.empty() ? 0 : oi::Numero(indice[1]);
        if (!indice.empty()) {
            descricao = rtl::VarToStr(descricao) + " - " + rtl::VarToStr(indice[0]);
            aplicaTabela(indice[2], indice[3]);
        }
    }
    p.FieldByName("DESCRICAO_TABELA_PRECO").SetValue(descricao);
    TabelaPreco_OK = true;
    ajustaQuantidadeNegociada();
    AbreItensSeCompleto();
}

// ---- payment condition --------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(Component* Sender) {
    (void)Sender;
    FocaSePuder(DBEdit6);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Query& p = Pedido();
    // The order's keys as the texts the literals of this search always were.
    db::Params parametros;
    for (const char* coluna : {"NUMERO_TABELA", "CODIGO_CLIENTE", "CODIGO_EMPRESA"})
        parametros.CreateParam(coluna).SetAsString(
            rtl::FormatFloat("0", oi::Numero(p.FieldByName(coluna).Value())));
    const std::string sql =
        "SELECT DISTINCT /*PRG#270*/ CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO "
        "\"Código\" FROM VELTA_FIN.CONDICAO_PAGAMENTO CP"
        " JOIN VELTA_FIN.CONDICAO_SITUACAO CS"
        "   ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
        " JOIN VELTA_FIN.CLIENTE C ON C.ID_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
        " JOIN VELTA_VEN.TABELA_PRECO T ON T.NUMERO_TABELA = :NUMERO_TABELA"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"
        "   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        ")   AND EXISTS (SELECT 1 FROM VELTA_VEN.PARCELA_CONDICAO PC"
        "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)"
        "   AND " +
        SqlCondicaoUsavelNaTabela("CP.SEQUENCIAL_CONDICAO_PAGAMENTO");
    const rtl::Variant codigo =
        F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgStyle::pgWordSearch, "", parametros);
    if (codigo.IsNullOrEmpty())
        return;
    EditaPedido();
    p.FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetValue(codigo);
    DBEdit6Exit(&DBEdit6);
}

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(Component* Sender) {
    (void)Sender;
    SaidaDeCampo saida(*this, DBEdit6);
    if (saida.Repetida() ||
        saida.Vazia(DBEdit6, {"DESCRICAO_CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"}))
        return;
    db::Query& p = Pedido();
    const rtl::Variant codigo = p.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value();
    const std::vector<rtl::Variant> condicao = oi::Linha(
        "SELECT DESCRICAO, SEQUENCIAL_CONDICAO_PAGAMENTO FROM VELTA_FIN.CONDICAO_PAGAMENTO"
        " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO",
        {{"CODIGO", codigo}});
    // A code 0 that does not exist is no condition at all.
    if ((condicao.empty() && rtl::Trim(rtl::VarToStr(codigo)) == "0") || !RegistroAlterado(&p))
        return;
    p.FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")
        .SetValue(condicao.empty() ? rtl::Variant::Null() : condicao[0]);
    p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .SetValue(condicao.empty() ? rtl::Variant::Null() : condicao[1]);
    const rtl::Variant sequencial = condicao.empty() ? rtl::Variant(0) : condicao[1];
    if (!CondicaoAutorizadaCliente(p.FieldByName("CODIGO_CLIENTE").Value(), sequencial,
                                   p.FieldByName("CODIGO_EMPRESA").Value())) {
        oi::Erro("Esta Condição de Pagamento não é autorizada para este Cliente!");
        rtl::Abort();
    }
    if (!CondicaoTemParcelas(sequencial)) {
        oi::Aviso("Esta Condição de Pagamento não possui parcelas cadastradas !");
        rtl::Abort();
    }
    if (!CondicaoUsavelNaTabela(p.FieldByName("NUMERO_TABELA").Value(), sequencial)) {
        oi::Aviso(
            "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
        rtl::Abort();
    }
    CondicaoPagamento_OK = true;
    AbreItensSeCompleto();
    Visualiza_Descontos();
    atualizaCreditoCliente();
}

// ---- collection species -------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(Component* Sender) {
    (void)Sender;
    if (oi::Numero(oi::Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0)
        return;
    FocaSePuder(DBEdit11);
    db::Query& p = Pedido();
    const bool doCliente = especie_pagamento_cliente != 0;
    const std::string dono = doCliente ? " JOIN VELTA_FIN.ESPECIE_COBRANCA_CLIENTE X"
                                         "   ON X.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
                                         "  AND X.CODIGO_CLIENTE = :DONO"
                                       : " JOIN VELTA_FIN.ESPECIE_COBRANCA_REPRES X"
                                         "   ON X.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
                                         "  AND X.CODIGO_REPRESENTANTE = :DONO";
    const std::string sql =
        "SELECT DISTINCT /*PRG#270*/ EC.DESCRICAO \"Descrição\", EC.ID_ESPECIE_COBRANCA \"Código\","
        " CASE EC.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira'"
        " WHEN 'CH' THEN 'Cheque-Pré' WHEN 'AV' THEN 'À Vista' WHEN 'CT' THEN 'Cartão de Crédito'"
        " ELSE EC.TIPO END \"Tipo\" FROM VELTA_FIN.ESPECIE_COBRANCA EC" +
        dono +
        " WHERE VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA("
        "EC.ID_ESPECIE_COBRANCA, :CONDICAO) = 1";
    const rtl::Variant condicao =
        rtl::StrToFloatDef(p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsString(), 0);
    const rtl::Variant donoValor = doCliente ? p.FieldByName("CODIGO_CLIENTE").Value()
                                             : p.FieldByName("CODIGO_REPRESENTANTE").Value();
    if (!oi::Existe(sql, {{"DONO", donoValor}, {"CONDICAO", condicao}})) {
        oi::Aviso(doCliente ? "As Espécies de Cobrança permitidas neste Cliente não estão "
                              "cadastradas na Condição, verifique!"
                            : "As Espécies de Cobrança permitidas neste Representante não estão "
                              "cadastradas na Condição, verifique!");
        rtl::Abort();
    }
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // The dialog takes a finished text: owner and condition are numbers.
    std::string texto = rtl::StringReplace(
        sql, ":DONO", rtl::FormatFloat("0", oi::Numero(donoValor)), rtl::rfReplaceAll);
    texto = rtl::StringReplace(texto, ":CONDICAO", rtl::FormatFloat("0", oi::Numero(condicao)),
                               rtl::rfReplaceAll);
    const rtl::Variant codigo = F_PesquisaGlobal5->Open(texto, 2, 1, 3, pgStyle::pgWordSearch, "");
    if (codigo.IsNullOrEmpty())
        return;
    EditaPedido();
    p.FieldByName("ID_ESPECIE_COBRANCA").SetValue(codigo);
    DBEdit11Exit(&DBEdit11);
}

// Writes the species' description, kind and minimum instalment.
void TF_DigitacaoPedidoDetalhe::PreencheEspecie(const rtl::Variant& descricao,
                                                const rtl::Variant& tipo,
                                                const rtl::Variant& valida,
                                                const rtl::Variant& minimo) {
    db::Query& p = Pedido();
    p.FieldByName("DESCRICAO_ESPECIE_COBRANCA").SetValue(descricao);
    if (db::Field* f = p.FindField("TIPO_ESPECIE_COBRANCA"))
        f->SetValue(tipo);
    if (db::Field* f = p.FindField("DESCR_VALOR_MIN_PARCELA"))
        f->SetAsString(MinimoParcela(valida, minimo));
}

void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(Component* Sender) {
    (void)Sender;
    SaidaDeCampo saida(*this, DBEdit11);
    if (saida.Repetida() ||
        saida.Vazia(DBEdit11, {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA",
                               "DESCR_VALOR_MIN_PARCELA"}))
        return;
    db::Query& p = Pedido();
    if (!ValorInformado(DBEdit11, "ID_ESPECIE_COBRANCA"))
        return;
    const rtl::Variant especie = p.FieldByName("ID_ESPECIE_COBRANCA").Value();
    if (p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat() > 0) {
        const std::vector<rtl::Variant> linha = oi::Linha(
            "SELECT DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA"
            "  FROM VELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"
            "   AND VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA,"
            "       :CONDICAO) = 1",
            {{"ESPECIE", especie},
             {"CONDICAO", p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()}});
        if (linha.empty()) {
            oi::Aviso(
                "Essa Espécie Cobrança não localizada ou não permitida para a Condição de "
                "Pagamento!");
            p.FieldByName("DESCRICAO_ESPECIE_COBRANCA").Clear();
            if (db::Field* f = p.FindField("DESCR_VALOR_MIN_PARCELA"))
                f->Clear();
            rtl::Abort();
        }
        PreencheEspecie(linha[0], linha[1], linha[2], linha[3]);
    }
    if (oi::Numero(oi::Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 0) {
        if (especie_pagamento_cliente != 0) {
            if (!oi::Existe(
                    "SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE"
                    " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_CLIENTE = :CLIENTE",
                    {{"ESPECIE", especie}, {"CLIENTE", p.FieldByName("CODIGO_CLIENTE").Value()}})) {
                oi::Aviso("Essa Espécie Cobrança não é autorizada para este Cliente!");
                rtl::Abort();
            }
        } else if (!oi::Existe("SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES"
                               " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"
                               "   AND CODIGO_REPRESENTANTE = :AGENTE",
                               {{"ESPECIE", especie},
                                {"AGENTE", p.FieldByName("CODIGO_REPRESENTANTE").Value()}})) {
            oi::Aviso("Essa Espécie Cobrança não é deste Representante!");
            rtl::Abort();
        }
    }
    EspeciePagamento_OK = true;
    const bool cartao = p.FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT";
    pnlSituacaoPagamento.SetVisible(cartao);
    if (cartao && PedidoEmEdicao())
        if (db::Field* f = p.FindField("DESCRICAO_CARTAO_SITUACAO"); f && f->IsNull())
            f->SetAsString("Aguardando geração do link.");
    ajustaPainelSituacaoCliente();
    AbreItensSeCompleto();
    FocaSePuder(CheckBox1);
}

// ---- search keys --------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::InstalaEventosComerciais() {
    struct Par {
        DBEdit* edit;
        SpeedButton* botao;
        void (TF_DigitacaoPedidoDetalhe::*saida)(Component*);
        void (TF_DigitacaoPedidoDetalhe::*pesquisa)(Component*);
    };
    for (const Par& par :
         {Par{&DBEdit3, &B_Categoria, &TF_DigitacaoPedidoDetalhe::DBEdit3Exit,
              &TF_DigitacaoPedidoDetalhe::B_CategoriaClick},
          Par{&DBEdit5, &B_TabelaPreco, &TF_DigitacaoPedidoDetalhe::DBEdit5Exit,
              &TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick},
          Par{&DBEdit6, &B_CondicaoPagamento, &TF_DigitacaoPedidoDetalhe::DBEdit6Exit,
              &TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick},
          Par{&DBEdit11, &B_EspeciePagamento, &TF_DigitacaoPedidoDetalhe::DBEdit11Exit,
              &TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick}}) {
        par.edit->OnExit = Bind(this, par.saida);
        par.botao->OnClick = Bind(this, par.pesquisa);
        SpeedButton* botao = par.botao;
        par.edit->OnKeyDown = [botao](Component*, Word& key, ShiftState) {
            if (key == VK_F3 && botao->Enabled() && botao->OnClick)
                botao->OnClick(botao);
        };
    }
}
