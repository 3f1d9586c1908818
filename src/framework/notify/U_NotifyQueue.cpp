// The queue writer of U_Notify: tags replaced per recipient, one row of
// VELTA.NOTIFICACAO per notification and one of VELTA.NOTIFICACAO_ANEXO per
// file, the whole file as a binary large object.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "framework/notify/U_Notify.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/notify/EnvioNotificacao.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using velta::rtl::Variant;
using velta::rtl::VarToStr;
using namespace velta::ui;

namespace {

namespace fs = std::filesystem;

constexpr const char* kInsereNotificacao =
    "INSERT INTO VELTA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, "
    "USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
    "CODIGO_EMPRESA) VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, SYSDATE, TRIM(USER), "
    "'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA)";

constexpr const char* kInsereAnexo =
    "INSERT INTO VELTA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, "
    "NOME_ARQUIVO) VALUES (VELTA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, "
    ":NOME_ARQUIVO)";

// Empty (Null, unassigned or blank text) or zero.
bool VazioOuZero(const Variant& v) {
    if (v.IsNullOrEmpty())
        return true;
    const std::string texto = velta::rtl::Trim(VarToStr(v));
    return texto.empty() || texto == "0";
}

bool MesmaEntidade(const Variant& a, const Variant& b) {
    if (a.IsNullOrEmpty() || b.IsNullOrEmpty())
        return false;
    const std::string ta = velta::rtl::Trim(VarToStr(a));
    const std::string tb = velta::rtl::Trim(VarToStr(b));
    const double na = velta::rtl::StrToFloatDef(ta, -1e300);
    const double nb = velta::rtl::StrToFloatDef(tb, -1e300);
    if (na != -1e300 && nb != -1e300)
        return na == nb;
    return ta == tb;
}

// The whole file, or an error text.
std::optional<std::string> LeArquivo(const std::string& caminho, std::string& erro) {
    std::error_code ec;
    if (caminho.empty() || !fs::is_regular_file(caminho, ec)) {
        erro = "O arquivo \"" + caminho + "\" não existe.";
        return std::nullopt;
    }
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in && !in.eof()) {
        erro = "Não foi possível ler o arquivo \"" + caminho + "\".";
        return std::nullopt;
    }
    return bytes.str();
}

void CaixaErro(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
}

// Parameters take the value as the caller put it: Null stays Null.
void Valor(velta::db::Params& p, const char* nome, const Variant& v) {
    if (v.IsNullOrEmpty())
        p.CreateParam(nome, velta::db::FieldType::String).Clear();
    else
        p.CreateParam(nome).SetValue(v);
    p.ParamByName(nome).bound = true;
}

struct AnexoLido {
    std::string nome;
    std::string bytes;
};

// One notification and its files, stored together or not at all. The
// notification's failure and an attachment's failure each have their message.
bool GravaNotificacao(velta::db::Database& db, double id, const TNotificacoes& n,
                      const std::string& assunto, const std::string& mensagem,
                      const std::vector<AnexoLido>& anexos) {
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    bool notificacaoGravada = false;
    try {
        velta::db::Params p;
        p.CreateParam("ID_NOTIFICACAO").SetAsFloat(id);
        Valor(p, "ID_PROCESSO_NOTIFICACAO", n.idProcesso);
        Valor(p, "REMETENTE", n.remetente);
        Valor(p, "DESTINATARIO", n.destinatario);
        p.CreateParam("ASSUNTO").SetAsString(assunto);
        p.CreateParam("MENSAGEM").SetAsMemo(mensagem);
        Valor(p, "TABELA", n.tabela);
        p.CreateParam("CHAVE").SetAsString(VarToStr(n.chave));
        Valor(p, "CODIGO_EMPRESA", n.codigoEmpresa);
        db.ExecSQL(kInsereNotificacao, p);
        notificacaoGravada = true;
        for (const AnexoLido& a : anexos) {
            velta::db::Params pa;
            pa.CreateParam("ID_NOTIFICACAO").SetAsFloat(id);
            pa.CreateParam("ANEXO").SetAsBlob(a.bytes);
            pa.CreateParam("NOME_ARQUIVO").SetAsString(a.nome);
            db.ExecSQL(kInsereAnexo, pa);
        }
        if (propria)
            db.Commit();
        return true;
    } catch (const velta::rtl::Exception& e) {
        if (propria) {
            db.Rollback();
        } else if (notificacaoGravada) {
            // Inside the caller's transaction: take back what this one wrote.
            velta::db::Params k;
            k.CreateParam("ID").SetAsFloat(id);
            db.ExecSQL("DELETE FROM VELTA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = :ID", k);
            db.ExecSQL("DELETE FROM VELTA.NOTIFICACAO WHERE ID_NOTIFICACAO = :ID", k);
        }
        CaixaErro((notificacaoGravada ? "Erro ao gerar Anexo Notificação. Erro: "
                                      : "Erro ao gerar Notificação. Erro: ") +
                  e.Message());
        return false;
    }
}

}  // namespace

