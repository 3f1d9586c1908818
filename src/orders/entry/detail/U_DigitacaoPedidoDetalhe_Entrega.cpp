// The delivery tab of the order detail ("&Entrega"): the client's address,
// the choice between it and another delivery place of the client, the
// redelivery history of the order, and the port of origin of an export.

#include <string>

#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Saida.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;
namespace oi = velta::orders::item;

// Sets up the delivery tab and runs its three separate parts: delivery place, redelivery history
// and port of origin. For the place, two check boxes exclude each other and decide, through
// EscolheEnderecoPrincipal, whether the order keeps a place number. AbreLocalEntrega then rereads
// the client's address and places, and MostraLocalEntrega copies the texts of the combo's place
// into the labels. Reopening has to come before showing, since the labels are read from the open
// query. Controls bound to the order get a null data source when the main order form does not
// exist.
void TF_DigitacaoPedidoDetalhe::MontaAbaEntrega() {
    Q_LocalEntrega.SQL().Clear();
    // The client's address comes in every row, one row per place; the left join keeps one row for
    // a client without places. Two parameters steer it: LOCAL_ENTREGA = 0 blanks the texts of the
    // places but keeps the rows, and SEQUENCIAL_LOCAL_ENTREGA = 0 lifts the filter. A client with
    // three places gives three rows with 0 and one row with the number of a place.
    Q_LocalEntrega.SQL().Add(
        "SELECT /*PRG#270*/"
        "       CASE WHEN C.ENDERECO IS NULL THEN '' ELSE 'Endereço: ' || C.ENDERECO || ' ' ||"
        "            C.NUMERO END ENDERECO_CLIENTE,"
        "       CASE WHEN C.BAIRRO IS NULL THEN '' ELSE 'Bairro: ' || C.BAIRRO END BAIRRO_CLIENTE,"
        "       CASE WHEN C.CIDADE IS NULL THEN '' ELSE 'Cidade: ' || C.CIDADE END CIDADE_CLIENTE,"
        "       CASE WHEN C.CEP IS NULL THEN '' ELSE 'Cep: ' || C.CEP END CEP_CLIENTE,"
        "       CASE WHEN C.UF IS NULL THEN '' ELSE 'UF: ' || C.UF END UF_CLIENTE,"
        "       L.SEQUENCIAL_LOCAL_ENTREGA,"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL WHEN L.ENDERECO IS NULL THEN ''"
        "            ELSE 'Endereço: ' || L.ENDERECO || ' ' || L.NUMERO END ENDERECO_LOCAL_ENTREGA,"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL WHEN L.BAIRRO IS NULL THEN ''"
        "            ELSE 'Bairro: ' || L.BAIRRO END BAIRRO_LOCAL_ENTREGA,"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL WHEN L.CIDADE IS NULL THEN ''"
        "            ELSE 'Cidade: ' || L.CIDADE END CIDADE_LOCAL_ENTREGA,"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL WHEN L.CEP IS NULL THEN ''"
        "            ELSE 'Cep: ' || L.CEP END CEP_LOCAL_ENTREGA,"
        "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL WHEN L.UF IS NULL THEN ''"
        "            ELSE 'UF: ' || L.UF END UF_LOCAL_ENTREGA,"
        "       VELTA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(C.CODIGO_CLIENTE,"
        "           L.SEQUENCIAL_LOCAL_ENTREGA) DESCRICAO_LOCAL_ENTREGA"
        "  FROM VELTA_FIN.CLIENTE C"
        "  LEFT JOIN VELTA_VEN.LOCAL_ENTREGA L ON L.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
        "   AND (:SEQUENCIAL_LOCAL_ENTREGA = 0"
        "        OR L.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"
        " ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA");
    // Lists only occurrences of operation R that also have a delivery control record, newest
    // first; the reason is left joined, so an occurrence without one still shows.
    Q_HistoricoReentrega.SQL().Add(
        "SELECT /*PRG#270*/ CPE.SEQUENCIAL_ROMANEIO_REENTREGA, B.ID_BOLETIM_OCORRENCIA_DEV,"
        "       M.CODIGO_MOTIVO_DEVOLUCAO_VENDA || ' - ' || M.DESCRICAO MOTIVO, B.OBSERVACAO,"
        "       B.USUARIO,"
        "       B.DATA_OCORRENCIA"
        "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  JOIN VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE"
        "    ON CPE.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
        "   AND CPE.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        "  LEFT JOIN VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M"
        "    ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA"
        " WHERE B.SEQUENCIAL_PEDIDO = :sequencial_pedido AND B.OPERACAO = 'R'"
        " ORDER BY B.DATA_OCORRENCIA DESC, B.ID_BOLETIM_OCORRENCIA_DEV");
    // Binding the order's number in BeforeOpen means whoever opens the history gets the current
    // order without setting the parameter.
    Q_HistoricoReentrega.BeforeOpen = [this](db::Dataset& d) { Q_HistoricoReentregaBeforeOpen(d); };

    // The client's own address, then the places.
    int topo = 8;
    // topo is raised before it is used, so the five lines sit at 24, 40, 56, 72 and 88.
    for (DBText* t :
         {&txtEnderecoCliente, &txtBairroCliente, &txtCidadeCliente, &txtCepCliente, &txtUfCliente})
        Coloca(*t, TbS_Local, 420, (topo += 16), 400, 16);
    txtEnderecoCliente.SetDataField("ENDERECO_CLIENTE");
    txtBairroCliente.SetDataField("BAIRRO_CLIENTE");
    txtCidadeCliente.SetDataField("CIDADE_CLIENTE");
    txtCepCliente.SetDataField("CEP_CLIENTE");
    txtUfCliente.SetDataField("UF_CLIENTE");
    for (DBText* t :
         {&txtEnderecoCliente, &txtBairroCliente, &txtCidadeCliente, &txtCepCliente, &txtUfCliente})
        t->SetDataSource(&DS_LocalEntrega);
    Coloca(DBLookupComboBox2, TbS_Local, 8, 128, 330, 21);
    // The combo works with two sources: the chosen number is stored in the order's record, while
    // the list comes from the places query.
    DBLookupComboBox2.SetDataSource(F_DigitacaoPedido != nullptr ? &F_DigitacaoPedido->DS_MainTable
                                                                 : nullptr);
    DBLookupComboBox2.SetDataField("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2.SetListSource(&DS_LocalEntrega);
    DBLookupComboBox2.SetKeyField("SEQUENCIAL_LOCAL_ENTREGA");
    // The list shows the address text, which the query blanks when it is opened for the main
    // address.
    DBLookupComboBox2.SetListField("ENDERECO_LOCAL_ENTREGA");
    // Combo and search button stay locked until the user asks for another place through the check
    // boxes.
    DBLookupComboBox2.SetEnabled(false);
    Pesquisa(B_Local_Entrega, TbS_Local, 342, 127, "Pesquisa Local de Entrega");
    B_Local_Entrega.SetEnabled(false);
    check_enderecoprincipal.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick);
    check_outro.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::check_outroClick);
    B_Local_Entrega.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick);
    DBLookupComboBox2.OnCloseUp = Bind(this, &TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp);
    DBLookupComboBox2.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit);

    Coloca(cxGridHistoricoReentrega, TbS_HistoricoReentrega, 0, 0, 1160, 330);
    cxGridHistoricoReentrega.SetAlign(Align::alClient);
    cxGridHistoricoReentregaDBTV.SetDataSource(&DS_HistoricoReentrega);
    cxGridHistoricoReentregaDBTV.SetEditing(false);
    for (const auto& [campo, legenda] :
         {std::pair{"SEQUENCIAL_ROMANEIO_REENTREGA", "Romaneio"},
          std::pair{"ID_BOLETIM_OCORRENCIA_DEV", "Boletim Ocorrência"},
          std::pair{"MOTIVO", "Motivo"}, std::pair{"OBSERVACAO", "Observação"},
          std::pair{"USUARIO", "Usuário"}, std::pair{"DATA_OCORRENCIA", "Data"}}) {
        GridColumn& coluna = cxGridHistoricoReentregaDBTV.CreateColumn(
            std::string("cxGridHistoricoReentrega") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
    }
    cxGridHistoricoReentrega.CreateLevel(&cxGridHistoricoReentregaDBTV,
                                         "cxGridHistoricoReentregaLevel1");

    // The same guard as for the combo: without the main form the port edit is left unbound.
    db::DataSource* pedido =
        F_DigitacaoPedido != nullptr ? &F_DigitacaoPedido->DS_MainTable : nullptr;
    Legenda(lblPorto, Tab_Exp, "Porto de Origem", 8, 32);
    Campo(DBEdit14, Tab_Exp, pedido, "SEQUENCIAL_PORTO", 8, 48);
    Pesquisa(b_porto, Tab_Exp, 92, 47, "Pesquisa Porto");
    Coloca(lblDescricaoPorto, Tab_Exp, 120, 52, 300, 13);
    b_porto.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::b_portoClick);
    DBEdit14.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit14Exit);
    // F3 does the same as the search button, and only while that button is enabled, so the key
    // cannot get round a locked tab.
    DBEdit14.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3 && b_porto.Enabled())
            b_portoClick(&b_porto);
    };
}

