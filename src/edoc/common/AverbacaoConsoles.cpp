// The cargo-insurance endorsement of CT-e both consoles run.

#include "edoc/common/AverbacaoConsoles.h"

#include <vector>

#include "edoc/kit/cte/U_AverbacaoSeguro.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using framework::SqlLines;

namespace {

constexpr int kPadrao = 0;
// These values accompany the log texts: kErro for failures, kSucesso for accepted answers.
constexpr int kErro = 255;
constexpr int kSucesso = 32768;

}  // namespace

// Lists cancelled CT-e whose insurance already holds an endorsement answer but is still pending.
// Only the CT-e's lowest-numbered insurance row is examined, so further rows neither repeat the
// CT-e nor qualify it. The age counts whole days: with NUMERO_DIA_ENVIO 2, a CT-e issued on the
// 10th is still listed on the 12th but not on the 13th; a null limit allows the day of issue only.
std::string SqlCtePendenteAverbacaoSeguro() {
    return SqlLines(
        {"SELECT /*9038*/ CT.ID_CTE", "  FROM VELTA_FIS.CTE CT",
         "  JOIN VELTA_FIS.CTE_SEGURO CS ON CS.ID_CTE = CT.ID_CTE",
         "   AND CS.ID_CTE_SEGURO = (SELECT MIN(C2.ID_CTE_SEGURO) FROM VELTA_FIS.CTE_SEGURO C2",
         "                            WHERE C2.ID_CTE = CT.ID_CTE)",
         "  JOIN VELTA_FIS.SEGURADORA SG ON SG.ID_SEGURADORA = CS.ID_SEGURADORA",
         " WHERE CT.SITUACAO = 'C'", "   AND CS.RESPONSAVEL_SEGURO = 4",
         "   AND CS.SITUACAO_AVERBACAO = 'P'", "   AND CS.XML_RETORNO_AVERBACAO IS NOT NULL",
         "   AND NVL(SG.BO_ENVIAR_AVERBACAO_PENDENTE, 0) = 1",
         "   AND TRUNC(SYSDATE) - TRUNC(CT.DATA_EMISSAO) <= NVL(SG.NUMERO_DIA_ENVIO, 0)",
         " ORDER BY CT.ID_CTE"});
}

// Sends the given documents first, then the pending ones, and finally restores the user's marks. A
// closed query skips the first step only. Standard exceptions end up in the log instead of
// reaching the caller, so a return does not mean that everything was sent.
void ProcessarAverbacaoCTe(ConsultasAverbacao& c, db::Query& query) {
    // The documents given, so that the user's marks survive the pending
    // selection, which reuses the selected-CT-e query.
    std::vector<double> dados;
    if (query.Active())
        for (query.First(); !query.Eof(); query.Next())
            dados.push_back(query.FieldByName("ID_CTE").AsFloat());
    // Rebuilds key list 1 from the saved ids and reopens the selected-CT-e query before handing it
    // to c.remarcar. The list must be complete before the query opens, because the pending
    // selection has replaced its keys.
    const auto remarcar = [&] {
        LimpaClausulaIn(1);
        for (double id : dados)
            InsereClausulaIn(1, id);
        c.cteSelecionado.Close();
        c.cteSelecionado.Open();
        c.remarcar(c.cteSelecionado);
    };
    try {
        if (query.Active())
            AverbarDocumentosCTe(c, query);
        // Not reached when the first batch throws, for instance on a database error; the pending
        // CT-e then wait for another run.
        AverbarDocumentosCTe(c, *SelecionarCTeAverbacaoPendente(c));
        remarcar();
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        // The marks are restored after a failure too. A second failure here is dropped, so that
        // the log shows the error that stopped the work.
        try {
            remarcar();
        } catch (const std::exception&) {
        }
        c.log(texto, kErro);
    }
}

