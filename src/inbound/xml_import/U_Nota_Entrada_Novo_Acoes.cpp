// The list's actions on its current row: "e&Doc" hands the invoice's own
// NF-e to the electronic-document console the company uses; the received-
// document tab's export opens the XML export dialog; the "MDe" buttons open
// a key's manifest history; a MultiCTe row jumps to its inbound invoice (or,
// without one, to its received document) with the search criteria put back
// afterwards.

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_Filter.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_ExportarXml.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The dialog's global cleared however its run ends.
struct GlobalExportacao {
    ~GlobalExportacao() { F_Nota_Entrada_ExportarXml = nullptr; }
};

int IndiceItem(const ComboBox& combo, const std::string& texto) {
    const auto& itens = combo.Items();
    for (int i = 0; i < itens.Count(); ++i)
        if (itens[i] == texto)
            return i;
    return -1;
}

}  // namespace

void TF_Nota_Entrada_Novo::ConfiguraAcoes() {
    MontaBotaoBarra(ToolBar1, BtneDoc, "e&Doc", "Documento eletrônico da nota");
    BtneDoc.OnClick = [this](Component* s) { BtneDocClick(s); };
    btnExportarXML.SetEnabled(true);
    btnExportarXML.OnClick = [this](Component* s) { btnExportarXMLClick(s); };
    // The handler is attached only if the column exists. It passes the grid as sender, but the
    // target method ignores its sender and goes by the active page.
    if (GridColumn* mde = ColunaImportacaoXml("MdeDescricao"))
        mde->OnButtonClick = [this](GridColumn&, int) {
            cxEditRepository1ButtonItem1PropertiesButtonClick(&grd_ImportacaoXml);
        };
}

void TF_Nota_Entrada_Novo::BtneDocClick(Component*) {
    // The dataset must be open and hold a row before its fields are read, so the order of these
    // tests matters. A null ID and one made of blanks both count as no NF-e.
    const bool semNFe = !Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty() ||
                        Q_Nota_Entrada.FieldByName("ID_NOTA_FISCAL").IsNull() ||
                        rtl::Trim(Q_Nota_Entrada.FieldByName("ID_NOTA_FISCAL").AsString()).empty();
    if (semNFe) {
        MessageBox("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!",
                   "Informação", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The console frees itself when its work on the document ends.
    IImplementsEdoc* gerenciador =
        criarGerenciadorEdoc(0, Q_Nota_Entrada.FieldByName("CODIGO_EMPRESA").AsFloat());
    gerenciador->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    gerenciador->gerenciarNFe(Q_Nota_Entrada.FieldByName("ID_NOTA_FISCAL").AsInteger());
    // The ID has been handed over by now, so the dataset may be closed. Reopening runs the query
    // again, and the list shows what is then in the database.
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.Open();
}

void TF_Nota_Entrada_Novo::btnExportarXMLClick(Component*) {
    // Declared before the dialog, so it is destroyed after it: the global is reset only once the
    // dialog is gone, also when an exception ends the run.
    GlobalExportacao limpa;
    Owned<TF_Nota_Entrada_ExportarXml> dialogo(Create<TF_Nota_Entrada_ExportarXml>(this));
    F_Nota_Entrada_ExportarXml = dialogo.get();
    TF_Nota_Entrada_ExportarXml& d = *dialogo;
    // Int drops the time of day, so 45000.75 becomes 45000. Both dates start on the server's
    // current day, and they must be set before AtualizaDados, which loads the invoices between
    // them.
    const rtl::TDateTime hoje = rtl::Int(DataHoraServidor());
    d.DataInicialEd.SetDate(hoje);
    d.DataFinalEd.SetDate(hoje);
    d.AtualizaDados();
    // Each legend label takes the font colour of the matching filter check box, so the dialog and
    // the list use one colour code.
    for (const auto& [legenda, caixa] : {std::pair{&d.lbLegendaAbertas, &CkbAbertas},
                                         std::pair{&d.lbLegendaAdvertencias, &CkbAdvertencia},
                                         std::pair{&d.lbLegendaDivergentes, &CkbDivergentes},
                                         std::pair{&d.lbLegendaCanceladas, &CkbCanceladas},
                                         std::pair{&d.lbLegendaDenegadas, &CkbDenegadas},
                                         std::pair{&d.lbLegendaFechadas, &CkbFechadas}})
        legenda->Font().FontColor = caixa->Font().FontColor;
    d.ShowModal();
}

// Serves both grids. The active page picks the dataset: on tsNotasEntrada the invoice's key and
// species are passed, on any other page the received document's key alone.
void TF_Nota_Entrada_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick(Component*) {
    if (pgPrincipal.ActivePage() == &tsNotasEntrada) {
        if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
            return;
        AbreHistoricoManifesto(Q_Nota_Entrada.FieldByName("CHAVE_ACESSO_NFE").AsString(), true,
                               Q_Nota_Entrada.FieldByName("ESPECIE").AsString());
        return;
    }
    if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty())
        return;
    AbreHistoricoManifesto(Q_ImportaXML.FieldByName("chave").AsString(), false);
}

void TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick(Component* Sender) {
    if (!Q_MultiCTE.Active() || Q_MultiCTE.IsEmpty())
        return;
    // The user's criteria are copied before the search overwrites them. The destructor of devolve
    // puts them back on each way out, including the early return and an exception.
    const int campo = ComboCampo.ItemIndex();
    const int operador = ComboOperador.ItemIndex();
    const std::string conteudo = Word_Search.Text();
    struct Devolve {
        TF_Nota_Entrada_Novo& f;
        int campo, operador;
        std::string conteudo;
        ~Devolve() {
            f.ComboCampo.SetItemIndex(campo);
            f.ComboOperador.SetItemIndex(operador);
            f.Word_Search.SetText(conteudo);
        }
    } devolve{*this, campo, operador, conteudo};
    // Key, link and situation are read before the page changes and the searches run, so the
    // decisions below do not depend on Q_MultiCTE still standing on this row.
    const std::string chave = Q_MultiCTE.FieldByName("CTE_CHAVE_ACESSO").AsString();
    const bool semNota = Q_MultiCTE.FieldByName("sequencial_nota_entrada").IsNull();
    const std::string situacao = Q_MultiCTE.FieldByName("situacao_nota_entrada").AsString();
    // IndiceItem compares the whole text exactly, so these literals must stay equal to the combo
    // items. A text that is not found gives -1, which is passed on as the index.
    ComboCampo.SetItemIndex(IndiceItem(ComboCampo, "Chave de Acesso"));
    ComboOperador.SetItemIndex(IndiceItem(ComboOperador, "="));
    Word_Search.SetText(chave);
    if (semNota) {
        pgPrincipal.SetActivePage(&tsImportacaoXML);
        LocalizaImportacaoXml(nullptr);
        return;
    }
    pgPrincipal.SetActivePage(&tsNotasEntrada);
    for (Control* c : std::initializer_list<Control*>{&B_Novo, &B_Altera, &B_Exclui, &BtneDoc})
        c->SetEnabled(true);
    btnLocalizaClick(Sender);
    // The situation comes from the MultiCTe row, not from the invoice found. Only "A" or "D" opens
    // the invoice for editing, and only if the search returned a row; otherwise the invoice is
    // just located.
    if ((situacao == "A" || situacao == "D") && Q_Nota_Entrada.Active() &&
        !Q_Nota_Entrada.IsEmpty())
        B_AlteraClick(Sender);
}
