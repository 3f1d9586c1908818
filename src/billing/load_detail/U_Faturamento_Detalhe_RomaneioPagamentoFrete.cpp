/*
 * Lets the user edit one freight payment row together with its components and its instalments. The
 * payment dialog works on MainTable, binds two child queries to that row's id, and opens a small
 * dialog of its own for each component or instalment to add, change or delete. Exit handlers keep
 * dependent fields consistent: payment type governs instalments and advance, and bank data and the
 * CNPJ exclude each other. Opening the form runs these same handlers, so they must cope with a row
 * that is not in edit. Closing is refused while ConferePagamentoFrete returns a message.
 */
#include "billing/load_detail/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"

#include "billing/load_detail/TransporteRomaneio.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::db::DatasetState;
using velta::rtl::Trim;
using velta::rtl::VarToStr;

// Global form pointers. Componente and Parcela assign the two child ones just before use, and each
// form's destructor resets its own pointer.
TF_Faturamento_Detalhe_RomaneioPagamentoFrete* F_Faturamento_Detalhe_RomaneioPagamentoFrete =
    nullptr;
TF_Faturamento_Detalhe_RomaneioCompPagFrete* F_Faturamento_Detalhe_RomaneioCompPagFrete = nullptr;
TF_Faturamento_Detalhe_RomaneioInfoPagPrazo* F_Faturamento_Detalhe_RomaneioInfoPagPrazo = nullptr;

namespace {

// Puts label and edit on the same parent and binds the edit to one field. The data source is
// handed over by address, so it has to outlive the edit; here it is a member of the form.
void Campo(Label& rotulo, const char* legenda, velta::ui::DBEdit& edit,
           velta::db::DataSource& fonte, const char* campo, WinControl* pai) {
    rotulo.SetParent(pai);
    rotulo.SetCaption(legenda);
    edit.SetParent(pai);
    edit.SetDataSource(&fonte);
    edit.SetDataField(campo);
}

// True only for a dataset in Edit or Insert. Null gives false, so callers can pass MainTable
// unchecked before writing to a field.
bool EmEdicao(velta::db::Dataset* d) {
    return d != nullptr && (d->State() == DatasetState::Edit || d->State() == DatasetState::Insert);
}

// Reads a field as trimmed text. A null or closed dataset, a NULL field and a field of blanks all
// come back as an empty string, so empty() is the one test callers need.
std::string Valor(velta::db::Dataset* d, const char* campo) {
    if (d == nullptr || !d->Active())
        return {};
    const auto& f = d->FieldByName(campo);
    return f.IsNull() ? std::string() : Trim(f.AsString());
}

// Reads a field as a number, with 0 for a null or closed dataset and for a NULL field. Callers
// cannot tell a missing value from a stored 0.
double Numero(velta::db::Dataset* d, const char* campo) {
    if (d == nullptr || !d->Active() || d->FieldByName(campo).IsNull())
        return 0;
    return d->FieldByName(campo).AsFloat();
}

// Clears a field, and does nothing unless the dataset is in edit. That lets the handlers run on a
// row that is merely being viewed.
void Limpa(velta::db::Dataset* d, const char* campo) {
    if (EmEdicao(d))
        d->FieldByName(campo).Clear();
}

template <class T>
void Reabre(T& q) {
    // Close comes first so that Open runs the query again and picks up changed rows. No parameter
    // is touched, so a child query reloads for the id that AbreFilhos bound.
    q.Close();
    q.Open();
}

}  // namespace

