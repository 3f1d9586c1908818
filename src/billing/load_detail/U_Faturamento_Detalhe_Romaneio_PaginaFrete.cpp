// The load detail's "Frete" page and freight-closing mode: the freight
// table that applies to the load, the values proposed from the carrier's
// rules, "Calcular Frete", "Fechar Frete" / "Reabrir Frete" and the
// supervised change of the freight value ("&Alterar").

#include "billing/DialogoGlobal.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura) {
    // The parent is set first because the bounds are relative to it.
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

// A caption and a data-aware text of the freight table, side by side.
void Par(Label& rotulo, DBText& texto, WinControl& pai, const std::string& legenda,
         db::DataSource* fonte, const std::string& campo, int esquerda, int topo,
         int largura = 150) {
    // The caption takes 100 pixels and the text starts 104 after it, leaving a gap of 4: with
    // esquerda at 8 the text begins at 112.
    Coloca(rotulo, pai, esquerda, topo, 100, 16);
    rotulo.SetCaption(legenda);
    Coloca(texto, pai, esquerda + 104, topo, largura, 16);
    texto.SetDataSource(fonte);
    texto.SetDataField(campo);
}

// Sets the parent, the caption, the width and the data link, but no position, unlike Par.
void Valor(Label& rotulo, DBEdit& edit, WinControl& pai, const std::string& legenda,
           db::DataSource* fonte, const std::string& campo, bool somenteLeitura = true) {
    rotulo.SetParent(&pai);
    rotulo.SetCaption(legenda);
    edit.SetParent(&pai);
    edit.SetWidth(130);
    edit.SetDataSource(fonte);
    edit.SetDataField(campo);
    // A read-only field is also greyed and taken out of the tab order, so Tab moves between the
    // fields that can be typed.
    if (somenteLeitura) {
        edit.SetReadOnly(true);
        edit.SetTabStop(false);
        edit.SetColor(clBtnFace);
    }
}

}  // namespace

// Closed or empty parameters count as manual freight, so callers may ask at any time.
bool TF_Faturamento_Detalhe_Romaneio::FreteAutomatico() const {
    return Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
           Numero(Q_Parametros.FieldByName("CALCULA_FRETE_AUTOMATICO").Value()) != 0;
}

bool TF_Faturamento_Detalhe_Romaneio::FreteFechado() const {
    // The closing date is the state itself: b_FecharFreteClick sets it to close and clears it to
    // reopen, and there is no separate flag.
    return !Romaneio().FieldByName("DATA_FECHAMENTO_FRETE").IsNull();
}

// For steps that need the row stored but leave the user editing: the form saves, then goes back to
// edit.
void TF_Faturamento_Detalhe_Romaneio::GravaEEdita() {
    Grava();
    Altera();
}

void TF_Faturamento_Detalhe_Romaneio::PostaRomaneio() {
    db::Query& r = Romaneio();
    // A row in edit is saved first, then opened again, so the method ends with the row in edit.
    // AtualizaValoresTela needs that state, or it returns without proposing values.
    if (EmEdicao(r))
        GravaRegistro();
    r.Edit();
}

