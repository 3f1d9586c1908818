#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"

#include <vector>

#include "billing/BloqueioCliente.h"
#include "billing/console/U_Faturamento.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida_Item.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;

namespace {

// The invoice list of a screen that is not there: an empty, closed query,
// so that the dialog still shows.
db::Query& SemNota() {
    static db::Query vazia{"Q_Nota_Fiscal"};
    return vazia;
}

void F3(WinControl& edit, SpeedButton& botao) {
    edit.OnKeyDown = [&botao](Component*, Word& Key, ShiftState) {
        if (Key == VK_F3) {
            Key = 0;
            botao.Click();
        }
    };
}

}  // namespace

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Faturamento_Nota_Saida") {
    tela_ = dynamic_cast<TF_Nota_Faturada*>(AOwner);
    SetCaption("Detalhes Nota Fiscal");
    SetBounds(0, 0, 780, 700);
    Desenho();
    DesenhoSql();
    textoItens_ = Q_Item_Saida.SQL().Text();
    textoTitulos_ = Q_Titulos.SQL().Text();
    textoTotais_ = Q_Totais.SQL().Text();
    LigaEventos();
}

TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida() {
    if (F_Faturamento_Nota_Saida == this)
        F_Faturamento_Nota_Saida = nullptr;
}

TF_Nota_Faturada* TF_Faturamento_Nota_Saida::Tela() const {
    return tela_ != nullptr ? tela_ : F_Nota_Faturada;
}

db::Query& TF_Faturamento_Nota_Saida::Nota() const {
    TF_Nota_Faturada* t = Tela();
    return t != nullptr ? t->Q_Nota_Fiscal : SemNota();
}

double TF_Faturamento_Nota_Saida::sequencialNota() const {
    db::Query& n = Nota();
    return n.Active() && !n.IsEmpty() ? n.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat() : 0;
}

bool TF_Faturamento_Nota_Saida::FrigOuSoap() const {
    return ramo_ == "FRIG" || ramo_ == "SOAP";
}

std::string TF_Faturamento_Nota_Saida::Metodo() const {
    return rtl::VarToStr(ValorConfiguracao("calculo_faturamento"));
}

double TF_Faturamento_Nota_Saida::Romaneio() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return 0;
    return F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

double TF_Faturamento_Nota_Saida::EmpresaRomaneio() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return 0;
    return F_Faturamento->Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
}

bool TF_Faturamento_Nota_Saida::CargaMarchant() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return false;
    db::Query& r = F_Faturamento->Q_Romaneio;
    db::Field* marchant = r.FindField("MARCHANT");
    db::Field* distribuir = r.FindField("DISTRIBUIR");
    return (marchant != nullptr && marchant->AsFloat() > 0) ||
           (distribuir != nullptr && distribuir->AsString() == "C");
}

