// The kit console's MDF-e TX2 text through the shared builder, with the
// technical notes in force for the manifest; and the validity of those
// notes.

#include <memory>
#include <string>

#include "edoc/common/TX2MDFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

TX2MDFe& TF_eDoc_Nativo::construtorTX2MDFe() {
    // The builder is created on first use and kept by the form, so later manifests reuse the same
    // one.
    if (!ConstrutorTX2MDFe)
        ConstrutorTX2MDFe = std::make_unique<TX2MDFe>();
    return *ConstrutorTX2MDFe;
}

void TF_eDoc_Nativo::gerarTX2MDFe(TMDFe& rMDFe, double numeroLote) {
    const double id = rMDFe.id_mdfe;
    OpcoesTX2MDFe opcoes;
    // The three notes are checked for this very manifest, because the date in force depends on its
    // company and model.
    opcoes.nt2021001 = notaTecnica2021001VigenteMDFe(id);
    opcoes.nt2021002 = notaTecnicaVigente("2021.002", "1.02", id);
    opcoes.nt2022001 = notaTecnicaVigente("2022.001", "1", id);
    opcoes.log = [this](const std::string& texto, int cor) { exibirLog(texto, cor); };
    construtorTX2MDFe().gerar(rMDFe, numeroLote, opcoes);
}

void TF_eDoc_Nativo::gravarTX2MDFe(const TMDFe& rMDFe) {
    GravarTX2MDFe(rMDFe, [this](const std::string& texto, int cor) { exibirLog(texto, cor); });
}

// ---- technical notes -----------------------------------------------------------

rtl::TDateTime TF_eDoc_Nativo::dataVigenciaNotaTecnica(const std::string& codigo,
                                                       const std::string& versao, double id_mdfe) {
    double empresa = 0;
    std::string modelo;
    // A manifest without data gets 1 January 2021, the date notaTecnicaVigente treats as not in
    // force.
    if (!dadosMDFe(empresa, modelo, id_mdfe))
        return rtl::EncodeDate(2021, 1, 1);
    const std::string rotulo = rtl::Trim(lblAmbiente.Caption());
    // Only the first letter of the label counts, in upper case; an empty label means "P".
    const std::string ambiente = rotulo.empty() ? "P" : rtl::UpperCase(rotulo.substr(0, 1));
    return consultarDataVigenciaNotaTecnica(codigo, modelo, ambiente, versao, empresa);
}

bool TF_eDoc_Nativo::notaTecnicaVigente(const std::string& codigo, const std::string& versao,
                                        double id_mdfe) {
    const rtl::TDateTime data = dataVigenciaNotaTecnica(codigo, versao, id_mdfe);
    // The lower bound is exclusive and the upper one inclusive. A note dated 1 June 2021 is in
    // force from the first instant of that day by the server's clock; one dated exactly 1 January
    // 2021 never is.
    return data > rtl::EncodeDate(2021, 1, 1) && !(data > DataHoraServidor());
}

bool TF_eDoc_Nativo::notaTecnica2021001VigenteMDFe(double id_mdfe) {
    return notaTecnicaVigente("2021.001", "1.01", id_mdfe);
}
