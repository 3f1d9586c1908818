// TF_Notify, the compose window: recipients with their addresses, sender,
// subject and message (typed or from a stored template), attachments, and
// Enviar, which checks the batch, stores the addresses the entities lack and
// queues one notification per checked recipient.

#include "framework/notify/U_Notify.h"

#include <filesystem>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/FilesShell.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using velta::rtl::Trim;
using velta::rtl::Variant;
using velta::rtl::VarToStr;
using namespace velta::ui;

TF_Notify* F_Notify = nullptr;

namespace {

constexpr const char* kCaracteresInvalidos =
    "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³";

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

// The UTF-8 characters of a text.
std::vector<std::string> Caracteres(std::string_view texto) {
    std::vector<std::string> caracteres;
    for (std::size_t i = 0; i < texto.size();) {
        const auto c = static_cast<unsigned char>(texto[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        caracteres.emplace_back(texto.substr(i, n));
        i += n;
    }
    return caracteres;
}

void PostaPendente(velta::db::Dataset& ds) {
    if (ds.State() == velta::db::DatasetState::Edit ||
        ds.State() == velta::db::DatasetState::Insert)
        ds.Post();
}

}  // namespace

bool EmailValido(const std::string& email) {
    const std::vector<std::string> caracteres = Caracteres(email);
    if (caracteres.size() < 8)
        return false;
    int arrobas = 0;
    std::size_t arroba = 0;
    bool ponto = false;
    for (std::size_t i = 0; i < caracteres.size(); ++i) {
        if (caracteres[i] == "@") {
            ++arrobas;
            arroba = i;
        }
        ponto = ponto || caracteres[i] == ".";
    }
    if (arrobas != 1 || !ponto)
        return false;
    for (const std::string& ponta : {caracteres.front(), caracteres.back()})
        if (ponta == "." || ponta == "@")
            return false;
    if (caracteres[arroba - 1] == "." || caracteres[arroba + 1] == ".")
        return false;
    const std::vector<std::string> invalidos = Caracteres(kCaracteresInvalidos);
    for (const std::string& c : caracteres)
        for (const std::string& invalido : invalidos)
            if (c == invalido)
                return false;
    return true;
}

TF_Notify::TF_Notify(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Notificação");
    SetBounds(0, 0, 800, 664);

    btnEnviar.SetParent(&ToolBar1);
    btnEnviar.SetBounds(0, 0, ToolBar1.ButtonWidth(), ToolBar1.ButtonHeight());
    btnEnviar.SetCaption("&Enviar");
    btnEnviar.SetFlat(true);
    btnEnviar.SetHint("Enviar Notificação");
    btnEnviar.SetShowHint(true);
    B_Sair.SetLeft(ToolBar1.ButtonWidth());

    pnlRemetente.SetParent(this);
    pnlRemetente.SetBounds(0, 40, 800, 30);
    lblRemetente.SetParent(&pnlRemetente);
    lblRemetente.SetCaption("Remetente");
    lblRemetente.SetBounds(8, 8, 60, 13);
    cmbRemetente.SetParent(&pnlRemetente);
    cmbRemetente.SetBounds(72, 4, 400, 21);
    cmbRemetente.SetStyle(ComboBoxStyle::csDropDownList);
    cmbRemetente.SetTabOrder(0);

    qryDestinatario.AddFieldDef("SELECIONADO", velta::db::FieldType::Integer);
    qryDestinatario.AddFieldDef("CODIGO_CLIENTE", velta::db::FieldType::Float);
    qryDestinatario.AddFieldDef("RAZAO_SOCIAL", velta::db::FieldType::String, 100);
    qryDestinatario.AddFieldDef("EMAIL", velta::db::FieldType::Memo);
    qryDestinatario.AddFieldDef("ID_ENTIDADE", velta::db::FieldType::Float);
    grdDestinatario.SetParent(this);
    grdDestinatario.SetBounds(8, 76, 660, 170);
    grdDestinatario.SetTabOrder(1);
    grdDestinatario.AddLevel(&grdDestinatarioLevel1);
    grdDestinatarioLevel1.SetGridView(&grdDestinatarioDBTableView1);
    grdDestinatarioDBTableView1.SetDataSource(&dsDestinatario);
    grdDestinatarioDBTableView1.SetGroupByBox(false);
    const struct {
        GridColumn** coluna;
        const char* nome;
        const char* campo;
        const char* legenda;
        int largura;
        bool edita;
    } colunas[] = {
        {&grdDestinatarioSELECIONADO, "grdDestinatarioSELECIONADO", "SELECIONADO", "", 24, true},
        {&grdDestinatarioCODIGO_CLIENTE, "grdDestinatarioCODIGO_CLIENTE", "CODIGO_CLIENTE",
         "Código", 60, false},
        {&grdDestinatarioRAZAO_SOCIAL, "grdDestinatarioRAZAO_SOCIAL", "RAZAO_SOCIAL",
         "Razão Social", 250, false},
        {&grdDestinatarioEMAIL, "grdDestinatarioEMAIL", "EMAIL", "e-mail", 300, true},
        {&grdDestinatarioID_ENTIDADE, "grdDestinatarioID_ENTIDADE", "ID_ENTIDADE", "ID_ENTIDADE",
         60, false},
    };
    for (const auto& c : colunas) {
        GridColumn& coluna = grdDestinatarioDBTableView1.CreateColumn(c.nome);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetWidth(c.largura);
        coluna.SetEditing(c.edita);
        *c.coluna = &coluna;
    }
    grdDestinatarioSELECIONADO->SetCheckBox(Variant(1), Variant(0));
    grdDestinatarioEMAIL->SetEditor(ColumnEditor::Memo);
    grdDestinatarioID_ENTIDADE->SetVisible(false);

    const struct {
        Button* botao;
        const char* legenda;
        int topo;
    } botoesGrade[] = {{&btnEmailDestinatario, "e-mail...", 76},
                       {&b_SelecionarTodos, "Selecionar Todos", 106},
                       {&b_DesmarcarTodos, "Desmarcar Todos", 136},
                       {&b_InverterSelecao, "Inverter Seleção", 166}};
    for (const auto& b : botoesGrade) {
        b.botao->SetParent(this);
        b.botao->SetCaption(b.legenda);
        b.botao->SetBounds(676, b.topo, 116, 25);
    }

    lblAssunto.SetParent(this);
    lblAssunto.SetCaption("Assunto");
    lblAssunto.SetBounds(8, 256, 60, 13);
    edtAssunto.SetParent(this);
    edtAssunto.SetBounds(72, 252, 560, 21);
    edtAssunto.SetTabOrder(2);
    btnLocalizarAssunto.SetParent(this);
    btnLocalizarAssunto.SetCaption("Selecionar o Assunto");
    btnLocalizarAssunto.SetBounds(640, 250, 152, 25);
    meMensagens.SetParent(this);
    meMensagens.SetBounds(8, 280, 784, 248);
    meMensagens.SetScrollBars(ScrollStyle::ssVertical);
    meMensagens.SetTabOrder(3);

    pnlAnexo.SetParent(this);
    pnlAnexo.SetBounds(0, 530, 800, 130);
    mtAnexos.AddFieldDef("ARQUIVO", velta::db::FieldType::String, 260);
    mtAnexos.AddFieldDef("TAMANHO", velta::db::FieldType::String, 30);
    lvAnexos.SetParent(&pnlAnexo);
    lvAnexos.SetBounds(8, 4, 660, 120);
    lvAnexos.SetDataSource(&dsAnexos);
    lvAnexos.SetReadOnly(true);
    lvAnexos.AddColumn("ARQUIVO", "Arquivo", 480);
    lvAnexos.AddColumn("TAMANHO", "Tamanho", 120);
    btnAnexarArquivo.SetParent(&pnlAnexo);
    btnAnexarArquivo.SetCaption("Anexar Arquivo");
    btnAnexarArquivo.SetBounds(676, 4, 116, 25);
    btnRemoverAnexo.SetParent(&pnlAnexo);
    btnRemoverAnexo.SetCaption("Remover Anexo");
    btnRemoverAnexo.SetBounds(676, 34, 116, 25);
    OpenDialog1.Filter = "*.*";

    btnEnviar.OnClick = Bind(this, &TF_Notify::btnEnviarClick);
    btnLocalizarAssunto.OnClick = Bind(this, &TF_Notify::btnLocalizarAssuntoClick);
    btnEmailDestinatario.OnClick = Bind(this, &TF_Notify::btnEmailDestinatarioClick);
    btnAnexarArquivo.OnClick = Bind(this, &TF_Notify::btnAnexarArquivoClick);
    btnRemoverAnexo.OnClick = Bind(this, &TF_Notify::btnRemoverAnexoClick);
    lvAnexos.OnDblClick = Bind(this, &TF_Notify::lvAnexosDblClick);
    b_SelecionarTodos.OnClick = Bind(this, &TF_Notify::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = Bind(this, &TF_Notify::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = Bind(this, &TF_Notify::b_InverterSelecaoClick);
}

TF_Notify::~TF_Notify() {
    if (F_Notify == this)
        F_Notify = nullptr;
}

void TF_Notify::FormCreate(Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    mtAnexos.CreateDataSet();
}

void TF_Notify::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    for (int i = 0; i < listaAnexos.Count(); ++i)
        adicionarLinhaAnexo(listaAnexos.Objects(i));
}

void TF_Notify::FormDestroy(Component* Sender) {
    TF_Single_Form5::FormDestroy(Sender);
    listaAnexos.Clear();
}

std::string TF_Notify::tipoEmailProcesso() const {
    if (idProcesso == 1)
        return "FI";
    if (idProcesso == 2)
        return "CP";
    return "";
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela,
                                      TListaEntidades* ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos) {
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo.SetVisible(vExibiListaAnexos);
    meMensagens.SetHeight(vExibiListaAnexos ? 248 : 378);
    if (qryDestinatario.Active())
        qryDestinatario.EmptyTable();
    else
        qryDestinatario.CreateDataSet();

    cmbRemetente.Items().Clear();
    velta::db::Database& db = velta::framework::DataBase();
    velta::db::Params p;
    p.CreateParam("ID_PROCESSO").SetAsFloat(idProcesso);
    p.CreateParam("USUARIO").SetAsString(Trim(UsuarioBanco()));
    for (const char* sql :
         {"SELECT REMETENTE_DEFAULT FROM VELTA.PROCESSO_NOTIFICACAO "
          "WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO",
          "SELECT EM.EMAIL FROM VELTA_VEN.ENTIDADE_EMAIL EM, VELTA_RH.FUNCIONARIO F "
          "WHERE EM.ID_ENTIDADE = F.ID_ENTIDADE AND TRIM(F.USERNAME) = :USUARIO "
          "ORDER BY EM.ID_ENTIDADE_EMAIL"}) {
        velta::db::Statement st = db.Prepare(sql);
        st.Bind(p);
        while (st.Step())
            if (!st.IsNull(0))
                cmbRemetente.Items().Add(VarToStr(st.Value(0)));
    }
    if (cmbRemetente.Items().Count() > 0)
        cmbRemetente.SetItemIndex(0);

    ListaEntidades = ListaEntidade;
    if (ListaEntidade)
        alimentarGridDestinatario(*ListaEntidade);
}

void TF_Notify::alimentarGridDestinatario(TListaEntidades& ListaEntidade) {
    velta::db::Database& db = velta::framework::DataBase();
    velta::db::Statement st = db.Prepare(
        "SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE, E.NOME, NVL(EM.TIPO_MAIL, 'PE') TIPO_MAIL, "
        "EM.EMAIL FROM VELTA_VEN.ENTIDADE E LEFT JOIN VELTA_VEN.ENTIDADE_EMAIL EM "
        "ON EM.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.ID_ENTIDADE = :ID_ENTIDADE "
        "ORDER BY EM.ID_ENTIDADE_EMAIL");
    const std::string tipo = tipoEmailProcesso();
    for (int i = 0; i < ListaEntidade.Count(); ++i) {
        velta::db::Params p;
        p.CreateParam("ID_ENTIDADE").SetValue(ListaEntidade.Objects(i).idEntidade);
        st.Bind(p);
        bool primeira = true;
        std::string emails;
        while (st.Step()) {
            if (primeira) {
                qryDestinatario.Append();
                qryDestinatario.FieldByName("SELECIONADO").SetValue(Variant(1));
                qryDestinatario.FieldByName("CODIGO_CLIENTE").SetValue(st.Value(1));
                qryDestinatario.FieldByName("RAZAO_SOCIAL").SetValue(st.Value(2));
                qryDestinatario.FieldByName("ID_ENTIDADE").SetValue(st.Value(0));
                primeira = false;
            }
            if (!tipo.empty() && VarToStr(st.Value(3)) == tipo && !st.IsNull(4))
                emails += (emails.empty() ? "" : ";") + VarToStr(st.Value(4));
        }
        if (!primeira) {
            qryDestinatario.FieldByName("EMAIL").SetAsString(emails);
            qryDestinatario.Post();
        }
    }
    qryDestinatario.First();
}

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    const std::string nome = VarToStr(anexo.nomeArquivo);
    if (listaAnexos.IndexOf(nome) >= 0) {
        Aviso("ATENÇÃO: O Arquivo \" " + nome + "\" já foi anexado. Por favor verifique.");
        return false;
    }
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = Variant(idEntidade);
    listaAnexos.AddObject(nome, std::move(copia));
    return true;
}

void TF_Notify::removerAnexo(const std::string& arquivo) {
    if (const int i = listaAnexos.IndexOf(arquivo); i >= 0)
        listaAnexos.Delete(i);
}

void TF_Notify::adicionarLinhaAnexo(const TAnexo& anexo) {
    mtAnexos.Append();
    mtAnexos.FieldByName("ARQUIVO").SetAsString(VarToStr(anexo.nomeArquivo));
    mtAnexos.FieldByName("TAMANHO").SetAsString(VarToStr(anexo.tamanhoArquivo));
    mtAnexos.Post();
}

bool TF_Notify::validarListaDeEmail(TListaNotificacoes& pListaNotificacoes) {
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        const TNotificacoes& n = pListaNotificacoes.Objects(i);
        const std::string quem = VarToStr(n.chave) + " - " + VarToStr(n.nome) + "!";
        const std::string destinatario = Trim(VarToStr(n.destinatario));
        const char* falta = nullptr;
        if (Trim(VarToStr(n.mensagem)).empty())
            falta = "É Necessário Informar uma Mensagem para a Entidade: ";
        else if (Trim(VarToStr(n.remetente)).empty())
            falta = "É Necessário Informar o Remetente para a Entidade: ";
        else if (Trim(VarToStr(n.assunto)).empty())
            falta = "É Necessário Informar o Assunto para a Entidade: ";
        else if (destinatario.empty())
            falta = "É Necessário informar o Email para a Entidade: ";
        if (falta) {
            Aviso(falta + quem);
            return false;
        }
        std::size_t inicio = 0;
        for (;;) {
            const std::size_t fim = destinatario.find(';', inicio);
            if (!EmailValido(destinatario.substr(inicio, fim - inicio))) {
                Aviso("Email Inválido para a Entidade: " + quem);
                return false;
            }
            if (fim == std::string::npos)
                break;
            inicio = fim + 1;
        }
    }
    return true;
}

void TF_Notify::alimentarListaNotificacoes() {
    listaNotificacoes.Clear();
    for (qryDestinatario.First(); !qryDestinatario.Eof(); qryDestinatario.Next()) {
        if (qryDestinatario.FieldByName("SELECIONADO").AsInteger() != 1)
            continue;
        auto n = std::make_shared<TNotificacoes>();
        n->assunto = Variant(edtAssunto.Text());
        n->mensagem = Variant(meMensagens.Text());
        n->remetente = Variant(cmbRemetente.Text());
        n->destinatario = Variant(qryDestinatario.FieldByName("EMAIL").AsString());
        n->tabela = Variant(vTabela);
        n->chave = qryDestinatario.FieldByName("ID_ENTIDADE").Value();
        n->nome = qryDestinatario.FieldByName("RAZAO_SOCIAL").Value();
        n->idProcesso = Variant(idProcesso);
        n->codigoEmpresa = Variant(codigoEmpresa);
        for (int a = 0; a < listaAnexos.Count(); ++a)
            n->ListaAnexos.AddObject(listaAnexos.Strings(a), listaAnexos.Objeto(a));
        if (ListaEntidades) {
            const double id = qryDestinatario.FieldByName("ID_ENTIDADE").AsFloat();
            for (int e = 0; e < ListaEntidades->Count(); ++e) {
                const Variant& idEntidade = ListaEntidades->Objects(e).idEntidade;
                if (velta::rtl::StrToFloatDef(ListaEntidades->Strings(e), -1) == id ||
                    (!idEntidade.IsNullOrEmpty() &&
                     velta::rtl::StrToFloatDef(VarToStr(idEntidade), -1) == id)) {
                    n->Entidade = ListaEntidades->Objeto(e);
                    break;
                }
            }
        }
        const std::string chave = VarToStr(n->chave);
        listaNotificacoes.AddObject(chave, std::move(n));
    }
}

void TF_Notify::gravarEmailsEntidade(TListaNotificacoes& pListaNotificacoes) {
    velta::db::Database& db = velta::framework::DataBase();
    std::string tipo = tipoEmailProcesso();
    if (tipo.empty())
        tipo = "PE";
    for (int i = 0; i < pListaNotificacoes.Count(); ++i) {
        const TNotificacoes& n = pListaNotificacoes.Objects(i);
        std::string lista = Trim(VarToStr(n.destinatario)) + ";";
        lista = velta::rtl::StringReplace(lista, "\r\n", "", velta::rtl::rfReplaceAll);
        std::size_t inicio = 0;
        for (std::size_t fim = lista.find(';'); fim != std::string::npos;
             inicio = fim + 1, fim = lista.find(';', inicio)) {
            const std::string email =
                velta::rtl::LowerCase(Trim(lista.substr(inicio, fim - inicio)));
            if (email.empty())
                continue;
            try {
                velta::db::Params p;
                p.CreateParam("ID_ENTIDADE").SetValue(n.chave);
                p.CreateParam("TIPO_MAIL").SetAsString(tipo);
                p.CreateParam("EMAIL").SetAsString(email);
                if (velta::framework::FirstRow(
                        "SELECT 1 FROM VELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE "
                        "AND NVL(TIPO_MAIL, 'PE') = :TIPO_MAIL AND LOWER(EMAIL) = :EMAIL",
                        p))
                    continue;
                p.CreateParam("ID_ENTIDADE_EMAIL")
                    .SetAsFloat(ProximoValorSequencia("VELTA_VEN.SQ_ENTIDADE_EMAIL"));
                db.ExecSQL(
                    "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, "
                    "TIPO_MAIL, EMAIL) VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, "
                    ":EMAIL)",
                    p);
            } catch (const velta::rtl::Exception&) {
                // An address that cannot be stored does not hold the e-mail back.
            }
        }
    }
}

bool TF_Notify::existeDestinatarioSelecionado() {
    for (qryDestinatario.First(); !qryDestinatario.Eof(); qryDestinatario.Next())
        if (qryDestinatario.FieldByName("SELECIONADO").AsInteger() == 1)
            return true;
    return false;
}

void TF_Notify::btnEnviarClick(Component* Sender) {
    (void)Sender;
    if (MessageDlg("Deseja Enviar as Notificações?", MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    PostaPendente(qryDestinatario);
    if (!existeDestinatarioSelecionado()) {
        Aviso("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
        return;
    }
    try {
        alimentarListaNotificacoes();
        // A batch that fails its checks keeps the window open, so that the
        // person corrects the address or text the warning named.
        if (!validarListaDeEmail(listaNotificacoes)) {
            listaNotificacoes.Clear();
            return;
        }
        gravarEmailsEntidade(listaNotificacoes);
        if (notificar(listaNotificacoes))
            Aviso("Notificações Geradas com Sucesso!");
        listaNotificacoes.Clear();
        B_Sair.Click();
    } catch (const velta::rtl::EAbort&) {
        listaNotificacoes.Clear();
        throw;
    } catch (const velta::rtl::Exception& e) {
        listaNotificacoes.Clear();
        Aviso("Erro: " + e.Message());
    }
}

void TF_Notify::btnLocalizarAssuntoClick(Component* Sender) {
    (void)Sender;
    velta::db::Params p;
    p.CreateParam("ID_PROCESSO_NOTIFICACAO").SetAsFloat(idProcesso);
    const Variant escolhido = F_PesquisaGlobal2->Open(
        "SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" "
        "FROM VELTA.AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO",
        1, 2, 3, pgStyle::pgWordSearch, p);
    if (escolhido.IsNullOrEmpty())
        return;
    p.CreateParam("ID_AUTO_TEXTO").SetValue(escolhido);
    const auto texto = velta::framework::FirstRow(
        "SELECT ASSUNTO, MENSAGEM FROM VELTA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO "
        "AND ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO",
        p);
    edtAssunto.SetText(texto ? VarToStr(texto->values[0]) : std::string());
    // A new line at the end, also when the typed text does not end with one.
    std::vector<std::string> linhas = meMensagens.Lines();
    linhas.push_back(texto ? VarToStr(texto->values[1]) : std::string());
    meMensagens.SetLines(linhas);
}

void TF_Notify::btnEmailDestinatarioClick(Component* Sender) {
    (void)Sender;
    PostaPendente(qryDestinatario);
    if (qryDestinatario.IsEmpty())
        return;
    std::string sql =
        "SELECT EM.EMAIL \"Email\", DECODE(NVL(EM.TIPO_MAIL, 'PE'), 'FI', 'Financeiro', "
        "'FA', 'Faturamento', 'CO', 'Comercial', 'EX', 'Exportação', 'PE', 'Pessoal', "
        "'CP', 'Compras', 'Transferencia de Arquivos') \"Tipo de Email\" "
        "FROM VELTA_VEN.ENTIDADE_EMAIL EM, VELTA_VEN.ENTIDADE E "
        "WHERE EM.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :CODIGO_CLIENTE";
    velta::db::Params p;
    p.CreateParam("CODIGO_CLIENTE")
        .SetAsFloat(qryDestinatario.FieldByName("CODIGO_CLIENTE").AsFloat());
    if (const std::string tipo = tipoEmailProcesso(); !tipo.empty()) {
        sql += " AND NVL(EM.TIPO_MAIL, 'PE') <> :TIPO_MAIL";
        p.CreateParam("TIPO_MAIL").SetAsString(tipo);
    }
    const Variant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgStyle::pgWordSearch, p);
    if (escolhido.IsNullOrEmpty())
        return;
    const std::string atual = qryDestinatario.FieldByName("EMAIL").AsString();
    qryDestinatario.Edit();
    qryDestinatario.FieldByName("EMAIL").SetAsString(
        atual.empty() ? VarToStr(escolhido) : atual + ";" + VarToStr(escolhido));
    qryDestinatario.Post();
}

void TF_Notify::btnAnexarArquivoClick(Component* Sender) {
    (void)Sender;
    if (!OpenDialog1.Execute())
        return;
    const std::string caminho = OpenDialog1.FileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(caminho, ec)) {
        Aviso("ATENÇÃO: O Arquivo \"" + caminho + "\" não existe. Por favor verifique.");
        return;
    }
    TAnexo anexo;
    anexo.nomeArquivo = Variant(std::filesystem::path(caminho).filename().string());
    anexo.caminhoArquivo = Variant(caminho);
    anexo.tamanhoArquivo = Variant(getTamanhoArquivoFormatado(caminho));
    if (adicionarAnexo(anexo, 0))
        adicionarLinhaAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick(Component* Sender) {
    (void)Sender;
    if (!mtAnexos.Active() || mtAnexos.IsEmpty())
        return;
    removerAnexo(mtAnexos.FieldByName("ARQUIVO").AsString());
    mtAnexos.Delete();
}

void TF_Notify::lvAnexosDblClick(Component* Sender) {
    (void)Sender;
    if (!mtAnexos.Active() || mtAnexos.IsEmpty())
        return;
    if (const int i = listaAnexos.IndexOf(mtAnexos.FieldByName("ARQUIVO").AsString()); i >= 0)
        AbreArquivo(VarToStr(listaAnexos.Objects(i).caminhoArquivo));
}

void TF_Notify::marcaDestinatarios(int (*novoValor)(int atual)) {
    PostaPendente(qryDestinatario);
    for (qryDestinatario.First(); !qryDestinatario.Eof(); qryDestinatario.Next()) {
        qryDestinatario.Edit();
        velta::db::Field& f = qryDestinatario.FieldByName("SELECIONADO");
        f.SetValue(Variant(novoValor(static_cast<int>(f.AsInteger()))));
        qryDestinatario.Post();
    }
    qryDestinatario.First();
}

void TF_Notify::b_SelecionarTodosClick(Component* Sender) {
    (void)Sender;
    marcaDestinatarios([](int) { return 1; });
}

void TF_Notify::b_DesmarcarTodosClick(Component* Sender) {
    (void)Sender;
    marcaDestinatarios([](int) { return 0; });
}

void TF_Notify::b_InverterSelecaoClick(Component* Sender) {
    (void)Sender;
    marcaDestinatarios([](int atual) { return atual == 1 ? 0 : 1; });
}

VELTA_REGISTER_FORM(TF_Notify)
