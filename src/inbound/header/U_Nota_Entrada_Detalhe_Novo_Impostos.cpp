// The inbound-invoice header: the taxes tab. The fiscal tax lines (ICMS,
// IPI, PIS, COFINS, ISS) the database generates from the items, with the
// exempt or other lines typed by hand, and the invoice's other taxes
// (withholdings), each checked against the tax-type register.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::SqlLines;

namespace {

// Runs two grids over the one table TRIBUTACAO_ENTRADA: the fiscal lines in Q_Grid_Tributacao and
// the other taxes in Q_Outra_Tributacao. Both share this column list, which needs the aliases T
// for the table and NO for the operation nature. ConfiguraImpostos wires queries, events and
// buttons; atualizaTributacao binds and opens both lists for the current invoice. The add buttons
// save the header before their dialog inserts a row, and the BeforePost events complete or refuse
// what was typed. Edit1 holds the operation code that new lines take.
const char* const kColunasTributacao =
    "T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.SEQUENCIAL_NOTA_ENTRADA, T.CODIGO_TIPO_IMPOSTO,"
    " T.CODIGO_TIPO_TRIBUTACAO, T.CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA,"
    " T.IMPOSTO_CREDITADO, T.OBSERVACOES, T.REDUCAO_BASE_ICMS, T.IMPOSTO_CALCULADO,"
    " T.ID_TRIBUTACAO_BASE, T.ALIQUOTA_ICMS_CORRESP, T.ORIGEM, T.DESTACADO,"
    " T.ID_TIPO_RETENCAO_IRRF, T.LIBERADO_IMPOSTO_CREDITADO,"
    " NO.NOME DESCRICAO_NATUREZA_OPERACAO,"
    " DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4,"
    " 'Diferença', 5, 'Substituição Tributária') TRIBUTACAO";

// Two values are bound twice: the tax code fills both CODIGO_TIPO_IMPOSTO and TIPO_IMPOSTO, and
// the credited amount fills both IMPOSTO_CREDITADO and VALOR_IMPOSTO. A line typed with 18.00 is
// therefore stored with 18.00 in both amount columns, and the update statement must keep the same
// pairs.
void Insercao(db::UpdateSQL& u) {
    u.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.TRIBUTACAO_ENTRADA ("
        "SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
        "TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
        " IMPOSTO_CREDITADO, VALOR_IMPOSTO, OBSERVACOES, REDUCAO_BASE_ICMS, ID_TRIBUTACAO_BASE,"
        " ALIQUOTA_ICMS_CORRESP, ORIGEM) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA,"
        " :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO,"
        " :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_TRIBUTACAO, :CODIGO_NATUREZA_OPERACAO,"
        " :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_CREDITADO, :IMPOSTO_CREDITADO, :OBSERVACOES,"
        " :REDUCAO_BASE_ICMS, :ID_TRIBUTACAO_BASE, :ALIQUOTA_ICMS_CORRESP, :ORIGEM)");
}

}  // namespace

