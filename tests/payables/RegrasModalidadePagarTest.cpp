// The checks of a payment-modality row before it is stored and the amounts
// its rows are measured against.

#include <gtest/gtest.h>

#include <string>

#include "payables/RegrasModalidadePagar.h"
#include "platform/db/Database.h"
#include "support/db/TestDatabase.h"

using namespace velta;
using namespace velta::payables;

namespace {

// A row that passes every check of bank 237 (no payee document to check).
LinhaModalidade LinhaBase() {
    LinhaModalidade l;
    l.bancoModalidade = 237;
    l.modalidade = "01";
    l.bancoFornecedor = 237;
    return l;
}

rtl::Currency R(double v) {
    return rtl::Currency::FromDouble(v);
}

ContextoModalidade ContextoBase() {
    ContextoModalidade c;
    c.novoTotal = R(800);
    c.valorLiquido = R(1000);
    c.valor = c.valorAberto = c.valorAtualizado = R(1000);
    return c;
}

TEST(RegrasModalidadeTest, RefusalsInTheirOrder) {
    struct Caso {
        const char* nome;
        void (*ajusta)(LinhaModalidade&, ContextoModalidade&);
        const char* texto;  // "" when the row passes
    };
    const Caso casos[] = {
        {"passes", [](LinhaModalidade&, ContextoModalidade&) {}, ""},
        {"beyond the title",
         [](LinhaModalidade&, ContextoModalidade& c) { c.novoTotal = R(1000.01); },
         "O valor a pagar não pode ser maior que o valor do título!"},
        {"less than half a cent over",
         [](LinhaModalidade&, ContextoModalidade& c) { c.novoTotal = R(1000.004); }, ""},
        {"slip value of no amount",
         [](LinhaModalidade& l, ContextoModalidade&) { l.valorDocumento = R(999.99); },
         "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do "
         "Boleto. Verifique!"},
        {"slip value of the open amount",
         [](LinhaModalidade& l, ContextoModalidade& c) {
             c.valorAberto = R(500);
             l.valorDocumento = R(500);
         },
         ""},
        {"no bank", [](LinhaModalidade& l, ContextoModalidade&) { l.bancoModalidade = 0; },
         "É necessário informar o Banco! "},
        {"e-mail key",
         [](LinhaModalidade& l, ContextoModalidade&) {
             l.modalidade = "45";
             l.tipoChave = "02";
             l.chavePix = "fornecedor.com.br";
         },
         "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."},
        {"CPF/CNPJ key of 12",
         [](LinhaModalidade& l, ContextoModalidade&) {
             l.bancoModalidade = 341;
             l.modalidade = "45";
             l.tipoChave = "03";
             l.chavePix = "123456789012";
         },
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar."},
        {"Bradesco PIX without account type",
         [](LinhaModalidade& l, ContextoModalidade&) {
             l.modalidade = "45";
             l.tipoChave = "04";
             l.chavePix = "chave";
             l.finalidadeDoc = "1";
         },
         "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios "
         "para a modalidade 45.\nFavor Verificar!"},
        {"Itau PIX without account type",
         [](LinhaModalidade& l, ContextoModalidade&) {
             l.bancoModalidade = 341;
             l.modalidade = "45";
             l.tipoChave = "04";
             l.chavePix = "chave";
             l.finalidadeDoc = "1";
         },
         ""},
        {"bad CNPJ checked",
         [](LinhaModalidade& l, ContextoModalidade& c) {
             c.validarCnpjCpf = true;
             l.tipoPessoaFavorecido = "J";
             l.cnpjCpfFavorecido = "11222333000182";
         },
         "CNPJ do Favorecido inválido !"},
        {"bad CNPJ unchecked",
         [](LinhaModalidade& l, ContextoModalidade&) {
             l.tipoPessoaFavorecido = "J";
             l.cnpjCpfFavorecido = "11222333000182";
         },
         ""},
        {"HSBC 31 within the bank",
         [](LinhaModalidade& l, ContextoModalidade&) {
             l.bancoModalidade = l.bancoFornecedor = 399;
             l.modalidade = "31";
         },
         "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {"HSBC 01 to another bank",
         [](LinhaModalidade& l, ContextoModalidade&) { l.bancoModalidade = 399; },
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        {"Unibanco 03 to Itau",
         [](LinhaModalidade& l, ContextoModalidade&) {
             l.bancoModalidade = 409;
             l.bancoFornecedor = 341;
             l.modalidade = "03";
         },
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco "
         "409-Unibanco!."},
    };
    for (const Caso& caso : casos) {
        LinhaModalidade l = LinhaBase();
        ContextoModalidade c = ContextoBase();
        caso.ajusta(l, c);
        const auto r = ConfereModalidade(l, c);
        EXPECT_EQ(r ? r->texto : "", caso.texto) << caso.nome;
    }
}

TEST(RegrasModalidadeTest, PayeeDocumentsByThePublishedRules) {
    EXPECT_TRUE(DocumentoFavorecidoValido("J", "11.222.333 0001-81"));
    EXPECT_FALSE(DocumentoFavorecidoValido("J", "11.222.333/0001-81"));
    EXPECT_FALSE(DocumentoFavorecidoValido("J", "11222333000182"));
    EXPECT_TRUE(DocumentoFavorecidoValido("F", "529.982.247-25"));
    EXPECT_FALSE(DocumentoFavorecidoValido("F", "529.982.247-24"));
    EXPECT_FALSE(DocumentoFavorecidoValido("F", ""));
}

TEST(RegrasModalidadeTest, RejectedRowsNoLongerCountAndTheProposal) {
    velta::testing::TestDatabase base;
    db::Database& db = base.Db();
    db.ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
        " SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 5, 300), (2, 5, 100), (3, 5, 50),"
        " (4, 6, 999)");
    db.ExecSQL(
        "INSERT INTO VELTA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO,"
        " ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (1, 2, 'R'), (2, 1, 'O')");
    db.ExecSQL(
        "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO,"
        " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (1, 5, 3)");
    const TotaisModalidade t = TotalModalidades(db, 5);
    EXPECT_EQ(t.valorTotal, R(350));
    EXPECT_EQ(t.valorBaixado, R(50));
    EXPECT_EQ(ValorPropostoModalidade(R(1000), t), R(700));
    EXPECT_EQ(ValorPropostoModalidade(R(800), TotalModalidades(db, 7)), R(800));
    // 1 000,10 less rows of 0,10 and 0,20: exactly 999,80.
    db.ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
        " SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (8, 9, 0.1), (9, 9, 0.2)");
    EXPECT_EQ(ValorPropostoModalidade(R(1000.10), TotalModalidades(db, 9)).ToDouble(), 999.8);
}

}  // namespace
