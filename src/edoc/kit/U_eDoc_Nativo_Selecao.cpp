// Marks of the console's lists, the selection of the marked invoices under
// key 1 (Q_NFeSelecionada), the active list and the checks each action runs
// on the selection.

#include "edoc/common/CancelamentoNFe.h"
#include "edoc/common/ControlesConsoles.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/common/ObservacoesConsoles.h"
#include "edoc/common/SelecaoFaturamento.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

std::string Numero(db::Dataset& q) {
    return q.FieldByName("NUMERO_DOCUMENTO").AsString();
}

// Builds the list of numbers shown in a warning, with a comma before each one but the first: "12"
// and then "15" give "12,15".
void Junta(std::string& lista, const std::string& numero) {
    if (!lista.empty())
        lista += ",";
    lista += numero;
}

}  // namespace

// ---- marks -----------------------------------------------------------------

void TF_eDoc_Nativo::marcarLista(int valor) {
    // `valor` is 1 to mark, 0 to clear and -1 to invert, as the three buttons below pass it. MDF-e
    // has its own methods, where any negative value inverts. On a tab other than MDF-e, purchase
    // order or romaneio, nothing happens.
    if (telaMDFeAtiva()) {
        if (valor < 0)
            inverterSelecaoMDFe();
        else
            marcarTodosMDFe(valor);
        return;
    }
    db::Query* lista = nullptr;
    GridDBTableView* view = nullptr;
    if (TabSheetOrdemCompra.TabVisible()) {
        lista = &Q_OrdemCompra;
        view = &DBTVOrdemCompra;
    } else if (TabSheetRomaneio.TabVisible()) {
        lista = &Q_Romaneio;
        view = &DBTVRomaneio;
    }
    if (lista == nullptr)
        return;
    // The last argument is true just for the romaneio list.
    marcarListaGrade(*lista, *view, "ID_NOTA_FISCAL", valor, lista == &Q_Romaneio);
}

void TF_eDoc_Nativo::b_SelecionarTodosClick(Component* Sender) {
    (void)Sender;
    marcarLista(1);
}

void TF_eDoc_Nativo::b_DesmarcarTodosClick(Component* Sender) {
    (void)Sender;
    marcarLista(0);
}

void TF_eDoc_Nativo::b_InverterSelecaoClick(Component* Sender) {
    (void)Sender;
    marcarLista(-1);
}

// ---- the selection ---------------------------------------------------------

db::Query* TF_eDoc_Nativo::selecionarNFe() {
    // Writes the chosen ids under key 1 and reopens Q_NFeSelecionada on them. The pointer returned
    // is never null, but the query may have no rows, so callers must test for that.
    db::Database& base = framework::DataBase();
    {
        // The key list in one piece of work: cleared and refilled together.
        db::Database::Savepoint unidade(base);
        LimpaClausulaIn(1);
        // List 10 is emptied along with list 1 but is not refilled here.
        LimpaClausulaIn(10);
        if (TabSheetNFe.TabVisible() && Q_NFe.Active() && !Q_NFe.IsEmpty()) {
            // The NFe tab works on the current row and not on marks, so its selection has one
            // invoice at most.
            InsereClausulaIn(1, Q_NFe.FieldByName("ID_NOTA_FISCAL").Value());
        } else if (TabSheetOrdemCompra.TabVisible()) {
            InsereMarcadasDaGrade(Q_OrdemCompra, DBTVOrdemCompra, 1);
        } else if (TabSheetRomaneio.TabVisible()) {
            // The count is kept for the romaneio alone; on the other tabs
            // V_QtdeReentradaSelecionado keeps its previous value.
            V_QtdeReentradaSelecionado = InsereMarcadasDaGrade(Q_Romaneio, DBTVRomaneio, 1);
        }
        unidade.Keep();
    }
    // An open query would still show the previous selection, so it is closed and run again after
    // the keys are in place.
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

// Returns the first query in this order that is open and has rows, whichever tab is showing.
// Q_NotasDestinadas comes last and counts just for one value of vIdentificador. Null means that no
// list qualifies.
db::Query* TF_eDoc_Nativo::listaDocumentosAtiva() {
    for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe})
        if (q->Active() && !q->IsEmpty())
            return q;
    if (Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
        vIdentificador == "Ex_F_Nota_Entrada_Novo")
        return &Q_NotasDestinadas;
    return nullptr;
}

// Gives the grid of the visible tab: null on the NFe tab, and the caller's own `view` when none of
// the three tabs is visible.
GridDBTableView* TF_eDoc_Nativo::gridAtiva(GridDBTableView* view) {
    if (TabSheetNFe.TabVisible())
        return nullptr;
    if (TabSheetOrdemCompra.TabVisible())
        return &DBTVOrdemCompra;
    if (TabSheetRomaneio.TabVisible())
        return &DBTVRomaneio;
    return view;
}

