/*
 * Voids a range of invoice numbers at the tax authority and lists the ranges already voided. A
 * confirmed click runs inutiliza, which checks the fields and hands them to enviaInutilizacao;
 * that method goes through the local fiscal kit or the document server, and both routes end in
 * gravaInutilizacao, which stores the row, empties the fields and reloads the history. The kind of
 * document is shared by the open dialogs and must be set before a dialog is shown, because the
 * history query and the choice of route both read it.
 */
#include "edoc/utilities/U_Inutilizacao_eDoc.h"

#include "edoc/common/FaixaInutilizacao.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

TF_Inutilizacao_eDoc* F_Inutilizacao_eDoc = nullptr;

namespace {

// The kind of range the dialogs void (0 NF-e, 1 NFS-e), shared by all.
int tipoInutilizacao = 0;

}  // namespace

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Inutilizacao_eDoc") {
    SetCaption("Inutilização");
    SetBounds(0, 0, 760, 480);
    PrepararDialogoInutilizacao(*this);
    MontarCamposFaixa(*this, campos(), 44, 330);
    lblOperacao.SetParent(this);
    lblOperacao.SetCaption("Operação");
    lblOperacao.SetBounds(600, 44, 140, 17);
    cbOperacao.SetParent(this);
    cbOperacao.SetBounds(600, 62, 140, 21);
    cbOperacao.SetStyle(ComboBoxStyle::csDropDownList);
    cbOperacao.Items().Add("0 - Entrada");
    cbOperacao.Items().Add("1 - Saída");
    // Index 1 preselects "1 - Saída". The order of the two items matters: gravaInutilizacao stores
    // the operation from the item index, not from the text.
    cbOperacao.SetItemIndex(1);
    // Only the mouse changes the operation.
    cbOperacao.OnKeyPress = [](Component*, KeyChar& k) { k = 0; };
    MontarHistoricoFaixas(*this, grdHistorico, DS_Historico, 92, 350, 220);
    // The field name is the alias that the query in abreHistorico gives to its CASE expression;
    // the two must stay equal.
    grdHistorico.AddColumn("OPERACAO", "Operação", 70);
}

TF_Inutilizacao_eDoc::~TF_Inutilizacao_eDoc() {
    // The destructor body runs before the members are destroyed, so the grid lets go of its data
    // source while both still exist.
    grdHistorico.SetDataSource(nullptr);
    // Cleared only when it points to this instance, so destroying another dialog of the class
    // leaves the pointer valid.
    if (F_Inutilizacao_eDoc == this)
        F_Inutilizacao_eDoc = nullptr;
}

// Only exactly 1 selects NFS-e; any other value, such as 0 or 2, gives 0 (NF-e). A history already
// on screen keeps its old filter until abreHistorico runs again.
void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double pnota_servico_eletronica) {
    tipoInutilizacao = pnota_servico_eletronica == 1 ? 1 : 0;
}

void TF_Inutilizacao_eDoc::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    empresa_ = EmpresaAtual().AsFloat();
    abreHistorico();
}

void TF_Inutilizacao_eDoc::FormClose(Component* /*Sender*/, CloseAction& /*Action*/) {}

// Reloads the list for empresa_, which must be set beforehand. With TIPO 0 the series is not
// filtered; with TIPO 1 only rows in the company's NFS-e series appear, and MENSAGEIRO is fixed at
// 'M'. The left join keeps rows of a company that has no parameters record, and rows without a
// protocol are left out.
void TF_Inutilizacao_eDoc::abreHistorico() {
    Q_Historico.Close();
    Q_Historico.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) "
         "MOTIVO,",
         "       I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO,",
         "       CASE WHEN I.INDICADOR_OPERACAO = 0 THEN 'Entrada' ELSE 'Saída' END OPERACAO,",
         "       CASE WHEN :TIPO = 1 THEN 'M' ELSE P.MENSAGEIRO END MENSAGEIRO",
         "  FROM VELTA_MAT.INUTILIZACAO_NFE I",
         "  LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
         " WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA AND I.NUMERO_PROTOCOLO IS NOT NULL",
         "   AND (:TIPO = 0 OR I.SERIE = (SELECT TO_CHAR(V.SERIE_NFSE) FROM VELTA_VEN.PARAMETROS V",
         "                                 WHERE V.CODIGO_EMPRESA = I.CODIGO_EMPRESA))",
         " ORDER BY I.DATA_CRIACAO DESC, I.ID_INUTILIZACAO_NFE DESC"}));
    Q_Historico.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa_);
    Q_Historico.ParamByName("TIPO").SetAsInteger(tipoInutilizacao);
    Q_Historico.Open();
}

