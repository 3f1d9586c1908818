#pragma once

// The service invoices at the document server, as both electronic-document
// consoles ask for them: the consults by handle, integration code and RPS,
// the handle look-up, the discard, the resolve after the city's key and the
// reading of a consult's line; then the situation a result gives the
// invoice. The city and CNPJ are the company's.

#include <functional>
#include <string>

class TManagerEdoc;
struct TRetornoManager;

std::string ConsultarNFSePorHandle(TManagerEdoc& servidor, const std::string& handle);
std::string ConsultarNFSePorIntegracao(TManagerEdoc& servidor, double id);
// Every value is checked to be digits only before it enters the filter.
std::string ConsultarNFSePorRps(TManagerEdoc& servidor, const std::string& cnpj,
                                const std::string& rps, const std::string& serie);
// The consult of the RPS named in an "already exists" reply line
// ("rps(" number ")" and "série(" series ")").
std::string ConsultarNFSeExistente(TManagerEdoc& servidor, const std::string& cnpj,
                                   const std::string& linha);
// The reply line announces an RPS the server already has.
bool NFSeJaExiste(const std::string& linha);
// False when the consult answers "nenhum" (any case).
bool NFSeLocalizada(const std::string& retorno);
// The server's handle of the invoice; none raises "NFSe não encontrada no
// Manager e-Doc! CNPJ " + CNPJ + "Código Integração: " + id.
std::string BuscarHandleNFSe(TManagerEdoc& servidor, const std::string& cnpj, double id);
// Discards the invoice at the server; any error raises "Problemas ao
// descartar NFse do Manager e-Doc!" followed by its text.
void DescartarNFSe(TManagerEdoc& servidor, const std::string& cnpj, const std::string& cidade,
                   double id);
// Resolve after the city's key was typed; answers the consult by handle.
std::string ResolverNFSeServidor(TManagerEdoc& servidor, const std::string& cidade,
                                 const std::string& handle);
// The result of a consult's first line: the invoice id from the
// integration code, the situation letter from the server's word.
TRetornoManager LerRetornoNFSe(TManagerEdoc& servidor, const std::string& retorno);

// The invoice's situation from a result ("A", "G", "C", "P"; "D" discards
// at the server first). `cancelar` stores a cancellation the server
// confirmed; `descartar` discards at the server. The result applies only to
// the invoice asked (`pedida`), and an authorisation only with its protocol
// (digits) and date: otherwise nothing changes and the error names the
// server's `linha`.
void AplicarSituacaoNFSe(const TRetornoManager& retorno, double pedida, const std::string& linha,
                         const std::function<void()>& cancelar,
                         const std::function<void(double)>& descartar);
