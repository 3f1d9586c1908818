// "Preview" and "Imprime" of the kit console: authorised documents as the
// kit's official PDFs merged into one file handed to the desktop's opener (a
// stand-in on $PATH that records what it gets), the kit's print through a
// recording print service, the documents in typing as conference reports in
// the preview window.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "../EnvioFixture.h"
#include "../KitConsoleDemo.h"
#include "../SaidasGravadas.h"
#include "cte/KitConsoleCTeFixture.h"
#include "framework/global/KeyLists.h"
#include "framework/reports/U_Preview.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "nfe/TX2Fixture.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Danfe.h"
#include "platform/os/Shell.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/report/support/Spooler.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kAmostras = std::string(VELTA_DATA_DIR) + "/fiscal/samples/";
const std::string kChaveA = "41170706117473000150550010000463202612756525";
const std::string kChaveB = "42210775277525000178550030000266631762885493";

// The console's modal run: `marcar` ticks the rows, `roteiro` scripts what
// the button is to show, then the button; the log is kept in `log`.
void AoPressionar(ScriptedUi& ui, std::function<void(TF_eDoc_Nativo&)> marcar,
                  velta::ui::Button TF_eDoc_Nativo::*botao, std::function<void()> roteiro,
                  std::vector<std::string>& log, const std::string& impressora) {
    AoAbrir(ui, [=, &log](TF_eDoc_Nativo& f) {
        f.FNomeImpressora = impressora;
        marcar(f);
        ASSERT_TRUE((f.*botao).Visible());
        if (roteiro)
            roteiro();
        Click(f.*botao);
        log = Log(f);
    });
}

class ImpressaoTest : public TX2Test {
protected:
    void SetUp() override {
        TX2Test::SetUp();
        saidas = std::make_unique<SaidasGravadas>(kit.Path());
        // Invoice 10 in typing; 11 and 12 of the same load authorised, with
        // their stored documents.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 10");
        Autorizada(11, 46320, kChaveA, "41170706117473000150550010000463202612756525-procNFe.xml");
        Autorizada(12, 26663, kChaveB, "42210775277525000178550030000266631762885493-procNFe.xml");
    }
    void TearDown() override {
        saidas.reset();
        TX2Test::TearDown();
    }
    std::vector<std::string> Recebidos(const char* programa, std::size_t quantos) {
        return saidas->Recebidos(programa, quantos);
    }
    std::string TextoDoPdf(const char* programa) { return saidas->TextoDoPdf(programa); }
    void Autorizada(int id, int numero, const std::string& chave, const std::string& amostra) {
        Nota(id, numero, 10, "A");
        db::Params p;
        p.CreateParam("CHAVE").SetAsString(chave);
        p.CreateParam("XML").SetAsString(velta::testing::ReadFileText(kAmostras + amostra));
        p.CreateParam("ID").SetAsInteger(id);
        Db().ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE, ARQUIVO_NFE = :XML WHERE "
            "ID_NOTA_FISCAL = :ID",
            p);
    }
    // The console on load 10, every invoice ticked, then the button.
    void Pressiona(velta::ui::Button TF_eDoc_Nativo::*botao, std::function<void()> roteiro = {}) {
        if (form->Encerrado()) {
            ui::Free(F_eDoc_Nativo);
            form = &Cria();
        }
        Chave14(10);
        AoPressionar(
            ui, [](TF_eDoc_Nativo& f) { f.b_SelecionarTodos.Click(); }, botao, roteiro, logConsole,
            impressora);
        form->gerenciarRomaneio();
    }
    // The preview window's page count and the first page's texts, closed at once.
    void EsperaConferencia(int& paginas, std::string& textos) {
        ui->ExpectModal("TF_Preview", [&paginas, &textos](velta::ui::Form& janela) {
            auto& preview = dynamic_cast<TF_Preview&>(janela);
            preview.ppViewer1.GeneratePages();
            paginas = preview.ppViewer1.PageCount();
            textos = Juntos(preview.ppViewer1.Pages().Texts(0));
            janela.SetModalResult(velta::ui::mrCancel);
        });
    }

    std::string impressora = "Expedicao";
    std::vector<std::string> logConsole;
    std::unique_ptr<SaidasGravadas> saidas;
};

}  // namespace