void TF_Inutilizacao_eDoc::B_GravaClick(Component* /*Sender*/) {
    if (MessageDlg("Deseja realmente Inutilizar essa faixa de numeração?",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    inutiliza();
}

// The initialisation is positional: each label is followed by its edit, in the order series, first
// number, last number, reason. Building, checking and emptying the fields all use this one
// grouping.
CamposFaixa TF_Inutilizacao_eDoc::campos() {
    return {lblSerie,      edSerie,      lblFaixaInicial, edFaixaInicial,
            lblFaixaFinal, edFaixaFinal, lblMotivo,       edMotivo};
}

void TF_Inutilizacao_eDoc::inutiliza() {
    // Stands outside the try, so an error raised by the check reaches the caller without the
    // "Problemas ao Inutilizar" prefix.
    VerificarFaixa(campos());
    const std::string inicial = rtl::Trim(edFaixaInicial.Text());
    const std::string final = rtl::Trim(edFaixaFinal.Text());
    const std::string serie = rtl::Trim(edSerie.Text());
    const std::string motivo = rtl::Trim(edMotivo.Text());
    // The company is read again at the moment of sending, so the request and the row saved by
    // gravaInutilizacao carry the same one even if it changed since the form was shown.
    empresa_ = EmpresaAtual().AsFloat();
    try {
        enviaInutilizacao(inicial, final, empresa_, serie, motivo);
    } catch (const rtl::EAbort&) {
        // An abort passes through unwrapped: enviaInutilizacao has already shown the error, and
        // wrapping it would turn it into a second message.
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao Inutilizar numeração!\r") + e.what());
    }
}

void TF_Inutilizacao_eDoc::enviaInutilizacao(const std::string& inicial, const std::string& final,
                                             double empresa, const std::string& serie,
                                             const std::string& motivo) {
    try {
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
        // The year comes from the database clock, not the workstation's, as two digits: 2031 gives
        // "31". Without a row it stays empty.
        const auto ano = FirstRow("SELECT /*9038*/ TO_CHAR(SYSDATE, 'YY') ANO FROM DUAL", p);
        const std::string aa = ano ? rtl::VarToStr(ano->values[0]) : std::string();
        const TParametrosManager par = lerParametrosManager(empresa);
        // NFS-e ranges go to the server whatever the company's setting is. An NF-e range goes
        // there only when the trimmed setting is "M"; any other value takes the kit route.
        const bool servidor =
            tipoInutilizacao == 1 || rtl::Trim(retornaMensageiro(static_cast<int>(empresa))) == "M";
        if (!servidor) {
            TRetornoManager r;
            if (F_eDoc_Nativo != nullptr) {
                // An open kit console is used in preference; otherwise a component is created for
                // this one call and released at the end of the block.
                r = F_eDoc_Nativo->InutilizarNFe(aa, par.cnpj, "55", serie, inicial, final, motivo);
            } else {
                // No kit console is open: a kit component of the company.
                std::unique_ptr<TspdNFe> kit = criarComponenteNFe(static_cast<int>(empresa));
                lerRetornoInutilizacao(
                    kit->InutilizarNF(aa, par.cnpj, "55", serie, inicial, final, motivo), r);
            }
            // The text is copied out before the list is deleted, since this method frees the XML
            // list it received. A null list gives an empty string, and gravaInutilizacao then
            // skips the XML update.
            const std::string xml = r.XML != nullptr ? r.XML->Text() : std::string();
            delete r.XML;
            r.XML = nullptr;
            MessageDlg(r.codigoRetorno + " - " + r.descricaoRetorno, MsgDlgType::mtInformation,
                       mbOK);
            // The answer is shown whatever its code, but only "102" is recorded. With any other
            // code the fields keep their content, so the user can correct them and send again.
            if (rtl::Trim(r.codigoRetorno) == "102")
                gravaInutilizacao(r.protocolo, xml);
            return;
        }
        TManagerEdoc cliente;
        // The connection settings must be applied before the address is read and the request
        // posted.
        cliente.configurar(par);
        ServerURL = cliente.ServerURL();
        const std::string retorno =
            cliente.post(tipoInutilizacao == 1 ? "nfse" : "nfe", "inutiliza",
                         {{"Grupo", par.grupo},
                          {"CNPJ", par.cnpj},
                          {"Ano", aa},
                          {"Serie", serie},
                          {"NFIni", inicial},
                          {"NFFin", final},
                          {"Justificativa", motivo}});
        // Checked before the reply is interpreted: an exception raised here keeps it from being
        // saved as a voided range.
        validaException(retorno);
        validaRetornoInutilizacao(retorno);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(std::string("Problemas ao inutilizar faixa de numeração!\r") + e.what(),
                   MsgDlgType::mtError, mbOK);
        // The message has been shown, so the operation ends with a silent abort, which inutiliza
        // lets through.
        rtl::Abort();
    }
}

void TF_Inutilizacao_eDoc::validaException(const std::string& retorno) {
    validarExcecaoInutilizacao(retorno);
}

// The protocol goes into protocolo_ first because the save reads it from there. No XML is passed
// on this route, so only the insert runs. The user sees the answer after the row is stored and the
// history reloaded.
void TF_Inutilizacao_eDoc::validaRetornoInutilizacao(const std::string& retorno) {
    const RespostaInutilizacao r = lerRespostaInutilizacao(retorno);
    setarProtocolo(r.protocolo);
    setarRetorno(textoAposVirgula(r.texto));
    gravaInutilizacao(protocolo_, {});
    MessageDlg(retorno_, MsgDlgType::mtInformation, mbOK);
}

void TF_Inutilizacao_eDoc::setarProtocolo(const std::string& protocolo) {
    protocolo_ = protocolo;
}

void TF_Inutilizacao_eDoc::setarRetorno(const std::string& retorno) {
    retorno_ = retorno;
}

// Reads series, range, reason and operation from the controls again rather than from parameters,
// so they must still hold what was sent. Only the protocol and the XML come from the caller.
void TF_Inutilizacao_eDoc::gravaInutilizacao(const std::string& protocolo, const std::string& xml) {
    db::Params p;
    // Drawn from the sequence before the insert, so the later XML update can address the same row.
    p.CreateParam("ID").SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_INUTILIZACAO_NFE"));
    p.CreateParam("SERIE").SetAsString(rtl::Trim(edSerie.Text()));
    // Text that is not a number is stored as 0, because the conversion falls back to that default
    // instead of raising.
    p.CreateParam("INICIAL").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(edFaixaInicial.Text()), 0));
    p.CreateParam("FINAL").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(edFaixaFinal.Text()), 0));
    p.CreateParam("MOTIVO").SetAsString(rtl::Trim(edMotivo.Text()));
    p.CreateParam("EMPRESA").SetAsFloat(empresa_);
    p.CreateParam("PROTOCOLO").SetAsString(protocolo);
    // Index 0 is stored as 0 (Entrada); every other index, including -1 for no selection, is
    // stored as 1 (Saída).
    p.CreateParam("OPERACAO").SetAsInteger(cbOperacao.ItemIndex() == 0 ? 0 : 1);
    framework::Execute(
        SqlLines({"BEGIN", "  INSERT INTO VELTA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE,",
                  "         NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO,",
                  "         CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)",
                  "  VALUES (:ID, :SERIE, :INICIAL, :FINAL, SYSDATE, TRIM(USER), :MOTIVO,",
                  "         :EMPRESA, :PROTOCOLO, :OPERACAO);", "  COMMIT;", "END;"}),
        p);
    // The XML is written by a second block after the insert has committed, so if this update fails
    // the row with its protocol remains, and the error is raised with its own text.
    if (!xml.empty()) {
        db::Params x;
        x.CreateParam("ID").SetValue(p.ParamByName("ID").value);
        x.CreateParam("XML").SetAsMemo(xml);
        try {
            framework::Execute(
                SqlLines({"BEGIN", "  UPDATE VELTA_MAT.INUTILIZACAO_NFE SET XML = :XML",
                          "   WHERE ID_INUTILIZACAO_NFE = :ID;", "  COMMIT;", "END;"}),
                x);
        } catch (const std::exception& e) {
            throw rtl::Exception("Problemas ao setar o XML da inutilizacao!\r" +
                                 MensagemErroBanco(e.what()));
        }
    }
    // Must come after the insert, which takes its values from these fields.
    EsvaziarFaixa(campos());
    abreHistorico();
}

VELTA_REGISTER_FORM(TF_Inutilizacao_eDoc)