void TF_Faturamento_Detalhe_Romaneio::MontaFrete() {
    // Without the console the load's data source is null, and the controls tied to it are built
    // unbound.
    db::DataSource* r = F_Faturamento != nullptr ? &F_Faturamento->DS_Romaneio : nullptr;
    Coloca(pnlTopoFrete, pnlFrete, 0, 0, 990, 119);
    pnlTopoFrete.SetAlign(Align::alTop);
    pnlTopoFrete.SetBevelOuter(BevelCut::bvNone);
    Coloca(gbTabelaFrete, pnlTopoFrete, 4, 4, 980, 96);
    gbTabelaFrete.SetCaption("Tabela Frete");
    Par(lblTabela, DBT_Tabela, gbTabelaFrete, "Tabela", &DS_TabelaPreco, "DESCRICAO_TABELA", 8, 20,
        300);
    // The value and its kind share the right side of the first row with L_PorKm, and
    // AtualizaTabelaFrete chooses which of them show by the kind of value.
    Coloca(DBT_descricao, gbTabelaFrete, 420, 20, 100, 16);
    DBT_descricao.SetDataSource(&DS_TabelaPreco);
    DBT_descricao.SetDataField("VALOR");
    Coloca(DBT_TipoValor, gbTabelaFrete, 524, 20, 100, 16);
    DBT_TipoValor.SetDataSource(&DS_TabelaPreco);
    DBT_TipoValor.SetDataField("DESCRICAO_TIPO_VALOR");
    Par(lblTipoFrota, DBT_Frota, gbTabelaFrete, "Tipo Frota", &DS_TabelaPreco, "DESCRICAO_FROTA", 8,
        42, 300);
    Par(lblCapacidadeKg, DBT_CapacidadeCarga, gbTabelaFrete, "Capacidade Kg", &DS_TabelaPreco,
        "CAPACIDADE_CARGA", 420, 42, 100);
    // Lies on the same spot as DBT_CapacidadeCarga, at 524 and 42. One of the two shows at a time,
    // depending on whether the load has a vehicle.
    Coloca(DBT_CapacidadeKg, gbTabelaFrete, 524, 42, 100, 16);
    DBT_CapacidadeKg.SetDataSource(&DS_TabelaPreco);
    DBT_CapacidadeKg.SetDataField("CAPACIDADE_KG");
    DBT_CapacidadeKg.SetVisible(false);
    Coloca(L_PorKm, gbTabelaFrete, 630, 20, 340, 16);
    L_PorKm.SetCaption("");
    L_PorKm.SetVisible(false);
    Coloca(lblFaixa, gbTabelaFrete, 8, 64, 50, 16);
    lblFaixa.SetCaption("Faixa:");
    Coloca(DBT_DistanciaKmViagem, gbTabelaFrete, 60, 64, 80, 16);
    DBT_DistanciaKmViagem.SetDataSource(&DS_TabelaPreco);
    DBT_DistanciaKmViagem.SetDataField("DISTANCIA_KM_VIAGEM");
    Coloca(lblKm, gbTabelaFrete, 144, 64, 30, 16);
    lblKm.SetCaption("Km");
    Coloca(lblRS, gbTabelaFrete, 180, 64, 30, 16);
    lblRS.SetCaption("R$");
    Coloca(DBT_ValorKm, gbTabelaFrete, 212, 64, 80, 16);
    DBT_ValorKm.SetDataSource(&DS_TabelaPreco);
    DBT_ValorKm.SetDataField("VALOR_KM");
    Coloca(lblPorKm, gbTabelaFrete, 296, 64, 60, 16);
    lblPorKm.SetCaption("por Km");

    // Placed from 100 to 172, which passes the header's normal height of 119. It starts hidden,
    // and AtualizaTabelaFrete raises the header to 177 when it shows the panel.
    Coloca(pnBonusKm, pnlTopoFrete, 4, 100, 980, 72);
    pnBonusKm.SetBevelOuter(BevelCut::bvNone);
    pnBonusKm.SetVisible(false);
    Par(lblValorFechado, DBT_ValorFechado, pnBonusKm, "Valor Fechado", &DS_TabelaPreco, "VALOR", 8,
        4, 100);
    Par(lblBonusKm, DBT_BonusKm, pnBonusKm, "Bônus KM", &DS_TabelaPreco, "BONUS_KM", 240, 4, 100);
    Par(lblBonusPeso, DBT_BonusPeso, pnBonusKm, "Bônus Peso", &DS_TabelaPreco, "BONUS_PESO", 480, 4,
        100);
    Par(lblTotalFreteTabela, DBT_TotalFreteTabela, pnBonusKm, "Total Frete", &DS_TabelaPreco,
        "VALOR_TOTAL_FRETE", 720, 4, 100);
    Coloca(DBT_PesoAcima, pnBonusKm, 480, 26, 400, 16);
    DBT_PesoAcima.SetDataSource(&DS_TabelaPreco);
    DBT_PesoAcima.SetDataField("LABEL_PESO_ACIMA");

    // Starts where the header ends at its normal height, and ends at 459, just above the button
    // panel at 461.
    Coloca(pnlValoresFrete, pnlFrete, 0, 119, 990, 340);
    pnlValoresFrete.SetBevelOuter(BevelCut::bvNone);
    Valor(lblCapacidadeVeiculo, DBEditCapacidadeVeiculo, pnlValoresFrete, "Capacidade Veículo", r,
          "CAPACIDADE_CARGA");
    // The last argument false leaves the field open for typing. The fields opened this way belong
    // to the load's row, while those fed by the freight, weighing, weight and distance queries
    // stay read-only.
    Valor(lblDespAdicional, DBEditDespAdicional, pnlValoresFrete, "Desp. Adicional", r,
          "DESPESA_ADICIONAL_FRETE", false);
    Valor(lblTotalFrete, DBEditTotalFrete, pnlValoresFrete, "Total Frete", &DS_ValorFrete,
          "VALOR_FRETE");
    Valor(lblPesoBalancao, DBEditPesoBalancao, pnlValoresFrete, "Peso Balanção", &DS_Pesagem,
          "PESO_LIQUIDO");
    Valor(lblPesoBrutoRomaneio, DBEditPesoBrutoRomaneio, pnlValoresFrete, "Peso Bruto Romaneio",
          &DS_PesoBruto, "PESO_BRUTO");
    Valor(lblPesoLiquidoRomaneio, DBEditPesoLiquidoRomaneio, pnlValoresFrete,
          "Peso Liquido Romaneio", &DS_PesoBruto, "PESO_LIQUIDO");
    Valor(lblDistanciaKm, DBEditDistanciaKm, pnlValoresFrete, "Distância Km", &DS_Distancia_km,
          "DISTANCIA_KM");
    DBCheckBoxPagarEntrega.SetParent(&pnlValoresFrete);
    DBCheckBoxPagarEntrega.SetCaption("Pagar Taxa No. Entregas");
    DBCheckBoxPagarEntrega.SetDataSource(r);
    DBCheckBoxPagarEntrega.SetDataField("PAGAR_ENTREGA");
    // The stored values are 1 and 0, the same pair AtualizaValoresTela sends as PAGAR_ENTREGA.
    DBCheckBoxPagarEntrega.SetValueChecked("1");
    DBCheckBoxPagarEntrega.SetValueUnchecked("0");
    Valor(lblValorEntrega, DBEditValorEntrega, pnlValoresFrete, "Taxa Entregas",
          &DS_ValoresTelaAutomatico, "VALOR_ENTREGA");
    Valor(lblValorDescarga, DBEditValorDescarga, pnlValoresFrete, "Valor Descarga", r,
          "VALOR_DESCARGA", false);
    Valor(lblValorFrete, DBEditValorFrete, pnlValoresFrete, "Valor Frete (Kg)", r,
          "VALOR_FRETE_TABELA", false);
    Valor(lblValorPedagio, DBEditValorPedagio, pnlValoresFrete, "Valor Pedágio", r, "VALOR_PEDAGIO",
          false);
    Valor(lblValorSeguro, DBEditValorSeguro, pnlValoresFrete, "Valor Seguro", r, "VALOR_SEGURO",
          false);

    Coloca(pnlBotoesFrete, pnlFrete, 0, 461, 990, 40);
    pnlBotoesFrete.SetBevelOuter(BevelCut::bvNone);
    Coloca(b_AlterarFrete, pnlBotoesFrete, 8, 6, 100, 25);
    b_AlterarFrete.SetCaption("&Alterar");
    // Hidden until ConfiguraModoFrete finds automatic freight, where the values are changed
    // through this button instead of being typed.
    b_AlterarFrete.SetVisible(false);
}

