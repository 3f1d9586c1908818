#pragma once

// The document server's store (SQLite; ":memory:" in tests): every document
// with its batch, handle, key, situation word, protocols, dates, TX2 and
// XML; the emission mode per company and kind; events and print requests.
// A document is written before SEFAZ is called, so that nothing sent is
// lost; the file survives a restart. Not thread-safe: the server holds one
// lock around it.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace velta::peers::docserver {

struct Documento {
    long long handle = 0;
    std::string tipo;  // "nfe", "nfce", "nfse", "cte", "mdfe"
    std::string cnpj;
    std::string grupo;
    std::string chave;
    std::string lote;
    std::string numero;
    std::string serie;
    std::string situacao;  // RECEBIDA, ENVIADA, AUTORIZADA, REJEITADA, DENEGADA, CANCELADA, …
    std::string cstat;
    std::string motivo;
    std::string protocolo;
    std::string dtAutorizacao;  // dd/mm/yyyy hh:nn:ss
    std::string dtCancelamento;
    std::string protCancelamento;
    std::string recibo;
    std::string idIntegracao;
    std::string email;
    std::string envEmail = "0";
    std::string tx2;
    std::string xml;      // the signed document
    std::string xmlProc;  // the document with its protocol
    std::string xmlCanc;  // the cancellation event with its answer
    // A manifest's closing (kept apart; LerEncerramento fills them).
    std::string dtEncerramento;
    std::string protEncerramento;
    bool descartado = false;
};

// An NF-e addressed to a company, as the DF-e distribution delivered it
// (the received-documents store behind ConsultaNotasDestinadas).
struct Destinada {
    std::string chave;
    std::string situacao;  // AUTORIZADA, CANCELADA
    std::string serie;
    std::string nnf;
    std::string codnf;
    std::string dhEmissao;  // as the document carries it (ISO, with zone)
    std::string dhAutorizacao;
    std::string dhCancelamento;
    std::string cnpjEmitente;
    std::string docDestinatario;
    std::string nomeDestinatario;
    std::string xml;      // the nfeProc
    std::string eventos;  // the procEventoNFe received, one after the other
};

// One condition of a consult: a column of Documento by its consult name
// (chave, lote, handle, idintegracao, nrps, serie, situacao) and the value.
using Condicao = std::pair<std::string, std::string>;

class DocumentStore {
public:
    explicit DocumentStore(const std::string& path);
    ~DocumentStore();
    DocumentStore(const DocumentStore&) = delete;
    DocumentStore& operator=(const DocumentStore&) = delete;

    // Inserts (handle 0) or updates the document; answers its handle.
    long long Save(Documento& documento);
    // The documents of a company and kind meeting every condition (an
    // unknown column raises), newest first when `decrescente`.
    std::vector<Documento> Find(const std::string& cnpj, const std::string& grupo,
                                const std::string& tipo, const std::vector<Condicao>& condicoes,
                                int limite = 0, int inicio = 0, bool decrescente = false);
    // How many documents of a company and kind are in each situation.
    std::vector<std::pair<std::string, long long>> Contagem(const std::string& cnpj,
                                                            const std::string& grupo,
                                                            const std::string& tipo);
    std::optional<Documento> PorChave(const std::string& cnpj, const std::string& grupo,
                                      const std::string& tipo, const std::string& chave);

    struct Modo {
        std::string modo = "Normal";
        bool numeroAutomatico = false;
        std::string unidadeTributada;
    };
    Modo LerModo(const std::string& cnpj, const std::string& grupo, const std::string& tipo);
    void GravarModo(const std::string& cnpj, const std::string& grupo, const std::string& tipo,
                    const Modo& modo);

    void GravarEvento(const std::string& cnpj, const std::string& grupo, const std::string& tipo,
                      const std::string& evento, const std::string& chave, const std::string& xml);
    // The closing of a manifest: its date (dd/mm/yyyy hh:nn:ss) and
    // protocol.
    void GravarEncerramento(const std::string& cnpj, const std::string& grupo,
                            const std::string& chave, const std::string& data,
                            const std::string& protocolo);
    void LerEncerramento(Documento& d);

    // The events of one kind, oldest first (the XML of each).
    std::vector<std::string> Eventos(const std::string& cnpj, const std::string& evento);

    // The received NF-e of a company (by CNPJ), kept or replaced by key.
    void GravarDestinada(const std::string& cnpj, const Destinada& destinada);
    // Those of one key, or (no key) those emitted between two dates
    // (yyyy-mm-dd, either may be empty); at most `limite` (0: all).
    std::vector<Destinada> Destinadas(const std::string& cnpj, const std::string& chave,
                                      const std::string& de, const std::string& ate, int limite);
    // The last NSU of the company's distribution read so far (15 digits).
    std::string UltimoNsu(const std::string& cnpj);
    void GravarUltimoNsu(const std::string& cnpj, const std::string& nsu);

    // Runs `work` inside one transaction (rolled back when it raises).
    template <typename Work>
    void Transacao(Work&& work) {
        Executar("BEGIN IMMEDIATE");
        try {
            work();
        } catch (...) {
            Executar("ROLLBACK");
            throw;
        }
        Executar("COMMIT");
    }

private:
    void Executar(const char* sql);
    sqlite3* db_ = nullptr;
};

}  // namespace velta::peers::docserver
