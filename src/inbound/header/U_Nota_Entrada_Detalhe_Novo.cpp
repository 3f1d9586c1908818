// The inbound-invoice header: creation, layout and its own datasets.

#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include <functional>
#include <initializer_list>
#include <tuple>

#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using framework::Coloca;

// Held by the first header created. A second instance leaves it alone, and the destructor clears
// it only when it points to the form being destroyed.
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace {

// One row of a layout table: a label, its caption, the control below it and the column the control
// edits. The pointers refer to components of the form and are not owned. `topo` is the top of the
// label, not of the control.
struct Campo {
    Label* rotulo;
    const char* legenda;
    Control* controle;
    const char* campo;
    int esquerda, topo, largura;
};

// An edit or date edit bound to the column `campo` of `fonte`.
void Liga(Control& controle, db::DataSource* fonte, const char* campo) {
    // The control's real type decides the binding. A control that is neither a DBEdit nor a
    // DBDateEdit goes through without an error and stays unbound, so a new kind of field in a
    // table needs its own branch here.
    if (auto* e = dynamic_cast<DBEdit*>(&controle)) {
        e->SetDataSource(fonte);
        e->SetDataField(campo);
    } else if (auto* d = dynamic_cast<DBDateEdit*>(&controle)) {
        d->SetDataSource(fonte);
        d->SetDataField(campo);
    }
}

// Stacks a 13-pixel label and a 21-pixel edit 15 pixels below it. With `topo` 4 the edit starts at
// 19, with 74 at 89; the search buttons elsewhere repeat those results as plain numbers, so moving
// a row here means moving its buttons too.
void ColocaCampos(WinControl& pai, db::DataSource* fonte, std::initializer_list<Campo> campos) {
    for (const Campo& c : campos) {
        Coloca(*c.rotulo, pai, c.esquerda, c.topo, c.largura, 13);
        c.rotulo->SetCaption(c.legenda);
        Coloca(*c.controle, pai, c.esquerda, c.topo + 15, c.largura, 21);
        Liga(*c.controle, fonte, c.campo);
    }
}

}  // namespace

// `fonte` is the data source of the invoice record and is handed to the bound controls as a plain
// pointer. It has to outlive the form, which does not free it. It is stored in the initialiser
// list because the layout steps below already bind to it.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(Component* AOwner, db::DataSource* fonte)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Detalhe_Novo"), fonte_(fonte) {
    if (F_Nota_Entrada_Detalhe_Novo == nullptr)
        F_Nota_Entrada_Detalhe_Novo = this;
    SetCaption("Detalhes Nota Entrada");
    SetBounds(0, 0, 1000, 680);
    // The layout steps come first: they give the panels and pages their parents and place the
    // fields. The Configura steps follow, except ConfiguraOrdemCompra, which MontaAbas calls while
    // it builds the items page.
    MontaCabecalho();
    MontaValores();
    MontaPesquisas();
    MontaAbas();
    ConfiguraConsultas();
    ConfiguraConsultaSefaz();
    ConfiguraFechamento();
    ConfiguraWorkflow();
    ConfiguraRessarcimento();
    ConfiguraSelecaoItens();
    ConfiguraAnalise();
    ConfiguraTitulos();
    ConfiguraHistoricoEquipamento();
    ConfiguraCustos();
    MontaUfDestino();
    ConfiguraTabelaRateio();
    ConfiguraImpostos();
    ConfiguraFreteNotas();
    ConfiguraVinculos();
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::FormShow);
}

TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() {
    // Both dialogs were created without an owner in FormCreate, so nothing else in the component
    // tree frees them. The null tests skip a dialog that does not exist.
    if (F_Item != nullptr)
        Free(F_Item);
    if (F_Nota_Entrada_Detalhe_Ordem_Novo != nullptr)
        Free(F_Nota_Entrada_Detalhe_Ordem_Novo);
    if (F_Nota_Entrada_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Novo::FormCreate(Component* Sender) {
    // The base class prepares itself before the dialogs are created. Each dialog gets nullptr as
    // its owner and this header as its second argument, which leaves their release to the
    // destructor.
    TF_DetailGrid2::FormCreate(Sender);
    F_Item = Create<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr, this);
    F_Nota_Entrada_Detalhe_Ordem_Novo = Create<TF_Nota_Entrada_Detalhe_Ordem_Novo>(nullptr, this);
}

// Lays out the top of the form: the identification fields, the SEFAZ buttons, the status texts,
// the action buttons and their menu entries. The search buttons come later, in MontaPesquisas,
// which fills the gaps left here between the fields.
void TF_Nota_Entrada_Detalhe_Novo::MontaCabecalho() {
    pnTopoEsquerdo.SetParent(this);
    pnTopoEsquerdo.SetAlign(Align::alTop);
    pnTopoEsquerdo.SetHeight(200);
    Panel1.SetParent(&pnTopoEsquerdo);
    Panel1.SetAlign(Align::alClient);
    Panel7.SetParent(this);
    Panel7.SetAlign(Align::alTop);
    Panel7.SetHeight(33);
    // Must follow SetHeight(200), since it adds its 62 pixels to the height it finds: 200 + 62 =
    // 262, of which Panel1 keeps 200. Called earlier, its addition would be overwritten and Panel1
    // would be left with 138.
    MontaObservacoes();
    // The gaps after some fields are reserved for buttons. The category edit ends at 58, its
    // button takes 60 to 81 and the supplier starts at 86; likewise the index edit ends at 640,
    // its button takes 642 to 663 and the next field starts at 668.
    ColocaCampos(
        Panel1, fonte_,
        {
            {&Label28, "Categoria", &DBEdit28, "SEQUENCIAL_CATEGORIA_ENTRADA", 8, 4, 50},
            {&Label1, "Fornecedor", &DBEdit1, "CODIGO_FORNECEDOR", 86, 4, 50},
            {&Label2, "CNPJ/CPF", &DBEdtCNPJPessoa, "CGC_FORNECEDOR", 164, 4, 130},
            {&Label9, "Modelo", &DBEdtModeloDocumento, "CODIGO_MODELO_DOCUMENTO", 302, 4, 50},
            {&Label10, "Chave de Acesso", &DBEdit_ChaveAcessoNFe, "CHAVE_ACESSO_NFE", 360, 4, 330},
            {&Label4, "Número", &DBEdit4, "NOTA_ENTRADA", 8, 74, 80},
            {&Label29, "Compl.", &DBEdit30, "NUMERO_COMPLEMENTO", 240, 74, 70},
            {&Label25, "Documento", &DBEdit25, "DOCUMENTO", 316, 74, 70},
            {&Label5, "Espécie", &DBEdit2, "ESPECIE", 96, 74, 60},
            {&Label6, "Série", &DBEdit3, "SERIE", 164, 74, 50},
            {&Label7, "Entrada", &DBDateEdit1, "DATA_ENTRADA", 394, 74, 95},
            {&Label8, "Emissão", &dbDataEmissao, "DATA_EMISSAO", 497, 74, 95},
            {&Label31, "Índice", &DBEdit31, "CODIGO_INDICE", 600, 74, 40},
            {&lbNFOrigem, "NF Origem", &dbNFOrigem, "NOTA_COMPLEMENTO", 668, 74, 70},
            {&lbSerieOrigem, "Série NF Origem", &dbSerieOrigem, "SERIE_COMPLEMENTO", 746, 74, 90},
        });
    // Sits on the line of the access key, whose edit ends at 690. It starts hidden, and its four
    // buttons with it.
    Coloca(PnConsultaChaveAcesso, Panel1, 694, 19, 100, 21);
    PnConsultaChaveAcesso.SetVisible(false);
    struct Marca {
        SpeedButton* botao;
        const char* legenda;
        const char* dica;
        int esquerda;
    };
    // Describes the four small buttons of the panel. The last ends at 74 + 22 = 96, inside the
    // panel's 100 pixels.
    for (const Marca& m :
         {Marca{&SBConsultaSEFAZ, "S", "Consultar situação da Nota na SEFAZ.", 0},
          Marca{&SBSinconizaSEFAZ, "R", "Sincronizar com SEFAZ.", 24},
          Marca{&SBResultadoSefazOk, "OK", "", 50}, Marca{&SBResultadoSefazErro, "X", "", 74}}) {
        Coloca(*m.botao, PnConsultaChaveAcesso, m.esquerda, 0, 22, 21);
        m.botao->SetCaption(m.legenda);
        m.botao->SetFlat(true);
        // The two result buttons have an empty hint, so hints stay as they are for them instead of
        // showing a blank one.
        if (*m.dica != '\0') {
            m.botao->SetHint(m.dica);
            m.botao->SetShowHint(true);
        }
    }
    // Hidden on their own as well as through the panel: showing the panel reveals the two action
    // buttons but neither result until its own flag is set.
    SBResultadoSefazOk.SetVisible(false);
    SBResultadoSefazErro.SetVisible(false);
    Coloca(imgChaveValidaSefaz, Panel1, 694, 2, 16, 16);
    imgChaveValidaSefaz.SetHint("Nota Importada, válida no SEFAZ");
    imgChaveValidaSefaz.SetShowHint(true);
    imgChaveValidaSefaz.SetVisible(false);
    Coloca(LblResultadoSefaz, Panel1, 360, 58, 434, 13);
    LblResultadoSefaz.SetVisible(false);
    // The labels reach over the search buttons below them.
    Label28.SetWidth(74);
    Label1.SetWidth(74);
    Coloca(lbNomeCategoria, Panel1, 8, 42, 280, 13);
    Coloca(lbRazaoSocial, Panel1, 302, 42, 458, 13);
    Coloca(panel_propriedade, Panel1, 240, 100, 200, 44);
    ColocaCampos(panel_propriedade, fonte_,
                 {{&Label32, "Propriedade Rural", &DBEdit32, "ID_PROPRIEDADE_RURAL", 4, 2, 90}});
    Label32.SetWidth(110);
    Coloca(DBText15, panel_propriedade, 122, 21, 74, 13);
    DBText15.SetDataSource(fonte_);
    DBText15.SetDataField("DESC_PROPRIEDADE_RURAL");
    // The supplier can be given by code or by CNPJ/CPF. Both fields share the entry handler, but
    // each has its own exit handler because the value typed has to be looked up differently.
    DBEdit1.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter);
    DBEdtCNPJPessoa.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter);
    DBEdit1.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit);
    DBEdtCNPJPessoa.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit);
    DBEdit32.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit);
    Coloca(lbSituacao, Panel1, 8, 114, 60, 13);
    lbSituacao.SetCaption("Situação:");
    Coloca(DBTextSituacao, Panel1, 72, 114, 160, 13);
    DBTextSituacao.SetDataSource(fonte_);
    DBTextSituacao.SetDataField("DESCRICAO_SITUACAO");
    Coloca(gbCartaFrete, Panel1, 800, 4, 180, 44);
    gbCartaFrete.SetCaption("Carta Frete");
    Coloca(DBTextCartaFrete, gbCartaFrete, 8, 20, 160, 13);
    // Bound to its own data source rather than to the invoice's, so this number follows the
    // DS_CartaFrete dataset and not a column of the invoice record.
    DBTextCartaFrete.SetDataSource(&DS_CartaFrete);
    DBTextCartaFrete.SetDataField("NUMERO_CARTA_FRETE");

    struct Botao {
        Button* botao;
        const char* legenda;
        int esquerda;
    };
    // Five buttons of 184 pixels at steps of 192, from 8 to 776, ending at 960 of the form's 1000.
    // Only position and caption are set here.
    for (const Botao& b : {Botao{&b_conferir_nota, "&Fechar Nota", 8},
                           Botao{&b_baixar, "&Baixar Divergências da Nota", 200},
                           Botao{&b_reabrir, "Rea&brir Divergências da Nota", 392},
                           Botao{&btnProtocolo, "Protocolo", 584},
                           Botao{&b_EnviarAnalise, "Enviar p/ Análise", 776}}) {
        Coloca(*b.botao, Panel7, b.esquerda, 4, 184, 25);
        b.botao->SetCaption(b.legenda);
    }
    struct Item {
        MenuItem* item;
        const char* legenda;
    };
    // The entries join the popup menu in the order of the table, with the "-" separator first. The
    // menu receives pointers to items that belong to the form.
    for (const Item& i :
         {Item{&N5, "-"}, Item{&FecharNota1, "Fechar Nota"},
          Item{&BaixarDivergncias1, "Baixar Divergências"},
          Item{&ReabrirDivergncias1, "Reabrir Divergências"}, Item{&Protocolo1, "Protocolo"}}) {
        i.item->SetCaption(i.legenda);
        PopupMenu1.Items().Add(i.item);
    }
    FirstTabField = &DBEdit1;
}

