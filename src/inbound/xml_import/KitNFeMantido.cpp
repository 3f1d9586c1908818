// The kept NF-e component of the inbound list.

#include "inbound/xml_import/KitNFeMantido.h"

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "platform/fiscalkit/Components.h"

namespace velta::inbound {

namespace {

// A connection idle longer than this may have been closed by the server:
// the next call starts on a new component.
constexpr std::chrono::seconds kOcioso{60};

}  // namespace

KitNFeMantido::KitNFeMantido() = default;

KitNFeMantido::~KitNFeMantido() = default;

fiscalkit::TspdNFe& KitNFeMantido::Da(int codigoEmpresa) {
    carregarParametrosEdoc(codigoEmpresa);
    const TParametrosEdoc& p = parametrosEdocCarregados();
    Origem origem{codigoEmpresa, p.CNPJ, p.UF, p.CaminhoCertificado, p.SenhaCertificado};
    const auto agora = std::chrono::steady_clock::now();
    if (!kit_ || origem != origem_ || agora - usado_ > kOcioso) {
        kit_.reset();
        auto kit = std::make_unique<fiscalkit::TspdNFe>();
        configurarComponenteNFe(*kit);
        cnpj_ = kit->CNPJ;
        uf_ = kit->UF;
        kit_ = std::move(kit);
        origem_ = std::move(origem);
    }
    usado_ = agora;
    kit_->CNPJ = cnpj_;
    kit_->UF = uf_;
    return *kit_;
}

}  // namespace velta::inbound