void TF_Faturamento_Nota_Saida::Desenho() {
    db::DataSource* nota = Tela() != nullptr ? &Tela()->DS_Nota_Fiscal : nullptr;
    auto liga = [nota](auto& c, const char* campo) {
        c.SetDataSource(nota);
        c.SetDataField(campo);
    };
    auto rotulo = [](Label& l, WinControl& pai, const char* texto) {
        l.SetParent(&pai);
        l.SetCaption(texto);
    };
    auto pesquisa = [](SpeedButton& b, WinControl& pai, const char* dica) {
        b.SetParent(&pai);
        b.SetHint(dica);
    };

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(90);
    struct Campo {
        Label* rotulo;
        const char* texto;
        DBEdit* edit;
        const char* campo;
    };
    for (const Campo& c : {Campo{&Label1, "Nota Fiscal", &DBEdit_Nota, "NOTA_SAIDA"},
                           Campo{&Label2, "Espécie", &DBEdit_Especie, "ESPECIE"},
                           Campo{&Label3, "Série", &DBEdit_Serie, "SERIE"}}) {
        rotulo(*c.rotulo, Panel1, c.texto);
        c.edit->SetParent(&Panel1);
        liga(*c.edit, c.campo);
    }
    rotulo(Label4, Panel1, "Pedido");
    DBEdit_Pedido.SetParent(&Panel1);
    liga(DBEdit_Pedido, "NUMERO_PEDIDO");
    pesquisa(b_pedido, Panel1, "Pesquisa Pedido");
    rotulo(Label5, Panel1, "Cliente");
    DBEdit_Cliente.SetParent(&Panel1);
    liga(DBEdit_Cliente, "CODIGO_CLIENTE");
    pesquisa(b_cliente, Panel1, "Pesquisa Cliente");
    DBEdit_RazaoSocial.SetParent(&Panel1);
    liga(DBEdit_RazaoSocial, "RAZAO_SOCIAL");
    rotulo(Label6, Panel1, "Categoria");
    DBEdit_Categoria.SetParent(&Panel1);
    liga(DBEdit_Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO");
    pesquisa(b_categoria, Panel1, "Pesquisa Categoria");
    DBEdit_DescricaoCategoria.SetParent(&Panel1);
    liga(DBEdit_DescricaoCategoria, "DESCRICAO_CATEGORIA");
    for (DBEdit* e : {&DBEdit_RazaoSocial, &DBEdit_DescricaoCategoria}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    rotulo(Label7, Panel1, "Emissão");
    DBDateEdit_Emissao.SetParent(&Panel1);
    liga(DBDateEdit_Emissao, "DATA_EMISSAO");
    rotulo(Label8, Panel1, "Saída");
    DBDateEdit_Saida.SetParent(&Panel1);
    liga(DBDateEdit_Saida, "DATA_SAIDA");
    rotulo(lblSelo, Panel1, "Selo Fiscal");
    for (auto [e, campo] : {std::pair{&DBEdit_SeloNumero, "SELO_FISCAL_NUMERO"},
                            std::pair{&DBEdit_SeloDigito, "SELO_FISCAL_DIGITO"}}) {
        e->SetParent(&Panel1);
        liga(*e, campo);
        e->SetCharCase(EditCharCase::ecUpperCase);
    }
    rotulo(lblSerieSelo, Panel1, "Série");
    DBEdit_SeloSerie.SetParent(&Panel1);
    liga(DBEdit_SeloSerie, "SELO_FISCAL_SERIE");
    DBEdit_SeloSerie.SetCharCase(EditCharCase::ecUpperCase);

    // The header in three rows.
    struct Lugar {
        Control* c;
        int left, top, width;
    };
    for (const Lugar& l : {Lugar{&Label1, 8, 12, 70},
                           Lugar{&DBEdit_Nota, 80, 8, 80},
                           Lugar{&Label2, 172, 12, 46},
                           Lugar{&DBEdit_Especie, 222, 8, 50},
                           Lugar{&Label3, 284, 12, 34},
                           Lugar{&DBEdit_Serie, 320, 8, 40},
                           Lugar{&Label7, 372, 12, 54},
                           Lugar{&DBDateEdit_Emissao, 430, 8, 100},
                           Lugar{&Label8, 542, 12, 40},
                           Lugar{&DBDateEdit_Saida, 585, 8, 100},
                           Lugar{&Label4, 8, 38, 70},
                           Lugar{&DBEdit_Pedido, 80, 34, 80},
                           Lugar{&b_pedido, 162, 34, 23},
                           Lugar{&Label5, 196, 38, 50},
                           Lugar{&DBEdit_Cliente, 250, 34, 70},
                           Lugar{&b_cliente, 322, 34, 23},
                           Lugar{&DBEdit_RazaoSocial, 348, 34, 337},
                           Lugar{&Label6, 8, 64, 70},
                           Lugar{&DBEdit_Categoria, 80, 60, 80},
                           Lugar{&b_categoria, 162, 60, 23},
                           Lugar{&DBEdit_DescricaoCategoria, 190, 60, 250},
                           Lugar{&lblSelo, 452, 64, 66},
                           Lugar{&DBEdit_SeloNumero, 520, 60, 80},
                           Lugar{&DBEdit_SeloDigito, 604, 60, 24},
                           Lugar{&lblSerieSelo, 634, 64, 34},
                           Lugar{&DBEdit_SeloSerie, 670, 60, 40}})
        l.c->SetBounds(l.left, l.top, l.width, 21);

    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    struct Aba {
        TabSheet* aba;
        const char* texto;
    };
    for (const Aba& a : {Aba{&TabItens, "&Itens"}, Aba{&TabTransporte, "Trans&porte"},
                         Aba{&TabValores, "&Valores"}, Aba{&TabTitulos, "Tít&ulos"}}) {
        a.aba->SetPageControl(&PageControl1);
        a.aba->SetCaption(a.texto);
    }

    // Itens.
    Panel_Itens.SetParent(&TabItens);
    Panel_Itens.SetAlign(Align::alTop);
    Panel_Itens.SetHeight(34);
    for (auto [b, texto] : {std::pair{&B_Adiciona, "&Adiciona"},
                            std::pair{&B_Modifica, "&Modifica"}, std::pair{&B_Exclui, "&Exclui"}}) {
        b->SetParent(&Panel_Itens);
        b->SetCaption(texto);
    }
    DBGrid1.SetParent(&TabItens);
    DBGrid1.SetHeight(150);
    DBGrid1.SetDataSource(&DS_Item_Saida);
    DBGrid1.SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Produto", 60}, Coluna{"DESCRICAO_PRODUTO", "Descrição", 200},
          Coluna{"QUANTIDADE", "Qtde", 70}, Coluna{"PESO", "Peso", 70},
          Coluna{"DESCRICAO_TIPO_UNIDADE", "Unidade", 60},
          Coluna{"VALOR_UNITARIO", "Valor Unitário", 90},
          Coluna{"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 100},
          Coluna{"DESCONTO", "Desc. (%)", 60}, Coluna{"VALOR_TOTAL", "Valor Total", 90}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { OrdenaGridPorColuna(DBGrid1, c); };
    GroupBox_Volumes.SetParent(&TabItens);
    GroupBox_Volumes.SetCaption("Características dos Volumes");
    for (const Campo& c :
         {Campo{&Label9, "Espécie", &DBEdit_EspecieVolumes, "ESPECIE_VOLUMES"},
          Campo{&Label10, "Quantidade", &DBEdit_QuantidadeVolumes, "QUANTIDADE_VOLUMES"},
          Campo{&Label11, "Marca", &DBEdit_Marca, "MARCA"},
          Campo{&Label12, "Peso Líquido", &DBEdit_PesoLiquido, "PESO_LIQUIDO"},
          Campo{&Label13, "Peso Bruto", &DBEdit_PesoBruto, "PESO_BRUTO"}}) {
        rotulo(*c.rotulo, GroupBox_Volumes, c.texto);
        c.edit->SetParent(&GroupBox_Volumes);
        liga(*c.edit, c.campo);
    }
    rotulo(Label14, TabItens, "Total Produtos");
    DBEdit_TotalProdutos.SetParent(&TabItens);
    liga(DBEdit_TotalProdutos, "TOTAL_PRODUTOS");
    DBEdit_TotalProdutos.SetReadOnly(true);
    DBMemo_ObservacoesCorpo.SetParent(&TabItens);
    DBMemo_ObservacoesCorpo.SetHeight(50);
    liga(DBMemo_ObservacoesCorpo, "OBSERVACOES_CORPO");

    // Transporte.
    rotulo(Label15, TabTransporte, "Transportadora");
    DBEdit_Transportadora.SetParent(&TabTransporte);
    liga(DBEdit_Transportadora, "SEQUENCIAL_TRANSPORTADORA");
    pesquisa(b_transportadora, TabTransporte, "Pesquisa Transportadora");
    DBEdit_RazaoTransportadora.SetParent(&TabTransporte);
    liga(DBEdit_RazaoTransportadora, "RAZAO_SOCIAL_TRANSPORTADORA");
    DBEdit_RazaoTransportadora.SetReadOnly(true);
    DBEdit_RazaoTransportadora.SetTabStop(false);
    rotulo(Label16, TabTransporte, "Valor Frete");
    DBEdit_Frete.SetParent(&TabTransporte);
    liga(DBEdit_Frete, "FRETE");
    rotulo(Label17, TabTransporte, "Alíquota Frete %");
    DBEdit_AliquotaFrete.SetParent(&TabTransporte);
    liga(DBEdit_AliquotaFrete, "ALIQUOTA_FRETE");
    DBRadioGroup_TipoFrete.SetParent(&TabTransporte);
    DBRadioGroup_TipoFrete.SetCaption("Tipo Frete");
    DBRadioGroup_TipoFrete.Items().Add("CIF");
    DBRadioGroup_TipoFrete.Items().Add("FOB");
    DBRadioGroup_TipoFrete.Values().Add("C");
    DBRadioGroup_TipoFrete.Values().Add("F");
    liga(DBRadioGroup_TipoFrete, "TIPO_FRETE");

    // Valores.
    GroupBox_Totais.SetParent(&TabValores);
    GroupBox_Totais.SetCaption("Totais Nota");
    for (auto [l, t, texto, campo] :
         {std::tuple{&Label18, &DBText_Produtos, "Produtos", "TOTAL_PRODUTOS"},
          std::tuple{&Label19, &DBText_Descontos, "Descontos", "TOTAL_DESCONTOS"},
          std::tuple{&Label20, &DBText_Total, "Total", "TOTAL_NOTA"}}) {
        rotulo(*l, GroupBox_Totais, texto);
        t->SetParent(&GroupBox_Totais);
        t->SetDataSource(&DS_Totais);
        t->SetDataField(campo);
        t->SetWidth(120);
    }
    GroupBox_Descontos.SetParent(&TabValores);
    GroupBox_Descontos.SetCaption("&Descontos");
    Panel_Descontos.SetParent(&GroupBox_Descontos);
    Panel_Descontos.SetHeight(34);
    for (auto [b, texto] :
         {std::pair{&B_AdicionaDesconto, "A&diciona"}, std::pair{&B_ModificaDesconto, "Modi&fica"},
          std::pair{&B_ExcluiDesconto, "E&xclui"}}) {
        b->SetParent(&Panel_Descontos);
        b->SetCaption(texto);
    }
    DBGrid2.SetParent(&GroupBox_Descontos);
    DBGrid2.SetHeight(80);
    DBGrid2.SetDataSource(&DS_Desconto_Nota);
    DBGrid2.AddColumn("DESCRICAO_TIPO", "Tipo", 120);
    DBGrid2.AddColumn("VALOR", "Valor", 90);
    GroupBox_Tributacao.SetParent(&TabValores);
    GroupBox_Tributacao.SetCaption("Tributação de Impostos");
    b_gerar.SetParent(&GroupBox_Tributacao);
    b_gerar.SetCaption("Gerar");
    rotulo(Label21, GroupBox_Tributacao, "Natureza Operação");
    DBEdit_Natureza.SetParent(&GroupBox_Tributacao);
    liga(DBEdit_Natureza, "CODIGO_NATUREZA_OPERACAO");
    DBEdit_DescricaoNatureza.SetParent(&GroupBox_Tributacao);
    liga(DBEdit_DescricaoNatureza, "DESCRICAO_NATUREZA_OPERACAO");
    for (DBEdit* e : {&DBEdit_Natureza, &DBEdit_DescricaoNatureza}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    DBGrid3.SetParent(&GroupBox_Tributacao);
    DBGrid3.SetHeight(80);
    DBGrid3.SetDataSource(&DS_Tributacao_Saida);
    DBGrid3.SetReadOnly(true);
    for (const Coluna& c :
         {Coluna{"TIPO_IMPOSTO", "Imposto", 70}, Coluna{"TIPO_TRIBUTACAO", "Tributação", 90},
          Coluna{"CODIGO_NATUREZA_OPERACAO", "Natureza Operação", 118},
          Coluna{"BASE_CALCULO", "Base Cálculo", 90}, Coluna{"ALIQUOTA", "Alíquota", 70},
          Coluna{"IMPOSTO_DEBITADO", "Valor", 80}})
        DBGrid3.AddColumn(c.campo, c.titulo, c.largura);
    DBMemo_Observacoes.SetParent(&TabValores);
    DBMemo_Observacoes.SetHeight(40);
    liga(DBMemo_Observacoes, "OBSERVACOES");

    // Títulos.
    rotulo(Label22, TabTitulos, "Espécie Cobrança");
    Edit1.SetParent(&TabTitulos);
    Edit1.SetDecimalPlaces(0);
    Edit1.SetDisplayFormat("0");
    pesquisa(b_especie, TabTitulos, "Pesquisa Espécie de Cobrança");
    Label24.SetParent(&TabTitulos);
    Label24.SetWidth(250);
    rotulo(Label23, TabTitulos, "Agente Venda");
    Edit2.SetParent(&TabTitulos);
    Edit2.SetDecimalPlaces(0);
    Edit2.SetDisplayFormat("0");
    pesquisa(b_agente, TabTitulos, "Pesquisa Agente de Venda");
    Label25.SetParent(&TabTitulos);
    Label25.SetWidth(250);
    rotulo(Label26, TabTitulos, "Condição Pagamento");
    Edit3.SetParent(&TabTitulos);
    Edit3.SetText("0");
    pesquisa(b_condicao, TabTitulos, "Pesquisa Condição de Pagamento");
    Label27.SetParent(&TabTitulos);
    Label27.SetWidth(250);
    Panel_Titulos.SetParent(&TabTitulos);
    Panel_Titulos.SetHeight(34);
    for (auto [b, texto] : {std::pair{&b_GerarTitulo, "G&erar Títulos "},
                            std::pair{&b_adicionartitulo, "Adiciona&r Títulos"},
                            std::pair{&b_modificartitulo, "&Modificar Títu&los"}}) {
        b->SetParent(&Panel_Titulos);
        b->SetCaption(texto);
    }
    DBGrid4.SetParent(&TabTitulos);
    DBGrid4.SetDataSource(&DS_Titulos);
    DBGrid4.SetReadOnly(true);
    for (const Coluna& c :
         {Coluna{"CODIGO_BANCO", "Banco", 50}, Coluna{"DATA_EMISSAO", "Data Emissão", 88},
          Coluna{"DATA_VENCIMENTO", "Vencimento", 80},
          Coluna{"NUMERO_TITULO", "Número Título", 100}, Coluna{"VALOR", "Valor", 90},
          Coluna{"CODIGO_EMPENHO", "Empenho", 90}, Coluna{"DATA_BAIXA", "Data Baixa", 80},
          Coluna{"VALOR_RECEBIDO", "Valor Recebido", 90}})
        DBGrid4.AddColumn(c.campo, c.titulo, c.largura);

    F3(DBEdit_Pedido, b_pedido);
    F3(DBEdit_Cliente, b_cliente);
    F3(DBEdit_Categoria, b_categoria);
    F3(DBEdit_Transportadora, b_transportadora);
    F3(Edit1, b_especie);
    F3(Edit2, b_agente);
    F3(Edit3, b_condicao);
}

void TF_Faturamento_Nota_Saida::LigaEventos() {
    b_pedido.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_pedidoClick);
    DBEdit_Pedido.OnExit = Bind(this, &TF_Faturamento_Nota_Saida::PedidoExit);
    b_cliente.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_clienteClick);
    DBEdit_Cliente.OnExit = Bind(this, &TF_Faturamento_Nota_Saida::ClienteExit);
    b_categoria.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_categoriaClick);
    DBEdit_Categoria.OnExit = Bind(this, &TF_Faturamento_Nota_Saida::CategoriaExit);
    b_transportadora.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_transportadoraClick);
    DBEdit_Transportadora.OnExit = Bind(this, &TF_Faturamento_Nota_Saida::TransportadoraExit);
    DBEdit_Frete.OnExit = [this](Component*) { Atualiza_Totais(); };
    DBEdit_AliquotaFrete.OnExit = DBEdit_Frete.OnExit;
    B_Adiciona.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::B_AdicionaClick);
    B_Modifica.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::B_ModificaClick);
    B_Exclui.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::B_ExcluiClick);
    B_AdicionaDesconto.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::B_AdicionaDescontoClick);
    B_ModificaDesconto.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::B_ModificaDescontoClick);
    B_ExcluiDesconto.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::B_ExcluiDescontoClick);
    b_gerar.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_gerarClick);
    Edit1.OnExit = Bind(this, &TF_Faturamento_Nota_Saida::Edit1Exit);
    Edit2.OnExit = Bind(this, &TF_Faturamento_Nota_Saida::Edit2Exit);
    Edit3.OnExit = Bind(this, &TF_Faturamento_Nota_Saida::Edit3Exit);
    b_especie.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_especieClick);
    b_agente.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_agenteClick);
    b_condicao.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_condicaoClick);
    b_GerarTitulo.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_GerarTituloClick);
    b_adicionartitulo.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_adicionartituloClick);
    b_modificartitulo.OnClick = Bind(this, &TF_Faturamento_Nota_Saida::b_modificartituloClick);
    DBGrid4.OnDblClick = Bind(this, &TF_Faturamento_Nota_Saida::b_modificartituloClick);
    PageControl1.OnChange = [this](Component*) {
        Q_Total_Desconto.Close();
        Q_Total_Desconto.ParamByName("sequencial_nota_saida").SetAsFloat(sequencialNota());
        Q_Total_Desconto.Open();
    };

    Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);
    Q_Item_Saida.SetCachedUpdates(true);
    Q_Item_Saida.AfterInsert = [this](db::Dataset&) { Q_Item_SaidaAfterInsert(); };
    Q_Item_Saida.BeforePost = [this](db::Dataset&) { Q_Item_SaidaBeforePost(); };
    Q_Item_Saida.AfterPost = [this](db::Dataset&) {
        AuditoriaItem("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ", "update");
        if (Metodo() == "METODO_B")
            RecalculaPesoB();
    };
    Q_Item_Saida.AfterOpen = [](db::Dataset& d) {
        for (auto [campo, formato] :
             {std::pair{"VALOR_UNITARIO", ",0.000"}, std::pair{"VALOR_TOTAL", ",0.00"},
              std::pair{"QUANTIDADE", ",0.000"}, std::pair{"DESCONTO", "0.00"},
              std::pair{"VALOR_UNITARIO_PAUTA", "0.000"}})
            if (db::Field* f = d.FindField(campo))
                f->SetDisplayFormat(formato);
    };
    Q_Desconto_Nota.SetUpdateObject(&Upd_Desconto_Nota);
    Q_Desconto_Nota.SetCachedUpdates(true);
    Q_Desconto_Nota.AfterInsert = [this](db::Dataset&) { Q_Desconto_NotaAfterInsert(); };
    Q_Desconto_Nota.BeforePost = [this](db::Dataset&) { Q_Desconto_NotaBeforePost(); };
    Q_Desconto_Nota.AfterPost = [this](db::Dataset&) {
        GravaDesconto();
        Atualiza_Totais();
    };
    Q_Desconto_Nota.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"VALOR", "VALOR_TOTAL"})
            d.FieldByName(campo).SetDisplayFormat(",0.00");
        d.FieldByName("PERCENTUAL").SetDisplayFormat("0.00");
    };
    Q_Total_Desconto.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("TOTAL_DESCONTO").SetDisplayFormat(",0.00");
    };
    Q_Titulos.AfterOpen = [this](db::Dataset&) { AbreTitulos(); };
    for (db::Query* q : {&Q_Totais, &Q_Totais_MetodoC})
        q->AfterOpen = [](db::Dataset& d) {
            for (const char* campo : {"TOTAL_PRODUTOS", "TOTAL_DESCONTOS", "TOTAL_NOTA"})
                d.FieldByName(campo).SetDisplayFormat(",0.00");
        };
}

