// The Banrisul, Safra, Sofisa and Sicoob tabs of the payment-modality
// dialog, driven headless on the real schema: the page each code shows with
// its clearing-house and tax presets, the presets of a new row, and the
// payee-bank look-ups of the credit and slip pages.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TituloPagarUi.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;
using namespace velta::ui;

namespace {

using DialogoQuatro = TF_Titulo_Pagar_Detalhe_Modalidade;

class QuatroBancosTest : public TituloPagarUi {
protected:
    QuatroBancosTest() {
        for (const char* sql : {
                 "UPDATE VELTA_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX ="
                 " 'PIX@FORNECEDOR.COM.BR'",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO,"
                 " LEIAUTE_PAGFOR) VALUES (1, 'Brasil', '/r', 'CNAB 240'), (41, 'Banrisul', '/r',"
                 " 'CNAB 240'), (422, 'Safra', '/r', 'CNAB 240'), (637, 'Sofisa', '/r', 'CNAB"
                 " 240'), (756, 'Sicoob', '/r', 'CNAB 240'), (356, 'Real', '/r', 'CNAB 240'), (745,"
                 " 'Citibank', '/r', 'CNAB 240')",
                 "INSERT INTO VELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO,"
                 " CODIGO_BARRA_PADRAO) VALUES (7, 1, 'Boleto BB', 1)",
             })
            base_.Db().ExecSQL(sql);
    }
    // A new modality row of title 1 on the tab of `banco`; `acao` runs on
    // it, then the dialog closes without saving.
    void NaLinhaNova(int banco, const std::function<void(DialogoQuatro&, db::Dataset&)>& acao) {
        NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::TabSheet4, [&](TF_Titulo_Pagar_Detalhe& d) {
            ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Form&) {
                DialogoQuatro& m = *F_Titulo_Pagar_Detalhe_Modalidade;
                db::Dataset& q = d.Q_Titulo_Modalidade;
                q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(banco);
                m.leiaute_pagfor = "CNAB 240";
                m.MostraTabBanco();
                acao(m, q);
                ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(IDNO);
                Click(m.B_Sair);
            });
            Click(d.SpeedButton1);
        });
    }
    static void CodigoQuatro(DialogoQuatro& m, db::Dataset& q, const char* codigo) {
        q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(codigo);
        m.AjustaCamposModalidade();
    }
    static std::string ColunaQuatro(db::Dataset& q, const char* c) {
        return q.FieldByName(c).AsString();
    }
};

