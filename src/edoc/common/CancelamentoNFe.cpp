/*
 * Checks a selection of invoices for cancellation, runs the cancellation in the database and
 * records its confirmed result. The selection check only reads and warns, while the justification,
 * motive and other dialog answers travel in DadosCancelamentoNFe to the package call. The
 * functions differ in who ends the transaction: CancelarNFeNoBanco leaves that to its caller,
 * GravarNFeCancelada commits inside its own PL/SQL block, and CancelarNotaSemEdoc commits or rolls
 * back around the callback it is given. Failures travel as exceptions, so a normal return from the
 * database functions means the statement ran.
 */
#include "edoc/common/CancelamentoNFe.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

void AvisoCancelamento(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

}  // namespace

// The link runs through the order, not the invoice: an occurrence on an order counts for each
// outgoing invoice of that order. An invoice without a NOTA_SAIDA row, or whose order has no
// occurrence item, gives false.
bool NotaComOcorrenciaDevolucao(double id_nota_fiscal) {
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    return framework::FirstRow(SqlLines({"SELECT /*9038*/ 1 FROM VELTA_MAT.NOTA_SAIDA NS",
                                         "  JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI",
                                         "    ON BI.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
                                         " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"}),
                               p)
        .has_value();
}

// The loop reads the whole selection before any verdict, so that one warning can name all the
// refused invoices; the verdicts then follow in a fixed order and the first one that applies ends
// the check. A true answer does not cover the rows skipped for a goods-return occurrence, which
// stay in the dataset.
bool SelecaoCancelamentoNFePermitida(db::Dataset& query, const std::function<int()>& formaAtual,
                                     bool apuracaoFechada, bool existeGuiaRecolhimento) {
    int linhas = 0;
    int scan = 0;
    std::string numeros;
    for (query.First(); !query.Eof(); query.Next()) {
        if (NotaComOcorrenciaDevolucao(query.FieldByName("ID_NOTA_FISCAL").AsFloat())) {
            MessageDlg(
                "Nota fiscal [" +
                    rtl::FormatFloat("00000000", query.FieldByName("NUMERO_DOCUMENTO").AsFloat()) +
                    "] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
                MsgDlgType::mtInformation, mbOK);
            // Skipping before the counters means such a row is not tested for situation or SCAN.
            // If every row is skipped, `linhas` stays 0 and the user also gets the warning to
            // select an invoice.
            continue;
        }
        ++linhas;
        // The list grows as "", then "101", then "101,102", so a non-empty string also serves as
        // the sign that some invoice was refused.
        if (query.FieldByName("SITUACAO").AsString() != "A")
            numeros +=
                (numeros.empty() ? "" : ",") + query.FieldByName("NUMERO_DOCUMENTO").AsString();
        if (query.FieldByName("FORMA_EMISSAO").AsInteger() == 3)
            ++scan;
    }
    if (!numeros.empty()) {
        AvisoCancelamento(
            "Não é permitido o cancelamento da(s) nota(s) " + numeros +
            " pois somente é permitido o cancelamento de notas fiscais Autorizadas! ");
        return false;
    }
    if (linhas == 0) {
        AvisoCancelamento("Atenção! Selecione uma nota para prosseguir! ");
        return false;
    }
    // `formaAtual` is called only when at least one SCAN invoice was counted; otherwise the
    // console is not asked for its form.
    if (scan > 0 && formaAtual() != 3) {
        AvisoCancelamento(
            "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe "
            "selecionada transmitida em Contigência SCAN ");
        return false;
    }
    if (apuracaoFechada) {
        AvisoCancelamento(
            "Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de "
            "Abate SIGSIF. Caso seja necessário reabra a apuração.!");
        return false;
    }
    if (existeGuiaRecolhimento) {
        AvisoCancelamento(
            "Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) "
            "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as "
            "Guia Recolhimento ICMS Antes de prosseguir com o cancelamento.");
        return false;
    }
    return true;
}

