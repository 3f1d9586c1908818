/*
 * Queries a company's registration at the state tax authority (SEFAZ) and lets the user choose
 * between the registered address and the one its postal code leads to. ConsultaNovoCNPJ opens the
 * dialog; btnProsseguirClick calls ConsultaCNPJ, then checks the postal code through the TF_CEP
 * form it owns. ConsultaCNPJ gets the reply from ConsultaCadastro, which uses the cache, the
 * manager or the local kit. XMLCadastro carries the registration between these steps and
 * _Resultado the outcome; each new query resets both, so callers read them before starting
 * another.
 */
#include "edoc/sefaz/U_SEFAZ.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/postal_code/U_CEP.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Files.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::framework::FirstRow;
using velta::framework::SqlLines;
using velta::rtl::Trim;
using velta::rtl::VarToStr;

TF_SEFAZ* F_SEFAZ = nullptr;

namespace {

// The 26 Brazilian states and the Federal District, in the order the combo box shows them.
const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Reduces a formatted document to its digits: "12.345.678/0001-95" gives "12345678000195". The
// cast is needed because isdigit is undefined for negative char values, which accented letters may
// have.
std::string Digitos(const std::string& texto) {
    std::string out;
    for (char c : texto)
        if (std::isdigit(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Named and numeric character references of a text value.
std::string DecodificaHtml(const std::string& texto) {
    static const std::pair<const char*, const char*> nomes[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    std::string out;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '&') {
            out += texto[i];
            continue;
        }
        const auto fim = texto.find(';', i);
        // A semicolon more than ten places away is taken as ordinary punctuation, so the "&" in a
        // company name stays. The longest hexadecimal form, "&#x10FFFF;", has it nine places away
        // and still fits.
        if (fim == std::string::npos || fim - i > 10) {
            out += texto[i];
            continue;
        }
        const std::string ref = texto.substr(i + 1, fim - i - 1);
        std::optional<std::string> valor;
        if (!ref.empty() && ref[0] == '#') {
            // "&#xE7;" leaves "E7" to be read in base 16 and "&#231;" leaves "231" in base 10;
            // both give code point 231, "ç".
            const bool hexa = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
            const std::string numero = ref.substr(hexa ? 2 : 1);
            char* resto = nullptr;
            const unsigned long cp = std::strtoul(numero.c_str(), &resto, hexa ? 16 : 10);
            // The whole number must have been read. Zero and anything above 0x10FFFF, the last
            // Unicode code point, are refused and the reference stays as text.
            if (!numero.empty() && resto != nullptr && *resto == '\0' && cp > 0 && cp < 0x110000) {
                valor.emplace();
                velta::rtl::AppendUtf8(*valor, static_cast<char32_t>(cp));
            }
        } else {
            for (const auto& [nome, texto_] : nomes)
                if (ref == nome)
                    valor = texto_;
        }
        // Only the "&" is copied here; the loop goes on with the next character, so the rest of
        // the unknown reference follows unchanged.
        if (!valor) {
            out += texto[i];
            continue;
        }
        out += *valor;
        // Moves to the semicolon, which the loop's increment then steps over.
        i = fim;
    }
    return out;
}

// Removes every occurrence of `parte` in any letter case.
void RemoveTodas(std::string& texto, const std::string& parte) {
    const std::string alvo = velta::rtl::UpperCase(parte);
    // Each round searches an uppercase copy and erases at the same position in the original, which
    // relies on UpperCase keeping the length. The search restarts from the beginning, so a match
    // formed by a removal goes too: "AABB" without "AB" ends empty. `parte` must not be empty, or
    // the loop would not end.
    for (;;) {
        const auto pos = velta::rtl::UpperCase(texto).find(alvo);
        if (pos == std::string::npos)
            return;
        texto.erase(pos, parte.size());
    }
}

// What one query needs to know of the company that asks, not of the company being looked up:
// access to the manager, and the certificate and state used by the kit.
struct ParametrosConsulta {
    TParametrosManager manager;
    // "N" makes ConsultaCadastro use the local kit; other values go to the manager, with "M"
    // passed on as a flag.
    std::string mensageiro;
    std::string caminhoCertificado;
    std::string senhaCertificado;
    std::string uf;
};

// Reads the settings of the current company. The inner join means that a company without a row in
// VELTA_NFE.PARAMETROS gives no value, which ConsultaCadastro reports as not configured.
std::optional<ParametrosConsulta> LeParametros() {
    velta::db::Params params;
    params.CreateParam("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG#9001*/ E.CGC, P.EDOC_HOST, P.EDOC_PORTA,",
                           "       P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA,",
                           "       P.MENSAGEIRO, P.CAMINHO_CERTIFICADO,",
                           "       P.SENHA_CERTIFICADO, E.UF, E.CODIGO_EMPRESA",
                           "  FROM VELTA_FIS.EMPRESA E", "  JOIN VELTA_NFE.PARAMETROS P",
                           "    ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
                           " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
                 params);
    if (!row)
        return std::nullopt;
    auto campo = [&](std::string_view nome) { return VarToStr(row->Field(nome)); };
    ParametrosConsulta p;
    // The registry takes documents as digits.
    p.manager.cnpj = Digitos(campo("CGC"));
    p.manager.host = campo("EDOC_HOST");
    p.manager.porta = campo("EDOC_PORTA");
    p.manager.grupo = campo("EDOC_GRUPO");
    p.manager.usuario = campo("EDOC_USUARIO");
    p.manager.senha = campo("EDOC_SENHA");
    p.mensageiro = campo("MENSAGEIRO");
    p.caminhoCertificado = campo("CAMINHO_CERTIFICADO");
    p.senhaCertificado = campo("SENHA_CERTIFICADO");
    p.uf = campo("UF");
    return p;
}

std::string EnderecoServidor(const TParametrosManager& p) {
    const std::string host = Trim(p.host);
    // A host stored with its scheme keeps it, so https is not turned into http; a bare host gets
    // http. A host shorter than four letters, even an empty one, is fine for substr, as it starts
    // at 0.
    if (velta::rtl::LowerCase(host.substr(0, 4)) != "http")
        return "http://" + host + ":" + Trim(p.porta);
    return host + ":" + Trim(p.porta);
}

// Returns a reply stored within the last 24 hours, else an empty string. The document is compared
// as text, so it must be written just as it was when stored; ConsultaCadastro passes the same
// string to both cache functions.
std::string RespostaEmCache(const std::string& cnpj, const std::string& uf) {
    velta::db::Params params;
    params.CreateParam("CNPJ").SetAsString(cnpj);
    params.CreateParam("UF").SetAsString(uf);
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG#9001*/ XML FROM VELTA.CACHE_CADASTRO",
                           " WHERE CNPJ = :CNPJ AND UF = :UF", "   AND DATA >= SYSDATE - 1"}),
                 params);
    if (!row)
        return {};
    const std::string xml = VarToStr(row->Field("XML"));
    // A stored text without a status counts as no entry, so the query is made again.
    return TF_SEFAZ::GetValueTag("cStat", xml).empty() ? std::string() : xml;
}

