/*
 * Sends a request to void a range of CT-e numbers and records the accepted range. The issuer edit
 * is the source of truth for the issuer: the preset, the company's default and the search each
 * write a code there, and edEmitenteExit turns it into idEmitente_, the name and the history.
 * Saving goes from confirmation to the range checks, the server call, the reading of its answer,
 * and the insert. Refusals along the way end in an abort that has already shown its message.
 */
#include "edoc/web/U_Inutilizacao_CTe.h"

#include <cctype>
#include <cstdio>

#include "edoc/common/FaixaInutilizacao.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

namespace {

// Uses the same carrier condition as EntidadeTransportadora, so an entity picked in the search can
// be found again by its id.
constexpr const char* kPesquisaEmitente =
    "SELECT /*9039*/ ETD.CODIGO_ENTIDADE \"Emitente\", ETD.NOME \"Razão Social\", "
    "ETD.ID_ENTIDADE FROM VELTA_VEN.ENTIDADE ETD WHERE EXISTS (SELECT 1 FROM "
    "VELTA_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = ETD.ID_ENTIDADE AND "
    "T.GERAR_CONHECIMENTO_TRANSPORTE = 1) ORDER BY ETD.NOME";

// The carrier entity (one with a transport-document carrier row) matching
// the condition on ETD.
std::optional<framework::Row> EntidadeTransportadora(const std::string& condicao,
                                                     const db::Params& p) {
    // The condition is appended as text after an AND, so one containing OR needs its own
    // parentheses, and its values belong in p as parameters. When several entities match, the one
    // with the lowest ID_ENTIDADE is returned; no match gives an empty optional.
    return FirstRow(
        "SELECT /*9039*/ ETD.ID_ENTIDADE, ETD.CODIGO_ENTIDADE, ETD.NOME, ETD.CPF_CNPJ "
        "FROM VELTA_VEN.ENTIDADE ETD WHERE EXISTS (SELECT 1 FROM VELTA_VEN.TRANSPORTADORA T "
        "WHERE T.ID_ENTIDADE = ETD.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1) AND " +
            condicao + " ORDER BY ETD.ID_ENTIDADE",
        p);
}

// Keeps the digits and drops the rest: "12.345.678/0001-00" becomes "12345678000100". The loop
// variable is unsigned because isdigit is undefined for negative char values, which accented
// letters can have.
std::string Digitos(const std::string& t) {
    std::string d;
    for (unsigned char c : t)
        if (std::isdigit(c))
            d += static_cast<char>(c);
    return d;
}

// Shows the message and leaves by EAbort, which inutiliza passes on without a second box. Being
// noreturn, it lets callers use an optional straight after refusing its empty case.
[[noreturn]] void RecusaCTe(const std::string& texto, MsgDlgType tipo = MsgDlgType::mtError) {
    MessageDlg(texto, tipo, mbOK);
    rtl::Abort();
}

// The text after the second blank-separated word.
std::string AposSegundaPalavra(const std::string& texto) {
    // Each pass skips blanks, then a word. "100 OK Faixa aceita" stops at position 3, then 6, and
    // gives "Faixa aceita". A text with nothing after its second word, such as "100 OK", gives an
    // empty string.
    std::size_t pos = 0;
    for (int palavra = 0; palavra < 2; ++palavra) {
        pos = texto.find_first_not_of(' ', pos);
        if (pos == std::string::npos)
            return {};
        pos = texto.find(' ', pos);
        if (pos == std::string::npos)
            return {};
    }
    return rtl::Trim(texto.substr(pos));
}

}  // namespace

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Inutilizacao_CTe") {
    SetCaption("Inutilização CTe");
    SetBounds(0, 0, 760, 520);
    PrepararDialogoInutilizacao(*this);
    lblEmpresa.SetParent(this);
    lblEmpresa.SetCaption("Empresa");
    lblEmpresa.SetBounds(8, 44, 250, 17);
    cbEmpresa.SetParent(this);
    cbEmpresa.SetBounds(8, 62, 250, 21);
    cbEmpresa.SetStyle(ComboBoxStyle::csDropDownList);
    cbEmpresa.OnCloseUp = Bind(this, &TF_Inutilizacao_CTe::cbEmpresaCloseUp);
    lblEmitente.SetParent(this);
    lblEmitente.SetCaption("Emitente");
    lblEmitente.SetBounds(266, 44, 80, 17);
    edEmitente.SetParent(this);
    edEmitente.SetBounds(266, 62, 80, 21);
    edEmitente.OnExit = Bind(this, &TF_Inutilizacao_CTe::edEmitenteExit);
    // F3 in the issuer edit opens the same search as the "..." button.
    edEmitente.OnKeyDown = [this](Component*, Word& k, ShiftState) {
        if (k == VK_F3)
            btnPesquisaEmitenteClick(&btnPesquisaEmitente);
    };
    btnPesquisaEmitente.SetParent(this);
    btnPesquisaEmitente.SetCaption("...");
    btnPesquisaEmitente.SetBounds(350, 62, 24, 21);
    btnPesquisaEmitente.OnClick = Bind(this, &TF_Inutilizacao_CTe::btnPesquisaEmitenteClick);
    lblNomeEmitente.SetParent(this);
    lblNomeEmitente.SetBounds(380, 64, 364, 17);
    // The range edits and the history grid are built by shared helpers; campos() tells them which
    // controls of this form to use.
    MontarCamposFaixa(*this, campos(), 92, 482);
    MontarHistoricoFaixas(*this, grdHistorico, DS_Historico, 140, 340, 260);
}