void TEntidade::adicionarTag(std::shared_ptr<TTag> tag) {
    std::string chave = VarToStr(tag->variavel);
    ListaTags.AddObject(std::move(chave), std::move(tag));
}

void TEntidade::adicionarTag(const Variant& variavel, const Variant& valor) {
    auto tag = std::make_shared<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    adicionarTag(std::move(tag));
}

bool TF_Notify::notificar(TListaNotificacoes& pListaNotificacoes) {
    velta::db::Database& db = velta::framework::DataBase();
    bool tudoGravado = true;
    // The stored notifications of companies that keep a mail server, sent
    // once they are committed.
    std::vector<double> enviar;
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        TNotificacoes& n = pListaNotificacoes.Objects(i);
        const double id = ProximoValorSequencia("VELTA.SQ_NOTIFICACAO");
        TEntidade& entidade = *n.Entidade;

        std::vector<const TAnexo*> escolhidos;
        for (int a = 0; a < n.ListaAnexos.Count(); ++a) {
            const TAnexo& anexo = n.ListaAnexos.Objects(a);
            if (VazioOuZero(anexo.idEntidade) ||
                MesmaEntidade(anexo.idEntidade, entidade.idEntidade))
                escolhidos.push_back(&anexo);
        }
        std::string listaAnexos;
        for (const TAnexo* anexo : escolhidos)
            listaAnexos += (listaAnexos.empty() ? "" : "; ") + VarToStr(anexo->nomeArquivo);
        if (const int t = entidade.ListaTags.IndexOf("<LISTA_ANEXO>"); t >= 0)
            entidade.ListaTags.Objects(t).valor = Variant(listaAnexos);

        const std::string mensagem =
            SubstituiVariavelMensagem(entidade.ListaTags, VarToStr(n.mensagem));
        const std::string assunto =
            SubstituiVariavelMensagem(entidade.ListaTags, VarToStr(n.assunto));

        // Every file is read before anything is written: a file that cannot
        // be read keeps the whole e-mail out of the queue.
        std::vector<AnexoLido> anexos;
        bool anexosLidos = true;
        for (const TAnexo* anexo : escolhidos) {
            std::string erro;
            std::optional<std::string> bytes = LeArquivo(VarToStr(anexo->caminhoArquivo), erro);
            if (!bytes) {
                CaixaErro("Erro ao gerar Anexo Notificação. Erro: " + erro);
                anexosLidos = false;
                break;
            }
            anexos.push_back({VarToStr(anexo->nomeArquivo), std::move(*bytes)});
        }
        if (!anexosLidos || !GravaNotificacao(db, id, n, assunto, mensagem, anexos))
            tudoGravado = false;
        else if (!VazioOuZero(n.codigoEmpresa) &&
                 velta::framework::empresaEnviaEmail(db, n.codigoEmpresa.AsFloat()))
            enviar.push_back(id);
    }
    // A refusal of the mail server is kept on its row and told.
    velta::framework::enviarNotificacoesConfirmadas(
        db, enviar, [](double, const std::string& erro) {
            if (!erro.empty())
                CaixaErro("E-mail não enviado. Erro: " + erro);
        });
    return tudoGravado;
}

std::string TF_Notify::SubstituiVariavelMensagem(const TListaObjetos<TTag>& ListaTags,
                                                 const std::string& mensagemOriginal) {
    std::string texto = mensagemOriginal;
    for (int i = 0; i < ListaTags.Count(); ++i) {
        const TTag& tag = ListaTags.Objects(i);
        texto = velta::rtl::StringReplace(texto, VarToStr(tag.variavel), VarToStr(tag.valor),
                                          velta::rtl::rfReplaceAll | velta::rtl::rfIgnoreCase);
    }
    return texto;
}

std::string TF_Notify::getTamanhoArquivoFormatado(const std::string& Caminho) {
    return FormataTamanhoArquivo(TamanhoArquivoBytes(Caminho));
}

std::int64_t TF_Notify::TamanhoArquivoBytes(const std::string& arquivo) {
    std::error_code ec;
    if (arquivo.empty() || !fs::is_regular_file(arquivo, ec))
        return -1;
    const auto size = fs::file_size(arquivo, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

std::string FormataTamanhoArquivo(std::int64_t bytes) {
    const double n = static_cast<double>(bytes);
    if (bytes <= 1024)
        return velta::rtl::FormatFloat("#.## bytes", n);
    if (bytes <= 1048576)
        return velta::rtl::FormatFloat("#.## Kb", n / 1024);
    if (bytes <= 1073741824)
        return velta::rtl::FormatFloat("#.## Mb", n / 1048576);
    return velta::rtl::FormatFloat("#.## Gb", n / 1073741824);
}