// Deleting the pair's own row before the insert leaves one reply for each document and state. The
// general clean-up reaches back to midnight two days ago, beyond the one-day reading window: at
// 15:00 on day 10 it removes rows up to 00:00 of day 8, while reading accepts those from 15:00 of
// day 9.
void GuardaEmCache(const std::string& cnpj, const std::string& uf, const std::string& xml) {
    velta::db::Params params;
    params.CreateParam("CNPJ").SetAsString(cnpj);
    params.CreateParam("UF").SetAsString(uf);
    params.CreateParam("XML").SetAsMemo(xml);
    velta::framework::Execute(
        SqlLines({"BEGIN /*PRG#9001*/",
                  "  DELETE FROM VELTA.CACHE_CADASTRO WHERE DATA <= TRUNC(SYSDATE) - 2;",
                  "  DELETE FROM VELTA.CACHE_CADASTRO WHERE CNPJ = :CNPJ AND UF = :UF;",
                  "  INSERT INTO VELTA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES (:CNPJ, :UF, "
                  ":XML, SYSDATE);",
                  "END;"}),
        params);
}

std::string ConsultaPeloKit(const ParametrosConsulta& p, const std::string& cnpj,
                            const std::string& uf) {
    velta::fiscalkit::TspdNFe kit;
    kit.AtualizarArquivoServidores = false;
    const std::string arquivo = diretorioConfiguracaoKit() + "nfeConfig.ini";
    if (velta::os::FileExists(arquivo)) {
        kit.LoadConfig(arquivo);
        // Set after LoadConfig, so that the company's own values replace those loaded from the
        // file.
        kit.CNPJ = p.manager.cnpj;
        kit.UF = p.uf;
        kit.CaminhoCertificado = p.caminhoCertificado;
        kit.SetSenhaCertificado(p.senhaCertificado);
    }
    // `uf` is the state whose registry is asked, while kit.UF above is the state of the asking
    // company.
    return kit.ConsultarCadastro(cnpj, "CNPJ", uf);
}

