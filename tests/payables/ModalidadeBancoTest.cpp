// The bank tabs of the payment-modality dialog driven headless on the real
// schema: the field rules of every paying bank by modality code, the forms
// of entry, the bank-slip page with its layout and field grid, the utility
// page's typed-line blocks, the tax payment code and the FGTS box.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "LinhasBancos.h"
#include "TituloPagarUi.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "payables/CodigosGps.h"
#include "payables/RegrasBancoModalidade.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/DBCtrlGrid.h"

using namespace velta;
using namespace velta::test;
using namespace velta::ui;
using Dialogo = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

const std::string kBarraSlipBB = "00192100000000123450000002000000000000001817";
const std::string kLinhaSlipBB = "00190000090200000000600000018176210000000012345";

class ModalidadeBancoTest : public TituloPagarUi {
protected:
    ModalidadeBancoTest() {
        for (const char* sql : {
                 "UPDATE VELTA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, TIPO_CHAVE = '02', CHAVE_PIX"
                 " = 'pix@fornecedor.com.br'",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO,"
                 " LEIAUTE_PAGFOR) VALUES (1, 'Brasil', '/r', 'CNAB 240'), (33, 'Santander', '/r',"
                 " 'CNAB 240'), (237, 'Bradesco', '/r', 'CNAB 240'), (341, 'Itau', '/r', 'CNAB"
                 " 240')",
                 "INSERT INTO VELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO,"
                 " CODIGO_BARRA_PADRAO) VALUES (7, 1, 'Boleto BB', 1)",
                 "INSERT INTO VELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR,"
                 " CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES"
                 " (1, 7, 1, 0, 1, 'VALOR_DOCUMENTO', 'Valor', 10, 10),"
                 " (2, 7, 1, 0, 2, 'NOSSO_NUMERO', 'Nosso Número', 20, 5),"
                 " (3, 7, 1, 0, 3, 'NOSSO_NUMERO', 'Nosso Número', 30, 4),"
                 " (4, 7, 1, 0, 4, 'CARTEIRA', 'Carteira', 42, 3),"
                 " (5, 7, 1, 1, 1, 'FATOR_VENCIMENTO', 'Fator', 34, 4),"
                 " (6, 7, 1, 1, 2, 'CARTEIRA', 'Carteira', 1, 3)",
                 "INSERT INTO VELTA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS,"
                 " CODIGO, DESCRICAO) VALUES (5, 2100, 'Empresas em Geral CNPJ')",
             })
            base_.Db().ExecSQL(sql);
    }
    // A new modality row of title 1 open in the dialog; `acao` runs on it,
    // then the dialog closes without saving.
    void NovaLinha(const std::function<void(Dialogo&, db::Dataset&)>& acao) {
        NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::TabSheet4, [&](TF_Titulo_Pagar_Detalhe& d) {
            ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Form&) {
                Dialogo& m = *F_Titulo_Pagar_Detalhe_Modalidade;
                acao(m, d.Q_Titulo_Modalidade);
                ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(IDNO);
                Click(m.B_Sair);
            });
            Click(d.SpeedButton1);
        });
    }
    static void Banco(Dialogo& m, db::Dataset& q, int banco, const char* leiaute = "CNAB 240") {
        q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(banco);
        m.leiaute_pagfor = leiaute;
        m.MostraTabBanco();
    }
    static void Codigo(Dialogo& m, db::Dataset& q, const char* codigo) {
        q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(codigo);
        m.AjustaCamposModalidade();
    }
    static std::string Texto(db::Dataset& q, const char* c) { return q.FieldByName(c).AsString(); }
};

// Which tab of PageControl1 is the only one shown.
std::string AbaVisivel(Dialogo& m) {
    std::string abas;
    for (int i = 0; i < m.PageControl1.PageCount(); ++i)
        if (m.PageControl1.Pages(i)->TabVisible())
            abas += (abas.empty() ? "" : ",") + m.PageControl1.Pages(i)->Name();
    return abas;
}

