// "Preview" of the kit console over authorised invoices: loads of `porCarga`
// invoices each (the last one the rest), every one holding the published sample's authorised XML
// with a key of its own, the desktop's opener a stand-in that opens nothing.
// The floor of one preview of a load: on the file engine the load's stored
// XMLs read with one raw sqlite3 statement and each parsed by libxml2 (a
// DANFE is made from its invoice's XML), then a render of an equivalent page
// (the DANFE's texts, its boxes and the Code 128 bars of the key) per invoice
// on a raw cairo PDF surface written to a file, plus one raw qpdf merge of
// them.
#pragma once

#include <libxml/parser.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Cronometro.h"
#include "MesclaPdf.h"
#include "PaginaCairo.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Folders.h"
#include "platform/os/Shell.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

namespace velta::bench {

class DanfeLote {
public:
    // `notas` invoices in loads 1, 2 ... of `porCarga` each.
    DanfeLote(velta::db::Database& d, int notas, int porCarga)
        : base_(d), notas_(notas), porCarga_(porCarga) {
        std::ifstream in(std::string(VELTA_DATA_DIR) +
                             "/fiscal/samples/41170706117473000150550010000463202612756525-"
                             "procNFe.xml",
                         std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        xml_ = s.str();
        if (xml_.empty())
            throw std::runtime_error("the published NF-e sample is missing");
        d.ExecSQL(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
            "'Frigorífico', '11.222.333/0001-81', 'SP')");
        d.StartTransaction();
        for (int c = 1; c <= Cargas(); ++c) {
            velta::db::Params r;
            r.CreateParam("R").SetAsInteger(c);
            d.ExecSQL(
                "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, "
                "SITUACAO) VALUES (:R, 1, SYSDATE, 'F')",
                r);
            for (int i = 1; i <= NotasDaCarga(c); ++i) {
                const int n = (c - 1) * porCarga + i;
                char resto[32];
                std::snprintf(resto, sizeof resto, "%09d1%08d", 46000 + n, n);
                const std::string base43 = std::string("4117070611747300015055001") + resto;
                chave_ = base43 + velta::fiscalkit::AccessKeyDigit(base43);
                velta::db::Params p;
                p.CreateParam("N").SetAsInteger(n);
                p.CreateParam("R").SetAsInteger(c);
                p.CreateParam("CHAVE").SetAsString(chave_);
                p.CreateParam("XML").SetAsString(xml_);
                d.ExecSQL(
                    "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
                    "NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (:N, 1, :N, :R, 'F')",
                    p);
                d.ExecSQL(
                    "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                    "NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, "
                    "VALOR_TOTAL) VALUES (:N, 1, :N, :N, :N, :R, 10)",
                    p);
                d.ExecSQL(
                    "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                    "NUMERO_DOCUMENTO, SERIE, MODELO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, "
                    "ARQUIVO_NFE) VALUES (:N, 1, :N, '1', '55', 'A', 1, :CHAVE, :XML)",
                    p);
            }
        }
        d.Commit();
        // The desktop's opener: a stand-in that opens nothing.
        bin_ = velta::os::TemporaryFolder() + "bin";
        std::filesystem::create_directories(bin_);
        const std::string opener = bin_ + "/" + velta::os::kOpenProgram;
        std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
        chmod(opener.c_str(), 0755);
        const char* path = getenv("PATH");
        setenv("PATH", (bin_ + ":" + (path ? path : "")).c_str(), 1);
        pasta_ = velta::os::TemporaryFolder() + "piso";
        std::filesystem::create_directories(pasta_);

        velta::ui::App().SetBackend(&backend_);
        console_ = velta::ui::Create<TF_eDoc_Nativo>(nullptr);
        for (velta::ui::TabSheet* t :
             {&console_->TabSheetNFe, &console_->TabSheetCTe, &console_->TabSheetNFSe,
              &console_->TabSheetOrdemCompra, &console_->TabSheetViagem, &console_->TabSheetMDFe,
              &console_->TabSheetDFe})
            t->SetTabVisible(false);
        console_->PageControl1.SetActivePage(&console_->TabSheetRomaneio);
        MontaPagina();
    }
    ~DanfeLote() {
        piso::Liberar(pagina_);
        velta::ui::Free(console_);
        velta::ui::App().SetBackend(nullptr);
    }
    DanfeLote(const DanfeLote&) = delete;
    DanfeLote& operator=(const DanfeLote&) = delete;

    TF_eDoc_Nativo& Console() { return *console_; }
    int Cargas() const { return (notas_ + porCarga_ - 1) / porCarga_; }
    int NotasDaCarga(int carga) const {
        return carga < Cargas() ? porCarga_ : notas_ - (Cargas() - 1) * porCarga_;
    }

    // The console's list on load `carga`, every invoice of it ticked.
    void Seleciona(int carga) {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, carga);
        console_->Q_Romaneio.Close();
        console_->Q_Romaneio.Open();
        console_->b_SelecionarTodosClick(nullptr);
    }