// Builds the fiscal list first and the other taxes second, and that order matters because the
// second delete statement is copied from the first. In the fiscal query the parameter frete
// decides about tax type 11: with 0 the type is listed here, with 1 it is left out. Rows are
// sorted by the label, not the code, so COFINS comes before ICMS.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraImpostos() {
    // ---- the fiscal tax lines
    Q_Grid_Tributacao.SQL().SetText(
        std::string("SELECT /*PRG #1754*/ X.* FROM (SELECT ") + kColunasTributacao +
        ", CASE T.CODIGO_TIPO_IMPOSTO WHEN 1 THEN CASE WHEN CV.CODIGO_PAIS_EMPRESA = 5860"
        " THEN 'IVA' ELSE 'ICMS' END WHEN 2 THEN 'IPI' WHEN 3 THEN 'PIS' WHEN 4 THEN 'COFINS'"
        " WHEN 11 THEN 'ISS' END TIPO_IMPOSTO"
        " FROM VELTA_MAT.TRIBUTACAO_ENTRADA T"
        " LEFT JOIN VELTA_MAT.NATUREZA_OPERACAO NO"
        "   ON NO.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO"
        " CROSS JOIN VELTA.CONFIG_VELTA CV"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
        "   AND ((:frete = 0 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4, 11))"
        "        OR (:frete = 1 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4)))"
        "   AND T.CODIGO_TIPO_TRIBUTACAO BETWEEN 1 AND 5) X ORDER BY X.TIPO_IMPOSTO");
    Q_Grid_Tributacao.SetCachedUpdates(true);
    Insercao(UpdateSQL1);
    // The fetched TIPO_IMPOSTO is a label such as 'ICMS', while the table column of that name
    // takes the numeric code. That is why it is set from :CODIGO_TIPO_IMPOSTO and not from a
    // parameter of its own name.
    UpdateSQL1.ModifySQL().SetText(
        "UPDATE VELTA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = "
        ":SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO,"
        " CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, BASE_CALCULO = :BASE_CALCULO,"
        " ALIQUOTA = :ALIQUOTA, IMPOSTO_CREDITADO = :IMPOSTO_CREDITADO,"
        " VALOR_IMPOSTO = :IMPOSTO_CREDITADO, OBSERVACOES = :OBSERVACOES,"
        " REDUCAO_BASE_ICMS = :REDUCAO_BASE_ICMS, ID_TRIBUTACAO_BASE = :ID_TRIBUTACAO_BASE,"
        " ALIQUOTA_ICMS_CORRESP = :ALIQUOTA_ICMS_CORRESP, IMPOSTO_CALCULADO = :IMPOSTO_CALCULADO"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    UpdateSQL1.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA ="
        " :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    Q_Grid_Tributacao.SetUpdateObject(&UpdateSQL1);
    const auto formatos = [](db::Dataset& d) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
            d.FieldByName(c).SetDisplayFormat("#,###,###,##0.00");
        for (const char* c : {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"})
            d.FieldByName(c).SetDisplayFormat("#,###,###,##0.0000");
    };
    Q_Grid_Tributacao.AfterOpen = formatos;
    // A new line starts with its key, its invoice and zeros in the numeric columns, so the dialog
    // has no nulls to calculate with. The origin "M" tells it apart from lines with origin "A",
    // which the delete button's rule below treats differently.
    Q_Grid_Tributacao.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")
            .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_TRIBUTACAO_ENTRADA"));
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        for (const char* c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS",
                              "IMPOSTO_CALCULADO"})
            d.FieldByName(c).SetAsFloat(0);
        d.FieldByName("ORIGEM").SetAsString("M");
    };
    Q_Grid_Tributacao.BeforePost = [this](db::Dataset& d) {
        // The code comes from Edit1 and not from the row, on edits as well as inserts, so Edit1
        // must show the line's own code when it is posted. Text that isn't a number is stored as
        // 0. The caption written next has to belong to the same code.
        const double cfop = rtl::StrToFloatDef(rtl::Trim(Edit1.Text()), 0);
        d.FieldByName("CODIGO_NATUREZA_OPERACAO").SetAsFloat(cfop);
        d.FieldByName("DESCRICAO_NATUREZA_OPERACAO").SetAsString(lblNomeNatureza.Caption());
        static const char* const kTipos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
        const int tipo = static_cast<int>(Numero(d.FieldByName("CODIGO_TIPO_TRIBUTACAO").Value()));
        // The codes start at 1 and the array at 0, so code 2 takes kTipos[1], "Isentas". Code 5 is
        // not in the array; its label stays as the query delivered it.
        if (tipo >= 1 && tipo <= 4)
            d.FieldByName("TRIBUTACAO").SetAsString(kTipos[tipo - 1]);
        // The registered remark is a default for new lines alone. A text the user typed is kept,
        // and an existing line whose remark was cleared is not filled again.
        if (d.FieldByName("OBSERVACOES").IsNull() && d.State() == db::DatasetState::Insert)
            d.FieldByName("OBSERVACOES")
                .SetAsString(rtl::VarToStr(Observacao_Imposto(
                    cfop, Numero(d.FieldByName("CODIGO_TIPO_IMPOSTO").Value()), tipo,
                    Numero(Nota().FieldByName("CODIGO_EMPRESA").Value()))));
    };
    ds_grid_tributacao.OnDataChange = [this](db::DataSource&, db::Field*) {
        const bool linhas = Q_Grid_Tributacao.Active() && !Q_Grid_Tributacao.IsEmpty();
        // With the items tab shown, a line can be deleted unless its origin is "A", and an empty
        // list disables the button. Without that tab the delete button stays enabled even with no
        // lines, and its click handler answers with a warning. The linhas test must come first,
        // since the field is read from the current row.
        if (TabSheetItens.TabVisible()) {
            b_exclui_tributacao.SetEnabled(
                linhas && Q_Grid_Tributacao.FieldByName("ORIGEM").AsString() != "A");
        } else {
            b_exclui_tributacao.SetEnabled(true);
            if (!linhas)
                b_adiciona_tributacao.SetEnabled(true);
        }
    };
    GrIcmsIpi.SetParent(&TabSheetImpostos);
    GrIcmsIpi.SetAlign(Align::alClient);
    GrIcmsIpi.SetCaption(" ICMS/IPI/PIS/COFINS/ISS ");
    Panel13.SetParent(&GrIcmsIpi);
    Panel13.SetAlign(Align::alTop);
    Panel13.SetHeight(33);
    b_adiciona_tributacao.SetParent(&Panel13);
    b_adiciona_tributacao.SetBounds(4, 4, 124, 25);
    b_adiciona_tributacao.SetCaption("Adiciona");
    b_adiciona_tributacao.SetHint("Adiciona registro");
    b_adiciona_tributacao.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick);
    b_exclui_tributacao.SetParent(&Panel13);
    b_exclui_tributacao.SetBounds(132, 4, 124, 25);
    b_exclui_tributacao.SetCaption("Exclui");
    b_exclui_tributacao.SetHint("Exclui registro");
    b_exclui_tributacao.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick);
    grd_Tributacao.SetParent(&GrIcmsIpi);
    grd_Tributacao.SetAlign(Align::alClient);
    grd_Tributacao.SetDataSource(&ds_grid_tributacao);
    // Cells can't be typed in; lines change through the dialog, whose posts run the events above.
    grd_Tributacao.SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"TIPO_IMPOSTO", "Tipo Imposto", 80},
          Coluna{"CODIGO_NATUREZA_OPERACAO", "Natureza", 60},
          Coluna{"DESCRICAO_NATUREZA_OPERACAO", "Descrição", 200}, Coluna{"TRIBUTACAO", "Tipo", 90},
          Coluna{"BASE_CALCULO", "Base Cálculo", 90}, Coluna{"ALIQUOTA", "Alíquota", 70},
          Coluna{"IMPOSTO_CREDITADO", "Valor Imposto", 90},
          Coluna{"OBSERVACOES", "Observações", 200}})
        grd_Tributacao.AddColumn(c.campo, c.titulo, c.largura);
    // Clicking a line brings its operation code into Edit1, from which BeforePost takes the code.
    grd_Tributacao.OnCellClick = [this](DBGridColumn&) { view_TributacaoCellClick(); };

    // ---- the other taxes: typed lines, stored with the origin "M" so that
    // the regeneration of the generated lines, which follows each save,
    // keeps them.
    Q_Outra_Tributacao.SQL().SetText(
        std::string("SELECT /*PRG #1754*/ ") + kColunasTributacao +
        ", I.DESCRICAO NOME_IMPOSTO, I.RETENCAO_FONTE, I.BASE_CALCULO_CUMULATIVA,"
        " I.TIPO_ALIQUOTA_IMP_RETENCAO, R.CODIGO_RETENCAO, R.DESCRICAO DESCRICAO_CODIGO_RETENCAO"
        " FROM VELTA_MAT.TRIBUTACAO_ENTRADA T"
        " JOIN VELTA_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
        " LEFT JOIN VELTA_MAT.NATUREZA_OPERACAO NO"
        "   ON NO.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO"
        " LEFT JOIN VELTA_FIS.TIPO_RETENCAO_IRRF R ON R.ID_TIPO_RETENCAO_IRRF = "
        "T.ID_TIPO_RETENCAO_IRRF"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND T.CODIGO_TIPO_TRIBUTACAO "
        "= 1"
        "   AND (NVL(:codigo_pais, 0) <> 55 OR T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)"
        "        OR (:frete = 1 AND T.CODIGO_TIPO_IMPOSTO = 11))"
        " ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA");
    // This list takes lines with taxation type 1 whose tax type is registered, as the inner join
    // drops the rest. For country 55 it leaves out types 1, 2, 3, 4 and 11, which the fiscal grid
    // shows, but takes type 11 back when frete is 1. A type 11 line of a freight invoice thus
    // appears here and not above. For another or an unknown country no type is left out.
    Q_Outra_Tributacao.SetCachedUpdates(true);
    // Taxation type 1 and origin 'M' are literals, so the row's own values for them are ignored
    // and a stored line always meets this list's filter on type 1. Missing base, rate or amount is
    // stored as 0.
    Upd_Outra_Tributacao.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.TRIBUTACAO_ENTRADA ("
        "SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
        "TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, VALOR_IMPOSTO,"
        " CODIGO_NATUREZA_OPERACAO, DESTACADO, ID_TIPO_RETENCAO_IRRF, LIBERADO_IMPOSTO_CREDITADO,"
        " ORIGEM)"
        " VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA,"
        " :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_IMPOSTO, 1,"
        " NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0), NVL(:IMPOSTO_CREDITADO, 0),"
        " NVL(:IMPOSTO_CREDITADO, 0), :CODIGO_NATUREZA_OPERACAO, :DESTACADO, "
        ":ID_TIPO_RETENCAO_IRRF,"
        " :LIBERADO_IMPOSTO_CREDITADO, 'M')");
    // Taxation type, operation code and origin are not updated: an edited line keeps those it was
    // inserted with.
    Upd_Outra_Tributacao.ModifySQL().SetText(
        "UPDATE VELTA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = "
        ":SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,"
        " BASE_CALCULO = NVL(:BASE_CALCULO, 0), ALIQUOTA = NVL(:ALIQUOTA, 0),"
        " IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0), VALOR_IMPOSTO = NVL(:IMPOSTO_CREDITADO, "
        "0),"
        " DESTACADO = :DESTACADO, ID_TIPO_RETENCAO_IRRF = :ID_TIPO_RETENCAO_IRRF,"
        " LIBERADO_IMPOSTO_CREDITADO = :LIBERADO_IMPOSTO_CREDITADO"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    // Both lists delete from the same table by the same key. The text is copied once, here, so
    // UpdateSQL1 must already hold its statement, and a later change to it would not reach this
    // one.
    Upd_Outra_Tributacao.DeleteSQL().SetText(UpdateSQL1.DeleteSQL().Text());
    Q_Outra_Tributacao.SetUpdateObject(&Upd_Outra_Tributacao);
    Q_Outra_Tributacao.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
            d.FieldByName(c).SetDisplayFormat("##,###,##0.00");
        d.FieldByName("ALIQUOTA").SetDisplayFormat("##,###,##0.0000");
    };
    // With Edit1 blank the operation code stays null, unlike the fiscal lines, where blank text
    // becomes 0. DESTACADO starts at 1 and is set to 0 by the post check when the tax type is
    // withheld at source.
    Q_Outra_Tributacao.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")
            .SetValue(ValorNota("SELECT /*PRG #1754*/ VELTA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL"
                                " SEQUENCIAL FROM DUAL ",
                                {}));
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        if (!rtl::Trim(Edit1.Text()).empty())
            d.FieldByName("CODIGO_NATUREZA_OPERACAO")
                .SetAsFloat(rtl::StrToFloatDef(rtl::Trim(Edit1.Text()), 0));
        d.FieldByName("DESTACADO").SetAsInteger(1);
        d.FieldByName("LIBERADO_IMPOSTO_CREDITADO").SetAsInteger(0);
    };
    Q_Outra_Tributacao.BeforePost = [this](db::Dataset& d) { Q_Outra_TributacaoBeforePost(d); };
    Q_Outra_Tributacao.AfterPost = [this](db::Dataset&) {
        const rtl::Variant inicio = ValorConfiguracao("Data_Sistema_Custo_NE");
        const db::Field& entrada = Nota().FieldByName("DATA_ENTRADA");
        // The date field is locked when the configured start lies after the invoice's entry date.
        // With a start of 1 February, an entry of 15 January locks it and one of 1 February does
        // not. If either date is missing the field stays enabled.
        DBDateEdit1.SetEnabled(!(!inicio.IsNullOrEmpty() && !entrada.IsNull() &&
                                 inicio.AsDateTime() > entrada.AsDateTime()));
        ExecutaBlocoNota(
            "BEGIN velta_mat.pkg_tributacao_entrada.gera_tributacao_item(:SEQUENCIAL_NOTA_ENTRADA);"
            " END;");
    };
    Q_Outra_Tributacao.AfterScroll = [this](db::Dataset& d) {
        const bool gerada = !d.IsEmpty() && d.FieldByName("ORIGEM").AsString() == "A";
        // The event can run while no main table is set, so Situacao is called only when there is
        // one. The empty text then counts as neither "C" nor "F".
        const std::string s = MainTable != nullptr ? Situacao() : std::string();
        // Generated lines, origin "A", can be neither changed nor deleted. The situations "C" and
        // "F" block deletion as well, but leave the modify button enabled.
        b_modifica_tributacao.SetEnabled(!d.IsEmpty() && !gerada);
        b_del_tributacao.SetEnabled(!d.IsEmpty() && !gerada && s != "C" && s != "F");
    };
    GrOutrosImpostos.SetParent(&TabSheetImpostos);
    GrOutrosImpostos.SetAlign(Align::alBottom);
    GrOutrosImpostos.SetHeight(180);
    GrOutrosImpostos.SetCaption(" Outros Impostos ");
    PanelOutrosImpostos.SetParent(&GrOutrosImpostos);
    PanelOutrosImpostos.SetAlign(Align::alTop);
    PanelOutrosImpostos.SetHeight(33);
    // One row for each button, with its handler as a member pointer, so that a single loop sets up
    // all three. The left edges step by 128, the width of 124 plus a gap of 4: 4, 132, 260.
    struct Botao {
        Button* botao;
        const char* legenda;
        const char* dica;
        int esquerda;
        void (TF_Nota_Entrada_Detalhe_Novo::*acao)(Component*);
    };
    for (const Botao& b : {Botao{&b_add_tributacao, "Adiciona", "Adiciona registro ", 4,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_add_tributacaoClick},
                           Botao{&b_modifica_tributacao, "Modifica", "Modifica registro ", 132,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_modifica_tributacaoClick},
                           Botao{&b_del_tributacao, "Exclui", "Exclui registro ", 260,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_del_tributacaoClick}}) {
        b.botao->SetParent(&PanelOutrosImpostos);
        b.botao->SetBounds(b.esquerda, 4, 124, 25);
        b.botao->SetCaption(b.legenda);
        b.botao->SetHint(b.dica);
        b.botao->OnClick = Bind(this, b.acao);
    }
    grd_OutrosImpostos.SetParent(&GrOutrosImpostos);
    grd_OutrosImpostos.SetAlign(Align::alClient);
    grd_OutrosImpostos.SetDataSource(&DS_Outra_Tributacao);
    grd_OutrosImpostos.SetReadOnly(true);
    grd_OutrosImpostos.AddColumn("NOME_IMPOSTO", "Imposto", 200);
    grd_OutrosImpostos.AddColumn("BASE_CALCULO", "Base Cálculo", 100);
    grd_OutrosImpostos.AddColumn("ALIQUOTA", "Alíquota", 80);
    grd_OutrosImpostos.AddColumn("IMPOSTO_CREDITADO", "Valor", 100);
    // A double click obeys the modify button's state, so a generated line doesn't open for editing
    // this way either.
    grd_OutrosImpostos.OnDblClick = [this](Component*) {
        if (b_modifica_tributacao.Enabled())
            b_modifica_tributacaoClick(&b_modifica_tributacao);
    };
}

