// The freight-bill list's print run and preview, the title data of a print
// or release, the generation of the bills' documents and the manifest
// conference report.
//
// A real print is one transaction: the documents generated and the "I" of
// every bill of the run are committed only once the job was handed off
// (set-up accepted, spool returned); a refused set-up, a failed spool, an
// error part-way or a missing by-name routine leaves them all as they were.

#include <exception>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "logistics/freight/ImpressaoFreteCtrc.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Turns the bills selected in the list into a preview or a real print, and prints the manifest
// report of one bill. Imprime drives the run: for a real print it takes the title conditions from
// the first bill, asks for the title data if they call for it, then opens the transaction, has
// GeraNotasFrete generate and mark the bills, and sends out the pages. The title data travels in
// the form's own fields, which the dialog fills and GeraNotasFrete binds. Conditions and pages are
// read from the current record of Q_Fretes, so PosicionaFrete has to run before them.
const char* const kInformacao = ".:: Informação ::.";

// Text read as a number with the workstation's format: Null when empty.
rtl::Variant NumeroOuNulo(const std::string& texto) {
    // Trimmed first, so a field holding just blanks counts as empty and gives Null instead of
    // reaching the number conversion.
    const std::string t = rtl::Trim(texto);
    if (t.empty())
        return rtl::Variant::Null();
    return rtl::Variant(rtl::StrToFloat(t));
}

// The connection's transaction for one run: started when none is open,
// undone unless kept.
class TransacaoExecucao {
public:
    // Ownership is settled once, here. When a transaction is already open, propria_ is false and
    // neither Confirma nor the destructor touches it: whoever opened it decides its end. base_ is
    // declared before propria_, so it is bound by the time InTransaction is asked.
    TransacaoExecucao() : base_(framework::DataBase()), propria_(!base_.InTransaction()) {
        if (propria_)
            base_.StartTransaction();
    }
    // Once Confirma has committed, no transaction is open and the rollback is skipped. A failing
    // rollback is swallowed because this can run while another exception unwinds the stack, and an
    // exception leaving a destructor would end the program.
    ~TransacaoExecucao() {
        if (propria_ && base_.InTransaction()) {
            try {
                base_.Rollback();
            } catch (...) {
            }
        }
    }
    void Confirma() {
        if (propria_)
            base_.Commit();
    }

private:
    db::Database& base_;
    bool propria_;
};

}  // namespace

void TF_Fretes_CTRC::B_PrintClick(Component*) {
    Imprime(true);
}

void TF_Fretes_CTRC::B_VisualizaClick(Component*) {
    Imprime(false);
}

// Judges the current record of Q_Fretes, so the caller must position it first. The two queries
// count only by whether they return a row; the third condition is a setting that holds when its
// text is exactly "1".
TF_Fretes_CTRC::TCondicoesTitulo TF_Fretes_CTRC::CondicoesTitulo() {
    TCondicoesTitulo c;
    const double id = Q_Fretes.FieldByName("ID_FRETE_CTRC").AsFloat();
    for (db::Query* q : {&Q_Verifica_Coligada, &Q_Terceiros}) {
        q->Close();
        q->ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
        q->Open();
    }
    c.coligada = !Q_Verifica_Coligada.IsEmpty();
    c.terceiros = !Q_Terceiros.IsEmpty();
    c.configuracao = rtl::VarToStr(ValorConfiguracao("gerar_titulo_frete_ctrc")) == "1";
    return c;
}