// Lays out the controls, sets the lookup SQL and wires the events. Nothing is opened here:
// DS_PagamentoFrete has no dataset until FormShow gives it MainTable.
TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(
    Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Detalhes Pagamento de Frete");
    SetPosition(velta::ui::Position::poScreenCenter);
    SetBounds(0, 0, 640, 700);
    Campo(lblResponsavel, "Responsável Pagamento", DBEResponsavel, DS_PagamentoFrete,
          "ID_RESPONSAVEL_PAGAMENTO", this);
    B_Entidade.SetParent(this);
    B_Entidade.SetGlyph("search");
    B_Entidade.SetHint("Pesquisar entidade");
    DBEFantasia.SetParent(this);
    DBEFantasia.SetDataSource(&DS_PagamentoFrete);
    DBEFantasia.SetDataField("FANTASIA");
    // The name is written by DBEResponsavelExit from the entity code, so it can be neither typed
    // nor reached with Tab.
    DBEFantasia.SetReadOnly(true);
    DBEFantasia.SetTabStop(false);
    lblTipoPagamento.SetParent(this);
    lblTipoPagamento.SetCaption("Tipo do Pagamento");
    DBLK_TipoPagamento.SetParent(this);
    DBLK_TipoPagamento.SetDataSource(&DS_PagamentoFrete);
    DBLK_TipoPagamento.SetDataField("TIPO_PAGAMENTO");
    DBLK_TipoPagamento.SetListSource(&DS_TipoPagamento);
    DBLK_TipoPagamento.SetKeyField("CODIGO");
    DBLK_TipoPagamento.SetListField("TIPO");
    Campo(lblValorTotal, "Valor Total do Frete", DBEValorTotal, DS_PagamentoFrete,
          "VALOR_TOTAL_FRETE", this);
    Campo(lblValorContrato, "Valor Contrato", DBEValorContrato, DS_PagamentoFrete, "VALOR_CONTRATO",
          this);
    Campo(lblValorAdiantamento, "Valor Adiantamento", DBEVALORADIANTAMENTO, DS_PagamentoFrete,
          "VALOR_ADIANTAMENTO", this);
    Campo(lblCNPJ, "CNPJ da IPEF", DBECNPJ, DS_PagamentoFrete, "CNPJ_EPEF", this);
    Campo(lblBanco, "Banco", DBEBanco, DS_PagamentoFrete, "CODIGO_BANCO", this);
    B_Banco.SetParent(this);
    B_Banco.SetGlyph("search");
    B_Banco.SetHint("Pesquisar banco");
    DBENomeBanco.SetParent(this);
    DBENomeBanco.SetDataSource(&DS_PagamentoFrete);
    DBENomeBanco.SetDataField("NOME_BANCO");
    // Filled by DBEBancoExit from the bank code, hence read-only and out of the tab order.
    DBENomeBanco.SetReadOnly(true);
    DBENomeBanco.SetTabStop(false);
    Campo(lblAgencia, "Agência", DBEAgencia, DS_PagamentoFrete, "AGENCIA", this);
    DBEDigito.SetParent(this);
    DBEDigito.SetDataSource(&DS_PagamentoFrete);
    DBEDigito.SetDataField("DIGITO_AGENCIA");
    Campo(lblPix, "Chave PIX", DBEChavePix, DS_PagamentoFrete, "CHAVE_PIX", this);
    DBEChavePix.SetMaxLength(60);
    DBCkB_AltoDesempenho.SetParent(this);
    DBCkB_AltoDesempenho.SetCaption("Operação de Transporte de Alto Desempenho");
    DBCkB_AltoDesempenho.SetDataSource(&DS_PagamentoFrete);
    DBCkB_AltoDesempenho.SetDataField("TRANSPORTE_ALTO_DESEMPENHO");
    DBCkB_AntecipaAdiantamento.SetParent(this);
    DBCkB_AntecipaAdiantamento.SetCaption("Permite antecipar o Adiantamento");
    DBCkB_AntecipaAdiantamento.SetDataSource(&DS_PagamentoFrete);
    DBCkB_AntecipaAdiantamento.SetDataField("PERMITE_ANTECIPAR_ADIANTAMENTO");
    // Starts disabled; DBEVALORADIANTAMENTOExit enables it once the advance is above 0.
    DBCkB_AntecipaAdiantamento.SetEnabled(false);
    lblAntecipacaoParcela.SetParent(this);
    lblAntecipacaoParcela.SetCaption("Antecipação Parcela");
    DBLK_AntecipacaoParcela.SetParent(this);
    DBLK_AntecipacaoParcela.SetDataSource(&DS_PagamentoFrete);
    DBLK_AntecipacaoParcela.SetDataField("ANTECIPACAO_PARCELA");
    DBLK_AntecipacaoParcela.SetListSource(&DS_AntecipacaoParcela);
    DBLK_AntecipacaoParcela.SetKeyField("CODIGO");
    DBLK_AntecipacaoParcela.SetListField("DESCRICAO");

    PGC_Informacoes.SetParent(this);
    PGC_Informacoes.SetAlign(Align::alBottom);
    PGC_Informacoes.SetHeight(200);
    TBS_Componentes.SetPageControl(&PGC_Informacoes);
    TBS_Componentes.SetCaption("Componentes do Pagamento do Frete");
    TBS_PagamentoPrazo.SetPageControl(&PGC_Informacoes);
    TBS_PagamentoPrazo.SetCaption("Informações do Pagamento a Prazo");
    // Holds the button by reference, so the loop below changes the form's own member buttons and
    // not copies.
    struct Botao {
        Button& b;
        const char* legenda;
        WinControl* pai;
    };
    // Each page: its buttons in a bar on top, the grid below.
    auto* barraComponentes = Create<Panel>(this, "pnlBotoesComponentes");
    barraComponentes->SetParent(&TBS_Componentes);
    barraComponentes->SetAlign(Align::alTop);
    barraComponentes->SetHeight(33);
    auto* barraPrazo = Create<Panel>(this, "pnlBotoesPrazo");
    barraPrazo->SetParent(&TBS_PagamentoPrazo);
    barraPrazo->SetAlign(Align::alTop);
    barraPrazo->SetHeight(33);
    for (const Botao& x : {Botao{B_AddCompPag, "Adicionar", barraComponentes},
                           Botao{B_ModPagFrete, "Modificar", barraComponentes},
                           Botao{B_ExcluiPagFrete, "Excluir", barraComponentes},
                           Botao{B_AddInfoPrazo, "Adicionar", barraPrazo},
                           Botao{B_ModPagPrazo, "Modificar", barraPrazo},
                           Botao{B_ExcluiPagPrazo, "Excluir", barraPrazo}}) {
        x.b.SetParent(x.pai);
        x.b.SetCaption(x.legenda);
    }
    GridComponentes.SetParent(&TBS_Componentes);
    GridComponentes.SetAlign(Align::alClient);
    GridComponentes.SetDataSource(&DS_ComponentesPagFrete);
    GridComponentes.AddColumn("DESCRITIVO", "Tipo", 300);
    GridComponentes.AddColumn("VALOR_COMPONENTE", "Valor", 100);
    // Rows are not edited in the grids. Changes go through the child dialogs opened by the buttons
    // or by a double click.
    GridComponentes.SetReadOnly(true);
    GridPrazo.SetParent(&TBS_PagamentoPrazo);
    GridPrazo.SetAlign(Align::alClient);
    GridPrazo.SetDataSource(&DS_InformacoesPagPrazo);
    GridPrazo.AddColumn("DATA_VENCIMENTO", "Data Vencimento", 120);
    GridPrazo.AddColumn("VALOR_PARCELA", "Valor Parcela", 100);
    GridPrazo.SetReadOnly(true);
    PGC_Informacoes.SetActivePage(&TBS_Componentes);
    FirstTabField = &DBEResponsavel;

    Q_TipoPagamento.SetDatabaseName("Data_Base");
    // TIPO joins code and description for display, while the lookup stores CODIGO alone. Code 1
    // with description ABC is listed as "1 - ABC" and saved as 1.
    Q_TipoPagamento.SQL().SetText(
        "SELECT CODIGO, DESCRICAO, CODIGO || ' - ' || DESCRICAO TIPO\n"
        "  FROM VELTA_FIS.V_TIPO_PAGAMENTO_FRETE ORDER BY CODIGO\n");
    Q_AntecipacaoParcela.SetDatabaseName("Data_Base");
    // A fixed list of three codes built in SQL, so the lookup control can read it like a table.
    Q_AntecipacaoParcela.SQL().SetText(
        "SELECT '0' CODIGO, 'Não permite antecipar ' DESCRICAO FROM VELTA.DUAL\n"
        "UNION ALL SELECT '1', 'Permite antecipar as parcelas' FROM VELTA.DUAL\n"
        "UNION ALL SELECT '2', 'Permite antecipar as parcelas mediante confirmação' FROM "
        "VELTA.DUAL\n");

    // The same handler serves closing the list and leaving the control, so a type changed from the
    // keyboard without opening the list is handled too. It may therefore run twice for one change
    // and has to give the same result the second time.
    DBLK_TipoPagamento.OnCloseUp =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBLK_TipoPagamentoCloseUp);
    DBLK_TipoPagamento.OnExit =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBLK_TipoPagamentoCloseUp);
    DBEVALORADIANTAMENTO.OnExit =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEVALORADIANTAMENTOExit);
    DBEBanco.OnExit = Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEBancoExit);
    // Agency and digit share one handler, which tells them apart by Sender.
    DBEAgencia.OnExit = Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEAgenciaExit);
    DBEDigito.OnExit = Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEAgenciaExit);
    DBECNPJ.OnExit = Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBECNPJExit);
    DBEResponsavel.OnExit =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEResponsavelExit);
    B_AddCompPag.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddCompPagClick);
    B_ModPagFrete.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModPagFreteClick);
    B_ExcluiPagFrete.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiPagFreteClick);
    B_AddInfoPrazo.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddInfoPrazoClick);
    B_ModPagPrazo.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModPagPrazoClick);
    B_ExcluiPagPrazo.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiPagPrazoClick);
    // Goes through the Modify button, so a double click follows the same path and the same Enabled
    // test as a press on the button.
    GridComponentes.OnDblClick = [this](Component*) { B_ModPagFrete.Click(); };
    GridPrazo.OnDblClick = [this](Component*) { B_ModPagPrazo.Click(); };
}

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::~TF_Faturamento_Detalhe_RomaneioPagamentoFrete() {
    // Clears the global only if it points at this instance, so destroying one form does not drop
    // the pointer to another.
    if (F_Faturamento_Detalhe_RomaneioPagamentoFrete == this)
        F_Faturamento_Detalhe_RomaneioPagamentoFrete = nullptr;
}

