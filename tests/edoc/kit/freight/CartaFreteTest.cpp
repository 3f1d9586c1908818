// The console's freight letters on the real schema: the split of the
// selected CT-e into first prints and reprints, the print rows written only
// for jobs handed to the queue, the controlled reprint ("Sem Valor" draft,
// second-copy right), the CIOT texts and the carrier's header switch, the
// own-fleet exclusion and the inbound notes of printed letters.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../EnvioFixture.h"
#include "../../ImpressoraGravada.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Abastecimento.h"
#include "edoc/kit/freight/U_eDoc_Nativo_CartaFrete.h"
#include "framework/global/KeyLists.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;
using namespace velta::test;

namespace {

bool Tem(const std::vector<std::string>& textos, const std::string& texto) {
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

int Quantas(const std::vector<std::string>& textos, const std::string& texto) {
    return static_cast<int>(std::count(textos.begin(), textos.end(), texto));
}

class CartaFreteTest : public EnvioTest {
protected:
    void SetUp() override {
        EnvioTest::SetUp();
        velta::testing::WriteFileText(
            kit / "cteConfig.ini",
            "[CTe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
                pki.CaPem() + "\nDiretorioEsquemas=" + Esquemas() + "/cte_v4_0\nTempoLimite=2\n");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
            "CIDADE, ENDERECO, TELEFONE, RG_INSCRICAO) VALUES "
            "(1, 1, 'FRIGORIFICO VELTA LTDA', '11222333000181', 'SP', 'SAO PAULO', NULL, NULL, "
            "NULL), "
            "(50, 50, 'TRANSPORTES RAPIDO LTDA', '44555666000181', 'SP', 'CAMPINAS', "
            "'RUA DO FRETE 10', '1933334444', '123456'), "
            "(51, 51, 'FROTA PROPRIA', '11222333000181', 'SP', 'SAO PAULO', NULL, NULL, NULL), "
            "(60, 60, 'JOAO MOTORISTA', '52998224725', 'SP', 'CAMPINAS', NULL, '19999990000', "
            "'998877')");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "ID_ENTIDADE) VALUES (51, 'FROTA PROPRIA', 51)");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, "
            "CNH, VALIDADE_CNH, NUMERO_PIS) VALUES (60, 'JOAO MOTORISTA', 'JOAO', 60, "
            "'01234567890', TO_DATE('31/12/2030', 'DD/MM/YYYY'), '12345678901')");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) SELECT 61, "
            "'Faturista', USER FROM DUAL");
        Exec(
            "INSERT INTO VELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) "
            "VALUES (1, 'FRETE', 0)");
        Exec(
            "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, MARCA, "
            "CIDADE_PLACA, UF_PLACA) VALUES (300, 'CAVALO MECANICO', 'ABC1D23', 'SCANIA', "
            "'CAMPINAS', 'SP'), (301, 'CARRETA FRIGORIFICA TRES EIXOS GRANDE', 'XYZ9A87', NULL, "
            "'CAMPINAS', 'SP')");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_EMITENTE, CODIGO_EMPRESA, "
            "SUBCONTRATACAO, CODIGO_VEICULO_1, CODIGO_VEICULO_2) VALUES (7, 1, 1, 1, 300, 301)");
    }

    // A closed CT-e of key 15 subcontracted to `subcontratado`, its trip
    // order on trip 7 (with the CIOT when given) and its freight letter
    // `carta`; one driver row per name and one cargo row.
    void CTe(int id, int numero, const std::string& situacao, int forma, int carta,
             const std::string& ciot = {}, int subcontratado = 50,
             std::initializer_list<const char*> motoristas = {"JOAO MOTORISTA"}) {
        const std::string i = std::to_string(id);
        Exec(
            "INSERT INTO VELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
            "MODELO_DOCUMENTO_FISCAL, TIPO_CTE, SITUACAO, FORMA_EMISSAO, TOMADOR_PAPEL, FECHADO, "
            "ID_CATEGORIA_CTE, CHAVE_ACESSO, DATA_EMISSAO, EMITENTE_ID_ENTIDADE, "
            "EMITENTE_RAZAO_SOCIAL, EMITENTE_CNPJ, EMITENTE_INSCRICAO_ESTADUAL, "
            "EMITENTE_LOGRADOURO, EMITENTE_NUMERO, EMITENTE_CEP, EMITENTE_CIDADE, EMITENTE_UF, "
            "REMETENTE_RAZAO_SOCIAL, REMETENTE_CNPJ, REMETENTE_CIDADE, EXPEDIDOR_RAZAO_SOCIAL, "
            "EXPEDIDOR_ENDERECO, RECEBEDOR_RAZAO_SOCIAL, RECEBEDOR_ENDERECO, "
            "DESTINATARIO_RAZAO_SOCIAL, PRODUTO_PREDOMINANTE, VALOR_TOTAL_CARGA, "
            "VALOR_PRESTACAO_SERVICO_TOTAL, SUBCONTRATADO_ID_ENTIDADE, ID_CTE_VIAGEM_PEDIDO) "
            "VALUES (" +
            i + ", 1, " + std::to_string(numero) + ", '1', 'CTE', '57', 0, '" + situacao + "', " +
            std::to_string(forma) + ", 0, 1, 1, '" + kitconsole::ChaveDocumento("57", numero) +
            "', TO_DATE('10/05/2024 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), 1, "
            "'FRIGORIFICO VELTA LTDA', '11222333000181', '111222333444', 'RUA DAS INDUSTRIAS', "
            "'100', '01001000', 'SAO PAULO', 'SP', 'CD FRIGORIFICO OESTE', '11222333000181', "
            "'SAO PAULO', 'CD LESTE', 'AV LESTE 1', 'ACOUGUE CENTRAL ME', 'AV AFONSO PENA 500', "
            "'ACOUGUE CENTRAL ME', 'CARNE BOVINA RESFRIADA', 25000, 850, " +
            std::to_string(subcontratado) + ", " + i + ")");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, "
            "REGISTRO_CIOT, CARTA_FRETE_SEGURO_VALOR, CARTA_FRETE_PEDAGIO_VALOR, "
            "VALOR_INSS_SUBCONTRATADO, VALOR_SEST_SENAT_SUBCONTRATADO, VALOR_IRRF_SUBCONTRATADO, "
            "SUBCONTRATADO_ADIANTAMENTO) VALUES (" +
            i + ", 7, " + i + ", " + (ciot.empty() ? "NULL" : "'" + ciot + "'") +
            ", 5, 40, 66, 12.5, NULL, 200)");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE, "
            "SEQUENCIAL_CARTA_FRETE, TOTAL_SUBCONTRATACAO, VALOR_SUBCONTRATACAO) VALUES (" +
            i + ", " + i + ", " + std::to_string(carta) + ", 700, 720)");
        int m = 0;
        for (const char* nome : motoristas)
            Exec(
                "INSERT INTO VELTA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF, "
                "CODIGO_FUNCIONARIO) VALUES (" +
                std::to_string(id * 10 + m++) + ", " + i + ", '" + nome + "', '529.982.247-25', " +
                (std::string(nome) == "JOAO MOTORISTA" ? "60" : "NULL") + ")");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, "
            "QUANTIDADE) VALUES (" +
            i + ", " + i + ", '01', 12000)");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, "
            "NFE_CHAVE_ACESSO) VALUES (" +
            i + ", " + i + ", 55, '" + kitconsole::ChaveDocumento("55", 12000 + id) + "')");
        InsereClausulaIn(15, id);
    }

    // The console on its CT-e page with every listed CT-e ticked, then the
    // freight letters.
    // `roteiro` adds what the print shows on the way.
    void Imprime(bool imprimir, const std::function<void()>& roteiro = {}) {
        AoAbrir(ui, [imprimir](TF_eDoc_Nativo& f) {
            f.b_DesmarcarTodos.Click();
            ui::GridDBTableView& grade = f.cxGridDBTCTeAvulso;
            ui::GridColumn& sel = *grade.ColumnByFieldName("SEL");
            for (int l = 0; l < f.Q_Cte.RecordCount(); ++l)
                if (rtl::VarToStr(grade.Value(l, sel)) != "1")
                    grade.ClickCell(l, sel);
            f.imprimeCartaFrete(imprimir);
        });
        if (roteiro)
            roteiro();
        if (console == nullptr)
            Cria();
        console->gerenciarCTe();
    }

    std::int64_t Emissoes() {
        return Conta("SELECT COUNT(*) FROM VELTA_FIS.CTE_CARTA_FRETE_EMISSAO");
    }
    std::int64_t NotasEntrada() {
        return Conta(
            "SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE IS NOT NULL");
    }
    std::vector<std::string> Textos(std::size_t documento = 0, int pagina = 0) {
        return impressora.documentos.at(documento).Texts(pagina);
    }

    ImpressoraGravada impressora;
};

}  // namespace