TEST_F(QuatroBancosTest, EachCodeShowsItsPageAndPresetsANewRow) {
    struct Caso {
        int banco;
        const char* codigo;
        const char* paginas;
        const char* pagina;  // the one page shown; nullptr none
        std::vector<std::pair<const char*, bool>> visiveis;
        std::vector<std::pair<const char*, bool>> habilitados;
        std::vector<std::pair<const char*, const char*>> valores;
        std::vector<std::pair<const char*, const char*>> legendas;
    };
    const Caso casos[] = {
        // PIX by key: the key and its kind come from the supplier; the new
        // row's presets open the clearing house again.
        {41,
         "45",
         "pgcBanrisulTipoDocumentos",
         "tabBanrisulContaCorrente",
         {{"PnlBanrisulFavorecido", true}},
         {{"rgpBanrisulCamaraCompensacao", true}, {"pnlBanrisulPix", true}},
         {{"CODIGO_COMPENSACAO", "009"},
          {"TIPO_CHAVE", "02"},
          {"CHAVE_PIX", "PIX@FORNECEDOR.COM.BR"},
          {"FINALIDADE_TED", "5"}},
         {}},
        // "10": the page leaves the clearing house open, the new row fixes it.
        {41,
         "10",
         "pgcBanrisulTipoDocumentos",
         "tabBanrisulContaCorrente",
         {},
         {{"rgpBanrisulCamaraCompensacao", false}, {"pnlBanrisulPix", false}},
         {{"CODIGO_COMPENSACAO", "018"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}},
         {}},
        {41,
         "16",
         "pgcBanrisulTipoDocumentos",
         "tabBanrisulTributo",
         {{"PnlBanrisulFavorecido", false}, {"edtBanrisulTributoNumeroReferencia", true}},
         {},
         {{"FINALIDADE_DOC", "3"}, {"TIPO_CONTRIBUINTE", "2"}},
         {{"LblExercicioBanrisul", "Exercício (DDMMAAAA)"}}},
        {41,
         "17",
         "pgcBanrisulTipoDocumentos",
         "tabBanrisulTributo",
         {{"PnlBanrisulFavorecido", false}, {"edtBanrisulTributoNumeroReferencia", false}},
         {},
         {},
         {{"LblExercicioBanrisul", "Exercício (MMAAAA)"}}},
        {41,
         "11",
         "pgcBanrisulTipoDocumentos",
         "tabBanrisulContasTributosComCodigoBarras",
         {},
         {},
         {},
         {}},
        {41, "", "pgcBanrisulTipoDocumentos", nullptr, {}, {}, {}, {}},
        {422,
         "CHQ",
         "pgcSafraTipoDocumentos",
         "tabSafraContaCorrente",
         {{"pnlSafraCamaraCompensacao", false}},
         {},
         {{"TIPO_DOCUMENTO", "OUT"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}},
         {{"tabSafraContaCorrente", "Cheque Administrativo"}}},
        {422,
         "TED",
         "pgcSafraTipoDocumentos",
         "tabSafraContaCorrente",
         {{"pnlSafraCamaraCompensacao", true}},
         {{"rgpSafraCamaraCompensacao", false}},
         {{"CODIGO_COMPENSACAO", "02"}},
         {{"tabSafraContaCorrente", "DOC / TED / Crédito em Conta"}}},
        {422,
         "CAB",
         "pgcSafraTipoDocumentos",
         "tabSafraTitulo",
         {},
         {},
         {{"TIPO_DOCUMENTO", "OUT"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}},
         {{"tabSafraTitulo", "Liquidação de cobrança"}}},
        {637,
         "41",
         "pgcSofisaTipoDocumentos",
         "tabSofisaContaCorrente",
         {},
         {{"rgpSofisaCamaraCompensacao", false}},
         {{"CODIGO_COMPENSACAO", "018"}, {"COMP_TIPO_SERVICO", "01"}, {"FINALIDADE_DOC", "20"}},
         {}},
        {637,
         "22",
         "pgcSofisaTipoDocumentos",
         "tabSofisaTributo",
         {},
         {},
         {},
         {{"LblExercicioSofisa", "Exercício (MMAAAA)"}}},
        {637,
         "18",
         "pgcSofisaTipoDocumentos",
         "tabSofisaTributo",
         {},
         {},
         {},
         {{"LblExercicioSofisa", "Exercício (DDMMAAAA)"}}},
        {637,
         "47",
         "pgcSofisaTipoDocumentos",
         "tabSofisaPIX",
         {},
         {{"edt_sofisa_pix_qrcode", true}, {"edt_Sofisa_chave_pix", false}},
         {{"FINALIDADE_DOC", "01"}},
         {}},
        {756,
         "41",
         "PgCSicoob",
         "TbSCreditoCCSicoob",
         {},
         {{"cxDBRadioGroup28", false}},
         {{"CODIGO_COMPENSACAO", "018"}},
         {}},
        {756, "30", "PgCSicoob", "TbSDupBancariaSicoob", {}, {}, {{"FINALIDADE_DOC", "3"}}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " \"" + c.codigo + "\"");
        NaLinhaNova(c.banco, [&](DialogoQuatro& m, db::Dataset& q) {
            CodigoQuatro(m, q, c.codigo);
            auto& paginas = m.Controle<PageControl>(c.paginas);
            EXPECT_EQ(paginas.Visible(), c.pagina != nullptr);
            for (int i = 0; i < paginas.PageCount(); ++i) {
                TabSheet* p = paginas.Pages(i);
                EXPECT_EQ(p->TabVisible(), c.pagina != nullptr && p->Name() == c.pagina)
                    << p->Name();
            }
            if (c.pagina != nullptr) {
                EXPECT_EQ(paginas.ActivePage()->Name(), c.pagina);
            }
            for (auto [nome, visivel] : c.visiveis)
                EXPECT_EQ(m.Controle<Control>(nome).Visible(), visivel) << nome;
            for (auto [nome, habilitado] : c.habilitados)
                EXPECT_EQ(m.Controle<Control>(nome).Enabled(), habilitado) << nome;
            for (auto [coluna, valor] : c.valores)
                EXPECT_EQ(ColunaQuatro(q, coluna), valor) << coluna;
            for (auto [nome, legenda] : c.legendas) {
                auto* l = dynamic_cast<Label*>(&m.Controle<Control>(nome));
                EXPECT_EQ(l != nullptr ? l->Caption() : m.Controle<TabSheet>(nome).Caption(),
                          legenda)
                    << nome;
            }
        });
    }
}