// Points both child queries at the current payment and opens them. It has to run again whenever
// the payment's id may have changed, as after the save in Componente and Parcela.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AbreFilhos() {
    if (MainTable == nullptr)
        return;
    // The children hang on the payment row this dialog edits.
    ConfiguraComponentesPagFrete(Q_ComponentesPagFrete, UPD_ComponentesPagFrete, *MainTable);
    ConfiguraInformacoesPagPrazo(Q_InformacoesPagPrazo, UPD_InformacoesPagPrazo, *MainTable);
    // A row whose id is still NULL yields 0, and the child queries then run with 0.
    const double id = Numero(MainTable, "ID_ROMANEIO_PAGAMENTO_FRETE");
    for (velta::db::Query* q : {&Q_ComponentesPagFrete, &Q_InformacoesPagPrazo}) {
        // Closed before the parameter changes, so that Open fetches the rows of the new id instead
        // of keeping the old result.
        q->Close();
        q->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(id);
        q->Open();
    }
    AtualizaBotoesFilhos();
}

// Modify and Delete need a row to act on, so they follow whether their query is open and has rows.
// The Add buttons are left alone. Call this after every reload of a child query.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::AtualizaBotoesFilhos() {
    const bool componentes = Q_ComponentesPagFrete.Active() && !Q_ComponentesPagFrete.IsEmpty();
    B_ModPagFrete.SetEnabled(componentes);
    B_ExcluiPagFrete.SetEnabled(componentes);
    const bool parcelas = Q_InformacoesPagPrazo.Active() && !Q_InformacoesPagPrazo.IsEmpty();
    B_ModPagPrazo.SetEnabled(parcelas);
    B_ExcluiPagPrazo.SetEnabled(parcelas);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow(Component* Sender) {
    // The data source gets its dataset before the base FormShow runs, so the bound controls have
    // data from then on.
    DS_PagamentoFrete.SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    Reabre(Q_TipoPagamento);
    // Looks the responsible entity up again, which refreshes its name if the row is in edit and
    // reports a code that no longer exists.
    if (!DBEResponsavel.Text().empty())
        DBEResponsavelExit(&DBEResponsavel);
    Reabre(Q_AntecipacaoParcela);
    // The children must be open before the type handler below. With the instalment query still
    // closed, that handler would see no instalments, skip its question and go straight on to
    // zeroing the advance.
    AbreFilhos();
    DBLK_TipoPagamentoCloseUp(&DBLK_TipoPagamento);
    // Sets the bank fields first, so that DBECNPJExit finds them already in their final state and
    // does not move the focus to the bank while the form opens.
    EstadoBanco(Valor(MainTable, "CNPJ_EPEF").empty());
    DBECNPJExit(&DBECNPJ);
    // Comes after DBECNPJExit because that may just have cleared the bank code. With both a CNPJ
    // and a bank code in a row being edited, the bank code goes, this test finds it empty, and the
    // CNPJ stays enabled.
    EstadoCNPJ(Valor(MainTable, "CODIGO_BANCO").empty());
}

