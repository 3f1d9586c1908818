// The load detail: its controls and pages. Data-aware controls of the
// general page are bound to the console's load row.

#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"

#include <initializer_list>
#include <utility>

#include "billing/console/U_Faturamento.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio = nullptr;

namespace {

void Coloca(Control& controle, WinControl& pai, int esquerda, int topo, int largura, int altura) {
    controle.SetParent(&pai);
    controle.SetBounds(esquerda, topo, largura, altura);
}

// A caption and its data-aware edit, the edit bound to `campo` of `fonte`.
void Campo(Label& rotulo, DBEdit& edit, WinControl& pai, const std::string& legenda,
           db::DataSource* fonte, const std::string& campo, int largura = 100) {
    rotulo.SetParent(&pai);
    rotulo.SetCaption(legenda);
    edit.SetParent(&pai);
    edit.SetWidth(largura);
    edit.SetDataSource(fonte);
    edit.SetDataField(campo);
    edit.SetTabStop(true);
}

void Pesquisa(SpeedButton& botao, WinControl& pai, const std::string& dica) {
    botao.SetParent(&pai);
    botao.SetGlyph("search");
    botao.SetFlat(true);
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

// A panel placed by its left, top and width: as high as its content.
void Painel(Panel& painel, WinControl& pai, int esquerda, int topo, int largura) {
    painel.SetParent(&pai);
    painel.SetLeft(esquerda);
    painel.SetTop(topo);
    painel.SetWidth(largura);
    painel.SetBevelOuter(BevelCut::bvNone);
}

void Texto(DBText& texto, WinControl& pai, db::DataSource* fonte, const std::string& campo,
           int largura = 260) {
    texto.SetParent(&pai);
    texto.SetWidth(largura);
    texto.SetDataSource(fonte);
    texto.SetDataField(campo);
}

// The load panel above the pages: two rows of columns.
constexpr int kAlturaPainelDados = 2 * 6 + 2 * 28 + 180 + 4 * 28 + 4;

void Pagina(TabSheet& pagina, PageControl& controle, const std::string& legenda) {
    pagina.SetPageControl(&controle);
    pagina.SetCaption(legenda);
}

}  // namespace

TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Faturamento_Detalhe_Romaneio") {
    SetCaption("Detalhes Romaneio");
    SetWindowState(WindowState::wsMaximized);
    SetBounds(0, 0, 1000, 770);
    MontaBarra();
    MontaPaginas();
    MontaPainelDados();
    MontaCredito();
    MontaItens();
    MontaArmazem();
    MontaTransporte();
    MontaFrete();
    MontaFretePedidos();
    MontaDocumentos();
    MontaContaOrdem();
    MontaSemLeitorOutr();
    MontaFormacaoLote();
    MontaDatasets();
    LigaEventos();
    LigaEventosFrete();
}

TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() {
    // The console's rules ask for this form while it lives: never after.
    if (F_Faturamento_Detalhe_Romaneio == this)
        F_Faturamento_Detalhe_Romaneio = nullptr;
}

TF_Faturamento& TF_Faturamento_Detalhe_Romaneio::Console() const {
    if (F_Faturamento == nullptr)
        throw rtl::Exception("O Faturamento não está aberto.");
    return *F_Faturamento;
}

db::Query& TF_Faturamento_Detalhe_Romaneio::Romaneio() const {
    return MainTable != nullptr ? *MainTable : Console().Q_Romaneio;
}

void TF_Faturamento_Detalhe_Romaneio::MontaBarra() {
    B_Novo.SetVisible(false);
    int tag = 3;
    for (auto [botao, legenda, dica] :
         {std::tuple{&b_ImportaPesos, "Importar Pesos", "Importa os pesos dos pedidos"},
          std::tuple{&b_CalcularFrete, "Calcular Frete", "Calcula o frete do romaneio"},
          std::tuple{&b_FecharFrete, "Fechar Frete", "Fecha o frete do romaneio"},
          std::tuple{&btnEncerrar, "&Fechar Romaneio", "Fecha ou reabre o romaneio"},
          std::tuple{&btnControlePallet, "&Controle Pallet", "Pallets por pedido"}}) {
        botao->SetParent(&ToolBar1);
        botao->SetBounds(0, 0, 100, ToolBar1.ButtonHeight());
        botao->SetCaption(legenda);
        botao->SetFlat(true);
        botao->SetHint(dica);
        botao->SetShowHint(true);
        botao->SetTag(tag++);
    }
    B_Sair.SetTag(99);
    b_CalcularFrete.SetVisible(false);
    b_FecharFrete.SetVisible(false);
    btnControlePallet.SetVisible(false);
}