TEST_F(ModalidadeBancoTest, EveryBanksRulesByCode) {
    struct Caso {
        int banco;
        const char* leiaute;
        const char* codigo;
        const char* aba;     // the one tab shown ("" none)
        const char* pagina;  // the page control and the page made active, or nullptr
        const char* ativa;
        std::vector<std::pair<const char*, bool>> visiveis;     // Visible / TabVisible
        std::vector<std::pair<const char*, bool>> habilitados;  // Enabled
        std::vector<std::pair<const char*, const char*>> valores;
    };
    const Caso casos[] = {
        {1,
         "",
         "16",
         "TabBrasil",
         "pgFormaLancBB",
         "TabTributoBB",
         {{"pnlFavorecidoBB", false},
          {"pnlDataExercicioBB", true},
          {"pnlReceitaTributoBB", false},
          {"TabCreditoCCBB", false},
          {"ckPagFGTSBB", false}},
         {{"dbeCodBancoForn", true}},
         {}},
        {1,
         "",
         "11",
         "TabBrasil",
         "pgFormaLancBB",
         "TabDupBancariaBB",
         {{"TabTributoBB", false}, {"pnlDadosFavorecidoBB", false}, {"ckPagFGTSBB", true}},
         {{"rgTipoServicoDupBB", true}},
         {{"FINALIDADE_DOC", "98"}}},
        {1,
         "",
         "10",
         "TabBrasil",
         "pgFormaLancBB",
         "TabCreditoCCBB",
         {},
         {{"dbeCodBancoForn", false}, {"dbAgFornBB", false}},
         {}},
        {33,
         "",
         "16",
         "TabSantander",
         "pgFormaLancSantander",
         "TabTributoSantander",
         {{"pnlFavorecidoSantander", false}, {"pnlObservacao", false}},
         {{"dbeReferenciaTributoSantander", true}},
         {}},
        {33,
         "",
         "01",
         "TabSantander",
         "pgFormaLancSantander",
         "TabCreditoCCSantander",
         {{"pnlObservacao", true}, {"pnlTipoContaSantander", false}},
         {{"dbeCodBancoFornSantander", false}},
         {}},
        {341,
         "",
         "45",
         "TabItau",
         "pgFormaLancItau",
         nullptr,
         {{"tbPIX", true}, {"TabTributoItau", false}},
         {{"memoChave", true}, {"memoQRCode", false}},
         {{"FINALIDADE_DOC", "20"}}},
        {341,
         "",
         "02",
         "TabItau",
         "pgFormaLancItau",
         "TabCreditoCCItau",
         {},
         {{"dbAgFornItau", false}, {"lblContaFornItau", false}},
         {}},
        {356,
         "",
         "27",
         "TabReal",
         "pgFormaLancReal",
         "TabIpvaReal",
         {{"pnlParcelaIpvaReal", false}, {"ckPagFGTSReal", false}},
         {{"dbeCodBancoFornReal", true}},
         {}},
        {409,
         "",
         "07",
         "TabUnibanco",
         "pgFormaLancUnb",
         "TabTributoUnb",
         {{"pnlTipoDocumentoTribUnb", true},
          {"psqCodPagGPSUnb", true},
          {"pnlReceitaTributoUnb", false}},
         {{"dbeReferenciaTributoUnb", true}},
         {}},
        {237,
         "PAGFOR",
         "07",
         "TabBradesco",
         "PageControl2",
         "TabSheet_doc",
         {{"PageControl2", true}, {"TabSheet_cc", false}},
         {},
         {{"CAMPO_LIVRE", "C"}}},
        {237,
         "CNAB 240",
         "45",
         "TabBradescoCNAB240",
         "pgFormaLancBradesco",
         nullptr,
         {{"TabPix", true}, {"TabCreditoCCBradesco", false}},
         {{"DBM_chave_pix", true}, {"DBM_pix_qrcode", false}},
         {{"FINALIDADE_DOC", "01"}}},
        {237,
         "CNAB 240",
         "16",
         "TabBradescoCNAB240",
         "pgFormaLancBradesco",
         "TabTributoBradesco",
         {{"TabPix", false}, {"pnlCodigoPagamentoBradesco", true}, {"pnlHonorarioBradesco", false}},
         {},
         {}},
        {745,
         "",
         "073",
         "TabCitibank",
         "pgFormaLancCtb",
         "TabCreditoCCCtb",
         {{"pnlFilialCCCtb", true}},
         {},
         {}},
        {745,
         "",
         "081",
         "TabCitibank",
         "pgFormaLancCtb",
         "TabDupBancariaCtb",
         {{"pnlFilialCCCtb", false}, {"TabCreditoCCCtb", false}},
         {},
         {}},
        {399, "", "01", "TabHSBC", nullptr, nullptr, {}, {}, {}},
        {41, "", "01", "tabBanrisul", nullptr, nullptr, {}, {}, {}},
        {422, "", "01", "tabSafra", nullptr, nullptr, {}, {}, {}},
        {637, "", "01", "tabSofisa", nullptr, nullptr, {}, {}, {}},
        {756, "", "01", "TbSSicoob", nullptr, nullptr, {}, {}, {}},
        {104, "", "01", "", nullptr, nullptr, {}, {}, {}},
    };
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + " " + c.codigo);
            Banco(m, q, c.banco, c.leiaute);
            Codigo(m, q, c.codigo);
            EXPECT_EQ(AbaVisivel(m), c.aba);
            if (c.ativa != nullptr) {
                EXPECT_EQ(m.Controle<PageControl>(c.pagina).ActivePage()->Name(), c.ativa);
            }
            for (auto [nome, esperado] : c.visiveis) {
                Control& ctl = m.Controle<Control>(nome);
                auto* t = dynamic_cast<TabSheet*>(&ctl);
                EXPECT_EQ(t != nullptr ? t->TabVisible() : ctl.Visible(), esperado) << nome;
            }
            for (auto [nome, esperado] : c.habilitados)
                EXPECT_EQ(m.Controle<Control>(nome).Enabled(), esperado) << nome;
            for (auto [coluna, valor] : c.valores)
                EXPECT_EQ(Texto(q, coluna), valor) << coluna;
        }
        // "1" is not "01": no row of Banco do Brasil, its pages stay.
        Banco(m, q, 1, "");
        Codigo(m, q, "16");
        Codigo(m, q, "1");
        EXPECT_EQ(m.Controle<PageControl>("pgFormaLancBB").ActivePage()->Name(), "TabTributoBB");
        EXPECT_FALSE(m.Controle<TabSheet>("TabCreditoCCBB").TabVisible());
        // Unibanco with an empty code: only the last two service buttons.
        Banco(m, q, 409, "");
        Codigo(m, q, "");
        EXPECT_TRUE(m.BotaoHabilitado("rgTipoServicoUnb", 4));
        EXPECT_TRUE(m.BotaoHabilitado("rgTipoServicoUnb", 5));
        EXPECT_FALSE(m.BotaoHabilitado("rgTipoServicoUnb", 0));
        // Santander's tax page is captioned with the chosen description.
        Banco(m, q, 33, "");
        q.FieldByName("DESCRICAO_MODALIDADE").SetAsString("Tributo - DARF Normal");
        Codigo(m, q, "16");
        EXPECT_EQ(m.Controle<TabSheet>("TabTributoSantander").Caption(),
                  "Tributos e Impostos SEM código de barras - Tributo - DARF Normal");
        // A new row takes the supplier's name and document where the payee
        // shows, and loses them where it is hidden.
        EXPECT_EQ(Texto(q, "RAZAO_SOCIAL_FAVORECIDO"), "");
        Codigo(m, q, "01");
        EXPECT_EQ(Texto(q, "RAZAO_SOCIAL_FAVORECIDO"), "Fornecedor Ativo");
    });
}

