// Related documents of demo invoices: a load of three outbound invoices, one
// cancelled, leaves two "S" rows and cannot be related twice; under manual
// apportionment the shares may reach the invoice value and not a cent more;
// the invoice itself, a repeat and a number two suppliers issued are
// refused; a kind other than "NE" switches manual apportionment off.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/CheckDigits.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/related/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

using TDialogoRef = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// Shared steps for the related-documents tests. A test opens an invoice through NaAba, adds rows
// through Adiciona while the detail form is open, and afterwards counts what reached the table
// with Linhas.
class DocumentosRelacionadosTest : public InboundTest {
protected:
    // Opens the invoice and shows the related-documents tab before acao runs. The page-change
    // handler is called explicitly, so the tab's own preparation has run whatever SetActivePage
    // does by itself.
    void NaAba(double nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& acao) {
        AbreNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.PageControl1.SetActivePage(&d.tsDocumentosRelacionados);
            d.PageControl1Change(&d.PageControl1);
            acao(d);
        });
    }
    // One add through the dialog: `passos` types and saves; a refused save
    // leaves the dialog open, closed then without saving.
    void Adiciona(TF_Nota_Entrada_Detalhe_Novo& d, const std::function<void(TDialogoRef&)>& passos,
                  bool recusado = false) {
        // The modal step is registered before the click because the click opens the dialog and the
        // callback drives it from inside. The reference cast throws if another kind of form turns
        // up, so a wrong dialog cannot pass unnoticed.
        ui->ExpectModal("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [&](ui::Form& f) {
            auto& r = dynamic_cast<TDialogoRef&>(f);
            passos(r);
            // After a refused save the typed row is still pending, so leaving asks whether to
            // save. The answer must be queued before B_Sair is clicked, and "No" drops the row so
            // that it does not reach the later counts.
            if (recusado) {
                ui->ExpectMessageContaining("Deseja gravar").Answer(ui::IDNO);
                Click(r.B_Sair);
            }
        });
        Click(d.b_addDocumentosRelacionados);
    }
    // The filter goes into the WHERE clause as it stands, so callers pass complete SQL conditions
    // with their own quotes. COUNT returns a row even when nothing matches, which makes the result
    // 0 rather than empty.
    double Linhas(const std::string& filtro) {
        return Scalar("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE " + filtro)
            .AsFloat();
    }
};

// Works in three rounds on one open invoice: a load that was not transported, a good load, and the
// same good load again. The first and the last are refused and must add nothing to the two rows of
// the middle one.
TEST_F(DocumentosRelacionadosTest, ALoadLeavesOneRowPerOutboundInvoiceThatIsNotCancelled) {
    NaAba(56501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.checkRateioManual.Visible());
        Adiciona(
            d,
            [&](TDialogoRef& r) {
                EXPECT_TRUE(r.ts_nota_saida.TabVisible());
                EXPECT_FALSE(r.ts_nota_entrada.TabVisible());
                // The load number is checked when the focus leaves its field, so moving to the
                // invoice number is what raises the message. The refused number is also wiped from
                // the field.
                Fill(r.edt_romaneio_ns, "7001");
                ui->ExpectMessageContaining("O Romaneio informado não foi transportado");
                Focus(r.edt_numero_nota_ns);
                EXPECT_TRUE(r.edt_romaneio_ns.Text().empty());
            },
            true);
        Adiciona(d, [&](TDialogoRef& r) {
            Fill(r.edt_romaneio_ns, "56500");
            Click(r.B_Grava);
        });
        EXPECT_EQ(d.q_DocumentosRelacionados.RecordCount(), 2);
        // Once rows exist the kind of related document can no longer be changed, so one list does
        // not end up mixing kinds.
        EXPECT_FALSE(d.dbcomboTipo.Enabled());
        Adiciona(
            d,
            [&](TDialogoRef& r) {
                // Both invoices of the load that can be related already have their rows, so the
                // second attempt finds none left and the save itself is refused.
                Fill(r.edt_romaneio_ns, "56500");
                ui->ExpectMessage("Não existem notas disponíveis para o romaneio informado!");
                Click(r.B_Grava);
            },
            true);
    });
    // Counted in the table and not in the grid. The first count takes every row of the invoice,
    // the second only "S" rows of this load with the two expected outbound invoices; both being 2
    // shows that no other row slipped in.
    EXPECT_EQ(Linhas("SEQUENCIAL_NOTA_ENTRADA = 56501"), 2);
    EXPECT_EQ(Linhas("SEQUENCIAL_NOTA_ENTRADA = 56501 AND TIPO = 'S' AND SEQUENCIAL_ROMANEIO ="
                     " 56500 AND NOTA_SAIDA_RELACIONADA IN (56501, 56502)"),
              2);
}

