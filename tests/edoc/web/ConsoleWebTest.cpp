// The web-API console's frame: the factory's "M" branch, the load and
// invoice entries, the marks, the mode read at show time and the failure
// panel, the server's modes and status reply, the certificate watch and the
// EPEC control.

#include <algorithm>

#include "ConsoleWebFixture.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/KeyLists.h"
#include "platform/ui/Application.h"

namespace velta::test {
namespace {

using kitconsole::TemLinha;

class Web : public ConsoleWebTest {};

int Marcados(db::Query& q) {
    int n = 0;
    for (q.First(); !q.Eof(); q.Next())
        n += q.FieldByName("SEL").AsInteger();
    return n;
}

TEST_F(Web, FabricaAbreOConsoleWebNoRomaneioComAsNotasDaCarga) {
    Servidor();
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Nota(12, 102, 1, "D");
    Nota(13, 103, 1, "A");
    Chave14(1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_EQ(c.Caption(), "Gerenciador e-Doc");
        EXPECT_TRUE(c.TabSheetRomaneio.TabVisible());
        for (ui::TabSheet* t : {&c.TabSheetNFe, &c.TabSheetOrdemCompra, &c.TabSheetViagem,
                                &c.TabSheetCTe, &c.TabSheetMDFe, &c.TabSheetNFSe, &c.TabSheetDFe})
            EXPECT_FALSE(t->TabVisible());
        EXPECT_EQ(c.Q_Romaneio.RecordCount(), 3);
        EXPECT_EQ(Marcados(c.Q_Romaneio), 2);
        EXPECT_EQ(F_eDoc, &c);
        EXPECT_FALSE(c.FSemControle);
        EXPECT_EQ(c.lblInfoCertificado.Caption(), "");
    });
    CriaWeb().gerenciarRomaneio();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14"), 0);
    EXPECT_EQ(F_eDoc, nullptr);
}

TEST_F(Web, RomaneioVazioLimpaAChave14SemAbrir) {
    Servidor();
    Chave14(77);
    CriaWeb().gerenciarRomaneio();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14"), 0);
}

TEST_F(Web, SelecionarTodosPerguntaAcimaDe50) {
    Servidor();
    Romaneio(1);
    for (int i = 1; i <= 51; ++i)
        Nota(100 + i, 1000 + i, 1, "A");
    Chave14(1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ui->ExpectMessage("Deseja selecionar apenas as 50 primeiras NFe´s ?")
            .WithCaption("Atenção")
            .Answer(ui::mrYes);
        Click(c.b_SelecionarTodos);
        EXPECT_EQ(Marcados(c.Q_Romaneio), 50);
        // With one invoice fewer nothing is asked.
        c.Q_Romaneio.Last();
        Exec("DELETE FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 151");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 151");
        Click(c.b_SelecionarTodos);
        EXPECT_EQ(Marcados(c.Q_Romaneio), 50);
        Click(c.b_InverterSelecao);
        EXPECT_EQ(Marcados(c.Q_Romaneio), 0);
    });
    CriaWeb().gerenciarRomaneio();
}

TEST_F(Web, NotaQueAListaNaoTrazAvisaEVoltaVazia) {
    Servidor();
    ui->ExpectMessage("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    const TNFe r = CriaWeb().gerenciarNFe(999);
    EXPECT_EQ(r.id_nota, 0);
}

TEST_F(Web, EmpresaSemNFeMostraSoOPainelDeImpressaoSemPedidos) {
    Servidor();
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    peer->ClearRequests();
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.Pnl_Impressao.Visible());
        EXPECT_FALSE(c.Panel1.Visible());
        EXPECT_FALSE(c.pnlVerificaCertificado.Visible());
        EXPECT_FALSE(c.BtnCancelaFormulario.Enabled());
    });
    CriaWeb().gerenciarRomaneio();
    for (const std::string& p : Pedidos())
        EXPECT_EQ(p.find("GETVENCIMENTOCERTIFICADO"), std::string::npos) << p;
}

