// The inbound-invoice header: where the invoice's related documents,
// attachments, returns and link lists are set up, opened and refreshed,
// and which of their groups the entry category shows.

#include "framework/global/DataBaseAccess.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/related/MenuGrade.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::inbound;

// Run once per group before anything is opened. The menus come last because they are attached to
// the grids the earlier steps prepare, such as view_DocRelacionados.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraVinculos() {
    ConfiguraDocumentosRelacionados();
    ConfiguraAnexos();
    ConfiguraDevolucoes();
    ConfiguraListasVinculos();
    ConfiguraMenusVinculos();
}

// Each grid's pop-up menu clicks the grid's buttons; "Modifica" of the
// related documents changes the current row.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraMenusVinculos() {
    using inbound::MontaMenuGrade;
    // The same three shortcuts serve all the grids below: Insert adds, Alt+Enter modifies and
    // Ctrl+Delete removes.
    const ui::ShortCutValue inserir = ui::ShortCut(ui::VK_INSERT, 0);
    const ui::ShortCutValue modificar = ui::ShortCut(ui::VK_RETURN, ui::ssAlt);
    const ui::ShortCutValue excluir = ui::ShortCut(ui::VK_DELETE, ui::ssCtrl);
    // The items call the form's methods directly instead of clicking the buttons, so a disabled
    // button doesn't block them by itself; the three methods used here test the button's state
    // first.
    MontaMenuGrade(view_DocRelacionados, PopupMenu13,
                   {{&B_InsereDocRef, "Adiciona", inserir,
                     [this] { b_addDocumentosRelacionadosClick(&B_InsereDocRef); }},
                    {&B_ModificaDocRef, "Modifica", modificar,
                     [this] { B_modificaRefClick(&B_ModificaDocRef); }},
                    {&B_ExcluiDocRef, "Exclui", excluir,
                     [this] { b_delDocumentosRelacionadosClick(&B_ExcluiDocRef); }}});
    MontaMenuGrade(
        view_Anexos, PopupMenu14,
        {{&AdicionaAnexo1, "Adiciona", inserir, [this] { B_AdicionaAnexosClick(&AdicionaAnexo1); }},
         {&ModificaAnexo1, "Modifica", modificar,
          [this] { B_ModificaAnexosClick(&ModificaAnexo1); }},
         {&ExcluiAnexo1, "Exclui", excluir, [this] { B_ExcluiAnexosClick(&ExcluiAnexo1); }}});
    // This menu and the three after it offer no "Modifica": their links are only added or removed.
    MontaMenuGrade(view_BoletimOcorrencia, PopupMenuBO,
                   {{&MenuItem9, "Adiciona", inserir, [this] { SpeedButton8Click(&MenuItem9); }},
                    {&MenuItem11, "Exclui", excluir, [this] { SpeedButton9Click(&MenuItem11); }}});
    MontaMenuGrade(view_NotaEntradaInvoice, PopupMenuInvoice,
                   {{&MenuItem12, "Adiciona", inserir, [this] { SpeedButton4Click(&MenuItem12); }},
                    {&MenuItem14, "Exclui", excluir, [this] { SpeedButton6Click(&MenuItem14); }}});
    MontaMenuGrade(view_OrdCompAnimais, PopupMenuOrdCompAnimais,
                   {{&MenuItem21, "Adiciona", inserir, [this] { btnAdicionaOcClick(&MenuItem21); }},
                    {&MenuItem23, "Exclui", excluir, [this] { btnExcluiOcClick(&MenuItem23); }}});
    MontaMenuGrade(view_OrdemAbastecimento, PopupMenuOrdemAbastecimento,
                   {{&MenuItem13, "Adiciona", inserir,
                     [this] { btnAdicionaOrdemAbastecimentoClick(&MenuItem13); }},
                    {&MenuItem15, "Exclui", excluir, [this] { MenuItem15Click(&MenuItem15); }}});
}