// The invoice is worth 1000. Shares of 600 and 400 fill it exactly, and the refusals that follow
// must leave that sum untouched.
TEST_F(DocumentosRelacionadosTest, ManualSharesReachTheInvoiceValueAndNotACentMore) {
    NaAba(56500, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.checkRateioManual.Visible());
        // Types supplier and number, then moves to the share field. Leaving the number field makes
        // the dialog look the invoice up, so the supplier's name can be checked straight
        // afterwards.
        const auto nota = [&](TDialogoRef& r, const char* cnpj, const char* numero) {
            Fill(r.edt_fornecedor_cliente_ne, cnpj);
            Fill(r.edt_numero_nota_ne, numero);
            Focus(r.DBEditValorRateio);
        };
        Adiciona(d, [&](TDialogoRef& r) {
            // A new row proposes what is still unshared: nothing is related yet, so the whole 1000
            // is offered.
            EXPECT_EQ(r.MainTable->FieldByName("VALOR_RATEIO").AsFloat(), 1000);
            nota(r, "11.222.333/0001-81", "56510");
            EXPECT_EQ(r.MainTable->FieldByName("CLIENTE_FORNECEDOR").AsString(),
                      "Frigorífico Vale Verde Ltda");
            Fill(r.DBEditValorRateio, "600");
            Click(r.B_Grava);
        });
        Adiciona(d, [&](TDialogoRef& r) {
            // With 600 saved by the first row the proposal is 1000 - 600 = 400.
            EXPECT_EQ(r.MainTable->FieldByName("VALOR_RATEIO").AsFloat(), 400);
            nota(r, "11.222.333/0001-81", "56511");
            // One cent too much: 600 + 400,01 = 1000,01, above 1000. The save is refused but the
            // dialog stays open with its row, so correcting the share to 400 and saving again
            // succeeds at exactly 1000. The decimal comma is how the field is typed.
            Fill(r.DBEditValorRateio, "400,01");
            ui->ExpectMessage(
                "Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 1000,01 "
                "ultrapassou o valor da nota Fiscal R$ 1000! Por Favor Verifique!");
            Click(r.B_Grava);
            Fill(r.DBEditValorRateio, "400");
            Click(r.B_Grava);
        });
        struct Recusa {
            const char* cnpj;
            const char* numero;
            const char* mensagem;
        };
        // These cases depend on the rows saved above: 56510 counts as a repeat only because the
        // first dialog related it. The last case leaves the supplier empty, so the number alone
        // matches invoices of more than one supplier and the user is sent to the search.
        for (const Recusa& c :
             {Recusa{"11.222.333/0001-81", "56500",
                     "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser "
                     "relacionada a ela mesma!"},
              Recusa{"11.222.333/0001-81", "56510", "Documento já relacionado!"},
              Recusa{"", "56520",
                     "Existe mais de uma nota de entrada cadastrada com os parametros informados. "
                     "\rPor favor, localize a nota desejada pelo botão de pesquisa!"}}) {
            SCOPED_TRACE(c.numero);
            Adiciona(
                d,
                [&](TDialogoRef& r) {
                    nota(r, c.cnpj, c.numero);
                    ui->ExpectMessage(c.mensagem);
                    Click(r.B_Grava);
                    // The refusal keeps the typed number, so the user can correct the entry
                    // instead of starting over.
                    EXPECT_EQ(r.edt_numero_nota_ne.Text(), c.numero);
                },
                true);
        }
        // The category carries export invoices, none linked to this one.
        ui->ExpectMessage(
              "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja "
              "continuar?")
            .Answer(ui::IDYES);
    });
    // 600 + 400 = 1000: neither the share refused by a cent nor one of the three refused invoices
    // left a value behind.
    EXPECT_EQ(Scalar("SELECT SUM(VALOR_RATEIO) FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE"
                     " SEQUENCIAL_NOTA_ENTRADA = 56500 AND TIPO = 'E'")
                  .AsFloat(),
              1000);
}

