/*
 * Asks for the justification and reason of a cancellation, checks what the reason requires and
 * hands the answers to the caller's procedure. FormShow counts the selected invoices with reader
 * items and chooses between single edit fields, for one such invoice, and a grid, for several.
 * Giving up the sale may need a physical reception; a new billing needs a destination order to
 * which the shipped boxes are transferred. The caller's query is shared, edited and filtered in
 * place. Transfers are undone when the dialog closes unconfirmed. The procedure runs on
 * confirmation and again on destruction, then with vCancelar false.
 */
#include "edoc/utilities/U_eDocNFeCancelamento.h"

#include "edoc/expedition/U_ExportacaoProdutosExpedidos.h"
#include "framework/search/C_Filter.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

TF_eDocNFeCancelamento* F_eDocNFeCancelamento = nullptr;

namespace {

// Warns and then leaves by exception, so nothing after a call to it runs. Callers therefore clear
// fields or set the focus before calling it.
[[noreturn]] void Recusa(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
    rtl::Abort();
}

// Blank or non-numeric text gives 0, which the callers read as "not informed": " 123 " gives 123
// and "12a" gives 0.
int Inteiro(const std::string& texto) {
    return rtl::StrToIntDef(rtl::Trim(texto), 0);
}

// A null column reads as 0, so the callers need no separate test for a row not yet filled in.
int Coluna(db::Dataset& q, const char* campo) {
    db::Field& f = q.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsInteger();
}

// Edits and posts one column of the current row; the caller must have the cursor on the intended
// row.
void Grava(db::Dataset& q, const char* campo, const rtl::Variant& valor) {
    q.Edit();
    q.FieldByName(campo).SetValue(valor);
    q.Post();
}

// The transfer form of one step, in its global instance while it lives.
struct LiberaTransferencia {
    explicit LiberaTransferencia(TF_ExportacaoProdutosExpedidos* form) : f(form) {
        F_ExportacaoProdutosExpedidos = f;
    }
    // Runs on exceptions too, so a failed transfer does not leave the form behind. The global is
    // cleared just when it still points to this form, so a newer instance is not lost.
    ~LiberaTransferencia() {
        if (F_ExportacaoProdutosExpedidos == f)
            F_ExportacaoProdutosExpedidos = nullptr;
        Free(f);
    }
    // Copying is disabled because two holders would free the same form twice.
    LiberaTransferencia(const LiberaTransferencia&) = delete;
    LiberaTransferencia& operator=(const LiberaTransferencia&) = delete;
    TF_ExportacaoProdutosExpedidos* f;
};

const char* const kRestaramItens =
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
    "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
    "Expedição\"";

}  // namespace

