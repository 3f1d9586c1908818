// The payment-date dialog of the receipts and the receipts' queries.

#include "payables/U_Titulo_Pagar_DataPagamento.h"

#include <cmath>

#include "payables/ReciboPagarSql.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

namespace {

// 1 January 1970.
constexpr double kPrimeiroDiaRecibo = 25569;

}  // namespace

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(Component* AOwner)
    : TFilter(AOwner, "F_Titulo_Pagar_DataPagamento") {
    if (F_Titulo_Pagar_DataPagamento == nullptr)
        F_Titulo_Pagar_DataPagamento = this;
    SetCaption("Informe a data");
    SetBounds(0, 0, 260, 120);
    Label1.SetParent(this);
    Label1.SetCaption("Data Pagamento");
    Label1.SetBounds(16, 48, 100, 13);
    data_pagamento.SetParent(this);
    data_pagamento.SetBounds(120, 44, 100, 21);

    Q_Empresa_Report.SQL().SetText(SqlEmpresaRecibo(true));
    Q_Firma.SQL().SetText(SqlEmpresaRecibo(false));
    Q_Recibo.SQL().SetText(SqlRecibo());
    Q_HistoricoPagamento.SQL().SetText(SqlHistoricoPagamentoRecibo());
    Q_Recibo_layoutA.SQL().SetText(SqlReciboLayoutA());
    Q_FormaPagamento.SQL().SetText(SqlFormaPagamentoRecibo());
    Q_Pagamento.SQL().SetText(SqlPagamentoRecibo());
    Q_Recibo.BeforeOpen = [this](db::Dataset& d) { Q_ReciboBeforeOpen(d); };
    Q_FormaPagamento.BeforeOpen = [this](db::Dataset& d) { Q_FormaPagamentoBeforeOpen(d); };
    OnCreate = Bind(this, &TF_Titulo_Pagar_DataPagamento::FormCreate);
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() {
    if (F_Titulo_Pagar_DataPagamento == this)
        F_Titulo_Pagar_DataPagamento = nullptr;
}

void TF_Titulo_Pagar_DataPagamento::FormCreate(Component*) {
    v_lista_valor_liquidado = "N";
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(Component* Sender) {
    if (rtl::Trim(data_pagamento.Text()).empty() || data_pagamento.Date() == 0) {
        MessageBox("Informe uma data válida !", ".:: Atenção ::.", MB_OK | MB_ICONERROR);
        if (data_pagamento.CanFocus())
            data_pagamento.SetFocus();
        return;
    }
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}

void TF_Titulo_Pagar_DataPagamento::B_CancelaClick(Component* Sender) {
    TFilter::B_CancelaClick(Sender);
    SetModalResult(mrCancel);
}

void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen(db::Dataset&) {
    // A day outside 1970 .. ten years ahead counts as none: the receipt is
    // dated today and no day's payment matches.
    const double dia = std::floor(data_pagamento.Date());
    db::Param& data = Q_Recibo.ParamByName("data");
    if (dia >= kPrimeiroDiaRecibo && dia <= std::floor(rtl::Now()) + 3650)
        data.SetAsDateTime(dia);
    else
        data.SetValue(rtl::Variant::Null());
    Q_Recibo.ParamByName("LISTA_VALOR_LIQUIDADO").SetAsString(v_lista_valor_liquidado);
}

namespace {

// The creditor and settled state of the current receipt row into `q`.
void ReciboAtual(db::Query& recibo, db::Query& q) {
    const bool linha = recibo.Active() && !recibo.IsEmpty();
    for (const char* p : {"codigo_fornecedor", "baixa_liquidada"})
        q.ParamByName(p).SetValue(linha ? recibo.FieldByName(p).Value() : rtl::Variant::Null());
}

}  // namespace

void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen(db::Dataset&) {
    ReciboAtual(Q_Recibo, Q_FormaPagamento);
    Q_FormaPagamento.ParamByName("lista_valor_liquidado").SetAsString(v_lista_valor_liquidado);
}

rtl::Currency TF_Titulo_Pagar_DataPagamento::ValorPago() {
    Q_Pagamento.Close();
    ReciboAtual(Q_Recibo, Q_Pagamento);
    Q_Pagamento.Open();
    return rtl::CurrencyOf(Q_Pagamento.FieldByName("VALOR_PAGO").Value());
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_DataPagamento)