// The colour changes along with the enabled state, so a locked field also looks locked.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::EstadoCNPJ(bool habilitado) {
    DBECNPJ.SetEnabled(habilitado);
    DBECNPJ.SetColor(habilitado ? clWindow : clMenu);
}

// Locks or frees bank, agency, digit and the bank search button as one group. The bank name is
// left out because it is read-only at all times.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::EstadoBanco(bool habilitado) {
    for (DBEdit* e : {&DBEBanco, &DBEAgencia, &DBEDigito}) {
        e->SetEnabled(habilitado);
        e->SetColor(habilitado ? clWindow : clMenu);
    }
    B_Banco.SetEnabled(habilitado);
}

// Applies the payment type to the form. Type "1" shows the instalment page and opens the advance
// for typing; any other value hides the page and locks the advance. Type "0" also removes existing
// instalments, after asking, and zeroes the advance.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBLK_TipoPagamentoCloseUp(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !MainTable->Active() || ExecutandoTipo_)
        return;
    // Blocks a nested run: showing the question can take the focus from the control, and its
    // OnExit leads back to this handler.
    ExecutandoTipo_ = true;
    // The destructor resets the flag on every way out, exceptions included. A flag left set would
    // make the handler return at once for the rest of the form's life.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{ExecutandoTipo_};
    const std::string tipo = Valor(MainTable, "TIPO_PAGAMENTO");
    TBS_PagamentoPrazo.SetTabVisible(tipo == "1");
    DBEVALORADIANTAMENTO.SetReadOnly(tipo != "1");
    DBEVALORADIANTAMENTO.SetColor(tipo == "1" ? clWindow : clMenu);
    // Data is changed only while the row is in edit, so viewing a payment of type "0" neither asks
    // nor deletes.
    if (tipo == "0" && EmEdicao(MainTable)) {
        if (Q_InformacoesPagPrazo.Active() && !Q_InformacoesPagPrazo.IsEmpty()) {
            if (MessageBox("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de "
                           "Parcela. Se Continuar Será Apagada.",
                           ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                // Takes the first row until none is left. ApplyUpdates sends each delete on its
                // own, while the payment row stays in edit and is not posted here.
                while (!Q_InformacoesPagPrazo.IsEmpty()) {
                    Q_InformacoesPagPrazo.First();
                    Q_InformacoesPagPrazo.Delete();
                    Q_InformacoesPagPrazo.ApplyUpdates();
                }
                AtualizaBotoesFilhos();
            } else {
                // The user declined, so the type goes back to 1. Page and advance were already set
                // for "0" above and have to be switched back by hand.
                MainTable->FieldByName("TIPO_PAGAMENTO").SetAsFloat(1);
                TBS_PagamentoPrazo.SetTabVisible(true);
                DBEVALORADIANTAMENTO.SetReadOnly(false);
                DBEVALORADIANTAMENTO.SetColor(clWindow);
            }
        }
        // The type is read again because the refusal above may have restored it. With an advance
        // of 500, accepting leaves type 0 and advance 0, while declining leaves type 1 and the 500
        // untouched.
        if (Valor(MainTable, "TIPO_PAGAMENTO") == "0" &&
            Numero(MainTable, "VALOR_ADIANTAMENTO") > 0)
            MainTable->FieldByName("VALOR_ADIANTAMENTO").SetAsFloat(0);
    }
    // The advance may just have become 0, so the checkbox that depends on it is updated as well.
    DBEVALORADIANTAMENTOExit(&DBEVALORADIANTAMENTO);
}