// Switches the kind away from inbound invoices and back. The kind can be changed only while the
// list is empty, so the test needs invoice 56500 without related rows, although the test before it
// adds some to the same invoice.
TEST_F(DocumentosRelacionadosTest, AnyKindButInboundInvoicesSwitchesManualApportionmentOff) {
    NaAba(56500, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.dbcomboTipo.Enabled());
        d.dbcomboTipo.SelectText("CT-e");
        // The close-up handler applies the chosen kind. It is called directly after SelectText, as
        // it would run when a user closes the list.
        d.dbcomboTipoCloseUp(&d.dbcomboTipo);
        EXPECT_EQ(d.MainTable->FieldByName("RATEIO_MANUAL").AsFloat(), 0);
        EXPECT_FALSE(d.checkRateioManual.Visible());
        // Going back to inbound invoices offers the manual option again, visible and enabled.
        // Whether it is ticked again is not checked here.
        d.dbcomboTipo.SelectText("Nota Entrada");
        d.dbcomboTipoCloseUp(&d.dbcomboTipo);
        EXPECT_TRUE(d.checkRateioManual.Visible());
        EXPECT_TRUE(d.checkRateioManual.Enabled());
        ui->ExpectMessage(
              "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja "
              "continuar?")
            .Answer(ui::IDYES);
        // Changing the kind left the invoice modified, so closing asks whether to save; "No"
        // discards the change.
        ui->ExpectMessageContaining("Deseja gravar").Answer(ui::IDNO);
    });
}

// Two visits to invoice 56505 with different kinds, each set by SQL before the form opens because
// the kind decides which tab the dialog shows: first producer notes, then CT-e.
TEST_F(DocumentosRelacionadosTest, AProducerNotesModelGivesItsSpeciesAndACteFillsOnlyWhenFree) {
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'NP'"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 56505");
    NaAba(56505, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Adiciona(
            d,
            [&](TDialogoRef& r) {
                ASSERT_TRUE(r.TabNP.TabVisible());
                struct Modelo {
                    const char* legenda;
                    const char* especie;
                    bool chave;
                };
                // The order matters: 55 is the one model that enables the access key, and 01 comes
                // right after it, so the loop also proves that the key field is disabled again
                // when the model changes.
                for (const Modelo& m : {Modelo{"GTA - Guia Trânsito Animal", "GTA", false},
                                        Modelo{"55 - Nota Fiscal Eletrônica", "NFe", true},
                                        Modelo{"01 - Nota Fiscal Modelo 1", "NF", false},
                                        Modelo{"04 - Nota Fiscal de Produtor", "NFP", false}}) {
                    r.DBLookupComboBox1.SelectText(m.legenda);
                    r.DBLookupComboBox1CloseUp(&r.DBLookupComboBox1);
                    EXPECT_EQ(r.MainTable->FieldByName("ESPECIE").AsString(), m.especie);
                    EXPECT_EQ(r.DBEdit10ChaveAcesso.Enabled(), m.chave) << m.legenda;
                }
            },
            true);
    });
    const std::string chave = "50261211222333000181570010000000011000000017";
    // The first statement is wrapped in std::string because the elements of a braced list in a
    // range-for must share one type, and the second, joined with the key, already is one. Of the
    // three CT-e inserted, 56902 has both situation 'A' and sender 56502; 56903 differs in the
    // situation and 56904 in the sender.
    for (const std::string& sql :
         {std::string("UPDATE VELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'CT'"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = 56505"),
          "INSERT INTO VELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE,"
          " SITUACAO, REMETENTE_ID_ENTIDADE, CHAVE_ACESSO, DATA_EMISSAO) VALUES"
          " (56902, 1, 902, '1', 'CTe', 'A', 56502, '" +
              chave +
              "', TRUNC(SYSDATE)), (56903, 1, 903, '1', 'CTe', 'C', 56502, NULL, TRUNC(SYSDATE)),"
              " (56904, 1, 904, '1', 'CTe', 'A', 56501, NULL, TRUNC(SYSDATE))"})
        Exec(sql);
    NaAba(56505, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Adiciona(d, [&](TDialogoRef& r) {
            ASSERT_TRUE(r.TabCTe.TabVisible());
            for (const char* outro : {"56903", "56904"}) {
                Fill(r.edtNumeroCTe, outro);
                Focus(r.edt_chave_ct);
                EXPECT_TRUE(r.MainTable->FieldByName("CHAVE_ACESSO").IsNull()) << outro;
            }
            // The field takes ID_CTE, here 56902, and not the document number 902. Leaving it
            // copies the key of the CT-e into the row and marks the row as type "C".
            Fill(r.edtNumeroCTe, "56902");
            Focus(r.edt_chave_ct);
            EXPECT_EQ(r.MainTable->FieldByName("CHAVE_ACESSO").AsString(), chave);
            EXPECT_EQ(r.MainTable->FieldByName("TIPO").AsString(), "C");
            Click(r.B_Grava);
        });
        EXPECT_EQ(d.q_DocumentosRelacionados.RecordCount(), 1);
    });
    // The saved row points to the CT-e by its ID, not just by the copied key.
    EXPECT_EQ(Linhas("SEQUENCIAL_NOTA_ENTRADA = 56505 AND TIPO = 'C' AND ID_CTE = 56902"), 1);
}

