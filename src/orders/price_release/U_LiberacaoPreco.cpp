/*
 * Lists the price releases of one company and decides whether a release may be stored. The
 * functions in velta::orders hold the rules without a screen: the table price, the payment
 * conditions a client may use and the user's authority to go below a price. The form opens
 * MainTable for the selected company and hands it to the detail dialog; a post on it passes
 * MainTableBeforePost, which applies those rules and stops the post with Abort. List, parameters
 * and new rows take their company from EmpresaSelecionada, so a change of company must reload both
 * queries, as B_LocalizaClick does.
 */
#include "orders/price_release/U_LiberacaoPreco.h"

#include <cmath>
#include <string>
#include <vector>

#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/search/C_OrdenaTitulo.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/price_release/U_LiberacaoPrecoDetalhe.h"
#include "orders/price_release/U_LiberacaoPrecoProduto.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;
namespace oi = velta::orders::item;

TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

namespace velta::orders {

namespace {

double N(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// A price of the row, exact (Null as 0).
rtl::Currency M(const rtl::Variant& v) {
    return rtl::CurrencyOf(v);
}

}  // namespace

// Works out the price a table gives a product: base price, discount and quantity range, then the
// payment condition's percentages. With no row found, the default result is returned before
// encontrado is set, and MainTableBeforePost then leaves the row's prices alone.
PrecoTabelaLiberacao consultaPrecoTabela(const rtl::Variant& tabela, const rtl::Variant& produto,
                                         const rtl::Variant& condicao, double quantidade) {
    // A row for the condition itself sorts before the general row, whose null condition counts as
    // 0 in the descending order, and the first row is the one used. With a null condicao just the
    // general row can match. The left join leaves addition, precision and limit at 0 when the
    // table has no entry for the condition. Results are read by position below, so a column added
    // in the middle shifts those after it.
    const std::vector<rtl::Variant> r = oi::Linha(
        "SELECT /*PRG#295*/ V.PRECO, V.DESCONTO, NVL(V.PERMITE_DESCONTO, 0),"
        "       NVL(V.VARIACAO_UNIDADE_VENDIDA, 0), V.FAIXA1, V.FAIXA2, V.FAIXA3, V.FAIXA4,"
        "       V.FAIXA5, V.FAIXA6, V.VLR_DESCONTO_FAIXA, V.VLR_DESCONTO_FAIXA2,"
        "       V.VLR_DESCONTO_FAIXA3, V.VLR_DESCONTO_FAIXA4, V.VLR_DESCONTO_FAIXA5,"
        "       V.VLR_DESCONTO_FAIXA6, NVL(TC.ACRESCIMO, 0), NVL(TC.PRECISAO, 0),"
        "       NVL(TC.LIMITE_DESCONTO, 0), NVL(V.PRECO_CUSTO, 0), V.VENDA_LIBERADA"
        "  FROM VELTA_VEN.V_TABELA_PRECO_VARIACAO V"
        "  LEFT JOIN VELTA_VEN.TABELA_PRECO_CONDICAO TC"
        "    ON TC.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO"
        "   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"
        " WHERE V.SEQUENCIAL_TABELA_PRECO = :TABELA AND V.SEQUENCIAL_PRODUTO = :PRODUTO"
        "   AND (V.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
        "        OR V.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)"
        " ORDER BY NVL(V.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) DESC",
        {{"CONDICAO", condicao}, {"TABELA", tabela}, {"PRODUTO", produto}});
    PrecoTabelaLiberacao p;
    if (r.empty())
        return p;
    p.encontrado = true;
    const rtl::Currency preco = M(r[0]);
    rtl::Currency precoFaixa = preco;
    if (N(r[3]) == 1) {
        // The discount is a percentage of the price.
        const rtl::Currency precoLiquido = N(r[2]) == 1 ? preco.Times({}, N(r[1])) : preco;
        // FAIXA1..6 at 4..9, their additions at 10..15.
        precoFaixa = precoLiquido + M(r[15]);
        // A range applies up to its limit, and the last filled range also takes what lies above
        // it. With limits 10 and 50 and the third null, 30 stops at i = 1 because 30 <= 50, and 80
        // stops there too because the third limit is null; both take the second addition. The
        // sixth, set before the loop, remains when none of the first five stops it.
        for (int i = 0; i < 5; ++i) {
            if (quantidade <= N(r[4 + i]) || r[5 + i].IsNullOrEmpty()) {
                precoFaixa = precoLiquido + M(r[10 + i]);
                break;
            }
        }
    }
    // The condition's addition and discount limit are percentages, each
    // rounded as the database's ROUND does to the condition's precision.
    const rtl::Currency percentualAcrescimo = M(r[16]), percentualLimite = M(r[18]);
    const int precisao = static_cast<int>(N(r[17]));
    // Both percentages are taken of the same range price, not one after the other: 100.00 with an
    // addition of 10 and a limit of 5 gives 100 + 10 - 5 = 105.00, not 104.50.
    p.preco = precoFaixa + precoFaixa.PercentRoundedAway(percentualAcrescimo, precisao) -
              precoFaixa.PercentRoundedAway(percentualLimite, precisao);
    p.precoCusto = M(r[19]);
    p.vendaLiberada = static_cast<int>(N(r[20]));
    return p;
}

// Gives just FROM and WHERE, so callers put their own SELECT in front and may add AND conditions
// at the end. The price table's type picks the test: CA needs the condition in
// TABELA_PRECO_CONDICAO, CO needs an item price with it, and UN accepts the conditions of the
// client's situation as they are. Another type, or a null one, gives no rows.
std::string SqlCondicoesLiberacao() {
    return "  FROM VELTA_FIN.CONDICAO_PAGAMENTO P, VELTA_FIN.CONDICAO_SITUACAO S,"
           "       VELTA_FIN.CLIENTE C, VELTA_VEN.TABELA_PRECO T"
           " WHERE C.CODIGO_CLIENTE = :CLIENTE"
           "   AND C.ID_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE"
           "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
           "   AND T.SEQUENCIAL_TABELA_PRECO = :TABELA"
           "   AND ((T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM VELTA_VEN.TABELA_PRECO_CONDICAO "
           "TC"
           "          WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
           "            AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO))"
           "     OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PRECO IP"
           "          WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
           "            AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO))"
           "     OR T.TIPO_PRECO = 'UN')";
}

rtl::Variant PesquisaPalavra(const std::string& sql, int resultado, int padrao, int operador,
                             const db::Params& parametros) {
    if (F_PesquisaGlobal5 == nullptr)
        return rtl::Variant::Null();
    return F_PesquisaGlobal5->Open(sql, resultado, padrao, operador, pgStyle::pgWordSearch, "",
                                   parametros);
}

// marca goes in straight after DISTINCT and before the first column, so a non-empty one must bring
// its own trailing comma.
std::string SqlPesquisaCondicoesLiberacao(const std::string& marca) {
    return "SELECT DISTINCT " + marca +
           "P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\"" +
           SqlCondicoesLiberacao();
}

db::Params ParametrosCondicoesLiberacao(double cliente, double tabela) {
    db::Params p;
    p.CreateParam("CLIENTE").SetAsFloat(cliente);
    p.CreateParam("TABELA").SetAsFloat(tabela);
    return p;
}

// A null condition is refused, because a comparison with null finds no row. MainTableBeforePost
// asks this just for tables whose type is not UN.
bool CondicaoPermitidaLiberacao(const rtl::Variant& cliente, const rtl::Variant& tabela,
                                const rtl::Variant& condicao) {
    return oi::Existe("SELECT /*PRG#295*/ 1" + SqlCondicoesLiberacao() +
                          " AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO",
                      {{"CLIENTE", cliente}, {"TABELA", tabela}, {"CONDICAO", condicao}});
}

// Reads the discount ranges the database user may release. With porTipo the ranges of one type are
// merged into one, from the lowest minimum to the highest maximum: 0 to 5 and 10 to 15 become 0 to
// 15. Both forms are ordered by minimum, and VerificaAlcadaLiberacao relies on which range comes
// last.
std::vector<FaixaLiberacao> FaixasLiberacaoUsuario(bool porTipo) {
    db::Query q;
    const std::string origem =
        "  FROM VELTA_VEN.FAIXA_LIBERACAO_PRECO F"
        "  JOIN VELTA_VEN.FAIXA_LIBERACAO_PRECO_USER U"
        "    ON U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO"
        " WHERE TRIM(U.USUARIO) = TRIM(:USUARIO)";
    q.SQL().SetText(porTipo ? "SELECT /*PRG#6575*/ MIN(F.PERCENTUAL_MINIMO),"
                              " MAX(F.PERCENTUAL_MAXIMO), F.TIPO_FAIXA" +
                                  origem + " GROUP BY F.TIPO_FAIXA ORDER BY 1"
                            : "SELECT /*PRG#295*/ F.PERCENTUAL_MINIMO, F.PERCENTUAL_MAXIMO,"
                              " F.TIPO_FAIXA" +
                                  origem + " ORDER BY F.PERCENTUAL_MINIMO");
    q.ParamByName("USUARIO").SetAsString(UsuarioBanco());
    q.Open();
    std::vector<FaixaLiberacao> faixas;
    for (; !q.Eof(); q.Next())
        faixas.push_back(
            {N(q.Fields(0).Value()), N(q.Fields(1).Value()), q.Fields(2).AsString() == "V"});
    return faixas;
}

bool PermiteLiberacaoForaAlcada() {
    return N(oi::Valor("SELECT /*PRG#295*/ NVL(PERMITE_PREC_FORA_FX_LIBERACAO, 0)"
                       "  FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = TRIM(:USUARIO)",
                       {{"USUARIO", UsuarioBanco()}})) != 0;
}

// Judges a reduction from anterior to liberado. The previous price is the divisor, so it must not
// be 0. The result is inside a range, outside but personally permitted, or refused with the
// message to show. Going from 10.00 to 9.50 is 5 percent as a rate and 0.50 as an amount.
AlcadaLiberacao VerificaAlcadaLiberacao(rtl::Currency anterior, rtl::Currency liberado,
                                        bool ultimaDecide) {
    using R = AlcadaLiberacao::Resultado;
    // The discount as a percentage of the previous price (a rate) and as an
    // amount, each to 2 places.
    const double percentual =
        ArredondaDecimais((anterior - liberado).ToDouble() / anterior.ToDouble() * 100, 2);
    const rtl::Currency diferenca = (anterior - liberado).RoundedTo(2);
    const std::vector<FaixaLiberacao> faixas = FaixasLiberacaoUsuario(ultimaDecide);
    // A user with no range at all can still pass by the personal permission.
    if (faixas.empty()) {
        if (PermiteLiberacaoForaAlcada())
            return {R::ForaDaFaixaPermitido, {}};
        return {R::Recusado, "Usuário não tem permissão para liberação de preço."};
    }
    bool dentro = false;
    // A range with valor set is compared with the amount, the others with the percentage, limits
    // included: 5 percent fits 0 to 5, while 0.50 does not fit 0.10 to 0.40. Without ultimaDecide
    // the first match ends the search. With it dentro is overwritten at each turn, so the range
    // read last gives the answer.
    for (const FaixaLiberacao& f : faixas) {
        dentro = f.valor ? rtl::Currency::FromDouble(f.minimo) <= diferenca &&
                               diferenca <= rtl::Currency::FromDouble(f.maximo)
                         : f.minimo <= percentual && percentual <= f.maximo;
        if (dentro && !ultimaDecide)
            return {R::DentroDaFaixa, {}};
    }
    if (dentro)
        return {R::DentroDaFaixa, {}};
    if (PermiteLiberacaoForaAlcada())
        return {R::ForaDaFaixaPermitido, {}};
    // The empty list has already returned, so back() has an element. The kind of the last range
    // decides whether the message shows the released price or the percentage.
    const FaixaLiberacao& ultima = faixas.back();
    return {R::Recusado,
            "Usuário não tem permissão de liberação de preço de " +
                (ultima.valor ? rtl::FormatCurr("R$ ##,###,##0.0000", liberado.ToDouble())
                              : rtl::FloatToStr(percentual) + "%")};
}

}  // namespace velta::orders

namespace {

// Used by the list and by the look-up of the latest release in MainTableAfterInsert; each appends
// its own WHERE and ORDER BY. Quoted aliases such as "Número Tabela" are field names that the code
// reads letter for letter, accents included. The payment condition is an outer join because a
// release for a table of type UN is stored without one and would otherwise vanish from the list.
const char* const kCamposLista =
    "SELECT /*PRG#295*/ L.ID_LIBERACAO_PRECO, L.CODIGO_EMPRESA, L.CODIGO_CLIENTE,"
    "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ CGC_CLIENTE,"
    "       EC.FANTASIA \"Cliente\", EC.NOME RAZAO_SOCIAL_CLIENTE,"
    "       L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO \"Produto\","
    "       L.CODIGO_REPRESENTANTE, ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,"
    "       ER.NOME RAZAO_SOCIAL_REPRESENTANTE, ER.FANTASIA \"Representante\","
    "       L.DATA_VENCIMENTO, L.PRECO_ANTERIOR, L.PRECO_LIBERADO,"
    "       L.SEQUENCIAL_TABELA_PRECO, L.ALTERA_COMISSAO, L.SEQUENCIAL_CONDICAO_PAGAMENTO,"
    "       L.COMISSAO, L.PRECO_CUSTO_ANTERIOR, L.PRECO_CUSTO_LIBERADO, L.ALTERA_PRECO_CUSTO,"
    "       L.LIBERADO_PRECO_FORA_ALCADA, L.PESO_MINIMO_LIBERACAO, L.REDE,"
    "       L.SEQUENCIAL_ITEM_PEDIDO, T.NUMERO_TABELA \"Número Tabela\","
    "       T.DESCRICAO \"Tabela Preço\", CP.CODIGO_CONDICAO_PAGAMENTO,"
    "       CP.DESCRICAO \"Condição Pagamento\", L.USUARIO,"
    "       NVL(L.VENDA_LIBERADA, 1) VENDA_LIBERADA,"
    "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA"
    "  FROM VELTA_VEN.LIBERACAO_PRECO L"
    "  JOIN VELTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE"
    "  JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE"
    "  JOIN VELTA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE"
    "  JOIN VELTA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE"
    "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN VELTA_FIN.CONDICAO_PAGAMENTO CP"
    "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO";

void FocaNoDialogo(WinControl* controle) {
    if (controle != nullptr && controle->CanFocus())
        controle->SetFocus();
}

}  // namespace

TF_LiberacaoPreco::TF_LiberacaoPreco(Component* AOwner, std::string name)
    : TF_EntryGrid5(AOwner, std::move(name)) {
    SetCaption("Liberação de Preço");
    SetBounds(0, 0, 800, 520);
    MontaDatasets();
    MontaTela();
}

TF_LiberacaoPreco::~TF_LiberacaoPreco() {
    // Another list may have taken the global pointer meanwhile; it is cleared only while it is
    // still this one.
    if (F_LiberacaoPreco == this)
        F_LiberacaoPreco = nullptr;
}

void TF_LiberacaoPreco::MontaDatasets() {
    MainTable.SQL().SetText(std::string(kCamposLista) +
                            " WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                            " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC");
    // USUARIO is written by both statements: the releasing user is kept.
    UPD_MainTable.InsertSQL().SetText(
        "INSERT /*PRG#295*/ INTO VELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE,"
        " CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO,"
        " DATA_VENCIMENTO, COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO,"
        " ALTERA_PRECO_CUSTO, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO,"
        " REDE, SEQUENCIAL_ITEM_PEDIDO, USUARIO)"
        " VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE,"
        " :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO,"
        " :PRECO_ANTERIOR, :PRECO_LIBERADO, :DATA_VENCIMENTO, :COMISSAO, :ALTERA_COMISSAO,"
        " :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, :VENDA_LIBERADA,"
        " :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO,"
        " :USUARIO)");
    // An edit stores just the columns set here, so a column made editable must be added to this
    // text. The OLD_ parameter finds the row by the key it was loaded with.
    UPD_MainTable.ModifySQL().SetText(
        "UPDATE /*PRG#295*/ VELTA_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = :PRECO_LIBERADO,"
        " PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,"
        " ALTERA_COMISSAO = :ALTERA_COMISSAO, COMISSAO = :COMISSAO,"
        " VENDA_LIBERADA = :VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA ="
        " :LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,"
        " REDE = :REDE, SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,"
        " USUARIO = :USUARIO WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO");
    UPD_MainTable.DeleteSQL().SetText(
        "DELETE /*PRG#295*/ FROM VELTA_VEN.LIBERACAO_PRECO"
        " WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO");
    MainTable.AfterOpen = [this](db::Dataset& d) {
        MainTableAfterOpen(d);
        Ativa_Desativa_Botoes();
    };
    MainTable.AfterInsert = [this](db::Dataset& d) { MainTableAfterInsert(d); };
    MainTable.BeforePost = [this](db::Dataset& d) { MainTableBeforePost(d); };

    // The alias RAZAO_SOCIAL stands for a text such as (03) followed by the name, and ORDER BY 2
    // sorts by that text, so by the two-digit code first.
    Q_Empresa.SQL().SetText(
        "SELECT /*PRG#295*/ E.CODIGO_EMPRESA,"
        "       '(' || TO_CHAR(E.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL"
        "  FROM VELTA_FIS.EMPRESA E WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"
        " ORDER BY 2");
    Q_Parametros.SQL().SetText(
        "SELECT /*PRG#295*/ UTILIZA_ORDEM_CARREGAMENTO, CONSULTA_SINTEGRA,"
        "       CONSULTA_SINTEGRA_MARCHANT, UTILIZA_FRETE_PEDIDO, DIAS_MAXIMO_ENTREGA,"
        "       NVL(TABELA_PRECO_DESCENTRALIZADA, 0) TABELA_PRECO_DESCENTRALIZADA,"
        "       FILTRO_DIGITACAO_PEDIDO"
        "  FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_PermissaoUsuario.SQL().SetText(
        "SELECT /*PRG#295*/ NVL(PERMITE_PREC_FORA_FX_LIBERACAO, 0) PERMITE"
        "  FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)");
}

void TF_LiberacaoPreco::MontaTela() {
    Coloca(Panel1, *this, 0, 37, 800, 48);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetBevelOuter(BevelCut::bvNone);
    Legenda(Label1, Panel1, "Empresa", 8, 4);
    Coloca(DBLookupComboBox1, Panel1, 8, 20, 360, 21);
    DBLookupComboBox1.SetListSource(&DS_Empresa);
    DBLookupComboBox1.SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1.SetListField("RAZAO_SOCIAL");
    DBLookupComboBox1.OnCloseUp = [this](Component* s) { B_LocalizaClick(s); };

    Coloca(Panel2, *this, 0, 480, 800, 40);
    Panel2.SetAlign(Align::alBottom);
    Panel2.SetBevelOuter(BevelCut::bvNone);
    Coloca(SpeedButton1, Panel2, 8, 8, 160, 25);
    SpeedButton1.SetCaption("Planilha de Liberação");
    SpeedButton1.OnClick = Bind(this, &TF_LiberacaoPreco::SpeedButton1Click);

    Coloca(DBGrid1, *this, 0, 85, 800, 395);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_MainTable);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn("DATA_VENCIMENTO", "Data", 80);
    DBGrid1.AddColumn("Cliente", "Cliente", 160);
    DBGrid1.AddColumn("Produto", "Produto", 180);
    DBGrid1.AddColumn("PRECO_ANTERIOR", "Anterior", 90);
    DBGrid1.AddColumn("PRECO_LIBERADO", "Liberado", 90);
    DBGrid1.AddColumn("Representante", "Representante", 160);
    // The grid is passed as the sender because B_NovoClick picks the action by it, and a double
    // click means edit.
    DBGrid1.OnDblClick = [this](Component*) { B_NovoClick(&DBGrid1); };
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { CliqueTitulo(c); };
    Grid = &DBGrid1;
    B_Novo.OnClick = Bind(this, &TF_LiberacaoPreco::B_NovoClick);
}

// The detail dialog is made here, with this form as owner; until it exists B_NovoClick does
// nothing. The company list must be open before LeParametros, which asks for the selected company.
void TF_LiberacaoPreco::FormCreate(Component* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_LiberacaoPrecoDetalhe = Create<TF_LiberacaoPrecoDetalhe>(this);
    Q_Empresa.Open();
    if (!Q_Empresa.IsEmpty())
        DBLookupComboBox1.SetKeyValue(Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    LeParametros();
}

void TF_LiberacaoPreco::FormShow(Component* Sender) {
    // The list opens on the signed-in company: the base show opens it.
    DBLookupComboBox1.SetKeyValue(EmpresaAtual());
    // The parameter has to be in place before the base show opens the query. LeParametros runs
    // again afterwards because the company may differ from the one FormCreate started with.
    MainTable.Close();
    MainTable.Prepare();
    MainTable.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaSelecionada());
    TF_EntryGrid5::FormShow(Sender);
    LeParametros();
}

void TF_LiberacaoPreco::FormDestroy(Component* Sender) {
    MainTable.Close();
    // Freed only when this form owns it, as the global pointer may by now belong to another list.
    if (F_LiberacaoPrecoDetalhe != nullptr && F_LiberacaoPrecoDetalhe->Owner() == this) {
        Free(F_LiberacaoPrecoDetalhe);
        F_LiberacaoPrecoDetalhe = nullptr;
    }
    TF_EntryGrid5::FormDestroy(Sender);
}

// Tries the key in the combo box, then the current row of the company list, and last gives Null,
// with which the list query matches no row.
rtl::Variant TF_LiberacaoPreco::EmpresaSelecionada() const {
    const rtl::Variant chave = DBLookupComboBox1.KeyValue();
    if (!chave.IsNullOrEmpty())
        return chave;
    if (Q_Empresa.Active() && !Q_Empresa.IsEmpty())
        return Q_Empresa.FieldByName("CODIGO_EMPRESA").Value();
    return rtl::Variant::Null();
}

void TF_LiberacaoPreco::LeParametros() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaSelecionada());
    Q_Parametros.Open();
}