void TF_Faturamento_Detalhe_Romaneio::MontaPaginas() {
    Coloca(pgc_dados_gerais, *this, 0, 40, 1000, 730);
    pgc_dados_gerais.SetAlign(Align::alClient);
    Pagina(TBS_dados_gerais, pgc_dados_gerais, "Dados Gerais");
    Pagina(TBS_frete, pgc_dados_gerais, "Frete");
    Coloca(pnlFrete, TBS_frete, 0, 0, 990, 600);
    pnlFrete.SetAlign(Align::alClient);
    pnlFrete.SetBevelOuter(BevelCut::bvNone);

    Painel(pnlPainelDados, TBS_dados_gerais, 0, 0, 990);
    pnlPainelDados.SetHeight(kAlturaPainelDados);
    pnlPainelDados.SetAlign(Align::alTop);

    Coloca(PageControl1, TBS_dados_gerais, 0, 330, 990, 370);
    PageControl1.SetAlign(Align::alClient);
    Pagina(TabPedidoSemLeitor, PageControl1, "Pedidos Sem Leitor");
    Pagina(TabPedidoSemLeitorLomberica, PageControl1, "Pedido Sem Leitor");
    Pagina(TabSheet2, PageControl1, "Fretes por Pedido");
    Pagina(TabSheet3, PageControl1, "Certificado Sanitário Nacional");
    Pagina(TabFreteAutomatico, PageControl1, "Fretes por Pedido");
    Pagina(TabExpedicaoArmazem, PageControl1, "Expedição Armazém");
    Pagina(tbsTransporte, PageControl1, "Transporte");
    Pagina(tabRemessaFormacaoLote, PageControl1, "Remessa Formação Lote");
    Pagina(tabRemessaContaOrdem, PageControl1, "Remessa por Conta e Ordem");
    // Hidden until the opening shows them by their rules.
    for (TabSheet* p : {&TabPedidoSemLeitorLomberica, &TabSheet2, &TabSheet3, &TabFreteAutomatico,
                        &tabRemessaFormacaoLote, &tabRemessaContaOrdem, &TBS_frete})
        p->SetTabVisible(false);
}

