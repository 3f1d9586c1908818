/*
 * Edits an item's process lines through a cached dataset whose events check each line and store it
 * at once. FormShow binds the item, company and kind and opens the query, which needs all three.
 * Adding a line runs from Append, through the AfterInsert defaults and the suspension search, to
 * the value typed in the grid. Post then passes the BeforePost check before AfterPost writes the
 * line and refreshes the total. Leaving the form posts or drops a line still being edited, so
 * nothing waits in the cache after a normal exit.
 */
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/items/RetencaoPrevidenciaItem.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(
    Component* AOwner, double pSequencialItemEntrada, const std::string& pTipo,
    double pCodigoEmpresa)
    : TF_Single_Form5(AOwner, "F_Nota_Entrada_Detalhe_Item_Processos"),
      FSequencialItemEntrada(pSequencialItemEntrada),
      FCodigoEmpresa(pCodigoEmpresa),
      FTipo(pTipo) {
    SetCaption("Valores não retidos por Processos Administrativos/Judiciais");
    SetWidth(760);
    SetHeight(360);
    qryItemProcesso.SetDatabaseName("Data_Base");
    // kSqlProcessosItem must supply the FROM and joins behind the aliases L, R, TP, A and I, and
    // the three parameters that FormShow binds. A change to either text has to keep the other in
    // step.
    qryItemProcesso.SQL().SetText(std::string("SELECT /*PRG #1757*/ L.ID_ITEM_ENTRADA_PROCESSO,"
                                              " L.SEQUENCIAL_ITEM_ENTRADA, L.TIPO,"
                                              " L.ID_REINF_PROCESSO_SUSPENSAO, L.VALOR,"
                                              " R.NUMERO_PROCESSO, TP.DESCRICAO"
                                              " DESCRICAO_TIPO_PROCESSO, A.CODIGO_SUSPENSAO,"
                                              " I.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO,"
                                              " A.DATA_DECISAO") +
                                  kSqlProcessosItem + " ORDER BY L.ID_ITEM_ENTRADA_PROCESSO");
    // Only the five columns of L are written here; the joined ones serve the grid alone. The
    // parameter names are the dataset's field names, so a column renamed in the select must be
    // renamed here too.
    updItemProcesso.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO,"
        " SEQUENCIAL_ITEM_ENTRADA, TIPO, ID_REINF_PROCESSO_SUSPENSAO, VALOR)"
        " VALUES (:ID_ITEM_ENTRADA_PROCESSO, :SEQUENCIAL_ITEM_ENTRADA, :TIPO,"
        " :ID_REINF_PROCESSO_SUSPENSAO, :VALOR)");
    updItemProcesso.ModifySQL().SetText(
        "UPDATE VELTA_MAT.ITEM_ENTRADA_PROCESSO SET VALOR = :VALOR,"
        " ID_REINF_PROCESSO_SUSPENSAO = :ID_REINF_PROCESSO_SUSPENSAO, TIPO = :TIPO,"
        " SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"
        " WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO");
    updItemProcesso.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.ITEM_ENTRADA_PROCESSO"
        " WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO");
    // A posted line stays in the client's cache until ApplyUpdates runs in
    // qryItemProcessoAfterPost. The select is a join, so the update object gives the statements
    // that write the one table behind it.
    qryItemProcesso.SetCachedUpdates(true);
    qryItemProcesso.SetUpdateObject(&updItemProcesso);
    qryItemProcesso.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR").SetDisplayFormat("R$ ,0.00");
    };
    qryItemProcesso.AfterInsert = [this](db::Dataset& d) { qryItemProcessoAfterInsert(d); };
    qryItemProcesso.BeforePost = [this](db::Dataset& d) { qryItemProcessoBeforePost(d); };
    qryItemProcesso.AfterPost = [this](db::Dataset& d) { qryItemProcessoAfterPost(d); };
    // A deletion shares the handler of a post: it too has to be flushed from the cache and taken
    // off the total.
    qryItemProcesso.AfterDelete = [this](db::Dataset& d) { qryItemProcessoAfterPost(d); };

    grdProcessosItemEntrada.SetParent(this);
    grdProcessosItemEntrada.SetBounds(8, 44, 740, 240);
    grdProcessosItemEntrada.SetDataSource(&dsItemProcesso);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool editavel;
    };
    // Five columns are read-only because the suspension search fills them; VALOR is typed. The
    // order counts, since the search's handler selects the value column by its position.
    for (const Coluna& c :
         {Coluna{"NUMERO_PROCESSO", "Processo", 150, false},
          Coluna{"DESCRICAO_TIPO_PROCESSO", "Tipo", 90, false},
          Coluna{"CODIGO_SUSPENSAO", "Código Indicativo", 110, false},
          Coluna{"DESCRICAO_INDICATIVO_SUSPENSAO", "Indicativo de Suspensão", 200, false},
          Coluna{"DATA_DECISAO", "Data Decisão", 80, false},
          Coluna{"VALOR", "Valor Retido", 100, true}}) {
        DBGridColumn& coluna = grdProcessosItemEntrada.AddColumn(c.campo, c.titulo, c.largura);
        coluna.ReadOnly = !c.editavel;
    }
    lblTotalProcessos.SetParent(this);
    lblTotalProcessos.SetBounds(560, 290, 188, 16);
    lblTotalProcessos.SetAlignment(Alignment::taRightJustify);
    b_add_obj_custo_empenho.SetParent(this);
    b_add_obj_custo_empenho.SetBounds(8, 300, 90, 25);
    b_add_obj_custo_empenho.SetCaption("Adiciona");
    b_add_obj_custo_empenho.SetHint("Adiciona um novo registro");
    b_exc_obj_custo_empenho.SetParent(this);
    b_exc_obj_custo_empenho.SetBounds(104, 300, 90, 25);
    b_exc_obj_custo_empenho.SetCaption("Exclui   ");
    b_exc_obj_custo_empenho.SetHint("Exclui o registro corrente");
    b_add_obj_custo_empenho.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick);
    b_exc_obj_custo_empenho.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    qryItemProcesso.Close();
    qryItemProcesso.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(FSequencialItemEntrada);
    qryItemProcesso.ParamByName("CODIGO_EMPRESA").SetAsFloat(FCodigoEmpresa);
    qryItemProcesso.ParamByName("TIPO").SetAsString(FTipo);
    qryItemProcesso.Open();
    MostraTotal();
}

