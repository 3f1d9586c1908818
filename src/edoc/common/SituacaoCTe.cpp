// The situation writes of a CT-e and the undo of its billing, alike in both
// electronic-document consoles.

#include "edoc/common/SituacaoCTe.h"

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;

namespace {

// Writes the situation letter of a CT-e to velta_fis.cte and undoes its billing, each write being
// one PL/SQL block that commits itself. The situation setters bind the id through Id, add their
// own values and run through Executa, which turns a failure into an rtl::Exception with the
// caller's prefix. Denied and cancelled pass their update through EmReplicacao and may then call
// the package in the same outer block. Setting the emission form also changes the caller's TCTe,
// while the log line only reads a result.
void Executa(const std::string& sql, db::Params& p, const std::string& prefixo) {
    try {
        framework::Execute(sql, p);
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixo + e.what());
    }
}

db::Params Id(double id_cte) {
    db::Params p;
    p.CreateParam("ID_CTE").SetAsFloat(id_cte);
    return p;
}

// The statement as an inner block in replication mode, switched off again
// on any error before the error goes on.
std::string EmReplicacao(const std::string& instrucao) {
    // The instruction is pasted in as it stands, so it must bring its own semicolon and line
    // break, and the caller supplies the outer begin and end. An error in the update skips the
    // commit, and raise passes the original error on.
    return "  begin\n"
           "    velta.pkg_rpl.enable_replication_mode;\n" +
           instrucao +
           "    commit;\n"
           "    velta.pkg_rpl.disable_replication_mode;\n"
           "  exception\n"
           "    when others then\n"
           "      velta.pkg_rpl.disable_replication_mode;\n"
           "      raise;\n"
           "  end;\n";
}

}  // namespace

void SetarCTeProcessamento(double id_cte) {
    db::Params p = Id(id_cte);
    Executa(
        "begin\n"
        "  update velta_fis.cte set situacao = 'P', usuario_transmissao = trim(user)\n"
        "   where id_cte = :ID_CTE;\n"
        "  commit;\n"
        "end;",
        p, "Problemas ao setar a CTe em processamento\r");
}

void SetarCTeAutorizada(const TRetornoManager& resultado) {
    // A result with another letter returns without an error, so the caller need not test the
    // letter first.
    if (resultado.situacao != "A")
        return;
    db::Params p = Id(resultado.id_documento);
    p.CreateParam("DATA").SetAsString(resultado.dataAutorizacao);
    p.CreateParam("PROTOCOLO").SetAsString(resultado.protocolo);
    Executa(
        "begin\n"
        "  update velta_fis.cte\n"
        "     set situacao = 'A',\n"
        "         data_autorizacao = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'),\n"
        "         numero_protocolo = :PROTOCOLO\n"
        "   where id_cte = :ID_CTE;\n"
        "  commit;\n"
        "end;",
        p, "Problemas ao setar a CTe para Autorizada\r");
}

void SetarCTeDigitacao(double id_cte) {
    db::Params p = Id(id_cte);
    Executa(
        "begin\n"
        "  update velta_fis.cte set situacao = 'D', forma_emissao = 1 where id_cte = :ID_CTE;\n"
        "  commit;\n"
        "end;",
        p, "Problemas ao setar a CTe em digitação\r");
}

void SetarCTeDenegado(double id_cte) {
    db::Params p = Id(id_cte);
    // The inner block has committed and left replication mode by the time cancelar_cte runs, so
    // the call is made outside that mode and is followed by a commit of its own. The empty prefix
    // passes the error text on unchanged.
    Executa(
        "begin\n" +
            EmReplicacao("    update velta_fis.cte set situacao = 'G' where id_cte = :ID_CTE;\n") +
            "  velta_fis.pkg_cte.cancelar_cte(:ID_CTE, sysdate, 'G');\n"
            "  commit;\n"
            "end;",
        p, "");
}