// Makes room below Panel1 for the observation boxes by enlarging the top panel, so it has to run
// once, after that panel has its base height. A second call would enlarge it by another 62 pixels.
void TF_Nota_Entrada_Detalhe_Novo::MontaObservacoes() {
    pnTopoEsquerdo.SetHeight(pnTopoEsquerdo.Height() + 62);
    pnObservacao.SetParent(&pnTopoEsquerdo);
    pnObservacao.SetAlign(Align::alBottom);
    pnObservacao.SetHeight(62);
    pnObservacao.SetBevelOuter(BevelCut::bvNone);
    grpObservacao.SetParent(&pnObservacao);
    grpObservacao.SetAlign(Align::alClient);
    grpObservacao.SetCaption("Observação");
    grpInformacoesfisco.SetParent(&pnObservacao);
    // Docked to the right and hidden at the start. While it is hidden, the observation group,
    // aligned to the client area, can use the whole width.
    grpInformacoesfisco.SetAlign(Align::alRight);
    grpInformacoesfisco.SetCaption("Informações Adicionais do Fisco");
    grpInformacoesfisco.SetVisible(false);
    for (auto [memo, grupo, campo] : {std::tuple{&DBMemoObservacao, &grpObservacao, "OBSERVACOES"},
                                      std::tuple{&DBMemoInformacoesFisco, &grpInformacoesfisco,
                                                 "INFORMACOES_ADICIONAIS_FISCO"}}) {
        // Below the group's caption.
        memo->SetParent(grupo);
        memo->SetAlign(Align::alBottom);
        memo->SetHeight(42);
        memo->SetDataSource(fonte_);
        memo->SetDataField(campo);
    }
}

