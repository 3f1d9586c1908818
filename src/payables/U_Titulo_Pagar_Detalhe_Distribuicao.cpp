// The detail's tab "Distribuição Financeira": the cost lines of the title,
// their totals, the user's permission, the line dialog's add, change and
// delete, the checks of the line dataset, the generation from the inbound
// invoice or an apportionment table, and the total check.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "payables/ConsultaPagar.h"
#include "payables/RateioCustoPagar.h"
#include "payables/RegrasCustoPagar.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

// Used for VALOR in the cost grid, and for the totals when the title has no MASCARA of its own.
constexpr const char* kFormatoCusto = "##,###,##0.00";

// Pairs with Icone: both switch on the same CaixaCusto and treat an unlisted kind as a warning, so
// a message's title and icon agree. A new kind has to be added to both.
const char* Legenda(CaixaCusto caixa) {
    switch (caixa) {
        case CaixaCusto::Erro:
            return ".:: Erro ::.";
        case CaixaCusto::Informacao:
            return ".:: Informação ::.";
        default:
            return ".:: Advertência ::.";
    }
}

unsigned Icone(CaixaCusto caixa) {
    switch (caixa) {
        case CaixaCusto::Erro:
            return MB_ICONERROR;
        case CaixaCusto::Informacao:
            return MB_ICONINFORMATION;
        default:
            return MB_ICONWARNING;
    }
}

// A line counts as being entered in both states. The change button uses this to avoid a second
// Edit, and the regeneration uses it to leave such a line alone.
bool EmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

}  // namespace