// Looks up the registered remark for an operation, tax and taxation type. A register row without a
// company applies to all companies. When nothing is found the result is an empty string and not
// null, so the caller can store it as text directly.
rtl::Variant TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(double CFOP, double Tipo_Imposto,
                                                              double Tipo_Tributacao,
                                                              double Codigo_empresa) {
    const rtl::Variant v = ValorNota(
        "SELECT /*PRG #1754*/ OBSERVACAO FROM VELTA_MAT.OBSERVACAO_IMPOSTO"
        " WHERE SEQUENCIAL_NATUREZA_OPERACAO = :CFOP AND CODIGO_TIPO_IMPOSTO = :TIPO_IMPOSTO"
        "   AND CODIGO_TIPO_TRIBUTACAO = :TIPO_TRIBUTACAO"
        "   AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :CODIGO_EMPRESA)",
        {{"CFOP", rtl::Variant(CFOP)},
         {"TIPO_IMPOSTO", rtl::Variant(Tipo_Imposto)},
         {"TIPO_TRIBUTACAO", rtl::Variant(Tipo_Tributacao)},
         {"CODIGO_EMPRESA", rtl::Variant(Codigo_empresa)}});
    return v.IsNull() ? rtl::Variant(std::string()) : v;
}

// Returns the retention only if its code exists and the register permits it for this tax type. An
// empty result covers both failures, so the caller can't tell an unknown code from a forbidden
// one.
std::optional<framework::Row> TF_Nota_Entrada_Detalhe_Novo::RetencaoPermitida(
    const rtl::Variant& tipo, const rtl::Variant& codigo) {
    return LinhaNota(
        "SELECT /*PRG #1754*/ R.ID_TIPO_RETENCAO_IRRF, R.DESCRICAO FROM "
        "VELTA_FIS.TIPO_RETENCAO_IRRF R"
        " JOIN VELTA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P ON P.ID_TIPO_RETENCAO_IRRF = "
        "R.ID_TIPO_RETENCAO_IRRF"
        " WHERE P.CODIGO_TIPO_IMPOSTO = :TIPO AND R.CODIGO_RETENCAO = :CODIGO",
        {{"TIPO", tipo}, {"CODIGO", codigo}});
}

