// "&Recibo" of the payable-title list: the selected titles go to key 0 of
// the key list and the receipts of the configured layout are previewed.

#include <memory>
#include <string>

#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/reports/U_Preview.h"
#include "payables/ReciboPagarSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Report.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_Titulo_Pagar::B_ReciboClick(Component*) {
    db::Query& q = Q_TituloPagar;
    if (!q.Active() || q.IsEmpty() || F_Titulo_Pagar_DataPagamento == nullptr)
        return;
    if (DBGrid1.SelectedRows().empty() || !DBGrid1.CurrentRowSelected()) {
        MessageBox("ATENÇÃO: É necessário selecionar o(s) Título(s) !", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        if (DBGrid1.CanFocus())
            DBGrid1.SetFocus();
        return;
    }
    TF_Titulo_Pagar_DataPagamento& dialogo = *F_Titulo_Pagar_DataPagamento;
    LimpaClausulaIn(0);
    const db::Bookmark atual = q.GetBookmark();
    for (const db::Bookmark& b : DBGrid1.SelectedRows()) {
        if (!q.BookmarkValid(b))
            continue;
        q.GotoBookmark(b);
        InsereClausulaIn(0, rtl::Variant(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat()));
    }
    q.GotoBookmark(atual);

    const rtl::Variant empresa = q.FieldByName("CODIGO_EMPRESA").Value();
    for (db::Query* e : {&dialogo.Q_Empresa_Report, &dialogo.Q_Firma}) {
        e->Close();
        e->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        e->Open();
    }
    const std::string layout = rtl::Trim(rtl::VarToStr(ValorConfiguracao("IMPRIME_RECIBO_PAGAR")));
    if (layout == "LAYOUT_C" || layout == "LAYOUT_D") {
        db::Query ultimo;
        ultimo.SQL().SetText(payables::SqlUltimoPagamentoRecibo());
        ultimo.ParamByName("SEQUENCIAL_TITULO_PAGAR")
            .SetValue(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        ultimo.Open();
        const db::Field& dia = ultimo.FieldByName("DATA_PAGAMENTO");
        if (dia.IsNull()) {
            MessageBox("Não existe Pagamento nesta data!", ".:: Advertência ::.",
                       MB_OK | MB_ICONWARNING);
            return;
        }
        dialogo.data_pagamento.SetDate(dia.AsDateTime());
        if (dialogo.ShowModal() != mrOk)
            return;
    }
    const bool porTitulo = layout != "LAYOUT_B" && layout != "LAYOUT_C" && layout != "LAYOUT_D" &&
                           layout != "LAYOUT_E" && layout != "LAYOUT_F";
    if (porTitulo) {
        dialogo.Q_Recibo_layoutA.Close();
        dialogo.Q_Recibo_layoutA.Open();
    } else {
        dialogo.Q_Recibo.Close();
        dialogo.Q_Recibo.Open();
        // Every receipt of the run must declare a payment.
        for (dialogo.Q_Recibo.First(); !dialogo.Q_Recibo.Eof(); dialogo.Q_Recibo.Next()) {
            if (dialogo.ValorPago() > rtl::Currency())
                continue;
            // The creditor's first title names it.
            const std::string titulos =
                rtl::VarToStr(dialogo.Q_Recibo.FieldByName("NUMERO_TITULO").Value());
            MessageBox(
                "Não existe pagamento para o título " + titulos.substr(0, titulos.find(", ")) + "!",
                ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            return;
        }
        if (dialogo.Q_Recibo.IsEmpty()) {
            MessageBox("Não existe pagamento para o título " +
                           rtl::VarToStr(q.FieldByName("NUMERO_TITULO").Value()) + "!",
                       ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            return;
        }
        dialogo.Q_Recibo.First();
    }
    std::unique_ptr<report::Report> relatorio = dialogo.Relatorio(layout);
    relatorio->DeviceType = "Screen";
    VisualizaRelatorio(*relatorio);
}
