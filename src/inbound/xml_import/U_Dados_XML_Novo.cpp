/*
 * Drives the import of one NF-e or CT-e: it gets the XML from the store, a file or a folder, picks
 * the form for its version and opens that form once the document passes the checks. ImportaXML
 * must run first, as it loads the company's settings that the requests and checks use.
 * B_ImportaClick then runs the sequence; CriaFormulario leaves the loaded form in legado_ or
 * form_, not both, and LiberaFormulario discards it on refusal, on error and after use. For a
 * folder import, sXML and the stored paths remain so that moverXML can move the file later.
 */
#include "inbound/xml_import/U_Dados_XML_Novo.h"
#include "inbound/xml_import/ChaveAcessoGravacao.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/SqlText.h"
#include "framework/search/C_Filter.h"
#include "inbound/xml_import/DadosXmlRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/RegistroXmlRecebido.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/Params.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"
#include "platform/os/Files.h"
#include "platform/os/Preferences.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Dados_XML_Novo* F_Dados_XML_Novo = nullptr;

namespace {

const char* const kChavePreferencias = "Software\\Tavoroni\\preferencias\\NotaEntradaImportacaoXML";
const char* const kAdvertencia = ".:: Advertência ::.";
const char* const kVersaoNaoSuportada =
    "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!";
const char* const kNaoEncontrada =
    "Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:\r\n\r\n1) Integridade do "
    "XML ( Pode estar corrompido).\r\n2) Está salvo em formato ANSI.\r\nCaso afirmativo siga os "
    "seguintes passos:\r\n1) Descarte o XML enviado pelo fornecedor.\r\n2) Efetue o download do "
    "XML no site da receita federal utilizando a chave de acesso da nota e o Certificado "
    "Digital.\r\n3) Salve em formato ANSI.\r\n4) Importe novamente na pasta do edoc.\r\n5) Tente "
    "novamente.";

// Joins with line feeds between lines and none at the end, so it exactly undoes Linhas.
std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        t += (i == 0 ? "" : "\n") + linhas[i];
    return t;
}

// Splits at line feeds and keeps empty pieces: "a\n" gives "a" and "", and an empty text gives one
// empty line. A carriage return stays at the end of its line, so the text can be rebuilt
// unchanged.
std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> l;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fim = texto.find('\n', inicio);
        l.push_back(texto.substr(inicio, fim == std::string::npos ? fim : fim - inicio));
        if (fim == std::string::npos)
            return l;
        inicio = fim + 1;
    }
}

std::string LeArquivo(const std::string& caminho) {
    return inbound::LeArquivoXml(caminho);
}

// Whatever follows the last dot of the file name counts as an extension: "nota.1" has one, so
// callers add no ".xml" to it.
bool TemExtensao(const std::string& nome) {
    return std::filesystem::path(nome).has_extension();
}

// Checks length and digits only, not the check digit. It does not trim, so a space in the text
// makes it fail.
bool Chave44(const std::string& t) {
    if (t.size() != 44)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Lets a formatted number be compared with a plain one: "12.345/67" becomes "1234567".
std::string Digitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

void Aviso(const std::string& texto) {
    MessageBox(texto, kAdvertencia, MB_OK | MB_ICONWARNING);
}

}  // namespace

