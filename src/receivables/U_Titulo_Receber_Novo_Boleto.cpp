// The title list's "&Boleto": the slips of every title marked "Gerar". The
// titles without a slip go through the detail's "Atualizar" of the batch
// (the slip dialog shown once, its choices replayed for the others); the
// titles with slips have their newest one shown or printed. What a title
// cannot get is recorded as its inconsistency as the title is processed; a
// homologation divergence opens its report once, at the end; the list is
// reopened whatever happened.

#include <exception>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_Filter.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Rel_DivergenciaHomologacao.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

using namespace velta;
using namespace velta::ui;

void TF_Titulo_Receber_Novo::ConfiguraBoleto() {
    MontaBotaoBarra(ToolBar1, b_Boleto, "&Boleto", "Gera os boletos dos títulos selecionados");
    b_Boleto.OnClick = Bind(this, &TF_Titulo_Receber_Novo::b_BoletoClick);
}

void TF_Titulo_Receber_Novo::LimpaInconsistencias(double sequencial_titulo_receber) {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(sequencial_titulo_receber);
    framework::Execute(
        "DELETE /*PRG #4049*/ FROM VELTA_FIN.TITULO_RECEB_INCONSISTENCIA"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        p);
}

void TF_Titulo_Receber_Novo::ExibeDivergenciaHomologacao() {
    F_Rel_DivergenciaHomologacao = App().CreateForm<TF_Rel_DivergenciaHomologacao>();
    struct Libera {
        ~Libera() {
            Free(F_Rel_DivergenciaHomologacao);
            F_Rel_DivergenciaHomologacao = nullptr;
        }
    } libera;
    F_Rel_DivergenciaHomologacao->Pr_ImprimeDivergenciaHomologacao();
}

void TF_Titulo_Receber_Novo::b_BoletoClick(Component*) {
    if (!b_Boleto.Enabled() || F_Titulo_Receber_Novo_Detalhe == nullptr)
        return;
    const int n = QuantidadeSelecionados();
    if (n < 1) {
        MessageBox("Nenhum título foi selecionado.", ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string s = n >= 2 ? "s" : "";
    if (MessageBox("Confirma a geração do" + s + " boleto" + s + " do" + s + " Título" + s +
                       " selecionado" + s + "?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Titulo_Receber_Novo_Detalhe;
    db::Query& q = Q_Titulo_Receber;
    q.DisableControls();
    // The last step, also when an error ends the batch early.
    struct Reabre {
        TF_Titulo_Receber_Novo_Detalhe& detalhe;
        db::Query& q;
        ~Reabre() {
            detalhe.ImpressaoBoletoPelaTelaTituloReceber = false;
            q.Close();
            q.Open();
            q.EnableControls();
        }
    } reabre{detalhe, q};
    BoletosNovos = QuantidadeBoletosNovos();
    detalhe.vMostrouTelaImpressaoBoleto = false;
    detalhe.vErroHomologacao = false;
    // The detail works on the list's record without being shown.
    detalhe.MainTable = &q;
    if (BoletosNovos > 0) {
        detalhe.ImpressaoBoletoPelaTelaTituloReceber = true;
        detalhe.vErroHomologacao = false;
        detalhe.NovoBoletoLote();
        detalhe.ImpressaoBoletoPelaTelaTituloReceber = false;
    }
    bool erroHomologacao = detalhe.vErroHomologacao;
    for (q.First(); !q.Eof(); q.Next()) {
        detalhe.ImpressaoBoletoPelaTelaTituloReceber = true;
        if (q.FieldByName("check").AsString() != "1" ||
            q.FieldByName("QTDE_BOLETOS").AsString() == "0")
            continue;
        const double chave = q.FieldByName("CHAVE").AsFloat();
        LimpaInconsistencias(chave);
        try {
            if (q.FieldByName("TIPO_COBRANCA").AsString() != "CO") {
                InsereInconsistencia(
                    "Somente é permitido gerar boletos para títulos de Espécie "
                    "Cobrança do Tipo Cobrança!",
                    chave);
            } else if (!q.FieldByName("DATA_BAIXA").IsNull()) {
                InsereInconsistencia("Não é permitido gerar boleto de títulos liquidados!", chave);
            } else if (detalhe.vMostrouTelaImpressaoBoleto) {
                TF_eDocImpressaoBoleto* motor = Create<TF_eDocImpressaoBoleto>(this);
                struct Libera {
                    TF_eDocImpressaoBoleto* f;
                    ~Libera() { Free(f); }
                } libera{motor};
                motor->ImpressaoBoletoPelaTelaTituloReceber = true;
                motor->Empresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
                motor->ImprimeBoletoGerado(chave, ImprimeVisualiza == "V");
            } else {
                F_Titulo_Receber_Novo_Detalhe_Boleto =
                    Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
                struct Libera {
                    ~Libera() {
                        Free(F_Titulo_Receber_Novo_Detalhe_Boleto);
                        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
                    }
                } libera;
                TF_Titulo_Receber_Novo_Detalhe_Boleto& d = *F_Titulo_Receber_Novo_Detalhe_Boleto;
                d.ImpressaoBoletoPelaTelaTituloReceber = true;
                d.setSequencialTitulo(chave);
                d.HabilitaDesabilitaComponentes(BoletosNovos > 0);
                d.ShowModal();
                detalhe.vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            InsereInconsistencia(e.what(), chave);
        }
        erroHomologacao = erroHomologacao || detalhe.vErroHomologacao;
    }
    if (erroHomologacao || detalhe.vErroHomologacao)
        ExibeDivergenciaHomologacao();
}
