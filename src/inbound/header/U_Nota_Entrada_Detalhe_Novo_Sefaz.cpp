// The inbound-invoice header: the access-key check at SEFAZ. A new NF-e
// (model "55") typed by hand has its key looked up in the received-documents
// store (the NF-e SEFAZ shows as addressed to the company); a key not listed
// asks the fiscal document server once to synchronise the DF-e distribution
// and is looked up again. The result shows beside the key and stays in
// ErroChaveAcessoSefaz, which the list screen reads before it saves. A
// query or synchronisation that fails never marks the key fine.

#include <string>

#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/NotasDestinadas.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using rtl::Trim;

namespace {

const char* const kAtencao = ".:: Atenção ::.";
const char* const kNaoLocalizada = "NÃO LOCALIZADA";

// Null and empty text both read as 0, so a flag test such as Numero(IMPORTADA) == 0 takes a field
// that was not filled in as "no".
double Numero(const db::Field& f) {
    return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat();
}

// With no parameter row for the company this gives an empty text, so carregaParametrosXML finds
// its required settings blank and throws instead of going on with a half-filled configuration.
std::string Texto(db::Query& q, const char* campo) {
    return q.IsEmpty() ? std::string() : Trim(q.FieldByName(campo).AsString());
}

// An empty search text would match at any position and the loop would not end, hence the early
// return. The search resumes after the inserted text, so a replacement that contains the searched
// text is not replaced again.
std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
    if (de.empty())
        return texto;
    for (auto at = texto.find(de); at != std::string::npos; at = texto.find(de, at + para.size()))
        texto.replace(at, de.size(), para);
    return texto;
}

}  // namespace

// The settings query takes no parameters: it follows the session's company (GET_EMPRESA), so
// carregaParametrosXML can just close and reopen it. consultaChaveAcessoAtiva, by contrast, goes
// by the company on the invoice.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraConsultaSefaz() {
    Q_ParametrosEDoc.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ P.XML_USUARIO, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA,",
        "       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR,",
        "       VELTA.SO_NUMERO(E.CGC) CNPJ, P.IDENTIFICACAO_AMBIENTE_NFE, UF.FUSO_HORARIO",
        "  FROM VELTA_NFE.PARAMETROS P",
        "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
        "  LEFT JOIN VELTA_MAT.ESTADO UF ON UF.UF = E.UF",
        " WHERE P.CODIGO_EMPRESA = VELTA.PKG_VELTA.GET_EMPRESA",
    }));
    DBEdit_ChaveAcessoNFe.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit);
    SBConsultaSEFAZ.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick);
    SBSinconizaSEFAZ.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick);
    // The timer wipes the result text, six seconds after it is enabled. It starts off, and the
    // lookup and the synchronisation both stop it while they work and restart it when they leave.
    TimerSefaz.SetEnabled(false);
    TimerSefaz.SetInterval(6000);
    TimerSefaz.OnTimer = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer);
}

// The key can be typed only when IMPRIME_NOTA is zero or blank and the document model is flagged
// ELETRONICO; a blank model is settled before the table lookup. exibeConsultaSefaz reads the
// enabled state set here, so this has to be up to date before that method runs.
void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso() {
    db::Dataset& nota = Nota();
    const rtl::Variant modelo = nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").Value();
    const bool eletronico = Numero(nota.FieldByName("IMPRIME_NOTA")) == 0 &&
                            !modelo.IsNullOrEmpty() &&
                            RetornaValorCampo("VELTA_FIS.MODELO_DOCUMENTO_EFD", "ELETRONICO",
                                              "ID_MODELO_DOCUMENTO_EFD", "", modelo)
                                    .AsString() == "1";
    DBEdit_ChaveAcessoNFe.SetEnabled(eletronico);
    DBEdit_ChaveAcessoNFe.SetColor(eletronico ? clWindow : clBtnFace);
}

// Tells whether the company wants the key checked for this invoice. Another model, a blank
// company, a company with no parameter row and a null switch (NVL turns it into 0) all answer
// false, so the check has to be switched on explicitly.
bool TF_Nota_Entrada_Detalhe_Novo::consultaChaveAcessoAtiva() {
    db::Dataset& nota = Nota();
    if (nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString() != "55")
        return false;
    const rtl::Variant empresa = nota.FieldByName("CODIGO_EMPRESA").Value();
    if (empresa.IsNullOrEmpty())
        return false;
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(empresa);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(P.CONSULTA_CHAVE_ACESSO_SEFAZ, 0) CONSULTA FROM "
        "VELTA_MAT.NOTA_ENTRADA_PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
        p);
    return linha && linha->Field("CONSULTA").AsFloat() > 0;
}