// The fields of one registration (an infCad block, or the whole reply).
void LeCadastro(const std::string& bloco, const std::string& uf, TXMLCadastro& c) {
    // The tags are searched in `bloco` alone, so the fields of another registration in the same
    // reply cannot mix in.
    auto tag = [&](const char* nome) { return TF_SEFAZ::GetValueTag(nome, bloco); };
    c.Endereco = DecodificaHtml(tag("xLgr"));
    const std::string complemento = DecodificaHtml(tag("xCpl"));
    // The complement joins the street, as in "Rua A, Sala 2"; the number stays in its own field.
    if (!complemento.empty())
        c.Endereco += ", " + complemento;
    c.Numero = tag("nro");
    c.Bairro = DecodificaHtml(tag("xBairro"));
    // `c` may still hold the city of an earlier block, as in the loop of ConsultaCNPJ, so it is
    // cleared before the tests below. `uf` can be a reference to c.UF, which this function
    // therefore must not change.
    c.Cidade.clear();
    if (TF_SEFAZ::FindString("<xMun>", bloco))
        c.Cidade = DecodificaHtml(tag("xMun"));
    // A town name that is blank or just "-" is replaced by looking its numeric code up in the
    // local city table.
    if ((c.Cidade.empty() || c.Cidade == "-") && TF_SEFAZ::FindString("<cMun>", bloco)) {
        // The state and the town's code come from the reply: both bound.
        const bool ufValida = uf.size() == 2 && std::isupper(static_cast<unsigned char>(uf[0])) &&
                              std::isupper(static_cast<unsigned char>(uf[1]));
        // Without a state of two capital letters the lookup is skipped and the city stays as the
        // reply gave it.
        if (ufValida) {
            velta::db::Params p;
            p.CreateParam("CODIGO_MUNICIPIO_IBGE").SetAsString(tag("cMun"));
            p.CreateParam("UF").SetAsString(uf);
            const auto cidade = FirstRow(
                "SELECT DESCRICAO FROM VELTA_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = "
                ":CODIGO_MUNICIPIO_IBGE AND UF = :UF",
                p);
            // When no local city matches, the field ends empty, which also drops a "-".
            c.Cidade = cidade ? VarToStr(cidade->values[0]) : std::string();
        }
    }
    c.CEP = Digitos(tag("CEP"));
}

// Puts the hyphen after the fifth digit, "12345678" to "12345-678". The text comes from LeCadastro
// as digits only; five characters or fewer stay as they are.
std::string ComTraco(const std::string& cep) {
    if (cep.size() < 6)
        return cep;
    return cep.substr(0, 5) + "-" + cep.substr(5);
}

}  // namespace

// Read time limit in milliseconds for the manager's query. A non-empty environment variable takes
// precedence over the settings file, where the last matching line counts.
int TempoLimiteConsultaCadastro() {
    std::string valor;
    if (const char* env = std::getenv("VELTA_TEMPO_LIMITE_CONSULTA_CADASTRO"))
        valor = env;
    if (valor.empty()) {
        std::ifstream in(ArquivoConfiguracaoVelta());
        std::string linha;
        const std::string chave = "TEMPO_LIMITE_CONSULTA_CADASTRO=";
        while (std::getline(in, linha)) {
            linha = Trim(linha);
            if (linha.rfind(chave, 0) == 0)
                valor = Trim(linha.substr(chave.size()));
        }
    }
    const int ms = velta::rtl::StrToIntDef(valor, 0);
    // A missing, non-numeric, zero or negative setting gives 12000, that is 12 seconds. A bad
    // value in the environment also ends here, since the file is read only when the variable is
    // absent or empty.
    return ms > 0 ? ms : 12000;
}

