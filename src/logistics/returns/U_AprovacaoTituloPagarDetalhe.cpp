#include "logistics/returns/U_AprovacaoTituloPagarDetalhe.h"

#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "logistics/returns/RegrasItemDevolucao.h"
#include "logistics/returns/TituloReceberDevolucao.h"
#include "logistics/returns/U_DevolucaoDigitacaoPedido.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Timer.h"

using namespace velta;
using namespace velta::ui;

TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe = nullptr;

namespace {

constexpr const char* kFormato = "##,###,##0.00";

void Coloca(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

double N(const db::Field& f) {
    return f.IsNull() ? 0.0 : f.AsFloat();
}

}  // namespace

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(Component* AOwner, std::string name)
    : TF_Consult_Form(AOwner, std::move(name)) {
    SetCaption("Detalhes da Devolução");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 900, 560);
    for (SpeedButton* b : {&b_legenda, &b_grafico, &b_detalhe, &b_imprime})
        b->SetVisible(false);
    B_TituloReceber.SetParent(&ToolBar1);
    B_TituloReceber.SetCaption("&Título Receber");
    B_TituloReceber.OnClick = Bind(this, &TF_AprovacaoTituloPagarDetalhe::B_TituloReceberClick);
    B_Pedido.SetParent(&ToolBar1);
    B_Pedido.SetCaption("&Pedido");
    B_Pedido.OnClick = Bind(this, &TF_AprovacaoTituloPagarDetalhe::B_PedidoClick);

    Coloca(pnlCabecalho, *this, 0, 40, 900, 60);
    pnlCabecalho.SetAlign(Align::alTop);
    struct Campo {
        Label& rotulo;
        const char* legenda;
        DBText& texto;
        const char* campo;
        int x, y, largura;
    };
    for (const Campo& c : {Campo{lblPedido, "Pedido", txtPedido, "SEQUENCIAL_PEDIDO", 8, 8, 100},
                           Campo{lblNota, "Nota Fiscal", txtNota, "NOTA_SAIDA", 220, 8, 300},
                           Campo{lblAgente, "Agente", txtAgente, "REPRESENTANTE", 8, 32, 420},
                           Campo{lblTitulo, "Título", txtTitulo, "NUMERO_TITULO", 560, 32, 200}}) {
        Coloca(c.rotulo, pnlCabecalho, c.x, c.y, 70, 13);
        c.rotulo.SetCaption(c.legenda);
        Coloca(c.texto, pnlCabecalho, c.x + 74, c.y, c.largura, 13);
        c.texto.SetDataSource(&DS_Detalhes);
        c.texto.SetDataField(c.campo);
    }