// Gives the header its search buttons, its name texts and the exit handlers that go with them,
// then builds the optional panels for requester, contract and settlement. The three local helpers
// place a button, place a bound text, and tie a button and a field to one search.
void TF_Nota_Entrada_Detalhe_Novo::MontaPesquisas() {
    const auto botao = [](SpeedButton& b, WinControl& pai, int esquerda, int topo) {
        Coloca(b, pai, esquerda, topo, 21, 21);
        b.SetCaption("...");
        b.SetFlat(true);
    };
    const auto texto = [this](DBText& t, WinControl& pai, const char* campo, int esquerda, int topo,
                              int largura) {
        Coloca(t, pai, esquerda, topo, largura, 13);
        t.SetDataSource(fonte_);
        t.SetDataField(campo);
    };
    // F3 in a field clicks its search button while the button is enabled.
    const auto f3 = [](DBEdit& campo, SpeedButton& b, std::function<void(Component*)> clique) {
        // The click handler is copied into both events, because the parameter is gone when f3
        // returns. The button is captured by reference and so must be a member of the form. F3
        // passes the button as Sender, so the search method gets the same argument either way.
        b.OnClick = clique;
        campo.OnKeyDown = [&b, clique](Component*, Word& key, ShiftState) {
            if (key == VK_F3 && b.Enabled())
                clique(&b);
        };
    };
    botao(b_categoria, Panel1, 60, 19);
    f3(DBEdit28, b_categoria, Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick));
    botao(b_fornecedor, Panel1, 138, 19);
    const auto fornecedor = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick);
    f3(DBEdit1, b_fornecedor, fornecedor);
    // The CNPJ/CPF field has no button of its own. F3 in it runs the supplier search through
    // b_fornecedor and, as in the code field, does nothing while that button is disabled.
    DBEdtCNPJPessoa.OnKeyDown = [this, fornecedor](Component*, Word& key, ShiftState) {
        if (key == VK_F3 && b_fornecedor.Enabled())
            fornecedor(&b_fornecedor);
    };
    // The coordinates are relative to the panel: 17 is the label top 2 plus the 15 pixels of
    // ColocaCampos, which lines the button up with the edit.
    botao(b_propriedade, panel_propriedade, 96, 17);
    f3(DBEdit32, b_propriedade, Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick));
    botao(b_moeda, Panel1, 642, 89);
    f3(DBEdit31, b_moeda, Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_moedaClick));
    DBEdit31.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit);

    ColocaCampos(Panel1, fonte_, {{&Label34, "Empresa", &DBEdit5, "CODIGO_EMPRESA", 8, 146, 50}});
    botao(b_empresa, Panel1, 60, 161);
    texto(txtEmpresa, Panel1, "RAZAO_SOCIAL_EMPRESA", 86, 165, 200);
    f3(DBEdit5, b_empresa, Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_empresaClick));
    DBEdit5.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit);

    Coloca(panel_Solicitante, Panel1, 296, 144, 256, 44);
    panel_Solicitante.SetBevelOuter(BevelCut::bvNone);
    ColocaCampos(panel_Solicitante, fonte_,
                 {{&Label35, "Solicitante", &DBEdit11, "CODIGO_FUNCIONARIO", 0, 2, 60}});
    botao(b_solicitante, panel_Solicitante, 62, 17);
    texto(txtSolicitante, panel_Solicitante, "NOME", 88, 21, 164);
    f3(DBEdit11, b_solicitante, Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick));
    DBEdit11.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit);
    // The requester panel starts hidden; its field, button and name move and hide together with
    // it.
    panel_Solicitante.SetVisible(false);

    Coloca(grbContratoDespesas, Panel1, 556, 142, 432, 52);
    grbContratoDespesas.SetCaption("Contrato Despesas");
    // These three controls have no labels, so they are placed directly instead of through
    // ColocaCampos. The table holds them as Control because edits and date edits may both appear,
    // and Liga sorts out the binding.
    const struct {
        Control* controle;
        const char* campo;
        int esquerda, largura;
    } contrato[] = {{&edtContrato, "ID_CONTRATO", 8, 56},
                    {&edtParcela, "NUMERO_TITULO", 196, 60},
                    {&edtDataVencimento, "VENCIMENTO_PARCELA", 348, 78}};
    for (const auto& c : contrato) {
        Coloca(*c.controle, grbContratoDespesas, c.esquerda, 20, c.largura, 21);
        Liga(*c.controle, fonte_, c.campo);
    }
    botao(btnContrato, grbContratoDespesas, 66, 20);
    texto(txtContrato, grbContratoDespesas, "DESCRICAO_CONTRATO", 90, 24, 102);
    botao(btnParcela, grbContratoDespesas, 258, 20);
    texto(txtValor, grbContratoDespesas, "VALOR_TITULO", 282, 24, 62);
    f3(edtContrato, btnContrato, Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnContratoClick));
    f3(edtParcela, btnParcela, Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick));
    edtContrato.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::edtContratoExit);
    edtParcela.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit);
    edtDataVencimento.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit);
    // With the button disabled, F3 in edtParcela is refused too, because f3 tests Enabled.
    // Enabling the button opens both ways to the instalment search.
    btnParcela.SetEnabled(false);
    grbContratoDespesas.SetVisible(false);

    // The settlement panels share one place; F3 searches even when the
    // button is disabled.
    for (Panel* p : {&PnlContaCorrente, &Pnl_FechamentoComissaEntidade}) {
        Coloca(*p, Panel1, 560, 112, 262, 28);
        p->SetBevelOuter(BevelCut::bvNone);
        p->SetVisible(false);
    }
    // The search and exit methods are kept as pointers to members, so one loop can wire both
    // settlements. The panel is not in the table: the loop derives it from the field.
    const struct {
        Label* rotulo;
        const char* legenda;
        DBEdit* campo;
        const char* coluna;
        SpeedButton* botao;
        void (TF_Nota_Entrada_Detalhe_Novo::*clique)(Component*);
        void (TF_Nota_Entrada_Detalhe_Novo::*saida)(Component*);
    } fechamentos[] = {
        {&Label36, "Fechamento Comissão Venda", &DBContaCorrente, "ID_CONTA_CORRENTE_AGENTE",
         &SbtContaCorrente, &TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick,
         &TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit},
        {&Lb_ComissaoEntidade, "Fechamento Comissão Compra", &DBE_ComissaoEntidade,
         "ID_CONTA_CORRENTE_ENTIDADE", &b_comissaoentidade,
         &TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick,
         &TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit},
    };
    for (const auto& f : fechamentos) {
        // The row of DBContaCorrente goes to PnlContaCorrente and any other row to the entity's
        // panel. A third settlement would need its own case here.
        auto* painel =
            f.campo == &DBContaCorrente ? &PnlContaCorrente : &Pnl_FechamentoComissaEntidade;
        Coloca(*f.rotulo, *painel, 0, 7, 160, 13);
        f.rotulo->SetCaption(f.legenda);
        Coloca(*f.campo, *painel, 164, 3, 70, 21);
        Liga(*f.campo, fonte_, f.coluna);
        botao(*f.botao, *painel, 238, 3);
        const auto clique = Bind(this, f.clique);
        f.botao->OnClick = clique;
        // Copies the button pointer instead of capturing `f`, which refers to a local table that
        // no longer exists when the key is pressed.
        f.campo->OnKeyDown = [clique, b = f.botao](Component*, Word& key, ShiftState) {
            if (key == VK_F3)
                clique(b);
        };
        f.campo->OnExit = Bind(this, f.saida);
    }

    // A supplier typed over leaves the settlement of the former one.
    DBEdit1.OnChange = [this](Component*) {
        // The text also changes when the form fills the field itself. Requiring the focus and edit
        // mode limits the clearing to a supplier the user is changing, so showing another invoice
        // does not wipe its settlement.
        if (!DBEdit1.Focused() || !Editando())
            return;
        if (valida_comissao)
            Nota().FieldByName("ID_CONTA_CORRENTE_AGENTE").Clear();
        // Two kinds of settlement share the entity column, so either flag clears it. With
        // valida_comissao alone set, the agent's column is cleared and this one stays.
        if (valida_comissao_compra || valida_fechamento_frete_compra)
            Nota().FieldByName("ID_CONTA_CORRENTE_ENTIDADE").Clear();
    };

    DBEdit7.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter);
    DBDateEdit1.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter);
    dbDataEmissao.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter);
    DBEdit9.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter);
}

