// The billing undo of a load's invoices both consoles run, with its
// retained ICMS-ST steps and the reclassification webhook.

#include "edoc/common/DesfazerFaturamento.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "integrations/Webhooks.API.Reclassificacao.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

bool Sim(const std::string& pergunta) {
    return MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

// The ticked rows of the list and, per load, the count of its re-delivery
// rows.
std::vector<LinhaDesfazerFaturamento> LinhasMarcadas(db::Query& lista,
                                                     std::map<double, int>& reentregas) {
    std::vector<LinhaDesfazerFaturamento> linhas;
    const bool temRomaneio = lista.FindField("SEQUENCIAL_ROMANEIO") != nullptr;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        const bool reentrega = lista.FindField("REENTREGA") != nullptr &&
                               lista.FieldByName("REENTREGA").AsString() == "Sim";
        const double romaneio =
            temRomaneio ? lista.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() : 0;
        if (reentrega)
            ++reentregas[romaneio];
        if (lista.FieldByName("SEL").AsInteger() != 1)
            continue;
        LinhaDesfazerFaturamento l;
        l.romaneio = romaneio;
        l.pedido = lista.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        if (db::Field* f = lista.FindField("SEQUENCIAL_NOTA_SAIDA"))
            l.notaSaida = f->AsFloat();
        l.reentrega = reentrega;
        if (db::Field* f = lista.FindField("EXIGIR_CHAVE_ADIQUIRENTE_ROMAN"))
            l.exigeChaveAdquirente = f->AsInteger() == 1;
        if (db::Field* f = lista.FindField("DATA_FECHAMENTO_REMESSA"))
            l.remessaFechada = !f->IsNull();
        if (db::Field* f = lista.FindField("NOTA_REMESSA_REFERENCIADA"))
            l.notaRemessaReferenciada = f->AsFloat();
        linhas.push_back(l);
    }
    return linhas;
}

// A load with re-delivery rows of which some were left unticked.
bool ReentregaNaoMarcada(const std::vector<LinhaDesfazerFaturamento>& linhas,
                         const std::map<double, int>& reentregas) {
    std::map<double, int> marcadas;
    for (const LinhaDesfazerFaturamento& l : linhas)
        if (l.reentrega)
            ++marcadas[l.romaneio];
    for (const auto& [romaneio, total] : reentregas)
        if (total > 0 && total != marcadas[romaneio] &&
            std::any_of(
                linhas.begin(), linhas.end(),
                [r = romaneio](const LinhaDesfazerFaturamento& l) { return l.romaneio == r; }))
            return true;
    return false;
}

bool TemControleIcmsSt(double notaSaida) {
    db::Params p;
    p.CreateParam("P_NOTA_SAIDA").SetAsFloat(notaSaida);
    return framework::FirstRow(
               "SELECT /*9038*/ 1 FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE "
               "SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA",
               p)
        .has_value();
}

}  // namespace

bool DesfazerFaturamentoRomaneio(db::Query& lista, db::Dataset& selecao,
                                 DocumentoDesfazer documento,
                                 const AcoesDesfazerFaturamento& acoes) {
    if (!SelecaoFaturamentoPermitida(selecao, documento))
        return false;
    if (!Sim("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"))
        return false;
    std::map<double, int> reentregas;
    const std::vector<LinhaDesfazerFaturamento> linhas = LinhasMarcadas(lista, reentregas);
    if (ReentregaNaoMarcada(linhas, reentregas) &&
        !Sim("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
             "Deseja continuar?"))
        return false;
    acoes.habilitarBotoes(false, false);
    lista.First();
    db::Database& base = framework::DataBase();
    std::set<double> notasAcertadas;
    try {
        for (const LinhaDesfazerFaturamento& l : linhas) {
            if (!base.InTransaction())
                base.StartTransaction();
            if (acoes.verificarLinha)
                acoes.verificarLinha(l);
            // The control rows of this row's own note, read before the
            // package removes the note.
            const bool temControle = TemControleIcmsSt(l.notaSaida);
            db::Params p;
            p.CreateParam("seq_romaneio").SetAsFloat(l.romaneio);
            p.CreateParam("sequencial_pedido").SetAsFloat(l.pedido);
            framework::Execute(SqlLines({"BEGIN ",
                                         " VELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO("
                                         ":seq_romaneio, :sequencial_pedido); ",
                                         "END;"}),
                               p);
            if (!l.reentrega && temControle && notasAcertadas.insert(l.notaSaida).second) {
                RecalcularControleIcmsStRetido(l.notaSaida);
                ExcluirControleIcmsStRetido(l.notaSaida);
            }
            // Last: a refusal of the webhook takes this row back with it, and
            // a package failure before it tells the webhook nothing.
            EnviarReclassificacaoWebhook(rtl::FloatToStr(l.romaneio), "D");
            if (base.InTransaction())
                base.Commit();
        }
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        acoes.habilitarBotoes(true, true);
        acoes.remarcar();
        throw;
    }
    MessageDlg("Processamento Concluído!", MsgDlgType::mtInformation, mbOK);
    acoes.remarcar();
    acoes.habilitarBotoes(true, false);
    return true;
}

