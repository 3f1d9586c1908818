// Point-of-sale coupons through the document server: the kit console's
// entries on the coupon operations both consoles share (the send, the
// consult and its reader, the coupon's situation writers).

#include "edoc/common/CupomPDV.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "framework/global/RetornoSefaz.h"

using namespace velta;
using namespace velta::ui;

OperacoesCupom TF_eDoc_Nativo::cupons() {
    ConsoleCupom c{
        *IdHTTP1,
        Q_NFCe,
        Q_Cancelamento_NFCe,
        Q_Parametros_NFCe_DBE,
        exceptionStandBy,
        FtipoConexao,
        [this](const std::string& t, RichEdit* f, double id) { RegistrarLogNFCe(t, f, id); },
        [this](TNFCe& n, RichEdit* f) { gerarTX2NFCe(n, f); },
        [this](const std::string& tipo) { return retornaNumeroAutomatico(tipo); },
        [this] { return fDataServidor(); },
        {}};
    c.avisaChaveVaziaXML = true;
    return OperacoesCupom(std::move(c));
}

void TF_eDoc_Nativo::logCupom(const std::string& texto, RichEdit* mmFita, double idCupom, int cor,
                              bool negrito) {
    cupons().log(texto, mmFita, idCupom, cor, negrito);
}

// ---- the send ------------------------------------------------------------------

bool TF_eDoc_Nativo::EnviarNFCe(RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                TTipoEnvioNFCe TipoEnvio, double idCupom) {
    return cupons().enviar(mmFita, FormaEmissaoSelecionada, TipoEnvio, idCupom);
}

bool TF_eDoc_Nativo::validarSituacaoCupom(db::Query& query, const std::string& operacao,
                                          const TFormaEmissao& forma) {
    return cupons().validarSituacao(query, operacao, forma);
}

double TF_eDoc_Nativo::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
    return cupons().numeroLote(TipoEnvio);
}

void TF_eDoc_Nativo::enviarNFCeManager(RichEdit* mmFita, const TFormaEmissao& forma,
                                       TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                       double idCupom) {
    cupons().enviarNFCe(mmFita, forma, result, TipoEnvio, idCupom);
}

// ---- consult by key and its reader ---------------------------------------------

void TF_eDoc_Nativo::consultarDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio,
                                               TRetornoManager& result, double id) {
    cupons().consultarDocumento(chave, TipoEnvio, result, id);
}

void TF_eDoc_Nativo::lerRetornoConsulta(const std::string& retorno, TRetornoManager& result,
                                        double id) {
    cupons().lerRetornoConsulta(retorno, result, id);
}

// ---- the coupon's situation --------------------------------------------------------

void TF_eDoc_Nativo::atualizarSituacaoCupom(const TRetornoManager& result, RichEdit* mmFita,
                                            TTipoEnvioNFCe TipoEnvio) {
    cupons().aplicarSituacao(result, mmFita, TipoEnvio);
}

void TF_eDoc_Nativo::setarCupomAutorizado(const TRetornoManager& result) {
    marcarCupomAutorizado(result);
}

void TF_eDoc_Nativo::setarCupomDenegado(double idCupom) {
    gravarSituacaoCupom(idCupom, "G");
}

void TF_eDoc_Nativo::setarCupomDigitacao(double idCupom) {
    gravarSituacaoCupom(idCupom, "D");
}

void TF_eDoc_Nativo::setarCupomProcessamento(double idCupom) {
    gravarSituacaoCupom(idCupom, "P");
}
