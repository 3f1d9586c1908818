// The inbound-invoice header's "Conferência" tab for a company that works
// with the purchasing department's divergence console: the divergences
// against the orders, those the console resolved, and sending the
// divergences to analysis ("O", the previous situation kept) or taking them
// back while the console has resolved none.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::Coloca;
using framework::SqlLines;

namespace {

// Reads the setting from the invoice list's parameters instead of querying it. With no list form,
// or with its parameters closed or empty, the answer is no and the console's tabs do not appear.
bool ComConsole() {
    if (F_Nota_Entrada_Novo == nullptr || !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() ||
        F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty())
        return false;
    return F_Nota_Entrada_Novo->Q_NotaEntradaParametro.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA")
               .AsString() == "1";
}

}  // namespace

// Builds the conference tab in code: two queries, their grids and the handlers that open them. No
// query is opened here; pgcConferenciaChange does that for the tab being viewed.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAnalise() {
    // Lists what is still to be resolved. A divergence needs an occurrence item to appear, and one
    // with two items appears twice. The occurrence itself is optional: without it the situation
    // counts as P, so the row passes the filter and shows as Pendente.
    Q_DivergenciaCompra.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ D.TIPO, D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B,",
        "       D.ID_NOTA_ENTRADA_DIVERGENCIA, I.ID_NOTA_ENTRADA_OCORRENCIA,",
        "       DECODE(NVL(O.SITUACAO, 'P'), 'P', 'Pendente', 'A', 'Aguardando Aprovação', 'R',",
        "              'Resolvida', 'Pendente') SITUACAO_OCORRENCIA",
        "  FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
        "  JOIN VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I",
        "    ON I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA",
        "  LEFT JOIN VELTA_MAT.NOTA_ENTRADA_OCORRENCIA O",
        "    ON O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA",
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        "   AND NVL(O.SITUACAO, 'P') <> 'R'",
        " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA",
    }));
    // The counterpart of the query above: here the occurrence is required and must be in situation
    // R, so an item appears in one of the two lists, not in both. The resolution type is optional
    // and may come back blank.
    Q_ItensOcorencias.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ I.ID_NOTA_ENTRADA_OCORR_ITEM, I.ID_NOTA_ENTRADA_OCORRENCIA,",
        "       D.DESCRICAO DIVERGENCIA, DECODE(I.TIPO_DIVERGENCIA, 'NO', 'Nota Entrada x Ordem",
        " Compra', 'NF', 'Nota Entrada x Físico') DESCRICAO_TIPO_DIVERGENCIA,",
        "       C.DESCRICAO OCORRENCIA_COMPRA, I.JUSTIFICATIVA,",
        "       DECODE(I.SITUACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovada',",
        "              'R', 'Reprovada') DESCRICAO_SITUACAO,",
        "       I.USUARIO_CRIACAO, I.DATA_CRIACAO, I.USUARIO_APROVACAO, I.DATA_APROVACAO",
        "  FROM VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I",
        "  JOIN VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
        "    ON D.ID_NOTA_ENTRADA_DIVERGENCIA = I.ID_NOTA_ENTRADA_DIVERGENCIA",
        "  JOIN VELTA_MAT.NOTA_ENTRADA_OCORRENCIA O",
        "    ON O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA",
        "  LEFT JOIN VELTA_MAT.OCORRENCIAS_COMPRAS C",
        "    ON C.ID_OCORRENCIAS_COMPRAS = I.ID_OCORRENCIAS_COMPRAS",
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND O.SITUACAO = 'R'",
        " ORDER BY I.ID_NOTA_ENTRADA_OCORRENCIA",
    }));
    tbsDivergenciaResolvida.SetPageControl(&pgcConferencia);
    tbsDivergenciaResolvida.SetCaption("Divergências Resolvidas pelo Console");
    tbsDivergenciaCompra.SetCaption("Divergências Ordem Compra x Nota");
    tbsDivergenciaNota.SetCaption("Divergências Nota");
    // The panel takes the bottom strip of the tab and the grid, aligned to the client area, fills
    // what is left above it.
    pnlOcorrenciaCompra.SetParent(&tbsDivergenciaCompra);
    pnlOcorrenciaCompra.SetAlign(Align::alBottom);
    pnlOcorrenciaCompra.SetHeight(26);
    pnlOcorrenciaCompra.SetBevelOuter(BevelCut::bvNone);
    Coloca(lblOcorrencia, pnlOcorrenciaCompra, 8, 6, 80, 13);
    lblOcorrencia.SetCaption("ID Ocorrência:");
    Coloca(txtOcorrencia, pnlOcorrenciaCompra, 92, 6, 80, 13);
    // Bound to the same source as the grid, so the occurrence number and situation follow the
    // selected divergence.
    txtOcorrencia.SetDataSource(&DS_DivergenciaCompra);
    txtOcorrencia.SetDataField("ID_NOTA_ENTRADA_OCORRENCIA");
    Coloca(txtSituacaoOcorrencia, pnlOcorrenciaCompra, 180, 6, 160, 13);
    txtSituacaoOcorrencia.SetDataSource(&DS_DivergenciaCompra);
    txtSituacaoOcorrencia.SetDataField("SITUACAO_OCORRENCIA");
    grdDivergenciaCompra.SetParent(&tbsDivergenciaCompra);
    grdDivergenciaCompra.SetAlign(Align::alClient);
    grdDivergenciaCompra.SetDataSource(&DS_DivergenciaCompra);
    grdDivergenciaCompra.SetReadOnly(true);
    grdDivergenciaCompra.AddColumn("TIPO", "Tipo", 40);
    grdDivergenciaCompra.AddColumn("OCORRENCIA", "Ocorrência", 500);
    grdDivergenciaCompra.AddColumn("VALOR_A", "Valor A", 100);
    grdDivergenciaCompra.AddColumn("VALOR_B", "Valor B", 100);
    grdItensOcorrencias.SetParent(&tbsDivergenciaResolvida);
    grdItensOcorrencias.SetAlign(Align::alClient);
    grdItensOcorrencias.SetDataSource(&DS_ItensOcorencias);
    grdItensOcorrencias.SetReadOnly(true);
    // Local table of field, heading and width; the loop below adds the columns in this order,
    // which is the order seen on screen.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"DIVERGENCIA", "Divergência", 220},
          Coluna{"DESCRICAO_TIPO_DIVERGENCIA", "Tipo", 150},
          Coluna{"OCORRENCIA_COMPRA", "Ocorrência de Resolução", 180},
          Coluna{"DESCRICAO_SITUACAO", "Situação", 120}, Coluna{"USUARIO_CRIACAO", "Criação", 80},
          Coluna{"DATA_CRIACAO", "Data", 80}, Coluna{"USUARIO_APROVACAO", "Aprovação", 80},
          Coluna{"DATA_APROVACAO", "Data", 80}})
        grdItensOcorrencias.AddColumn(c.campo, c.titulo, c.largura);
    // Shows the creation and approval dates without the time.
    Q_ItensOcorencias.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"DATA_CRIACAO", "DATA_APROVACAO"})
            d.FieldByName(c).SetDisplayFormat("dd/mm/yyyy");
    };
    // The handlers are wired here because these controls are assembled in code; the page control's
    // change handler is the one that loads the data.
    TabSheetConferencia.OnShow = [this](Component*) { TabSheetConferenciaShow(); };
    pgcConferencia.OnChange = [this](Component*) { pgcConferenciaChange(); };
    tbsDivergenciaCompra.OnShow = [this](Component*) {
        // Keeps only the pending rows of Q_Compra while this tab is in view. The button is enabled
        // for now; pgcConferenciaChange sets it again according to whether there are divergences.
        Q_Compra.SetFilter("Situacao = 'P' ");
        Q_Compra.SetFiltered(true);
        b_EnviarAnalise.SetEnabled(true);
    };
    tbsDivergenciaNota.OnShow = [this](Component*) {
        // Drops both the filter and its text, so the whole of Q_Compra is listed again on the
        // invoice's own tab.
        Q_Compra.SetFiltered(false);
        Q_Compra.SetFilter("");
    };
    // The caption is more than a label: the click handler compares it to decide between sending
    // and undoing.
    b_EnviarAnalise.SetCaption("Enviar para Análise");
    b_EnviarAnalise.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick);
}