void TF_Faturamento_Nota_Saida::FormCreate(Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    F_Faturamento_Nota_Saida_Item = Create<TF_Faturamento_Nota_Saida_Item>(this);
}

namespace {

// What a show locks, and the marchant unlock opens again.
std::vector<Control*> Travados(TF_Faturamento_Nota_Saida& f) {
    return {&f.DBEdit_Frete,       &f.DBEdit_AliquotaFrete,
            &f.Panel_Itens,        &f.B_Adiciona,
            &f.B_Modifica,         &f.B_Exclui,
            &f.DBEdit_Nota,        &f.DBDateEdit_Emissao,
            &f.DBDateEdit_Saida,   &f.DBEdit_Pedido,
            &f.b_pedido,           &f.DBEdit_Cliente,
            &f.b_cliente,          &f.DBEdit_Categoria,
            &f.b_categoria,        &f.Panel_Descontos,
            &f.B_AdicionaDesconto, &f.B_ModificaDesconto,
            &f.B_ExcluiDesconto};
}

}  // namespace

void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {
    for (Control* c : Travados(*this))
        c->SetEnabled(false);
}

void TF_Faturamento_Nota_Saida::FormShow(Component* Sender) {
    db::Query& nota = Nota();
    ramo_ = nota.Active() && !nota.IsEmpty()
                ? RamoAtividadeEmpresa(nota.FieldByName("CODIGO_EMPRESA").AsFloat())
                : std::string();
    FirstTabField = &DBEdit_Nota;
    DesabilitaAlteracoes();
    TF_DetailGrid2::FormShow(Sender);

    plano_contas_unificado = static_cast<int>(
        rtl::StrToFloatDef(rtl::VarToStr(ValorConfiguracao("plano_contas_unificado")), 0));
    DBGrid4.Columns(5).TitleCaption = plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho";

    const double chave = sequencialNota();
    // FRIG and SOAP list the items and titles with their own texts.
    const std::string itens = FrigOuSoap() ? Q_Item_Saida_MetodoC.SQL().Text() : textoItens_;
    const std::string titulos = FrigOuSoap() ? Q_Titulos_MetodoC.SQL().Text() : textoTitulos_;
    if (Q_Item_Saida.SQL().Text() != itens) {
        Q_Item_Saida.Close();
        Q_Item_Saida.SQL().SetText(itens);
    }
    if (Q_Titulos.SQL().Text() != titulos) {
        Q_Titulos.Close();
        Q_Titulos.SQL().SetText(titulos);
    }
    for (db::Query* q :
         {&Q_Item_Saida, &Q_Tributacao_Saida, &Q_Desconto_Nota, &Q_Titulos, &Q_Total_Desconto}) {
        q->Close();
        q->ParamByName("sequencial_nota_saida").SetAsFloat(chave);
        q->Open();
    }
    DBEdit_Especie.SetEnabled(!FrigOuSoap());
    DBEdit_Serie.SetEnabled(!FrigOuSoap());

    const rtl::Variant condicao = nota.Active() && !nota.IsEmpty()
                                      ? nota.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()
                                      : rtl::Variant::Null();
    if (condicao.IsNullOrEmpty()) {
        Edit3.SetText("0");
        Label27.SetCaption("");
    } else {
        Edit3.SetText(rtl::VarToStr(
            RetornaValorCampo("Velta_Ven.Condicao_pagamento", "Codigo_Condicao_Pagamento",
                              "Sequencial_Condicao_Pagamento", "", condicao)));
        Edit3Exit(&Edit3);
    }
    numero_pedido = nota.Active() && !nota.IsEmpty() ? nota.FieldByName("NUMERO_PEDIDO").AsString()
                                                     : std::string();
    PageControl1.SetActivePage(&TabItens);

    if (CargaMarchant()) {
        TF_Nota_Faturada* t = Tela();
        db::Query* distribuido = t != nullptr ? &t->Q_Distribuido : nullptr;
        if (distribuido == nullptr || !distribuido->Active() ||
            distribuido->FieldByName("QUANTIDADE").AsFloat() <= 0) {
            HabilitaControles(*this, true);
            for (Control* c : Travados(*this))
                c->SetEnabled(true);
        } else
            B_Sair.SetEnabled(true);
    }

    const bool selo =
        rtl::VarToStr(RetornaValorCampo(
            "VELTA_VEN.PARAMETROS", "UTILIZA_SELO_FISCAL", "CODIGO_EMPRESA", "",
            nota.Active() && !nota.IsEmpty() ? nota.FieldByName("CODIGO_EMPRESA").Value()
                                             : rtl::Variant(0))) == "1";
    for (Control* c : std::initializer_list<Control*>{&DBEdit_SeloNumero, &DBEdit_SeloDigito,
                                                      &DBEdit_SeloSerie, &lblSelo, &lblSerieSelo})
        c->SetVisible(selo);
}