void CancelarNFeNoBanco(DadosCancelamentoNFe& dados, int id_nota_fiscal,
                        rtl::TDateTime data_cancelamento,
                        const std::optional<std::string>& justificativaNota, int recepcaoDaLinha,
                        int pedidoDestinoDaLinha) {
    // Trim only decides whether the text is blank; a filled justification is sent as typed. The
    // chosen text is written to the caller's `dados`, so a later call with the same struct finds
    // it filled and does not consult its own `justificativaNota`.
    if (rtl::Trim(dados.justificativa).empty())
        dados.justificativa = justificativaNota && !justificativaNota->empty()
                                  ? *justificativaNota
                                  : "Erro na Digitação da Nota Fiscal";
    // With 7 from the dialog and 12 from the row, the result is 7, or 12 when several documents
    // were read with the barcode reader. With 0 in both it is Null, so the package receives no
    // reference at all.
    auto escolha = [&dados](int doDialogo, int daLinha) -> rtl::Variant {
        if (doDialogo < 1 && daLinha < 1)
            return rtl::Variant::Null();
        return rtl::Variant(double(dados.variosDocumentosComLeitor ? daLinha : doDialogo));
    };
    try {
        db::Params p;
        p.CreateParam("id_nota_fiscal").SetAsInteger(id_nota_fiscal);
        p.CreateParam("reimprime_nota").SetAsInteger(dados.reimprime);
        p.CreateParam("justificativa").SetAsString(dados.justificativa);
        p.CreateParam("data_cancelamento").SetAsDateTime(data_cancelamento);
        p.CreateParam("motivo_cancelamento").SetAsString(dados.motivo);
        // These two are set through a Variant and not a typed setter because either may be Null,
        // and each is marked as bound explicitly.
        for (auto [nome, valor] :
             {std::pair{"id_recepcao_fisica", escolha(dados.recepcaoFisica, recepcaoDaLinha)},
              std::pair{"sequencia_pedido_destino",
                        escolha(dados.pedidoDestino, pedidoDestinoDaLinha)}}) {
            db::Param& param = p.CreateParam(nome);
            param.SetValue(valor);
            param.bound = true;
        }
        // The user is set in the same block, ahead of the cancellation, so that both calls run in
        // one session and in this order.
        framework::Execute(SqlLines({"BEGIN", "  VELTA.PKG_VELTA.SET_USUARIO(USER);",
                                     "  VELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id_nota_fiscal, "
                                     ":reimprime_nota, :justificativa, :data_cancelamento, "
                                     ":motivo_cancelamento, :id_recepcao_fisica, "
                                     ":sequencia_pedido_destino);",
                                     "END;"}),
                           p);
    } catch (const std::exception& e) {
        // The error leaves as rtl::Exception with the translated text, and any open transaction is
        // left for the caller to roll back.
        throw rtl::Exception(MensagemErroBanco(e.what()));
    }
}

void GravarNFeCancelada(double id_nota_fiscal, const std::string& protocolo,
                        const std::string& dataCancelamento,
                        const std::optional<std::string>& xmlCancelamento) {
    db::Params p;
    // The flag travels apart from the text because a missing XML is bound as an empty string,
    // which alone could not say "keep the stored one". An optional that holds an empty string
    // still sets the flag to 1 and replaces the column.
    p.CreateParam("grava_xml").SetAsInteger(xmlCancelamento ? 1 : 0);
    p.CreateParam("xml_cancelamento").SetAsMemo(xmlCancelamento.value_or(std::string()));
    p.CreateParam("protocolo").SetAsString(protocolo);
    p.CreateParam("data_cancelamento").SetAsString(dataCancelamento);
    p.CreateParam("id_nota").SetAsFloat(id_nota_fiscal);
    // The inner block switches replication mode off on both paths, since the mode would otherwise
    // outlast a failed update in the session; the handler then raises the error again. The commit
    // stands outside that block and is reached only after success. It ends the session's whole
    // transaction, including work the caller had pending.
    framework::Execute(
        SqlLines({"begin", "  begin", "    velta.pkg_rpl.enable_replication_mode;",
                  "    update velta_nfe.nota_fiscal n",
                  "       set n.xml_cancelamento = CASE WHEN :grava_xml = 1 THEN "
                  ":xml_cancelamento ELSE n.xml_cancelamento END,",
                  "           n.numero_protocolo_cancelamento = :protocolo,",
                  "           n.situacao = 'C',",
                  "           n.data_cancelamento = "
                  "TO_DATE(:data_cancelamento,'dd/MM/YYYY HH24:MI:ss')",
                  "     where n.id_nota_fiscal = :id_nota;",
                  "    velta.pkg_rpl.disable_replication_mode;", "  exception",
                  "    when others then", "      velta.pkg_rpl.disable_replication_mode;",
                  "      raise;", "  end;", "  commit;", "end;"}),
        p);
}

// The situation is judged before the confirmation, so an invoice that cannot be cancelled brings
// the warning even when the dialog was not confirmed. `cancelarNoBanco` must report failure by
// throwing, because a normal return is committed.
void CancelarNotaSemEdoc(const std::string& situacao, bool confirmado,
                         const std::function<void()>& cancelarNoBanco) {
    if (situacao != "A") {
        AvisoCancelamento(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
            "\"Impressa\"!");
        return;
    }
    if (!confirmado)
        return;
    db::Database& base = framework::DataBase();
    try {
        // An open transaction is joined, so the commit or rollback below also settles what the
        // caller did earlier in it. The test is repeated before each ending because the callback
        // may have closed the transaction itself.
        if (!base.InTransaction())
            base.StartTransaction();
        cancelarNoBanco();
        if (base.InTransaction())
            base.Commit();
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        if (rtl::VarToStr(ValorConfiguracao("CODIGO_PAIS_EMPRESA")) != "5860")
            MessageDlg(
                "Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada "
                "em vermelho no campo \"\"Progresso\"\" !",
                MsgDlgType::mtError, mbOK);
        if (base.InTransaction())
            base.Rollback();
        // The text goes on unchanged, without MensagemErroBanco: CancelarNFeNoBanco, for one, has
        // already translated its own errors.
        throw rtl::Exception(texto);
    }
}
