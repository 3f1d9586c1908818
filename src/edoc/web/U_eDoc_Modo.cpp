// The document server's emission mode and status as the web-API console
// reads and switches them: the mode read at show time, the failure panel,
// the expired-certificate alert, the NF-e mode list, the raw mode
// configuration and the parsed status reply, the CT-e mode, automatic
// numbering, the FS-DA permission, the point-of-sale emission types and the
// database clock.

#include <algorithm>
#include "edoc/common/LogConsole.h"

#include "edoc/common/ControlesConsoles.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/U_ConexaoPDV.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The selector's item of a mode word, -1 for a word it does not know.
int ItemModo(const std::string& palavra) {
    const std::string m = rtl::UpperCase(rtl::Trim(palavra));
    if (m == "NORMAL")
        return 0;
    if (m == "FSDA" || m == "FS")
        return 1;
    if (m == "SVCAN" || m == "SVCRS")
        return 2;
    if (m == "EPEC")
        return 3;
    return -1;
}

db::Database& Conexao(TTipoConexao tipo) {
    return tipo == TTipoConexao::tcDBE ? ConexaoPDV() : framework::DataBase();
}

}  // namespace

// ---- the mode at show time and the failure panel ------------------------------

void TF_eDoc::carregarModoAtual() {
    try {
        std::string modo;
        // The mode of the page shown: a load's trip and manifest tabs leave
        // its invoices' mode in place.
        const TabSheet* pagina = PageControl1.ActivePage();
        if (pagina == &TabSheetCTe || pagina == &TabSheetViagem) {
            modo = retornaModoCTe();
        } else {
            const std::string tipo = pagina == &TabSheetMDFe ? "mdfe" : "nfe";
            modo = lerConfiguracaoModo(getManager("/ManagerAPIWeb/" + tipo + "/modo?getconfig"))
                       .ModoOperacao;
            // A one-line reply carries further fields after the delimiter.
            if (!delimitador.empty() && modo.find(delimitador) != std::string::npos)
                modo = modo.substr(0, modo.find(delimitador));
        }
        const int item = ItemModo(modo);
        if (item >= 0 && item < comboModo.Items().Count())
            comboModo.SetItemIndex(item);
        GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() != 0);
        exibirFalhaComunicacao(false, "");
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FSemControle = true;
        exibirFalhaComunicacao(true,
                               std::string("Atenção! Falha de comunicação com o Manager eDoc! "
                                           "Verifique se ele está ativo. [") +
                                   e.what() + "]");
    }
}

void TF_eDoc::exibirFalhaComunicacao(bool exibir, const std::string& texto) {
    if (rtl::Length(texto) > 99) {
        MemoMensagemFalhaComunicacao.SetText(texto);
        MemoMensagemFalhaComunicacao.Font().Size = 8;
        MemoMensagemFalhaComunicacao.Font().Style = 0;
    } else {
        MemoMensagemFalhaComunicacao.SetText("\r\n\r\n" + texto);
        MemoMensagemFalhaComunicacao.Font().Size = 12;
        MemoMensagemFalhaComunicacao.Font().Style = fsBold;
    }
    pnlStatusComunicacaoManager.SetVisible(exibir);
    habilitarBotoes(!exibir, false);
    GroupBoxProgresso.SetVisible(!exibir);
    GroupBoxEdoc.SetVisible(!exibir);
}

bool TF_eDoc::verificarCertificadoVencido(const std::string& retorno) {
    const std::string marca = "CERTIFICADO VENCIDO EM";
    const std::size_t p = rtl::UpperCase(retorno).find(marca);
    if (p == std::string::npos) {
        exibirFalhaComunicacao(false, "");
        return false;
    }
    exibirFalhaComunicacao(true, "Atenção! " + retorno.substr(p, 43));
    return true;
}

// ---- the NF-e mode list ------------------------------------------------------------

