/*
 * Builds in code a dialog that shows one purchase-order item above the invoices linked to it. The
 * upper panel is bound to the data source handed to the constructor, while the grid reads the
 * form's own Q_Notas through DS_Notas. The two halves are independent: moving the outer data
 * source changes the panel, but the grid keeps its rows until AbreNotas runs again. Construction
 * prepares the SQL and opens nothing, so AbreNotas has to be called before the grid has rows.
 */
#include "inbound/header/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/TelaEmCodigo.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::Coloca;

TF_Nota_Entrada_Detalhe_OC_Novo* F_Nota_Entrada_Detalhe_OC_Novo = nullptr;

namespace {

// One row of the layout tables in MontaItem: a caption label and the bound text that goes with it.
// The pointers do not own the controls, which are created with the form as their owner and so
// outlive the local tables.
struct CampoItemOC {
    Label* rotulo;
    DBText* valor;
    const char* legenda;
    // Looked up in the dataset behind the constructor's `item`, not in Q_Notas, although
    // VALOR_UNITARIO and VALOR_TOTAL are field names in both.
    const char* campo;
};

}  // namespace

TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(Component* AOwner,
                                                                 db::DataSource* item)
    : TF_DetailGrid5(AOwner, "F_Nota_Entrada_Detalhe_OC_Novo") {
    // The first live instance takes the global pointer; a later one built while it exists leaves
    // it alone.
    if (F_Nota_Entrada_Detalhe_OC_Novo == nullptr)
        F_Nota_Entrada_Detalhe_OC_Novo = this;
    SetCaption("Notas de Entrada vinculadas ao Item da Ordem de Compra");
    SetBounds(0, 0, 1000, 520);
    SetPosition(Position::poScreenCenter);
    Q_Notas.SetDatabaseName("Data_Base");
    // The model comes from the invoice and falls back to the one of its category. A filled
    // DATA_BAIXA_DIVERGENCIA wins over SITUACAO: an invoice with 'D' and that date reads FECHADA,
    // without it DIVERGÊNCIAS, and a letter outside the list, or null, also reads FECHADA. The
    // supplier, category and model are left joins, so an invoice lacking one of them still
    // appears.
    Q_Notas.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG #1754*/ NVL(N.CODIGO_MODELO_DOCUMENTO, MC.CODIGO_MODELO) MODELO,",
        "       N.ESPECIE, N.SERIE, N.NOTA_ENTRADA, N.DATA_EMISSAO, N.DATA_ENTRADA,",
        "       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'",
        "            ELSE DECODE(N.SITUACAO, 'A', 'ABERTA', 'C', 'CANCELADA', 'R', 'DENEGADA',",
        "                        'D', 'DIVERGÊNCIAS', 'V', 'ADVERTÊNCIAS', 'FECHADA') END "
        "SITUACAO,",
        "       N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA,",
        "       I.VALOR_UNITARIO, I.VALOR_TOTAL",
        "  FROM VELTA_MAT.V_ORDEM_COMPRA_ENTREGUE OE",
        "  JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = OE.SEQUENCIAL_NOTA_ENTRADA",
        "  JOIN VELTA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA",
        "   AND I.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
        "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
        "  LEFT JOIN VELTA_FIS.MODELO_DOCUMENTO_EFD MC",
        "    ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD",
        " WHERE OE.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA",
        "   AND OE.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA",
        "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL",
        " ORDER BY N.NOTA_ENTRADA DESC",
    }));
    MontaItem(item);
    grbNotas.SetParent(this);
    grbNotas.SetAlign(Align::alClient);
    grbNotas.SetCaption(" Notas de Entrada ");
    cxGridNotas.SetParent(&grbNotas);
    cxGridNotas.SetAlign(Align::alClient);
    GridTableView& v = cxGridNotasDBTableView1;
    // DS_Notas is tied to Q_Notas in its member initializer, so opening the query is enough to
    // fill the view.
    v.SetDataSource(&DS_Notas);
    v.SetEditing(false);
    v.SetGroupByBox(false);
    v.SetFooter(true);
    struct Coluna {
        const char* campo;
        const char* legenda;
        const char* formato;
    };
    // The campo values must match the column names or aliases of the SELECT above; the order here
    // is the order in which the columns are created.
    for (const Coluna& c :
         {Coluna{"MODELO", "Mod.", ""}, Coluna{"ESPECIE", "Esp.", ""}, Coluna{"SERIE", "Série", ""},
          Coluna{"NOTA_ENTRADA", "Documento", ""}, Coluna{"DATA_EMISSAO", "Emissão", "dd/mm/yyyy"},
          Coluna{"DATA_ENTRADA", "Entrada", "dd/mm/yyyy"}, Coluna{"SITUACAO", "Situação", ""},
          Coluna{"CODIGO_FORNECEDOR", "Remetente", ""}, Coluna{"RAZAO_SOCIAL", "Razão Social", ""},
          Coluna{"QUANTIDADE", "Quantidade", ",0.0000;-,0.0000"},
          Coluna{"CODIGO_UNIDADE_MEDIDA", "Unid.", ""},
          Coluna{"VALOR_UNITARIO", "Unitário", ",0.00;-,0.00"},
          Coluna{"VALOR_TOTAL", "Valor Total", ",0.00;-,0.00"}}) {
        GridColumn& coluna = v.CreateColumn(std::string("cxGridNotasDBTableView1") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetEditing(false);
        // An empty format string leaves the column's default display untouched.
        if (*c.formato)
            coluna.SetDisplayFormat(c.formato);
    }
    // The lookup result is dereferenced without a test, so this line depends on the loop above
    // having created a column with exactly this field name.
    v.ColumnByFieldName("QUANTIDADE")->SetFooterSummary(SummaryKind::skSum, ",0.0000");
    v.ColumnByFieldName("VALOR_TOTAL")->SetFooterSummary(SummaryKind::skSum, ",0.00");
    cxGridNotas.CreateLevel(&v, "cxGridNotasLevel1");
}

