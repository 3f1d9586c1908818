#include "logistics/returns/U_DevolucaoMercadoria.h"

#include <exception>
#include <initializer_list>

#include "framework/global/DataBaseAccess.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

namespace {

// The open titles of an order (parameter SEQUENCIAL_PEDIDO).
constexpr const char* kSqlTitulosAbertos =
    "SELECT /* PRG #5123 */ T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\","
    "       T.CODIGO_EMPRESA \"Codigo Empresa\", E.CODIGO_ESPECIE \"Especie\","
    "       C.RAZAO_SOCIAL \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\","
    "       T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\","
    "       T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO,"
    "       T.NUMERO_TITULO_BANCO,"
    "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO"
    "  FROM VELTA_FIN.V_TITULO_RECEBER T"
    "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
    "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO E"
    "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " WHERE T.DATA_BAIXA IS NULL AND R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// The client's open titles with fine, interest and updated value at a base
// date (parameters CODIGO_CLIENTE, DATA_BASE).
// The client's open titles with fine, interest and updated value at
// :DATA_BASE, any local company when :LOCAL is 0; the settlement screen
// appends its client and month lines.
constexpr const char* kSqlTitulosCliente =
    "SELECT /*PRG#4327*/ V.*,\n"
    "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE)"
    " VALOR_MULTA,\n"
    "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE)"
    " VALOR_MORA,\n"
    "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER,"
    " :DATA_BASE) VALOR_ATUALIZADO,\n"
    "       TRUNC(:DATA_BASE) - TRUNC(V.DATA_VENCIMENTO) DIAS_ATRASO\n"
    "  FROM VELTA_FIN.V_TITULO_RECEBER_ABERTO V\n"
    " WHERE (V.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
    "   AND (V.CODIGO_EMPRESA_LOCAL = :LOCAL OR :LOCAL = 0)\n"
    "   AND VELTA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1\n";

void Coloca(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

}  // namespace

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(Component* AOwner, std::string name)
    : Form(AOwner, std::move(name)) {
    SetCaption("Devolução de Produtos");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 720, 640);
    Coloca(grdNotas, *this, 8, 8, 700, 150);
    grdNotas.SetDataSource(&DS_Notas);
    grdNotas.SetReadOnly(true);
    grdNotas.AddColumn("SEQUENCIAL_NOTA_SAIDA", "Chave", 70);
    grdNotas.AddColumn("NOTA_SAIDA", "Nota", 70);
    grdNotas.AddColumn("SEQUENCIAL_PEDIDO", "Pedido", 70);
    grdNotas.AddColumn("RAZAO_SOCIAL", "Cliente", 260);
    grdNotas.AddColumn("OBSERVACAO", "Observação", 200);
    grdNotas.OnDblClick = Bind(this, &TF_DevolucaoMercadoria::grdNotasDblClick);
    Q_Notas.SetDatabaseName("Data_Base");
    Q_Notas.SQL().Add(
        "SELECT /* PRG #5123 */ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO,"
        "       C.RAZAO_SOCIAL, P.OBSERVACAO"
        "  FROM VELTA_MAT.NOTA_SAIDA N"
        "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO I"
        "                WHERE I.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO)"
        " ORDER BY N.SEQUENCIAL_NOTA_SAIDA DESC");
    OnShow = Bind(this, &TF_DevolucaoMercadoria::FormShow);
    Coloca(lblNota, *this, 8, 8, 120, 13);
    lblNota.SetCaption("Nota Fiscal");
    Coloca(edtNota, *this, 8, 24, 100, 21);
    edtNota.SetDecimals(0);
    Coloca(B_Carregar, *this, 112, 22, 90, 25);
    B_Carregar.SetCaption("Ca&rregar");
    B_Carregar.OnClick = Bind(this, &TF_DevolucaoMercadoria::B_CarregarClick);
    Coloca(lblPedido, *this, 210, 28, 300, 13);
    Coloca(rgOperacao, *this, 8, 56, 300, 200);
    rgOperacao.SetCaption("Operação");
    for (const char* o : {"Devolução", "Refaturamento", "Instruções", "Bonificação",
                          "Retorno de Bonificação", "Devolução Rejeitada", "Classificação",
                          "Devolução com Título a Pagar", "Devolução com Abatimento Outra Venda"})
        rgOperacao.Items().Add(o);
    rgOperacao.SetItemIndex(0);
    Coloca(rgAbrangencia, *this, 316, 56, 200, 60);
    rgAbrangencia.SetCaption("Abrangência");
    rgAbrangencia.Items().Add("Parcial");
    rgAbrangencia.Items().Add("Integral");
    rgAbrangencia.SetItemIndex(0);
    Coloca(chkQuebraPeso, *this, 316, 124, 200, 17);
    chkQuebraPeso.SetCaption("Quebra de Peso");
    Coloca(grdItens, *this, 8, 264, 700, 150);
    grdItens.SetDataSource(&DS_Itens);
    grdItens.AddColumn("SEQUENCIAL_PRODUTO", "Produto", 70);
    grdItens.AddColumn("DESCRICAO", "Descrição", 260);
    grdItens.AddColumn("QUANTIDADE", "Quantidade", 90);
    grdItens.AddColumn("DESCONTO", "Desconto", 90);
    Coloca(B_RemoverItem, *this, 8, 420, 120, 25);
    B_RemoverItem.SetCaption("Remover &Item");
    B_RemoverItem.OnClick = [this](Component*) { RemoveItem(); };
    Coloca(B_Assistente, *this, 480, 420, 110, 25);
    B_Assistente.SetCaption("&Assistente");
    B_Assistente.SetEnabled(false);
    B_Assistente.OnClick = Bind(this, &TF_DevolucaoMercadoria::B_AssistenteClick);
    Coloca(B_Sair, *this, 598, 420, 110, 25);
    B_Sair.SetCaption("&Sair");
    B_Sair.OnClick = [this](Component*) { Close(); };