// Both queries and the procedure may be empty, as in the registration at the end, so the code that
// uses them tests for that. The queries belong to the caller and are not freed here.
TF_eDocNFeCancelamento::TF_eDocNFeCancelamento(Component* AOwner, db::Query* Q_NFeSelecionada,
                                               db::Query* Q_ParametrosVendas,
                                               bool pTabRomaneioVisible, TProcedimento pProcedure,
                                               const std::string& nome)
    : TF_Single_Form5(AOwner, nome),
      vQ_NFeSelecionada(Q_NFeSelecionada),
      vQ_ParametrosVendas(Q_ParametrosVendas),
      vTabRomaneioVisible(pTabRomaneioVisible),
      procedimento_(std::move(pProcedure)) {
    SetCaption("Cancelamento");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 640, 520);
    MontaBotaoBarra(ToolBar1, B_OK, "&OK", "Confirma os dados");
    B_Sair.SetHint("Fecha a tela");
    B_OK.OnClick = Bind(this, &TF_eDocNFeCancelamento::B_OKClick);

    lblJustificativa.SetParent(this);
    lblJustificativa.SetCaption("Justificativa");
    lblJustificativa.SetBounds(8, 44, 120, 17);
    MemoJustificativaCancelamento.SetParent(this);
    MemoJustificativaCancelamento.SetBounds(8, 62, 616, 80);

    pnlMotivo.SetParent(this);
    pnlMotivo.SetCaption("Motivo");
    pnlMotivo.SetBounds(8, 148, 616, 30);
    rbDesistenciaVenda.SetParent(&pnlMotivo);
    rbDesistenciaVenda.SetCaption("Desistência da Venda");
    rbDesistenciaVenda.SetBounds(60, 6, 180, 17);
    // The default is set before the click handlers are bound below, so building the dialog does
    // not run rbMotivoClick. The web console's dialog clears both reasons afterwards.
    rbDesistenciaVenda.SetChecked(true);
    rbNovoFaturamento.SetParent(&pnlMotivo);
    rbNovoFaturamento.SetCaption("Novo Faturamento");
    rbNovoFaturamento.SetBounds(250, 6, 180, 17);
    rbDesistenciaVenda.OnClick = Bind(this, &TF_eDocNFeCancelamento::rbMotivoClick);
    rbNovoFaturamento.OnClick = Bind(this, &TF_eDocNFeCancelamento::rbMotivoClick);

    pnlRecepcaoFisica.SetParent(this);
    pnlRecepcaoFisica.SetCaption("Recepção Física");
    pnlRecepcaoFisica.SetBounds(8, 182, 616, 30);
    edRecepcaoFisica.SetParent(&pnlRecepcaoFisica);
    edRecepcaoFisica.SetBounds(120, 4, 100, 21);
    edRecepcaoFisica.OnExit = Bind(this, &TF_eDocNFeCancelamento::edRecepcaoFisicaExit);
    btnPesquisaRecepcao.SetParent(&pnlRecepcaoFisica);
    btnPesquisaRecepcao.SetBounds(224, 4, 23, 22);
    btnPesquisaRecepcao.OnClick = [this](Component*) {
        if (!btnPesquisaRecepcao.Enabled())
            return;
        const rtl::Variant v =
            F_PesquisaGlobal5->Open(sqlPesquisaRecepcaoFisica(), 1, 1, 3, pgStyle::pgWordSearch, "",
                                    parametrosPesquisa(true));
        // A null result means nothing was picked, and the field keeps its text.
        if (v.IsNull())
            return;
        edRecepcaoFisica.SetText(rtl::VarToStr(v));
        // The exit handler is called by hand so that a picked number goes through the same check
        // as a typed one.
        edRecepcaoFisicaExit(&edRecepcaoFisica);
    };

    pnlPedidoDestino.SetParent(this);
    pnlPedidoDestino.SetCaption("Pedido Destino");
    pnlPedidoDestino.SetBounds(8, 216, 616, 30);
    edPedidoDestino.SetParent(&pnlPedidoDestino);
    edPedidoDestino.SetBounds(120, 4, 100, 21);
    edPedidoDestino.OnExit = Bind(this, &TF_eDocNFeCancelamento::edPedidoDestinoExit);
    btnPesquisaPedidoDestino.SetParent(&pnlPedidoDestino);
    btnPesquisaPedidoDestino.SetBounds(224, 4, 23, 22);
    btnPesquisaPedidoDestino.OnClick = [this](Component*) {
        if (!btnPesquisaPedidoDestino.Enabled())
            return;
        const rtl::Variant v =
            F_PesquisaGlobal5->Open(sqlPesquisaPedidoDestino(), 1, 2, 3, pgStyle::pgWordSearch, "",
                                    parametrosPesquisa(false));
        if (v.IsNull())
            return;
        edPedidoDestino.SetText(rtl::VarToStr(v));
        // Besides validating, this call updates oldPedido, which later tells which transfer has to
        // be undone.
        edPedidoDestinoExit(&edPedidoDestino);
    };
    btnTransferirExpedicao.SetParent(&pnlPedidoDestino);
    btnTransferirExpedicao.SetCaption("Transferir Expedição");
    btnTransferirExpedicao.SetHint("Transferir Expedição do Pedido Origem para o Pedido Destino");
    btnTransferirExpedicao.SetBounds(256, 3, 150, 24);
    btnTransferirExpedicao.OnClick =
        Bind(this, &TF_eDocNFeCancelamento::btnTransferirExpedicaoClick);

    pnlTransferencia.SetParent(this);
    pnlTransferencia.SetBounds(8, 250, 616, 26);
    cbTransferencia.SetParent(&pnlTransferencia);
    cbTransferencia.SetCaption("Realizou Transferência dos Produtos Expedidos");
    cbTransferencia.SetBounds(120, 4, 320, 17);
    // Not for the user to tick: the box shows the result of the transfer, and the code sets and
    // clears it.
    cbTransferencia.SetEnabled(false);

    pnlDocumentos.SetParent(this);
    pnlDocumentos.SetCaption(" Documentos com Leitor ");
    pnlDocumentos.SetBounds(8, 280, 616, 200);
    grdDocumentos.SetParent(&pnlDocumentos);
    grdDocumentos.SetAlign(Align::alClient);
    if (vQ_NFeSelecionada != nullptr) {
        // Owned by the dialog and deleted in the destructor. Without a query it is not created,
        // and the grid stays unbound.
        fonte_ = new db::DataSource(vQ_NFeSelecionada, "DS_NFeSelecionada");
        grdDocumentos.SetDataSource(fonte_);
    }
    // The order of these columns matters: ajustaTelaMotivo and ajustaTransferencia show and hide
    // them by index, with 1 for the reception, 2 for the destination order and 3 for the transfer.
    grdDocumentos.AddColumn("NUMERO_DOCUMENTO", "Documento", 90);
    grdDocumentos.AddColumn("ID_RECEPCAO_PRODUTO", "Recepção Física", 110);
    grdDocumentos.AddColumn("SEQUENCIAL_PEDIDO_DESTINO", "Pedido Destino", 110);
    grdDocumentos.AddColumn("FINALIZADA_TRANFERENCIA_PEDIDO", "Transferência Expedição", 140);

    OnCloseQuery = [this](Component* s, bool& c) { FormCloseQuery(s, c); };
}

// Gives the caller's query back unfiltered and reports the dialog's end through the procedure.
// Exceptions are caught because one that escapes a destructor ends the program.
TF_eDocNFeCancelamento::~TF_eDocNFeCancelamento() {
    try {
        if (vQ_NFeSelecionada != nullptr && vQ_NFeSelecionada->Active())
            vQ_NFeSelecionada->SetFiltered(false);
        carregaDadosCancelamento();
    } catch (const std::exception&) {
    }
    // This call reports no cancellation even after an earlier confirmation, so a receiver has to
    // keep the first answer, as the web console's callback does with its entregue flag. A derived
    // dialog's part is already destroyed here, so the receiver can rely just on this class's
    // members.
    vReimprime = 0;
    vCancelar = false;
    if (procedimento_) {
        try {
            procedimento_(this);
        } catch (const std::exception&) {
        }
    }
    // The grid must let go of the source before the source is deleted.
    grdDocumentos.SetDataSource(nullptr);
    delete fonte_;
    if (F_eDocNFeCancelamento == this)
        F_eDocNFeCancelamento = nullptr;
}

// Does nothing here; abrirCancelamentoWeb calls it with the kind of note before showing the
// dialog.
void TF_eDocNFeCancelamento::validaReimpressao(const std::string& /*tipo*/) {}

void TF_eDocNFeCancelamento::informacoesCancelamento(Component* /*Sender*/) {}

