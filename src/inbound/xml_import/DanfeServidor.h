#pragma once

// The printable DANFE of an NF-e from the fiscal document server: the
// server answers "imprime" with the address of the PDF; the file is fetched
// only from that same server (http or https), into a private temporary
// folder under a name made of the checked access key, and opened only when
// it is a PDF. Credentials never reach a message.

#include <string>
#include <utility>
#include <vector>

namespace velta::inbound {

// scheme://host[:port] of an address, in lower case; "" when it has none.
std::string OrigemUrl(const std::string& url);

// `base` is the server's "http(s)://host[:port]"; raises with the reason.
void AbreDanfeServidor(const std::string& base, const std::string& usuario,
                       const std::string& senha,
                       const std::vector<std::pair<std::string, std::string>>& cabecalhos,
                       const std::string& chave);

}  // namespace velta::inbound
