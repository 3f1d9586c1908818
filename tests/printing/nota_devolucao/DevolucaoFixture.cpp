/*
 * Builds returns in the test database, runs an exported print routine on them and reads back the
 * printed text and the stored state. SetUp lays down the shared client, operation, products and
 * companies; Cria then adds a return with its entry note, tax, invoices and items on top of them.
 * Seleciona must follow Cria, since it names the returns to print, and Imprime comes after both.
 * Imprime fills rd, which Linha, Em and Paginas read, while Estado and Sequencia query the tables.
 */
#include "nota_devolucao/DevolucaoFixture.h"

#include <gtest/gtest.h>

#include "platform/rtl/StrUtils.h"

namespace velta::test {

namespace {

std::string N(int v) {
    return std::to_string(v);
}

}  // namespace

void DevolucaoTest::SetUp() {
    NotasTest::SetUp();
    // 03/12/2026 14:45:10, the entry time the forms print.
    Db().SetServerClock([] { return 46359.0 + (14 * 3600 + 45 * 60 + 10) / 86400.0; });
    // Entity 7 is tied to client 10, the client that Cria writes on each note.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES "
        "(7, 70, 'ACOUGUE BOM CORTE LTDA', '11.222.333/0001-81', 'SP')");
    Exec("UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = 7 WHERE CODIGO_CLIENTE = 10");
    Exec(
        "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES "
        "(1202, 'DEVOLUCAO DE VENDA DE MERCADORIA')");
    // Cria takes products 1, 2, 3 and so on, one per row, so a return needs as many products as it
    // has items.
    MaisProdutos(30);
    // Runs after MaisProdutos so that the new products get a billing description and IPI rate too;
    // products inserted later would miss them.
    Exec("UPDATE VELTA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO, ALIQUOTA_IPI = 5");
    for (int e : {4, 5, 6})
        Empresa(e, "Filial " + N(e), "FRIG");
}

// Derives its keys from d.id, so returns can be created side by side. Return 3 with two invoices
// and two items gets entry note number 1003, invoices 31 and 32 numbered 5031 and 5032, and items
// 301 and 302. Keys of different returns stay apart up to 10 invoices and 100 items each.
void DevolucaoTest::Cria(const Devolucao& d) {
    const std::string id = N(d.id);
    const std::string empresa = N(d.empresa);
    // Each row is worth its weight of 10 times the unit price of 12.5, not its quantity of 2.
    // Seventeen rows give 2125, and 12% ICMS on that is 255.
    const double total = d.itens * 125.0;
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, "
        "CODIGO_EMPRESA, "
        "CODIGO_CLIENTE, ESPECIE, SERIE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, "
        "FRETE, DESPESAS_ACESSORIAS, ESPECIE_VOLUMES, SITUACAO, TIPO_FRETE, PESO_BRUTO, "
        "PESO_LIQUIDO, SEQUENCIAL_TRANSPORTADORA, OBSERVACOES) VALUES (" +
        id + ", " + N(1000 + d.id) + ", " + empresa +
        ", 10, 'NF', '1', TO_DATE('02/12/2026', 'DD/MM/YYYY'), TO_DATE('03/12/2026', "
        "'DD/MM/YYYY'), " +
        std::to_string(total) + ", " + std::to_string(total) + ", 15, 0, 'CAIXA', '" +
        d.situacaoNota + "', 'C', " + std::to_string(d.itens * 21.0) + ", " +
        std::to_string(d.itens * 20.0) + ", 5, " +
        (d.observacoes.empty() ? std::string("NULL") : "'" + d.observacoes + "'") + ")");
    Exec(
        "INSERT INTO VELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
        "SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
        "BASE_CALCULO, ALIQUOTA, VALOR_IMPOSTO, IMPOSTO_CREDITADO, OBSERVACOES) VALUES (" +
        id + ", " + id + ", 1202, 1, 1, 3, " + std::to_string(total) + ", 12, " +
        std::to_string(total * 0.12) + ", " + std::to_string(total * 0.12) +
        ", 'CREDITO DA DEVOLUCAO')");
    // The note number column is left out, so Estado shows just the situation and a blank until a
    // print stores a number.
    Exec(
        "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, "
        "SITUACAO, TIPO_NOTA, OBSERVACAO) VALUES (" +
        id + ", " + id + ", '" + d.situacao + "', 'D', 'MERCADORIA AVARIADA NO TRANSPORTE')");
    // The day is 2 followed by n % 9, which keeps dates valid for larger counts: invoice 1 falls
    // on the 21st, 8 on the 28th and 9 on the 20th.
    for (int n = 1; n <= d.notas; ++n) {
        const std::string nota = N(d.id * 10 + n);
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ORIGEM, SITUACAO, ESPECIE, SERIE, DATA_EMISSAO, CODIGO_CLIENTE, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACOES_CORPO) VALUES (" +
            nota + ", " + empresa + ", " + N(5000 + d.id * 10 + n) +
            ", 'A', 'I', 'NF', '1', TO_DATE('2" + N(n % 9) + "/11/2026', 'DD/MM/YYYY'), 10, 1, " +
            (d.observacaoCorpo.empty() ? std::string("NULL") : "'" + d.observacaoCorpo + "'") +
            ")");
        Exec(
            "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
            "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
            nota + ", " + id + ", " + nota + ")");
    }
    // The items all hang on the first invoice; further invoices are linked to the return without
    // rows. A return with items therefore needs notas of at least 1.
    const std::string primeira = N(d.id * 10 + 1);
    for (int i = 1; i <= d.itens; ++i) {
        const std::string item = N(d.id * 100 + i);
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, DESCONTO, "
            "PESO, VALOR_IPI) VALUES (" +
            item + ", " + primeira + ", " + N(i) + ", 2, 12.5, 0, 10, 6.25)");
        Exec(
            "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
            "ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) "
            "VALUES (" +
            item + ", " + primeira + ", " + N(i) + ", 2, 10, 12.5)");
    }
    if (d.desconto > 0)
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, "
            "SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) VALUES (" +
            primeira + ", " + primeira + ", 'PR', 2.5, " + std::to_string(d.desconto) + ")");
}

