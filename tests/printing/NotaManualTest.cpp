// The manual invoice editor driven from the invoiced-notes screen: a new
// note with its defaults, items, totals, tax lines and titles; the item
// dialog's total and weighings.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "NotasFixture.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida_Item.h"
#include "framework/global/AuditLog.h"

using namespace velta;
using namespace velta::test;

namespace {

// Fixture of the manual editor tests. On top of the client, products and load that NotasTest
// inserts, it turns FATURAMENTO_MANUAL on and gives the session's user an employee row. The tests
// read inside out: the handler of a modal form is registered with ExpectModal first and the click
// that opens the form comes after it, so what happens in the form stands above the click that
// starts it. A form opened from another form has its handler registered inside the outer handler.
class NotaManualTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        Exec("UPDATE VELTA.CONFIG_VELTA SET FATURAMENTO_MANUAL = 1, ATIVA_LOG_AUDITORIA = 0");
        Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '1', SEQUENCIAL_TRANSPORTADORA = 5");
        // USER is Oracle's own function, so the employee row belongs to whichever database user
        // runs the tests and no login name is fixed here.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) VALUES (77, 'Faturista', USER, 1, 1)");
        // Items can be changed by hand on a load whose lots are distributed
        // by hand.
        Exec("UPDATE VELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 300");
        // The row leaves ID_GRUPO_ICMS out, unlike the products of MaisProdutos, which all belong
        // to group 1. Key 90 stays clear of the keys 1 to 14 the base SetUp inserts, and the code
        // 190 keeps the fixture's rule of key plus 100.
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA) VALUES (90, 190, 'SEBO SEM GRUPO', 'KG')");
        AtivaAuditoria();
    }
    // The global pointer is read again on each call, so the helpers follow the editor that is open
    // now, also in tests that open it several times.
    TF_Faturamento_Nota_Saida& Editor() { return *F_Faturamento_Nota_Saida; }
    db::Query& Item() { return Editor().Q_Item_Saida; }
    // Edit is called only from Browse. A record being inserted or already in edit keeps its state,
    // so several calls in a row fill the same record and a new one stays an insert.
    static void Campo(db::Dataset& d, const char* nome, const rtl::Variant& valor) {
        if (d.State() == db::DatasetState::Browse)
            d.Edit();
        d.FieldByName(nome).SetValue(valor);
    }
    // Adds one item in the open editor: product code, quantity, weight,
    // unit price and discount.
    void NovoItem(int produto, double q, double w, double v, double d = 0) {
        // The lambda copies the arguments and runs when the dialog opens. The values go straight
        // into the dataset and not through the dialog's controls, so Valor_Total is called by hand
        // before saving; product and quantity must be set by then, as the total is worked out from
        // the fields.
        ui->ExpectModal("TF_Faturamento_Nota_Saida_Item", [=, this](ui::Form&) {
            Campo(Item(), "CODIGO_PRODUTO", produto);
            Campo(Item(), "QUANTIDADE", q);
            Campo(Item(), "PESO", w);
            Campo(Item(), "VALOR_UNITARIO", v);
            Campo(Item(), "DESCONTO", d);
            F_Faturamento_Nota_Saida_Item->Valor_Total();
            Click(F_Faturamento_Nota_Saida_Item->B_Grava);
        });
        Click(Editor().B_Adiciona);
    }
    // For COUNT queries: the value passes through a double and is cut to an int.
    int Conta(const std::string& sql) { return static_cast<int>(Scalar(sql).AsFloat()); }
    // The species 3, the agent 8 and the payment condition "30" of these days.
    void EspecieAgenteECondicao(const std::string& descricao, std::initializer_list<int> dias) {
        // The three rows are what the titles page looks up: the species and the agent by the keys
        // 3 and 8, the condition by its code '30', while its instalments hang on its key 4. The
        // code stays '30' whatever days are passed.
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
            "(3, 'CARTEIRA', 'CA')");
        Exec(
            "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, CODIGO_REPRESENTANTE, "
            "NOME) VALUES (8, 8, 'Agente Sul')");
        Exec(
            "INSERT INTO VELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (4, '30', '" +
            descricao + "')");
        // The number of days also serves as the key of the instalment row, so the days of one call
        // must differ from each other.
        for (int d : dias)
            Exec(
                "INSERT INTO VELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO, "
                "SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (" +
                std::to_string(d) + ", 4, " + std::to_string(d) + ")");
    }
    // Shows the editor on note `nota` and runs `acao` in it; the editor is
    // left without saving.
    template <class F>
    void NoEditor(int nota, F acao) {
        // The notes screen must be open already, through AbreNotas. The ASSERT returns from this
        // helper alone, which is why it has to be void; the calling test goes on after it.
        TF_Nota_Faturada& f = *F_Nota_Faturada;
        ASSERT_TRUE(f.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(nota)));
        ui->ExpectModal("TF_Faturamento_Nota_Saida", [&](ui::Form&) {
            acao(f.Q_Nota_Fiscal);
            // Cancel drops the record still being edited, and CancelUpdates then drops changes
            // already posted to the note's dataset but not yet applied. What the editor wrote to
            // the database by itself, such as titles and weighings, stays, and the tests count on
            // that when they query the tables afterwards.
            if (f.Q_Nota_Fiscal.State() != db::DatasetState::Browse)
                f.Q_Nota_Fiscal.Cancel();
            f.Q_Nota_Fiscal.CancelUpdates();
            Click(Editor().B_Sair);
        });
        Click(f.b_modifica);
    }
};