// Reloads the active list to show the new situations and marks the same invoices again. Errors are
// logged and not thrown, so a failed refresh does not stop the caller's later steps.
void TF_eDoc_Nativo::remarcarNotas(db::Dataset& lista) {
    try {
        db::Query* ativa = listaDocumentosAtiva();
        if (ativa == nullptr)
            return;
        // The ids are read before the list is reopened, so the marks can be restored by key even
        // if rows changed place.
        std::vector<rtl::Variant> ids;
        for (lista.First(); !lista.Eof(); lista.Next())
            ids.push_back(lista.FieldByName("ID_NOTA_FISCAL").Value());
        ativa->Close();
        ativa->Open();
        for (const rtl::Variant& id : ids) {
            // An invoice that no longer appears in the reloaded list is skipped.
            if (!ativa->Locate("ID_NOTA_FISCAL", id))
                continue;
            defineMarca(*ativa, 1);
            // A cancelled invoice in the NFe list brings up GroupCancelamento; this method does
            // not hide it again.
            if (ativa == &Q_NFe && ativa->FieldByName("SITUACAO").AsString() == "C")
                GroupCancelamento.SetVisible(true);
        }
        ativa->First();
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

// ---- checks ----------------------------------------------------------------

bool TF_eDoc_Nativo::validarSelecaoNFe(const std::string& operacao) {
    // The resolve passes "R" as `operacao`. The check also receives the form of emission and the
    // contingency reason, both read at the moment of the call.
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    std::string motivo;
    motivoContingencia(motivo);
    return SelecaoEnvioResolvePermitida(Q_NFeSelecionada, operacao, forma.codigo, motivo);
}

bool TF_eDoc_Nativo::verificaSelecaoExportaXml(db::Dataset& query) {
    int linhas = 0;
    std::string numeros;
    // Reads from the current row to the end and does not rewind, so a caller that goes through the
    // rows afterwards must call First() itself.
    for (; !query.Eof(); query.Next()) {
        ++linhas;
        const std::string s = query.FieldByName("SITUACAO").AsString();
        if (s != "A" && s != "C")
            Junta(numeros, Numero(query));
    }
    // One unsuitable invoice refuses the whole selection. With situations A, P and D, where the
    // last two are numbers 15 and 18, the warning lists "15,18" and the result is false.
    if (!numeros.empty()) {
        Aviso("A(s) nota(s) " + numeros +
              " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
              "fiscais Autorizadas ou Canceladas! ");
        return false;
    }
    if (linhas == 0) {
        Aviso("Atenção! Selecione uma nota para prosseguir! ");
        return false;
    }
    return true;
}

bool TF_eDoc_Nativo::verificaSelecaoReenviarEmail(db::Dataset& query,
                                                  bool pEnviandoAposAutorizacao) {
    // A send that follows an authorisation skips the check and leaves the cursor where it is.
    if (pEnviandoAposAutorizacao)
        return true;
    int linhas = 0;
    std::string numeros;
    for (; !query.Eof(); query.Next()) {
        ++linhas;
        const std::string s = query.FieldByName("SITUACAO").AsString();
        if (s != "A" && s != "C")
            Junta(numeros, Numero(query));
    }
    if (!numeros.empty()) {
        Aviso("Para a(s) nota(s) " + numeros +
              " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail "
              "de notas fiscais Autorizadas ou Canceladas! ");
        return false;
    }
    if (linhas == 0) {
        Aviso("Atenção! Selecione uma nota para prosseguir! ");
        return false;
    }
    return true;
}

bool TF_eDoc_Nativo::VerificaBO(double AID_NFe) {
    return NotaComOcorrenciaDevolucao(AID_NFe);
}

// The form of emission is passed as a function, so it is read when the check calls it and not
// beforehand.
bool TF_eDoc_Nativo::verificaSelecaoCancelamento(db::Dataset& query) {
    return SelecaoCancelamentoNFePermitida(
        query,
        [this] {
            TFormaEmissao forma;
            formaEmissaoNFe(forma);
            return forma.codigo;
        },
        V_ValidaSigSifApuracaoFechamentoAbate, V_ExistGuiaRecolhimento);
}

bool TF_eDoc_Nativo::verificaSelecaoObservacoes(db::Dataset& query) {
    return SelecaoObservacoesPermitida(query);
}

bool TF_eDoc_Nativo::verificaSelecaoAutorizada(db::Dataset& query) {
    return SelecaoAutorizadaPermitida(query);
}

bool TF_eDoc_Nativo::verificaSelecaoFaturamento(db::Dataset& query) {
    // A tab counts when it is both visible and the active page. MDF-e is tested before CT-e, and
    // anything else is treated as an invoice.
    const bool mdfe = TabSheetMDFe.TabVisible() && PageControl1.ActivePage() == &TabSheetMDFe;
    const bool cte = TabSheetCTe.TabVisible() && PageControl1.ActivePage() == &TabSheetCTe;
    return SelecaoFaturamentoPermitida(query, mdfe  ? DocumentoDesfazer::MDFe
                                              : cte ? DocumentoDesfazer::CTe
                                                    : DocumentoDesfazer::Nota);
}