// Shows the dialog and checks what it left in this form's fields. False means that the user
// cancelled or a required field is blank; the message is already shown then, and the caller just
// stops.
bool TF_Fretes_CTRC::ObtemDadosTitulo(const TCondicoesTitulo& c) {
    Owned<TF_Fretes_CTRC_Titulo> dialogo(Create<TF_Fretes_CTRC_Titulo>(this));
    F_Fretes_CTRC_Titulo = dialogo.get();
    // The dialog reads these four members when it is shown and writes its answers back through
    // lista, so they must be set before ShowModal.
    dialogo->lista = this;
    dialogo->coligada = c.coligada;
    dialogo->terceiros = c.terceiros;
    dialogo->configuracao = c.configuracao;
    const ui::ModalResult resultado = dialogo->ShowModal();
    bool incluiPagar = false;
    db::Params p;
    p.CreateParam("ID_FRETE_CTRC").SetAsFloat(Q_Fretes.FieldByName("ID_FRETE_CTRC").AsFloat());
    if (const auto nat = framework::FirstRow(
            framework::SqlLines({"SELECT /*PRG# 5128*/ N.INCLUI_TITULO_PAGAR",
                                 "  FROM VELTA_PEC.FRETE_CTRC F",
                                 "  JOIN VELTA_PEC.NATUREZA_CARGA N",
                                 "    ON N.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA",
                                 " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC"}),
            p))
        incluiPagar = rtl::VarToStr(nat->values[0]) == "1";
    if (resultado != mrOk) {
        MessageBox("Processo Cancelado!\rO frete não será impresso.", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The payable's cost object is required only when coligada holds and the bill's cargo nature
    // includes a payable title. With INCLUI_TITULO_PAGAR other than "1", or no nature found, a
    // blank one passes.
    if (rtl::Trim(objeto_custo).empty() && c.coligada && incluiPagar) {
        MessageBox(
            "Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\rO frete não será "
            "impresso.",
            ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        return false;
    }
    // With coligada true and configuracao false the dialog hides the receivable group, so a blank
    // collection type is accepted in that one case.
    if ((!c.coligada || c.configuracao) && rtl::Trim(especie_cobranca_receber).empty()) {
        MessageBox("Dados para o Titulo a Receber não informados!\rO frete não será impresso.",
                   ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Generates the documents of each bill in ids, all with the same title data. It returns false
// before anything is written if no supplier is configured; an error inside the loop leaves as an
// exception, and undoing the bills already done is up to the caller's transaction.
bool TF_Fretes_CTRC::GeraNotasFrete(const std::vector<double>& ids, bool marcaImpresso,
                                    const TCondicoesTitulo& c) {
    // The two sides follow from the three conditions. With coligada alone, pagar is true and
    // receber false; with coligada and configuracao both are true; with terceiros, whatever the
    // others are, only receber is true.
    const bool pagar = (c.configuracao || c.coligada) && !c.terceiros;
    const bool receber = (c.coligada && c.configuracao) || c.terceiros;
    // The company's parameters, read afresh for the run (the run's
    // transaction sees no other change of them).
    AbreParametros();
    const logistics::TParametrosFrete p = Parametros();
    if (p.fornecedorTituloFrete.IsNull() ||
        rtl::Trim(rtl::VarToStr(p.fornecedorTituloFrete)).empty()) {
        MessageBox(
            "Fornecedor Nota/Título não Configurado!\rConfigure em Parâmetros Venda -> Aba "
            "Frete -> Entrada - CTRC",
            "Atenção", MB_OK | MB_ICONWARNING);
        return false;
    }
    const rtl::TDateTime agora = DataHoraServidor();
    // The same parts for every bill of the run: only the key changes.
    db::Params b;
    b.CreateParam("id_frete_ctrc");
    if (pagar) {
        // A wanted side with a blank number sends Null, whereas a side that is not wanted sends 0
        // or empty text, so the procedure receives different values for the two cases. The texts
        // are converted here, ahead of the loop, before any bill has been touched.
        b.CreateParam("objeto_custo_pagar").SetValue(NumeroOuNulo(objeto_custo));
        b.CreateParam("observacao").SetAsString(observacao);
        // The typed due date counts only with configuracao, since the dialog hides that field
        // otherwise; the server's time takes its place.
        b.CreateParam("vencimento_pagar").SetAsDateTime(c.configuracao ? vencimento_pagar : agora);
    } else {
        b.CreateParam("objeto_custo_pagar").SetAsFloat(0);
        b.CreateParam("observacao").SetAsString("");
        b.CreateParam("vencimento_pagar").SetAsDateTime(agora);
    }
    if (receber) {
        b.CreateParam("objeto_custo_receber").SetValue(NumeroOuNulo(objeto_custo_receber));
        b.CreateParam("especie_cobranca_receber").SetAsString(especie_cobranca_receber);
        b.CreateParam("vencimento_receber").SetAsDateTime(vencimento_receber);
        b.CreateParam("observacao_receber").SetAsString(observacao_receber);
        b.CreateParam("empenho_receber").SetAsString(empenho_receber);
    } else {
        b.CreateParam("objeto_custo_receber").SetAsFloat(0);
        b.CreateParam("especie_cobranca_receber").SetAsFloat(0);
        b.CreateParam("vencimento_receber").SetAsDateTime(agora);
        b.CreateParam("observacao_receber").SetAsString("");
        b.CreateParam("empenho_receber").SetAsFloat(0);
    }
    if (pagar)
        b.CreateParam("empenho_pagar").SetValue(NumeroOuNulo(empenho_pagar));
    else
        b.CreateParam("empenho_pagar").SetAsFloat(0);
    // Both keys are held by reference, so each pass changes one value and reuses the bound
    // parameters. Everything else in b must be complete before the loop starts.
    db::Param& chave = b.ParamByName("id_frete_ctrc");
    db::Params m;
    db::Param& marca = m.CreateParam("id_frete_ctrc");
    for (double id : ids) {
        PosicionaFrete(id);
        chave.SetAsFloat(id);
        framework::Execute(
            "BEGIN velta_pec.pkg_frete_ctrc.gera_nota(:id_frete_ctrc, :objeto_custo_pagar, "
            ":observacao, :vencimento_pagar, :objeto_custo_receber, :especie_cobranca_receber,"
            ":vencimento_receber,:observacao_receber, :empenho_receber, :empenho_pagar); END;",
            b);
        // The mark follows the bill's own document in the same transaction. With marcaImpresso
        // false the documents are generated and SITUACAO stays as it was.
        if (marcaImpresso) {
            marca.SetAsFloat(id);
            framework::Execute(
                "UPDATE /*PRG# 14960*/ VELTA_PEC.FRETE_CTRC SET SITUACAO = 'I' WHERE "
                "ID_FRETE_CTRC = :id_frete_ctrc",
                m);
        }
    }
    return true;
}

void TF_Fretes_CTRC::Imprime(bool imprimir) {
    // These fields outlive a run. Without the clearing, titles typed for an earlier print would
    // pass the checks and be bound to the new bills.
    objeto_custo.clear();
    empenho_pagar.clear();
    observacao.clear();
    objeto_custo_receber.clear();
    empenho_receber.clear();
    especie_cobranca_receber.clear();
    observacao_receber.clear();
    // The server's time is also the starting value the dialog shows for its due dates.
    vencimento_pagar = vencimento_receber = DataHoraServidor();
    Imprimir = imprimir;
    if (!ExigeSelecao())
        return;
    const std::vector<double> ids = Selecionados();
    TCondicoesTitulo condicoes;
    if (imprimir) {
        // The conditions of the first selected bill stand for the whole run: with bills 7, 8 and 9
        // selected, 7 is examined and its title data serves all three. The dialog comes before the
        // transaction, so none is held open while the user types.
        PosicionaFrete(ids.front());
        condicoes = CondicoesTitulo();
        if (condicoes.Necessita() && !ObtemDadosTitulo(condicoes))
            return;
        RDprint1.OpcoesPreview.Preview = false;
    } else {
        // A preview generates no documents and marks nothing. Its print button is inactive because
        // pages printed from there would bypass both steps.
        RDprint1.OpcoesPreview.Preview = true;
        RDprint1.OpcoesPreview.BotaoImprimir = textprint::ButtonState::Inativo;
        RDprint1.OpcoesPreview.BotaoSetup = textprint::ButtonState::Ativo;
    }
    // Declared before the transaction so that it is destroyed after it. The list is therefore
    // reloaded once the commit or rollback is done and shows the bills' final state, on every way
    // out from here. Its errors are swallowed, as it may run during unwinding.
    struct Reabre {
        TF_Fretes_CTRC& tela;
        ~Reabre() {
            try {
                tela.DBGrid1.ClearSelection();
                tela.Atualiza();
            } catch (...) {
            }
        }
    } reabre{*this};
    TransacaoExecucao transacao;
    // Keeps the grid from following Q_Fretes while the run moves through the bills. It is released
    // first on the way out, before the rollback and the reload.
    struct Controles {
        db::Query& q;
        explicit Controles(db::Query& consulta) : q(consulta) { q.DisableControls(); }
        ~Controles() { q.EnableControls(); }
    } controles{Q_Fretes};
    if (imprimir && !GeraNotasFrete(ids, true, condicoes))
        return;
    const std::string rotina = NomeRotinaConfigurada("imprime_ctrc");
    if (!rotina.empty()) {
        // The call stands first in the condition, so the configured routine runs for a preview
        // too; a commit needs both its success and a real print. The built-in layout below is then
        // not used.
        if (ImprimePorNome(TLocalImpressao::Conhecimento, rotina, &F_Fretes_CTRC) && imprimir)
            transacao.Confirma();
        return;
    }
    RDprint1.Abrir();
    if (imprimir && !RDprint1.Setup())
        return;
    // The page break comes before each bill but the first, so three bills give two breaks and no
    // blank page at the end.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        PosicionaFrete(ids[i]);
        if (i > 0)
            RDprint1.Novapagina();
        ImprimeFretes();
    }
    // Closing comes before the commit: if it throws, Confirma is not reached.
    RDprint1.Fechar();
    if (imprimir)
        transacao.Confirma();
}

// Prints one page from the current record of Q_Fretes. When the company is not found the city is
// left empty and the page is still printed.
void TF_Fretes_CTRC::ImprimeFretes() {
    const std::string cidade = Q_Empresa.Locate("CODIGO_EMPRESA", rtl::Variant(Empresa()))
                                   ? Q_Empresa.FieldByName("CIDADE").AsString()
                                   : std::string();
    logistics::ImprimePaginaFrete(
        RDprint1, Q_Fretes, cidade,
        [this](double id) -> std::optional<logistics::TPropriedadeImpressa> {
            // One query serves each property the page asks for, so it is closed and reopened with
            // the new key, and its fields are copied out before another lookup replaces them. No
            // row gives nullopt.
            Q_PropriedadeRural.Close();
            Q_PropriedadeRural.ParamByName("ID_PROPRIEDADE_RURAL").SetAsFloat(id);
            Q_PropriedadeRural.Open();
            if (Q_PropriedadeRural.IsEmpty())
                return std::nullopt;
            logistics::TPropriedadeImpressa p;
            p.nome = Q_PropriedadeRural.FieldByName("Propriedade").AsString();
            p.cidade = Q_PropriedadeRural.FieldByName("Cidade").AsString();
            p.uf = Q_PropriedadeRural.FieldByName("UF").AsString();
            p.endereco = Q_PropriedadeRural.FieldByName("Endereco").AsString();
            p.inscricao = Q_PropriedadeRural.FieldByName("Inscricao").AsString();
            p.cpf = Q_PropriedadeRural.FieldByName("CPF").AsString();
            return p;
        });
}

// The selection is only tested for being non-empty; the bill reported is the current record of
// Q_Fretes.
void TF_Fretes_CTRC::B_ImprimeManifestoClick(Component*) {
    if (DBGrid1.SelectedRows().empty()) {
        MessageBox("É necessário selecionar o frete !", kInformacao, MB_OK | MB_ICONINFORMATION);
        DBGrid1.SetFocus();
        return;
    }
    const double id = Q_Fretes.FieldByName("ID_FRETE_CTRC").AsFloat();
    const std::string cidade = Q_Empresa.Locate("CODIGO_EMPRESA", rtl::Variant(Empresa()))
                                   ? Q_Empresa.FieldByName("CIDADE").AsString()
                                   : std::string();
    // Opened outside the try: if the job cannot be opened, the exception leaves at once and the
    // manifests are not marked.
    RDprint.Abrir();
    std::exception_ptr falha;
    try {
        Q_Relatorio.Close();
        Q_Relatorio.ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
        Q_Relatorio.Open();
        logistics::ImprimeRelatorioManifesto(RDprint, Q_Relatorio, cidade, rtl::Date());
    } catch (...) {
        falha = std::current_exception();
    }
    // Whatever the report did, the bill's manifests count as printed and the
    // job is closed; the first failure is then reported.
    try {
        Q_Imprime.ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
        Q_Imprime.ExecSQL();
    } catch (...) {
        if (!falha)
            falha = std::current_exception();
    }
    RDprint.Fechar();
    if (falha)
        std::rethrow_exception(falha);
}
