// The document server: routing, authentication, the fields of a request,
// status, mode, certificate date, the taxpayer registry and the print
// manager. The document operations are in NfeOperations.cpp and
// NfseOperations.cpp.

#include "peers/document-server/DocumentServer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "peers/document-server/ServerImpl.h"
#include "platform/fiscalkit/KitConfig.h"
#include "platform/net/Url.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

namespace velta::peers::docserver {

namespace {

// Turns each HTTP request into a text reply while holding one mutex. Handle first serves the
// addresses with their own authentication, then resolves the cookie to an account, gathers query
// and body fields into a Pedido, lets scripted replies and exceptions step in, and passes the rest
// to Despachar. Operations reach SEFAZ through kit components that are built on first use and kept
// in the account's Conta. Failures thrown by an operation come back as an EXCEPTION text with HTTP
// 200. Modes, counts and received notes live in the store, which the handlers and the Script
// methods share.
constexpr const char* kPrefixo = "/ManagerAPIWeb/";

// Works byte by byte; the cast to unsigned char is required because std::tolower is undefined for
// negative values.
std::string Minusculas(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reduces a formatted number to its digits: "11.222.333/0001-81" becomes "11222333000181".
std::string Digitos(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Returns the 32 raw digest bytes, not hexadecimal text. Autenticar uses them as a map key, so
// they are not meant for printing.
std::string Sha256(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char*>(digest), size);
}

// Status 200 is the default because operation errors travel in the body too; clients tell them
// apart by the leading EXCEPTION.
Reply Texto(std::string body, int status = 200) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "text/plain; charset=utf-8";
    return reply;
}

// The delimiter is the account's own, so with "|" the text reads "EXCEPTION|class|message".
std::string Excecao(const std::string& d, const std::string& classe, const std::string& mensagem) {
    return "EXCEPTION" + d + classe + d + mensagem;
}

// The value of the ManagerAPIWeb cookie (up to its ";"), empty when absent.
std::string ValorCookie(const std::string& header) {
    const std::string nome = "ManagerAPIWeb=";
    std::size_t at = 0;
    while ((at = header.find(nome, at)) != std::string::npos) {
        // The name must start the header or follow a blank or semicolon; otherwise a cookie whose
        // name merely ends in ManagerAPIWeb would be taken for this one.
        if (at == 0 || header[at - 1] == ' ' || header[at - 1] == ';') {
            const std::size_t inicio = at + nome.size();
            const std::size_t fim = header.find(';', inicio);
            return header.substr(inicio,
                                 fim == std::string::npos ? std::string::npos : fim - inicio);
        }
        at += nome.size();
    }
    return {};
}

// The modes the server knows, by the words the clients send.
std::string ModoCanonico(const std::string& palavra) {
    // Several spellings lead to one stored name: "svc-an" and "SVCAN" both give "SVCAN", and "10"
    // gives "OFFLINE". An unknown word gives empty text, which Modo rejects.
    const std::string m = Maiusculas(palavra);
    if (m == "NORMAL" || m == "1")
        return "Normal";
    if (m == "OFFLINE" || m == "10")
        return "OFFLINE";
    if (m == "FSDA" || m == "FS-DA")
        return "FSDA";
    if (m == "SVCAN" || m == "SVC-AN")
        return "SVCAN";
    if (m == "SVCRS" || m == "SVC-RS")
        return "SVCRS";
    if (m == "SVCSP" || m == "SVC-SP")
        return "SVCSP";
    if (m == "CONTINGENCIA")
        return "CONTINGENCIA";
    if (m == "EPEC")
        return "EPEC";
    return {};
}

// The states whose contingency authoriser is SVC-AN.
bool UsaSvcAn(const std::string& uf) {
    // The comparison is exact, so the state must be in capitals. For a state outside the list,
    // Status asks SVC-RS.
    static const char* estados[] = {"AC", "AL", "AP", "DF", "ES", "MG", "PB", "RJ",
                                    "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return std::any_of(std::begin(estados), std::end(estados),
                       [&](const char* e) { return uf == e; });
}

// "107" padded with blanks to 13 characters, then the text: every reader of
// the status shows the same trimmed text whether it skips 3, 4 or 13.
std::string SituacaoServico(const std::string& cstat, const std::string& motivo) {
    std::string code = cstat.empty() ? "999" : cstat;
    // The larger of the two sizes is used so that a code longer than 13 characters is padded by
    // nothing rather than cut.
    code.resize(std::max<std::size_t>(code.size(), 13), ' ');
    return code + motivo;
}

// A POST whose field "arquivo" asks for the DF-e synchronisation.
bool PedeSincronizacaoDfe(const RecordedRequest& request) {
    // The first field named "arquivo", in any case, decides. The decoded form is kept in a named
    // variable because the loop walks over fields that belong to it.
    const net::FormFields campos = net::FormFields::Decode(request.body);
    for (const auto& [nome, valor] : campos.Fields())
        if (Minusculas(nome) == "arquivo")
            return EhSincronizacaoDfe(valor);
    return false;
}

}  // namespace

// Trailing blanks and line breaks are ignored, as is case: "Documento=DFE\r\n" matches. Leading
// blanks or further lines do not.
bool EhSincronizacaoDfe(const std::string& arquivo) {
    std::string texto = arquivo;
    while (!texto.empty() && std::isspace(static_cast<unsigned char>(texto.back())))
        texto.pop_back();
    return Minusculas(texto) == "documento=dfe";
}

// Helpers ----------------------------------------------------------------

std::string Agora() {
    // In this format "nn" stands for minutes, since "mm" is the month.
    return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", rtl::Now());
}

std::string AgoraIso() {
    return rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", rtl::Now());
}

// Rearranges the text without converting time zones: "2024-03-05T14:30:00-03:00" becomes
// "05/03/2024 14:30:00" and the offset is dropped. Text of another shape, empty included, is
// returned unchanged.
std::string DataSefaz(const std::string& iso) {
    if (iso.size() < 19 || iso[4] != '-' || iso[10] != 'T')
        return iso;
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4) + " " +
           iso.substr(11, 8);
}