// Builds the lower part of the form: the totals row at the bottom and a page control with the
// transport, accounting and energy tabs. It also wires the recalculation of the total and the exit
// handlers of category, model and series, fields that MontaCabecalho placed.
void TF_Nota_Entrada_Detalhe_Novo::MontaValores() {
    Panel3.SetParent(this);
    Panel3.SetAlign(Align::alBottom);
    Panel3.SetHeight(48);
    ColocaCampos(
        Panel3, fonte_,
        {
            {&Label11, "Valor Produtos", &DBEdit7, "TOTAL_PRODUTOS", 8, 4, 110},
            {&Label12, "Frete", &DBEdit6, "FRETE", 126, 4, 100},
            {&Label13, "IPI", &DBEdit27, "VALOR_IPI", 234, 4, 100},
            {&Label14, "Valor Serviço", &DBEdit29, "VALOR_SERVICO", 342, 4, 100},
            {&Label15, "Descontos", &DBEdit8, "DESCONTOS", 450, 4, 100},
            {&Label16, "Despesas Acessórias", &DBEdit9, "DESPESAS_ACESSORIAS", 558, 4, 120},
            {&Label17, "ICMS Substituição", &DBEdit26, "SUBSTITUICAO_ICMS", 686, 4, 110},
            {&Label19, "Valor Total", &DBEdit10, "VALOR_TOTAL", 804, 4, 120},
        });
    // Freight and ICMS substitution start disabled, so the user cannot type them. They still get
    // the exit handler below, which takes effect if they are enabled.
    DBEdit6.SetEnabled(false);
    DBEdit26.SetEnabled(false);
    DBEdit7.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit);
    DBEdit8.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit);
    DBEdit9.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit);
    // These four amounts need no more than a new total on exit, while products, discounts and
    // extra expenses have exit methods of their own. The Editando test keeps a user who merely
    // tabs through an invoice from triggering the recalculation.
    for (DBEdit* e : {&DBEdit6, &DBEdit26, &DBEdit27, &DBEdit29})
        e->OnExit = [this](Component*) {
            if (Editando())
                Valor_Total();
        };
    DBEdit10.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter);

    pnlPageControl2.SetParent(this);
    pnlPageControl2.SetAlign(Align::alBottom);
    pnlPageControl2.SetHeight(120);
    PageControl2.SetParent(&pnlPageControl2);
    PageControl2.SetAlign(Align::alClient);
    tbsTransporte.SetPageControl(&PageControl2);
    tbsTransporte.SetCaption("Transporte");
    tbsContabil.SetPageControl(&PageControl2);
    tbsContabil.SetCaption("Contábil");
    tbsEnergia.SetPageControl(&PageControl2);
    tbsEnergia.SetCaption("Energia");
    MontaTransporte();
    MontaContabil();
    Coloca(lblTipoLigacao, tbsEnergia, 8, 4, 200, 13);
    lblTipoLigacao.SetCaption("Tipo de Ligação");
    Coloca(lblGrupoTensao, tbsEnergia, 216, 4, 320, 13);
    lblGrupoTensao.SetCaption("Grupo de Tensão");
    // For both combos, CODIGO links the list to the invoice's column and DESCRICAO is the text
    // shown. The rows come from the combo's own list source, the stored value from the invoice
    // record.
    for (auto [combo, campo, lista, esquerda, largura] :
         {std::tuple{&cmbTipoLigacao, "CODIGO_TIPO_LIGACAO", &dsTipoLigacao, 8, 200},
          std::tuple{&cmbGrupoTensao, "CODIGO_GRUPO_TENSAO", &dsGrupoTensao, 216, 320}}) {
        Coloca(*combo, tbsEnergia, esquerda, 19, largura, 21);
        combo->SetDataSource(fonte_);
        combo->SetDataField(campo);
        combo->SetListSource(lista);
        combo->SetKeyField("CODIGO");
        combo->SetListField("DESCRICAO");
    }
    // No tab of this page control shows at the start. Each has to be made visible separately, so a
    // new tab belongs in this list if it follows the same rule.
    for (TabSheet* t : {&tbsTransporte, &tbsContabil, &tbsEnergia})
        t->SetTabVisible(false);
    DBEdit28.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit);
    DBEdtModeloDocumento.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit);
    DBEdit3.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit);
}

