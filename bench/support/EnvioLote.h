// "Envia" of the kit console against the SEFAZ simulator over HTTPS on
// 127.0.0.1, with the company's certificate made as the tests make theirs:
// the invoices of DadosLoteNFe written to the database given, the console
// open on them, and the floor of a send: the kit converting and signing the
// same TX2 texts plus the two SOAP round trips (send, receipt) made with raw
// curl on one handle; on the file engine also the invoices' reads and
// writes a send cannot do without, raw (see PisoMs).
#pragma once

#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <map>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ComandosCapturados.h"
#include "Cronometro.h"
#include "EsquemaCompilado.h"
#include "FaturamentoBruto.h"
#include "LoteNFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/KeyLists.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Soap.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/fiscal/TestPki.h"

namespace velta::bench {

class EnvioLote {
public:
    // `notas` invoices in typing written to `d`, all of them selected.
    EnvioLote(velta::db::Database& d, int notas) : base_(d) {
        pki_.ServerPem(dir_ / "server.pem", dir_ / "server.key");
        std::filesystem::create_directories(dir_ / "xml");
        std::filesystem::create_directories(dir_ / "piso");
        velta::testing::WriteFileText(
            dir_ / "nfeConfig.ini",
            "[NFe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
                pki_.CaPem() + "\nDiretorioXmlDestinatario=" + (dir_ / "xml") +
                "\nDiretorioEsquemas=" + EsquemasFiscais() +
                "/nfe_v4_0\nTempoLimite=10\nIntervaloConsulta=1000\nNumeroTentativas=2\n");
        setenv("VELTA_KIT_DIR", dir_.Path().c_str(), 1);
        DadosLoteNFe(d, pfx_, notas);
        velta::ui::App().SetBackend(&backend_);
        NovoSefaz();
        console_ = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
        if (console_ == nullptr)
            throw std::runtime_error("the kit console did not open");
        console_->Q_NFeSelecionada.Open();
    }
    ~EnvioLote() {
        velta::ui::Free(console_);
        velta::ui::App().ProcessMessages();
        if (peer_)
            peer_->Stop();
        velta::ui::App().SetBackend(nullptr);
    }
    EnvioLote(const EnvioLote&) = delete;
    EnvioLote& operator=(const EnvioLote&) = delete;

    TF_eDoc_Nativo& Console() { return *console_; }

    // A fresh simulator (every key new to it) and the kit pointing at it.
    void NovoSefaz() {
        if (peer_)
            peer_->Stop();
        peer_.reset();
        sim_ = std::make_unique<velta::peers::SefazSimulator>(
            velta::peers::SefazOptions{EsquemasFiscais(), 2});
        peer_ = std::make_unique<velta::peers::SefazPeer>(
            *sim_,
            velta::peers::PeerOptions{dir_ / "server.pem", dir_ / "server.key", pki_.CaPem()});
        peer_->Start();
        velta::testing::WriteFileText(
            dir_ / "servidores.ini",
            velta::peers::ServersFile(peer_->BaseUrl(), {"SP", "SVC-AN", "AN"}));
        if (console_)
            configurarComponenteNFe(*console_->spdNFe);
    }

    // Every invoice back in typing, the destination folder empty, a fresh
    // simulator.
    void Reinicia() {
        base_.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_RECIBO = NULL, "
            "ARQUIVO_NFE = NULL, NUMERO_PROTOCOLO = NULL");
        Esvazia(dir_ / "xml");
        NovoSefaz();
        console_->Q_NFeSelecionada.Close();
        console_->Q_NFeSelecionada.Open();
        console_->RichProgresso.Clear();
    }

    // The console's selection: invoices `primeira` .. `primeira + quantas - 1`.
    void Seleciona(int primeira, int quantas) {
        LimpaClausulaIn(1);
        for (int i = primeira; i < primeira + quantas; ++i)
            InsereClausulaIn(1, i);
        console_->Q_NFeSelecionada.Close();
        console_->Q_NFeSelecionada.Open();
        console_->RichProgresso.Clear();
    }

