// From a supplier's NF-e to a payable ready to pay, on the demo database and
// through the screens as the clerk drives them: the demo supplier
// Agropecuária Três Rios issues an NF-e of two items billed in two
// instalments to the demo company under its own certificate; the company's
// DF-e distribution brings it to the received-document register; the
// recipient's manifest is sent from the tab "Importação XML"; "&Gerar Nota
// Entrada" downloads and imports it, the cattle by the supplier's known
// mapping and the salt by one made in the form; the save writes the invoice
// with its items, taxes and one payable title per duplicate, which the
// payables list finds and the detail shows; each title gets its payment
// modality from a code typed in the modality dialog (a slip's typed line, a
// utility bill's blocks), and the one the payment program settles has its
// receipt printed by "&Recibo". The second chain does the same for the
// freight of the demo carrier: its CT-e, issued under its own certificate
// with the company as the taker, comes by the company's CT-e distribution,
// is downloaded and imported under the CT-e freight category, and the
// carrier's freight rule makes its instalments the payable titles.

#include <gtest/gtest.h>

#include <functional>

#include "RecebidosSefazFixture.h"
#include "framework/global/CodigoBarrasFebraban.h"
#include "framework/reports/U_Preview.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/U_Notas_Destinadas_Mde.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "peers/sefaz/NotasDeTerceiros.h"
#include "peers/transport/EmissorCTe.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/report/Document.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kEmpresa = "11222333000181";
const std::string kTresRios = "61585865000151";
const std::string kTransportadora = "44555666000181";