// Builds the central area, which takes the space left by the docked panels. It creates the pages,
// then fills the items, taxes, financial and conference ones; the others get just their caption
// and their place here.
void TF_Nota_Entrada_Detalhe_Novo::MontaAbas() {
    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    struct Aba {
        TabSheet* aba;
        const char* legenda;
    };
    // The pages are attached in the order of this table. The & in "I&tens" and "Fin&anceiro" marks
    // the access key and is part of the caption, so code that compares captions has to allow for
    // it.
    for (const Aba& a :
         {Aba{&TabSheetItens, "I&tens"}, Aba{&TabSheetImpostos, "Impostos"},
          Aba{&TabSheetFrete, "Frete"}, Aba{&TabSheetCusto, "Fin&anceiro"},
          Aba{&TabSheetEquipamento, "Histórico do Bem"}, Aba{&TabInvoice, "Invoices"},
          Aba{&tsDocumentosRelacionados, "Documentos Relacionados"}, Aba{&tabAnexos, "Anexos"},
          Aba{&TabSheetConferencia, "Conferência"}}) {
        a.aba->SetPageControl(&PageControl1);
        a.aba->SetCaption(a.legenda);
    }
    PageControl1.OnChange = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::PageControl1Change);

    Panel8.SetParent(&TabSheetItens);
    Panel8.SetAlign(Align::alTop);
    Panel8.SetHeight(33);
    // The same row type serves the item buttons here and the title buttons further down. The
    // widths differ, so each loop sets its own: 124 pixels at steps of 128 here, 84 at steps of 88
    // there.
    struct Botao {
        Button* botao;
        const char* legenda;
        int esquerda;
    };
    for (const Botao& b : {Botao{&b_add_item, "Adiciona registro ", 4},
                           Botao{&b_modifica_item, "Modifica registro ", 132},
                           Botao{&b_exclui_item, "Exclui registro ", 260}}) {
        Coloca(*b.botao, Panel8, b.esquerda, 4, 124, 25);
        b.botao->SetCaption(b.legenda);
    }
    b_add_item.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick);
    b_modifica_item.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick);
    b_exclui_item.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick);
    ConfiguraOrdemCompra();
    grd_ItensEntrada.SetParent(&TabSheetItens);
    grd_ItensEntrada.SetAlign(Align::alClient);
    grd_ItensEntrada.SetDataSource(&DS_Item_Entrada);
    // The grid does not edit in place: items are added, changed and removed through the three
    // buttons above it.
    grd_ItensEntrada.SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // Two columns have similar names and must not be swapped: "Unitário" shows
    // VALOR_UNITARIO_ITEM, while VALOR_UNITARIO appears as "Custo Médio". The quantity shown is
    // the converted one, QUANTIDADE_CONVERSAO.
    for (const Coluna& c :
         {Coluna{"CODIGO_MATERIAL", "Código", 60}, Coluna{"NOME_MATERIAL", "Nome", 260},
          Coluna{"CODIGO_ALMOXARIFADO", "Almox.", 50},
          Coluna{"QUANTIDADE_CONVERSAO", "Quantidade", 90},
          Coluna{"VALOR_UNITARIO_ITEM", "Unitário", 100}, Coluna{"VALOR_TOTAL", "Valor Total", 100},
          Coluna{"VALOR_DESCONTO_ITEM", "Desconto", 80},
          Coluna{"VALOR_UNITARIO", "Custo Médio", 100},
          Coluna{"CODIGO_NATUREZA_OPERACAO", "CFOP", 60}})
        grd_ItensEntrada.AddColumn(c.campo, c.titulo, c.largura);

    MontaNatureza();
    // The titles live on the page captioned "Fin&anceiro", whose member is TabSheetCusto. The
    // group holds a button bar on top and the grid in the remaining space.
    GrTitulo.SetParent(&TabSheetCusto);
    GrTitulo.SetAlign(Align::alClient);
    GrTitulo.SetCaption(" Títulos a Pagar ");
    Panel35.SetParent(&GrTitulo);
    Panel35.SetAlign(Align::alTop);
    Panel35.SetHeight(33);
    for (const Botao& b :
         {Botao{&b_add_vencimento, "Adiciona", 4}, Botao{&b_modifica_vencimento, "Modifica", 92},
          Botao{&b_exclui_vencimento, "Exclui", 180}}) {
        Coloca(*b.botao, Panel35, b.esquerda, 4, 84, 25);
        b.botao->SetCaption(b.legenda);
    }
    grd_Titulo_Pagar.SetParent(&GrTitulo);
    grd_Titulo_Pagar.SetAlign(Align::alClient);
    grd_Titulo_Pagar.SetDataSource(&DS_Titulo_Pagar);
    // Read-only like the items grid; the buttons of Panel35 are the place for changes.
    grd_Titulo_Pagar.SetReadOnly(true);
    grd_Titulo_Pagar.AddColumn("NUMERO_TITULO", "Título", 120);
    grd_Titulo_Pagar.AddColumn("DATA_VENCIMENTO", "Vencimento", 90);
    grd_Titulo_Pagar.AddColumn("VALOR", "Valor", 100);

    // A second page control nested in the conference page, which keeps the divergences of the
    // invoice apart from those of the purchase.
    pgcConferencia.SetParent(&TabSheetConferencia);
    pgcConferencia.SetAlign(Align::alClient);
    tbsDivergenciaNota.SetPageControl(&pgcConferencia);
    tbsDivergenciaNota.SetCaption("Divergências da Nota");
    tbsDivergenciaCompra.SetPageControl(&pgcConferencia);
    tbsDivergenciaCompra.SetCaption("Divergências de Compra");
}

