/*
 * Builds the settlement-history tab and fills it for one title at a time. The constructor binds
 * the grid to Q_Baixa and the totals panel to Q_Resumo but opens no query. Reabre loads the data
 * in a fixed order, because Q_Resumo takes as parameters the two currencies that Q_ConfigVelta
 * returns for the same title. The tab therefore shows nothing until the first Reabre, and needs
 * another one when the title changes.
 */
#include "receivables/HistoricoRecebimento.h"

#include "framework/forms/C_EntryGrid2.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Variant.h"
#include "receivables/HistoricoRecebimentoSql.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Both masks group the thousands and keep two decimals. This one serves the grid columns, the next
// one the totals.
constexpr const char* kFormatoValor = "##,###,##0.00";
constexpr const char* kFormatoLiquidado = ",0.00";

// One grid column; valor tells whether the amount mask applies to it.
struct TColunaBaixa {
    const char* campo;
    const char* titulo;
    int largura;
    bool valor;
};

// The array order is the column order on screen, and campo names a column of the SqlBaixa result.
constexpr TColunaBaixa kColunasBaixa[] = {
    {"DATA", "Recebimento", 80, false},
    {"DATA_LIQUIDACAO", "Crédito Conta", 84, false},
    {"TIPO_BAIXA", "Tipo Baixa", 64, false},
    {"DESCRICAO_BAIXA", "Descrição", 160, false},
    {"ESPECIE", "Espécie", 50, false},
    {"DOCUMENTO", "Documento", 80, false},
    {"BANCO", "Banco", 50, false},
    {"AGENCIA", "Agência", 60, false},
    {"CONTA", "Conta", 80, false},
    {"SITUACAO", "Situação", 130, false},
    {"ID_TRANSACAO_LIQUIDACAO", "Código Transação", 104, false},
    {"CIFRA", "Moeda", 50, false},
    {"VALOR", "Valor", 90, true},
    {"ACRESCIMOS", "Acréscimos", 90, true},
    {"DESCONTOS", "Descontos", 90, true},
    {"VALOR_LIQUIDO", "Valor Líquido", 90, true},
    {"VALOR_COTACAO", "Cotação", 90, true},
    {"USUARIO", "Usuário", 80, false},
    {"DATA_CRIACAO", "Data Criação", 80, false},
    {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção", 110, false},
    {"DATA_PAGAMENTO", "Data Pagto", 80, false},
    {"NUMERO_FATURA", "Fatura", 80, false},
    {"OBSERVACAO", "Observação", 200, false},
    {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", 60, false},
};

}  // namespace

THistoricoRecebimento::THistoricoRecebimento(Component* dono, PageControl& paginas)
    : TabSheet2(dono, "TabSheet2"),
      DBGrid_Baixa(dono, "DBGrid_Baixa"),
      Panel_Liquidado(dono, "Panel_Liquidado"),
      Label_Liquidado(dono, "Label_Liquidado"),
      DBText_Liquidado_N(dono, "DBText_Liquidado_N"),
      DBText_Liquidado_E1(dono, "DBText_Liquidado_E1"),
      DBText_Liquidado_E2(dono, "DBText_Liquidado_E2"),
      Label_Liquidado_Dolar(dono, "Label_Liquidado_Dolar"),
      DBText_Liquidado_Dolar(dono, "DBText_Liquidado_Dolar") {
    TabSheet2.SetPageControl(&paginas);
    TabSheet2.SetCaption("Histórico Recebimento");

    // Only the statement texts are set here, since the parameters are known no earlier than
    // Reabre.
    Q_Baixa.SQL().SetText(velta::receivables::SqlBaixa());
    Q_ConfigVelta.SQL().SetText(velta::receivables::SqlConfigVelta());
    Q_Resumo.SQL().SetText(velta::receivables::SqlResumo());
    DS_Baixa.SetDataSet(&Q_Baixa);
    DS_Resumo.SetDataSet(&Q_Resumo);

    // The panel takes a strip 48 high at the bottom, and the grid, aligned alClient, fills what is
    // left of the tab.
    Panel_Liquidado.SetParent(&TabSheet2);
    Panel_Liquidado.SetAlign(Align::alBottom);
    Panel_Liquidado.SetHeight(48);
    Panel_Liquidado.SetCaption("");
    Label_Liquidado.SetParent(&Panel_Liquidado);
    Label_Liquidado.SetCaption("Liquidado");
    Label_Liquidado.SetBounds(8, 4, 90, 13);
    Label_Liquidado_Dolar.SetParent(&Panel_Liquidado);
    Label_Liquidado_Dolar.SetCaption("Liquidado");
    Label_Liquidado_Dolar.SetBounds(400, 4, 90, 13);
    int esquerda = 8;
    // Each text is 120 wide with a gap of 8, so they start at 8, 136 and 264. The last one ends at
    // 384, just before the dollar total at 400; a fourth text in this row would overlap it.
    for (auto* texto : {&DBText_Liquidado_N, &DBText_Liquidado_E1, &DBText_Liquidado_E2}) {
        texto->SetParent(&Panel_Liquidado);
        texto->SetBounds(esquerda, 22, 120, 13);
        esquerda += 128;
    }
    DBText_Liquidado_Dolar.SetParent(&Panel_Liquidado);
    DBText_Liquidado_Dolar.SetBounds(400, 22, 120, 13);
    const std::pair<DBText*, const char*> totais[] = {
        {&DBText_Liquidado_N, "VALOR_LIQUIDO_N"},
        {&DBText_Liquidado_E1, "VALOR_LIQUIDO_E1"},
        {&DBText_Liquidado_E2, "VALOR_LIQUIDO_E2"},
        {&DBText_Liquidado_Dolar, "VALOR_LIQUIDO_DOLAR"}};
    for (const auto& [texto, campo] : totais) {
        texto->SetDataSource(&DS_Resumo);
        texto->SetDataField(campo);
    }

    DBGrid_Baixa.SetParent(&TabSheet2);
    DBGrid_Baixa.SetAlign(Align::alClient);
    DBGrid_Baixa.SetReadOnly(true);
    DBGrid_Baixa.SetDataSource(&DS_Baixa);
    for (const auto& c : kColunasBaixa) {
        DBGridColumn& coluna = DBGrid_Baixa.AddColumn(c.campo, c.titulo, c.largura);
        // Columns without the flag, such as DATA or BANCO, keep their default display.
        if (c.valor)
            coluna.DisplayFormat = kFormatoValor;
    }
    // The handler captures this, so the object must stay at the same address for as long as the
    // grid can raise the event.
    DBGrid_Baixa.OnTitleClick = [this](DBGridColumn& coluna) {
        OrdenaGridPorColuna(DBGrid_Baixa, coluna);
    };
    // The formats are set in AfterOpen, when the fields of the result exist, and so again at each
    // Reabre.
    Q_Resumo.AfterOpen = [](db::Dataset& resumo) {
        for (const char* campo :
             {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"})
            resumo.FieldByName(campo).SetDisplayFormat(kFormatoLiquidado);
    };
}

// Closes each query before giving it the new key, so that Open runs the statement again instead of
// keeping the previous title's rows.
void THistoricoRecebimento::Reabre(const rtl::Variant& chave) {
    Q_Baixa.Close();
    Q_Baixa.ParamByName("sequencial").SetValue(chave);
    Q_Baixa.Open();

    Q_ConfigVelta.Close();
    Q_ConfigVelta.ParamByName("sequencial").SetValue(chave);
    Q_ConfigVelta.Open();
    // These are copies, so they no longer depend on Q_ConfigVelta. They must be read after its
    // Open and before the totals are opened; a null currency is passed on as null.
    const rtl::Variant moeda1 = Q_ConfigVelta.FieldByName("MOEDA_INTERNACIONAL1").Value();
    const rtl::Variant moeda2 = Q_ConfigVelta.FieldByName("MOEDA_INTERNACIONAL2").Value();

    Q_Resumo.Close();
    Q_Resumo.ParamByName("sequencial").SetValue(chave);
    Q_Resumo.ParamByName("moeda_internacional1").SetValue(moeda1);
    Q_Resumo.ParamByName("moeda_internacional2").SetValue(moeda2);
    Q_Resumo.Open();
}
