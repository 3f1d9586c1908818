// The ticked loads of the billing page: grouping billed and authorised loads
// of one trip under a master load, and the hand-offs of a load to trip
// monitoring and to the MultiCTe console. The trip-monitoring console is not
// part of this system yet: its button stays disabled, as at a plant without
// the integration, and its handler stops after its checks. The MultiCTe
// console opens when the company's MultiCTe integration is switched on.

#include <vector>

#include "billing/DialogoGlobal.h"
#include "billing/console/IMultiCTe.h"
#include "billing/console/RomaneiosMarcados.h"
#include "billing/console/U_Faturamento.h"
#include "billing/console/U_Faturamento_Agrupar_Romaneios.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/U_VELTA.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

// The ticked loads of the load grid, in grid order.
std::vector<double> billing::RomaneiosMarcados(GridTableView& view) {
    // Rows are visited through AllRowsExpanded and filtered by kind, so only data rows reach the
    // result. The keys keep the order shown in the grid, which matters to callers that take the
    // first or the last one.
    std::vector<double> chaves;
    GridColumn* tick = view.ColumnByFieldName("SELECAO_EDOC");
    GridColumn* chave = view.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    // Without either column the result is an empty vector, the same as with nothing ticked, so a
    // caller has to test for empty before using front() or back().
    if (tick == nullptr || chave == nullptr)
        return chaves;
    // The tick is recognised by its display text, exactly "True", while the key is read as the
    // stored value and not as formatted text. A change in how the tick column displays would empty
    // this list.
    for (const GridRow& linha : view.AllRowsExpanded())
        if (linha.kind == GridRow::Kind::Data &&
            view.DisplayText(linha.recordIndex, *tick) == "True")
            chaves.push_back(view.Value(linha.recordIndex, *chave).AsFloat());
    return chaves;
}

