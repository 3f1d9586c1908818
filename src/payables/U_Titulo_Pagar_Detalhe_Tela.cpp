// The controls of the payable-title detail: header, tabs and their grids,
// bound to the list's DS_TituloPagar and to the detail's own datasets.

#include <initializer_list>
#include <tuple>

#include "payables/ModalidadePagarSql.h"
#include "payables/TituloPagarDetalheSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

db::DataSource* FonteTitulo(TF_Titulo_Pagar* lista) {
    return lista != nullptr ? &lista->DS_TituloPagar : nullptr;
}

void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

void Rotulo(Label& l, WinControl& pai, const char* texto, int esquerda, int topo, int largura) {
    Coloca(l, pai, esquerda, topo, largura, 13);
    l.SetCaption(texto);
}

template <typename T>
void Liga(T& c, db::DataSource* fonte, const char* campo) {
    c.SetDataSource(fonte);
    c.SetDataField(campo);
}

void Botao(SpeedButton& b, WinControl& pai, const char* texto, int esquerda, int topo,
           int largura = 22) {
    Coloca(b, pai, esquerda, topo, largura, 21);
    b.SetCaption(texto);
}

void Grade(DBGrid& g, WinControl& pai, db::DataSource* fonte,
           std::initializer_list<std::pair<const char*, const char*>> colunas) {
    g.SetParent(&pai);
    g.SetAlign(Align::alClient);
    g.SetDataSource(fonte);
    g.SetReadOnly(true);
    for (const auto& [campo, titulo] : colunas)
        g.AddColumn(campo, titulo, 96);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::ConfiguraConsultas() {
    struct Consulta {
        db::Query* q;
        std::string sql;
        db::DataSource* fonte;
    };
    for (const Consulta& c :
         {Consulta{&Q_Baixa, SqlBaixa(), &DSQ_Baixa},
          Consulta{&Q_ConfigVelta, SqlConfigVelta(), nullptr},
          Consulta{&Q_Resumo, SqlResumo(), &DS_Resumo},
          Consulta{&Q_ValorAtualizado, SqlValorAtualizado(), nullptr},
          Consulta{&Q_Cotacao, SqlCotacao(), &DS_Cotacao},
          Consulta{&Q_Custo_Titulo_Pagar, SqlCustoTitulo(), &DS_Custo_Titulo_Pagar},
          Consulta{&Q_Titulo_Modalidade, SqlTituloModalidade(), &DS_Titulo_Modalidade},
          Consulta{&Q_Total_Modalidade, SqlTotalModalidade(), nullptr},
          Consulta{&Q_HistoricoOcorrencia, SqlOcorrencias(), &DS_HistoricoOcorrencia},
          Consulta{&Q_TituloPagarAnexos, SqlAnexos(), &DS_TituloPagarAnexos},
          Consulta{&Q_NotaEntrada, SqlNotaEntrada(), &DS_NotaEntrada},
          Consulta{&Q_Conversao, SqlConversao(), nullptr},
          Consulta{&Q_ConversaoOrigem, SqlConversaoOrigem(), &ds_ConversaoOrigem},
          Consulta{&Q_ConversaoDestino, SqlConversaoDestino(), &ds_ConversaoDestino},
          Consulta{&Q_TitulosAdiantamento, SqlTitulosAdiantamento(), &DS_TitulosAdiantamento},
          Consulta{&Q_Aux, SqlAux(), nullptr},
          Consulta{&Q_Total, SqlTotal(), &Ds_Total},
          Consulta{&Q_TipoBaixa, SqlTipoBaixa(), &DS_TipoBaixa},
          Consulta{&Q_HistoricoCancelamentoPagFor, SqlHistoricoCancelamentoPagFor(),
                   &DTS_HistoricoCancelamentoPagFor},
          Consulta{&Q_HistoricoAprovacao, SqlHistoricoAprovacao(), &DS_HistoricoAprovacao},
          Consulta{&Q_Parametros, SqlParametros(), nullptr}}) {
        c.q->SQL().SetText(c.sql);
        if (c.fonte != nullptr)
            c.fonte->SetDataSet(c.q);
    }
    Q_Baixa.AfterOpen = [this](db::Dataset& d) { Q_BaixaAfterOpen(d); };
    Q_Resumo.AfterOpen = [this](db::Dataset& d) { Q_ResumoAfterOpen(d); };
    Q_Cotacao.BeforeOpen = [this](db::Dataset&) {
        Q_Cotacao.ParamByName("ORIGEM").SetAsString(RG_Origem.ItemIndex() >= 0
                                                        ? RG_Origem.Values()[RG_Origem.ItemIndex()]
                                                        : Texto("ORIGEM"));
        Q_Cotacao.ParamByName("VALOR").SetValue(Campo("VALOR_CAMBIO") != nullptr
                                                    ? Campo("VALOR_CAMBIO")->Value()
                                                    : rtl::Variant::Null());
        Q_Cotacao.ParamByName("HOJE").SetValue(Campo("DATA_EMISSAO") != nullptr
                                                   ? Campo("DATA_EMISSAO")->Value()
                                                   : rtl::Variant::Null());
        Q_Cotacao.ParamByName("CODIGO_INDICE")
            .SetValue(Campo("CODIGO_INDICE") != nullptr ? Campo("CODIGO_INDICE")->Value()
                                                        : rtl::Variant::Null());
    };
    Q_Cotacao.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
            d.FieldByName(c).SetDisplayFormat(",0.00");
    };
    Q_NotaEntrada.BeforeOpen = [this](db::Dataset&) {
        Q_NotaEntrada.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Chave());
    };
    Q_NotaEntrada.AfterOpen = [this](db::Dataset& d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
            d.FieldByName(c).SetDisplayFormat(",0.00");
        SpeedButton6.SetEnabled(!d.IsEmpty());
        B_AnexosNotaEntrada.SetEnabled(!d.IsEmpty());
    };
    Q_NotaEntrada.AfterScroll = [this](db::Dataset& d) {
        B_AnexosNotaEntrada.SetEnabled(!d.IsEmpty());
    };
    Q_Parametros.BeforeOpen = [this](db::Dataset&) {
        Q_Parametros.ParamByName("codigo_empresa")
            .SetValue(Campo("CODIGO_EMPRESA") != nullptr ? Campo("CODIGO_EMPRESA")->Value()
                                                         : rtl::Variant::Null());
    };
    Q_Total.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
            d.FieldByName(c).SetDisplayFormat("##,###,##0.00");
    };
    Q_TipoBaixa.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR_PAGO").SetDisplayFormat(",0.00");
    };
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino})
        q->AfterOpen = [](db::Dataset& d) {
            d.FieldByName("Valor").SetDisplayFormat(",0.00;-,0.00");
        };
    Q_TitulosAdiantamento.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
            d.FieldByName(c).SetDisplayFormat(",0.00;-,0.00");
    };
}