// Opens the parameters on first need. A company without a parameter row counts as not
// decentralised, so MainTableBeforePost then looks the price table up by number alone.
bool TF_LiberacaoPreco::TabelaDescentralizada() {
    if (!Q_Parametros.Active())
        LeParametros();
    return !Q_Parametros.IsEmpty() &&
           Q_Parametros.FieldByName("TABELA_PRECO_DESCENTRALIZADA").AsFloat() == 1;
}

// Also called after a company is chosen and after the release sheet closes. The base handler runs
// first; then the company row is aligned with the combo box, and list and parameters are read for
// the same company, since TabelaDescentralizada answers from Q_Parametros.
void TF_LiberacaoPreco::B_LocalizaClick(Component* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    const rtl::Variant empresa = EmpresaSelecionada();
    if (Q_Empresa.Active() && !empresa.IsNullOrEmpty())
        Q_Empresa.Locate("CODIGO_EMPRESA", empresa);
    MainTable.Close();
    MainTable.Prepare();
    MainTable.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    MainTable.Open();
    LeParametros();
}

// One handler for new, edit and delete; the sender's address tells which. Delete also asks whether
// its button is enabled, so a call from elsewhere does not get past a disabled button.
void TF_LiberacaoPreco::B_NovoClick(Component* Sender) {
    if (F_LiberacaoPrecoDetalhe == nullptr)
        return;
    if (Sender == &B_Novo)
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    else if (Sender == &B_Altera || Sender == &DBGrid1)
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
    else if (Sender == &B_Exclui && B_Exclui.Enabled())
        F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_LiberacaoPreco::B_PrintClick(Component* Sender) {
    TF_EntryGrid5::B_PrintClick(Sender);
}

void TF_LiberacaoPreco::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    // Created without an owner, so it must be freed here on both ways out; the catch frees it and
    // passes the exception on.
    auto* planilha = Create<TF_LiberacaoPrecoProduto>(nullptr);
    F_LiberacaoPrecoProduto = planilha;
    try {
        planilha->ShowModal();
    } catch (...) {
        Free(planilha);
        throw;
    }
    Free(planilha);
    B_LocalizaClick(&B_Localiza);
}