void TF_Faturamento_Nota_Saida::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == CloseAction::caNone)
        return;
    if (Q_Desconto_Nota.State() == db::DatasetState::Edit ||
        Q_Desconto_Nota.State() == db::DatasetState::Insert) {
        Q_Desconto_Nota.Post();
        Nota().Edit();
        Grava();
    }
    TF_Nota_Faturada* t = Tela();
    if (t == nullptr)
        return;
    t->novo_registro = 0;
    db::Query& nota = Nota();
    t->Q_Total.Close();
    t->Q_Total.ParamByName("romaneio")
        .SetValue(nota.Active() && !nota.IsEmpty() ? nota.FieldByName("SEQUENCIAL_ROMANEIO").Value()
                                                   : rtl::Variant(Romaneio()));
    t->Q_Total.Open();
    t->Label4.SetCaption(
        rtl::FormatFloat("###,###,##0.00", t->Q_Total.FieldByName("VALOR_TOTAL").AsFloat()));
}

// ---- header

void TF_Faturamento_Nota_Saida::b_pedidoClick(Component*) {
    if (F_PesquisaGlobal2 == nullptr)
        return;
    const rtl::Variant numero = F_PesquisaGlobal2->Open(
        SqlLines(
            {"SELECT /*PRG#4493*/ P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\",",
             "       P.CODIGO_CLIENTE \"Cliente\", C.RAZAO_SOCIAL \"Razão Social\"",
             "  FROM VELTA_VEN.PEDIDO P",
             "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
             " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"}),
        1, 3, 1, pgStyle::pgWordSearch, [this] {
            db::Params p;
            p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
            return p;
        }());
    if (numero.IsNullOrEmpty())
        return;
    Nota().FieldByName("NUMERO_PEDIDO").SetValue(numero);
    PedidoExit(&DBEdit_Pedido);
}