// A typed producer NF-e names the property's CNPJ in its key: a key of
// another CNPJ is refused with both numbers, a wrong check digit by the key
// check; the right key is stored on the row.
TEST_F(DocumentosRelacionadosTest, AProducerNfeKeyMustCarryThePropertysCnpj) {
    // Builds a producer with one rural property, parents before the rows that refer to them. The
    // producer is registered under a CPF and the property under a CNPJ, so the number expected in
    // the messages below can come only from the property.
    for (const char* sql :
         {"UPDATE VELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'NP'"
          " WHERE SEQUENCIAL_NOTA_ENTRADA = 56505",
          "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF,"
          " ATIVA) VALUES (60010, 60010, 'Fazenda Santa Luzia', '123.456.789-09', 'GO', 1)",
          "INSERT INTO VELTA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE,"
          " DESCRICAO) VALUES (60010, 5, 'Pecuarista')",
          "INSERT INTO VELTA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE,"
          " ID_ENTIDADE, ID_TIPO_RELACIONAMENTO) VALUES (60010, 60010, 60010)",
          "INSERT INTO VELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE,"
          " DESCRICAO, CEP, CNPJ_PROPRIEDADE) VALUES (60010, 60010, 'Fazenda Santa Luzia',"
          " '74000-000', '11222333000181')"})
        Exec(sql);
    // The refused keys below are variations of this one: the first changes the CNPJ part and the
    // check digit, the second only the last digit, 6 instead of 5. Each therefore fails for the
    // reason its message names.
    const std::string certa = "52261111222333000181550010000001231000001235";
    NaAba(56505, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Adiciona(d, [&](TDialogoRef& r) {
            r.DBLookupComboBox1.SelectText("55 - Nota Fiscal Eletrônica");
            r.DBLookupComboBox1CloseUp(&r.DBLookupComboBox1);
            Fill(r.DBEdit1, "123");
            Fill(r.DBEdit8, "1");
            Fill(r.DBEdit2, "60010");
            // Leaving the producer's code is what finds the property and puts its ID in the row.
            // The CNPJ comparison later needs that property.
            Focus(r.DBEdit3);
            EXPECT_EQ(r.MainTable->FieldByName("NP_ID_PROPRIEDADE_RURAL").AsFloat(), 60010);
            r.MainTable->FieldByName("DATA_EMISSAO").SetAsFloat(rtl::StrToDate("15/11/2026"));
            struct Chave {
                const char* chave;
                const char* mensagem;
            };
            // All attempts run in the same open dialog, since a refused save keeps it open. An
            // empty key is refused too, because species NFe requires one.
            for (const Chave& c :
                 {Chave{"", "A chave de acesso deve ser informada quando espécie for NFe! "},
                  Chave{"52261145997418000153550010000001231000001230",
                        "O CNPJ 45997418000153 informado na chave de acesso diverge do CNPJ "
                        "cadastrado na Propriedade rural ou Entidade 11222333000181 !"},
                  Chave{"52261111222333000181550010000001231000001236",
                        "Chave de Acesso Inválida!"}}) {
                SCOPED_TRACE(c.chave);
                Fill(r.DBEdit10ChaveAcesso, c.chave);
                ui->ExpectMessageContaining(c.mensagem);
                Click(r.B_Grava);
                // Settles the expected message before the next key is tried, so a refusal that
                // never came is reported under the key that caused it.
                ui.Verify();
            }
            Fill(r.DBEdit10ChaveAcesso, certa);
            Click(r.B_Grava);
        });
    });
    EXPECT_EQ(Linhas("SEQUENCIAL_NOTA_ENTRADA = 56505 AND TIPO = 'P' AND NP_CHAVE_ACESSO = '" +
                     certa + "' AND NP_ID_PROPRIEDADE_RURAL = 60010"),
              1);
}