void TF_eDoc::preencherModosNFe() {
    comboModo.Items().Clear();
    comboModo.Items().Add("Normal");
    comboModo.Items().Add("FS-DA");
    comboModo.Items().Add(Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                              ? Q_Parametros.FieldByName("SVC").AsString()
                              : std::string("SVC-AN"));
    comboModo.Items().Add("EPEC");
    comboModoObjetos.assign(comboModo.Items().Count(), 0);
    desabilitarItemModo(&comboModo, 1, !vPermiteContigenciaFSDA);
}

void TF_eDoc::carregarMotivosContingencia(const std::string& texto) {
    ComboBoxMotivoContingencia.Items().Clear();
    std::string resto = texto;
    while (!rtl::Trim(resto).empty()) {
        const std::size_t p = resto.find(';');
        const std::string parte = rtl::Trim(resto.substr(0, p));
        if (!parte.empty())
            ComboBoxMotivoContingencia.Items().Add(parte);
        resto = p == std::string::npos ? std::string() : resto.substr(p + 1);
    }
    ComboBoxMotivoContingencia.SetItemIndex(-1);
}

void TF_eDoc::comboModoChange(Component* Sender) {
    (void)Sender;
    if (vPermiteContigenciaFSDA)
        return;
    const int item = comboModo.ItemIndex();
    if (item >= 0 && item < static_cast<int>(comboModoObjetos.size()) &&
        comboModoObjetos[item] == 1)
        comboModo.SetItemIndex(comboModo.Tag() < 0 ? 0 : comboModo.Tag());
    else
        comboModo.SetTag(item);
}

