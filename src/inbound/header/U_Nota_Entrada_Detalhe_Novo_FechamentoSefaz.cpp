// The inbound-invoice header: the document's situation at SEFAZ before the
// invoice closes, and the recipient's confirmation of the operation. The
// NF-e or CT-e is consulted at its issuer's authoriser: a cancelled or
// denied document cannot close (a cancelled one marks its received-document
// row); an NF-e listed among the received documents and not confirmed yet
// gets the confirmation event at the national environment. A consult that
// fails (service down, time-out, kit error) counts as not consulted and the
// invoice stays as it was.

#include <cctype>
#include <memory>
#include <string>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/HistoricoManifesto.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;
using framework::SqlLines;

namespace {

// The text of the reply's root child of that name ("" when absent).
std::string TextoNo(const std::string& nome, const std::string& xml) {
    const std::string no = buscarNoXML(nome, xml);
    const std::size_t inicio = no.find('>');
    const std::size_t fim = no.rfind('<');
    if (inicio == std::string::npos || fim == std::string::npos || fim <= inicio)
        return {};
    return no.substr(inicio + 1, fim - inicio - 1);
}

bool SoDigitos(const std::string& texto) {
    if (texto.empty())
        return false;
    for (unsigned char c : texto)
        if (!std::isdigit(c))
            return false;
    return true;
}

}  // namespace

std::string TF_Nota_Entrada_Detalhe_Novo::ufPorCodigoOrgaoSefaz(int codigo) {
    db::Params p;
    p.CreateParam("PCODIGO_ORGAO_SEFAZ").SetAsInteger(codigo);
    const auto linha = framework::FirstRow(
        "select uf from velta_mat.estado where codigo_orgao_sefaz = :pcodigo_orgao_sefaz", p);
    return linha ? linha->Field("UF").AsString() : std::string();
}

std::string TF_Nota_Entrada_Detalhe_Novo::verificaSituacaoSefazFechamento() {
    db::Dataset& nota = Nota();
    const rtl::Variant valida = ValorConfiguracao("valida_situacao_ne_fechamento");
    const std::string chave = rtl::Trim(nota.FieldByName("CHAVE_ACESSO_NFE").AsString());
    const std::string especie = rtl::UpperCase(nota.FieldByName("ESPECIE").AsString());
    if (importacaoXMLEmAndamento || valida.IsNullOrEmpty() || valida.AsFloat() != 1 ||
        chave.empty() || (especie != "NFE" && especie != "CTE"))
        return {};
    const std::string prefixo = "Nota de Entrada " + nota.FieldByName("NOTA_ENTRADA").AsString() +
                                ", Chave de Acesso " + chave;
    const std::string naoConsultada =
        prefixo + " não pode ser fechada: a situação na SEFAZ não pôde ser consultada!";
    // A key SEFAZ cannot know is never sent.
    if (!fiscalkit::IsValidAccessKey(chave))
        return naoConsultada + "\rChave de acesso inválida.";

    // The issuer: a CNPJ, or a natural person's CPF; its state by the key.
    std::string documento = chave.substr(6, 14);
    if (!CNPJValido(documento))
        documento = chave.substr(9, 11);
    const std::string uf = ufPorCodigoOrgaoSefaz(std::stoi(chave.substr(0, 2)));
    const int empresa = static_cast<int>(nota.FieldByName("CODIGO_EMPRESA").AsFloat());
    std::string resposta;
    try {
        if (especie == "NFE") {
            std::unique_ptr<TspdNFe> kit = criarComponenteNFe(empresa);
            kit->CNPJ = documento;
            kit->UF = uf;
            resposta = kit->ConsultarNF(chave);
        } else {
            std::unique_ptr<TspdCTe> kit = criarComponenteCTe(empresa);
            kit->CNPJ = documento;
            kit->UF = uf;
            resposta = kit->ConsultarCT(chave);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        return naoConsultada + "\r" + e.what();
    }
    std::string cStat, xMotivo;
    try {
        cStat = TextoNo("cStat", resposta);
        xMotivo = TextoNo("xMotivo", resposta);
    } catch (const std::exception& e) {
        return naoConsultada + "\r" + e.what();
    }
    // The service down or refusing the query: no situation was given.
    if (!SoDigitos(cStat) || cStat == "108" || cStat == "109" || cStat == "656")
        return naoConsultada + "\r" + cStat + " - " + xMotivo;

    const bool cancelada = cStat == "101";
    const std::string descricao =
        rtl::UpperCase(descricaoSituacaoSefaz(retornaSituacaoPorCStat(std::stoi(cStat))));
    const std::string recusaSituacao =
        prefixo +
        " não pode ser fechada, pois encontra-se com a situação na sefaz de: " + descricao + "!";
    if (cStat == "110" || cStat == "301" || cStat == "302")
        return recusaSituacao;

    db::Params porChave;
    porChave.CreateParam("CHAVE").SetAsString(chave);
    const auto recebido = framework::FirstRow(
        "SELECT /*PRG #1754*/ CHAVE, SITUACAO_NFE FROM VELTA_FIS.MDE_CONSULTARETORNO"
        " WHERE CHAVE = :CHAVE",
        porChave);
    db::Database& base = framework::DataBase();
    if (cancelada) {
        // SEFAZ's answer stays whatever the close does.
        if (recebido)
            base.RunAutonomous(
                "UPDATE VELTA_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'CANCELADA'"
                " WHERE CHAVE = :CHAVE",
                porChave);
        return recusaSituacao;
    }
    if (!recebido || especie != "NFE" ||
        framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM VELTA_NFE.HISTORICO_MANIFESTO"
                            " WHERE CHAVE_ACESSO = :CHAVE AND EVENTO = '1'",
                            porChave))
        return {};

    // The confirmation of the operation by the company, the recipient.
    const auto agora = framework::FirstRow(
        "select to_char(current_date, 'RRRR-MM-DD')||'T'||to_char(current_date, 'HH24:MI:SS')"
        " as data_hora_evento from dual");
    db::Params porEmpresa;
    porEmpresa.CreateParam("EMPRESA").SetAsInteger(empresa);
    const auto cnpj = framework::FirstRow(
        "SELECT /*PRG #1754*/ E.CGC FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA",
        porEmpresa);
    std::string retorno;
    {
        std::unique_ptr<TspdNFe> kit = criarComponenteNFe(empresa);
        retorno = kit->EnviarManifestacaoDestinatario(
            1, chave, cnpj ? cnpj->Field("CGC").AsString() : std::string(), "Confirmação Manifesto",
            agora->Field("DATA_HORA_EVENTO").AsString(), 1, retornaFusoHorario(kit->UF), "91");
    }
    TRetornoManager lido;
    lerRetornoSefaz(retorno, lido);
    delete lido.XML;
    if (lido.situacao != "135")
        return prefixo +
               " não pode ser manifestada pelo seguinte motivo: " + lido.descricaoSituacao + "!";
    inbound::RegistraEventoManifesto(chave, "1", "", retorno, empresa);
    return {};
}