// The load panel in rows of one height: a caption, its input and what
// follows the input in the row.
namespace {

constexpr int kLinha = 28;        // from one row to the next
constexpr int kAltura = 23;       // an input
constexpr int kTopo = 6;          // the first row below the panel's edge
constexpr int kBotao = 23;        // a search button
constexpr int kAlturaTexto = 17;  // a caption or a value shown

int Topo(int linha) {
    return kTopo + linha * kLinha;
}

// The caption at `esquerda`, the input `largura` wide after `rotulo`
// pixels; answers where the input ends.
int Linha(Label& rotulo, Control& entrada, int esquerda, int linha, int rotuloLargura,
          int largura) {
    rotulo.SetBounds(esquerda, Topo(linha) + 4, rotuloLargura - 4, kAlturaTexto);
    entrada.SetBounds(esquerda + rotuloLargura, Topo(linha), largura, kAltura);
    return esquerda + rotuloLargura + largura;
}

// A search button after an input ending at `fim`, and the value it finds
// after it; answers where the button ends.
int Busca(SpeedButton& botao, int fim, int linha) {
    botao.SetBounds(fim + 2, Topo(linha), kBotao, kBotao);
    return fim + 2 + kBotao;
}

void Valor(Control& texto, int esquerda, int linha, int largura) {
    texto.SetBounds(esquerda + 4, Topo(linha) + 4, largura, kAlturaTexto);
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::MontaPainelDados() {
    db::DataSource* r = F_Faturamento != nullptr ? &F_Faturamento->DS_Romaneio : nullptr;

    // Right: hooks and pallets, the client's situation, the container.
    // Left: the load's carrier, then the crew and seals beside the plates.
    Coloca(pnlDadosDireita, pnlPainelDados, 540, 0, 250, kAlturaPainelDados);
    pnlDadosDireita.SetAlign(Align::alRight);
    pnlDadosDireita.SetBevelOuter(BevelCut::bvNone);
    Painel(Panel1, pnlPainelDados, 0, 0, 540);
    Panel1.SetHeight(kAlturaPainelDados);
    Panel1.SetAlign(Align::alClient);

    Painel(PanelNumeroRomaneio, Panel1, 0, 0, 540);
    PanelNumeroRomaneio.SetHeight(Topo(4));
    PanelNumeroRomaneio.SetAlign(Align::alTop);
    Campo(lblRomaneio, DBEdit1, PanelNumeroRomaneio, "Romaneio", r, "SEQUENCIAL_ROMANEIO", 80);
    Linha(lblRomaneio, DBEdit1, 8, 0, 104, 80);
    DBEdit1.SetReadOnly(true);
    DBEdit1.SetEnabled(false);
    DBEdit1.SetTabStop(false);
    DBEdit1.SetColor(clMenu);
    Campo(lblPedidoCTe, edtPedidoCTe, PanelNumeroRomaneio, "Pedido CT-e", r, "ID_CTE_PEDIDO", 80);
    Pesquisa(btnPesquisaPedidoCTe, PanelNumeroRomaneio, "Pesquisa pedidos CT-e (F3)");
    Busca(btnPesquisaPedidoCTe, Linha(lblPedidoCTe, edtPedidoCTe, 240, 0, 96, 80), 0);
    Campo(lblTransportadora, DBEdit2, PanelNumeroRomaneio, "Transportadora", r,
          "SEQUENCIAL_TRANSPORTADORA", 80);
    Pesquisa(b_transportadora, PanelNumeroRomaneio, "Pesquisa transportadoras (F3)");
    Texto(DBTextTransportadora, PanelNumeroRomaneio, r, "RAZAO_SOCIAL", 300);
    Valor(DBTextTransportadora,
          Busca(b_transportadora, Linha(lblTransportadora, DBEdit2, 8, 1, 104, 80), 1), 1, 300);
    lblModalidadeFrete.SetParent(&PanelNumeroRomaneio);
    lblModalidadeFrete.SetCaption("Modalidade Frete");
    cmbModalidadeFrete.SetParent(&PanelNumeroRomaneio);
    Linha(lblModalidadeFrete, cmbModalidadeFrete, 8, 2, 104, 400);
    cmbModalidadeFrete.SetDataSource(r);
    cmbModalidadeFrete.SetDataField("CODIGO_MODALIDADE_FRETE");
    cmbModalidadeFrete.SetListSource(&DS_ModalidadePadrao);
    cmbModalidadeFrete.SetKeyField("CODIGO_MODALIDADE_FRETE");
    cmbModalidadeFrete.SetListField("DESCRICAO");
    Campo(lblCarregamento, DBEditCarregamento, PanelNumeroRomaneio, "Carregamento", r,
          "CARREGAMENTO", 120);
    Linha(lblCarregamento, DBEditCarregamento, 8, 3, 104, 120);
    lblTipoOperacao.SetParent(&PanelNumeroRomaneio);
    lblTipoOperacao.SetCaption("Tipo Operação");
    cmbTipoOperacaoTransportadora.SetParent(&PanelNumeroRomaneio);
    Linha(lblTipoOperacao, cmbTipoOperacaoTransportadora, 240, 3, 96, 172);
    cmbTipoOperacaoTransportadora.SetDataSource(r);
    cmbTipoOperacaoTransportadora.SetDataField("ID_TIPO_OPERACAO_TRANSP");
    cmbTipoOperacaoTransportadora.SetListSource(&DS_TipoOperacaoTransportadora);
    cmbTipoOperacaoTransportadora.SetKeyField("ID_TIPO_OPERACAO_TRANSP");
    cmbTipoOperacaoTransportadora.SetListField("DESCRICAO");

    // The crew, the seal and the delivery sector.
    Painel(pnlDadosEsquerda, Panel1, 0, Topo(4), 290);
    pnlDadosEsquerda.SetHeight(Topo(8));
    pnlDadosEsquerda.SetAlign(Align::alLeft);
    int linha = 0;
    for (auto [rotulo, edit, botao, texto, legenda, campo, nome, dica] :
         {std::tuple{&lblVeiculo, &DBEdit7, &b_veiculo, &DBTextVeiculo, "Veículo", "CODIGO_VEICULO",
                     "VEICULO_DESCRICAO", "Pesquisa veículos (F3)"},
          std::tuple{&lblMotorista, &DBEdit8, &b_motorista, &DBTextMotorista, "Motorista",
                     "CODIGO_MOTORISTA", "MOTORISTA_NOME", "Pesquisa motoristas (F3)"},
          std::tuple{&lblEntregador, &DBEdit9, &b_entregador, &DBTextEntregador, "Entregador 1",
                     "CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "Pesquisa entregadores (F3)"},
          std::tuple{&lblEntregador2, &DBE_Entregador2, &b_entregador2, &DBTextEntregador2,
                     "Entregador 2", "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
                     "Pesquisa entregadores (F3)"}}) {
        Campo(*rotulo, *edit, pnlDadosEsquerda, legenda, r, campo, 60);
        Pesquisa(*botao, pnlDadosEsquerda, dica);
        Texto(*texto, pnlDadosEsquerda, r, nome, 105);
        Valor(*texto, Busca(*botao, Linha(*rotulo, *edit, 8, linha, 84, 60), linha), linha, 105);
        ++linha;
    }
    Campo(lblLacre, DBEditLacre, pnlDadosEsquerda, "Lacre", r, "NUMERO_LACRE", 100);
    Linha(lblLacre, DBEditLacre, 8, 4, 130, 100);
    lblHorarioLacre.SetParent(&pnlDadosEsquerda);
    lblHorarioLacre.SetCaption("Horário Lacre");
    cxDBTimeEditLacre.SetParent(&pnlDadosEsquerda);
    Linha(lblHorarioLacre, cxDBTimeEditLacre, 8, 5, 130, 80);
    cxDBTimeEditLacre.SetDataSource(r);
    cxDBTimeEditLacre.SetDataField("HORARIO_LACRE");
    Campo(lblCertificado, DBEditCertificado, pnlDadosEsquerda, "Número Certificado", r,
          "NUMERO_CERTIFICADO", 100);
    Linha(lblCertificado, DBEditCertificado, 8, 6, 130, 100);
    Painel(PanelSetorEntrega, pnlDadosEsquerda, 0, Topo(7) - kTopo, 290);
    PanelSetorEntrega.SetHeight(kLinha);
    Campo(lblSetorEntrega, DBEdit15, PanelSetorEntrega, "Setor Entrega", r, "CODIGO_SETOR_ENTREGA",
          60);
    Pesquisa(b_setor_entrega, PanelSetorEntrega, "Pesquisa setores de entrega (F3)");
    Texto(DBTextSetorEntrega, PanelSetorEntrega, r, "DESCRICAO_SETOR_ENTREGA", 105);
    lblSetorEntrega.SetBounds(8, kTopo + 4, 80, kAlturaTexto);
    DBEdit15.SetBounds(92, kTopo, 60, kAltura);
    b_setor_entrega.SetBounds(154, kTopo, kBotao, kBotao);
    DBTextSetorEntrega.SetBounds(181, kTopo + 4, 105, kAlturaTexto);

    // The plates, the weighing and the tax seal.
    Painel(pnlPlacaVeiculo, Panel1, 290, Topo(4), 250);
    pnlPlacaVeiculo.SetHeight(Topo(8));
    pnlPlacaVeiculo.SetAlign(Align::alClient);
    Campo(lblPlaca, DBEditPlaca, pnlPlacaVeiculo, "Placa Veículo / UF", r, "PLACA_VEICULO", 68);
    const int placa = Linha(lblPlaca, DBEditPlaca, 4, 0, 118, 68);
    cmbUF.SetParent(&pnlPlacaVeiculo);
    cmbUF.SetBounds(placa + 4, Topo(0), 46, kAltura);
    cmbUF.SetDataSource(r);
    cmbUF.SetDataField("UF_PLACA");
    cmbUF.SetStyle(ComboBoxStyle::csDropDownList);
    Campo(lblCarreta1, DBEditCarreta1, pnlPlacaVeiculo, "Placa 1a. Carreta", r, "PLACA_CARRETA",
          68);
    Linha(lblCarreta1, DBEditCarreta1, 4, 1, 118, 68);
    Campo(lblCarreta2, DBEditCarreta2, pnlPlacaVeiculo, "Placa 2a. Carreta", r, "PLACA_CARRETA2",
          68);
    Linha(lblCarreta2, DBEditCarreta2, 4, 2, 118, 68);
    Campo(lblPesagem, DBEdit13, pnlPlacaVeiculo, "Pesagem", r, "ID_PESAGEM", 68);
    Pesquisa(btn_pesagem, pnlPlacaVeiculo, "Pesquisa pesagens (F3)");
    Busca(btn_pesagem, Linha(lblPesagem, DBEdit13, 4, 3, 118, 68), 3);
    Campo(lblSeloFiscal, DBEditSeloNumero, pnlPlacaVeiculo, "Selo Fiscal", r, "SELO_FISCAL_NUMERO",
          80);
    const int selo = Linha(lblSeloFiscal, DBEditSeloNumero, 4, 4, 118, 80);
    DBEditSeloDigito.SetParent(&pnlPlacaVeiculo);
    DBEditSeloDigito.SetBounds(selo + 4, Topo(4), 30, kAltura);
    DBEditSeloDigito.SetDataSource(r);
    DBEditSeloDigito.SetDataField("SELO_FISCAL_DIGITO");
    Campo(lblSerieSelo, DBEditSeloSerie, pnlPlacaVeiculo, "Série", r, "SELO_FISCAL_SERIE", 60);
    Linha(lblSerieSelo, DBEditSeloSerie, 4, 5, 118, 60);
    CheckBox1.SetParent(&pnlPlacaVeiculo);
    CheckBox1.SetCaption("Importar Pesos");
    CheckBox1.SetBounds(4, Topo(6) + 2, 140, 20);

    Painel(Panel2, pnlDadosDireita, 0, 0, 250);
    Panel2.SetHeight(Topo(2));
    Panel2.SetAlign(Align::alTop);
    Campo(lblGanchos, DBEditGanchos, Panel2, "Qtde. Ganchos", r, "QUANTIDADE_GANCHO", 80);
    Linha(lblGanchos, DBEditGanchos, 8, 0, 120, 80);
    Campo(lblPallet, DBEditPallet, Panel2, "Qtde. Pallet", r, "QUANTIDADE_PALLET", 80);
    Linha(lblPallet, DBEditPallet, 8, 1, 120, 80);

    Painel(Panel5, pnlDadosDireita, 0, Topo(2) + 180, 250);
    Panel5.SetHeight(Topo(4));
    Panel5.SetAlign(Align::alTop);
    linha = 0;
    for (auto [rotulo, edit, legenda, campo] :
         {std::tuple{&lblContainer, &DBEditContainer, "Número Container", "NUMERO_CONTAINER"},
          std::tuple{&lblLacreAgencia, &DBEditLacreAgencia, "Lacre Agência",
                     "NUMERO_LACRE_AGENCIA"},
          std::tuple{&lblLacreNavio, &DBEditLacreNavio, "Lacre Navio", "LACRE_NAVIO"},
          std::tuple{&lblLacreInspecao, &DBEditLacreInspecao, "Lacre Inspeção",
                     "LACRE_INSPECAO"}}) {
        Campo(*rotulo, *edit, Panel5, legenda, r, campo, 110);
        Linha(*rotulo, *edit, 8, linha++, 120, 110);
    }
}

void TF_Faturamento_Detalhe_Romaneio::MontaCredito() {
    Coloca(GroupBox4, pnlDadosDireita, 0, Topo(2), 250, 180);
    GroupBox4.SetAlign(Align::alTop);
    GroupBox4.SetCaption("Situação do Cliente ");
    Coloca(pnlCreditoCliente, GroupBox4, 4, 16, 242, 160);
    pnlCreditoCliente.SetBevelOuter(BevelCut::bvNone);
    Coloca(pnlCreditoRede, GroupBox4, 4, 16, 242, 160);
    pnlCreditoRede.SetBevelOuter(BevelCut::bvNone);
    pnlCreditoRede.SetVisible(false);
    struct Linha {
        Label* rotulo;
        DBText* texto;
        const char* legenda;
        const char* campo;
    };
    for (auto [painel, linhas] :
         {std::pair{
              &pnlCreditoCliente,
              std::vector<Linha>{
                  {&lblLimiteCliente, &DBTextLimitePedido, "Limite p/ Pedido",
                   "VALOR_LIMITE_PEDIDO"},
                  {&lblCreditoCliente, &DBTextCredito, "Limite Crédito", "VALOR_CREDITO_TOTAL"},
                  {&lblToleranciaCliente, &DBTextTolerancia, "Tolerância Categ.",
                   "VALOR_TOLERANCIA_CTG"},
                  {&lblDebitoCliente, &DBTextDebito, "Débito", "VALOR_DEBITO_FINANCEIRO"},
                  {&lblPendentesCliente, &DBTextPendentes, "Pedidos Pendentes",
                   "VALOR_DEBITO_PED_EXIBICAO"},
                  {&lblSaldoCliente, &DBTextSaldo, "Saldo", "VALOR_DISPONIVEL_EXIBICAO"},
                  {&lblObservacaoCredito, &DBTextObservacaoCredito, "Atualização",
                   "OBSERVACAO_ATUALIZACAO"}}},
          std::pair{
              &pnlCreditoRede,
              std::vector<Linha>{
                  {&lblLimiteRede, &DBTextLimitePedidoRede, "Limite p/ Pedido",
                   "VALOR_LIMITE_PEDIDO_REDE"},
                  {&lblCreditoRede, &DBTextCreditoRede, "Limite Crédito", "VALOR_CREDITO_TOTAL"},
                  {&lblToleranciaRede, &DBTextToleranciaRede, "Tolerância Categ.",
                   "VALOR_TOLERANCIA_CTG"},
                  {&lblDebitoRede, &DBTextDebitoRede, "Débito", "VALOR_DEBITO_FINANCEIRO"},
                  {&lblPendentesRede, &DBTextPendentesRede, "Pedidos Pendentes",
                   "VALOR_DEBITO_PED_EXIBICAO"},
                  {&lblSaldoRede, &DBTextSaldoRede, "Saldo", "VALOR_DISPONIVEL_EXIBICAO"}}}}) {
        int topo = 0;
        for (const Linha& l : linhas) {
            Coloca(*l.rotulo, *painel, 0, topo, 110, 16);
            l.rotulo->SetCaption(l.legenda);
            Coloca(*l.texto, *painel, 114, topo, 124, 16);
            l.texto->SetDataSource(&DS_Credito_Cliente);
            l.texto->SetDataField(l.campo);
            l.texto->SetAlignment(Alignment::taRightJustify);
            topo += 20;
        }
    }
}

void TF_Faturamento_Detalhe_Romaneio::MontaItens() {
    Coloca(pnlTotalItens, TabPedidoSemLeitor, 0, 300, 980, 36);
    pnlTotalItens.SetAlign(Align::alBottom);
    pnlTotalItens.SetBevelOuter(BevelCut::bvNone);
    Coloca(btnObterPeso, pnlTotalItens, 4, 6, 100, 25);
    btnObterPeso.SetCaption("Obter Peso");
    Coloca(lblProgresso, pnlTotalItens, 120, 10, 290, 16);
    lblProgresso.SetCaption("");
    Coloca(lblValorTotal, pnlTotalItens, 430, 10, 80, 16);
    lblValorTotal.SetCaption("Valor Total");
    Coloca(DBTextValorTotal, pnlTotalItens, 514, 10, 150, 16);
    DBTextValorTotal.SetDataSource(&DS_TotalItem);
    DBTextValorTotal.SetDataField("VALOR_TOTAL");
    DBTextValorTotal.SetAlignment(Alignment::taRightJustify);

    Coloca(cxGridItens, TabPedidoSemLeitor, 0, 0, 980, 300);
    cxGridItens.SetAlign(Align::alClient);
    GridTableView& v = cxGridItensDBTableView1;
    v.SetDataSource(&DS_Item_Pedido);
    v.SetEditing(true);
    v.SetFooter(true);
    v.SetGroupFooters(true);
    v.SetGroupByBox(false);
    cxGridItens.CreateLevel(&v, "cxGridItensLevel1");
    struct C {
        const char* nome;
        const char* campo;
        const char* legenda;
        int largura;
        bool edita;
    };
    for (const C& c :
         {C{"cxGridItensDescricaoPedido", "DESCRICAO_PEDIDO", "Pedido", 200, false},
          C{"cxGridItensProduto", "CODIGO_PRODUTO", "Produto", 70, false},
          C{"cxGridItensDescricao", "DESCRICAO", "Descrição", 260, false},
          C{"cxGridItensEmFalta", "CANCELADO", "Em Falta", 60, true},
          C{"cxGridItensLote", "NUMERO_LOTE_PRODUTO", "Nr. Lote", 90, false},
          C{"cxGridItensQuantidade", "QUANTIDADE_EXPEDIDO", "Quantidade", 90, true},
          C{"cxGridItensPeso", "QUANTIDADE_PESO", "Peso", 90, true},
          C{"cxGridItensUnidade", "CODIGO_UNIDADE_MEDIDA", "Und", 40, false},
          C{"cxGridItensPesoBruto", "QUANTIDADE_PESO_BRUTO", "Peso Bruto", 90, false}}) {
        GridColumn& col = v.CreateColumn(c.nome);
        col.SetFieldName(c.campo);
        col.SetCaption(c.legenda);
        col.SetWidth(c.largura);
        col.SetEditing(c.edita);
    }
    GridColumn& grupo = *v.ColumnByFieldName("DESCRICAO_PEDIDO");
    grupo.SetGroupIndex(0);
    grupo.SetVisible(false);
    v.ColumnByFieldName("CANCELADO")->SetCheckBox(1, 0);
    v.ColumnByFieldName("NUMERO_LOTE_PRODUTO")->SetVisible(false);
    for (const char* campo : {"QUANTIDADE_EXPEDIDO"}) {
        v.ColumnByFieldName(campo)->SetDisplayFormat(",0.00");
        v.ColumnByFieldName(campo)->SetFooterSummary(SummaryKind::skSum, ",0.00");
        v.ColumnByFieldName(campo)->SetGroupSummary(SummaryKind::skSum, ",0.00");
    }
    for (const char* campo : {"QUANTIDADE_PESO"}) {
        v.ColumnByFieldName(campo)->SetDisplayFormat(",0.000");
        v.ColumnByFieldName(campo)->SetFooterSummary(SummaryKind::skSum, ",0.000");
        v.ColumnByFieldName(campo)->SetGroupSummary(SummaryKind::skSum, ",0.000");
    }
    v.ColumnByFieldName("QUANTIDADE_PESO_BRUTO")->SetDisplayFormat(",0.000");
}

void TF_Faturamento_Detalhe_Romaneio::MontaArmazem() {
    db::DataSource* r = F_Faturamento != nullptr ? &F_Faturamento->DS_Romaneio : nullptr;
    Coloca(pnlArmazem, TabExpedicaoArmazem, 0, 0, 980, 130);
    pnlArmazem.SetAlign(Align::alTop);
    pnlArmazem.SetBevelOuter(BevelCut::bvNone);
    lblArmazem.SetParent(&pnlArmazem);
    lblArmazem.SetCaption("Armazém");
    Texto(DBTextArmazem, pnlArmazem, r, "DESC_ARMAZEM", 300);
    Campo(lblNotaRetorno, DBEditNotaRetorno, pnlArmazem, "Nota Retorno", r,
          "SEQUENCIAL_NOTA_ENTRADA", 90);
    Pesquisa(SpeedButton1, pnlArmazem, "Pesquisa notas de retorno (F3)");
    lblNumeroNotaRetorno.SetParent(&pnlArmazem);
    lblNumeroNotaRetorno.SetCaption("Número");
    Texto(DBTextNumeroNotaRetorno, pnlArmazem, r, "NOTA_ENTRADA", 90);
    lblEmissaoNotaRetorno.SetParent(&pnlArmazem);
    lblEmissaoNotaRetorno.SetCaption("Data Emissão");
    Texto(DBTextEmissaoNotaRetorno, pnlArmazem, r, "DATA_EMISSAO", 90);
    B_importar.SetParent(&pnlArmazem);
    B_importar.SetCaption("&Importar");
    B_importar.SetWidth(130);
    B_Detalhes.SetParent(&pnlArmazem);
    B_Detalhes.SetCaption("&Detalhes");
    B_Detalhes.SetWidth(90);

    Coloca(PageControlArmazem, TabExpedicaoArmazem, 0, 130, 980, 280);
    PageControlArmazem.SetAlign(Align::alClient);
    Pagina(TabPedidos, PageControlArmazem, "Pedidos");
    Pagina(TabInconsistencias, PageControlArmazem, "Inconsistências");

    Coloca(cxGridArmazem, TabPedidos, 0, 0, 970, 250);
    cxGridArmazem.SetAlign(Align::alClient);
    GridTableView& v = cxGridArmazemDBTableView1;
    v.SetDataSource(&DS_Item_Pedido);
    v.SetEditing(false);
    v.SetFooter(true);
    v.SetGroupByBox(false);
    cxGridArmazem.CreateLevel(&v, "cxGridArmazemLevel1");
    for (auto [campo, legenda] :
         {std::pair{"NUMERO_PEDIDO", "Pedido"}, std::pair{"CODIGO_PRODUTO", "Produto"},
          std::pair{"DESCRICAO", "Descrição"}, std::pair{"QUANTIDADE_EXPEDIDO", "Quantidade"},
          std::pair{"QUANTIDADE_PESO", "Volume"}, std::pair{"CODIGO_UNIDADE_MEDIDA", "Und"},
          std::pair{"QUANTIDADE_PESO_BRUTO", "Peso Bruto"}}) {
        GridColumn& col = v.CreateColumn(std::string("cxGridArmazem") + campo);
        col.SetFieldName(campo);
        col.SetCaption(legenda);
        col.SetWidth(std::string(campo) == "DESCRICAO" ? 260 : 90);
    }
    v.ColumnByFieldName("NUMERO_PEDIDO")->SetGroupIndex(0);
    v.ColumnByFieldName("NUMERO_PEDIDO")->SetVisible(false);
    v.ColumnByFieldName("QUANTIDADE_EXPEDIDO")->SetFooterSummary(SummaryKind::skSum, ",0.00");
    v.ColumnByFieldName("QUANTIDADE_PESO")->SetFooterSummary(SummaryKind::skSum, ",0.000");
    v.ColumnByFieldName("QUANTIDADE_PESO_BRUTO")->SetFooterSummary(SummaryKind::skSum, ",0.000");

    Coloca(cxGridInconsistencias, TabInconsistencias, 0, 0, 970, 250);
    cxGridInconsistencias.SetAlign(Align::alClient);
    GridTableView& i = cxGridInconsistenciasDBTableView1;
    i.SetDataSource(&DS_Inconsistencias);
    i.SetEditing(false);
    i.SetGroupByBox(false);
    cxGridInconsistencias.CreateLevel(&i, "cxGridInconsistenciasLevel1");
    GridColumn& tipo = i.CreateColumn("cxGridInconsistenciasTipo");
    tipo.SetFieldName("TIPO");
    tipo.SetCaption("Tipo");
    tipo.SetWidth(50);
    GridColumn& descricao = i.CreateColumn("cxGridInconsistenciasDescricao");
    descricao.SetFieldName("DESCRICAO");
    descricao.SetCaption("Descrição");
    descricao.SetWidth(700);
}

void TF_Faturamento_Detalhe_Romaneio::MontaTransporte() {
    db::DataSource* r = F_Faturamento != nullptr ? &F_Faturamento->DS_Romaneio : nullptr;
    Coloca(pgcTransporte, tbsTransporte, 0, 0, 980, 330);
    pgcTransporte.SetAlign(Align::alClient);
    Pagina(tbsDadosTransporte, pgcTransporte, "Dados do Transporte");
    Campo(lblProdPredominante, DBEProdPredominante, tbsDadosTransporte, "Produto Predominante", r,
          "CODIGO_PRODUTO", 90);
    Pesquisa(B_ProdPredominante, tbsDadosTransporte, "Pesquisa produtos");
    Texto(DBTDescProduto, tbsDadosTransporte, r, "DESC_PRODUTO", 300);
    lblNCM.SetParent(&tbsDadosTransporte);
    lblNCM.SetCaption("NCM");
    LBL_NCM.SetParent(&tbsDadosTransporte);
    LBL_NCM.SetCaption("-");
    lblGTIN.SetParent(&tbsDadosTransporte);
    lblGTIN.SetCaption("GTIN");
    LBL_GTIN.SetParent(&tbsDadosTransporte);
    LBL_GTIN.SetCaption("");
    lblTipoCarga.SetParent(&tbsDadosTransporte);
    lblTipoCarga.SetCaption("Tipo Carga");
    cmbTipoCarga.SetParent(&tbsDadosTransporte);
    cmbTipoCarga.SetWidth(300);
    cmbTipoCarga.SetDataSource(r);
    cmbTipoCarga.SetDataField("TIPO_CARGA");
    cmbTipoCarga.SetListSource(&DS_TipoCarga);
    cmbTipoCarga.SetKeyField("TIPO_CARGA");
    cmbTipoCarga.SetListField("DESCRICAO");
    Campo(lblCEPInicial, DBE_CEPInicial, tbsDadosTransporte, "CEP Inicial", r, "CEP_INICIAL", 90);
    Pesquisa(B_CEPInicial, tbsDadosTransporte, "Pesquisa CEP");
    Campo(lblCEPFinal, DBE_CEPFinal, tbsDadosTransporte, "CEP Final", r, "CEP_FINAL", 90);
    Pesquisa(B_CEPFinal, tbsDadosTransporte, "Pesquisa CEP");
}

void TF_Faturamento_Detalhe_Romaneio::LigaEventos() {
    auto f3 = [](SpeedButton& botao) {
        return [&botao](Component*, Word& Key, ShiftState) {
            if (Key == VK_F3) {
                Key = 0;
                botao.Click();
            }
        };
    };
    DBEdit2.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit);
    DBEdit2.OnKeyDown = f3(b_transportadora);
    DBEdit13.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit);
    DBEdit13.OnKeyDown = f3(btn_pesagem);
    btn_pesagem.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick);
    btnObterPeso.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick);
    edtPedidoCTe.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit);
    edtPedidoCTe.OnKeyDown = f3(btnPesquisaPedidoCTe);
    btnPesquisaPedidoCTe.OnClick =
        Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick);
    cmbUF.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::cmbUFExit);
    b_entregador2.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_entregador2Click);
    DBE_Entregador2.OnKeyDown = f3(b_entregador2);
    DBE_Entregador2.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit);
    DBEProdPredominante.OnExit =
        Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit);
    B_CEPInicial.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick);
    B_CEPFinal.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick);
    DBE_CEPInicial.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit);
    DBE_CEPFinal.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit);
    PageControl1.OnChange = Bind(this, &TF_Faturamento_Detalhe_Romaneio::PageControl1Change);
    CheckBox1.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::CheckBox1Click);
    b_ImportaPesos.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick);
    B_importar.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_importarClick);
    B_Detalhes.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick);
    SpeedButton1.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click);
    DBEditNotaRetorno.OnKeyDown = f3(SpeedButton1);
    DBEditNotaRetorno.OnExit = Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit);
    // The pallets come from the pallet control while it is on.
    DBEditPallet.OnKeyPress = [this](Component*, KeyChar& Key) {
        if (Romaneio().Active() && Romaneio().FindField("ATIVAR_CONTROLE_PALLET") != nullptr &&
            Romaneio().FieldByName("ATIVAR_CONTROLE_PALLET").AsFloat() == 1) {
            Key = 0;
            MessageDlg(
                "Atenção! O controle de pallet está ativo, informe a quantidade de pallets "
                "clicando no botão Controle Pallet! ",
                MsgDlgType::mtInformation, mbOK);
        }
    };
}

VELTA_REGISTER_FORM(TF_Faturamento_Detalhe_Romaneio)
