#pragma once

// The outgoing e-mail queue and its compose window.
//
// Every e-mail a screen wants to send becomes one row of VELTA.NOTIFICACAO,
// with its files as rows of VELTA.NOTIFICACAO_ANEXO. A company with a mail
// server of its own has them sent by the library once they are committed
// (EnvioNotificacao.h); otherwise a mail sender outside the system delivers
// the rows whose ENVIADO is 0. TNotificacoes describes one e-mail (recipient
// entity with its template tags, attachments); TF_Notify::notificar queues a
// batch of them, and TF_Notify is also the window in which a person composes
// e-mails to a list of entities.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

// A string list whose entries carry an object: the keys compare without
// regard to letter case, as a string list's do; the objects are shared, so
// that a list may hold objects that others hold too.
template <class T>
class TListaObjetos {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Strings(int index) const { return items_.at(index).chave; }
    T& Objects(int index) const { return *items_.at(index).objeto; }
    const std::shared_ptr<T>& Objeto(int index) const { return items_.at(index).objeto; }
    int AddObject(std::string chave, std::shared_ptr<T> objeto) {
        items_.push_back({std::move(chave), std::move(objeto)});
        return Count() - 1;
    }
    // The first entry of that key, -1 when none.
    int IndexOf(std::string_view chave) const;
    void Delete(int index) { items_.erase(items_.begin() + index); }
    void Clear() { items_.clear(); }

private:
    struct Item {
        std::string chave;
        std::shared_ptr<T> objeto;
    };
    std::vector<Item> items_;
};

// One template tag: its text as it stands in templates, brackets included
// ("<LISTA_ANEXO>"), and its value.
class TTag {
public:
    velta::rtl::Variant variavel;
    velta::rtl::Variant valor;
};

// The recipient entity of a notification and the tags that apply to it.
class TEntidade {
public:
    velta::rtl::Variant idEntidade;
    TListaObjetos<TTag> ListaTags;  // keyed by the tag text

    // Adds a tag (the entity keeps it), or one made of the two values.
    void adicionarTag(std::shared_ptr<TTag> tag);
    void adicionarTag(const velta::rtl::Variant& variavel, const velta::rtl::Variant& valor);
};

// A file attached to a notification; idEntidade empty or 0: for every
// recipient, else only for that entity's notification.
class TAnexo {
public:
    velta::rtl::Variant nomeArquivo;
    velta::rtl::Variant caminhoArquivo;
    velta::rtl::Variant tamanhoArquivo;
    velta::rtl::Variant idEntidade;
};

// One e-mail to queue.
class TNotificacoes {
public:
    velta::rtl::Variant chave;   // key of the row the e-mail concerns, as text
    velta::rtl::Variant tabela;  // schema-qualified table of that row
    velta::rtl::Variant remetente;
    velta::rtl::Variant destinatario;  // addresses separated by ";"
    velta::rtl::Variant assunto;       // templates with tags
    velta::rtl::Variant mensagem;
    velta::rtl::Variant nome;  // the recipient's name, for messages
    velta::rtl::Variant codigoEmpresa;
    velta::rtl::Variant idProcesso;
    TListaObjetos<TAnexo> ListaAnexos;  // keyed by file name
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

// A batch: notifications keyed by their chave.
using TListaNotificacoes = TListaObjetos<TNotificacoes>;
// The entities a compose window writes to, keyed by their id as text.
using TListaEntidades = TListaObjetos<TEntidade>;

class TF_Notify : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_Notify")
public:
    explicit TF_Notify(velta::ui::Component* AOwner, std::string name = "F_Notify");
    ~TF_Notify() override;

    // ---- the queue writer (works without the window being shown)

    // Queues every notification of the batch, in order; true when every
    // notification and every attachment was stored. A notification that
    // fails is reported and the next one is tried. Those of a company with
    // a mail server are then sent once committed; a refusal is told.
    bool notificar(TListaNotificacoes& pListaNotificacoes);
    // Every tag of the list replaced in the text, without regard to case, one
    // tag after another in list order.
    std::string SubstituiVariavelMensagem(const TListaObjetos<TTag>& ListaTags,
                                          const std::string& mensagemOriginal);
    // The file's size as display text ("12,5 Kb").
    std::string getTamanhoArquivoFormatado(const std::string& Caminho);
    // The file's size in bytes; -1 when there is no such file.
    std::int64_t TamanhoArquivoBytes(const std::string& arquivo);

    // ---- the compose window

