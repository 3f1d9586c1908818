/*
 * Shows what is left to sell of the day's allocation, by sales region or by sales team, and
 * previews the same rows as a report. The constructor writes both queries from one shared text and
 * builds both reports on them, so a showing just binds values. FormShow reads the company, the
 * date and the region or team from the order list, stores the company's filter in
 * vFiltro_digitacao_pedido and opens the query that fits it. SpeedButton1Click picks the report by
 * that same field, so it follows what FormShow chose.
 */
#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.h"

#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/reports/U_Preview.h"
#include "framework/search/C_Filter.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Report.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DigitacaoPedidoConsultaSaldo* F_DigitacaoPedidoConsultaSaldo = nullptr;

namespace {

// What both balances read: the day's allocation of the company per product,
// the allocated stock (initial plus reallocated), what was sold of it and
// the balance, empty values as 0. `alocacao` joins the region's or the
// team's allocation as A and names it in its column.
std::string ConsultaEstoque(const char* grupo, const char* alocacao, const char* filtro) {
    // The pieces must fit one another: alocacao has to supply the alias A, and grupo and filtro
    // may use just the aliases joined here or in alocacao. GREATEST keeps LPAD from cutting long
    // codes: 123 becomes 000123, while 12345678 stays whole. The USUARIO and DATA columns are not
    // in the grid but are printed by the reports. A product whose initial quantity is null or 0 is
    // left out.
    return std::string(
               "SELECT /*PRG#263*/ USER USUARIO, DV.DATA,\n"
               "       ") +
           grupo +
           ",\n"
           "       SUBSTR(LPAD(P.CODIGO_PRODUTO, GREATEST(6, LENGTH(P.CODIGO_PRODUTO)), '0')"
           " || '-' || P.DESCRICAO, 1, 210) DESCRICAO_PRODUTO,\n"
           "       NVL(A.QUANTIDADE_INICIAL, 0) + NVL(A.QUANTIDADE_REALOCADA, 0) ESTOQUE,\n"
           "       NVL(A.VENDIDO, 0) VENDIDOS,\n"
           "       NVL(A.QUANTIDADE_INICIAL, 0) + NVL(A.QUANTIDADE_REALOCADA, 0)"
           " - NVL(A.VENDIDO, 0) DISPONIVEL\n"
           "  FROM VELTA_VEN.DISPONIBILIDADE_VENDA DV\n"
           "  JOIN VELTA_VEN.DISPONIBILIDADE_PRODUTO DP"
           " ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA\n" +
           alocacao +
           "\n"
           "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO\n"
           " WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
           "   AND DV.DATA = TRUNC(:DATA)\n"
           "   AND " +
           filtro +
           "\n"
           "   AND A.QUANTIDADE_INICIAL > 0\n"
           " ORDER BY P.DESCRICAO, P.CODIGO_PRODUTO";
}

// Runs after each opening of either query; a column that is not found is passed over.
void FormatoQuantidade(db::Dataset& d) {
    for (const char* campo : {"ESTOQUE", "VENDIDOS", "DISPONIVEL"})
        if (db::Field* f = d.FindField(campo))
            f->SetDisplayFormat(TF_DigitacaoPedidoConsultaSaldo::kFormatoSaldo);
}

}  // namespace

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(Component* AOwner,
                                                                 std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Consulta Saldo Estoque");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 640, 460);
    MontaBotaoBarra(ToolBar1, SpeedButton1, "&Imprime", "Imprime o saldo");
    SpeedButton1.OnClick = Bind(this, &TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click);

    // The alias REGIAO_VENDA, like EQUIPE_VENDA in the next query, is the field name given to
    // MontaRelatorio, so the two must change together.
    Q_ConsultaEstoqueR.SQL().SetText(ConsultaEstoque(
        "TO_CHAR(RV.ID_REGIAO_VENDA, 'fm999999000') || ' - ' || RV.NOME REGIAO_VENDA",
        "  JOIN VELTA_VEN.DISPONIBILIDADE_REGIAO A"
        " ON A.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
        "  JOIN VELTA_FIN.REGIAO_VENDA RV ON RV.ID_REGIAO_VENDA = A.ID_REGIAO_VENDA",
        "A.ID_REGIAO_VENDA = :REGIAO_VENDA"));
    Q_ConsultaEstoqueE.SQL().SetText(ConsultaEstoque(
        "TO_CHAR(EQ.CODIGO_EQUIPE_VENDA) || ' - ' || EQ.DESCRICAO EQUIPE_VENDA",
        "  JOIN VELTA_VEN.DISPONIBILIDADE_EQUIPE_VENDA A"
        " ON A.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
        "  JOIN VELTA_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = A.ID_EQUIPE_VENDA",
        "TO_CHAR(EQ.CODIGO_EQUIPE_VENDA) = :CODIGO_EQUIPE_VENDA"));
    Q_ConsultaEstoqueR.AfterOpen = FormatoQuantidade;
    Q_ConsultaEstoqueE.AfterOpen = FormatoQuantidade;

    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetReadOnly(true);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
        bool numero;
    } colunas[] = {{"DESCRICAO_PRODUTO", "Descrição Produto", 300, false},
                   {"ESTOQUE", "Alocado ", 95, true},
                   {"VENDIDOS", "Vendidos", 95, true},
                   {"DISPONIVEL", "Saldo p/ Venda", 100, true}};
    for (const auto& c : colunas) {
        DBGridColumn& coluna = DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
        coluna.TitleAlignment = Alignment::taCenter;
        if (c.numero)
            coluna.Alignment = Alignment::taRightJustify;
    }

    // The report names are not free text: MontaRelatorio compares them to choose the logo pointer,
    // the detail band and the handlers.
    relatorioR_ =
        MontaRelatorio("RB_RelatorioR", Q_ConsultaEstoqueR, "Região de Venda:", "REGIAO_VENDA");
    relatorioE_ =
        MontaRelatorio("RB_RelatorioE", Q_ConsultaEstoqueE, "Equipe de Venda:", "EQUIPE_VENDA");
}