    // The TX2 texts of the selected invoices, as the last send stored them.
    std::string Tx2DaSelecao() {
        std::string lote;
        PercorreSelecao("N.ARQUIVO_TX2", [&](velta::db::Query& q) {
            lote += q.FieldByName("ARQUIVO_TX2").AsString();
        });
        return lote;
    }

    // "Envia" on the selection.
    double EnvioMs() {
        return Cronometra([&] { console_->enviarNFe(console_->Q_NFeSelecionada); });
    }

    // The invoices of the selection the last send left authorised.
    int Autorizadas() {
        int autorizadas = 0;
        for (const auto& l : console_->RichProgresso.RichLines())
            autorizadas += l.Text.find("Autorizado o uso") != std::string::npos;
        return autorizadas;
    }

    // The floor of a send, in two parts. `rede`: the conversion and
    // signature of `lote` (the selection's TX2 texts) by the kit, then the
    // send and the receipt query as raw SOAP posts on one curl handle.
    // `ms`: that, plus on the file engine (none on the server) what a send
    // cannot do without in the database and on the disk, raw: the selection
    // set to processing in one transaction; the reads one send of a batch
    // made (CapturaLeituras), each distinct statement stepped once in one
    // read transaction; the log synced before the batch leaves; the receipt
    // checked against its schema; the receipt number, protocol, date and
    // XML of each authorised invoice, and its outbound note, written in one
    // transaction; the distribution file of each written to new names.
    struct Piso {
        double ms = 0;
        double rede = 0;
    };
    Piso PisoMs(const std::string& lote) {
        sqlite3* h = base_.Handle();
        std::map<std::string, int> idDaChave;
        std::vector<int> ids;
        if (h) {
            Esvazia(dir_ / "piso");
            PercorreSelecao("N.ID_NOTA_FISCAL, N.CHAVE_ACESSO", [&](velta::db::Query& q) {
                ids.push_back(q.FieldByName("ID_NOTA_FISCAL").AsInteger());
                idDaChave[q.FieldByName("CHAVE_ACESSO").AsString()] = ids.back();
            });
            if (!esquemaRecibo_)
                esquemaRecibo_ = std::make_unique<EsquemaCompilado>(
                    CompilaEsquema(EsquemasFiscais() + "/nfe_v4_0/retConsReciNFe_v4.00.xsd"));
            if (!*esquemaRecibo_)
                throw std::runtime_error("the receipt's schema does not compile");
        }
        CURL* curl = curl_easy_init();
        curl_slist* headers =
            curl_slist_append(nullptr, "Content-Type: application/soap+xml; charset=utf-8");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CAINFO, pki_.CaPem().c_str());
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(curl, CURLOPT_SSLCERT, pfx_.c_str());
        curl_easy_setopt(curl, CURLOPT_KEYPASSWD, "bench");
        std::string resposta;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, GuardaResposta);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &resposta);
        auto post = [&](const std::string& servico, const std::string& corpo) {
            const std::string url = peer_->BaseUrl() + "/SP/" + servico;
            const std::string envelope = velta::net::BuildSoapEnvelope(
                "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + servico + "\">" +
                corpo + "</nfeDadosMsg>");
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(envelope.size()));
            resposta.clear();
            curl_easy_perform(curl);
        };
        Piso piso;
        if (h) {
            piso.ms += Cronometra([&] {
                sqlite3_stmt* s = nullptr;
                ExecBruto(h, "BEGIN IMMEDIATE");
                PreparaBruto(h,
                             "UPDATE VELTA_NFE__NOTA_FISCAL SET SITUACAO = 'P', "
                             "USUARIO_TRANSMISSAO = 'BENCH' WHERE ID_NOTA_FISCAL = ?1",
                             &s);
                for (int id : ids) {
                    sqlite3_bind_int(s, 1, id);
                    PassoBruto(h, s);
                }
                sqlite3_finalize(s);
                ExecBruto(h, "COMMIT");
                if (leituras_)
                    leituras_->Ms();
            });
        }
        std::string assinado;
        piso.rede += Cronometra([&] {
            assinado = console_->spdNFe->AssinarNota(console_->spdNFe->ConverterLoteParaXml(lote));
        });
        if (h)
            piso.ms += Cronometra([&] {
                sqlite3_file* log = nullptr;
                if (sqlite3_file_control(h, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) ==
                        SQLITE_OK &&
                    log && log->pMethods &&
                    log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK)
                    throw std::runtime_error("raw send floor: the log does not sync");
            });
        const auto inicioRede = Relogio::now();
        std::string corpo =
            "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1"
            "</idLote><indSinc>0</indSinc>";
        const std::vector<std::string> nfes = velta::fiscalkit::SplitElements(assinado, "NFe");
        for (const std::string& nfe : nfes)
            corpo += nfe;
        corpo += "</enviNFe>";
        post("NFeAutorizacao4", corpo);
        const std::size_t a = resposta.find("<nRec>");
        const std::string recibo = a == std::string::npos
                                       ? std::string()
                                       : resposta.substr(a + 6, resposta.find("</nRec>") - a - 6);
        post("NFeRetAutorizacao4",
             "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
             "</tpAmb><nRec>" +
                 recibo + "</nRec></consReciNFe>");
        piso.rede += Ms(inicioRede);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        if (h)
            piso.ms += Cronometra([&] { GravaAutorizadas(h, recibo, resposta, nfes, idDaChave); });
        piso.ms += piso.rede;
        return piso;
    }

    // The reads `envio` (a send of the selection) makes, captured for the
    // floor while it runs; on the server it only runs.
    void CapturaLeituras(const std::function<void()>& envio) {
        if (!base_.Handle()) {
            envio();
            return;
        }
        leituras_ = std::make_unique<PisoLeituras>(base_.Handle(), envio);
    }

