// The load detail's opening: what is read and decided when the form shows,
// the lock of a closed load, the lock of a load with invoices and the
// form's height.

#include <initializer_list>

#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// A lookup the form may live without: its failure counts as no value.
rtl::Variant ValorOpcional(std::string_view tabela, std::string_view campo, std::string_view chave,
                           const rtl::Variant& valor) {
    // Any std::exception from the lookup ends here, such as a missing table or a refused query, so
    // a failing optional value can't stop the opening halfway. Something thrown that is not a
    // std::exception still passes through to the caller.
    try {
        return RetornaValorCampo(tabela, campo, chave, "", valor);
    } catch (const std::exception&) {
        return rtl::Variant::Null();
    }
}

}  // namespace

// The closed state has no field of its own: it is read back from the button's caption, which
// ConfiguraRomaneioEncerrado writes. The two texts must match to the letter, the ampersand
// included, so a change of wording has to be made in both methods. Before that method has run, the
// answer is whatever caption the form was built with.
bool TF_Faturamento_Detalhe_Romaneio::RomaneioEncerrado() const {
    return btnEncerrar.Caption() == "&Reabrir Romaneio";
}

// The order of the steps matters. The parameter query opens before the steps that read it, tab
// visibility is settled before the height is computed, and the lock of a closed load comes near
// the end so that it overrules what earlier steps enabled. Some steps write to the load's row, so
// merely showing the form can leave that dataset in edit state.
void TF_Faturamento_Detalhe_Romaneio::FormShow(Component* Sender) {
    // Shown without a load (nothing to edit): the empty form.
    if (F_Faturamento == nullptr || MainTable == nullptr || !MainTable->Active() ||
        MainTable->IsEmpty()) {
        // The inherited handler still runs, but none of the queries below are opened and abrindo_
        // is left as it was.
        TF_DetailGrid2::FormShow(Sender);
        return;
    }
    // Stays true through the rest of the opening, including the handlers called directly below, so
    // code that reads it can tell the opening from a user's action.
    abrindo_ = true;
    // The destructor clears the flag on a normal end and also when a query below throws. A plain
    // assignment at the end would leave it set after an exception.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{abrindo_};
    TF_Faturamento& console = Console();
    db::Query& r = Romaneio();
    const rtl::Variant romaneio = r.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    const rtl::Variant empresa = r.FieldByName("CODIGO_EMPRESA").Value();

    // 1. Plate mask, first page, the values remembered.
    DBEditPlaca.SetEditMask(mascaraPlaca(r.FieldByName("UF_PLACA").AsString()));
    pgc_dados_gerais.SetActivePage(&TBS_dados_gerais);
    // Step 23 may later fill an empty modality in the row without updating this copy.
    vCodigoModalidadeFrete =
        static_cast<int>(Numero(r.FieldByName("CODIGO_MODALIDADE_FRETE").Value()));
    // The first field and the active page are set before the inherited FormShow, so that it
    // already finds them in place.
    FirstTabField = &DBEdit2;
    PageControl1.SetActivePageIndex(0);
    vCodigoVeiculoOld = Numero(r.FieldByName("CODIGO_VEICULO").Value());
    TF_DetailGrid2::FormShow(Sender);

    // 2. A load with invoices keeps its panels.
    const bool semNotas = Numero(r.FieldByName("NOTAS_FISCAIS").Value()) <= 0;
    // The condition is the one BloqueiaDadosRomaneioFaturado works out again in step 27 for
    // colours and buttons: 0 invoices leaves the panels enabled, 1 or more disables them. Change
    // both together.
    for (Panel* p : {&Panel1, &Panel2, &Panel5})
        p->SetEnabled(semNotas);
    B_importar.SetEnabled(console.cbPendentes.Checked());
    vExecutouAtualizacaoLimiteCredCliente = false;

    // 3. Parameters.
    Q_Parametros.Close();
    // The query is closed before its parameter changes and opened after, so a form shown a second
    // time reads this load's company and not the rows of the previous one. The queries below
    // follow the same pattern.
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    Q_Parametros.Open();
    Q_ParametrosExportacao.Close();
    // The export parameters follow the company open in the console, which may differ from the
    // load's. The load's company serves only when the console's query is closed.
    Q_ParametrosExportacao.ParamByName("CODIGO_EMPRESA")
        .SetValue(console.Q_Empresa.Active()
                      ? console.Q_Empresa.FieldByName("CODIGO_EMPRESA").Value()
                      : empresa);
    Q_ParametrosExportacao.Open();
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    Q_PesoBruto.Close();
    Q_PesoBruto.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_PesoBruto.Open();
    Q_Pesagem.Close();
    Q_Pesagem.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    Q_Pesagem.ParamByName("PLACA").SetValue(r.FieldByName("PLACA_VEICULO").Value());
    // FieldByName raises an error for a field the dataset does not have, so FindField tests for
    // the column first. A dataset without it counts as a load with no departure date.
    const rtl::Variant saida = r.FindField("DATA_SAIDA") != nullptr
                                   ? r.FieldByName("DATA_SAIDA").Value()
                                   : rtl::Variant::Null();
    // The search window is the day that ends at the departure: leaving on the 10th at 14:00 looks
    // from the 9th at 14:00 to the 10th at 14:00. Without a departure the empty value goes to both
    // limits, because subtracting a day from it would make up a date.
    Q_Pesagem.ParamByName("DATA_INICIAL")
        .SetValue(saida.IsNullOrEmpty() ? saida
                                        : rtl::Variant::FromDateTime(saida.AsDateTime() - 1));
    Q_Pesagem.ParamByName("DATA_FINAL").SetValue(saida);
    Q_Pesagem.Open();
    MASK_CNPJ = rtl::VarToStr(ValorConfiguracao("MASCARA_CNPJ"));
    AbreConsultasFrete();

    // 4. A company abroad: no plate masks.
    v_pedido_exportacao = false;
    // Brazil by its dialling code or its central bank code.
    const double pais = Numero(Q_Parametros.FieldByName("CODIGO_PAIS").Value());
    // Both codes have to differ: 55 or 1058 keeps the plate mask set in step 1, while a code such
    // as 49 clears the masks and marks the load as export.
    if (pais != 55 && pais != 1058) {
        for (DBEdit* e : {&DBEditPlaca, &DBEditCarreta1, &DBEditCarreta2})
            e->SetEditMask("");
        v_pedido_exportacao = true;
    }
    // Reads Q_Parametros, so it can't move above step 3.
    ConfiguraTipoOperacaoTransportadora();

    // 5. The clients.
    AbreClientes();
    // One client of type "E" is enough to mark the load as export, even when the company's own
    // country did not. The flag is only raised here, so a later client of another type does not
    // undo it.
    for (Q_Cliente.First(); !Q_Cliente.Eof(); Q_Cliente.Next()) {
        if (Q_Cliente.FieldByName("TIPO_ENTIDADE").AsString() != "E")
            continue;
        for (DBEdit* e : {&DBEditPlaca, &DBEditCarreta1, &DBEditCarreta2})
            e->SetEditMask("");
        v_pedido_exportacao = true;
        // Only makes the column editable; whether it shows at all is decided further down from
        // INF_NUMERO_LOTE_PRODUTO.
        cxGridItensDBTableView1.ColumnByFieldName("NUMERO_LOTE_PRODUTO")->SetEditing(true);
    }

    // 6. Container mask.
    if (Q_ParametrosExportacao.Active() && !Q_ParametrosExportacao.IsEmpty() &&
        !Vazio(Q_ParametrosExportacao.FieldByName("MASCARA_NUMERO_CONTAINER").Value()))
        DBEditContainer.SetEditMask(
            Q_ParametrosExportacao.FieldByName("MASCARA_NUMERO_CONTAINER").AsString());

    // 7. Weighing.
    if (r.FieldByName("ID_PESAGEM").IsNull()) {
        DBEditPlaca.SetEnabled(true);
        cmbUF.SetEnabled(true);
    } else {
        // With a weighing linked, plate and state are not typed by hand. If the row still has no
        // plate, the exit handler of the weighing field is run as if the user had just left it.
        DBEditPlaca.SetEnabled(false);
        cmbUF.SetEnabled(false);
        if (Vazio(r.FieldByName("PLACA_VEICULO").Value()))
            DBEdit13Exit(&DBEdit13);
    }

    // 8. Mode.
    vRamoAtividade.clear();
    // vRamoAtividade is cleared first because only the branch without freight fills it in this
    // method, and step 24 compares it with "OUTR" to choose a page. A value from an earlier
    // opening would otherwise decide that choice.
    if (console.frete) {
        ConfiguraModoFrete();
    } else {
        // Comes before step 11 reopens the items, so that the grid reads them after the copy.
        if (Numero(Q_Parametros.FieldByName("IMPORTA_PESOS_PEDIDO").Value()) == 1)
            CopiaPesosPedido();
        Panel2.SetVisible(true);
        GroupBox4.SetVisible(true);
        // Provisional: step 11 sets it again and hides the button when the load has no items.
        b_ImportaPesos.SetVisible(true);
        TabSheet2.SetTabVisible(false);
        TabFreteAutomatico.SetTabVisible(false);
        TBS_frete.SetTabVisible(false);
        b_CalcularFrete.SetVisible(false);
        b_FecharFrete.SetVisible(false);
        PanelSetorEntrega.SetVisible(false);
        // A failed lookup gives no branch, and step 24 then picks the ordinary page for items
        // without a scanner.
        vRamoAtividade = rtl::VarToStr(
            ValorOpcional("VELTA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", empresa));
    }

    // 9. Configuration.
    vMetodoExpedicao = rtl::VarToStr(ValorConfiguracao("metodo_expedicao"));
    vUtilizaReplicacaoDados = ValorConfiguracao("utiliza_replicacao_dados");
    vUtilizaLimiteCreditoRpl = Numero(ValorOpcional(
        "VELTA_VEN.PARAMETROS", "utiliza_limite_credito_rpl", "CODIGO_EMPRESA", EmpresaAtual()));

    // 11. The items.
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_Item_Pedido.Open();
    const bool temItens = !Q_Item_Pedido.IsEmpty();
    CheckBox1.SetVisible(temItens);
    b_ImportaPesos.SetVisible(temItens && !console.frete);
    // Called directly, since nobody has clicked: the handler runs once against the items just
    // read.
    CheckBox1Click(&CheckBox1);

    // 12. Containers.
    Q_Container.Close();
    Q_Container.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_Container.Open();
    if (!Q_Container.IsEmpty() ||
        rtl::Trim(rtl::VarToStr(ValorConfiguracao("CODIGO_PAIS_EMPRESA"))) == "5860") {
        Panel5.SetVisible(true);
        // The first container only when there is one: a number typed on a
        // load without containers is kept.
        if (!Q_Container.IsEmpty()) {
            // A field takes a value only while its dataset is in edit or insert state. Edit is
            // called only when neither is active, so changes already under way are not disturbed.
            if (r.State() != db::DatasetState::Edit && r.State() != db::DatasetState::Insert)
                r.Edit();
            r.FieldByName("NUMERO_CONTAINER")
                .SetValue(Q_Container.FieldByName("NUMERO_CONTAINER").Value());
        }
    } else {
        Panel5.SetVisible(false);
    }

    // 13. Certificates.
    const bool csn =
        Numero(Q_Parametros.FieldByName("UTILIZA_CONTROLE_CSN").Value()) == 1 && !console.frete;
    TabSheet3.SetTabVisible(csn);
    lblCarregamento.SetVisible(csn);
    DBEditCarregamento.SetVisible(csn);

    // 14. Tax seal.
    const bool selo = Numero(Q_Parametros.FieldByName("UTILIZA_SELO_FISCAL").Value()) == 1;
    for (Control* c : std::initializer_list<Control*>{
             &lblSeloFiscal, &lblSerieSelo, &DBEditSeloNumero, &DBEditSeloDigito, &DBEditSeloSerie})
        c->SetVisible(selo);
    if (selo)
        Panel1.SetWidth(Panel1.Width() - 22);

    // 15. Credit and carrier.
    AtualizaCreditoCliente();
    // Run without a sender, because the user has not left the field. Step 27 repeats it after the
    // locks.
    DBEdit2Exit(nullptr);

    // 16, 17. Warehouse.
    const std::string local = r.FindField("LOCAL_EXPEDICAO") != nullptr
                                  ? r.FieldByName("LOCAL_EXPEDICAO").AsString()
                                  : std::string();
    // Any other value hides the warehouse page, and so does an empty one or a dataset without
    // LOCAL_EXPEDICAO.
    const bool armazem = local == "A" || local == "M";
    TabExpedicaoArmazem.SetTabVisible(armazem);
    if (armazem) {
        PageControlArmazem.SetActivePageIndex(0);
        cxGridArmazemDBTableView1.ExpandAll();
    }
    EstadoRetornoArmazem();

    // 18. A weighing asked at shipping stays as shipped.
    if (console.Q_Parametros.Active() &&
        Numero(console.Q_Parametros.FieldByName("SOLICITA_PLACA_EXPEDICAO").Value()) == 1 &&
        !r.FieldByName("ID_PESAGEM").IsNull()) {
        // Goes further than step 7, which locked only plate and state: here the weighing field and
        // its button are locked too. The parameter is the console's, not the one in this form's
        // Q_Parametros.
        DBEdit13.SetEnabled(false);
        DBEdit13.SetColor(clMenu);
        btn_pesagem.SetEnabled(false);
        DBEditPlaca.SetEnabled(false);
        DBEditPlaca.SetColor(clMenu);
        cmbUF.SetEnabled(false);
        cmbUF.SetColor(clMenu);
    }

    // 19. What the user may type.
    usuario = UsuarioBanco();
    Q_PermissaoFuncionario.Close();
    Q_PermissaoFuncionario.ParamByName("USUARIO").SetAsString(rtl::Trim(usuario));
    Q_PermissaoFuncionario.Open();
    // Permission has to be granted: a user with no row in the query gets false, and so does a
    // field holding 0. The emptiness test comes first, so no field is read from an empty result.
    auto permite = [this](const char* campo) {
        return !Q_PermissaoFuncionario.IsEmpty() &&
               Numero(Q_PermissaoFuncionario.FieldByName(campo).Value()) != 0;
    };
    for (auto [edit, pode] : {std::pair{&DBEditGanchos, permite("PERMITE_INF_QTDE_GANCHOS_ROMAN")},
                              std::pair{&DBEditPallet, permite("PERMITE_INF_QTDE_PALLET_ROMAN")}}) {
        // Read-only rather than disabled, so the figure can still be selected and copied; the grey
        // background shows that it can't be typed.
        edit->SetReadOnly(!pode);
        edit->SetColor(pode ? clWindow : clBtnFace);
    }
    Q_UF.Close();
    Q_UF.Open();
    // Cleared before filling, or each new opening would add the states to the list once more.
    cmbUF.Items().Clear();
    for (Q_UF.First(); !Q_UF.Eof(); Q_UF.Next())
        cmbUF.Items().Add(Q_UF.FieldByName("UF").AsString());

    // 20, 29. Item columns.
    AtualizaEdicaoItem();

    // 21, 22. ICMS retention on the freight of interstate orders.
    vReterICMSFrete =
        !FreteAutomatico() && Q_PedidoFrete.Active() && !Q_PedidoFrete.IsEmpty() &&
        Numero(Q_PedidoFrete.FieldByName("POSSUI_PEDIDO_INTERESTADUAL").Value()) >= 1 &&
        Numero(Q_Parametros.FieldByName("RETENCAO_ICMS_FRETE").Value()) == 1 &&
        r.FieldByName("FRETE").AsString() == "E";
    // The flag needs every test above at once. Two interstate orders, the retention parameter at 1
    // and FRETE "E" show the columns; the same load with automatic freight, or with another FRETE,
    // hides them. Q_PedidoFrete is checked for being open and having rows before its field is
    // read.
    for (const char* campo : {"FRETE_ALIQUOTA_ICMS_RETENCAO", "FRETE_BASE_ICMS_RETENCAO",
                              "FRETE_CFOP_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO"})
        cxGrid1DBTableView1.ColumnByFieldName(campo)->SetVisible(vReterICMSFrete);
    // A fresh object for each opening; it replaces the one a previous opening left.
    cPedidoFrete = std::make_unique<TPedidoFrete>();
    cxGridItensDBTableView1.ColumnByFieldName("NUMERO_LOTE_PRODUTO")
        ->SetVisible(Numero(Q_Parametros.FieldByName("INF_NUMERO_LOTE_PRODUTO").Value()) == 1);

    // 23. Freight modality.
    Q_ModalidadePadrao.Close();
    Q_ModalidadePadrao.ParamByName("VERSAO_XML_NFE")
        .SetValue(Q_Parametros.FieldByName("VERSAO_XML_NFE").Value());
    Q_ModalidadePadrao.Open();
    // The default fills only a load with no modality. One already chosen is kept, and when the
    // query brings no rows the field stays null.
    if (r.FieldByName("CODIGO_MODALIDADE_FRETE").IsNull() && !Q_ModalidadePadrao.IsEmpty()) {
        if (r.State() != db::DatasetState::Edit && r.State() != db::DatasetState::Insert)
            r.Edit();
        Q_ModalidadePadrao.First();
        r.FieldByName("CODIGO_MODALIDADE_FRETE")
            .SetValue(Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    }

    // 24. Items without a scanner. The page of the branch "OUTR" comes with
    // its own screen.
    TabPedidoSemLeitor.SetTabVisible(false);
    // Both pages are hidden before one is chosen, so that a form shown again for another load does
    // not keep the earlier page.
    TabPedidoSemLeitorLomberica.SetTabVisible(false);
    bool semLeitor = false;
    // Stops once an item with mode "B" is found, but the loop's Next runs before the test. With
    // the match on row 2 of 3 the cursor is left on row 3, which is why First follows.
    for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof() && !semLeitor; Q_Item_Pedido.Next())
        semLeitor = Q_Item_Pedido.FieldByName("MODO_EMBARQUE").AsString() == "B";
    Q_Item_Pedido.First();
    if (semLeitor) {
        (vRamoAtividade != "OUTR" ? TabPedidoSemLeitor : TabPedidoSemLeitorLomberica)
            .SetTabVisible(true);
        GroupBox4.SetVisible(true);
    }
    // An item still without quantity is reported and the opening goes on.
    try {
        // Only EAbort is absorbed. Any other exception leaves the method and ends the opening,
        // with abrindo_ cleared by the guard.
        AtualizaItensSemLeitorLomberica();
    } catch (const rtl::EAbort&) {
    }

    // 26. Transport page.
    if (tbsTransporte.TabVisible()) {
        // The list is opened only when this page shows, and is left alone if it is already open.
        if (!Q_TipoCarga.Active())
            Q_TipoCarga.Open();
        if (!Vazio(r.FieldByName("CODIGO_PRODUTO").Value())) {
            LBL_NCM.SetCaption(RetornaNCMProduto(r.FieldByName("CODIGO_PRODUTO").Value()));
            LBL_GTIN.SetCaption(
                RetornaGTINProduto(r.FieldByName("CODIGO_PRODUTO").Value(), console.empresa));
        }
        PreencheDadosTransporte();
        PageControl1.SetActivePage(&tbsTransporte);
    }

    // 27. Pages, locks, carrier again.
    PreparaRemessaFormacaoLote();
    if (TabPedidoSemLeitor.TabVisible())
        PageControl1.SetActivePage(&TabPedidoSemLeitor);
    else if (TabPedidoSemLeitorLomberica.TabVisible())
        PageControl1.SetActivePage(&TabPedidoSemLeitorLomberica);
    BloqueiaDadosRomaneioFaturado();
    DBEdit2Exit(nullptr);
    // Focusing a control that can't take it raises an error, and Panel1, Panel2 and Panel5 are
    // disabled for a load with invoices.
    if (DBEdit2.Enabled() && DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    if (PageControl1.Visible()) {
        // Whichever page was activated above, the opening ends on the first one whose tab shows:
        // with pages 0 and 1 hidden and 2 visible, page 2 becomes active.
        for (int i = 0; i < PageControl1.PageCount(); ++i) {
            if (PageControl1.Pages(i)->TabVisible()) {
                PageControl1.SetActivePageIndex(i);
                break;
            }
        }
    }
    cxGridItensDBTableView1.ExpandAll();

    // 25. Layout: the height follows the visible parts; the tool bar packs.
    AjustaAlturaFormulario();
    // Hidden controls take no room. Widths of 80, 50 (hidden) and 60 put the visible ones at 0 and
    // 80, with no gap between them.
    int esquerda = 0;
    for (Control* c : ToolBar1.ControlList()) {
        if (!c->Visible())
            continue;
        c->SetLeft(esquerda);
        esquerda += c->Width();
    }

    // 28. Closing and reopening.
    btnEncerrar.SetEnabled(r.FieldByName("DATA_FATURAMENTO").IsNull() &&
                           static_cast<bool>(btnEncerrar.OnClick));
    // Follows step 8 because it reads whether the freight page shows.
    ConfiguraRomaneioEncerrado(r.FieldByName("NUMERO_LACRE").AsString());
    // Repeated because the run in step 20 came before the lock and the caption were set, so
    // anything it derives from them would be out of date.
    AtualizaEdicaoItem();

    // 30. Pallet control.
    btnControlePallet.SetVisible(r.FindField("ATIVAR_CONTROLE_PALLET") != nullptr &&
                                 Numero(r.FieldByName("ATIVAR_CONTROLE_PALLET").Value()) == 1);

    // 31. Remittance on behalf of an acquirer.
    PreparaRemessaContaOrdem();

    // 32.
    App().ProcessMessages();
}

// Applies the closed or open state to the whole form. It only changes controls and writes nothing
// to the load, so it can be called again whenever the seal number changes.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraRomaneioEncerrado(const std::string& numeroLacre) {
    // The seal number decides: "123" means closed, while an empty text or one of blanks alone
    // means open.
    const bool encerrado = !rtl::Trim(numeroLacre).empty();
    WinControl* const conteudos[] = {
        &pnlPainelDados,     &TabSheet2,           &TabFreteAutomatico,     &TabSheet3, &TabPedidos,
        &TabInconsistencias, &TabExpedicaoArmazem, &tabRemessaFormacaoLote, &pnlFrete};
    for (WinControl* c : conteudos)
        HabilitaControlesMarcados(*c, !encerrado, 99);
    // This text is also the state that RomaneioEncerrado reads.
    btnEncerrar.SetCaption(encerrado ? "&Reabrir Romaneio" : "&Fechar Romaneio");
    // Unlocked, the freight closing follows the freight rules.
    if (encerrado || !TBS_frete.TabVisible())
        b_FecharFrete.SetEnabled(!encerrado && static_cast<bool>(b_FecharFrete.OnClick));
    else
        HabilitaBotoesFrete();
    // A button with no handler attached stays disabled even on an open load; the freight closing
    // and btnEncerrar are treated the same way.
    btnControlePallet.SetEnabled(!encerrado && static_cast<bool>(btnControlePallet.OnClick));
}

