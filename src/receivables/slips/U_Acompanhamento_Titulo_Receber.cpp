/*
 * Edits one follow-up note through controls bound to a data source taken from the title detail
 * form. The constructor finds that source and wires the events. On show, the note's
 * DATA_PROX_OCORRENCIA decides whether the box starts ticked, and from then on each click on the
 * box passes its state to HabilitaData. Nothing here writes to the dataset directly; edits reach
 * it through the bound controls.
 */
#include "receivables/slips/U_Acompanhamento_Titulo_Receber.h"

#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Acompanhamento_Titulo_Receber") {
    SetCaption("Acompanhamento de Cobrança");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 520, 330);
    // The owner is preferred when it is a title detail; with any other owner the global detail
    // form is used, and if that is null too the controls stay without a source.
    auto* detalhe = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(AOwner);
    if (detalhe == nullptr)
        detalhe = F_Titulo_Receber_Novo_Detalhe;
    db::DataSource* fonte = detalhe != nullptr ? &detalhe->Ds_Comentario : nullptr;
    Label1.SetParent(this);
    Label1.SetCaption("Comentários");
    Label1.SetBounds(8, 48, 120, 13);
    DBRichEdit1.SetParent(this);
    DBRichEdit1.SetBounds(8, 64, 496, 180);
    DBRichEdit1.SetWordWrap(true);
    DBRichEdit1.SetDataSource(fonte);
    DBRichEdit1.SetDataField("COMENTARIO");
    cbProxAcompanhamento.SetParent(this);
    cbProxAcompanhamento.SetCaption("Próximo Acompanhamento em");
    cbProxAcompanhamento.SetBounds(8, 256, 210, 17);
    DBEDATA_PROX_OCORRENCIA.SetParent(this);
    DBEDATA_PROX_OCORRENCIA.SetBounds(224, 254, 100, 21);
    DBEDATA_PROX_OCORRENCIA.SetDataSource(fonte);
    DBEDATA_PROX_OCORRENCIA.SetDataField("DATA_PROX_OCORRENCIA");
    FirstTabField = &DBRichEdit1;
    cbProxAcompanhamento.OnClick =
        Bind(this, &TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick);
    OnShow = Bind(this, &TF_Acompanhamento_Titulo_Receber::FormShow);
}

TF_Acompanhamento_Titulo_Receber::~TF_Acompanhamento_Titulo_Receber() {
    // The global is cleared only if it points at this instance, so destroying an older form does
    // not drop a newer one.
    if (F_Acompanhamento_Titulo_Receber == this)
        F_Acompanhamento_Titulo_Receber = nullptr;
}

void TF_Acompanhamento_Titulo_Receber::HabilitaData(bool habilita) {
    DBEDATA_PROX_OCORRENCIA.SetEnabled(habilita);
    DBEDATA_PROX_OCORRENCIA.SetColor(habilita ? clWindow : clBtnFace);
}

void TF_Acompanhamento_Titulo_Receber::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    const db::DataSource* fonte = DBEDATA_PROX_OCORRENCIA.DataSource();
    const db::Dataset* nota = fonte != nullptr ? fonte->DataSet() : nullptr;
    // A missing source, a closed dataset and a null date all count as no date, and FieldByName is
    // not reached in the first two cases.
    const bool temData =
        nota != nullptr && nota->Active() && !nota->FieldByName("DATA_PROX_OCORRENCIA").IsNull();
    // Ticking by code runs the click handler, which sets the date edit.
    cbProxAcompanhamento.SetChecked(temData);
    // Set directly as well, so the date edit matches the box even if SetChecked found it already
    // in that state and ran no handler.
    HabilitaData(temData);
}

void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick(Component*) {
    HabilitaData(cbProxAcompanhamento.Checked());
}

VELTA_REGISTER_FORM(TF_Acompanhamento_Titulo_Receber)
