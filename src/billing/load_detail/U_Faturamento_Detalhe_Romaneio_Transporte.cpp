// The load detail's transport fields: the carrier's exit with its CT-e
// order controls and "Transporte" page, the truck weighing and the net
// weight taken from it, the CT-e order, the plate mask, the second
// deliverer, the predominant product and the trip's postal codes.

#include <cstdint>
#include <string>

#include "billing/load_detail/EquipeRomaneio.h"
#include "billing/load_detail/PedidoCTe.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Works on the current row of Romaneio(): the exit handlers read the code held in a field, look it
// up and write what belongs to it through Atribui, which puts the row into edit only for a real
// change. The search buttons focus the field, store what the user picks and, except for the CT-e
// order, call the field's exit handler so that a picked code gets the same checks as a typed one.
// The carrier's exit reaches furthest: it shows or hides tbsTransporte and has
// PreencheDadosTransporte fill its blanks, which may run the product's exit. No handler here calls
// Post on the load's row.
void Foca(WinControl& controle) {
    if (controle.Enabled() && controle.CanFocus())
        controle.SetFocus();
}

}  // namespace

// ---- carrier

void TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit(Component* Sender) {
    // Runs in a fixed order: carrier name and activity first, then the CT-e controls, then the
    // transport page. An inactive carrier ends it before the page is touched.
    db::Query& r = Romaneio();
    const rtl::Variant transportadora = r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value();
    // Shared by an empty code and a code without a carrier row. The CT-e order is cleared along
    // with the name because it belongs to a carrier; the carrier code itself is left as typed.
    auto semTransportadora = [&] {
        Atribui(r, "RAZAO_SOCIAL", rtl::Variant::Null());
        Atribui(r, "ID_CTE_PEDIDO", rtl::Variant::Null());
        ExibePedidoCTe(false);
    };
    if (Vazio(transportadora)) {
        semTransportadora();
    } else {
        auto t =
            Abre({"SELECT /*PRG#4407*/ T.RAZAO_SOCIAL,",
                  "       NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) GERAR_CONHECIMENTO_TRANSPORTE,",
                  "       T.ID_ENTIDADE", "  FROM VELTA_VEN.TRANSPORTADORA T",
                  " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"},
                 {{"SEQUENCIAL_TRANSPORTADORA", transportadora}});
        if (t->IsEmpty()) {
            semTransportadora();
        } else {
            // The name is stored before the activity check, so it is visible next to the field
            // while the user reads the error.
            Atribui(r, "RAZAO_SOCIAL", t->FieldByName("RAZAO_SOCIAL").Value());
            if (EntidadeAtiva(Numero(t->FieldByName("ID_ENTIDADE").Value())) == 0) {
                Erro(
                    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                    "Cadastro de Entidades! ");
                // When the field's own exit called, this aborts and the user stays in the field.
                // For another Sender it only gives the focus back, so the return is needed to skip
                // the rest.
                FicaNoCampo(Sender, DBEdit2);
                return;
            }
            ExibePedidoCTe(Numero(t->FieldByName("GERAR_CONHECIMENTO_TRANSPORTE").Value()) == 1);
        }
    }
    // The MDF-e data of the trip: only for carriers that issue it.
    const bool transporte =
        !Vazio(r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value()) &&
        TransportadoraGeraMDFe(r.FieldByName("CODIGO_EMPRESA").Value(),
                               r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
    // Visibility is set before the form's height is adjusted and before PreencheDadosTransporte,
    // which runs only for a visible page.
    tbsTransporte.SetTabVisible(transporte);
    AjustaAlturaFormulario();
    if (!Q_TipoCarga.Active())
        Q_TipoCarga.Open();
    if (tbsTransporte.TabVisible())
        PreencheDadosTransporte();
    AtualizaValoresTela();
}

// Looks at the carrier first and falls back to the company's own registration, so a carrier
// without the flags can still give true. Without a company code above 0 there is no fallback.
bool TF_Faturamento_Detalhe_Romaneio::TransportadoraGeraMDFe(const rtl::Variant& codigoEmpresa,
                                                             const rtl::Variant& transportadora) {
    auto t = Abre({"SELECT /*PRG#4407*/ NVL(T.MDFE_GERAR, 0) MDFE_GERAR,",
                   "       NVL(T.GERA_MDFE_AUTOMATICO, 0) GERA_MDFE_AUTOMATICO",
                   "  FROM VELTA_VEN.TRANSPORTADORA T",
                   " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"},
                  {{"SEQUENCIAL_TRANSPORTADORA", transportadora}});
    // Both flags must be 1: MDFE_GERAR 1 with GERA_MDFE_AUTOMATICO 0 gives false, and so does a
    // query without rows.
    auto gera = [](db::Query& q) {
        return !q.IsEmpty() && Numero(q.FieldByName("MDFE_GERAR").Value()) == 1 &&
               Numero(q.FieldByName("GERA_MDFE_AUTOMATICO").Value()) == 1;
    };
    if (gera(*t))
        return true;
    if (Numero(codigoEmpresa) <= 0)
        return false;
    // The company's own fleet, registered as a carrier under its CNPJ.
    auto propria =
        Abre({"SELECT /*PRG#4407*/ NVL(T.MDFE_GERAR, 0) MDFE_GERAR,",
              "       NVL(T.GERA_MDFE_AUTOMATICO, 0) GERA_MDFE_AUTOMATICO",
              "  FROM VELTA_VEN.TRANSPORTADORA T", "  JOIN VELTA_FIS.EMPRESA E ON E.CGC = T.CGC",
              " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA", " ORDER BY T.SEQUENCIAL_TRANSPORTADORA"},
             {{"CODIGO_EMPRESA", codigoEmpresa}});
    // Only the first row is examined; if several carriers share the company's CGC, the lowest
    // SEQUENCIAL_TRANSPORTADORA decides.
    return gera(*propria);
}

// The label, the field and its search button are shown or hidden as one group.
void TF_Faturamento_Detalhe_Romaneio::ExibePedidoCTe(bool visivel) {
    lblPedidoCTe.SetVisible(visivel);
    edtPedidoCTe.SetVisible(visivel);
    btnPesquisaPedidoCTe.SetVisible(visivel);
}

// ---- weighing

void TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick(Component* Sender) {
    (void)Sender;
    Foca(DBEdit13);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // Offers weighings of the load's company that have a tare and are not cancelled. The range
    // includes both ends, so 8 calendar days are listed: on the 15th, those created from the 8th
    // to the 15th.
    const std::string sql =
        "SELECT /*PRG#4407*/ P.PLACA \"Placa\", P.UF_PLACA \"UF\", P.ID_PESAGEM \"Pesagem\",\n"
        "       P.DATA_TARA \"Data Pesagem Tara\", P.OBSERVACAO \"Observação\"\n"
        "  FROM VELTA_PEC.PESAGEM P\n"
        "  JOIN VELTA_PEC.CATEGORIA_PESAGEM C ON C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND NVL(P.TARA, 0) > 0\n   AND NVL(P.CANCELADO, 0) = 0\n"
        "   AND TRUNC(P.DATA_CRIACAO) BETWEEN TRUNC(SYSDATE) - 7 AND TRUNC(SYSDATE)\n"
        " ORDER BY P.ID_PESAGEM DESC";
    db::Params parametros;
    parametros.CreateParam("CODIGO_EMPRESA")
        .SetValue(Romaneio().FieldByName("CODIGO_EMPRESA").Value());
    const rtl::Variant pesagem =
        F_PesquisaGlobal5->Open(sql, 3, 1, 3, pgStyle::pgWordSearch, "", parametros);
    // Leaving the search without a pick keeps the weighing already on the load.
    if (pesagem.IsNullOrEmpty())
        return;
    Atribui(Romaneio(), "ID_PESAGEM", pesagem);
    // Storing the code does not run the field's exit, so it is called here to validate the
    // weighing and bring over plate and state.
    DBEdit13Exit(&DBEdit13);
}

// Ties the plate to the weighing: while one is set, plate and state come from it and are locked;
// without one they are typed by hand.
void TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit(Component* Sender) {
    (void)Sender;
    db::Query& r = Romaneio();
    const rtl::Variant pesagem = r.FieldByName("ID_PESAGEM").Value();
    if (Vazio(pesagem)) {
        // Only unlocks the two fields; the values already on the load stay.
        DBEditPlaca.SetEnabled(true);
        cmbUF.SetEnabled(true);
        return;
    }
    std::string mensagens;
    // Reports through the string it is given: text means refusal, and then plate and state stay
    // unchanged.
    ValidaPesagemRomaneio(mensagens, Numero(r.FieldByName("SEQUENCIAL_ROMANEIO").Value()),
                          Numero(pesagem));
    if (!mensagens.empty()) {
        Aviso(mensagens);
        Foca(DBEdit13);
        return;
    }
    const rtl::Variant placa = RetornaValorCampo("VELTA_PEC.PESAGEM", "PLACA", "ID_PESAGEM",
                                                 "NVL(CANCELADO, 0) = 0", pesagem);
    // Empty when the weighing does not exist, is cancelled or has no plate; the three cases get
    // the same message.
    if (Vazio(placa)) {
        Aviso("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!");
        return;
    }
    Atribui(r, "PLACA_VEICULO", placa);
    Atribui(r, "UF_PLACA",
            RetornaValorCampo("VELTA_PEC.PESAGEM", "UF_PLACA", "ID_PESAGEM",
                              "NVL(CANCELADO, 0) = 0", pesagem));
    // The plate was just filled, so its field gets locked. The state stays open when the weighing
    // carries none, so that the user can still complete it.
    DBEditPlaca.SetEnabled(Vazio(r.FieldByName("PLACA_VEICULO").Value()));
    cmbUF.SetEnabled(Vazio(r.FieldByName("UF_PLACA").Value()));
    // The mask depends on the state, so it is set after UF_PLACA has been taken over.
    DBEditPlaca.SetEditMask(mascaraPlaca(r.FieldByName("UF_PLACA").AsString()));
}

void TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick(Component* Sender) {
    (void)Sender;
    ObtemPesoPesagem();
}

// Copies the weighing's net weight into the current item only. Without an open item list or an
// item there is nothing to fill, and it returns without a message.
void TF_Faturamento_Detalhe_Romaneio::ObtemPesoPesagem() {
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty())
        return;
    const rtl::Variant pesagem = Romaneio().FieldByName("ID_PESAGEM").Value();
    if (Vazio(pesagem)) {
        Erro(
            "Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. "
            "Por favor verifique!");
        Foca(DBEdit13);
        return;
    }
    auto p = Abre({"SELECT /*PRG#4407*/ P.PESO_LIQUIDO FROM VELTA_PEC.PESAGEM P",
                   " WHERE P.ID_PESAGEM = :ID_PESAGEM"},
                  {{"ID_PESAGEM", pesagem}});
    if (p->IsEmpty()) {
        Erro("Atenção: A Pesagem informada não foi localizada. Por favor verifique!");
        Foca(DBEdit13);
        return;
    }
    // The field can only be set on a row in edit. This method does not post the row itself.
    if (Q_Item_Pedido.State() != db::DatasetState::Edit)
        Q_Item_Pedido.Edit();
    Q_Item_Pedido.FieldByName("QUANTIDADE_PESO").SetValue(p->FieldByName("PESO_LIQUIDO").Value());
    // Comes after the net weight is in the row, since the gross weight is to follow the new value.
    CalculaPesoBrutoItem();
}