// Both purchasing tabs depend on the console setting, which is checked again each time the
// conference tab is shown.
void TF_Nota_Entrada_Detalhe_Novo::TabSheetConferenciaShow() {
    const bool console = ComConsole();
    tbsDivergenciaCompra.SetTabVisible(console);
    tbsDivergenciaResolvida.SetTabVisible(console);
}

// Loads only the tab being viewed, always with the current invoice's key. The Q_Compra filter is
// removed before the console test, so that happens for companies without the console as well.
void TF_Nota_Entrada_Detalhe_Novo::pgcConferenciaChange() {
    Q_Compra.SetFiltered(false);
    if (!ComConsole())
        return;
    TabSheet* aba = pgcConferencia.ActivePage();
    if (aba == &tbsDivergenciaNota) {
        ReabreComNota(Q_Compra, "SEQUENCIAL_NOTA_ENTRADA");
    } else if (aba == &tbsDivergenciaCompra) {
        ReabreComNota(Q_DivergenciaCompra, "SEQUENCIAL_NOTA_ENTRADA");
        // With no open divergence there is nothing to send, and the button is disabled. The
        // caption follows the recorded situation: O offers the undoing, any other offers the
        // sending, and the next click acts on that text.
        b_EnviarAnalise.SetEnabled(!Q_DivergenciaCompra.IsEmpty());
        b_EnviarAnalise.SetCaption(Nota().FieldByName("SITUACAO_NOTA").AsString() == "O"
                                       ? "Desfazer Envio"
                                       : "Enviar para Análise");
    } else if (aba == &tbsDivergenciaResolvida) {
        ReabreComNota(Q_ItensOcorencias, "SEQUENCIAL_NOTA_ENTRADA");
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick(Component*) {
    // The direction comes from the button's caption, so the two texts must match, letter for
    // letter, those set in ConfiguraAnalise and pgcConferenciaChange. Changing one of them in a
    // single place would leave the click without effect on the situation.
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    if (b_EnviarAnalise.Caption() == "Enviar para Análise") {
        if (MessageBox("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // One UPDATE is enough because SQL takes the right-hand sides from the row as it was: an
        // invoice in D ends with SITUACAO_ANTERIOR = D and SITUACAO = O. Split in two with the
        // situation first, it would keep O as the previous one.
        ExecutaNota(
            "update VELTA_MAT.NOTA_ENTRADA set SITUACAO_ANTERIOR = SITUACAO, SITUACAO = 'O' where "
            "sequencial_nota_entrada = :id_nota_entrada",
            {{"id_nota_entrada", chave}});
        b_EnviarAnalise.SetCaption("Desfazer Envio");
        // The update went straight to the table, so the dataset is reloaded first and the screen
        // locked afterwards, over the fresh row.
        recarregaNotaEntrada();
        habilitaTelaAnalise(false);
        ativaDesativaTela(false);
    } else if (b_EnviarAnalise.Caption() == "Desfazer Envio") {
        if (MessageBox("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada "
                       "para Análise?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Sending can be undone only while all divergences are pending. A null situation counts as
        // P; a single divergence with another value is enough to show the message and stop, and
        // Abort leaves before the update.
        if (NumeroNota("SELECT /*PRG #1754*/ COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D"
                       " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(D.SITUACAO, 'P') <> 'P'",
                       {{"NOTA", chave}}) > 0) {
            MessageBox(
                "É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos "
                "antes de Desfazer o Envio!",
                ".:: Erro ::.", MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
        // The reverse exchange, again in one statement: O with previous D becomes D with no
        // previous, since Oracle stores '' as null.
        ExecutaNota(
            "update VELTA_MAT.NOTA_ENTRADA set SITUACAO = SITUACAO_ANTERIOR, SITUACAO_ANTERIOR = "
            "'' "
            "where sequencial_nota_entrada = :id_nota_entrada",
            {{"id_nota_entrada", chave}});
        b_EnviarAnalise.SetCaption("Enviar para Análise");
        // Reloads and then unlocks, mirroring the sending.
        recarregaNotaEntrada();
        habilitaTelaAnalise(true);
        ativaDesativaTela(true);
    }
    // Reached after a completed sending or undoing; a refused confirmation has already returned.
    // Button and menu item are kept with the same wording.
    b_conferir_nota.SetCaption("&Fechar Nota");
    FecharNota1.SetCaption("Fechar Nota");
}

// Brings into the form what was changed directly in the database, staying on the same invoice.
// Edits not yet saved are discarded, so anything worth keeping has to be posted before the call.
void TF_Nota_Entrada_Detalhe_Novo::recarregaNotaEntrada() {
    db::Dataset& nota = Nota();
    // The key is copied before the close because the reopened dataset does not stay on the same
    // row; Locate uses it to return there.
    const rtl::Variant chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Screen updates are suspended so the controls do not flicker through the closed dataset and
    // the first row. Each DisableControls needs its EnableControls, which is why the catch enables
    // them before passing the error on.
    nota.DisableControls();
    try {
        // A pending edit or insert is cancelled explicitly, so that closing has no unsaved change
        // to deal with.
        if (nota.State() != db::DatasetState::Browse)
            nota.Cancel();
        nota.Close();
        nota.Open();
        nota.Locate("SEQUENCIAL_NOTA_ENTRADA", chave);
    } catch (...) {
        nota.EnableControls();
        throw;
    }
    nota.EnableControls();
}
