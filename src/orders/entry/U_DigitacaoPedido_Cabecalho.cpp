// The life cycle of the order header (MainTable): "Novo" and the numbering
// and defaults of a new order, the order-occurrence row, the alerts about old
// pending orders, the reserved NF-e number, and after each post the
// delivery-date limit and the focus of the detail.

#include <cctype>
#include <string>

#include "edoc/sefaz/U_SEFAZ.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// Sets a column of the header when the dataset has it.
void Define(db::Query& q, const char* campo, const rtl::Variant& valor) {
    if (db::Field* f = q.FindField(campo))
        f->SetValue(valor);
}

// "OWNER.NAME" made of letters, digits, "_", "$" and "#" only.
bool IdentificadorQualificado(const std::string& nome) {
    // The first dot has to sit inside the name with text on both sides and no second dot after it.
    // "VELTA_VEN.SQ_PEDIDO" passes with ponto = 9, while "SQ_PEDIDO", ".SQ", "VELTA." and "A.B.C"
    // are refused.
    const auto ponto = nome.find('.');
    if (ponto == std::string::npos || ponto == 0 || ponto + 1 == nome.size() ||
        nome.find('.', ponto + 1) != std::string::npos)
        return false;
    for (std::size_t i = 0; i < nome.size(); ++i) {
        // The character classes take an int in the range of unsigned char; a negative char, such
        // as an accented letter, would be undefined behaviour without the cast.
        const unsigned char c = static_cast<unsigned char>(nome[i]);
        if (i == ponto)
            continue;
        if (!std::isalnum(c) && c != '_' && c != '$' && c != '#')
            return false;
    }
    // Both halves must begin with a letter, so "VELTA.1SQ" is refused although each of its
    // characters is allowed.
    return std::isalpha(static_cast<unsigned char>(nome[0])) &&
           std::isalpha(static_cast<unsigned char>(nome[ponto + 1]));
}

// stod reads the leading number and the cast drops the fraction, so "12.9" and "12abc" both give
// 12. Empty text gives 0 without a parse, and text without a number gives 0 through the catch.
int Inteiro(const std::string& texto) {
    try {
        return texto.empty() ? 0 : static_cast<int>(std::stod(texto));
    } catch (const std::exception&) {
        return 0;  // a region typed as text numbers nothing
    }
}

}  // namespace

static void ValidaLimiteEntrega(TF_DigitacaoPedido& lista);

// Ties the header's dataset events to the methods below. It has to run before the first insert or
// post, otherwise a new order gets neither its number nor its defaults. The handlers capture this,
// so they are valid only as long as the form.
void TF_DigitacaoPedido::InstalaEventosCabecalho() {
    MainTable.OnNewRecord = [this](db::Dataset& d) { MainTableNewRecord(d); };
    MainTable.AfterInsert = [this](db::Dataset& d) { MainTableAfterInsert(d); };
    MainTable.BeforeEdit = [this](db::Dataset& d) { MainTableBeforeEdit(d); };
    MainTable.BeforePost = [this](db::Dataset& d) { MainTableBeforePost(d); };
    MainTable.AfterPost = [this](db::Dataset& d) { MainTableAfterPost(d); };
    MainTable.AfterCancel = [this](db::Dataset& d) { MainTableAfterCancel(d); };
    MainTable.BeforeDelete = [this](db::Dataset& d) { MainTableBeforeDelete(d); };
    Q_Observacoes.AfterPost = [this](db::Dataset& d) { Q_ObservacoesAfterPost(d); };
    B_Novo.OnClick = Bind(this, &TF_DigitacaoPedido::B_NovoClick);
    B_Novo.SetHint("Novo pedido");
    sefaz_ = Create<TF_SEFAZ>(this);
}

// ---- "Novo" -------------------------------------------------------------------------------

