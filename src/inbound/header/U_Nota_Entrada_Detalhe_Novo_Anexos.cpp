// The inbound-invoice header: the tab "Anexos", the files attached to the
// invoice (stored whole in the database) listed with those of its payable
// titles, which are only read here.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/related/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "payables/AnexosPagar.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAnexos() {
    Q_NotaEntradaAnexos.SQL().SetText(payables::SqlAnexosNotaEntrada());
    Q_NotaEntradaAnexos.SetCachedUpdates(true);
    UPD_NotaEntradaAnexos.InsertSQL().SetText(
        "INSERT INTO /*PRG #1754*/ VELTA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS,"
        " SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO) VALUES (:ID_NOTA_ENTRADA_ANEXOS,"
        " :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO)");
    UPD_NotaEntradaAnexos.ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ VELTA_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO,"
        " NOME_ARQUIVO = :NOME_ARQUIVO WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS");
    UPD_NotaEntradaAnexos.DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM VELTA_MAT.NOTA_ENTRADA_ANEXOS"
        " WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS");
    Q_NotaEntradaAnexos.SetUpdateObject(&UPD_NotaEntradaAnexos);
    Q_NotaEntradaAnexos.AfterScroll = [this](db::Dataset& d) { Q_NotaEntradaAnexosAfterScroll(d); };
    Q_NotaEntradaAnexos.AfterOpen = [this](db::Dataset& d) { Q_NotaEntradaAnexosAfterScroll(d); };
    Q_NotaEntradaAnexos.AfterInsert = [this](db::Dataset& d) {
        const double chave = ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA_ANEXOS");
        d.FieldByName("ID_NOTA_ENTRADA_ANEXOS").SetAsFloat(chave);
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        d.FieldByName("TIPO").SetAsString("N");
        d.FieldByName("ORIGEM").SetAsString("Nota Entrada");
        d.FieldByName("ID_ANEXO").SetAsFloat(chave);
    };
    Q_NotaEntradaAnexos.BeforePost = [](db::Dataset& d) {
        if (rtl::Trim(d.FieldByName("NOME_ARQUIVO").AsString()).empty())
            throw rtl::Exception(
                "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
        if (rtl::Trim(d.FieldByName("DESCRICAO").AsString()).empty())
            throw rtl::Exception(
                "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
                "verifique.");
    };
    // The row, then the file's bytes, in the dialog's save transaction: a
    // file that cannot be read fails the save, which rolls both back.
    Q_NotaEntradaAnexos.AfterPost = [this](db::Dataset& d) {
        TF_Nota_Entrada_Detalhe_Anexos_Novo* dialogo = F_Nota_Entrada_Detalhe_Anexos_Novo;
        const bool arquivo = dialogo != nullptr && !dialogo->arquivoAnexado.empty();
        const std::string bytes =
            arquivo ? payables::LeArquivoAnexo(dialogo->arquivoAnexado) : std::string();
        Q_NotaEntradaAnexos.ApplyUpdates();
        Q_NotaEntradaAnexos.CommitUpdates();
        if (!arquivo)
            return;
        db::Params p;
        p.CreateParam("ARQUIVO").SetAsBlob(bytes);
        p.CreateParam("ID_NOTA_ENTRADA_ANEXOS")
            .SetValue(d.FieldByName("ID_NOTA_ENTRADA_ANEXOS").Value());
        framework::Execute(
            "UPDATE /*PRG #1754*/ VELTA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :ARQUIVO"
            " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_NOTA_ENTRADA_ANEXOS",
            p);
        dialogo->arquivoAnexado.clear();
    };

    PanelAnexos.SetParent(&tabAnexos);
    PanelAnexos.SetAlign(Align::alTop);
    PanelAnexos.SetHeight(33);
    struct Botao {
        Button* botao;
        const char* legenda;
        const char* dica;
        int esquerda;
    };
    for (const Botao& b : {Botao{&B_AdicionaAnexos, "Adiciona", "Adiciona Anexo", 4},
                           Botao{&B_ModificaAnexos, "Modifica", "Modifica Anexo", 132},
                           Botao{&B_ExcluiAnexos, "Exclui", "Exclui Anexo", 260}}) {
        Coloca(*b.botao, PanelAnexos, b.esquerda, 4, 124, 25);
        b.botao->SetCaption(b.legenda);
        b.botao->SetHint(b.dica);
    }
    B_AdicionaAnexos.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::B_AdicionaAnexosClick);
    B_ModificaAnexos.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::B_ModificaAnexosClick);
    B_ExcluiAnexos.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::B_ExcluiAnexosClick);
    view_Anexos.SetParent(&tabAnexos);
    view_Anexos.SetAlign(Align::alClient);
    view_Anexos.SetDataSource(&DS_NotaEntradaAnexos);
    view_Anexos.SetReadOnly(true);
    view_Anexos.AddColumn("ORIGEM", "Origem", 160);
    view_Anexos.AddColumn("DESCRICAO", "Descrição", 300);
    view_Anexos.AddColumn("NOME_ARQUIVO", "Arquivo", 200);
    view_Anexos.OnDblClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::B_ModificaAnexosClick);
    view_Anexos.OnCellClick = [this](DBGridColumn& c) {
        if (c.FieldName == "NOME_ARQUIVO")
            cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(&view_Anexos);
    };
    Create<TF_Nota_Entrada_Detalhe_Anexos_Novo>(this);
}