// Follows one note from the insert to the stored rows: the defaults are checked before anything is
// typed, then the items go in, and the tables are read once the editor has closed. The generated
// note 1500 is there so that the next number, 1501, has something to follow.
TEST_F(NotaManualTest, NovaNotaComDefaultsItensEAuditoria) {
    NotaGerada(1500, 3001, 1);
    TF_Nota_Faturada& f = AbreNotas();
    ASSERT_TRUE(f.b_Adiciona.Visible());
    ASSERT_TRUE(f.b_Adiciona.Enabled());
    double chave = 0;
    ui->ExpectModal("TF_Faturamento_Nota_Saida", [&](ui::Form&) {
        db::Query& n = f.Q_Nota_Fiscal;
        EXPECT_EQ(n.FieldByName("ESPECIE").AsString(), "NF");
        EXPECT_EQ(n.FieldByName("SERIE").AsString(), "1");
        EXPECT_EQ(n.FieldByName("TIPO_FRETE").AsString(), "C");
        EXPECT_EQ(n.FieldByName("SITUACAO").AsString(), "G");
        EXPECT_EQ(n.FieldByName("NOTA_SAIDA").AsFloat(), 1501);
        EXPECT_EQ(n.FieldByName("ESPECIE_VOLUMES").AsString(), "CARNE BOVINA");
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(), 5);
        // The key is kept outside the handler because the row is looked up again after the editor
        // has closed.
        chave = n.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
        Campo(n, "SEQUENCIAL_PEDIDO", 3002);
        Campo(n, "CODIGO_CLIENTE", 10);
        Campo(n, "SEQUENCIAL_CATEGORIA_PEDIDO", 1);

        // A product without ICMS group: refused, the item stays open.
        ui->ExpectModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form&) {
            // Quantity 1 is set before the refusal and not typed again afterwards, so it also
            // shows that the refused item keeps its values.
            Campo(Item(), "CODIGO_PRODUTO", 190);
            Campo(Item(), "QUANTIDADE", 1);
            ui->ExpectMessage("Grupo Icms não encontrado para o produto!");
            Click(F_Faturamento_Nota_Saida_Item->B_Grava);
            // Still Insert, so the correction below changes the same record and does not begin a
            // second one.
            EXPECT_EQ(Item().State(), db::DatasetState::Insert);
            Campo(Item(), "CODIGO_PRODUTO", 101);
            Campo(Item(), "PESO", 20);
            Campo(Item(), "VALOR_UNITARIO", 12.5);
            F_Faturamento_Nota_Saida_Item->Valor_Total();
            Click(F_Faturamento_Nota_Saida_Item->B_Grava);
        });
        Click(Editor().B_Adiciona);
        NovoItem(102, 2, 10, 10, 10);
        // The first item is 20 kg at 12.50, which gives 250. The second is 10 kg at 10.00, so 100,
        // less a discount of 10 per cent, which gives 90. Both go by weight, as the company's
        // branch is FRIG.
        EXPECT_EQ(n.FieldByName("TOTAL_PRODUTOS").AsFloat(), 250 + 90);
        // Volumes are the sum of the quantities and not of the weights: 1 + 2.
        EXPECT_EQ(n.FieldByName("QUANTIDADE_VOLUMES").AsFloat(), 3);
        Click(Editor().B_Grava);
    });
    Click(f.b_Adiciona);

    // The key goes through long long because to_string of a double would append decimals. Number,
    // situation, total and volumes are joined in one text so that a single comparison covers the
    // whole row.
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA || ' ' || SITUACAO || ' ' || VALOR_TOTAL || ' ' || "
                     "QUANTIDADE_VOLUMES FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(static_cast<long long>(chave)))
                  .AsString(),
              "1501 G 340 3");
    // The test never types the operation code or the rate. Both are those of the fixture's
    // ITEM_GRUPO_ICMS row for category 1 and group 1, so a count of 2 means that each item was
    // given the rule of its product's group.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                    "CODIGO_NATUREZA_OPERACAO = 5101 AND ALIQUOTA_ICMS = 12 AND "
                    "SEQUENCIAL_NOTA_SAIDA = " +
                    std::to_string(static_cast<long long>(chave))),
              2);
    // The insert is logged under the notes screen, whose dataset holds the note, while the items
    // below are logged under the editor. It must be there exactly once; the later checks set a
    // lower bound, so a record written more than once still passes.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE FORM = 'F_Nota_Faturada' AND "
                    "ACTION = 'insert' AND OBSERVACAO LIKE '(Inclusão) - Usuário: %'"),
              1);
    EXPECT_GE(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE ACTION = 'update' AND "
                    "OBSERVACAO LIKE '(Gravação) -  Nota Saída: 1501 - Valor Total: %'"),
              1);
    EXPECT_GE(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE FORM = 'F_Faturamento_Nota_Saida' "
                    "AND OBSERVACAO LIKE '(Inclusão - Itens NF) - Nota Saída: 1501%'"),
              2);
}