void SetarCTeCancelado(double id_cte, const std::string& tipo,
                       const std::optional<std::string>& xml, const std::string& dataCancelamento) {
    db::Params p = Id(id_cte);
    // The statement names :XML in either case, so it is bound as null when there is none, and nvl
    // then keeps the stored XML.
    if (xml)
        p.CreateParam("XML").SetAsMemo(*xml);
    else
        p.CreateParam("XML").SetValue(rtl::Variant::Null());
    p.CreateParam("DATA").SetAsString(dataCancelamento);
    p.CreateParam("TIPO").SetAsString(tipo);
    Executa(
        "begin\n" +
            EmReplicacao("    update velta_fis.cte\n"
                         "       set situacao = 'C',\n"
                         "           xml_cancelamento = nvl(:XML, xml_cancelamento),\n"
                         "           data_cancelamento = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss')\n"
                         "     where id_cte = :ID_CTE;\n") +
            "  if :TIPO = 'R' then\n"
            "    velta_fis.pkg_cte.cancelar_cte(:ID_CTE, sysdate, 'C');\n"
            "  end if;\n"
            "  commit;\n"
            "end;",
        p, "Problemas ao setar a CTe Cancelado\r");
}

// Calls framework::Execute directly, so errors reach the caller without a prefix. Each branch
// binds only the parameters its own statement names.
void DesfaturarCTe(bool doRomaneio, double sequencial_romaneio, int id_cte_viagem, int id_cte) {
    db::Params p = Id(id_cte);
    if (doRomaneio) {
        p.CreateParam("ROMANEIO").SetAsFloat(sequencial_romaneio);
        framework::Execute(
            "begin\n"
            "  velta_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(:ROMANEIO, :ID_CTE);\n"
            "  commit;\n"
            "end;",
            p);
    } else {
        p.CreateParam("ID_CTE_VIAGEM").SetAsInteger(id_cte_viagem);
        framework::Execute(
            "begin\n"
            "  velta_fis.pkg_cte.DESFATURAR_CTE(:ID_CTE_VIAGEM, :ID_CTE);\n"
            "  commit;\n"
            "end;",
            p);
    }
}

std::string LinhaResultadoCTe(const TRetornoManager& resultado, int& cor) {
    const std::string& letra = resultado.situacao;
    const std::string inicio = "CTe: " + resultado.numero_documento + " : Resultado: ";
    // Tested before the colours below, so a "P" in FS-DA comes out green and not red, and its line
    // leaves out codigoRetorno.
    if (letra == "C" || (letra == "P" && resultado.descricaoFormaEmissao == "FS-DA")) {
        cor = 32768;
        return inicio + resultado.descricaoRetorno;
    }
    // The || binds tighter than ?:, so this reads as red for the three letters, then green for
    // "A", then 0 for the rest, such as an empty letter.
    cor = letra == "P" || letra == "D" || letra == "G" ? 255 : letra == "A" ? 32768 : 0;
    return inicio + rtl::Trim(resultado.codigoRetorno) + "  " + resultado.descricaoRetorno;
}

void SetarFormaEmissaoCTe(TCTe& rCTe, const TFormaEmissao& forma, const std::string& motivo) {
    rCTe.descricaoFormaEmissao = forma.descricao;
    // The access key follows the emission form, as SEFAZ checks it.
    rCTe.chave_acesso = ChaveComForma(rCTe.chave_acesso, forma.codigo);
    try {
        db::Params p;
        p.CreateParam("FORMA").SetAsInteger(forma.codigo);
        p.CreateParam("MOTIVO").SetAsString(rtl::Trim(motivo));
        // An empty key is bound as null so that nvl leaves the column as it is; otherwise the key
        // bound is the one just put into the caller's record.
        if (rCTe.chave_acesso.empty())
            p.CreateParam("CHAVE").SetValue(rtl::Variant::Null());
        else
            p.CreateParam("CHAVE").SetAsString(rCTe.chave_acesso);
        p.CreateParam("ID_CTE").SetAsInteger(rCTe.id_cte);
        // The two cases have no else, so a form other than 5 gives null and wipes the date and
        // reason of an earlier contingency. With code 1 both columns end empty; with 5 they take
        // sysdate and the trimmed reason.
        framework::Execute(
            "begin\n"
            "  update velta_fis.cte\n"
            "     set forma_emissao = :FORMA,\n"
            "         contingencia_data = case when :FORMA = 5 then sysdate end,\n"
            "         contingencia_justificativa = case when :FORMA = 5 then :MOTIVO end,\n"
            "         chave_acesso = nvl(:CHAVE, chave_acesso)\n"
            "   where id_cte = :ID_CTE;\n"
            "  commit;\n"
            "end;",
            p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar a forma de Emissão do CTe! " +
                             std::string(e.what()));
    }
}