// Builds the dialog in its NF-e state: one key field, with the file and folder controls hidden.
// The selection handlers are attached after the initial SetItemIndex, so setting the first choice
// does not run them before the later controls are placed.
TF_Dados_XML_Novo::TF_Dados_XML_Novo(Component* AOwner)
    : TF_Single_Form5(AOwner, "F_Dados_XML_Novo") {
    SetCaption("Dados XML");
    SetPosition(Position::poScreenCenter);
    SetBorderStyle(BorderStyle::bsSingle);
    SetBounds(0, 0, 540, 300);
    MontaBotaoBarra(ToolBar1, B_Importa, "&Importa", "Importar arquivo");
    B_Importa.OnClick = Bind(this, &TF_Dados_XML_Novo::B_ImportaClick);
    Importar1.SetCaption("Importa");
    Importar1.OnClick = [this](Component* s) { B_ImportaClick(s); };
    PopupMenu1.Add(&Importar1);
    SetPopupMenu(&PopupMenu1);
    OpenDialog1.Filter = "xml|*.xml";

    const auto rotulo = [this](Label& l, const char* texto, int x, int y) {
        l.SetParent(this);
        l.SetCaption(texto);
        l.SetBounds(x, y, 200, 16);
    };
    rotulo(lblTipoDocumento, "Tipo Documento", 8, 48);
    RGPTIPO.SetParent(this);
    RGPTIPO.SetBounds(8, 66, 200, 44);
    RGPTIPO.SetColumns(2);
    RGPTIPO.Items().Add("NFe");
    RGPTIPO.Items().Add("CTe");
    RGPTIPO.SetItemIndex(0);
    RGPTIPO.OnClick = [this](Component* s) { rdgTipoDocumentoClick(s); };
    rotulo(lblTipoImportacao, "Tipo Importação", 220, 48);
    RGTipoImportacao.SetParent(this);
    RGTipoImportacao.SetBounds(220, 66, 200, 44);
    RGTipoImportacao.SetColumns(2);
    RGTipoImportacao.Items().Add("Arquivo");
    RGTipoImportacao.Items().Add("Pasta");
    RGTipoImportacao.SetItemIndex(0);
    RGTipoImportacao.SetEnabled(false);
    RGTipoImportacao.OnClick = [this](Component* s) { RGTipoImportacaoClick(s); };

    rotulo(lblComando, "Chave de Acesso", 8, 118);
    edt_ChaveAcesso.SetParent(this);
    edt_ChaveAcesso.SetBounds(8, 136, 440, 21);
    edt_ChaveAcesso.SetMaxLength(44);
    // Both buttons occupy the same spot beside the field, so the code that changes the mode must
    // show at most one of them.
    for (SpeedButton* b : {&b_arquivo, &btnImportacaoPasta}) {
        b->SetParent(this);
        b->SetBounds(452, 135, 23, 23);
        b->SetCaption("...");
        b->SetVisible(false);
    }
    b_arquivo.OnClick = [this](Component* s) { b_arquivoClick(s); };
    btnImportacaoPasta.OnClick = [this](Component* s) { btnImportacaoPastaClick(s); };
    rotulo(lblChaveAcesso, "Chave de Acesso", 8, 166);
    edtChaveAcesso.SetParent(this);
    edtChaveAcesso.SetBounds(8, 184, 440, 21);
    edtChaveAcesso.SetMaxLength(44);
    rotulo(lblCaminhoBackup, "Mover para", 8, 214);
    edtCaminhoBackup.SetParent(this);
    edtCaminhoBackup.SetBounds(8, 232, 440, 21);
    edtCaminhoBackup.SetMaxLength(44);
    btnCaminhoBackup.SetParent(this);
    btnCaminhoBackup.SetBounds(452, 231, 23, 23);
    btnCaminhoBackup.SetCaption("...");
    btnCaminhoBackup.OnClick = [this](Component* s) { btnCaminhoBackupClick(s); };
    MostraPasta(false);

    // Both key fields share this handler, which looks at edt_ChaveAcesso whichever of the two lost
    // the focus.
    edt_ChaveAcesso.OnExit = [this](Component* s) { edt_ChaveAcessoExit(s); };
    edtChaveAcesso.OnExit = [this](Component* s) { edt_ChaveAcessoExit(s); };
    edtCaminhoBackup.OnExit = [this](Component* s) { edtCaminhoBackupExit(s); };
    // F3 acts as the button does, and only while that button is visible, so it has no effect for
    // an NF-e.
    const KeyEvent arquivo = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3 && b_arquivo.Visible())
            b_arquivoClick(s);
    };
    edt_ChaveAcesso.OnKeyDown = arquivo;
    edtChaveAcesso.OnKeyDown = arquivo;
    edtCaminhoBackup.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3 && btnCaminhoBackup.Visible())
            btnCaminhoBackupClick(s);
    };
    OnKeyDown = [this](Component* s, Word& k, ShiftState shift) { FormKeyDown(s, k, shift); };
}

// The global is cleared only if it still points here, so destroying one dialog does not disconnect
// another.
TF_Dados_XML_Novo::~TF_Dados_XML_Novo() {
    if (F_Dados_XML_Novo == this)
        F_Dados_XML_Novo = nullptr;
}

void TF_Dados_XML_Novo::FormCreate(Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    edt_ChaveAcesso.SetText("");
    edtChaveAcesso.SetText("");
    edtCaminhoBackup.SetText("");
}

// Developer mode is switched off at each showing, so it has to be turned on again every time the
// dialog opens.
void TF_Dados_XML_Novo::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    if (edt_ChaveAcesso.CanFocus())
        edt_ChaveAcesso.SetFocus();
    vAtivaModoDesenvolvedor = false;
    SetCaption("Dados XML");
}