    // "Preview" of the ticked invoices; answers the DANFEs it exported.
    std::size_t Preview() {
        console_->previewNFe();
        return console_->sDanfes.size();
    }

    // The floor of the preview of load `carga`.
    struct Piso {
        double ms = 0;
        double semLeitura = 0;  // the page renders and the merge alone
    };
    Piso PisoMs(int carga) {
        Piso piso;
        if (sqlite3* h = base_.Handle())
            piso.ms += Cronometra([&] { LeXmlsBruto(h, carga); });
        const auto inicio = Relogio::now();
        std::vector<std::string> arquivos;
        for (int i = 0; i < NotasDaCarga(carga); ++i) {
            const std::string pdf = piso::Desenhar(pagina_);
            // A file of each invoice's own, as the preview names its DANFE
            // by the invoice's key: writing over the same few names every
            // load made ext4 flush them at each close.
            arquivos.push_back(pasta_ + "/piso" + std::to_string(carga) + "_" + std::to_string(i) +
                               ".pdf");
            std::ofstream(arquivos.back(), std::ios::binary) << pdf;
        }
        MesclaPdfsBruto(arquivos, pasta_ + "/piso" + std::to_string(carga) + ".pdf");
        piso.semLeitura = Ms(Relogio::now() - inicio);
        piso.ms += piso.semLeitura;
        return piso;
    }

private:
    // The stored XML of every invoice of load `carga`, read raw and parsed.
    void LeXmlsBruto(sqlite3* h, int carga) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h,
                               "SELECT N.ARQUIVO_NFE FROM VELTA_MAT__NOTA_SAIDA S JOIN "
                               "VELTA_NFE__NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL "
                               "WHERE S.SEQUENCIAL_ROMANEIO = ?1 ORDER BY S.SEQUENCIAL_NOTA_SAIDA",
                               -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("raw DANFE floor: ") + sqlite3_errmsg(h));
        sqlite3_bind_int(s, 1, carga);
        int lidas = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const char* xml = static_cast<const char*>(sqlite3_column_blob(s, 0));
            xmlDocPtr doc = xml ? xmlReadMemory(xml, sqlite3_column_bytes(s, 0), nullptr, "UTF-8",
                                                XML_PARSE_NONET)
                                : nullptr;
            if (doc == nullptr)
                break;
            xmlFreeDoc(doc);
            ++lidas;
        }
        sqlite3_finalize(s);
        if (lidas != NotasDaCarga(carga))
            throw std::runtime_error("raw DANFE floor: " + std::to_string(lidas) + " XMLs of " +
                                     std::to_string(NotasDaCarga(carga)) + " read");
    }

    // The DANFE's first page as the print service gets it.
    class Captura : public velta::report::ReportService {
    public:
        std::vector<std::string> textos;
        void Print(const velta::report::Document& d, const velta::report::SpoolTarget&) override {
            textos = d.Texts(0);
        }
    };

    // The equivalent page: the DANFE's texts in its lines, the boxes of its
    // blocks and the key's bars where the DANFE draws them.
    void MontaPagina() {
        auto* captura = new Captura;
        auto anterior = velta::report::SetReportService(std::unique_ptr<Captura>(captura));
        velta::fiscalkit::TspdNFe kit;
        kit.ImprimirDanfe("1", xml_, "", "");
        // Every text whole on the page: two short ones to a row, a long one
        // on a row of its own, at a size the longest fits the page's width.
        double y = 14;
        bool metade = false;  // a short text holds the left half of the row
        for (std::size_t i = 0; i < captura->textos.size(); ++i) {
            const std::string& t = captura->textos[i];
            const bool curto = t.size() <= 45;
            if (metade && !curto)
                y += 3.5, metade = false;
            pagina_.textos.push_back({metade ? 108.0 : 12.0, y, 5, i < 4, t});
            if (curto && !metade) {
                metade = true;
            } else {
                y += 3.5;
                metade = false;
            }
        }
        velta::report::SetReportService(std::move(anterior));
        for (const piso::Pagina::Caixa& c :
             {piso::Pagina::Caixa{10, 10, 190, 44}, piso::Pagina::Caixa{10, 60, 190, 18},
              piso::Pagina::Caixa{10, 80, 190, 14}, piso::Pagina::Caixa{10, 96, 190, 40}})
            pagina_.caixas.push_back(c);
        pagina_.caixaBarras = {128, 12, 70, 14};
        piso::ModulosZint(pagina_, BARCODE_CODE128, chave_);
    }

    velta::db::Database& base_;
    int notas_;
    int porCarga_;
    std::string xml_;
    std::string chave_;
    std::string bin_;
    std::string pasta_;
    piso::Pagina pagina_;
    velta::ui::HeadlessBackend backend_;
    TF_eDoc_Nativo* console_ = nullptr;
};

}  // namespace velta::bench
