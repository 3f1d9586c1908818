// Attachments of demo invoice 56500: a file is stored whole with its
// description, a new description keeps the bytes, the two required fields
// and an unreadable file leave nothing stored; each opening writes its own
// private copy; the titles' attachments, those of a title paying a cattle
// settlement that includes the invoice among them, list read-only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../platform/os/TestEnvironment.h"
#include "InboundFixture.h"
#include "inbound/related/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Folders.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kBytesPlanilha = std::string("PK\x03\x04planilha\0\xff", 14);

std::string ConteudoDe(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class AnexosNotaTest : public InboundTest {
protected:
    AnexosNotaTest() {
        // A desktop opener that shows nothing: the copy is written and handed to it.
        ambiente_.Set("PATH", pasta_.Path());
        std::ofstream(pasta_.Path("xdg-open")) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(pasta_.Path("xdg-open"), std::filesystem::perms::owner_all);
        std::ofstream(pasta_.Path("cotação.xlsx"), std::ios::binary) << kBytesPlanilha;
    }
    void NaAba(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& acao) {
        AbreNota(56500, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.PageControl1.SetActivePage(&d.tabAnexos);
            d.PageControl1Change(&d.PageControl1);
            acao(d);
            // Invoice 56500's category carries export invoices, none linked.
            ui->ExpectMessage(
                  "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! "
                  "Deseja continuar?")
                .Answer(ui::IDYES);
        });
    }
    std::string Bytes(const std::string& filtro) {
        return rtl::VarToStr(
            Scalar("SELECT ARQUIVO FROM VELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE " + filtro));
    }
    double Anexos() {
        return Scalar(
                   "SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE"
                   " SEQUENCIAL_NOTA_ENTRADA = 56500")
            .AsFloat();
    }
    TempFolder pasta_;
    ScopedEnvironment ambiente_;
};

TEST_F(AnexosNotaTest, AFileIsStoredWholeAndANewDescriptionKeepsItsBytes) {
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        TF_Nota_Entrada_Detalhe_Anexos_Novo& a = *F_Nota_Entrada_Detalhe_Anexos_Novo;
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Anexos_Novo", [&](ui::Form&) {
            ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Open)
                .AnswerPaths({pasta_.Path("cotação.xlsx")});
            Click(a.B_Anexo);
            Fill(a.edtDescricao, "Cotação de preços");
            Click(a.B_Grava);
        });
        Click(d.B_AdicionaAnexos);
        EXPECT_EQ(d.Q_NotaEntradaAnexos.RecordCount(), 2);
        EXPECT_EQ(Bytes("NOME_ARQUIVO = 'cotação.xlsx'"), kBytesPlanilha);
        ASSERT_TRUE(d.Q_NotaEntradaAnexos.Locate("NOME_ARQUIVO", rtl::Variant("cotação.xlsx")));
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Anexos_Novo", [&](ui::Form&) {
            Fill(a.edtDescricao, "Cotação aprovada");
            Click(a.B_Grava);
        });
        DblClick(d.view_Anexos);
        EXPECT_EQ(Bytes("DESCRICAO = 'Cotação aprovada'"), kBytesPlanilha);
    });
}

TEST_F(AnexosNotaTest, ARefusedOrFailedSaveStoresNeitherRowNorBytes) {
    struct Caso {
        bool arquivo;
        const char* descricao;
        bool apagaAntes;
        const char* mensagem;
    };
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        TF_Nota_Entrada_Detalhe_Anexos_Novo& a = *F_Nota_Entrada_Detalhe_Anexos_Novo;
        for (const Caso& c :
             {Caso{false, "Sem arquivo", false,
                   "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."},
              Caso{true, "", false,
                   "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por "
                   "favor verifique."},
              Caso{true, "Arquivo que some", true, "Não foi possível abrir o arquivo"}}) {
            SCOPED_TRACE(c.mensagem);
            std::ofstream(pasta_.Path("some.pdf"), std::ios::binary) << "%PDF";
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Anexos_Novo", [&](ui::Form&) {
                if (c.arquivo) {
                    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Open)
                        .AnswerPaths({pasta_.Path("some.pdf")});
                    Click(a.B_Anexo);
                }
                Fill(a.edtDescricao, c.descricao);
                if (c.apagaAntes)
                    std::filesystem::remove(pasta_.Path("some.pdf"));
                ui->ExpectMessageContaining(c.mensagem);
                Click(a.B_Grava);
                ui->ExpectMessageContaining("Deseja gravar").Answer(ui::IDNO);
                Click(a.B_Sair);
            });
            Click(d.B_AdicionaAnexos);
            EXPECT_EQ(Anexos(), 1);
        }
    });
}

TEST_F(AnexosNotaTest, EachOpeningWritesItsOwnPrivateCopy) {
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.view_Anexos.ClickCell(2);
        d.view_Anexos.ClickCell(2);
    });
    const std::string pasta = os::TemporaryFolder() + "TAVORONI/";
    EXPECT_EQ(ConteudoDe(pasta + "pedido_56500.txt"), "Pedido 56500: 1000,00");
    EXPECT_EQ(ConteudoDe(pasta + "pedido_56500 (2).txt"), "Pedido 56500: 1000,00");
}

TEST_F(AnexosNotaTest, TitleAttachmentsListReadOnlyAlsoThroughACattleSettlement) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
             " NUMERO_TITULO, CODIGO_FORNECEDOR, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES"
             " (56901, 1, '56500/1', 56501, 500, 'M', 56500), (56902, 1, 'AC-9', 56501, 900,"
             " 'M', 56510)",
             "INSERT INTO VELTA_PEC.ACERTO (ID_ACERTO) VALUES (56901)",
             "INSERT INTO VELTA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO,"
             " SEQUENCIAL_NOTA_ENTRADA) VALUES (56901, 56901, 56500)",
             "INSERT INTO VELTA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO,"
             " SEQUENCIAL_TITULO_PAGAR) VALUES (56901, 56901, 56902)",
             "INSERT INTO VELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS,"
             " SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO) VALUES (56901, 56901, 'Boleto',"
             " 'b.pdf'), (56902, 56902, 'Acerto', 'a.pdf')",
         })
        Exec(sql);
    NaAba([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Query& q = d.Q_NotaEntradaAnexos;
        std::vector<std::string> origens;
        for (q.First(); !q.Eof(); q.Next())
            origens.push_back(q.FieldByName("ORIGEM").AsString());
        EXPECT_EQ(origens,
                  (std::vector<std::string>{"Nota Entrada", "Título - 56500/1", "Título - AC-9"}));
        ASSERT_TRUE(q.Locate("ORIGEM", rtl::Variant("Título - AC-9")));
        EXPECT_FALSE(d.B_ModificaAnexos.Enabled());
        EXPECT_FALSE(d.B_ExcluiAnexos.Enabled());
        EXPECT_TRUE(d.B_AdicionaAnexos.Enabled());
        q.First();
        EXPECT_TRUE(d.B_ModificaAnexos.Enabled());
    });
}

}  // namespace