// From the inbound list: "e&Doc" on an imported NF-e opens the console on its
// received document; "Preview" and "Imprime" open the DANFE the kit makes
// from the register's XML, "Exporta" saves that XML.
TEST_F(ImpressaoTest, TheListsConsoleActionOnAnImportedNfeShowsItsDanfeAndExportsItsXml) {
    const std::string xml = velta::testing::ReadFileText(
        kAmostras + "41170706117473000150550010000463202612756525-procNFe.xml");
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(kChaveA);
    p.CreateParam("XML").SetAsString(xml);
    Db().ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "ID_NOTA_FISCAL, NOTA_ENTRADA, SERIE, ESPECIE, IMPORTADA, CHAVE_ACESSO_NFE, SITUACAO, "
        "ORIGEM, DATA_ENTRADA) VALUES (61001, 1, 11, 46320, '1', 'NFe', 1, :CHAVE, 'F', 'M', "
        "TRUNC(SYSDATE))",
        p);
    Db().ExecSQL(
        "INSERT INTO VELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) "
        "VALUES (61001, :CHAVE, :CHAVE || '-procNFe', :XML)",
        p);
    ui::Free(F_eDoc_Nativo);
    form = nullptr;
    const std::string exportado = kit.Path() + "/" + kChaveA + "-procNFe.xml";
    auto* lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista->Show();
    ASSERT_TRUE(lista->PosicionaNota(61001));
    AoAbrir(ui, [&](TF_eDoc_Nativo& c) {
        EXPECT_TRUE(c.TabSheetDFe.TabVisible());
        Click(c.btnPreview);
        Click(c.btnImprime);
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Save).AnswerPaths({exportado});
        Click(c.btnExporta);
        EXPECT_TRUE(kitconsole::TemLinha(
            Log(c), "32768|Documento eletrônico salvo na pasta selecionada..."))
            << ::testing::PrintToString(Log(c));
    });
    lista->BtneDoc.Click();
    ui.Verify();
    ui::Free(lista);
    EXPECT_EQ(velta::testing::ReadFileText(exportado), xml);
    // Both opened the DANFE of the register's XML: its key is printed on it.
    const auto abertos = Recebidos(os::kOpenProgram, 2);
    ASSERT_EQ(abertos.size(), 2u);
    EXPECT_NE(TextoDoPdf(os::kOpenProgram).find("4117 0706 1174 7300 0150"), std::string::npos);
}

// Two authorised invoices and one in typing: one "Danfe" + date-time file
// with both DANFEs, then the conference copy of the third.
TEST_F(ImpressaoTest, PreviewMergesTheAuthorisedDanfesAndShowsTheTypedOneForConference) {
    int paginas = 0;
    std::string textos;
    Pressiona(&TF_eDoc_Nativo::btnPreview, [&] { EsperaConferencia(paginas, textos); });
    EXPECT_EQ(paginas, 1);
    for (const char* esperado :
         {"Documento", "para", "Conferência", "CONTRAFILE BOVINO", "501/1", "4.650,00", "6.200,00"})
        EXPECT_NE(textos.find(esperado), std::string::npos) << esperado << "\n" << textos;
    const auto abertos = Recebidos(os::kOpenProgram, 1);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_TRUE(std::regex_match(std::filesystem::path(abertos[0]).filename().string(),
                                 std::regex("Danfe[0-9]{14}\\.pdf")))
        << abertos[0];
    const std::string texto = TextoDoPdf(os::kOpenProgram);
    for (const std::string& chave : {kChaveA, kChaveB})
        EXPECT_NE(texto.find(fiscalkit::KeyInGroups(chave)), std::string::npos) << chave;
    const auto& log = logConsole;
    EXPECT_TRUE(kitconsole::TemLinha(log, "0|Buscando documentos eletrônicos..."));
    EXPECT_TRUE(kitconsole::TemLinha(log, "0|Realizando download da NF-e 46320 ..."));
    EXPECT_TRUE(kitconsole::TemLinha(log, "0|Donwload realizado com sucesso, abrindo arquivo ..."));
    EXPECT_TRUE(form->btnPreview.Enabled());
}