// Needs Q_Parametros open, as it takes both settings from its current row. Either one alone is
// enough to show the field.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraTipoOperacaoTransportadora() {
    const bool usa = Numero(Q_Parametros.FieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").Value()) == 1 ||
                     Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").AsString() == "A";
    lblTipoOperacao.SetVisible(usa);
    cmbTipoOperacaoTransportadora.SetVisible(usa);
    if (usa) {
        // The list is loaded only where the field is used, and closed otherwise so that no rows
        // from an earlier company stay behind.
        if (!Q_TIpoOperacaoTransportadora.Active())
            Q_TIpoOperacaoTransportadora.Open();
    } else {
        Q_TIpoOperacaoTransportadora.Close();
    }
}

// The join and the test for an identifier above 0 mean that a product without a fiscal
// classification gives no row, and so no code to show.
std::string TF_Faturamento_Detalhe_Romaneio::RetornaNCMProduto(const rtl::Variant& codigoProduto) {
    return rtl::VarToStr(
        Valor({"SELECT /*PRG#4407*/ CF.CODIGO_NCM FROM VELTA_VEN.PRODUTO P",
               "  JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF",
               "    ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL",
               " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND P.ID_CLASSIFICACAO_FISCAL > 0"},
              {{"CODIGO_PRODUTO", codigoProduto}}));
}