void RecalcularControleIcmsStRetido(double nota) {
    db::Query controles;
    controles.SetDatabaseName("Data_Base");
    controles.SQL().Add(SqlLines(
        {"SELECT C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL,",
         "       (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM VELTA_MAT.ITEM_ENTRADA I",
         "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
         "           AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL) QUANTIDADE",
         "  FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO C",
         " WHERE C.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA", " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"}));
    controles.ParamByName("NOTA_SAIDA").SetAsFloat(nota);
    controles.Open();
    if (controles.IsEmpty() || !(controles.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() > 0))
        return;
    for (; !controles.Eof(); controles.Next()) {
        db::Params q;
        q.CreateParam("ENTRADA").SetValue(controles.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        q.CreateParam("MATERIAL").SetValue(controles.FieldByName("CODIGO_MATERIAL").Value());
        q.CreateParam("NOTA_SAIDA").SetAsFloat(nota);
        const auto outras =
            framework::FirstRow(SqlLines({"SELECT MIN(ID_CONTROLE_ICMSST_RETIDO) PRIMEIRO,",
                                          "       NVL(SUM(UNIDADES_UTILIZADAS), 0) UTILIZADAS",
                                          "  FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO",
                                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :ENTRADA",
                                          "   AND CODIGO_MATERIAL = :MATERIAL",
                                          "   AND NVL(SEQUENCIAL_NOTA_SAIDA, -1) <> :NOTA_SAIDA"}),
                                q);
        if (!outras || outras->Field("PRIMEIRO").IsNull())
            continue;
        const double disponiveis =
            controles.FieldByName("QUANTIDADE").AsFloat() - outras->Field("UTILIZADAS").AsFloat();
        if (!(disponiveis > 0))
            continue;
        db::Params u;
        u.CreateParam("DISPONIVEIS").SetAsFloat(disponiveis);
        u.CreateParam("ID").SetValue(outras->Field("PRIMEIRO"));
        framework::Execute(
            "UPDATE VELTA_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :DISPONIVEIS"
            " WHERE ID_CONTROLE_ICMSST_RETIDO = :ID",
            u);
    }
}

void ExcluirControleIcmsStRetido(double notaSaida) {
    db::Params p;
    p.CreateParam("P_NOTA_SAIDA").SetAsFloat(notaSaida);
    framework::Execute(
        SqlLines({"BEGIN",
                  " DELETE FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = "
                  ":P_NOTA_SAIDA;",
                  "END;"}),
        p);
}

bool RomaneioComPedidoLote(double sequencial_romaneio) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(sequencial_romaneio);
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT COUNT(1) QTDE", "  FROM VELTA_VEN.PEDIDO P",
                  "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                  "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                  "  JOIN VELTA_VEN.ITEM_PEDIDO_LOTE IL",
                  "    ON IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
                  "  JOIN VELTA_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = IL.SEQUENCIAL_PRODUTO",
                  "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL",
                  "  JOIN VELTA_FIS.TIPO_ITEM_EFD T ON T.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD",
                  " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  "   AND EXISTS (SELECT 1 FROM VELTA_VEN.CONTA_CORRENTE_PRODUTO CC",
                  "                WHERE CC.SEQUENCIAL_PRODUTO = IL.SEQUENCIAL_PRODUTO)"}),
        p);
    return linha && linha->Field("QTDE").AsFloat() > 0;
}

void EnviarReclassificacaoWebhook(const std::string& id, const std::string& operacao) {
    if (!RomaneioComPedidoLote(TextoParaValor(id, 0)) ||
        !RecursoIntegracaoConfigurado("TavoroniWebhooks", "Reclassificacao"))
        return;
    try {
        ui::Owned<TReclassificacao> reclassificacao = ui::Make<TReclassificacao>();
        const std::string retorno = reclassificacao->Post_Reclassificacao(id, operacao, "FAT", "N");
        if (retorno != "OK")
            throw rtl::Exception(retorno);
    } catch (const std::exception& erro) {
        throw rtl::Exception("Erro ao comunicar com o WebHooks \r" + std::string(erro.what()));
    }
}
