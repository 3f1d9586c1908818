// What the list refuses before the invoice record is posted: each refusal
// names its reason and the typed record stays in edit.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

// One refusal case: the columns to write, the exact message expected on save, and optional SQL.
// Rows that leave `preparo` out get nullptr and run no SQL.
struct Recusa {
    const char* colunas;  // "COLUMN=value;..." written before the save
    const char* mensagem;
    const char* preparo = nullptr;  // SQL run before the invoice opens
};

// Splits the list on ';' and each pair on its first '=', then writes the pairs left to right. Each
// pair needs its '='. "A=1;B=" sets A to "1" and clears B.
void Escreve(db::Dataset& d, const std::string& colunas) {
    std::size_t inicio = 0;
    while (inicio < colunas.size()) {
        const std::size_t fim = colunas.find(';', inicio);
        // For the last pair `fim` is npos; the huge length that results is clamped by substr to
        // the end of the string.
        const std::string par = colunas.substr(inicio, fim - inicio);
        const std::size_t igual = par.find('=');
        const std::string valor = par.substr(igual + 1);
        // An empty value clears the field rather than storing an empty string, which is how a row
        // tests a missing column.
        if (valor.empty())
            d.FieldByName(par.substr(0, igual)).Clear();
        else
            d.FieldByName(par.substr(0, igual)).SetAsString(valor);
        inicio = fim == std::string::npos ? colunas.size() : fim + 1;
    }
}

TEST_F(InboundTest, TheSaveRefusesWithTheReason) {
    // Nothing in the loop undoes a row's SQL, so the row that blocks supplier 11002 comes last.
    for (const Recusa& r :
         {Recusa{"CODIGO_MODELO_DOCUMENTO=",
                 "É necessário informar o Modelo do Documento na "
                 "Aba Dados! "},
          Recusa{"CODIGO_FORNECEDOR=11003",
                 "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                 "Cadastro de Entidades! "},
          Recusa{"CODIGO_FORNECEDOR=99999",
                 "Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"},
          // A supplier blocked in its own register, its entity active.
          Recusa{"CODIGO_FORNECEDOR=11002", "Fornecedor inexistente ou inativo!",
                 "UPDATE VELTA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = "
                 "11002"}}) {
        SCOPED_TRACE(r.mensagem);
        if (r.preparo != nullptr)
            Exec(r.preparo);
        AbreNota(11001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.MainTable->Edit();
            Escreve(*d.MainTable, r.colunas);
            // Registered before the click, because the message is raised while the save runs.
            ui->ExpectMessage(r.mensagem);
            Click(d.B_Grava);
            // Still in Edit means the refusal came before the record was posted.
            EXPECT_EQ(d.MainTable->State(), db::DatasetState::Edit);
            // Drops the typed values, so the next row starts again from the stored invoice.
            d.Cancela();
        });
    }
    // The two columns are joined as text: supplier 11001 and model 55 give "1100155", the values
    // from before any row ran.
    EXPECT_EQ(Scalar("SELECT CODIGO_FORNECEDOR || CODIGO_MODELO_DOCUMENTO FROM "
                     "VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 11001")
                  .AsString(),
              "1100155");
}

TEST_F(InboundTest, ANewInvoiceOfAnInactiveOrForbiddenCategoryIsRefused) {
    // The demo's own invoices of these categories stay; no new one is added.
    const double antes = Scalar(
                             "SELECT COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA WHERE "
                             "SEQUENCIAL_CATEGORIA_ENTRADA IN (11005, 11007)")
                             .AsFloat();
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 1 WHERE "
        "SEQUENCIAL_CATEGORIA_ENTRADA = 11005");
    // The only user row added for 11005 names OUTRO, so the refusal relies on the test session
    // running as someone else.
    Exec(
        "INSERT INTO VELTA_MAT.CATEGORIA_ENTRADA_USUARIO (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO) "
        "VALUES (11005, 'OUTRO')");
    struct Caso {
        const char* categoria;
        const char* mensagem;
    };
    for (const Caso c : {Caso{"11007", "Categoria informada não está ativa!"},
                         Caso{"11005",
                              "Usuário não possui permissão para a Categoria escolhida! "
                              "Por favor, verifique!"}}) {
        const char* categoria = c.categoria;
        SCOPED_TRACE(categoria);
        Lista();
        // The handler is set up first and runs when the click on B_Novo opens the form.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            // Supplier and model are filled in so that the category is what the save refuses.
            Escreve(*d.MainTable, std::string("SEQUENCIAL_CATEGORIA_ENTRADA=") + categoria +
                                      ";CODIGO_FORNECEDOR=11001;CODIGO_MODELO_DOCUMENTO=55");
            ui->ExpectMessage(c.mensagem);
            Click(d.B_Grava);
            // A new record stays in Insert when refused, where an existing one stays in Edit.
            EXPECT_EQ(d.MainTable->State(), db::DatasetState::Insert);
            d.Cancela();
            d.Close();
        });
        Click(lista_->B_Novo);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA WHERE "
                     "SEQUENCIAL_CATEGORIA_ENTRADA IN (11005, 11007)")
                  .AsFloat(),
              antes);
}

}  // namespace
