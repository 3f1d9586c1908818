// The web-API console's CT-e transmission: the "Envia" branch of the CT-e
// and trip pages, the selection check, the preparation of each CT-e
// (emission form, processing, TX2), the batch of the older layouts read
// back by its number and the one-at-a-time send of layout 4.00 read back by
// key; the result line and the rows marked again.

#include <set>

#include "edoc/common/SelecaoCTe.h"
#include "edoc/common/SituacaoCTe.h"
#include "edoc/common/TX2CTe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Sends the selected CT-e and applies what the server says of each, by one of two routes chosen
// from the layout version. Both routes prepare a CT-e through prepararCTe before posting, and pass
// results to aplicarSituacaoCTe and exibirRetornoCTe. The endorsement follows only if the whole
// send returns without an exception; otherwise the marks are restored from the query. The result
// lines are read by position, so the order of the columns in this list matters.
constexpr const char* kCamposLoteCTe =
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,"
    "nct,serie,nprotcanc,xmlcteautorizado";

}  // namespace

void TF_eDoc::enviarCTeSelecionados(db::Query& query) {
    if (!validarSelecaoCTe("E"))
        return;
    try {
        // The status is refreshed before the log is cleared, so what the refresh logs doesn't
        // remain on screen with the send's own lines.
        if (query.Active() && !query.IsEmpty())
            atualizarStatusCTe();
        RichProgresso.Clear();
        TRetornoManager retorno;
        enviarLoteCTe(query, retorno);
        exibirLog("", 0);
        gerenciaAverbacaoCTe(query, false);
    } catch (const rtl::EAbort&) {
        remarcarCTeSelecionados(query);
        throw;
    } catch (const std::exception& e) {
        remarcarCTeSelecionados(query);
        exibirLog(e.what(), 255);
    }
}

bool TF_eDoc::validarSelecaoCTe(const std::string& operacao) {
    TFormaEmissao forma;
    retornaFormaEmissaoCTe(forma);
    return SelecaoCTePermitida(Q_CTeSelecionado, Q_VerificaFat_NFe_CTe, Q_buscaNotaporCte, operacao,
                               forma, motivoContingencia());
}

void TF_eDoc::setarFormaEmissaoCTe(TCTe& rCTe) {
    TFormaEmissao forma;
    retornaFormaEmissaoCTe(forma);
    SetarFormaEmissaoCTe(rCTe, forma, motivoContingencia());
}

void TF_eDoc::prepararCTe(TCTe& rCTe) {
    setarFormaEmissaoCTe(rCTe);
    // The situation is stored as in processing before anything is posted. If the request or its
    // reading back then fails, nothing in the send reverts it, and the CT-e waits for the resolve.
    setarSituacaoCTeProcessamento(rCTe.id_cte);
    gerarTX2CTe(rCTe);
}

