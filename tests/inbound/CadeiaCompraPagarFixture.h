#pragma once

// The procure-to-pay chains on the demo database, through the screens as the
// clerk drives them (CadeiaCompraPagarTest.cpp on the embedded file, the
// PostgreSQL program on a database of the cluster): the supplier's billed
// NF-e and the carrier's CT-e, each to an inbound invoice and its payable
// titles.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecebidosSefazFixture.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/U_Notas_Destinadas_Mde.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "peers/sefaz/NotasDeTerceiros.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "support/fiscal/RecebidosDemo.h"

namespace velta::test {

class CadeiaCompraPagarTest : public RecebidosSefazTest {
protected:
    inline static const std::string kEmpresa = "11222333000181";
    inline static const std::string kTresRios = velta::testing::kCnpjFornecedorDemo;
    inline static const std::string kTransportadora = "44555666000181";

    // The clerk is the demo's login: as the demo database makes it, an
    // employee who sees every payable title, with the species of the
    // demo's users.
    CadeiaCompraPagarTest() {
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "VISUALIZAR_TITULO_PAGAR) VALUES (58799, 'Usuário da demonstração', 'TESTE', 1)");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) "
            "SELECT DISTINCT ID_ESPECIE_TITULO, 'TESTE' FROM VELTA_FIN.ESPECIE_TITULO_USUARIO "
            "WHERE USUARIO <> 'TESTE'");
    }
    // The demo supplier's NF-e `numero` (NotaFornecedorDemo) issued to the
    // company under the supplier's own certificate.
    std::string EmiteNota(int numero, int parcelas = 2) {
        return peers::EmiteNotaDeTerceiro(
            sim, std::string(VELTA_DATA_DIR) + "/fiscal/schemas",
            velta::testing::NotaFornecedorDemo(
                pki.CompanyPkcs12("AGROPECUARIA TRES RIOS LTDA", kTresRios, "f"), "f", numero,
                parcelas));
    }
    // The kit component `componente` (NF-e or CT-e) of the company, talking
    // to the simulator.
    void Configura(fiscalkit::TspdComponent& componente) {
        componente.CNPJ = kEmpresa;
        componente.UF = "SP";
        componente.CaminhoCertificado =
            pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", kEmpresa, "p");
        componente.SetSenhaCertificado("p");
        componente.SetTransport([this](const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, kEmpresa);
        });
    }
    // The automatic distribution query of the company (the process beside
    // this program that fills the register): each authorised document of the
    // company's DF-e distribution (`cte`: its CT-e distribution) becomes a
    // register row of its NSU with its summary data, its XML still to be
    // downloaded.
    void RecebeDistribuicao(bool cte = false) {
        std::string resposta;
        if (cte) {
            fiscalkit::TspdCTe componente;
            Configura(componente);
            resposta = componente.ConsultarDistribuicaoDFe("35", kEmpresa, "0",
                                                           fiscalkit::TTipoNSU::tnUltimo);
        } else {
            fiscalkit::TspdNFe componente;
            componente.DiretorioEsquemas = std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0";
            Configura(componente);
            resposta = componente.DistribuicaoDFe("0");
        }
        for (const auto& [nsu, xml] : velta::testing::DocumentosDistribuidos(resposta))
            velta::testing::RegistraDistribuido(base_.Db(), nsu, xml);
    }
    // "&Gerar Nota Entrada" on the key, the list searched again: the
    // supplier's advance declined when `adiantamento` asks, the import form
    // dated today under the entry category `categoria`, then `acao` (which
    // saves or closes it).
    void GeraNota(TF_Nota_Entrada_Novo& l, const std::string& chave, bool adiantamento,
                  const std::string& categoria,
                  const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& acao) {
        Click(l.btnLocaliza);
        Marca(l, chave);
        if (adiantamento)
            ui->ExpectMessage(
                  "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
                  "adicionar esse título na Nota Entrada?")
                .Answer(ui::mrNo);
        ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
            auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
            f.edt_Data.SetDate(rtl::Int(rtl::Now()));
            f.edt_CategoriaEntrada.SetText(categoria);
            f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
            acao(f);
        });
        Click(l.b_importa_nota);
        ui.Verify();
    }
    // "&Grava" of the import form: the success message `mensagem`, the
    // header the save opens closed, the form closed.
    void GravaImportacao(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& form,
                         const std::string& mensagem) {
        ui->ExpectMessage(mensagem);
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [](ui::Form& janela) { janela.Close(); });
        Click(form.B_Grava);
        ui.Verify();
        form.Close();
    }
    // The inbound invoice of the access key `chave`.
    double NotaDaChave(const std::string& chave) {
        return Numero(
            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = "
            "'" +
            chave + "'");
    }
    // The manifest dialog of the ticked keys: the event chosen, Envia.
    void Manifesta(TF_Nota_Entrada_Novo& l, const std::string& evento) {
        ui->ExpectModal("TF_Notas_Destinadas_Mde", [=](ui::Form& f) {
            auto& d = dynamic_cast<TF_Notas_Destinadas_Mde&>(f);
            d.ComboBox1.SetItemIndex(d.ComboBox1.Items().IndexOf(evento));
            Click(d.SpeedButton2);
        });
        Click(l.b_mde);
        ui.Verify();
    }
    double Numero(const std::string& sql) { return Scalar(sql).AsFloat(); }
    // The modality dialog of a new row of the title the payables list is on,
    // paid through the bank `banco` (its tab `aba`); `preenche` enters the
    // code, then the row is saved.
    void NovaModalidade(
        TF_Titulo_Pagar& pagar, const char* banco, const char* aba,
        const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&, db::Dataset&)>& preenche) {
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
            d.PageControl1.ClickTab(&d.TabSheet4);
            ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
                TF_Titulo_Pagar_Detalhe_Modalidade& m = *F_Titulo_Pagar_Detalhe_Modalidade;
                Fill(m.DBEdit2, banco);
                Focus(m.edtValor);
                ASSERT_TRUE(m.Controle<ui::TabSheet>(aba).TabVisible());
                preenche(m, d.Q_Titulo_Modalidade);
                Click(m.B_Grava);
            });
            Click(d.SpeedButton1);
            d.Cancela();
            d.Close();
        });
        pagar.B_AlteraClick(&pagar.B_Altera);
        ui.Verify();
    }
    // The supplier's billed NF-e from its issue to its paid title's receipt.
    void CadeiaNfe();
    // The demo carrier's CT-e from its issue to its freight instalments in
    // the payables list.
    void CadeiaCte();
};

}  // namespace velta::test