TEST_F(QuatroBancosTest, TaxCodesKeepOrDropTheReferenceAndExerciseLength) {
    NaLinhaNova(637, [&](DialogoQuatro& m, db::Dataset& q) {
        q.FieldByName("NUMERO_REFERENCIA_TRIBUTO").SetAsString("REF1");
        CodigoQuatro(m, q, "16");
        EXPECT_EQ(ColunaQuatro(q, "NUMERO_REFERENCIA_TRIBUTO"), "REF1");
        EXPECT_EQ(m.Controle<DBEdit>("edtExercicioSofisa").MaxLength(), 8);
        CodigoQuatro(m, q, "22");
        EXPECT_TRUE(q.FieldByName("NUMERO_REFERENCIA_TRIBUTO").IsNull());
        EXPECT_EQ(m.Controle<DBEdit>("edtExercicioSofisa").MaxLength(), 6);
    });
}

TEST_F(QuatroBancosTest, LeavingASlipCodeForAnAccountCodeDropsTheBarcodeType) {
    struct Caso {
        const char* antes;
        bool mantem;
    };
    // Sofisa's list of previous codes lacks "50" and "70".
    for (const Caso& c : {Caso{"50", false}, Caso{"41", true}, Caso{"30", false}}) {
        SCOPED_TRACE(c.antes);
        NaLinhaNova(637, [&](DialogoQuatro& m, db::Dataset& q) {
            CodigoQuatro(m, q, c.antes);
            q.FieldByName("ID_TIPO_CODBAR").SetAsFloat(7);
            CodigoQuatro(m, q, "01");
            EXPECT_EQ(q.FieldByName("ID_TIPO_CODBAR").IsNull(), !c.mantem);
        });
    }
}

TEST_F(QuatroBancosTest, PayeeBankLookUps) {
    // The credit pages of these banks refuse a bank the register lacks.
    NaLinhaNova(637, [&](DialogoQuatro& m, db::Dataset& q) {
        CodigoQuatro(m, q, "01");
        auto& banco = m.Controle<DBEdit>("edtSofisaBancoFornecedor");
        Fill(banco, "999");
        ui->ExpectMessage("Banco do Fornecedor não Localizado! Por favor, verifique!");
        Focus(m.Controle<DBEdit>("edtSofisaAgenciaFornecedor"));
        EXPECT_TRUE(q.FieldByName("BANCO_CREDITO").IsNull());
        Fill(banco, "41");
        Focus(m.Controle<DBEdit>("edtSofisaAgenciaFornecedor"));
        EXPECT_EQ(ColunaQuatro(q, "BANCO_CREDITO"), "Banrisul");
    });
    // A slip page's payee bank brings its name and default barcode type.
    NaLinhaNova(756, [&](DialogoQuatro& m, db::Dataset& q) {
        CodigoQuatro(m, q, "30");
        Fill(m.Controle<DBEdit>("DBEdtCodBancoFornSicoob"), "1");
        Focus(m.Controle<Edit>("EdtCodBarraSicoob"));
        EXPECT_EQ(m.Controle<Label>("LblBancoFornSicoob").Caption(), "Brasil");
        EXPECT_EQ(ColunaQuatro(q, "ID_TIPO_CODBAR"), "7");
        EXPECT_EQ(m.Controle<Label>("LblTipoCodigoBarraSicoob").Caption(), "Boleto BB");
    });
}

TEST_F(QuatroBancosTest, SlipPagesOpenTheBankRegister) {
    NaLinhaNova(41, [&](DialogoQuatro& m, db::Dataset& q) {
        CodigoQuatro(m, q, "31");
        auto& cadastro = m.Controle<SpeedButton>("SpeedButton35");
        EXPECT_EQ(cadastro.Hint(), "Cadastrar Bancos");
        ui->ExpectModal("TF_Banco", [](Form& f) { f.Close(); });
        Click(cadastro);
        EXPECT_EQ(ColunaQuatro(q, "MODALIDADE_PAGAMENTO"), "31");
    });
}

