/*
 * Builds the dialog that edits the freight values of one load and ties it to the load detail. The
 * constructor lays out edits bound to a data source that has no dataset yet; FormShow connects it
 * to the main table and then takes the freight caption and the edit permissions from the open load
 * detail. Leaving the freight value calls back into the load detail to validate it. The load
 * detail is reached through its global pointer, which may be null, and the dialog then shows
 * without those adjustments.
 */
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Frete.h"

#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Faturamento_Detalhe_Romaneio_Frete* F_Faturamento_Detalhe_Romaneio_Frete = nullptr;

namespace {

// Sets up one label and edit pair on the same parent and binds the edit to a field. Positions are
// not set here, only the edit's width.
void Campo(Label& rotulo, const char* legenda, DBEdit& edit, velta::db::DataSource& fonte,
           const char* campo, WinControl* pai) {
    rotulo.SetParent(pai);
    rotulo.SetCaption(legenda);
    edit.SetParent(pai);
    edit.SetWidth(130);
    edit.SetDataSource(&fonte);
    edit.SetDataField(campo);
}

}  // namespace

TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(Component* AOwner,
                                                                             std::string name)
    : TF_DetailGrid2(AOwner, std::move(name)) {
    SetCaption("Valor Frete");
    SetPosition(Position::poScreenCenter);
    SetWidth(460);
    // The dialog completes an existing load, so adding a record is shut off at both the button and
    // the menu item.
    B_Novo.SetVisible(false);
    B_Novo.SetEnabled(false);
    Novo1.SetVisible(false);
    Novo1.SetEnabled(false);
    Campo(LbValorFrete, "Valor Frete (KG)", edtValorFrete, DS_Romaneio, "VALOR_FRETE_TABELA", this);
    Campo(lblValorDescarga, "Valor Descarga", edtValorDescarga, DS_Romaneio, "VALOR_DESCARGA",
          this);
    Campo(lblValorPedagio, "Valor Pedágio", edtValorPedagio, DS_Romaneio, "VALOR_PEDAGIO", this);
    Campo(lblValorSeguro, "Valor Seguro", edtValorSeguro, DS_Romaneio, "VALOR_SEGURO", this);
    Campo(lblDespesaAdicional, "Despesa Adicional", edtDespesaAdicional, DS_Romaneio,
          "DESPESA_ADICIONAL_FRETE", this);
    lblJustificativa.SetParent(this);
    lblJustificativa.SetCaption("Justificativa");
    memJustificativa.SetParent(this);
    memJustificativa.SetHeight(90);
    memJustificativa.SetDataSource(&DS_Romaneio);
    memJustificativa.SetDataField("JUSTIFICATIVA_ALTERACAO_FRETE");
    edtValorFrete.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio_Frete::edtValorFreteExit);
    FirstTabField = &edtValorFrete;
}

TF_Faturamento_Detalhe_Romaneio_Frete::~TF_Faturamento_Detalhe_Romaneio_Frete() {
    // The check keeps the destruction of one instance from clearing a pointer that already refers
    // to another.
    if (F_Faturamento_Detalhe_Romaneio_Frete == this)
        F_Faturamento_Detalhe_Romaneio_Frete = nullptr;
}

void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow(Component* Sender) {
    // Done before the base class shows the form, so the bound edits already have their row at that
    // point.
    DS_Romaneio.SetDataSet(MainTable);
    FirstTabField = &edtValorFrete;
    TF_DetailGrid2::FormShow(Sender);
    TF_Faturamento_Detalhe_Romaneio* detalhe = F_Faturamento_Detalhe_Romaneio;
    if (detalhe == nullptr)
        return;
    // The caption follows the carrier's price type, for example "Valor Frete (Km)" for type M.
    // Without a row the constructor's caption stays.
    if (detalhe->Q_ValoresTelaAutomatico.Active() && !detalhe->Q_ValoresTelaAutomatico.IsEmpty())
        LbValorFrete.SetCaption(
            detalhe->Q_ValoresTelaAutomatico.FieldByName("LABEL_FRETE").AsString());
    // Pairs each expense with its permission in the load detail. A locked edit turns read only and
    // takes the button face colour, so it still shows its value. The freight value and the
    // justification are not in the list and keep their state.
    for (auto [edit, permite] :
         {std::pair{&edtValorDescarga, detalhe->vPermiteAlterarDescarga},
          std::pair{&edtValorPedagio, detalhe->vPermiteAlterarPedagio},
          std::pair{&edtValorSeguro, detalhe->vPermiteAlterarSeguro},
          std::pair{&edtDespesaAdicional, detalhe->vPermiteAlterarDespAdic}}) {
        edit->SetReadOnly(!permite);
        edit->SetColor(permite ? clWindow : clBtnFace);
    }
}

void TF_Faturamento_Detalhe_Romaneio_Frete::edtValorFreteExit(Component* Sender) {
    (void)Sender;
    if (F_Faturamento_Detalhe_Romaneio != nullptr)
        F_Faturamento_Detalhe_Romaneio->validarFreteContainer(false);
}

VELTA_REGISTER_FORM(TF_Faturamento_Detalhe_Romaneio_Frete)