TF_SEFAZ::TF_SEFAZ(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    SetCaption("Consulta Cadastro");
    SetColor(clWhite);
    SetPosition(velta::ui::Position::poScreenCenter);
    SetBorderStyle(BorderStyle::bsDialog);
    Label1.SetParent(this);
    Label1.SetCaption("UF");
    cmbUF.SetParent(this);
    // A drop-down list takes no typed text, so ConsultaCNPJ gets one of the listed states or an
    // empty one.
    cmbUF.SetStyle(ComboBoxStyle::csDropDownList);
    for (const char* uf : kUFs)
        cmbUF.Items().Add(uf);
    LTipoDocumento.SetParent(this);
    edDocumento.SetParent(this);
    edDocumento.SetReadOnly(true);
    Label2.SetParent(this);
    Label2.SetCaption("Progresso da Consulta:");
    LProgresso.SetParent(this);
    LProgresso.SetWordWrap(true);
    LProgresso.SetCaption(
        "Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".");
    btnProsseguir.SetParent(this);
    btnProsseguir.SetCaption("&Prosseguir");
    pnlResultado.SetParent(this);
    pnlResultado.SetAlign(Align::alBottom);
    // The result panel stays hidden until a query has something to confirm.
    pnlResultado.SetVisible(false);
    Label3.SetParent(&pnlResultado);
    Label3.SetCaption("Nome:");
    L_nome.SetParent(&pnlResultado);
    Label4.SetParent(&pnlResultado);
    Label4.SetCaption("Endereço:");
    R_endereco1.SetParent(&pnlResultado);
    R_endereco1.SetChecked(true);
    R_endereco2.SetParent(&pnlResultado);
    Label5.SetParent(&pnlResultado);
    Label5.SetCaption("Endereço referente ao CEP:");
    L_cep.SetParent(&pnlResultado);
    btnConfirmar.SetParent(&pnlResultado);
    btnConfirmar.SetCaption("C&onfirmar");
    btnConfirmar.SetEnabled(false);

    OnShow = Bind(this, &TF_SEFAZ::FormShow);
    btnProsseguir.OnClick = Bind(this, &TF_SEFAZ::btnProsseguirClick);
    btnConfirmar.OnClick = Bind(this, &TF_SEFAZ::btnConfirmarClick);
    // The full height is noted once, before FormShow shortens the form; both resizings start from
    // it.
    v_Height = Height();
    // Owned by this form, so that it goes with it.
    _F_CEP = Create<TF_CEP>(this);
    Inicializa(0);
}

TF_SEFAZ::~TF_SEFAZ() {
    // The global is left alone when it points to another instance.
    if (F_SEFAZ == this)
        F_SEFAZ = nullptr;
}

void TF_SEFAZ::Inicializa(double CodigoEmpresa) {
    (void)CodigoEmpresa;
    XMLCadastro = TXMLCadastro{};
    // Marks that no query has finished yet.
    _Resultado = -1;
}

std::string TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
        case TTipoDocumentoConsulta::tdIE:
            return "IE";
        case TTipoDocumentoConsulta::tdCPF:
            return "CPF";
        case TTipoDocumentoConsulta::tdCNPJ:
            break;
    }
    // Reached for tdCNPJ, and for a value outside the enumeration.
    return "CNPJ";
}

// Compares exactly, letter case included.
bool TF_SEFAZ::FindString(const std::string& sSubString, const std::string& sString) {
    return sString.find(sSubString) != std::string::npos;
}

// A plain text search for the first opening and the first closing tag, not an XML parse. The
// opening tag must have no attributes, and nested tags and character references come back
// untouched, which is how a whole infCad block is taken. For "cSit" in "<cSit>1</cSit>" the value
// starts at 6 and the closing tag at 7, giving "1". A missing tag and an empty one give the same
// empty result.
std::string TF_SEFAZ::GetValueTag(const std::string& sTag, const std::string& sXML) {
    const std::string abre = "<" + sTag + ">";
    const std::string fecha = "</" + sTag + ">";
    const auto inicio = sXML.find(abre);
    const auto fim = sXML.find(fecha);
    if (inicio == std::string::npos || fim == std::string::npos)
        return {};
    const auto de = inicio + abre.size();
    return fim >= de ? sXML.substr(de, fim - de) : std::string();
}