// Three refusals in one opening of the editor: the seal, the client and the order. Each wrong
// value is put right before the next check, so each message has a single cause, and the last save
// must store what was typed before the first refusal.
TEST_F(NotaManualTest, GravacaoRecusadaMantemOEditorComOQueFoiDigitado) {
    // The seal is checked under this switch, so it is set before any screen opens.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1");
    // The note is created with situation 'I' and gets its seal below. The note being edited, 1501,
    // has the default situation and its own order 3002.
    NotaGerada(1500, 3001, 1, 0, "I");
    NotaGerada(1501, 3002, 1);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SELO_FISCAL = '1234567' WHERE SEQUENCIAL_NOTA_SAIDA = "
        "1500");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (11, "
        "'Bloqueado', 'SP')");
    // The block is a row of the client's history with TIPO 'B' and not a field of the client
    // itself.
    Exec(
        "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, "
        "CODIGO_CLIENTE, DATA, TIPO) VALUES (1, 11, TO_DATE('01/11/2026', 'DD/MM/YYYY'), 'B')");
    TF_Nota_Faturada& f = AbreNotas();
    ASSERT_TRUE(f.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(1501)));
    ui->ExpectModal("TF_Faturamento_Nota_Saida", [&](ui::Form& editor) {
        db::Query& n = f.Q_Nota_Fiscal;
        // The seal of a printed note.
        Campo(n, "SELO_FISCAL", "1234567");
        Campo(n, "OBSERVACOES", "CONFERIR LACRE");
        ui->ExpectMessage(
            "Este número de Selo Fiscal já foi impresso em outra nota! Informe o número "
            "correto! ");
        Click(Editor().B_Grava);
        EXPECT_TRUE(editor.Visible());
        // The record must still be in edit with its values. Had the refused save cancelled it, the
        // text in OBSERVACOES would be lost and the last query of this test would not find it.
        EXPECT_EQ(n.State(), db::DatasetState::Edit);
        EXPECT_EQ(n.FieldByName("OBSERVACOES").AsString(), "CONFERIR LACRE");

        // A blocked client is refused where it is typed; the code stays.
        Campo(n, "CODIGO_CLIENTE", 11);
        ui->ExpectMessage("Não é possível realizar esta operação com um cliente bloqueado !");
        // Campo writes to the dataset, which does not move the focus, so leaving the client field
        // is played by calling its exit handler directly.
        Editor().ClienteExit(&Editor().DBEdit_Cliente);
        EXPECT_EQ(n.FieldByName("CODIGO_CLIENTE").AsInteger(), 11);
        // Back to the open client, so that the saves below meet the order check and not the
        // blocked client.
        Campo(n, "CODIGO_CLIENTE", 10);

        // An order of another load.
        Campo(n, "SELO_FISCAL", "7654321");
        // The fixture puts orders 3001 to 3003 on load 300, so 9999 is not among its orders. The
        // new seal above keeps the seal check from answering first.
        Campo(n, "SEQUENCIAL_PEDIDO", 9999);
        ui->ExpectMessage("O Pedido digitado não consta no Romaneio a ser Faturado !");
        Click(Editor().B_Grava);
        EXPECT_TRUE(editor.Visible());
        Campo(n, "SEQUENCIAL_PEDIDO", 3002);
        Click(Editor().B_Grava);
    });
    Click(f.b_modifica);
    // The new seal and the old remark together show that the final save stored the corrected value
    // along with what was typed before the refusals.
    EXPECT_EQ(Scalar("SELECT SELO_FISCAL || ' ' || OBSERVACOES FROM VELTA_MAT.NOTA_SAIDA WHERE "
                     "SEQUENCIAL_NOTA_SAIDA = 1501")
                  .AsString(),
              "7654321 CONFERIR LACRE");
}

