// The inbound-invoice list: printing its current invoice. The invoice
// itself after the "Impressão" dialog (the electronic invoice's hand-off
// file and/or the configured print routine, a missing or unfit setting
// named), the receipt of materials after the confirmation login and the
// print dialog, and the single-invoice report of its parameter dialog.

#include <string>

#include "edoc/nfe_file/U_NFe.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/global/PrintByName.h"
#include "framework/search/C_Filter.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/related/U_Nota_Entrada_Impressao.h"
#include "inbound/related/U_Rel_Nota_Entrada_Unica.h"
#include "inbound/related/U_Relatorio_Recibo_Nota.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;

namespace {

// A dialog created into its global instance, cleared and freed on every path.
template <class T>
class NoGlobal {
public:
    NoGlobal(T*& global, Component* dono) : global_(global), form_(Create<T>(dono)) {
        global_ = form_.get();
    }
    ~NoGlobal() { global_ = nullptr; }
    NoGlobal(const NoGlobal&) = delete;
    NoGlobal& operator=(const NoGlobal&) = delete;
    T* operator->() { return form_.get(); }

private:
    T*& global_;
    Owned<T> form_;
};

}  // namespace

void TF_Nota_Entrada_Novo::ConfiguraImpressao() {
    MontaBotaoBarra(ToolBar1, b_imprime_nota, "Imprime &Nota", "Imprime a nota de entrada");
    MontaBotaoBarra(ToolBar1, b_recibo, "&Recibo", "Recibo de materiais");
    MontaBotaoBarra(ToolBar1, BtnImprime1, "Nota &Única", "Relatório da nota de entrada");
    b_imprime_nota.OnClick = Bind(this, &TF_Nota_Entrada_Novo::b_imprime_notaClick);
    b_recibo.OnClick = Bind(this, &TF_Nota_Entrada_Novo::b_reciboClick);
    BtnImprime1.OnClick = Bind(this, &TF_Nota_Entrada_Novo::BtnImprime1Click);
}

void TF_Nota_Entrada_Novo::b_imprime_notaClick(Component*) {
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    NoGlobal<TF_Nota_Entrada_Impressao> dialogo(F_Nota_Entrada_Impressao, this);
    if (dialogo->ShowModal() != mrOk)
        return;
    const double nota = Numero(Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    if (utiliza_nfe == 1) {
        const bool imprime =
            NumeroNota(
                "SELECT /*PRG #1757*/ NVL(C.IMPRIME_NOTA, 0) FROM"
                " VELTA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA ="
                " :CATEGORIA",
                {{"CATEGORIA",
                  Q_Nota_Entrada.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}}) == 1;
        if (imprime) {
            TNronf chaves{};
            chaves[0] = static_cast<int>(nota);
            const bool devolucao = Numero(Q_Nota_Entrada.FieldByName("DEVOLUCAO").Value()) == 1;
            NoGlobal<TF_NFe> nfe(F_NFe, this);
            nfe->Show();
            nfe->gerarNFe(chaves, 1, devolucao ? "DS" : "ES", -1, 1);
        } else {
            MessageDlg(
                "Não foi possível gerar o arquivo NF-e! A categoria da nota de entrada não imprime "
                "nota.",
                MsgDlgType::mtWarning, mbOK);
        }
    }
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2))
        ImprimeRotinaConfigurada(nota);
}

// The invoice on the print routine the installation configures for inbound
// invoices. A setting that names no routine, or one that does not print
// inbound invoices, is said as such, naming the setting to correct.
void TF_Nota_Entrada_Novo::ImprimeRotinaConfigurada(double nota) {
    const std::string rotina = NomeRotinaConfigurada("imprime_nota_entrada");
    if (rotina.empty()) {
        MessageDlg(
            "A impressão da nota de entrada não está configurada: informe a rotina de impressão "
            "em IMPRIME_NOTA_ENTRADA (VELTA.CONFIG_VELTA).",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (ArgumentosRotinaImpressao(rotina) != TArgumentosImpressao::NotaEntrada) {
        MessageDlg("A rotina \"" + rotina +
                       "\" configurada em IMPRIME_NOTA_ENTRADA (VELTA.CONFIG_VELTA) não imprime "
                       "notas de entrada: informe uma rotina de impressão de nota de entrada.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    ImprimePorNome(TLocalImpressao::NotaEntrada, rotina, &F_Nota_Entrada_Novo, nullptr, nota);
}

void TF_Nota_Entrada_Novo::b_reciboClick(Component*) {
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    NoGlobal<TF_Login_Confirmacao> login(F_Login_Confirmacao, this);
    login->Usuario.SetEnabled(false);
    login->ShowModal();
    if (!login->conectou || !PrintDialog1.Execute())
        return;
    Owned<TF_Relatorio_Recibo_Nota> recibo(Create<TF_Relatorio_Recibo_Nota>(this));
    for (report::Label* l : {recibo->QRLabelOC, recibo->QRLabelAutorizante, recibo->QRLabelExecutor,
                             recibo->QRLabelReceptor})
        l->Caption.clear();
    const int nota = Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsInteger();
    for (db::Query* q : {&recibo->Q_Recibo, &recibo->Q_Ordem_Compra, &recibo->Q_Executor,
                         &recibo->Q_Autorizante}) {
        q->Close();
        q->ParamByName("sequencial_nota").SetAsInteger(nota);
        q->Open();
    }
    recibo->QRLabelReceptor->Caption = login->current_user;
    report::Report& r = recibo->QuickRep1;
    r.Copies = PrintDialog1.Copies;
    r.PrinterName = PrintDialog1.PrinterName;
    r.DeviceType = "Printer";
    r.ShowPrintDialog = false;
    r.Print();
}

void TF_Nota_Entrada_Novo::BtnImprime1Click(Component*) {
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    if (F_Nota_Entrada_Detalhe_Novo != nullptr)
        F_Nota_Entrada_Detalhe_Novo->MainTable = &Q_Nota_Entrada;
    Owned<TF_Rel_Nota_Entrada_Unica> dialogo(
        Create<TF_Rel_Nota_Entrada_Unica>(this, &Q_Nota_Entrada));
    dialogo->ShowModal();
}