void TF_Nota_Entrada_Detalhe_Novo::atualizaTributacao(Component*) {
    // With Edit1 blank both lists are left as they are, neither closed nor refreshed.
    if (rtl::Trim(Edit1.Text()).empty())
        return;
    db::Dataset& nota = Nota();
    // The same freight flag goes to both queries. They split tax type 11 between them by it, so
    // different values could show such a line twice or not at all.
    const rtl::Variant frete(Numero(nota.FieldByName("EH_FRETE").Value()));
    Q_Grid_Tributacao.Close();
    Q_Grid_Tributacao.ParamByName("sequencial_nota_entrada")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_Grid_Tributacao.ParamByName("frete").SetValue(frete);
    Q_Grid_Tributacao.Open();
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.ParamByName("sequencial_nota_entrada")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The country is found through the invoice's company. Q_Outra_TributacaoBeforePost reads it
    // back from this parameter, so the list must have been opened here before a line is posted.
    Q_Outra_Tributacao.ParamByName("codigo_pais")
        .SetValue(RetornaValorCampo("velta_fis.pais, velta_fis.empresa", "pais.codigo_pais",
                                    "empresa.codigo_empresa", "pais.id_pais = empresa.id_pais",
                                    nota.FieldByName("CODIGO_EMPRESA").Value()));
    Q_Outra_Tributacao.ParamByName("frete").SetValue(frete);
    Q_Outra_Tributacao.Open();
    // The text is read before the first line's code may replace it below, so the generate button
    // follows what was in Edit1 on entry. A text of "0" disables it.
    const std::string texto = rtl::Trim(Edit1.Text());
    b_gera_tributacao.SetEnabled(texto != "0" && !texto.empty());
    // Existing lines win over the typed text: the first line's code goes into Edit1. Setting the
    // text by code is not the same as leaving the field, so its exit handler is called by hand.
    if (!Q_Grid_Tributacao.IsEmpty()) {
        Edit1.SetText(Q_Grid_Tributacao.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString());
        Edit1Exit(&Edit1);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::view_TributacaoCellClick() {
    if (!Q_Grid_Tributacao.Active() || Q_Grid_Tributacao.IsEmpty())
        return;
    const db::Field& cfop = Q_Grid_Tributacao.FieldByName("CODIGO_NATUREZA_OPERACAO");
    // The codes are compared as numbers, so blanks around the text don't matter and a click on a
    // line with the same code skips the name lookup.
    if (cfop.IsNull() || cfop.AsFloat() == rtl::StrToFloatDef(rtl::Trim(Edit1.Text()), 0))
        return;
    // Code and name change together, because the post event copies both into the line.
    Edit1.SetText(cfop.AsString());
    lblNomeNatureza.SetCaption(rtl::VarToStr(RetornaValorCampo(
        "VELTA_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", "", cfop.Value())));
}

void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick(Component*) {
    if (!b_adiciona_tributacao.Enabled())
        return;
    // The post event would store a blank code as 0, so the click stops here, before the header is
    // saved.
    if (rtl::Trim(Edit1.Text()).empty()) {
        MessageBox("Informe a Natureza de Operação!", ".:: Erro ::.", MB_OK | MB_ICONERROR);
        if (Edit1.CanFocus())
            Edit1.SetFocus();
        return;
    }
    // The header is put in edit state, saved, and returned to edit, so the line is added to a
    // saved invoice and the user can go on editing.
    if (!Editando())
        Nota().Edit();
    Grava();
    Nota().Edit();
    // The dialog inserts into this query, so it has to be open; an open one is not read again at
    // this point.
    if (!Q_Grid_Tributacao.Active())
        atualizaTributacao(nullptr);
    if (F_Tributacao == nullptr) {
        F_Tributacao = Create<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(this);
        F_Tributacao->cabecalho = this;
    }
    // The dialog is kept between uses, so these two controls are set on each click instead of once
    // at creation.
    F_Tributacao->rtipoimposto.SetEnabled(true);
    F_Tributacao->PnlTributacao.SetVisible(true);
    F_Tributacao->NovoRegistro(Q_Grid_Tributacao);
    // Reading the lists again brings the labels and the operation name from the database and sets
    // Edit1 to the first line's code.
    atualizaTributacao(nullptr);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick(Component*) {
    if (!b_exclui_tributacao.Enabled())
        return;
    // Reached when the items tab is hidden, where the button stays enabled on an empty list.
    if (!Q_Grid_Tributacao.Active() || Q_Grid_Tributacao.IsEmpty()) {
        MessageBox("Não existe Tributação gerada para ser removida!", ".:: Advertência ::.",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    // Deleting may be the first use of the dialog, so it is created here under the same test as
    // when adding.
    if (F_Tributacao == nullptr) {
        F_Tributacao = Create<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(this);
        F_Tributacao->cabecalho = this;
    }
    F_Tributacao->ExcluiRegistro(Q_Grid_Tributacao);
    atualizaTributacao(nullptr);
}

// F_OutraTributacao stays null until the first call. The post check tests it for null and then
// works without the dialog's controls.
TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&
TF_Nota_Entrada_Detalhe_Novo::DialogoOutraTributacao() {
    if (F_OutraTributacao == nullptr) {
        F_OutraTributacao = Create<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(this);
        F_OutraTributacao->cabecalho = this;
    }
    return *F_OutraTributacao;
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_tributacaoClick(Component*) {
    if (!b_add_tributacao.Enabled())
        return;
    if (!Editando())
        Nota().Edit();
    Grava();
    Nota().Edit();
    // Opening through atualizaTributacao also binds the country that the post check needs.
    if (!Q_Outra_Tributacao.Active())
        atualizaTributacao(nullptr);
    DialogoOutraTributacao().NovoRegistro(Q_Outra_Tributacao);
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_tributacaoClick(Component*) {
    // The double click on the grid calls this handler too, so all conditions are tested here
    // again.
    if (!b_modifica_tributacao.Enabled() || !Q_Outra_Tributacao.Active() ||
        Q_Outra_Tributacao.IsEmpty())
        return;
    importacaoXMLEmAndamento = false;
    DialogoOutraTributacao().AlteraRegistro(Q_Outra_Tributacao);
}

void TF_Nota_Entrada_Detalhe_Novo::b_del_tributacaoClick(Component*) {
    if (!b_del_tributacao.Enabled() || !Q_Outra_Tributacao.Active() || Q_Outra_Tributacao.IsEmpty())
        return;
    DialogoOutraTributacao().ExcluiRegistro(Q_Outra_Tributacao);
}

// Runs five checks in a fixed order before a line of the other taxes is posted, and completes
// DESTACADO and the retention id on the way. Each refusal leaves by exception, so later steps may
// rely on the tax type having been found, and the row is not posted.
void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoBeforePost(db::Dataset& d) {
    db::Dataset& nota = Nota();
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* dialogo = F_OutraTributacao;
    // Shows the message, moves the focus to the field if one is given and can take it, then
    // aborts. It doesn't return to its caller, so the code after a refusal needs no else branch.
    const auto recusa = [&](const std::string& texto, int icone, WinControl* foco) {
        MessageBox(texto, icone == MB_ICONERROR ? ".:: Erro ::." : ".:: Advertência ::.",
                   MB_OK | icone);
        if (foco != nullptr && foco->CanFocus())
            foco->SetFocus();
        rtl::Abort();
    };
    // 1.
    const rtl::Variant pais = Q_Outra_Tributacao.ParamByName("codigo_pais").value;
    const bool frete = Numero(nota.FieldByName("EH_FRETE").Value()) != 0;
    // A tax type passes if it is registered for the country, marked for entry, and open to the
    // invoice's category. A null PERMITIR_TODAS_CATEGORIAS counts as open to all; otherwise the
    // category must be listed for the type.
    std::string sql =
        "SELECT /*PRG #1754*/ I.RETENCAO_FONTE, NVL(I.BASE_CALCULO_CUMULATIVA, 0)"
        " BASE_CALCULO_CUMULATIVA FROM VELTA_FIS.PAIS P"
        " JOIN VELTA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = P.ID_PAIS"
        " JOIN VELTA_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO"
        " WHERE I.ENTRADA = 1 AND P.CODIGO_PAIS = :PAIS AND I.CODIGO_TIPO_IMPOSTO = :TIPO"
        "   AND (NVL(I.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM"
        " VELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.CODIGO_TIPO_IMPOSTO ="
        " I.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA))";
    // For country 55 the types kept in the fiscal grid are refused here, and type 8 with them.
    // Type 11 is accepted on a freight invoice alone, which matches the filter of the list. The
    // added text starts with a space and AND because it continues the WHERE clause.
    if (Numero(pais) == 55)
        sql += frete ? " AND I.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8)"
                     : " AND I.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8, 11)";
    const auto tipo =
        LinhaNota(sql, {{"PAIS", pais},
                        {"TIPO", d.FieldByName("CODIGO_TIPO_IMPOSTO").Value()},
                        {"CATEGORIA", nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    // The dialog may not exist yet when a line is posted; then the message appears without a field
    // to focus.
    if (!tipo)
        recusa("Tipo imposto inválido !", MB_ICONERROR,
               dialogo != nullptr ? &dialogo->DBEdit4 : nullptr);
    // 2.
    if (Numero(tipo->Field("RETENCAO_FONTE")) == 1)
        d.FieldByName("DESTACADO").SetAsInteger(0);
    // 3.
    if (dialogo != nullptr && dialogo->PanelCodigoRetencao.Visible() &&
        d.FieldByName("CODIGO_RETENCAO").IsNull())
        recusa("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.",
               MB_ICONWARNING, nullptr);
    // 4.
    if (d.FieldByName("CODIGO_RETENCAO").IsNull()) {
        // Without a code the id is cleared, so a line whose code was removed doesn't keep the
        // earlier retention.
        d.FieldByName("ID_TIPO_RETENCAO_IRRF").Clear();
    } else {
        // The user gives the code, but the line stores the id, so the pair is looked up again on
        // each post. This also catches a tax type changed after the code was chosen.
        const auto codigo = RetencaoPermitida(d.FieldByName("CODIGO_TIPO_IMPOSTO").Value(),
                                              d.FieldByName("CODIGO_RETENCAO").Value());
        if (!codigo)
            recusa(
                "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o "
                "cadastro de Tipo Imposto!",
                MB_ICONWARNING, nullptr);
        d.FieldByName("ID_TIPO_RETENCAO_IRRF").SetValue(codigo->Field("ID_TIPO_RETENCAO_IRRF"));
    }
    // 5. Both to the cent: a base equal to the total passes.
    if (Numero(tipo->Field("BASE_CALCULO_CUMULATIVA")) == 0) {
        // Rounding comes before the comparison, so a base of 100.004 against a total of 100.00
        // passes, while 100.01 is refused. Tax types marked as cumulative skip the check and may
        // have a base above the invoice total.
        const rtl::Currency base =
            rtl::CurrencyOf(d.FieldByName("BASE_CALCULO").Value()).RoundedTo(2);
        const rtl::Currency total =
            rtl::CurrencyOf(nota.FieldByName("VALOR_TOTAL").Value()).RoundedTo(2);
        if (base > total)
            recusa("ATENÇÃO: a base de cálculo informada (" +
                       rtl::FormatFloat("#.00########", base.ToDouble()) +
                       ") está maior que o total da nota (" +
                       rtl::FormatFloat("#.00########", total.ToDouble()) + ")",
                   MB_ICONWARNING, dialogo != nullptr ? &dialogo->DBEdit1 : nullptr);
    }
}
