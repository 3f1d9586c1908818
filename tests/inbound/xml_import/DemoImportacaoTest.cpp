// The demo: an NF-e the company issued, addressed to itself, loads into the
// import form as a branch transfer of its mapped supplier and
// fills its lines from the category's DE-PARA; the inbound list shows the
// demo's invoices in every situation, the imported one among them.

#include <gtest/gtest.h>

#include "database/demo/DemoDatabase.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/AmostrasFiscais.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// Builds a demo database in a temporary folder for each test and runs the real forms on it. Two
// tests take an NF-e from that database, readdress it to the company and give it to the import
// form, where ExecutaWS comes before CarregaDadosNotaFiscal, which offers the supplier's advances;
// leaving the category field then fills the grid. The third test opens the inbound list and checks
// which situations its query returns. Messages and dialogs are registered before the call that
// raises them, and ui.Verify follows that call.
const char* const kAdiantamentosDemo =
    "Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os "
    "títulos para adicionar na Nota Entrada?";

class DemoImportacaoTest : public UiTest {
protected:
    DemoImportacaoTest() {
        // The certificate is made first because the demo database is created with it; the password
        // must be the same in both places.
        const std::string certificado =
            pki_.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "demo-senha");
        database::demo::CreateDemoDatabase(caminho_, "TESTE", testing::SchemaTemplate(),
                                           {certificado, "demo-senha"});
        base_.Params().Add("SERVER NAME=" + caminho_);
        // Opened only now, when the database has been created at caminho_.
        base_.Open();
    }
    // The demo's NF-e 2011 as the company receives it: the kit's note
    // addressed to the company's own CNPJ, signed again by its issuer's
    // certificate with the protocol following the signature.
    std::string NotaRecebida() {
        std::string xml =
            Texto("SELECT ARQUIVO_NFE FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2011");
        // The issuer has a CNPJ too, so the search starts at <dest>. The 6 is the length of
        // "<CNPJ>", which puts the position on the first digit; the note must name its recipient
        // by CNPJ.
        const std::size_t cnpj = xml.find("<CNPJ>", xml.find("<dest>")) + 6;
        xml.replace(cnpj, 14, "11222333000181");
        // Signed after the edit, because the signature covers infNFe and the old one no longer
        // fits the changed recipient.
        return Assinador().Assina(xml, "infNFe");
    }
    // Returns the first column of the first row, and empty text both for no row and for null. The
    // value is copied into a string before Reset ends the row it came from.
    std::string Texto(const std::string& sql) {
        db::Statement s = base_.Prepare(sql);
        s.Bind(db::Params());
        const std::string texto = s.Step() && !s.IsNull(0) ? std::string(s.AsText(0)) : "";
        s.Reset();
        return texto;
    }

    // The order of these members matters: pki_ and caminho_ are initialised from pasta_.
    // Destruction runs in reverse, so the database object goes before the folder that holds its
    // file.
    testing::TempFolder pasta_;
    testing::TestPki pki_{pasta_.Path()};
    std::string caminho_ = pasta_.Path() + "/demo.db";
    db::Database base_{"Data_Base"};
};

TEST_F(DemoImportacaoTest, ADemoNfeLoadsIntoTheImportFormAndFillsItsLines) {
    const std::string xml = NotaRecebida();
    ASSERT_FALSE(xml.empty());
    auto* f = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
    f->CodigoEmpresa = 1;
    f->UfEmpresa = "SP";
    f->nEspecie = "NFE";
    f->XMLDocument1.XML.Add(xml);
    f->ExecutaWS("NFE");
    f->HabilitaDesabilitaImpostoEntradaAutomatico();
    // The supplier's settled advance and contract instalments are offered.
    ui->ExpectMessage(kAdiantamentosDemo).Answer(ui::mrNo);
    f->CarregaDadosNotaFiscal();
    ui.Verify();
    EXPECT_EQ(f->L_Documento.Caption(), "12011");
    EXPECT_EQ(f->L_Remetente.Caption(), "Frigorífico Demonstração Ltda");
    EXPECT_EQ(f->codFornec, 43001);
    // Int cuts off the time of day, leaving today's date alone.
    f->edt_Data.SetDate(rtl::Int(rtl::Now()));
    f->edt_CategoriaEntrada.SetText("11001");
    // Setting the text does not stand for leaving the field, so the exit handler, which does the
    // mapping, is called directly.
    f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
    // The same text is parsed again on its own, so the expected number of lines follows the demo's
    // note and is not fixed here.
    const inbound::TDocumentoXml doc(xml);
    const auto itens = doc.Raiz().No("NFe/infNFe").Filhos("det");
    ASSERT_EQ(f->RxMemoryData.RecordCount(), static_cast<int>(itens.size()));
    // Locate also moves to the line it finds, and the checks below read that line.
    ASSERT_TRUE(f->RxMemoryData.Locate("ProdutoDe", rtl::Variant(std::string("5021"))))
        << itens.front().Texto("prod/cProd");
    EXPECT_EQ(f->RxMemoryData.FieldByName("ProdutoPara").AsString(), "11001");
    EXPECT_FALSE(f->RxMemoryData.FieldByName("CfopPara").AsString().empty())
        << f->RxMemoryData.FieldByName("CfopDe").AsString();
    ui::Free(f);
}

