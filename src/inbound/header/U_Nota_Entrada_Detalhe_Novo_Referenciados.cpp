// The inbound-invoice header: the tab "Documentos Relacionados", the
// documents the invoice refers to (one kind per invoice), the loads that
// expand into their outbound invoices and the manual apportionment of the
// invoice's value over the rows.

#include <string>

#include "framework/global/FiscalChecks.h"
#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/related/DocumentosRelacionadosSql.h"
#include "inbound/related/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using velta::framework::Coloca;

namespace {

using TDialogoRef = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// Plain notice that returns to the caller; sequencial_nota uses it before handing back -1, so the
// caller decides whether to stop.
void Informa(const std::string& texto) {
    MessageBox(texto, ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
}

// Shows a warning and raises the silent abort exception, so nothing after the call runs. Called
// from BeforePost it cancels the post without a second message on screen.
[[noreturn]] void Recusa(const std::string& texto) {
    MessageBox(texto, ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
    rtl::Abort();
}

// Stops the operation as Recusa does, but with the information icon of Informa instead of the
// warning one.
[[noreturn]] void RecusaInformando(const std::string& texto) {
    Informa(texto);
    rtl::Abort();
}

// Brings a value down to whole cents, since Currency keeps four decimals: 10.004 becomes 10.00.
// Totals and shares all pass through here before they are added or compared, so stray fractions
// can't make an exact apportionment look too large.
rtl::Currency Dinheiro(const rtl::Variant& v) {
    return rtl::Currency::FromCents(rtl::Currency::FromDouble(Numero(v)).Cents());
}

// A field holding only spaces counts as blank, just like a null one. A numeric zero does not,
// because its text is "0".
bool Branco(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

// Finds a column by its exact field name and returns a pointer into the grid, or nullptr when no
// column has that name. Callers test the pointer, so a name that doesn't match merely leaves the
// column's visibility as it was.
DBGridColumn* Coluna(DBGrid& grade, const std::string& campo) {
    for (int i = 0; i < grade.ColumnCount(); ++i)
        if (grade.Columns(i).FieldName == campo)
            return &grade.Columns(i);
    return nullptr;
}

}  // namespace

// Sets up the queries, the row events and the controls of the tab. Nothing is opened here;
// AbreDocumentosRelacionados does that later, once there is an invoice to show.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraDocumentosRelacionados() {
    // These codes are what the header field TIPO_DOCUMENTOS_RELACIONADOS stores, and the methods
    // below compare against them literally ("NE", "NS", "NP", "CT"). Changing a code here means
    // changing those comparisons and the values already stored.
    Q_TipoDocRelacionados.SQL().SetText(
        "SELECT 'NE' CODIGO, 'Nota Entrada' DESCRICAO FROM DUAL UNION ALL"
        " SELECT 'NS', 'Nota Saída' FROM DUAL UNION ALL"
        " SELECT 'RG', 'Recebimento de Gado' FROM DUAL UNION ALL"
        " SELECT 'NP', 'Nota Fiscal Produtor' FROM DUAL UNION ALL"
        " SELECT 'CT', 'CT-e' FROM DUAL");
    q_DocumentosRelacionados.SQL().SetText(SqlDocumentosRelacionados());
    // With cached updates a Post only reaches memory; the insert and modify statements of the
    // update object run when the updates are applied. No delete statement is set, because
    // b_delDocumentosRelacionadosClick deletes straight in the database.
    q_DocumentosRelacionados.SetCachedUpdates(true);
    UPD_DocumentosRelacionados.InsertSQL().SetText(SqlInsereDocumentoRelacionado());
    UPD_DocumentosRelacionados.ModifySQL().SetText(SqlAlteraDocumentoRelacionado());
    q_DocumentosRelacionados.SetUpdateObject(&UPD_DocumentosRelacionados);
    Q_InsereNotasRomaneioRef.SQL().SetText(SqlInsereNotaRomaneioRef());
    // The display formats are set again at each opening, when the fields can be reached by name.
    q_DocumentosRelacionados.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
            d.FieldByName(c).SetDisplayFormat("0.00");
    };
    // Both row events are forwarded to methods of the form: the first fills the defaults of a new
    // row, the second checks a row and resolves its links before it is saved.
    q_DocumentosRelacionados.AfterInsert = [this](db::Dataset& d) {
        q_DocumentosRelacionadosAfterInsert(d);
    };
    q_DocumentosRelacionados.BeforePost = [this](db::Dataset& d) {
        q_DocumentosRelacionadosBeforePost(d);
    };

    PanelDocRelacionados.SetParent(&tsDocumentosRelacionados);
    PanelDocRelacionados.SetAlign(Align::alTop);
    PanelDocRelacionados.SetHeight(60);
    Coloca(lblTipoDocRelacionados, PanelDocRelacionados, 4, 8, 40, 13);
    lblTipoDocRelacionados.SetCaption("Tipo");
    Coloca(dbcomboTipo, PanelDocRelacionados, 48, 4, 180, 21);
    // The combo is bound to the invoice's own source and not to the rows: the kind is chosen once
    // per invoice, which is why it has to be locked as soon as a row exists.
    dbcomboTipo.SetDataSource(fonte_);
    dbcomboTipo.SetDataField("TIPO_DOCUMENTOS_RELACIONADOS");
    dbcomboTipo.SetListSource(&DS_TipoDocRelacionados);
    dbcomboTipo.SetKeyField("CODIGO");
    dbcomboTipo.SetListField("DESCRICAO");
    // The handler runs when the list closes, and is also called directly by
    // controlaTipoDocRelacionados and EntraAbaDocumentosRelacionados to refresh the controls
    // without a user action.
    dbcomboTipo.OnCloseUp = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp);
    Coloca(checkRateioManual, PanelDocRelacionados, 240, 6, 120, 17);
    checkRateioManual.SetCaption("Rateio Manual");
    checkRateioManual.SetDataSource(fonte_);
    checkRateioManual.SetDataField("RATEIO_MANUAL");
    // The field stores 1 or 0. The code tests it in two ways, against 0 and against 1, so a third
    // value would be read differently from place to place.
    checkRateioManual.SetValueChecked("1");
    checkRateioManual.SetValueUnchecked("0");
    checkRateioManual.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick);
    struct Botao {
        Button* botao;
        const char* legenda;
        const char* dica;
        int esquerda;
    };
    // Each button is 124 wide with a gap of 4, so the left edges advance by 128: 4, 132, 260. A
    // new button would start at 388.
    for (const Botao& b :
         {Botao{&b_addDocumentosRelacionados, "Adiciona", "Adiciona registro ", 4},
          Botao{&B_modificaRef, "Modifica", "Modifica registro ", 132},
          Botao{&b_delDocumentosRelacionados, "Exclui", "Exclui registro ", 260}}) {
        Coloca(*b.botao, PanelDocRelacionados, b.esquerda, 31, 124, 25);
        b.botao->SetCaption(b.legenda);
        b.botao->SetHint(b.dica);
    }
    b_addDocumentosRelacionados.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_addDocumentosRelacionadosClick);
    B_modificaRef.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick);
    b_delDocumentosRelacionados.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_delDocumentosRelacionadosClick);
    view_DocRelacionados.SetParent(&tsDocumentosRelacionados);
    view_DocRelacionados.SetAlign(Align::alClient);
    view_DocRelacionados.SetDataSource(&ds_DocumentosRelacionados);
    // The grid only displays; rows are changed through the dialog, which the buttons and the
    // double click open.
    view_DocRelacionados.SetReadOnly(true);
    struct ColunaGrade {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The field names given here are the ones Coluna looks up to show or hide VALOR_RATEIO,
    // VALOR_FRETE and the two dates. If a name changes here, the lookups must change with it, or
    // the column simply stops being switched.
    for (const ColunaGrade& c :
         {ColunaGrade{"VALOR_RATEIO", "Rateio", 80}, ColunaGrade{"ESPECIE", "Espécie", 50},
          ColunaGrade{"SERIE", "Série", 40}, ColunaGrade{"NUMERO_DOCUMENTO", "Documento", 80},
          ColunaGrade{"DATA_ENTRADA", "Data Entrada", 80},
          ColunaGrade{"DATA_EMISSAO", "Data Emissão", 80},
          ColunaGrade{"CLIENTE_FORNECEDOR", "Cliente/Fornecedor", 240},
          ColunaGrade{"VALOR_TOTAL", "Valor Documento", 100},
          ColunaGrade{"VALOR_FRETE", "Valor Frete", 90},
          ColunaGrade{"SEQUENCIAL_ROMANEIO", "Romaneio", 70}})
        view_DocRelacionados.AddColumn(c.campo, c.titulo, c.largura);
    // A double click takes the same path as the "Modifica" button, including its test for an empty
    // list.
    view_DocRelacionados.OnDblClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick);
}