class CadeiaCompraPagarTest : public RecebidosSefazTest {
protected:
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
    // The demo supplier's NF-e `numero`: 50 heads of cattle (its code 1001,
    // mapped in the demo) and 500 kg of coarse salt (its code 2002, not
    // mapped yet), 10 400,00 billed in two instalments 30 and 60 days after
    // the issue.
    std::string EmiteNota(int numero, int parcelas = 2) {
        peers::NotaDeTerceiro n;
        n.emitenteCnpj = kTresRios;
        n.emitenteNome = "AGROPECUARIA TRES RIOS LTDA";
        n.certificado = pki.CompanyPkcs12("AGROPECUARIA TRES RIOS LTDA", kTresRios, "f");
        n.senhaCertificado = "f";
        n.destinatarioCnpj = kEmpresa;
        n.numero = numero;
        n.valor = 10400;
        n.parcelas = parcelas;
        peers::ItemDeTerceiro boi;
        boi.quantidade = 50;
        boi.valor = 10000;
        peers::ItemDeTerceiro sal;
        sal.codigo = "2002";
        sal.descricao = "SAL GROSSO";
        sal.ncm = "25010020";
        sal.unidade = "KG";
        sal.quantidade = 500;
        sal.valor = 400;
        n.itens = {boi, sal};
        return peers::EmiteNotaDeTerceiro(sim, std::string(VELTA_DATA_DIR) + "/fiscal/schemas", n);
    }
    // The automatic distribution query of the company (the process beside
    // this program that fills the register): every NF-e of the company's
    // DF-e distribution becomes a register row with its summary data.
    void RecebeDistribuicao() {
        fiscalkit::TspdNFe nfe;
        nfe.DiretorioEsquemas = std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0";
        nfe.CNPJ = kEmpresa;
        nfe.UF = "SP";
        nfe.CaminhoCertificado = pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", kEmpresa, "p");
        nfe.SetSenhaCertificado("p");
        nfe.SetTransport([this](const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, kEmpresa);
        });
        auto resposta = fiscalkit::ParseXml(nfe.DistribuicaoDFe("0"));
        xmlNode* lote = fiscalkit::FindElement(resposta.Root(), "loteDistDFeInt");
        ASSERT_NE(lote, nullptr);
        int id = 58780;
        for (xmlNode* z = xmlFirstElementChild(lote); z; z = xmlNextElementSibling(z)) {
            xmlChar* texto = xmlNodeGetContent(z);
            const std::string xml = fiscalkit::DecompressMessage(reinterpret_cast<char*>(texto));
            xmlFree(texto);
            auto doc = fiscalkit::ParseXml(xml);
            xmlNode* prot = fiscalkit::FindElement(doc.Root(), "infProt");
            xmlNode* ide = fiscalkit::FindElement(doc.Root(), "ide");
            if (prot == nullptr || ide == nullptr)
                continue;
            const std::string chave = fiscalkit::ElementText(prot, "chNFe");
            if (Scalar("SELECT COUNT(*) FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                       chave + "'")
                    .AsInteger() > 0)
                continue;
            ++id;
            Exec(
                "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, "
                "CODIGO_EMPRESA, NSU, CHAVE, HANDLE, DHEMI, TIPO_CONSULTA, SERIE, NNF, "
                "SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, "
                "CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, XML_EXPORTADO, WEBSERVICE_RETORNO, "
                "DATA_HORA_CRIACAO, ARQUIVO_XML_INVALIDO, CHAVE_IMPORTADAMANUAL, "
                "IGNORAR_IMPORTACAO, ORIGEM_XML) VALUES (" +
                std::to_string(id) + ", 1, " + std::to_string(id) + ", '" + chave + "', '" +
                std::to_string(id) + "', TRUNC(SYSDATE), 'NFE', '" +
                fiscalkit::ElementText(ide, "serie") + "', " + fiscalkit::ElementText(ide, "nNF") +
                ", 'AUTORIZADA', " +
                fiscalkit::ElementText(fiscalkit::FindElement(doc.Root(), "ICMSTot"), "vNF") +
                ", '" + fiscalkit::ElementText(fiscalkit::FindElement(doc.Root(), "emit"), "CNPJ") +
                "', '" +
                fiscalkit::ElementText(fiscalkit::FindElement(doc.Root(), "emit"), "xNome") +
                "', 'N', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, 'A')");
        }
    }
    // The same query of the company's CT-e distribution: each CT-e of it a
    // register row of its NSU, its XML still to be downloaded.
    void RecebeDistribuicaoCTe() {
        fiscalkit::TspdCTe cte;
        cte.CNPJ = kEmpresa;
        cte.UF = "SP";
        cte.CaminhoCertificado = pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", kEmpresa, "p");
        cte.SetSenhaCertificado("p");
        cte.SetTransport([this](const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, kEmpresa);
        });
        auto resposta = fiscalkit::ParseXml(
            cte.ConsultarDistribuicaoDFe("35", kEmpresa, "0", fiscalkit::TTipoNSU::tnUltimo));
        xmlNode* lote = fiscalkit::FindElement(resposta.Root(), "loteDistDFeInt");
        ASSERT_NE(lote, nullptr);
        for (xmlNode* z = xmlFirstElementChild(lote); z; z = xmlNextElementSibling(z)) {
            xmlChar* texto = xmlNodeGetContent(z);
            const std::string xml = fiscalkit::DecompressMessage(reinterpret_cast<char*>(texto));
            xmlFree(texto);
            xmlChar* nsu = xmlGetProp(z, BAD_CAST "NSU");
            const std::string numero = reinterpret_cast<char*>(nsu);
            xmlFree(nsu);
            auto doc = fiscalkit::ParseXml(xml);
            xmlNode* ide = fiscalkit::FindElement(doc.Root(), "ide");
            xmlNode* prot = fiscalkit::FindElement(doc.Root(), "infProt");
            if (ide == nullptr || prot == nullptr)
                continue;
            db::Params p;
            p.CreateParam("NSU").SetAsFloat(std::stod(numero));
            p.CreateParam("CHAVE").SetAsString(fiscalkit::ElementText(prot, "chCTe"));
            p.CreateParam("NCT").SetAsFloat(std::stod(fiscalkit::ElementText(ide, "nCT")));
            p.CreateParam("VALOR").SetAsFloat(std::stod(
                fiscalkit::ElementText(fiscalkit::FindElement(doc.Root(), "vPrest"), "vTPrest")));
            base_.Db().ExecSQL(
                "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (CODIGO_EMPRESA, NSU, CHAVE, DHEMI, "
                "TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, "
                "NOME_EMITENTE, XML_DOWNLOAD, IGNORAR_IMPORTACAO, ORIGEM_XML) VALUES (1, :NSU, "
                ":CHAVE, TRUNC(SYSDATE), 'CTE', '1', :NCT, 'AUTORIZADA', :VALOR, '" +
                    kTransportadora + "', 'TRANSPORTES DEMONSTRACAO LTDA', 'N', 0, 'A')",
                p);
        }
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
};