// The range limits are built as text of the code's full length. With PADRAO 13, prefix 789 and a
// range from 1 to 500, the number is padded to 13 - 3 = 10 digits, giving 7890000000001 to
// 7890000000500, so 7890000000123 is accepted. Comparing as text works because the length test
// admits only codes as long as the limits. A code with no PADRAO_CODIGO_BARRA is read as 'X' and
// therefore passes the 'UI' exclusion.
std::string TF_Faturamento_Detalhe_Romaneio::RetornaGTINProduto(const rtl::Variant& codigoProduto,
                                                                const rtl::Variant& codigoEmpresa) {
    // The material's own bar code, else the company's EAN inside a
    // homologated range, else the company's EAN of a material product.
    const rtl::Variant gtin =
        Valor({"SELECT /*DB# 9944*/ NVL((SELECT MAX(M.CODIGO_BARRA)",
               "                           FROM VELTA_VEN.PRODUTO P",
               "                           JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = "
               "P.CODIGO_MATERIAL",
               "                          WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
               "                            AND M.TIPO_MATERIAL = 'M'",
               "                            AND NVL(M.PADRAO_CODIGO_BARRA, 'X') <> 'UI'",
               "                            AND M.CODIGO_BARRA IS NOT NULL),",
               "           NVL((SELECT MIN(TRIM(PE.CODIGO_EAN))",
               "                  FROM VELTA_VEN.PRODUTO P",
               "                  JOIN VELTA_VEN.PRODUTO_EAN PE ON PE.SEQUENCIAL_PRODUTO = "
               "P.SEQUENCIAL_PRODUTO",
               "                  JOIN VELTA_MAT.EAN_HOMOLOGADO H ON H.CODIGO_EMPRESA = "
               "PE.CODIGO_EMPRESA",
               "                 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
               "                   AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA",
               "                   AND P.NATUREZA = 'P'",
               "                   AND NVL(PE.PADRAO_CODIGO_BARRA, 'X') <> 'UI'",
               "                   AND LENGTH(TRIM(PE.CODIGO_EAN)) = H.PADRAO",
               "                   AND TRIM(PE.CODIGO_EAN) BETWEEN",
               "                       H.PREFIXO_CONTRATO || LPAD(H.FAIXA_INICIAL,",
               "                         H.PADRAO - LENGTH(H.PREFIXO_CONTRATO), '0')",
               "                   AND H.PREFIXO_CONTRATO || LPAD(H.FAIXA_FINAL,",
               "                         H.PADRAO - LENGTH(H.PREFIXO_CONTRATO), '0')),",
               "               (SELECT MIN(TRIM(PE.CODIGO_EAN))",
               "                  FROM VELTA_VEN.PRODUTO P",
               "                  JOIN VELTA_VEN.PRODUTO_EAN PE ON PE.SEQUENCIAL_PRODUTO = "
               "P.SEQUENCIAL_PRODUTO",
               "                 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
               "                   AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA",
               "                   AND P.NATUREZA = 'M'",
               "                   AND NVL(PE.PADRAO_CODIGO_BARRA, 'X') <> 'UI'))) GTIN",
               "  FROM DUAL"},
              {{"CODIGO_PRODUTO", codigoProduto}, {"CODIGO_EMPRESA", codigoEmpresa}});
    // MAX and MIN return one row even when nothing matches, holding NULL, and that is what lets
    // NVL move on to the next source. When the last one is empty too, gtin is null.
    return rtl::VarToStr(gtin);
}

