#pragma once

// The operations of a point-of-sale coupon at the document server, as both
// consoles run them: the send as NFC-e or NF-e with its checks and batch
// number, the consult and its reader, the coupon's situation after an
// answer, resolve, consult, cancel (with the cash-closing check), discard,
// voiding, the resend that asks the server first, printing, e-mail, the
// authorised XML, and the CF-e SAT send, resend and cancellation. Each
// console lends its server client, its coupon queries, its log and the few
// steps that are its own (ConsoleCupom); its entry points call these.

#include <functional>
#include <string>

#include "platform/db/Params.h"

class TManagerEdoc;
enum class TTipoConexao;
enum class TTipoEnvioNFCe;
struct TFormaEmissao;
struct TNFCe;
struct TRetornoManager;

namespace velta::db {
class Database;
class Query;
}  // namespace velta::db

namespace velta::ui {
class RichEdit;
}

namespace cupom {

// The connection of the coupon statements (the point of sale's).
velta::db::Database& Base();
// Reopens a coupon query of a console for the coupon.
void Abrir(velta::db::Query& query, double idCupom);
// One statement with the coupon id bound as :P_ID_CUPOM (and the others
// given); the database's message is raised after `erro` when not empty.
void Executar(const std::string& sql, double idCupom, velta::db::Params params = {},
              const std::string& erro = {});
// "NFe" for the NF-e kinds, "NFCe" otherwise; the path kind "nfe"/"nfce".
std::string Palavra(TTipoEnvioNFCe tipo);
std::string Caminho(TTipoEnvioNFCe tipo);
// A coupon column read now, as text.
std::string Coluna(const std::string& coluna, double idCupom);

}  // namespace cupom

// The statements of a console's coupon query (Q_NFCe) and of its
// cancellation query (Q_Cancelamento_NFCe).
void sqlConsultasCupom(velta::db::Query& cupom, velta::db::Query& cancelamento);

// What a console lends its coupon operations.
struct ConsoleCupom {
    TManagerEdoc& servidor;
    velta::db::Query& cupom;         // Q_NFCe
    velta::db::Query& cancelamento;  // Q_Cancelamento_NFCe
    velta::db::Query& parametros;    // Q_Parametros_NFCe_DBE
    bool& exceptionStandBy;
    TTipoConexao tipoConexao;
    // RegistrarLogNFCe of the console.
    std::function<void(const std::string&, velta::ui::RichEdit*, double)> registrarLog;
    // The coupon's TX2 (gerarTX2NFCe of the console).
    std::function<void(TNFCe&, velta::ui::RichEdit*)> gerarTX2;
    // The server's automatic numbering of a kind ("NFCE", "NFE"): "1" on.
    std::function<std::string(const std::string&)> numeroAutomatico;
    // The database clock.
    std::function<double()> dataServidor;
    // Empties the console's own progress log before a coupon is sent as
    // NF-e (none: nothing).
    std::function<void()> limparProgresso;
    // This console sends CF-e through the SAT (the kit console does not).
    bool enviaCFe = false;
    // A blank key in the XML recovery is logged (else nothing at all).
    bool avisaChaveVaziaXML = false;
};

class OperacoesCupom {
public:
    explicit OperacoesCupom(ConsoleCupom console) : c_(std::move(console)) {}

    // A log line of the coupon in a colour (0 black, 255 red, 32768 green),
    // bold when asked; the control's attributes plain again afterwards.
    void log(const std::string& texto, velta::ui::RichEdit* fita, double idCupom, int cor = 0,
             bool negrito = false);

    // ---- the send
    bool enviar(velta::ui::RichEdit* fita, const TFormaEmissao& forma, TTipoEnvioNFCe tipo,
                double idCupom);
    bool validarSituacao(velta::db::Query& query, const std::string& operacao,
                         const TFormaEmissao& forma);
    double numeroLote(TTipoEnvioNFCe tipo);
    void enviarNFCe(velta::ui::RichEdit* fita, const TFormaEmissao& forma, TRetornoManager& result,
                    TTipoEnvioNFCe tipo, double idCupom);
    void enviarComoNFe(velta::ui::RichEdit* fita, const TFormaEmissao& forma,
                       TRetornoManager& result, TTipoEnvioNFCe tipo, double idCupom);
    void atualizarDataEmissao(double idCupom);
    void gravarXMLRetorno(const std::string& xml, const std::string& retorno, double idCupom);