void TF_Faturamento_Detalhe_Romaneio::AbreConsultasFrete() {
    const rtl::Variant romaneio = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value();
    // The key is set while the query is closed, so opening it fetches the rows of the current
    // load.
    Q_PedidoFrete.Close();
    Q_PedidoFrete.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_PedidoFrete.Open();
    AbreDocumentos();
}

// Sets the form up for closing freight. The item import controls are hidden, the freight page is
// shown, the queries are opened for the load, and then the automatic or the manual layout is
// chosen. The queries come first because the button and value steps at the end read them.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraModoFrete() {
    db::Query& r = Romaneio();
    const rtl::Variant romaneio = r.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    CheckBox1.SetVisible(false);
    b_ImportaPesos.SetVisible(false);
    Panel2.SetVisible(false);
    GroupBox4.SetVisible(false);
    TBS_frete.SetTabVisible(true);
    Qr_TipoTabelaFrete.Close();
    Qr_TipoTabelaFrete.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Qr_TipoTabelaFrete.Open();
    AtualizaTabelaFrete();
    Q_ValorFrete.Close();
    Q_ValorFrete.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_ValorFrete.Open();
    // With the value 1 the close button stays hidden here. HabilitaBotoesFrete can show the button
    // but does not hide it, so this line decides when it is absent.
    const bool mostraFechar =
        Numero(Q_Parametros.FieldByName("VALIDAR_FRETE_PREV_REALIZADO").Value()) != 1;
    if (FreteAutomatico()) {
        // Has to be open before AtualizaValoresTela, which returns early while this query is
        // closed and takes the number of orders from it.
        Q_FretePedidoAutomatico.Close();
        Q_FretePedidoAutomatico.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
        Q_FretePedidoAutomatico.Open();
        // In automatic mode these four values come from the carrier's rules, so they are locked
        // and greyed; b_AlterarFrete is the supervised way to change them.
        for (DBEdit* e :
             {&DBEditValorFrete, &DBEditValorDescarga, &DBEditValorPedagio, &DBEditValorSeguro}) {
            e->SetReadOnly(true);
            e->SetColor(clBtnFace);
        }
        b_AlterarFrete.SetVisible(true);
        TabSheet2.SetTabVisible(false);
        TabFreteAutomatico.SetTabVisible(true);
        b_CalcularFrete.SetVisible(true);
        b_FecharFrete.SetVisible(mostraFechar);
        PanelSetorEntrega.SetVisible(true);
        AtualizaValoresTela();
        HabilitaBotoesFrete();
        AtualizaFretePedidos();
    } else {
        // Undoes the automatic layout field by field, so the form is right even if it was set up
        // for automatic freight before.
        for (DBEdit* e :
             {&DBEditValorFrete, &DBEditValorDescarga, &DBEditValorPedagio, &DBEditValorSeguro}) {
            e->SetReadOnly(false);
            e->SetColor(clWindow);
        }
        b_AlterarFrete.SetVisible(false);
        TabFreteAutomatico.SetTabVisible(false);
        b_CalcularFrete.SetVisible(false);
        PanelSetorEntrega.SetVisible(false);
        TabSheet2.SetTabVisible(true);
        b_FecharFrete.SetVisible(mostraFechar);
        AtualizaFretePedidos();
        HabilitaBotoesFrete();
        // The first digit of the modality decides: 0 and 3 let the freight value be typed, while
        // 1, for example, disables the field and greys it. This comes after the loop above, which
        // would otherwise paint the field white again.
        const char primeiro = std::to_string(vCodigoModalidadeFrete)[0];
        const bool digita = primeiro == '0' || primeiro == '3';
        DBEditValorFrete.SetEnabled(digita);
        DBEditValorFrete.SetColor(digita ? clWindow : clMenu);
    }
}