void TF_SEFAZ::Progresso(const std::string& texto) {
    LProgresso.SetCaption(texto);
    // Lets the label repaint before the next step blocks the window. Other pending events are
    // handled here too, so their handlers may run before this call returns.
    App().ProcessMessages();
}

// Fills `c` and returns true when a reply could be read, whatever its status. False means that
// there is no usable reply and c.MotivoRetorno says why.
bool TF_SEFAZ::ConsultaCadastro(const std::string& cnpj, const std::string& uf, TXMLCadastro& c) {
    // Parameters, address and cache: a failure here reaches the caller.
    const auto p = LeParametros();
    if (!p) {
        c.SituacaoCadastro.clear();
        c.SituacaoRetorno.clear();
        // ConsultaCNPJ recognises this case by comparing this very text, so both places must
        // change together.
        c.MotivoRetorno = "Parametros NFE não configurado para a empresa";
        return false;
    }
    const std::string servidor = EnderecoServidor(p->manager);
    const std::string emCache = RespostaEmCache(cnpj, uf);
    // Applies to the manager only; the kit is called without it.
    const std::chrono::milliseconds leitura(TempoLimiteConsultaCadastro());

    try {
        std::string resposta = emCache;
        if (resposta.empty()) {
            // Reached only without a cached reply. An empty setting goes to the manager as well.
            if (p->mensageiro != "N")
                resposta = consultarCadastroManager(servidor, p->manager, p->mensageiro == "M",
                                                    Digitos(cnpj), uf, leitura);
            else
                resposta = ConsultaPeloKit(*p, cnpj, uf);
        }
        c.XML = resposta;
        // Errors can arrive as ordinary reply text, known by these words. The test runs before the
        // reply is stored or read as a registration.
        const bool excecao =
            FindString("EXCEPTION", resposta) || FindString("EspdManNFeException", resposta);
        // Only a fresh reply that answers something is kept; failures never.
        if (emCache.empty() && !excecao && resposta.size() <= 4000 &&
            !GetValueTag("cStat", resposta).empty())
            GuardaEmCache(cnpj, uf, resposta);
        if (excecao) {
            c.SituacaoCadastro.clear();
            c.SituacaoRetorno.clear();
            std::string motivo = resposta;
            // The order matters: the first marker ends in the letters of the second, and the
            // removal ignores case. With "EXCEPTION" first, "EspdManNFe" would be left in the
            // message. "EspdManNFeException|Falha;" becomes "|Falha;" and then "Falha".
            for (const char* marca : {"EspdManNFeException", "EXCEPTION", "|", ";"})
                RemoveTodas(motivo, marca);
            c.MotivoRetorno = Trim(motivo);
            return false;
        }
        // This is the first registration of the reply; without one the block is empty and so are
        // the fields read from it. Status and reason stand outside it and are read from the whole
        // reply.
        const std::string infCad = GetValueTag("infCad", resposta);
        c.SituacaoCadastro = GetValueTag("cSit", infCad);
        c.SituacaoRetorno = GetValueTag("cStat", resposta);
        c.MotivoRetorno = GetValueTag("xMotivo", resposta);
        c.Nome = DecodificaHtml(GetValueTag("xNome", infCad));
        c.Fantasia = DecodificaHtml(GetValueTag("xFant", infCad));
        c.CNPJ = GetValueTag("CNPJ", infCad);
        c.IE = GetValueTag("IE", infCad);
        c.UF = GetValueTag("UF", infCad);
        c.RegimeApuracao = GetValueTag("xRegApur", infCad);
        c.CNAE = GetValueTag("CNAE", infCad);
        // Runs after c.UF is set, because the town lookup needs the state.
        LeCadastro(infCad, c.UF, c);
        return true;
    } catch (const std::exception& e) {
        c.SituacaoCadastro.clear();
        c.SituacaoRetorno.clear();
        c.MotivoRetorno = e.what();
        return false;
    }
}

// Shows the registration held in XMLCadastro, so it is called after the fields are set and the
// postal code has its hyphen.
void TF_SEFAZ::MostraEndereco() {
    L_nome.SetCaption(XMLCadastro.Nome);
    R_endereco1.SetCaption(XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " +
                           XMLCadastro.Bairro + " " + XMLCadastro.Cidade + "-" + XMLCadastro.UF);
    L_cep.SetCaption(XMLCadastro.CEP);
}