TEST_F(CartaFreteTest, AFirstPrintHandsTheLettersToTheQueueThenRecordsEachLetterOnce) {
    // An authorised CT-e with two drivers (two rows of its letter), one in
    // typing issued normally (refused) and one in typing issued in FS-DA.
    CTe(1, 12, "A", 1, 901, "123456789012", 50, {"JOAO MOTORISTA", "PEDRO SOUZA"});
    CTe(2, 13, "D", 1, 902);
    CTe(3, 14, "D", 5, 903);
    Imprime(true, [this] {
        ui->ExpectMessage("O CT-e 13 Não esta com situação Autorizada! Por favor Verifique.");
    });

    ASSERT_EQ(impressora.documentos.size(), 1u);
    EXPECT_EQ(impressora.documentos[0].PageCount(), 3) << "two rows of letter 901, one of 903";
    EXPECT_EQ(impressora.previas, 0);
    EXPECT_EQ(Emissoes(), 2);
    EXPECT_EQ(Conta("SELECT COUNT(DISTINCT ID_CTE_CARTA_FRETE) FROM "
                    "VELTA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE USUARIO = USER AND DATA IS NOT NULL "
                    "AND ID_CTE_CARTA_FRETE IN (901, 903)"),
              2);
    // The first page in full: the contract texts of a letter with CIOT on
    // all three copies; the second row carries the second driver.
    std::string pagina;
    for (const std::string& t : Textos())
        pagina += t + "\n";
    kitconsole::ConfereGolden(pagina, "carta_frete/carta_frete_ciot.txt");
    // Every block of the letter on each copy, inside the page and clear of
    // the others.
    EXPECT_EQ(impressora.documentos[0].Faults(), std::vector<std::string>{});
    for (const char* texto :
         {"C O M P O S I Ç Ã O   D O   D O   F R E T E   -   M O T O R I S T A",
          "C O M P O S I Ç Ã O   D O   D O   F R E T E   -   P E S O   C H E G A D A",
          "Qtde. Entregue", "Tolerância", "Valor da Carga", "Total do Serviço", "CNH", "PIS",
          "12345678901", "31/12/2030", "998877", "19999990000", "RUA DO FRETE 10", "1933334444",
          "SCANIA", "CAMPINAS"})
        EXPECT_GE(Quantas(Textos(), texto), 3) << texto << " on each copy";
    EXPECT_TRUE(Tem(Textos(0, 1), "PEDRO SOUZA"));
    EXPECT_EQ(Quantas(Textos(0, 2), "NÃO VALE PARA RECEBIMENTO DE FRETE"), 1);

    // The documents printing then asks for the inbound notes: one per
    // letter, however often it asks.
    console->geraNotaEntradaCartaFrete();
    console->geraNotaEntradaCartaFrete();
    EXPECT_EQ(NotasEntrada(), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = "
                    "901 AND VALOR_TOTAL = 700 AND CODIGO_EMPRESA = 1"),
              1);
}

