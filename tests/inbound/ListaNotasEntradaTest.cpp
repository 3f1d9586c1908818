// The inbound-invoice list on the demo: the configuration switch, the
// default 60 days of open, divergent, warning, awaiting and analysed
// invoices in the legend's colours, the search by a bound value (a key in any
// period and situation, a refused number, a name with a quote), "Novo" with
// "<Todas>", a new row's keys and series, the delete stopped by a delivered
// purchase order, and the walk of a complement chain.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// The keys of the invoices the list shows.
std::vector<double> ListadasNaLista(TF_Nota_Entrada_Novo& l) {
    std::vector<double> notas;
    db::Query& q = l.Q_Nota_Entrada;
    if (!q.Active())
        return notas;
    for (q.First(); !q.Eof(); q.Next())
        notas.push_back(q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
    return notas;
}

bool Listada(TF_Nota_Entrada_Novo& l, double nota) {
    const auto notas = ListadasNaLista(l);
    return std::find(notas.begin(), notas.end(), nota) != notas.end();
}

TEST_F(InboundTest, ASwitchedOffScreenSaysSoAndCloses) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0");
    ui->ExpectMessage(
        "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
        "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" ");
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    EXPECT_FALSE(lista->Visible());
    EXPECT_FALSE(lista->vAtivaCadNotaEntrada);
    ui::Free(lista);
    // An empty value enables it.
    Exec("UPDATE VELTA.CONFIG_VELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = NULL");
    EXPECT_TRUE(Lista().Visible());
}

TEST_F(InboundTest, TheListOpensOnSixtyDaysOfTheSituationsToWorkOn) {
    TF_Nota_Entrada_Novo& l = Lista();
    for (double nota : {11001.0, 11002.0, 11003.0, 11005.0, 43001.0})
        EXPECT_TRUE(Listada(l, nota)) << nota;
    // Closed, cancelled and denied ones wait for their boxes.
    for (double nota : {11004.0, 11006.0, 43002.0})
        EXPECT_FALSE(Listada(l, nota)) << nota;
    EXPECT_EQ(l.CkbDivergentes.Font().FontColor, ui::clRed);
    EXPECT_EQ(l.CkbFechadas.Font().FontColor, ui::clBlue);
    EXPECT_EQ(l.DataFinalEd.Date() - l.DataInicialEd.Date(), 60);
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = TRUNC(SYSDATE) - 61 WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = 11001");
    Click(l.btnLocaliza);
    EXPECT_FALSE(Listada(l, 11001));
}

struct Pesquisa {
    const char* campo;
    const char* operador;
    const char* conteudo;
    double encontrada;  // 0: a message instead
    const char* mensagem;
};

TEST_F(InboundTest, TheSearchFindsByABoundValue) {
    Exec(
        "UPDATE VELTA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'O''BRIEN' WHERE CODIGO_FORNECEDOR = "
        "11004");
    TF_Nota_Entrada_Novo& l = Lista();
    for (const Pesquisa& p : {
             // A key finds its invoice cancelled, outside the boxes checked.
             Pesquisa{"Chave de Acesso", "=", "3526-1261.5858/6500-0151550010000051061300051062",
                      11006, nullptr},
             Pesquisa{"Documento", "=", "12A", 0,
                      "Conteúdo digitado é inválido para pesquisar o campo \"Documento\"."},
             Pesquisa{"Documento", "=", "5102", 11002, nullptr},
             Pesquisa{"Nome Emitente", "=", "O'BRIEN", 11005, nullptr},
             Pesquisa{"Nome Emitente", "Contendo", "'BRI", 11005, nullptr},
             Pesquisa{"Código Emitente", "=", "X1", 0,
                      "Conteúdo digitado é inválido para pesquisar o campo \"Código Emitente\"."},
         }) {
        SCOPED_TRACE(std::string(p.campo) + " " + p.conteudo);
        l.ComboCampo.Select(p.campo);
        l.ComboOperador.Select(p.operador);
        l.Word_Search.SetText(p.conteudo);
        if (p.mensagem != nullptr)
            ui->ExpectMessage(p.mensagem).WithCaption("Informação");
        Click(l.btnLocaliza);
        if (p.encontrada == 0) {
            EXPECT_FALSE(l.Q_Nota_Entrada.Active());
            continue;
        }
        const auto notas = ListadasNaLista(l);
        ASSERT_EQ(notas.size(), 1u);
        EXPECT_EQ(notas.front(), p.encontrada);
    }
    // A new search starts again from the list's own text.
    l.Word_Search.SetText("");
    Click(l.btnLocaliza);
    EXPECT_GT(ListadasNaLista(l).size(), 1u);
}

TEST_F(InboundTest, NovoNeedsACompanyAndANewRowTakesItsKeys) {
    TF_Nota_Entrada_Novo& l = Lista();
    l.SelecionaEmpresa(0);
    ui->ExpectMessage("Empresa não foi selecionada.").WithCaption("Informação");
    Click(l.B_Novo);
    EXPECT_EQ(l.EmpresaSelecionada(), 1);
    Exec("UPDATE VELTA_FIS.EMPRESA SET CODIGO_PAIS = 598 WHERE CODIGO_EMPRESA = 1");
    const double senha = Scalar("SELECT VELTA_MAT.SQ_SENHA_NOTA.NEXTVAL FROM DUAL").AsFloat();
    const double sequencial =
        Scalar("SELECT VELTA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL").AsFloat();
    db::Query& q = l.Q_Nota_Entrada;
    q.Insert();
    EXPECT_EQ(q.FieldByName("SENHA").AsFloat(), senha + 1);
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), sequencial + 1);
    EXPECT_EQ(q.FieldByName("SERIE").AsString(), "A");
    EXPECT_EQ(q.FieldByName("TIPO_FRETE").AsString(), "C");
    EXPECT_EQ(q.FieldByName("CONFERIDA").AsString(), "N");
    q.Cancel();
}