void TF_eDoc::comboModoCloseUp(Component* Sender) {
    (void)Sender;
    if (!vPermiteContigenciaFSDA && comboModo.ItemIndex() == 1) {
        comboModo.SetItemIndex(comboModo.Tag() < 0 ? 0 : comboModo.Tag());
        MessageDlg("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (MessageDlg("Deseja realmente mudar o Modo de Transmissão?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    alterarModoFacade();
}

void TF_eDoc::alterarModoFacade() {
    if (documentoMDFeAtivo()) {
        TFormaEmissao forma;
        formaEmissaoMDFe(forma);
        alterarModoMDFe(forma.descricao);
        return;
    }
    if (documentoCTeAtivo()) {
        TFormaEmissao forma;
        retornaFormaEmissaoCTe(forma);
        alterarModoCTe(forma.descricao);
        return;
    }
    if (paginaNFe()) {
        alterarModoNFe(formaEmissaoSelecionada().descricao);
        HabilitarControleContingenciaEPEC(true);
        return;
    }
    const int item = comboModo.ItemIndex();
    std::string modo = item >= 0 ? comboModo.Items()[item] : std::string();
    if (modo == "SVC-AN")
        modo = "SVCAN";
    else if (modo == "SVC-RS")
        modo = "SVCRS";
    AlterarModoNFeParametros(modo);
    GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() != 0);
    HabilitarControleContingenciaEPEC(true);
}

void TF_eDoc::TimerAtualizaStatusTimer(Component* Sender) {
    (void)Sender;
    btnAtualizaStatus.SetEnabled(true);
    TimerAtualizaStatus.SetEnabled(false);
}

// ---- the server's mode operations ----------------------------------------------------

bool TF_eDoc::verificarManagerAtivoNFCe() {
    return rtl::UpperCase(getManager("/ManagerAPIWeb/nfce/modo")).find("EXCEPTION") ==
           std::string::npos;
}

std::string TF_eDoc::ConsultaFormaEmissaoNFCE() {
    return getManager("/ManagerAPIWeb/nfce/modo?GetConfig=1");
}

std::string TF_eDoc::ConsultaFormaEmissaoNFE() {
    return getManager("/ManagerAPIWeb/nfe/modo?GetConfig=1");
}

void TF_eDoc::SetarModoManagerNFCe(const std::string& modo) {
    std::string valor;
    if (modo == "1")
        valor = "1";
    else if (modo == "5")
        valor = "FSDA";
    else if (modo == "9")
        valor = "10";
    try {
        // The client encodes the value once.
        IdHTTP1->get("nfce", "modo", {{"modo", valor}});
    } catch (const std::exception& e) {
        MessageDlg(std::string("Problemas ao alterar Modo!\r") + e.what(), MsgDlgType::mtError,
                   mbOK);
    }
}

void TF_eDoc::AlterarModoNFeParametros(const std::string& modo) {
    if (modo.empty())
        return;
    const std::string valor = modo == "FS-DA" ? std::string("FSDA") : modo;
    try {
        IdHTTP1->get("nfe", "modo", {{"Modo", valor}});
    } catch (const std::exception& e) {
        MessageDlg(std::string("Problemas ao alterar Modo!\r") + e.what(), MsgDlgType::mtError,
                   mbOK);
        return;
    }
    if (rtl::UpperCase(modo) != "NORMAL")
        MessageDlg("Modo de Emissão alterado com sucesso para Contingência " + modo + "\r",
                   MsgDlgType::mtInformation, mbOK);
    else
        MessageDlg("Modo de Emissão alterado com sucesso para " + modo, MsgDlgType::mtInformation,
                   mbOK);
}

TStatusNFCe TF_eDoc::ValidarStatusNFeParametros(const std::string& retorno) {
    TStatusNFCe result;
    const TStatusManager s = lerStatusManager(retorno, 13);
    result.Ambiente = s.Ambiente;
    result.Modo = codigoModoStatus(s.ModoAtual, result.Modo);
    result.SitScan = s.Scan;
    result.SitSefaz = s.Normal;
    return result;
}

std::string TF_eDoc::ConsultarStatusNFeParametros() {
    const std::string retorno = getManager("/ManagerAPIWeb/nfe/status");
    if (rtl::UpperCase(retorno).find("CERTIFICADO VENCIDO EM") != std::string::npos) {
        verificarCertificadoVencido(retorno);
        return {};
    }
    validaException(retorno);
    return retorno;
}

std::string TF_eDoc::retornaModoCTe() {
    const std::string retorno = getManager("/ManagerAPIWeb/cte/modo?getconfig");
    validaException(retorno);
    const std::string maiusculo = rtl::UpperCase(retorno);
    if (maiusculo.find("MODOOPERACAO=FSDA") == std::string::npos)
        return "NORMAL";
    const std::size_t p = maiusculo.find("AMBIENTE=");
    const char ambiente = p != std::string::npos && p + 9 < retorno.size() ? retorno[p + 9] : ' ';
    lblAmbiente.SetCaption(ambiente == '2' ? "Homologação" : "Produção");
    if (comboModo.Items().Count() > 1)
        comboModo.SetItemIndex(1);
    GroupBoxMotivoContingencia.SetVisible(true);
    return "CONTINGENCIA";
}

std::string TF_eDoc::retornaNumeracaoAutomatica(const std::string& tipo) {
    std::string caminho;
    if (tipo == "NFCE")
        caminho = "nfce";
    else if (tipo == "NFE")
        caminho = "nfe";
    else if (tipo == "MDFE")
        caminho = "mdfe";
    else if (tipo == "CTE")
        caminho = "cte";
    else
        return {};
    // The server in use: its address is the client's own.
    const rtl::TStringList linhas = [&] {
        rtl::TStringList l;
        l.SetText(getManager("/ManagerAPIWeb/" + caminho + "/modo?GetConfig=1"));
        return l;
    }();
    return linhas.Values("NumeroAutomatico");
}

bool TF_eDoc::permiteContingenciaFSDA(double codigoEmpresa) {
    return contingenciaFSDAPermitida(codigoEmpresa);
}

void TF_eDoc::desabilitarItemModo(ComboBox* combo, int indice, bool desabilitar) {
    desabilitarItemCombo(combo, combo == &comboModo ? &comboModoObjetos : nullptr,
                         vPermiteContigenciaFSDA, indice, desabilitar);
}

// ---- the point-of-sale emission types ------------------------------------------------

void TF_eDoc::AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao,
                                       double Codigo_Empresa,
                                       const std::string& Motivo_Contingencia,
                                       rtl::TDateTime Data_Contingencia) {
    db::Params p;
    p.CreateParam("TIPO_EMISSAO").SetAsString(TipoEmissao);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(Codigo_Empresa);
    p.CreateParam("MOTIVO").SetAsString(Motivo_Contingencia);
    if (Data_Contingencia > 0)
        p.CreateParam("DATA").SetAsString(rtl::DateTimeToStr(Data_Contingencia));
    else
        p.CreateParam("DATA").SetValue(rtl::Variant::Null());
    Conexao(TipoConexao)
        .ExecSQL(
            framework::SqlLines(
                {"BEGIN", "  UPDATE VELTA_PDV.PDV", "     SET TIPO_EMISSAO = :TIPO_EMISSAO,",
                 "         CONTINGENCIA_DATA = CASE WHEN :DATA IS NULL THEN NULL",
                 "                                  ELSE VELTA_PDV.FORMAT_DATE_PDV(:DATA) END,",
                 "         CONTINGENCIA_MOTIVO = :MOTIVO",
                 "   WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA", "     AND ATIVO = 1;", "  COMMIT;",
                 "END;"}),
            p);
}