// Gives the header fields the look of a locked or a free load. It walks the components the form
// owns and picks them by parent, so a new field placed directly on one of these panels is covered
// without being listed.
void TF_Faturamento_Detalhe_Romaneio::BloqueiaDadosRomaneioFaturado() {
    const bool livre = Numero(Romaneio().FieldByName("NOTAS_FISCAIS").Value()) <= 0;
    const WinControl* const pais[] = {
        &Panel1, &Panel2, &Panel5, &PanelNumeroRomaneio, &pnlDadosEsquerda, &pnlPlacaVeiculo};
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* controle = dynamic_cast<Control*>(Components(i));
        // Queries and other components that are not controls fail the cast and are passed over.
        if (controle == nullptr)
            continue;
        bool noPainel = false;
        // Only the direct parent is compared: a control inside a group box on Panel1 is not
        // touched.
        for (const WinControl* p : pais)
            noPainel = noPainel || controle->Parent() == p;
        if (!noPainel)
            continue;
        const auto cor = livre ? clWindow : clMenu;
        // Data fields change colour only. Their enabled state is left to their panel and to the
        // weighing steps, which this loop must not overrule.
        if (auto* e = dynamic_cast<DBEdit*>(controle)) {
            e->SetColor(cor);
        } else if (auto* l = dynamic_cast<DBLookupComboBox*>(controle)) {
            l->SetColor(cor);
        } else if (auto* c = dynamic_cast<DBComboBox*>(controle)) {
            c->SetColor(cor);
        } else if (dynamic_cast<KitCustomTimeEdit*>(controle) != nullptr) {
            // Time fields are the reverse case: they are enabled or disabled and keep their
            // colour.
            controle->SetEnabled(livre);
        } else if (dynamic_cast<SpeedButton*>(controle) != nullptr) {
            // A search whose screen is not there stays off.
            controle->SetEnabled(livre && static_cast<bool>(controle->OnClick));
        }
    }
}

// Must run after the tabs and panels have been shown or hidden, since it measures what is visible
// at that moment.
void TF_Faturamento_Detalhe_Romaneio::AjustaAlturaFormulario() {
    bool alguma = false;
    for (int i = 0; i < PageControl1.PageCount(); ++i)
        alguma = alguma || PageControl1.Pages(i)->TabVisible();
    PageControl1.SetVisible(alguma);
    if (PageControl1.Visible()) {
        // With at least one page showing, the height is fixed and the panels do not count.
        SetHeight(770);
        return;
    }
    // Without pages the form is 460 plus the visible panels: a Panel2 of 90 and a Panel5 of 50
    // give 600, and hiding Panel5 gives 550.
    int altura = 460;
    if (Panel2.Visible())
        altura += Panel2.Height();
    if (Panel5.Visible())
        altura += Panel5.Height();
    SetHeight(altura);
}
