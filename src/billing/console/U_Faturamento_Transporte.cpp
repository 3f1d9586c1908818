// The transport fields of the load being assembled on the console's
// Romaneio page (carrier, vehicle with its usual crew, driver and the two
// deliverers, each checked against its entity), the picker of open loads,
// and the display of the Expedição page's items.

#include <initializer_list>
#include <string_view>

#include "billing/load_detail/EquipeRomaneio.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/CommercialChecks.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Does nothing when the control is disabled or cannot take the focus, so callers need not check
// the state of the page first.
void Foca(WinControl& controle) {
    if (controle.Enabled() && controle.CanFocus())
        controle.SetFocus();
}

// The loads the picker offers: "Novo" first, then the loads of the load
// list's rows (every date) that are pending or ready to bill. The pending
// rule is bracketed: a load whose orders are all billed is never offered,
// whatever its plate, state or seal. Every order counts, also one whose
// items carry no quantity to bill yet (an expedition concluded with the
// ordered quantities), so that a load being assembled stays reachable.
constexpr std::string_view kRomaneiosNaoFaturados[] = {
    "SELECT /*PRG# 4405*/ 1 IDX, 'Novo' SEQUENCIAL_ROMANEIO, 'Novo' DESCRICAO, NULL DATA,",
    "       NULL QTDE_PEDIDOS, NULL OBSERVACOES, NULL CODIGO_EMPRESA, 0 NUMERO FROM DUAL",
    "UNION ALL",
    "SELECT 2 IDX, TO_CHAR(Y.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,",
    "       TO_CHAR(Y.SEQUENCIAL_ROMANEIO) || ' - ' || TO_CHAR(Y.DATA, 'DD/MM/YYYY') || ' - ' ||",
    "         TO_CHAR(Y.PEDIDOS) || ' pedido(s)' DESCRICAO,",
    "       Y.DATA, Y.PEDIDOS QTDE_PEDIDOS, SUBSTR(Y.OBSERVACOES, 1, 1024) OBSERVACOES,",
    "       Y.CODIGO_EMPRESA, Y.SEQUENCIAL_ROMANEIO NUMERO",
    "  FROM (SELECT R.SEQUENCIAL_ROMANEIO, R.DATA, R.OBSERVACOES, R.CODIGO_EMPRESA,",
    "               A.PEDIDOS,",
    "               CASE",
    "                 WHEN (A.PEDIDOS_FATURADOS < A.PEDIDOS AND R.PLACA_VEICULO IS NOT NULL",
    "                       AND R.UF_PLACA IS NOT NULL AND R.NUMERO_LACRE IS NOT NULL)",
    "                      OR (R.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL",
    "                          AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA NF",
    "                                           WHERE NF.SEQUENCIAL_ROMANEIO = "
    "R.SEQUENCIAL_ROMANEIO",
    "                                             AND NF.DATA_SAIDA IS NOT NULL))",
    "                   THEN 'A'",
    "                 WHEN A.PEDIDOS_FATURADOS < A.PEDIDOS AND R.CODIGO_MODALIDADE_FRETE = 9",
    "                      AND R.NUMERO_LACRE IS NOT NULL THEN 'A'",
    "                 WHEN (A.PEDIDOS_FATURADOS < A.PEDIDOS)",
    "                      AND (R.PLACA_VEICULO IS NULL OR R.UF_PLACA IS NULL",
    "                           OR R.NUMERO_LACRE IS NULL) THEN 'P'",
    "                 ELSE 'F'",
    "               END TIPO_ROMANEIO",
    "          FROM VELTA_VEN.ROMANEIO R",
    "          JOIN (SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) "
    "SEQUENCIAL_ROMANEIO,",
    "                       SUM(CASE WHEN P.SITUACAO = 'F' THEN",
    "                                CASE WHEN NVL(P.REENTREGA, 0) = 0 THEN 1",
    "                                     ELSE (SELECT COUNT(1) FROM "
    "VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE",
    "                                            WHERE CPE.SEQUENCIAL_PEDIDO = "
    "P.SEQUENCIAL_PEDIDO",
    "                                              AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA =",
    "                                                  RO.SEQUENCIAL_ROMANEIO",
    "                                              AND CPE.SITUACAO = 'F') END",
    "                                ELSE 0 END) PEDIDOS_FATURADOS,",
    "                       SUM(CASE WHEN NVL(P.SITUACAO, 'X') <> 'C' THEN 1 ELSE 0 END) PEDIDOS",
    "                  FROM VELTA_VEN.ROMANEIO RO",
    "                  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO",
    "                 GROUP BY NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO)) A",
    "            ON A.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
    "         WHERE NVL(R.SITUACAO, 'X') <> 'C' AND NVL(R.TRANSBORDO_CARGA, 0) = 0",
    "           AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, R.CODIGO_EMPRESA, "
    ":CODIGO_EMPRESA)",
    "           AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.PEDIDO PD",
    "                             JOIN VELTA_MAT.NOTA_SAIDA NSD ON NSD.SEQUENCIAL_PEDIDO = "
    "PD.SEQUENCIAL_PEDIDO",
    "                             JOIN VELTA_MAT.NOTA_DEVOLUCAO ND",
    "                               ON ND.SEQUENCIAL_NOTA_SAIDA = NSD.SEQUENCIAL_NOTA_SAIDA",
    "                            WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
    "           AND A.PEDIDOS > 0) Y",
    " WHERE Y.TIPO_ROMANEIO IN ('P', 'A')",
    " ORDER BY 1, 4 DESC, 8 DESC"};

}  // namespace

