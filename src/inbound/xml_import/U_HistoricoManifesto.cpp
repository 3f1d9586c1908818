/*
 * Shows the stored manifest events of a single access key in a read-only grid, with a memo below
 * for the web service answer. The constructor only sets the SQL text, the layout and the bindings;
 * no data is read until FormShow binds the key and opens Q_Historico. The opener must therefore
 * fill chave after construction and before the first show. Grid and memo share DS_Historico, so
 * the memo follows the row selected in the grid.
 */
#include "inbound/xml_import/U_HistoricoManifesto.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_HistoricoManifesto* F_HistoricoManifesto = nullptr;

TF_HistoricoManifesto::TF_HistoricoManifesto(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_HistoricoManifesto") {
    SetCaption("Histórico de Manifestação do Destinatário");
    SetBounds(0, 0, 760, 460);
    SetPosition(Position::poScreenCenter);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption("&Sincronizar");
    B_Grava.SetHint("Envia Ciencia da Operação para verificar situação da nota");
    B_Grava.SetVisible(false);
    // Each of the first four events is stored under a number or a two-letter code, and both give
    // one text: '2' and 'CC' read "Ciência da Operação". A code outside the list, or a null one,
    // leaves DESCR_EVENTO null because DECODE has no default here. The id in the ORDER BY settles
    // the order of events with an equal date.
    Q_Historico.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG# 1753*/ H.*,",
        "       DECODE(H.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
        "              '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
        "              '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
        "              '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
        "              'X', 'Desacordo') DESCR_EVENTO",
        "  FROM VELTA_NFE.HISTORICO_MANIFESTO H",
        " WHERE H.CHAVE_ACESSO = :chave",
        " ORDER BY H.DATA_EVENTO DESC, H.ID_HISTORICO_MANIFESTO DESC",
    }));
    pnlRetorno.SetParent(this);
    pnlRetorno.SetAlign(Align::alBottom);
    pnlRetorno.SetHeight(140);
    pnlRetorno.SetCaption("   Retorno Web Service");
    pnlRetorno.SetAlignment(Alignment::taLeftJustify);
    DBMemo1.SetParent(&pnlRetorno);
    DBMemo1.SetBounds(8, 20, 736, 112);
    DBMemo1.SetDataSource(&DS_Historico);
    DBMemo1.SetDataField("WEBSERVICE_RETORNO");
    DBMemo1.SetReadOnly(true);
    DBMemo1.SetMaxLength(512);
    cxGrid1.SetParent(this);
    cxGrid1.SetAlign(Align::alClient);
    cxGrid1.CreateLevel(&view_Historico, "cxGrid1Level1");
    view_Historico.SetDataSource(&DS_Historico);
    view_Historico.SetEditing(false);
    // The last value of each tuple is the visibility: the id and the raw event code get columns
    // that stay hidden.
    for (const auto& [titulo, campo, visivel] :
         {std::tuple{"Chave", "CHAVE_ACESSO", true}, std::tuple{"Evento", "DESCR_EVENTO", true},
          std::tuple{"Data Evento", "DATA_EVENTO", true}, std::tuple{"Usuário", "USUARIO", true},
          std::tuple{"Justificativa", "JUSTIFICATIVA", true},
          std::tuple{"ID_HISTORICO_MANIFESTO", "ID_HISTORICO_MANIFESTO", false},
          std::tuple{"EVENTO", "EVENTO", false}}) {
        GridColumn& c = view_Historico.CreateColumn(std::string("col") + campo);
        c.SetCaption(titulo);
        c.SetFieldName(campo);
        c.SetVisible(visivel);
    }
    // The lookup result is used without a check, so both names must stay in the list above.
    view_Historico.ColumnByFieldName("JUSTIFICATIVA")->SetEditor(ColumnEditor::Memo);
    view_Historico.ColumnByFieldName("CHAVE_ACESSO")->SetWidth(300);
}

TF_HistoricoManifesto::~TF_HistoricoManifesto() {
    // Destroying another instance must not clear a pointer that refers to this one's sibling.
    if (F_HistoricoManifesto == this)
        F_HistoricoManifesto = nullptr;
}

void TF_HistoricoManifesto::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // A query that is already open keeps its rows on a second show, even if chave has changed
    // meanwhile.
    if (!Q_Historico.Active()) {
        Q_Historico.ParamByName("chave").SetAsString(chave);
        Q_Historico.Open();
    }
}

void TF_HistoricoManifesto::B_GravaClick(Component*) {
    // The key comes from the bound parameter, so the rows reloaded belong to the history on screen
    // even if chave was set to something else; chave is brought back in line with it.
    chave = Q_Historico.ParamByName("chave").AsString();
    Q_Historico.Close();
    Q_Historico.ParamByName("chave").SetAsString(chave);
    Q_Historico.Open();
}

VELTA_REGISTER_FORM(TF_HistoricoManifesto)