// ---- CT-e order

void TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick(Component* Sender) {
    (void)Sender;
    Foca(edtPedidoCTe);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Query& r = Romaneio();
    // Lists orders of the load's company with a balance above 0 whose issuer is the load's
    // carrier. With no carrier on the load the IN list is empty and no order is offered. The left
    // join keeps orders whose ID_REMETENTE matches no entity.
    const std::string sql =
        "SELECT /*PRG#4407*/ CP.ID_CTE_PEDIDO \"Pedido\", CP.DATA_EMISSAO \"Data Emissao\",\n"
        "       E.NOME \"Emitente\",\n"
        "       VELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) \"Saldo Pedido\"\n"
        "  FROM VELTA_FIS.CTE_PEDIDO CP\n"
        "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CP.ID_REMETENTE\n"
        " WHERE CP.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND CP.SITUACAO IN ('P', 'A')\n"
        "   AND VELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) > 0\n"
        "   AND CP.ID_EMITENTE IN (SELECT T.ID_ENTIDADE FROM VELTA_VEN.TRANSPORTADORA T\n"
        "                           WHERE T.SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA)\n"
        " ORDER BY CP.ID_CTE_PEDIDO";
    db::Params parametros;
    parametros.CreateParam("CODIGO_EMPRESA").SetValue(r.FieldByName("CODIGO_EMPRESA").Value());
    parametros.CreateParam("TRANSPORTADORA")
        .SetValue(r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
    const rtl::Variant pedido =
        F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgStyle::pgWordSearch, "", parametros);
    // Cancelling the search clears the order.
    Atribui(r, "ID_CTE_PEDIDO", pedido.IsNullOrEmpty() ? rtl::Variant::Null() : pedido);
}