// A person walks the demo NF-e through the import form: the settled advance
// taken from the advance dialog, a purchase order of the supplier whose
// request makes the packaging tape a direct application charged to its
// account, the expense contract of the contract category.
TEST_F(DemoImportacaoTest, TheDemoNfeWalksThroughAdvanceOrderSharesAndContract) {
    ui::Owned<TF_PesquisaGlobal> pesquisa(ui::Create<TF_PesquisaGlobal>(nullptr));
    ui::Owned<TF_PesquisaGlobal5> pesquisa5(ui::Create<TF_PesquisaGlobal5>(nullptr));
    // The import form reaches its search dialogs through these globals. The test owns the dialogs
    // and clears the pointers at its end, before the owners destroy them.
    F_PesquisaGlobal = pesquisa.get();
    F_PesquisaGlobal5 = pesquisa5.get();
    auto* f = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
    f->CodigoEmpresa = 1;
    f->UfEmpresa = "SP";
    f->nEspecie = "NFE";
    f->XMLDocument1.XML.Add(NotaRecebida());
    f->ExecutaWS("NFE");
    // The answer Yes is what brings up the advance dialog, so the dialog's script is registered
    // next.
    ui->ExpectMessage(kAdiantamentosDemo).Answer(ui::mrYes);
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", [](ui::Form& tela) {
        auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3&>(tela);
        db::Dataset& q = *d.DBGrid1.DataSet();
        // An ASSERT in a dialog script leaves only the script, not the test.
        ASSERT_TRUE(q.Locate("NUMERO_TITULO", rtl::Variant(std::string("ADT51501"))));
        // Locate only moves the cursor; the row is also marked as selected before the button that
        // adds the selection is clicked.
        d.DBGrid1.SetCurrentRowSelected(true);
        Click(d.btnAdicionaVencimento);
        Click(d.B_Sair);
    });
    f->CarregaDadosNotaFiscal();
    ui.Verify();
    // The sequence is looked up as a number, hence 51501.0, while the dialog's title number was
    // text.
    ASSERT_TRUE(f->RxMTitulos.Locate("SequencialTitulo", rtl::Variant(51501.0)));
    EXPECT_DOUBLE_EQ(f->RxMTitulos.FieldByName("Valor").AsFloat(), 150);
    f->edt_Data.SetDate(rtl::Int(rtl::Now()));
    f->edt_CategoriaEntrada.SetText("11001");
    f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
    EXPECT_TRUE(f->gbOrdemCompra.Visible());

    ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form&) {
        // Finds the order by its printed number, the same text the memo must show afterwards.
        ASSERT_TRUE(pesquisa->Query.Locate("Documento", rtl::Variant(std::string("2026/51502"))));
        Click(pesquisa->B_OK);
    });
    f->b_add_ordemClick(&f->b_add_ordem);
    ui.Verify();
    EXPECT_EQ(f->Memo_OrdemCompra.Lines(), std::vector<std::string>{"2026/51502"});
    EXPECT_EQ(f->RxMemoryOrdemCompra.FieldByName("PRAZO_PAGAMENTO").AsString(), "30/60 DIAS");
    ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
        db::Query& q = pesquisa5->Query;
        ASSERT_TRUE(q.Locate("Ordem Compra", rtl::Variant(std::string("2026/51502"))));
        // The first column is the material code, 51501, not the order's number, 51502; it is the
        // value that turns up in ProdutoPara below.
        EXPECT_EQ(q.Fields(0).AsString(), "51501");
        Click(pesquisa5->B_OK);
    });
    // The button works on the current line, so the first one is made current.
    f->RxMemoryData.First();
    f->ProdutoParaButtonClick();
    ui.Verify();
    db::MemTable& l = f->RxMemoryData;
    // The choice may leave the line in edit; it is posted here before Locate moves away from it.
    if (l.State() != db::DatasetState::Browse)
        l.Post();
    ASSERT_TRUE(l.Locate("ProdutoPara", rtl::Variant(std::string("51501"))));
    EXPECT_EQ(l.FieldByName("AplicacaoDireta").AsInteger(), 1);
    EXPECT_TRUE(f->GBDistribuicao.Visible());
    ASSERT_EQ(f->RxMDistribuicaoCusto.RecordCount(), 1);
    EXPECT_EQ(f->RxMDistribuicaoCusto.FieldByName("ContaContabil").AsString(),
              "MATERIAL DE EMBALAGEM");
    // The single share carries the whole cost of the line: its net value plus the ICMS ST.
    EXPECT_DOUBLE_EQ(
        f->RxMDistribuicaoCusto.FieldByName("Valor").AsFloat(),
        l.FieldByName("ProdutoValorLiquido").AsFloat() + l.FieldByName("ValorIcmsST").AsFloat());

    // A second category in the same form: the lines are already filled, but the contract group
    // must still appear.
    f->edt_CategoriaEntrada.SetText("51501");
    f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
    EXPECT_TRUE(f->gbContratoDespesas.Visible());
    ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
        db::Query& q = pesquisa5->Query;
        ASSERT_EQ(q.RecordCount(), 1);
        // The dialog gives the amount as Brazilian formatted text, so it is compared as a string.
        EXPECT_EQ(q.FieldByName("Valor Pendente").AsString(), "2.400,00");
        Click(pesquisa5->B_OK);
    });
    f->btnContratoClick(&f->btnContrato);
    ui.Verify();
    EXPECT_EQ(f->txtContrato.Caption(), "MANUTENÇÃO DAS CÂMARAS FRIAS");
    ui::Free(f);
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal5 = nullptr;
}