// Replaces the content of key list 1 with the pending CT-e and reopens the selected-CT-e query
// over it. The returned pointer refers to the query inside c, is never null and must not be
// deleted; its rows last until that query is closed or reopened.
db::Query* SelecionarCTeAverbacaoPendente(ConsultasAverbacao& c) {
    LimpaClausulaIn(1);
    c.pendentes.Close();
    c.pendentes.Open();
    for (; !c.pendentes.Eof(); c.pendentes.Next())
        InsereClausulaIn(1, c.pendentes.FieldByName("ID_CTE").AsFloat());
    c.pendentes.Close();
    c.cteSelecionado.Close();
    c.cteSelecionado.Open();
    return &c.cteSelecionado;
}

// Handles one CT-e at a time, and an insurer's failure does not stop the rest. Errors while
// storing an answer are not caught here: they end the loop and leave the following CT-e untried.
void AverbarDocumentosCTe(ConsultasAverbacao& c, db::Dataset& query) {
    for (query.First(); !query.Eof(); query.Next()) {
        const double id = query.FieldByName("ID_CTE").AsFloat();
        // The CT-e's own state chooses the request: "C" calls AverbaCTe with 1 and asks for a
        // cancellation, any other state calls it with 0 and asks for an endorsement.
        const bool cancelamento = query.FieldByName("SITUACAO").AsString() == "C";
        const std::string palavra = cancelamento ? "Cancelamento Averbação" : "Averbado";
        TXMLAverbacao r;
        try {
            r = AverbaCTe(cancelamento ? 1 : 0, id);
        } catch (const rtl::EDatabaseError&) {
            // This handler has to stand before the general one, which would otherwise record a
            // database error as an insurer's failure and go on with the next CT-e.
            throw;
        } catch (const std::exception& e) {
            // The insurer could not be reached or did not answer as it
            // should: this CT-e stays pending and the next one is tried.
            c.log("", kErro);
            // Only the return type is filled in, which is enough: for an error
            // GravarRetornoAverbacao writes the pending state and reads no other field of the
            // answer.
            TXMLAverbacao pendente;
            pendente.tipoRetorno = TTipoRetorno::trErroAverbacao;
            GravarRetornoAverbacao(pendente, cancelamento, id);
            c.log("Averbação Seguro. CTe " + query.FieldByName("NUMERO_DOCUMENTO").AsString() +
                      ". Erro: " + e.what(),
                  kErro);
            continue;
        }
        switch (r.tipoRetorno) {
            case TTipoRetorno::trAverbado:
            case TTipoRetorno::trTeste:
                c.log("", kSucesso);
                GravarRetornoAverbacao(r, cancelamento, id);
                // A test answer always reads as an endorsement; an answer
                // without the document's number (a cancellation's) names
                // the CT-e by its own.
                c.log("Averbação Seguro. CTe " +
                          (r.NumDoc.empty() ? query.FieldByName("NUMERO_DOCUMENTO").AsString()
                                            : r.NumDoc) +
                          " " + (r.tipoRetorno == TTipoRetorno::trTeste ? "Averbado" : palavra) +
                          " com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
                      kSucesso);
                break;
            case TTipoRetorno::trErroAverbacao:
                // "001" reads as endorsed (the earlier protocol): only other
                // codes arrive here, and the CT-e is left pending.
                c.log("", kErro);
                GravarRetornoAverbacao(r, cancelamento, id);
                c.log("Averbação Seguro. CTe " + query.FieldByName("NUMERO_DOCUMENTO").AsString() +
                          ". Erro: " + r.CodigoErro + " | " + r.DescCompletaErro,
                      kErro);
                break;
            // Without a web service or an insurer nothing is logged or stored, so the CT-e's
            // insurance state stays as it was.
            case TTipoRetorno::trNaoUtilizaWebService:
            case TTipoRetorno::trNaoPossuiSeguradora:
                break;
        }
    }
}