TEST_F(Web, ModoDoServidorNaAberturaSelecionaOItem) {
    Servidor();
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    {
        // The server's mode switched beforehand by another workstation.
        TManagerEdoc outro;
        outro.configurarManager(1);
        outro.get("nfe", "modo", {{"Modo", "FSDA"}});
    }
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_EQ(c.comboModo.ItemIndex(), 1);
        EXPECT_TRUE(c.GroupBoxMotivoContingencia.Visible());
        EXPECT_FALSE(c.pnlStatusComunicacaoManager.Visible());
        // "FS" reads as FS-DA too; an unknown word leaves the item.
        c.comboModo.SetItemIndex(0);
        servidor->ScriptReply("nfe", "modo", "NumeroAutomatico=0\r\nModoOperacao=FS\r\n");
        c.carregarModoAtual();
        EXPECT_EQ(c.comboModo.ItemIndex(), 1);
        servidor->ScriptReply("nfe", "modo", "ModoOperacao=QUALQUER\r\n");
        c.carregarModoAtual();
        EXPECT_EQ(c.comboModo.ItemIndex(), 1);
        // The cookie and the password never reach the log.
        for (const std::string& l : LogWeb(c))
            EXPECT_EQ(l.find("segredo"), std::string::npos);
    });
    CriaWeb().gerenciarRomaneio();
    const auto pedidos = Pedidos();
    EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [](const std::string& p) {
        return p.find("/ManagerAPIWeb/nfe/modo?getconfig") != std::string::npos;
    }));
}

TEST_F(Web, ServidorForaMostraOPainelERecusaAsOperacoes) {
    ServidorFora();
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    ui->ExpectMessageContaining(
        "Não foi possível localizar o certificado digital. Favor "
        "verifique o cadastro no Manager eDoc!");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.FSemControle);
        EXPECT_TRUE(c.pnlStatusComunicacaoManager.Visible());
        EXPECT_FALSE(c.GroupBoxProgresso.Visible());
        const std::string texto = c.MemoMensagemFalhaComunicacao.Text();
        EXPECT_NE(texto.find("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele "
                             "está ativo. ["),
                  std::string::npos);
        EXPECT_EQ(texto.find("segredo"), std::string::npos);
        ui->ExpectMessage(
            "Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem "
            "Controle.");
        c.btnEnviaClick(nullptr);
        ui->ExpectMessage(
            "Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle.");
        c.btnResolveClick(nullptr);
        ui->ExpectMessage(
            "Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo "
            "sem Controle.");
        c.btnCancelaClick(nullptr);
    });
    CriaWeb().gerenciarRomaneio();
}

TEST_F(Web, TextoDaFalhaCurtoCentradoELongoPequeno) {
    Servidor();
    TF_eDoc& c = CriaWeb();
    c.exibirFalhaComunicacao(true, std::string(99, 'x'));
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao.Font().Size, 12);
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao.Text().rfind("\r\n\r\n", 0), 0u);
    c.exibirFalhaComunicacao(true, std::string(100, 'x'));
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao.Font().Size, 8);
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao.Text(), std::string(100, 'x'));
    EXPECT_FALSE(c.btnEnvia.Enabled());
    EXPECT_TRUE(c.verificarCertificadoVencido("xx CERTIFICADO VENCIDO EM 01/01/2024 10:00:00 yy"));
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao.Text(),
              "\r\n\r\nAtenção! CERTIFICADO VENCIDO EM 01/01/2024 10:00:00 ");
    EXPECT_FALSE(c.verificarCertificadoVencido("tudo certo"));
    EXPECT_FALSE(c.pnlStatusComunicacaoManager.Visible());
    ui::Free(web);
}

TEST_F(Web, CoresDoLog) {
    Servidor();
    TF_eDoc& c = CriaWeb();
    c.exibirLog("progresso", 0);
    c.exibirLog("erro", 255);
    c.exibirLog("", 32768);
    const auto& linhas = c.RichProgresso.RichLines();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].Attributes.Style, 0u);
    EXPECT_EQ(static_cast<int>(linhas[1].Attributes.TextColor), 255);
    EXPECT_NE(linhas[1].Attributes.Style, 0u);
    EXPECT_EQ(static_cast<int>(linhas[2].Attributes.TextColor), 32768);
    EXPECT_NE(linhas[2].Attributes.Style, 0u);
    ui::Free(web);
}