// A desktop without a program for PDF: the log tells the file's path and
// why, never that the file is being opened.
TEST_F(ImpressaoTest, APreviewNoProgramOpensIsToldWithItsPathAndNeverAsOpening) {
    const std::string bin = kit.Path() + "/sem-visualizador";
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nexit 3\n";
    chmod((bin + "/xdg-open").c_str(), 0755);
    const std::string caminho = std::getenv("PATH");
    setenv("PATH", (bin + ":" + caminho).c_str(), 1);
    int paginas = 0;
    std::string textos;
    Pressiona(&TF_eDoc_Nativo::btnPreview, [&] { EsperaConferencia(paginas, textos); });
    setenv("PATH", caminho.c_str(), 1);
    const auto& log = logConsole;
    EXPECT_FALSE(
        kitconsole::TemLinha(log, "0|Donwload realizado com sucesso, abrindo arquivo ..."));
    const auto falha = std::find_if(log.begin(), log.end(), [](const std::string& linha) {
        return std::regex_search(linha, std::regex("O arquivo /.*Danfe[0-9]{14}\\.pdf não pôde ser "
                                                   "aberto: não há programa neste computador"));
    });
    EXPECT_NE(falha, log.end());
}

// A cancelled invoice shows its copy only with the "cancelled" stamp, then
// titled "Cancelado".
TEST_F(ImpressaoTest, ACancelledInvoicePreviewsOnlyWithTheCancelledStamp) {
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 10");
    Pressiona(&TF_eDoc_Nativo::btnPreview, [this] {
        ui->ExpectMessage(
            "ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!");
    });

    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET NFE_TARJA_CANCELADA = 1 WHERE ID_NOTA_FISCAL = 10");
    int paginas = 0;
    std::string textos;
    Pressiona(&TF_eDoc_Nativo::btnPreview, [&] { EsperaConferencia(paginas, textos); });
    EXPECT_NE(textos.find("Cancelado"), std::string::npos) << textos;
    EXPECT_EQ(textos.find("Conferência"), std::string::npos) << textos;
}

// "Imprime": the authorised DANFEs on the console's printer, the typed
// invoice named in the warning; with PDF printing, one merged file to the
// print queue; a stamped cancelled invoice prints its copy.
TEST_F(ImpressaoTest, PrintSendsTheAuthorisedDanfesToTheConsolesPrinterAndNamesTheOthers) {
    Pressiona(&TF_eDoc_Nativo::btnImprime, [this] {
        ui->ExpectMessage(
            "Os Documentos 501 não serão impressos pois não se encontram Autorizados, Cancelados "
            "ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
    });
    ASSERT_EQ(saidas->impressos.size(), 2u);
    for (const auto& i : saidas->impressos)
        EXPECT_EQ(i.fila, "Expedicao");
    EXPECT_NE((Juntos(saidas->impressos[0].textos) + Juntos(saidas->impressos[1].textos))
                  .find(fiscalkit::KeyInGroups(kChaveA)),
              std::string::npos)
        << Juntos(saidas->impressos[0].textos);

    saidas->impressos.clear();
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C', NFE_TARJA_CANCELADA = 1 WHERE "
        "ID_NOTA_FISCAL = 10");
    Pressiona(&TF_eDoc_Nativo::btnImprime,
              [this] { ui->ExpectMessage("Documentos impressos na impressora padrão!"); });
    ASSERT_EQ(saidas->impressos.size(), 3u);
    EXPECT_NE(Juntos(saidas->impressos[2].textos).find("Cancelado"), std::string::npos);

    saidas->impressos.clear();
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET IMPRIME_DOCUMENTO_PDF = 1");
    Pressiona(&TF_eDoc_Nativo::btnImprime);
    EXPECT_TRUE(saidas->impressos.empty());
    const auto fila = Recebidos(os::kPrintProgram, 1);
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_TRUE(std::regex_match(std::filesystem::path(fila[0]).filename().string(),
                                 std::regex("Danfe[0-9]{14}\\.pdf")))
        << fila[0];
    EXPECT_NE(TextoDoPdf(os::kPrintProgram).find(fiscalkit::KeyInGroups(kChaveB)),
              std::string::npos);
}