// A plain text search, not an XML parse: it finds the first opening tag written without prefix or
// attributes and returns what precedes the next closing tag. Empty text stands both for an empty
// element and for a missing one.
std::string Entre(const std::string& text, const std::string& tag) {
    const std::string abre = "<" + tag + ">";
    const auto a = text.find(abre);
    if (a == std::string::npos)
        return {};
    const auto b = text.find("</" + tag + ">", a);
    if (b == std::string::npos)
        return {};
    return text.substr(a + abre.size(), b - a - abre.size());
}

// Empty text is not a number here, so callers need no separate test for a missing key.
bool SoDigitos(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Maiusculas(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Splits at "&" as well as at line breaks and decodes nothing; callers apply percent-decoding
// before or after, as their input needs. A piece without "=" is dropped, which also disposes of
// the empty piece between CR and LF.
std::vector<NameValue> LinhasCampos(const std::string& text) {
    std::vector<NameValue> out;
    std::size_t inicio = 0;
    while (inicio <= text.size()) {
        auto fim = text.find_first_of("&\r\n", inicio);
        if (fim == std::string::npos)
            fim = text.size();
        const std::string linha = text.substr(inicio, fim - inicio);
        // Only the first "=" separates, so "arquivo=Documento=dfe" gives the name "arquivo" and
        // the value "Documento=dfe".
        if (const auto eq = linha.find('='); eq != std::string::npos)
            out.emplace_back(linha.substr(0, eq), linha.substr(eq + 1));
        // When no separator is left, fim equals the text size, so this step moves past the end and
        // stops the loop.
        inicio = fim + 1;
    }
    return out;
}

std::string EmCData(const std::string& xml) {
    // One line: a line break becomes its character reference, which the
    // XML reader turns back into the same character (the signature holds).
    std::string linha;
    linha.reserve(xml.size() + 64);
    for (char c : xml) {
        // Carriage returns are dropped, so a CR LF pair yields a single reference.
        if (c == '\n')
            linha += "&#10;";
        else if (c != '\r')
            linha += c;
    }
    // The literal produces two backslashes before "linedelimiter", inside the CDATA section and
    // after the XML.
    return "<![CDATA[" + linha + "\\\\linedelimiter]]>";
}

std::vector<std::string> ListaEmails(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    // The added semicolon closes the last item, which would otherwise need its own copy of the
    // code below. For example "a; b ,,c" gives "a", "b" and "c"; blank items are skipped.
    for (char c : text + ";") {
        if (c == ';' || c == ',') {
            while (!item.empty() && item.back() == ' ')
                item.pop_back();
            const auto a = item.find_first_not_of(' ');
            if (a != std::string::npos)
                out.push_back(item.substr(a));
            item.clear();
        } else {
            item += c;
        }
    }
    return out;
}

// Names are compared without case and the first match wins. Absent and empty fields both give
// empty text; use Tem where the difference matters.
std::string Pedido::Campo(const std::string& nome) const {
    const std::string wanted = Minusculas(nome);
    for (const auto& [n, v] : campos)
        if (Minusculas(n) == wanted)
            return v;
    return {};
}

// True even when the field has no value, as in "?getconfig".
bool Pedido::Tem(const std::string& nome) const {
    const std::string wanted = Minusculas(nome);
    return std::any_of(campos.begin(), campos.end(),
                       [&](const NameValue& c) { return Minusculas(c.first) == wanted; });
}

// The server ---------------------------------------------------------------

DocumentServer::Impl::Impl(ServerOptions o) : options(std::move(o)), store(options.storePath) {
    // Each Conta is allocated separately so that its address stays fixed: the cookie map holds raw
    // pointers to it and the kit transport captures a reference. The store is opened from the
    // options member, which therefore has to be initialised before it.
    for (const Account& a : options.accounts) {
        auto conta = std::make_unique<Conta>();
        conta->account = a;
        contas.push_back(std::move(conta));
    }
}

// Until Attach has supplied a peer, a local address without a port stands in.
std::string DocumentServer::Impl::BaseUrl() const {
    return peer ? peer->BaseUrl() : "http://127.0.0.1";
}

// Reads the login from the cookie and returns the matching account, or null. The pointer belongs
// to contas and must not be deleted.
Conta* DocumentServer::Impl::Autenticar(const RecordedRequest& request) {
    const std::string valor = ValorCookie(request.Header("Cookie"));
    if (valor.empty())
        return nullptr;
    const std::string digest = Sha256(valor);
    // A cookie value that matched before is recognised by its digest, so its fields are not
    // decoded or compared again.
    if (const auto it = cookies.find(digest); it != cookies.end())
        return it->second;
    std::string cnpj, grupo, usuario, senha;
    for (const auto& [nome, v] : LinhasCampos(valor)) {
        const std::string n = Minusculas(nome);
        // Decoding comes after the split, so an encoded "&" or "=" inside a password does not
        // break the field in two.
        const std::string decoded = net::PercentDecode(v);
        if (n == "cnpj")
            cnpj = Digitos(decoded);
        else if (n == "grupo")
            grupo = decoded;
        else if (n == "usuario")
            usuario = decoded;
        else if (n == "senha")
            senha = decoded;
    }
    for (auto& conta : contas) {
        const Account& a = conta->account;
        if (a.cnpj == cnpj && a.grupo == grupo && a.usuario == usuario && a.SenhaConfere(senha)) {
            // Just successful logins are remembered; a value that fails is checked anew each time.
            cookies[digest] = conta.get();
            return conta.get();
        }
    }
    return nullptr;
}

// The order of the tests matters: the SOAP service lies outside the common prefix, and the
// registry and the XML store use Basic credentials, so all three must be handled before the cookie
// is demanded.
Reply DocumentServer::Impl::Handle(const RecordedRequest& request) {
    // Held for the whole request, calls to SEFAZ included, so requests run one at a time. The Impl
    // methods called from here rely on it and do not lock themselves.
    std::lock_guard lock(mutex);
    const std::string& path = request.path;
    if (path == DocumentServer::kNotasDestinadas && request.method == "POST")
        return NotasDestinadas(request);
    if (path.rfind(kPrefixo, 0) != 0)
        return Texto("", 404);
    const std::string resto = path.substr(std::string(kPrefixo).size());
    if (Minusculas(resto) == "nfe/conscad") {
        Reply reply = Texto("");
        // The function receives the same reply so that it can set status, headers and content type
        // besides returning the body.
        reply.body = ConsultaCadastro(request, reply);
        return reply;
    }
    // A GET without an Authorization header falls through to the cookie login and the ordinary xml
    // operation.
    if (Minusculas(resto) == "nfe/xml" && request.method == "GET" &&
        !request.Header("Authorization").empty())
        return AcervoXml(request);
    Conta* conta = Autenticar(request);
    if (!conta) {
        const std::string texto = "Usuário, senha, CNPJ ou grupo não conferem com o Manager eDoc.";
        // The DF-e synchronisation is answered by the web API's own layer.
        if (Minusculas(resto) == "nfe/envia" && PedeSincronizacaoDfe(request))
            return Texto("EXCEPTION,EspdAPIWebAuthenticationException," + texto);
        // No account is known at this point, hence no configured delimiter, so "|" is used.
        return Texto(Excecao("|", "EspdManAutenticacaoException", texto));
    }
    const std::string d = conta->account.delimitador;
    std::string tipo, operacao;
    // "nfe/envia" splits at the first slash into type and operation. A path without a slash, such
    // as "printmanager", leaves the type empty.
    if (const auto barra = resto.find('/'); barra == std::string::npos) {
        operacao = Minusculas(resto);
    } else {
        tipo = Minusculas(resto.substr(0, barra));
        operacao = resto.substr(barra + 1);
        // For "arquivos" the rest of the path is a file name, so its case is preserved.
        if (tipo != "arquivos")
            operacao = Minusculas(operacao);
    }
    if (tipo == "arquivos" && request.method == "GET")
        return Arquivo(*conta, operacao);

    // The query fields go in first; since Campo returns the first match, a query field takes
    // precedence over a body field of the same name.
    Pedido p{*conta, tipo, operacao, request, request.query};
    // The body: form fields, or the whole field text encoded once.
    if (!request.body.empty()) {
        // A literal "=" marks an ordinary form. Without one the entire body was encoded as a unit:
        // "a%3D1%26b%3D2" must first become "a=1&b=2" before it can be split.
        if (request.body.find('=') != std::string::npos) {
            // The decoded fields live here: a reference into a temporary would not
            // outlive the loop's header.
            const net::FormFields decodificados =
                request.form.empty() ? net::FormFields::Decode(request.body) : net::FormFields{};
            for (const auto& field : request.form.empty() ? decodificados.Fields() : request.form)
                p.campos.push_back(field);
        } else {
            for (const auto& field : LinhasCampos(net::PercentDecode(request.body, true)))
                p.campos.push_back(field);
        }
    }
    // A scripted reply replaces the operation altogether and is used up by one request, oldest
    // first. It is tried before the scripted exceptions, so those stay pending meanwhile.
    if (auto r = respostas.find(tipo + "/" + operacao);
        r != respostas.end() && !r->second.empty()) {
        std::string corpo = std::move(r->second.front());
        r->second.pop_front();
        return Texto(std::move(corpo));
    }
    try {
        for (auto it = excecoes.begin(); it != excecoes.end(); ++it) {
            if (it->tipo == tipo && it->operacao == operacao) {
                // Copied because the erase below destroys the entry before its texts are used in
                // the throw. With times at 2, the first request leaves 1 and the second removes
                // the entry.
                const ScriptedException e = *it;
                if (--it->times <= 0)
                    excecoes.erase(it);
                // Thrown inside the try block so that it is formatted exactly like an error raised
                // by a real operation.
                throw ServerError(e.classe, e.mensagem);
            }
        }
        return Texto(Despachar(p));
    } catch (const ServerError& e) {
        // ServerError must be caught before std::exception because it carries the class name the
        // client sees; anything else is reported as EspdManException.
        return Texto(Excecao(d, e.Classe(), e.what()));
    } catch (const std::exception& e) {
        return Texto(Excecao(d, "EspdManException", e.what()));
    }
}

// Chooses the operation by type and name, both already in lower case. Every branch returns or
// throws, and a name that no block recognises falls to the exception at the end.
std::string DocumentServer::Impl::Despachar(Pedido& p) {
    const std::string& t = p.tipo;
    const std::string& op = p.operacao;
    if (t.empty() && op == "printmanager")
        return PrintManager(p);
    if (t != "nfe" && t != "nfce" && t != "nfse" && t != "cte" && t != "mdfe")
        throw ServerError("EspdManOperacaoException", "Tipo de documento desconhecido: " + t);
    // With the SAT option on, these four NFC-e operations take another path; the rest, such as
    // status and modo, continue below. The test must therefore stand before the NFC-e block.
    if (options.sat && t == "nfce" &&
        (op == "envia" || op == "consultaoffline" || op == "cancela" || op == "imprime"))
        return Sat(p);
    // Placed ahead of the blocks by type because every document type has a mode, NFS-e included.
    if (op == "modo")
        return Modo(p);
    if (t == "nfse") {
        if (op == "envia")
            return NfseEnvia(p);
        if (op == "consulta")
            return NfseConsulta(p);
        if (op == "resolve")
            return NfseResolve(p);
        if (op == "descarta")
            return NfseDescarta(p);
        if (op == "cancela")
            return NfseCancela(p);
        if (op == "email")
            return NfseEmail(p);
        if (op == "imprime")
            return NfseImprime(p);
        if (op == "exportaxml")
            return NfseExportaXml(p);
        // Answered with its own message rather than the general one, to tell the client what to do
        // instead.
        if (op == "inutiliza")
            throw ServerError("EspdManNFSeException",
                              "A prefeitura não inutiliza numeração de RPS: envie o RPS seguinte.");
    }
    // "nfse/status" is excluded and ends in the exception for operations that are not available.
    if (op == "status" && t != "nfse")
        return Status(p);
    if (t == "mdfe") {
        if (op == "inccond")
            return MdfeIncCond(p);
        if (op == "envia")
            return MdfeEnvia(p);
        // Consulta, Descarta, Xml and Email are the same methods the NF-e block calls; they have
        // to tell the types apart through the Pedido.
        if (op == "consulta")
            return Consulta(p);
        if (op == "descarta")
            return Descarta(p);
        if (op == "resolve")
            return MdfeResolve(p);
        if (op == "cancela")
            return MdfeCancela(p);
        if (op == "encerra")
            return MdfeEncerra(p);
        if (op == "xml")
            return Xml(p);
        if (op == "email")
            return Email(p);
        if (op == "imprime")
            return MdfeImprime(p);
    }
    if (t == "cte") {
        if (op == "envia")
            return CteEnvia(p);
        if (op == "consulta")
            return Consulta(p);
        if (op == "xml")
            return Xml(p);
        if (op == "resolve")
            return CteResolve(p);
        // Unlike the MDF-e block, CT-e has its own method for discarding; consultation, XML and
        // e-mail are the shared ones.
        if (op == "descarta")
            return CteDescarta(p);
        if (op == "cancela")
            return CteCancela(p);
        if (op == "inutiliza")
            return CteInutiliza(p);
        if (op == "imprime")
            return CteImprime(p);
        if (op == "email")
            return Email(p);
    }
    if (t == "nfe" || t == "nfce") {
        if (op == "envia")
            return Envia(p);
        if (op == "consulta")
            return Consulta(p);
        if (op == "xml")
            return Xml(p);
        if (op == "resolve")
            return Resolve(p);
        if (op == "descarta")
            return Descarta(p);
        if (op == "cancela")
            return Cancela(p);
        if (op == "inutiliza")
            return Inutiliza(p);
        if (op == "email")
            return Email(p);
        if (op == "imprime")
            return Imprime(p);
    }
    // Also reached for a known type with an unknown operation, so a misspelled name produces an
    // error and not an empty reply.
    throw ServerError("EspdManOperacaoException",
                      "A operação " + t + "/" + op + " não está disponível neste Manager eDoc.");
}

// Kit components ------------------------------------------------------------

namespace {

// Prepares a new kit component for one account. It works for the three kit classes because they
// share the property names used here; the layout is the schema subfolder, or empty for none.
template <typename Component>
void Configurar(Component& k, Conta& c, const ServerOptions& options, const std::string& layout) {
    const Account& a = c.account;
    // Loaded first so that the account's own CNPJ, state, environment and certificate, set below,
    // override what the configuration says.
    if (!a.kit.empty())
        k.LoadConfig(a.kit);
    k.AtualizarArquivoServidores = false;
    k.CNPJ = a.cnpj;
    k.UF = a.uf;
    k.Ambiente = a.ambiente;
    k.CaminhoCertificado = a.certificado;
    k.SetSenhaCertificado(a.senhaCertificado);
    // A schema folder from the kit configuration is kept; the server's folder fills in when there
    // is none and the caller named a layout.
    if (k.DiretorioEsquemas.empty() && !options.schemasFolder.empty() && !layout.empty())
        k.DiretorioEsquemas = options.schemasFolder + "/" + layout;
    // The server keeps the XML in its store, not in the kit's folders.
    k.DiretorioXmlDestinatario.clear();
    // Taken by value for the lambda, which outlives this call. The Conta and the component are
    // captured by address instead, so both must stay where they are; the Conta owns the component
    // and is itself never moved.
    const auto sefaz = options.sefaz;
    Component* component = &k;
    k.SetTransport([&c, sefaz, component](const fiscalkit::ServiceRequest& request) {
        // Recorded before sending, so the request body is available even when the call fails.
        c.ultimoEnvio = request.body;
        // A configured sefaz function replaces the network call and receives the account with each
        // request.
        if (sefaz)
            return sefaz(c.account, request);
        // The settings are read through the pointer at each call, so a change made to the
        // component later takes effect on the next request.
        return fiscalkit::CallSefaz(
            {component->ArquivoServidores, component->CertificadosConfiaveis,
             component->CaminhoCertificado, c.account.senhaCertificado, component->TempoLimite,
             component->ArquivoConfiguracao()},
            request);
    });
}

}  // namespace

// Created on first use and reused afterwards. It is stored once Configurar has finished, so if
// that raises, c.nfe stays empty and the next request tries again.
fiscalkit::TspdNFe& DocumentServer::Impl::Nfe(Conta& c) {
    if (!c.nfe) {
        auto k = std::make_unique<fiscalkit::TspdNFe>();
        Configurar(*k, c, options, "nfe_v4_0");
        c.nfe = std::move(k);
    }
    return *c.nfe;
}

fiscalkit::TspdCTe& DocumentServer::Impl::Cte(Conta& c) {
    if (!c.cte) {
        auto k = std::make_unique<fiscalkit::TspdCTe>();
        // No layout is passed, so the schema folder remains whatever the kit configuration set,
        // possibly empty.
        Configurar(*k, c, options, "");
        c.cte = std::move(k);
    }
    return *c.cte;
}

// Follows the same pattern as Nfe: one component per account, kept only after it was configured.
fiscalkit::TspdMDFe& DocumentServer::Impl::Mdfe(Conta& c) {
    if (!c.mdfe) {
        auto k = std::make_unique<fiscalkit::TspdMDFe>();
        Configurar(*k, c, options, "");
        c.mdfe = std::move(k);
    }
    return *c.mdfe;
}

std::string DocumentServer::Impl::VencimentoCertificado(Conta& c) {
    return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", Nfe(c).VencimentoCertificado());
}

// Raises when the expiry lies before the present moment, which stops the operation before SEFAZ is
// contacted. The expiry comes from the NF-e component, whatever the document type.
void DocumentServer::Impl::ExigirCertificadoValido(Conta& c) {
    const rtl::TDateTime vencimento = Nfe(c).VencimentoCertificado();
    if (vencimento < rtl::Now())
        throw ServerError(
            "EspdManCertificadoException",
            "CERTIFICADO VENCIDO EM " + rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", vencimento));
}

// Status, mode, certificate ------------------------------------------------

std::string DocumentServer::Impl::Status(Pedido& p) {
    Conta& c = p.conta;
    // Checked on every call, so an expired certificate is reported even while a cached status is
    // still fresh.
    ExigirCertificadoValido(c);
    // NFC-e shares the component and the cached answer of NF-e. Mode and document counts further
    // down still use the type as requested.
    const std::string tipo = p.tipo == "nfce" ? "nfe" : p.tipo;
    auto& cache = c.status[tipo];
    const auto agora = std::chrono::steady_clock::now();
    // An empty normal text marks an entry that was never filled. A failed query stores a 999 text,
    // so failures are cached for the same time as good answers.
    if (cache.normal.empty() || agora - cache.quando > options.statusCache) {
        // Asks for the status twice, first in the component's current mode and then in the
        // contingency mode. It is generic because each kit class has its own mode type.
        auto consultar = [&](auto& componente, auto contingencia) {
            const auto normal = componente.ModoOperacao;
            std::string resposta;
            try {
                resposta = componente.StatusDoServico();
                cache.normal =
                    SituacaoServico(Entre(resposta, "cStat"), Entre(resposta, "xMotivo"));
            } catch (const std::exception& e) {
                // Caught separately for each query, so that a silent normal service does not
                // prevent the contingency one from being asked.
                cache.normal = SituacaoServico("999", std::string("Sem resposta: ") + e.what());
            }
            componente.ModoOperacao = contingencia;
            try {
                resposta = componente.StatusDoServico();
                cache.scan = SituacaoServico(Entre(resposta, "cStat"), Entre(resposta, "xMotivo"));
            } catch (const std::exception& e) {
                cache.scan = SituacaoServico("999", std::string("Sem resposta: ") + e.what());
            }
            // The component is shared with later requests; without restoring the mode they would
            // be sent to the contingency service.
            componente.ModoOperacao = normal;
        };
        if (tipo == "cte")
            consultar(Cte(c), fiscalkit::TModoOperacaoCTe::moSVCRS);
        else if (tipo == "mdfe")
            consultar(Mdfe(c), fiscalkit::TModoOperacaoMDFe::moContingencia);
        else
            consultar(Nfe(c), UsaSvcAn(c.account.uf) ? fiscalkit::TModoOperacaoNFe::moSVCAN
                                                     : fiscalkit::TModoOperacaoNFe::moSVCRS);
        // The time was taken before the queries, so the seconds spent waiting for SEFAZ count
        // towards the age of the entry.
        cache.quando = agora;
    }
    const auto modo = store.LerModo(c.account.cnpj, c.account.grupo, p.tipo);
    const auto contagem = store.Contagem(c.account.cnpj, c.account.grupo, p.tipo);
    // The total is the sum of the counts by situation listed after it, for this account's CNPJ,
    // group and type.
    long long total = 0;
    for (const auto& item : contagem)
        total += item.second;
    // Clients read this as INI-like text: a section in brackets, then one name=value line each,
    // ended by CR LF.
    std::string texto = "[Status]\r\n";
    texto +=
        "AMBIENTE=" + std::string(c.account.ambiente == 1 ? "1 - Produção" : "2 - Homologação") +
        "\r\n";
    texto += "MODOATUAL=" + modo.modo + "\r\n";
    texto += "SCAN=" + cache.scan + "\r\n";
    texto += "NORMAL=" + cache.normal + "\r\n";
    texto += "[Estatística]\r\n";
    texto += "Documentos=" + std::to_string(total) + "\r\n";
    for (const auto& [situacao, n] : contagem)
        texto += situacao + "=" + std::to_string(n) + "\r\n";
    return texto;
}

std::string DocumentServer::Impl::Modo(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    // Handled ahead of the mode settings because it concerns the account's certificate and needs
    // nothing from the store.
    if (p.Tem("GETVENCIMENTOCERTIFICADO")) {
        // CNPJ and group are optional here, but when sent they must equal those of the session
        // exactly.
        if ((p.Tem("CNPJ") && p.Campo("CNPJ") != a.cnpj) ||
            (p.Tem("Grupo") && p.Campo("Grupo") != a.grupo))
            throw ServerError("EspdManAutenticacaoException",
                              "CNPJ ou grupo diferentes dos da sessão.");
        return VencimentoCertificado(c);
    }
    // The stored record is read once and changed in place, so writing back one setting preserves
    // the others.
    auto modo = store.LerModo(a.cnpj, a.grupo, p.tipo);
    const std::string configuracao =
        "NumeroAutomatico=" + std::string(modo.numeroAutomatico ? "1" : "0") +
        "\r\nModoOperacao=" + modo.modo + "\r\nAmbiente=" + std::to_string(a.ambiente) +
        "\r\nImprimirUnidadeTributada=" + modo.unidadeTributada + "\r\n";
    // "?getconfig" without a value: the one line of the mode and the
    // environment that the kit console reads (cte/modo?getconfig).
    for (const auto& [nome, valor] : p.campos)
        if (nome == "getconfig" && valor.empty())
            return "MODOOPERACAO=" + modo.modo + p.d() + "AMBIENTE=" + std::to_string(a.ambiente) +
                   "\r\n";
    // GetConfig, or the bare address (which tells the server is there).
    if (p.Tem("GetConfig") || p.campos.empty())
        return configuracao;
    // Tested before Modo, so a request that carries both changes this setting and leaves the mode
    // alone.
    if (p.Tem("ImprimirUnidadeTributada")) {
        modo.unidadeTributada = p.Campo("ImprimirUnidadeTributada");
        store.GravarModo(a.cnpj, a.grupo, p.tipo, modo);
        return "OK" + p.d() + "Impressão da unidade tributada: " + modo.unidadeTributada;
    }
    if (p.Tem("Modo")) {
        const std::string novo = ModoCanonico(p.Campo("Modo"));
        // Normal suits every type. NF-e takes any known mode but OFFLINE; NFC-e adds EPEC, FSDA
        // and OFFLINE; CT-e adds FSDA, SVCRS and SVCSP; MDF-e adds FSDA, SVCRS and CONTINGENCIA.
        // So "10" is accepted for nfce and refused for nfe, and NFS-e has Normal alone.
        const bool permitido =
            !novo.empty() &&
            ((p.tipo == "nfe" && novo != "OFFLINE") || novo == "Normal" ||
             (p.tipo == "nfce" && (novo == "EPEC" || novo == "FSDA" || novo == "OFFLINE")) ||
             ((p.tipo == "cte" || p.tipo == "mdfe") && (novo == "FSDA" || novo == "SVCRS")) ||
             (p.tipo == "cte" && novo == "SVCSP") || (p.tipo == "mdfe" && novo == "CONTINGENCIA"));
        if (!permitido)
            throw ServerError("EspdManModoException",
                              "Modo de operação inválido para " + p.tipo + ": " + p.Campo("Modo"));
        modo.modo = novo;
        store.GravarModo(a.cnpj, a.grupo, p.tipo, modo);
        return "OK" + p.d() + "Modo de operação alterado para " + novo;
    }
    throw ServerError("EspdManModoException",
                      "Informe Modo, GetConfig, ImprimirUnidadeTributada ou "
                      "GETVENCIMENTOCERTIFICADO.");
}

// The account of a request that authenticates with Basic credentials and
// the headers cnpj and grupo (the taxpayer registry, the XML store); a
// client that sends the session cookie instead is accepted too.
Conta* DocumentServer::Impl::AutenticarBasico(const RecordedRequest& request) {
    const std::string authorization = request.Header("Authorization");
    std::string usuario, senha;
    if (authorization.rfind("Basic ", 0) == 0) {
        if (const auto decoded = rtl::DecodeBase64(authorization.substr(6))) {
            // The first colon separates the two parts, so the password may itself contain colons.
            const auto colon = decoded->find(':');
            if (colon != std::string::npos) {
                usuario = decoded->substr(0, colon);
                senha = decoded->substr(colon + 1);
            }
        }
    }
    // The CNPJ may come as stored ("11.222.333/0001-81"): its digits count.
    const std::string cnpj = Digitos(request.Header("cnpj"));
    const std::string grupo = request.Header("grupo");
    // User, password, CNPJ and group must all match one account, since the same user may appear
    // under several groups.
    for (auto& c : contas) {
        const Account& a = c->account;
        if (a.cnpj == cnpj && a.grupo == grupo && a.usuario == usuario && a.SenhaConfere(senha))
            return c.get();
    }
    // The cookie is tried just when no Authorization header was sent; rejected Basic credentials
    // are not given a second chance through it.
    return authorization.empty() ? Autenticar(request) : nullptr;
}

namespace {

// The WWW-Authenticate header accompanies the 401 so that HTTP clients know to send Basic
// credentials.
Reply NaoAutorizado() {
    Reply reply;
    reply.status = 401;
    reply.headers.push_back({"WWW-Authenticate", "Basic realm=\"ManagerAPIWeb\""});
    return reply;
}

}  // namespace

// The XML store: GET nfe/xml?ChaveNota=K&encode=true&grupo=G&cnpj=C with
// Basic authentication answers the NF-e of that key addressed to the
// account, as its DF-e synchronisation kept it.
Reply DocumentServer::Impl::AcervoXml(const RecordedRequest& request) {
    Conta* conta = AutenticarBasico(request);
    if (!conta)
        return NaoAutorizado();
    const Account& a = conta->account;
    const std::string d = a.delimitador;
    // The query repeats CNPJ and group, and they must name the account that logged in; the CNPJ
    // may be formatted, as its digits are compared.
    if (Digitos(request.Query("cnpj")) != a.cnpj || request.Query("grupo") != a.grupo)
        return Texto(
            Excecao(d, "EspdManAutenticacaoException", "CNPJ ou grupo diferentes dos da sessão."));
    // Handle's scripted replies are not reached on this path, so the "nfe/xml" queue is consulted
    // here, after authentication.
    if (auto r = respostas.find("nfe/xml"); r != respostas.end() && !r->second.empty()) {
        std::string corpo = std::move(r->second.front());
        r->second.pop_front();
        return Texto(std::move(corpo));
    }
    const std::string chave = request.Query("ChaveNota");
    // An access key has exactly 44 digits; a malformed one is answered before the store or SEFAZ
    // is involved.
    if (!SoDigitos(chave) || chave.size() != 44)
        return Texto(Excecao(d, "EspdManNFeException", "Chave de acesso inválida: " + chave));
    auto destinadas = store.Destinadas(a.cnpj, chave, {}, {}, 1);
    // A record can exist without XML when only the cancellation has arrived, so that case also
    // leads to a synchronisation.
    if (destinadas.empty() || destinadas.front().xml.empty()) {
        // A key the store has not seen yet: the company's distribution is
        // read first, as a synchronisation would.
        try {
            Pedido sincronizacao{*conta, "nfe", "envia", request, {}};
            // The returned text and any exception are ignored on purpose of the lookup that
            // follows: if the note is still absent, the client simply gets the not-found answer.
            SincronizaDfe(sincronizacao);
        } catch (const std::exception&) {
        }
        destinadas = store.Destinadas(a.cnpj, chave, {}, {}, 1);
    }
    if (destinadas.empty() || destinadas.front().xml.empty())
        return Texto(Excecao(d, "EspdManNFeHandleNotFoundException", "Nota Fiscal não encontrada"));
    // Texto labels the reply as plain text, so the content type is corrected for the XML. Error
    // replies above keep the plain label.
    Reply reply = Texto(destinadas.front().xml);
    reply.contentType = "text/xml; charset=utf-8";
    return reply;
}

// The taxpayer registry: Basic authentication and the headers encode, cnpj
// and grupo instead of the cookie.
std::string DocumentServer::Impl::ConsultaCadastro(const RecordedRequest& request, Reply& reply) {
    // Returns the body and sets the remaining parts of the reply through the reference that Handle
    // passed.
    Conta* conta = AutenticarBasico(request);
    if (!conta) {
        reply.status = 401;
        reply.headers = NaoAutorizado().headers;
        return {};
    }
    const std::string cnpj = conta->account.cnpj;
    const std::string grupo = conta->account.grupo;
    const std::string d = conta->account.delimitador;
    // The document queried, as digits or as stored ("60.701.190/0001-04").
    std::string consultado = request.Query("CNPJConsCad");
    // Punctuation is removed only when nothing but digits, dots, slashes and hyphens is present.
    // Other text is left intact, fails the digit test below and is quoted as it was received.
    if (consultado.find_first_not_of("0123456789./-") == std::string::npos)
        consultado = Digitos(consultado);
    const std::string uf = Maiusculas(request.Query("UF"));
    if (Digitos(request.Query("cnpj")) != cnpj || request.Query("grupo") != grupo)
        return Excecao(d, "EspdManAutenticacaoException",
                       "CNPJ ou grupo diferentes dos da sessão.");
    // 14 digits mean a CNPJ and 11 a CPF; the same length later selects the kind of document for
    // the query.
    if (!SoDigitos(consultado) || (consultado.size() != 14 && consultado.size() != 11))
        return Excecao(d, "EspdManNFeException", "CNPJConsCad inválido: " + consultado);
    // The state must have two letters and a code known to the kit, so a wrong one is refused
    // without contacting SEFAZ.
    if (uf.size() != 2 || fiscalkit::CodigoUF(uf).empty())
        return Excecao(d, "EspdManNFeException", "UF inválida: " + uf);
    try {
        // Set before the query because a successful result is returned directly; the handler below
        // puts the plain type back for an error text.
        reply.contentType = "text/xml; charset=utf-8";
        return Nfe(*conta).ConsultarCadastro(consultado, consultado.size() == 11 ? "CPF" : "CNPJ",
                                             uf);
    } catch (const std::exception& e) {
        reply.contentType = "text/plain; charset=utf-8";
        return Excecao(d, "EspdManNFeException", e.what());
    }
}

std::string DocumentServer::Impl::PrintManager(Pedido& p) {
    const Account& a = p.conta.account;
    const std::string chave = p.Campo("chave");
    if (!SoDigitos(chave) || chave.size() != 44)
        throw ServerError("EspdManPrintManagerException", "Chave inválida: " + chave);
    // Each of the two is compared only if the client sent it, as in Modo.
    if ((p.Tem("cnpj") && p.Campo("cnpj") != a.cnpj) ||
        (p.Tem("grupo") && p.Campo("grupo") != a.grupo))
        throw ServerError("EspdManAutenticacaoException",
                          "CNPJ ou grupo diferentes dos da sessão.");
    // The request is recorded as an event of the key, under the document type that the field Visao
    // names, in lower case.
    store.GravarEvento(a.cnpj, a.grupo, Minusculas(p.Campo("Visao")), "printmanager", chave, "");
    return "OK" + p.d() + "Impressão de " + chave + " enviada ao gerenciador de impressão.";
}

// Public interface ----------------------------------------------------------

DocumentServer::DocumentServer(ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
DocumentServer::~DocumentServer() = default;

// The handler captures this object, so the server must outlive the peer's use of it.
void DocumentServer::Attach(HttpPeer& peer) {
    {
        // The lock covers the pointer alone and is released before the handler is registered,
        // since Handle takes the same mutex.
        std::lock_guard lock(impl_->mutex);
        impl_->peer = &peer;
    }
    peer.OnAnyOther([this](const RecordedRequest& request) { return Handle(request); });
}

Reply DocumentServer::Handle(const RecordedRequest& request) {
    return impl_->Handle(request);
}

// Type and operation must be given in lower case, as Handle compares them with lower-cased names.
// The count is lowered before it is tested, so a value of 0 still raises once.
void DocumentServer::ScriptException(const std::string& tipo, const std::string& operacao,
                                     const std::string& classe, const std::string& mensagem,
                                     int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->excecoes.push_back({tipo, operacao, classe, mensagem, times});
}

void DocumentServer::ScriptOutcome(const std::string& chave, ScriptedOutcome outcome) {
    std::lock_guard lock(impl_->mutex);
    // A second outcome for the same key replaces the first.
    impl_->desfechos[chave] = std::move(outcome);
}

void DocumentServer::ScriptNumeroAutomatico(const std::string& cnpj, const std::string& tipo,
                                            bool ligado) {
    std::lock_guard lock(impl_->mutex);
    // The setting applies to every group registered under the CNPJ. Each record is read before it
    // is written so that its mode and unit setting survive.
    for (auto& c : impl_->contas) {
        if (c->account.cnpj != cnpj)
            continue;
        auto modo = impl_->store.LerModo(cnpj, c->account.grupo, tipo);
        modo.numeroAutomatico = ligado;
        impl_->store.GravarModo(cnpj, c->account.grupo, tipo, modo);
    }
}

// Replies for the same operation queue up and are served in the order they were added. The key is
// lower-case, "nfe/envia"; for an address without a type it begins with the slash,
// "/printmanager".
void DocumentServer::ScriptReply(const std::string& tipo, const std::string& operacao,
                                 std::string corpo) {
    std::lock_guard lock(impl_->mutex);
    impl_->respostas[tipo + "/" + operacao].push_back(std::move(corpo));
}

void DocumentServer::ScriptStandBy(bool ligado) {
    std::lock_guard lock(impl_->mutex);
    impl_->standBy = ligado;
}

}  // namespace velta::peers::docserver