// Passes the button as the sender, so the removal sees the same origin as a click on the button
// itself.
void TF_Nota_Entrada_Detalhe_Novo::MenuItem15Click(ui::Component*) {
    btnExcluiOrdemAbastecimentoClick(&btnExcluiOrdemAbastecimento);
}

// Opens the lists first and applies the category last, when the groups it shows or hides already
// have their data.
void TF_Nota_Entrada_Detalhe_Novo::AbreVinculos() {
    AbreDocumentosRelacionados();
    AbreAnexos();
    AbreBoletins();
    AbreListasVinculos();
    aplicaCategoriaVinculos();
}

// Refreshes only the tab being entered. For the attachments the scroll handler is called by hand,
// as changing tabs doesn't move the dataset's cursor and wouldn't fire it.
void TF_Nota_Entrada_Detalhe_Novo::EntraAbaVinculos() {
    if (PageControl1.ActivePage() == &tsDocumentosRelacionados)
        EntraAbaDocumentosRelacionados();
    if (PageControl1.ActivePage() == &tabAnexos)
        Q_NotaEntradaAnexosAfterScroll(Q_NotaEntradaAnexos);
}

// Shows the groups that the invoice's entry category asks for. Without a category row all flags
// are false, which leaves only GroupBox1 visible among the groups decided by flags.
void TF_Nota_Entrada_Detalhe_Novo::aplicaCategoriaVinculos() {
    const auto c = LinhaNota(
        "SELECT /*PRG #1754*/ NVL(C.SOLICITAR_BOLETIM_OCORRENCIA, 0) BOLETIM,"
        " NVL(C.EXIGE_ORDEM_ABASTECIMENTO, 0) ABASTECIMENTO, NVL(C.CONTRATO_DESPESA, 0) CONTRATO,"
        " NVL(C.EXIGE_ORDEM_COMPRA_ANIMAIS, 0) ANIMAIS, NVL(C.UTILIZA_INVOICE, 0) INVOICE,"
        " NVL(C.IMPRIME_NOTA_DEVOLUCAO, 0) IMPRIME_DEVOLUCAO"
        " FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C",
        {{"C", Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    // A flag is on only when the row exists and the column holds exactly 1, so the lines below
    // needn't test for a missing category.
    const auto flag = [&c](const char* coluna) { return c && Numero(c->Field(coluna)) == 1; };
    // The flags have a precedence. BOLETIM with ANIMAIS shows only the animal orders; BOLETIM with
    // ABASTECIMENTO shows only the bulletin. ABASTECIMENTO doesn't look at ANIMAIS, so those two
    // can appear together.
    const bool animais = flag("ANIMAIS");
    const bool boletim = flag("BOLETIM") && !animais;
    const bool abastecimento = !flag("BOLETIM") && flag("ABASTECIMENTO");
    // An expense contract takes the place of the orders and the freight
    // letter; the purchase orders show for the other categories.
    const bool contrato = !flag("BOLETIM") && !flag("ABASTECIMENTO") && flag("CONTRATO");
    // Without a category the previous value is kept instead of being turned on by a false flag.
    if (c)
        v_atualiza_boletim = !flag("IMPRIME_DEVOLUCAO");
    grbBoletimOcorrencia.SetVisible(boletim);
    // The rule is consulted only when the bulletin group is visible, as the first condition cuts
    // the second short.
    GRB_RegraFinanceira.SetVisible(boletim && regraFinanceiraVigente());
    grbOrdemAbastecimento.SetVisible(abastecimento);
    grbOrdCompAnimais.SetVisible(animais);
    GroupBox1.SetVisible(!flag("BOLETIM") && !flag("ABASTECIMENTO") && !contrato && !animais);
    // Only hides the freight letter; for other categories its visibility is left as it was found.
    if (contrato)
        gbCartaFrete.SetVisible(false);
    TabInvoice.SetTabVisible(flag("INVOICE"));
    b_NF_Origem.SetVisible(dbNFOrigem.Visible());
    aplicaRegraFinanceira();
}