// A bank slip's barcode of Bradesco (237, currency 9): the due-date factor,
// the amount in cents and the free field, its general check digit by the
// FEBRABAN modulus 11.
std::string BoletoBradesco(const std::string& fator, long long centavos) {
    std::string valor = std::to_string(centavos);
    valor.insert(0, 10 - valor.size(), '0');
    const std::string semDigito = "2379" + fator + valor + "1234567890123456789012345";
    int soma = 0, peso = 2;
    for (auto c = semDigito.rbegin(); c != semDigito.rend(); ++c) {
        soma += (*c - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = 11 - soma % 11;
    const int digito = resto == 0 || resto == 10 || resto == 11 ? 1 : resto;
    return semDigito.substr(0, 4) + std::to_string(digito) + semDigito.substr(4);
}

// A utility bill's barcode (segment 8, energy "3", real value by modulus 10
// "6"): the amount in cents, the company and free field, its general check
// digit by modulus 10.
std::string ContaDeConsumo(long long centavos) {
    std::string valor = std::to_string(centavos);
    valor.insert(0, 11 - valor.size(), '0');
    const std::string semDigito = "836" + valor + "0001" + "2027011512345678901234567";
    int soma = 0, peso = 2;
    for (auto c = semDigito.rbegin(); c != semDigito.rend(); ++c) {
        const int p = (*c - '0') * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return semDigito.substr(0, 3) + std::to_string((10 - soma % 10) % 10) + semDigito.substr(3);
}

TEST_F(CadeiaCompraPagarTest, ASuppliersBilledNfeBecomesAnInboundInvoiceAndItsPayables) {
    const std::string chave = EmiteNota(5301);
    RecebeDistribuicao();
    TF_Nota_Entrada_Novo& l = Aba();
    l.cxDataInicial.SetDate(rtl::Int(rtl::Now()) - 1);
    Click(l.btnLocaliza);
    Marca(l, chave);
    Manifesta(l, "Conhecimento da Operação");
    EXPECT_EQ(sim.Manifests(chave), std::vector<std::string>{"210210/1"});

    Click(l.btnLocaliza);
    Marca(l, chave);
    ui->ExpectMessage(
          "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
          "adicionar esse título na Nota Entrada?")
        .Answer(ui::mrNo);
    ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
        auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        EXPECT_EQ(f.codigo_fornecedor, 58500);
        EXPECT_EQ(f.L_Valor.Caption(), "10.400,00");
        f.edt_Data.SetDate(rtl::Int(rtl::Now()));
        f.edt_CategoriaEntrada.SetText("11001");
        f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
        // The duplicates became the proposed titles.
        ASSERT_EQ(f.RxMTitulos.RecordCount(), 2);
        db::MemTable& linhas = f.RxMemoryData;
        ASSERT_TRUE(linhas.Locate("ProdutoDe", rtl::Variant(std::string("1001"))));
        EXPECT_EQ(linhas.FieldByName("ProdutoPara").AsString(), "58500");
        ASSERT_TRUE(linhas.Locate("ProdutoDe", rtl::Variant(std::string("2002"))));
        EXPECT_EQ(linhas.FieldByName("ProdutoPara").AsString(), "");
        linhas.Edit();
        linhas.FieldByName("ProdutoPara").SetAsString("11001");
        linhas.Post();
        ui->ExpectMessage("Documento 5301 - Dados Importados com sucesso.");
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [](ui::Form& janela) { janela.Close(); });
        Click(f.B_Grava);
        ui.Verify();
        f.Close();
    });
    Click(l.b_importa_nota);
    ui.Verify();

    const double nota = Numero(
        "SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" +
        chave + "'");
    const std::string daNota = " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(nota);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA" + daNota), 2);
    // Its taxes by the company's automatic inbound rule 12001 of the
    // category: ICMS 18 % credited on the item's value, PIS/COFINS 70.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA" + daNota +
                     " AND ICMS = 18 AND BASE_CALCULO_ICMS = VALOR_TOTAL AND CREDITA_ICMS = 1"
                     " AND SITUACAO_TRIBUTARIA_PIS = '70' AND ID_PARAMETRO_IMP_ENT_ICMS = 12001"),
              2);
    // The new mapping is remembered for the supplier's next NF-e.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.MATERIAL_FORNECEDOR WHERE "
                     "CODIGO_FORNECEDOR = 58500 AND CODIGO_MATERIAL_FORNECEDOR = '2002' AND "
                     "CODIGO_MATERIAL = 11001"),
              1);
    // One title per duplicate, due 30 and 60 days after the issue.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR" + daNota), 2);
    EXPECT_DOUBLE_EQ(Numero("SELECT SUM(VALOR) FROM VELTA_FIN.TITULO_PAGAR" + daNota), 10400);

    // The payables list finds them; the detail shows the title as the
    // clerk reads it.
    auto* pagar = ui::App().CreateForm<TF_Titulo_Pagar>();
    pagar->Show();
    Click(pagar->B_Pesquisa);
    db::Query& q = pagar->Q_TituloPagar;
    std::vector<double> titulos;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() == nota)
            titulos.push_back(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat());
    ASSERT_EQ(titulos.size(), 2u);
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(titulos.front())));
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
        EXPECT_EQ(d.DBEdit7.Text(), "5.200,00");
        EXPECT_EQ(d.DBEdit2.Text(), "58500");
        EXPECT_EQ(d.DBText_Fornecedor.Caption(), "Agropecuária Três Rios Ltda");
        EXPECT_EQ(d.DBText_CNPJ.Caption(), "61.585.865/0001-51");
        d.Cancela();
        d.Close();
    });
    pagar->B_AlteraClick(&pagar->B_Altera);
    ui.Verify();

    // The first instalment by its slip's typed line (Bradesco, CNAB 240),
    // the second by a utility bill's blocks (Santander): each row takes its
    // fields from the code typed.
    const std::string boleto = BoletoBradesco("9999", 520000);
    const std::string linha = CodBarParaLinhaDigitavel(boleto);
    NovaModalidade(*pagar, "237", "TabBradescoCNAB240",
                   [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, db::Dataset& r) {
                       r.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
                       m.AjustaCamposModalidade();
                       r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(237);
                       r.FieldByName("ID_TIPO_CODBAR").SetAsFloat(8101);
                       m.Controle<ui::RadioGroup>("rgTipoLayoutBradesco").ClickItem(1);
                       Fill(m.Controle<ui::Edit>("edtCodBarBradesco"), linha);
                       Focus(m.Controle<ui::DBEdit>("dbtTipoCodBarBradesco"));
                       EXPECT_DOUBLE_EQ(r.FieldByName("VALOR_DOCUMENTO").AsFloat(), 5200);
                       EXPECT_EQ(r.FieldByName("FATOR_VENCIMENTO").AsString(), "9999");
                   });
    const std::string daModalidade =
        "FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = ";
    EXPECT_EQ(Scalar("SELECT MODALIDADE_PAGAMENTO || '/' || VALOR_DOCUMENTO " + daModalidade +
                     std::to_string(titulos.front()))
                  .AsString(),
              "31/5200");
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(titulos.back())));
    const std::string conta = ContaDeConsumo(520000);
    const TCodBarFEBRABAN blocos = DecompoeCodBarFEBRABAN(conta, rtl::Date());
    NovaModalidade(
        *pagar, "33", "TabSantander", [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, db::Dataset& r) {
            r.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("11");
            m.AjustaCamposModalidade();
            m.Controle<ui::RadioGroup>("rgTipoLayoutSantanderCtaTriComCodigoBarra").ClickItem(1);
            const std::string campos[] = {"edtLinDig1SantanderCtaTriComCodigoBarra",
                                          "edtLinDig2SantanderCtaTriComCodigoBarra",
                                          "edtLinDig3SantanderCtaTriComCodigoBarra",
                                          "edtLinDig4SantanderCtaTriComCodigoBarra"};
            const std::string partes[] = {blocos.linhaDigitavelBloco1, blocos.linhaDigitavelBloco2,
                                          blocos.linhaDigitavelBloco3, blocos.linhaDigitavelBloco4};
            for (int b = 0; b < 4; ++b) {
                Fill(m.Controle<ui::DBEdit>(campos[b]), partes[b]);
                Focus(m.Controle<ui::DBEdit>(campos[(b + 1) % 4]));
            }
            EXPECT_EQ(r.FieldByName("CODIGO_BARRA_BOLETO").AsString(), conta);
            EXPECT_DOUBLE_EQ(r.FieldByName("VALOR").AsFloat(), 5200);
        });
    EXPECT_EQ(Scalar("SELECT MODALIDADE_PAGAMENTO || '/' || CODIGO_BARRA_BOLETO " + daModalidade +
                     std::to_string(titulos.back()))
                  .AsString(),
              "11/" + conta);

    // The plant's payment program pays the first instalment (its payment
    // row and the title's settlement); "&Recibo" prints its receipt on the
    // layout the company configured.
    const std::string primeiro = std::to_string(titulos.front());
    Exec(
        "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, "
        "DATA, CODIGO_TIPO_BAIXA, USUARIO, DATA_CRIACAO, VALOR_LIQUIDO, VALOR_BRUTO, "
        "MOEDA_PAGAMENTO) SELECT 58790, SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE), 'PG', USER, "
        "SYSDATE, VALOR, VALOR, CODIGO_INDICE FROM VELTA_FIN.TITULO_PAGAR WHERE "
        "SEQUENCIAL_TITULO_PAGAR = " +
        primeiro);
    Exec(
        "UPDATE VELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE), CODIGO_TIPO_BAIXA = 'PG', "
        "VALOR_PAGO = VALOR WHERE SEQUENCIAL_TITULO_PAGAR = " +
        primeiro);
    EXPECT_EQ(Scalar("SELECT IMPRIME_RECIBO_PAGAR FROM VELTA.CONFIG_VELTA").AsString(), "LAYOUT_B");
    pagar->CheckBox2.SetChecked(true);
    Click(pagar->B_Pesquisa);
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(titulos.front())));
    pagar->DBGrid1.SetCurrentRowSelected(true);
    report::Document paginas;
    ui->ExpectModal("TF_Preview", [&paginas](ui::Form& f) {
        auto& preview = dynamic_cast<TF_Preview&>(f);
        preview.ppViewer1.GeneratePages();
        paginas = preview.ppViewer1.Pages();
        f.SetModalResult(ui::mrCancel);
    });
    Click(pagar->B_Recibo);
    ui.Verify();
    ASSERT_GE(paginas.PageCount(), 1);
    std::string texto;
    for (const std::string& t : paginas.Texts(0))
        texto += t + "\n";
    for (const char* esperado :
         {"Agropecuária Três Rios Ltda", "5.200,00", "61.585.865/0001-51", "5301-1"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    ui::Free(pagar);
}

// A supplier's NF-e saved as a file, paid in cash: the register's manual
// import takes the file, "&Gerar Nota Entrada" imports it; without
// duplicates no payable title is made, and the save says so.
TEST_F(CadeiaCompraPagarTest, AFileNfeWithoutDuplicatesSaysNoTitleWasMade) {
    const std::string chave = EmiteNota(5302, 0);
    const std::string arquivo = pasta / "nfe-5302.xml";
    velta::testing::WriteFileText(arquivo, sim.Distribuicao(kEmpresa).back().xml);
    sim.ScriptManifestCode(chave, "135", "Evento registrado e vinculado a NF-e");
    TF_Nota_Entrada_Novo& l = Aba();
    l.cxDataInicial.SetDate(rtl::Int(rtl::Now()) - 1);
    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Open).AnswerPaths({arquivo});
    Click(l.btnImportarManual);
    ui.Verify();
    EXPECT_EQ(Linhas(l, ui::clGreen),
              std::vector<std::string>{"Importada a chave " + chave + "com sucesso"});
    Click(l.btnLocaliza);
    Marca(l, chave);
    ui->ExpectMessage(
          "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
          "adicionar esse título na Nota Entrada?")
        .Answer(ui::mrNo);
    ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
        auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        f.edt_Data.SetDate(rtl::Int(rtl::Now()));
        f.edt_CategoriaEntrada.SetText("11001");
        f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
        EXPECT_EQ(f.RxMTitulos.RecordCount(), 0);
        db::MemTable& linhas = f.RxMemoryData;
        ASSERT_TRUE(linhas.Locate("ProdutoDe", rtl::Variant(std::string("2002"))));
        linhas.Edit();
        linhas.FieldByName("ProdutoPara").SetAsString("11001");
        linhas.Post();
        ui->ExpectMessage(
            "Documento 5302 - Dados Importados com sucesso.\r\nNenhum título a pagar foi gerado: "
            "o documento não traz duplicatas (cobr/dup).");
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [](ui::Form& janela) { janela.Close(); });
        Click(f.B_Grava);
        ui.Verify();
        f.Close();
    });
    Click(l.b_importa_nota);
    ui.Verify();
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR T JOIN VELTA_MAT.NOTA_ENTRADA N"
                     " ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
                     " WHERE N.CHAVE_ACESSO_NFE = '" +
                     chave + "'"),
              0);
}