// Bradesco PagFor: the payee bank of the credit, DOC and DDA pages names the
// row's bank (empty for a bank the register lacks); the DDA page asks the
// slip details only of another bank's slip; each search button and F3 pick
// the bank, the DOC page's through the credit page's exit.
TEST_F(ModalidadeBancoTest, BradescoPagForPayeeBanks) {
    ui::Owned<TF_PesquisaGlobal> pesquisa(ui::Create<TF_PesquisaGlobal>(nullptr));
    F_PesquisaGlobal = pesquisa.get();
    base_.Db().ExecSQL(
        "UPDATE VELTA_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237");
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        Banco(m, q, 237, "PAGFOR");
        EXPECT_EQ(AbaVisivel(m), "TabBradesco");
        Codigo(m, q, "01");
        auto& credito = m.Controle<DBEdit>("DBEdit19");
        for (auto [digitado, nome] : {std::pair{"341", "Itau"}, std::pair{"999", ""}}) {
            Fill(credito, digitado);
            Focus(m.Controle<DBEdit>("DBEdit1"));
            EXPECT_EQ(Texto(q, "BANCO_CREDITO"), nome) << digitado;
        }
        Codigo(m, q, "30");
        auto& dda = m.Controle<DBEdit>("DBEdit115");
        for (auto [digitado, nome, detalhes] :
             {std::tuple{"237", "Bradesco", false}, std::tuple{"341", "Itau", true},
              std::tuple{"999", "", true}}) {
            Fill(dda, digitado);
            Focus(m.edtValor);
            EXPECT_EQ(Texto(q, "BANCO_CREDITO"), nome) << digitado;
            EXPECT_EQ(m.Controle<Panel>("Panel14").Visible(), detalhes) << digitado;
        }
        // The searches: Santander chosen on the DOC page by F3, Bradesco on
        // the DDA page by its button; a cancelled search changes nothing.
        const auto escolhe = [&](int banco) {
            ui->ExpectModal("TF_PesquisaGlobal", [&, banco](Form&) {
                ASSERT_TRUE(pesquisa->Query.Locate("Código", rtl::Variant(banco)));
                Click(pesquisa->B_OK);
            });
        };
        Codigo(m, q, "03");
        escolhe(33);
        Focus(m.Controle<DBEdit>("DBEdit26"));
        PressKey(m, VK_F3);
        EXPECT_EQ(Texto(q, "CODIGO_BANCO_FORNECEDOR"), "33");
        EXPECT_EQ(Texto(q, "BANCO_CREDITO"), "Santander");
        Codigo(m, q, "30");
        escolhe(237);
        Click(m.Controle<SpeedButton>("SpeedButton4"));
        EXPECT_EQ(Texto(q, "BANCO_CREDITO"), "Bradesco");
        EXPECT_FALSE(m.Controle<Panel>("Panel14").Visible());
        ui->ExpectModal("TF_PesquisaGlobal", [](Form& f) { PressKey(f, VK_ESCAPE); });
        Click(m.Controle<SpeedButton>("SpeedButton4"));
        EXPECT_EQ(Texto(q, "CODIGO_BANCO_FORNECEDOR"), "237");
        EXPECT_EQ(Texto(q, "BANCO_CREDITO"), "Bradesco");
    });
    F_PesquisaGlobal = nullptr;
}