void TF_LiberacaoPreco::MainTableAfterOpen(db::Dataset& DataSet) {
    for (const char* campo :
         {"PRECO_ANTERIOR", "PRECO_LIBERADO", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        if (db::Field* f = DataSet.FindField(campo))
            f->SetDisplayFormat("##,###,##0.0000");
    if (db::Field* f = DataSet.FindField("COMISSAO"))
        f->SetDisplayFormat("##,###,##0.00");
    for (auto [campo, rotulo] :
         {std::pair{"PRECO_ANTERIOR", "Preço Anterior"},
          std::pair{"PRECO_LIBERADO", "Preço Liberado"}, std::pair{"DATA_VENCIMENTO", "Data"},
          std::pair{"USUARIO", "Usuário Liberação"}})
        if (db::Field* f = DataSet.FindField(campo))
            f->SetDisplayLabel(rotulo);
}

// Gives a new row its key, company, due date, zero flags and user at insertion, before the user
// fills in the rest. When the configuration is METODO_C it also takes over the client,
// representative, price table and payment condition of the latest release, and leaves product and
// prices open.
void TF_LiberacaoPreco::MainTableAfterInsert(db::Dataset& DataSet) {
    DataSet.FieldByName("ID_LIBERACAO_PRECO")
        .SetAsFloat(ProximoValorSequencia("VELTA_VEN.SQ_LIBERACAO_PRECO"));
    DataSet.FieldByName("CODIGO_EMPRESA").SetValue(EmpresaSelecionada());
    // The server's day without the time, so the workstation clock has no effect.
    DataSet.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::DateOf(DataHoraServidor()));
    for (const char* campo : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        DataSet.FieldByName(campo).SetAsInteger(0);
    DataSet.FieldByName("USUARIO").SetAsString(UsuarioBanco());
    if (rtl::VarToStr(ValorConfiguracao("calculo_faturamento")) != "METODO_C")
        return;
    db::Query ultima;
    // Releases whose price table is cancelled are passed over; a null CANCELADO counts as not
    // cancelled.
    ultima.SQL().SetText(std::string(kCamposLista) +
                         " WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(T.CANCELADO, 0) <> 1"
                         " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC");
    ultima.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaSelecionada());
    ultima.Open();
    if (ultima.IsEmpty())
        return;
    // The joined names and numbers are copied beside the keys because no join fills them in a row
    // not yet stored, and MainTableBeforePost reads some of them, such as the table number and the
    // client's entity code.
    for (const char* campo :
         {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO",
          "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_ENTIDADE_REPRESENTANTE", "Representante",
          "CODIGO_ENTIDADE_CLIENTE", "Cliente", "Número Tabela", "Tabela Preço",
          "Condição Pagamento", "CODIGO_CONDICAO_PAGAMENTO"})
        DataSet.FieldByName(campo).SetValue(ultima.FieldByName(campo).Value());
}

// Returning means the release may go on; a refusal shows its message and ends the post by Abort.
// The user is written again because the one who lowers the price in an edit may not be the one who
// created the release.
void TF_LiberacaoPreco::VerificaAlcada(db::Dataset& DataSet) {
    using R = orders::AlcadaLiberacao::Resultado;
    const orders::AlcadaLiberacao alcada = orders::VerificaAlcadaLiberacao(
        rtl::CurrencyOf(DataSet.FieldByName("PRECO_ANTERIOR").Value()),
        rtl::CurrencyOf(DataSet.FieldByName("PRECO_LIBERADO").Value()));
    if (alcada.resultado == R::Recusado) {
        oi::Aviso(alcada.mensagem);
        rtl::Abort();
    }
    DataSet.FieldByName("USUARIO").SetAsString(UsuarioBanco());
    if (alcada.resultado == R::ForaDaFaixaPermitido)
        DataSet.FieldByName("LIBERADO_PRECO_FORA_ALCADA").SetAsInteger(1);
}

// Checks and completes a release before it is stored, for insert and edit alike. A failed check
// shows a message and calls Abort, so later steps may rely on the earlier ones: for example, the
// product and the released price are known to be filled before prices are compared.
void TF_LiberacaoPreco::MainTableBeforePost(db::Dataset& DataSet) {
    auto campo = [&DataSet](const char* nome) -> db::Field& { return DataSet.FieldByName(nome); };
    // No code, or code 0, does not count as inactive. Otherwise the code is first turned into the
    // entity's id, and a code that is not found goes on as id 0.
    auto entidadeInativa = [](const rtl::Variant& codigo) {
        if (codigo.IsNullOrEmpty() || codigo.AsFloat() == 0)
            return false;
        const rtl::Variant id =
            RetornaValorCampo("velta_ven.entidade", "ID_ENTIDADE", "codigo_entidade", "", codigo);
        return EntidadeAtiva(id.IsNullOrEmpty() ? 0 : id.AsFloat()) == 0;
    };
    if (entidadeInativa(campo("CODIGO_ENTIDADE_CLIENTE").Value())) {
        oi::Erro(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        rtl::Abort();
    }
    if (entidadeInativa(campo("CODIGO_ENTIDADE_REPRESENTANTE").Value())) {
        oi::Erro(
            "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        rtl::Abort();
    }
    // May be null; the messages then still appear and just the move of the focus is left out.
    TF_LiberacaoPrecoDetalhe* dialogo = F_LiberacaoPrecoDetalhe;
    if (campo("SEQUENCIAL_PRODUTO").IsNull()) {
        oi::Erro("Não foi informado o produto. Por favor, verifique!");
        FocaNoDialogo(dialogo != nullptr ? &dialogo->DBEdit2 : nullptr);
        rtl::Abort();
    }
    if (campo("PRECO_LIBERADO").IsNull()) {
        oi::Erro("Não foi informado o Preço Liberado. Por favor, verifique!");
        FocaNoDialogo(dialogo != nullptr ? &dialogo->DBEdit4 : nullptr);
        rtl::Abort();
    }
    // Set back to 0 before the authority test, which may raise it to 1; in the other order the
    // mark would be lost. An edit that no longer needs the special permission thus drops an
    // earlier mark.
    campo("LIBERADO_PRECO_FORA_ALCADA").SetAsInteger(0);
    const bool inserindo = DataSet.State() == db::DatasetState::Insert;
    // Steps 7 to 11 run whatever the authority test found.
    auto tabelaDaRelease = [&]() {
        // With decentralised tables the number is looked up within the row's company, otherwise by
        // number alone. A null type is read as UN.
        return oi::Linha(
            std::string("SELECT /*PRG#295*/ SEQUENCIAL_TABELA_PRECO, NVL(TIPO_PRECO, 'UN')"
                        "  FROM VELTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO") +
                (TabelaDescentralizada() ? " AND CODIGO_EMPRESA = :EMPRESA" : ""),
            {{"NUMERO", rtl::Variant(campo("Número Tabela").AsString())},
             {"EMPRESA", campo("CODIGO_EMPRESA").Value()}});
    };
    const std::vector<rtl::Variant> tabela = tabelaDaRelease();
    // Only a reduction needs authority: from 10.00 to 9.50 is tested, while an equal or higher
    // price skips the test.
    if (campo("PRECO_ANTERIOR").AsFloat() > campo("PRECO_LIBERADO").AsFloat())
        VerificaAlcada(DataSet);
    // Must stay ahead of the reading of tabela[1] below, which needs a row.
    if (tabela.empty()) {
        oi::Erro("Tabela de Preço não existente ou não permitida para a empresa selecionada! ");
        rtl::Abort();
    }
    const bool varia = campo("VARIACAO_UNIDADE_VENDIDA").AsFloat() == 1;
    // The previous prices are read from the price table on insert or when the product or the table
    // has changed; an edit that touches neither keeps the ones in the row.
    if (inserindo ||
        campo("SEQUENCIAL_PRODUTO").Value() != campo("SEQUENCIAL_PRODUTO").OldValue() ||
        campo("SEQUENCIAL_TABELA_PRECO").Value() != campo("SEQUENCIAL_TABELA_PRECO").OldValue()) {
        const orders::PrecoTabelaLiberacao preco = orders::consultaPrecoTabela(
            campo("SEQUENCIAL_TABELA_PRECO").Value(), campo("SEQUENCIAL_PRODUTO").Value(),
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(),
            varia ? campo("PESO_MINIMO_LIBERACAO").AsFloat() : 0);
        if (preco.encontrado) {
            campo("PRECO_ANTERIOR").SetAsFloat(preco.preco.ToDouble());
            campo("PRECO_CUSTO_ANTERIOR").SetAsFloat(preco.precoCusto.ToDouble());
        }
    }
    // For type UN the condition is dropped, so the release is stored without one. For the other
    // types it must be among those allowed for this client and table, and an empty one is refused.
    if (rtl::VarToStr(tabela[1]) == "UN") {
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
    } else if (!orders::CondicaoPermitidaLiberacao(
                   campo("CODIGO_CLIENTE").Value(), campo("SEQUENCIAL_TABELA_PRECO").Value(),
                   campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value())) {
        oi::Aviso(
            "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
        rtl::Abort();
    }
    // A table that varies by quantity needs a planned quantity above 0, since consultaPrecoTabela
    // chooses the price range by it.
    if (varia && campo("PESO_MINIMO_LIBERACAO").AsFloat() <= 0) {
        oi::Erro(
            "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por "
            "favor verifique.");
        rtl::Abort();
    }
}

VELTA_REGISTER_FORM(TF_LiberacaoPreco)