// Queries one company and turns the reply into a result code. kAtivo and kInativo come with
// XMLCadastro filled; with the other codes only the raw reply, its status and its reason may be
// there.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    Progresso("Incializando variáveis de ambiente");
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    Progresso("Manager eDoc Consultando Sefaz");

    // The reply is read into a local first, so XMLCadastro does not take over registration fields
    // from a failed or unexpected answer.
    TXMLCadastro lido;
    bool respondeu = false;
    try {
        respondeu = ConsultaCadastro(CNPJ, UF, lido);
    } catch (const std::exception&) {
        // Parameters, server address or cache could not be read, so no query was sent.
        XMLCadastro.SituacaoRetorno.clear();
        Progresso("Conexão com eDoc falhou");
        return kOutraResposta;
    }
    // Copied before the result is judged, so the reason is there to show even when the query
    // failed.
    XMLCadastro.XML = lido.XML;
    XMLCadastro.SituacaoRetorno = lido.SituacaoRetorno;
    XMLCadastro.MotivoRetorno = lido.MotivoRetorno;
    Progresso("Analisando retorno");
    Progresso("Retorno: " + XMLCadastro.SituacaoRetorno + " - " + XMLCadastro.MotivoRetorno);
    // A query that could not be made (parameters present, no usable reply)
    // is told apart from an answer, so that callers never take it as one.
    if (!respondeu)
        return XMLCadastro.MotivoRetorno == "Parametros NFE não configurado para a empresa"
                   ? kOutraResposta
                   : kFalhaConsulta;

    // The reply is handled as a single registration, the one ConsultaCadastro has already read
    // into `lido`.
    if (XMLCadastro.SituacaoRetorno == "111") {
        const std::string xml = XMLCadastro.XML;
        const std::string situacao = XMLCadastro.SituacaoRetorno;
        const std::string motivo = XMLCadastro.MotivoRetorno;
        XMLCadastro = lido;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = situacao;
        XMLCadastro.MotivoRetorno = motivo;
        XMLCadastro.CEP = ComTraco(XMLCadastro.CEP);
        MostraEndereco();
        return XMLCadastro.SituacaoCadastro == "1" ? kAtivo : kInativo;
    }
    // The reply may hold several infCad blocks, so they are walked here to choose one.
    if (XMLCadastro.SituacaoRetorno == "112") {
        velta::db::Params params;
        params.CreateParam("CNPJ").SetAsString(Digitos(CNPJ));
        // The stored document is stripped of ".", "/" and "-" in the query, so it matches the bare
        // digits however it was typed.
        const auto cliente = FirstRow(
            SqlLines(
                {"SELECT /*PRG#9001*/ C.INSCRICAO_ESTADUAL FROM VELTA_FIN.CLIENTE C",
                 " WHERE REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') = :CNPJ"}),
            params);
        // The state registration number of the local customer helps to choose the block; it is
        // empty when there is no such customer.
        const std::string ieCliente =
            cliente ? Digitos(VarToStr(cliente->Field("INSCRICAO_ESTADUAL"))) : std::string();
        int resultado = kAtivo;
        std::string resto = XMLCadastro.XML;
        for (;;) {
            const auto abre = resto.find("<infCad>");
            const auto fecha = resto.find("</infCad>");
            if (abre == std::string::npos || fecha == std::string::npos || fecha < abre)
                break;
            // "<infCad>" has 8 characters and "</infCad>" has 9: the block lies between them, and
            // the erase drops everything up to its end, so the next round finds the next block.
            const std::string bloco = resto.substr(abre + 8, fecha - abre - 8);
            resto.erase(0, fecha + 9);
            auto tag = [&](const char* nome) { return GetValueTag(nome, bloco); };
            XMLCadastro.SituacaoCadastro = tag("cSit");
            XMLCadastro.Nome = DecodificaHtml(tag("xNome"));
            XMLCadastro.Fantasia = DecodificaHtml(tag("xFant"));
            XMLCadastro.CNPJ = tag("CNPJ");
            XMLCadastro.IE = tag("IE");
            XMLCadastro.RegimeApuracao = tag("xRegApur");
            XMLCadastro.CNAE = tag("CNAE");
            XMLCadastro.UF = tag("UF");
            if (FindString("<ender>", bloco)) {
                LeCadastro(bloco, XMLCadastro.UF, XMLCadastro);
                XMLCadastro.CEP = ComTraco(XMLCadastro.CEP);
                MostraEndereco();
            }
            const bool ativo = XMLCadastro.SituacaoCadastro == "1";
            resultado = ativo ? kAtivo : kInativo;
            // Stops at the first active registration, or at an inactive one whose number is the
            // customer's. XMLCadastro is filled before this test, so it keeps the chosen block.
            // With cSit "0", "1", "1" and no customer, the second is kept and the result is
            // kAtivo. If none qualifies, the last block stands as kInativo.
            if (ativo || (!ieCliente.empty() && Digitos(XMLCadastro.IE) == ieCliente))
                break;
        }
        return resultado;
    }
    // Any other status is an answer without a registration to use.
    return kOutraResposta;
}