// A utility bill on the Bradesco CNAB 240 page needs its payment date, and
// the page has the edit for it: refused without, stored with it.
TEST_F(ModalidadeBancoTest, TheBradescoUtilityPageTakesThePaymentDate) {
    NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::TabSheet4, [&](TF_Titulo_Pagar_Detalhe& d) {
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Form&) {
            Dialogo& m = *F_Titulo_Pagar_Detalhe_Modalidade;
            db::Dataset& q = d.Q_Titulo_Modalidade;
            Banco(m, q, 237, "CNAB 240");
            Codigo(m, q, "11");
            auto& codigo = m.Controle<DBEdit>("edtCodBarraBradescoCtaTriComCodigoBarra");
            Fill(codigo, "81620000001234500012027123112345678901234567");
            auto& pagamento = m.Controle<DBEdit>("edtDataPagamentoCtaTriComCodigoBarra");
            EXPECT_EQ(pagamento.Parent()->Name(), "TabContasTributosComCodigoBarras");
            Focus(pagamento);
            ui->ExpectMessage(
                "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.");
            Click(m.B_Grava);
            Fill(pagamento, "05/01/2027");
            Focus(codigo);
            Click(m.B_Grava);
        });
        Click(d.SpeedButton1);
    });
    EXPECT_EQ(Numero("SELECT DATA_PAGAMENTO_BOLETO FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE"),
              rtl::EncodeDate(2027, 1, 5));
    EXPECT_EQ(Numero("SELECT VALOR FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE"), 123.45);
}

TEST_F(ModalidadeBancoTest, EveryControlTheTablesNameExists) {
    NovaLinha([&](Dialogo& m, db::Dataset&) {
        for (const payables::RegrasBanco& r : payables::TabelasRegrasBanco()) {
            for (const auto& l : r.linhas)
                for (const auto& a : l.ajustes)
                    EXPECT_NE(
                        m.FindComponent(
                            std::string(a.controle).substr(0, std::string(a.controle).find('#'))),
                        nullptr)
                        << a.controle;
            for (const auto& h : r.habilitacoes)
                for (const char* c : h.controles)
                    EXPECT_NE(m.FindComponent(std::string(c).substr(0, std::string(c).find('#'))),
                              nullptr)
                        << c;
            for (const auto& p : r.tributos)
                EXPECT_NE(m.FindComponent(p.painel), nullptr) << p.painel;
        }
        for (const payables::FormasBanco& f : payables::TabelasFormasBanco())
            for (const auto& i : f.itens)
                for (const auto& a : i.ajustes)
                    EXPECT_NE(m.FindComponent(a.controle), nullptr) << a.controle;
    });
}