    Coloca(PageControl1, *this, 0, 100, 900, 420);
    PageControl1.SetAlign(Align::alClient);
    tabInstrucoes.SetPageControl(&PageControl1);
    tabInstrucoes.SetCaption("Instruções");
    tabItens.SetPageControl(&PageControl1);
    tabItens.SetCaption("Itens Devolvidos");
    tabContaCorrente.SetPageControl(&PageControl1);
    tabContaCorrente.SetCaption("Conta Corrente");
    Coloca(grdInstrucoes, tabInstrucoes, 4, 4, 880, 370);
    grdInstrucoes.SetDataSource(&DS_Instrucao);
    grdInstrucoes.SetReadOnly(true);
    grdInstrucoes.AddColumn("DATA", "Data", 80);
    grdInstrucoes.AddColumn("USERNAME", "Usuário", 100);
    grdInstrucoes.AddColumn("DESCRICAO", "Descrição", 220);
    grdInstrucoes.AddColumn("COMPLEMENTO", "Complemento", 180);
    grdInstrucoes.AddColumn("OBSERVACAO_MOSTRAR", "Observação", 280);
    Coloca(grdItens, tabItens, 4, 4, 880, 370);
    grdItens.SetDataSource(&DS_Comissao);
    grdItens.SetReadOnly(true);
    grdItens.AddColumn("Produto", "Produto", 300);
    grdItens.AddColumn("Qtd Devolvida", "Qtde Devolvida", 100).DisplayFormat = kFormato;
    grdItens.AddColumn("Desconto", "Desconto", 100).DisplayFormat = kFormato;
    grdItens.AddColumn("Motivo", "Motivo", 220);
    grdItens.AddColumn("TIPO_DEVOLUÇÃO", "Tipo", 120);
    Coloca(grdContaCorrente, tabContaCorrente, 4, 4, 880, 330);
    grdContaCorrente.SetDataSource(&DS_ContaCorrente);
    grdContaCorrente.SetReadOnly(true);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"TIPO", "Tipo", 40}, std::tuple{"DATA_CRIACAO", "Data Criação", 90},
          std::tuple{"USUARIO", "Usuário", 90}, std::tuple{"DATA", "Liberação", 90},
          std::tuple{"DOCUMENTO", "Documento", 120}, std::tuple{"VALOR", "Comissão", 100},
          std::tuple{"VALOR_BASE", "Valor Base", 100},
          std::tuple{"ALIQUOTA_COMISSAO", "Alíquota", 80}}) {
        auto& coluna = grdContaCorrente.AddColumn(campo, titulo, largura);
        if (std::string(campo) == "VALOR" || std::string(campo) == "VALOR_BASE" ||
            std::string(campo) == "ALIQUOTA_COMISSAO")
            coluna.DisplayFormat = kFormato;
    }
    struct Total {
        Label& rotulo;
        const char* legenda;
        Label& valor;
        int x;
    };
    for (const Total& t : {Total{lblTotalBase, "Total Valor Base", txtTotalBase, 8},
                           Total{lblTotalComissao, "Comissão", txtTotalComissao, 300},
                           Total{lblExtorno, "Extorno Comissão", txtExtorno, 580}}) {
        Coloca(t.rotulo, tabContaCorrente, t.x, 344, 110, 13);
        t.rotulo.SetCaption(t.legenda);
        Coloca(t.valor, tabContaCorrente, t.x + 114, 344, 120, 13);
        t.valor.SetAlignment(Alignment::taRightJustify);
    }

    Q_Detalhes.SetDatabaseName("Data_Base");
    Q_Detalhes.SQL().Add(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER,"
        "       (SELECT MIN(R.SEQUENCIAL_PEDIDO) FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
        "           SEQUENCIAL_PEDIDO,"
        "       SUBSTR(VELTA_VEN.NOTAS_PEDIDO((SELECT MIN(R.SEQUENCIAL_PEDIDO)"
        "           FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "          WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)), 1, 100)"
        "           NOTA_SAIDA,"
        "       LPAD(T.CODIGO_REPRESENTANTE, 8, '0') || ' - ' || RP.NOME REPRESENTANTE,"
        "       T.NUMERO_TITULO"
        "  FROM VELTA_FIN.TITULO_RECEBER T"
        "  JOIN VELTA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO");
    Q_Instrucao.SetDatabaseName("Data_Base");
    Q_Instrucao.SQL().Add(
        "SELECT I.DATA, I.USUARIO_CRIACAO USERNAME, C.DESCRICAO, I.COMPLEMENTO,"
        "       SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, RE.NUMERO_REMESSA,"
        "       RE.DATA DATA_REMESSA, RT.DATA DATA_RETORNO"
        "  FROM VELTA_FIN.INSTRUCAO_TITULO I"
        "  JOIN VELTA_FIN.INSTRUCAO_COBRANCA C ON C.ID_INSTRUCAO_COBRANCA = I.ID_INSTRUCAO_COBRANCA"
        "  LEFT JOIN VELTA_FIN.REMESSA RE ON RE.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA"
        "  LEFT JOIN VELTA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = I.SEQUENCIAL_RETORNO"
        " WHERE I.SEQUENCIAL_TITULO_RECEBER = :TITULO"
        " ORDER BY I.DATA, I.ID_INSTRUCAO_TITULO");
    Q_Comissao.SetDatabaseName("Data_Base");
    Q_Comissao.SQL().Add(
        "SELECT P.DESCRICAO \"Produto\", I.QUANTIDADE_DEVOLVIDA \"Qtd Devolvida\","
        "       I.DESCONTO \"Desconto\", M.DESCRICAO \"Motivo\","
        "       DECODE(I.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação',"
        "              'Q', 'Quebra de Peso', 'R', 'Refaturamento', '') \"TIPO_DEVOLUÇÃO\""
        "  FROM VELTA_VEN.ITEM_PEDIDO I"
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "  LEFT JOIN VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M"
        "    ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = I.CODIGO_MOTIVO_DEVOLUCAO"
        "  LEFT JOIN (SELECT CC.SEQUENCIAL_PEDIDO FROM VELTA_FIN.CONTA_CORRENTE_AGENTE CC"
        "               LEFT JOIN VELTA_FIN.ESPECIE_COMISSAO E"
        "                 ON E.ID_ESPECIE_COMISSAO = CC.ID_ESPECIE_COMISSAO"
        "              WHERE NVL(E.OPERACAO, 'D') = 'D') CC"
        "    ON CC.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
        " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND NVL(I.DESCONTO, 0) <> 0"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    Q_ContaCorrente.SetDatabaseName("Data_Base");
    Q_ContaCorrente.SQL().Add(
        "SELECT CASE WHEN CC.TIPO_LIBERACAO = 'D' THEN 'D' ELSE 'C' END TIPO, CC.DATA_CRIACAO,"
        "       CC.USUARIO, CC.DATA_LIBERACAO DATA, CC.DOCUMENTO, CC.VALOR_COMISSAO VALOR,"
        "       CC.VALOR_BASE, CC.ALIQUOTA_COMISSAO"
        "  FROM VELTA_FIN.CONTA_CORRENTE_AGENTE CC"
        " WHERE CC.SEQUENCIAL_PEDIDO = :PEDIDO"
        " ORDER BY CC.DATA_CRIACAO, CC.ID_CONTA_CORRENTE_AGENTE");
    titulo_historico = false;
}

TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe() {
    for (DBGrid* g : {&grdInstrucoes, &grdItens, &grdContaCorrente})
        g->SetDataSource(nullptr);
    if (F_AprovacaoTituloPagarDetalhe == this)
        F_AprovacaoTituloPagarDetalhe = nullptr;
}

void TF_AprovacaoTituloPagarDetalhe::Abre(double titulo, double sequencialPedido) {
    Q_Detalhes.Close();
    Q_Detalhes.ParamByName("TITULO").SetAsFloat(titulo);
    Q_Detalhes.Open();
    Q_Instrucao.Close();
    Q_Instrucao.ParamByName("TITULO").SetAsFloat(titulo);
    Q_Instrucao.Open();
    Q_Comissao.Close();
    Q_Comissao.ParamByName("PEDIDO").SetAsFloat(sequencialPedido);
    Q_Comissao.Open();
    Q_ContaCorrente.Close();
    Q_ContaCorrente.ParamByName("PEDIDO").SetAsFloat(sequencialPedido);
    Q_ContaCorrente.Open();
    Totaliza();
}

void TF_AprovacaoTituloPagarDetalhe::Totaliza() {
    // Over every row, whichever is current; each to the cent, summed exactly.
    rtl::Currency base, comissao, extorno;
    const db::Bookmark atual = Q_ContaCorrente.GetBookmark();
    for (Q_ContaCorrente.First(); !Q_ContaCorrente.Eof(); Q_ContaCorrente.Next()) {
        const rtl::Currency valor =
            rtl::CurrencyOf(Q_ContaCorrente.FieldByName("VALOR").Value()).RoundedTo(2);
        if (Q_ContaCorrente.FieldByName("TIPO").AsString() == "D") {
            extorno += valor;
        } else {
            comissao += valor;
            base += rtl::CurrencyOf(Q_ContaCorrente.FieldByName("VALOR_BASE").Value()).RoundedTo(2);
        }
    }
    if (!Q_ContaCorrente.IsEmpty())
        Q_ContaCorrente.GotoBookmark(atual);
    valor_pedido = base;
    valor_comissao = comissao;
    extorno_comissao = extorno;
    txtTotalBase.SetCaption(rtl::FormatFloat(kFormato, valor_pedido.ToDouble()));
    txtTotalComissao.SetCaption(rtl::FormatFloat(kFormato, valor_comissao.ToDouble()));
    txtExtorno.SetCaption(rtl::FormatFloat(kFormato, extorno_comissao.ToDouble()));
}