void TF_Nota_Entrada_Detalhe_Novo::exibeConsultaSefaz() {
    LblResultadoSefaz.SetVisible(false);
    LblResultadoSefaz.SetCaption("");
    TimerSefaz.SetEnabled(false);
    // The panel needs an active check, an editable key, auxT at zero and an invoice that was not
    // imported. Its visibility is more than display: DBEdit_ChaveAcessoNFeExit tests it to decide
    // whether the key is looked up at all.
    const bool exibe = consultaChaveAcessoAtiva() && DBEdit_ChaveAcessoNFe.Enabled() && auxT == 0 &&
                       Numero(Nota().FieldByName("IMPORTADA")) == 0;
    PnConsultaChaveAcesso.SetVisible(exibe);
    if (exibe)
        TimerSefaz.SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(Component*) {
    db::Dataset& nota = Nota();
    // A blank key or an imported invoice is not looked up. The result becomes "N", the same value
    // an authorised key gets, so an error left by an earlier key does not linger.
    if (Trim(nota.FieldByName("CHAVE_ACESSO_NFE").AsString()).empty() ||
        Numero(nota.FieldByName("IMPORTADA")) != 0) {
        ErroChaveAcessoSefaz = "N";
        return;
    }
    SBConsultaSEFAZ.SetEnabled(true);
    SBSinconizaSEFAZ.SetEnabled(true);
    exibeConsultaSefaz();
    const std::string texto = DBEdit_ChaveAcessoNFe.Text();
    // Only a text that differs from the one at the last exit is looked up: leaving the field twice
    // with the same key gives one lookup.
    if (PnConsultaChaveAcesso.Visible() && texto != v_ChaveAcessoNfe) {
        // Remembered first: an answer that fails does not make the same key
        // count as checked at the next exit.
        v_ChaveAcessoNfe = texto;
        // A new key gets its own synchronisation attempt. With the flag still at 1 from the
        // previous key, a miss would go straight to the "not found" message.
        SincronizaTecnoSpeed = 0;
        consultaSituacaoChaveSefaz();
    }
    v_ChaveAcessoNfe = texto;
}

void TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick(Component*) {
    SBResultadoSefazOk.SetVisible(false);
    SBResultadoSefazErro.SetVisible(false);
    LblResultadoSefaz.SetCaption("");
    LblResultadoSefaz.SetVisible(false);
    SincronizaDFeSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick(Component*) {
    SBResultadoSefazOk.SetVisible(false);
    SBResultadoSefazErro.SetVisible(false);
    LblResultadoSefaz.SetCaption("");
    LblResultadoSefaz.SetVisible(false);
    consultaSituacaoChaveSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::MostraResultado(const std::string& texto, ui::Color cor,
                                                   bool erro) {
    LblResultadoSefaz.Font().FontColor = cor;
    LblResultadoSefaz.SetCaption(texto);
    LblResultadoSefaz.SetVisible(true);
    // Only an error touches the icons. A progress or neutral message leaves them as they are,
    // which is why the callers hide both before they start.
    if (erro) {
        SBResultadoSefazErro.SetVisible(true);
        SBResultadoSefazOk.SetVisible(false);
    }
}

// Reopens the settings on each call, so a changed host or password takes effect without reopening
// the screen. The caller gets either a configured manager, which the form owns and reuses between
// calls, or an exception when one of the required settings is blank.
TManagerEdoc& TF_Nota_Entrada_Detalhe_Novo::carregaParametrosXML() {
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.Open();
    const std::pair<const char*, const char*> exigidos[] = {
        {"XML_HOST", "Atenção! Host não configurado!"},
        {"XML_PORTA", "Atenção! Porta não configurada!"},
        {"XML_GRUPO", "Atenção! Grupo não configurado!"},
        {"XML_USUARIO", "Atenção! Usuario não configurado!"},
        {"XML_SENHA", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    bool completo = true;
    for (const auto& [campo, mensagem] : exigidos) {
        if (Texto(Q_ParametrosEDoc, campo).empty()) {
            completo = false;
            LblResultadoSefaz.Font().FontColor = clRed;
            LblResultadoSefaz.SetCaption(mensagem);
        } else if (std::string(campo) == "EDOC_DELIMITADOR") {
            LblResultadoSefaz.Font().FontColor = clBtnFace;
            LblResultadoSefaz.SetCaption("");
        }
    }
    const std::string cnpj = Texto(Q_ParametrosEDoc, "CNPJ");
    if (!completo)
        throw rtl::Exception("Atenção! Host não configurado para CNPJ " + cnpj);
    TParametrosManager p;
    p.host = Texto(Q_ParametrosEDoc, "XML_HOST");
    p.porta = Texto(Q_ParametrosEDoc, "XML_PORTA");
    p.grupo = Texto(Q_ParametrosEDoc, "XML_GRUPO");
    p.usuario = Texto(Q_ParametrosEDoc, "XML_USUARIO");
    p.senha = Texto(Q_ParametrosEDoc, "XML_SENHA");
    // Read without trimming, unlike the other settings, because SincronizaDFeSefaz searches the
    // answer for a code followed by exactly this text. One made of blanks alone has already been
    // refused above.
    p.delimitador = Q_ParametrosEDoc.FieldByName("EDOC_DELIMITADOR").AsString();
    p.cnpj = cnpj;
    // The address ("http://" unless the host names https) and the cookie
    // of the company's account; the password goes nowhere else.
    if (!manager_)
        manager_ = std::make_unique<TManagerEdoc>();
    manager_->configurar(p);
    // consultaSituacaoChaveSefaz builds the address of its query from this member, so it must load
    // the settings before it queries.
    ServerURL = manager_->ServerURL();
    return *manager_;
}

// Looks the key up and leaves the outcome in ErroChaveAcessoSefaz. A miss and SincronizaDFeSefaz
// call each other, and SincronizaTecnoSpeed ends the cycle: at 0 a miss synchronises, which sets
// it to 1 and comes back here; a second miss then shows the message, puts it back to 0 and stops.
void TF_Nota_Entrada_Detalhe_Novo::consultaSituacaoChaveSefaz() {
    TimerSefaz.SetEnabled(false);
    ScopedCursor ampulheta;
    // The destructor restarts the timer on each way out, the early returns and exceptions
    // included. Without it a message shown just before a return would stay on the screen.
    struct Reinicia {
        Timer& timer;
        ~Reinicia() { timer.SetEnabled(true); }
    } reinicia{TimerSefaz};

    db::Dataset& nota = Nota();
    const std::string chave = Trim(nota.FieldByName("CHAVE_ACESSO_NFE").AsString());
    if (chave.empty())
        return;
    // Until a query answers, the key counts as not found.
    ErroChaveAcessoSefaz = kNaoLocalizada;
    // A malformed key is refused before any settings are loaded or any query is sent; the result
    // stays "NÃO LOCALIZADA".
    if (!fiscalkit::IsValidAccessKey(chave)) {
        MostraResultado("Chave de acesso inválida!", clRed, true);
        MessageBox("Chave de acesso inválida: informe os 44 dígitos da chave da NF-e.", kAtencao,
                   MB_OK | MB_ICONERROR);
        return;
    }
    TManagerEdoc& manager = carregaParametrosXML();

    const db::Field& entrada = nota.FieldByName("DATA_ENTRADA");
    const db::Field& emissao = nota.FieldByName("DATA_EMISSAO");
    const auto data = [](double d) { return rtl::FormatDateTime("dd/mm/yyyy", d); };
    std::string inicial, final_;
    // With both dates the search runs from issue to entry. If either is missing it covers the 15
    // days up to the entry date, or up to today when that is the blank one: an entry on 20/03 with
    // no issue date searches 05/03 to 20/03.
    if (!entrada.IsNull() && !emissao.IsNull()) {
        inicial = data(emissao.AsFloat());
        final_ = data(entrada.AsFloat());
    } else {
        const rtl::TDateTime dia = entrada.IsNull() ? rtl::Date() : entrada.AsDateTime();
        inicial = data(dia - 15);
        final_ = data(dia);
    }
    const NFeStructArray notas =
        ConsultaNotasDestinadas(EnderecoNotasDestinadas(ServerURL), manager.grupo(), manager.cnpj(),
                                inicial, final_, 50, " chave like '" + chave + "'");
    bool achou = false;
    for (const NFeStruct& n : notas) {
        // The query filters with "like"; this exact comparison decides whether a returned row
        // counts as the key.
        if (Trim(n.chave) != chave)
            continue;
        achou = true;
        // Any situation other than AUTORIZADA refuses the key. The situation text itself is
        // stored, so the result can be told apart both from "N" and from "NÃO LOCALIZADA".
        if (n.situacao != "AUTORIZADA") {
            MostraResultado("Nota Cancelada na SEFAZ!", clRed, true);
            ErroChaveAcessoSefaz = n.situacao;
            MessageBox("Não é permitido gravar essa Nota pois ela se encontra " + n.situacao +
                           " na SEFAZ! Por favor, verifique!",
                       kAtencao, MB_OK | MB_ICONERROR);
        } else {
            // For an authorised key the icon alone speaks; hiding the label also removes a
            // synchronisation message still showing from SincronizaDFeSefaz.
            LblResultadoSefaz.SetVisible(false);
            SBResultadoSefazErro.SetVisible(false);
            SBResultadoSefazOk.SetVisible(true);
            ErroChaveAcessoSefaz = "N";
        }
    }
    if (achou)
        return;
    // The synchronisation has already run for this key, so a further one is left to the user.
    // Clearing the flag lets a later lookup synchronise again.
    if (SincronizaTecnoSpeed != 0) {
        MostraResultado("Nota não localizada na SEFAZ! Tente a opção Sincronizar!", clRed, true);
        MessageBox(
            "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram "
            "sincronizados!\rPor favor, informe a Data de Entrada e Emissão da nota, verifique "
            "clicando no botão\r\"Sincronizar com SEFAZ\" e repita a operação! ",
            kAtencao, MB_OK | MB_ICONERROR);
        ErroChaveAcessoSefaz = kNaoLocalizada;
        SincronizaTecnoSpeed = 0;
        return;
    }
    SincronizaDFeSefaz();
}

// Asks the server to fetch new documents, then looks the key up again when the answer says the run
// went through. On other answers the key stays "NÃO LOCALIZADA", as set before the request.
void TF_Nota_Entrada_Detalhe_Novo::SincronizaDFeSefaz() {
    SBResultadoSefazOk.SetVisible(false);
    SBResultadoSefazErro.SetVisible(false);
    TimerSefaz.SetEnabled(false);
    struct Reinicia {
        Timer& timer;
        ~Reinicia() { timer.SetEnabled(true); }
    } reinicia{TimerSefaz};
    LblResultadoSefaz.SetVisible(true);
    TManagerEdoc& manager = carregaParametrosXML();
    ErroChaveAcessoSefaz = kNaoLocalizada;
    MostraResultado("Enviando solicitação a Sefaz...(esse processo demora um pouco)", clBlack,
                    false);
    // The post blocks this thread, so the pending paint has to be handled now for the "sending"
    // text to appear before the wait.
    App().ProcessMessages();
    std::string resposta;
    try {
        resposta = manager.post("nfe", "envia", {{"arquivo", "Documento=dfe"}});
    } catch (...) {
        MostraResultado("Falha ao solicitar o sincronismo à SEFAZ.", clRed, true);
        throw;
    }
    // Set only once the server has answered, and before the lookups below, which rely on it not to
    // synchronise again. A post that throws leaves the flag as it was.
    SincronizaTecnoSpeed = 1;
    const std::string& d = manager.delimitador();
    // A code counts only with the delimiter right after it: if the delimiter were ",", "138,"
    // would match and "1380," would not.
    const auto contem = [&](const std::string& codigo) {
        return resposta.find(codigo + d) != std::string::npos;
    };
    LblResultadoSefaz.SetCaption("");
    App().ProcessMessages();
    // Even with more documents waiting, the key may have come in this batch, so it is looked up
    // here as well as after 137. The 656 answer brings no documents and ends without a lookup.
    if (contem("138")) {
        MostraResultado("Existem mais documentos, por favor repita a operação.", clRed, false);
        consultaSituacaoChaveSefaz();
    } else if (contem("137")) {
        MostraResultado("Sincronismo OK. Não existem mais documentos para sincronizar.", clBlue,
                        false);
        consultaSituacaoChaveSefaz();
    } else if (contem("656")) {
        MostraResultado("Consumo indevido, tente mais tarde.", clRed, false);
    } else if (resposta.find("EXCEPTION") != std::string::npos) {
        MostraResultado(Substitui(resposta, "EXCEPTION,EspdAPIWebAuthenticationException,", ""),
                        clRed, true);
    } else {
        // An unrecognised answer is shown whole, one part per line: with ";" as delimiter, "a;b"
        // becomes "a" above "b".
        MostraResultado(Substitui(resposta, d, "\r"), clRed, true);
    }
}

// The timer keeps running and does nothing while the label is hidden. Only the text and its colour
// are reset: the icon and ErroChaveAcessoSefaz keep the outcome after the message is gone.
void TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer(Component*) {
    if (!LblResultadoSefaz.Visible())
        return;
    LblResultadoSefaz.SetCaption("");
    LblResultadoSefaz.SetVisible(false);
    LblResultadoSefaz.Font().FontColor = clWindowText;
}