void TF_eDoc::InserirLogTipoEmissao(double SequencialPDV, const std::string& TipoEmissao,
                                    double IdUsuario, double CodigoEmpresa,
                                    const std::string& Motivo, const std::string& Usuario,
                                    const std::string& ContingenciaForma,
                                    TTipoConexao TipoConexao) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_PDV").SetAsFloat(SequencialPDV);
    p.CreateParam("TIPO_EMISSAO").SetAsString(TipoEmissao);
    p.CreateParam("ID_USUARIO").SetAsFloat(IdUsuario);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    p.CreateParam("MOTIVO").SetAsString(Motivo);
    p.CreateParam("MOTIVO_OUTROS")
        .SetAsString(rtl::Copy("Tipo Emissão Alterado pelo PDV:  " +
                                   rtl::FloatToStr(SequencialPDV) + " Motivo: " + Motivo,
                               1, 256));
    p.CreateParam("USUARIO").SetAsString(Usuario);
    p.CreateParam("CONTINGENCIA_FORMA").SetAsString(ContingenciaForma);
    Conexao(TipoConexao)
        .ExecSQL(framework::SqlLines(
                     {"BEGIN", "  INSERT INTO VELTA_PDV.PDV_LOG_TIPO_EMISSAO",
                      "        (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO,",
                      "         TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA)",
                      "  SELECT VELTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, T.SEQUENCIAL_PDV,",
                      "         NVL(T.CONTINGENCIA_DATA, SYSDATE),",
                      "         CASE WHEN T.SEQUENCIAL_PDV = :SEQUENCIAL_PDV THEN :MOTIVO",
                      "              ELSE :MOTIVO_OUTROS END,",
                      "         :TIPO_EMISSAO, :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA",
                      "    FROM VELTA_PDV.PDV T", "   WHERE T.ATIVO = 1",
                      "     AND T.MODO_INTEGRACAO = 'ONLINE'",
                      "     AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA;", "  COMMIT;", "END;"}),
                 p);
}

rtl::TDateTime TF_eDoc::fDataServidor() {
    try {
        return ServerDate();
    } catch (const std::exception&) {
        throw rtl::Exception("Erro ao buscar a Data Servidor");
    }
}

rtl::TDateTime TF_eDoc::ServerDate() {
    db::Statement s = ConexaoPDV().Prepare("SELECT SYSDATE FROM DUAL");
    s.Bind(db::Params());
    const rtl::TDateTime agora = s.Step() ? s.Value(0).AsDateTime() : rtl::Now();
    s.Reset();
    return agora;
}

// ---- the NF-e service status and the mode switch ----------------------------------