namespace {

// A field absent from the dataset and a NULL both read as an empty string, so the rules below can
// compare and test values without handling either case themselves.
std::string Texto(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

}  // namespace

void TF_Faturamento::MontaAgrupamento() {
    using db::FieldType;
    // These names have to match fields of Q_Romaneio, because b_AgruparClick fills the rows by
    // looking up each name there. They are also the fields the grouping dialog binds its columns
    // to. The size counts only for the strings; the other types pass 0.
    for (auto [campo, tipo, tamanho] :
         {std::tuple{"SEQUENCIAL_ROMANEIO", FieldType::Float, 0},
          std::tuple{"CODIGO_EMPRESA", FieldType::Float, 0},
          std::tuple{"DATA_ROMANEIO", FieldType::DateTime, 0},
          std::tuple{"PEDIDOS", FieldType::Float, 0},
          std::tuple{"NOTAS_FISCAIS", FieldType::Float, 0},
          std::tuple{"PLACA_VEICULO", FieldType::String, 8},
          std::tuple{"SEQUENCIAL_TRANSPORTADORA", FieldType::Float, 0},
          std::tuple{"RAZAO_SOCIAL", FieldType::String, 100}})
        Q_AgruparRomaneios.AddFieldDef(campo, tipo, tamanho);
    b_Agrupar.SetEnabled(true);
    b_Agrupar.SetHint("Agrupar romaneios faturados em único romaneio");
    b_Agrupar.OnClick = Bind(this, &TF_Faturamento::b_AgruparClick);
    b_Monitoramento.SetCaption("Monitoramento");
    b_Monitoramento.OnClick = Bind(this, &TF_Faturamento::b_MonitoramentoClick);
    b_MultiCTe.SetCaption("&Multi CTe");
    b_MultiCTe.SetHint("Abrir Gerenciador Multi CTe");
    b_MultiCTe.OnClick = Bind(this, &TF_Faturamento::b_MultiCTeClick);
}

int TF_Faturamento::quantidadeRomaneiosSelecionados() {
    return contarRomaneiosSelecionados();
}

// Checks the ticked loads one by one and, in the same pass, writes each accepted load to key list
// 14 and to Q_AgruparRomaneios. The list feeds the SQL of the grouping dialog, the dataset feeds
// its grid. A load that breaks a rule ends the handler before the dialog opens, so nothing is
// grouped unless the whole selection passes.
void TF_Faturamento::b_AgruparClick(Component* Sender) {
    (void)Sender;
    if (quantidadeRomaneiosSelecionados() == 0) {
        MessageDlg("Selecione um romaneio para continuar.", MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    OcupacaoConsole ocupado(*this);
    // List 14 is cleared before loads are added. An earlier attempt that stopped at a warning, or
    // a dialog that was cancelled, leaves its keys behind, and they would otherwise join this
    // grouping.
    LimpaClausulaIn(14);
    Q_AgruparRomaneios.Close();
    Q_AgruparRomaneios.Open();

    struct Regra {
        const char* campo;
        const char* aviso;
    };
    // Fields that must hold the same value in all the selected loads, each with its warning. The
    // position in this array is also the index into referencia, so both must stay in the same
    // order.
    const Regra iguais[] = {
        {"DATA_ROMANEIO",
         "Para continuar todos os romaneios selecionados devem ser da mesma \"Data\"."},
        {"DATA_FATURAMENTO",
         "Para continuar todos os romaneios selecionados devem ser da mesma "
         "\"Data Faturamento\"."},
        {"PLACA_VEICULO",
         "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."},
        {"CODIGO_VEICULO",
         "Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\"."},
        {"SEQUENCIAL_TRANSPORTADORA",
         "Para continuar todos os romaneios selecionados devem ser "
         "a mesma \"Transportadora\"."},
        {"CODIGO_MOTORISTA",
         "Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\"."},
    };
    std::vector<std::string> referencia;
    // The keys are collected before the loop because Locate moves the cursor of Q_Romaneio on each
    // pass.
    const std::vector<double> marcados = billing::RomaneiosMarcados(cxGrid1DBTableView1);
    const db::Bookmark atual = Q_Romaneio.GetBookmark();
    Q_Romaneio.DisableControls();
    // The destructor covers each return below as well as an exception: it puts the cursor back and
    // re-enables the controls, pairing the DisableControls above. It runs when the handler ends,
    // after the dialog and the reload of the list, which is why the bookmark is tested for
    // validity first. It holds a reference to atual, so atual must be declared before it.
    struct Volta {
        db::Query& q;
        const db::Bookmark& atual;
        ~Volta() {
            if (!atual.Empty() && q.BookmarkValid(atual))
                q.GotoBookmark(atual);
            q.EnableControls();
        }
    } volta{Q_Romaneio, atual};
    for (double romaneio : marcados) {
        // A ticked load that is not in Q_Romaneio is skipped and enters neither list.
        if (!Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", romaneio))
            continue;
        // The first load found sets the reference values, and it then passes its own comparison.
        // With three loads dated 5, 5 and 6 March, the third differs from the first and raises the
        // "Data" warning.
        if (referencia.empty())
            for (const Regra& r : iguais)
                referencia.push_back(Texto(Q_Romaneio, r.campo));
        for (std::size_t i = 0; i < std::size(iguais); ++i)
            if (Texto(Q_Romaneio, iguais[i].campo) != referencia[i]) {
                MessageDlg(iguais[i].aviso, MsgDlgType::mtWarning, mbOK);
                return;
            }
        if (Texto(Q_Romaneio, "TIPO_ROMANEIO") != "I") {
            MessageDlg(
                "Para continuar todos os romaneios selecionados devem estar \"Faturados\" "
                "e \"Autorizados\".",
                MsgDlgType::mtWarning, mbOK);
            return;
        }
        // Trimmed, so a field holding only blanks counts as having no MDF-e.
        if (!rtl::Trim(Texto(Q_Romaneio, "ID_MDFE")).empty()) {
            MessageDlg("Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado.",
                       MsgDlgType::mtWarning, mbOK);
            return;
        }
        if (!Texto(Q_Romaneio, "SEQUENCIAL_ROMANEIO_MESTRE").empty()) {
            MessageDlg("Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\".",
                       MsgDlgType::mtWarning, mbOK);
            return;
        }
        if (Texto(Q_Romaneio, "RM") == "1") {
            MessageDlg(
                "Para continuar nenhum romaneio selecionado pode ser um \"Romaneio "
                "Mestre\".",
                MsgDlgType::mtWarning, mbOK);
            return;
        }
        // Reached only when the load has passed all the rules. Both lists must receive the same
        // loads, since the user confirms what the grid shows while the SQL acts on list 14.
        InsereClausulaIn(14, rtl::Variant(romaneio));
        Q_AgruparRomaneios.Append();
        // Copied by field name; a field with no counterpart in Q_Romaneio is left unset.
        for (db::Field* campo : Q_AgruparRomaneios.FieldList())
            if (db::Field* fonte = Q_Romaneio.FindField(campo->FieldName()))
                campo->SetValue(fonte->Value());
        Q_AgruparRomaneios.Post();
    }
    {
        // The inner block ends the dialog before the list is reloaded. The dialog works on
        // DS_AgruparRomaneios, which stays with this form.
        DialogoGlobal<TF_Faturamento_Agrupar_Romaneios> dialogo(F_Faturamento_Agrupar_Romaneios,
                                                                this);
        dialogo->SetLista(&DS_AgruparRomaneios);
        dialogo->ShowModal();
    }
    // Runs after a cancelled dialog too, as the result of ShowModal is not examined.
    atualizarListaRomaneios(0);
}

void TF_Faturamento::b_MonitoramentoClick(Component* Sender) {
    (void)Sender;
    if (quantidadeRomaneiosSelecionados() == 0) {
        MessageDlg("Não foi selecionado um romaneio para realizar o monitoramento.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    // All the ticked loads must be found and have type "I", although a single key is handed over
    // further down.
    for (double romaneio : billing::RomaneiosMarcados(cxGrid1DBTableView1))
        if (!Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", romaneio) ||
            Texto(Q_Romaneio, "TIPO_ROMANEIO") != "I") {
            MessageDlg("Para continuar todas as NFes devem estar na situação \"Autorizado\".",
                       MsgDlgType::mtWarning, mbOK);
            return;
        }
    if (!b_Monitoramento.Enabled())
        return;
    // The key handed over is the last ticked load's, in grid order.
    const std::vector<double> marcados = billing::RomaneiosMarcados(cxGrid1DBTableView1);
    if (marcados.empty())
        return;
    const double romaneio = marcados.back();
    const std::string layout = Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").AsString();
    {
        // The window belongs to this block. The global pointer refers to the same object without
        // owning it, so it is cleared once the block has destroyed the window.
        Owned<TF_IntegracaoMonitoramentoViagens> tela(
            ui::Create<TF_IntegracaoMonitoramentoViagens>(&ui::App()));
        F_IntegracaoMonitoramentoViagens = tela.get();
        tela->vCodigoEmpresa = static_cast<int>(EmpresaEscolhida());
        tela->vSequencialRomaneio = romaneio;
        // Restricted to status 'P' of this one load; any other status is left as it is. It has to
        // run before ShowModal, so that the window opens on the updated status.
        if (layout == "T") {
            // Back to pending before the console sends again.
            db::Params p;
            p.CreateParam("sequencial_romaneio").SetAsFloat(romaneio);
            framework::Execute(
                "update velta_ven.romaneio set status_monitoramento = 0 where "
                "status_monitoramento = 'P' and sequencial_romaneio = :sequencial_romaneio",
                p);
        }
        // With this layout btnCorrige is hidden and btnCancela is moved to a fixed left position.
        // Both must be set before the window is shown.
        if (layout == "X") {
            tela->vForm = "Faturamento";
            tela->btnCorrige.SetVisible(false);
            tela->btnCancela.SetLeft(81);
        }
        tela->ShowModal();
    }
    F_IntegracaoMonitoramentoViagens = nullptr;
    B_Localiza.Click();
}

// Accepts exactly one ticked load of type "I", then looks up the console among the registered
// forms and opens it for that load.
void TF_Faturamento::b_MultiCTeClick(Component* Sender) {
    (void)Sender;
    const int marcados = quantidadeRomaneiosSelecionados();
    if (marcados == 0) {
        MessageDlg("Não foi selecionado um romaneio para realizar a integração Multi CTe.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (marcados > 1) {
        MessageDlg("É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    // The count above comes from another method, so the list is tested for empty again before
    // front() is used.
    const std::vector<double> romaneios = billing::RomaneiosMarcados(cxGrid1DBTableView1);
    if (romaneios.empty() || !Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", romaneios.front()) ||
        Texto(Q_Romaneio, "TIPO_ROMANEIO") != "I") {
        MessageDlg("Para continuar todas as NFes devem estar na situação \"Autorizado\".",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (!b_MultiCTe.Enabled())
        return;
    // The MultiCTe console, by its class name (the logistics screens).
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == "TF_MultiCTe") {
            // Finding the form by its registered name spares this unit from including its header;
            // IMultiCTe is all it needs to know. If no form is registered under that name, the
            // loop ends and the click has no effect. A form that does not implement the interface
            // is released by tela without being shown. The load has to be set before ShowModal.
            Owned<Form> tela(c.create(this));
            auto* multiCte = dynamic_cast<IMultiCTe*>(tela.get());
            if (multiCte == nullptr)
                return;
            multiCte->DefineRomaneio(romaneios.front());
            tela->ShowModal();
            return;
        }
}