// Counts characters and not bytes, so an accented letter counts once. A text of 14 characters is
// refused and one of 15 passes.
void TF_eDocNFeCancelamento::validaJustificativa(const std::string& justificativa) {
    if (rtl::Utf8Length(justificativa) < 15) {
        MessageDlg("A justificativa deve conter mais de 15 caracteres!", MsgDlgType::mtError, mbOK);
        rtl::Abort();
    }
}

// The visibility of the grid panel is the mode itself. When it is visible the checks read the
// numbers from the query's rows, otherwise from the edit fields, so showing or hiding the panel
// also changes where the answers come from.
bool TF_eDocNFeCancelamento::modoGrade() const {
    return pnlDocumentos.Visible();
}

// Company of the current row, or 0 when there is none; the value goes into the checks and searches
// as a parameter.
double TF_eDocNFeCancelamento::empresaDocumento() const {
    if (vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active() ||
        vQ_NFeSelecionada->IsEmpty())
        return 0;
    return vQ_NFeSelecionada->FieldByName("CODIGO_EMPRESA").AsFloat();
}

// ---- opening -----------------------------------------------------------------

void TF_eDocNFeCancelamento::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // oldPedido holds the last accepted destination order, whose transfer may need undoing, and
    // newPedido the one being entered. Both restart at 0, meaning none.
    oldPedido = 0;
    newPedido = 0;
    edRecepcaoFisica.SetText("");
    edPedidoDestino.SetText("");
    cbTransferencia.SetChecked(false);
    // The order of these steps matters: the two counts feed configuraPaineis, its flags feed
    // ajustaTelaMotivo, and ajustaTransferencia comes last because it reads which panels ended up
    // visible.
    verificaPedidoItensLeitor();
    contaNotasComLeitor();
    configuraPaineis();
    ajustaTelaMotivo();
    if (vQ_NFeSelecionada != nullptr && vQ_NFeSelecionada->Active()) {
        vQ_NFeSelecionada->SetFiltered(false);
        // Applied after the counting. From here to the confirmation, loops over the query meet
        // just the invoices with reader items: with 5 selected and 2 of them having such items,
        // the grid and the checks see 2. With a single such invoice, it becomes the current row,
        // from which the order and note numbers are read.
        vQ_NFeSelecionada->SetFilter("qtd_itens_leitor >= 1");
        vQ_NFeSelecionada->SetFiltered(true);
    }
    ajustaTransferencia();
}

// Stops at the first invoice with reader items and leaves the cursor there; contaNotasComLeitor
// goes back to the start on its own.
void TF_eDocNFeCancelamento::verificaPedidoItensLeitor() {
    vExistePedidoItensLeitor = false;
    if (vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active())
        return;
    for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof(); vQ_NFeSelecionada->Next())
        if (Coluna(*vQ_NFeSelecionada, "QTD_ITENS_LEITOR") > 0) {
            vExistePedidoItensLeitor = true;
            break;
        }
}

// Also wipes the reception and destination columns of every row it walks, so answers from an
// earlier opening do not count as filled in now.
void TF_eDocNFeCancelamento::contaNotasComLeitor() {
    vQtdNfeSelecComLeitor = 0;
    if (vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active())
        return;
    db::Query& q = *vQ_NFeSelecionada;
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName("ID_RECEPCAO_PRODUTO").SetValue(rtl::Variant::Null());
        q.FieldByName("SEQUENCIAL_PEDIDO_DESTINO").SetValue(rtl::Variant::Null());
        q.Post();
        if (Coluna(q, "QTD_ITENS_LEITOR") > 0)
            ++vQtdNfeSelecComLeitor;
    }
    // Back to the first row, because configuraPaineis takes the company from the current one.
    q.First();
}

