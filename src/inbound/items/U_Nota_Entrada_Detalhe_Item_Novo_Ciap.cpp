// The item form's CIAP panel on the "Patrimônio" tab: "Gerar CIAP", the
// credit of one unit, the number of instalments (fixed at 48 in an
// acquisition, chosen in a transfer), the proposed instalment value, the
// original credit of a transferred asset, the generation through the
// database, and the page "CIAP" with the instalments, whose values a
// transfer of an open invoice may change (each stored at once).

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "inbound/items/CamposItem.h"
#include "inbound/items/CiapItemEntrada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

// Lays out the CIAP panel and the instalment grid, and carries an item from its credit to its
// generated instalments. The tick box shows the controls and sets the starting number of
// instalments; leaving the credit or the number keeps the number, the original credit and the
// proposed value in agreement. The generate button checks, stores the item, has the instalments
// made and reopens them. The handlers share vOperacaoControlePatrimonial, where 'T' opens the
// transfer's fields, and the pair valorBaseCiapOld and valorBaseCiapNew, which tells whether the
// credit changed.
void TF_Nota_Entrada_Detalhe_Item_Novo::MontaCiap() {
    const auto coloca = [this](Control& c, int x, int y, int largura, int altura) {
        c.SetParent(&PnlPatrimonioCiap);
        c.SetBounds(x, y, largura, altura);
    };
    PnlPatrimonioCiap.SetParent(&TabSheet1);
    coloca(cbGerarCIAP, 8, 6, 90, 17);
    cbGerarCIAP.SetCaption("Gerar CIAP");
    cbGerarCIAP.SetValueChecked("1");
    cbGerarCIAP.SetValueUnchecked("0");
    LigaItem(cbGerarCIAP, "GERAR_CIAP_BEM");
    coloca(lbValorCredito, 8, 32, 110, 13);
    lbValorCredito.SetCaption("Valor ICMS Unitário");
    coloca(DBValorCredito, 120, 28, 90, 21);
    LigaItem(DBValorCredito, "VALOR_BASE_CIAP_BEM");
    coloca(lbNumeroParcela, 220, 32, 100, 13);
    lbNumeroParcela.SetCaption("Número Parcela(s)");
    coloca(cbNumeroParcela, 322, 28, 60, 21);
    cbNumeroParcela.SetStyle(ComboBoxStyle::csDropDownList);
    cbNumeroParcela.SetDropDownCount(13);
    // The empty entry at position 0 makes each position equal to its number: "12" stands at index
    // 12. cbNumeroParcelaChange and bGerarParcelasClick read the index as the number, so entries
    // must not be added before it or sorted.
    cbNumeroParcela.Items().Add("");
    for (int n = 1; n <= kParcelasCiapAquisicao; ++n)
        cbNumeroParcela.Items().Add(std::to_string(n));
    LigaItem(cbNumeroParcela, "NUMERO_PARCELA_CIAP_BEM");
    coloca(lblValorParcela, 392, 32, 70, 13);
    lblValorParcela.SetCaption("Valor Parcela");
    coloca(edtValorParcela, 464, 28, 90, 21);
    edtValorParcela.SetDecimals(3);
    edtValorParcela.SetShowSeparator(true);
    coloca(lbValorOriginalCiap, 8, 56, 110, 13);
    lbValorOriginalCiap.SetCaption("Valor Original CIAP");
    coloca(dbeValorOriginalCiap, 120, 52, 90, 21);
    LigaItem(dbeValorOriginalCiap, "VALOR_ORIGINAL_CIAP_BEM");
    coloca(bGerarParcelas, 220, 50, 100, 25);
    bGerarParcelas.SetCaption("Gerar Parcelas");
    bGerarParcelas.SetHint("Gerar as parcelas do CIAP");
    // Everything but the tick box starts hidden; cbGerarCIAPClick decides what appears.
    for (Control* c : std::initializer_list<Control*>{
             &lbValorCredito, &DBValorCredito, &lbNumeroParcela, &cbNumeroParcela, &lblValorParcela,
             &edtValorParcela, &lbValorOriginalCiap, &dbeValorOriginalCiap, &bGerarParcelas})
        c->SetVisible(false);
    cbGerarCIAP.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbGerarCIAPClick);
    DBValorCredito.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBValorCreditoEnter);
    DBValorCredito.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBValorCreditoExit);
    cbNumeroParcela.OnChange =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaChange);
    cbNumeroParcela.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaExit);
    bGerarParcelas.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::bGerarParcelasClick);

    // The instalments: the database makes them; only their values change.
    Q_CiapBem.SetDatabaseName("Data_Base");
    Q_CiapBem.SQL().SetText(SqlParcelasCiap());
    upd_CiapBem.ModifySQL().SetText(SqlAlteraValorParcelaCiap());
    // With cached updates a posted value stays in memory until Q_CiapBemAfterPost applies it
    // through upd_CiapBem.
    Q_CiapBem.SetCachedUpdates(true);
    Q_CiapBem.SetUpdateObject(&upd_CiapBem);
    Q_CiapBem.BeforeOpen = [this](db::Dataset& d) { Q_CiapBemBeforeOpen(d); };
    Q_CiapBem.AfterPost = [this](db::Dataset& d) { Q_CiapBemAfterPost(d); };
    // Aborting here and in BeforeDelete keeps the grid from adding or removing instalments.
    Q_CiapBem.BeforeInsert = [](db::Dataset&) { rtl::Abort(); };
    Q_CiapBem.BeforeDelete = [](db::Dataset&) { rtl::Abort(); };
    cxgCiap.SetParent(&tsCiap);
    cxgCiap.SetAlign(Align::alClient);
    GridTableView& v = cxgCiapDBTv1;
    v.SetDataSource(&DS_CiapBem);
    v.SetGroupByBox(false);
    v.SetFooter(true);
    constexpr const char* kFormatoValor = "R$ ,0.000;-R$ ,0.000";
    for (const auto& [campo, legenda] :
         {std::pair{"NUMERO_PARCELA", "Parcela"}, std::pair{"ANO", "Ano"}, std::pair{"MES", "Mês"},
          std::pair{"VALOR", "Valor"}}) {
        GridColumn& coluna = v.CreateColumn(std::string("cxgCiapDBTv1") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
        // Every column starts locked; HabilitaValorParcelasCiap later unlocks VALOR alone.
        coluna.SetEditing(false);
    }
    // The pointer is used without a test, so the loop above must have created the VALOR column.
    GridColumn& valor = *v.ColumnByFieldName("VALOR");
    valor.SetEditor(ColumnEditor::Currency);
    valor.SetDisplayFormat(kFormatoValor);
    valor.SetFooterSummary(SummaryKind::skSum, kFormatoValor);
    cxgCiap.CreateLevel(&v, "cxgCiapLevel1");
    cxgCiap.SetEnabled(false);
}