void TF_Nota_Entrada_Detalhe_Novo::AbreAnexos() {
    ReabreComNota(Q_NotaEntradaAnexos, "SEQUENCIAL_NOTA_ENTRADA");
}

void TF_Nota_Entrada_Detalhe_Novo::Q_NotaEntradaAnexosAfterScroll(db::Dataset& d) {
    const std::string situacao = MainTable != nullptr ? Situacao() : std::string();
    if (situacao == "F" || situacao == "C" || situacao == "R" || situacao == "O")
        return;
    const bool propria = d.Active() && !d.IsEmpty() && d.FieldByName("TIPO").AsString() == "N";
    B_ModificaAnexos.SetEnabled(propria);
    B_ExcluiAnexos.SetEnabled(propria);
}

void TF_Nota_Entrada_Detalhe_Novo::B_AdicionaAnexosClick(Component*) {
    if (!B_AdicionaAnexos.Enabled() || F_Nota_Entrada_Detalhe_Anexos_Novo == nullptr)
        return;
    GravaEEdita();
    F_Nota_Entrada_Detalhe_Anexos_Novo->NovoRegistro(Q_NotaEntradaAnexos);
    AbreAnexos();
}

void TF_Nota_Entrada_Detalhe_Novo::B_ModificaAnexosClick(Component*) {
    if (!B_ModificaAnexos.Enabled() || F_Nota_Entrada_Detalhe_Anexos_Novo == nullptr ||
        !Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty() ||
        Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() != "N")
        return;
    GravaEEdita();
    F_Nota_Entrada_Detalhe_Anexos_Novo->AlteraRegistro(Q_NotaEntradaAnexos);
    AbreAnexos();
}

void TF_Nota_Entrada_Detalhe_Novo::B_ExcluiAnexosClick(Component*) {
    if (!B_ExcluiAnexos.Enabled() || F_Nota_Entrada_Detalhe_Anexos_Novo == nullptr ||
        !Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty() ||
        Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() != "N")
        return;
    GravaEEdita();
    F_Nota_Entrada_Detalhe_Anexos_Novo->ExcluiRegistro(Q_NotaEntradaAnexos, true, 0);
    AbreAnexos();
}

void TF_Nota_Entrada_Detalhe_Novo::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(Component*) {
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    payables::AbreAnexoNotaEntrada(Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() == "N",
                                   Q_NotaEntradaAnexos.FieldByName("ID_ANEXO").Value());
}