// Chooses the panels from the company's parameters and the number of invoices with reader items.
// One such invoice uses the edit fields; more than one uses the grid, which starts visible when a
// reception is required. With 3 such invoices and EXIGE = 1, the reason and the grid show and the
// two edit panels stay hidden.
void TF_eDocNFeCancelamento::configuraPaineis() {
    if (vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active()) {
        // With no open query there is nothing to ask about, and just the justification is left.
        for (Control* c : std::initializer_list<Control*>{&pnlMotivo, &pnlRecepcaoFisica,
                                                          &pnlPedidoDestino, &pnlDocumentos})
            c->SetVisible(false);
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresaDocumento());
    const auto par = FirstRow(
        SqlLines({"SELECT /*6174*/ NVL(P.EXIGE_RECEPCAO_CANCELAMENTO, 0) EXIGE,",
                  "       NVL(P.REALIZA_RECEPCAO_AUTO, 0) AUTO",
                  "  FROM VELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
        p);
    // The caller's load page decides this flag, which most of the later checks depend on.
    vNotaFaturamento = vTabRomaneioVisible;
    // A company without a parameter row, or with a value other than 1, counts as not requiring it;
    // the automatic flag below follows the same rule.
    vExigeRecepcaoFisicaDesistencia = par && par->values[0].AsInteger() == 1;
    vRecepcaoAutomatica = par && par->values[1].AsInteger() == 1;
    const bool umComLeitor = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    pnlRecepcaoFisica.SetVisible(vExigeRecepcaoFisicaDesistencia && umComLeitor);
    pnlRecepcaoFisica.SetEnabled(pnlRecepcaoFisica.Visible());
    edRecepcaoFisica.SetEnabled(pnlRecepcaoFisica.Visible());
    btnPesquisaRecepcao.SetEnabled(edRecepcaoFisica.Enabled());
    pnlPedidoDestino.SetVisible(umComLeitor);
    pnlMotivo.SetVisible(vExistePedidoItensLeitor);
    pnlDocumentos.SetVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    vVariosDocumentosComLeitor = pnlDocumentos.Visible();
    // Outside load billing the panels are hidden whatever was decided above, and B_OKClick then
    // checks just the justification.
    if (!vNotaFaturamento)
        for (Control* c : std::initializer_list<Control*>{&pnlMotivo, &pnlRecepcaoFisica,
                                                          &pnlPedidoDestino, &pnlDocumentos})
            c->SetVisible(false);
    if (!vNotaFaturamento)
        vVariosDocumentosComLeitor = false;
}

// Adapts the inputs to the chosen reason. Everything is disabled first and then enabled as needed,
// so an early return or a missing reason leaves the fields locked.
void TF_eDocNFeCancelamento::ajustaTelaMotivo() {
    edRecepcaoFisica.SetEnabled(false);
    btnPesquisaRecepcao.SetEnabled(false);
    edPedidoDestino.SetEnabled(false);
    btnPesquisaPedidoDestino.SetEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor)
        return;
    if (vQtdNfeSelecComLeitor == 1) {
        if (rbDesistenciaVenda.Checked()) {
            // Changing the reason drops the other reason's answer: this branch clears the
            // destination order and its transfer tick, and the next one clears the reception.
            if (!edPedidoDestino.Text().empty()) {
                edPedidoDestino.SetText("");
                cbTransferencia.SetChecked(false);
            }
            pnlRecepcaoFisica.SetVisible(true);
            // The panel shows for this reason in any case, but the field opens for typing just
            // when the company requires a reception.
            const bool pode = vExigeRecepcaoFisicaDesistencia && pnlRecepcaoFisica.Visible();
            edRecepcaoFisica.SetEnabled(pode);
            btnPesquisaRecepcao.SetEnabled(pode);
        } else if (rbNovoFaturamento.Checked()) {
            if (!edRecepcaoFisica.Text().empty())
                edRecepcaoFisica.SetText("");
            edPedidoDestino.SetEnabled(true);
            btnPesquisaPedidoDestino.SetEnabled(true);
        }
        return;
    }
    if (pnlDocumentos.Visible()) {
        if (rbDesistenciaVenda.Checked())
            pnlDocumentos.SetVisible((vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica) &&
                                     vQtdNfeSelecComLeitor > 1);
        else if (rbNovoFaturamento.Checked())
            pnlDocumentos.SetVisible(vQtdNfeSelecComLeitor > 1);
        else
            pnlDocumentos.SetVisible(false);
    }
    // The grid shows the column of the chosen reason; with neither reason chosen, both columns are
    // hidden.
    grdDocumentos.Columns(1).Visible = rbDesistenciaVenda.Checked();
    // With automatic reception the number is not typed by the user.
    grdDocumentos.Columns(1).ReadOnly = vRecepcaoAutomatica;
    grdDocumentos.Columns(2).Visible = rbNovoFaturamento.Checked();
    if (vRecepcaoAutomatica) {
        if (pnlDocumentos.Parent() != nullptr && pnlDocumentos.Visible())
            pnlDocumentos.SetVisible(true);
    } else if (!vExigeRecepcaoFisicaDesistencia) {
        // Without a required or automatic reception, the grid serves just the new billing. This
        // line can bring it back after configuraPaineis hid it: 2 invoices with EXIGE = 0 show the
        // grid once "Novo Faturamento" is chosen.
        pnlDocumentos.SetVisible(rbNovoFaturamento.Checked() && vQtdNfeSelecComLeitor > 1);
    }
}

// The transfer has two forms, both for a new billing: button and tick box without the grid, or the
// status column with it. It must follow ajustaTelaMotivo, which may change the grid's visibility.
// The tick panel's visibility also tells validaTransferenciaConcluida which form to check.
void TF_eDocNFeCancelamento::ajustaTransferencia() {
    const bool novo = rbNovoFaturamento.Checked();
    const bool documentos = pnlDocumentos.Visible();
    btnTransferirExpedicao.SetVisible(!documentos && novo);
    pnlTransferencia.SetVisible(!documentos && novo);
    grdDocumentos.Columns(3).Visible = documentos && novo;
}

void TF_eDocNFeCancelamento::rbMotivoClick(Component* Sender) {
    // The undoing must come before ajustaTelaMotivo: for a single invoice desfazTransferencias
    // returns at once when the destination field is disabled, and ajustaTelaMotivo disables it. If
    // the undoing fails, the previous reason is chosen again and the click is abandoned.
    if (Sender == &rbDesistenciaVenda && !desfazTransferencias()) {
        rbNovoFaturamento.SetChecked(true);
        rtl::Abort();
    }
    ajustaTelaMotivo();
    ajustaTransferencia();
}

// ---- checks ------------------------------------------------------------------

void TF_eDocNFeCancelamento::ValidarRecepcaoFisica() {
    if (vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active())
        return;
    db::Query& q = *vQ_NFeSelecionada;
    // In grid mode the number comes from the current row. Otherwise the typed text is used, and
    // when that is blank, the row's column.
    const bool grade = modoGrade();
    int recepcao = 0;
    if (!grade && !rtl::Trim(edRecepcaoFisica.Text()).empty())
        recepcao = Inteiro(edRecepcaoFisica.Text());
    else if (!q.IsEmpty())
        recepcao = Coluna(q, "ID_RECEPCAO_PRODUTO");
    // An empty reception passes here, so the user can leave the field; B_OKClick demands the
    // number when it is compulsory.
    if (recepcao == 0)
        return;
    db::Params p;
    p.CreateParam("ID_RECEPCAO_PRODUTO").SetAsInteger(recepcao);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresaDocumento());
    p.CreateParam("SEQUENCIAL_NOTA").SetAsFloat(q.FieldByName("SEQUENCIAL_NOTA").AsFloat());
    // The reception must be of type 'N', closed, with items, from the same company and tied to
    // this outbound note, whose order must have an item with MODO_EMBARQUE 'L'. Failing any one of
    // these gives a count of 0 and the same message.
    const auto n = FirstRow(
        SqlLines({"SELECT /*6174*/ COUNT(*) FROM VELTA_VEN.RECEPCAO_PRODUTO RP",
                  " WHERE RP.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
                  "   AND RP.TIPO_RECEPCAO = 'N' AND RP.DATA_ENCERRAMENTO IS NOT NULL",
                  "   AND RP.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                  "   AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP",
                  "                WHERE IRP.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO)",
                  "   AND EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA NS",
                  "                WHERE NS.SEQUENCIAL_NOTA_SAIDA = RP.SEQUENCIAL_NOTA_SAIDA",
                  "                  AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
                  "                  AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO IP",
                  "                               WHERE IP.SEQUENCIAL_PEDIDO = "
                  "NS.SEQUENCIAL_PEDIDO",
                  "                                 AND IP.MODO_EMBARQUE = 'L'))"}),
        p);
    if (!n || n->values[0].AsInteger() == 0)
        Recusa(grade ? "Documento Nº " + q.FieldByName("NUMERO_DOCUMENTO").AsString() +
                           ", não será possível cancelar a Nota porque a Recepção Física "
                           "informada não foi Encerrado! Por favor, verifique!"
                     : "Não é possível cancelar a Nota porque a Recepção Física informada não "
                       "foi Encerrado! Por favor, verifique!");
}