// The situations listed ("ADVOL"...) and whether the imported one is among
// them.
std::string SituacoesListadas(db::Query& q, bool& importada) {
    std::string situacoes;
    importada = false;
    // Walks the whole result from the first row and leaves the query at its end.
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string s = q.FieldByName("SITUACAO").AsString();
        // Each situation is added once: rows A, D, A give "AD".
        if (situacoes.find(s) == std::string::npos)
            situacoes += s;
        // Once true it stays true for the rest of the walk; the sequence, the import mark and the
        // MDE text must all fit on the same row.
        importada = importada || (q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() == 43003 &&
                                  q.FieldByName("IMPORTADA_D").AsString() == "Sim" &&
                                  q.FieldByName("MDE").AsString() == "Sim/Confirmado");
    }
    return situacoes;
}

TEST_F(DemoImportacaoTest, TheListShowsTheDemosInvoicesInEverySituation) {
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->codigo_empresa = 1;
    lista->Show();
    bool importada = false;
    // Opened: the open, divergent, warning, awaiting and analysed ones.
    std::string situacoes = SituacoesListadas(lista->Q_Nota_Entrada, importada);
    // Each letter is searched on its own, so the order of the rows does not matter.
    for (char s : std::string("ADVOL"))
        EXPECT_NE(situacoes.find(s), std::string::npos) << s << " in " << situacoes;
    // find_first_of looks for any one of the three letters, so a single F, C or R fails the check.
    EXPECT_EQ(situacoes.find_first_of("FCR"), std::string::npos) << situacoes;
    EXPECT_TRUE(importada);
    for (ui::CheckBox* c : {&lista->CkbFechadas, &lista->CkbCanceladas, &lista->CkbDenegadas})
        c->SetChecked(true);
    // The boxes only set the filter; the click runs the search that uses them.
    Click(lista->btnLocaliza);
    situacoes = SituacoesListadas(lista->Q_Nota_Entrada, importada);
    // The five letters from before plus F, C and R: the boxes add rows and take none away.
    for (char s : std::string("ADVFOCLR"))
        EXPECT_NE(situacoes.find(s), std::string::npos) << s << " in " << situacoes;
    ui::Free(lista);
}

}  // namespace
}  // namespace velta::test