// Three queries form a chain: the load gives the planned kilometres, these and the delivery sector
// give the distance, and the distance selects the price table. Changing the order would select the
// table with the distance of an earlier state. The second half then fits the panel to the kind of
// value found.
void TF_Faturamento_Detalhe_Romaneio::AtualizaTabelaFrete() {
    db::Query& r = Romaneio();
    const rtl::Variant romaneio = r.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    Qr_TipoTabelaFrete.Close();
    Qr_TipoTabelaFrete.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Qr_TipoTabelaFrete.Open();
    Q_Distancia_km.Close();
    Q_Distancia_km.ParamByName("CODIGO_SETOR_ENTREGA")
        .SetValue(r.FieldByName("CODIGO_SETOR_ENTREGA").Value());
    // Read from the query opened just above, so that one has to be open first.
    Q_Distancia_km.ParamByName("KM_ROTEIRIZACAO")
        .SetAsFloat(Numero(Qr_TipoTabelaFrete.FieldByName("TOTAL_KM_VIAGEM_ROTEIRIZACAO").Value()));
    Q_Distancia_km.Open();
    Q_TabelaPreco.Close();
    Q_TabelaPreco.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_TabelaPreco.ParamByName("DISTANCIA_KM")
        .SetAsFloat(Numero(Q_Distancia_km.FieldByName("DISTANCIA_KM").Value()));
    Q_TabelaPreco.Open();

    // The value kind's display.
    const std::string tipoValor = Q_TabelaPreco.FieldByName("TIPO_VALOR").AsString();
    const bool faixaKm = tipoValor == "M";
    const bool tarifa = tipoValor == "V";
    // Kind "M" replaces the plain value with a text built from the factor: a factor of 2 with TIPO
    // "C" reads "- Fator:2 Capacidade Frota". With a TIPO other than "R" or "C" the caption is
    // left as it was.
    if (faixaKm) {
        DBT_descricao.SetVisible(false);
        L_PorKm.SetVisible(true);
        const std::string tipo = Q_TabelaPreco.FieldByName("TIPO").AsString();
        const std::string fator = Q_TabelaPreco.FieldByName("FATOR").AsString();
        if (tipo == "R")
            L_PorKm.SetCaption("- Fator:" + fator + " Peso Real(Bruto) qdo acima da capacidade");
        else if (tipo == "C")
            L_PorKm.SetCaption("- Fator:" + fator + " Capacidade Frota");
    } else {
        DBT_descricao.SetVisible(true);
        L_PorKm.SetVisible(false);
    }
    // Hidden for "M", and hidden again further down for "FB", where the bonus panel shows the
    // amounts.
    DBT_TipoValor.SetVisible(!faixaKm);
    for (Control* c : std::initializer_list<Control*>{&lblFaixa, &DBT_DistanciaKmViagem, &lblKm,
                                                      &lblRS, &DBT_ValorKm, &lblPorKm})
        c->SetVisible(tarifa);
    // The bonus panel of a fixed value with bonuses.
    const bool bonus = tipoValor == "FB";
    // Set in both directions on each call, since the load may move from a table with bonuses to
    // one without. The button top of 517 is the taller header of 177 plus the 340 of the values
    // panel.
    pnBonusKm.SetVisible(bonus);
    pnlTopoFrete.SetHeight(bonus ? 177 : 119);
    gbTabelaFrete.SetHeight(bonus ? 165 : 96);
    pnlBotoesFrete.SetTop(bonus ? 517 : 461);
    // Must stay after the test for "M", whose else branch has just made the plain value visible
    // again.
    if (bonus) {
        DBT_descricao.SetVisible(false);
        DBT_TipoValor.SetVisible(false);
    }
    // The vehicle's capacity, or the fleet type's without a vehicle.
    const bool semVeiculo = Numero(r.FieldByName("CODIGO_VEICULO").Value()) <= 0;
    DBT_CapacidadeKg.SetVisible(semVeiculo);
    DBT_CapacidadeCarga.SetVisible(!semVeiculo);
}

