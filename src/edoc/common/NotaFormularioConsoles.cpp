/*
 * Prints the selected invoices one at a time and marks each after its job. ImprimirNotasFormulario
 * drives the run: the selection check, the paper form, the number dialog, then for each id it
 * reopens the invoice query, whose AfterScroll handler reopens the items, fetches the stored
 * layout, prints and commits the mark. PreparaConsultasNotaFormulario must have run before, since
 * it sets the statements and installs that handler. The situation check reads key list 1 of
 * CLAUSULA_IN and not the selection query, so the list has to hold the same invoices.
 */
#include "edoc/common/NotaFormularioConsoles.h"

#include <exception>
#include <vector>

#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "edoc/utilities/U_eDocValidaNumeroNota.h"
#include "framework/documents/U_ConsultasNotaLayout.h"
#include "framework/documents/U_LayoutNotaFiscal.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/reports/ReportTemplate.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

// The note-number dialog of one run, in its global instance while it lives.
struct DialogoNumero {
    explicit DialogoNumero(Component* owner) : f(Create<TF_eDocValidaNumeroNota>(owner)) {
        F_eDocValidaNumeroNota = f;
    }
    // The global is cleared before the dialog is freed, and just when it still points at this
    // dialog, so a newer instance keeps its place.
    ~DialogoNumero() {
        if (F_eDocValidaNumeroNota == f)
            F_eDocValidaNumeroNota = nullptr;
        Free(f);
    }
    DialogoNumero(const DialogoNumero&) = delete;
    DialogoNumero& operator=(const DialogoNumero&) = delete;
    TF_eDocValidaNumeroNota* f;
};

// Closing first makes Open run the statement again with the new key. On the invoice query this
// also brings the items along, through AfterScroll.
void Reabre(db::Query& q, const char* parametro, double chave) {
    q.Close();
    q.ParamByName(parametro).SetAsFloat(chave);
    q.Open();
}

}  // namespace

void PreparaConsultaLayoutNota(db::Query& ppQ_Reports) {
    ppQ_Reports.SQL().SetText(
        SqlLines({"SELECT /*9038*/ L.ID_LAYOUT_NOTA_FISCAL, L.DESCRICAO, L.LAYOUT",
                  "  FROM VELTA_FIS.LAYOUT_NOTA_FISCAL L",
                  " WHERE L.ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL"}));
}

void PreparaConsultasNotaFormulario(const ConsultasNotaFormulario& consultas) {
    PreparaConsultaNotaFiscal(consultas.Q_NotaFiscal);
    PreparaConsultaItemNota(consultas.Q_ItemNota);
    PreparaConsultaLayoutNota(consultas.ppQ_Reports);
    db::Query& itens = consultas.Q_ItemNota;
    // The handler captures the items query itself, not the struct, so `consultas` may be a
    // temporary; the query must live as long as the handler can fire.
    consultas.Q_NotaFiscal.AfterScroll = [&itens](db::Dataset& nota) {
        itens.Close();
        // With no invoice the parameter becomes null, so the items of the invoice shown before are
        // not fetched again.
        itens.ParamByName("ID_NOTA_FISCAL")
            .SetValue(nota.IsEmpty() ? rtl::Variant::Null()
                                     : nota.FieldByName("ID_NOTA_FISCAL").Value());
        itens.Open();
    };
}

bool ValidarSelecaoImpressao(db::Query& selecao) {
    bool resultado = true;
    const int quantidade = selecao.Active() ? selecao.RecordCount() : 0;
    if (quantidade == 0) {
        Aviso("Atenção! Selecione uma nota para prosseguir! ");
        resultado = false;
    }
    if (quantidade >= 51) {
        Aviso("Atenção! Envio não permitido, selecione no máximo 50 Notas");
        return false;
    }
    // One offending row is enough to refuse the print. NVL turns a null situation into ' ', which
    // differs from 'D' and is refused; a bare NULL <> 'D' would be unknown and let the invoice
    // through.
    const auto foraDigitacao = framework::FirstRow(
        SqlLines({"SELECT /*9038*/ NF.NUMERO_DOCUMENTO FROM VELTA_NFE.NOTA_FISCAL NF",
                  " WHERE NF.ID_NOTA_FISCAL IN",
                  "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)",
                  "   AND NVL(NF.SITUACAO, ' ') <> 'D'"}));
    if (foraDigitacao) {
        Aviso("Atenção! Somente é permitido imprimir Notas em Digitação!");
        return false;
    }
    return resultado;
}

