// Printed-invoice mode of the console (companies whose sales parameters do
// not use NF-e): the checks before printing, the paper form, the printed
// mark ('D' typing -> 'A' printed) and the cancellation of printed invoices.

#include "edoc/common/CancelamentoNFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "framework/documents/U_LayoutNotaFiscal.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

}  // namespace

void TF_eDoc_Nativo::montarNotaImpressa() {
    btnImprimeNota.OnClick = Bind(this, &TF_eDoc_Nativo::btnImprimeNotaClick);
    BtnCancelaIntegral.OnClick = Bind(this, &TF_eDoc_Nativo::BtnCancelaIntegralClick);
    BtnCancelaFormulario.OnClick = Bind(this, &TF_eDoc_Nativo::BtnCancelaFormularioClick);
    ppQ_Reports.SQL().SetText(
        SqlLines({"SELECT /*9038*/ L.ID_LAYOUT_NOTA_FISCAL, L.DESCRICAO, L.LAYOUT",
                  "  FROM VELTA_FIS.LAYOUT_NOTA_FISCAL L",
                  " WHERE L.ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL"}));
}

bool TF_eDoc_Nativo::validarSelecaoImpressao() {
    db::Query& selecao = *selecionarNFe();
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

void TF_eDoc_Nativo::AtribuiPropriedadesImpressora() {
    F_LayoutNotaFiscal = Create<TF_LayoutNotaFiscal>(this);
    struct Libera {
        ~Libera() {
            Free(F_LayoutNotaFiscal);
            F_LayoutNotaFiscal = nullptr;
        }
    } libera;
    F_LayoutNotaFiscal->SetCustomForm("Custom", 18, 18);
}

void TF_eDoc_Nativo::marcarNotaImpressa(double id_nota) {
    try {
        db::Params p;
        p.CreateParam("id_nota").SetAsFloat(id_nota);
        framework::Execute(
            SqlLines({" begin", " update velta_nfe.nota_fiscal ", "    set situacao = 'A' ",
                      "  where id_nota_fiscal = :id_nota; ", " commit;", " end;"}),
            p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar a situação da Nota para Impressa! \r" +
                             std::string(e.what()));
    }
}

void TF_eDoc_Nativo::BtnCancelaIntegralClick(Component* /*Sender*/) {
    cancelarImpressao(false);
}

void TF_eDoc_Nativo::BtnCancelaFormularioClick(Component* /*Sender*/) {
    cancelarImpressao(true);
}

void TF_eDoc_Nativo::habilitaControlesImpressao(bool habilitar, bool extras) {
    BtnCancelaIntegral.SetEnabled(habilitar);
    btnDocumentosPy.SetEnabled(habilitar);
    btnComprovantePy.SetEnabled(habilitar);
    BtnCancelaFormulario.SetEnabled(habilitar && PageControl1.ActivePage() == &TabSheetRomaneio);
    if (extras) {
        btnDocumentosPy.SetEnabled(true);
        btnComprovantePy.SetEnabled(true);
    }
}

void TF_eDoc_Nativo::cancelarImpressao(bool reimprime) {
    struct Reabilita {
        TF_eDoc_Nativo& f;
        ~Reabilita() { f.habilitaControlesImpressao(true, false); }
    } reabilita{*this};
    auto liberaDialogo = [] {
        if (F_eDocNFeCancelamento != nullptr)
            Free(F_eDocNFeCancelamento);
        F_eDocNFeCancelamento = nullptr;
    };
    try {
        db::Query& selecao = *selecionarNFe();
        if (!verificaSelecaoCancelamento(selecao))
            return;
        if (MessageDlg("Deseja realmente Cancelar esta(s) Nota(s)?", MsgDlgType::mtConfirmation,
                       mbYesNo) != mrYes)
            return;
        F_eDocNFeCancelamento = Create<TF_eDocNFeCancelamento>(
            nullptr, &Q_NFeSelecionada, &Q_ParametrosVendas, TabSheetRomaneio.TabVisible(),
            [this](Component* s) { InformacoesDoCancelamento(s); });
        F_eDocNFeCancelamento->imprime = reimprime ? 1 : 0;
        JustificativaCancelamento.clear();
        CancelarConfirmado = false;
        habilitaControlesImpressao(false, false);
        gerenciaCancelamento(*selecionarNFe());
        const bool confirmado = CancelarConfirmado;
        liberaDialogo();
        if (confirmado && TabSheetNFe.TabVisible()) {
            GroupCancelamento.SetHeight(50);
            GroupCancelamento.SetVisible(true);
        }
    } catch (const rtl::EAbort&) {
        liberaDialogo();
        remarcarNotas(*selecionarNFe());
    } catch (const std::exception& e) {
        liberaDialogo();
        remarcarNotas(*selecionarNFe());
        exibirLog("", kCorLogErro);
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::cancelarNotaImpressa(double id_nota) {
    Q_cancelamento.Close();
    Q_cancelamento.ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota);
    Q_cancelamento.Open();
    CancelarNotaSemEdoc(
        Q_cancelamento.IsEmpty() ? std::string()
                                 : Q_cancelamento.FieldByName("SITUACAO").AsString(),
        CancelarConfirmado, [&] {
            cancelarNFeBanco(static_cast<int>(id_nota),
                             Q_cancelamento.FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime());
        });
}
