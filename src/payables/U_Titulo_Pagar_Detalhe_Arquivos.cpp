// The "Anexos" page of the payable-title detail: the title's attachments
// added, changed and deleted through their dialog, the file's bytes stored
// after the row, and an attachment opened from the list.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "payables/AnexosPagar.h"
#include "payables/ConsultaPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

bool AnexoEmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::ConfiguraAnexos() {
    Upd_TituloPagarAnexos.InsertSQL().SetText(
        "INSERT /*PRG #4044*/ INTO VELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS,"
        " SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS,"
        " :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
    Upd_TituloPagarAnexos.ModifySQL().SetText(
        "UPDATE /*PRG #4044*/ VELTA_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS ="
        " :ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO"
        " = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS ="
        " :OLD_ID_TITULO_PAGAR_ANEXOS");
    Upd_TituloPagarAnexos.DeleteSQL().SetText(
        "DELETE /*PRG #4044*/ FROM VELTA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS ="
        " :OLD_ID_TITULO_PAGAR_ANEXOS");
    Q_TituloPagarAnexos.SetUpdateObject(&Upd_TituloPagarAnexos);
    Q_TituloPagarAnexos.SetCachedUpdates(true);
    Q_TituloPagarAnexos.AfterOpen = [this](db::Dataset& d) { Q_TituloPagarAnexosAfterOpen(d); };
    Q_TituloPagarAnexos.AfterInsert = [this](db::Dataset& d) { Q_TituloPagarAnexosAfterInsert(d); };
    Q_TituloPagarAnexos.BeforePost = [this](db::Dataset& d) { Q_TituloPagarAnexosBeforePost(d); };
    Q_TituloPagarAnexos.AfterPost = [this](db::Dataset& d) { Q_TituloPagarAnexosAfterPost(d); };

    B_AdicionaAnexos.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick);
    B_ModificaAnexos.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick);
    B_ExcluiAnexos.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick);
    MenuItem4.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick);
    MenuItem5.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick);
    MenuItem7.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick);
    cxGridAnexos.OnDblClick = Bind(this, &TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVDblClick);
    cxGridAnexos.OnCellClick = [this](DBGridColumn& c) {
        if (c.FieldName == "NOME_ARQUIVO")
            cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(&cxGridAnexos);
    };
    tabAnexos.OnShow = Bind(this, &TF_Titulo_Pagar_Detalhe::tabAnexosShow);
    B_AnexosNotaEntrada.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick);
    F_Titulo_Pagar_Detalhe_Anexos = Create<TF_Titulo_Pagar_Detalhe_Anexos>(this);
}

void TF_Titulo_Pagar_Detalhe::HabilitaBotoesAnexos() {
    const bool tem = Q_TituloPagarAnexos.Active() && !Q_TituloPagarAnexos.IsEmpty();
    B_AdicionaAnexos.SetEnabled(true);
    MenuItem4.SetEnabled(true);
    for (Control* b : std::initializer_list<Control*>{&B_ModificaAnexos, &B_ExcluiAnexos})
        b->SetEnabled(tem);
    MenuItem5.SetEnabled(tem);
    MenuItem7.SetEnabled(tem);
}