// Derives the buttons' state from four facts: automatic or manual freight, the load's freight
// modality, the employee's permission and whether the freight is closed. Call it again after any
// of them changes, as b_FecharFreteClick does. The click handlers test Enabled, so what is set
// here also decides what they will do.
void TF_Faturamento_Detalhe_Romaneio::HabilitaBotoesFrete() {
    db::Query& r = Romaneio();
    const bool fechado = FreteFechado();
    // A closed or empty employee query counts as no permission.
    const bool podeFechar =
        Q_Funcionario.Active() && !Q_Funcionario.IsEmpty() &&
        Numero(Q_Funcionario.FieldByName("PERMITE_FECHAMENTO_FRETE_VENDA").Value()) == 1;
    const int modalidade =
        static_cast<int>(Numero(r.FieldByName("CODIGO_MODALIDADE_FRETE").Value()));
    const bool mostraFechar =
        Numero(Q_Parametros.FieldByName("VALIDAR_FRETE_PREV_REALIZADO").Value()) == 0;
    GridColumn* freteCliente = cxGridFreteAutomaticoDBTableView1.ColumnByFieldName("VALOR_FRETE");
    GridColumn* rateio = cxGridFreteAutomaticoDBTableView1.ColumnByFieldName("RATEIO_FRETE");
    // The two grid columns are touched just when the console is in freight mode; otherwise their
    // editing stays as it was.
    auto colunasAutomaticas = [&](bool editavel) {
        if (!Console().frete)
            return;
        freteCliente->SetEditing(editavel);
        rateio->SetEditing(editavel);
    };
    if (FreteAutomatico()) {
        // With a modality other than 0 nothing can be calculated, closed or altered here; the grid
        // columns stay open.
        if (modalidade != 0) {
            b_CalcularFrete.SetEnabled(false);
            b_FecharFrete.SetCaption("Fechar Frete");
            b_FecharFrete.SetEnabled(false);
            b_AlterarFrete.SetEnabled(false);
            pnlFrete.SetEnabled(false);
            Panel1.SetEnabled(true);
            colunasAutomaticas(true);
        } else if (podeFechar && !fechado) {
            // Permission and open freight: the full set of actions is available, and the price
            // table is read again for the current load.
            b_CalcularFrete.SetEnabled(true);
            b_FecharFrete.SetCaption("Fechar Frete");
            b_FecharFrete.SetEnabled(true);
            b_AlterarFrete.SetEnabled(true);
            pnlFrete.SetEnabled(true);
            Panel1.SetEnabled(true);
            colunasAutomaticas(true);
            if (mostraFechar)
                b_FecharFrete.SetVisible(true);
            AtualizaTabelaFrete();
        } else if (podeFechar) {
            // Closed freight, seen by an employee with permission: the values and actions are
            // locked, and the close button becomes the way to reopen.
            b_CalcularFrete.SetEnabled(false);
            b_FecharFrete.SetCaption("Reabrir Frete");
            b_FecharFrete.SetEnabled(true);
            b_AlterarFrete.SetEnabled(false);
            pnlFrete.SetEnabled(false);
            Panel1.SetEnabled(false);
            colunasAutomaticas(false);
            if (mostraFechar)
                b_FecharFrete.SetVisible(true);
        } else {
            // Without permission the three buttons are disabled, and the caption is reset so that
            // it does not keep "Reabrir Frete" from an earlier state.
            b_CalcularFrete.SetEnabled(false);
            b_FecharFrete.SetCaption("Fechar Frete");
            b_FecharFrete.SetEnabled(false);
            b_AlterarFrete.SetEnabled(false);
            pnlFrete.SetEnabled(false);
            Panel1.SetEnabled(false);
            colunasAutomaticas(true);
        }
        // One order with freight by the issuer: its apportionment is typed.
        if ((modalidade == 0 || modalidade == 3) && Q_FretePedidoAutomatico.Active() &&
            Q_FretePedidoAutomatico.RecordCount() == 1 && Console().frete)
            rateio->SetEditing(true);
    } else if (modalidade == 0) {
        // Manual freight has just the close button to set, and just for modality 0; for other
        // modalities its state is left alone.
        if (podeFechar) {
            b_FecharFrete.SetCaption(fechado ? "Reabrir Frete" : "Fechar Frete");
            b_FecharFrete.SetEnabled(true);
            if (mostraFechar)
                b_FecharFrete.SetVisible(true);
        } else {
            b_FecharFrete.SetCaption("Fechar Frete");
            b_FecharFrete.SetEnabled(false);
        }
    }
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaValoresTela() {
    // The four permissions are dropped before the tests below, so an early return leaves none of
    // them granted from an earlier load.
    vPermiteAlterarPedagio = false;
    vPermiteAlterarSeguro = false;
    vPermiteAlterarDescarga = false;
    vPermiteAlterarDespAdic = false;
    db::Query& r = Romaneio();
    if (!Q_Parametros.Active() || !EmEdicao(r) || !Q_FretePedidoAutomatico.Active() ||
        !FreteAutomatico())
        return;
    // The carrier, company, sector and vehicle come from the load's row as edited, so the rules
    // follow what is on the screen.
    Q_ValoresTelaAutomatico.Close();
    Q_ValoresTelaAutomatico.ParamByName("SEQUENCIAL_TRANSPORTADORA")
        .SetValue(r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
    Q_ValoresTelaAutomatico.ParamByName("CODIGO_EMPRESA")
        .SetValue(r.FieldByName("CODIGO_EMPRESA").Value());
    Q_ValoresTelaAutomatico.ParamByName("ID_SETOR_ENTREGA")
        .SetValue(r.FieldByName("ID_SETOR_ENTREGA").Value());
    Q_ValoresTelaAutomatico.ParamByName("CODIGO_VEICULO")
        .SetValue(r.FieldByName("CODIGO_VEICULO").Value());
    // Taken from the check box rather than the row, because its OnClick calls this method and the
    // new state has to count at once.
    Q_ValoresTelaAutomatico.ParamByName("PAGAR_ENTREGA")
        .SetAsInteger(DBCheckBoxPagarEntrega.Checked() ? 1 : 0);
    // The number of orders comes from the current automatic row, or is 0 when the load has none.
    Q_ValoresTelaAutomatico.ParamByName("QUANTIDADE_PEDIDO")
        .SetAsInteger(Q_FretePedidoAutomatico.IsEmpty()
                          ? 0
                          : static_cast<int>(Numero(
                                Q_FretePedidoAutomatico.FieldByName("QUANTIDADE_PEDIDO").Value())));
    Q_ValoresTelaAutomatico.Open();
    Qr_TipoTabelaFrete.Close();
    Qr_TipoTabelaFrete.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(r.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    Qr_TipoTabelaFrete.Open();
    if (Q_ValoresTelaAutomatico.IsEmpty())
        return;
    db::Query& v = Q_ValoresTelaAutomatico;
    // An expense may be altered when the rules both use it and allow the change. With use at 1 and
    // permission at 0 the result is false.
    auto ambos = [&v](const char* a, const char* b) {
        return Numero(v.FieldByName(a).Value()) == 1 && Numero(v.FieldByName(b).Value()) == 1;
    };
    vPermiteAlterarPedagio = ambos("UTILIZA_DESPESAS_PEDAGIO", "PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = ambos("UTILIZA_DESPESAS_SEGURO", "PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = ambos("UTILIZA_DESPESAS_DESCARGA", "PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = ambos("UTILIZA_DESPESAS_ADICIONAIS", "PERMITE_ALTERAR_DESP_ADICIO");
    // The caption depends on the carrier's rule, and b_CalcularFreteClick quotes it when the value
    // is missing.
    lblValorFrete.SetCaption(v.FieldByName("LABEL_FRETE").AsString());
    // Closed freight, or freight changed with a justification, keeps its stored values. The
    // permissions and the caption are already set by now; just the proposals below are skipped.
    if (FreteFechado() || !Vazio(r.FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").Value()))
        return;
    // With calculation type 1 the freight comes from the kilometre range value of
    // Qr_TipoTabelaFrete, otherwise from the carrier's rules. That query was reopened above so
    // that this choice uses the current load.
    const bool faixaKm =
        Numero(Qr_TipoTabelaFrete.FieldByName("TIPO_CALCULO_TABELA_FRETE").Value()) == 1;
    r.FieldByName("VALOR_FRETE_TABELA")
        .SetValue(faixaKm ? Qr_TipoTabelaFrete.FieldByName("VALOR_FRETE_ROMANEIO_FAIXA_KM").Value()
                          : v.FieldByName("VALOR_FRETE").Value());
    // These assignments replace what the row holds, typed values included, each time the method
    // gets this far.
    r.FieldByName("VALOR_PEDAGIO").SetValue(v.FieldByName("VALOR_PEDAGIO").Value());
    r.FieldByName("VALOR_SEGURO").SetValue(v.FieldByName("VALOR_SEGURO").Value());
    r.FieldByName("DESPESA_ADICIONAL_FRETE")
        .SetValue(v.FieldByName("VALOR_DESPESAS_ADICIONAIS").Value());
    // Reopened before the unloading value is worked out, because that calculation takes the load's
    // gross weight from it.
    Q_PesoBruto.Close();
    Q_PesoBruto.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(r.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    Q_PesoBruto.Open();
    // Combines the value per tonne, the vehicle's capacity, the gross weight and the rule that
    // says whether capacity is disregarded. The conversion to double happens on the finished
    // result.
    r.FieldByName("VALOR_DESCARGA")
        .SetAsFloat(
            ValorDescargaRomaneio(rtl::CurrencyOf(v.FieldByName("VALOR_DESCARGA_TONELADA").Value()),
                                  Numero(r.FieldByName("CAPACIDADE_CARGA").Value()),
                                  Numero(Q_PesoBruto.FieldByName("PESO_BRUTO").Value()),
                                  Numero(v.FieldByName("DESCONSIDERAR_CAPACIDADE").Value()) == 1)
                .ToDouble());
}

// The tests run before the database procedure, and each failed one leaves with a message. The
// procedure works on stored data, so whatever is pending on the screen is written first, and the
// queries are reopened afterwards to show its results.
void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(Component* Sender) {
    (void)Sender;
    // Enabled carries the permission and the state set by HabilitaBotoesFrete, so a call that does
    // not come from a mouse click obeys them too.
    if (!b_CalcularFrete.Enabled())
        return;
    if (MessageDlg("Deseja calcular o frete ?", MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    db::Query& r = Romaneio();
    // Saves typed values such as the freight value, which the procedure would otherwise not find
    // in the database.
    if (EmEdicao(r))
        GravaEEdita();
    const rtl::Variant romaneio = r.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    Q_VerificaTipoTabelaFrete.Close();
    Q_VerificaTipoTabelaFrete.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_VerificaTipoTabelaFrete.Open();
    // A table of kind "K" is refused here; a load without a table row passes this test and goes on
    // to the next ones.
    if (!Q_VerificaTipoTabelaFrete.IsEmpty() &&
        Q_VerificaTipoTabelaFrete.FieldByName("TIPO_VALOR").AsString() == "K") {
        Erro(
            "ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser "
            "calculado somente no programa de Fechamento Frete Venda.");
        return;
    }
    if (FreteFechado()) {
        Erro(
            "ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar "
            "esta operação deverá ser desfeito o fechamento do mesmo !");
        return;
    }
    // Tested after the save, so the value checked is the one the calculation will work with.
    if (Numero(r.FieldByName("VALOR_FRETE_TABELA").Value()) == 0) {
        Erro("ATENÇÃO: Para calcular o frete é necessário informar o " + lblValorFrete.Caption() +
             ", existente no quadro \"Fretes\" !");
        return;
    }
    validarFreteContainer(false);
    // Posting triggers the AfterPost handler set in LigaEventosFrete, which writes the row at
    // once, so the procedure sees the last typed line.
    if (EmEdicao(Q_FretePedidoAutomatico))
        Q_FretePedidoAutomatico.Post();
    Executa({"BEGIN", "  VELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(:SEQUENCIAL_ROMANEIO);",
             "END;"},
            {{"SEQUENCIAL_ROMANEIO", romaneio}});
    // The key set when the query was first opened is still in place, so closing and opening is
    // enough to fetch the calculated rows.
    Q_FretePedidoAutomatico.Close();
    Q_FretePedidoAutomatico.Open();
    Q_ValorFrete.Close();
    Q_ValorFrete.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_ValorFrete.Open();
    Informacao("Frete Calculado !");
    AtualizaTabelaFrete();
}

// One button closes and reopens. Carrier and vehicle are required in both directions, and the
// state is read once, before the question, so that the question and the action agree.
void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(Component* Sender) {
    (void)Sender;
    if (!b_FecharFrete.Enabled())
        return;
    db::Query& r = Romaneio();
    if (Vazio(r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value())) {
        Aviso("Atenção! É necessário informar a Transportadora. Por favor verifique.");
        return;
    }
    if (Vazio(r.FieldByName("CODIGO_VEICULO").Value())) {
        Aviso("Atenção! É necessário informar o Veículo. Por favor verifique.");
        return;
    }
    const bool fechado = FreteFechado();
    const std::string pergunta = fechado ? "Deseja desfazer o fechamento do cálculo do frete ?"
                                         : "Deseja fechar o cálculo do frete ?";
    // A row that is not in edit ends the click without a message, since the closing fields could
    // not be set.
    if (MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYesNo) != mrYes || !EmEdicao(r))
        return;
    if (fechado) {
        // Clearing the date is what reopens the freight; the user goes with it, so the pair is
        // either filled or empty.
        r.FieldByName("DATA_FECHAMENTO_FRETE").Clear();
        r.FieldByName("USUARIO_FECHAMENTO_FRETE").Clear();
    } else {
        // The server's clock is used, so closing dates do not depend on the time set on each
        // workstation.
        r.FieldByName("DATA_FECHAMENTO_FRETE").SetAsDateTime(DataHoraServidor());
        r.FieldByName("USUARIO_FECHAMENTO_FRETE").SetAsString(UsuarioBanco());
    }
    // Saved first, then the buttons are refreshed, so the caption changes after the new state is
    // stored.
    GravaEEdita();
    HabilitaBotoesFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(Component* Sender) {
    (void)Sender;
    if (!b_AlterarFrete.Enabled())
        return;
    // The load is saved before the dialogs open, so the freight dialog does not start over pending
    // edits.
    if (EmEdicao(Romaneio()))
        GravaEEdita();
    // Asks for a login of its own, so a supervisor can authorise the change at someone else's
    // screen. A cancelled or failed login ends here without a message.
    DialogoGlobal<TF_Login_Confirmacao> login(F_Login_Confirmacao, this);
    login->ShowModal();
    if (!login->conectou)
        return;
    // The permission looked up belongs to the user who just logged in, not to the one working in
    // the form. The name is passed as a parameter, not joined into the text.
    const rtl::Variant permite = Valor(
        {"SELECT /*PRG#4407*/ f.permite_fechamento_frete_venda FROM velta_rh.funcionario f WHERE "
         "username = :usuario"},
        {{"usuario", login->current_user}});
    if (Numero(permite) == 0) {
        Erro("Usuário sem permissão para alterar o frete !");
        return;
    }
    TF_Faturamento& console = Console();
    // Marks the console for as long as the freight dialog is working. It is lowered on both ways
    // out, because a flag left on after an exception would also affect later saves.
    console.GravandoFreteRomaneio = true;
    try {
        DialogoGlobal<TF_Faturamento_Detalhe_Romaneio_Frete> frete(
            F_Faturamento_Detalhe_Romaneio_Frete, this);
        frete->AlteraRegistro(Romaneio());
    } catch (...) {
        console.GravandoFreteRomaneio = false;
        throw;
    }
    console.GravandoFreteRomaneio = false;
    // The dialog may leave the load's row out of edit; the form goes on editing, so the state is
    // restored.
    if (!EmEdicao(Romaneio()))
        Altera();
}

void TF_Faturamento_Detalhe_Romaneio::pgc_dados_geraisChange(Component* Sender) {
    (void)Sender;
    // Does nothing outside freight mode, where the page is hidden, nor while the form is opening
    // and its queries may not be ready.
    if (!TBS_frete.TabVisible() || abrindo_)
        return;
    // The row is saved and put back in edit first, because AtualizaValoresTela writes its
    // proposals into it. The buttons, the weight and the price table then follow from the updated
    // row.
    if (EmEdicao(Romaneio()))
        PostaRomaneio();
    AtualizaValoresTela();
    HabilitaBotoesFrete();
    Q_PesoBruto.Close();
    Q_PesoBruto.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    Q_PesoBruto.Open();
    AtualizaTabelaFrete();
}

// Connects controls and datasets to their methods. Call it once, after the handler for
// Q_PedidoFrete's opening is in place, because that handler is wrapped here and a second call
// would wrap it again.
void TF_Faturamento_Detalhe_Romaneio::LigaEventosFrete() {
    b_CalcularFrete.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick);
    b_FecharFrete.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick);
    b_AlterarFrete.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick);
    btnEncerrar.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick);
    pgc_dados_gerais.OnChange =
        Bind(this, &TF_Faturamento_Detalhe_Romaneio::pgc_dados_geraisChange);
    DBEditValorFrete.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEditValorFreteExit);
    // The delivery fee depends on this box, so a click asks for the carrier's values again
    // straight away.
    DBCheckBoxPagarEntrega.OnClick = [this](Component*) { AtualizaValoresTela(); };
    cxGrid1.OnEnter = Bind(this, &TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter);
    cxGrid1.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::cxGrid1Exit);
    Q_PedidoFrete.BeforePost = [this](db::Dataset& d) { Q_PedidoFreteBeforePost(d); };
    Q_PedidoFrete.AfterPost = [this](db::Dataset& d) { Q_PedidoFreteAfterPost(d); };
    Q_PedidoFrete.AfterScroll = [this](db::Dataset& d) { Q_PedidoFreteAfterScroll(d); };
    Q_FretePedidoAutomatico.AfterScroll = [this](db::Dataset& d) {
        Q_FretePedidoAutomaticoAfterScroll(d);
    };
    // A posted automatic row is written at once.
    Q_FretePedidoAutomatico.AfterPost = [](db::Dataset& d) {
        // The cast holds because this handler is attached to Q_FretePedidoAutomatico, which is a
        // db::Query.
        auto& q = static_cast<db::Query&>(d);
        q.ApplyUpdates();
        q.CommitUpdates();
    };
    // The retention columns compute the withheld value as they are typed.
    auto formatos = Q_PedidoFrete.AfterOpen;
    // The earlier handler is copied into the new one and runs first. Without that copy, assigning
    // AfterOpen would drop whatever it did.
    Q_PedidoFrete.AfterOpen = [this, formatos](db::Dataset& d) {
        if (formatos)
            formatos(d);
        // Set again at each opening, on the fields of the newly opened dataset. Each handler
        // passes on the changed value, so the calculation does not wait for the post.
        d.FieldByName("FRETE_BASE_ICMS_RETENCAO").OnChange = [this](db::Field& f) {
            BaseRetencaoValidate(f.Value());
        };
        d.FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO").OnChange = [this](db::Field& f) {
            AliquotaRetencaoValidate(f.Value());
        };
        d.FieldByName("FRETE_CFOP_RETENCAO").OnChange = [this](db::Field& f) {
            CfopRetencaoValidate(f.Value());
        };
    };
    // Enter on the certificate grid's only column appends a new row.
    DBGrid2.OnColExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBGrid2ColExit);
    btn_Adiciona.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::btn_AdicionaClick);
    btn_excluir.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::btn_excluirClick);
    btnInserirValePedagio.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnInserirValePedagioClick);
    btnAlterarValePedagio.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnAlterarValePedagioClick);
    btnExcluirValePedagio.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnExcluirValePedagioClick);
    B_AddPagFrete.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick);
    B_ModPagFrete.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick);
    B_ExcluiPagFrete.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick);
    // Vehicle, crew, sector and product.
    b_transportadora.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_transportadoraClick);
    b_veiculo.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_veiculoClick);
    b_motorista.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_motoristaClick);
    b_entregador.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_entregadorClick);
    b_setor_entrega.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_setor_entregaClick);
    B_ProdPredominante.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick);
    DBEdit7.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit);
    DBEdit8.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit);
    DBEdit9.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit);
    DBEdit15.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit);
    // Builds the key handler that makes F3 in a code field act like its search button. The button
    // is held by reference, so it must live as long as the field; here both belong to the form.
    auto f3 = [](SpeedButton& botao) {
        return [&botao](Component*, Word& Key, ShiftState) {
            if (Key == VK_F3) {
                // Zeroing the key marks it as handled, so F3 is not processed further after the
                // button's search.
                Key = 0;
                botao.Click();
            }
        };
    };
    // Each field is paired with the button of its own search: vehicle, driver, delivery person and
    // delivery sector.
    DBEdit7.OnKeyDown = f3(b_veiculo);
    DBEdit8.OnKeyDown = f3(b_motorista);
    DBEdit9.OnKeyDown = f3(b_entregador);
    DBEdit15.OnKeyDown = f3(b_setor_entrega);
}
