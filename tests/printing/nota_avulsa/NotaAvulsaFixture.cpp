#include "nota_avulsa/NotaAvulsaFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velta::test {

void NotaAvulsaTest::SetUp() {
    NotasTest::SetUp();
    // 02/12/2026 08:30, the exit time the forms print.
    Db().SetServerClock([] { return 46358.0 + 8.5 / 24; });
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
        "RG_INSCRICAO, ENDERECO, NUMERO, BAIRRO, CEP, TELEFONE, CIDADE) VALUES (7, 70, "
        "'ACOUGUE BOM CORTE LTDA', '11.222.333/0001-81', 'SP', '110042490114', 'RUA DAS "
        "PALMEIRAS', '120', 'CENTRO', '13010-000', '(19) 3232-1000', 'CAMPINAS')");
    // An UPDATE creates no row, so client 10 must exist by now; the notes and titles below all
    // name this client.
    Exec("UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = 7 WHERE CODIGO_CLIENTE = 10");
}

void NotaAvulsaTest::NotaAvulsa(int id, int itens, double numero, const std::string& situacao,
                                int empresa, const std::string& origem) {
    const std::string n = std::to_string(id);
    std::ostringstream num;
    // The default six digits would turn 1000001 into 1e+06 in the SQL text.
    num.precision(15);
    num << numero;
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "ORIGEM, SITUACAO, ESPECIE, SERIE, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, "
        "SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_NATUREZA_OPERACAO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, "
        "TOTAL_PRODUTOS, VALOR_TOTAL, OBSERVACOES_CORPO, PLACA_VEICULO) VALUES (" +
        n + ", " + std::to_string(empresa) + ", " + num.str() + ", '" + origem + "', '" + situacao +
        "', 'NF', '1', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('02/12/2026', 'DD/MM/YYYY'), "
        "10, 5, 'C', 0, 1, 5101, " +
        std::to_string(itens) + ", 'CAIXA', 12.5, 10, " + std::to_string(itens * 10) + ", " +
        std::to_string(itens * 10) + ", 'SERVICO PRESTADO CONFORME CONTRATO', 'BRA2E19')");
    // Item ids are note id * 100 + i, so note 2's third item is 203; more than 100 items would run
    // into the next note's ids. Product codes start at 201 for each note.
    for (int i = 1; i <= itens; ++i)
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
            "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, "
            "CODIGO_SITUACAO_TRIBUTARIA) VALUES (" +
            std::to_string(id * 100 + i) + ", " + std::to_string(i) + ", " + n + ", " +
            std::to_string(200 + i) + ", 'SERVIÇO " + std::to_string(i) +
            "', 'UN', 1, 2.5, 10, 10, 12, '000')");
    // The title reuses the note's id as its key and in its number, whatever `numero` is: note 1
    // stored as 700 still gets "1-1".
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR) VALUES (" +
        n + ", " + std::to_string(empresa) + ", '" + n +
        "-1', 10, TO_DATE('31/12/2026', 'DD/MM/YYYY'), " + std::to_string(itens * 10) + ")");
    Exec(
        "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (" +
        n + ", " + n + ")");
}

void NotaAvulsaTest::Seleciona(const std::vector<int>& notas) {
    // Each call replaces the previous selection; an empty list leaves nothing selected.
    Exec("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int n : notas)
        Exec("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + std::to_string(n) + ")");
}

void NotaAvulsaTest::ControlaFormulario(const std::string& valor) {
    // `valor` goes in unquoted and there is no WHERE, so it must be valid SQL and reaches every
    // configuration row.
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = " + valor);
}

void NotaAvulsaTest::Sequencia(int empresa, double ultimo) {
    std::ostringstream num;
    num.precision(15);
    num << ultimo;
    // Deleting first lets a test reset the counter whether or not the company already has a row.
    Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
         std::to_string(empresa));
    Exec("INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (" +
         std::to_string(empresa) + ", " + num.str() + ")");
}

std::string NotaAvulsaTest::Sequencia(int empresa) {
    return Scalar(
               "SELECT SEQUENCIA_NOTA FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
               "CODIGO_EMPRESA = " +
               std::to_string(empresa))
        .AsString();
}

void NotaAvulsaTest::Imprime(void (*exportada)(void*, void*)) {
    exportada(static_cast<ui::Component*>(&tela), &rd);
}

std::string NotaAvulsaTest::Linha(int pagina, int linha) const {
    if (pagina < 1 || pagina > static_cast<int>(rd.Pages().size()))
        return "<sem pagina>";
    std::string l = rd.Pages()[pagina - 1].Row(linha);
    // On a blank row the search gives npos, and adding 1 wraps to 0, so the whole row is erased.
    l.erase(l.find_last_not_of(' ') + 1);
    return l;
}

std::string NotaAvulsaTest::Colocado(int pagina, int linha, int coluna) const {
    std::string texto = "<nada>";
    if (pagina < 1 || pagina > static_cast<int>(rd.Pages().size()))
        return texto;
    // There is no early exit, so the last match wins. Only a text's starting column matches: one
    // placed at 28 is not found at 30.
    for (const textprint::PlacedText& t : rd.Pages()[pagina - 1].Texts())
        if (t.row == linha && t.column == coluna)
            texto = t.text;
    return texto;
}

int NotaAvulsaTest::Paginas() const {
    return static_cast<int>(rd.Pages().size());
}

}  // namespace velta::test