// ---- delivery place ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega(int localEntrega, const rtl::Variant& local) {
    // The query is closed first so that the new parameters take effect on the opening below.
    Q_LocalEntrega.Close();
    Q_LocalEntrega.ParamByName("CODIGO_CLIENTE")
        .SetValue(Pedido().FieldByName("CODIGO_CLIENTE").Value());
    // 0 asks for the client's address alone, 1 also for the texts of the places.
    Q_LocalEntrega.ParamByName("LOCAL_ENTREGA").SetAsFloat(localEntrega);
    // 0 lists every place of the client; another number narrows the result to that place.
    Q_LocalEntrega.ParamByName("SEQUENCIAL_LOCAL_ENTREGA").SetAsFloat(oi::Numero(local));
    Q_LocalEntrega.Open();
}

// Fills the four place labels from the query row whose number equals the combo's value. It moves
// the query's cursor while searching, so the current row may differ after the call.
void TF_DigitacaoPedidoDetalhe::MostraLocalEntrega() {
    const bool mostra = Q_LocalEntrega.Active() && !Q_LocalEntrega.IsEmpty() &&
                        !DBLookupComboBox2.KeyValue().IsNullOrEmpty();
    if (mostra) {
        // The combo's place is the query's current row.
        for (Q_LocalEntrega.First(); !Q_LocalEntrega.Eof(); Q_LocalEntrega.Next())
            if (oi::Numero(Q_LocalEntrega.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value()) ==
                oi::Numero(DBLookupComboBox2.KeyValue()))
                break;
        if (Q_LocalEntrega.Eof())
            Q_LocalEntrega.First();
    }
    // With no place chosen the text is empty, which wipes what an earlier choice left in the
    // labels.
    const auto texto = [&](const char* coluna) {
        return mostra ? Q_LocalEntrega.FieldByName(coluna).AsString() : std::string();
    };
    lb_bairro_local_entrega.SetCaption(texto("BAIRRO_LOCAL_ENTREGA"));
    lb_cidade_local_entrega.SetCaption(texto("CIDADE_LOCAL_ENTREGA"));
    lb_cep_local_entrega.SetCaption(texto("CEP_LOCAL_ENTREGA"));
    lb_uf_local_entrega.SetCaption(texto("UF_LOCAL_ENTREGA"));
}

