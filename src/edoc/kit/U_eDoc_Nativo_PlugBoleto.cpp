// The PlugBoleto slips of the selected invoices' titles ("PM", "PA" and
// "PG" accounts). The titles get their bank numbers here (each under the
// lock of the numbering routine, in its own transaction), are registered at
// the bank-collection service with the outcome in the console's log, and
// their PDFs are fetched and stored (once per title); the first is
// previewed. Nothing is left behind: the key lists of the run are cleared
// and the queries closed.

#include <string>
#include <vector>

#include "edoc/kit/GeradorBoletos.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "receivables/plugboleto/ParametrosPlugBoletoSql.h"
#include "receivables/plugboleto/U_PlugBoleto.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasPlugBoleto() {
    // One row per open collection title of the outbound notes of the
    // invoices under key 7, with its default slip account and every field
    // of the service's registration.
    Q_ParametrosPlugBoleto.SQL().SetText(
        SqlParametrosPlugBoleto(TConsultaPlugBoleto::NotasConsole));
    // The account's observation when it uses its own, else the bank's.
    LigaObservacaoBanco(Q_Obs_Bancos, Q_ParametrosPlugBoleto);
    // The registered titles of the selection, with their amount.
    Q_SolicitaPlugBoleto.SQL().SetText(
        "SELECT /*PRG# 9070*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, "
        "TR.ID_INTEGRACAO_PLUGBOLETO,\n"
        "       VELTA.SO_NUMERO(E.CGC) CNPJ, 0 TIPO_IMPRESSAO_PLUGBOLETO\n"
        "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER IN\n"
        "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 10)\n"
        "   AND TR.ID_INTEGRACAO_PLUGBOLETO IS NOT NULL\n"
        " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
}

void TF_eDoc_Nativo::restaurarSQLParametrosPlugBoleto() {
    Q_ParametrosPlugBoleto.Close();
    Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
}

void TF_eDoc_Nativo::retornaTipoRemessa(std::string& tipo) {
    restaurarSQLParametrosPlugBoleto();
    tipo.clear();
    if (!Q_ParametrosPlugBoleto.IsEmpty()) {
        db::Params p;
        p.CreateParam("SEQ_CC").SetValue(
            Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
        const auto linha = framework::FirstRow(
            " SELECT  CASE WHEN CT.ID_CONTA_PLUGBOLETO IS NOT NULL THEN 'PG' ELSE  "
            "CT.TIPO_REMESSA  END TIPO_REMESSA FROM VELTA_FIN.CONTA_CORRENTE CT WHERE "
            "CT.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CC",
            p);
        if (linha)
            tipo = rtl::Trim(rtl::VarToStr(linha->Field("TIPO_REMESSA")));
    }
    if (tipo.empty())
        tipo = "SM";
}

void TF_eDoc_Nativo::gerarNossoNumero(double titulo) {
    // That title keeps no number on a failure; the others go on.
    GeraNossoNumeroPlugBoleto(titulo);
}

void TF_eDoc_Nativo::gerarBoletosPlugBoleto() {
    struct Limpa {
        TF_eDoc_Nativo& f;
        ~Limpa() {
            for (int chave : {9, 10, 12, 13})
                LimpaClausulaIn(chave);
            f.Q_SolicitaPlugBoleto.Close();
            f.Q_ParametrosPlugBoleto.Close();
            f.Q_Obs_Bancos.Close();
        }
    } limpa{*this};
    restaurarSQLParametrosPlugBoleto();
    if (Q_ParametrosPlugBoleto.IsEmpty())
        return;
    Q_ParametrosPlugBoleto.First();
    const std::string numero =
        rtl::Trim(Q_ParametrosPlugBoleto.FieldByName("NUMERO_TITULO_BANCO").AsString());
    std::vector<double> titulos;
    for (; !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next())
        titulos.push_back(
            Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    if (numero.empty() || numero == ".") {
        for (double titulo : titulos)
            gerarNossoNumero(titulo);
        restaurarSQLParametrosPlugBoleto();
    }
    // Without the service's settings the installation does not offer it.
    if (!PlugBoletoConfigurado()) {
        exibirLog(
            "A geração de boletos pelo PlugBoleto não está disponível nesta instalação. "
            "Nenhum boleto foi gerado.",
            kCorLogErro);
        return;
    }
    exibirLog("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...", kCorLogPadrao);
    try {
        {
            ui::ScopedCursor espera;
            IncluiBoletosPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Bancos, &RichProgresso);
            PausaPlugBoleto(150);
        }
        // The slips of this run's titles.
        LimpaClausulaIn(10);
        for (double titulo : titulos)
            InsereClausulaIn(10, titulo);
        Q_SolicitaPlugBoleto.Close();
        Q_SolicitaPlugBoleto.Open();
        if (Q_SolicitaPlugBoleto.IsEmpty())
            return;
        ImprimeBoletosPlugBoleto(Q_SolicitaPlugBoleto, "GESTAO_VENDAS", "E-DOC", "");
        Q_SolicitaPlugBoleto.First();
        if (const TVisualizadorBoletoGerado& visualizar = VisualizadorBoletoGerado())
            visualizar(Q_SolicitaPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}