// Stores an insurer's answer on the CT-e's insurance and, when accepted, on the trip orders or the
// MDF-e concerned. The updates of CTE_SEGURO filter by CT-e alone, so they change all its
// insurance rows, not just the one the pending selection examines.
void GravarRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double id_cte) {
    const bool aceito = retorno.tipoRetorno == TTipoRetorno::trAverbado ||
                        retorno.tipoRetorno == TTipoRetorno::trTeste;
    // A refusal gives "P" whatever was asked, an accepted cancellation "C" and an accepted
    // endorsement "A". A test answer counts as accepted, so a test cancellation also stores "C".
    const std::string situacao = !aceito ? "P" : cancelamento ? "C" : "A";
    db::Params p;
    p.CreateParam("ID_CTE").SetAsFloat(id_cte);
    p.CreateParam("SITUACAO_AVERBACAO").SetAsString(situacao);
    // Only the state changes here; an earlier answer, number and date are kept. The pending
    // selection depends on that, since it requires a stored endorsement answer. This single
    // statement also runs before the transaction handling below.
    if (situacao == "P") {
        framework::Execute(SqlLines({"UPDATE VELTA_FIS.CTE_SEGURO",
                                     "   SET SITUACAO_AVERBACAO = :SITUACAO_AVERBACAO",
                                     " WHERE ID_CTE = :ID_cTE"}),
                           p);
        return;
    }
    // The insurer's date and time, else the server's (a null text).
    auto& data = p.CreateParam("DATA");
    // The date and time are joined to match the mask DD/MM/YYYY HH24:MI:SS of the statements
    // below, so the answer must bring them in that form. A null makes NVL fall back to SYSDATE.
    if (rtl::Trim(retorno.DataAverbacao).empty())
        data.SetValue(rtl::Variant::Null());
    else
        data.SetAsString(retorno.DataAverbacao + " " + retorno.HoraAverbacao);
    p.CreateParam("XML").SetAsString(retorno.XML);
    p.CreateParam("NUMERO_AVERBACAO").SetAsString(retorno.ProtocoloAverbacao);
    db::Database& base = framework::DataBase();
    // The updates below belong together. A transaction is started, committed or rolled back here
    // only if none was open; otherwise the caller's transaction includes these writes and its
    // owner decides their end.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        if (cancelamento) {
            framework::Execute(
                SqlLines({"UPDATE VELTA_FIS.CTE_SEGURO", "   SET XML_RETORNO_CANCELAMENTO = :XML,",
                          "       NUMERO_AVERBACAO = :NUMERO_AVERBACAO,",
                          "       USUARIO_CANCELAMENTO = USER,",
                          "       DATA_CANCELAMENTO = NVL(TO_DATE(:DATA, 'DD/MM/YYYY "
                          "HH24:MI:SS'), SYSDATE),",
                          "       SITUACAO_AVERBACAO = :SITUACAO_AVERBACAO",
                          " WHERE ID_CTE = :ID_CTE"}),
                p);
            db::Params m;
            m.CreateParam("ID_CTE").SetAsFloat(id_cte);
            m.CreateParam("NUMERO_AVERBACAO").SetAsString(retorno.ProtocoloAverbacao);
            // Looks for the endorsement under the MDF-e that carry this CT-e, by the number in the
            // present answer. FirstRow takes the lowest id, so at most one row is deleted; without
            // a match the cancellation is still stored on the CT-e.
            const auto linha = framework::FirstRow(
                SqlLines({"SELECT A.ID_MDFE_SEGURO_AVERBACAO",
                          "  FROM VELTA_FIS.MDFE_SEGURO_AVERBACAO A",
                          "  JOIN VELTA_FIS.MDFE_SEGURO S ON S.ID_MDFE_SEGURO = A.ID_MDFE_SEGURO",
                          " WHERE A.NUMERO_AVERBACAO = :NUMERO_AVERBACAO",
                          "   AND S.ID_MDFE IN (SELECT D.ID_MDFE FROM VELTA_FIS.MDFE_DOCUMENTO D",
                          "                      WHERE D.ID_CTE = :ID_CTE)",
                          " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO"}),
                m);
            if (linha) {
                db::Params e;
                e.CreateParam("id_mdfe_seguro_averbacao")
                    .SetValue(linha->Field("ID_MDFE_SEGURO_AVERBACAO"));
                framework::Execute(
                    "DELETE FROM VELTA_FIS.MDFE_SEGURO_AVERBACAO\n"
                    " WHERE ID_MDFE_SEGURO_AVERBACAO = :id_mdfe_seguro_averbacao",
                    e);
            }
        } else {
            framework::Execute(
                SqlLines({"UPDATE VELTA_FIS.CTE_SEGURO", "   SET ORIGEM_AVERBACAO = 'A',",
                          "       XML_RETORNO_AVERBACAO = :XML,",
                          "       NUMERO_AVERBACAO = :NUMERO_AVERBACAO,",
                          "       USUARIO_AVERBACAO = USER,",
                          "       DATA_AVERBACAO = NVL(TO_DATE(:DATA, 'DD/MM/YYYY "
                          "HH24:MI:SS'), SYSDATE),",
                          "       SITUACAO_AVERBACAO = :SITUACAO_AVERBACAO",
                          " WHERE ID_CTE = :ID_CTE"}),
                p);
            db::Params v;
            v.CreateParam("ID_CTE").SetAsFloat(id_cte);
            v.CreateParam("NUMERO_AVERBACAO").SetAsString(retorno.ProtocoloAverbacao);
            // Copies the number to the insurance of the CT-e's trip orders, but only where the
            // insurer is also one of the CT-e's own, so orders insured elsewhere keep their
            // numbers.
            framework::Execute(
                SqlLines({"UPDATE VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO ",
                          "   SET NUMERO_AVERBACAO = :NUMERO_AVERBACAO ",
                          " WHERE ID_CTE_VIAGEM_PEDIDO IN (SELECT VP.ID_CTE_VIAGEM_PEDIDO",
                          "                                  FROM VELTA_FIS.CTE_VIAGEM_PEDIDO VP",
                          "                                 WHERE VP.ID_CTE = :ID_CTE)",
                          "   AND ID_SEGURADORA IN (SELECT CS.ID_SEGURADORA",
                          "                           FROM VELTA_FIS.CTE_SEGURO CS",
                          "                          WHERE CS.ID_CTE = :ID_CTE)"}),
                v);
            // Once on the insurance of the MDF-e carrying the CT-e.
            const auto seguro = framework::FirstRow(
                SqlLines({"SELECT S.ID_MDFE_SEGURO", "  FROM VELTA_FIS.MDFE_SEGURO S",
                          " WHERE S.ID_MDFE IN (SELECT D.ID_MDFE FROM VELTA_FIS.MDFE_DOCUMENTO D",
                          "                      WHERE D.ID_CTE = :ID_CTE)",
                          "   AND NOT EXISTS (SELECT 1",
                          "                     FROM VELTA_FIS.MDFE_SEGURO_AVERBACAO A",
                          "                     JOIN VELTA_FIS.MDFE_SEGURO S2",
                          "                       ON S2.ID_MDFE_SEGURO = A.ID_MDFE_SEGURO",
                          "                    WHERE A.NUMERO_AVERBACAO = :NUMERO_AVERBACAO",
                          "                      AND S2.ID_MDFE IN (SELECT D2.ID_MDFE",
                          "                                FROM VELTA_FIS.MDFE_DOCUMENTO D2",
                          "                               WHERE D2.ID_CTE = :ID_CTE))",
                          " ORDER BY S.ID_MDFE_SEGURO"}),
                v);
            // Empty when no insured MDF-e carries the CT-e, or when one of them already has this
            // number. With two such MDF-e, the first pass inserts under the lowest insurance id;
            // repeating the same answer finds the number and inserts nothing.
            if (seguro) {
                db::Params i;
                i.CreateParam("id_mdfe_seguro").SetValue(seguro->Field("ID_MDFE_SEGURO"));
                i.CreateParam("numero_averbacao").SetAsString(retorno.ProtocoloAverbacao);
                framework::Execute(
                    SqlLines({"INSERT INTO VELTA_FIS.MDFE_SEGURO_AVERBACAO",
                              "  (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO)",
                              "VALUES (VELTA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL,",
                              "        :id_mdfe_seguro, :numero_averbacao)"}),
                    i);
            }
        }
        if (propria)
            base.Commit();
    } catch (...) {
        // The rollback is limited to a transaction started here that is still open. The rethrow
        // passes the original error on, so AverbarDocumentosCTe stops before logging a success
        // that was not stored.
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
}