// The transport tab: the freight modality, the transport modality and the
// volumes on the first row; the carrier with its plate and the freight
// route on the inner panel. Each search button also answers F3 in its edit.
void TF_Nota_Entrada_Detalhe_Novo::MontaTransporte() {
    Pn_Transporte.SetParent(&tbsTransporte);
    Pn_Transporte.SetAlign(Align::alClient);
    Pn_Transporte.SetBevelOuter(BevelCut::bvNone);
    struct Painel {
        Panel* painel;
        int esquerda, topo, largura, altura;
    };
    // The first row fits three panels with gaps of 4: 4 to 334, 338 to 668 and 672 to 972. The
    // inner panel spans the same width and starts at 44, where the first row ends (2 + 42).
    for (const Painel& p :
         {Painel{&Pn_ModalidadeFrete, 4, 2, 330, 42},
          Painel{&Pn_ModalidadeTransporte, 338, 2, 330, 42}, Painel{&PnlQuantVol, 672, 2, 300, 42},
          Painel{&Pn_TransporteInterno, 4, 44, 968, 42}}) {
        Coloca(*p.painel, Pn_Transporte, p.esquerda, p.topo, p.largura, p.altura);
        p.painel->SetBevelOuter(BevelCut::bvNone);
    }
    Coloca(lblModalidadeFrete, Pn_ModalidadeFrete, 4, 2, 200, 13);
    lblModalidadeFrete.SetCaption("Modalidade Frete");
    Coloca(DBLookupComboBox2, Pn_ModalidadeFrete, 4, 17, 320, 21);
    // The combo keeps the CODIGO of the chosen modality in the invoice's TIPO_FRETE and shows its
    // DESCRICAO from DS_ModalidadeFrete.
    DBLookupComboBox2.SetDataSource(fonte_);
    DBLookupComboBox2.SetDataField("TIPO_FRETE");
    DBLookupComboBox2.SetListSource(&DS_ModalidadeFrete);
    DBLookupComboBox2.SetKeyField("CODIGO");
    DBLookupComboBox2.SetListField("DESCRICAO");
    ColocaCampos(Pn_ModalidadeTransporte, fonte_,
                 {{&lblModalidadeTransporte, "Modalidade Transporte", &DBEdit17,
                   "CODIGO_MODALIDADE_TRANSPORTE", 4, 2, 60}});
    ColocaCampos(
        PnlQuantVol, fonte_,
        {{&lblQuantidadeVolumes, "Qtd. Volumes", &DBEdit12, "QUANTIDADE_VOLUMES", 4, 2, 90},
         {&lblEspecieVolumes, "Espécie Volumes", &DBEdit18, "ESPECIE_VOLUMES", 102, 2, 150}});
    // The gaps hold the button and the name of each search. The carrier's edit ends at 74, its
    // button takes 76 to 97, its name 100 to 276, and the plate starts at 280. Widening one field
    // means moving whatever follows it.
    ColocaCampos(
        Pn_TransporteInterno, fonte_,
        {
            {&Label20, "Transportadora", &DBEdit13, "SEQUENCIAL_TRANSPORTADORA", 4, 2, 70},
            {&Label18, "Placa Veículo / UF", &DBEdit14, "PLACA_VEICULO", 280, 2, 100},
            {&Label21, "UF", &DBEdit15, "UF_PLACA", 414, 2, 36},
            {&lblCidadeOrigem, "Município Origem", &DBEdit19, "ORIGEM_FRETE", 460, 2, 60},
            {&lblCidadeDestino, "Município Destino", &DBEdit22, "DESTINO_FRETE", 710, 2, 60},
        });
    // All that one search needs: the button and its panel, the field it serves, the methods for
    // click and exit, and the text with the name of the chosen record. `esquerda` is the button's
    // left edge; the name is placed from it.
    struct Pesquisa {
        SpeedButton* botao;
        WinControl* pai;
        DBEdit* campo;
        int esquerda;
        void (TF_Nota_Entrada_Detalhe_Novo::*clique)(Component*);
        void (TF_Nota_Entrada_Detalhe_Novo::*saida)(Component*);
        DBText* nome;
        const char* coluna;
        int largura;
    };
    for (const Pesquisa& p : {
             Pesquisa{&b_modalidade, &Pn_ModalidadeTransporte, &DBEdit17, 66,
                      &TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick,
                      &TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit, &DBText19,
                      "DESCRICAO_MODALIDADE_TRANSP", 230},
             Pesquisa{&b_transportadora, &Pn_TransporteInterno, &DBEdit13, 76,
                      &TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick,
                      &TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit, &DBText18, "RAZAO_SOCIAL", 176},
             Pesquisa{&btnCidadeOrigem, &Pn_TransporteInterno, &DBEdit19, 522,
                      &TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick,
                      &TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit, &DBText3, "CID_ORIG_DESC", 154},
             Pesquisa{&btnCidadeDestino, &Pn_TransporteInterno, &DBEdit22, 772,
                      &TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick,
                      &TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit, &DBText20, "CID_DEST_DESC", 164},
         }) {
        Coloca(*p.botao, *p.pai, p.esquerda, 17, 21, 21);
        p.botao->SetCaption("...");
        p.botao->SetFlat(true);
        p.botao->OnClick = Bind(this, p.clique);
        // Button and method are copied into locals for the lambda, because the table row `p`
        // refers to is gone once the loop ends, while the handler runs much later.
        SpeedButton* botao = p.botao;
        const auto clique = p.clique;
        p.campo->OnKeyDown = [this, botao, clique](Component*, Word& key, ShiftState) {
            // Here a disabled button also blocks F3, unlike in the settlement fields of
            // MontaPesquisas.
            if (key == VK_F3 && botao->Enabled())
                (this->*clique)(botao);
        };
        p.campo->OnExit = Bind(this, p.saida);
        // The name starts 24 pixels after the button's left edge: 21 for the button and a gap of
        // 3. For the carrier that is 76 + 24 = 100.
        Coloca(*p.nome, *p.pai, p.esquerda + 24, 21, p.largura, 13);
        // The name is read from a column of the invoice's dataset, so it changes with the record
        // and not with the text being typed.
        p.nome->SetDataSource(fonte_);
        p.nome->SetDataField(p.coluna);
    }
}