void TF_eDoc::enviarLoteCTe(db::Query& query, TRetornoManager& retorno) {
    try {
        // Checked before any batch number is drawn or any CT-e is touched, so this refusal changes
        // nothing.
        if (rtl::Trim(retornaNumeracaoAutomatica("CTE")) == "1")
            throw rtl::Exception(
                "Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r      "
                "automática ativa no ManagerEdoc.");
        TFormaEmissao forma;
        retornaFormaEmissaoCTe(forma);
        // Stores the form again on a CT-e whose result could not be read.
        auto formaNovamente = [this](double id) {
            try {
                TCTe r;
                r.id_cte = static_cast<int>(id);
                setarFormaEmissaoCTe(r);
            } catch (const std::exception&) {
            }
        };
        if (rtl::Trim(versaoCTeModal()) != "4.00") {
            exibirLog("Montando lote de envio CTe...", 0);
            rtl::TStringList lote;
            // The number drawn here is kept because it is the sole filter by which the batch is
            // read back after the post.
            const double numeroLote = gerarNumeroLoteCTe(lote);
            lote.Add("Formato=tx2");
            int adicionados = 0;
            for (query.First(); !query.Eof(); query.Next()) {
                const std::string numero = query.FieldByName("NUMERO_DOCUMENTO").AsString();
                const double id = query.FieldByName("ID_CTE").AsFloat();
                if (!validarCTeEnvio(numero, id))
                    continue;
                TCTe rCTe;
                rCTe.id_cte = static_cast<int>(id);
                rCTe.chave_acesso = query.FieldByName("CHAVE_ACESSO").AsString();
                prepararCTe(rCTe);
                for (int i = 0; i < rCTe.CTe->Count(); ++i)
                    lote.Add((*rCTe.CTe)[i]);
                ++adicionados;
                exibirLog("CTe " + numero + " adicionado ao lote.", 0);
            }
            // A batch whose every CT-e failed the check is not posted.
            if (adicionados == 0)
                return;
            exibirLog("Enviando Lote...aguardando retorno da SEFAZ", 0);
            // An error in the reply throws here, so no result is read and the CT-e of the batch
            // stay in processing.
            validaException(IdHTTP1->post("cte", "envia", {{"arquivo", lote.Text()}}));
            const std::string consulta =
                IdHTTP1->get("cte", "consulta",
                             {{"Campos", kCamposLoteCTe},
                              {"Visao", "TspdCTe"},
                              {"Filtro", "lote=" + rtl::WholeNumberText(numeroLote)}});
            // Reopened so that the results are matched against current rows, since the preparation
            // above has changed the CT-e in the database.
            query.Close();
            query.Open();
            for (const std::string& linha : TManagerEdoc::linhas(consulta)) {
                // Index 1 is the second requested column, chave. A line with an empty key, or with
                // a key outside the selection, is skipped.
                const std::string chave = rtl::Trim(IdHTTP1->campos(linha, 2)[1]);
                if (chave.empty() || !query.Locate("CHAVE_ACESSO", rtl::Variant(chave)))
                    continue;
                const double id = query.FieldByName("ID_CTE").AsFloat();
                // The try is per line: a result that can't be read or applied is logged and the
                // remaining lines are still handled. The caller's retorno ends up holding the last
                // one that succeeded.
                try {
                    TRetornoManager r;
                    interpretarRetorno(id, chave, r, false, forma.descricao, linha);
                    aplicarSituacaoCTe(r, false);
                    exibirRetornoCTe(r);
                    retorno = r;
                } catch (const rtl::EAbort&) {
                    throw;
                } catch (const std::exception& e) {
                    formaNovamente(id);
                    exibirLog(e.what(), 255);
                }
            }
            return;
        }
        // Layout 4.00: one CT-e at a time in the order the grid shows them,
        // each read back by its key.
        GridDBTableView& grade =
            PageControl1.ActivePage() == &TabSheetViagem ? cxGridDBTViagem : cxGridDBTCTeAvulso;
        std::set<double> enviados;
        // The values of the grid's ID_NOTA_FISCAL column are looked up as ID_CTE in the query, so
        // grid rows outside the selection are passed over.
        for (const double id : IdsDaGrade(grade, "ID_NOTA_FISCAL")) {
            // An id that the grid shows twice is sent once: 7, 9, 7 sends 7 and then 9. The id is
            // recorded before validation, so one that fails the check isn't tried again either.
            if (enviados.count(id) || !query.Locate("ID_CTE", rtl::Variant(id)))
                continue;
            enviados.insert(id);
            const std::string numero = query.FieldByName("NUMERO_DOCUMENTO").AsString();
            TCTe rCTe;
            rCTe.id_cte = static_cast<int>(id);
            rCTe.chave_acesso = query.FieldByName("CHAVE_ACESSO").AsString();
            if (!validarCTeEnvio(rCTe.chave_acesso, id))
                continue;
            rtl::TStringList texto;
            texto.Add("Formato=tx2");
            // A failure in the preparation, the post or the consult leaves the loop, and the CT-e
            // after this one are not sent. Only errors while applying an authorisation, further
            // down, let the loop go on.
            prepararCTe(rCTe);
            for (int i = 0; i < rCTe.CTe->Count(); ++i)
                texto.Add((*rCTe.CTe)[i]);
            exibirLog("CTe " + numero + " enviado a SEFAZ.", 0);
            exibirLog("CTe " + numero + " aguardando retorno da SEFAZ", 0);
            validaException(IdHTTP1->post("cte", "envia", {{"arquivo", texto.Text()}}));
            TRetornoManager r;
            consultarCTe(rCTe.chave_acesso, r, id);
            r.descricaoFormaEmissao = forma.descricao;
            // The reply may carry no number; the query's own then serves for the result line.
            if (r.numero_documento.empty())
                r.numero_documento = numero;
            // Anything but an authorisation stays in processing for the
            // resolve.
            if (r.situacao == "A") {
                try {
                    aplicarSituacaoCTe(r, false);
                    exibirRetornoCTe(r);
                    exibirLog("", 0);
                } catch (const rtl::EAbort&) {
                    throw;
                } catch (const std::exception& e) {
                    formaNovamente(id);
                    exibirLog(e.what(), 255);
                }
            }
            // Set whatever the situation, so the caller gets the last CT-e read back even if it
            // wasn't authorised.
            retorno = r;
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc::exibirRetornoCTe(const TRetornoManager& retorno) {
    int cor = 0;
    const std::string linha = LinhaResultadoCTe(retorno, cor);
    exibirLog(linha, cor);
}

void TF_eDoc::remarcarCTeSelecionados(db::Query& query) {
    try {
        // The ids are copied out before the list is reopened, so the marks survive even when query
        // and list are the same dataset. An inactive query gives no ids, and the list is merely
        // reopened.
        std::vector<rtl::Variant> ids;
        if (query.Active())
            for (query.First(); !query.Eof(); query.Next())
                ids.push_back(query.FieldByName("ID_CTE").Value());
        db::Query* lista = datasetAtual();
        if (lista == nullptr)
            return;
        lista->Close();
        lista->Open();
        for (const rtl::Variant& id : ids) {
            // A CT-e that has left the list, for instance because its new situation no longer fits
            // the filter, is skipped.
            if (!lista->Locate("ID_CTE", id))
                continue;
            lista->Edit();
            lista->FieldByName("SEL").SetAsInteger(1);
            lista->Post();
        }
    } catch (const std::exception& e) {
        // Logged and not thrown, because callers run this inside their catch blocks and then
        // rethrow or log the original error.
        exibirLog(e.what(), 0);
    }
}
