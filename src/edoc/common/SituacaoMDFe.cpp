// The situation writes of a cargo manifest, alike in both
// electronic-document consoles.

#include "edoc/common/SituacaoMDFe.h"

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;

namespace {

// Writes the situation of a manifest to velta_fis.mdfe and builds its log line. The situation
// setters bind their values by name and run one self-committing PL/SQL block through ExecutaMDFe,
// which puts the caller's prefix before an error. Denied and cancelled are wrapped by
// EmReplicacaoMDFe first; the XML and the emission form call the framework directly and add their
// own error text. The authorised and closed setters test the result's letter themselves, so a
// result in another letter changes nothing.
db::Params IdMDFe(double id_mdfe) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    return p;
}

void ExecutaMDFe(const std::string& sql, db::Params& p, const std::string& prefixo) {
    try {
        framework::Execute(sql, p);
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixo + e.what());
    }
}

// An update of the manifest that must reach the master database.
std::string EmReplicacaoMDFe(const std::string& update) {
    // Gives a complete block, ready to run, around one update that must bring its own semicolon.
    // Replication mode is switched off after the commit and again in the handler, so a failed
    // update does not leave it on; raise then hands the error to ExecutaMDFe.
    return "begin\n"
           "  velta.pkg_rpl.enable_replication_mode;\n  " +
           update +
           "\n  commit;\n"
           "  velta.pkg_rpl.disable_replication_mode;\n"
           "exception\n"
           "  when others then\n"
           "    velta.pkg_rpl.disable_replication_mode;\n"
           "    raise;\n"
           "end;";
}

}  // namespace

void SetarMDFeProcessamento(double id_mdfe) {
    db::Params p = IdMDFe(id_mdfe);
    ExecutaMDFe(
        "begin\n"
        "  update velta_fis.mdfe set situacao_mdfe = 'P', usuario_transmissao = TRIM(USER)\n"
        "   where id_mdfe = :ID_MDFE;\n"
        "  commit;\n"
        "end;",
        p, "Problemas ao setar a MDFe em processamento\r");
}

void SetarMDFeAutorizada(const TRetornoManager& resultado) {
    if (resultado.situacao != "A")
        return;
    db::Params p = IdMDFe(resultado.id_documento);
    p.CreateParam("DATA").SetAsString(resultado.dataAutorizacao);
    p.CreateParam("PROTOCOLO").SetAsString(resultado.protocolo);
    // The mask reads day before month: "05/03/2024 14:30:00" is 5 March, half past two in the
    // afternoon. Text that does not fit makes TO_DATE fail, and nothing is stored.
    ExecutaMDFe(
        "begin\n"
        "  update velta_fis.mdfe\n"
        "     set situacao_mdfe = 'A',\n"
        "         data_autorizacao = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'),\n"
        "         numero_protocolo = :PROTOCOLO\n"
        "   where id_mdfe = :ID_MDFE;\n"
        "  commit;\n"
        "end;",
        p, "Problemas ao setar a MDFe para Autorizada\r");
}

void SetarMDFeDenegado(double id_mdfe) {
    db::Params p = IdMDFe(id_mdfe);
    // The empty prefix leaves the error text as it came.
    ExecutaMDFe(
        EmReplicacaoMDFe("update velta_fis.mdfe set situacao_mdfe = 'G' where id_mdfe = :ID_MDFE;"),
        p, "");
}

void SetarMDFeCancelado(double id_mdfe, const std::string& xml,
                        const std::string& dataCancelamento) {
    db::Params p = IdMDFe(id_mdfe);
    // Null makes nvl fall back on the stored XML, so a cancellation that arrives without one does
    // not erase it.
    if (xml.empty())
        p.CreateParam("XML_CANCELAMENTO").SetValue(rtl::Variant::Null());
    else
        p.CreateParam("XML_CANCELAMENTO").SetAsMemo(xml);
    p.CreateParam("DATA").SetAsString(dataCancelamento);
    ExecutaMDFe(
        EmReplicacaoMDFe("update velta_fis.mdfe\n"
                         "     set situacao_mdfe = 'C',\n"
                         "         usuario_cancelamento = USER,\n"
                         "         xml_cancelamento = nvl(:XML_CANCELAMENTO, XML_CANCELAMENTO),\n"
                         "         data_cancelamento = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS')\n"
                         "   where id_mdfe = :ID_MDFE;"),
        p, "Problemas ao setar a MDFe Cancelado\r");
}

void SetarMDFeDigitacao(double id_mdfe) {
    db::Params p = IdMDFe(id_mdfe);
    // The form goes back to 1 in the same update as the letter, so both change or neither does.
    ExecutaMDFe(
        "begin\n"
        "  update velta_fis.mdfe set situacao_mdfe = 'D', forma_emissao = 1"
        " where id_mdfe = :ID_MDFE;\n"
        "  commit;\n"
        "end;",
        p, "Problemas ao setar a MDFe em digitação\r");
}