// Adds to the taxes page a bar that picks an operation nature and processes the taxes with
// b_gera_tributacao.
void TF_Nota_Entrada_Detalhe_Novo::MontaNatureza() {
    pnlNatureza.SetParent(&TabSheetImpostos);
    pnlNatureza.SetAlign(Align::alTop);
    pnlNatureza.SetHeight(44);
    pnlNatureza.SetBevelOuter(BevelCut::bvNone);
    Coloca(lblNatureza, pnlNatureza, 8, 2, 130, 13);
    lblNatureza.SetCaption("Natureza Operação");
    // Edit1 is not bound to the invoice's data source, so typing here does not by itself change
    // the record. Whatever the code leads to has to come from Edit1Exit, the search or the
    // processing button.
    Coloca(Edit1, pnlNatureza, 8, 17, 80, 21);
    Coloca(SpeedButton1, pnlNatureza, 90, 17, 21, 21);
    SpeedButton1.SetCaption("...");
    SpeedButton1.SetFlat(true);
    // Starts without a caption and reserves the width up to 496, just before the button at 504,
    // for the name of the nature.
    Coloca(lblNomeNatureza, pnlNatureza, 116, 21, 380, 13);
    Coloca(b_gera_tributacao, pnlNatureza, 504, 15, 90, 25);
    b_gera_tributacao.SetCaption("Processar");
    SpeedButton1.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click);
    Edit1.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::Edit1Exit);
    // F3 follows the rule of the other search fields: it calls the button's own method with the
    // button as Sender, and does nothing while the button is disabled.
    Edit1.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3 && SpeedButton1.Enabled())
            SpeedButton1Click(&SpeedButton1);
    };
    b_gera_tributacao.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick);
}