TEST_F(ModalidadeBancoTest, FormsOfEntryWriteTheirCodes) {
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        auto escolhe = [&](const char* seletor, int item) {
            m.Controle<DBComboBox>(seletor).Select(item);
        };
        // HSBC savings: account type 2 on any row.
        Banco(m, q, 399, "");
        escolhe("DBComboBox2", 3);
        EXPECT_EQ(Texto(q, "MODALIDADE_PAGAMENTO"), "05");
        EXPECT_EQ(Texto(q, "TIPO_CONTA"), "2");
        EXPECT_EQ(Texto(q, "DESCRICAO_MODALIDADE"), "Crédito em Conta Poupança");
        // Santander account credit: the payee must bank with Santander.
        Banco(m, q, 33, "");
        q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(341);
        ui->ExpectMessage(
            "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
            "efetuar o pagamento!!");
        escolhe("dbFormaLancamentoSantander", 0);
        EXPECT_EQ(Texto(q, "CODIGO_BANCO_FORNECEDOR"), "33");
        EXPECT_EQ(Texto(q, "CODIGO_COMPENSACAO"), "000");
        // Bradesco CNAB 240: IPVA and the own bank's slips.
        Banco(m, q, 237, "CNAB 240");
        escolhe("DBCBFormaLancamentoBradesco", 31);
        EXPECT_EQ(Texto(q, "MODALIDADE_PAGAMENTO"), "25");
        EXPECT_EQ(m.Controle<PageControl>("pgFormaLancBradesco").ActivePage()->Name(),
                  "TabIpvaBradeco");
        escolhe("DBCBFormaLancamentoBradesco", 12);
        EXPECT_EQ(Texto(q, "MODALIDADE_PAGAMENTO"), "30");
        // PIX transfer: the supplier's key only when the row has none.
        escolhe("DBCBFormaLancamentoBradesco", 18);
        EXPECT_EQ(Texto(q, "MODALIDADE_PAGAMENTO"), "45");
        EXPECT_EQ(Texto(q, "CHAVE_PIX"), "pix@fornecedor.com.br");
        EXPECT_EQ(Texto(q, "TIPO_CHAVE"), "02");
        EXPECT_TRUE(q.FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull());
        Banco(m, q, 341, "");
        q.FieldByName("CHAVE_PIX").SetAsString("12345678901");
        escolhe("dbFormaLancamentoItau", 21);
        EXPECT_EQ(Texto(q, "CHAVE_PIX"), "12345678901");
        EXPECT_EQ(m.Controle<PageControl>("pgFormaLancItau").ActivePage()->Name(), "tbPIX");
        EXPECT_FALSE(m.Controle<TabSheet>("TabCreditoCCItau").TabVisible());
        // Banco do Brasil's entries write nothing on another bank's row (the
        // rules rerun: Itaú's PIX purpose stays).
        escolhe("dbFormaLancamento", 3);
        EXPECT_EQ(Texto(q, "MODALIDADE_PAGAMENTO"), "45");
        EXPECT_EQ(Texto(q, "FINALIDADE_DOC"), "20");
    });
}