TEST_F(NotaManualTest, TotalDoItemComPesoOuUnidadeEmCentavosPares) {
    NotaGerada(1500, 3001, 1);
    TF_Nota_Faturada& f = AbreNotas();
    // One row of input and the expected total: branch, unit type, quantity, weight, unit price,
    // discount in per cent, total. In the first case 10.5 x 12.345 = 129.6225, less 10 per cent is
    // 116.66025, stored as 116.66. The prices 0.125 and 0.375 are exact in binary, so they are
    // true half cents and go to 0.12 and 0.38. The SOAP case has type P but still counts the
    // quantity: 4 x 2.5 = 10, less 20 per cent is 8.
    struct Caso {
        const char* ramo;
        const char* tipo;
        double q, w, v, d, total;
    };
    // FRIG weight items take the weight, everything else the quantity; a half
    // cent goes to the even cent.
    const Caso casos[] = {
        {"FRIG", "P", 3, 10.5, 12.345, 10, 116.66}, {"FRIG", "P", 9, 1, 0.125, 0, 0.12},
        {"FRIG", "P", 9, 1, 0.375, 0, 0.38},        {"FRIG", "U", 4, 10, 2.5, 0, 10},
        {"SOAP", "P", 4, 10, 2.5, 20, 8},
    };
    for (const Caso& c : casos) {
        // The branch is changed before the editor opens, so both forms of this round start under
        // it.
        Exec(std::string("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "'");
        ui->ExpectModal("TF_Faturamento_Nota_Saida", [&](ui::Form&) {
            ui->ExpectModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form&) {
                Campo(Item(), "TIPO_UNIDADE_MEDIDA", std::string(c.tipo));
                // The radio group is set along with the field, index 0 for P and 1 for U, so that
                // the control and the record agree when the total is worked out.
                F_Faturamento_Nota_Saida_Item->DBRadioGroup1.SetItemIndex(c.tipo[0] == 'P' ? 0 : 1);
                Campo(Item(), "QUANTIDADE", c.q);
                Campo(Item(), "PESO", c.w);
                Campo(Item(), "VALOR_UNITARIO", c.v);
                Campo(Item(), "DESCONTO", c.d);
                F_Faturamento_Nota_Saida_Item->Valor_Total();
                EXPECT_DOUBLE_EQ(Item().FieldByName("VALOR_TOTAL").AsFloat(), c.total)
                    << c.ramo << " " << c.tipo << " " << c.v;
                // The item is cancelled here and the note after the dialog closes, so the next
                // case starts again from the stored note.
                Item().Cancel();
                Click(F_Faturamento_Nota_Saida_Item->B_Sair);
            });
            Click(Editor().B_Adiciona);
            f.Q_Nota_Fiscal.Cancel();
            Click(Editor().B_Sair);
        });
        Click(f.b_modifica);
    }
}