// Ties the permission to anticipate the advance to there being an advance. A NULL amount counts as
// 0.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEVALORADIANTAMENTOExit(Component* Sender) {
    (void)Sender;
    const bool antes = DBCkB_AntecipaAdiantamento.Enabled();
    const bool habilita = Numero(MainTable, "VALOR_ADIANTAMENTO") > 0;
    DBCkB_AntecipaAdiantamento.SetEnabled(habilita);
    // Moves the focus only when the box has just become available. Going from 0 to 300 jumps to
    // it; changing 300 to 400 later does not, so the user is not pulled back each time.
    if (habilita && !antes && DBCkB_AntecipaAdiantamento.CanFocus())
        DBCkB_AntecipaAdiantamento.SetFocus();
    // Without an advance the permission has no meaning, so a stored 1 is set back to 0 instead of
    // staying behind a disabled box.
    if (!habilita && Numero(MainTable, "PERMITE_ANTECIPAR_ADIANTAMENTO") == 1 &&
        EmEdicao(MainTable))
        MainTable->FieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO").SetAsFloat(0);
}

// Checks the bank code, fills in the bank name, and lets bank data replace a CNPJ. An empty code
// also empties the name.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEBancoExit(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !MainTable->Active())
        return;
    const std::string banco = Valor(MainTable, "CODIGO_BANCO");
    if (!banco.empty()) {
        const auto nome = RetornaValorCampo("VELTA_FIN.BANCO", "NOME", "CODIGO_BANCO", "",
                                            velta::rtl::Variant(banco));
        // Unknown code: the user is warned and sent back to the field, and code and name are
        // cleared. The early return leaves the CNPJ and its enabled state as they were, so a
        // mistyped bank does not wipe it.
        if (nome.IsNull()) {
            MessageBox("Banco não encontrado. Por favor, verifique!", ".:: Advertência ::.",
                       MB_OK | MB_ICONERROR);
            if (DBEBanco.CanFocus())
                DBEBanco.SetFocus();
            Limpa(MainTable, "CODIGO_BANCO");
            Limpa(MainTable, "NOME_BANCO");
            return;
        }
        if (EmEdicao(MainTable))
            MainTable->FieldByName("NOME_BANCO").SetAsString(VarToStr(nome));
    } else {
        Limpa(MainTable, "NOME_BANCO");
    }
    // A valid bank code displaces the CNPJ, since a payment keeps one or the other.
    if (EmEdicao(MainTable) && !banco.empty() && !Valor(MainTable, "CNPJ_EPEF").empty())
        MainTable->FieldByName("CNPJ_EPEF").Clear();
    // The CNPJ opens only when all three bank fields are empty. With no bank code but agency 1234,
    // it stays locked.
    EstadoCNPJ(Valor(MainTable, "CODIGO_BANCO").empty() && Valor(MainTable, "AGENCIA").empty() &&
               Valor(MainTable, "DIGITO_AGENCIA").empty());
}