// The fields are set before ShowModal because FormShow displays the document and
// btnProsseguirClick queries with it. The call returns once the dialog closes, and XMLCadastro
// then holds the confirmed data.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::FormShow(Component* Sender) {
    (void)Sender;
    LTipoDocumento.SetCaption(NomeDocumento());
    edDocumento.SetText(_Documento);
    pnlResultado.SetVisible(false);
    // Leaves out the room of the hidden panel: with a full height of 400 and a panel of 150 the
    // form opens at 250. As v_Height itself does not change, showing the form again does not
    // shrink it further.
    SetHeight(v_Height - pnlResultado.Height());
}

void TF_SEFAZ::btnProsseguirClick(Component* Sender) {
    (void)Sender;
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF.Text());
    // Back to the registered address for each query; the second option stays disabled until the
    // postal code is found.
    R_endereco1.SetChecked(true);
    R_endereco2.SetCaption({});
    R_endereco2.SetEnabled(false);
    if (_Resultado < 2 && !XMLCadastro.CEP.empty()) {
        Progresso("Validando CEP...");
        switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case TF_CEP::kNaoEncontrado:
                Progresso("CEP não encontrado!");
                R_endereco2.SetCaption("CEP não encontrado!");
                // The registration stands but its postal code is unknown. The panel still opens
                // below, with the registered address as the only choice.
                _Resultado = 3;
                break;
            case TF_CEP::kEncontrado: {
                // The registration's own answer (active or not) stands.
                const TDadosCEP& cep = _F_CEP->Dados;
                Progresso("Escolha o endereço e clique em \"Confirmar\".");
                R_endereco2.SetCaption(cep.Endereco + " " + cep.Bairro + " " + cep.Municipio + "-" +
                                       cep.UF);
                R_endereco2.SetEnabled(true);
                break;
            }
            default:
                Progresso(
                    "Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                    "Internet e tente consultar novamente.");
                // Replaces the registration's answer, so the user is asked to try again instead of
                // confirming.
                _Resultado = kFalhaConsulta;
                break;
        }
    }
    // The dialog stays open for the user to pick an address and confirm.
    if (_Resultado == kAtivo || _Resultado == kInativo || _Resultado == 3) {
        SetHeight(v_Height);
        pnlResultado.SetVisible(true);
        btnConfirmar.SetEnabled(true);
        return;
    }
    // Yes keeps the dialog open for another state or attempt. No closes it, and ConsultaNovoCNPJ
    // returns the code of this failed query.
    if (MessageBox("Deseja efetuar nova consulta?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (cmbUF.CanFocus())
            cmbUF.SetFocus();
        return;
    }
    SetModalResult(mrCancel);
}

void TF_SEFAZ::btnConfirmarClick(Component* Sender) {
    (void)Sender;
    // Also tests Enabled, so an option that holds no found address is not used even if it is
    // checked.
    if (R_endereco2.Checked() && R_endereco2.Enabled()) {
        const TDadosCEP& cep = _F_CEP->Dados;
        XMLCadastro.Endereco = cep.Endereco;
        XMLCadastro.Bairro = cep.Bairro;
        XMLCadastro.Cidade = cep.Municipio;
        XMLCadastro.UF = cep.UF;
        // The service's record has no street number, and the registered one belongs to the address
        // just replaced. The postal code stays, as it is the one that was looked up.
        XMLCadastro.Numero.clear();
    }
    SetModalResult(mrOk);
}

VELTA_REGISTER_FORM(TF_SEFAZ)