void TF_Titulo_Pagar_Detalhe::ConfiguraTela() {
    db::DataSource* fonte = FonteTitulo(Lista());
    b_parcela.SetParent(&ToolBar1);
    b_parcela.SetCaption("G&erar Parcelas");
    b_parcela.SetHint("Gera as parcelas do Título");
    b_parcela.SetBounds(160, 0, 100, 22);
    b_parcela.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_parcelaClick);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(136);
    Coloca(RG_Origem, Panel1, 8, 2, 990, 44);
    RG_Origem.SetCaption("Origem");
    RG_Origem.SetColumns(8);
    Liga(RG_Origem, fonte, "ORIGEM");
    struct Codigo {
        Label* rotulo;
        const char* texto;
        DBEdit* edit;
        const char* campo;
        SpeedButton* botao;
        DBText* nome;
        const char* campoNome;
        int esquerda, topo, largura, larguraNome;
    };
    for (const Codigo& c :
         {Codigo{&Label13, "Local", &DBEdit13, "CODIGO_EMPRESA_LOCAL", &B_Local, &DBText_Local,
                 "RAZAO_SOCIAL_LOCAL", 8, 50, 50, 200},
          Codigo{&Label20, "Empresa", &DBEdit20, "CODIGO_EMPRESA", &b_Empresa, &DBText_Empresa,
                 "RAZAO_SOCIAL_EMPRESA", 300, 50, 50, 200},
          Codigo{&Label15, "Espécie", &DBEdit15, "CODIGO_ESPECIE", &B_Especie, &DBText_Especie,
                 "DESCRICAO_ESPECIE_TITULO", 592, 50, 50, 150},
          Codigo{&Label1, "Número", &DBEdit1, "NUMERO_TITULO", nullptr, nullptr, nullptr, 830, 50,
                 100, 0},
          Codigo{&Label2, "Fornecedor", &DBEdit2, "CODIGO_FORNECEDOR", &b_Fornecedor,
                 &DBText_Fornecedor, "RAZAO_SOCIAL_FORNECEDOR", 8, 92, 60, 250},
          Codigo{&Label40, "Contrato", &DBEdit18, "ID_CONTRATO", &B_Contrato, nullptr, nullptr, 760,
                 92, 80, 0}}) {
        Rotulo(*c.rotulo, Panel1, c.texto, c.esquerda, c.topo, c.largura + 26);
        Coloca(*c.edit, Panel1, c.esquerda, c.topo + 16, c.largura, 21);
        Liga(*c.edit, fonte, c.campo);
        if (c.botao != nullptr)
            Botao(*c.botao, Panel1, "...", c.esquerda + c.largura + 2, c.topo + 16);
        if (c.nome != nullptr) {
            Coloca(*c.nome, Panel1, c.esquerda + c.largura + 28, c.topo + 20, c.larguraNome, 13);
            Liga(*c.nome, fonte, c.campoNome);
        }
    }
    Rotulo(Label_Chave, Panel1, "Chave", 940, 50, 56);
    Coloca(DBText_Chave, Panel1, 940, 70, 56, 13);
    Liga(DBText_Chave, fonte, "SEQUENCIAL_TITULO_PAGAR");
    Rotulo(Label_CNPJ, Panel1, "CNPJ", 376, 112, 36);
    Coloca(DBText_CNPJ, Panel1, 414, 112, 130, 13);
    // DBText_CNPJ: the masked document, written by MostraCnpjFornecedor.
    // The enrolment of an academic title, where the contract would be.
    Rotulo(lblDocumento, Panel1, "Documento", 565, 104, 56);
    Coloca(dbdtDocumento, Panel1, 622, 100, 74, 21);
    Liga(dbdtDocumento, fonte, "DOCUMENTO");
    Botao(b_Matricula, Panel1, "...", 698, 99);
    for (Control* c : {static_cast<Control*>(&Label40), static_cast<Control*>(&DBEdit18),
                       static_cast<Control*>(&B_Contrato), static_cast<Control*>(&lblDocumento),
                       static_cast<Control*>(&dbdtDocumento), static_cast<Control*>(&b_Matricula)})
        c->SetVisible(false);
    Rotulo(Label32, Panel1, "Emissão", 900, 112, 60);
    Label32.SetVisible(false);

    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    PageControl1.OnChange = Bind(this, &TF_Titulo_Pagar_Detalhe::PageControl1Change);
    struct Aba {
        TabSheet* aba;
        const char* legenda;
    };
    for (const Aba& a :
         {Aba{&TabSheet1, "Documento"}, Aba{&TabSheet2, "Distribuição Financeira"},
          Aba{&tbFavorecido, "Favorecido"}, Aba{&TabSheet4, "Modalidade Pagamento"},
          Aba{&TabSheet3, "Histórico Pagamento"}, Aba{&TabSheet5, "Ocorrências"},
          Aba{&tabAnexos, "Anexos"}, Aba{&TabSheet6, "Nota Entrada"},
          Aba{&TabSheet7, "Histórico Cancelamento PagFor"}, Aba{&tbs_Conversao, "Conversão"},
          Aba{&tabTitulosAdiantamento, "Títulos de Adiantamento"},
          Aba{&tbHistoricoCancelamentoBaixa, "Hist. Cancelamento Baixa"},
          Aba{&tbsHistoricoAprovacao, "Histórico Aprovação"}}) {
        a.aba->SetPageControl(&PageControl1);
        a.aba->SetCaption(a.legenda);
    }
    PageControl1.SetActivePage(&TabSheet1);
    ConfiguraDocumento();
    ConfiguraAbas();
    ConfiguraHistorico();
    FirstTabField = &DBEdit1;

    RG_Origem.OnEnter = Bind(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemEnter);
    RG_Origem.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemClick);
    RG_Origem.OnExit = Bind(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemExit);
    RG_Origem.OnChange = Bind(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemChange);
    struct Saida {
        WinControl* edit;
        void (TF_Titulo_Pagar_Detalhe::*saida)(Component*);
    };
    for (const Saida& s :
         {Saida{&DBEdit20, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit},
          Saida{&DBEdit13, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit},
          Saida{&DBEdit15, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit},
          Saida{&DBEdit1, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit},
          Saida{&DBEdit2, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit},
          Saida{&DBEdit10, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit},
          Saida{&DBEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit},
          Saida{&DBDateEdit2, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit},
          Saida{&DBDateEdit3, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit},
          Saida{&DBEdit8, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit},
          Saida{&DBDateEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit},
          Saida{&dbMultaPerc, &TF_Titulo_Pagar_Detalhe::dbMultaPercExit},
          Saida{&dbMoraPerc, &TF_Titulo_Pagar_Detalhe::dbMoraPercExit},
          Saida{&DBEdit9, &TF_Titulo_Pagar_Detalhe::DBEdit9Exit},
          Saida{&DBEdit12, &TF_Titulo_Pagar_Detalhe::DBEdit12Exit},
          Saida{&DBEdit16, &TF_Titulo_Pagar_Detalhe::DBEdit16Exit},
          Saida{&AdrockDBCalcEdit4, &TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit},
          Saida{&DBComboBox1, &TF_Titulo_Pagar_Detalhe::DBComboBox1Exit},
          Saida{&dbEdtTaxaBoleto, &TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit},
          Saida{&DBEdit7, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit},
          Saida{&DBEdit3, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit},
          Saida{&DBEdit18, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit},
          Saida{&edtOrdemExp, &TF_Titulo_Pagar_Detalhe::edtOrdemExpExit},
          Saida{&edtFavorecido, &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit}})
        s.edit->OnExit = Bind(this, s.saida);
    struct Pesquisa {
        WinControl* edit;
        Control* botao;
        void (TF_Titulo_Pagar_Detalhe::*clique)(Component*);
        bool soHabilitado;
    };
    for (const Pesquisa& p :
         {Pesquisa{&DBEdit20, &b_Empresa, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick, false},
          Pesquisa{&DBEdit13, &B_Local, &TF_Titulo_Pagar_Detalhe::B_LocalClick, false},
          Pesquisa{&DBEdit15, &B_Especie, &TF_Titulo_Pagar_Detalhe::B_EspecieClick, false},
          Pesquisa{&DBEdit2, &b_Fornecedor, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick, false},
          Pesquisa{&DBEdit4, &b_indice, &TF_Titulo_Pagar_Detalhe::b_indiceClick, false},
          Pesquisa{&DBEdit10, &b_Banco, &TF_Titulo_Pagar_Detalhe::b_BancoClick, false},
          Pesquisa{&DBEdit18, &B_Contrato, &TF_Titulo_Pagar_Detalhe::B_ContratoClick, false},
          Pesquisa{&edtOrdemExp, &btnOrdemVenda, &TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick,
                   true},
          Pesquisa{&edtFavorecido, &btnFavorecido, &TF_Titulo_Pagar_Detalhe::btnFavorecidoClick,
                   true}}) {
        p.botao->OnClick = Bind(this, p.clique);
        p.edit->OnKeyDown = [this, p](Component* Sender, Word& Key, ShiftState) {
            if (Key != 114)
                return;
            if (p.soHabilitado && !(p.botao->Enabled() && p.botao->Visible()))
                return;
            (this->*p.clique)(Sender);
        };
    }
    dbdtDocumento.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114 && b_Matricula.Enabled())
            b_Matricula.Click();
    };
    SpeedButton6.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::SpeedButton6Click);
    b_Matricula.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick);
    b_imprimir.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_imprimirClick);
}