void SetarMDFeEncerrada(const TRetornoManager& resultado) {
    if (resultado.situacao != "E")
        return;
    // The closing has its own date and protocol columns, so those of the authorisation stay as
    // they were.
    db::Params p = IdMDFe(resultado.id_documento);
    p.CreateParam("DATA").SetAsString(resultado.dataEncerramento);
    p.CreateParam("PROTOCOLO").SetAsString(resultado.protocoloEncerramento);
    ExecutaMDFe(
        "begin\n"
        "  update velta_fis.mdfe\n"
        "     set situacao_mdfe = 'E',\n"
        "         data_encerramento = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'),\n"
        "         numero_protocolo_encerramento = :PROTOCOLO,\n"
        "         usuario_encerramento = USER\n"
        "   where id_mdfe = :ID_MDFE;\n"
        "  commit;\n"
        "end;",
        p, "Problemas ao setar a MDFe para Encerrada\r");
}

void GravarXmlMDFe(double id_mdfe, const std::string& xml) {
    // Returning early keeps the XML already stored; there is no nvl in this update to protect it.
    if (xml.empty())
        return;
    try {
        db::Params p = IdMDFe(id_mdfe);
        p.CreateParam("XML").SetAsMemo(xml);
        framework::Execute(
            "begin\n"
            "  UPDATE VELTA_FIS.MDFE\n"
            "    SET ARQUIVO_MDFE = :XML\n"
            "   WHERE ID_MDFE = :ID_MDFE;\n"
            "  commit;\n"
            "end;",
            p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar o XML no MDFe!\r" + std::string(e.what()));
    }
}

void SetarFormaEmissaoMDFe(TMDFe& rMDFe, const TFormaEmissao& forma, const std::string& motivo) {
    rMDFe.descricaoFormaEmissao = forma.descricao;
    // The access key follows the emission form, as SEFAZ checks it.
    const auto linha = framework::FirstRow(
        "SELECT CHAVE_ACESSO FROM VELTA_FIS.MDFE WHERE ID_MDFE = :ID_MDFE", IdMDFe(rMDFe.id_mdfe));
    // The key comes from the table, not from the record, and only the form's text is put into
    // rMDFe. With no such manifest, ChaveComForma gets empty text. The read stands outside the
    // try, so its errors are raised without the prefix used below.
    const std::string chave =
        ChaveComForma(linha ? rtl::VarToStr(linha->Field("CHAVE_ACESSO")) : "", forma.codigo);
    try {
        db::Params p = IdMDFe(rMDFe.id_mdfe);
        // Only code 2 stores the date and reason bound below; with code 1 they are bound all the
        // same, but both columns become null.
        p.CreateParam("FORMA").SetAsInteger(forma.codigo);
        // Null leaves both key columns as they are, since substr of null is null too and each nvl
        // falls back. With a 44-digit key, substr takes the last one, its check digit, so key and
        // digit change together.
        if (chave.empty())
            p.CreateParam("CHAVE").SetValue(rtl::Variant::Null());
        else
            p.CreateParam("CHAVE").SetAsString(chave);
        p.CreateParam("DATA").SetAsDateTime(DataHoraServidor());
        p.CreateParam("MOTIVO").SetAsString(rtl::Trim(motivo));
        // A contingency keeps its date and reason with the manifest.
        framework::Execute(
            "begin\n"
            "  update velta_fis.mdfe m\n"
            "     set m.forma_emissao = :FORMA,\n"
            "         m.contingencia_data = case when :FORMA <> 2 then NULL else :DATA end,\n"
            "         m.contingencia_justificativa = case when :FORMA <> 2 then NULL"
            " else :MOTIVO end,\n"
            "         m.chave_acesso = nvl(:CHAVE, m.chave_acesso),\n"
            "         m.chave_acesso_digito = nvl(substr(:CHAVE, 44, 1), m.chave_acesso_digito)\n"
            "   where m.id_mdfe = :ID_MDFE;\n"
            "  commit;\n"
            "end;",
            p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar a forma de Emissão do MDFe! " +
                             std::string(e.what()));
    }
}

std::string LinhaResultadoMDFe(const TRetornoManager& resultado, int& cor) {
    const std::string& letra = resultado.situacao;
    const std::string inicio = "MDFe: " + resultado.numero_documento + " : Resultado: ";
    // A "P" in CONTINGENCIA must be caught here, as the colour test below would make it red and
    // add the return code to the line.
    if (letra == "C" || (letra == "P" && resultado.descricaoFormaEmissao == "CONTINGENCIA")) {
        cor = 32768;
        return inicio + resultado.descricaoRetorno;
    }
    // A closed manifest is green like an authorised one; a letter in neither group, or none at
    // all, gives 0.
    cor = letra == "P" || letra == "D" || letra == "G" ? 255
          : letra == "A" || letra == "E"               ? 32768
                                                       : 0;
    return inicio + rtl::Trim(resultado.codigoRetorno) + "  " + resultado.descricaoRetorno;
}