void TF_DigitacaoPedido::B_NovoClick(Component* Sender) {
    (void)Sender;
    // The detail inserts into MainTable, so a list that was not searched yet is opened first with
    // the filters now on the form.
    if (!MainTable.Active())
        Pesquisa();
    auto* detalhe = Create<TF_DigitacaoPedidoDetalhe>(this);
    F_DigitacaoPedidoDetalhe = detalhe;
    // novo is true only while the detail is at work. It is set before NovoRegistro, and both the
    // normal end and the catch put it back to false.
    novo = true;
    altera = false;
    rtl::Variant chave;
    try {
        detalhe->realiza_consulta = true;
        detalhe->btnHabilitaPedido.SetEnabled(false);
        detalhe->NovoRegistro(MainTable);
        // The key is read before Pesquisa, because the search closes and reopens MainTable and
        // loses the current row. Locate then returns to the same order if the filters still list
        // it.
        if (MainTable.Active() && !MainTable.IsEmpty())
            chave = MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value();
        // While this flag is true, Word_SearchKeyDown does not open a single found order for
        // editing.
        ChamadaTelaDetalhe = true;
        Pesquisa();
        ChamadaTelaDetalhe = false;
        if (!chave.IsNullOrEmpty() && MainTable.Active())
            MainTable.Locate("SEQUENCIAL_PEDIDO", chave);
    } catch (...) {
        // The same reset as on the normal path. The pointer goes to null before the form is freed,
        // since MainTableNewRecord and MainTableAfterPost test it against null to learn whether a
        // detail is open.
        ChamadaTelaDetalhe = false;
        novo = false;
        F_DigitacaoPedidoDetalhe = nullptr;
        Free(detalhe);
        throw;
    }
    novo = false;
    F_DigitacaoPedidoDetalhe = nullptr;
    Free(detalhe);
}

// Gives "0" when the list is not searched by team, but an empty string when it is and nothing was
// typed. MainTableAfterInsert therefore tests for both values.
std::string TF_DigitacaoPedido::EqpVenda() const {
    if (ComboCampo.Text() != "Equipe de Venda")
        return "0";
    return rtl::Trim(Word_Search.Text());
}

// Unlike EqpVenda, empty text also gives "0" here, so the caller can turn the result into a number
// directly.
std::string TF_DigitacaoPedido::RegVenda() const {
    const std::string texto = rtl::Trim(Word_Search.Text());
    if (ComboCampo.Text() != "Região de Venda" || texto.empty())
        return "0";
    return texto;
}

// ---- a new order ----------------------------------------------------------------------------

void TF_DigitacaoPedido::MainTableNewRecord(db::Dataset& DataSet) {
    (void)DataSet;
    // An insert may also happen with no detail open, hence the null test.
    if (F_DigitacaoPedidoDetalhe != nullptr)
        F_DigitacaoPedidoDetalhe->DBEdit1.SetEnabled(true);
}

std::string TF_DigitacaoPedido::SequenciaPedido() {
    return SequenciaPedidoEmpresa(EmpresaEscolhida());
}