    // Prepares the window before it is shown: the process, the table of the
    // rows concerned, the entities (keyed by id), the company and whether the
    // attachment panel shows.
    void gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela,
                               TListaEntidades* ListaEntidade, double vCodigoEmpresa,
                               bool vExibiListaAnexos);
    // Adds a copy of the attachment for entity idEntidade; false (after a
    // warning) when a file of that name, in any letter case, is attached.
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    void removerAnexo(const std::string& arquivo);
    // The checks before a batch is queued; the first failure is shown.
    bool validarListaDeEmail(TListaNotificacoes& pListaNotificacoes);

    velta::ui::Panel pnlRemetente{this, "pnlRemetente"};
    velta::ui::Label lblRemetente{this, "lblRemetente"};
    velta::ui::ComboBox cmbRemetente{this, "cmbRemetente"};
    velta::db::MemTable qryDestinatario{"qryDestinatario"};
    velta::db::DataSource dsDestinatario{&qryDestinatario, "dsDestinatario"};
    velta::ui::KitGrid grdDestinatario{this, "grdDestinatario"};
    velta::ui::GridDBTableView grdDestinatarioDBTableView1{this, "grdDestinatarioDBTableView1"};
    velta::ui::GridLevel grdDestinatarioLevel1{this, "grdDestinatarioLevel1"};
    velta::ui::GridColumn* grdDestinatarioSELECIONADO = nullptr;
    velta::ui::GridColumn* grdDestinatarioCODIGO_CLIENTE = nullptr;
    velta::ui::GridColumn* grdDestinatarioRAZAO_SOCIAL = nullptr;
    velta::ui::GridColumn* grdDestinatarioEMAIL = nullptr;
    velta::ui::GridColumn* grdDestinatarioID_ENTIDADE = nullptr;
    velta::ui::Button btnEmailDestinatario{this, "btnEmailDestinatario"};
    velta::ui::Button b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::Button b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::Button b_InverterSelecao{this, "b_InverterSelecao"};
    velta::ui::Label lblAssunto{this, "lblAssunto"};
    velta::ui::Edit edtAssunto{this, "edtAssunto"};
    velta::ui::Button btnLocalizarAssunto{this, "btnLocalizarAssunto"};
    velta::ui::Memo meMensagens{this, "meMensagens"};
    velta::ui::Panel pnlAnexo{this, "pnlAnexo"};
    velta::db::MemTable mtAnexos{"mtAnexos"};
    velta::db::DataSource dsAnexos{&mtAnexos, "dsAnexos"};
    velta::ui::DBGrid lvAnexos{this, "lvAnexos"};
    velta::ui::Button btnAnexarArquivo{this, "btnAnexarArquivo"};
    velta::ui::Button btnRemoverAnexo{this, "btnRemoverAnexo"};
    velta::ui::OpenDialog OpenDialog1{this, "OpenDialog1"};
    velta::ui::SpeedButton btnEnviar{this, "btnEnviar"};

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void btnEnviarClick(velta::ui::Component* Sender);
    void btnLocalizarAssuntoClick(velta::ui::Component* Sender);
    void btnEmailDestinatarioClick(velta::ui::Component* Sender);
    void btnAnexarArquivoClick(velta::ui::Component* Sender);
    void btnRemoverAnexoClick(velta::ui::Component* Sender);
    void lvAnexosDblClick(velta::ui::Component* Sender);
    void b_SelecionarTodosClick(velta::ui::Component* Sender);
    void b_DesmarcarTodosClick(velta::ui::Component* Sender);
    void b_InverterSelecaoClick(velta::ui::Component* Sender);

    // The window's state.
    double idProcesso = 0;
    double codigoEmpresa = 0;
    std::string vTabela;

private:
    void alimentarGridDestinatario(TListaEntidades& ListaEntidade);
    void alimentarListaNotificacoes();
    void gravarEmailsEntidade(TListaNotificacoes& pListaNotificacoes);
    bool existeDestinatarioSelecionado();
    void adicionarLinhaAnexo(const TAnexo& anexo);
    // The address kind of the process: "FI" for 1, "CP" for 2, "" otherwise.
    std::string tipoEmailProcesso() const;
    void marcaDestinatarios(int (*novoValor)(int atual));

    TListaNotificacoes listaNotificacoes;
    TListaObjetos<TAnexo> listaAnexos;
    TListaEntidades* ListaEntidades = nullptr;  // the caller's, borrowed
};

extern TF_Notify* F_Notify;

// The address check of the compose window: at least 8 characters, exactly
// one "@", a ".", neither "." nor "@" first or last nor beside the "@", and
// none of the accented letters and symbols that mail addresses cannot hold.
bool EmailValido(const std::string& email);

// A size in bytes as display text: bytes, Kb, Mb or Gb with up to two
// decimals ("" before the unit for 0).
std::string FormataTamanhoArquivo(std::int64_t bytes);

template <class T>
int TListaObjetos<T>::IndexOf(std::string_view chave) const {
    for (int i = 0; i < Count(); ++i)
        if (velta::rtl::AnsiSameText(items_[static_cast<std::size_t>(i)].chave, chave))
            return i;
    return -1;
}