TEST_F(QuatroBancosTest, OlderTabsCreditBanksAndCitibankBranch) {
    struct Caso {
        int banco;
        const char* codigo;
        const char* edit;
        const char* outro;  // the edit the focus moves to
        const char* digitado;
        const char* nome;         // BANCO_CREDITO afterwards
        const char* compensacao;  // CODIGO_COMPENSACAO afterwards
    };
    // An unknown bank is taken with an empty name; Banco do Brasil's own
    // bank empties the clearing house, another keeps it.
    const Caso casos[] = {
        {356, "20", "dbeCodBancoFornReal", "dbAgFornReal", "999", "", "700"},
        {1, "01", "dbeCodBancoForn", "dbAgFornBB", "1", "Brasil", ""},
        {1, "01", "dbeCodBancoForn", "dbAgFornBB", "41", "Banrisul", "700"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edit + std::string(" ") + c.digitado);
        NaLinhaNova(c.banco, [&](DialogoQuatro& m, db::Dataset& q) {
            CodigoQuatro(m, q, c.codigo);
            q.FieldByName("CODIGO_COMPENSACAO").SetAsString("700");
            Fill(m.Controle<DBEdit>(c.edit), c.digitado);
            Focus(m.Controle<DBEdit>(c.outro));
            EXPECT_EQ(ColunaQuatro(q, "BANCO_CREDITO"), c.nome);
            EXPECT_EQ(ColunaQuatro(q, "CODIGO_COMPENSACAO"), c.compensacao);
        });
    }
    NaLinhaNova(745, [&](DialogoQuatro& m, db::Dataset& q) {
        CodigoQuatro(m, q, "073");
        auto& filial = m.Controle<DBEdit>("dbeFilialCitiBank");
        for (auto [codigo, nome] : {std::pair{"010", "CURITUBA"}, std::pair{"002", ""}}) {
            Fill(filial, codigo);
            Focus(m.Controle<DBEdit>("dbAgFornCtb"));
            EXPECT_EQ(m.Controle<Label>("lblFilialCitiBank").Caption(), nome) << codigo;
        }
    });
}

}  // namespace

namespace {

TEST_F(QuatroBancosTest, TheFormOfEntryListsFollowThePayingBank) {
    struct Caso {
        int banco;
        const char* lista;
        const char* escolha;
        const char* codigo;
        const char* pagina;
        const char* alheio;  // a description the bank does not list
    };
    for (const Caso& c :
         {Caso{41, "cmbBanrisulModalidade", "Transferências via PIX", "45",
               "tabBanrisulContaCorrente", "Cheque Administrativo"},
          Caso{422, "cmbSafraModalidade", "Cheque Administrativo", "CHQ", "tabSafraContaCorrente",
               "Transferências via PIX"},
          Caso{637, "cmbSofisaModalidade", "PIX QR-Code", "47", "tabSofisaPIX",
               "Cheque Administrativo"},
          Caso{756, "DBLkC_ModalidadeSicoob", "Pagamento de Títulos de Outros Bancos", "31",
               "TbSDupBancariaSicoob", "PIX QR-Code"}}) {
        SCOPED_TRACE(c.lista);
        NaLinhaNova(c.banco, [&c](DialogoQuatro& m, db::Dataset& q) {
            ASSERT_TRUE(m.Q_ModalidadePagFor->Active());
            EXPECT_EQ(m.Q_FinalidadeTedPagto->ParamByName("CODIGO_BANCO").AsFloat(), c.banco);
            auto& lista = m.Controle<DBLookupComboBox>(c.lista);
            EXPECT_THROW(lista.SelectText(c.alheio), std::exception);
            lista.SelectText(c.escolha);
            EXPECT_EQ(ColunaQuatro(q, "MODALIDADE_PAGAMENTO"), c.codigo);
            EXPECT_EQ(ColunaQuatro(q, "DESCRICAO_MODALIDADE"), c.escolha);
            EXPECT_TRUE(m.Controle<TabSheet>(c.pagina).TabVisible());
        });
    }
}

}  // namespace