TF_Nota_Entrada_Detalhe_OC_Novo::~TF_Nota_Entrada_Detalhe_OC_Novo() {
    // Another instance may hold the pointer, so it is cleared only when it names this one.
    if (F_Nota_Entrada_Detalhe_OC_Novo == this)
        F_Nota_Entrada_Detalhe_OC_Novo = nullptr;
}

// Fills the top panel with two rows of bound texts. `item` may be null, in which case the texts
// are laid out without a data source.
void TF_Nota_Entrada_Detalhe_OC_Novo::MontaItem(db::DataSource* item) {
    pnlItem.SetParent(this);
    pnlItem.SetAlign(Align::alTop);
    pnlItem.SetHeight(112);
    Coloca(lblMaterial, pnlItem, 8, 8, 60, 13);
    lblMaterial.SetCaption("Material");
    Coloca(lblDescricaoMaterial, pnlItem, 72, 8, 600, 13);
    lblDescricaoMaterial.SetFont([] {
        velta::ui::Font f;
        f.FontColor = clNavy;
        f.Style = fsBold;
        return f;
    }());
    const CampoItemOC valores[] = {
        {Create<Label>(this, "lblOrdemCompra"), Create<DBText>(this, "txtOrdemCompra"),
         "Ano / Ordem Compra", "ANO_NUMERO_ORDEM_COMPRA"},
        {Create<Label>(this, "lblValorUnitario"), Create<DBText>(this, "txtValorUnitario"),
         "Valor Unitário", "VALOR_UNITARIO"},
        {Create<Label>(this, "lblImpostos"), Create<DBText>(this, "txtImpostos"), "Impostos",
         "VALOR_IMPOSTOS"},
        {Create<Label>(this, "lblFrete"), Create<DBText>(this, "txtFrete"), "Frete", "FRETE"},
        {Create<Label>(this, "lblAcrescimos"), Create<DBText>(this, "txtAcrescimos"), "Acréscimos",
         "ACRESCIMO_VALOR"},
        {Create<Label>(this, "lblDescontos"), Create<DBText>(this, "txtDescontos"), "Descontos",
         "DESCONTO_VALOR"},
        {Create<Label>(this, "lblValorTotal"), Create<DBText>(this, "txtValorTotal"), "Valor Total",
         "VALOR_TOTAL"},
    };
    // Seven fields advance by 140 for a width of 130: the first starts at 8 and the last at 8 + 6
    // * 140 = 848, ending at 978 inside the form's 1000. An eighth would not fit.
    int esquerda = 8;
    for (const CampoItemOC& v : valores) {
        Coloca(*v.rotulo, pnlItem, esquerda, 32, 130, 13);
        v.rotulo->SetCaption(v.legenda);
        Coloca(*v.valor, pnlItem, esquerda, 48, 130, 13);
        v.valor->SetDataSource(item);
        v.valor->SetDataField(v.campo);
        esquerda += 140;
    }
    Coloca(grbQuantidades, pnlItem, 8, 66, 680, 42);
    grbQuantidades.SetCaption("Quantidades");
    const CampoItemOC quantidades[] = {
        {Create<Label>(this, "lblQuantidadeComprada"),
         Create<DBText>(this, "txtQuantidadeComprada"), "Quantidade Comprada", "QUANTIDADE"},
        {Create<Label>(this, "lblQuantidadeRecebida"),
         Create<DBText>(this, "txtQuantidadeRecebida"), "Quantidade Recebida",
         "QUANTIDADE_RECEBIDA"},
        {Create<Label>(this, "lblSaldo"), Create<DBText>(this, "txtSaldo"), "Saldo",
         "QUANTIDADE_SALDO"},
    };
    // Positions restart because these controls sit inside the group box. Each pair takes 224: the
    // value starts 126 after its label and is 90 wide, leaving a gap of 8. The third pair starts
    // at 456 and ends at 672, within the group's 680.
    esquerda = 8;
    for (const CampoItemOC& v : quantidades) {
        Coloca(*v.rotulo, grbQuantidades, esquerda, 18, 120, 13);
        v.rotulo->SetCaption(v.legenda);
        Coloca(*v.valor, grbQuantidades, esquerda + 126, 18, 90, 13);
        v.valor->SetDataSource(item);
        v.valor->SetDataField(v.campo);
        esquerda += 224;
    }
}

// Can be called again for another item: the query is closed first, so that the new parameters take
// effect on a fresh execution. The three names must match the placeholders in the constructor's
// SQL. Whole-number keys pass through double exactly up to 2^53.
void TF_Nota_Entrada_Detalhe_OC_Novo::AbreNotas(double ano, double numero, double material) {
    Q_Notas.Close();
    Q_Notas.ParamByName("ANO_ORDEM_COMPRA").SetAsFloat(ano);
    Q_Notas.ParamByName("NUMERO_ORDEM_COMPRA").SetAsFloat(numero);
    Q_Notas.ParamByName("CODIGO_MATERIAL").SetAsFloat(material);
    Q_Notas.Open();
}

// Shown on its own, the dialog has no purchase-order item.
VELTA_REGISTER_FORM_WITH(TF_Nota_Entrada_Detalhe_OC_Novo, [](Component* owner) -> Form* {
    // The null goes through MontaItem to every bound text, and Q_Notas stays closed because
    // nothing here calls AbreNotas.
    return Create<TF_Nota_Entrada_Detalhe_OC_Novo>(owner, nullptr);
})