// The items' amounts are texts with "." in the view: read as numbers
// whatever the session's decimal separator; instalments of no value left out.
TEST_F(ImpressaoTest, TheConferenceItemsReadTheViewsDecimalsWhateverTheSessionSeparator) {
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (3, 1, '501/3', 100, 0, "
        "TO_DATE('15/03/2027', 'DD/MM/YYYY'))");
    Exec(
        "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (3, 10)");
    Exec(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 31.125 WHERE "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 11");
    for (char separador : {',', '.'}) {
        SCOPED_TRACE(separador);
        Db().Session().nls.decimalSeparator = separador;
        Db().Session().nls.groupSeparator = separador == ',' ? '.' : ',';
        db::Query& itens = form->Q_DanfeConferenciaItem;
        itens.Close();
        itens.ParamByName("id_nota_fiscal").SetAsInteger(10);
        itens.Open();
        ASSERT_EQ(itens.RecordCount(), 2);
        EXPECT_DOUBLE_EQ(itens.FieldByName("QUANTIDADE").AsFloat(), 200);
        EXPECT_DOUBLE_EQ(itens.FieldByName("VALOR_UNITARIO").AsFloat(), 31.125);
        EXPECT_DOUBLE_EQ(itens.FieldByName("TOTAL_ITEM").AsFloat(), 6200);
        EXPECT_DOUBLE_EQ(itens.FieldByName("ALIQUOTA_ICMS").AsFloat(), 12);
        EXPECT_EQ(itens.FieldByName("DESCRICAO").AsString(), "CONTRAFILE BOVINO RESFRIADO");
        db::Query& faturas = form->Q_DanfeConferenciaFatura;
        faturas.Close();
        faturas.ParamByName("id_nota_fiscal").SetAsInteger(10);
        faturas.Open();
        EXPECT_EQ(faturas.RecordCount(), 2);
        EXPECT_DOUBLE_EQ(faturas.FieldByName("VDUP").AsFloat(), 4650);
    }
}

// ---- CT-e ---------------------------------------------------------------------

namespace {

class ImpressaoCTeTest : public KitConsoleCTeTest {
protected:
    void SetUp() override {
        KitConsoleCTeTest::SetUp();
        saidas = std::make_unique<SaidasGravadas>(kit.Path());
    }
    void TearDown() override {
        saidas.reset();
        KitConsoleCTeTest::TearDown();
    }
    // A CT-e of the page with the sample's stored document.
    void CTeImpresso(int id, int numero, const std::string& situacao, int categoria = 1) {
        CTe(id, numero, situacao);
        db::Params p;
        p.CreateParam("XML").SetAsString(velta::testing::ReadFileText(
            kAmostras + "43120178408960000182570010000000041000000047-cte.xml"));
        p.CreateParam("CATEGORIA").SetAsInteger(categoria);
        p.CreateParam("ID").SetAsInteger(id);
        Db().ExecSQL(
            "UPDATE VELTA_FIS.CTE SET ARQUIVO_CTE = :XML, ID_CATEGORIA_CTE = :CATEGORIA WHERE "
            "ID_CTE = :ID",
            p);
    }
    // The CT-e page with every CT-e ticked, then the button.
    void Pressiona(velta::ui::Button TF_eDoc_Nativo::*botao, std::function<void()> roteiro) {
        AoPressionar(
            ui,
            [](TF_eDoc_Nativo& f) {
                auto& grade = f.cxGridDBTCTeAvulso;
                auto* sel = grade.ColumnByFieldName("SEL");
                ASSERT_NE(sel, nullptr);
                for (int r = 0; r < grade.RecordCount(); ++r)
                    if (rtl::VarToStr(grade.Value(r, *sel)) != "1")
                        grade.ClickCell(r, *sel);
            },
            botao, roteiro, logConsole, "Expedicao");
        Cria().gerenciarCTe();
    }
    std::vector<std::string> logConsole;
    std::unique_ptr<SaidasGravadas> saidas;
};

}  // namespace