TEST_F(CartaFreteTest, APreviewShowsTheLettersAndRecordsNothing) {
    CTe(1, 12, "A", 1, 901);
    int paginas = 0;
    Imprime(false, [&] {
        ui->ExpectModal("TF_Preview", [&paginas](ui::Form& form) {
            auto& preview = dynamic_cast<TF_Preview&>(form);
            preview.ppViewer1.GeneratePages();
            paginas = preview.ppViewer1.PageCount();
            form.SetModalResult(ui::mrCancel);
        });
    });
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(impressora.documentos.empty());
    EXPECT_EQ(Emissoes(), 0);
    console->geraNotaEntradaCartaFrete();
    EXPECT_EQ(NotasEntrada(), 0) << "a letter never printed has no inbound note";
}

TEST_F(CartaFreteTest, AReprintIsADraftUnlessAPermittedUserClearsTheDraftBox) {
    CTe(1, 12, "A", 1, 901);
    Exec(
        "INSERT INTO VELTA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, "
        "ID_CTE_CARTA_FRETE, SEQUENCIAL_CARTA_FRETE, USUARIO, DATA) VALUES (990001, 901, "
        "901, 'OUTRO', SYSDATE)");
    struct Caso {
        const char* nome;
        bool permitido;
        ui::ModalResult resposta;
        bool rascunho;
        bool imprime;
        bool semValor;
        int novasEmissoes;
    };
    const Caso casos[] = {
        {"user without the right: a draft, no question", false, ui::mrNone, true, true, true, 0},
        {"permitted, Yes, draft kept", true, ui::mrYes, true, true, true, 0},
        {"permitted, Yes, draft cleared", true, ui::mrYes, false, true, false, 1},
        {"permitted, No", true, ui::mrNo, true, false, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM VELTA_FIS.PARAMETROS_USUARIO_2VIA");
        if (c.permitido)
            Exec("INSERT INTO VELTA_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) SELECT USER FROM DUAL");
        impressora.documentos.clear();
        const auto antes = Emissoes();
        auto pergunta = [&] {
            if (!c.permitido)
                return;
            ui->ExpectModal("TMessageForm", [&c](ui::Form& form) {
                EXPECT_EQ(form.Caption(), "Reimpressão de Carta frete");
                auto* texto = dynamic_cast<ui::Label*>(form.FindComponent("Message"));
                ASSERT_NE(texto, nullptr);
                EXPECT_EQ(texto->Caption(),
                          "Carta Frete  Nº [112] já impressa.\rDeseja reimprimir?");
                auto* caixa = dynamic_cast<ui::CheckBox*>(form.FindComponent("chkRascunho"));
                ASSERT_NE(caixa, nullptr);
                EXPECT_TRUE(caixa->Checked());
                EXPECT_EQ(caixa->Caption(), "Modo Rascunho.");
                caixa->SetChecked(c.rascunho);
                form.SetModalResult(c.resposta);
            });
        };
        Imprime(true, pergunta);
        ASSERT_EQ(impressora.documentos.size(), c.imprime ? 1u : 0u);
        if (c.imprime) {
            EXPECT_EQ(Quantas(Textos(), "Sem Valor"), c.semValor ? 3 : 0);
            // The marks stand clear of every other text.
            EXPECT_EQ(impressora.documentos[0].Faults(), std::vector<std::string>{});
        }
        EXPECT_EQ(Emissoes() - antes, c.novasEmissoes);
        ui::App().ProcessMessages();
        if (F_eDoc_Nativo != nullptr)
            ui::Free(F_eDoc_Nativo);
        console = nullptr;
    }
}

TEST_F(CartaFreteTest, TheCiotChoosesTheTextsAndTheCarrierMayTakeTheHeaderOff) {
    CTe(1, 12, "A", 1, 901);
    CTe(2, 13, "A", 1, 902, "123456789012");
    Exec(
        "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
        "RETIRAR_CABECALHO_CARTA_FRETE) VALUES (2, 1, 1)");
    Imprime(true);
    ASSERT_EQ(impressora.documentos.size(), 1u);
    ASSERT_EQ(impressora.documentos[0].PageCount(), 2);
    // Without CIOT: the three warnings, one a copy, and no issuer header.
    const auto semCiot = Textos(0, 0);
    EXPECT_EQ(Quantas(semCiot, "VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"), 1);
    EXPECT_EQ(Quantas(semCiot, "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,"), 1);
    EXPECT_EQ(Quantas(semCiot, "NÃO VALE PARA RECEBIMENTO DE FRETE"), 1);
    EXPECT_EQ(Quantas(semCiot, "FRIGORIFICO VELTA LTDA"), 0);
    EXPECT_EQ(Quantas(semCiot, "ADIANTAMENTO DE FRETE"), 0);
    EXPECT_FALSE(Tem(semCiot, "CARTA FRETE"));
    // With CIOT: the contract texts on every copy and the header shown.
    const auto comCiot = Textos(0, 1);
    EXPECT_EQ(Quantas(comCiot, "REGISTRO NO CIOT: 123456789012"), 3);
    EXPECT_EQ(Quantas(comCiot, "FRIGORIFICO VELTA LTDA"), 3);
    EXPECT_TRUE(Tem(comCiot, "RODOVIÁRIO DE BENS"));
    EXPECT_FALSE(Tem(comCiot, "CONTRATO DE TRANSPORTES")) << "the title goes with the header rule";
}

TEST_F(CartaFreteTest, AnOwnFleetCarrierGetsNoLetterAndAnEmptySelectionWarns) {
    CTe(1, 12, "A", 1, 901, {}, 51);
    Imprime(true);
    EXPECT_TRUE(impressora.documentos.empty());
    EXPECT_EQ(Emissoes(), 0);
    ui::App().ProcessMessages();
    ui::Free(F_eDoc_Nativo);
    console = nullptr;

    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        f.b_DesmarcarTodos.Click();
        EXPECT_THROW(f.imprimeCartaFrete(true), rtl::EAbort);
    });
    ui->ExpectMessage("Nenhum Documento Selecionado para ser Impresso!");
    Cria().gerenciarCTe();
}