// Loads the company's store settings into members, prepares the document type and shows the
// dialog. Missing settings raise an exception before anything is shown.
void TF_Dados_XML_Novo::ImportaXML(Component*, const rtl::Variant& CodigoEmpresa) {
    db::Params p;
    p.CreateParam("codigo_empresa").SetValue(CodigoEmpresa);
    const auto r = framework::FirstRow(
        framework::SqlLines(
            {"SELECT /*PRG# 1753*/ P.XML_USUARIO, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO,",
             "       P.XML_SENHA, P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA,",
             "       P.EDOC_DELIMITADOR, VELTA.SO_NUMERO(E.CGC) CNPJ,",
             "       P.IDENTIFICACAO_AMBIENTE_NFE, E.UF", "  FROM VELTA_NFE.PARAMETROS P",
             "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
             " WHERE P.CODIGO_EMPRESA = :codigo_empresa"}),
        p);
    codEmpresa = CodigoEmpresa;
    // Without a parameter row each field reads as empty, so the checks below fail at the first one
    // with the host message.
    const auto valor = [&r](const char* campo) {
        return r ? rtl::Trim(rtl::VarToStr(r->Field(campo))) : std::string();
    };
    // Checked in this order, so with several settings missing only the first is reported. CNPJ, UF
    // and environment are read without being required.
    for (const auto& [campo, texto] :
         {std::pair{"XML_HOST", "Atenção! Host não configurado!"},
          std::pair{"XML_PORTA", "Atenção! Porta não configurada!"},
          std::pair{"XML_GRUPO", "Atenção! Grupo não configurado!"},
          std::pair{"XML_USUARIO", "Atenção! Usuario não configurado!"},
          std::pair{"XML_SENHA", "Atenção! Senha não configurada!"},
          std::pair{"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}})
        if (valor(campo).empty())
            throw rtl::Exception(texto);
    // Kept untrimmed, as is the password further down, because blanks may be part of the value.
    // The check above trims only to find out whether there is any text.
    delimitador = r ? rtl::VarToStr(r->Field("EDOC_DELIMITADOR")) : std::string();
    ambienteNFe_ = valor("IDENTIFICACAO_AMBIENTE_NFE");
    ufEmpresa_ = valor("UF");
    const std::string host = valor("XML_HOST");
    ServerURL = (rtl::LowerCase(host.substr(0, 4)) == "http" ? host : "http://" + host) + ":" +
                valor("XML_PORTA");
    // The store's credentials live here only, for its requests.
    usuario_ = valor("XML_USUARIO");
    senha_ = r ? rtl::VarToStr(r->Field("XML_SENHA")) : std::string();
    grupo_ = valor("XML_GRUPO");
    cnpj_ = valor("CNPJ");
    // With FNotaEntradaNovo set, the dialog takes CT-e only and the type choice is locked.
    if (FNotaEntradaNovo) {
        RGPTIPO.SetItemIndex(1);
        RGPTIPO.SetEnabled(false);
    } else {
        RGPTIPO.SetItemIndex(0);
        RGPTIPO.SetEnabled(true);
    }
    // Called directly so that captions, buttons and fields follow the type even if setting the
    // index raised no click.
    rdgTipoDocumentoClick(&RGPTIPO);
    ShowModal();
}

// Shows or hides the folder controls as a group. b_arquivo is not among them: callers set it
// themselves, since it is hidden in folder mode and shown for a single CT-e file.
void TF_Dados_XML_Novo::MostraPasta(bool pasta) {
    for (Control* c :
         std::initializer_list<Control*>{&lblChaveAcesso, &edtChaveAcesso, &lblCaminhoBackup,
                                         &edtCaminhoBackup, &btnCaminhoBackup, &btnImportacaoPasta})
        c->SetVisible(pasta);
}

// Brings the controls into line with the document type and clears fields left from the previous
// one. The first field changes meaning with the mode: access key for an NF-e, file path for a CT-e
// file, folder for a CT-e folder import, which reloads the remembered paths.
void TF_Dados_XML_Novo::rdgTipoDocumentoClick(Component*) {
    if (Cte()) {
        lblComando.SetCaption("Arquivo XML");
        b_arquivo.SetVisible(true);
        RGTipoImportacao.SetEnabled(true);
        if (Pasta()) {
            MostraPasta(true);
            b_arquivo.SetVisible(false);
            lblComando.SetCaption("Caminho");
            edt_ChaveAcesso.SetText(carregarRegistro("caminho"));
            edtCaminhoBackup.SetText(carregarRegistro("caminhoBackup"));
        } else {
            MostraPasta(false);
            edt_ChaveAcesso.SetText("");
        }
    } else {
        lblComando.SetCaption("Chave de Acesso");
        b_arquivo.SetVisible(false);
        RGTipoImportacao.SetEnabled(false);
        MostraPasta(false);
        edt_ChaveAcesso.SetText("");
    }
    edtChaveAcesso.SetText("");
}

// Going back to a single file reuses rdgTipoDocumentoClick for the caption and fields; the lines
// after it then settle the file state.
void TF_Dados_XML_Novo::RGTipoImportacaoClick(Component* Sender) {
    if (Pasta()) {
        lblComando.SetCaption("Caminho");
        MostraPasta(true);
        b_arquivo.SetVisible(false);
        edt_ChaveAcesso.SetText(carregarRegistro("caminho"));
        edtCaminhoBackup.SetText(carregarRegistro("caminhoBackup"));
    } else {
        rdgTipoDocumentoClick(Sender);
        MostraPasta(false);
        b_arquivo.SetVisible(true);
        edt_ChaveAcesso.SetText("");
    }
    edtChaveAcesso.SetText("");
}

void TF_Dados_XML_Novo::b_arquivoClick(Component*) {
    if (!OpenDialog1.Execute() || Pasta())
        return;
    std::string nome = OpenDialog1.FileName;
    if (!TemExtensao(nome))
        nome += ".xml";
    edt_ChaveAcesso.SetText(nome);
}

// The remembered folder is both the starting point and the variable that receives the choice.
// Cancelling leaves field and preference as they were.
void TF_Dados_XML_Novo::btnImportacaoPastaClick(Component*) {
    std::string pasta = carregarRegistro("caminho");
    if (!SelectDirectory("Selecione uma pasta", pasta, pasta))
        return;
    edt_ChaveAcesso.SetText(pasta);
    salvarRegistro(pasta, "caminho");
}

void TF_Dados_XML_Novo::btnCaminhoBackupClick(Component*) {
    std::string pasta = carregarRegistro("caminhoBackup");
    if (!SelectDirectory("Selecione uma pasta", pasta, pasta))
        return;
    edtCaminhoBackup.SetText(pasta);
    salvarRegistro(pasta, "caminhoBackup");
}

// Runs for a CT-e only, so an NF-e key is not saved as a path. For a single file, "C:\xml\nota" is
// completed to "C:\xml\nota.xml" before it is stored; a folder is stored as typed.
void TF_Dados_XML_Novo::edt_ChaveAcessoExit(Component*) {
    std::string texto = edt_ChaveAcesso.Text();
    if (texto.empty() || !Cte())
        return;
    if (!Pasta() && !TemExtensao(texto)) {
        texto += ".xml";
        edt_ChaveAcesso.SetText(texto);
    }
    salvarRegistro(texto, "caminho");
}

void TF_Dados_XML_Novo::edtCaminhoBackupExit(Component*) {
    if (!edtCaminhoBackup.Text().empty() && Cte())
        salvarRegistro(edtCaminhoBackup.Text(), "caminhoBackup");
}

// Ctrl+Shift+M toggles developer mode. The shift state must be exactly these two keys, so adding
// Alt does nothing. While the mode is on, XmlNFe reads a local file instead of asking the server.
void TF_Dados_XML_Novo::FormKeyDown(Component*, Word& Key, ShiftState Shift) {
    if ((Key != 'M' && Key != 'm') || Shift != (ssCtrl | ssShift))
        return;
    vAtivaModoDesenvolvedor = !vAtivaModoDesenvolvedor;
    SetCaption(vAtivaModoDesenvolvedor ? "Dados XML - Modo Desenvolvedor Ativado" : "Dados XML");
}

void TF_Dados_XML_Novo::salvarRegistro(const std::string& dir, const std::string& campo) {
    os::PreferenceStore().WriteString(kChavePreferencias, campo, dir);
}

// A failed read counts as no remembered path, so the dialog still works. Writing has no such
// fallback: its exception reaches the caller.
std::string TF_Dados_XML_Novo::carregarRegistro(const std::string& campo) {
    try {
        return os::PreferenceStore().ReadString(kChavePreferencias, campo);
    } catch (const std::exception&) {
        return {};
    }
}

// An NF-e's version is taken from the text itself, while a CT-e is parsed first. A CT-e whose root
// is not cteProc gives an empty version.
std::string TF_Dados_XML_Novo::retornaVersao(const std::vector<std::string>& sfile,
                                             const std::string& retorno) {
    const std::string texto = Texto(sfile);
    if (rtl::UpperCase(retorno) != "CTE")
        return inbound::VersaoTextoNFe(texto);
    const inbound::TDocumentoXml documento(texto);
    return documento.Raiz().Nome() == "cteProc" ? inbound::VersaoCTe(documento) : std::string();
}

// Frees whichever form is loaded and can be called when there is none. The globals are cleared
// before Free, and only when they point to that form, so they do not keep a dangling address.
// form_ can hold the V2 or the V3 form, hence both comparisons.
void TF_Dados_XML_Novo::LiberaFormulario() {
    if (legado_ != nullptr) {
        if (F_Nota_Entrada_DE_PARA_Produtos == legado_)
            F_Nota_Entrada_DE_PARA_Produtos = nullptr;
        Free(legado_);
        legado_ = nullptr;
    }
    if (form_ == nullptr)
        return;
    if (F_Nota_Entrada_DE_PARA_Produtos_V3_Novo == form_)
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
    if (F_Nota_Entrada_DE_PARA_Produtos_V2_Novo == form_)
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
    Free(form_);
    form_ = nullptr;
}

void TF_Dados_XML_Novo::CriaFormulario(const std::string& versao, const std::string& especie,
                                       const std::string& texto) {
    LiberaFormulario();
    const bool cte = especie == "CTE";
    const bool novo = cte ? versao == "3.00" || versao == "4.00" : versao == "4.00";
    // NF-e 2.00 and CT-e 1.04: the legacy form, its source this dialog.
    if ((!cte && (versao == "2.00" || versao == "2.0")) || (cte && versao == "1.04")) {
        // Held in a member because the legacy form keeps a plain pointer to it. It must live as
        // long as the form, and B_ImportaClick reads its key again after the form closes.
        origemLegado_ = std::make_unique<TOrigemImportacaoXml>();
        origemLegado_->TipoDocumento = cte ? 1 : 0;
        origemLegado_->ChaveAcesso = cte ? std::string() : rtl::Trim(edt_ChaveAcesso.Text());
        origemLegado_->codEmpresa = codEmpresa.AsFloat();
        origemLegado_->Servidor = ServerURL;
        origemLegado_->Usuario = usuario_;
        origemLegado_->Senha = senha_;
        legado_ = Create<TF_Nota_Entrada_DE_PARA_Produtos>(this);
        F_Nota_Entrada_DE_PARA_Produtos = legado_;
        legado_->Origem = origemLegado_.get();
        if (!cte)
            legado_->SetChaveNFe(origemLegado_->ChaveAcesso);
        // The document is deactivated and emptied before the new text goes in, and the text must
        // be in place before ExecutaWS runs.
        legado_->XMLDocument1.SetActive(false);
        legado_->XMLDocument1.XML.Clear();
        legado_->XMLDocument1.XML.Add(texto);
        try {
            legado_->ExecutaWS();
        } catch (...) {
            // A form whose loading failed must not stay in legado_, where later code would take it
            // for a loaded document. The exception then goes on to the caller.
            LiberaFormulario();
            throw;
        }
        return;
    }
    if (versao == "1.04" || (!cte && versao != "3.10" && !novo)) {
        Aviso(kVersaoNaoSuportada);
        // The notice has already told the user, so the import ends with an abort, which
        // B_ImportaClick passes on without a second message box.
        rtl::Abort();
    }
    if (novo) {
        form_ = Create<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = form_;
    } else {
        auto* anterior = Create<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(this);
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = anterior;
        form_ = anterior;
    }
    // Company, state, key and kind are handed over before ExecutaWS, so they are in place while
    // the document loads.
    form_->CodigoEmpresa = codEmpresa.AsFloat();
    form_->UfEmpresa = ufEmpresa_;
    if (!cte)
        form_->nChaveAcesso = rtl::Trim(edt_ChaveAcesso.Text());
    form_->nEspecie = especie;
    form_->XMLDocument1.SetActive(false);
    form_->XMLDocument1.XML.Clear();
    form_->XMLDocument1.XML.Add(texto);
    try {
        form_->ExecutaWS(especie);
    } catch (...) {
        LiberaFormulario();
        throw;
    }
}

// The route for a CT-e, whose lines come from a file. An NF-e calls CriaFormulario directly with
// the text it received.
void TF_Dados_XML_Novo::inicializaDePara(const std::vector<std::string>& sXML,
                                         const std::string& sEspecie) {
    CriaFormulario(retornaVersao(sXML, sEspecie), sEspecie, Texto(sXML));
}

// Returns the NF-e's XML text or throws. In developer mode the argument is a file name and no
// request is made.
std::string TF_Dados_XML_Novo::XmlNFe(const std::string& chave) {
    if (vAtivaModoDesenvolvedor) {
        std::string nome = chave;
        if (!TemExtensao(nome))
            nome += ".xml";
        return LeArquivo(nome);
    }
    // Stops an unusable address before credentials are sent. A host "httpsrv" got no prefix in
    // ImportaXML, so "httpsrv:8080" holds no "://"; the whole text is then taken as the scheme and
    // refused.
    const std::string esquema = rtl::LowerCase(ServerURL.substr(0, ServerURL.find("://")));
    if (esquema != "http" && esquema != "https")
        throw rtl::Exception("Endereço do servidor de XML inválido.");
    net::HttpRequest pedido;
    // The key, group and CNPJ are percent-encoded so that a reserved character in one of them
    // cannot split or end the query string.
    pedido.url = ServerURL + "/ManagerAPIWeb/nfe/xml?ChaveNota=" + net::PercentEncode(chave) +
                 "&encode=true&grupo=" + net::PercentEncode(grupo_) +
                 "&cnpj=" + net::PercentEncode(cnpj_);
    pedido.Header("encode", "true");
    pedido.Header("cnpj", cnpj_);
    pedido.Header("grupo", grupo_);
    pedido.auth = net::HttpAuth::Basic(usuario_, senha_);
    net::HttpClient cliente;
    const net::HttpResponse resposta = cliente.Send(pedido);
    if (!resposta.Ok())
        throw rtl::Exception("O servidor de XML respondeu " + std::to_string(resposta.status) +
                             " ao pedir o XML da chave " + chave + ".");
    std::string texto = resposta.Text();
    // Pipe characters are taken out of the whole reply, XML included, before it is examined.
    std::erase(texto, '|');
    const std::string maiusculo = rtl::UpperCase(texto);
    // The server can report a failure in the body of a successful response, so the status check
    // above is not enough. The search uses an upper-case copy, while the message shown comes from
    // the text itself.
    if (maiusculo.find("EXCEPTION") != std::string::npos) {
        // Not in the store: said once, with the key looked for.
        if (maiusculo.find("ESPDMANNFEHANDLENOTFOUNDEXCEPTION") != std::string::npos) {
            Aviso(std::string(kNaoEncontrada) + "\r\n\r\nChave de acesso: " + chave);
            rtl::Abort();
        }
        // Cuts up to two leading parts that end in the delimiter, leaving the message: with ";",
        // "A;B;falha" becomes "falha", and so does "A;falha". An empty delimiter would match at
        // once and remove nothing, so the loop is skipped.
        for (int i = 0; i < 2 && !delimitador.empty(); ++i)
            if (const std::size_t p = texto.find(delimitador); p != std::string::npos)
                texto.erase(0, p + delimitador.size());
        throw rtl::Exception(texto);
    }
    return texto;
}

// Refuses an NF-e whose key is already recorded or whose issuer is not a registered supplier. On
// refusal it has already told the user and freed the form, so the caller just returns. On success
// it leaves the supplier's code in the loaded form, which therefore must exist beforehand.
bool TF_Dados_XML_Novo::ConfereNFe() {
    const std::string chave = rtl::Trim(edt_ChaveAcesso.Text());
    if (const auto nota = inbound::NotaEntradaDaChave(
            framework::DataBase(), codEmpresa.IsNullOrEmpty() ? 0 : codEmpresa.AsFloat(), chave)) {
        MessageBox(inbound::TextoChaveCadastrada(*nota, {}), "Erro", MB_OK | MB_ICONERROR);
        LiberaFormulario();
        return false;
    }
    db::Params pf;
    pf.CreateParam("CGC").SetAsString(CnpjEmitenteCarregado());
    const auto fornecedor = framework::FirstRow(
        framework::SqlLines({"SELECT /*PRG# 1753*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF",
                             "  FROM VELTA_MAT.FORNECEDOR F, VELTA_VEN.ENTIDADE E",
                             " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND E.CPF_CNPJ = :CGC"}),
        pf);
    if (!fornecedor) {
        MessageBox("Fornecedor não cadastrado", "Importação XML", MB_OK | MB_ICONINFORMATION);
        LiberaFormulario();
        return false;
    }
    FornecedorCarregado(fornecedor->Field("CODIGO_FORNECEDOR").AsFloat());
    return true;
}

// Needs a loaded form: with legado_ null it reads form_ without a check. B_ImportaClick tests both
// pointers before coming this far.
std::string TF_Dados_XML_Novo::CnpjEmitenteCarregado() const {
    return legado_ != nullptr ? legado_->CNPJEmitente : form_->CNPJEmitente;
}

std::string TF_Dados_XML_Novo::DestinatarioCarregado() const {
    // The legacy form read the CT-e 1.04 taker of toma03 (or a toma3).
    if (legado_ != nullptr)
        return Cte() ? legado_->CNPJEmitenteCTe : origemLegado_->CNPJDestinatario;
    // A CT-e is addressed to its taker, so the number is worked out again from the XML held by the
    // form.
    if (Cte())
        return inbound::CnpjTomador(inbound::TDocumentoXml(form_->XMLDocument1.Texto()), "CTE");
    return form_->CNPJDestinatario;
}

void TF_Dados_XML_Novo::FornecedorCarregado(double fornecedor) {
    if (legado_ != nullptr)
        legado_->codigo_fornecedor = fornecedor;
    else
        form_->codigo_fornecedor = fornecedor;
}

// Runs the whole import: check the fields, load the XML into a form, check supplier and recipient,
// show the form, free it. The field checks come first, so a refused entry causes no request and
// creates no form.
void TF_Dados_XML_Novo::B_ImportaClick(Component*) {
    const std::string principal = rtl::Trim(edt_ChaveAcesso.Text());
    // Shows the reason first and then puts the cursor in the field to be corrected.
    const auto recusa = [](const std::string& texto, WinControl& foco) {
        Aviso(texto);
        if (foco.CanFocus())
            foco.SetFocus();
    };
    if (principal.empty()) {
        recusa(!Cte()    ? "É necessário informar uma chave de acesso! Por favor Verifique!"
               : Pasta() ? "É necessário informar o caminho! Por favor Verifique!"
                         : "É necessário informar um arquivo XML CTe válido! Por favor Verifique!",
               edt_ChaveAcesso);
        return;
    }
    if (Cte() && Pasta()) {
        if (rtl::Trim(edtCaminhoBackup.Text()).empty()) {
            recusa("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!",
                   edtCaminhoBackup);
            return;
        }
        if (rtl::Trim(edtChaveAcesso.Text()).empty()) {
            recusa("É necessário informar a chave a ser localizada! Por favor Verifique!",
                   edtChaveAcesso);
            return;
        }
        // The key names the file looked for: 44 digits only.
        if (!Chave44(edtChaveAcesso.Text())) {
            recusa("Informe uma chave válida! Por favor Verifique!", edtChaveAcesso);
            return;
        }
    }
    // In developer mode the field holds a file name, so the 44-digit rule is left out.
    if (!Cte() && !vAtivaModoDesenvolvedor && !Chave44(principal)) {
        recusa("Informe uma chave válida! Por favor Verifique!", edt_ChaveAcesso);
        return;
    }

    if (Cte() && !Pasta()) {
        std::string arquivo = principal;
        if (!TemExtensao(arquivo)) {
            arquivo += ".xml";
            edt_ChaveAcesso.SetText(arquivo);
        }
        if (!os::FileExists(arquivo)) {
            MessageBox("Arquivo Inexistente !", "Erro", MB_OK | MB_ICONERROR);
            if (edt_ChaveAcesso.CanFocus())
                edt_ChaveAcesso.SetFocus();
            return;
        }
        try {
            inicializaDePara(Linhas(LeArquivo(arquivo)), "CTE");
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            MessageBox(e.what(), "Erro ao Recuperar XML do Cte! ", MB_OK | MB_ICONERROR);
            throw;
        }
    } else if (Cte()) {
        const std::string chave = edtChaveAcesso.Text();
        sXML.clear();
        // An empty name is the sign for "not found" below and makes moverXML do nothing, so the
        // result of an earlier search must be cleared first.
        ArquivoChaveAcesso.clear();
        std::error_code erro;
        // With the error code, a folder that cannot be opened gives an empty listing and ends in
        // the "not found" notice instead of an exception. Subfolders are not searched.
        for (const auto& entrada : std::filesystem::directory_iterator(principal, erro)) {
            const std::filesystem::path& caminho = entrada.path();
            // The key may stand anywhere in the file name, and ".XML" counts as well. The loop
            // does not stop at a match, so with several the last one listed is kept.
            if (rtl::LowerCase(caminho.extension().string()) != ".xml" ||
                caminho.filename().string().find(chave) == std::string::npos ||
                !entrada.is_regular_file())
                continue;
            sXML = Linhas(LeArquivo(caminho.string()));
            ArquivoChaveAcesso = caminho.filename().string();
        }
        if (ArquivoChaveAcesso.empty()) {
            Aviso("Arquivo xml não encontrado!");
            return;
        }
        // Remembered for moverXML, which must work on the paths of this import even if the fields
        // change meanwhile. The backup folder is created now, before the form opens.
        CaminhoChaveAcesso = principal;
        CaminhoChaveAcessoBackup = rtl::Trim(edtCaminhoBackup.Text());
        os::ForceDirectories(CaminhoChaveAcessoBackup);
        inicializaDePara(sXML, "CTE");
    } else {
        // An error of the NF-e's acquisition is shown once, in its box; the
        // error form does not repeat it.
        try {
            const std::string texto = XmlNFe(principal);
            CriaFormulario(retornaVersao(Linhas(texto), "NFE"), "NFE", texto);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            MessageBox(e.what(), "Erro ao importar XML", MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
    }
    if (form_ == nullptr && legado_ == nullptr)
        return;
    if (!Cte() && !ConfereNFe())
        return;
    // The recipient (an NF-e's dest, a CT-e's taker) must be the company,
    // in every environment.
    const std::string destinatario = DestinatarioCarregado();
    // The test for empty digits is essential: CnpjDaEmpresa gives "" for an unknown company, and
    // without the test a document lacking a recipient would equal it and pass.
    if (Digitos(destinatario).empty() ||
        Digitos(destinatario) != inbound::CnpjDaEmpresa(codEmpresa.AsFloat())) {
        MessageBox("CNPJ do Destinatário da Nota não confere com a Empresa selecionada.", "Erro",
                   MB_OK | MB_ICONERROR);
        LiberaFormulario();
        return;
    }
    if (legado_ != nullptr) {
        legado_->ShowModal();
        // A save cleared the source's key: the dialog's too.
        if (!Cte() && origemLegado_->ChaveAcesso.empty())
            edt_ChaveAcesso.SetText("");
    } else {
        form_->ShowModal();
    }
    // The form is freed only after the legacy key has been read above, and the focus returns to
    // the first field for the next document.
    LiberaFormulario();
    if (edt_ChaveAcesso.CanFocus())
        edt_ChaveAcesso.SetFocus();
}

// Moves the imported CT-e to the backup folder; it applies to a folder import that found its file.
// The copy is written from the text in sXML, not from the disk, and a file of the same name at the
// destination is overwritten.
void TF_Dados_XML_Novo::moverXML() {
    if (!Cte() || !Pasta() || ArquivoChaveAcesso.empty())
        return;
    const std::filesystem::path origem =
        std::filesystem::path(CaminhoChaveAcesso) / ArquivoChaveAcesso;
    if (!os::FileExists(origem.string()))
        return;
    const std::filesystem::path destino =
        std::filesystem::path(CaminhoChaveAcessoBackup) / ArquivoChaveAcesso;
    {
        std::ofstream out(destino, std::ios::binary | std::ios::trunc);
        out << Texto(sXML);
        // Flushing brings a write error to light while the source still exists: the exception
        // leaves before the removal. The inner block also closes the stream before the source is
        // deleted.
        if (!out.flush())
            throw rtl::Exception("Não foi possível gravar o arquivo " + destino.string());
    }
    std::filesystem::remove(origem);
}

// Applies the table from top to bottom, so each replacement works on the result of those before it
// and the order of entries matters. Accented letters become plain ones, some symbols become
// letters and others disappear: " São & Cia " gives "Sao e Cia" after the final trim.
std::string TF_Dados_XML_Novo::retiraCaracteres(const std::string& retorno) {
    struct Troca {
        const char* de;
        const char* para;
    };
    static const Troca kTrocas[] = {
        {"Á", "A"}, {"À", "A"},  {"Â", "A"},     {"Ä", "A"}, {"Ã", "A"},    {"á", "a"},
        {"à", "a"}, {"â", "a"},  {"ä", "a"},     {"ã", "a"}, {"É", "E"},    {"È", "E"},
        {"Ê", "E"}, {"Ë", "E"},  {"é", "e"},     {"è", "e"}, {"ê", "e"},    {"ë", "e"},
        {"Í", "I"}, {"Ì", "I"},  {"Î", "I"},     {"Ï", "I"}, {"í", "i"},    {"ì", "i"},
        {"î", "i"}, {"ï", "i"},  {"Ó", "O"},     {"Ò", "O"}, {"Ô", "O"},    {"Ö", "O"},
        {"Õ", "O"}, {"ó", "o"},  {"ò", "o"},     {"ô", "o"}, {"ö", "o"},    {"õ", "o"},
        {"Ú", "U"}, {"Ù", "U"},  {"Û", "U"},     {"Ü", "U"}, {"ú", "u"},    {"ù", "u"},
        {"û", "u"}, {"ü", "u"},  {"Ç", "C"},     {"ç", "c"}, {"ý", "y"},    {"Ý", "Y"},
        {"%", "e"}, {"$", "s"},  {"&", "e"},     {"#", "e"}, {"@", "a"},    {"°", ""},
        {"#", "e"}, {"º", ""},   {"ª", ""},      {"^", ""},  {"~", ""},     {"´", ""},
        {"`", ""},  {"Å", "A"},  {"Æ", "A"},     {"Ð", "D"}, {"Ò", "O"},    {"Ø", "O"},
        {"Ý", "Y"}, {"Þ", "P"},  {"ß", "B"},     {"ð", "O"}, {"ø", "O"},    {"ý", "y"},
        {"þ", "P"}, {"ÿ", "y"},  {"Ã‡Ãƒ", "CA"}, {"*", ""},  {"A‡", "C"},   {"i»¿", ""},
        {"¿", ""},  {"A§", "C"}, {"A£", "a"},    {"‡", ""},  {"A£o", "ao"}, {"A©", "e"},
        {"§", ""},  {"£", ""},   {"‡", ""},      {"£", ""},  {"©", ""},
    };
    std::string t = retorno;
    for (const Troca& troca : kTrocas)
        t = SubstituiTexto(t, troca.de, troca.para);
    return rtl::Trim(t);
}

VELTA_REGISTER_FORM(TF_Dados_XML_Novo)
