// The actions on the ticked loads of the billing page: Faturar, Fechamento,
// Pedidos, Distribuir and eDoc, with the checks each makes before it hands
// the load on.

#include <string>

#include "billing/DialogoGlobal.h"
#include "billing/distribution/U_DistribuicaoMarchant.h"
#include "billing/distribution/U_DistribuicaoMarchantPeso.h"
#include "billing/console/U_Faturamento.h"
#include "billing/console/U_Faturamento_Consulta_Pedidos.h"
#include "billing/console/U_Faturamento_Detalhe.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Turns ticks in the loads grid into a billing, closing, order view or fiscal document run.
// MontaAcoes wires the buttons. Billing, closing and the order view demand exactly one tick and
// take its key from romaneioMarcado; billing and closing then move Q_Romaneio onto that load,
// because the later checks and called routines read its current row. The eDoc action accepts
// several loads and passes their keys through the shared clause list under key 14. Distribution
// needs no tick. The handlers hold an OcupacaoConsole while they run, and where one stops Timer1
// it starts it again only if PesquisaAutomatica says so.
void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

}  // namespace

// The two export buttons share one routine and differ only in its argument: 0 exports XML, 1
// exports the DANFE. b_distribuir gets just its handler here; its enabled state and hint are not
// touched.
void TF_Faturamento::MontaAcoes() {
    // The list holds pointers so that the loop changes the real buttons and not copies. Its
    // entries must deduce to one pair type, so a button of another class cannot simply be added to
    // it.
    for (auto [botao, dica] :
         {std::pair{&b_faturar, "Gerar Notas Fiscais para os Pedidos do Romaneio"},
          std::pair{&b_fechamento, "Fechar Romaneio"},
          std::pair{&b_Pedidos, "Exibir Pedidos do Romaneio"},
          std::pair{&b_eDoc, "Abrir gerenciador eDoc"}}) {
        botao->SetEnabled(true);
        botao->SetHint(dica);
    }
    b_faturar.OnClick = Bind(this, &TF_Faturamento::b_faturarClick);
    b_fechamento.OnClick = Bind(this, &TF_Faturamento::b_fechamentoClick);
    b_Pedidos.OnClick = Bind(this, &TF_Faturamento::b_PedidosClick);
    b_eDoc.OnClick = Bind(this, &TF_Faturamento::b_eDocClick);
    b_distribuir.OnClick = Bind(this, &TF_Faturamento::b_distribuirClick);
    btnXMLConsulta.SetEnabled(true);
    btnXMLConsulta.OnClick = [this](Component*) { exportarDanfeXml(0); };
    cxButton7.SetEnabled(true);
    cxButton7.OnClick = [this](Component*) { exportarDanfeXml(1); };
}

// Answers 0 when a column is missing, the query is closed or no row is ticked. With several ticks
// the last one wins, so callers first check that contarRomaneiosSelecionados gives exactly 1.
double TF_Faturamento::romaneioMarcado() {
    GridColumn* tick = cxGrid1DBTableView1.ColumnByFieldName("SELECAO_EDOC");
    GridColumn* chave = cxGrid1DBTableView1.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    if (tick == nullptr || chave == nullptr || !Q_Romaneio.Active())
        return 0;
    double romaneio = 0;
    // The tick is compared by its displayed text, while the key is taken from the cell's value, so
    // display formatting of the number cannot alter it. A key that does not parse becomes 0.
    for (int r = 0; r < cxGrid1DBTableView1.RecordCount(); ++r)
        if (cxGrid1DBTableView1.DisplayText(r, *tick) == "True")
            romaneio = rtl::StrToFloatDef(rtl::VarToStr(cxGrid1DBTableView1.Value(r, *chave)), 0);
    return romaneio;
}

namespace {

// The timer starts again when the company searches its loads by itself.
bool PesquisaAutomatica(db::Query& parametros) {
    return parametros.Active() && !parametros.IsEmpty() &&
           parametros.FieldByName("PESQUISA_AUTOMATICA_ROMANEIO").AsInteger() == 1;
}

}  // namespace