namespace {

// State of a candidate destination order: total is 0 when the order does not qualify, expedido is
// the flag of its load, expedidoPedido counts the lots of the other orders in that load, and
// expedidoAtual counts its own lots.
struct TSituacaoDestino {
    long long total = 0, expedido = 0, expedidoPedido = 0, expedidoAtual = 0;
};

// An aggregate without GROUP BY returns one row even when nothing matches, so total = 0 is what
// marks an order that does not exist, is not in situation 'A', has no load or belongs to another
// company.
TSituacaoDestino SituacaoDestino(double pedido, double empresa) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto r = FirstRow(
        SqlLines({"SELECT /*6174*/ COUNT(*) TOTAL, NVL(MAX(R.EXPEDIDO), 0) EXPEDIDO,",
                  "       NVL(MAX((SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
                  "                  JOIN VELTA_VEN.ITEM_PEDIDO I",
                  "                    ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
                  "                  JOIN VELTA_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = "
                  "I.SEQUENCIAL_PEDIDO",
                  "                 WHERE O.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
                  "                   AND O.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO)), 0)",
                  "         EXPEDIDO_PEDIDO,",
                  "       NVL(MAX((SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
                  "                  JOIN VELTA_VEN.ITEM_PEDIDO I",
                  "                    ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
                  "                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0)",
                  "         EXPEDIDO_PEDIDO_ATUAL", "  FROM VELTA_VEN.PEDIDO P",
                  "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                  " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SITUACAO = 'A'",
                  "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
        p);
    TSituacaoDestino s;
    if (r) {
        s.total = r->values[0].AsInteger();
        s.expedido = r->values[1].AsInteger();
        s.expedidoPedido = r->values[2].AsInteger();
        s.expedidoAtual = r->values[3].AsInteger();
    }
    return s;
}

// Looks both ways in GRUPO_PRODUTO: an item matches as the group's product or as the product it
// replaces.
bool PedidoComSimilares(double pedido) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    return FirstRow(
               SqlLines({"SELECT /*6174*/ 1 FROM VELTA_VEN.ITEM_PEDIDO I",
                         " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                         "   AND EXISTS (SELECT 1 FROM VELTA_VEN.GRUPO_PRODUTO G",
                         "                WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                         "                   OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)"}),
               p)
        .has_value();
}

// An item counts as composed either by the product's own flag or by the result of
// COMPOSICAO_VIRTUAL for its material.
bool PedidoComCompostos(double pedido) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    return FirstRow(
               SqlLines(
                   {"SELECT /*6174*/ 1 FROM VELTA_VEN.ITEM_PEDIDO I",
                    "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                    "   AND (NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1",
                    "        OR VELTA_MAT.COMPOSICAO_VIRTUAL(PR.CODIGO_MATERIAL) = 1)"}),
               p)
        .has_value();
}

}  // namespace

// Checks the destination order of the field or of the current row and leaves by exception when it
// is refused. Without a number it returns, so the field may be left empty.
void TF_eDocNFeCancelamento::ValidaPedidoDestino() {
    if (vQ_NFeSelecionada == nullptr)
        return;
    db::Query& q = *vQ_NFeSelecionada;
    const bool grade = modoGrade();
    int pedido = 0;
    if (!grade && !rtl::Trim(edPedidoDestino.Text()).empty())
        pedido = Inteiro(edPedidoDestino.Text());
    else if (q.Active() && !q.IsEmpty())
        pedido = Coluna(q, "SEQUENCIAL_PEDIDO_DESTINO");
    if (pedido == 0)
        return;
    // After a finished transfer the destination order can hold shipped lots of its own, which the
    // checks below would refuse, so a transferred order is not checked again.
    if (rbNovoFaturamento.Visible() && rbNovoFaturamento.Checked() &&
        ((pnlTransferencia.Visible() && cbTransferencia.Checked()) ||
         (grade && q.Active() && Coluna(q, "FINALIZADA_TRANFERENCIA_PEDIDO") > 0)))
        return;
    const TSituacaoDestino s = SituacaoDestino(pedido, empresaDocumento());
    // Clears the number where it was entered: the edit field when it is in use, otherwise the
    // current row's column.
    auto removeNumero = [&] {
        if (edPedidoDestino.Visible() && edPedidoDestino.Enabled() &&
            !edPedidoDestino.Text().empty()) {
            edPedidoDestino.SetText("");
            cbTransferencia.SetChecked(false);
        } else if (q.Active() && !q.IsEmpty()) {
            Grava(q, "SEQUENCIAL_PEDIDO_DESTINO", rtl::Variant::Null());
        }
    };
    // The number is left in place here, so the user can see and correct it; the next two refusals
    // remove it first, because Recusa does not return.
    if (s.total == 0)
        Recusa(
            "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui "
            "Romaneio ou não está na situação de Aprovado! Por favor, verifique!");
    // Both tests need the load flagged as shipped. With EXPEDIDO = 1, 4 lots in the load's other
    // orders refuse here; 0 there and 2 in this order refuse at the next test. With EXPEDIDO = 0
    // neither applies.
    if (s.expedido == 1 && s.expedidoPedido > 0) {
        removeNumero();
        Recusa(
            "Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! "
            "Por favor, verifique!");
    }
    if (s.expedido == 1 && s.expedidoAtual > 0) {
        removeNumero();
        Recusa(
            "Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por "
            "favor, verifique!");
    }
    const char* composicao =
        "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a "
        "fazer a transferência de produtos Expedidos manualmente!";
    // Such orders stop here with their number kept, so the transfer button can still use it. Once
    // that transfer is finished and ticked, the early return above lets the order through.
    if (PedidoComSimilares(pedido))
        Recusa(std::string(composicao) + " ");
    if (PedidoComCompostos(pedido))
        Recusa(composicao);
}

// Answers false instead of leaving by exception, so edPedidoDestinoExit can fall back to the
// previous order.
bool TF_eDocNFeCancelamento::ValidaPedido(double origem, double destino, double vOldDestino) {
    if (origem == destino) {
        MessageDlg("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ",
                   MsgDlgType::mtWarning, mbOK);
        return false;
    }
    // The last accepted order is not checked for lots again, since those may come from a transfer
    // made in this dialog. With the previous destination 20, entering 20 again passes, while 35 is
    // refused if it already has lots.
    if (destino != vOldDestino && SituacaoDestino(destino, empresaDocumento()).expedidoAtual > 0) {
        MessageDlg(
            "Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por "
            "favor, verifique!",
            MsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}

void TF_eDocNFeCancelamento::edRecepcaoFisicaExit(Component* /*Sender*/) {
    ValidarRecepcaoFisica();
}

// Accepts a new destination order and undoes the transfer to the previous one. A refusal inside
// ValidaPedidoDestino leaves by exception, so oldPedido still names the order last accepted.
void TF_eDocNFeCancelamento::edPedidoDestinoExit(Component* /*Sender*/) {
    ValidaPedidoDestino();
    newPedido = Inteiro(edPedidoDestino.Text());
    if (newPedido > 0 && vQ_NFeSelecionada != nullptr && vQ_NFeSelecionada->Active() &&
        !ValidaPedido(vQ_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), newPedido,
                      oldPedido))
        newPedido = oldPedido;
    // Clearing the field also counts as a change, as newPedido is then 0. With 20 accepted and 35
    // typed, the transfer to 20 is undone first; if that fails, the field shows 20 again.
    if (oldPedido > 0 && oldPedido != newPedido && !desfazTransferencias()) {
        edPedidoDestino.SetText(rtl::FloatToStr(oldPedido));
        newPedido = oldPedido;
    }
    oldPedido = newPedido;
}

// ---- answers -----------------------------------------------------------------

void TF_eDocNFeCancelamento::carregaDadosCancelamento() {
    vMotivoCancelamento = rbDesistenciaVenda.Checked() ? "D" : "N";
    vRecepcaoFisica = rbDesistenciaVenda.Checked() ? Inteiro(edRecepcaoFisica.Text()) : 0;
    vPedidoDestino = rbNovoFaturamento.Checked() ? Inteiro(edPedidoDestino.Text()) : 0;
}

// For a single invoice the tick decides; in the grid every row must have its transfer finished,
// and one null or 0 is enough to refuse. For a withdrawal neither branch applies and the answer is
// true.
bool TF_eDocNFeCancelamento::validaTransferenciaConcluida() {
    bool ok = true;
    try {
        if (pnlTransferencia.Visible() && vNotaFaturamento) {
            ok = cbTransferencia.Checked();
        } else if (modoGrade() && rbNovoFaturamento.Checked() && vQ_NFeSelecionada != nullptr) {
            db::Query& q = *vQ_NFeSelecionada;
            for (q.First(); !q.Eof(); q.Next())
                if (Coluna(q, "FINALIZADA_TRANFERENCIA_PEDIDO") != 1)
                    ok = false;
        }
    } catch (const std::exception&) {
        // An error while reading the rows counts as an unfinished transfer, so the cancellation is
        // held back.
        ok = false;
    }
    if (!ok)
        MessageDlg(
            "ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da "
            "expedição pra serem transferidos para o Pedido de Destino! Por favor, clique "
            "novamente em \"Transferência Expedição.",
            MsgDlgType::mtWarning, mbOK);
    return ok;
}

// Every check comes before the answers are stored. A failed one leaves the dialog open, by
// exception or by a plain return, and the procedure is not called.
void TF_eDocNFeCancelamento::B_OKClick(Component* /*Sender*/) {
    validaJustificativa(MemoJustificativaCancelamento.Text());
    // The reason and its data are demanded just when load billing applies and some selected
    // invoice has reader items.
    if (vNotaFaturamento && vExistePedidoItensLeitor) {
        if (!rbDesistenciaVenda.Checked() && !rbNovoFaturamento.Checked())
            Recusa("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!");
        if (modoGrade() && vQ_NFeSelecionada != nullptr) {
            db::Query& q = *vQ_NFeSelecionada;
            // A return inside this loop leaves the cursor on the incomplete row, the one the
            // message names.
            for (q.First(); !q.Eof(); q.Next()) {
                const std::string numero = q.FieldByName("NUMERO_DOCUMENTO").AsString();
                if (rbDesistenciaVenda.Checked() && vExigeRecepcaoFisicaDesistencia &&
                    Coluna(q, "ID_RECEPCAO_PRODUTO") == 0) {
                    MessageDlg(
                        "ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório "
                        "informar uma Recepção Física encerrada para Documento Nº " +
                            numero +
                            ",\r e a mesma se encontra sem preenchimento! Por favor, "
                            "verifique!",
                        MsgDlgType::mtWarning, mbOK);
                    return;
                }
                if (rbNovoFaturamento.Checked() && Coluna(q, "SEQUENCIAL_PEDIDO_DESTINO") == 0) {
                    MessageDlg(
                        "ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório "
                        "informar um Pedido de Destino para Documento Nº " +
                            numero +
                            ",\r e o mesmo se encontra sem preenchimento! Por favor, "
                            "verifique!",
                        MsgDlgType::mtWarning, mbOK);
                    return;
                }
            }
        } else {
            if (rbDesistenciaVenda.Checked() && vExigeRecepcaoFisicaDesistencia &&
                rtl::Trim(edRecepcaoFisica.Text()).empty()) {
                // The focus has to move before Recusa, which does not return.
                edRecepcaoFisica.SetFocus();
                Recusa(
                    "ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma "
                    "Recepção Física encerrada e a mesma se encontra sem preenchimento! Por "
                    "favor, verifique!");
            }
            if (rbNovoFaturamento.Checked() && rtl::Trim(edPedidoDestino.Text()).empty()) {
                edPedidoDestino.SetFocus();
                Recusa(
                    "ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma "
                    "Pedido de Destino e o mesmo se encontra sem preenchimento! Por favor, "
                    "verifique!");
            }
        }
        if (!validaTransferenciaConcluida())
            return;
    }
    // Lifts the dialog's filter before the procedure runs; otherwise it would miss the invoices
    // without reader items. With 5 selected and 2 of them having such items, it finds 5.
    if (vQ_NFeSelecionada != nullptr && vQ_NFeSelecionada->Active())
        vQ_NFeSelecionada->SetFiltered(false);
    // With UTILIZA_NFE at 1 the reprint mode passed by the caller is dropped, so vReimprime goes
    // out as 0.
    if (vQ_ParametrosVendas != nullptr && vQ_ParametrosVendas->Active() &&
        !vQ_ParametrosVendas->IsEmpty() &&
        vQ_ParametrosVendas->FieldByName("UTILIZA_NFE").AsInteger() == 1)
        imprime = 0;
    carregaDadosCancelamento();
    vReimprime = imprime;
    vCancelar = true;
    if (procedimento_)
        procedimento_(this);
    // Must be set before Close: the close query calls desfazTransferencias, which would undo the
    // transfers just confirmed if this flag were still off. If the procedure throws, the flag
    // stays off and the dialog stays open.
    vConfirma = true;
    Close();
}

// ---- transfers of the shipped boxes -------------------------------------------

bool TF_eDocNFeCancelamento::transferirPedido(double origem, double destino) {
    // The form lives for this call; its result is read before the holder's destructor frees it.
    LiberaTransferencia form{Create<TF_ExportacaoProdutosExpedidos>(this)};
    form.f->SetarPedidoOrigemDestino(origem, destino);
    return form.f->vFinalizadaTransferencia;
}

void TF_eDocNFeCancelamento::btnTransferirExpedicaoClick(Component* /*Sender*/) {
    // Refreshes vPedidoDestino from the field; it becomes 0 when "Novo Faturamento" is not chosen,
    // and the click then does nothing.
    carregaDadosCancelamento();
    if (vPedidoDestino <= 0 || vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active())
        return;
    const bool finalizada = transferirPedido(
        vQ_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), vPedidoDestino);
    cbTransferencia.SetChecked(finalizada);
    // Recorded even for an unfinished transfer, so that changing the order or closing the dialog
    // undoes what was moved to this one.
    oldPedido = vPedidoDestino;
    if (cbTransferencia.Checked())
        MessageDlg("Transferência Concluída", MsgDlgType::mtInformation, mbOK);
    else
        MessageDlg(kRestaramItens, MsgDlgType::mtWarning, mbOK);
}

// Counterpart of the transfer button for the grid: it works on the current row and takes the
// destination from the row's own column.
void TF_eDocNFeCancelamento::transferirExpedicaoLinha() {
    if (vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active())
        return;
    db::Query& q = *vQ_NFeSelecionada;
    vPedidoDestino = rbNovoFaturamento.Checked() ? Coluna(q, "SEQUENCIAL_PEDIDO_DESTINO") : 0;
    if (vPedidoDestino <= 0)
        return;
    const bool finalizada =
        transferirPedido(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), vPedidoDestino);
    if (finalizada)
        MessageDlg("Transferência Concluída", MsgDlgType::mtInformation, mbOK);
    // The result stays with the row, where validaTransferenciaConcluida looks for it; an
    // unfinished transfer stores 0 and holds back the confirmation.
    Grava(q, "FINALIZADA_TRANFERENCIA_PEDIDO", rtl::Variant(finalizada ? 1 : 0));
}

// True means nothing stands in the way: either there was nothing to undo or the undoing worked.
// Once the cancellation is confirmed, the transfers are kept.
bool TF_eDocNFeCancelamento::desfazTransferenciaPedido(double origem, double destino) {
    if (!vNotaFaturamento || vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active() ||
        vConfirma || origem <= 0 || destino <= 0)
        return true;
    LiberaTransferencia form{Create<TF_ExportacaoProdutosExpedidos>(this)};
    return form.f->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
}

// Undoes the transfers made in the dialog, for the single invoice or for the grid's rows. False
// tells the caller to give up its change of reason, change of order or closing.
bool TF_eDocNFeCancelamento::desfazTransferencias() {
    if (!vNotaFaturamento || vQ_NFeSelecionada == nullptr || !vQ_NFeSelecionada->Active() ||
        vConfirma)
        return true;
    db::Query& q = *vQ_NFeSelecionada;
    if (!modoGrade()) {
        if (!edPedidoDestino.Enabled() || oldPedido <= 0)
            return true;
        // Uses oldPedido and not the field's text, which may already show the new number.
        const bool ok =
            desfazTransferenciaPedido(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), oldPedido);
        if (ok)
            cbTransferencia.SetChecked(false);
        return ok;
    }
    bool ok = true;
    for (q.First(); !q.Eof(); q.Next()) {
        const int destino =
            rbNovoFaturamento.Checked() ? Coluna(q, "SEQUENCIAL_PEDIDO_DESTINO") : 0;
        // After the first failure the walk goes on without undoing more. With three transferred
        // rows and a failure on the second, the first is already back to 0, the other two keep
        // their mark, and the result is false.
        if (destino <= 0 || !ok)
            continue;
        ok = desfazTransferenciaPedido(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), destino);
        if (ok)
            Grava(q, "FINALIZADA_TRANFERENCIA_PEDIDO", rtl::Variant(0));
    }
    return ok;
}