TEST_F(ModalidadeBancoTest, ASlipIsCheckedAndSplitByItsLayout) {
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        Banco(m, q, 1, "");
        q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(1);
        q.FieldByName("ID_TIPO_CODBAR").SetAsFloat(7);
        q.FieldByName("NOSSO_NUMERO").SetAsString("antes");
        Codigo(m, q, "31");
        auto& codigo = m.Controle<Edit>("edtCodBarBB");
        auto& outro = m.Controle<DBEdit>("dbtTipoCodBarBB");
        const auto sai = [&](const std::string& texto) {
            Fill(codigo, texto);
            Focus(outro);
        };
        ui->ExpectMessage(
            "Atenção! Quantidade de dígitos do Código de Barra Incorreta!\nO código de barras "
            "tem 44 dígitos; o informado tem 45 dígitos.");
        sai(kBarraSlipBB + "0");
        std::string errado = kBarraSlipBB;
        errado[4] = '5';
        const char* kDigitoBarra =
            "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não "
            "confere!";
        ui->ExpectMessage(kDigitoBarra);
        sai(errado);
        // 40 digits are refused for their count before any split.
        Fill(codigo, kBarraSlipBB.substr(0, 40));
        ui->ExpectMessage(
            "Atenção! Quantidade de dígitos do Código de Barra Incorreta!\nO código de barras "
            "tem 44 dígitos; o informado tem 40 dígitos.");
        PressKey(m, 13);
        EXPECT_EQ(m.ActiveControl(), &codigo);
        // Enter checks before it splits: one refusal, the row kept, the focus
        // on the edit.
        Fill(codigo, errado);
        ui->ExpectMessage(kDigitoBarra);
        PressKey(m, 13);
        EXPECT_EQ(Texto(q, "NOSSO_NUMERO"), "antes");
        EXPECT_EQ(m.ActiveControl(), &codigo);
        // A good code: Enter splits it, the grid shows the columns.
        Fill(codigo, kBarraSlipBB);
        PressKey(m, 13);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_DOCUMENTO").AsFloat(), 123.45);
        EXPECT_EQ(Texto(q, "NOSSO_NUMERO"), "000000000");
        EXPECT_EQ(Texto(q, "CARTEIRA"), "817");
        db::MemTable& grade = *m.Q_Grid;
        ASSERT_TRUE(grade.Active());
        EXPECT_EQ(grade.RecordCount(), 3);
        EXPECT_EQ(m.Controle<DBCtrlGrid>("DBCtrlGrid3").RecordCount(), 3);
        // A correction typed into the grid goes back into the row.
        grade.First();
        while (!grade.Eof() && grade.FieldByName("NOME_CAMPO").AsString() != "CARTEIRA")
            grade.Next();
        grade.Edit();
        grade.FieldByName("VALOR_CAMPO").SetAsString("1'9");
        grade.Post();
        m.SetaValorCampoBoleto(false);
        EXPECT_EQ(Texto(q, "CARTEIRA"), "1'9");
        // The typed line: checked, then split by the typed-line layout.
        m.Controle<RadioGroup>("rgTipoLayoutBB").ClickItem(1);
        EXPECT_EQ(m.Controle<Label>("lblCodBarBB").Caption(), "Linha Digitável");
        std::string linhaErrada = kLinhaSlipBB;
        linhaErrada[9] = '0';
        ui->ExpectMessage(
            "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não "
            "conferem!");
        sai(linhaErrada);
        sai(kLinhaSlipBB);
        // The factor and the amount are checked by the general digit.
        for (std::size_t posicao : {34u, 40u}) {
            std::string fator = kLinhaSlipBB;
            fator[posicao - 1] = fator[posicao - 1] == '0' ? '1' : '0';
            q.FieldByName("FATOR_VENCIMENTO").SetAsString("x");
            ui->ExpectMessage(
                "Atenção! Linha Digitável Incorreta!\nO dígito verificador geral (posição 33) não "
                "confere!");
            sai(fator);
            EXPECT_EQ(Texto(q, "FATOR_VENCIMENTO"), "x");
        }
        ui->ExpectMessage(
            "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!\nA linha digitável de "
            "um boleto tem 47 dígitos; a informada tem 46 dígitos.");
        sai(kLinhaSlipBB.substr(0, 46));
        EXPECT_EQ(Texto(q, "FATOR_VENCIMENTO"), "x");
        sai(kLinhaSlipBB);
        EXPECT_EQ(Texto(q, "FATOR_VENCIMENTO"), "1000");
        EXPECT_EQ(Texto(q, "CARTEIRA"), "001");
        // "!" alone is never split; a code outside the bank's slip codes is not checked.
        q.FieldByName("CARTEIRA").SetAsString("x");
        Fill(codigo, "!");
        // The exit reads it digit by digit.
        ui->ExpectMessage("'!' is not a valid integer value");
        PressKey(m, 13);
        EXPECT_EQ(Texto(q, "CARTEIRA"), "x");
        // The barcode type needs the payee's bank first.
        q.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
        codigo.SetText("");
        Focus(outro);
        ui->ExpectMessage("Informe o banco do fornecedor/pagamento para continuar!");
        Focus(m.Controle<DBEdit>("dbtCodBancoFornBB"));
        EXPECT_DOUBLE_EQ(m.TipoCodBarPadrao(1), 7);
        EXPECT_DOUBLE_EQ(m.TipoCodBarPadrao(104), 0);
    });
}

TEST_F(ModalidadeBancoTest, SantanderRebuildsTheBarcodeFromTheTypedLine) {
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        Banco(m, q, 33, "");
        Codigo(m, q, "31");
        m.Controle<RadioGroup>("rgTipoLayoutSantander").ClickItem(1);
        Fill(m.Controle<Edit>("edtCodBarSantander"), kLinhaSlipBB);
        Focus(m.Controle<DBEdit>("dbtTipoCodBarSantander"));
        EXPECT_EQ(Texto(q, "CODIGO_BARRA_BOLETO"), kBarraSlipBB);
    });
}

