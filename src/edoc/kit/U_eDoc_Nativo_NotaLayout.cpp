// "Imprime" of the printed-invoice mode: each selected invoice printed on the
// report layout stored for its sales category (VELTA_FIS.LAYOUT_NOTA_FISCAL),
// after the user confirmed the number of the next paper form. An invoice is
// marked printed only once its job was handed to the print queue; a job that
// fails marks nothing and stops the run.

#include <memory>

#include "edoc/utilities/U_eDocValidaNumeroNota.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/reports/ReportTemplate.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Report.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The note-number dialog of one run, in its global instance while it lives.
struct DialogoNumero {
    explicit DialogoNumero(Component* owner) : f(Create<TF_eDocValidaNumeroNota>(owner)) {
        F_eDocValidaNumeroNota = f;
    }
    ~DialogoNumero() {
        if (F_eDocValidaNumeroNota == f)
            F_eDocValidaNumeroNota = nullptr;
        Free(f);
    }
    DialogoNumero(const DialogoNumero&) = delete;
    DialogoNumero& operator=(const DialogoNumero&) = delete;
    TF_eDocValidaNumeroNota* f;
};

void Reabre(db::Query& q, const char* parametro, double valor) {
    q.Close();
    q.ParamByName(parametro).SetAsFloat(valor);
    q.Open();
}

}  // namespace

void TF_eDoc_Nativo::btnImprimeNotaClick(Component* /*Sender*/) {
    imprimirNotaLayout(*selecionarNFe());
}

void TF_eDoc_Nativo::prepararDadosNotaLayout(double id_nota) {
    // The items follow the invoice (its AfterScroll).
    Reabre(Q_NotaFiscal, "id_nota_fiscal", id_nota);
}

void TF_eDoc_Nativo::imprimirNotaLayout(db::Query& selecao) {
    if (!validarSelecaoImpressao())
        return;
    AtribuiPropriedadesImpressora();
    const std::vector<double> ids = IdsDaConsulta(selecao, "ID_NOTA_FISCAL");
    if (ids.empty())
        return;
    struct Remarca {
        TF_eDoc_Nativo& f;
        db::Query& selecao;
        ~Remarca() {
            try {
                f.remarcarNotas(selecao);
            } catch (const std::exception&) {
            }
        }
    } remarca{*this, selecao};
    DialogoNumero dialogo(this);
    selecao.First();
    dialogo.f->v_numero_nota = selecao.FieldByName("NUMERO_DOCUMENTO").AsFloat();
    if (dialogo.f->ShowModal() != mrOk)
        return;
    std::string impressora;
    if (Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty())
        impressora = rtl::Trim(Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString());
    for (double id : ids) {
        prepararDadosNotaLayout(id);
        const double layout = Q_NotaFiscal.IsEmpty()
                                  ? 0
                                  : Q_NotaFiscal.FieldByName("ID_LAYOUT_NOTA_FISCAL").AsFloat();
        if (layout > 0)
            Reabre(ppQ_Reports, "ID_LAYOUT_NOTA_FISCAL", layout);
        if (layout <= 0 || ppQ_Reports.IsEmpty()) {
            MessageDlg("Layout não cadastrado na Categoria " +
                           Q_NotaFiscal.FieldByName("DESC_CATEGORIA").AsString() +
                           "! Por favor, verifique!",
                       MsgDlgType::mtError, mbOK);
            return;
        }
        // The report of this invoice, with the header and items pipelines
        // the template reads by name.
        report::Report relatorio;
        report::DBPipeline notaFiscal("RBpp_NotaFiscal", Q_NotaFiscal);
        report::DBPipeline itemNota("RBpp_ItemNota", Q_ItemNota);
        relatorio.BindPipeline(notaFiscal);
        relatorio.BindPipeline(itemNota);
        CarregaTemplate(relatorio, ppQ_Reports.FieldByName("LAYOUT").AsString(),
                        ppQ_Reports.FieldByName("DESCRICAO").AsString());
        relatorio.DeviceType = "Printer";
        relatorio.ShowPrintDialog = false;
        relatorio.PrinterName = impressora;
        relatorio.Print();
        marcarNotaImpressa(id);
    }
}