// The list is positional, label then edit for each field, so its order must follow the members of
// CamposFaixa.
CamposFaixa TF_Inutilizacao_CTe::campos() {
    return {lblSerie,      edSerie,      lblFaixaInicial, edFaixaInicial,
            lblFaixaFinal, edFaixaFinal, lblMotivo,       edMotivo};
}

TF_Inutilizacao_CTe::~TF_Inutilizacao_CTe() {
    // Members are destroyed in reverse order of declaration, so DS_Historico goes before
    // grdHistorico; the grid must drop its source first.
    grdHistorico.SetDataSource(nullptr);
}

void TF_Inutilizacao_CTe::fncSetEmitente(double pEmitente) {
    // Read in FormShow, so it has to be set before the form is shown; 0 or less means no preset.
    vEmitente = pEmitente;
}

double TF_Inutilizacao_CTe::empresa() const {
    const int i = cbEmpresa.ItemIndex();
    // empresas_ runs parallel to the combo's items: item 1 is company empresas_[1]. With no item
    // chosen the index is -1 and the result is 0.
    return i >= 0 && i < static_cast<int>(empresas_.size()) ? empresas_[i] : 0;
}

void TF_Inutilizacao_CTe::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    const double atual = EmpresaAtual().AsFloat();
    db::Query empresas;
    empresas.SQL().SetText(
        SqlLines({"SELECT /*9039*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA E",
                  " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM "
                  "VELTA.EMPRESAS_PERMITIDAS P)",
                  " ORDER BY E.CODIGO_EMPRESA"}));
    empresas.Open();
    cbEmpresa.Items().Clear();
    empresas_.clear();
    // The item and its code are added in the same pass, which keeps combo and vector in step;
    // sorting or filtering one alone would make empresa() return the wrong company.
    for (; !empresas.Eof(); empresas.Next()) {
        const double codigo = empresas.FieldByName("CODIGO_EMPRESA").AsFloat();
        char codigoTexto[16];
        // Pads to two digits: company 7 shows as "(07)", company 12 as "(12)".
        std::snprintf(codigoTexto, sizeof codigoTexto, "%02.0f", codigo);
        cbEmpresa.Items().Add("(" + std::string(codigoTexto) + ") " +
                              empresas.FieldByName("RAZAO_SOCIAL").AsString());
        empresas_.push_back(codigo);
        // After push_back the last index is size minus one, that of the item just added. A current
        // company outside the permitted list selects nothing here.
        if (codigo == atual)
            cbEmpresa.SetItemIndex(static_cast<int>(empresas_.size()) - 1);
    }
    // A preset issuer arrives as an id, while the edit holds a code, so the code is looked up
    // first. If the id is not a carrier the edit is emptied and the issuer becomes 0.
    if (vEmitente > 0) {
        db::Params p;
        p.CreateParam("ID_ENTIDADE").SetAsFloat(vEmitente);
        const auto e = EntidadeTransportadora("ETD.ID_ENTIDADE = :ID_ENTIDADE", p);
        edEmitente.SetText(e ? rtl::VarToStr(e->Field("CODIGO_ENTIDADE")) : std::string());
        edEmitenteExit(&edEmitente);
        if (edSerie.CanFocus())
            edSerie.SetFocus();
    } else {
        setarEmitenteDefault();
    }
    atualizaGrid();
}