void TF_AprovacaoTituloPagarDetalhe::FormShow(Component* Sender) {
    TF_Consult_Form::FormShow(Sender);
    if (titulo_historico) {
        Abre(tituloReceber, pedido);
        B_Pedido.SetEnabled(false);
    } else {
        const double titulo =
            listaTitulos != nullptr && listaTitulos->Active() && !listaTitulos->IsEmpty()
                ? N(listaTitulos->FieldByName("SEQUENCIAL_TITULO_RECEBER"))
                : 0;
        Q_Detalhes.Close();
        Q_Detalhes.ParamByName("TITULO").SetAsFloat(titulo);
        Q_Detalhes.Open();
        const double doTitulo =
            Q_Detalhes.IsEmpty() ? 0 : N(Q_Detalhes.FieldByName("SEQUENCIAL_PEDIDO"));
        Abre(Q_Detalhes.IsEmpty() ? titulo : N(Q_Detalhes.FieldByName("SEQUENCIAL_TITULO_RECEBER")),
             doTitulo);
        pedido = doTitulo;
        B_Pedido.SetEnabled(true);
    }
    PageControl1.SetActivePage(&tabInstrucoes);
}

void TF_AprovacaoTituloPagarDetalhe::B_PedidoClick(Component* Sender) {
    (void)Sender;
    if (titulo_historico)
        return;
    F_DevolucaoMercadoriaAssistente = Create<TF_DevolucaoMercadoriaAssistente>(this);
    struct Libera {
        ~Libera() {
            Free(F_DevolucaoDigitacaoPedido);
            F_DevolucaoDigitacaoPedido = nullptr;
            Free(F_DevolucaoMercadoriaAssistente);
            F_DevolucaoMercadoriaAssistente = nullptr;
        }
    } libera;
    F_DevolucaoDigitacaoPedido = Create<TF_DevolucaoDigitacaoPedido>(this);
    F_DevolucaoMercadoriaAssistente->AbrePedido(pedido);
    HabilitaControles(*F_DevolucaoDigitacaoPedido, false);
    F_DevolucaoDigitacaoPedido->B_Sair.SetEnabled(true);
    F_DevolucaoDigitacaoPedido->AlteraRegistro(F_DevolucaoMercadoriaAssistente->Q_Pedido);
}

void TF_AprovacaoTituloPagarDetalhe::B_TituloReceberClick(Component* Sender) {
    (void)Sender;
    const double titulo = Q_Detalhes.Active() && !Q_Detalhes.IsEmpty()
                              ? N(Q_Detalhes.FieldByName("SEQUENCIAL_TITULO_RECEBER"))
                              : tituloReceber;
    double empresa = 0;
    if (titulo_historico)
        empresa = rtl::StrToFloatDef(rtl::VarToStr(EmpresaAtual()), 0);
    else if (listaEmpresa != nullptr && listaEmpresa->Active() && !listaEmpresa->IsEmpty())
        empresa = N(listaEmpresa->FieldByName("CODIGO_EMPRESA"));
    // The list's refresh stays off while its title is shown, and comes back
    // whatever happens.
    struct Lista {
        Timer* timer;
        ~Lista() {
            if (timer != nullptr)
                timer->SetEnabled(true);
        }
    } lista{titulo_historico ? nullptr : timerLista};
    if (lista.timer != nullptr)
        lista.timer->SetEnabled(false);
    Owned<Form> tela;
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == "TF_Titulo_Receber_Novo")
            tela = Owned<Form>(c.create(this));
    auto* titulos = dynamic_cast<ITituloReceberDevolucao*>(tela.get());
    if (titulos == nullptr) {
        MessageBox("Tela não disponível nesta instalação", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    titulos->VisualizaTituloDevolucao(empresa, titulo);
}

VELTA_REGISTER_FORM(TF_AprovacaoTituloPagarDetalhe)
