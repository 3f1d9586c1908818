// The certificate warning, the EPEC count, the FS-DA permission and the
// status mode words of the electronic-document consoles.

#include "edoc/common/ControlesConsoles.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"

using namespace velta;

std::string avisoVencimentoCertificado(const std::string& data, int janela) {
    db::Params p;
    p.CreateParam("data").SetAsString(data);
    // The database clock decides, by whole days.
    const auto linha = framework::FirstRow(
        " select (trunc (to_date (:data,'DD/MM/YYYY HH24:MI:SS')) - trunc(sysdate)) Dias "
        "   from dual ",
        p);
    const int dias = linha ? static_cast<int>(linha->Field("DIAS").AsFloat()) : 0;
    if (dias > 0 && dias < janela)
        return "Faltam " + std::to_string(dias) + " Dia(s) para vencer o Certificado Digital!";
    if (dias == 0)
        return "O Certificado Digital Vence Hoje!";
    if (dias < 0)
        return "O Certificado Digital expirou!";
    return {};
}

int documentosEpecPendentes(double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const auto linha = framework::FirstRow(
        framework::SqlLines({"SELECT /*9038*/ COUNT(1) QTD FROM VELTA_NFE.NOTA_FISCAL NF",
                             " WHERE NF.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                             "   AND NF.CHAVE_ACESSO IS NOT NULL",
                             "   AND SUBSTR(NF.CHAVE_ACESSO, 21, 2) = '55'",
                             "   AND NF.SITUACAO = 'P'", "   AND NF.FORMA_EMISSAO = '4'"}),
        p);
    return linha ? static_cast<int>(linha->Field("QTD").AsFloat()) : 0;
}

bool contingenciaFSDAPermitida(double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const auto linha = framework::FirstRow(
        " SELECT nvl(permite_contigencia_FSDA,1) permite_contigencia_FSDA "
        "   FROM velta_ven.parametros where codigo_empresa = :codigo_empresa ",
        p);
    // A company without sales parameters may use FS-DA.
    return !linha || linha->Field("PERMITE_CONTIGENCIA_FSDA").AsFloat() == 1;
}

int codigoModoStatus(const std::string& palavra, int atual) {
    if (palavra == "Normal")
        return 0;
    if (palavra == "FSDA" || palavra == "FS")
        return 1;
    if (palavra == "DPEC")
        return 2;
    if (palavra == "SCAN")
        return 3;
    if (palavra == "SVCAN" || palavra == "EPEC")
        return 4;
    if (palavra == "SVCRS")
        return 5;
    return atual;
}
