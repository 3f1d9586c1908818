// Set-up of the fiscal kit's components from their INI files and the
// company's electronic-document parameters.

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Files.h"
#include "platform/os/Workstation.h"

namespace {

// Loads the file and applies the company values; nothing without the file.
void Configurar(velta::fiscalkit::TspdComponent& componente, const std::string& arquivo,
                velta::fiscalkit::TPrintSettings& impressao) {
    const std::string caminho = diretorioConfiguracaoKit() + arquivo;
    if (!velta::os::FileExists(caminho))
        return;
    componente.AtualizarArquivoServidores = false;
    componente.LoadConfig(caminho);
    const TParametrosEdoc& p = parametrosEdocCarregados();
    componente.CNPJ = p.CNPJ;
    componente.UF = p.UF;
    componente.CaminhoCertificado = p.CaminhoCertificado;
    componente.SetSenhaCertificado(p.SenhaCertificado);
    if (!p.ArquivoLogo.empty())
        impressao.LogotipoEmitente = p.ArquivoLogo;
}

}  // namespace

std::string diretorioConfiguracaoKit() {
    std::string pasta = velta::os::GetEnvironmentVariable("VELTA_KIT_DIR");
    if (pasta.empty())
        pasta = velta::os::ExecutableFolder();
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    return pasta;
}

void configurarComponenteNFe(TspdNFe& componente) {
    Configurar(componente, "nfeConfig.ini", componente.DanfeSettings);
}

void configurarComponenteCTe(TspdCTe& componente) {
    Configurar(componente, "cteConfig.ini", componente.DacteSettings);
}

void configurarComponenteMDFe(TspdMDFe& componente) {
    Configurar(componente, "mdfeConfig.ini", componente.DAMDFESettings);
}

void configurarComponenteNFCe(TspdNFCe& componente) {
    Configurar(componente, "nfceConfig.ini", componente.DanfceSettings);
}

std::unique_ptr<TspdNFe> criarComponenteNFe(int codigoEmpresa) {
    carregarParametrosEdoc(codigoEmpresa);
    auto componente = std::make_unique<TspdNFe>();
    configurarComponenteNFe(*componente);
    return componente;
}

std::unique_ptr<TspdCTe> criarComponenteCTe(int codigoEmpresa) {
    carregarParametrosEdoc(codigoEmpresa);
    auto componente = std::make_unique<TspdCTe>();
    configurarComponenteCTe(*componente);
    return componente;
}

std::unique_ptr<TspdNFCe> criarComponenteNFCe(int codigoEmpresa) {
    carregarParametrosEdoc(codigoEmpresa);
    auto componente = std::make_unique<TspdNFCe>();
    configurarComponenteNFCe(*componente);
    return componente;
}