std::string TF_eDoc::validarStatus(const std::string& retorno) {
    const TStatusManager s = lerStatusManager(retorno, 4);
    lblAmbiente.SetCaption(s.Ambiente);
    const int item = ItemModo(s.ModoAtual);
    if (item >= 0 && item < comboModo.Items().Count())
        comboModo.SetItemIndex(item);
    GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() != 0);
    lblScan.SetCaption(s.Scan);
    lblSefaz.SetCaption(s.Normal);
    return s.ModoAtual;
}

void TF_eDoc::atualizarStatusNFe() {
    const rtl::Variant pais = ValorConfiguracao("CODIGO_PAIS_EMPRESA");
    const std::string forma = formaEmissaoSelecionada().descricao;
    if ((!pais.IsNullOrEmpty() && pais.AsFloat() == 5860) || !btnAtualizaStatus.Enabled() ||
        forma == "FS-DA" || forma == "EPEC")
        return;
    // "Atualiza" comes back with the status timer.
    btnAtualizaStatus.SetEnabled(false);
    exibirLog("Consultando Status do Serviço...", 0);
    const std::string retorno = getManager("/ManagerAPIWeb/nfe/status");
    if (verificarCertificadoVencido(retorno))
        return;
    // Hiding the failure panel enables the buttons again.
    btnAtualizaStatus.SetEnabled(false);
    preencherModosNFe();
    if (validarStatus(retorno) != "EPEC") {
        validaException(retorno);
        TimerAtualizaStatus.SetEnabled(true);
    } else {
        TimerAtualizaStatus.SetEnabled(false);
    }
    RichProgresso.Clear();
}

void TF_eDoc::validarModo(const std::string& retorno) {
    const std::size_t p = delimitador.empty() ? std::string::npos : retorno.find(delimitador);
    exibirLog(rtl::Trim(p == std::string::npos ? retorno : retorno.substr(p + delimitador.size())),
              0);
}

void TF_eDoc::atualizarStatusServico(const std::string& tipo,
                                     void (TF_eDoc::*validar)(const std::string&)) {
    if (!btnAtualizaStatus.Enabled())
        return;
    btnAtualizaStatus.SetEnabled(false);
    exibirLog("Consultando Status do Serviço...", 0);
    const std::string retorno = IdHTTP1->get(tipo, "status");
    if (verificarCertificadoVencido(retorno))
        return;
    // Hiding the failure panel enables the buttons again.
    btnAtualizaStatus.SetEnabled(false);
    validaException(retorno);
    (this->*validar)(retorno);
    RichProgresso.Clear();
    TimerAtualizaStatus.SetEnabled(true);
}

std::string TF_eDoc::solicitarModo(const std::string& tipo, const std::string& palavra) {
    RichProgresso.Clear();
    exibirLog("Solicitando alteração de modo ...", 0);
    const std::string retorno = IdHTTP1->get(tipo, "modo", {{"Modo", palavra}});
    exibirLog("recuperando retorno ...", 0);
    validaException(retorno);
    validarModo(retorno);
    return retorno;
}

void TF_eDoc::informarModoAlterado(bool contingencia, const std::string& descricao) {
    GroupBoxMotivoContingencia.SetVisible(contingencia);
    MessageDlg(contingencia ? "Modo de Emissão alterado com sucesso para Contingência " +
                                  descricao + "\rInforme o Motivo da Contingência."
                            : "Modo de Emissão alterado com sucesso para " + descricao,
               MsgDlgType::mtInformation, mbOK);
}

void TF_eDoc::avisarFalhaModo(const std::string& erro) {
    MessageDlg(
        "Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r" + erro,
        MsgDlgType::mtError, mbOK);
}

void TF_eDoc::alterarModoNFe(const std::string& descricao) {
    const std::string palavra = descricao == "FS-DA"    ? "FSDA"
                                : descricao == "SVC-AN" ? "SVCAN"
                                : descricao == "SVC-RS" ? "SVCRS"
                                                        : descricao;
    try {
        solicitarModo("nfe", palavra);
        informarModoAlterado(rtl::UpperCase(descricao) != "NORMAL", descricao);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        avisarFalhaModo(e.what());
        atualizarStatusNFe();
    }
}