// Sets up the cost lines, their totals query and the tab's controls, and binds the handlers below.
// The update statements must name the same columns as the handlers fill, or a value set on a line
// would not reach the table.
void TF_Titulo_Pagar_Detalhe::ConfiguraCustos() {
    // The row is found by the OLD_ value of the key, that is the id it had when it was read.
    Upd_Custo_Titulo_Pagar.ModifySQL().SetText(
        "UPDATE /*PRG #4044*/ VELTA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR ="
        " :SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO"
        " = :CODIGO_EMPENHO, VALOR = :VALOR, OBSERVACAO = :OBSERVACAO, ID_HISTORICO ="
        " :ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    // A line without an amount is stored as 0. If it is the title's only line, the sum is then 0
    // and not null, and the amount left comes out as the title's full value.
    Upd_Custo_Titulo_Pagar.InsertSQL().SetText(
        "INSERT /*PRG #4044*/ INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
        " SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, OBSERVACAO,"
        " ID_HISTORICO) VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR,"
        " :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, NVL(:VALOR, 0), :OBSERVACAO, :ID_HISTORICO)");
    Upd_Custo_Titulo_Pagar.DeleteSQL().SetText(
        "DELETE /*PRG #4044*/ FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR ="
        " :OLD_ID_CUSTO_TITULO_PAGAR");
    Q_Custo_Titulo_Pagar.SetUpdateObject(&Upd_Custo_Titulo_Pagar);
    // Posting a line only changes the local cache; CUSTO_TITULO_PAGAR is written when the updates
    // are applied. The totals query reads the table, so a line that is still pending is not in its
    // sums.
    Q_Custo_Titulo_Pagar.SetCachedUpdates(true);
    // Runs again at each opening, so reloading the lines also renews the totals.
    Q_Custo_Titulo_Pagar.AfterOpen = [this](db::Dataset& d) {
        d.FieldByName("VALOR").SetDisplayFormat(kFormatoCusto);
        AbreTotalCusto();
    };
    Q_Custo_Titulo_Pagar.AfterInsert = [this](db::Dataset& d) {
        Q_Custo_Titulo_PagarAfterInsert(d);
    };
    Q_Custo_Titulo_Pagar.BeforePost = [this](db::Dataset& d) { Q_Custo_Titulo_PagarBeforePost(d); };
    Q_Custo_Titulo_Pagar.AfterPost = [this](db::Dataset& d) { Q_Custo_Titulo_PagarAfterPost(d); };
    Q_Custo_Titulo_Pagar.BeforeDelete = [this](db::Dataset& d) {
        Q_Custo_Titulo_PagarBeforeDelete(d);
    };
    Q_Custo_Titulo_Pagar.AfterScroll = [this](db::Dataset&) { AbreTotalCusto(); };

    // The inner join with GROUP BY returns no row at all while the title has no lines, and the
    // code below relies on that: IsEmpty on this query means that nothing is distributed. With a
    // title of 1000.00 and lines of 300.00 and 250.50 it gives 550.50 distributed and 449.50 left;
    // lines above the title's value give a negative rest.
    Q_Total_Custo.SQL().SetText(
        "SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO, ROUND(T.VALOR - SUM(C.VALOR), 2)"
        " A_DISTRIBUIR FROM VELTA_FIN.CUSTO_TITULO_PAGAR C JOIN VELTA_FIN.TITULO_PAGAR T ON"
        " T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR WHERE"
        " C.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar GROUP BY T.VALOR");
    DS_Total_Custo.SetDataSet(&Q_Total_Custo);
    Q_Total_Custo.AfterOpen = [this](db::Dataset& d) { Q_Total_CustoAfterOpen(d); };

    // The tab.
    TF_Titulo_Pagar* lista = Lista();
    // The title's own value comes from the list window's data source. Without a list that source
    // is null and the field stays unbound.
    db::DataSource* titulo = lista != nullptr ? &lista->DS_TituloPagar : nullptr;
    Label_Panel12.SetCaption("Tabela");
    Label_Panel12.SetBounds(8, 8, 40, 13);
    Edit2.SetParent(&Panel12);
    Edit2.SetBounds(50, 4, 60, 21);
    SpeedButton4.SetParent(&Panel12);
    SpeedButton4.SetBounds(112, 4, 22, 21);
    SpeedButton4.SetCaption("...");
    SpeedButton5.SetParent(&Panel12);
    SpeedButton5.SetBounds(136, 4, 60, 21);
    SpeedButton5.SetCaption("Aplicar");
    Label44.SetParent(&Panel12);
    Label44.SetBounds(200, 8, 300, 13);
    Label44.SetCaption("");
    Panel_TotalCusto.SetParent(&TabSheet2);
    Panel_TotalCusto.SetAlign(Align::alBottom);
    Panel_TotalCusto.SetHeight(28);
    // One caption with its value. The value starts 84 to the right of the caption and is 100 wide,
    // so the first pair runs from 8 to 192 and the next can start at 208.
    struct Total {
        Label* l;
        DBText* t;
        const char* legenda;
        db::DataSource* fonte;
        const char* campo;
        int esquerda;
    };
    for (const Total& t : {Total{&Label_ValorTituloCusto, &DBText_ValorTituloCusto, "Valor Título",
                                 titulo, "VALOR", 8},
                           Total{&Label_Distribuido, &DBText_Distribuido, "Distribuído",
                                 &DS_Total_Custo, "VALOR_DISTRIBUIDO", 208},
                           Total{&Label_ADistribuir, &DBText_ADistribuir, "A Distribuir",
                                 &DS_Total_Custo, "A_DISTRIBUIR", 408}}) {
        t.l->SetParent(&Panel_TotalCusto);
        t.l->SetBounds(t.esquerda, 8, 80, 13);
        t.l->SetCaption(t.legenda);
        t.t->SetParent(&Panel_TotalCusto);
        t.t->SetBounds(t.esquerda + 84, 8, 100, 13);
        t.t->SetDataSource(t.fonte);
        t.t->SetDataField(t.campo);
    }
    // The three buttons are 80 wide with a gap of 4, which puts them at 620, 704 and 788.
    int esquerda = 620;
    for (SpeedButton* b : {&b_adiciona, &b_modifica, &b_exclui}) {
        b->SetParent(&Panel_TotalCusto);
        b->SetBounds(esquerda, 3, 80, 21);
        esquerda += 84;
    }
    b_adiciona.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_adicionaClick);
    b_modifica.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_modificaClick);
    b_exclui.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_excluiClick);
    // The double click and the popup item call the handler directly, so a disabled b_modifica does
    // not hold them back by itself; the handler tests Enabled for that reason.
    DBGrid2.OnDblClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_modificaClick);
    Adiciona1.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_adicionaClick);
    Modifica1.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_modificaClick);
    Exclui1.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_excluiClick);
    SpeedButton4.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::SpeedButton4Click);
    SpeedButton5.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::SpeedButton5Click);
    Edit2.OnExit = Bind(this, &TF_Titulo_Pagar_Detalhe::Edit2Exit);
    // Key 114 in the table's code box acts as a click on the search button beside it.
    Edit2.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            SpeedButton4.Click();
    };
    // Created last, while the handlers are already bound; those that use the dialog test it for
    // null first.
    F_Titulo_Pagar_Detalhe_Custo = velta::ui::Create<TF_Titulo_Pagar_Detalhe_Custo>(this);
}