    using velta::db::FieldType;
    for (const char* f : {"SEQUENCIAL_PRODUTO", "QUANTIDADE", "DESCONTO", "QUANTIDADE_CAIXAS",
                          "valor_unitario", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO",
                          "VALOR_UNITARIO_TABELA", "TOTAL_DESCONTO", "TOTAL_DESCONTO_2",
                          "TOTAL_VALOR_ICMS_ST", "TOTAL_GERAL", "DESCONTO_SOBREPRECO"})
        Itens.AddFieldDef(f, FieldType::Float);
    Itens.AddFieldDef("DESCRICAO", FieldType::String, 100);
    Itens.AddFieldDef("TIPO_UNIDADE_MEDIDA", FieldType::String, 1);
    Itens.AddFieldDef("UNIDADE_MEDIDA_FATURAMENTO", FieldType::String, 6);

    Q_ParametrosFinanceiros.SetDatabaseName("Data_Base");
    Q_ParametrosFinanceiros.SQL().Add(
        "SELECT /* PRG #5123 */ CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL,"
        "       CODIGO_BONIFICACAO, CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO,"
        "       DEVOLUCAO_OUTRA_VENDA_C_ENVIO"
        "  FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_ComposicaoRepresentante.SetDatabaseName("Data_Base");
    Q_ComposicaoRepresentante.SQL().Add(
        "SELECT /* PRG #5123 */ TC.COMPOSICAO"
        "  FROM VELTA_VEN.PEDIDO P"
        "  JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
        "  JOIN VELTA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");

    // The return's own controls sit below the list of invoices.
    for (Control* c : std::initializer_list<Control*>{
             &lblNota, &edtNota, &B_Carregar, &lblPedido, &rgOperacao, &rgAbrangencia,
             &chkQuebraPeso, &grdItens, &B_RemoverItem, &B_Assistente, &B_Sair})
        c->SetTop(c->Top() + 160);

    contexto.itensDevolvidos = &Itens;
    contexto.parametrosFinanceiros = &Q_ParametrosFinanceiros;
    contexto.composicaoRepresentante = &Q_ComposicaoRepresentante;
    contexto.sqlTitulosAbertos = kSqlTitulosAbertos;
    contexto.sqlTitulosCliente = kSqlTitulosCliente;
    contexto.removeItem = [this] { RemoveItem(); };
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() {
    if (F_DevolucaoMercadoria == this)
        F_DevolucaoMercadoria = nullptr;
}

bool TF_DevolucaoMercadoria::CarregaNota(double sequencialNotaSaida) {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(sequencialNotaSaida);
    const auto nota = framework::FirstRow(
        "SELECT /* PRG #5123 */ N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.SEQUENCIAL_PEDIDO,"
        "       NVL(N.CODIGO_CLIENTE, P.CODIGO_CLIENTE) CODIGO_CLIENTE,"
        "       R.SEQUENCIAL_TRANSPORTADORA, R.PLACA_VEICULO, R.NUMERO_LACRE,"
        "       CASE WHEN EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO IP"
        "                          WHERE IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO)"
        "            THEN 1 ELSE 0 END AGRUPADO"
        "  FROM VELTA_MAT.NOTA_SAIDA N"
        "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
        p);
    if (!nota) {
        MessageBox("Nota fiscal de saída não encontrada ou sem pedido!", ".:: Atenção ::.",
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    const auto numero = [&](const char* c) {
        const rtl::Variant& v = nota->Field(c);
        return v.IsNull() ? 0.0 : v.AsFloat();
    };
    contexto.operacaoDevolucao = rgOperacao.ItemIndex() < 0 ? 0 : rgOperacao.ItemIndex();
    contexto.abrangencia = rgAbrangencia.ItemIndex() == 1 ? 1 : 0;
    contexto.quebraPeso = chkQuebraPeso.Checked();
    contexto.empresa = nota->Field("CODIGO_EMPRESA");
    contexto.notaSaida = numero("SEQUENCIAL_NOTA_SAIDA");
    contexto.pedidoDevolvido = numero("SEQUENCIAL_PEDIDO");
    contexto.pedidoAgrupado = numero("AGRUPADO");
    contexto.cliente = numero("CODIGO_CLIENTE");
    contexto.fornecedorDevolucao = contexto.cliente;
    contexto.transportadora = numero("SEQUENCIAL_TRANSPORTADORA");
    contexto.placaVeiculo = nota->Field("PLACA_VEICULO").AsString();
    contexto.numeroLacre = nota->Field("NUMERO_LACRE").AsString();
    contexto.idDevolucaoPedido = 0;
    contexto.concluido = false;

    db::Query itens("Q_ItensNota");
    itens.SetDatabaseName("Data_Base");
    itens.SQL().Add(
        "SELECT /* PRG #5123 */ I.SEQUENCIAL_PRODUTO, NVL(PR.DESCRICAO, PR.NOME) DESCRICAO, "
        "I.QUANTIDADE,"
        "       I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA, I.UNIDADE_MEDIDA_FATURAMENTO,"
        "       I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, I.VALOR_UNITARIO_TABELA,"
        "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE"
        "            ELSE NVL(I.QUANTIDADE_EXPEDIDO, 0) END QUANTIDADE_CAIXAS"
        "  FROM VELTA_VEN.ITEM_PEDIDO I"
        "  LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    itens.ParamByName("PEDIDO").SetAsFloat(contexto.pedidoDevolvido);
    itens.Open();
    Itens.Close();
    Itens.CreateDataSet();
    rtl::Currency total;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        Itens.Append();
        for (const char* f :
             {"SEQUENCIAL_PRODUTO", "DESCRICAO", "QUANTIDADE", "TIPO_UNIDADE_MEDIDA",
              "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO",
              "VALOR_UNITARIO_TABELA", "QUANTIDADE_CAIXAS"})
            Itens.FieldByName(f).SetValue(itens.FieldByName(f).Value());
        Itens.FieldByName("valor_unitario").SetValue(itens.FieldByName("VALOR_UNITARIO").Value());
        Itens.FieldByName("DESCONTO").SetAsFloat(0);
        Itens.Post();
        // Each item's quantity times its price, to the ten-thousandth.
        total += rtl::Currency::FromDouble(itens.FieldByName("QUANTIDADE").AsFloat() *
                                           itens.FieldByName("VALOR_UNITARIO").AsFloat());
    }
    itens.Close();
    Itens.First();
    contexto.valorDevolucao = total;

    Q_ParametrosFinanceiros.Close();
    Q_ParametrosFinanceiros.ParamByName("CODIGO_EMPRESA").SetValue(contexto.empresa);
    Q_ParametrosFinanceiros.Open();
    Q_ComposicaoRepresentante.Close();
    Q_ComposicaoRepresentante.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(contexto.pedidoDevolvido);
    Q_ComposicaoRepresentante.Open();
    lblPedido.SetCaption("Pedido " + nota->Field("SEQUENCIAL_PEDIDO").AsString());
    B_Assistente.SetEnabled(!Itens.IsEmpty());
    return true;
}

void TF_DevolucaoMercadoria::RemoveItem() {
    if (Itens.Active() && !Itens.IsEmpty())
        Itens.Delete();
}

void TF_DevolucaoMercadoria::AbreAssistente() {
    db::Database& banco = framework::DataBase();
    if (banco.InTransaction())
        banco.Commit();
    banco.StartTransaction();
    auto* assistente = Create<TF_DevolucaoMercadoriaAssistente>(this);
    F_DevolucaoMercadoriaAssistente = assistente;
    assistente->contexto = &contexto;
    try {
        assistente->ShowModal();
    } catch (...) {
        Free(assistente);
        if (banco.InTransaction())
            banco.Rollback();
        contexto.concluido = false;
        throw;
    }
    Free(assistente);
    if (contexto.concluido) {
        banco.Commit();
    } else if (banco.InTransaction()) {
        banco.Rollback();
    }
}

void TF_DevolucaoMercadoria::FormShow(Component* Sender) {
    (void)Sender;
    Q_Notas.Close();
    Q_Notas.Open();
}

void TF_DevolucaoMercadoria::grdNotasDblClick(Component* Sender) {
    (void)Sender;
    if (!Q_Notas.Active() || Q_Notas.IsEmpty())
        return;
    edtNota.SetValue(Q_Notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
    CarregaNota(edtNota.Value());
}

void TF_DevolucaoMercadoria::B_CarregarClick(Component* Sender) {
    (void)Sender;
    CarregaNota(edtNota.Value());
}

void TF_DevolucaoMercadoria::B_AssistenteClick(Component* Sender) {
    (void)Sender;
    // The kind of return as chosen now.
    contexto.operacaoDevolucao = rgOperacao.ItemIndex() < 0 ? 0 : rgOperacao.ItemIndex();
    contexto.abrangencia = rgAbrangencia.ItemIndex() == 1 ? 1 : 0;
    contexto.quebraPeso = chkQuebraPeso.Checked();
    AbreAssistente();
}

VELTA_REGISTER_FORM(TF_DevolucaoMercadoria)
