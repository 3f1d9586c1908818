// The homologation audit in batch mode: the key recorded under
// homologation, the divergences of a homologated account, a key of another
// length.

#include "boleto/SlipsFixture.h"
#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "framework/global/U_VELTA.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Runs one title of a fresh account through slip generation and reads back the key, the history,
// the divergences and the slip count. HOMOLOGADO in the account's homologation row decides the
// path. With NULL the run records the key and still stores a slip; with '1' it compares the stored
// key with the current one and refuses the slip when they differ. An account without a row skips
// all of this. The batch flag must be set on the form before the titles are run.
class SlipsHomologationTest : public SlipsTest {
protected:
    // A title of a new account of bank 237 whose (species, account) has a
    // homologation row with `homologado`.
    void Preparar(const char* homologado) {
        Conta(237, 5230);
        Titulo(5230, 237, 5230);
        // `homologado` is pasted in as SQL text, so a caller passes NULL for an empty column and
        // '1' with its own quotes for a value.
        Exec(std::string("INSERT INTO VELTA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA,"
                         " SEQUENCIAL_CONTA_CORRENTE, ID_HOMOLOGACAO_BOLETO, HOMOLOGADO) VALUES"
                         " (5230, 5230, 5230, ") +
             homologado + ")");
        Tela().ImpressaoBoletoPelaTelaTituloReceber = true;
    }
    int Slips() { return std::stoi(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO")); }
    std::string ChaveGravada() {
        // The column holds the key scrambled; "D" with the same prefix undoes the "E" with which
        // the length test writes one.
        return EmbaralhaTexto("D",
                              Um("SELECT CHAVE_BOLETO FROM VELTA_FIN.HOMOLOGACAO_BOLETO"
                                 " WHERE ID_HOMOLOGACAO_BOLETO = 5230"),
                              kPrefixoChaveHomologacao);
    }
};

TEST_F(SlipsHomologationTest, UnderHomologationTheKeyIsRecordedWithItsHistory) {
    Preparar("NULL");
    ui->ExpectMessage("ATENÇÃO! Conta Corrente em Homologação!");
    EXPECT_TRUE(GerarTitulos({5230}));
    // Preparar left HOMOLOGADO null, so the 0 was written by the run itself.
    EXPECT_EQ(Um("SELECT HOMOLOGADO || '|' || USUARIO_CHAVE_BOLETO || '|' || VERSAO_CHAVE_BOLETO"
                 " FROM VELTA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 5230"),
              "0|TESTE|1");
    const std::string chave = ChaveGravada();
    // A field added to the key changes this count and also the 57 that the length test expects as
    // new value.
    EXPECT_EQ(std::count(chave.begin(), chave.end(), '|'), 57);
    EXPECT_NE(chave.find("|Rodovia BR-153, Km 12, S/N Distrito Industrial|"), std::string::npos)
        << chave;
    EXPECT_EQ(Um("SELECT TIPO || '|' || SEQUENCIAL_TITULO_RECEBER || '|' || USUARIO"
                 " FROM VELTA_FIN.HISTORICO_HOMOLOGACAO"),
              "B|5230|TESTE");
    EXPECT_EQ(Slips(), 1);
    EXPECT_FALSE(Tela().VDivergenciaHomologacao);
}

TEST_F(SlipsHomologationTest, AHomologatedAccountWhoseObservationChangedGetsNoSlip) {
    Preparar("NULL");
    ui->ExpectMessage("ATENÇÃO! Conta Corrente em Homologação!");
    ASSERT_TRUE(GerarTitulos({5230}));
    // Set only after the first run, which recorded the key with the old observation; that key is
    // now the reference for the second run.
    Exec("UPDATE VELTA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = '1'");
    Exec(
        "UPDATE VELTA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Nova observação.' WHERE CODIGO_BANCO = "
        "237");
    Tela().ImpressaoBoletoPelaTelaTituloReceber = true;
    // Nothing to merge: the batch mode raises the merge's message.
    EXPECT_FALSE(GerarTitulos({5230}));
    EXPECT_TRUE(Tela().VDivergenciaHomologacao);
    // A single row: the other fields of the key still match the recorded ones.
    EXPECT_EQ(
        Linhas("SELECT CAMPO_ALTERADO || '|' || VALOR_NOVO || '|' || SEQUENCIAL_TITULO_RECEBER"
               " FROM VELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"),
        std::vector<std::string>{"Observação|Nova observação.|5230"});
    // This is the slip of the first run; the refused one added none.
    EXPECT_EQ(Slips(), 1);
    EXPECT_TRUE(ExisteDivergenciaHomologacao());
}

TEST_F(SlipsHomologationTest, AStoredKeyOfAnotherLengthGivesOnlyTheCountRow) {
    Preparar("'1'");
    std::string chave57;
    // Gives 57 fields but 56 separators, one fewer than the current key has.
    for (int i = 0; i < 56; ++i)
        chave57 += "x|";
    chave57 += "x";
    Exec("UPDATE VELTA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = '" +
         EmbaralhaTexto("E", chave57, kPrefixoChaveHomologacao) + "'");
    ui->ExpectMessage(
        "Houve Alteração na quantidade de registro que compõem a chave de homologação!");
    EXPECT_FALSE(GerarTitulos({5230}));
    // The row counts separators, not fields: 56 stored against 57 now. The x fields get no rows of
    // their own, because a key of another length is not compared field by field.
    EXPECT_EQ(
        Linhas("SELECT CAMPO_ALTERADO || '|' || VALOR_ANTIGO || '|' || VALOR_NOVO"
               " FROM VELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"),
        std::vector<std::string>{"ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE|56|57"});
    EXPECT_EQ(Slips(), 0);
}

TEST_F(SlipsHomologationTest, AnAccountWithoutHomologationRowIsNotAudited) {
    Conta(237, 5231);
    Titulo(5231, 237, 5231);
    Tela().ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_TRUE(GerarTitulos({5231}));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.HISTORICO_HOMOLOGACAO"), "0");
    EXPECT_EQ(Slips(), 1);
}

}  // namespace