void TF_eDocNFeCancelamento::FormCloseQuery(Component* /*Sender*/, bool& CanClose) {
    // Undoing the transfers opens the transfer screen, whose creation lets
    // the pending messages run, this close attempt among them: that one
    // waits for this one, which keeps the dialog's answer.
    if (vFechando) {
        // The nested attempt is refused without touching the transfers, as the outer call is still
        // undoing them.
        CanClose = false;
        return;
    }
    vFechando = true;
    const velta::ui::ModalResult resposta = ModalResult();
    try {
        CanClose = desfazTransferencias();
    } catch (...) {
        // The flag must come down on an exception too, or every later attempt to close would be
        // refused.
        vFechando = false;
        throw;
    }
    vFechando = false;
    // Restores the answer saved above when it was wiped during the undoing. A result set in the
    // meantime is kept, and a refused close restores nothing.
    if (CanClose && resposta != mrNone && ModalResult() == mrNone)
        SetModalResult(resposta);
}

// ---- searches -----------------------------------------------------------------

velta::db::Params TF_eDocNFeCancelamento::parametrosPesquisa(bool comNota) const {
    velta::db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresaDocumento());
    // The note parameter is added just for the reception search, whose SQL names it; the order
    // search does not. Without a current row the note goes in as 0.
    if (comNota)
        p.CreateParam("SEQUENCIAL_NOTA_SAIDA")
            .SetAsFloat(vQ_NFeSelecionada != nullptr && vQ_NFeSelecionada->Active() &&
                                !vQ_NFeSelecionada->IsEmpty()
                            ? vQ_NFeSelecionada->FieldByName("SEQUENCIAL_NOTA").AsFloat()
                            : 0);
    return p;
}