// Works out the totals under four settings, then has the taxes generated and holds the resulting
// codes against the fiscal schema. The note has three items of 10 kg at 12.50, 125 each, and a
// freight of 20.
TEST_F(NotaManualTest, TotaisPorRamoEMetodoEGeracaoDosImpostos) {
    NotaGerada(1500, 3001, 3, 20);
    // A deliberately wrong count. The items have quantity 1 each, so the 3 expected below can only
    // come from a recalculation.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 99");
    // Two discounts of different types and different values, so the total tells which of them was
    // taken off: 5 when the "ES" one is left out, 15 when both count.
    for (auto [id, tipo, valor] : {std::tuple{1, "ES", 10.0}, std::tuple{2, "PR", 5.0}})
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, "
            "SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (" +
            std::to_string(id) + ", 1500, '" + tipo + "', " + std::to_string(valor) + ")");
    Exec(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "TIPO_IMPOSTO, TIPO_TRIBUTACAO, VALOR_IMPOSTO) VALUES (900, 1500, 2, 1, 7.5)");
    AbreNotas();
    // The expected totals, in order, are 377.50, 397.50, 367.50 and 380.00. The third case has
    // freteFixo on and still leaves the freight out, and the fourth has it off and still adds the
    // freight, so the flag decides for FRIG and SOAP alone.
    struct Caso {
        const char* ramo;
        const char* metodo;
        int freteFixo;
        double total;
    };
    // Products 3 x 125. FRIG / SOAP: "ES" discounts stay, the IPI line
    // enters, freight only when fixed. Method D: IPI, no freight. Others:
    // every discount, freight, no IPI.
    const Caso casos[] = {{"FRIG", "METODO_A", 0, 375 - 5 + 7.5},
                          {"SOAP", "METODO_A", 1, 375 - 5 + 20 + 7.5},
                          {"OUTR", "METODO_D", 1, 375 - 15 + 7.5},
                          {"OUTR", "METODO_A", 0, 375 - 15 + 20}};
    for (const Caso& c : casos) {
        Exec(std::string("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "'");
        Exec(std::string("UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
        Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = " +
             std::to_string(c.freteFixo));
        // The settings are written before the editor opens. NoEditor drops the recalculated note
        // at the end, so each case starts from the same stored values.
        NoEditor(1500, [&](db::Query& n) {
            Editor().Atualiza_Totais();
            EXPECT_DOUBLE_EQ(n.FieldByName("TOTAL_PRODUTOS").AsFloat(), 375) << c.ramo;
            EXPECT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").AsFloat(), c.total)
                << c.ramo << " " << c.metodo;
            EXPECT_EQ(n.FieldByName("QUANTIDADE_VOLUMES").AsFloat(), 3);
        });
    }

    NoEditor(1500, [&](db::Query& n) {
        Editor().PageControl1.SetActivePage(&Editor().TabValores);
        // The page with the values is made active first. The button fills the operation of the
        // note as well as its tax lines, which is why both are checked.
        Click(Editor().b_gerar);
        EXPECT_EQ(n.FieldByName("CODIGO_NATUREZA_OPERACAO").AsFloat(), 5101);
        EXPECT_EQ(n.FieldByName("DESCRICAO_NATUREZA_OPERACAO").AsString(),
                  "VENDA DE PRODUCAO DO ESTABELECIMENTO");
        db::Query& t = Editor().Q_Tributacao_Saida;
        ASSERT_TRUE(t.Locate("CODIGO_TIPO_IMPOSTO", rtl::Variant(1)));
        EXPECT_EQ(t.FieldByName("TIPO_IMPOSTO").AsString(), "ICMS");
        // The base is the products alone, 375, without freight or discounts, and 12 per cent of it
        // is 45.
        EXPECT_DOUBLE_EQ(t.FieldByName("BASE_CALCULO").AsFloat(), 375);
        EXPECT_DOUBLE_EQ(t.FieldByName("IMPOSTO_DEBITADO").AsFloat(), 45);
    });

    // The items' tax situation (origin, then CST) and operation codes are
    // those the NF-e 4.00 layout accepts.
    std::ifstream xsd(std::string(VELTA_DATA_DIR) +
                      "/fiscal/schemas/nfe_v4_0/leiauteNFe_v4.00.xsd");
    // The whole schema is read as text and searched with regular expressions. A file that cannot
    // be opened leaves the text empty, and the ASSERT on "00" below then stops the test.
    std::stringstream texto;
    texto << xsd.rdbuf();
    const std::string leiaute = texto.str();
    std::set<std::string> csts;
    // The class [\s\S] is used because a dot does not match line breaks in this regex grammar, and
    // the lazy *? ends the match at the first closing tag, so each CST element is taken by itself.
    const std::regex elemento(R"x(<xs:element name="CST">([\s\S]*?)</xs:element>)x");
    // The delimiter x is needed because the pattern holds a closing parenthesis followed by a
    // quote, which would end a plain raw string.
    const std::regex valor(R"x(<xs:enumeration value="(\d+)"/>)x");
    // The default-constructed iterator fim marks the end for this loop and the inner one.
    for (std::sregex_iterator e(leiaute.begin(), leiaute.end(), elemento), fim; e != fim; ++e) {
        // The block must be a named string: the inner iterator points into it, and a temporary
        // would be gone before the loop runs. The codes of all matching elements land in one set,
        // whichever tax they belong to.
        const std::string bloco = (*e)[1];
        for (std::sregex_iterator v(bloco.begin(), bloco.end(), valor); v != fim; ++v)
            csts.insert((*v)[1]);
    }
    ASSERT_TRUE(csts.count("00"));
    const std::string situacao =
        Scalar(
            "SELECT MAX(SITUACAO_TRIBUTARIA) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
            "SEQUENCIAL_NOTA_SAIDA = 1500")
            .AsString();
    // One digit for the origin and two for the CST. The fixture's rule gives "000", which splits
    // into origin 0 and CST "00".
    ASSERT_EQ(situacao.size(), 3u);
    EXPECT_TRUE(situacao[0] >= '0' && situacao[0] <= '8') << situacao;
    EXPECT_TRUE(csts.count(situacao.substr(1))) << situacao;
    // The pattern has to stand in the schema word for word, so that the match below tests the code
    // against the layout's own rule and not against a copy that has drifted from it.
    EXPECT_NE(leiaute.find("[1,2,3,5,6,7]{1}[0-9]{3}"), std::string::npos);
    const std::string cfop = Scalar(
                                 "SELECT MAX(CODIGO_NATUREZA_OPERACAO) FROM "
                                 "VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 1500")
                                 .AsString();
    EXPECT_TRUE(std::regex_match(cfop, std::regex("[1,2,3,5,6,7]{1}[0-9]{3}"))) << cfop;
}

TEST_F(NotaManualTest, TitulosRecusadosSemDadosEGeradosPelaCondicao) {
    NotaGerada(1500, 3001, 2);
    // NotaGerada already made a title for the note. It is removed so that the counts below see the
    // editor's titles alone. The links go first, as they carry the key of the title.
    Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER");
    EspecieAgenteECondicao("30/60 DIAS", {30, 60});
    AbreNotas();
    NoEditor(1500, [&](db::Query&) {
        TF_Faturamento_Nota_Saida& e = Editor();
        e.PageControl1.SetActivePage(&e.TabTitulos);
        ASSERT_TRUE(e.b_GerarTitulo.Enabled());
        EXPECT_TRUE(e.b_adicionartitulo.Visible());
        struct Passo {
            double agente, especie;
            const char* condicao;
            const char* mensagem;
        };
        // Each step spoils one value and keeps the other two valid, so the message names the check
        // that stopped it. Zero stands for a value not given, while "99" is given but has no row.
        for (const Passo& p : {Passo{0, 3, "30", "Agente de Vendas deve ser informado!"},
                               Passo{8, 0, "30", "Espécie de cobrança deve ser informada!"},
                               Passo{8, 3, "0", "Condição de Pagamento deve ser informada!"},
                               Passo{8, 3, "99", "Condição de Pagamento não cadastrada!"}}) {
            e.Edit2.SetValue(p.agente);
            e.Edit1.SetValue(p.especie);
            e.Edit3.SetText(p.condicao);
            ui->ExpectMessage(p.mensagem);
            Click(e.b_GerarTitulo);
        }
        // None of the refused attempts may leave a title behind.
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER"), 0);
        e.Edit3.SetText("30");
        Click(e.b_GerarTitulo);
        EXPECT_EQ(e.Q_Titulos.RecordCount(), 2);
        // Once the titles exist the button is disabled, so a second click cannot make them again.
        EXPECT_FALSE(e.b_GerarTitulo.Enabled());
        EXPECT_EQ(e.Label24.Caption(), "CARTEIRA");
    });
    // The total of 250 is split in two instalments of 125. In Oracle the difference of two dates
    // is a number of days, so the text reads "125@30" and "125@60". The title number is the note's
    // number and the position of the instalment.
    for (auto [numero, dias] : {std::pair{"1500-1", 30}, std::pair{"1500-2", 60}})
        EXPECT_EQ(Scalar(std::string("SELECT VALOR || '@' || (DATA_VENCIMENTO - DATA_EMISSAO) "
                                     "FROM VELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '") +
                         numero + "'")
                      .AsString(),
                  "125@" + std::to_string(dias));
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
                    "SEQUENCIAL_NOTA_SAIDA = 1500 AND SEQUENCIAL_PEDIDO = 3001"),
              2);
}