// Every one-digit error of the Bradesco line of 8 280,00, typed on the slip
// page and left by Enter or by the focus: each refused, the row as it was.
TEST_F(ModalidadeBancoTest, EveryOneDigitErrorTypedOnTheSlipPageIsRefused) {
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        Banco(m, q, 1, "");
        q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(1);
        q.FieldByName("ID_TIPO_CODBAR").SetAsFloat(7);
        Codigo(m, q, "31");
        m.Controle<RadioGroup>("rgTipoLayoutBB").ClickItem(1);
        auto& codigo = m.Controle<Edit>("edtCodBarBB");
        auto& outro = m.Controle<DBEdit>("dbtTipoCodBarBB");
        const std::string linha = kLinhasBancos[5].linha;
        q.FieldByName("FATOR_VENCIMENTO").SetAsString("x");
        int recusas = 0;
        for (std::size_t i = 0; i < linha.size(); ++i)
            for (char d = '0'; d <= '9'; ++d) {
                if (d == linha[i])
                    continue;
                std::string errada = linha;
                errada[i] = d;
                Fill(codigo, errada);
                const std::size_t antes = ui->Messages().size();
                ui->ExpectMessageContaining("Atenção!");
                if (i % 2 == 0)
                    PressKey(m, 13);
                else
                    Focus(outro);
                recusas += static_cast<int>(ui->Messages().size() - antes);
                ASSERT_EQ(m.ActiveControl(), &codigo) << i + 1 << d;
            }
        EXPECT_EQ(recusas, 47 * 9);
        EXPECT_EQ(Texto(q, "FATOR_VENCIMENTO"), "x");
        EXPECT_EQ(Texto(q, "CARTEIRA"), "");
        Fill(codigo, linha);
        Focus(outro);
        EXPECT_EQ(Texto(q, "FATOR_VENCIMENTO"), "1500");
        EXPECT_EQ(Texto(q, "CARTEIRA"), "237");
    });
}

// A code on the wrong page, and a typed line in the plain barcode field: the
// box says where it belongs, the row keeps what it had, the focus stays.
TEST_F(ModalidadeBancoTest, ACodeIsTakenOnlyWhereItBelongs) {
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        Banco(m, q, 237, "CNAB 240");
        Codigo(m, q, "11");
        const std::string utilidade = "81620000001234500012027123112345678901234567";
        q.FieldByName("CODIGO_BARRA_BOLETO").SetAsString(utilidade);
        q.FieldByName("VALOR").SetAsFloat(123.45);
        auto& pagina = m.Controle<DBEdit>("edtCodBarraBradescoCtaTriComCodigoBarra");
        Fill(pagina, kLinhasBancos[5].codigo);
        ui->ExpectMessage(
            "Atenção! Este código não começa com 8: é de um boleto bancário, não de uma conta de "
            "consumo ou tributo!\nInforme-o na página do boleto do banco.");
        Focus(m.edtValor);
        EXPECT_EQ(m.ActiveControl(), &pagina);
        EXPECT_EQ(Texto(q, "CODIGO_BARRA_BOLETO"), utilidade);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 123.45);
        Fill(pagina, utilidade);
        Focus(m.edtValor);
        // The plain field: a typed line is refused whole, never cut to 44.
        Fill(m.edtCodigoBarra, kLinhasBancos[5].linha);
        ui->ExpectMessage(
            "Atenção! Quantidade de dígitos do Código de Barra Incorreta!\nO código de barras tem "
            "44 dígitos; o informado tem 47 dígitos, o de uma linha digitável: informe-a na "
            "página do banco, com a entrada \"Linha Digitável\".");
        Focus(m.edtValor);
        EXPECT_EQ(m.ActiveControl(), &m.edtCodigoBarra);
        EXPECT_EQ(Texto(q, "CODIGO_BARRA_BOLETO"), utilidade);
        // A new slip barcode there: the columns read from a code follow it.
        q.FieldByName("FATOR_VENCIMENTO").SetAsString("9999");
        q.FieldByName("DIGITO_CODIGO_BARRA").SetAsString("0");
        Fill(m.edtCodigoBarra, kLinhasBancos[5].codigo);
        Focus(m.edtValor);
        EXPECT_EQ(Texto(q, "CODIGO_BARRA_BOLETO"), kLinhasBancos[5].codigo);
        EXPECT_EQ(Texto(q, "FATOR_VENCIMENTO"), "1500");
        EXPECT_EQ(Texto(q, "DIGITO_CODIGO_BARRA"), "4");
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_DOCUMENTO").AsFloat(), 8280.00);
        EXPECT_EQ(Texto(q, "LINHA_DIGITAVEL_BOLETO"), kLinhasBancos[5].linha);
    });
}