// Offers receptions under the conditions ValidarRecepcaoFisica applies, except its test for an
// item with MODO_EMBARQUE 'L', so a picked one can still be refused. A change to the shared
// conditions has to be made in both queries.
std::string TF_eDocNFeCancelamento::sqlPesquisaRecepcaoFisica() const {
    return SqlLines({"SELECT /*6174*/ RP.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\",",
                     "       RP.DATA_RECEPCAO \"Data Recepção\"",
                     "  FROM VELTA_VEN.RECEPCAO_PRODUTO RP",
                     " WHERE RP.TIPO_RECEPCAO = 'N' AND RP.DATA_ENCERRAMENTO IS NOT NULL",
                     "   AND RP.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                     "   AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP",
                     "                WHERE IRP.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO)",
                     "   AND RP.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                     " ORDER BY RP.ID_RECEPCAO_PRODUTO DESC"});
}

// Offers approved orders of the company that have a load and no lots of their own, newest first.
// ValidaPedidoDestino also looks at the other orders of the load and at similar or composed
// products, so a picked order may still be refused there.
std::string TF_eDocNFeCancelamento::sqlPesquisaPedidoDestino() const {
    return SqlLines(
        {"SELECT /*6174*/ P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", P.CODIGO_CLIENTE \"Cliente\",",
         "       E.FANTASIA \"Nome Fantasia\", P.DATA_EMISSAO \"Data Emissao\"",
         "  FROM VELTA_VEN.PEDIDO P",
         "  JOIN VELTA_VEN.ENTIDADE E ON P.CODIGO_CLIENTE = E.CODIGO_ENTIDADE",
         " WHERE P.SITUACAO = 'A' AND P.SEQUENCIAL_ROMANEIO IS NOT NULL",
         "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO I",
         "                     JOIN VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "                       ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
         "                    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)",
         " ORDER BY P.SEQUENCIAL_PEDIDO DESC"});
}

// Registered for inspection on its own: no documents, no callback.
VELTA_REGISTER_FORM_WITH(TF_eDocNFeCancelamento, [](Component* owner) -> Form* {
    // With no query, configuraPaineis hides the panels, and the empty procedure is skipped by the
    // tests before each call.
    return Create<TF_eDocNFeCancelamento>(owner, nullptr, nullptr, false,
                                          TF_eDocNFeCancelamento::TProcedimento{});
})
