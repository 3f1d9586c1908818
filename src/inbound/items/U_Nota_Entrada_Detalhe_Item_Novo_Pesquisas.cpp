// The item form's searches: the material, the CFOP, the ICMS, IPI and
// PIS/COFINS situations and the credit base and type the CFOP allows; F3 in
// a code field opens its search.

#include <string>

#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

namespace {

// F3 as the virtual-key code a key-down handler receives; CodigoKeyDown compares Key with it.
constexpr Word kF3 = 114;

// The search dialog, made the first time it is wanted.
TF_PesquisaGlobal2& Dialogo() {
    // The dialog is kept in the global F_PesquisaGlobal2 and reused from search to search, so a
    // change made to it for one search, such as a grid handler, has to be undone afterwards.
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    return *F_PesquisaGlobal2;
}

}  // namespace

// Runs one search for a code field: opens the dialog, writes the chosen value to the item columns
// named in colunas, then runs the field's own exit handler. resultado is the position, counted
// from 1, of the SELECT column that is returned: 2 where the description comes first and the code
// second, 1 where the code leads. Reordering a SELECT therefore means changing this number too.
// Returns true only when a value was written.
bool TF_Nota_Entrada_Detalhe_Item_Novo::Pesquisa(DBEdit& campo, const std::string& sql,
                                                 int resultado, const db::Params& parametros,
                                                 std::initializer_list<const char*> colunas,
                                                 bool porPalavra, int colunaPadrao) {
    if (campo.CanFocus())
        campo.SetFocus();
    const rtl::Variant escolhido =
        Dialogo().Open(sql, resultado, colunaPadrao, 1,
                       porPalavra ? pgStyle::pgWordSearch : pgStyle::pgSingle, parametros);
    // A null or empty result means nothing was chosen. The item must also be in editing, otherwise
    // the choice is dropped and the record stays as it was.
    if (escolhido.IsNullOrEmpty() || !ItemEditando())
        return false;
    // The same value goes to each listed column; the PIS/COFINS search uses this to fill both
    // situations from one choice.
    for (const char* c : colunas)
        Escreve(Item(), c, escolhido);
    // The value reached the record without the user typing it and leaving the field, so the exit
    // handler is called by hand. It must come after the writes, because handlers such as
    // edtTipoImpostoExit read the new code from the item.
    if (campo.OnExit)
        campo.OnExit(&campo);
    return true;
}