// The parameters are filled on every opening, so callers need only close and open the query. The
// invoice's DATA_ENTRADA serves as the acquisition date.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_CiapBemBeforeOpen(db::Dataset&) {
    Q_CiapBem.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    Q_CiapBem.ParamByName("DATA_AQUISICAO").SetAsDateTime(NotaValor("DATA_ENTRADA"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_CiapBemAfterPost(db::Dataset&) {
    // The order matters: ApplyUpdates sends the change to the database and CommitUpdates then
    // clears the cache. Clearing first would lose the change.
    Q_CiapBem.ApplyUpdates();
    Q_CiapBem.CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreParcelasCiap() {
    Q_CiapBem.Close();
    Q_CiapBem.Open();
}

// Instalment values can be edited only when the operation is 'T' and the invoice's SITUACAO is not
// "F".
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaValorParcelasCiap() {
    cxgCiapDBTv1.ColumnByFieldName("VALOR")->SetEditing(vOperacaoControlePatrimonial == 'T' &&
                                                        NotaTexto("SITUACAO") != "F");
}

// At 48 instalments the original credit is a copy of the credit, so its box is locked and greyed;
// with any other number, none included, it is open for typing.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaValorOriginalCiap() {
    const bool digitado = Valor("NUMERO_PARCELA_CIAP_BEM") != kParcelasCiapAquisicao;
    dbeValorOriginalCiap.SetEnabled(digitado);
    dbeValorOriginalCiap.SetColor(digitado ? clWindow : clMenu);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbGerarCIAPClick(Component*) {
    // A ticked box on an item that is not being edited counts as unmarked here: the controls are
    // hidden and the instalment query is closed.
    const bool marcado = cbGerarCIAP.Checked() && ItemEditando();
    const bool transferencia = vOperacaoControlePatrimonial == 'T';
    for (Control* c :
         std::initializer_list<Control*>{&lbValorCredito, &DBValorCredito, &bGerarParcelas})
        c->SetVisible(marcado);
    // The number, the instalment value and the original credit are a
    // transfer's; an acquisition always credits in 48.
    for (Control* c : std::initializer_list<Control*>{&lbNumeroParcela, &cbNumeroParcela,
                                                      &lblValorParcela, &edtValorParcela,
                                                      &lbValorOriginalCiap, &dbeValorOriginalCiap})
        c->SetVisible(marcado && transferencia);
    cxgCiap.SetEnabled(marcado);
    if (marcado) {
        HabilitaValorParcelasCiap();
        // Ticking resets the number in both cases: a transfer must choose it again, an acquisition
        // gets 48. HabilitaValorOriginalCiap reads this number, so it has to come afterwards.
        if (transferencia)
            Escreve(Item(), "NUMERO_PARCELA_CIAP_BEM", rtl::Variant::Null());
        else
            Escreve(Item(), "NUMERO_PARCELA_CIAP_BEM", kParcelasCiapAquisicao);
        HabilitaValorOriginalCiap();
        AbreParcelasCiap();
    } else {
        edtValorParcela.SetValue(0);
        // Unticked by the person: the CIAP data cleared, the item stored and
        // its instalments deleted.
        if (cbGerarCIAP.Tag() == 1 && ItemEditando()) {
            // Taken before the loop writes zeros, since the credit could not be read back
            // afterwards.
            valorBaseCiapOld = Dinheiro("VALOR_BASE_CIAP_BEM");
            for (const char* c : {"GERAR_CIAP_BEM", "VALOR_BASE_CIAP_BEM",
                                  "VALOR_ORIGINAL_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM"})
                Escreve(Item(), c, 0);
            valorBaseCiapNew = rtl::Currency();
            // The instalments are deleted only once the cleared item is stored; if the store fails
            // they stay.
            if (gravaItemSemEventos())
                excluirCiapItem(Valor("SEQUENCIAL_ITEM_ENTRADA"));
        }
        Q_CiapBem.Close();
    }
    // Asked again and not taken from marcado, because the unticked branch may have stored the item
    // in between.
    if (ItemEditando())
        Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBValorCreditoEnter(Component*) {
    // Remembers the credit as it was on entry, for DBValorCreditoExit to compare with.
    valorBaseCiapOld = Dinheiro("VALOR_BASE_CIAP_BEM");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBValorCreditoExit(Component*) {
    if (!ItemEditando())
        return;
    const rtl::Currency credito = Dinheiro("VALOR_BASE_CIAP_BEM");
    // No credit means no number, and a credit without a number gets 48, in a transfer too. A
    // credit of 960.00 typed with no number gives 48 instalments and, just below, an original
    // credit of 960.00.
    if (credito == rtl::Currency())
        Escreve(Item(), "NUMERO_PARCELA_CIAP_BEM", rtl::Variant::Null());
    else if (Valor("NUMERO_PARCELA_CIAP_BEM") == 0)
        Escreve(Item(), "NUMERO_PARCELA_CIAP_BEM", kParcelasCiapAquisicao);
    valorBaseCiapNew = credito;
    if (Valor("NUMERO_PARCELA_CIAP_BEM") == kParcelasCiapAquisicao)
        Escreve(Item(), "VALOR_ORIGINAL_CIAP_BEM", rtl::Variant(credito.ToDouble()));
    // An unchanged credit stops here, so an instalment value already typed survives a mere pass
    // through the field.
    if (valorBaseCiapOld == valorBaseCiapNew)
        return;
    // The shown instalment value belonged to the old credit. It is cleared, and in a transfer
    // worked out again from the number selected in the list.
    edtValorParcela.SetValue(0);
    Base_Depreciacao_Bem();
    if (vOperacaoControlePatrimonial == 'T')
        cbNumeroParcelaChange(&cbNumeroParcela);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaChange(Component*) {
    // The list's position: the empty entry is 0.
    const int numero = std::max(0, cbNumeroParcela.ItemIndex());
    // This is only a proposal: it goes to the edit box and not to the item, and the person may
    // type over it before generating.
    edtValorParcela.SetValue(ValorParcelaCiap(Dinheiro("VALOR_BASE_CIAP_BEM"), numero).ToDouble());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaExit(Component*) {
    // Runs before the edit test, so the box's state follows the number even when the item is only
    // being viewed.
    HabilitaValorOriginalCiap();
    if (!ItemEditando())
        return;
    const rtl::Currency credito = Dinheiro("VALOR_BASE_CIAP_BEM");
    // At 48 the original copies the credit. Going from 48 to 24 with a credit of 960.00 leaves
    // both at 960.00, so the original is set to 0 and has to be typed; an original that already
    // differs is kept.
    if (Valor("NUMERO_PARCELA_CIAP_BEM") == kParcelasCiapAquisicao)
        Escreve(Item(), "VALOR_ORIGINAL_CIAP_BEM", rtl::Variant(credito.ToDouble()));
    else if (credito == Dinheiro("VALOR_ORIGINAL_CIAP_BEM"))
        // Below 48 the original credit is typed, and must be above the credit.
        Escreve(Item(), "VALOR_ORIGINAL_CIAP_BEM", 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::bGerarParcelasClick(Component*) {
    // Generation is for items under asset control in operation 'A' or 'T'; for others the click
    // does nothing.
    if (controle_patrimonial != 1 ||
        (vOperacaoControlePatrimonial != 'A' && vOperacaoControlePatrimonial != 'T'))
        return;
    // Comes before the store, so a refusal leaves the item unwritten. Nothing is read back from
    // the check, so only an exception can stop the steps below.
    VerificaGeracaoParcelasCiap(std::max(0, cbNumeroParcela.ItemIndex()),
                                Dinheiro("VALOR_BASE_CIAP_BEM"));
    // The item must be stored before its instalments are made; a failed store ends the click with
    // none generated.
    if (!gravaItemSemEventos())
        return;
    // A value typed only in a transfer; none takes the credit over the number.
    const rtl::Currency valor = edtValorParcela.Visible()
                                    ? rtl::Currency::FromDouble(edtValorParcela.Value())
                                    : rtl::Currency();
    // The value returned by the generation replaces the typed one, and the item is stored a second
    // time afterwards. That second result is not tested: the list is reopened either way.
    edtValorParcela.SetValue(GerarParcelasCiap(CiapDaTela(), valor).ToDouble());
    gravaItemSemEventos();
    AbreParcelasCiap();
    // Puts the current instalment straight into edit; an empty list is left alone, since there is
    // no row to change.
    if (!Q_CiapBem.IsEmpty())
        Q_CiapBem.Edit();
}
