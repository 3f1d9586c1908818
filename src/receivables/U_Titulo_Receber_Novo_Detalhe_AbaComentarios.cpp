// The detail's tab "Comentários": a comment is added by anyone, changed only
// by its author, and deleted as the company's sales parameters allow; each
// change is committed by the follow-up dialog on its own.

#include <memory>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/ComentariosTitulo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/slips/U_Acompanhamento_Titulo_Receber.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kMensagemSistema = "Mensagem do Sistema";

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraComentarios() {
    Comentarios = std::make_unique<TComentariosTitulo>(this, PageControl1, Ds_Comentario);
    Comentarios->btnAdicionaComentario.OnClick = [this](Component*) {
        if (F_Acompanhamento_Titulo_Receber != nullptr)
            F_Acompanhamento_Titulo_Receber->NovoRegistro(Q_Comentario);
    };
    Comentarios->btnModificaComentario.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnModificaComentarioClick);
    Comentarios->btnExcluiComentario.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnExcluiComentarioClick);
    Comentarios->DBGrid_Comentario.OnDblClick = [this](Component* Sender) {
        if (Q_Comentario.Active() && !Q_Comentario.IsEmpty())
            btnModificaComentarioClick(Sender);
    };
}

void TF_Titulo_Receber_Novo_Detalhe::btnModificaComentarioClick(Component*) {
    if (F_Acompanhamento_Titulo_Receber == nullptr || !Q_Comentario.Active() ||
        Q_Comentario.IsEmpty())
        return;
    if (Q_Comentario.FieldByName("USUARIO").AsString() != UsuarioBanco()) {
        MessageBox(
            "Não foi possível alterar o comentário. Apenas o usuário de criação poderá "
            "altera-lo!",
            kMensagemSistema, MB_OK | MB_ICONINFORMATION);
        return;
    }
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::btnExcluiComentarioClick(Component*) {
    if (F_Acompanhamento_Titulo_Receber == nullptr || MainTable == nullptr ||
        !Q_Comentario.Active() || Q_Comentario.IsEmpty())
        return;
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
    p.CreateParam("USUARIO").SetAsString(UsuarioBanco());
    const auto parametro = framework::FirstRow(
        "SELECT /*PRG #4050*/ NVL(P.BO_PERMITE_USUARIO_EXCLUIR, 0) BO_PERMITE_USUARIO_EXCLUIR,\n"
        "       NVL(P.BO_PERMITE_OUTROS_EXCLUIR, 0) BO_PERMITE_OUTROS_EXCLUIR,\n"
        "       (SELECT MAX(U.USUARIO) FROM VELTA_VEN.PARAMETROS_USUARIO_COBRANCA U\n"
        "         WHERE U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = :USUARIO) USUARIO\n"
        "  FROM VELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
        p);
    bool permitido = false;
    if (parametro) {
        const bool proprio = Q_Comentario.FieldByName("USUARIO").AsString() == UsuarioBanco();
        permitido = (parametro->Field("BO_PERMITE_USUARIO_EXCLUIR").AsFloat() == 1 && proprio) ||
                    (parametro->Field("BO_PERMITE_OUTROS_EXCLUIR").AsFloat() == 1 &&
                     !parametro->Field("USUARIO").IsNullOrEmpty());
    }
    if (!permitido) {
        MessageBox(
            "Não foi possível excluir o comentário. Por favor, verifique os parametros de "
            "\"Crédito e Cobrança\" nos Parâmetros de Vendas!",
            kMensagemSistema, MB_OK | MB_ICONINFORMATION);
        return;
    }
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(Q_Comentario, true, 0);
}
