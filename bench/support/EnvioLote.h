// "Envia" of the kit console against the SEFAZ simulator over HTTPS on
// 127.0.0.1, with the company's certificate made as the tests make theirs:
// the invoices of DadosLoteNFe written to the database given, the console
// open on them, and the floor of a send: the kit converting and signing the
// same TX2 texts plus the two SOAP round trips (send, receipt) made with raw
// curl on one handle.
#pragma once

#include <curl/curl.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Cronometro.h"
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
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "xml"))
            std::filesystem::remove(e.path());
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
        velta::db::Query q;
        q.SQL().Add(
            "SELECT N.ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN "
            "(SELECT C.NUMERO FROM VELTA.CLAUSULA_IN C WHERE C.CHAVE = 1) ORDER BY "
            "N.ID_NOTA_FISCAL");
        q.Open();
        std::string lote;
        for (; !q.Eof(); q.Next())
            lote += q.FieldByName("ARQUIVO_TX2").AsString();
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

    // The floor of a send of `lote` (TX2 texts): conversion and signature by
    // the kit, then the send and the receipt query as raw SOAP posts on one
    // curl handle.
    double PisoMs(const std::string& lote) {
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
        const auto inicio = Relogio::now();
        const std::string assinado =
            console_->spdNFe->AssinarNota(console_->spdNFe->ConverterLoteParaXml(lote));
        std::string corpo =
            "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1"
            "</idLote><indSinc>0</indSinc>";
        for (const std::string& nfe : velta::fiscalkit::SplitElements(assinado, "NFe"))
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
        const double ms = Ms(inicio);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return ms;
    }

private:
    velta::db::Database& base_;
    velta::testing::TempFolder dir_;
    velta::testing::TestPki pki_{dir_.Path()};
    std::string pfx_ = pki_.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "bench");
    velta::ui::HeadlessBackend backend_;
    std::unique_ptr<velta::peers::SefazSimulator> sim_;
    std::unique_ptr<velta::peers::SefazPeer> peer_;
    TF_eDoc_Nativo* console_ = nullptr;
};

}  // namespace velta::bench