// A total binary floating point cannot split: 100,00 in three instalments is
// 33,33, 33,33 and 33,34, stored to the cent and adding up to the total.
TEST_F(NotaManualTest, OsTitulosDaCondicaoRepartemOTotalACadaCentavo) {
    NotaGerada(1500, 3001, 2);
    Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER");
    // The items add up to 250, so the total is set by hand, after NotaGerada has worked out its
    // own.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 100 WHERE SEQUENCIAL_NOTA_SAIDA = 1500");
    EspecieAgenteECondicao("30/60/90 DIAS", {30, 60, 90});
    AbreNotas();
    NoEditor(1500, [&](db::Query&) {
        TF_Faturamento_Nota_Saida& e = Editor();
        e.PageControl1.SetActivePage(&e.TabTitulos);
        e.Edit2.SetValue(8);
        e.Edit1.SetValue(3);
        e.Edit3.SetText("30");
        Click(e.b_GerarTitulo);
        EXPECT_EQ(e.Q_Titulos.RecordCount(), 3);
    });
    // The first two parts are rounded down to 33,33, which makes 66,66, and the last takes the
    // remaining 33,34. The values are compared as text with a decimal comma, so a part stored with
    // more decimals would not match.
    for (auto [numero, valor] :
         {std::pair{"1500-1", "33,33"}, std::pair{"1500-2", "33,33"}, std::pair{"1500-3", "33,34"}})
        EXPECT_EQ(Scalar(std::string("SELECT VALOR FROM VELTA_FIN.TITULO_RECEBER WHERE "
                                     "NUMERO_TITULO = '") +
                         numero + "'")
                      .AsString(),
                  valor)
            << numero;
    // This sum is rounded, so it would hide parts that were not stored to the cent. It needs the
    // loop above beside it.
    EXPECT_EQ(Scalar("SELECT ROUND(SUM(VALOR), 2) FROM VELTA_FIN.TITULO_RECEBER").AsString(),
              "100");
}