void TF_Titulo_Pagar_Detalhe::ConfiguraDocumento() {
    db::DataSource* fonte = FonteTitulo(Lista());
    WinControl& aba = TabSheet1;
    struct Campo_ {
        Label* rotulo;
        const char* texto;
        Control* controle;
        const char* campo;
        int esquerda, topo, largura;
    };
    const auto liga = [fonte](Control* c, const char* campo) {
        if (auto* e = dynamic_cast<DBEdit*>(c))
            Liga(*e, fonte, campo);
        else if (auto* d = dynamic_cast<DBDateEdit*>(c))
            Liga(*d, fonte, campo);
        else if (auto* t = dynamic_cast<DBText*>(c))
            Liga(*t, fonte, campo);
        else if (auto* m = dynamic_cast<DBComboBox*>(c))
            Liga(*m, fonte, campo);
    };
    for (const Campo_& c :
         {Campo_{&Label6, "Emissão", &DBDateEdit1, "DATA_EMISSAO", 8, 8, 90},
          Campo_{&Label7, "Vencimento Original", &DBDateEdit2, "DATA_VENCIMENTO_ORIGINAL", 106, 8,
                 110},
          Campo_{&Label8, "Vencimento", &DBDateEdit3, "DATA_VENCIMENTO", 224, 8, 90},
          Campo_{&Label9, "Moeda", &DBEdit4, "CODIGO_INDICE", 322, 8, 40},
          Campo_{&Label10, "Valor", &DBEdit7, "VALOR", 500, 8, 100},
          Campo_{&Label11, "Valor Atualizado", &DBText_Atualizado, "VALOR_ATUALIZADO", 610, 8, 100},
          Campo_{&Label12, "Abatimento", &DBText_Abatimento, "ABATIMENTO", 720, 8, 80},
          Campo_{&Label45, "Cotação Dia", &DBText28, "COTACAO_DIA", 810, 8, 170},
          Campo_{&Label14, "Multa", &dbMultaPerc, "JUROS_MULTA", 8, 52, 40},
          Campo_{&Label16, "Mora Diária", &dbMoraPerc, "JUROS_MORA", 142, 52, 40},
          Campo_{&Label17, "Valor Juros", &DBEdit12, "VALOR_JUROS", 276, 52, 80},
          Campo_{&Label18, "Taxa de Boleto", &dbEdtTaxaBoleto, "TAXA_BOLETO", 366, 52, 80},
          Campo_{&Label19, "Desconto", &AdrockDBCalcEdit4, "DESCONTO", 456, 52, 70},
          Campo_{&Label21, "Até", &DBDateEdit4, "DATA_DESCONTO", 578, 52, 90},
          Campo_{&Label22, "Desconto Diário Até Vencimento", &DBEdit16, "DESCONTO_DIARIO", 678, 52,
                 180},
          Campo_{&Label23, "Banco Portador", &DBEdit10, "CODIGO_BANCO", 8, 96, 50},
          Campo_{&Label24, "Nº Título Banco", &DBEdit11, "NUMERO_TITULO_BANCO", 246, 96, 120},
          Campo_{&Label25, "Despesas", &DBEdit14, "DESPESAS", 376, 96, 80}}) {
        Rotulo(*c.rotulo, aba, c.texto, c.esquerda, c.topo, c.largura < 80 ? 80 : c.largura);
        const bool texto = dynamic_cast<DBText*>(c.controle) != nullptr;
        Coloca(*c.controle, aba, c.esquerda, c.topo + 16 + (texto ? 4 : 0), c.largura,
               texto ? 13 : 21);
        liga(c.controle, c.campo);
    }
    DBDateEdit1.SetEnabled(false);
    Botao(b_indice, aba, "...", 364, 24);
    Coloca(DBText_Indice, aba, 390, 28, 104, 13);
    Liga(DBText_Indice, fonte, "DESCRICAO_INDICE");
    Coloca(DBEdit8, aba, 62, 68, 70, 21);
    Liga(DBEdit8, fonte, "MULTA");
    Coloca(DBEdit9, aba, 196, 68, 70, 21);
    Liga(DBEdit9, fonte, "MORA_DIARIA");
    Coloca(DBComboBox1, aba, 528, 68, 44, 21);
    Liga(DBComboBox1, fonte, "DESC_TIPO_DESCONTO");
    DBComboBox1.Items().Add("%");
    DBComboBox1.Items().Add("$");
    Botao(b_Banco, aba, "...", 60, 112);
    Coloca(DBText_Banco, aba, 86, 116, 150, 13);
    Liga(DBText_Banco, fonte, "NOME_BANCO");
    Label45.SetVisible(false);
    DBText28.SetVisible(false);

    Coloca(pnlFechamentoCambio, aba, 466, 92, 260, 48);
    Rotulo(Label26, pnlFechamentoCambio, "Fechamento Câmbio", 4, 2, 150);
    Coloca(cxDBDateEdit1, pnlFechamentoCambio, 4, 20, 100, 21);
    Liga(cxDBDateEdit1, fonte, "DATA_FECHAMENTO_CAMBIO");
    Coloca(DBEdit3, pnlFechamentoCambio, 110, 20, 100, 21);
    Liga(DBEdit3, fonte, "VALOR_FECHAMENTO_CAMBIO");
    Coloca(pnlOrdemVenda, aba, 736, 92, 260, 48);
    Rotulo(Label27, pnlOrdemVenda, "Ordem de Venda", 4, 2, 120);
    Coloca(edtOrdemExp, pnlOrdemVenda, 4, 20, 70, 21);
    Botao(btnOrdemVenda, pnlOrdemVenda, "...", 76, 20);
    Coloca(lblOrdemVenda, pnlOrdemVenda, 102, 24, 150, 13);
    // Shown only for titles used to settle receivables by compensation.
    pnlOrdemVenda.SetVisible(false);

    Coloca(pgcObservacao, aba, 8, 144, 600, 130);
    tsObservacao.SetPageControl(&pgcObservacao);
    tsObservacao.SetCaption("Observação");
    tsObservacaoPagEletronico.SetPageControl(&pgcObservacao);
    tsObservacaoPagEletronico.SetCaption("Observação Pagamento Eletrônico");
    edmObservacao.SetParent(&tsObservacao);
    edmObservacao.SetAlign(Align::alClient);
    Liga(edmObservacao, fonte, "OBSERVACAO");
    edmObservacao.SetMaxLength(1024);
    edmObservacaoPagEletronico.SetParent(&tsObservacaoPagEletronico);
    edmObservacaoPagEletronico.SetAlign(Align::alClient);
    Liga(edmObservacaoPagEletronico, fonte, "OBSERVACAO_PAGFOR");
    edmObservacaoPagEletronico.SetMaxLength(40);

    Coloca(gbUsuarios, aba, 620, 144, 376, 130);
    gbUsuarios.SetCaption("Usuários");
    struct Usuario {
        const char* legenda;
        const char* usuario;
        const char* data;
    };
    int topo = 20;
    int n = 0;
    for (const Usuario& u :
         {Usuario{"Criação", "USUARIO_CRIACAO", "DATA_CRIACAO"},
          Usuario{"Visto", "USUARIO_VISTO", "DATA_VISTO"},
          Usuario{"Aprovação", "USUARIO_APROVACAO", "DATA_APROVACAO"},
          Usuario{"Redirecionamento", "USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}}) {
        auto* rotulo = Create<Label>(this, "lblUsuario" + std::to_string(n));
        auto* usuario = Create<DBText>(this, "txtUsuario" + std::to_string(n));
        auto* data = Create<DBText>(this, "txtDataUsuario" + std::to_string(n));
        ++n;
        Rotulo(*rotulo, gbUsuarios, u.legenda, 8, topo, 100);
        Coloca(*usuario, gbUsuarios, 112, topo, 120, 13);
        Liga(*usuario, fonte, u.usuario);
        Coloca(*data, gbUsuarios, 236, topo, 130, 13);
        Liga(*data, fonte, u.data);
        topo += 24;
    }
}

void TF_Titulo_Pagar_Detalhe::ConfiguraAbas() {
    db::DataSource* fonte = FonteTitulo(Lista());
    // Cost lines.
    Coloca(Panel12, TabSheet2, 0, 0, 300, 30);
    Panel12.SetAlign(Align::alTop);
    Rotulo(Label_Panel12, Panel12, "Tabela", 8, 8, 40);
    Panel12.SetVisible(false);
    Grade(DBGrid2, TabSheet2, &DS_Custo_Titulo_Pagar,
          {{"VALOR", "Valor"},
           {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"},
           {"DESCRICAO_EMPENHO", "Empenho"}});
    b_adiciona.SetCaption("A&diciona");
    b_modifica.SetCaption("M&odifica");
    b_exclui.SetCaption("E&xclui");

    // Payee.
    struct Rot {
        Label* l;
        const char* t;
        int topo;
    };
    for (const Rot& r :
         {Rot{&Label_Favorecido, "Favorecido", 12}, Rot{&Label_Razao, "Razão Social", 40},
          Rot{&lblCNPJ, "CNPJ", 64}, Rot{&Label_Banco, "Banco", 88},
          Rot{&Label_Agencia, "Agência", 112}, Rot{&Label_Conta, "Conta", 136}})
        Rotulo(*r.l, tbFavorecido, r.t, 8, r.topo, 90);
    Coloca(edtFavorecido, tbFavorecido, 100, 8, 80, 21);
    Liga(edtFavorecido, fonte, "CODIGO_FAVORECIDO");
    Botao(btnFavorecido, tbFavorecido, "...", 182, 8);
    Coloca(txtFavorecido, tbFavorecido, 100, 40, 400, 13);
    Liga(txtFavorecido, fonte, "RAZAO_FAVORECIDO");
    Coloca(txtCNPJ, tbFavorecido, 100, 60, 160, 21);
    Liga(txtCNPJ, fonte, "CGC_FAVORECIDO");
    txtCNPJ.SetReadOnly(true);
    Coloca(txtBanco, tbFavorecido, 100, 88, 300, 13);
    Liga(txtBanco, fonte, "BANCO_FAV");
    Coloca(txtAgencia, tbFavorecido, 100, 112, 200, 13);
    Liga(txtAgencia, fonte, "CODIGO_AGENCIA_FAV");
    Coloca(txtConta, tbFavorecido, 100, 136, 200, 13);
    Liga(txtConta, fonte, "CONTA_CORRENTE_FAV");

    // Modalities.
    Coloca(Panel_Modalidade, TabSheet4, 0, 0, 300, 30);
    Panel_Modalidade.SetAlign(Align::alTop);
    Botao(SpeedButton1, Panel_Modalidade, "Ad&iciona", 4, 4, 80);
    Botao(SpeedButton2, Panel_Modalidade, "&Modifica", 88, 4, 80);
    Botao(SpeedButton3, Panel_Modalidade, "Excl&ui", 172, 4, 80);
    Grade(DBGrid3, TabSheet4, &DS_Titulo_Modalidade,
          {{"CODIGO_BANCO_MODALIDADE", "Banco"},
           {"BANCO_MODALIDADE", "Nome Banco"},
           {"MODALIDADE_PAGAMENTO", "Modalidade"},
           {"DESCRICAO_MODALIDADE", "Descrição"},
           {"VALOR", "Valor"}});

    // Occurrences: the list, its buttons and menu; the cancelled settlements.
    Coloca(pnlOcorrencias, TabSheet5, 0, 0, 700, 32);
    pnlOcorrencias.SetAlign(Align::alTop);
    pnlOcorrencias.SetCaption("");
    Coloca(b_add_ocorrencia, pnlOcorrencias, 4, 4, 80, 24);
    b_add_ocorrencia.SetCaption("Adiciona");
    Coloca(b_del_ocorrencia, pnlOcorrencias, 88, 4, 80, 24);
    b_del_ocorrencia.SetCaption("Exclui");
    Grade(DBGrid4, TabSheet5, &DS_HistoricoOcorrencia,
          {{"ID_HISTORICO_OCORRENCIA", "Id"},
           {"DATA", "Data"},
           {"USUARIO", "Usuário"},
           {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
           {"DESCRICAO_OCORRENCIA", "Descrição"},
           {"COMPLEMENTO", "Complemento"},
           {"OBSERVACAO_MOSTRAR", "Observação"}});
    Adiciona2.SetCaption("Adiciona");
    Adiciona2.SetShortCut(ShortCut(VK_INSERT, 0));
    Exclui2.SetCaption("Exclui");
    Exclui2.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    PopupMenu4.Add(&Adiciona2);
    PopupMenu4.Add(&Exclui2);
    DBGrid4.SetPopupMenu(&PopupMenu4);
    Grade(grdHistorico, tbHistoricoCancelamentoBaixa, &DS_HistoricoCancelamento,
          {{"DATA_CRIACAO", "Cancelamento"},
           {"USUARIO", "Usuário"},
           {"DATA", "Baixa"},
           {"VALOR", "Valor"}});
    // Attachments: buttons, the list and its menu.
    Coloca(pnlAnexos, tabAnexos, 0, 0, 700, 32);
    pnlAnexos.SetAlign(Align::alTop);
    pnlAnexos.SetCaption("");
    int esquerdaAnexo = 4;
    for (auto [botao, legenda, dica] :
         {std::tuple{&B_AdicionaAnexos, "&Adiciona", "Adiciona Anexo"},
          std::tuple{&B_ModificaAnexos, "&Modifica", "Modifica Anexo"},
          std::tuple{&B_ExcluiAnexos, "E&xclui   ", "Exclui Anexo"}}) {
        Coloca(*botao, pnlAnexos, esquerdaAnexo, 4, 80, 24);
        botao->SetCaption(legenda);
        botao->SetHint(dica);
        esquerdaAnexo += 84;
    }
    Grade(cxGridAnexos, tabAnexos, &DS_TituloPagarAnexos,
          {{"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Arquivo"}});
    for (auto [item, legenda, atalho] :
         {std::tuple{&MenuItem4, "&Adiciona", ShortCut(VK_INSERT, 0)},
          std::tuple{&MenuItem5, "&Modifica", ShortCut(VK_RETURN, ssAlt)},
          std::tuple{&MenuItem7, "&Exclui", ShortCut(VK_DELETE, ssCtrl)}}) {
        item->SetCaption(legenda);
        item->SetShortCut(atalho);
        PopupMenu7.Add(item);
    }
    cxGridAnexos.SetPopupMenu(&PopupMenu7);

    // Inbound invoices, or the compensation of an advance.
    Coloca(p_Total, TabSheet6, 0, 0, 300, 30);
    p_Total.SetAlign(Align::alTop);
    p_Total.SetHeight(44);
    int esquerda = 8;
    for (auto [rotulo, valor, campo] :
         {std::tuple{&Label_ValorTitulo, &DBText_ValorTitulo, "VALOR_ADIANTAMENTO"},
          std::tuple{&Label_Compensado, &DBText_Compensado, "T_COMPENSADO"},
          std::tuple{&Label_Ressarcido, &DBText_Ressarcido, "T_RESARCIDO"},
          std::tuple{&Label_Saldo, &DBText_Saldo, "SALDO"}}) {
        Coloca(*rotulo, p_Total, esquerda, 6, 110, 13);
        Coloca(*valor, p_Total, esquerda, 24, 110, 13);
        Liga(*valor, &Ds_Total, campo);
        esquerda += 120;
    }
    Label_ValorTitulo.SetCaption("Valor Título");
    Label_Compensado.SetCaption("Compensado");
    Label_Ressarcido.SetCaption("Ressarcido");
    Label_Saldo.SetCaption("Saldo");
    Coloca(gbNotaEntrada, TabSheet6, 0, 30, 300, 132);
    gbNotaEntrada.SetCaption("Notas de Entrada");
    Coloca(Panel_NotaEntrada, gbNotaEntrada, 0, 0, 300, 28);
    Panel_NotaEntrada.SetAlign(Align::alTop);
    Botao(SpeedButton6, Panel_NotaEntrada, "&Vencimentos", 4, 3, 90);
    Botao(B_AnexosNotaEntrada, Panel_NotaEntrada, " &Anexos", 98, 3, 90);
    Grade(cxGridDBTableView2, gbNotaEntrada, &DS_NotaEntrada,
          {{"NOTA_ENTRADA", "Nota Entrada"},
           {"ESPECIE", "Espécie"},
           {"SERIE", "Série"},
           {"DATA_ENTRADA", "Data Entrada"},
           {"DATA_EMISSAO", "Data Emissão"},
           {"DESC_CATEGORIA", "Categoria"},
           {"VALOR_TOTAL", "Valor Total"},
           {"VALOR_PAGO", "Valor Pago"},
           {"ADIANTAMENTO", "Valor Adiantamento"},
           {"ORDEM_COMPRA", "Ordem Compra"}});
    Coloca(gbTipoBaixa, TabSheet6, 0, 162, 300, 100);
    gbTipoBaixa.SetCaption("Tipo Baixa");
    Grade(DBGrid_TipoBaixa, gbTipoBaixa, &DS_TipoBaixa,
          {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
           {"NUMERO_TITULO", "Número"},
           {"RAZAO_SOCIAL", "Fornecedor"},
           {"DATA_BAIXA", "Data Baixa"},
           {"VALOR_PAGO", "Valor Pago"}});

    Grade(DBGrid6, TabSheet7, &DTS_HistoricoCancelamentoPagFor,
          {{"SEQUENCIAL_PAGAMENTO", "Chave"},
           {"NUMERO_PAGAMENTO", "Número Pagamento"},
           {"DATA_PAGAMENTO", "Data Pagamento"},
           {"MODALIDADE_PAGAMENTO", "Modalidade"},
           {"RETORNO", "Retorno"},
           {"DATA_BAIXA", "Data Baixa"},
           {"USUARIO_CANCELAMENTO", "Usuário"},
           {"DATA_CANCELAMENTO", "Data"}});

    Coloca(gbOrigem, tbs_Conversao, 0, 0, 990, 150);
    gbOrigem.SetAlign(Align::alTop);
    gbOrigem.SetCaption("Origem");
    Coloca(gbDestino, tbs_Conversao, 0, 150, 990, 150);
    gbDestino.SetAlign(Align::alClient);
    gbDestino.SetCaption("Destino");
    for (DBGrid* g : {&dbg_Origem, &dbg_Destino})
        Grade(*g, g == &dbg_Origem ? gbOrigem : gbDestino,
              g == &dbg_Origem ? &ds_ConversaoOrigem : &ds_ConversaoDestino,
              {{"Local", "Local"},
               {"Empresa", "Empresa"},
               {"Chave", "Chave"},
               {"Esp", "Esp"},
               {"Número Título", "Número Título"},
               {"Emissão", "Emissão"},
               {"Vencimento", "Vencimento"},
               {"Valor", "Valor"}});

    Grade(DBGrid7, tabTitulosAdiantamento, &DS_TitulosAdiantamento,
          {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
           {"NUMERO_TITULO", "Número Título"},
           {"VALOR", "Valor Título"},
           {"DATA_BAIXA", "Data Baixa"},
           {"RAZAO_SOCIAL", "Fornecedor"},
           {"VALOR_PAGO", "Valor Pago"}});
    auto* total = Create<Panel>(this, "Panel_TotalPago");
    Coloca(*total, tabTitulosAdiantamento, 0, 0, 300, 24);
    total->SetAlign(Align::alBottom);
    Rotulo(Label_TotalPago, *total, "Total Pago", 8, 6, 80);
    Coloca(DBText_TotalPago, *total, 92, 6, 120, 13);
    Liga(DBText_TotalPago, &DS_TitulosAdiantamento, "TOTAL_PAGO");

    Grade(DBGrid_Aprovacao, tbsHistoricoAprovacao, &DS_HistoricoAprovacao,
          {{"TIPO_DESCRICAO", "Tipo"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}});
}