void TF_Nota_Entrada_Detalhe_Novo::AbreDocumentosRelacionados() {
    // The list of kinds is constant, so one opening lasts; only the rows are read again on each
    // call.
    if (!Q_TipoDocRelacionados.Active())
        Q_TipoDocRelacionados.Open();
    // The rows have to be reopened before controlaTipoDocRelacionados, which decides by whether
    // the list is empty.
    ReabreComNota(q_DocumentosRelacionados, "SEQUENCIAL_NOTA_ENTRADA");
    controlaTipoDocRelacionados();
    // When rows exist, controlaTipoDocRelacionados returns before the column is refreshed, so the
    // share column of an invoice without manual apportionment is hidden here.
    if (Numero(Nota().FieldByName("RATEIO_MANUAL").Value()) == 0)
        if (DBGridColumn* c = Coluna(view_DocRelacionados, "VALOR_RATEIO"))
            c->Visible = false;
}

// Keeps the rule of one kind per invoice: while there are rows, neither the kind nor the manual
// option can change. Once the last row is gone both are released, and the combo's handler decides
// whether the option is available for the current kind.
void TF_Nota_Entrada_Detalhe_Novo::controlaTipoDocRelacionados() {
    if (!q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo.SetEnabled(false);
        checkRateioManual.SetEnabled(false);
        return;
    }
    dbcomboTipo.SetEnabled(true);
    dbcomboTipoCloseUp(&dbcomboTipo);
}

