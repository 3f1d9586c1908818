// The web-API console's entries on a point-of-sale coupon at the document
// server after its send: resolve, consult, cancel, discard, voiding, the
// resend that asks the server first, printing, e-mail and the XML.

#include "edoc/common/OperacoesCupom.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/RetornoSefaz.h"

using namespace velta;
using namespace velta::ui;

// Forwards coupon operations to a temporary object from cupons() and turns the shared code's
// output parameters into return values where the console's signature returns a result. Exceptions
// are not caught here, so they reach the caller in place of that result. The shared calls order
// their arguments differently from these entries, and several neighbours are strings, so a swapped
// pair would still compile. Printing a coupon goes through the general print entry with a fixed
// document and print kind.
std::string TF_eDoc::ResolverNFCe(double id_cupom, const std::string& chave_Acesso,
                                  RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio) {
    std::string resposta;
    cupons().resolver(chave_Acesso, mmFita, resposta, TipoEnvio, id_cupom);
    return resposta;
}

// r starts with its default values and is filled by reference, so a field the consult leaves
// untouched keeps its default.
TRetornoManager TF_eDoc::ConsultarNFCe(double id_Cupom, const std::string& chave_Acesso,
                                       RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio) {
    TRetornoManager r;
    cupons().consultar(chave_Acesso, mmFita, r, TipoEnvio, id_Cupom);
    return r;
}

// The justification and the user name are both strings, with TipoEnvio between them in the shared
// call; keep that order when editing.
void TF_eDoc::CancelarNFCe(double id_Cupom, const std::string& chave_Acesso,
                           const std::string& Justificativa, RichEdit* mmFita,
                           const std::string& UserName, TTipoEnvioNFCe TipoEnvio) {
    cupons().cancelar(chave_Acesso, Justificativa, TipoEnvio, UserName, mmFita, id_Cupom);
}

void TF_eDoc::DescartarNFCe(double id_cupom, const std::string& chave_Acesso, RichEdit* mmFita,
                            TTipoEnvioNFCe TipoEnvio) {
    cupons().descartar(chave_Acesso, mmFita, TipoEnvio, id_cupom);
}

bool TF_eDoc::existeFechamentoCaixa(double idCupom) {
    return cupons().caixaFechado(idCupom);
}

// The range is split in the shared call: NotaIni follows the series, while NotaFin goes last,
// after the reason. For numbers 10 to 12, "10" is the second argument and "12" the seventh.
TRetornoManager TF_eDoc::InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                                        const std::string& NotaFin, const std::string& motivo,
                                        bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio) {
    TRetornoManager r;
    cupons().inutilizar(Serie, NotaIni, r, TipoEnvio, MostrarExcecao, motivo, NotaFin);
    return r;
}

// docPendente moves ahead of TipoEnvio and the user name in the shared call, and the id goes last.
bool TF_eDoc::ReenviarNFCe(double idCupom, RichEdit* mmFita,
                           const TFormaEmissao& FormaEmissaoSelecionada,
                           const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente) {
    return cupons().reenviar(mmFita, FormaEmissaoSelecionada, docPendente, TipoEnvio, UserName,
                             idCupom);
}

void TF_eDoc::TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom) {
    cupons().tratarRejeicao(retorno, idCupom);
}

// Date, reason and user are three strings in a row, kept in the same order on both sides; the
// compiler would not notice an exchange.
void TF_eDoc::cancelarCupomBanco(const std::string& dataCancelamento, const std::string& motivo,
                                 const std::string& usuario, double idCupom) {
    cupons().cancelarNoBanco(dataCancelamento, motivo, usuario, idCupom);
}

void TF_eDoc::marcarCupomNaoTransmitido(double idCupom) {
    cupons().marcarNaoTransmitido(idCupom);
}

TRetornoManager TF_eDoc::lerRetornoCancelamentoNFCe(const std::string& retorno) {
    return cupons().lerRetornoCancelamento(retorno);
}

// Fills the caller's own result instead of returning a new one, so values already in it stay
// unless the reader overwrites them.
void TF_eDoc::lerRetornoInutilizacaoNFCe(const std::string& retorno, TRetornoManager& resultado) {
    cupons().lerRetornoInutilizacao(retorno, resultado);
}

// Has no return value, so a refusal can reach the caller through an exception alone.
void TF_eDoc::validarRejeicaoInutilizacaoNFCe(const std::string& retorno) {
    cupons().validarRetornoInutilizacao(retorno);
}

// ---- printing, e-mail and the XML -----------------------------------------------

std::string TF_eDoc::ImprimirNFe_NFCeManagerEdoc(const std::string&,
                                                 const std::string& chave_acesso,
                                                 TTipoEnvioNFCe TipoEnvio,
                                                 const std::string& TipoImpressao) {
    // The first parameter of this entry is unnamed and has no effect on the print; the server's
    // answer comes back through resposta.
    std::string resposta;
    cupons().imprimir(chave_acesso, resposta, TipoImpressao, TipoEnvio);
    return resposta;
}

// Prints as teNFCE with the print kind "R" and drops the returned answer. The RichEdit is unused,
// so nothing is written to it from here.
void TF_eDoc::ImprimirNFCe(const std::string& chave_acesso, RichEdit*) {
    ImprimirNFe_NFCeManagerEdoc({}, chave_acesso, TTipoEnvioNFCe::teNFCE, "R");
}

void TF_eDoc::PreviewNFCe(const std::string& chave_acesso, RichEdit* mmFita) {
    cupons().preview(chave_acesso, mmFita);
}

void TF_eDoc::EnviarEmailNFCe(double idCupom, const std::string& Emails,
                              const std::string& Chave_Acesso, RichEdit* mmFita,
                              TTipoEnvioNFCe TipoEnvio) {
    cupons().enviarEmail(Emails, Chave_Acesso, TipoEnvio, mmFita, idCupom);
}

void TF_eDoc::RecuperarXMLNFCe(const std::string& chave_acesso, RichEdit* mmFita, double id_Cupom,
                               TTipoEnvioNFCe TipoEnvio) {
    cupons().recuperarXML(chave_acesso, mmFita, TipoEnvio, id_Cupom);
}