// Does for agency and digit what DBEBancoExit does for the bank, without a lookup.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEAgenciaExit(Component* Sender) {
    // Any Sender other than the digit field is treated as the agency.
    const char* campo = Sender == &DBEDigito ? "DIGITO_AGENCIA" : "AGENCIA";
    // Only the field just left counts here: leaving it empty never clears the CNPJ.
    if (EmEdicao(MainTable) && !Valor(MainTable, campo).empty() &&
        !Valor(MainTable, "CNPJ_EPEF").empty())
        MainTable->FieldByName("CNPJ_EPEF").Clear();
    EstadoCNPJ(Valor(MainTable, "CODIGO_BANCO").empty() && Valor(MainTable, "AGENCIA").empty() &&
               Valor(MainTable, "DIGITO_AGENCIA").empty());
}

// The opposite direction: a filled CNPJ displaces the bank data. One filled bank field is enough
// to clear the whole group, the name included, so that no partial bank data remains.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBECNPJExit(Component* Sender) {
    (void)Sender;
    if (EmEdicao(MainTable) && !Valor(MainTable, "CNPJ_EPEF").empty() &&
        (!Valor(MainTable, "CODIGO_BANCO").empty() || !Valor(MainTable, "AGENCIA").empty() ||
         !Valor(MainTable, "DIGITO_AGENCIA").empty()))
        for (const char* c : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
            MainTable->FieldByName(c).Clear();
    // Read before EstadoBanco changes it; the focus then moves to the bank only when emptying the
    // CNPJ has just unlocked it.
    const bool antes = DBEBanco.Enabled();
    const bool habilita = Valor(MainTable, "CNPJ_EPEF").empty();
    EstadoBanco(habilita);
    if (habilita && !antes && DBEBanco.CanFocus())
        DBEBanco.SetFocus();
}

// Verifies the responsible entity and copies its name into the payment row. FormShow calls it too,
// so the name is written only when the row is in edit.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEResponsavelExit(Component* Sender) {
    (void)Sender;
    const std::string codigo = Valor(MainTable, "ID_RESPONSAVEL_PAGAMENTO");
    if (codigo.empty())
        return;
    const auto fantasia = RetornaValorCampo("VELTA_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", "",
                                            velta::rtl::Variant(codigo));
    // A second lookup on the key itself, because a NULL name does not prove that the entity is
    // missing. An entity without FANTASIA passes and gets an empty name.
    const auto existe = RetornaValorCampo("VELTA_VEN.ENTIDADE", "ID_ENTIDADE", "ID_ENTIDADE", "",
                                          velta::rtl::Variant(codigo));
    if (existe.IsNull()) {
        MessageBox("Entidade não encontrada. Por favor, verifique!", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        if (DBEResponsavel.CanFocus())
            DBEResponsavel.SetFocus();
        Limpa(MainTable, "ID_RESPONSAVEL_PAGAMENTO");
        Limpa(MainTable, "FANTASIA");
        return;
    }
    if (EmEdicao(MainTable))
        MainTable->FieldByName("FANTASIA").SetAsString(VarToStr(fantasia));
}

// Runs the component dialog for one operation, then reloads the list. The dialog works directly on
// Q_ComponentesPagFrete as its dataset.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Componente(Operacao op) {
    // A new component hangs on the payment's id, so pending edits are saved first, the row goes
    // back into edit, and the child queries are bound again. If the id was NULL they had been
    // opened with 0, and now use the id the row has after saving. Changing and deleting skip this,
    // as their row already exists.
    if (op == Operacao::Novo && EmEdicao(MainTable)) {
        Grava();
        Altera();
        AbreFilhos();
    }
    F_Faturamento_Detalhe_RomaneioCompPagFrete =
        Create<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(&App());
    // Frees the dialog on every way out, also if an operation throws. It reads the global at that
    // moment, so the pointer must still refer to this dialog; the form's destructor then resets
    // it.
    struct Libera {
        ~Libera() { Free(F_Faturamento_Detalhe_RomaneioCompPagFrete); }
    } libera;
    auto& d = *F_Faturamento_Detalhe_RomaneioCompPagFrete;
    if (op == Operacao::Novo)
        d.NovoRegistro(Q_ComponentesPagFrete);
    else if (op == Operacao::Altera)
        d.AlteraRegistro(Q_ComponentesPagFrete);
    else
        d.ExcluiRegistro(Q_ComponentesPagFrete, true, 0);
    // Read again from the database so the grid shows what the dialog did. The buttons come after,
    // since they depend on whether rows remain.
    Reabre(Q_ComponentesPagFrete);
    AtualizaBotoesFilhos();
}