void TF_Faturamento_Nota_Saida::PedidoExit(Component*) {
    db::Query& nota = Nota();
    if (!nota.Active() || nota.IsEmpty())
        return;
    const std::string numero = rtl::Trim(nota.FieldByName("NUMERO_PEDIDO").AsString());
    auto liberaCategoria = [&] {
        nota.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(0);
        nota.FieldByName("DESCRICAO_CATEGORIA").SetAsString("");
        DBEdit_Categoria.SetEnabled(true);
        b_categoria.SetEnabled(true);
    };
    if (numero.empty()) {
        liberaCategoria();
        return;
    }
    if (FrigOuSoap()) {
        Q_ValidaPedido.Close();
        Q_ValidaPedido.ParamByName("ROMANEIO").SetAsFloat(Romaneio());
        Q_ValidaPedido.ParamByName("PEDIDO").SetAsString(numero);
        Q_ValidaPedido.Open();
        if (Q_ValidaPedido.IsEmpty()) {
            MessageBox("O Pedido digitado não consta no Romaneio a ser Faturado !!!", "", MB_OK);
            if (DBEdit_Pedido.CanFocus())
                DBEdit_Pedido.SetFocus();
            rtl::Abort();
        }
    }
    if (numero == numero_pedido)
        return;
    db::Params p;
    p.CreateParam("numero_pedido").SetAsString(numero);
    p.CreateParam("codigo_empresa").SetAsFloat(EmpresaRomaneio());
    const auto pedido = framework::FirstRow(
        SqlLines({"SELECT /*PRG#4493*/ P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO,",
                  "       C.DESCRICAO", "  FROM VELTA_VEN.PEDIDO P",
                  "  JOIN VELTA_VEN.CATEGORIA_PEDIDO C",
                  "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                  " WHERE P.numero_pedido = :numero_pedido",
                  "   AND P.codigo_empresa = :codigo_empresa"}),
        p);
    if (pedido) {
        nota.FieldByName("SEQUENCIAL_PEDIDO").SetValue(pedido->values[0]);
        nota.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(pedido->values[1]);
        nota.FieldByName("DESCRICAO_CATEGORIA").SetValue(pedido->values[2]);
        DBEdit_Categoria.SetEnabled(false);
        b_categoria.SetEnabled(false);
    } else {
        nota.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(0);
        liberaCategoria();
    }
}

