// The web-API console's entries on the send of a point-of-sale coupon (as
// NFC-e, or as NF-e for the kind TeNFE), the consult of a coupon and its
// reader, and the coupon's situation after an answer: the coupon operations
// the kit console runs too, on this console's client, queries and log.

#include "edoc/common/CupomPDV.h"
#include "edoc/common/OperacoesCupom.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

// Builds the shared coupon operations from this console's client, queries, log and numbering, and
// forwards the entries below to them. A new OperacoesCupom is made for each use of cupons(), so
// nothing kept inside it carries over to the next entry; what must last belongs in the console or
// the database. The callbacks capture this, so the object must not outlive the console. IdHTTP1 is
// dereferenced here, so the client must exist even for entries that just read an answer.
OperacoesCupom TF_eDoc::cupons() {
    ConsoleCupom c{
        *IdHTTP1,
        Q_NFCe,
        Q_Cancelamento_NFCe,
        Q_Parametros_NFCe_DBE,
        exceptionStandBy,
        FtipoConexao,
        [this](const std::string& t, RichEdit* f, double id) { RegistrarLogNFCe(t, f, id); },
        [this](TNFCe& n, RichEdit* f) { gerarTX2NFCe(n, f); },
        [this](const std::string& tipo) { return rtl::Trim(retornaNumeracaoAutomatica(tipo)); },
        [this] { return fDataServidor(); },
        [this] { RichProgresso.ClearLines(); }};
    // Must be set before the move below, which hands c's contents over.
    c.enviaCFe = true;
    return OperacoesCupom(std::move(c));
}

// The coupon id comes first here and last in the shared call; keep that in mind when changing
// either signature.
bool TF_eDoc::EnviarNFCe(double idCupom, RichEdit* mmFita,
                         const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio) {
    return cupons().enviar(mmFita, FormaEmissaoSelecionada, TipoEnvio, idCupom);
}

double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
    return cupons().numeroLote(TipoEnvio);
}

bool TF_eDoc::validarCupomNFCe(db::Query& query, const std::string& operacao,
                               const TFormaEmissao& forma) {
    return cupons().validarSituacao(query, operacao, forma);
}

void TF_eDoc::aplicarSituacaoNFCe(const TRetornoManager& retorno, RichEdit* mmFita,
                                  TTipoEnvioNFCe TipoEnvio) {
    cupons().aplicarSituacao(retorno, mmFita, TipoEnvio);
}

// The shared reader fills r by reference; an exception from it reaches the caller and no partly
// filled result is returned.
TRetornoManager TF_eDoc::lerRetornoConsultaNFCe(const std::string& linha, double id) {
    TRetornoManager r;
    cupons().lerRetornoConsulta(linha, r, id);
    return r;
}

// The flag picks the document kind: nfe true consults as TeNFE, false as teNFCE.
TRetornoManager TF_eDoc::consultarDocumentoManager(const std::string& chave, bool nfe,
                                                   double idCupom) {
    TRetornoManager r;
    cupons().consultarDocumento(chave, nfe ? TTipoEnvioNFCe::TeNFE : TTipoEnvioNFCe::teNFCE, r,
                                idCupom);
    return r;
}

void TF_eDoc::GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ,
                                    const std::string& RetornoSEFAZ, double id_cupom) {
    cupons().gravarXMLRetorno(XMLEnvio_RetornadoSEFAZ, RetornoSEFAZ, id_cupom);
}

void TF_eDoc::atualizarDataEmissaoCupom(double idCupom) {
    cupons().atualizarDataEmissao(idCupom);
}

// Calls the static helper directly, so it works without the client that cupons() dereferences.
std::string TF_eDoc::removerCDATA(const std::string& xml) {
    return OperacoesCupom::removerCDATA(xml);
}
