// The one-row situation writes of an invoice, the contingency registration
// of an answer and its result line, shared by both consoles.

#include "edoc/common/SituacaoNFe.h"

#include <future>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using framework::SqlLines;

namespace {

// Writes an invoice's situation to the database and turns SEFAZ's answer into the result shown to
// the user. The write functions gather their parameters and run a PL/SQL block through Bloco,
// which puts a text naming the failed step before the database's error. GravarNumaTransacao can
// wrap several of these writes so that they share one commit. An answer takes another path:
// RegistradaEmContingencia reads the reply's text, AplicarContingencia rewrites the
// TRetornoManager from that verdict, and LinhaResultado picks line and colour from the rewritten
// fields, so it belongs last.
bool Contem(const std::string& texto, const char* parte) {
    return texto.find(parte) != std::string::npos;
}

void Bloco(const std::string& sql, db::Params& p, const std::string& prefixo) {
    try {
        framework::Execute(sql, p);
    } catch (const std::exception& e) {
        // Whatever type was caught, the caller gets an rtl::Exception. Most prefixes end in "\r",
        // which puts the database's reason on a line of its own.
        throw rtl::Exception(prefixo + e.what());
    }
}

db::Params Nota(double id_nota) {
    db::Params p;
    p.CreateParam("id_nota").SetAsFloat(id_nota);
    return p;
}

}  // namespace

void GravarNumaTransacao(const std::function<void()>& passos) {
    db::Database& base = framework::DataBase();
    // A transaction opened by the caller is left for the caller to end: nothing is committed or
    // rolled back here, and a failure of `passos` goes straight up.
    if (base.InTransaction()) {
        passos();
        return;
    }
    base.StartTransaction();
    try {
        // A block's COMMIT keeps its writes in this transaction.
        db::Database::BlocksKeepTransaction mantem(base);
        passos();
    } catch (const std::exception& falha) {
        try {
            // Commits on the failure path too: if the third of three writes fails, the first two
            // stay stored, as they would had each committed alone.
            base.Commit();
        } catch (const std::exception& e) {
            // Only a transaction still open after the failed commit is rolled back, so that the
            // connection does not stay inside it. The error raised then carries both texts, the
            // step's first.
            if (base.InTransaction())
                base.Rollback();
            throw rtl::Exception(std::string(falha.what()) + "\r" + e.what());
        }
        // Rethrows the step's own exception with its type intact; throwing `falha` by name would
        // cut it down to std::exception.
        throw;
    } catch (...) {
        base.Commit();
        throw;
    }
    base.Commit();
}

void SetarNFeProcessamento(double id_nota) {
    db::Params p = Nota(id_nota);
    Bloco(SqlLines({" begin", " update velta_nfe.nota_fiscal ", "    set situacao = 'P' ",
                    "       ,usuario_transmissao = TRIM(USER) ",
                    "  where id_nota_fiscal = :id_nota; ", " commit;", " end;"}),
          p, "Problemas ao setar a NFe em processamento\r");
}

void NumerosNoDiscoAntesDoEnvio() {
    framework::DataBase().SyncCommits();
}

void PrepararComNumerosNoDisco(const std::function<void()>& preparo) {
    // The connection is the sync's alone until it ends: `preparo` does not
    // use it, and a failure of `preparo` waits for the sync (the future's
    // end) before it goes on.
    db::Database& base = framework::DataBase();
    std::future<void> noDisco = std::async(std::launch::async, [&base] { base.SyncCommits(); });
    preparo();
    noDisco.get();
}

void SetarNFeAutorizada(const std::string& protocolo, const std::string& dataAutorizacao,
                        const std::string& situacao, double id_nota) {
    // Tested before any parameter is made, so an answer with another letter, such as "P", touches
    // nothing.
    if (situacao != "A")
        return;
    db::Params p = Nota(id_nota);
    // The date travels as text and is parsed inside the block. A text that TO_DATE refuses fails
    // the whole block, and neither the invoice nor its outbound note changes.
    p.CreateParam("data_autorizacao").SetAsString(dataAutorizacao);
    // In the second update, nvl makes an outbound note with a null situation count as 'G'; a note
    // with another letter is left as it is.
    p.CreateParam("numero_protocolo").SetAsString(protocolo);
    // The outbound note of the NF-e is authorised with it ('I'), unless it
    // was cancelled or denied meanwhile.
    Bloco(SqlLines({" begin", " update velta_nfe.nota_fiscal ", "    set situacao = 'A' ",
                    "       ,data_autorizacao = TO_DATE(:data_autorizacao,'dd/MM/YYYY "
                    "HH24:MI:ss') ",
                    "       ,numero_protocolo = :numero_protocolo",
                    "  where id_nota_fiscal = :id_nota;", " update velta_mat.nota_saida ",
                    "    set situacao = 'I' ", "  where id_nota_fiscal = :id_nota ",
                    "    and nvl(situacao, 'G') = 'G';", " commit; ", " end; "}),
          p, "Problemas ao setar a NFe para Autorizada\r");
}

void SetarNFeDenegada(double id_nota) {
    db::Params p = Nota(id_nota);
    Bloco(SqlLines({" begin ", "   velta_nfe.pkg_nota_fiscal.denegar_nfe_facade(:id_nota); ",
                    "   commit; ", " end;"}),
          p, "Problemas ao setar a situação da NFe para Denegada!\r");
}