using billing::UltimoHistoricoBloqueio;

void TF_Faturamento_Nota_Saida::b_clienteClick(Component*) {
    if (F_PesquisaGlobal2 == nullptr)
        return;
    db::Query& nota = Nota();
    std::string sql = SqlLines(
        {"SELECT /*PRG#4493*/ C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\",",
         "       C.CODIGO_CLIENTE \"Código\"", "  FROM VELTA_FIN.CLIENTE C",
         " WHERE NVL(" + UltimoHistoricoBloqueio("C.CODIGO_CLIENTE") + ", ' ') <> 'B'"});
    const double pedido =
        nota.Active() && !nota.IsEmpty() ? nota.FieldByName("SEQUENCIAL_PEDIDO").AsFloat() : 0;
    db::Params parametros;
    if (Metodo() != "METODO_C" && pedido != 0) {
        sql += SqlLines({"   AND EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR",
                         "                 JOIN VELTA_VEN.PEDIDO P",
                         "                   ON P.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE",
                         "                WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
                         "                  AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"});
        parametros.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    }
    const rtl::Variant cliente =
        F_PesquisaGlobal2->Open(sql, 3, 1, 1, pgStyle::pgWordSearch, parametros);
    if (cliente.IsNullOrEmpty())
        return;
    nota.FieldByName("CODIGO_CLIENTE").SetValue(cliente);
    ClienteExit(&DBEdit_Cliente);
}

