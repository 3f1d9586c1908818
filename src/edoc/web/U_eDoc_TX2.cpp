// The web-API console's NF-e TX2 text: the shared builder with the
// console's printer choice, environment and sales parameters (field names
// upper-cased, as the server reads them without regard to case) and the
// stored copy of every build.

#include "edoc/common/SituacaoNFe.h"
#include "edoc/common/TX2NFe.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;

namespace {

double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

}  // namespace

TX2NFe& TF_eDoc::construtorTX2NFe() {
    if (!ConstrutorTX2NFe)
        ConstrutorTX2NFe = std::make_unique<TX2NFe>();
    return *ConstrutorTX2NFe;
}

std::string TF_eDoc::ambienteTX2() {
    std::string texto = rtl::Trim(lblAmbiente.Caption());
    if (texto.empty()) {
        // Nothing shown yet: the environment the server reports.
        try {
            texto = rtl::Trim(
                ValidarStatusNFeParametros(getManager("/ManagerAPIWeb/nfce/status")).Ambiente);
        } catch (const std::exception&) {
            texto.clear();
        }
    }
    return texto.empty() ? "P" : rtl::UpperCase(texto.substr(0, 1));
}

std::string TF_eDoc::impressoraTX2() {
    // The user's printer, when printing through the server is on and the
    // console's choice is not the server's default printer.
    if (cmbImpressoras.ItemIndex() <= 0)
        return {};
    const auto linha = framework::FirstRow(
        "SELECT P.IMPRESSORA, NVL(P.UTILIZA_IMPRESSAO_EDOC, 0) UTILIZA\n"
        "  FROM VELTA.USUARIO_PREFERENCIAS P\n"
        "  JOIN VELTA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE UPPER(F.USERNAME) = TRIM(USER)\n");
    if (!linha || Numero(linha->Field("UTILIZA")) == 0)
        return {};
    return rtl::Trim(rtl::VarToStr(linha->Field("IMPRESSORA")));
}

OpcoesTX2NFe TF_eDoc::opcoesTX2NFe() {
    OpcoesTX2NFe o;
    o.nomesMaiusculos = true;
    o.impressora = impressoraTX2();
    if (Q_ParametrosVendas.Active() && !Q_ParametrosVendas.IsEmpty()) {
        o.naoEnviaTransp = static_cast<int>(
            Numero(Q_ParametrosVendas.FieldByName("NAO_ENVIAR_TRANSP_OP_INTERMUN").Value()));
        o.pessoaFisica =
            rtl::UpperCase(rtl::Trim(Q_ParametrosVendas.FieldByName("TIPO_PESSOA").AsString())) ==
            "F";
    }
    o.ambiente = ambienteTX2();
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
        o.identificacaoAmbiente =
            Q_Parametros.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").AsInteger();
    o.log = [this](const std::string& texto, int cor) { exibirLog(texto, cor); };
    o.voltarDigitacao = [](double id) { SetarNFeDigitacao(id); };
    return o;
}

void TF_eDoc::gerarTX2NFe(TNFe& rNFe) {
    construtorTX2NFe().gerar(rNFe, opcoesTX2NFe());
    gravarArquivoTX2(rNFe);
}

void TF_eDoc::gravarArquivoTX2(const TNFe& rNFe) {
    // Every build's text is kept; a failure to keep it is told, not fatal.
    GravarTX2NFe(rNFe, [this](const std::string& texto, int cor) { exibirLog(texto, cor); });
}