// Tells whether the title's value differs from the one stored in TITULO_PAGAR. A title being
// inserted counts as changed, since it has no stored value yet, and a closed or missing table
// counts as unchanged. Callers use it to decide whether the title must be saved before its lines
// are touched.
bool TF_Titulo_Pagar_Detalhe::ValorAlterado() const {
    if (MainTable == nullptr || !MainTable->Active())
        return false;
    if (MainTable->State() == db::DatasetState::Insert)
        return true;
    const rtl::Variant guardado = ValorPagar(
        "SELECT /*PRG #4044*/ VALOR FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR ="
        " :chave",
        {{"chave", Chave()}});
    // Both sides are turned into Currency, so that a tiny floating point difference does not pass
    // for a new value.
    return rtl::Currency::FromDouble(NumeroDe(guardado)) !=
           rtl::Currency::FromDouble(Numero("VALOR"));
}

// Reads the totals again from the database for the current title. It has to run after a line is
// written or deleted there, as the query does not follow the dataset by itself.
void TF_Titulo_Pagar_Detalhe::AbreTotalCusto() {
    ReabreComChave(Q_Total_Custo, "sequencial_titulo_pagar");
}

void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen(db::Dataset& d) {
    std::string formato = kFormatoCusto;
    // The title's own mask, when filled, takes the place of the default format.
    if (db::Field* mascara = Campo("MASCARA"); mascara != nullptr && !mascara->IsNull())
        formato = mascara->AsString();
    for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        d.FieldByName(c).SetDisplayFormat(formato);
    // Nothing distributed yet: what is left is the title's value.
    TF_Titulo_Pagar* lista = Lista();
    // Source and field must change together, because VALOR exists in the title and A_DISTRIBUIR in
    // the totals. Both are set at each opening, so the display also returns to the totals once a
    // first line is written. For a title of 1000.00 without lines it shows 1000.00 where the empty
    // query would show nothing.
    db::DataSource* fonte =
        !d.IsEmpty() || lista == nullptr ? &DS_Total_Custo : &lista->DS_TituloPagar;
    const char* campo = !d.IsEmpty() || lista == nullptr ? "A_DISTRIBUIR" : "VALOR";
    DBText_ADistribuir.SetDataSource(fonte);
    DBText_ADistribuir.SetDataField(campo);
    // The line dialog shows the same figure and is switched along with the tab. The test is needed
    // because the totals can be opened before the dialog exists.
    if (F_Titulo_Pagar_Detalhe_Custo != nullptr) {
        F_Titulo_Pagar_Detalhe_Custo->DBText_ADistribuir.SetDataSource(fonte);
        F_Titulo_Pagar_Detalhe_Custo->DBText_ADistribuir.SetDataField(campo);
    }
}