bool TF_Faturamento_Nota_Saida::ClienteBloqueado(const rtl::Variant& cliente) {
    db::Params p;
    p.CreateParam("cliente").SetValue(cliente);
    const auto tipo =
        framework::FirstRow("SELECT " + UltimoHistoricoBloqueio(":cliente") + " TIPO FROM DUAL", p);
    return tipo && tipo->values[0].AsString() == "B";
}

void TF_Faturamento_Nota_Saida::ClienteExit(Component*) {
    db::Query& nota = Nota();
    if (!nota.Active() || nota.IsEmpty())
        return;
    const rtl::Variant cliente = nota.FieldByName("CODIGO_CLIENTE").Value();
    if (cliente.IsNullOrEmpty())
        return;
    if (ClienteBloqueado(cliente)) {
        MessageBox("Não é possível realizar esta operação com um cliente bloqueado !", "",
                   MB_OK | MB_ICONERROR);
        if (DBEdit_Cliente.CanFocus())
            DBEdit_Cliente.SetFocus();
        return;
    }
    nota.FieldByName("RAZAO_SOCIAL")
        .SetValue(
            RetornaValorCampo("VELTA_FIN.Cliente", "Razao_Social", "Codigo_Cliente", "", cliente));
}

void TF_Faturamento_Nota_Saida::b_categoriaClick(Component*) {
    if (F_PesquisaGlobal == nullptr)
        return;
    F_PesquisaGlobal->Query.SQL().SetText(
        SqlLines({"SELECT /*PRG#4493*/ descricao \"Descrição\", sequencial_categoria_pedido "
                  "\"Código\"",
                  "  FROM VELTA_VEN.CATEGORIA_PEDIDO", " WHERE descricao like :wordsearch "}));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant categoria = F_PesquisaGlobal->Open();
    if (categoria.IsNullOrEmpty())
        return;
    Nota().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(categoria);
    CategoriaExit(&DBEdit_Categoria);
    if (B_Adiciona.Enabled())
        B_Adiciona.Click();
}