// The main address drops the chosen place; either way the client's places
// are read again with or without their texts.
void TF_DigitacaoPedidoDetalhe::EscolheEnderecoPrincipal(bool principal) {
    if (principal) {
        DBLookupComboBox2.SetKeyValue(rtl::Variant::Null());
        // The field is cleared only during editing and only if it holds something, so choosing the
        // main address again does not touch the record.
        if (PedidoEmEdicao() && !Pedido().FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull())
            Pedido().FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Clear();
    }
    // The place number passed is 0, so the combo offers the client's full list again, even after a
    // search had narrowed it to one place.
    AbreLocalEntrega(principal ? 0 : 1, 0);
    MostraLocalEntrega();
}

// Keeps the two boxes opposite: ticking this one unticks and locks the other along with the search
// button, and unticking it does the reverse. Should SetChecked fire the other box's click, that
// handler arrives at the same choice, so the two settle instead of undoing each other.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(Component* Sender) {
    (void)Sender;
    const bool principal = check_enderecoprincipal.Checked();
    check_outro.SetChecked(!principal);
    check_outro.SetEnabled(!principal);
    B_Local_Entrega.SetEnabled(!principal);
    EscolheEnderecoPrincipal(principal);
}

// The mirror of the handler above, and the one that locks or unlocks the combo, which the other
// handler does not do itself.
void TF_DigitacaoPedidoDetalhe::check_outroClick(Component* Sender) {
    (void)Sender;
    const bool outro = check_outro.Checked();
    DBLookupComboBox2.SetEnabled(outro);
    check_enderecoprincipal.SetChecked(!outro);
    check_enderecoprincipal.SetEnabled(!outro);
    EscolheEnderecoPrincipal(!outro);
}

