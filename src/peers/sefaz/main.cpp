// velta-sefaz-sim: the tax authority's NF-e web services for the demo and
// for manual checks, on 127.0.0.1 over HTTPS with client certificates.
//
//   velta-sefaz-sim --certificate PEM --key PEM --client-ca PEM
//                   [--port N] [--ready-file FILE] [--servers-file FILE]
//                   [--registry FILE] [--ambiente 1|2] [--deny CNPJ[,CNPJ...]]
//                   [--authorised FILE] [--distribute FILE] [--schemas DIR]
//
// --schemas names the folder of the published layouts (one folder per
// layout: nfe_v4_0, cte_v4_0, ...); by default the installation's data
// folder beside the program (share/velta/fiscal/schemas);
// --servers-file writes the kit's servers file for the address it listens
// on; --registry reads taxpayers, one a line: CNPJ;UF;IE;NAME;cSit;CITY;
// --deny answers 110 (denied use) to every NF-e of those recipients;
// --authorised reads CT-e and MDF-e already authorised, one a line:
// KEY;PROTOCOL (the demo database's, so that their events can follow);
// --distribute issues at start NF-e of other companies to a recipient, one a
// line: ISSUER_CNPJ;ISSUER_NAME;PKCS12;PASSWORD_FILE;RECIPIENT;NUMBER;DHEMI;A|C[;N]
// (signed with the issuer's certificate; C: cancelled afterwards; N: the
// bill's instalments, 30 days apart), so that they are in the recipient's
// DF-e distribution.

#include <fstream>
#include <memory>
#include <sstream>

#include "peers/common/PeerMain.h"
#include "peers/sefaz/NotasDeTerceiros.h"
#include "peers/sefaz/SefazPeer.h"
#include "platform/fiscalkit/SchemaFolders.h"
#include "platform/os/IniFile.h"

using namespace velta;

int main(int argc, char** argv) {
    return peers::RunPeer(
        "velta-sefaz-sim",
        "velta-sefaz-sim --certificate PEM --key PEM --client-ca PEM [--port N] "
        "[--ready-file FILE] [--servers-file FILE] [--registry FILE] [--ambiente 1|2] "
        "[--deny CNPJ[,CNPJ...]] [--authorised FILE] [--distribute FILE] [--schemas DIR]",
        argc, argv, [](const peers::PeerArguments& args) {
            const peers::PeerOptions options = peers::TlsOptions(args);
            if (options.certificateFile.empty() || options.clientCaFile.empty())
                throw peers::UsageError("--certificate, --key and --client-ca are needed");
            peers::SefazOptions sefaz;
            sefaz.schemasFolder = args.Get("schemas", std::string());
            if (sefaz.schemasFolder.empty())
                sefaz.schemasFolder = fiscalkit::SchemasRoot();
            sefaz.tpAmb = args.GetInt("ambiente", 2);
            auto simulator = std::make_shared<peers::SefazSimulator>(sefaz);
            if (args.Has("registry")) {
                std::ifstream in(args.Get("registry"));
                std::string line;
                while (std::getline(in, line)) {
                    std::vector<std::string> f;
                    std::stringstream parts(line);
                    std::string part;
                    while (std::getline(parts, part, ';'))
                        f.push_back(part);
                    if (f.size() >= 6)
                        simulator->AddContribuinte({f[0], f[1], f[2], f[3], f[4], f[5]});
                }
            }
            if (args.Has("authorised")) {
                std::ifstream in(args.Get("authorised"));
                std::string line;
                while (std::getline(in, line)) {
                    const auto sep = line.find(';');
                    if (sep == 44 && line.size() > 45)
                        simulator->ScriptSyncAuthorised(line.substr(0, 44), line.substr(45));
                }
            }
            if (args.Has("deny")) {
                std::stringstream lista(args.Get("deny"));
                std::string documento;
                while (std::getline(lista, documento, ','))
                    if (!documento.empty())
                        simulator->ScriptRecipientCode(documento, "110",
                                                       "Uso Denegado: Irregularidade fiscal do "
                                                       "destinatario");
            }
            if (args.Has("distribute")) {
                std::ifstream in(args.Get("distribute"));
                std::string line;
                while (std::getline(in, line)) {
                    std::vector<std::string> f;
                    std::stringstream parts(line);
                    std::string part;
                    while (std::getline(parts, part, ';'))
                        f.push_back(part);
                    if (f.size() < 8)
                        continue;
                    std::ifstream senha(f[3]);
                    peers::NotaDeTerceiro n;
                    n.emitenteCnpj = f[0];
                    n.emitenteNome = f[1];
                    n.certificado = f[2];
                    std::getline(senha, n.senhaCertificado);
                    n.destinatarioCnpj = f[4];
                    n.numero = std::stoi(f[5]);
                    n.dhEmi = f[6];
                    n.cancelada = f[7] == "C";
                    // Optional: the bill's instalments, 30 days apart.
                    if (f.size() > 8 && !f[8].empty())
                        n.parcelas = std::stoi(f[8]);
                    peers::EmiteNotaDeTerceiro(*simulator, sefaz.schemasFolder, n);
                }
            }
            auto peer = std::make_shared<peers::SefazPeer>(*simulator, options);
            peer->Start(args.GetInt("port", 0));
            if (args.Has("servers-file"))
                os::WriteFileAtomically(
                    args.Get("servers-file"),
                    peers::ServersFile(peer->BaseUrl(),
                                       {"SP", "MG", "RS", "PR", "SVC-AN", "SVC-RS", "AN"}),
                    0644);
            return peers::StartedPeer{peers::Address(peer->Http()),
                                      [peer, simulator] { peer->Stop(); }};
        });
}
