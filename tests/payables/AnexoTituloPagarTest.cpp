// The attachments of a payable title driven headless from the list on the
// real schema: a file attached through the dialog is stored whole, a change
// of description keeps its bytes, a row without file or description is
// refused, the stored file opens under a safe name in the session's
// temporary folder, and a deletion asks first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/os/TestEnvironment.h"
#include "TituloPagarUi.h"
#include "payables/AnexosPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::test;
using namespace velta::ui;

namespace {

const std::string kBytesAnexo("%PDF-1.4\0\xff\xfe\r\nfim", 17);

std::string LeCopia(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class AnexoPagarTest : public TituloPagarUi {
protected:
    AnexoPagarTest() {
        // A desktop opener that shows nothing: the copy is written and handed to it.
        ambiente_.Set("PATH", pasta_.Path());
        std::ofstream(pasta_.Path("xdg-open")) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(pasta_.Path("xdg-open"), std::filesystem::perms::owner_all);
        std::ofstream(pasta_.Path("nota fiscal.pdf"), std::ios::binary) << kBytesAnexo;
    }
    std::string Arquivo(int id) {
        auto s = base_.Db().Prepare(
            "SELECT ARQUIVO FROM VELTA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = " +
            std::to_string(id));
        return s.Step() ? rtl::VarToStr(s.Value(0)) : "-";
    }
    void NaAbaAnexos(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::tabAnexos, acao);
    }

    TempFolder pasta_;
    ScopedEnvironment ambiente_;
};

TEST(AnexoPagar, StoredNamesAreMadeSafeToNameAFile) {
    struct Caso {
        const char* guardado;
        const char* arquivo;
    };
    const Caso casos[] = {
        {"nota:01/2024.pdf", "nota_01_2024.pdf"},
        {"a\"b%c*d,e<f>g?h\\i|j.txt", "a_b_c_d_e_f_g_h_i_j.txt"},
        {"../../etc/passwd", "____etc_passwd"},
        {"linha\x01\x1f.txt", "linha__.txt"},
        {"", "anexo"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(payables::NomeArquivoSeguro(c.guardado), c.arquivo) << c.guardado;
    EXPECT_EQ(payables::LimpaNomeArquivo("a\x01..b"), "a\x01..b");
}

TEST_F(AnexoPagarTest, AFileIsAttachedWholeAndItsDescriptionChangesAlone) {
    NaAbaAnexos([this](TF_Titulo_Pagar_Detalhe& d) {
        TF_Titulo_Pagar_Detalhe_Anexos& a = *F_Titulo_Pagar_Detalhe_Anexos;
        EXPECT_TRUE(d.B_AdicionaAnexos.Enabled());
        EXPECT_FALSE(d.B_ModificaAnexos.Enabled());
        EXPECT_FALSE(d.B_ExcluiAnexos.Enabled());
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Anexos", [&](Form&) {
            ui->ExpectMessage(
                "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
            Click(a.B_Grava);
            ui->ExpectFileDialog(FileDialogRequest::Kind::Open)
                .AnswerPaths({pasta_.Path("nota fiscal.pdf")});
            Click(a.B_Anexo);
            EXPECT_EQ(d.Q_TituloPagarAnexos.FieldByName("NOME_ARQUIVO").AsString(),
                      "nota fiscal.pdf");
            ui->ExpectMessage(
                "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
                "verifique.");
            Click(a.B_Grava);
            Fill(a.edtDescricao, "Nota do frete");
            Click(a.B_Grava);
        });
        Click(d.B_AdicionaAnexos);
        ASSERT_EQ(d.Q_TituloPagarAnexos.RecordCount(), 1);
        EXPECT_TRUE(d.B_ModificaAnexos.Enabled());
        const int id =
            static_cast<int>(d.Q_TituloPagarAnexos.FieldByName("ID_TITULO_PAGAR_ANEXOS").AsFloat());
        EXPECT_EQ(Arquivo(id), kBytesAnexo);
        // Only the description changes: the bytes stay.
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Anexos", [&](Form&) {
            Fill(a.edtDescricao, "Nota do frete de março");
            Click(a.B_Grava);
        });
        DblClick(d.cxGridAnexos);
        EXPECT_EQ(Arquivo(id), kBytesAnexo);
        EXPECT_EQ(Texto("SELECT DESCRICAO FROM VELTA_FIN.TITULO_PAGAR_ANEXOS"),
                  "Nota do frete de março");
        ui->ExpectMessage("Deseja excluir registro?").Answer(IDNO);
        Click(d.B_ExcluiAnexos);
        ui->ExpectMessage("Deseja excluir registro?").Answer(IDYES);
        Click(d.B_ExcluiAnexos);
        EXPECT_TRUE(d.Q_TituloPagarAnexos.IsEmpty());
        EXPECT_FALSE(d.B_ExcluiAnexos.Enabled());
    });
    EXPECT_DOUBLE_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR_ANEXOS"), 0);
}

TEST_F(AnexoPagarTest, AStoredFileOpensUnderItsSafeNameWithItsBytesUnchanged) {
    db::Params p;
    p.CreateParam("arquivo").SetAsBlob(kBytesAnexo);
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS,"
        " SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (9, 1, 'Nota',"
        " 'nota:01/2024.pdf', :arquivo)",
        p);
    NaAbaAnexos([](TF_Titulo_Pagar_Detalhe& d) { d.cxGridAnexos.ClickCell(1); });
    const std::string copia = os::TemporaryFolder() + "TAVORONI/nota_01_2024.pdf";
    ASSERT_TRUE(std::filesystem::exists(copia));
    EXPECT_EQ(LeCopia(copia), kBytesAnexo);
}

TEST_F(AnexoPagarTest, AnInvoiceListsItsOwnAttachmentsAndThoseOfItsTitles) {
    db::Params p;
    p.CreateParam("arquivo").SetAsBlob(kBytesAnexo);
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
             " NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, VALOR, ORIGEM) VALUES"
             " (2, 1, 'M2', 10, 2, 500, 'M')",
             "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_TITULO_PAGAR,"
             " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 70), (2, 2, 70)",
             "INSERT INTO VELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS,"
             " SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO) VALUES (1, 1, 'Boleto', 'b1.pdf'),"
             " (2, 2, 'Boleto', 'b2.pdf'), (3, 3, 'Outro', 'x.pdf')",
         })
        base_.Db().ExecSQL(sql);
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS,"
        " SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (5, 70, 'DANFE',"
        " 'danfe.pdf', :arquivo)",
        p);
    Owned<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> dialogo(
        Create<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr));
    db::Query& q = dialogo->Q_NotaEntradaAnexos;
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(70);
    q.Open();
    std::vector<std::string> origens;
    for (q.First(); !q.Eof(); q.Next())
        origens.push_back(q.FieldByName("ORIGEM").AsString());
    EXPECT_EQ(origens, (std::vector<std::string>{"Nota Entrada", "Título - M1", "Título - M2"}));
    q.First();
    dialogo->cxGridAnexosDBTV.ClickCell(2);
    EXPECT_EQ(LeCopia(os::TemporaryFolder() + "TAVORONI/danfe.pdf"), kBytesAnexo);
}

}  // namespace