// The same sequence as Componente, for instalments: save the payment before adding, run the
// dialog, free it, reload. A change to that order in one of them most likely belongs in the other.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Parcela(Operacao op) {
    if (op == Operacao::Novo && EmEdicao(MainTable)) {
        Grava();
        Altera();
        AbreFilhos();
    }
    F_Faturamento_Detalhe_RomaneioInfoPagPrazo =
        Create<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(&App());
    struct Libera {
        ~Libera() { Free(F_Faturamento_Detalhe_RomaneioInfoPagPrazo); }
    } libera;
    auto& d = *F_Faturamento_Detalhe_RomaneioInfoPagPrazo;
    if (op == Operacao::Novo)
        d.NovoRegistro(Q_InformacoesPagPrazo);
    else if (op == Operacao::Altera)
        d.AlteraRegistro(Q_InformacoesPagPrazo);
    else
        d.ExcluiRegistro(Q_InformacoesPagPrazo, true, 0);
    Reabre(Q_InformacoesPagPrazo);
    AtualizaBotoesFilhos();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddCompPagClick(Component*) {
    Componente(Operacao::Novo);
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModPagFreteClick(Component*) {
    // A double click on the grid arrives here through Click(). The test keeps an empty list from
    // reaching AlteraRegistro with no row to change.
    if (B_ModPagFrete.Enabled())
        Componente(Operacao::Altera);
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiPagFreteClick(Component*) {
    if (B_ExcluiPagFrete.Enabled())
        Componente(Operacao::Exclui);
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddInfoPrazoClick(Component*) {
    Parcela(Operacao::Novo);
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModPagPrazoClick(Component*) {
    if (B_ModPagPrazo.Enabled())
        Parcela(Operacao::Altera);
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiPagPrazoClick(Component*) {
    // Deletion needs an existing instalment, and the button is enabled only while there is one.
    if (B_ExcluiPagPrazo.Enabled())
        Parcela(Operacao::Exclui);
}

// Checks the payment as a whole before the form may close. A closed or empty dataset has nothing
// to check and goes straight to the base class.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormClose(Component* Sender,
                                                              CloseAction& Action) {
    if (MainTable != nullptr && MainTable->Active() && !MainTable->IsEmpty()) {
        // ConferePagamentoFrete gives back a message if it objects and nothing if it accepts. A
        // NULL type reaches it as 0.
        const auto recusa = ConferePagamentoFrete(
            Numero(MainTable, "ID_ROMANEIO_PAGAMENTO_FRETE"),
            static_cast<int>(Numero(MainTable, "TIPO_PAGAMENTO")),
            velta::rtl::CurrencyOf(MainTable->FieldByName("VALOR_CONTRATO").Value()),
            velta::rtl::CurrencyOf(MainTable->FieldByName("VALOR_ADIANTAMENTO").Value()));
        if (recusa) {
            MessageBox(*recusa, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
            // Puts the row back in edit so the user can correct it right away.
            if (!EmEdicao(MainTable))
                Altera();
            // caNone keeps the form open, and the return skips the base FormClose, so none of its
            // closing work happens on a refused payment.
            Action = CloseAction::caNone;
            return;
        }
    }
    TF_DetailGrid5::FormClose(Sender, Action);
}

// Deletes the current payment of the given query along with its components and instalments.
// Without a current row it does nothing.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ExcluiPagamento(velta::db::Query& pagamentos) {
    if (!pagamentos.Active() || pagamentos.IsEmpty())
        return;
    // Taken before the delete and captured by value, because the row is no longer there to read
    // once the callback runs.
    const double id = pagamentos.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").AsFloat();
    // The children go in the transaction that deletes the payment.
    OnCommit = [id](bool excluido) {
        // If the delete did not go through, the children are kept.
        if (excluido)
            DeletaDetalhesPagamentoFrete(id);
    };
    ExcluiRegistro(pagamentos, true, 0);
    // Replaced by an empty function, so a later commit on this form does not delete details again
    // with the old id.
    OnCommit = [](bool) {};
}

// ---- one component ----------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioCompPagFrete::TF_Faturamento_Detalhe_RomaneioCompPagFrete(
    Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Detalhes Componentes do Pagamento do Frete");
    SetPosition(velta::ui::Position::poScreenCenter);
    lblTipo.SetParent(this);
    lblTipo.SetCaption("Tipo");
    DBLK_Tipo.SetParent(this);
    DBLK_Tipo.SetDataSource(&DS_Componente);
    DBLK_Tipo.SetDataField("TIPO_COMPONENTE");
    DBLK_Tipo.SetListSource(&DS_TipoComponente);
    DBLK_Tipo.SetKeyField("CODIGO");
    DBLK_Tipo.SetListField("DESCRITIVO");
    Campo(lblValor, "Valor Componente", DBEValor, DS_Componente, "VALOR_COMPONENTE", this);
    Campo(lblDescricao, "Descrição", DBEDescricao, DS_Componente, "DESCRICAO", this);
    DBEDescricao.SetMaxLength(60);
    // Stays disabled until DBLK_TipoCloseUp finds type "99".
    DBEDescricao.SetEnabled(false);
    FirstTabField = &DBLK_Tipo;
    Q_TipoComponente.SetDatabaseName("Data_Base");
    // DESCRITIVO is the "code - description" text shown in the list; the field itself stores
    // CODIGO.
    Q_TipoComponente.SQL().SetText(
        "SELECT CODIGO, DESCRICAO, CODIGO || ' - ' || DESCRICAO DESCRITIVO\n"
        "  FROM VELTA_FIS.V_TIPO_COMPONENTE_FRETE ORDER BY CODIGO\n");
    DBLK_Tipo.OnCloseUp =
        Bind(this, &TF_Faturamento_Detalhe_RomaneioCompPagFrete::DBLK_TipoCloseUp);
}

TF_Faturamento_Detalhe_RomaneioCompPagFrete::~TF_Faturamento_Detalhe_RomaneioCompPagFrete() {
    // Same guard as in the payment form: another instance's pointer is left alone.
    if (F_Faturamento_Detalhe_RomaneioCompPagFrete == this)
        F_Faturamento_Detalhe_RomaneioCompPagFrete = nullptr;
}

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::FormShow(Component* Sender) {
    DS_Componente.SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    Reabre(Q_TipoComponente);
    // Run once by hand so the description matches the type already stored in the row, before the
    // user touches the list.
    DBLK_TipoCloseUp(&DBLK_Tipo);
}

// Only type "99" takes a free description. Changing from "99" to another type disables the field
// and clears its text, so no description remains on a type that has none; on a row not in edit the
// text is left as it is.
void TF_Faturamento_Detalhe_RomaneioCompPagFrete::DBLK_TipoCloseUp(Component* Sender) {
    (void)Sender;
    const bool outros = Valor(MainTable, "TIPO_COMPONENTE") == "99";
    DBEDescricao.SetEnabled(outros);
    if (!outros)
        Limpa(MainTable, "DESCRICAO");
}

// ---- one instalment ---------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(
    Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    // Just a due date and an amount, with no handlers of their own; everything else comes from the
    // base form.
    SetCaption("Detalhes Informações do Pagamento a Prazo");
    SetPosition(velta::ui::Position::poScreenCenter);
    lblVencimento.SetParent(this);
    lblVencimento.SetCaption("Vencimento");
    DBDVencimento.SetParent(this);
    DBDVencimento.SetDataSource(&DS_Parcela);
    DBDVencimento.SetDataField("DATA_VENCIMENTO");
    Campo(lblValorParcela, "Valor Parcela", DBEValorParcela, DS_Parcela, "VALOR_PARCELA", this);
    FirstTabField = &DBDVencimento;
}

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::~TF_Faturamento_Detalhe_RomaneioInfoPagPrazo() {
    if (F_Faturamento_Detalhe_RomaneioInfoPagPrazo == this)
        F_Faturamento_Detalhe_RomaneioInfoPagPrazo = nullptr;
}

void TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::FormShow(Component* Sender) {
    // MainTable here is the instalment query handed over by Parcela. It is attached before the
    // base FormShow, as in the other two dialogs.
    DS_Parcela.SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

VELTA_REGISTER_FORM(TF_Faturamento_Detalhe_RomaneioPagamentoFrete)
VELTA_REGISTER_FORM(TF_Faturamento_Detalhe_RomaneioCompPagFrete)
VELTA_REGISTER_FORM(TF_Faturamento_Detalhe_RomaneioInfoPagPrazo)