// Sums in Currency rather than double, so cents add up exactly: 0.10 and 0.20 give 0.30. A closed
// query gives the starting total. The walk uses the grid's own dataset and ends on the last line,
// so callers should not count on the current line being kept.
rtl::Currency TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos() {
    rtl::Currency total;
    if (!qryItemProcesso.Active())
        return total;
    for (qryItemProcesso.First(); !qryItemProcesso.Eof(); qryItemProcesso.Next())
        total += rtl::CurrencyOf(qryItemProcesso.FieldByName("VALOR").Value());
    return total;
}

void TF_Nota_Entrada_Detalhe_Item_Processos::MostraTotal() {
    lblTotalProcessos.SetCaption(rtl::FormatCurr("R$ ,0.00", valorTotalDosProcessos().ToDouble()));
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterInsert(db::Dataset& d) {
    // The key is drawn when the line is appended, not when it is posted, so the insert statement
    // already has it. A line cancelled later leaves its number unused.
    d.FieldByName("ID_ITEM_ENTRADA_PROCESSO")
        .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_ITEM_ENTRADA_PROCESSO"));
    // Item and kind are the same values the query filters by, so a new line still belongs to the
    // list when the form is next shown.
    d.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(FSequencialItemEntrada);
    d.FieldByName("TIPO").SetAsString(FTipo);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoBeforePost(db::Dataset& d) {
    const db::Field& valor = d.FieldByName("VALOR");
    // An empty text means the line is accepted. NUMERO_PROCESSO tells whether a process was
    // chosen, because the column is read-only in the grid and only the search fills it.
    const std::string recusa = VerificaLinhaProcesso(rtl::CurrencyOf(valor.Value()),
                                                     !d.FieldByName("NUMERO_PROCESSO").IsNull());
    if (recusa.empty())
        return;
    MessageDlg(recusa, MsgDlgType::mtError, mbOK);
    // Abort raises a silent exception that stops the Post. The line stays in edit with what was
    // typed, and AfterPost does not run, so nothing is stored.
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterPost(db::Dataset&) {
    // ApplyUpdates sends the cached change to the database; CommitUpdates then clears it from the
    // cache, so the next flush does not send it again. The order cannot be swapped.
    qryItemProcesso.ApplyUpdates();
    qryItemProcesso.CommitUpdates();
    MostraTotal();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick(Component*) {
    // The pending line is posted first. If the check refuses it, the exception leaves this method
    // before Append and the user stays on the refused line.
    if (qryItemProcesso.State() == db::DatasetState::Edit ||
        qryItemProcesso.State() == db::DatasetState::Insert)
        qryItemProcesso.Post();
    qryItemProcesso.Append();
    grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(&grdProcessosItemEntrada);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::
    grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(Component*) {
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = App().CreateForm<TF_PesquisaGlobal5>();
    // The inner joins list suspensions rather than processes: a process with two suspensions can
    // appear twice, and one without any does not appear. DECODE has no default, so a type code
    // other than 1 or 2 shows blank.
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #1757*/ S.ID_REINF_PROCESSO_SUSPENSAO \"ID\","
        " P.NUMERO_PROCESSO \"Numero Processo\", I.DESCRICAO \"Indicativo Suspensão\","
        " DECODE(P.CODIGO_TIPO_PROCESSO, 1, 'Administrativo', 2, 'Judicial') \"Tipo Processo\","
        " P.INICIO_VALIDADE \"Inicio Validade\", P.FIM_VALIDADE \"Fim Validade\""
        "  FROM VELTA_FIS.REINF_PROCESSO P"
        "  JOIN VELTA_FIS.REINF_PROCESSO_SUSPENSAO S ON S.ID_REINF_PROCESSO = P.ID_REINF_PROCESSO"
        "  JOIN VELTA_FIS.V_REINF_INDICATIVO_SUSPENSAO I"
        "    ON I.CODIGO = S.CODIGO_INDICATIVO_SUSPENSAO",
        1, 2, 1, pgStyle::pgWordSearch, "");
    db::Dataset& d = qryItemProcesso;
    if (escolhido.IsNullOrEmpty()) {
        // Only a line still being inserted is dropped; an existing line keeps the process it had.
        if (d.State() == db::DatasetState::Insert)
            d.Cancel();
        return;
    }
    const auto suspensao = LinhaProcessoSuspensao(escolhido.AsFloat());
    if (!suspensao) {
        if (d.State() == db::DatasetState::Insert)
            d.Cancel();
        return;
    }
    // Fields accept values only in edit or insert state. An appended line is already in insert, so
    // this serves a stored one.
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    d.FieldByName("ID_REINF_PROCESSO_SUSPENSAO").SetAsFloat(escolhido.AsFloat());
    // The descriptive columns are copied by hand so the grid shows them without reopening the
    // query.
    for (const char* c : {"NUMERO_PROCESSO", "DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO",
                          "DESCRICAO_INDICATIVO_SUSPENSAO", "DATA_DECISAO"})
        d.FieldByName(c).SetValue(suspensao->Field(c));
    // Columns count from zero, so 5 is the sixth, VALOR, the one left for the user to type.
    grdProcessosItemEntrada.SetSelectedIndex(5);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick(Component*) {
    db::Dataset& d = qryItemProcesso;
    // An appended line not yet posted has no stored row, so cancelling is enough; otherwise the
    // current row is deleted, without a question.
    if (d.State() == db::DatasetState::Insert) {
        d.Cancel();
    } else if (d.Active() && !d.IsEmpty()) {
        d.Delete();
    }
    if (grdProcessosItemEntrada.CanFocus())
        grdProcessosItemEntrada.SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClick(Component* Sender) {
    db::Dataset& d = qryItemProcesso;
    // A changed line is posted before the form closes. If the check refuses it, the exception
    // skips the base call below and the form stays open.
    if ((d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert) &&
        d.Modified())
        d.Post();
    else if (d.State() == db::DatasetState::Insert || d.State() == db::DatasetState::Edit)
        d.Cancel();
    TF_Single_Form5::B_SairClick(Sender);
}

VELTA_REGISTER_FORM_WITH(TF_Nota_Entrada_Detalhe_Item_Processos,
                         [](velta::ui::Component* owner) -> velta::ui::Form* {
                             // The constructor needs more than an owner, so the registry gets a
                             // factory that passes item 0, kind "P" and company 0.
                             return velta::ui::Create<TF_Nota_Entrada_Detalhe_Item_Processos>(
                                 owner, 0.0, std::string("P"), 0.0);
                         })