void TF_Faturamento_Nota_Saida::CategoriaExit(Component*) {
    db::Query& nota = Nota();
    if (!nota.Active() || nota.IsEmpty())
        return;
    nota.FieldByName("DESCRICAO_CATEGORIA")
        .SetValue(RetornaValorCampo("VELTA_VEN.Categoria_Pedido", "Descricao",
                                    "Sequencial_Categoria_Pedido", "",
                                    nota.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value()));
}

void TF_Faturamento_Nota_Saida::b_transportadoraClick(Component*) {
    if (F_PesquisaGlobal == nullptr)
        return;
    F_PesquisaGlobal->Query.SQL().SetText(
        SqlLines({"SELECT /*PRG#4493*/ razao_social \"Razão Social\", sequencial_transportadora "
                  "\"Código\"",
                  "  FROM VELTA_VEN.TRANSPORTADORA", " WHERE razao_social like :wordsearch "}));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant transportadora = F_PesquisaGlobal->Open();
    if (transportadora.IsNullOrEmpty())
        return;
    Nota().FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(transportadora);
    TransportadoraExit(&DBEdit_Transportadora);
}

void TF_Faturamento_Nota_Saida::TransportadoraExit(Component*) {
    db::Query& nota = Nota();
    if (!nota.Active() || nota.IsEmpty())
        return;
    nota.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")
        .SetValue(RetornaValorCampo("VELTA_VEN.Transportadora", "Razao_Social",
                                    "Sequencial_Transportadora", "",
                                    nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value()));
}

void TF_Faturamento_Nota_Saida::GravaNota() {
    db::Query& nota = Nota();
    if (nota.State() == db::DatasetState::Edit || nota.State() == db::DatasetState::Insert) {
        Grava();
        nota.Edit();
    }
}

VELTA_REGISTER_FORM(TF_Faturamento_Nota_Saida)