TEST_F(InboundTest, ANewInvoicesCarrierIsWrittenByTheInsert) {
    TF_Nota_Entrada_Novo& l = Lista();
    db::Query& q = l.Q_Nota_Entrada;
    q.Insert();
    const double nota = q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, const char*>>{
             {"NOTA_ENTRADA", "7301"},
             {"SERIE", "1"},
             {"ESPECIE", "NF"},
             {"CODIGO_FORNECEDOR", "11001"},
             {"RAZAO_SOCIAL_FORNECEDOR", "Agropecuária Três Rios Ltda"},
             {"SEQUENCIAL_CATEGORIA_ENTRADA", "11001"},
             {"CODIGO_MODELO_DOCUMENTO", "01"},
             {"SEQUENCIAL_TRANSPORTADORA", "2001"}})
        q.FieldByName(campo).SetAsString(valor);
    q.FieldByName("DATA_EMISSAO").SetAsFloat(q.FieldByName("DATA_ENTRADA").AsFloat());
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_TRANSPORTADORA || '/' || SENHA FROM "
                     "VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                     std::to_string(static_cast<long long>(nota)))
                  .AsString(),
              "2001/" + q.FieldByName("SENHA").AsString());
}

TEST_F(InboundTest, AnImportedInvoiceKeepsItsStoredKey) {
    TF_Nota_Entrada_Novo& l = Lista();
    ASSERT_TRUE(l.PosicionaNota(43003));
    db::Query& q = l.Q_Nota_Entrada;
    q.Edit();
    q.FieldByName("CHAVE_ACESSO_NFE").SetAsString("35261261585865000151550010000051071400051070");
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(Scalar("SELECT CHAVE_ACESSO_NFE FROM VELTA_MAT.NOTA_ENTRADA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = 43003")
                  .AsString(),
              "35261261585865000151550010000051071300051078");
}

TEST_F(InboundTest, ADeliveredPurchaseOrderStopsTheDelete) {
    Exec(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA_ENTREGUE (NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (43001, 2026, 11001)");
    TF_Nota_Entrada_Novo& l = Lista();
    ASSERT_TRUE(l.PosicionaNota(11001));
    ui->ExpectMessage(
        "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A "
        "ORDEM DE COMPRA ANTES DE EXCLUIR A NOTA");
    EXPECT_THROW(l.Q_Nota_Entrada.Delete(), rtl::EAbort);
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = 11001")
                  .AsFloat(),
              1);
}

TEST_F(InboundTest, AComplementChainLeadsToItsFirstInvoice) {
    // 43011 complements 43010, 43012 complements 43011; 43013 and 43014
    // name each other.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, SERIE, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, ORIGEM, SITUACAO) VALUES "
        "(43010, 1, 8001, '1', 11001, 11001, NULL, NULL, 'M', 'F'), "
        "(43011, 1, 8002, '1', 11001, 11001, 8001, '1', 'M', 'F'), "
        "(43012, 1, 8003, '1', 11001, 11001, 8002, '1', 'M', 'A'), "
        "(43013, 1, 8004, '1', 11001, 11001, 8005, '1', 'M', 'A'), "
        "(43014, 1, 8005, '1', 11001, 11001, 8004, '1', 'M', 'A')");
    TF_Nota_Entrada_Novo& l = Lista();
    TRetornoNFOrigem c;
    c.codigo_empresa = 1;
    c.sequencial_nota_entrada = 43012;
    c.Nota_Entrada = 8003;
    c.Serie = "1";
    c.Nota_Complemento = 8002;
    c.Serie_Complemento = "1";
    c.cod_cli_for = 11001;
    EXPECT_EQ(l.BuscaNFOrigem(c).sequencial_nota_entrada, 43010);
    c.sequencial_nota_entrada = 43013;
    c.Nota_Entrada = 8004;
    c.Nota_Complemento = 8005;
    const TRetornoNFOrigem laco = l.BuscaNFOrigem(c);
    EXPECT_EQ(laco.sequencial_nota_entrada, 43014);
}

}  // namespace
