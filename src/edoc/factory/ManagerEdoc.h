#pragma once

// The fiscal document server's client: one object per console, configured
// from the company's server parameters. It builds the server's addresses,
// sends the authentication cookie, posts form fields and GETs query strings
// (every value encoded once by the network layer), reads replies in their
// declared charset and turns server exceptions, HTTP errors and time-outs
// into errors of their own. Both electronic-document consoles use it.

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/Download.h"
#include "platform/rtl/Exceptions.h"

// The server's parameters of a company, as the consoles read them. An empty
// (or blank) value is a missing one.
struct TParametrosManager {
    std::string host;
    std::string porta;
    std::string grupo;
    std::string usuario;
    std::string senha;
    std::string delimitador;
    std::string cnpj;  // the company's CNPJ, digits only
};

// The server's parameters of the company (empty values when it has none).
TParametrosManager lerParametrosManager(double codigoEmpresa);

// A server exception carried in a reply ("EXCEPTION", the delimiter, the
// class name, the delimiter, the message).
class EManagerEdoc : public velta::rtl::Exception {
public:
    EManagerEdoc(std::string classe, const std::string& message)
        : Exception(message), classe_(std::move(classe)) {}
    const std::string& Classe() const noexcept { return classe_; }

private:
    std::string classe_;
};

// The server answered with an HTTP error status.
class EManagerEdocHttp : public velta::rtl::Exception {
public:
    EManagerEdocHttp(int status, const std::string& message)
        : Exception(message), status_(status) {}
    int Status() const noexcept { return status_; }

private:
    int status_;
};

// The server did not answer in time: whether it did the work is unknown.
class EManagerEdocTempoEsgotado : public velta::rtl::Exception {
public:
    using Exception::Exception;
};

class TManagerEdoc {
public:
    using Campos = std::vector<std::pair<std::string, std::string>>;

    TManagerEdoc();
    ~TManagerEdoc();
    TManagerEdoc(const TManagerEdoc&) = delete;
    TManagerEdoc& operator=(const TManagerEdoc&) = delete;

    // Checks the parameters (the first missing one raises "Atenção! Host não
    // configurado!" ... "Atenção! Delimitador não configurado!") and sets the
    // address, the cookie and the delimiter. A CNPJ given replaces the
    // company's (another emitter). On an error the previous values stay.
    void configurar(const TParametrosManager& parametros, const std::string& cnpj = {});

    // The same with the parameters of the company in the database
    // (VELTA_NFE.PARAMETROS); the CNPJ is the company's unless one is given.
    void configurarManager(double codigoEmpresa, const std::string& cnpj = {});

    const std::string& ServerURL() const noexcept { return serverURL_; }
    const std::string& delimitador() const noexcept { return delimitador_; }
    const std::string& grupo() const noexcept { return grupo_; }
    const std::string& cnpj() const noexcept { return cnpj_; }
    bool configurado() const noexcept { return !serverURL_.empty(); }

    // The value of the one Cookie header line: "ManagerAPIWeb=cnpj=...&grupo=
    // ...&usuario=...&senha=...;", each value percent-encoded.
    static std::string linhaCookie(const std::string& cnpj, const std::string& grupo,
                                   const std::string& usuario, const std::string& senha);

    // Connect and total time-outs of every request (10 s and 120 s).
    void definirTempos(std::chrono::milliseconds conexao, std::chrono::milliseconds total);

    // ServerURL + "/ManagerAPIWeb/" + kind + "/" + operation (no kind: the
    // operation alone, as "printmanager").
    std::string endereco(const std::string& tipo, const std::string& operacao) const;

    // A POST of form fields in the order given; an empty value is left out.
    // Returns the reply text. Raises on a transport failure, an HTTP error
    // status (naming address and status) and a time-out.
    std::string post(const std::string& tipo, const std::string& operacao, const Campos& campos);
    // A POST whose body is the whole text (name=value lines) encoded once,
    // as the server's NFS-e and NFC-e e-mails take their field list.
    std::string postTexto(const std::string& tipo, const std::string& operacao,
                          const std::string& texto);
    // A GET with the query's values encoded once.
    std::string get(const std::string& tipo, const std::string& operacao, const Campos& query = {});
    // A GET whose reply body is written into a file named by the caller in a
    // private temporary folder (removed with the object unless kept). Only
    // addresses of this server (same scheme, host and port) are fetched.
    velta::net::DownloadedFile baixar(const std::string& url, const std::string& nomeArquivo);

    // Raises the server exception carried in the reply; nothing otherwise.
    void validaException(const std::string& retorno) const;
    // True when the reply carries a server exception; raises nothing.
    bool validaExceptionSemRetornarExcecao(const std::string& retorno) const;

    // The fields of one delimited reply line; at least `minimo` fields (the
    // missing ones empty).
    std::vector<std::string> campos(const std::string& linha, std::size_t minimo = 0) const;
    // The non-empty lines of a reply.
    static std::vector<std::string> linhas(const std::string& retorno);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string serverURL_;
    std::string delimitador_;
    std::string cookie_;
    std::string grupo_;
    std::string cnpj_;
    std::chrono::milliseconds conexao_{10000};
    std::chrono::milliseconds total_{120000};
};

// The taxpayer registry query of the server at `servidor` (scheme, host
// and port): GET nfe/conscad with the group, the company's CNPJ, the
// queried CNPJ and the state, each value encoded once. This call
// authenticates with the headers "encode", "cnpj" and "grupo" and basic
// authentication instead of the cookie (`autenticar` false sends neither);
// `leitura` bounds the whole request. Returns the reply text; raises as
// `get` does (time-out, HTTP error status, transport failure).
std::string consultarCadastroManager(const std::string& servidor, const TParametrosManager& p,
                                     bool autenticar, const std::string& cnpjConsulta,
                                     const std::string& uf, std::chrono::milliseconds leitura);

// The status reply of a kind ("nfe/status" ...), read as one line (line
// breaks as blanks): the pieces after "AMBIENTE=" (up to "MODOATUAL"; the
// whole rest when that is missing), "MODOATUAL=" (up to "SCAN="), "SCAN="
// (up to "NORMAL=") and "NORMAL=" (up to "[Estatística]"), the last two
// with the first `pular` characters skipped; "|" and ";" read as blanks,
// each piece trimmed. The consoles' readers skip 3, 4 or 12 characters.
struct TStatusManager {
    std::string Ambiente;
    std::string ModoAtual;
    std::string Scan;
    std::string Normal;
    bool temEstatistica = false;
};
TStatusManager lerStatusManager(const std::string& retorno, std::size_t pular);

// The mode configuration reply ("modo?GetConfig=1"): name=value lines.
struct TConfiguracaoModo {
    bool NumeroAutomatico = false;
    std::string ModoOperacao;
};
TConfiguracaoModo lerConfiguracaoModo(const std::string& retorno);