TEST_F(Web, RespostaDeStatusEModos) {
    Servidor();
    TF_eDoc& c = CriaWeb();
    struct Caso {
        const char* palavra;
        int modo;
    };
    const std::string inicio = "AMBIENTE=2 - Homologação\r\nMODOATUAL=";
    const std::string resto =
        "\r\nSCAN=|123456789012Parado\r\nNORMAL=|123456789012Em operação\r\n[Estatística]\r\n";
    for (const Caso& k :
         {Caso{"Normal", 0}, Caso{"FSDA", 1}, Caso{"FS", 1}, Caso{"DPEC", 2}, Caso{"SCAN", 3},
          Caso{"SVCAN", 4}, Caso{"EPEC", 4}, Caso{"SVCRS", 5}, Caso{"OUTRO", 0}}) {
        const TStatusNFCe s = c.ValidarStatusNFeParametros(inicio + k.palavra + resto);
        EXPECT_EQ(s.Modo, k.modo) << k.palavra;
        EXPECT_EQ(s.Ambiente, "2 - Homologação");
        EXPECT_EQ(s.SitScan, "Parado");
        EXPECT_EQ(s.SitSefaz, "Em operação");
    }
    // A reply lacking the markers gives empty values.
    const TStatusNFCe vazio = c.ValidarStatusNFeParametros("nada");
    EXPECT_EQ(vazio.SitScan, "");
    EXPECT_EQ(vazio.SitSefaz, "");
    ui::Free(web);
}

TEST_F(Web, AlterarModoParaFSDA) {
    Servidor();
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ui->ExpectMessage("Modo de Emissão alterado com sucesso para Contingência FS-DA\r");
        c.AlterarModoNFeParametros("FS-DA");
        EXPECT_NE(c.ConsultaFormaEmissaoNFE().find("ModoOperacao=FSDA"), std::string::npos);
        // The server's own status text reads in the console's terms.
        const TStatusNFCe s = c.ValidarStatusNFeParametros(c.ConsultarStatusNFeParametros());
        EXPECT_EQ(s.Modo, 1);
        EXPECT_EQ(c.retornaNumeracaoAutomatica("NFE"), "0");
        EXPECT_EQ(c.retornaNumeracaoAutomatica("NFSE"), "");
        // An empty mode sends nothing and says nothing.
        c.AlterarModoNFeParametros("");
    });
    CriaWeb().gerenciarRomaneio();
    const auto pedidos = Pedidos();
    EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [](const std::string& p) {
        return p.find("/ManagerAPIWeb/nfe/modo?Modo=FSDA") != std::string::npos;
    }));
}

TEST_F(Web, FSDANaoPermitidoMarcaOItemDesabilitado) {
    Servidor();
    Exec("UPDATE VELTA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1");
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_FALSE(c.vPermiteContigenciaFSDA);
        c.preencherModosNFe();
        EXPECT_EQ(c.comboModo.Items()[1], "FS-DA (Desabilitado)");
        EXPECT_EQ(c.comboModo.Items()[2], "SVC-AN");
        c.desabilitarItemModo(&c.comboModo, 1, true);
        EXPECT_EQ(c.comboModo.Items()[1], "FS-DA (Desabilitado)");
    });
    CriaWeb().gerenciarRomaneio();
}

TEST_F(Web, ModoCTeEmContingencia) {
    Servidor();
    TF_eDoc& c = CriaWeb();
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    c.Q_Romaneio.Open();
    c.configurarManager(rtl::Variant::Null());
    servidor->ScriptReply("cte", "modo", "MODOOPERACAO=FSDA|AMBIENTE=2\r\n");
    EXPECT_EQ(c.retornaModoCTe(), "CONTINGENCIA");
    EXPECT_EQ(c.lblAmbiente.Caption(), "Homologação");
    EXPECT_EQ(c.comboModo.ItemIndex(), 1);
    c.lblAmbiente.SetCaption("x");
    servidor->ScriptReply("cte", "modo", "MODOOPERACAO=Normal|AMBIENTE=2\r\n");
    EXPECT_EQ(c.retornaModoCTe(), "NORMAL");
    EXPECT_EQ(c.lblAmbiente.Caption(), "x");
    ui::Free(web);
}