// Builds the material search from two independent options, the supplier's own codes and the
// occurrence bulletin. Both branches of the supplier option end in a WHERE, so later conditions
// can be appended with AND.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(Component*) {
    const rtl::Variant porFornecedor = ValorConfiguracao("utiliza_material_fornecedor");
    // The supplier variant needs both the setting equal to 1 and a supplier on the note; a setting
    // that is null or empty counts as off.
    const bool fornecedor = !porFornecedor.IsNullOrEmpty() && porFornecedor.AsFloat() == 1 &&
                            NotaValor("CODIGO_FORNECEDOR") != 0;
    const bool boletim = CategoriaValor("SOLICITAR_BOLETIM_OCORRENCIA") == 1;
    db::Params p;
    p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(NotaValor("CODIGO_FORNECEDOR"));
    std::string sql =
        std::string(
            "SELECT /*PRG #1757*/ M.NOME_MATERIAL \"Nome\", M.CODIGO_MATERIAL \"Código\",") +
        (fornecedor ? " MF.CODIGO_MATERIAL_FORNECEDOR \"Código Fornecedor\"," : "") +
        " P.SEQUENCIAL_PRODUTO \"Código Produto\","
        " DECODE(M.SITUACAO, 'D', 'Desbloqueado', 'B', 'Bloqueado') \"Situação\""
        "  FROM VELTA_MAT.MATERIAL M"
        "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL";
    // Keeps materials linked to this supplier and those linked to no supplier at all. With
    // supplier 10 on the note, a material linked to 10 is listed with its supplier code, one
    // without links is listed with that code empty, and one linked only to 20 is left out. The
    // supplier test sits in the ON clause because in the WHERE it would drop the materials without
    // links. The other branch is a condition that is true for any number and keeps
    // :CODIGO_FORNECEDOR in the text, since the parameter is created in both cases.
    if (fornecedor)
        sql +=
            "  LEFT JOIN VELTA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
            "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
            " WHERE (MF.CODIGO_MATERIAL IS NOT NULL OR NOT EXISTS (SELECT 1"
            "        FROM VELTA_MAT.MATERIAL_FORNECEDOR X WHERE X.CODIGO_MATERIAL = "
            "M.CODIGO_MATERIAL))";
    else
        sql += " WHERE :CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";
    // This condition on P also removes materials that have no product, although the join to
    // PRODUTO is a LEFT JOIN.
    if (boletim)
        sql +=
            "   AND P.SEQUENCIAL_PRODUTO IN (SELECT B.SEQUENCIAL_PRODUTO"
            "        FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B)";
    // Blocked materials are painted red while the search is open.
    DBGrid& grade = Dialogo().DBGrid1;
    const DrawColumnCellEvent anterior = grade.OnDrawColumnCell;
    // The handler finds the column by its SELECT alias and compares the text produced by the
    // DECODE, so renaming either in the SQL stops the painting. Any other situation gives null
    // from the DECODE and keeps the normal colour.
    grade.OnDrawColumnCell = [&grade](Component*, DBGridColumn&, CellStyle& estilo) {
        db::Dataset* d = grade.DataSource() != nullptr ? grade.DataSource()->DataSet() : nullptr;
        db::Field* situacao = d != nullptr ? d->FindField("Situação") : nullptr;
        if (situacao != nullptr && !situacao->IsNull() && situacao->AsString() == "Bloqueado")
            estilo.TextColor = clRed;
    };
    // Puts the previous handler back on every way out, the early return and exceptions included.
    // It holds a reference to anterior, which is declared earlier and so outlives it.
    struct Restaura {
        DBGrid& grade;
        const DrawColumnCellEvent& anterior;
        ~Restaura() { grade.OnDrawColumnCell = anterior; }
    } restaura{grade, anterior};
    // With the field read-only the search still opens for consultation, but its result is ignored
    // and nothing is written to the item.
    if (DBEdit1.ReadOnly()) {
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        Dialogo().Open(sql, 2, 1, 1, pgStyle::pgWordSearch, p);
        return;
    }
    Pesquisa(DBEdit1, sql, 2, p, {"CODIGO_MATERIAL"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cfopClick(Component*) {
    std::string sql =
        "SELECT /*PRG #1757*/ N.NOME \"Descrição\", N.CODIGO_NATUREZA_OPERACAO \"Código\""
        "  FROM VELTA_MAT.NATUREZA_OPERACAO N WHERE N.OPERACAO = 'E'";
    db::Params p;
    // Freight notes see all entry CFOPs. For the others the two states choose the type: SP and SP
    // give DE, SP and RJ give FE, and a partner in EX gives EI. The parameter is created together
    // with the condition that uses it, so the SQL and its parameters stay matched.
    if (NotaValor("EH_FRETE") != 1) {
        const std::string empresa = NotaTexto("UF_EMPRESA");
        const std::string parceiro = NotaTexto("UF_CLIENTE_FORNECEDOR");
        p.CreateParam("TIPO_NATUREZA")
            .SetAsString(empresa == parceiro ? "DE" : (parceiro == "EX" ? "EI" : "FE"));
        sql += " AND N.TIPO_NATUREZA = :TIPO_NATUREZA";
    }
    Pesquisa(DBEdit18, sql + " ORDER BY N.NOME", 2, p, {"CODIGO_NATUREZA_OPERACAO"});
}

// The ICMS CSTs, for the item's CST and for the books' observation.
constexpr const char* kPesquisaCst =
    "SELECT /*PRG #1757*/ S.DESCRICAO \"Descrição\", S.CODIGO_SITUACAO_TRIBUTARIA"
    " \"Código\" FROM VELTA_FIS.SITUACAO_TRIBUTARIA S ORDER BY S.DESCRICAO";

void TF_Nota_Entrada_Detalhe_Item_Novo::b_STributariaClick(Component*) {
    Pesquisa(DBEdit20, kPesquisaCst, 2, {}, {"CODIGO_SITUACAO_TRIBUTARIA"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cst_obsicmsClick(Component*) {
    Pesquisa(DBEditCSTOBS, kPesquisaCst, 2, {}, {"IMPRIME_OBS_CST_ICMS_NOTA"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton11Click(Component*) {
    Pesquisa(DBEdit38,
             "SELECT /*PRG #1757*/ S.DESCRICAO \"Descrição\", S.CODIGO_SITUACAO_IPI \"Código\""
             "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI S WHERE S.OPERACAO = 'E'"
             " ORDER BY S.DESCRICAO",
             2, {}, {"SITUACAO_TRIBUTARIA_IPI"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_sit_pis_cofinsClick(Component*) {
    Pesquisa(DBEdit51,
             "SELECT /*PRG #4489*/ S.CODIGO_SITUACAO_PIS_COFINS \"Código\", S.DESCRICAO"
             " \"Descrição\" FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
             " WHERE S.OPERACAO = 'E' ORDER BY 1",
             1, {}, {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS"});
}

// Lists just the credit bases tied to the item's CFOP in BASE_CREDITO_CFOP, so the CFOP has to be
// on the item before this search can offer anything.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_base_creditoClick(Component*) {
    db::Params p;
    p.CreateParam("CFOP").SetAsFloat(Valor("CODIGO_NATUREZA_OPERACAO"));
    Pesquisa(DBEdit49,
             "SELECT /*PRG #1757*/ T.CODIGO_CREDITO \"Código\", T.DESCRICAO \"Descrição\""
             "  FROM VELTA_FIS.BASE_CREDITO_PIS_COFINS T"
             "  JOIN VELTA_FIS.BASE_CREDITO_CFOP TC ON TC.CODIGO_BASE_CREDITO = T.CODIGO_CREDITO"
             " WHERE TC.CODIGO_NATUREZA_OPERACAO = :CFOP ORDER BY 1",
             1, p, {"CODIGO_BASE_CREDITO"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_tipo_creditoClick(Component*) {
    db::Params p;
    p.CreateParam("CFOP").SetAsFloat(Valor("CODIGO_NATUREZA_OPERACAO"));
    Pesquisa(DBEdit50,
             "SELECT /*PRG #1757*/ T.CODIGO_CREDITO \"Código\", T.DESCRICAO \"Descrição\""
             "  FROM VELTA_FIS.TIPO_CREDITO_PIS_COFINS T"
             "  JOIN VELTA_FIS.TIPO_CREDITO_CFOP TC ON TC.CODIGO_TIPO_CREDITO = T.CODIGO_CREDITO"
             " WHERE TC.CODIGO_NATUREZA_OPERACAO = :CFOP ORDER BY 1",
             1, p, {"CODIGO_TIPO_CREDITO"});
}

// Finds the button paired with the field that has the key and calls its click handler. Because it
// goes through the button, a disabled button or one without a handler makes F3 do nothing there as
// well.
void TF_Nota_Entrada_Detalhe_Item_Novo::CodigoKeyDown(Component* Sender, Word& Key, ShiftState) {
    if (Key != kF3)
        return;
    const std::pair<Component*, SpeedButton*> botoes[] = {
        {&DBEdit1, &b_fornecedor},      {&DBEdit18, &b_cfop},
        {&DBEdit20, &b_STributaria},    {&DBEdit38, &SpeedButton11},
        {&DBEdit49, &b_base_credito},   {&DBEdit50, &b_tipo_credito},
        {&DBEdit51, &b_sit_pis_cofins}, {&DBEditCSTOBS, &b_cst_obsicms},
        {&DBEdit11, &b_almoxarifado}};
    for (const auto& [campo, botao] : botoes)
        if (campo == Sender && botao->Enabled() && botao->OnClick)
            botao->OnClick(botao);
}

// Connects buttons and fields at run time. A new code field needs its button's OnClick here, a
// place in the key-down list below and a pair in CodigoKeyDown; without the pair F3 finds no
// button for it.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaPesquisas() {
    b_fornecedor.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick);
    b_cfop.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_cfopClick);
    b_STributaria.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_STributariaClick);
    SpeedButton11.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton11Click);
    b_sit_pis_cofins.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_sit_pis_cofinsClick);
    b_base_credito.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_base_creditoClick);
    b_tipo_credito.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_tipo_creditoClick);
    b_cst_obsicms.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_cst_obsicmsClick);
    b_almoxarifado.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick);
    DBEdit11.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit);
    for (DBEdit* e : {&DBEdit1, &DBEdit18, &DBEdit20, &DBEdit38, &DBEdit49, &DBEdit50, &DBEdit51,
                      &DBEditCSTOBS, &DBEdit11})
        e->OnKeyDown = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::CodigoKeyDown);
}
