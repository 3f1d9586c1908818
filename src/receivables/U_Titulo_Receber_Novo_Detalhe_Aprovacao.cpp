// The approval of a manual title: the coloured situation panel and the tool
// bar button that sends a "Diversos" title of a company that requires it to
// approval, or takes it back to editing. Sending stores the title's report
// as its approval attachment in the same transaction as the new situation.

#include <exception>
#include <utility>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kEnviar = "Enviar Aprovação";
const char* const kRetornar = "Retornar Edição";
const char* const kDicaEnviar = "Enviar Título para Aprovação";
const char* const kDicaRetornar = "Retornar Enviar Título Edição";

void Erro(const std::string& texto) {
    MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacaoTela() {
    B_EnviarAprovacao.SetParent(&ToolBar1);
    B_EnviarAprovacao.SetCaption(kEnviar);
    B_EnviarAprovacao.SetWidth(110);
    B_EnviarAprovacao.SetShowHint(true);
    B_EnviarAprovacao.SetVisible(false);
    B_EnviarAprovacao.OnClick = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick);
    pnlSituacaoAprovacao.SetParent(&Panel_ToolBar);
    pnlSituacaoAprovacao.SetAlign(Align::alRight);
    pnlSituacaoAprovacao.SetWidth(190);
    pnlSituacaoAprovacao.SetCaption("");
    Label36.SetParent(&pnlSituacaoAprovacao);
    Label36.SetBounds(6, 2, 176, 13);
    Label36.SetCaption("Aprovação");
    DBText_DESCRICAO_SITUACAO.SetParent(&pnlSituacaoAprovacao);
    DBText_DESCRICAO_SITUACAO.SetBounds(6, 16, 176, 14);
    DBText_DESCRICAO_SITUACAO.SetDataField("DESCRICAO_SITUACAO_APROVACAO");
    if (F_Titulo_Receber_Novo != nullptr)
        DBText_DESCRICAO_SITUACAO.SetDataSource(&F_Titulo_Receber_Novo->DS_Titulo_Receber);
    if (auto* lista = dynamic_cast<TF_Titulo_Receber_Novo*>(Owner()))
        DBText_DESCRICAO_SITUACAO.SetDataSource(&lista->DS_Titulo_Receber);
    pnlSituacaoAprovacao.SetVisible(false);
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {
    if (!Showing() || MainTable == nullptr || !MainTable->Active())
        return;
    const bool aprovacao = ParametroEmpresa("OBRIG_APROV_RECEBER_MANUAIS") == 1 &&
                           MainTable->FieldByName("MANUAL").AsString() == "1" &&
                           AdrockDBRadioGroup1.ItemIndex() == 0;
    B_EnviarAprovacao.SetVisible(aprovacao);
    pnlSituacaoAprovacao.SetVisible(aprovacao);
    if (!aprovacao)
        return;
    ExibeSituacaoAprovacao();
    const bool pendente = MainTable->FieldByName("SITUACAO_APROVACAO").AsString() == "P";
    B_EnviarAprovacao.SetCaption(pendente ? kEnviar : kRetornar);
    B_EnviarAprovacao.SetHint(pendente ? kDicaEnviar : kDicaRetornar);
}

void TF_Titulo_Receber_Novo_Detalhe::ExibeSituacaoAprovacao() {
    Label36.SetCaption("Aprovação");
    ui::Color texto = clWhite;
    ui::Color fundo = RGB(43, 120, 228);
    std::string situacao = MainTable != nullptr && MainTable->Active()
                               ? MainTable->FieldByName("SITUACAO_APROVACAO").AsString()
                               : std::string();
    if (situacao.empty())
        situacao = "P";
    if (situacao == "N") {
        texto = clBlack;
        fundo = RGB(255, 255, 0);
    } else if (situacao == "A") {
        fundo = RGB(0, 158, 15);
    } else if (situacao == "R") {
        fundo = RGB(255, 0, 0);
        Label36.SetCaption("Reprovação");
    }
    pnlSituacaoAprovacao.SetColor(fundo);
    ui::Font rotulo = Label36.Font();
    rotulo.FontColor = texto;
    Label36.SetFont(rotulo);
    ui::Font descricao = DBText_DESCRICAO_SITUACAO.Font();
    descricao.FontColor = texto;
    DBText_DESCRICAO_SITUACAO.SetFont(descricao);
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(Component*) {
    if (!B_EnviarAprovacao.Enabled() || MainTable == nullptr || !MainTable->Active())
        return;
    db::Query& titulo = *MainTable;
    if (Editando()) {
        if (!ModoDevolucao() && RegistroAlterado(&titulo))
            Grava();
        if (titulo.State() == db::DatasetState::Browse)
            titulo.Edit();
    }
    if (!titulo.FieldByName("DATA_BAIXA").IsNull()) {
        Erro("Operação não permitida! O Título já foi baixado.");
        return;
    }
    const std::string situacao = titulo.FieldByName("SITUACAO_APROVACAO").AsString();
    if (situacao == "N") {
        Erro(
            "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo "
            "processo de Aprovação para Reabrir e realizar novas alterações!.");
        return;
    }
    const bool enviar = B_EnviarAprovacao.Caption() == kEnviar;
    const std::string pergunta =
        situacao == "A"
            ? std::string(
                  "Título a Receber já Aprovado! Deseja Deseja remover a "
                  "aprovação?")
            : std::string("Deseja ") + (enviar ? "Enviar para Aprovação" : "Retornar para Edição") +
                  " o Título à Receber?";
    if (MessageBox(pergunta, ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const double chave = titulo.FieldByName("CHAVE").AsFloat();
    const std::string nova = enviar ? "N" : "P";
    // The new situation and the stored report in one transaction.
    db::Database& banco = framework::DataBase();
    try {
        const bool propria = !banco.InTransaction();
        if (propria)
            banco.StartTransaction();
        try {
            db::Database::Savepoint ponto(banco);
            db::Params p;
            p.CreateParam("SITUACAO").SetAsString(nova);
            p.CreateParam("CHAVE").SetAsFloat(chave);
            framework::Execute(
                "BEGIN"
                "  UPDATE /*PRG #4050*/ VELTA_FIN.TITULO_RECEBER"
                "     SET SITUACAO_APROVACAO = :SITUACAO, DATA_APROVACAO = NULL,"
                "         USUARIO_APROVACAO = NULL"
                "   WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE;"
                "END;",
                p);
            if (enviar && F_Titulo_Receber_Novo != nullptr)
                F_Titulo_Receber_Novo->GeraRelatorio(
                    1, static_cast<double>(rtl::Trunc(DataHoraServidor())), chave);
            ponto.Keep();
        } catch (...) {
            if (propria && banco.InTransaction())
                banco.Rollback();
            throw;
        }
        if (propria)
            banco.Commit();
    } catch (const std::exception& e) {
        Erro(std::string("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + e.what());
        return;
    }
    B_EnviarAprovacao.SetCaption(enviar ? kRetornar : kEnviar);
    B_EnviarAprovacao.SetHint(enviar ? kDicaRetornar : kDicaEnviar);
    // The list's record takes the new situation as if just read.
    AssumeValoresLidos({{"SITUACAO_APROVACAO", rtl::Variant(nova)},
                        {"DESCRICAO_SITUACAO_APROVACAO",
                         rtl::Variant(std::string(enviar ? "Aguardando Aprovação" : "Pendente"))},
                        {"USUARIO_APROVA", rtl::Variant::Null()},
                        {"DATA_APROVA", rtl::Variant::Null()},
                        {"SITUACAO_APROVA", rtl::Variant(nova)}});
    ExibeSituacaoAprovacao();
    HabilitaCamposTitulo(!enviar);
}

void TF_Titulo_Receber_Novo_Detalhe::AssumeValoresLidos(
    const std::vector<std::pair<std::string, rtl::Variant>>& valores) {
    if (F_Titulo_Receber_Novo == nullptr || MainTable == nullptr || !MainTable->Active())
        return;
    db::Query& lista = *MainTable;
    if (lista.State() == db::DatasetState::Insert)
        return;
    if (lista.State() == db::DatasetState::Browse)
        lista.Edit();
    for (const auto& [nome, valor] : valores)
        if (db::Field* f = lista.FindField(nome))
            f->SetValue(valor);
    TF_Titulo_Receber_Novo& tela = *F_Titulo_Receber_Novo;
    tela.vSelecao = true;
    try {
        lista.Post();
    } catch (...) {
        tela.vSelecao = false;
        throw;
    }
    lista.CommitUpdates();
    if (lista.State() == db::DatasetState::Browse)
        lista.Edit();
}