void TF_Titulo_Pagar_Detalhe::tabAnexosShow(Component*) {
    HabilitaBotoesAnexos();
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterOpen(db::Dataset&) {
    HabilitaBotoesAnexos();
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterInsert(db::Dataset& d) {
    d.FieldByName("ID_TITULO_PAGAR_ANEXOS")
        .SetAsFloat(ProximoValorSequencia("VELTA_FIN.SQ_TITULO_PAGAR_ANEXOS"));
    d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Chave());
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosBeforePost(db::Dataset& d) {
    const auto recusa = [](const char* texto) {
        MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    };
    if (rtl::Trim(d.FieldByName("NOME_ARQUIVO").AsString()).empty())
        recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    if (rtl::Trim(d.FieldByName("DESCRICAO").AsString()).empty())
        recusa(
            "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
            "verifique.");
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterPost(db::Dataset& d) {
    // The file is read before anything is written: an unreadable file
    // leaves the row unsaved. Then the row, then the file's bytes, in the
    // save's transaction.
    TF_Titulo_Pagar_Detalhe_Anexos* dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    const bool arquivo = dialogo != nullptr && !dialogo->arquivoAnexado.empty();
    const std::string bytes = arquivo ? LeArquivoAnexo(dialogo->arquivoAnexado) : std::string();
    Q_TituloPagarAnexos.ApplyUpdates();
    Q_TituloPagarAnexos.CommitUpdates();
    if (!arquivo)
        return;
    db::Params p;
    p.CreateParam("ARQUIVO").SetAsBlob(bytes);
    p.CreateParam("ID_TITULO_PAGAR_ANEXOS")
        .SetValue(d.FieldByName("ID_TITULO_PAGAR_ANEXOS").Value());
    framework::Execute(
        "UPDATE /*PRG #4044*/ VELTA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO WHERE"
        " ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS",
        p);
    dialogo->arquivoAnexado.clear();
}

void TF_Titulo_Pagar_Detalhe::SalvaTituloNovoAntesDoAnexo() {
    if (MainTable == nullptr || MainTable->State() != db::DatasetState::Insert)
        return;
    if (ModoDevolucao()) {
        Gravar(*MainTable);
        return;
    }
    TF_DetailGrid2::Grava();
    if (!Editando())
        MainTable->Edit();
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(Component*) {
    TF_Titulo_Pagar_Detalhe_Anexos* dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    if (B_AdicionaAnexos.Enabled() && dialogo != nullptr && Editando()) {
        SalvaTituloNovoAntesDoAnexo();
        if (ModoDevolucao()) {
            Q_TituloPagarAnexos.Insert();
            dialogo->ShowModal();
        } else {
            dialogo->NovoRegistro(Q_TituloPagarAnexos);
        }
    }
    if (!v_nota_entrada_fechado && MainTable != nullptr && MainTable->Active() && !Editando())
        MainTable->Edit();
    ReabreComChave(Q_TituloPagarAnexos, "sequencial_titulo_pagar");
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(Component*) {
    TF_Titulo_Pagar_Detalhe_Anexos* dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    if (!B_ModificaAnexos.Enabled() || dialogo == nullptr || !Q_TituloPagarAnexos.Active() ||
        Q_TituloPagarAnexos.IsEmpty())
        return;
    SalvaTituloNovoAntesDoAnexo();
    if (ModoDevolucao()) {
        if (!AnexoEmEdicao(Q_TituloPagarAnexos))
            Q_TituloPagarAnexos.Edit();
        dialogo->ShowModal();
    } else {
        dialogo->AlteraRegistro(Q_TituloPagarAnexos);
    }
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(Component*) {
    TF_Titulo_Pagar_Detalhe_Anexos* dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    if (!B_ExcluiAnexos.Enabled() || dialogo == nullptr || !Q_TituloPagarAnexos.Active() ||
        Q_TituloPagarAnexos.IsEmpty())
        return;
    if (ModoDevolucao()) {
        // Within the goods return's own transaction: applied, not committed.
        Q_TituloPagarAnexos.Delete();
        Q_TituloPagarAnexos.ApplyUpdates();
        Q_TituloPagarAnexos.CommitUpdates();
    } else {
        dialogo->ExcluiRegistro(Q_TituloPagarAnexos, true, 0);
    }
    ReabreComChave(Q_TituloPagarAnexos, "sequencial_titulo_pagar");
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVDblClick(Component* Sender) {
    B_ModificaAnexosClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(Component*) {
    if (!Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty())
        return;
    const auto anexo = LinhaPagar(
        "SELECT NOME_ARQUIVO, ARQUIVO FROM VELTA_FIN.TITULO_PAGAR_ANEXOS WHERE"
        " ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS",
        {{"ID_TITULO_PAGAR_ANEXOS",
          Q_TituloPagarAnexos.FieldByName("ID_TITULO_PAGAR_ANEXOS").Value()}});
    if (!anexo)
        return;
    AbreAnexo(rtl::VarToStr(anexo->values.at(0)), rtl::VarToStr(anexo->values.at(1)));
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(Component*) {
    if (!B_AnexosNotaEntrada.Enabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty())
        return;
    Owned<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> dialogo(
        Create<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr));
    db::Query& q = dialogo->Q_NotaEntradaAnexos;
    q.Close();
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(Q_NotaEntrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    if (q.IsEmpty())
        MessageBox("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", ".:: Advertência ::.",
                   MB_OK | MB_ICONWARNING);
    else
        dialogo->ShowModal();
}
