// The kit console's NF-e TX2 text of one invoice: the shared builder with
// the console's printer, environment and sales parameters, and the stored
// copy of the text; the carrier rule checked before sending.

#include <algorithm>

#include "edoc/common/SituacaoNFe.h"
#include "edoc/common/TX2NFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Digest.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;

namespace {

double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

}  // namespace

void TF_eDoc_Nativo::incluirCamposTX2(rtl::TStringList& lista, db::Query& query) {
    // One rule for every TX2 query of the console.
    incluirTagsTX2FD(lista, query);
}

void TF_eDoc_Nativo::validarRegraTransportadora(double id_nota) {
    ValidarRegraTransportadora(id_nota);
}

void TF_eDoc_Nativo::validarSeriePessoaFisica(int serie, bool pessoaFisica) {
    ValidarSeriePessoaFisica(serie, pessoaFisica);
}

rtl::TDateTime TF_eDoc_Nativo::consultarDataVigenciaNotaTecnica(const std::string& codigo,
                                                                const std::string& modelo,
                                                                const std::string& ambiente,
                                                                const std::string& versao,
                                                                double empresa) {
    return DataVigenciaNotaTecnica(codigo, modelo, ambiente, versao, empresa);
}

void TF_eDoc_Nativo::buscarEmailsNFe(int id_nota, std::string& destinatario, std::string& numero,
                                     std::string& transportadora) {
    BuscarEmailsNFe(id_nota, destinatario, numero, transportadora);
}

OpcoesTX2NFe TF_eDoc_Nativo::opcoesTX2NFe() {
    OpcoesTX2NFe o;
    // The user's DANFE printer, when the preference names one.
    if (Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty()) {
        const double uso =
            Numero(Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").Value());
        if (uso != 0 && uso != 1)
            o.impressora = Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString();
    }
    if (Q_ParametrosVendas.Active() && !Q_ParametrosVendas.IsEmpty()) {
        o.naoEnviaTransp = static_cast<int>(
            Numero(Q_ParametrosVendas.FieldByName("NAO_ENVIAR_TRANSP_OP_INTERMUN").Value()));
        o.pessoaFisica =
            rtl::UpperCase(rtl::Trim(Q_ParametrosVendas.FieldByName("TIPO_PESSOA").AsString())) ==
            "F";
    }
    const std::string rotulo = rtl::Trim(lblAmbiente.Caption());
    o.ambiente = rotulo.empty() ? "P" : rtl::UpperCase(rotulo.substr(0, 1));
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
        o.identificacaoAmbiente =
            Q_Parametros.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").AsInteger();
    o.log = [this](const std::string& texto, int cor) { exibirLog(texto, cor); };
    o.voltarDigitacao = [this](double id) { setarNFeDigitacao(id); };
    return o;
}

void TF_eDoc_Nativo::incluirItensTX2NFe(rtl::TStringList& lista, int id_nota) {
    construtorTX2NFe().incluirItensTX2NFe(lista, id_nota, opcoesTX2NFe());
}

TX2NFe& TF_eDoc_Nativo::construtorTX2NFe() {
    if (!ConstrutorTX2NFe)
        ConstrutorTX2NFe = std::make_unique<TX2NFe>();
    return *ConstrutorTX2NFe;
}

void TF_eDoc_Nativo::gerarTX2NFe(TNFe& rNFe) {
    construtorTX2NFe().gerar(rNFe, opcoesTX2NFe());
    // The stored copy; a failure here does not stop the sending, but it is
    // shown: the invoice would go to SEFAZ without its key on record.
    GravarTX2NFe(rNFe, [this](const std::string& texto, int cor) { exibirLog(texto, cor); });
}