// The outbound invoices a load gives the related-documents tab of the
// company's own inbound NF-e (demo invoice 4601) are the references of the
// kit console's TX2 of that NF-e, each by its key; the cancelled one never
// got a row.
TEST_F(DocumentosRelacionadosTest, TheLoadsOutboundInvoicesAreTheKitTx2sReferences) {
    // Builds a 44-digit key: a fixed start of 25 digits, the number padded to nine, nine more
    // fixed digits and the check digit over those 43. Number 56501 is padded to 000056501. The
    // number may have at most nine digits, because the padding length is an unsigned subtraction.
    const auto chave = [](int numero) {
        const std::string n = std::to_string(numero);
        const std::string c =
            "3526121122233300018155001" + std::string(9 - n.size(), '0') + n + "1" + "12345678";
        return c + DigitoModulo11(c, 9, false);
    };
    // Gives each outbound invoice an electronic note with ID number + 3600, so 56501 gets 60101,
    // inserted before the invoice points to it. The cancelled 56503 gets a key as well; its
    // absence from the TX2 can then not be put down to a missing key.
    for (int nota : {56501, 56502, 56503}) {
        const std::string n = std::to_string(nota);
        Exec(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, MODELO, "
            "TIPO_DOCUMENTO, SITUACAO, CHAVE_ACESSO) VALUES (" +
            std::to_string(nota + 3600) + ", 1, '55', 1, '" + (nota == 56503 ? "C" : "A") + "', '" +
            chave(nota) + "')");
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = " + std::to_string(nota + 3600) +
             " WHERE SEQUENCIAL_NOTA_SAIDA = " + n);
    }
    // The producer's invoice, carried by the load's carrier.
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1, "
        "PERMITIR_DIGITACAO_MANUAL = 1"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 4601");
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'NS',"
        " CODIGO_FORNECEDOR = 11005, SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 4601");
    NaAba(4601, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Adiciona(d, [&](TDialogoRef& r) {
            Fill(r.edt_romaneio_ns, "56500");
            Click(r.B_Grava);
        });
        EXPECT_EQ(d.q_DocumentosRelacionados.RecordCount(), 2);
    });
    velta::testing::TempFolder kit;
    // The kit folder must be set before the console is created, and the variable is removed after
    // the console is freed so that later tests do not inherit it.
    setenv("VELTA_KIT_DIR", kit.Path().c_str(), 1);
    IImplementsEdoc* gerenciador = criarGerenciadorEdoc(0, 1);
    auto* console = dynamic_cast<TF_eDoc_Nativo*>(gerenciador);
    // The factory returns an interface; the cast gives null if it chose another implementation,
    // and the test stops here instead of calling through it.
    ASSERT_NE(console, nullptr);
    TNFe nfe;
    nfe.id_nota = 4601;
    console->gerarTX2NFe(nfe);
    // Taken as a copy before the console is freed; the searches below use only this text.
    const std::string tx2 = nfe.NFe->Text();
    ui::Free(F_eDoc_Nativo);
    unsetenv("VELTA_KIT_DIR");
    for (int nota : {56501, 56502})
        EXPECT_NE(tx2.find("refNFe_BA02=" + chave(nota)), std::string::npos) << nota;
    // Searched without the tag, so the cancelled invoice's key may not appear anywhere in the TX2,
    // not just not as a reference.
    EXPECT_EQ(tx2.find(chave(56503)), std::string::npos);
}

}  // namespace