void TF_Faturamento::MontaTransporteMontagem() {
    // Cleared first, or the statement would be added after the text already there. The query's
    // ORDER BY puts "Novo" (IDX 1) first, then the loads (IDX 2) from the latest date, and by
    // descending number within a date. A CODIGO_EMPRESA parameter of 0 compares the load's company
    // with itself and so does not filter by company.
    Q_RomaneiosNaoFaturados.SQL().Clear();
    // The statement gives each load a type and keeps 'P' and 'A'. Take a load with three orders,
    // one of them billed, not released for billing: with plate, state and seal it is 'A', and
    // without the seal it is 'P'. Freight mode 9 needs the seal but not the plate to be 'A'.
    for (std::string_view linha : kRomaneiosNaoFaturados)
        Q_RomaneiosNaoFaturados.SQL().Add(std::string(linha));

    // The vehicle's capacity and the carrier's CT-e order travel with the
    // load being assembled.
    for (const char* campo : {"CAPACIDADE_CARGA", "ID_CTE_PEDIDO"}) {
        // The definitions are searched first, so a field that the table already has is not added
        // twice, also if this method runs again.
        bool definido = false;
        for (const db::MemTable::FieldDef& d : Q_RomaneioTMP.FieldDefs())
            definido = definido || d.name == campo;
        if (!definido)
            Q_RomaneioTMP.AddFieldDef(campo, db::FieldType::Float, 0);
    }
    // The panel is enabled when the load goes into edit, but only if it already has orders; an
    // open but empty order table leaves the panel as it is.
    Q_RomaneioTMP.AfterEdit = [this](db::Dataset&) {
        if (Q_Pedido_RomaneioTMP.Active() && !Q_Pedido_RomaneioTMP.IsEmpty())
            habilitarPainelRomaneio(true);
    };

    // These handlers do the lookup of each code. They are also called from code with a null
    // sender, by the crew proposal and by the deliverer search, so they must not rely on the
    // sender being a control.
    DBEdit2.OnExit = Bind(this, &TF_Faturamento::DBEdit2Exit);
    DBEdit7.OnExit = Bind(this, &TF_Faturamento::DBEdit7Exit);
    DBEdit8.OnExit = Bind(this, &TF_Faturamento::DBEdit8Exit);
    DBEdit9.OnExit = Bind(this, &TF_Faturamento::DBEdit9Exit);
    DBEdit10.OnExit = Bind(this, &TF_Faturamento::DBEdit10Exit);
    // The buttons must be visible for F3 as well, because the key handler below ignores a button
    // that is hidden or disabled.
    b_entregador.SetVisible(true);
    b_entregador2.SetVisible(true);
    b_entregador.OnClick = Bind(this, &TF_Faturamento::b_entregadorClick);
    b_entregador2.OnClick = Bind(this, &TF_Faturamento::b_entregador2Click);
    // F3 in a code field runs its search.
    for (auto [edit, botao] : {std::pair<KitDBTextEdit*, SpeedButton*>{&DBEdit2, &b_transportadora},
                               std::pair<KitDBTextEdit*, SpeedButton*>{&DBEdit7, &b_veiculo},
                               std::pair<KitDBTextEdit*, SpeedButton*>{&DBEdit8, &b_motorista},
                               std::pair<KitDBTextEdit*, SpeedButton*>{&DBEdit9, &b_entregador},
                               std::pair<KitDBTextEdit*, SpeedButton*>{&DBEdit10, &b_entregador2}})
        edit->OnKeyDown = [botao](Component*, Word& Key, ShiftState) {
            // F3 does just what the button would do, and nothing when the button is not available.
            // The lambda copies the button's pointer, which stays good as long as the console
            // exists.
            if (Key == VK_F3 && botao->Enabled() && botao->Visible()) {
                // The key is cleared before the click, so it is already marked as used when the
                // search starts.
                Key = 0;
                botao->Click();
            }
        };

    // The shipped quantities and weights of the Expedição page.
    Q_Item_Pedido.AfterOpen = [](db::Dataset& d) {
        // Amounts get two decimals and weights three. A field that this query does not return is
        // skipped.
        for (auto [campo, formato] :
             {std::pair{"QUANTIDADE_EXPEDIDO", ",0.00"},
              std::pair{"QUANTIDADE_UND_PEDIDO", ",0.00"}, std::pair{"QUANTIDADE_PESO", ",0.000"},
              std::pair{"QUANTIDADE_PESO_BRUTO", ",0.000"},
              std::pair{"QUANTIDADE_QUILOS", ",0.000"},
              std::pair{"QUANTIDADE_QUILOS_BRUTO", ",0.000"},
              std::pair{"QUANTIDADE_PESO_PEDIDO", ",0.000"}})
            if (db::Field* f = d.FindField(campo))
                f->SetDisplayFormat(formato);
    };
}