struct CasoCertificado {
    int dias;
    const char* aviso;
};

class Certificado : public ConsoleWebTest, public ::testing::WithParamInterface<CasoCertificado> {};

TEST_P(Certificado, AvisoPelosDiasQueFaltam) {
    Servidor(GetParam().dias);
    TF_eDoc& c = CriaWeb();
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    c.Q_Romaneio.Open();
    c.configurarManager(rtl::Variant::Null());
    c.VerificaVencimentoCertificado("nfe");
    EXPECT_EQ(c.lblInfoCertificado.Caption(), GetParam().aviso);
    EXPECT_NE(c.lblInfoDataCertificado.Caption(), "");
    ui::Free(web);
}

INSTANTIATE_TEST_SUITE_P(
    Dias, Certificado,
    ::testing::Values(CasoCertificado{30, "Faltam 30 Dia(s) para vencer o Certificado Digital!"},
                      CasoCertificado{0, "O Certificado Digital Vence Hoje!"},
                      CasoCertificado{-3, "O Certificado Digital expirou!"},
                      CasoCertificado{50, ""}));

TEST_F(Web, CertificadoNaoEncontradoAvisaESegue) {
    Servidor();
    TF_eDoc& c = CriaWeb();
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    c.Q_Romaneio.Open();
    c.configurarManager(rtl::Variant::Null());
    servidor->ScriptException("nfe", "modo", "EspdManCertificadoException", "sem certificado");
    ui->ExpectMessage(
        "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager "
        "eDoc!\rEspdManCertificadoException sem certificado");
    c.VerificaVencimentoCertificado("nfe");
    servidor->ScriptReply("nfe", "modo", "não é uma data");
    ui->ExpectMessageContaining(
        "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager "
        "eDoc!\r");
    c.VerificaVencimentoCertificado("nfe");
    ui::Free(web);
}

TEST_F(Web, ControleEPEC) {
    Servidor();
    Exec(
        "UPDATE VELTA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5 "
        "WHERE CODIGO_EMPRESA = 1");
    Romaneio(1);
    Nota(11, 101, 1, "P", 4);
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + kChave1 +
         "' WHERE ID_NOTA_FISCAL = 11");
    Chave14(1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.TimerStandBy.Enabled());
        EXPECT_EQ(c.TimerStandBy.Interval(), 300000);
        c.pnlAlerta.SetVisible(false);
        AdvanceClock(ui.Backend(), 300000);
        EXPECT_TRUE(c.pnlAlerta.Visible());
        EXPECT_EQ(c.lblTextoDocumentosPendentes.Caption(),
                  "Documentos em Contingência não Autorizados: 1 (Transmitir)");
        Exec("UPDATE VELTA_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 0");
        c.Q_Parametros.Close();
        ui->ExpectMessage(
            "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da "
            "NFe. Por favor Verique!");
        EXPECT_THROW(c.HabilitarControleContingenciaEPEC(true), rtl::EAbort);
        EXPECT_FALSE(c.TimerStandBy.Enabled());
    });
    CriaWeb().gerenciarRomaneio();
}

TEST_F(Web, OsBoletosEscrevemNoLogDoConsoleAberto) {
    Servidor();
    Romaneio(1);
    Nota(11, 101, 1, "P");
    Chave14(1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        const TConsoleBoleto* log = ConsoleDoLog();
        ASSERT_NE(log, nullptr);
        log->exibirLog("boleto gerado", 32768);
        EXPECT_TRUE(TemLinha(LogWeb(c), "32768|boleto gerado"));
    });
    CriaWeb().gerenciarRomaneio();
    EXPECT_EQ(ConsoleDoLog(), nullptr);
}

}  // namespace
}  // namespace velta::test