// Three CT-e, one in typing: two DACTEs on the console's printer, the third
// named with the "OS outros" line.
TEST_F(ImpressaoCTeTest, PrintOfThreeCTePrintsTheTwoAuthorisedAndNamesTheTypedOne) {
    CTeImpresso(1, 41, "A");
    CTeImpresso(2, 42, "C");
    CTeImpresso(3, 43, "D");
    Pressiona(&TF_eDoc_Nativo::btnImprime, [this] {
        ui->ExpectMessage(
            "Os Documentos 43 não serão impressos pois não se encontram Autorizados, "
            "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
    });
    ASSERT_EQ(saidas->impressos.size(), 2u) << ::testing::PrintToString(logConsole);
    for (const auto& i : saidas->impressos) {
        EXPECT_EQ(i.fila, "Expedicao");
        EXPECT_NE(Juntos(i.textos).find("DACTE"), std::string::npos);
    }
}

// Preview: the authorised CT-e as one "Dactes" file; the typed one in the
// conference report, the manual one in the RCT, with their documents and
// the tariff per tonne.
TEST_F(ImpressaoCTeTest, PreviewOpensTheDactesAndShowsTheOthersInTheConferenceAndRctReports) {
    CTeImpresso(1, 41, "A");
    CTeImpresso(2, 42, "D");
    CTeImpresso(3, 43, "D", 2);
    std::vector<std::string> relatorios;
    Pressiona(&TF_eDoc_Nativo::btnPreview, [this, &relatorios] {
        for (int r = 0; r < 2; ++r)
            ui->ExpectModal("TF_Preview", [&relatorios](velta::ui::Form& janela) {
                auto& preview = dynamic_cast<TF_Preview&>(janela);
                preview.ppViewer1.GeneratePages();
                relatorios.push_back(Juntos(preview.ppViewer1.Pages().Texts(0)));
                janela.SetModalResult(velta::ui::mrCancel);
            });
    });
    const auto abertos = saidas->Recebidos(os::kOpenProgram, 1);
    ASSERT_EQ(abertos.size(), 1u) << ::testing::PrintToString(logConsole);
    EXPECT_TRUE(std::regex_match(std::filesystem::path(abertos[0]).filename().string(),
                                 std::regex("Dactes[0-9]{14}\\.pdf")))
        << abertos[0];
    ASSERT_EQ(relatorios.size(), 2u);
    for (const char* esperado : {"Documento Auxiliar de Conhecimento Transporte Eletrônico", "42",
                                 "FRETE PESO", "TARIFA", "70,83", "CHAVE: ", "1/1"})
        EXPECT_NE(relatorios[0].find(esperado), std::string::npos) << esperado << "\n"
                                                                   << relatorios[0];
    EXPECT_NE(relatorios[0].find("CHAVE: " + kChave1 + " NF 000000101"), std::string::npos);
    EXPECT_NE(relatorios[1].find("\nCT\nConhecimento Transporte\n"), std::string::npos)
        << relatorios[1];
    EXPECT_NE(relatorios[1].find("43"), std::string::npos);
}

// The conference DACTE of a CT-e in typing carries every block of the
// road layout: identification, company, the five parties, cargo, insurance,
// tax, documents, components, the road block with its vehicles, the mark
// "Documento sem Valor Fiscal" and the portal's notice; every text inside
// the page and clear of the others. Its page is locked in a golden file.
TEST_F(ImpressaoCTeTest, TheConferenceDacteCarriesEveryBlockOfTheRoadLayout) {
    CTeImpresso(2, 42, "D");
    Db().ExecSQL(
        "UPDATE VELTA_FIS.CTE SET FORMA_PAGAMENTO = 1, TOMADOR_PAPEL = 4, "
        "EMITENTE_FONE = '1133334444', REMETENTE_FONE = '1133335555', "
        "DESTINATARIO_FONE = '3132221111', EXPEDIDOR_CNPJ = '44555666000181', "
        "EXPEDIDOR_INSCRICAO_ESTADUAL = '244555666', EXPEDIDOR_RAZAO_SOCIAL = 'ENTREPOSTO "
        "CAMPINAS LTDA', EXPEDIDOR_FONE = '1932320000', EXPEDIDOR_ENDERECO = 'RODOVIA "
        "ANHANGUERA KM 100', EXPEDIDOR_NUMERO = 'S/N', EXPEDIDOR_BAIRRO = 'CHACARAS', "
        "EXPEDIDOR_CIDADE = 'CAMPINAS', EXPEDIDOR_CEP = '13000000', EXPEDIDOR_UF = 'SP', "
        "EXPEDIDOR_PAIS = 'BRASIL', RECEBEDOR_CPF = '52998224725', RECEBEDOR_RAZAO_SOCIAL = "
        "'MARIA RECEBEDORA', RECEBEDOR_ENDERECO = 'RUA DA ENTREGA', RECEBEDOR_NUMERO = '7', "
        "RECEBEDOR_BAIRRO = 'FLORESTA', RECEBEDOR_CIDADE = 'CONTAGEM', RECEBEDOR_CEP = "
        "'32000000', RECEBEDOR_UF = 'MG', RECEBEDOR_PAIS = 'BRASIL', TOMADOR_CNPJ = "
        "'77888999000155', TOMADOR_INSCRICAO_ESTADUAL = '778889990', TOMADOR_RAZAO_SOCIAL = "
        "'DISTRIBUIDORA TOMADORA SA', TOMADOR_TELEFONE = '3130300000', TOMADOR_LOGRADOURO = "
        "'AVENIDA DO CONTORNO', TOMADOR_NUMERO = '900', TOMADOR_BAIRRO = 'FUNCIONARIOS', "
        "TOMADOR_CIDADE = 'BELO HORIZONTE', TOMADOR_CEP = '30110000', TOMADOR_UF = 'MG', "
        "TOMADOR_PAIS = 'BRASIL', ICMS_ALIQUOTA_REDUCAO = 0, MRODO_DATA_PREVISAO_ENTREGA = "
        "TO_DATE('12/05/2024', 'DD/MM/YYYY'), MRODO_LOTACAO = 1, REGISTRO_CIOT = "
        "'123456789012', OBSERVACOES_GERAIS = 'ENTREGAR NA DOCA 3' WHERE ID_CTE = 2");
    Db().ExecSQL(
        "INSERT INTO VELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, "
        "NOME_SEGURADORA, NUMERO_APOLICE, NUMERO_AVERBACAO) VALUES (21, 2, 4, 'SEGURADORA "
        "CONFIANCA SA', 'AP-7788', '06513102400000000042'), (22, 2, 0, 'OUTRA', 'X', 'Y')");
    Db().ExecSQL(
        "INSERT INTO VELTA_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, "
        "CNPJ_FORNECEDOR, NUMERO_COMPROVANTE, CNPJ_PAGAMENTO) VALUES (2, 2, "
        "'01234567000189', '55667788', '77888999000155')");
    Db().ExecSQL(
        "INSERT INTO VELTA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, UF, "
        "TIPO_PROPRIEDADE_VEICULO, TIPO_CARROCERIA, PROPRIETARIO_RNTRC) VALUES (12, 2, "
        "'XYZ9A87', 'SP', 'T', '02', '87654321')");
    std::string pagina;
    std::vector<std::string> faltas{"-"};
    Pressiona(&TF_eDoc_Nativo::btnPreview, [this, &pagina, &faltas] {
        ui->ExpectModal("TF_Preview", [&](velta::ui::Form& janela) {
            auto& preview = dynamic_cast<TF_Preview&>(janela);
            preview.ppViewer1.GeneratePages();
            const report::Document& d = preview.ppViewer1.Pages();
            for (const std::string& t : d.Texts(0))
                pagina += t + "\n";
            faltas = d.Faults();
            janela.SetModalResult(velta::ui::mrCancel);
        });
    });
    EXPECT_EQ(faltas, std::vector<std::string>{});
    for (const char* esperado : {"DACTE\n",
                                 "Documento Auxiliar de Conhecimento Transporte Eletrônico\n",
                                 "RODOVIÁRIO\n",
                                 "10/05/2024 10:00:00\n",
                                 "CT-e Normal\n",
                                 "A PAGAR\n",
                                 "Outros\n",
                                 "5353 - PRESTACAO DE SERVICO DE TRANSPORTE\n",
                                 "SAO PAULO - SP\n",
                                 "RUA DAS INDUSTRIAS,DISTRITO INDUSTRIAL, SAO PAULO-SP\n",
                                 "ENTREPOSTO CAMPINAS LTDA\n",
                                 "MARIA RECEBEDORA\n",
                                 "52998224725\n",
                                 "DISTRIBUIDORA TOMADORA SA\n",
                                 "AVENIDA DO CONTORNO, 900 - FUNCIONARIOS\n",
                                 "12000,0000\n",
                                 "PESO BRUTO\n",
                                 "Emitente do CT-e\n",
                                 "SEGURADORA CONFIANCA SA\n",
                                 "AP-7788\n",
                                 "(00) ",
                                 "TP DOC.\n",
                                 "CNPJ/CPF EMITENTE\n",
                                 "SÉRIE/NRO. DOCUMENTO\n",
                                 "12345678\n",
                                 "12/05/2024\n",
                                 "SIM\n",
                                 "123456789012\n",
                                 "01234567000189\n",
                                 "55667788\n",
                                 "JOAO DA SILVA\n",
                                 "87654321\nSP\nXYZ9A87\nReboque\n",
                                 "Documento\nsem\nValor Fiscal\n",
                                 "ENTREGAR NA DOCA 3\n",
                                 "1/1\n"})
        EXPECT_NE(pagina.find(esperado), std::string::npos) << esperado << "\n" << pagina;
    EXPECT_EQ(pagina.find("OUTRA\n"), std::string::npos) << "only the first insurance row";
    const std::string golden = std::string(VELTA_NFE_GOLDEN) + "/cte/dacte_conferencia.txt";
    if (std::getenv("VELTA_UPDATE_GOLDEN"))
        velta::testing::WriteFileText(golden, pagina);
    EXPECT_EQ(pagina, velta::testing::ReadFileText(golden));
}

// ---- the demo ----------------------------------------------------------------

namespace {

class ImpressaoDemoTest : public KitConsoleDemo {
protected:
    void SetUp() override {
        KitConsoleDemo::SetUp();
        saidas = std::make_unique<SaidasGravadas>(pasta.Path());
    }
    void TearDown() override {
        saidas.reset();
        KitConsoleDemo::TearDown();
    }
    // Load 7001 of the demo billed and its invoice sent and authorised; its
    // NF-e's id, and the console.
    TF_eDoc_Nativo* Envia(int& id) {
        base.StartTransaction();
        base.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(7001); END;");
        base.Commit();
        id = std::stoi(
            Coluna("VELTA_MAT.NOTA_SAIDA", "SEQUENCIAL_ROMANEIO", 7001, "ID_NOTA_FISCAL"));
        auto* console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
        if (console == nullptr)
            return nullptr;
        console->FNumeroTentativas = 0;
        LimpaClausulaIn(1);
        InsereClausulaIn(1, id);
        console->Q_NFeSelecionada.Close();
        console->Q_NFeSelecionada.Open();
        console->enviarNFe(console->Q_NFeSelecionada);
        return console;
    }
    std::unique_ptr<SaidasGravadas> saidas;
};

}  // namespace

// A load of the demo billed and sent: its authorised invoice previews as its
// DANFE and prints on the console's printer.
TEST_F(ImpressaoDemoTest, ASentDemoInvoicePreviewsAndPrints) {
    int id = 0;
    TF_eDoc_Nativo* console = Envia(id);
    ASSERT_NE(console, nullptr);
    ASSERT_EQ(Coluna("VELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", id, "SITUACAO"), "A");
    const std::string chave = Coluna("VELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", id, "CHAVE_ACESSO");

    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        f.FNomeImpressora = "Expedicao";
        Click(f.btnPreview);
        ui->ExpectMessage("Documentos impressos na impressora padrão!");
        Click(f.btnImprime);
    });
    console->gerenciarNFe(id);
    ASSERT_EQ(saidas->Recebidos(os::kOpenProgram, 1).size(), 1u);
    EXPECT_NE(saidas->TextoDoPdf(os::kOpenProgram).find(fiscalkit::KeyInGroups(chave)),
              std::string::npos);
    ASSERT_EQ(saidas->impressos.size(), 1u);
    EXPECT_EQ(saidas->impressos[0].fila, "Expedicao");
    EXPECT_NE(Juntos(saidas->impressos[0].textos).find(fiscalkit::KeyInGroups(chave)),
              std::string::npos);
}