// The guard shared by the exit handlers. Leaving a field while the load is only being viewed must
// not write to it, since setting a field needs the edit or insert state.
bool TF_Faturamento::RomaneioTMPEmEdicao() const {
    return Q_RomaneioTMP.Active() && (Q_RomaneioTMP.State() == db::DatasetState::Edit ||
                                      Q_RomaneioTMP.State() == db::DatasetState::Insert);
}

void TF_Faturamento::DBEdit2Exit(Component* Sender) {
    if (!RomaneioTMPEmEdicao())
        return;
    db::MemTable& r = Q_RomaneioTMP;
    const rtl::Variant transportadora = r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value();
    // Clears what was derived from the carrier, so that the name and the CT-e order of an earlier
    // one do not stay beside an empty or unknown code.
    auto semTransportadora = [&r] {
        Atribui(r, "RAZAO_SOCIAL", rtl::Variant::Null());
        Atribui(r, "ID_CTE_PEDIDO", rtl::Variant::Null());
    };
    // An empty code is accepted without a message, as the carrier may simply not be chosen yet.
    if (Vazio(transportadora)) {
        semTransportadora();
        return;
    }
    auto t = Abre({"SELECT /*PRG#4407*/ T.RAZAO_SOCIAL, T.GERAR_CONHECIMENTO_TRANSPORTE, "
                   "T.ID_ENTIDADE",
                   "  FROM VELTA_VEN.TRANSPORTADORA T",
                   " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"},
                  {{"SEQUENCIAL_TRANSPORTADORA", transportadora}});
    // A code with no carrier is treated like an empty one: the derived fields are cleared and no
    // message is shown.
    if (t->IsEmpty()) {
        semTransportadora();
        return;
    }
    // The name is written before the entity is checked, so the person sees which carrier the
    // message is about.
    Atribui(r, "RAZAO_SOCIAL", t->FieldByName("RAZAO_SOCIAL").Value());
    // The check is made on the carrier's entity, found by ID_ENTIDADE, and not on the carrier's
    // own row. A result of 0 means inactive: the error is shown and the code itself is left in the
    // field.
    if (EntidadeAtiva(Numero(t->FieldByName("ID_ENTIDADE").Value())) == 0) {
        Erro(
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
            "Cadastro de Entidades! ");
        FicaNoCampo(Sender, DBEdit2);
    }
}