    // ---- the server's answer
    void consultarDocumento(const std::string& chave, TTipoEnvioNFCe tipo, TRetornoManager& result,
                            double id);
    void lerRetornoConsulta(const std::string& retorno, TRetornoManager& result, double id);
    void interpretarRetorno(const std::string& chave, const std::string& retorno,
                            TRetornoManager& result, const std::string& forma, TTipoEnvioNFCe tipo,
                            double idCupom);
    void aplicarSituacao(const TRetornoManager& result, velta::ui::RichEdit* fita,
                         TTipoEnvioNFCe tipo);

    // ---- resolve, consult, cancel, discard, voiding, resend
    void resolver(const std::string& chave, velta::ui::RichEdit* fita, std::string& result,
                  TTipoEnvioNFCe tipo, double idCupom);
    void consultar(const std::string& chave, velta::ui::RichEdit* fita, TRetornoManager& result,
                   TTipoEnvioNFCe tipo, double idCupom);
    void cancelar(const std::string& chave, const std::string& justificativa, TTipoEnvioNFCe tipo,
                  const std::string& usuario, velta::ui::RichEdit* fita, double idCupom);
    [[noreturn]] void abortarCancelamento(const std::string& mensagem, bool desfazer,
                                          velta::ui::RichEdit* fita, double idCupom);
    TRetornoManager cancelarNoServidor(const std::string& justificativa, TTipoEnvioNFCe tipo);
    void descartar(const std::string& chave, velta::ui::RichEdit* fita, TTipoEnvioNFCe tipo,
                   double idCupom);
    std::string descartarNoServidor(const std::string& chave, TTipoEnvioNFCe tipo);
    void inutilizar(const std::string& serie, const std::string& notaIni, TRetornoManager& result,
                    TTipoEnvioNFCe tipo, bool mostrarExcecao, const std::string& motivo,
                    const std::string& notaFin);
    bool reenviar(velta::ui::RichEdit* fita, const TFormaEmissao& forma, int docPendente,
                  TTipoEnvioNFCe tipo, const std::string& usuario, double idCupom);
    void tratarRejeicao(const std::string& retorno, double idCupom);
    bool caixaFechado(double idCupom);
    void cancelarNoBanco(const std::string& dataCancelamento, const std::string& motivo,
                         const std::string& usuario, double idCupom);
    void marcarNaoTransmitido(double idCupom);
    TRetornoManager lerRetornoCancelamento(const std::string& retorno);
    void lerRetornoInutilizacao(const std::string& retorno, TRetornoManager& result);
    void validarRetornoInutilizacao(const std::string& retorno);

    // ---- printing, e-mail and the XML
    void imprimir(const std::string& chave, std::string& result, const std::string& tipoImpressao,
                  TTipoEnvioNFCe tipo);
    std::string preview(const std::string& chave, velta::ui::RichEdit* fita);
    void enviarEmail(const std::string& emails, const std::string& chave, TTipoEnvioNFCe tipo,
                     velta::ui::RichEdit* fita, double idCupom);
    void recuperarXML(const std::string& chave, velta::ui::RichEdit* fita, TTipoEnvioNFCe tipo,
                      double idCupom);
    static std::string removerCDATA(std::string texto);

    // ---- CF-e SAT
    TRetornoManager enviarCFe(velta::ui::RichEdit* fita, const TFormaEmissao& forma,
                              double idCupom);
    bool reenviarCFe(velta::ui::RichEdit* fita, const TFormaEmissao& forma,
                     const std::string& usuario, double idCupom);
    void cancelarCFe(const std::string& chave, const std::string& justificativa,
                     const std::string& usuario, velta::ui::RichEdit* fita, double idCupom);

private:
    ConsoleCupom c_;
};
