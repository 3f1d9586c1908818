/*
 * Edits one expedition criterion of the order item, either a date range or a lot number, plus a
 * quantity. The constructor binds the edits to the item dialog's data source, FormShow picks the
 * panel from that dialog's radio buttons, and B_GravaClick validates what the visible panel asks
 * for before the inherited save runs. The item dialog is reached through its global pointer, so it
 * has to exist before this form is built.
 */
#include "orders/entry/item/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao*
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Detalhes Critério Expedição");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 380, 200);
    // The binding is made once, here. Without an item dialog the source is null and the form still
    // builds, but its edits stay unbound.
    db::DataSource* fonte = F_DigitacaoPedidoDetalheProduto
                                ? &F_DigitacaoPedidoDetalheProduto->DS_CriterioExpedicao
                                : nullptr;
    pnlData.SetParent(this);
    pnlData.SetBounds(0, 40, 380, 40);
    lblDataInicial.SetParent(&pnlData);
    lblDataInicial.SetBounds(8, 12, 80, 15);
    lblDataInicial.SetCaption("Data Inicial");
    AdrockDBDateTimeEdit1.SetParent(&pnlData);
    AdrockDBDateTimeEdit1.SetBounds(92, 8, 110, 21);
    AdrockDBDateTimeEdit2.SetParent(&pnlData);
    AdrockDBDateTimeEdit2.SetBounds(212, 8, 110, 21);
    pnlNumeroLote.SetParent(this);
    pnlNumeroLote.SetBounds(0, 80, 380, 40);
    lblNumeroLote.SetParent(&pnlNumeroLote);
    lblNumeroLote.SetBounds(8, 12, 80, 15);
    lblNumeroLote.SetCaption("Número Lote");
    DBEdit1.SetParent(&pnlNumeroLote);
    DBEdit1.SetBounds(92, 8, 150, 21);
    lblQuantidade.SetParent(this);
    lblQuantidade.SetBounds(8, 132, 80, 15);
    lblQuantidade.SetCaption("Quantidade");
    DBEdit4.SetParent(this);
    DBEdit4.SetBounds(92, 128, 110, 21);
    for (auto [controle, campo] :
         {std::pair<DBDateEdit*, const char*>{&AdrockDBDateTimeEdit1, "DATA_INICIAL"},
          std::pair<DBDateEdit*, const char*>{&AdrockDBDateTimeEdit2, "DATA_FINAL"}}) {
        controle->SetDataSource(fonte);
        controle->SetDataField(campo);
    }
    DBEdit1.SetDataSource(fonte);
    DBEdit1.SetDataField("NUMERO_LOTE");
    DBEdit4.SetDataSource(fonte);
    DBEdit4.SetDataField("QUANTIDADE");
    B_Novo.SetVisible(false);
    // Quantity sits directly on the form and not in either panel, so it is present in both the
    // date and the lot mode.
    FirstTabField = &DBEdit4;
}

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::
    ~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao() {
    // Another instance may own the global by now, so it is cleared just when it points to this
    // one.
    if (F_DigitacaoPedidoDetalheProdutoCriterioExpedicao == this)
        F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TF_DigitacaoPedidoDetalheProduto* item = F_DigitacaoPedidoDetalheProduto;
    // Either date option selects the range. With no item dialog this is false and the lot panel is
    // shown.
    const bool datas = item && (item->RBDataProducao.Checked() || item->RbDataValidade.Checked());
    if (MainTable && MainTable->State() == db::DatasetState::Insert && datas) {
        // Int drops the time of day, so a new criterion starts as a range of one whole day, today
        // to today. Existing records keep their dates because of the Insert test above.
        const rtl::Variant hoje = rtl::Variant::FromDateTime(rtl::Int(rtl::Now()));
        MainTable->FieldByName("DATA_INICIAL").SetValue(hoje);
        MainTable->FieldByName("DATA_FINAL").SetValue(hoje);
    }
    pnlData.SetVisible(datas);
    pnlNumeroLote.SetVisible(!datas);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(Component* Sender) {
    if (!MainTable)
        return;
    // Runs before any field is read, so the checks below see whatever it changes in the record.
    ExecutaOnExit();
    // Shows the message and moves the focus to the edit at fault; each caller returns with it,
    // which skips the inherited save.
    auto recusa = [](const char* texto, WinControl& foco) {
        MessageBox(texto, ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        if (foco.CanFocus())
            foco.SetFocus();
    };
    db::Field& inicial = MainTable->FieldByName("DATA_INICIAL");
    db::Field& final_ = MainTable->FieldByName("DATA_FINAL");
    if (pnlData.Visible()) {
        if (inicial.IsNull())
            return recusa("Data Inicial Deve Ser Preenchida.", AdrockDBDateTimeEdit1);
        if (final_.IsNull())
            return recusa("Data Final Deve Ser Preenchida.", AdrockDBDateTimeEdit2);
        // Equal dates pass, as the default range from FormShow needs: day 10 to day 10 is
        // accepted, day 10 to day 9 is refused.
        if (final_.AsDateTime() < inicial.AsDateTime())
            return recusa("Data Inicial Deve Ser Menor Que a Data Final", AdrockDBDateTimeEdit1);
    } else if (pnlNumeroLote.Visible() &&
               rtl::Trim(MainTable->FieldByName("NUMERO_LOTE").AsString()).empty()) {
        return recusa("Número do Lote dev ser Preenchido.", DBEdit1);
    }
    TF_DetailGrid5::B_GravaClick(Sender);
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao)