// Each company can name its own sequence in PARAMETROS; an empty name falls back to the common
// one. The result is meant for ProximoValorSequencia, which draws the number of the new order.
std::string SequenciaPedidoEmpresa(const rtl::Variant& empresa) {
    const std::string nome = rtl::Trim(rtl::VarToStr(
        oi::Valor("SELECT SQ_PEDIDO FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                  {{"EMPRESA", empresa}})));
    if (nome.empty())
        return "Velta_Ven.SQ_Pedido";
    // The name reaches the statement as text: only a sequence name passes.
    if (!IdentificadorQualificado(nome))
        throw rtl::Exception("Sequence " + nome + " não existe!");
    return nome;
}

// Fills a fresh header row. The number is drawn first because SEQUENCIAL_PEDIDO, NUMERO_PEDIDO and
// the occurrence row all use the same value. A sequence does not take values back, so an insert
// that is cancelled later leaves a gap in the numbering.
void TF_DigitacaoPedido::MainTableAfterInsert(db::Dataset& DataSet) {
    (void)DataSet;
    db::Query& p = MainTable;
    CodigoIndiceTabelaPreco = 0;
    Log.clear();
    const double sequencial = ProximoValorSequencia(SequenciaPedido());
    p.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(sequencial);
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;

    p.FieldByName("CODIGO_EMPRESA").SetValue(EmpresaEscolhida());
    p.FieldByName("USUARIO_DIGITACAO").SetAsString(UsuarioBanco());
    // RegVenda gives "0" unless the list is searched by region, so an order typed from another
    // search starts with region 0.
    p.FieldByName("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(Inteiro(RegVenda()));
    const std::string equipe = EqpVenda();
    // The team is taken over only in mode "E" and only when one was typed. The typed text is the
    // team's code; the lookup turns it into the ID that the order stores, and the description
    // comes from the label filled by Word_SearchExit.
    if (vFiltro_digitacao_pedido == "E" && !equipe.empty() && equipe != "0") {
        Define(p, "CODIGO_EQUIPE_VENDA", equipe);
        p.FieldByName("ID_EQUIPE_VENDA")
            .SetValue(RetornaValorCampo("VELTA_VEN.EQUIPE_VENDA", "ID_EQUIPE_VENDA",
                                        "CODIGO_EQUIPE_VENDA", "", equipe));
        Define(p, "DESCRICAO_EQUIPE_VENDA", lblNomeEquipe.Caption());
    }

    // The clock is read once, from the server, so every date of the order agrees. Int drops the
    // time of day: 45000.75 becomes 45000. DATA_CRIACAO keeps the time, the other dates do not.
    const rtl::TDateTime agora = DataHoraServidor();
    const rtl::TDateTime hoje = rtl::Int(agora);
    p.FieldByName("MERCADO").SetAsString("I");
    p.FieldByName("SITUACAO").SetAsString("A");
    p.FieldByName("DATA_CHEGADA").SetAsDateTime(hoje);
    Define(p, "DATA_CRIACAO", rtl::Variant::FromDateTime(agora));
    // An order typed while the list shows a future period is issued on that
    // period's first day.
    const rtl::TDateTime inicio = rtl::Int(Data.Date());
    // With today the 10th, a list starting on the 15th gives the 15th and one starting on the 5th
    // gives the 10th. ValidaLimiteEntrega later counts the delivery limit from this date.
    p.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje >= inicio ? hoje : inicio);

    p.FieldByName("PERCENTUAL_FATURAMENTO").SetAsString("0");
    p.FieldByName("PERCENTUAL_RECEBIMENTO").SetAsString("0");
    p.FieldByName("NUMERO_PEDIDO").SetAsString(rtl::FormatFloat("0", sequencial));
    p.FieldByName("ORDEM_CARREGAMENTO").SetAsFloat(0);
    Define(p, "REGIAO_VENDA", lblNomeRegiao.Caption());
    p.FieldByName("TIPO_FRETE").SetAsString("C");
    for (const char* campo :
         {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
          "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
        p.FieldByName(campo).SetAsFloat(0);
    Define(p, "SITUACAO_PED", "Incompleto");
    // The company's freight modality is copied only when its query is open and has a row;
    // otherwise the column stays as the insert left it.
    if (Q_Empresa.Active() && !Q_Empresa.IsEmpty())
        p.FieldByName("CODIGO_MODALIDADE_FRETE")
            .SetValue(Q_Empresa.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    Define(p, "DESCRICAO_CARTAO_SITUACAO", "Aguardando geração do link.");

    // Here the customer is already known, so it is filled in and the order is marked with origin
    // "R". Both conditions are needed: a customer code of 0 means there is nothing to take over.
    if (origem == "BO" && CODIGO_CLIENTE_REFATURAMENTO > 0) {
        p.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(CODIGO_CLIENTE_REFATURAMENTO);
        p.FieldByName("ORIGEM").SetAsString("R");
    }

    // The row is written straight to the database during the insert, before the header itself is
    // posted. It is therefore bound to the number drawn above and to the chosen company, not to a
    // stored order.
    if (v_controla_numeracao_pedido == 1) {
        db::Params params;
        params.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(sequencial);
        params.CreateParam("CODIGO_EMPRESA").SetValue(EmpresaEscolhida());
        velta::framework::DataBase().ExecSQL(
            "INSERT /*PRG# 0263*/ INTO VELTA_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO,"
            " SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, DATA_ULT_ALTERACAO, STATUS_PEDIDO,"
            " USUARIO_ULT_ALT_PEDIDO, STATUS_FATURAMENTO, DATA_PEDIDO)"
            " VALUES (VELTA_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO,"
            " :CODIGO_EMPRESA, SYSDATE, 0, USER, 0, SYSDATE)",
            params);
    }

    // Both alerts come last, when the new row already has all its defaults. They only inform and
    // change nothing in the order.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

// ---- alerts about orders of earlier days ---------------------------------------------------

namespace {

// The orders of the company, "E" or "A", without load, of an agent that is
// the current user's own entity; `condicao` narrows them further.
const char* const kPedidosDoUsuario =
    "  FROM VELTA_VEN.PEDIDO P"
    "  JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
    "  JOIN VELTA_RH.FUNCIONARIO F ON F.USERNAME = USER"
    " WHERE P.CODIGO_EMPRESA = :EMPRESA"
    "   AND P.SITUACAO IN ('E', 'A')"
    "   AND P.SEQUENCIAL_ROMANEIO IS NULL"
    "   AND R.ID_ENTIDADE = F.ID_ENTIDADE";

}  // namespace

void TF_DigitacaoPedido::verificaPedidoPedentes() {
    if (!Q_Parametros.Active())
        Q_Parametros.Open();
    if (oi::Numero(oi::Parametro("EMITIR_ALERTA_PEDIDO_PENDENTE")) != 1)
        return;
    // DIAS is the delivery date, or the issue date without one, plus the days allowed, less today,
    // and not below 0. The agent's exception wins over the company's days, and 0 stands in when
    // neither exists. Issued on the 10th with 5 days, an order has 10 + 5 - 12 = 3 days left on
    // the 12th and 0 on the 20th. The shared text ends inside its WHERE, so what follows must
    // begin with AND.
    const std::vector<rtl::Variant> linha = oi::Linha(
        std::string("SELECT /*PRG# 0263*/ GREATEST(TRUNC(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO)) +"
                    " NVL((SELECT MAX(X.DIAS_CANCELAMENTO)"
                    "        FROM VELTA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN X"
                    "       WHERE X.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
                    "         AND X.CODIGO_EMPRESA = P.CODIGO_EMPRESA),"
                    "      NVL((SELECT PA.DIAS_CANCELAMENTO_PEDIDO FROM VELTA_VEN.PARAMETROS PA"
                    "            WHERE PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA), 0))"
                    " - TRUNC(SYSDATE), 0) DIAS") +
            kPedidosDoUsuario +
            "   AND TRUNC(P.DATA_EMISSAO) < TRUNC(SYSDATE)"
            " ORDER BY P.SEQUENCIAL_PEDIDO",
        {{"EMPRESA", oi::Empresa()}});
    if (linha.empty())
        return;
    std::string texto =
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para "
        "atualizar as infromações.";
    // The number of days is mentioned only when automatic cancelling is switched on. linha[0] is
    // the DIAS column, and the ORDER BY puts the lowest order number first.
    if (oi::Numero(oi::Parametro("CANCELAR_AUT_PEDIDOS")) == 1)
        texto += " Não havendo atualizações o pedido será cancelado em " +
                 rtl::FormatFloat("0", oi::Numero(linha[0])) + " dias!";
    oi::Aviso(texto);
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    if (!Q_Parametros.Active())
        Q_Parametros.Open();
    if (oi::Numero(oi::Parametro("EMITIR_ALERT_PEDIDO_DT_FUTURA")) != 1)
        return;
    // One matching order is enough, so the query selects a constant. TRUNC compares whole days: an
    // order created today does not count, and neither does one to be delivered today. The age is
    // judged by DATA_CRIACAO here, whereas the pending alert goes by DATA_EMISSAO.
    if (!oi::Existe(std::string("SELECT /*PRG# 0263*/ 1") + kPedidosDoUsuario +
                        "   AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE)"
                        "   AND TRUNC(P.DATA_ENTREGA) > TRUNC(SYSDATE)",
                    {{"EMPRESA", oi::Empresa()}}))
        return;
    oi::Aviso(
        "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, "
        "verifique os pedidos para evitar futuros problemas!");
}

// ---- reserved NF-e number ----------------------------------------------------------------

void TF_DigitacaoPedido::geraRegistroNumeroReservado() {
    // Brings the table of reserved numbers in line with the header. The order's own row is deleted
    // first, so a changed number replaces the old one instead of adding a second row.
    db::Query& p = MainTable;
    const rtl::Variant pedido = p.FieldByName("SEQUENCIAL_PEDIDO").Value();
    db::Database& banco = velta::framework::DataBase();
    {
        db::Params params;
        params.CreateParam("PEDIDO").SetValue(pedido);
        banco.ExecSQL(
            "DELETE /*PRG# 0263*/ FROM VELTA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = "
            ":PEDIDO",
            params);
    }
    const double numero = oi::Numero(p.FieldByName("NUMERO_RESERVADO_NOTA").Value());
    // Number 0, which an empty field is taken for as well, means no reservation. The delete above
    // has already removed an earlier one.
    if (numero == 0)
        return;
    const rtl::Variant serie = p.FieldByName("SERIE_RESERVADO_NOTA").Value();
    // NVL turns a missing order into -1. Without it a row with a null SEQUENCIAL_PEDIDO would
    // compare as unknown in SQL and be passed over, though its number is taken too.
    const std::vector<rtl::Variant> outro = oi::Linha(
        "SELECT MOTIVO FROM VELTA_MAT.INUTILIZACAO_NFE"
        " WHERE SERIE = :SERIE AND NUMERO_INICIAL = :NUMERO"
        "   AND NVL(SEQUENCIAL_PEDIDO, -1) <> :PEDIDO",
        {{"SERIE", serie}, {"NUMERO", numero}, {"PEDIDO", pedido}});
    // A row of another order blocks the number unless its MOTIVO is "0". The user sees that
    // reason, and Abort leaves the method before the insert.
    if (!outro.empty() && rtl::VarToStr(outro[0]) != "0") {
        oi::Aviso("Numeração de Nota Fiscal Reservada não permitida! " + rtl::VarToStr(outro[0]) +
                  "! Verifique!");
        rtl::Abort();
    }
    db::Params params;
    params.CreateParam("SERIE").SetValue(serie);
    params.CreateParam("NUMERO").SetAsFloat(numero);
    params.CreateParam("MOTIVO").SetAsString("Numeração Reservada para o Pedido " +
                                             rtl::VarToStr(pedido));
    params.CreateParam("EMPRESA").SetValue(p.FieldByName("CODIGO_EMPRESA").Value());
    params.CreateParam("PEDIDO").SetValue(pedido);
    // The first and last number are bound to the same parameter, so the row covers exactly one
    // number.
    banco.ExecSQL(
        "INSERT /*PRG# 0263*/ INTO VELTA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE,"
        " NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_EMPRESA,"
        " SEQUENCIAL_PEDIDO) VALUES (VELTA_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL, :SERIE, :NUMERO,"
        " :NUMERO, :MOTIVO, USER, SYSDATE, :EMPRESA, :PEDIDO)",
        params);
}

// ---- edit, post, cancel, delete ------------------------------------------------------------

void TF_DigitacaoPedido::MainTableBeforeEdit(db::Dataset& DataSet) {
    (void)DataSet;
    vSelecao = false;
}

void TF_DigitacaoPedido::MainTableAfterPost(db::Dataset& DataSet) {
    (void)DataSet;
    // With this flag off the post has no after-effects at all: buttons, focus and the two flags at
    // the end stay untouched.
    if (!validarGravacaoPedido)
        return;
    if (!vSelecao) {
        Ativa_Desativa_Botoes();
        TF_DigitacaoPedidoDetalhe* detalhe = F_DigitacaoPedidoDetalhe;
        if (detalhe != nullptr) {
            // The price table cannot change once the order was posted.
            detalhe->DBEdit5.SetEnabled(false);
            detalhe->DBEdit5.SetColor(clBtnFace);
            detalhe->B_TabelaPreco.SetEnabled(false);
            // The limit is checked on the values the header holds after the post, and only when
            // the box is ticked. If the check aborts, the focus steps below are not reached.
            if (detalhe->CheckBox1.Checked())
                ValidaLimiteEntrega(*this);
            // The focus goes to the first of three controls that can take it. Each is asked first,
            // because a disabled or hidden control cannot receive the focus.
            if (detalhe->DBEdit1.CanFocus())
                detalhe->DBEdit1.SetFocus();
            else if (detalhe->dbEquipeVenda.CanFocus())
                detalhe->dbEquipeVenda.SetFocus();
            else if (detalhe->PageControl1.CanFocus())
                detalhe->PageControl1.SetFocus();
        }
    }
    vSelecao = false;
    vValidouDuplicidadePedido = false;
}

void TF_DigitacaoPedido::MainTableAfterCancel(db::Dataset& DataSet) {
    (void)DataSet;
    // Drops changes to the observations that were not applied yet, so they do not outlive the
    // cancelled header edit.
    if (Q_Observacoes.Active())
        Q_Observacoes.CancelUpdates();
}

void TF_DigitacaoPedido::MainTableBeforeDelete(db::Dataset& DataSet) {
    (void)DataSet;
    // Runs before the delete because the order's key can only be read while its row is current.
    // Once the reservation is gone, geraRegistroNumeroReservado no longer finds the number taken
    // by this order.
    db::Params params;
    params.CreateParam("PEDIDO").SetValue(MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value());
    velta::framework::DataBase().ExecSQL(
        "DELETE /*PRG# 0263*/ FROM VELTA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        params);
}

void TF_DigitacaoPedido::Q_ObservacoesAfterPost(db::Dataset& DataSet) {
    (void)DataSet;
    // The order matters: ApplyUpdates sends the cached changes to the database, and CommitUpdates
    // then clears them from the cache.
    Q_Observacoes.ApplyUpdates();
    Q_Observacoes.CommitUpdates();
}

// The delivery date of the posted order against the company's limit of days
// after the issue date (business days through the financial calendar).
static void ValidaLimiteEntrega(TF_DigitacaoPedido& lista) {
    db::Query& p = lista.MainTable;
    if (p.FieldByName("DATA_ENTREGA").IsNull())
        return;
    const double dias = oi::Numero(oi::Parametro("DIAS_MAXIMO_ENTREGA"));
    const bool uteis = rtl::VarToStr(oi::Parametro("TIPO_DIAS_MAXIMO_ENTREGA")) == "U";
    const rtl::TDateTime emissao = rtl::Int(p.FieldByName("DATA_EMISSAO").AsDateTime());
    const rtl::TDateTime entrega = rtl::Int(p.FieldByName("DATA_ENTREGA").AsDateTime());
    rtl::TDateTime limite = emissao;
    if (uteis) {
        // Each step goes to the next day and lets the calendar move it on. From a Friday with 2
        // days, if Saturday is moved to Monday, the limit is Tuesday. An empty answer counts the
        // plain next day, and 0 days leave the limit on the issue date.
        for (int i = 0; i < static_cast<int>(dias); ++i) {
            const rtl::Variant proximo = oi::Valor(
                "SELECT VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA,"
                " :DATA) FROM DUAL",
                {{"EMPRESA", p.FieldByName("CODIGO_EMPRESA").Value()},
                 {"DATA", rtl::Variant::FromDateTime(limite + 1)}});
            limite = proximo.IsNullOrEmpty() ? limite + 1 : rtl::Int(proximo.AsDateTime());
        }
    } else {
        limite = emissao + dias;
    }
    // The limit day itself is still allowed: issued on the 10th with 5 days, the 15th passes and
    // the 16th does not. A delivery before the issue date is refused with the same message.
    if (entrega > limite || emissao > entrega) {
        ui::MessageBox("Data de Entrega ultrapassou o limite permitido de " +
                           rtl::FormatFloat("0", dias) + " dias" + (uteis ? " úteis" : "") +
                           "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de "
                           "Parametro Comercial!",
                       ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
}