void TF_Nota_Entrada_Detalhe_Novo::EntraAbaDocumentosRelacionados() {
    controlaTipoDocRelacionados();
    // With an empty list the previous call has already run the combo's handler; this covers the
    // other case, so it runs once either way.
    if (!q_DocumentosRelacionados.IsEmpty())
        dbcomboTipoCloseUp(&dbcomboTipo);
    // Only one of the two dates is shown: the issue date for CT-e, the entry date for the other
    // kinds.
    const bool cte = Nota().FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").AsString() == "CT";
    if (DBGridColumn* c = Coluna(view_DocRelacionados, "DATA_EMISSAO"))
        c->Visible = cte;
    if (DBGridColumn* c = Coluna(view_DocRelacionados, "DATA_ENTRADA"))
        c->Visible = !cte;
}

// Adapts the tab to the chosen kind. It can also change the invoice: leaving "NE" with the manual
// option on switches the option off, which may put the header into edit mode. The sender is
// ignored, so other methods may call it freely.
void TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp(Component*) {
    db::Dataset& nota = Nota();
    const std::string tipo = nota.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").AsString();
    const bool entrada = tipo == "NE";
    checkRateioManual.SetVisible(entrada);
    // The enabled state is touched only while the list is empty; otherwise this would undo the
    // lock that controlaTipoDocRelacionados set.
    if (q_DocumentosRelacionados.IsEmpty())
        checkRateioManual.SetEnabled(entrada);
    // Manual apportionment exists only for inbound invoices. If the flag survived a change of
    // kind, the hidden option would still make BeforePost demand a share on each row.
    if (!entrada && Numero(nota.FieldByName("RATEIO_MANUAL").Value()) != 0) {
        // Edit is called only from browse, because a header already being inserted or edited
        // accepts the change, and calling it on an untouched one would be needless when the flag
        // is already 0.
        if (nota.State() == db::DatasetState::Browse)
            nota.Edit();
        nota.FieldByName("RATEIO_MANUAL").SetAsFloat(0);
    }
    // Must follow the reset above, since it reads RATEIO_MANUAL to decide whether the share column
    // shows.
    checkRateioManualClick(&checkRateioManual);
    // The tests run from cheap to costly: the company parameter is queried only for outbound
    // invoices on a freight invoice. The freight column shows when all three conditions hold.
    const bool frete = tipo == "NS" && Numero(nota.FieldByName("EH_FRETE").Value()) == 1 &&
                       NumeroNota(
                           "SELECT /*PRG #1754*/ NVL(FECHAMENTO_FRETE_FATURAMENTO, 0) FROM"
                           " VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                           {{"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()}}) == 1;
    if (DBGridColumn* c = Coluna(view_DocRelacionados, "VALOR_FRETE"))
        c->Visible = frete;
}

void TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick(Component*) {
    // The visibility follows the field of the invoice, not the state of the check box, so the
    // method gives the right answer when called from code as well as from a click.
    if (DBGridColumn* c = Coluna(view_DocRelacionados, "VALOR_RATEIO"))
        c->Visible = Numero(Nota().FieldByName("RATEIO_MANUAL").Value()) == 1;
}

void TF_Nota_Entrada_Detalhe_Novo::b_addDocumentosRelacionadosClick(Component*) {
    // The pop-up menu calls this method directly, without passing through the button, so a
    // disabled button has to be honoured here.
    if (!b_addDocumentosRelacionados.Enabled())
        return;
    // Each row carries the invoice's SEQUENCIAL_NOTA_ENTRADA, so the header is dealt with before
    // the dialog inserts a row that refers to it.
    GravaEEdita();
    Owned<TDialogoRef> dialogo(Create<TDialogoRef>(this));
    dialogo->NovoRegistro(q_DocumentosRelacionados);
    // The dialog is destroyed before the list is reopened, so it is no longer around when the
    // dataset it worked on is read again.
    dialogo.reset();
    AbreDocumentosRelacionados();
}

void TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick(Component*) {
    // Reached from the button, the menu and the double click, hence the tests for a disabled
    // button, a closed query and an empty list; in those cases nothing happens and no message
    // appears.
    if (!B_modificaRef.Enabled() || !q_DocumentosRelacionados.Active() ||
        q_DocumentosRelacionados.IsEmpty())
        return;
    if (q_DocumentosRelacionados.FieldByName("TIPO").AsString() == "Inconsistência" &&
        Nota().State() == db::DatasetState::Edit) {
        MessageBox(
            "Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado "
            "no sistema após a importação!Por favor, exclua e lance-o novamente!",
            ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!Editando())
        Nota().Edit();
    GravaEEdita();
    Owned<TDialogoRef> dialogo(Create<TDialogoRef>(this));
    dialogo->AlteraRegistro(q_DocumentosRelacionados);
    dialogo.reset();
    AbreDocumentosRelacionados();
}

void TF_Nota_Entrada_Detalhe_Novo::b_delDocumentosRelacionadosClick(Component*) {
    if (!b_delDocumentosRelacionados.Enabled() || !q_DocumentosRelacionados.Active() ||
        q_DocumentosRelacionados.IsEmpty())
        return;
    // Only an explicit yes goes on; closing the box counts as a refusal.
    if (MessageBox("Confirma exclusão do registro?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The row is deleted by its key directly in the database, past the cached updates. The dataset
    // still shows it until the reopening below, which also unlocks the kind if this was the last
    // row.
    ExecutaNota(
        "BEGIN DELETE /*PRG #1754*/ FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS"
        " WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :ID; END;",
        {{"ID", q_DocumentosRelacionados.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value()}});
    AbreDocumentosRelacionados();
}

// ---- the apportionment

rtl::Currency TF_Nota_Entrada_Detalhe_Novo::retornaValorPendenteRel() {
    // Works out what is left of the invoice's value to share out, from the figures in the
    // database; a row still being typed isn't counted. With a total of 1000.00 and rows of 600.00
    // and 150.00 the result is 250.00.
    const auto linha = LinhaNota(
        "SELECT /*PRG #1754*/ N.VALOR_TOTAL, (SELECT SUM(NVL(D.VALOR_RATEIO, 0)) FROM"
        " VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA ="
        " N.SEQUENCIAL_NOTA_ENTRADA) RATEADO FROM VELTA_MAT.NOTA_ENTRADA N"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        {{"NOTA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    // An invoice not found in the table has nothing to share, so the result is zero.
    if (!linha)
        return rtl::Currency();
    const rtl::Currency pendente =
        Dinheiro(linha->Field("VALOR_TOTAL")) - Dinheiro(linha->Field("RATEADO"));
    // Never negative: if the rows add up to 1100.00 on an invoice of 1000.00, the suggestion is
    // 0.00 and not -100.00.
    return pendente > rtl::Currency() ? pendente : rtl::Currency();
}

// Refuses a share that would take the sum of the rows above the invoice's total. It is called only
// for manual apportionment, from BeforePost, and the exception keeps the row from being posted.
void TF_Nota_Entrada_Detalhe_Novo::validaValorRateioDocRel() {
    db::Dataset& d = q_DocumentosRelacionados;
    // The row being saved is left out by its key and its typed value is added below; otherwise an
    // altered row would count twice, with its old and its new share. For a new row the key isn't
    // in the table yet, so nothing is excluded.
    const rtl::Variant outros = ValorNota(
        "SELECT /*PRG #1754*/ SUM(NVL(D.VALOR_RATEIO, 0)) FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND D.ID_NOTA_ENTRADA_DOCUMENTOS <> :ID",
        {{"NOTA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
         {"ID", d.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value()}});
    const rtl::Variant total = ValorNota(
        "SELECT /*PRG #1754*/ VALOR_TOTAL FROM VELTA_MAT.NOTA_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        {{"NOTA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    const rtl::Currency soma = Dinheiro(outros) + Dinheiro(d.FieldByName("VALOR_RATEIO").Value());
    // Equality passes, so the invoice can be shared out completely. With a total of 1000.00 and
    // 700.00 on the other rows, a share of 300.00 is accepted and 300.01 is refused.
    if (soma <= Dinheiro(total))
        return;
    throw rtl::Exception("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ " +
                         rtl::FloatToStr(soma.ToDouble()) +
                         " ultrapassou o valor da nota Fiscal R$ " +
                         rtl::FloatToStr(Dinheiro(total).ToDouble()) + "! Por Favor Verifique!");
}

void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterInsert(db::Dataset& d) {
    // Fills the defaults of a new row from the header. The key is drawn from the sequence at once,
    // so it is already there when validaValorRateioDocRel compares the row with the others.
    db::Dataset& nota = Nota();
    d.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS")
        .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"));
    // Suggests the whole balance still open, so a last row closes the apportionment without
    // typing. If nothing is left the suggestion is 0, which BeforePost will refuse.
    if (Numero(nota.FieldByName("RATEIO_MANUAL").Value()) == 1)
        d.FieldByName("VALOR_RATEIO").SetAsFloat(retornaValorPendenteRel().ToDouble());
    // The remaining defaults concern only producer invoices; a row of another kind is finished
    // here.
    if (nota.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").AsString() != "NP")
        return;
    d.FieldByName("ESPECIE").SetAsString("NFP");
    // The producer is taken over only when the header has both the supplier and the rural
    // property. With one of them missing all four fields are cleared, so that no property is left
    // without its owner or the reverse.
    const bool comProdutor = Numero(nota.FieldByName("CODIGO_FORNECEDOR").Value()) != 0 &&
                             Numero(nota.FieldByName("ID_PROPRIEDADE_RURAL").Value()) != 0;
    if (comProdutor) {
        d.FieldByName("CODIGO_ENTIDADE").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
        d.FieldByName("CLIENTE_FORNECEDOR")
            .SetValue(nota.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Value());
        d.FieldByName("NP_ID_PROPRIEDADE_RURAL")
            .SetValue(nota.FieldByName("ID_PROPRIEDADE_RURAL").Value());
        d.FieldByName("DESC_PROPRIEDADE_RURAL")
            .SetValue(nota.FieldByName("DESC_PROPRIEDADE_RURAL").Value());
    } else {
        for (const char* c : {"CODIGO_ENTIDADE", "CLIENTE_FORNECEDOR", "NP_ID_PROPRIEDADE_RURAL",
                              "DESC_PROPRIEDADE_RURAL"})
            d.FieldByName(c).Clear();
    }
    d.FieldByName("DATA_EMISSAO").SetValue(nota.FieldByName("DATA_EMISSAO").Value());
    // This mark stays unless the row also has ID_NOTA_FISCAL_PRODUTOR, in which case BeforePost
    // replaces it with "R".
    d.FieldByName("TIPO").SetAsString("P");
    d.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").SetAsFloat(4);
}

// ---- finding a note by its typed data

double TF_Nota_Entrada_Detalhe_Novo::sequencial_nota(TTipo_Nota tipo_nota) {
    // Looks for the key of an invoice from the number and the other data typed in the current row.
    // It returns -1 when none can be used, always after telling the user why, so callers may abort
    // silently.
    db::Dataset& d = q_DocumentosRelacionados;
    const bool entrada = tipo_nota == TTipo_Nota::tn_Entrada;
    db::Query q;
    // Only the number is compulsory. Each other filter drops out when its parameter is blank, as
    // Oracle treats an empty string as NULL, or when the load is 0. Number 123 with no series
    // therefore matches the 123 of every series, which may lead to the refusal for several matches
    // below.
    q.SQL().SetText(
        entrada ? "SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_ENTRADA CHAVE, N.SITUACAO"
                  " FROM VELTA_MAT.NOTA_ENTRADA N"
                  " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
                  " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                  " WHERE N.NOTA_ENTRADA = :NUMERO"
                  " AND (TRIM(:SERIE) IS NULL OR N.SERIE = :SERIE)"
                  " AND (TRIM(:ESPECIE) IS NULL OR N.ESPECIE = :ESPECIE)"
                  " AND (TRIM(:CGC) IS NULL OR NVL(F.CGC, C.CGC) = :CGC)"
                : "SELECT /*PRG #1754*/ S.SEQUENCIAL_NOTA_SAIDA CHAVE, S.SITUACAO"
                  " FROM VELTA_MAT.NOTA_SAIDA S WHERE S.NOTA_SAIDA = :NUMERO"
                  " AND (NVL(:ROMANEIO, 0) = 0 OR S.SEQUENCIAL_ROMANEIO = :ROMANEIO)"
                  " AND (TRIM(:SERIE) IS NULL OR S.SERIE = :SERIE)"
                  " AND (TRIM(:ESPECIE) IS NULL OR S.ESPECIE = :ESPECIE)");
    q.ParamByName("NUMERO").SetValue(d.FieldByName("NUMERO_DOCUMENTO").Value());
    // Trimmed because a stray space around the value would make the comparison with the stored
    // series or species fail.
    q.ParamByName("SERIE").SetAsString(rtl::Trim(d.FieldByName("SERIE").AsString()));
    q.ParamByName("ESPECIE").SetAsString(rtl::Trim(d.FieldByName("ESPECIE").AsString()));
    if (entrada)
        q.ParamByName("CGC").SetAsString(rtl::Trim(d.FieldByName("CODIGO_FORNECEDOR").AsString()));
    else
        q.ParamByName("ROMANEIO").SetAsFloat(Numero(d.FieldByName("SEQUENCIAL_ROMANEIO").Value()));
    q.Open();
    const std::string nome = entrada ? "entrada" : "saída";
    if (q.IsEmpty()) {
        Informa("A nota de " + nome +
                " informada não foi localizada. Por favor, verifique os dados!");
        return -1;
    }
    // More than one match is refused instead of taking the first, since a wrong link would go
    // unnoticed; the user is sent to the search button, which identifies the invoice exactly.
    if (q.RecordCount() > 1) {
        Informa("Existe mais de uma nota de " + nome +
                " cadastrada com os parametros informados. \rPor favor, localize a nota desejada "
                "pelo botão de pesquisa!");
        return -1;
    }
    const double chave = Numero(q.FieldByName("CHAVE").Value());
    // Tested only for inbound invoices: an outbound key comes from another table, and being equal
    // to this invoice's key would mean nothing.
    if (entrada && chave == Numero(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value())) {
        Informa(
            "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada "
            "a ela mesma!");
        return -1;
    }
    // Checked last, when exactly one invoice is known; an invoice with one of these two situations
    // can't be linked.
    const std::string situacao = q.FieldByName("SITUACAO").AsString();
    if (situacao == "C" || situacao == "R") {
        Informa("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
        return -1;
    }
    return chave;
}

// Returns true when the invoice isn't linked to this one yet; otherwise it informs the user and
// returns false. The key alone doesn't tell inbound from outbound, so the open page of the dialog
// chooses the column to count in. Without a dialog it looks among the outbound ones.
bool TF_Nota_Entrada_Detalhe_Novo::verificaNotaRelacionada(const rtl::Variant& nota_relacionada) {
    TDialogoRef* dialogo = F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
    const bool entrada =
        dialogo != nullptr && dialogo->pc_Notas.ActivePage() == &dialogo->ts_nota_entrada;
    const double vezes = NumeroNota(
        entrada ? "SELECT /*PRG #1754*/ COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
                  " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND D.NOTA_ENTRADA_RELACIONADA = :REL"
                : "SELECT /*PRG #1754*/ COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
                  " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND D.NOTA_SAIDA_RELACIONADA = :REL",
        {{"NOTA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
         {"REL", nota_relacionada}});
    if (vezes == 0)
        return true;
    Informa("Documento já relacionado!");
    return false;
}

// Expands a load into its available outbound invoices, inserting one row for each. The insertion
// runs directly with Q_InsereNotasRomaneioRef, whose text ConfiguraDocumentosRelacionados sets,
// and not through the cached dataset, so the new rows appear only when the list is reopened.
void TF_Nota_Entrada_Detalhe_Novo::InsereNotasRomaneio(const rtl::Variant& romaneio) {
    db::Query q;
    q.SQL().SetText(SqlNotasDisponiveisRomaneio());
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("FRETE").SetAsFloat(vNF_Frete);
    q.Open();
    // Stops before anything is inserted, and the abort also cancels the post of the row that asked
    // for the load.
    if (q.IsEmpty())
        RecusaInformando("Não existem notas disponíveis para o romaneio informado!");
    for (q.First(); !q.Eof(); q.Next()) {
        Q_InsereNotasRomaneioRef.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        Q_InsereNotasRomaneioRef.ParamByName("NOTA_SAIDA_RELACIONADA")
            .SetValue(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        Q_InsereNotasRomaneioRef.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetValue(q.FieldByName("SEQUENCIAL_ROMANEIO").Value());
        Q_InsereNotasRomaneioRef.ExecSQL();
    }
}

// ---- the save of a row

void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosBeforePost(db::Dataset& d) {
    // Gate for each row before it is posted. The active page of the dialog tells which kind of
    // document is being linked and how its key is found; then come the share and the producer's
    // data. A failed check leaves by an exception, so the row stays unposted and open for
    // correction.
    db::Dataset& nota = Nota();
    TDialogoRef* dialogo = F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // Rows can be posted with no dialog open; the page is then null and the tests that depend on
    // its controls are skipped.
    TabSheet* pagina = dialogo != nullptr ? dialogo->pc_Notas.ActivePage() : nullptr;
    const bool nova = d.State() == db::DatasetState::Insert;
    if (dialogo != nullptr && pagina == &dialogo->TabCTe && Branco(d.FieldByName("ID_CTE")))
        Recusa("Operação não permitida! CTe não informado!");
    if (dialogo != nullptr && pagina == &dialogo->ts_nota_entrada) {
        // The invoice may come from the search, which leaves its key in the dialog, or from a
        // typed number. Only when both are missing is there nothing to look up.
        if (rtl::Trim(dialogo->edt_numero_nota_ne.Text()).empty() &&
            dialogo->nota_entrada_relacionada.IsNull())
            Recusa("Operação não permitida! Uma nota de entrada deve ser informada!");
        // A key chosen by the search is taken as it is. The lookup by typed data runs only without
        // one, and its result is kept in the dialog for the steps that follow.
        if (dialogo->nota_entrada_relacionada.IsNull()) {
            const double chave = sequencial_nota(TTipo_Nota::tn_Entrada);
            if (chave == -1)
                rtl::Abort();
            dialogo->nota_entrada_relacionada = rtl::Variant(chave);
        }
        // The duplicate test is for new rows only, because an altered row is already in the table
        // and would find itself.
        if (nova && !verificaNotaRelacionada(dialogo->nota_entrada_relacionada))
            rtl::Abort();
        d.FieldByName("TIPO").SetAsString("E");
        if (nova)
            d.FieldByName("NOTA_ENTRADA_RELACIONADA").SetValue(dialogo->nota_entrada_relacionada);
        d.FieldByName("NOTA_SAIDA_RELACIONADA").SetAsFloat(0);
    } else if (dialogo != nullptr && pagina == &dialogo->ts_nota_saida) {
        // Two ways to link: a load alone brings in all its available invoices, while a number
        // links a single one. If both are typed, the number wins and the load narrows the search:
        // load 50 with number 123 finds only the 123 of that load.
        const bool semRomaneio = rtl::Trim(dialogo->edt_romaneio_ns.Text()).empty();
        const bool semNumero = rtl::Trim(dialogo->edt_numero_nota_ns.Text()).empty();
        if (semRomaneio && semNumero)
            Recusa("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!");
        if (!semRomaneio && semNumero) {
            // The invoices of the load are inserted as rows of their own, so the typed row points
            // to none and keeps zero in both links.
            InsereNotasRomaneio(d.FieldByName("SEQUENCIAL_ROMANEIO").Value());
            d.FieldByName("TIPO").SetAsString("S");
            d.FieldByName("NOTA_SAIDA_RELACIONADA").SetAsFloat(0);
            d.FieldByName("NOTA_ENTRADA_RELACIONADA").SetAsFloat(0);
        } else {
            if (dialogo->nota_saida_relacionada.IsNull()) {
                const double chave = sequencial_nota(TTipo_Nota::tn_Saida);
                if (chave == -1)
                    rtl::Abort();
                dialogo->nota_saida_relacionada = rtl::Variant(chave);
            }
            if (!verificaNotaRelacionada(dialogo->nota_saida_relacionada))
                rtl::Abort();
            d.FieldByName("TIPO").SetAsString("S");
            d.FieldByName("NOTA_SAIDA_RELACIONADA").SetValue(dialogo->nota_saida_relacionada);
            d.FieldByName("NOTA_ENTRADA_RELACIONADA").SetAsFloat(0);
            // An outbound invoice may be cited by only one freight document. The query looks for
            // another inbound invoice with a freight category that already refers to it, leaving
            // out the current one, and the message names the first found in order of key.
            if (vNF_Frete == 1) {
                const auto outra = LinhaNota(
                    "SELECT /*PRG #1754*/ N.ESPECIE, N.NOTA_ENTRADA, N.SERIE, N.DATA_ENTRADA"
                    " FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
                    " JOIN VELTA_MAT.NOTA_ENTRADA N ON"
                    " N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
                    " JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA G ON"
                    " G.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
                    " WHERE D.TIPO = 'S' AND D.NOTA_SAIDA_RELACIONADA = :SAIDA"
                    " AND D.SEQUENCIAL_NOTA_ENTRADA <> :NOTA AND G.FRETE = 1"
                    " ORDER BY N.SEQUENCIAL_NOTA_ENTRADA",
                    {{"SAIDA", dialogo->nota_saida_relacionada},
                     {"NOTA", nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
                if (outra) {
                    // The entry date may be null, and is then left out of the message instead of
                    // being converted.
                    const rtl::Variant data = outra->Field("DATA_ENTRADA");
                    Recusa(
                        "Não é permitido referenciar esta nota de saída neste documento de frete "
                        "pois ela está sendo referenciada no documento " +
                        rtl::VarToStr(outra->Field("ESPECIE")) + "-" +
                        rtl::VarToStr(outra->Field("NOTA_ENTRADA")) + "-" +
                        rtl::VarToStr(outra->Field("SERIE")) + " do dia " +
                        (data.IsNull() ? std::string() : rtl::DateToStr(data.AsDateTime())) + "!");
                }
            }
        }
    } else if (!Branco(d.FieldByName("ID_NOTA_FISCAL_PRODUTOR"))) {
        // Reached from the remaining pages or without a dialog. Only a row tied to a registered
        // producer invoice is marked here; others, such as a CT-e, keep the TIPO they have.
        d.FieldByName("TIPO").SetAsString("R");
        d.FieldByName("NOTA_ENTRADA_RELACIONADA").SetAsFloat(0);
        d.FieldByName("NOTA_SAIDA_RELACIONADA").SetAsFloat(0);
    }
    // A manual apportionment needs a share on each row, so zero is refused first; only then is it
    // worth querying the database for the sum.
    const bool manual = Numero(nota.FieldByName("RATEIO_MANUAL").Value()) == 1;
    if (manual && Numero(d.FieldByName("VALOR_RATEIO").Value()) == 0)
        throw rtl::Exception(
            "Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos "
            "referenciados é obrigatório preencher o Valor de Rateio!");
    if (manual)
        validaValorRateioDocRel();
    // For kinds other than "NP" the producer fields are emptied, so none of that data is saved
    // with the row, and the checks end here.
    if (nota.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").AsString() != "NP") {
        d.FieldByName("NP_ID_PROPRIEDADE_RURAL").Clear();
        d.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").Clear();
        return;
    }
    ValidaNotaProdutor(d);
}

// Checks a producer invoice in three stages: the property against its owner, the compulsory
// fields, and the access key when the species is NFe. The first failure stops the post.
void TF_Nota_Entrada_Detalhe_Novo::ValidaNotaProdutor(db::Dataset& d) {
    const rtl::Variant propriedade = d.FieldByName("NP_ID_PROPRIEDADE_RURAL").Value();
    // The property must belong to the informed entity, and that entity must have the relationship
    // type the query asks for. The count can exceed one when the relationship is repeated, hence
    // the test for more than zero.
    const bool doProdutor =
        NumeroNota(
            "SELECT /*PRG #1754*/ COUNT(*) FROM VELTA_VEN.ENTIDADE E"
            " JOIN VELTA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
            " JOIN VELTA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_RELACIONAMENTO"
            " JOIN VELTA_PEC.PROPRIEDADE_RURAL P ON P.ID_ENTIDADE = E.ID_ENTIDADE"
            " WHERE T.CODIGO_TIPO_ENTIDADE = 5 AND E.CODIGO_ENTIDADE = :CODIGO"
            " AND P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE",
            {{"CODIGO", d.FieldByName("CODIGO_ENTIDADE").Value()}, {"PROPRIEDADE", propriedade}}) >
        0;
    if (!doProdutor) {
        // The property is emptied before the refusal, so the user has to choose another and can't
        // simply save again with the same one.
        d.FieldByName("NP_ID_PROPRIEDADE_RURAL").Clear();
        RecusaInformando("Propriedade Rural inválida para o Pecuarista informado ! ");
    }
    struct Obrigatorio {
        const char* campo;
        const char* texto;
    };
    // The order of the list is the order of the messages: the first blank field stops the check,
    // and the others are reported on later attempts.
    for (const Obrigatorio& o :
         {Obrigatorio{"NP_MODELO_DOCUMENTO_FISCAL",
                      "O modelo do documento fiscal deve ser informado ! "},
          Obrigatorio{"ESPECIE", "A Espécie deve ser informada ! "},
          Obrigatorio{"NUMERO_DOCUMENTO", "O número do documento fiscal deve ser informado ! "},
          Obrigatorio{"SERIE", "A Série deve ser informada ! "},
          Obrigatorio{"CODIGO_ENTIDADE", "O Pecuarista deve ser informado ! "},
          Obrigatorio{"NP_ID_PROPRIEDADE_RURAL", "A Propriedade Rural deve ser informada ! "},
          Obrigatorio{"DATA_EMISSAO", "A Data de Emissão deve ser informada ! "}})
        if (Branco(d.FieldByName(o.campo)))
            RecusaInformando(o.texto);
    // The access key is required only for the species written exactly "NFe"; the default "NFP" of
    // a new row ends here.
    if (d.FieldByName("ESPECIE").AsString() != "NFe")
        return;
    const std::string chave = rtl::Trim(d.FieldByName("CHAVE_ACESSO").AsString());
    if (chave.empty())
        RecusaInformando("A chave de acesso deve ser informada quando espécie for NFe! ");
    // Fetches the document that the key should carry: the property's own CNPJ if it has one, then
    // the one in the PECUARISTA record, then the entity's digits. The left joins keep the row when
    // the address or the state is missing, and only the SEFAZ code is then null.
    const auto dados = LinhaNota(
        "SELECT /*PRG #1754*/ ES.CODIGO_ORGAO_SEFAZ, NVL(P.CNPJ_PROPRIEDADE,"
        " NVL(DECODE(NVL(PC.POSSUI_CNPJ, 0), 0, PC.CPF_CNPJ, PC.CNPJ), "
        "VELTA.SO_NUMERO(E.CPF_CNPJ)))"
        " DOCUMENTO FROM VELTA_PEC.PROPRIEDADE_RURAL P"
        " JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE"
        " LEFT JOIN VELTA_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = E.ID_ENTIDADE"
        " LEFT JOIN VELTA_FIN.CEP CP ON CP.CEP = P.CEP"
        " LEFT JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE"
        " LEFT JOIN VELTA_MAT.ESTADO ES ON ES.UF = NVL(CI.UF, CP.UF)"
        " WHERE P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE",
        {{"PROPRIEDADE", propriedade}});
    const std::string documento = dados ? rtl::VarToStr(dados->Field("DOCUMENTO")) : std::string();
    // In the access key the issuer's document follows two digits of state and four of year and
    // month, so it starts at index 6 and takes 14 characters. The key needs at least 20 characters
    // for that cut; a shorter one is compared whole.
    const std::string naChave = chave.size() >= 20 ? chave.substr(6, 14) : chave;
    if (naChave != documento)
        throw rtl::Exception("O CNPJ " + naChave +
                             " informado na chave de acesso diverge do CNPJ cadastrado na "
                             "Propriedade rural ou Entidade " +
                             documento + " !");
    // Collects what ValidaChaveAcesso finds wrong; any text in it afterwards becomes the exception
    // that stops the post.
    std::string erros;
    const TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* dialogo =
        F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
    const db::Field& emissao = d.FieldByName("DATA_EMISSAO");
    // The issue date goes along only while the dialog is open; without it the date passed is 0.0.
    ValidaChaveAcesso(chave, dados ? dados->Field("CODIGO_ORGAO_SEFAZ") : rtl::Variant::Null(),
                      documento, erros, "", d.FieldByName("NUMERO_DOCUMENTO").Value(),
                      d.FieldByName("SERIE").Value(), rtl::Variant(55.0),
                      dialogo != nullptr && !emissao.IsNull() ? emissao.AsDateTime() : 0.0);
    if (!erros.empty())
        throw rtl::Exception(erros);
}