void TF_Inutilizacao_CTe::FormClose(Component* /*Sender*/, CloseAction& /*Action*/) {}

void TF_Inutilizacao_CTe::cbEmpresaCloseUp(Component* /*Sender*/) {
    atualizaGrid();
    // An issuer code already in the edit survives a change of company; only an empty edit takes
    // the new company's issuer.
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::setarEmitenteDefault() {
    emitenteDefault_ = 0;
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa());
    const auto cgc = FirstRow(
        "SELECT /*9039*/ E.CGC FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    // No company row, or a CGC without digits, leaves the number empty and skips the search for a
    // default.
    const std::string cnpj = cgc ? Digitos(rtl::VarToStr(cgc->values[0])) : std::string();
    if (!cnpj.empty()) {
        db::Params q;
        q.CreateParam("CNPJ").SetAsString(cnpj);
        // Punctuation is removed on the database side as well, so stored numbers match with or
        // without dots, slash and dash.
        const auto e = EntidadeTransportadora(
            "REPLACE(REPLACE(REPLACE(ETD.CPF_CNPJ, '.', ''), '/', ''), '-', '') = :CNPJ", q);
        if (e) {
            idEmitente_ = e->Field("ID_ENTIDADE").AsFloat();
            emitenteDefault_ = idEmitente_;
            if (rtl::Trim(edEmitente.Text()).empty())
                edEmitente.SetText(rtl::VarToStr(e->Field("CODIGO_ENTIDADE")));
        }
    }
    // The id is resolved again from the edit, so a code typed earlier wins over the default found
    // above.
    edEmitenteExit(&edEmitente);
}

void TF_Inutilizacao_CTe::edEmitenteExit(Component* /*Sender*/) {
    // Empty or non-numeric text becomes 0, which skips the query and counts as no issuer.
    const double codigo = rtl::StrToFloatDef(rtl::Trim(edEmitente.Text()), 0);
    std::optional<framework::Row> e;
    if (codigo != 0) {
        db::Params p;
        p.CreateParam("CODIGO_ENTIDADE").SetAsFloat(codigo);
        e = EntidadeTransportadora("ETD.CODIGO_ENTIDADE = :CODIGO_ENTIDADE", p);
    }
    lblNomeEmitente.SetCaption(e ? rtl::VarToStr(e->Field("NOME")) : std::string());
    // Set on each path, so an unknown code clears the previous issuer instead of leaving its id
    // behind the new text.
    idEmitente_ = e ? e->Field("ID_ENTIDADE").AsFloat() : 0;
    atualizaGrid();
}

void TF_Inutilizacao_CTe::btnPesquisaEmitenteClick(Component* /*Sender*/) {
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    TF_PesquisaGlobal5* propria = nullptr;
    // The application's search form is reused when it exists; otherwise one is created for this
    // call, and only that one is freed.
    if (pesquisa == nullptr)
        pesquisa = propria = ui::Create<TF_PesquisaGlobal5>(this);
    const rtl::Variant id = pesquisa->Open(kPesquisaEmitente, 3, 2, 3, pgStyle::pgWordSearch, "");
    if (propria != nullptr)
        ui::Free(propria);
    // A search closed without a choice leaves the current issuer as it was.
    if (id.IsNullOrEmpty())
        return;
    db::Params p;
    p.CreateParam("ID_ENTIDADE").SetAsFloat(rtl::StrToFloatDef(rtl::VarToStr(id), 0));
    const auto e = EntidadeTransportadora("ETD.ID_ENTIDADE = :ID_ENTIDADE", p);
    if (!e)
        return;
    // The code goes into the edit, not the id, because edEmitenteExit searches by code.
    edEmitente.SetText(rtl::VarToStr(e->Field("CODIGO_ENTIDADE")));
    edEmitenteExit(&edEmitente);
}

void TF_Inutilizacao_CTe::atualizaGrid() {
    // The query is closed before its text is replaced. It lists only ranges with a protocol,
    // newest first, with the id deciding between equal dates. The 250-character cut of the reason
    // affects this list, not the stored record.
    Q_Historico.Close();
    Q_Historico.SQL().SetText(SqlLines(
        {"SELECT /*9039*/ I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) "
         "MOTIVO,",
         "       I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, I.CODIGO_EMPRESA",
         "  FROM VELTA_FIS.CTE_INUTILIZACAO I",
         " WHERE I.ID_ENTIDADE_EMIT = :ID_ENTIDADE_EMIT AND I.NUMERO_PROTOCOLO IS NOT NULL",
         " ORDER BY I.DATA_CRIACAO DESC, I.ID_CTE_INUTILIZACAO DESC"}));
    Q_Historico.ParamByName("ID_ENTIDADE_EMIT").SetAsFloat(idEmitente_);
    Q_Historico.Open();
}

void TF_Inutilizacao_CTe::B_GravaClick(Component* /*Sender*/) {
    if (MessageDlg("Deseja realmente Inutilizar essa faixa de numeração?",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // The question is asked here only: a direct call of inutiliza goes ahead without it.
    inutiliza();
}

void TF_Inutilizacao_CTe::inutiliza() {
    // Resolved once more because saving can start while the focus is still in the issuer edit,
    // before its exit event has run.
    edEmitenteExit(&edEmitente);
    // The issuer test is passed in as a callback, so VerificarFaixa decides when it runs among its
    // own checks.
    VerificarFaixa(campos(), [this] {
        if (idEmitente_ == 0)
            RecusaCTe("O Emitente deve ser preenchido!");
    });
    const std::string inicial = rtl::Trim(edFaixaInicial.Text());
    const std::string final = rtl::Trim(edFaixaFinal.Text());
    const std::string serie = rtl::Trim(edSerie.Text());
    const std::string motivo = rtl::Trim(edMotivo.Text());
    try {
        enviaInutilizacaoCTe(inicial, final, serie, motivo);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(std::string("Problemas ao inutilizar faixa de numeração!\r") + e.what(),
                   MsgDlgType::mtError, mbOK);
        // After the error box the failure goes on as an abort, so callers see EAbort both for
        // refusals and for errors.
        rtl::Abort();
    }
}

void TF_Inutilizacao_CTe::enviaInutilizacaoCTe(const std::string& inicial, const std::string& final,
                                               const std::string& serie,
                                               const std::string& motivo) {
    const double codigo = empresa();
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigo);
    // One query serves two purposes: a missing row means the company has no parameters, and the
    // row's value is the two-digit year by the database clock, "25" in 2025.
    const auto parametros = FirstRow(
        "SELECT /*9039*/ TO_CHAR(SYSDATE, 'YY') ANO FROM VELTA_NFE.PARAMETROS P "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    // A refusal shows its own box only.
    if (!parametros)
        RecusaCTe("Parâmetros não cadastrados para empresa " + rtl::FloatToStr(codigo) +
                  "! Por Favor verifique!");
    if (rtl::Trim(retornaMensageiro(static_cast<int>(codigo))) != "M")
        RecusaCTe(
            "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de "
            "produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme "
            "Norma Técnica 2023.001");
    db::Params e;
    e.CreateParam("ID_ENTIDADE").SetAsFloat(idEmitente_);
    const auto emitente = EntidadeTransportadora("ETD.ID_ENTIDADE = :ID_ENTIDADE", e);
    // The server gets the issuer's number as bare digits, whatever punctuation is stored.
    const std::string cnpj = emitente ? Digitos(rtl::VarToStr(emitente->Field("CPF_CNPJ"))) : "";
    const std::string ano = rtl::VarToStr(parametros->values[0]);
    const TManagerEdoc::Campos campos{{"Ano", ano},     {"cnpj", cnpj},
                                      {"Serie", serie}, {"CTIni", inicial},
                                      {"CTFin", final}, {"Justificativa", motivo}};
    std::string arquivo;
    // Joins name=value pairs with a line break before each pair but the first: "Ano=25", break,
    // "cnpj=...", break, "Serie=1" and so on. The order of the list is the order of the lines.
    for (const auto& [nome, valor] : campos)
        arquivo += (arquivo.empty() ? "" : "\r\n") + nome + "=" + valor;
    // A copy, so the joined text is built from the six fields alone and then added as a seventh.
    TManagerEdoc::Campos pedido = campos;
    // The six lines again as one field; the client encodes it once as it
    // does every value.
    pedido.emplace_back("arquivo", arquivo);
    TManagerEdoc cliente;
    cliente.configurar(lerParametrosManager(codigo));
    ServerURL = cliente.ServerURL();
    const std::string retorno = cliente.post("cte", "inutiliza", pedido);
    // The answer is checked before it is read or stored: an exception up to this point leaves the
    // history without a new row.
    validarExcecaoInutilizacao(retorno);
    const RespostaInutilizacao r = lerRespostaInutilizacao(retorno);
    // Must come before gravaInutilizacao, which stores protocolo_ rather than taking it as an
    // argument.
    setarProtocolo(r.protocolo);
    setarRetorno(AposSegundaPalavra(r.texto));
    gravaInutilizacao();
    MessageDlg(retorno_, MsgDlgType::mtInformation, mbOK);
}

void TF_Inutilizacao_CTe::setarProtocolo(const std::string& protocolo) {
    protocolo_ = protocolo;
}

void TF_Inutilizacao_CTe::setarRetorno(const std::string& retorno) {
    retorno_ = retorno;
}

void TF_Inutilizacao_CTe::gravaInutilizacao() {
    db::Params p;
    // The range is read from the edits again, so this has to run before EsvaziarFaixa clears them.
    p.CreateParam("ID").SetAsFloat(ProximoValorSequencia("VELTA_FIS.SQ_CTE_INUTILIZACAO"));
    p.CreateParam("SERIE").SetAsString(rtl::Trim(edSerie.Text()));
    p.CreateParam("INICIAL").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(edFaixaInicial.Text()), 0));
    p.CreateParam("FINAL").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(edFaixaFinal.Text()), 0));
    p.CreateParam("MOTIVO").SetAsString(rtl::Trim(edMotivo.Text()));
    // The record keeps its company even when no default issuer was found.
    p.CreateParam("EMPRESA").SetAsFloat(empresa());
    // Oracle stores an empty string as NULL, and atualizaGrid leaves out rows whose protocol is
    // NULL.
    p.CreateParam("PROTOCOLO").SetAsString(protocolo_);
    p.CreateParam("EMITENTE").SetAsFloat(idEmitente_);
    // Insert and COMMIT travel in one block. The COMMIT ends the session's transaction, so other
    // pending work of the same session would be committed with it.
    framework::Execute(
        SqlLines({"BEGIN", "  INSERT INTO VELTA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE,",
                  "         NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO,",
                  "         CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)",
                  "  VALUES (:ID, :SERIE, :INICIAL, :FINAL, SYSDATE, TRIM(USER), :MOTIVO,",
                  "         :EMPRESA, :PROTOCOLO, :EMITENTE);", "  COMMIT;", "END;"}),
        p);
    // Emptied only after the insert has succeeded; after a failure the user still has the typed
    // range. The issuer stays, and the refreshed history is again that issuer's.
    EsvaziarFaixa(campos());
    atualizaGrid();
}

VELTA_REGISTER_FORM(TF_Inutilizacao_CTe)