// Checks a typed order against the load's carrier. An empty field passes, as the order is optional
// here.
void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit(Component* Sender) {
    (void)Sender;
    db::Query& r = Romaneio();
    const rtl::Variant pedido = r.FieldByName("ID_CTE_PEDIDO").Value();
    if (Vazio(pedido))
        return;
    // An empty result means the order is accepted; otherwise it holds the text to show and whether
    // it is information or a warning.
    const auto recusa =
        pedido_cte::ConferePedidoCTe(pedido, r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
    if (!recusa)
        return;
    if (recusa->informacao)
        Informacao(recusa->texto);
    else
        Aviso(recusa->texto);
    // Brings the focus back without aborting, and the refused order stays in the field for
    // correction.
    Foca(edtPedidoCTe);
}

// ---- plate

void TF_Faturamento_Detalhe_Romaneio::cmbUFExit(Component* Sender) {
    (void)Sender;
    // Reads the state from the load's row and not from the combo, so the mask follows the stored
    // value.
    DBEditPlaca.SetEditMask(mascaraPlaca(Romaneio().FieldByName("UF_PLACA").AsString()));
}

// ---- second deliverer

void TF_Faturamento_Detalhe_Romaneio::b_entregador2Click(Component* Sender) {
    (void)Sender;
    Foca(DBE_Entregador2);
    if (F_PesquisaGlobal == nullptr)
        return;
    // The search form is shared and keeps its statement between uses, so the old text goes before
    // the new lines are added.
    F_PesquisaGlobal->Query.SQL().Clear();
    F_PesquisaGlobal->Query.SQL().Add(
        "SELECT /*PRG#4407*/ f.Nome \"Nome\", f.codigo_funcionario \"Código\"");
    F_PesquisaGlobal->Query.SQL().Add("  FROM VELTA_RH.funcionario f");
    F_PesquisaGlobal->Query.SQL().Add(
        "  JOIN VELTA_VEN.v_entidade e ON e.id_entidade = f.id_entidade");
    F_PesquisaGlobal->Query.SQL().Add(" WHERE f.nome like :wordsearch");
    // Picks the second selected column, codigo_funcionario; reordering the select means changing
    // this number too.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNullOrEmpty())
        return;
    Atribui(Romaneio(), "CODIGO_ENTREGADOR2", codigo);
    // Passing no Sender matters: if the employee is inactive, FicaNoCampo then moves the focus to
    // the field. Passing the field itself would raise an abort out of this click.
    DBE_Entregador2Exit(nullptr);
}

void TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit(Component* Sender) {
    db::Query& r = Romaneio();
    const equipe_romaneio::Funcionario f =
        equipe_romaneio::LeFuncionario(r.FieldByName("CODIGO_ENTREGADOR2").Value());
    // The name is written before the activity check, so it shows for an inactive employee as well;
    // the code is not cleared in that case.
    Atribui(r, "ENTREGADOR_NOME2", f.nome);
    if (!f.ativo) {
        Erro(
            "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        FicaNoCampo(Sender, DBE_Entregador2);
    }
}

// ---- predominant product and postal codes

void TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit(Component* Sender) {
    (void)Sender;
    // Turns the typed product code into description, key and the two labels.
    // PreencheDadosTransporte calls it too, after putting the company's default product on the
    // load.
    db::Query& r = Romaneio();
    const rtl::Variant codigo = r.FieldByName("CODIGO_PRODUTO").Value();
    if (Vazio(codigo))
        return;
    auto p = Abre({"SELECT /*PRG#4407*/ P.DESCRICAO, P.SEQUENCIAL_PRODUTO FROM VELTA_VEN.PRODUTO P",
                   " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"},
                  {{"CODIGO_PRODUTO", codigo}});
    if (p->IsEmpty()) {
        Erro("Produto não encontrado. Por favor, verifique!");
        // An unknown code is taken off the load together with its description, and the labels are
        // reset so that they do not describe the previous product.
        Atribui(r, "CODIGO_PRODUTO", rtl::Variant::Null());
        Atribui(r, "DESC_PRODUTO", rtl::Variant::Null());
        LBL_NCM.SetCaption("-");
        LBL_GTIN.SetCaption("");
        Foca(DBEProdPredominante);
        return;
    }
    Atribui(r, "DESC_PRODUTO", p->FieldByName("DESCRICAO").Value());
    // The load keeps the product's key beside the code the user types; both are taken from the
    // same lookup.
    Atribui(r, "SQ_PRODUTO_PREDOMINANTE", p->FieldByName("SEQUENCIAL_PRODUTO").Value());
    LBL_NCM.SetCaption(RetornaNCMProduto(codigo));
    LBL_GTIN.SetCaption(RetornaGTINProduto(codigo, Console().empresa));
}

namespace {

// Returns Null both when the search form does not exist and when nothing is picked, so the two
// callers need a single test.
rtl::Variant PesquisaCep() {
    if (F_PesquisaGlobal5 == nullptr)
        return rtl::Variant::Null();
    return F_PesquisaGlobal5->Open(
        "SELECT /*PRG#4407*/ CEP \"CEP\", LOGRADOURO \"Logradouro\" FROM VELTA_FIN.CEP", 1, 1, 1,
        pgStyle::pgWordSearch, "");
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant cep = PesquisaCep();
    if (cep.IsNullOrEmpty())
        return;
    // Stored as text, the same form in which ConfereCep binds it.
    Atribui(Romaneio(), "CEP_INICIAL", rtl::VarToStr(cep));
    DBE_CEPInicialExit(&DBE_CEPInicial);
}

void TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant cep = PesquisaCep();
    if (cep.IsNullOrEmpty())
        return;
    Atribui(Romaneio(), "CEP_FINAL", rtl::VarToStr(cep));
    DBE_CEPFinalExit(&DBE_CEPFinal);
}

namespace {

// Shared by the first and the last postal code; the field's name and its control must belong
// together, as one is cleared and the other gets the focus. A blank code is accepted.
void ConfereCep(db::Query& r, const char* campo, WinControl& edit) {
    const rtl::Variant cep = r.FieldByName(campo).Value();
    if (Vazio(cep))
        return;
    // The select yields 1 for a known code, and Valor returns Null when there is no row, so a Null
    // here means the code is unknown.
    if (!Valor({"SELECT /*PRG#4407*/ 1 FROM VELTA_FIN.CEP C WHERE C.CEP = :CEP"},
               {{"CEP", rtl::VarToStr(cep)}})
             .IsNull())
        return;
    Erro("CEP Inexistente. Por Favor, verifique!");
    // Clearing comes before the focus, so leaving the emptied field again passes the blank test
    // and does not repeat the error.
    Atribui(r, campo, rtl::Variant::Null());
    Foca(edit);
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit(Component* Sender) {
    (void)Sender;
    ConfereCep(Romaneio(), "CEP_INICIAL", DBE_CEPInicial);
}

void TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit(Component* Sender) {
    (void)Sender;
    ConfereCep(Romaneio(), "CEP_FINAL", DBE_CEPFinal);
}

// ---- the transport page

void TF_Faturamento_Detalhe_Romaneio::PageControl1Change(Component* Sender) {
    (void)Sender;
    // The two pages are handled separately: this one is activated on entry, while the steps below
    // belong to tbsTransporte alone.
    if (PageControl1.ActivePage() == &tabRemessaContaOrdem && tabRemessaContaOrdem.TabVisible())
        AtivaRemessaContaOrdem();
    if (PageControl1.ActivePage() != &tbsTransporte)
        return;
    pgcTransporte.SetActivePageIndex(0);
    // Reopened on each entry to pick up changes in the cargo types, whereas the carrier's exit
    // opens the query only when it is closed.
    Q_TipoCarga.Close();
    Q_TipoCarga.Open();
}

// Fills blanks from the company's parameters and leaves values already on the load alone, so
// running it again at each carrier exit does not undo what the user typed. Without a parameter row
// it does nothing.
void TF_Faturamento_Detalhe_Romaneio::PreencheDadosTransporte() {
    db::Query& r = Romaneio();
    db::Query& p = Console().Q_Parametros;
    if (!p.Active() || p.IsEmpty())
        return;
    // 1. The company's cargo type.
    if (!rtl::Trim(p.FieldByName("TIPO_CARGA").AsString()).empty() &&
        rtl::Trim(r.FieldByName("TIPO_CARGA").AsString()).empty()) {
        // The list of cargo types is opened before the field gets its value, so the type can be
        // looked up at once.
        if (!Q_TipoCarga.Active())
            Q_TipoCarga.Open();
        Atribui(r, "TIPO_CARGA", p.FieldByName("TIPO_CARGA").Value());
    }
    // 2. The company's predominant product.
    const rtl::Variant produto = p.FieldByName("SEQ_PRODUTO_PREDOMINANTE").Value();
    if (!Vazio(produto) && Vazio(r.FieldByName("CODIGO_PRODUTO").Value())) {
        // The parameter holds the product's key while the load's field holds its code, so the key
        // is translated first.
        Atribui(r, "CODIGO_PRODUTO",
                RetornaValorCampo("VELTA_VEN.PRODUTO", "CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "",
                                  produto));
        Atribui(r, "SQ_PRODUTO_PREDOMINANTE", produto);
        // Completes the description and the labels through the same path as a typed code,
        // including its error if the product is not found.
        DBEProdPredominanteExit(&DBEProdPredominante);
    }
    // 3. Postal codes, never over codes already on the load.
    if (Numero(p.FieldByName("PREENCHER_CEP_AUTOMATICAMENTE").Value()) == 1) {
        // FindField is tested before FieldByName because the load's query may lack this column;
        // the order of the conditions matters.
        if (Vazio(r.FieldByName("CEP_INICIAL").Value()) &&
            r.FindField("PRODUTO_PREDOMINANTE_CEP") != nullptr &&
            !Vazio(r.FieldByName("PRODUTO_PREDOMINANTE_CEP").Value()))
            Atribui(r, "CEP_INICIAL", r.FieldByName("PRODUTO_PREDOMINANTE_CEP").Value());
        if (Vazio(r.FieldByName("CEP_FINAL").Value())) {
            // Takes the customer's postal code from the first order in loading sequence. With
            // orders at positions 2 and 1, the one at position 1 counts; if its customer has no
            // code, CEP_FINAL stays blank and the next order is not tried.
            const rtl::Variant cep =
                Valor({"SELECT /*PRG#4407*/ C.CEP FROM VELTA_VEN.PEDIDO P",
                       "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
                       " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                       " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO"},
                      {{"SEQUENCIAL_ROMANEIO", r.FieldByName("SEQUENCIAL_ROMANEIO").Value()}});
            if (!Vazio(cep))
                Atribui(r, "CEP_FINAL", cep);
        }
    }
}