// Shows the place as soon as the list closes, without waiting for focus to leave the combo.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(Component* Sender) {
    (void)Sender;
    MostraLocalEntrega();
}

// Covers a value changed from the keyboard with the list closed; the place search also calls it
// directly to refresh the labels.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(Component* Sender) {
    (void)Sender;
    MostraLocalEntrega();
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    // Places belong to a client, so without one there is nothing to search in.
    if (rtl::Trim(p.FieldByName("CODIGO_CLIENTE").AsString()).empty()) {
        RecusaCampo("É necessário informar o Cliente!", DBEdit4);
    }
    const std::string sql =
        "SELECT /*PRG#270*/ L.SEQUENCIAL_LOCAL_ENTREGA \"Local\", L.ENDERECO \"Endereço\","
        "       L.NUMERO \"Número\", L.BAIRRO \"Bairro\", L.CIDADE \"Cidade\""
        "  FROM VELTA_VEN.LOCAL_ENTREGA L WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE";
    db::Params cliente;
    // The search statement carries the client as a parameter, which limits the choice to that
    // client's places.
    cliente.CreateParam("CODIGO_CLIENTE")
        .SetAsFloat(oi::Numero(p.FieldByName("CODIGO_CLIENTE").Value()));
    // A search that returns no choice leaves the order, the combo and the labels as they were.
    if (!EscolheNaPesquisa(DBLookupComboBox2, sql, 1, 1, 3, "SEQUENCIAL_LOCAL_ENTREGA", cliente))
        return;
    // The number is read back from the order's field. The order of the next steps matters: reopen
    // the list for that place, point the combo at it, then fill the labels. With place 7 the query
    // holds only row 7, and the label search finds it at once.
    const rtl::Variant local = p.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value();
    AbreLocalEntrega(1, local);
    DBLookupComboBox2.SetKeyValue(local);
    DBLookupComboBox2Exit(&DBLookupComboBox2);
}

// ---- redelivery history -----------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_HistoricoReentregaBeforeOpen(db::Dataset& DataSet) {
    (void)DataSet;
    // Taken from the order's record at each opening, so after moving to another order the history
    // has to be closed and opened again to follow.
    Q_HistoricoReentrega.ParamByName("sequencial_pedido")
        .SetValue(Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
}

// ---- port of origin ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_portoClick(Component* Sender) {
    (void)Sender;
    // Focus does not have to leave the edit after a search, so the exit handler is called by hand
    // to bring the description up to date.
    if (EscolheNaPesquisa(DBEdit14,
                          "SELECT /*PRG#270*/ SEQUENCIAL_PORTO \"Código\", DESCRICAO \"Descrição\","
                          " UF \"UF\" FROM VELTA_VEN.PORTO ORDER BY DESCRICAO",
                          1, 2, 1, "SEQUENCIAL_PORTO"))
        DBEdit14Exit(&DBEdit14);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(Component* Sender) {
    (void)Sender;
    if (rtl::Trim(DBEdit14.Text()).empty())
        return;
    // Looks up by the order's field rather than by the text in the edit, so the description
    // matches the port number held in the record.
    const std::string descricao = rtl::VarToStr(
        oi::Valor("SELECT DESCRICAO FROM VELTA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :PORTO",
                  {{"PORTO", Pedido().FieldByName("SEQUENCIAL_PORTO").Value()}}));
    // The label is set whether or not the order is being edited; the copy in the record below is
    // written only during editing and only when it differs.
    lblDescricaoPorto.SetCaption(descricao);
    // The list's record carries the description when its query reads it.
    if (db::Field* f = Pedido().FindField("DESCRICAO_PORTO"))
        if (PedidoEmEdicao() && f->AsString() != descricao)
            f->SetAsString(descricao);
}