// The demo carrier's CT-e of 850,00 for the company's freight: the carrier's
// rule (two instalments, half at 15 and half at 30 days) makes the titles,
// which the payables list finds under the carrier.
TEST_F(CadeiaCompraPagarTest, TheCarriersCteBecomesAnInboundInvoiceAndItsFreightInstalments) {
    peers::EmissorCTe emissor(
        pki.CompanyPkcs12("TRANSPORTES DEMONSTRACAO LTDA", kTransportadora, "t"), "t",
        std::string(VELTA_DATA_DIR) + "/fiscal/schemas");
    // The freight of one of the company's authorised sales.
    const std::string venda =
        Scalar(
            "SELECT MIN(NF.CHAVE_ACESSO) FROM VELTA_MAT.NOTA_SAIDA S JOIN VELTA_NFE.NOTA_FISCAL NF "
            "ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL WHERE S.SITUACAO = 'I' AND "
            "S.CODIGO_EMPRESA = 1 AND LENGTH(NF.CHAVE_ACESSO) = 44")
            .AsString();
    ASSERT_FALSE(venda.empty());
    const peers::EmissorCTe::Emitido cte =
        emissor.Emite(7101, kEmpresa, peers::EmissorCTe::Leiaute::V400, {venda});
    const std::size_t nProt = cte.xml.find("<nProt>") + 7;
    sim.ScriptSyncAuthorised(cte.chave, cte.xml.substr(nProt, 15));
    sim.DistributeCTe(kEmpresa, cte.xml);
    RecebeDistribuicaoCTe();

    TF_Nota_Entrada_Novo& l = Aba();
    l.cxDataInicial.SetDate(rtl::Int(rtl::Now()) - 1);
    Click(l.btnLocaliza);
    Marca(l, cte.chave);
    ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
        auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        EXPECT_EQ(f.nEspecie, "CTE");
        EXPECT_EQ(f.codigo_fornecedor, 34001);
        EXPECT_EQ(f.L_Valor.Caption(), "850,00");
        f.edt_Data.SetDate(rtl::Int(rtl::Now()));
        f.edt_CategoriaEntrada.SetText("11004");
        f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
        // The freight line on the freight material, by the category's CT-e
        // import parameters.
        ASSERT_EQ(f.RxMemoryData.RecordCount(), 1);
        f.RxMemoryData.First();
        EXPECT_EQ(f.RxMemoryData.FieldByName("ProdutoPara").AsString(), "32001");
        // The carrier's rule: two instalments the clerk cannot change.
        ASSERT_EQ(f.RxMTitulos.RecordCount(), 2);
        EXPECT_FALSE(f.sbInserirTitulo.Enabled());
        ui->ExpectMessage("Documento 7101 - Dados Importados com sucesso.");
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [](ui::Form& janela) { janela.Close(); });
        Click(f.B_Grava);
        ui.Verify();
        f.Close();
    });
    Click(l.b_importa_nota);
    ui.Verify();

    const double nota = Numero(
        "SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" +
        cte.chave + "'");
    const std::string daNota = " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(nota);
    EXPECT_EQ(Numero("SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA" + daNota),
              11004);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA" + daNota +
                     " AND CODIGO_MATERIAL = 32001"),
              1);
    // Half at 15 days and half at 30 of the issue, each of the carrier.
    for (const auto& [dias, parcela] : {std::pair{15, 1}, {30, 2}})
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR" + daNota +
                         " AND VALOR = 425 AND CODIGO_FORNECEDOR = 34001 AND DATA_VENCIMENTO = "
                         "TRUNC(DATA_EMISSAO) + " +
                         std::to_string(dias)),
                  1)
            << parcela;
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR" + daNota), 2);

    auto* pagar = ui::App().CreateForm<TF_Titulo_Pagar>();
    pagar->Show();
    Click(pagar->B_Pesquisa);
    db::Query& q = pagar->Q_TituloPagar;
    int achados = 0;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() == nota)
            ++achados;
    EXPECT_EQ(achados, 2);
    ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(nota)));
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
        EXPECT_EQ(d.DBEdit7.Text(), "425,00");
        EXPECT_EQ(d.DBEdit2.Text(), "34001");
        EXPECT_EQ(d.DBText_CNPJ.Caption(), "44.555.666/0001-81");
        d.Cancela();
        d.Close();
    });
    pagar->B_AlteraClick(&pagar->B_Altera);
    ui.Verify();
    ui::Free(pagar);
}

}  // namespace