// Replaces the selection under key 0 instead of adding to it; an empty list leaves nothing
// selected.
void DevolucaoTest::Seleciona(const std::vector<int>& devolucoes) {
    Exec("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int d : devolucoes)
        Exec("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + N(d) + ")");
}

std::string DevolucaoTest::Estado(int id) {
    return Scalar(
               "SELECT SITUACAO || ' ' || NUMERO_NOTA_ENTRADA FROM VELTA_VEN.DEVOLUCAO_CLIENTE "
               "WHERE ID_DEVOLUCAO_CLIENTE = " +
               N(id))
        .AsString();
}

std::string DevolucaoTest::Sequencia(int empresa) {
    return Scalar(
               "SELECT SEQUENCIA_NOTA FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
               N(empresa))
        .AsString();
}

// Deleting first lets this work whether or not the company already has a row, and leaves exactly
// one.
void DevolucaoTest::Sequencia(int empresa, double ultimo) {
    Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " + N(empresa));
    Exec("INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (" +
         N(empresa) + ", " + std::to_string(static_cast<long long>(ultimo)) + ")");
}

void DevolucaoTest::Imprime(void (*exportada)(void*, void*)) {
    // A void pointer carries no type, so the address of the ui::Component base is passed
    // explicitly; it need not equal the address of tela itself.
    exportada(static_cast<ui::Component*>(&tela), &rd);
}

std::string DevolucaoTest::Linha(int pagina, int linha) const {
    if (pagina < 1 || pagina > static_cast<int>(rd.Pages().size()))
        return "<sem pagina>";
    std::string l = rd.Pages()[pagina - 1].Row(linha);
    // On a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the whole row is
    // erased.
    l.erase(l.find_last_not_of(' ') + 1);
    return l;
}

// Columns count from 1. Leading blanks stay, so right alignment can be checked, as in "  12%",
// while trailing ones go. On a missing page the slice comes from the "<sem pagina>" marker and is
// empty from column 13 on, so check Paginas before expecting an empty field.
std::string DevolucaoTest::Em(int pagina, int linha, int coluna, int largura) const {
    std::string t = rtl::Copy(Linha(pagina, linha), coluna, largura);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

int DevolucaoTest::Paginas() const {
    return static_cast<int>(rd.Pages().size());
}

}  // namespace velta::test