// Acao is 0 for adding, 1 for changing and 2 for deleting, as the three buttons pass it.
// RecusaPermissaoDistribuicao decides by the approval status and the origin and returns the text
// of a refusal. A refusal ends in Abort, an exception that also stops the calling handler, so
// callers need not look at the result.
bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int Acao) {
    if (const auto recusa =
            RecusaPermissaoDistribuicao(Acao, Texto("SITUACAO_APROVACAO"), Texto("ORIGEM"))) {
        MessageBox(*recusa, ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(Component*) {
    VerificaPermissaoDistribuicao(0);
    if (MainTable == nullptr || F_Titulo_Pagar_Detalhe_Custo == nullptr)
        return;
    if (Editando() || ValorAlterado()) {
        // A cost line refers to the title by its key, and the totals join the title's row, so the
        // title is written before a line is added.
        Gravar(*MainTable);
        if (ModoDevolucao()) {
            // In this mode the insert is made here and the dialog is only shown; otherwise
            // NovoRegistro gets the dataset and handles the line. The insert fires the AfterInsert
            // handler, which gives the line its id, its title and a proposed amount before the
            // dialog appears.
            Q_Custo_Titulo_Pagar.Insert();
            F_Titulo_Pagar_Detalhe_Custo->ShowModal();
        } else {
            // The save may have ended the title's editing, so it is opened again before the dialog
            // comes up.
            if (!Editando())
                MainTable->Edit();
            F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(Q_Custo_Titulo_Pagar);
        }
    }
    if (!Editando())
        MainTable->Edit();
    desabilita_origem_avulso();
}

// Serves the button, the popup item and the grid's double click. It does nothing when there is no
// line to change.
void TF_Titulo_Pagar_Detalhe::b_modificaClick(Component*) {
    VerificaPermissaoDistribuicao(1);
    if (!b_modifica.Enabled() || MainTable == nullptr || F_Titulo_Pagar_Detalhe_Custo == nullptr ||
        !Q_Custo_Titulo_Pagar.Active() || Q_Custo_Titulo_Pagar.IsEmpty())
        return;
    // A new title or a changed value is stored first, so that the amount left is worked out
    // against the value on the screen.
    if (MainTable->State() == db::DatasetState::Insert || ValorAlterado()) {
        Gravar(*MainTable);
        Q_Custo_Titulo_Pagar.Edit();
    }
    if (ModoDevolucao()) {
        // The block above may already have put the line in edit, so Edit is called only when it
        // has not.
        if (!EmEdicao(Q_Custo_Titulo_Pagar))
            Q_Custo_Titulo_Pagar.Edit();
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(Q_Custo_Titulo_Pagar);
    }
}

// Deletes the current line and then warns if part of the title's value is left without a cost
// line.
void TF_Titulo_Pagar_Detalhe::b_excluiClick(Component*) {
    VerificaPermissaoDistribuicao(2);
    if (F_Titulo_Pagar_Detalhe_Custo == nullptr || !Q_Custo_Titulo_Pagar.Active() ||
        Q_Custo_Titulo_Pagar.IsEmpty())
        return;
    if (ModoDevolucao()) {
        // The deletion reaches the table at once, so that the totals never
        // count a line that is gone.
        Q_Custo_Titulo_Pagar.Delete();
        Q_Custo_Titulo_Pagar.ApplyUpdates();
        // Empties the cache once the deletion is written. A change still pending would make
        // GeraCustoTituloPagar return early.
        Q_Custo_Titulo_Pagar.CommitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    }
    AbreTotalCusto();
    // No totals row means that the last line is gone and the whole title is open. With a title of
    // 1000 and lines of 600 and 400, deleting the 400 warns of 400; deleting the other one too
    // warns of 1000. A rest of zero or below gives no message.
    const double falta = Q_Total_Custo.IsEmpty()
                             ? Numero("VALOR")
                             : NumeroDe(Q_Total_Custo.FieldByName("A_DISTRIBUIR").Value());
    if (Q_Total_Custo.IsEmpty() || falta > 0)
        MessageBox("Atenção! Faltam " + rtl::FloatToStr(falta) +
                       " a serem distribuídos na apuração dos custos!!!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(db::Dataset& d) {
    // The id is drawn when the line is created and not when it is written, because the insert
    // statement passes it as a parameter. A line that is cancelled leaves its number unused.
    d.FieldByName("ID_CUSTO_TITULO_PAGAR")
        .SetAsFloat(ProximoValorSequencia("VELTA_FIN.SQ_CUSTO_TITULO_PAGAR"));
    d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Chave());
    // The totals are renewed first, because the proposed amount is what is left at this moment:
    // 400 for a title of 1000 with 600 written, or the full 1000 when no line exists.
    AbreTotalCusto();
    d.FieldByName("VALOR").SetValue(Q_Total_Custo.IsEmpty()
                                        ? rtl::Variant(Numero("VALOR"))
                                        : Q_Total_Custo.FieldByName("A_DISTRIBUIR").Value());
}

// Copies the title and the line into plain structures and leaves the decision to
// ConfereLinhaCusto. On a refusal Abort stops the post, and the line stays open for correction.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(db::Dataset& d) {
    TituloCusto titulo;
    // Each member is filled only if the title's dataset has the field; otherwise it keeps its
    // initial value.
    for (auto [destino, campo] :
         {std::pair{&titulo.chave, "SEQUENCIAL_TITULO_PAGAR"},
          std::pair{&titulo.empresa, "CODIGO_EMPRESA"},
          std::pair{&titulo.empresaLocal, "CODIGO_EMPRESA_LOCAL"},
          std::pair{&titulo.fornecedor, "CODIGO_FORNECEDOR"},
          std::pair{&titulo.notaEntrada, "SEQUENCIAL_NOTA_ENTRADA"},
          std::pair{&titulo.emissao, "DATA_EMISSAO"},
          std::pair{&titulo.vencimento, "DATA_VENCIMENTO"}, std::pair{&titulo.baixa, "DATA_BAIXA"}})
        if (const db::Field* f = Campo(campo))
            *destino = f->Value();
    titulo.numero = Texto("NUMERO_TITULO");
    titulo.origem = Texto("ORIGEM");
    LinhaCusto linha;
    linha.empenho = d.FieldByName("CODIGO_EMPENHO").Value();
    linha.objeto = d.FieldByName("CODIGO_OBJETO_CUSTO").Value();
    linha.nova = d.State() == db::DatasetState::Insert;
    // Old values exist only for a line that was already there; they let the check tell a changed
    // commitment or cost object from an untouched one.
    if (!linha.nova) {
        linha.empenhoAntigo = d.FieldByName("CODIGO_EMPENHO").OldValue();
        linha.objetoAntigo = d.FieldByName("CODIGO_OBJETO_CUSTO").OldValue();
    }
    // Noted before the check, because ConfereLinhaCusto may empty linha.objeto.
    const bool tinhaObjeto = !linha.objeto.IsNullOrEmpty();
    const bool unificado = NumeroDe(ValorConfiguracao("plano_contas_unificado")) == 1;
    const bool metodoC = rtl::VarToStr(ValorConfiguracao("calculo_faturamento")) == "METODO_C";
    if (const auto recusa = ConfereLinhaCusto(linha, titulo, unificado, metodoC)) {
        MessageBox(recusa->texto, Legenda(recusa->caixa), MB_OK | Icone(recusa->caixa));
        rtl::Abort();
    }
    // The check dropped the object, so that is carried back to the dataset. The description goes
    // with the code, or the grid would name an object that the line no longer has.
    if (tinhaObjeto && linha.objeto.IsNullOrEmpty()) {
        d.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        d.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    }
    // The user works with the history's code, while the table stores only its id. It is resolved
    // here so that it is part of the record being posted.
    d.FieldByName("ID_HISTORICO").SetValue(IdHistorico(d.FieldByName("CODIGO_HISTORICO").Value()));
}

// With cached updates the line just posted is normally still pending, and GeraCustoTituloPagar
// then returns without regenerating.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterPost(db::Dataset&) {
    GeraCustoTituloPagar();
}

// TravaNotaEntrada is asked with the title's invoice and origin alone. The Abort cancels the
// deletion before the dataset changes.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(db::Dataset&) {
    TituloCusto titulo;
    titulo.notaEntrada = Campo("SEQUENCIAL_NOTA_ENTRADA") != nullptr
                             ? Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()
                             : rtl::Variant::Null();
    titulo.origem = Texto("ORIGEM");
    if (TravaNotaEntrada(titulo)) {
        MessageBox(kTravaNotaEntradaCusto, ".:: Erro ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
}

// Lets the database generate the cost lines of a title that came from an inbound invoice. It goes
// on only if no line is being entered, the title has no lines or a new value, and the issue date
// is not before the configured start.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    // A data-aware edit hands its text to its field when it loses the focus. Moving on from
    // DBEdit7 brings a value still being typed into the comparisons below.
    if (DBEdit7.Focused() && dbMultaPerc.CanFocus())
        dbMultaPerc.SetFocus();
    if (MainTable == nullptr || !MainTable->Active() || MainTable->IsEmpty() ||
        Numero("SEQUENCIAL_NOTA_ENTRADA") == 0)
        return;
    // A line the user is entering is never thrown away by a regeneration.
    if (Q_Custo_Titulo_Pagar.Active() &&
        (Q_Custo_Titulo_Pagar.UpdatesPending() || EmEdicao(Q_Custo_Titulo_Pagar)))
        return;
    // Counted in the table and not in the dataset, which may be closed.
    const bool semLinhas =
        NumeroDe(ValorPagar("SELECT /*PRG #4044*/ COUNT(1) FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE"
                            " SEQUENCIAL_TITULO_PAGAR = :chave",
                            {{"chave", Chave()}})) == 0;
    // Existing lines are kept as long as the title's value is the stored one; a changed value has
    // them generated again.
    if (!semLinhas && !ValorAlterado())
        return;
    const rtl::Variant corte = ValorConfiguracao("Data_Sistema_Custo_NE");
    // Without a configured date nothing is generated. The comparison is strict: with a start of 1
    // March, a title issued on 28 February is left out and one issued on 1 March goes on.
    if (corte.IsNullOrEmpty() || corte.AsFloat() > Numero("DATA_EMISSAO"))
        return;
    // The procedure receives only keys and the due date, so a new title value can reach it only
    // through the table. After this update ValorAlterado finds the stored and the edited value
    // equal.
    if (MainTable->State() == db::DatasetState::Edit) {
        db::Params p;
        p.CreateParam("valor").SetValue(Campo("VALOR")->Value());
        p.CreateParam("chave").SetValue(Chave());
        framework::Execute(
            "UPDATE /*PRG #4044*/ VELTA_FIN.TITULO_PAGAR SET VALOR = :valor WHERE"
            " SEQUENCIAL_TITULO_PAGAR = :chave",
            p);
        Gravar(*MainTable);
    }
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    p.CreateParam("SEQUENCIAL_TITULO_PAGAR").SetValue(Chave());
    // An empty date box gives 0, which is passed on as null and not as day zero.
    p.CreateParam("DATA_VENCIMENTO")
        .SetValue(DBDateEdit3.Date() != 0 ? rtl::Variant(rtl::TDateTime(DBDateEdit3.Date()))
                                          : rtl::Variant::Null());
    framework::Execute(
        "BEGIN VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
        ":SEQUENCIAL_TITULO_PAGAR,:DATA_VENCIMENTO); END;",
        p);
    // The procedure writes straight to the table, so the dataset must be read again to show its
    // lines.
    ReabreComChave(Q_Custo_Titulo_Pagar, "sequencial_titulo_pagar");
}

// Stops the caller when ConfereRateio reports a divergence, and does nothing while AtivaOuDesativa
// is off. The title is put back in edit before the message, so that the user can correct it at
// once.
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    if (!AtivaOuDesativa || MainTable == nullptr || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const auto divergencia =
        ConfereRateio(framework::DataBase(), Numero("SEQUENCIAL_TITULO_PAGAR"));
    if (!divergencia)
        return;
    if (F_GerarParcelasContasPagar != nullptr)
        F_GerarParcelasContasPagar->v_new_sequencial = 0;
    if (!Editando())
        MainTable->Edit();
    MessageBox(*divergencia, ".:: Erro ::.", MB_OK | MB_ICONERROR);
    rtl::Abort();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(Component*) {
    Edit2.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    const rtl::Variant v = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #4044*/ id_tabela_rateio \"Tabela\", descricao \"Descrição\" FROM"
        " VELTA_GER.TABELA_RATEIO",
        1, 2, 1, pgStyle::pgWordSearch, "");
    if (v.IsNullOrEmpty())
        return;
    Edit2.SetText(rtl::VarToStr(v));
    // Setting the text from code does not fire the exit event, so the description is looked up by
    // a direct call.
    Edit2Exit(&Edit2);
}

// Shows the description of the table typed in, or clears it when the box is empty.
// SpeedButton5Click quotes this caption in its question.
void TF_Titulo_Pagar_Detalhe::Edit2Exit(Component*) {
    const std::string codigo = rtl::Trim(Edit2.Text());
    Label44.SetCaption(codigo.empty() ? std::string()
                                      : rtl::VarToStr(RetornaValorCampo(
                                            "VELTA_GER.TABELA_RATEIO", "DESCRICAO",
                                            "ID_TABELA_RATEIO", "", rtl::Variant(codigo))));
}

// Generates the cost lines from an apportionment table, after the user confirms. The work is done
// by a database procedure that knows the title only by its key.
void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(Component*) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    // That is why the title is stored first when it is new, has a new value, or is being edited
    // and has no settlement date yet.
    if (MainTable->State() == db::DatasetState::Insert || ValorAlterado() ||
        (MainTable->State() == db::DatasetState::Edit && Campo("DATA_BAIXA") != nullptr &&
         Campo("DATA_BAIXA")->IsNull())) {
        if (ModoDevolucao())
            Gravar(*MainTable);
        else
            Grava();
        if (!Editando())
            MainTable->Edit();
    }
    const std::string codigo = rtl::Trim(Edit2.Text());
    if (codigo.empty())
        return;
    if (MessageBox("Deseja incluir a Distribuição Financeira com base na Tabela " +
                       Label44.Caption() + "?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    db::Params p;
    // A code that is not a number raises an exception here, before the database is called.
    p.CreateParam("p_id_tabela_rateio").SetAsFloat(rtl::StrToFloat(codigo));
    p.CreateParam("p_sequencial_titulo_pagar").SetValue(Chave());
    framework::Execute(
        "BEGIN velta_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar("
        ":p_id_tabela_rateio, :p_sequencial_titulo_pagar); END;",
        p);
    // Reads the generated lines, and through AfterOpen the totals as well.
    ReabreComChave(Q_Custo_Titulo_Pagar, "sequencial_titulo_pagar");
}