// Weighs an item under the SOAP branch and follows two figures: the number of weighings against
// the quantity of the item, and their weight added to the net weight of the note.
TEST_F(NotaManualTest, PesagensConferemComOItemEMovemOPesoDaNota) {
    Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'SOAP'");
    NotaGerada(1500, 3001, 1);
    // Unit type U and quantity 2, so that three weighings are one too many and two are right.
    Exec("UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 2");
    AbreNotas();
    double peso = 0;
    NoEditor(1500, [&](db::Query& n) {
        // This handler runs at the click on B_Modifica further down, within the editor opened by
        // NoEditor.
        ui->ExpectModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form& form) {
            auto& item = static_cast<TF_Faturamento_Nota_Saida_Item&>(form);
            ASSERT_TRUE(item.GroupBox1.Visible());
            EXPECT_FALSE(item.DBEdit_Produto.Enabled());
            db::Query& lotes = item.Q_Item_Lote;
            // Lot ids are ten times the weight, 50, 60 and 70, so that a weighing can be found
            // again later by its id.
            for (double w : {5.0, 6.0, 7.0}) {
                Click(item.B_AdicionaPesagem);
                lotes.FieldByName("ID_LOTE").SetAsFloat(w * 10);
                lotes.FieldByName("PESO").SetAsFloat(w);
                lotes.Post();
            }
            // The note starts with 10 kg, and each posted weighing adds its own weight: 5 + 6 + 7
            // = 18. Changing the 7 into 9 makes it 20, and deleting the 5 leaves 15.
            EXPECT_DOUBLE_EQ(n.FieldByName("PESO_LIQUIDO").AsFloat(), 10 + 18);
            ASSERT_TRUE(lotes.Locate("ID_LOTE", rtl::Variant(70)));
            Click(item.B_ModificaPesagem);
            lotes.FieldByName("PESO").SetAsFloat(9);
            lotes.Post();
            EXPECT_DOUBLE_EQ(n.FieldByName("PESO_LIQUIDO").AsFloat(), 10 + 20);
            // The weighing is in the table as soon as it is posted, before the item or the note is
            // saved.
            EXPECT_EQ(
                Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE PESO = 9"), 1);

            ui->ExpectMessage(
                "O total de pesagens ( 3 ), não confere com a quantidade do item ( 2 ) !");
            Click(item.B_Novo);
            // The refused move to a new item leaves the same item open. Its key is the note's id
            // times 100 plus the position, 150001.
            EXPECT_EQ(Item().State(), db::DatasetState::Edit);
            EXPECT_EQ(Item().FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat(), 150001);

            ASSERT_TRUE(lotes.Locate("ID_LOTE", rtl::Variant(50)));
            ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
            Click(item.B_ExcluiPesagem);
            EXPECT_DOUBLE_EQ(n.FieldByName("PESO_LIQUIDO").AsFloat(), 10 + 15);
            // Two weighings now match the quantity of 2, so the dialog closes without a message.
            Click(item.B_Sair);
        });
        Click(Editor().B_Modifica);
        // Read inside the handler, because NoEditor cancels the note's changes before it returns.
        peso = n.FieldByName("PESO_LIQUIDO").AsFloat();
        // The list shows the weighed quantity of the item.
        EXPECT_EQ(Item().FieldByName("QUANTIDADE").AsFloat(), 2);
    });
    EXPECT_DOUBLE_EQ(peso, 25);
    // The weighings of 6 and 9 kg remain although the editor was left without saving the note.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE"), 2);
}

}  // namespace