private:
    // `colunas` (a fixed list of the invoice N's columns) of each selected
    // invoice, in the invoices' order, handed to `f` row by row.
    template <typename F>
    static void PercorreSelecao(const char* colunas, F&& f) {
        velta::db::Query q;
        q.SQL().Add(std::string("SELECT ") + colunas +
                    " FROM VELTA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN (SELECT C.NUMERO "
                    "FROM VELTA.CLAUSULA_IN C WHERE C.CHAVE = 1) ORDER BY N.ID_NOTA_FISCAL");
        q.Open();
        for (; !q.Eof(); q.Next())
            f(q);
    }

    static void Esvazia(const std::string& pasta) {
        for (const auto& e : std::filesystem::directory_iterator(pasta))
            std::filesystem::remove(e.path());
    }

    // Text of the first `tag` element of `xml` ("" when none).
    static std::string Texto(const std::string& xml, const std::string& tag) {
        const std::size_t a = xml.find("<" + tag + ">");
        if (a == std::string::npos)
            return {};
        const std::size_t b = xml.find("</" + tag + ">", a);
        return b == std::string::npos ? std::string()
                                      : xml.substr(a + tag.size() + 2, b - a - tag.size() - 2);
    }

    // The floor's writes after the receipt: the receipt checked against its
    // schema, then each authorised invoice's numbers, XML and outbound note
    // in one transaction, and its distribution file.
    void GravaAutorizadas(sqlite3* h, const std::string& recibo, const std::string& resposta,
                          const std::vector<std::string>& nfes,
                          const std::map<std::string, int>& idDaChave) {
        const std::vector<std::string> retornos =
            velta::fiscalkit::SplitElements(resposta, "retConsReciNFe");
        if (retornos.size() != 1)
            throw std::runtime_error("raw send floor: no receipt in the answer");
        xmlDocPtr doc = xmlReadMemory(retornos[0].data(), static_cast<int>(retornos[0].size()),
                                      nullptr, "UTF-8", XML_PARSE_NONET);
        xmlSchemaValidCtxtPtr valida = xmlSchemaNewValidCtxt(esquemaRecibo_->get());
        const int invalido = doc ? xmlSchemaValidateDoc(valida, doc) : -1;
        xmlSchemaFreeValidCtxt(valida);
        xmlFreeDoc(doc);
        if (invalido != 0)
            throw std::runtime_error("raw send floor: the receipt does not pass its schema");
        std::map<std::string, const std::string*> nfeDaChave;
        for (const std::string& nfe : nfes) {
            const std::size_t a = nfe.find("Id=\"NFe");
            if (a != std::string::npos)
                nfeDaChave[nfe.substr(a + 7, 44)] = &nfe;
        }
        sqlite3_stmt *nota = nullptr, *saida = nullptr;
        ExecBruto(h, "BEGIN IMMEDIATE");
        PreparaBruto(h,
                     "UPDATE VELTA_NFE__NOTA_FISCAL SET NUMERO_RECIBO = ?1, SITUACAO = 'A', "
                     "DATA_AUTORIZACAO = ?2, NUMERO_PROTOCOLO = ?3, ARQUIVO_NFE = ?4 WHERE "
                     "ID_NOTA_FISCAL = ?5",
                     &nota);
        PreparaBruto(h,
                     "UPDATE VELTA_MAT__NOTA_SAIDA SET SITUACAO = 'I' WHERE ID_NOTA_FISCAL = ?1 "
                     "AND COALESCE(SITUACAO, 'G') = 'G'",
                     &saida);
        int gravadas = 0;
        for (const std::string& prot : velta::fiscalkit::SplitElements(resposta, "protNFe")) {
            const std::string chave = Texto(prot, "chNFe");
            const auto id = idDaChave.find(chave);
            const auto nfe = nfeDaChave.find(chave);
            if (Texto(prot, "cStat") != "100" || id == idDaChave.end() || nfe == nfeDaChave.end())
                continue;
            const std::string xml =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc "
                "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" +
                *nfe->second + prot + "</nfeProc>";
            const std::string protocolo = Texto(prot, "nProt"), data = Texto(prot, "dhRecbto");
            sqlite3_bind_text(nota, 1, recibo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(nota, 2, data.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(nota, 3, protocolo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(nota, 4, xml.c_str(), static_cast<int>(xml.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(nota, 5, id->second);
            PassoBruto(h, nota);
            sqlite3_bind_int(saida, 1, id->second);
            PassoBruto(h, saida);
            const std::string arquivo = (dir_ / "piso") + "/" + chave + "-nfe.xml";
            std::FILE* f = std::fopen(arquivo.c_str(), "wb");
            if (!f || std::fwrite(xml.data(), 1, xml.size(), f) != xml.size() ||
                std::fclose(f) != 0)
                throw std::runtime_error("raw send floor: cannot write " + arquivo);
            ++gravadas;
        }
        sqlite3_finalize(nota);
        sqlite3_finalize(saida);
        ExecBruto(h, "COMMIT");
        if (gravadas != static_cast<int>(idDaChave.size()))
            throw std::runtime_error("raw send floor: " + std::to_string(gravadas) + " of " +
                                     std::to_string(idDaChave.size()) + " invoices authorised");
    }

    velta::db::Database& base_;
    velta::testing::TempFolder dir_;
    velta::testing::TestPki pki_{dir_.Path()};
    std::string pfx_ = pki_.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "bench");
    velta::ui::HeadlessBackend backend_;
    std::unique_ptr<velta::peers::SefazSimulator> sim_;
    std::unique_ptr<velta::peers::SefazPeer> peer_;
    TF_eDoc_Nativo* console_ = nullptr;
    std::unique_ptr<PisoLeituras> leituras_;
    std::unique_ptr<EsquemaCompilado> esquemaRecibo_;
};

}  // namespace velta::bench