TEST_F(ModalidadeBancoTest, UtilityBlocksRebuildTheBarcode) {
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        Banco(m, q, 237, "CNAB 240");
        Codigo(m, q, "11");
        EXPECT_EQ(m.Controle<PageControl>("pgFormaLancBradesco").ActivePage()->Name(),
                  "TabContasTributosComCodigoBarras");
        EXPECT_TRUE(m.Controle<DBEdit>("edtLinDig1BradescoCtaTriComCodigoBarra").ReadOnly());
        // Leaving the paying bank reruns the rules: the page by barcode again.
        Focus(m.Controle<DBEdit>("edtCodBarraBradescoCtaTriComCodigoBarra"));
        static const char* blocos[] = {
            "edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
            "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"};
        m.Controle<RadioGroup>("rgTipoLayoutBradescoCtaTriComCodigoBarra").ClickItem(1);
        const std::string linha = "816200000015234500012021712311234561789012345672";
        auto sai = [&](int b, const std::string& texto) {
            Fill(m.Controle<DBEdit>(blocos[b]), texto);
            Focus(m.Controle<DBEdit>(blocos[(b + 1) % 4]));
        };
        ui->ExpectMessage(
            "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais "
            "blocos. Por favor verifique.");
        sai(1, linha.substr(12, 12));
        q.FieldByName("LINHA_DIGITAVEL_BLOCO2").Clear();
        ui->ExpectMessage(
            "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
        sai(0, "8162");
        sai(0, linha.substr(0, 12));
        ui->ExpectMessage("Atenção! Dígito Verificardo não confere!");
        sai(1, linha.substr(12, 11) + "0");
        EXPECT_TRUE(q.FieldByName("CODIGO_BARRA_BOLETO").IsNull());
        sai(1, linha.substr(12, 12));
        sai(2, linha.substr(24, 12));
        sai(3, linha.substr(36, 12));
        EXPECT_EQ(Texto(q, "CODIGO_BARRA_BOLETO"), "81620000001234500012027123112345678901234567");
        EXPECT_EQ(Texto(q, "LINHA_DIGITAVEL_BOLETO"), linha);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 123.45);
        EXPECT_DOUBLE_EQ(q.FieldByName("DATA_VENCIMENTO_BOLETO").AsDateTime(),
                         rtl::EncodeDate(2027, 12, 31));
    });
}

TEST_F(ModalidadeBancoTest, TaxPaymentCodesAndTheFgtsBox) {
    NovaLinha([&](Dialogo& m, db::Dataset& q) {
        Banco(m, q, 341, "");
        Codigo(m, q, "16");
        auto& codigo = m.Controle<DBEdit>("dbtCodigoPagamentoItau");
        ui->ExpectMessage("Atenção! \rCódigo de Pagamento não localizado!");
        Fill(codigo, "9999");
        Focus(m.Controle<DBEdit>("dbe_pnlNumReferenciaItau"));
        EXPECT_TRUE(q.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").IsNull());
        Fill(codigo, "2100");
        Focus(m.Controle<DBEdit>("dbe_pnlNumReferenciaItau"));
        EXPECT_EQ(Texto(q, "ID_PARAMETRO_PAGAMENTO_INSS"), "5");
        EXPECT_EQ(Texto(q, "DESCRICAO_PARAMETRO_PAG_INSS"), "Empresas em Geral CNPJ");
        // The Unibanco tax page's GPS codes: 76, by the identifier they ask for.
        auto gps = base_.Db().Prepare(payables::SqlCodigosGps());
        int linhas = 0;
        std::string primeiroTipo, ultimoTipo;
        while (gps.Step()) {
            ultimoTipo = std::string(gps.TextOf(2));
            if (linhas++ == 0)
                primeiroTipo = ultimoTipo;
        }
        EXPECT_EQ(linhas, 76);
        EXPECT_EQ(primeiroTipo, "1");
        EXPECT_EQ(ultimoTipo, "9");
        // HSBC: a code not found says nothing and keeps the link.
        Banco(m, q, 399, "");
        m.Controle<DBComboBox>("DBComboBox2").Select(5);
        Fill(m.Controle<DBEdit>("DBEdit11"), "9999");
        Focus(m.Controle<DBEdit>("DBEdit3"));
        EXPECT_EQ(Texto(q, "ID_PARAMETRO_PAGAMENTO_INSS"), "5");
        EXPECT_EQ(Texto(q, "DESCRICAO_PARAMETRO_PAG_INSS"), "");
        // FGTS on a new row: taxpayer 2 and the FGTS data shown.
        Banco(m, q, 1, "");
        Codigo(m, q, "11");
        Click(m.Controle<DBCheckBox>("ckPagFGTSBB"));
        EXPECT_EQ(Texto(q, "PAGAMENTO_FGTS"), "1");
        EXPECT_EQ(Texto(q, "TIPO_CONTRIBUINTE"), "2");
        EXPECT_TRUE(m.Controle<TabSheet>("TabTributoBB").TabVisible());
        EXPECT_TRUE(m.Controle<Panel>("pnlFGTSBB").Visible());
    });
}

}  // namespace