// The checks run before anything is billed, and each failed one leaves at once. After them one of
// three billing paths is taken, and the clean-up and list refresh at the end follow whichever path
// ran.
void TF_Faturamento::b_faturarClick(Component* Sender) {
    (void)Sender;
    // The console's timer keeps running; its ticks do nothing while the
    // action and its dialogs run.
    OcupacaoConsole ocupado(*this);
    const int marcados = contarRomaneiosSelecionados();
    if (marcados == 0) {
        Aviso("Não foi selecionado um romaneio para gerar as notas fiscais.");
        return;
    }
    if (marcados > 1) {
        Aviso("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.");
        return;
    }
    const double romaneio = romaneioMarcado();
    // Puts the query on the ticked row, which need not be the row the cursor was on. Everything
    // below reads fields from this current row, and so does faturamentoAntecipado, so the move
    // must come first.
    if (!Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio)))
        return;
    forma_faturamento = rtl::VarToStr(ValorConfiguracao("forma_faturamento"));

    // The departure time is demanded only when the company's parameter is 1. A closed or empty
    // parameter query counts as not demanding it.
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName("HORA_SAIDA_FATURAMENTO").AsInteger() == 1) {
        const std::string saida = rtl::Trim(Q_Romaneio.FieldByName("HORARIO_SAIDA").AsString());
        // A stored "0" counts as not filled in, the same as a blank. The shipment time of an
        // export load, checked next, is refused only when blank.
        if (saida.empty() || saida == "0") {
            Aviso(
                "O horário de saída deve ser preenchido manualmente no Romaneio antes de "
                "faturar\".");
            return;
        }
        if (Q_Romaneio.FieldByName("EXPORTACAO").AsInteger() == 1 &&
            rtl::Trim(Q_Romaneio.FieldByName("HORARIO_SAIDA_REMESSA").AsString()).empty()) {
            Aviso(
                "O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no "
                "Romaneio antes de faturar\".");
            return;
        }
    }
    // Only situation "A" may go on. This test stands before the tax checks and queries below, so a
    // load in another situation costs no further work.
    if (Q_Romaneio.FieldByName("TIPO_ROMANEIO").AsString() != "A") {
        Aviso("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\".");
        return;
    }
    if (FparametroControleDataFaturamento == 1) {
        // Refreshes the situation of the billing date before it is read; without this call the
        // test would rest on whatever the query held from earlier.
        atualizarSituacaoDataFaturamento();
        // A date with no control row is treated as "P", not opened. Thus no row, "P" and an empty
        // situation block the billing with the first message, "F" blocks it with the second, and
        // other values pass.
        const std::string situacao =
            Q_ControleDataFaturamento.IsEmpty()
                ? std::string("P")
                : Q_ControleDataFaturamento.FieldByName("SITUACAO").AsString();
        if (situacao == "P" || situacao.empty()) {
            Aviso("Operação não permitida! A Data de Faturamento escolhida não foi aberta!");
            return;
        }
        if (situacao == "F") {
            Aviso("Operação não permitida! A Data de Faturamento escolhida está Fechada!");
            return;
        }
    }
    const double empresaRomaneio = Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
    // The check follows the company of the load itself, not the one chosen in the console's
    // filter.
    if (ConsultaSefazAtiva("FATSAIDA", 0, empresaRomaneio)) {
        db::Params c;
        c.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        // NVL on the master key takes in the load and its child loads: with load 10 as master of
        // 11 and 12, the orders of all three are counted. The left join keeps orders without a
        // category, which add 0 to both sums.
        const auto contagem = framework::FirstRow(
            "SELECT /*PRG# 4405*/\n"
            "       SUM(CASE WHEN NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 0) <> 0 THEN 1 ELSE 0 END) "
            "CONSULTA_SEFAZ,\n"
            "       SUM(CASE WHEN NVL(CP.GERAR_NOTA_REMESSA, 0) <> 0 THEN 1 ELSE 0 END) "
            "GERAR_NOTA_REMESSA\n"
            "  FROM VELTA_VEN.ROMANEIO RO\n"
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO\n"
            "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP\n"
            "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            " WHERE NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = "
            ":SEQUENCIAL_ROMANEIO",
            c);
        // The sums are null when the load has no orders; the text conversion with default 0 turns
        // that into "nothing to check".
        const double consulta =
            contagem ? rtl::StrToFloatDef(rtl::VarToStr(contagem->Field("CONSULTA_SEFAZ")), 0) : 0;
        const double remessa =
            contagem ? rtl::StrToFloatDef(rtl::VarToStr(contagem->Field("GERAR_NOTA_REMESSA")), 0)
                     : 0;
        // The customers are consulted only if at least one order's category asks for it, and a
        // false answer stops the billing.
        if ((consulta > 0 || remessa > 0) && !consultarClientesSefaz(romaneio))
            return;
        // A failure in the export files is shown to the clerk but does not stop the billing,
        // unlike the checks above.
        try {
            gerarArquivosExportacaoPedido(romaneio);
        } catch (const std::exception& erro) {
            MessageDlg(erro.what(), MsgDlgType::mtError, mbOK);
        }
    }

    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    const auto container = framework::FirstRow(
        "SELECT NVL(C.FATURAMENTO_ANTECIPADO, 0) FATURAMENTO_ANTECIPADO FROM VELTA_VEN.CONTAINER "
        "C, VELTA_VEN.PEDIDO P WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND "
        "P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        p);
    // A load without a container gives no row and counts as 0, which means normal billing. With
    // several containers only the first row returned decides.
    const double antecipado = container ? container->Field("FATURAMENTO_ANTECIPADO").AsFloat() : 0;

    // The stock comparison runs only when at least one item is set up for the retained tax. A
    // shortage is a question and not a block: answering yes writes the audit text through
    // GeraLogVelta and goes on, any other answer ends the action.
    if (UtilizaICMSSTRet(romaneio) > 0 && !VerificaICMSRetido(romaneio)) {
        if (MessageDlg("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST "
                       "Retido Anteriormente, porém não foi encontrado quantidade suficiente "
                       "destes produtos nas Notas de Entrada! Deseja continuar?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
        GeraLogVelta(romaneio);
    }

    // Advance billing of a container comes before the configured form. Otherwise "P" opens the
    // list of orders to bill from, and any other form, an empty one included, bills the load
    // through faturar.
    if (antecipado != 0) {
        faturamentoAntecipado();
    } else if (forma_faturamento != "P") {
        faturar();
    } else {
        DialogoGlobal<TF_Faturamento_Consulta_Pedidos> pedidos(F_Faturamento_Consulta_Pedidos,
                                                               this);
        // The parameter must be set before Open, and Open must come before ShowModal so that the
        // dialog appears with the orders of this load.
        pedidos->Q_Pedidos.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
        pedidos->Q_Pedidos.Open();
        pedidos->ShowModal();
        if (FparametroControleDataFaturamento == 1)
            atualizarPainel();
    }

    // Runs after all three paths, also when their dialog was closed without billing. It removes
    // the sends of this load that are still in situation 0.
    excluirEnvioArquivosFaturamento(romaneio);
    // With automatic search the reload is left to the timer; without it the list is reopened here
    // and put back on the load just handled.
    if (!PesquisaAutomatica(Q_Parametros))
        atualizarListaRomaneios(romaneio);
    else
        Timer1.SetEnabled(true);
}

// Closing edits the load in its detail dialog. The timer is stopped only after the checks have
// passed, so the early returns have nothing to restore.
void TF_Faturamento::b_fechamentoClick(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    const int marcados = contarRomaneiosSelecionados();
    if (marcados == 0) {
        Aviso("Não foi selecionado um romaneio para realizar o Fechamento.");
        return;
    }
    if (marcados > 1) {
        Aviso("É permitido selecionar apenas 1 romaneio para realizar o Fechamento .");
        return;
    }
    const double romaneio = romaneioMarcado();
    if (!Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio)))
        return;
    // These fields are copied out while the query is known to stand on the ticked load.
    const std::string localExpedicao = Q_Romaneio.FieldByName("LOCAL_EXPEDICAO").AsString();
    const int modalidade =
        static_cast<int>(Q_Romaneio.FieldByName("CODIGO_MODALIDADE_FRETE").AsInteger());
    // The called routine shows its own message when it answers true, so nothing more is said here.
    if (RomaneioOrdemTransferenciaAbate(romaneio))
        return;
    forma_faturamento = rtl::VarToStr(ValorConfiguracao("forma_faturamento"));
    // Only the combination of form "R" and dispatch place "L" needs the scanner check. One item
    // with mode 'L' that is not yet dispatched is enough to refuse the closing; a null EXPEDIDO
    // counts as not dispatched.
    if (forma_faturamento == "R" && localExpedicao == "L") {
        db::Params p;
        p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        const auto leitor = framework::FirstRow(
            "SELECT /*PRG# 4405*/ 1 EXISTE FROM VELTA_VEN.ITEM_PEDIDO IP\n"
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
            "   AND NVL(IP.EXPEDIDO, 0) = 0 AND IP.MODO_EMBARQUE = 'L'",
            p);
        if (leitor) {
            MessageDlg(
                "Existem itens com leitor que ainda não foram encerrados na expedição. Por "
                "favor, verifique! ",
                MsgDlgType::mtError, mbOK);
            return;
        }
    }
    // Freight is settled here only if the company's parameter is 1 and the freight mode is 0, or 3
    // with the customer charged. cobrarFreteCliente is asked for mode 3 alone: mode 0 is accepted
    // without it and mode 1 is refused without it.
    frete = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
            Q_Parametros.FieldByName("FECHAMENTO_FRETE_FATURAMENTO").AsInteger() == 1 &&
            (modalidade == 0 || (modalidade == 3 && cobrarFreteCliente(romaneio)));
    // Must precede the dialog, so that no tick falls due while the load is being edited.
    Timer1.SetEnabled(false);
    if (frete)
        grava_romaneio = false;
    {
        // The list is reopened on the load and the detail released also when
        // an error ends the edit.
        DialogoGlobal<TF_Faturamento_Detalhe_Romaneio> detalhe(F_Faturamento_Detalhe_Romaneio,
                                                               this);
        // The list is reopned in both branches while the dialog object still exists; the error
        // then travels on unchanged to the caller.
        try {
            detalhe->AlteraRegistro(Q_Romaneio);
        } catch (...) {
            atualizarListaRomaneios(romaneio);
            throw;
        }
        atualizarListaRomaneios(romaneio);
    }
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    // Looks for any item with a weight, dispatched or billable quantity above 0, in the load or in
    // loads that have it as master. The query runs after the dialog so that it sees what was saved
    // there; one hit refreshes the load buttons.
    const auto pesado = framework::FirstRow(
        "SELECT /*PRG# 4405*/ 1 EXISTE FROM VELTA_VEN.ITEM_PEDIDO IP\n"
        "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        " WHERE (R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "        OR R.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO)\n"
        "   AND (NVL(IP.QUANTIDADE_PESO, 0) > 0 OR NVL(IP.QUANTIDADE_EXPEDIDO, 0) > 0\n"
        "        OR NVL(IP.QUANTIDADE_FATURAR, 0) > 0)",
        p);
    if (pesado)
        atualizarBotoesRomaneio();
    if (PesquisaAutomatica(Q_Parametros))
        Timer1.SetEnabled(true);
}

// Shows the orders without a Locate: the dialog's own query is filtered by the key, so the cursor
// of Q_Romaneio plays no part.
void TF_Faturamento::b_PedidosClick(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    const int marcados = contarRomaneiosSelecionados();
    if (marcados == 0) {
        Aviso("Não foi selecionado um romaneio para exibir os pedidos.");
        return;
    }
    if (marcados > 1) {
        Aviso("É permitido selecionar apenas 1 romaneio para exibir os pedidos .");
        return;
    }
    Timer1.SetEnabled(false);
    const double romaneio = romaneioMarcado();
    {
        // The inner block ends the dialog's life before the timer is started again.
        DialogoGlobal<TF_Faturamento_Detalhe> detalhe(F_Faturamento_Detalhe, this);
        detalhe->Q_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        detalhe->Q_Pedido.Open();
        detalhe->ShowModal();
    }
    if (PesquisaAutomatica(Q_Parametros))
        Timer1.SetEnabled(true);
}

// The parameter picks the screen: "A" and "M" each open a distribution dialog, and any other
// value, as well as missing parameters, leads to the manual outgoing note. Only that last path
// stops the timer.
void TF_Faturamento::b_distribuirClick(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    const std::string distribuicao =
        Q_Parametros.Active() && !Q_Parametros.IsEmpty()
            ? Q_Parametros.FieldByName("DISTRIBUICAO_MARCHANT").AsString()
            : std::string();
    if (distribuicao == "A") {
        // The distribution dialogs are given the application as owner, where the other dialogs
        // here get the console.
        DialogoGlobal<TF_DistribuicaoMarchant> tela(F_DistribuicaoMarchant, &App());
        tela->ShowModal();
        return;
    }
    if (distribuicao == "M") {
        DialogoGlobal<TF_DistribuicaoMarchantPeso> tela(F_DistribuicaoMarchantPeso, &App());
        tela->ShowModal();
        return;
    }
    Timer1.SetEnabled(false);
    abrirNotaSaidaManual();
    if (PesquisaAutomatica(Q_Parametros))
        Timer1.SetEnabled(true);
}

// Unlike the other load actions this one takes any number of ticked loads, but all must be in
// situation "F" or "I". One load in another situation ends the action before the manager is
// created.
void TF_Faturamento::b_eDocClick(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    if (contarRomaneiosSelecionados() == 0) {
        Aviso("Selecione um romaneio para continuar.");
        return;
    }
    GridColumn* tick = cxGrid1DBTableView1.ColumnByFieldName("SELECAO_EDOC");
    GridColumn* chave = cxGrid1DBTableView1.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    GridColumn* tipo = cxGrid1DBTableView1.ColumnByFieldName("TIPO_ROMANEIO");
    // The list must be emptied first, or loads from an earlier run would be handled again with the
    // new ones.
    LimpaClausulaIn(14);
    for (int r = 0; r < cxGrid1DBTableView1.RecordCount(); ++r) {
        if (cxGrid1DBTableView1.DisplayText(r, *tick) != "True")
            continue;
        // Without the situation column the text stays empty, which fails the next test, so an
        // unknown situation blocks the action.
        const std::string situacao =
            tipo != nullptr ? rtl::VarToStr(cxGrid1DBTableView1.Value(r, *tipo)) : std::string();
        if (situacao != "F" && situacao != "I") {
            Aviso(
                "Para continuar todos os romaneios selecionados devem estar na situação "
                "\"Faturado\" ou \"Autorizado\".");
            return;
        }
        InsereClausulaIn(
            14, rtl::StrToFloatDef(rtl::VarToStr(cxGrid1DBTableView1.Value(r, *chave)), 0));
    }
    // Reopened after the ticked loads were stored, so that the query runs anew for this selection.
    // Its keys are collected first and inserted only after it is closed, so the list is not
    // changed during the read.
    Q_RomaneioMestre.Close();
    Q_RomaneioMestre.Open();
    std::vector<double> filhos;
    for (Q_RomaneioMestre.First(); !Q_RomaneioMestre.Eof(); Q_RomaneioMestre.Next())
        filhos.push_back(Q_RomaneioMestre.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_RomaneioMestre.Close();
    for (double filho : filhos)
        InsereClausulaIn(14, filho);

    // The destructor resets the panel flag on every way out, also when creating or running the
    // manager throws. It is therefore declared before the manager is created.
    struct Fim {
        TF_Faturamento& console;
        ~Fim() { console.SetexibindoNotasPaineis(0); }
    } fim{*this};
    const double empresaConsole = Q_Empresa.Active() && !Q_Empresa.IsEmpty()
                                      ? Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat()
                                      : 0;
    // The factory names the console it cannot create; the manager works on
    // the loads under key 14 and frees itself when its work ends.
    IImplementsEdoc* gerenciador = criarGerenciadorEdoc(0, empresaConsole);
    // The manager must receive the chosen date and company before gerenciarRomaneio starts. An
    // empty company choice is passed as 0.
    if (FparametroControleDataFaturamento == 1) {
        const rtl::Variant escolhida = combo_empresas.EditValue();
        gerenciador->parametroControleDataFaturamento(
            1, rtl::FormatDateTime("dd/mm/yyyy", AdrockDateTimeEdit3_new.Date()),
            escolhida.IsNullOrEmpty() ? 0 : static_cast<int>(escolhida.AsFloat()));
    }
    gerenciador->gerenciarRomaneio();
    if (FparametroControleDataFaturamento == 1)
        atualizarPainel();
    // Takes the company from the filter again after the run; an empty or zero choice falls back to
    // the current company. With 3 chosen, empresa becomes 3.
    const rtl::Variant escolhida = combo_empresas.EditValue();
    empresa = escolhida.IsNullOrEmpty() || escolhida.AsFloat() == 0 ? EmpresaAtual().AsFloat()
                                                                    : escolhida.AsFloat();
    // Key 0 asks for the list to return to the row it stands on, since several loads may have been
    // handled.
    atualizarListaRomaneios(0);
}