TF_DigitacaoPedidoConsultaSaldo::~TF_DigitacaoPedidoConsultaSaldo() {
    // Cleared only when it still points here, so the end of one dialog does not drop the pointer
    // to another.
    if (F_DigitacaoPedidoConsultaSaldo == this)
        F_DigitacaoPedidoConsultaSaldo = nullptr;
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Grid, queries and filter are reset first so that each early return below leaves an empty
    // grid and a print button that does nothing, not the rows of an earlier showing.
    DBGrid1.SetDataSource(nullptr);
    Q_ConsultaEstoqueR.Close();
    Q_ConsultaEstoqueE.Close();
    vFiltro_digitacao_pedido.clear();
    TF_DigitacaoPedido* lista = F_DigitacaoPedido;
    if (lista == nullptr || !lista->Q_Empresa.Active() || lista->Q_Empresa.IsEmpty())
        return;  // no order list to read: nothing to show
    const rtl::Variant empresa = lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value();
    vFiltro_digitacao_pedido = rtl::VarToStr(RetornaValorCampo(
        "VELTA_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", "", empresa));
    db::Query* consulta = nullptr;
    if (vFiltro_digitacao_pedido == "R") {
        consulta = &Q_ConsultaEstoqueR;
        // A region that is not a whole number ends the opening with the
        // conversion error that names it.
        consulta->ParamByName("REGIAO_VENDA").SetAsInteger(rtl::StrToInt(lista->RegVenda()));
        DBGrid1.SetDataSource(&DS_ConsultaEstoqueR);
    } else if (vFiltro_digitacao_pedido == "E") {
        consulta = &Q_ConsultaEstoqueE;
        // The team code is compared as text with TO_CHAR of the number, so surrounding spaces
        // would match no team.
        consulta->ParamByName("CODIGO_EQUIPE_VENDA").SetAsString(rtl::Trim(lista->EqpVenda()));
        DBGrid1.SetDataSource(&DS_ConsultaEstoqueE);
    } else {
        return;  // neither by region nor by team: the grid stays empty
    }
    // These two parameters are common to both queries. A time part in the date does not matter, as
    // the query truncates it.
    consulta->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    consulta->ParamByName("DATA").SetAsDateTime(lista->Data.Date());
    consulta->Open();
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    if (vFiltro_digitacao_pedido == "R")
        VisualizaRelatorio(RB_RelatorioR());
    else if (vFiltro_digitacao_pedido == "E")
        VisualizaRelatorio(RB_RelatorioE());
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoConsultaSaldo)
