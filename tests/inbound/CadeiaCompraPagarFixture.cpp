// The two chains' steps (CadeiaCompraPagarFixture.h).

#include "CadeiaCompraPagarFixture.h"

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

namespace velta::test {

namespace {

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

}  // namespace

// The supplier Agropecuária Três Rios's NF-e 5301 of 10 400,00 in two
// instalments.
void CadeiaCompraPagarTest::CadeiaNfe() {
    const std::string chave = EmiteNota(5301);
    RecebeDistribuicao();
    TF_Nota_Entrada_Novo& l = Aba();
    l.cxDataInicial.SetDate(rtl::Int(rtl::Now()) - 1);
    Click(l.btnLocaliza);
    Marca(l, chave);
    Manifesta(l, "Conhecimento da Operação");
    EXPECT_EQ(sim.Manifests(chave), std::vector<std::string>{"210210/1"});

    GeraNota(l, chave, true, "11001", [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
        EXPECT_EQ(f.codigo_fornecedor, 58500);
        EXPECT_EQ(f.L_Valor.Caption(), "10.400,00");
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
        GravaImportacao(f, "Documento 5301 - Dados Importados com sucesso.");
    });

    const double nota = NotaDaChave(chave);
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

// The demo carrier's CT-e of 850,00 for the company's freight: the carrier's
// rule (two instalments, half at 15 and half at 30 days) makes the titles,
// which the payables list finds under the carrier.
void CadeiaCompraPagarTest::CadeiaCte() {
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
    RecebeDistribuicao(true);

    TF_Nota_Entrada_Novo& l = Aba();
    l.cxDataInicial.SetDate(rtl::Int(rtl::Now()) - 1);
    GeraNota(l, cte.chave, false, "11004", [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
        EXPECT_EQ(f.nEspecie, "CTE");
        EXPECT_EQ(f.codigo_fornecedor, 34001);
        EXPECT_EQ(f.L_Valor.Caption(), "850,00");
        // The freight line on the freight material, by the category's CT-e
        // import parameters.
        ASSERT_EQ(f.RxMemoryData.RecordCount(), 1);
        f.RxMemoryData.First();
        EXPECT_EQ(f.RxMemoryData.FieldByName("ProdutoPara").AsString(), "32001");
        // The carrier's rule: two instalments the clerk cannot change.
        ASSERT_EQ(f.RxMTitulos.RecordCount(), 2);
        EXPECT_FALSE(f.sbInserirTitulo.Enabled());
        GravaImportacao(f, "Documento 7101 - Dados Importados com sucesso.");
    });

    const double nota = NotaDaChave(cte.chave);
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

}  // namespace velta::test