namespace {

// The fuelling orders of trip 7 (the letters' trip): its vehicle takes diesel
// and its first driver is João.
class AbastecimentoViagemTest : public CartaFreteTest {
protected:
    void SetUp() override {
        CartaFreteTest::SetUp();
        Exec(
            "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (900, "
            "'OLEO DIESEL S10')");
        Exec(
            "UPDATE VELTA_FRO.EQUIPAMENTO SET CODIGO_MATERIAL = 900 WHERE CODIGO_EQUIPAMENTO = "
            "300");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
            "CIDADE) VALUES (70, 70, 'POSTO ESTRADA LTDA', '77888999000181', 'SP', 'LIMEIRA')");
        Exec(
            "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) "
            "VALUES (70, 70, 'POSTO ESTRADA LTDA')");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (62, "
            "'GERENTE DE FROTA')");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, "
            "NOME, CPF) VALUES (2, 7, 'PEDRO SOUZA', '11144477735'), (1, 7, 'JOAO MOTORISTA', "
            "'52998224725')");
        Exec(
            "UPDATE VELTA_VEN.ENTIDADE SET RG_INSCRICAO = '111222333444', ENDERECO = 'RUA DAS "
            "INDUSTRIAS', NUMERO = '100', BAIRRO = 'DISTRITO', TELEFONE = '1133334444' WHERE "
            "ID_ENTIDADE = 1");
        CTe(1, 12, "A", 1, 901);
    }
    // Order `codigo` of trip 7: litres, or the full tank with 0.
    void Ordem(int id, int codigo, int litros, const std::string& extra = {}) {
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, "
            "ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR, QUANTIDADE, "
            "COMPLETAR_TANQUE, CODIGO_FUNCIONARIO_GERENTE) VALUES (" +
            std::to_string(id) + ", 7, " + std::to_string(codigo) + ", 70, " +
            (litros > 0 ? std::to_string(litros) : "NULL") + ", " + (litros > 0 ? "0" : "1") +
            ", 62)");
        if (!extra.empty())
            Exec("UPDATE VELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET " + extra +
                 " WHERE ID_CTE_VIAGEM_ABASTECIMENTO = " + std::to_string(id));
    }
    // The console on its CT-e page with CT-e 1 ticked, then the orders;
    // the divider of each band printed.
    std::vector<bool> Imprime(const std::function<void()>& roteiro = {}) {
        std::vector<bool> divisorias;
        AoAbrir(ui, [&divisorias](TF_eDoc_Nativo& f) {
            f.b_DesmarcarTodos.Click();
            f.cxGridDBTCTeAvulso.ClickCell(0, *f.cxGridDBTCTeAvulso.ColumnByFieldName("SEL"));
            report::Report& r = f.abastecimentoViagem().ppRViagemAbastecimento;
            report::Band& banda = *r.FindBand("ppDetailBand12");
            auto antes = banda.BeforePrint;
            banda.BeforePrint = [antes, &r, &divisorias](report::Band& b) {
                antes(b);
                divisorias.push_back(r.FindElement("ppLinhaDivisoria")->Visible);
            };
            try {
                f.previewAbastecimentoViagem(true);
            } catch (const rtl::EAbort&) {
            }
        });
        if (roteiro)
            roteiro();
        Cria().gerenciarCTe();
        return divisorias;
    }
};

}  // namespace