// On a machine without a print queue the demo prints to a folder printer:
// the authorised invoice's DANFE becomes a PDF in that folder. A queue that
// refuses the job is named with its error, never taken for an invoice that
// is not authorised.
TEST_F(ImpressaoDemoTest, TheDemoInvoicePrintsIntoThePrintFolderAndARefusingQueueIsNamed) {
    int id = 0;
    TF_eDoc_Nativo* console = Envia(id);
    ASSERT_NE(console, nullptr);
    ASSERT_EQ(Coluna("VELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", id, "SITUACAO"), "A");
    const std::string chave = Coluna("VELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", id, "CHAVE_ACESSO");
    const std::string numero =
        Coluna("VELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", id, "NUMERO_DOCUMENTO");

    // The real print path: the library's own report service.
    auto gravado = report::SetReportService(nullptr);
    const std::string impressos = pasta.Path() + "/impressos";
    setenv("VELTA_PRINT_FOLDER", impressos.c_str(), 1);
    // A print queue that refuses every job, for the named printer.
    const std::string bin = pasta.Path() + "/recusa";
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/lp") << "#!/bin/sh\ncat >/dev/null\n"
                                  "echo 'lp: The printer or class does not exist.' >&2\nexit 1\n";
    chmod((bin + "/lp").c_str(), 0755);
    const std::string caminho = std::getenv("PATH");
    setenv("PATH", (bin + ":" + caminho).c_str(), 1);
    AoAbrir(ui, [this, &numero](TF_eDoc_Nativo& f) {
        f.FNomeImpressora.clear();
        ui->ExpectMessage("Documentos impressos na impressora padrão!");
        Click(f.btnImprime);
        f.FNomeImpressora = "Expedicao";
        ui->ExpectMessage("Os Documentos " + numero +
                          " não foram impressos: falha na impressão.\rprint queue Expedicao "
                          "refused the job: lp: The printer or class does not exist.");
        Click(f.btnImprime);
    });
    console->gerenciarNFe(id);
    setenv("PATH", caminho.c_str(), 1);
    unsetenv("VELTA_PRINT_FOLDER");
    report::SetReportService(std::move(gravado));

    std::vector<std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(impressos))
        arquivos.push_back(e.path().string());
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(std::filesystem::path(arquivos[0]).extension(), ".pdf");
    std::string texto;
    velta::testing::RunProgram("pdftotext", {"-layout", arquivos[0], "-"}, &texto);
    EXPECT_NE(texto.find(fiscalkit::KeyInGroups(chave)), std::string::npos) << texto;
}