void SetarNFeDigitacao(double id_nota) {
    db::Params p = Nota(id_nota);
    Bloco(SqlLines({" begin", " update velta_nfe.nota_fiscal ", "    set situacao = 'D' ",
                    "  where id_nota_fiscal = :id_nota; ", " commit;", " end;"}),
          p, "Problemas ao setar a NFe em digitação\r");
}

void ValidarRegraTransportadora(double id_nota) {
    db::Params p = Nota(id_nota);
    Bloco(
        " begin  \n"
        "   velta_nfe.pkg_nota_fiscal.validaregratransportadora(:id_nota); \n"
        " end;   \n",
        p, "Problemas na Validação\r");
}

void SetarFormaEmissaoNFe(int id_nota, int forma, const std::string& justificativa) {
    db::Params p;
    p.CreateParam("p_id_nota").SetAsInteger(id_nota);
    p.CreateParam("p_forma_emissao").SetAsInteger(forma);
    p.CreateParam("p_justificativa").SetAsString(justificativa);
    Bloco(SqlLines({" begin ", "   velta_nfe.pkg_nota_fiscal.setarformaemissao(:p_id_nota, ",
                    ":p_forma_emissao, ", ":p_justificativa); ", "   commit; ", " end; "}),
          p, "Problemas ao setar a forma de Emissão para Contingência! ");
}

std::string DescricaoSituacaoNFe(const std::string& situacao) {
    db::Params p;
    p.CreateParam("situacao").SetAsString(situacao);
    const auto linha = framework::FirstRow(
        SqlLines({" SELECT substr(velta_nfe.descricao_situacao(:situacao),1,100) "
                  "descricao_situacao ",
                  "   FROM dual "}),
        p);
    return linha ? rtl::VarToStr(linha->Field("descricao_situacao")) : std::string();
}

bool RegistradaEmContingencia(const std::string& modo, const std::string& texto) {
    // Upper-casing once lets the words match in any case. The numbers match anywhere in the text,
    // not only in a code field.
    const std::string motivo = rtl::UpperCase(texto);
    if (modo == "FS-DA")
        return Contem(motivo, "REGISTRADA") && Contem(motivo, "999");
    if (modo == "CONTINGENCIA")
        return Contem(motivo, "REGISTRADA");
    if (modo == "DPEC")
        return Contem(motivo, "DPEC") && Contem(motivo, "124") && Contem(motivo, "RECEBIDO");
    // "ENVIAD" fits both "enviado" and "enviada", but either one still needs "EPEC" and "124" in
    // the same text.
    if (modo == "EPEC")
        return Contem(motivo, "EPEC") && Contem(motivo, "124") &&
               (Contem(motivo, "RECEBIDO") || Contem(motivo, "ENVIAD"));
    // An unknown mode never counts as registered, so AplicarContingencia then leaves code and
    // situation as they came.
    return false;
}

void AplicarContingencia(TRetornoManager& resultado, const std::string& modo, bool registrada) {
    // Runs before the `registrada` test, so an unregistered EPEC answer gets the advice too. For a
    // registered one, the text assigned further down replaces it.
    if (resultado.EPEC && rtl::Trim(resultado.codigoRetorno) == "468")
        resultado.descricaoRetorno +=
            "\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e "
            "Realize a Trasmissão da NFe Novamente.";
    if (!registrada)
        return;
    resultado.codigoRetorno = modo == "FS-DA" || modo == "CONTINGENCIA" ? "999" : "124";
    resultado.situacao = "P";
    resultado.descricaoSituacao = "Processamento";
    // The mode is tested before the model: "CONTINGENCIA" gives the MDFe text whatever the model
    // is, while model 57 with "EPEC" gives "CTe emitido em Contingência EPEC".
    resultado.descricaoRetorno = modo == "CONTINGENCIA" ? "MDFe emitido em Contingência"
                                 : resultado.modeloDocumento == "57"
                                     ? "CTe emitido em Contingência " + modo
                                     : "NFe emitida em Contingência " + modo;
    resultado.descricaoFormaEmissao = modo;
}

std::string LinhaResultado(const TRetornoManager& resultado, const std::string& documento,
                           int& cor) {
    const std::string& letra = resultado.situacao;
    const std::string& forma = resultado.descricaoFormaEmissao;
    const std::string simples =
        documento + ": " + resultado.numero_documento + " : " + resultado.descricaoRetorno;
    const std::string comCodigo = documento + ": " + resultado.numero_documento + " : Código " +
                                  rtl::Trim(resultado.codigoRetorno) + "  " +
                                  resultado.descricaoRetorno;
    // Must stay ahead of the plain "P" test below, which would otherwise catch these contingency
    // forms and show them with colour 255 and the code.
    if ((letra == "P" &&
         (forma == "FS-DA" || forma == "DPEC" || forma == "SCAN" || forma == "EPEC")) ||
        letra == "C") {
        cor = 32768;
        return simples;
    }
    if (letra == "P" || letra == "D" || letra == "G") {
        cor = 255;
        return comCodigo;
    }
    // Letters not named above, and an empty one, end here; only "A" passes on to the last return.
    if (letra != "A") {
        cor = 0;
        return comCodigo;
    }
    cor = 32768;
    return simples;
}