TEST_F(AbastecimentoViagemTest, TheOpenOrdersPrintInOrderAndTheOddOnesCarryTheDivider) {
    Ordem(3, 503, 80);
    Ordem(1, 501, 150);
    Ordem(2, 502, 0);
    Ordem(4, 504, 60, "DATA_CANCELAMENTO = SYSDATE");
    Ordem(5, 505, 70, "SEQUENCIAL_NOTA_ENTRADA = 1");
    EXPECT_EQ(Imprime(), (std::vector<bool>{true, false, true}));
    ASSERT_EQ(impressora.documentos.size(), 1u);
    ASSERT_EQ(impressora.documentos[0].PageCount(), 2) << "two orders a page";
    std::string pagina;
    for (const std::string& t : Textos())
        pagina += t + "\n";
    const std::string hoje = Scalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").AsString();
    for (std::size_t p = pagina.find(hoje); p != std::string::npos; p = pagina.find(hoje))
        pagina.replace(p, hoje.size(), "<hoje>");
    kitconsole::ConfereGolden(pagina, "carta_frete/abastecimento.txt");
    const auto segunda = Textos(0, 1);
    EXPECT_TRUE(Tem(segunda, "503"));
    EXPECT_TRUE(Tem(segunda, "80 LITROS"));
    EXPECT_FALSE(Tem(segunda, "504"));
    EXPECT_FALSE(Tem(segunda, "505"));
}

TEST_F(AbastecimentoViagemTest, ATripWithOnlyCancelledOrdersHasNothingToPrint) {
    Ordem(4, 504, 60, "USUARIO_CANCELAMENTO = 'GERENTE'");
    EXPECT_TRUE(Imprime([this] {
                    ui->ExpectMessage("Não foi Encontrado Dados para a Impressão!");
                }).empty());
    EXPECT_TRUE(impressora.documentos.empty());
}