void AtribuirFormularioImpressora(Component* owner) {
    F_LayoutNotaFiscal = Create<TF_LayoutNotaFiscal>(owner);
    // Frees the form and clears its global even when SetCustomForm throws.
    struct Libera {
        ~Libera() {
            Free(F_LayoutNotaFiscal);
            F_LayoutNotaFiscal = nullptr;
        }
    } libera;
    F_LayoutNotaFiscal->SetCustomForm("Custom", 18, 18);
}

void MarcarNotaImpressa(double id_nota) {
    try {
        db::Params p;
        p.CreateParam("id_nota").SetAsFloat(id_nota);
        // The commit inside the block ends the whole transaction of its session, so other work
        // pending there is committed with it.
        framework::Execute(
            SqlLines({" begin", " update velta_nfe.nota_fiscal ", "    set situacao = 'A' ",
                      "  where id_nota_fiscal = :id_nota; ", " commit;", " end;"}),
            p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar a situação da Nota para Impressa! \r" +
                             std::string(e.what()));
    }
}

void ImprimirNotasFormulario(Component* owner, db::Query& selecao,
                             const ConsultasNotaFormulario& consultas,
                             const std::string& impressora, const std::function<void()>& remarcar) {
    if (!ValidarSelecaoImpressao(selecao))
        return;
    AtribuirFormularioImpressora(owner);
    const std::vector<double> ids = IdsDaConsulta(selecao, "ID_NOTA_FISCAL");
    if (ids.empty())
        return;
    // Declared after the checks, so from here on a cancelled dialog, a missing layout or an
    // exception still calls `remarcar`. It is destroyed after `dialogo`, hence the dialog is gone
    // by then. An exception leaving a destructor would end the program, so it is swallowed.
    struct Remarca {
        const std::function<void()>& remarcar;
        ~Remarca() {
            try {
                remarcar();
            } catch (const std::exception&) {
            }
        }
    } remarca{remarcar};
    DialogoNumero dialogo(owner);
    selecao.First();
    dialogo.f->v_numero_nota = selecao.FieldByName("NUMERO_DOCUMENTO").AsFloat();
    if (dialogo.f->ShowModal() != mrOk)
        return;
    db::Query& nota = consultas.Q_NotaFiscal;
    for (double id : ids) {
        // The items follow the invoice (its AfterScroll).
        Reabre(nota, "id_nota_fiscal", id);
        const double layout =
            nota.IsEmpty() ? 0 : nota.FieldByName("ID_LAYOUT_NOTA_FISCAL").AsFloat();
        if (layout > 0)
            Reabre(consultas.ppQ_Reports, "ID_LAYOUT_NOTA_FISCAL", layout);
        // `layout <= 0` is tested first because ppQ_Reports was not reopened in that case and may
        // still hold the previous invoice's layout.
        if (layout <= 0 || consultas.ppQ_Reports.IsEmpty()) {
            MessageDlg("Layout não cadastrado na Categoria " +
                           nota.FieldByName("DESC_CATEGORIA").AsString() +
                           "! Por favor, verifique!",
                       MsgDlgType::mtError, mbOK);
            // Ends the whole run: with the third of five invoices lacking a layout, two are
            // printed and marked and the last two are not tried.
            return;
        }
        // The report of this invoice, with the header and items pipelines
        // the template reads by name.
        report::Report relatorio;
        report::DBPipeline notaFiscal("RBpp_NotaFiscal", nota);
        report::DBPipeline itemNota("RBpp_ItemNota", consultas.Q_ItemNota);
        relatorio.BindPipeline(notaFiscal);
        relatorio.BindPipeline(itemNota);
        CarregaTemplate(relatorio, consultas.ppQ_Reports.FieldByName("LAYOUT").AsString(),
                        consultas.ppQ_Reports.FieldByName("DESCRICAO").AsString());
        relatorio.DeviceType = "Printer";
        relatorio.ShowPrintDialog = false;
        relatorio.PrinterName = impressora;
        relatorio.Print();
        MarcarNotaImpressa(id);
    }
}