void TF_Faturamento::DBEdit7Exit(Component* Sender) {
    if (!RomaneioTMPEmEdicao())
        return;
    db::MemTable& r = Q_RomaneioTMP;
    if (Vazio(r.FieldByName("CODIGO_VEICULO").Value())) {
        Atribui(r, "VEICULO_DESCRICAO", rtl::Variant::Null());
        return;
    }
    const double codigo = Numero(r.FieldByName("CODIGO_VEICULO").Value());
    // The vehicle is read only when its code differs from the last one read. Typing 12 reads
    // vehicle 12; leaving the field again with 12 skips the reading and the move of the focus, and
    // goes straight to the crew proposal.
    if (codigo != vCodigoVeiculoOld) {
        vCodigoVeiculoOld = codigo;
        const equipe_romaneio::Veiculo v = equipe_romaneio::LeVeiculo(codigo);
        // A text that is not empty is the reason for refusing the vehicle. The return comes before
        // the description, the capacity and the crew, so none of them is taken from a refused
        // vehicle.
        if (const std::string recusa = equipe_romaneio::RecusaVeiculo(v); !recusa.empty()) {
            Aviso(recusa);
            FicaNoCampo(Sender, DBEdit7);
            return;
        }
        Atribui(r, "VEICULO_DESCRICAO", v.descricao);
        Atribui(r, "CAPACIDADE_CARGA", v.capacidade);
        // Only a newly read vehicle moves the focus on to the driver.
        Foca(DBEdit8);
    }
    // Given the vehicle code as it stands in the edit box. The two callbacks are the exit handlers
    // of the driver and the first deliverer, so a proposed person can get the same name lookup and
    // active check as a typed one.
    equipe_romaneio::PropoeEquipe(
        r, Numero(rtl::Variant(DBEdit7.Text())), [this] { DBEdit8Exit(nullptr); },
        [this] { DBEdit9Exit(nullptr); });
}

// The common part of the driver's and both deliverers' exits. campo holds the code, campoNome
// receives the name, and inativo is the message for an inactive person; the two fields must belong
// to the same person or the name would land beside another's code.
void TF_Faturamento::SaidaFuncionarioRomaneio(Component* Sender, KitDBTextEdit& edit,
                                              const char* campo, const char* campoNome,
                                              const std::string& inativo) {
    if (!RomaneioTMPEmEdicao())
        return;
    db::MemTable& r = Q_RomaneioTMP;
    const equipe_romaneio::Funcionario f =
        equipe_romaneio::LeFuncionario(r.FieldByName(campo).Value());
    // Written before the active test, so an inactive person's name appears along with the message.
    Atribui(r, campoNome, f.nome);
    if (!f.ativo) {
        Erro(inativo);
        FicaNoCampo(Sender, edit);
    }
}

void TF_Faturamento::DBEdit8Exit(Component* Sender) {
    SaidaFuncionarioRomaneio(Sender, DBEdit8, "CODIGO_MOTORISTA", "MOTORISTA_NOME",
                             "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar "
                             "o Cadastro de Entidades! ");
}

void TF_Faturamento::DBEdit9Exit(Component* Sender) {
    SaidaFuncionarioRomaneio(Sender, DBEdit9, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
                             "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. "
                             "Verificar o Cadastro de Entidades! ");
}

void TF_Faturamento::DBEdit10Exit(Component* Sender) {
    SaidaFuncionarioRomaneio(Sender, DBEdit10, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
                             "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. "
                             "Verificar o Cadastro de Entidades! ");
}

// Searches for a deliverer and puts the chosen code into the load as if it had been typed. It does
// nothing while the table is closed.
void TF_Faturamento::PesquisaEntregadorRomaneio(KitDBTextEdit& edit, const char* campo) {
    if (!Q_RomaneioTMP.Active())
        return;
    // The load must be in edit or insert state before the code is set, and the exit handler called
    // at the end returns early without it. An empty table has no record to edit, so one is
    // appended.
    if (!RomaneioTMPEmEdicao()) {
        if (Q_RomaneioTMP.IsEmpty())
            Q_RomaneioTMP.Append();
        else
            Q_RomaneioTMP.Edit();
    }
    Foca(edit);
    const rtl::Variant codigo = equipe_romaneio::PesquisaFuncionario();
    // Null means that nobody was chosen. The code already in the load stays, and so does the edit
    // state opened above.
    if (codigo.IsNull())
        return;
    Q_RomaneioTMP.FieldByName(campo).SetValue(codigo);
    // Setting the field from code does not fire the exit event, so it is called by hand to fill
    // the name and check that the person is active. The null sender tells this call from a real
    // exit.
    if (edit.OnExit)
        edit.OnExit(nullptr);
}

void TF_Faturamento::b_entregadorClick(Component* Sender) {
    (void)Sender;
    PesquisaEntregadorRomaneio(DBEdit9, "CODIGO_ENTREGADOR");
}

void TF_Faturamento::b_entregador2Click(Component* Sender) {
    (void)Sender;
    // The field named here must be the one that DBEdit10Exit reads, because the search runs that
    // handler to fill the name.
    PesquisaEntregadorRomaneio(DBEdit10, "CODIGO_ENTREGADOR2");
}
