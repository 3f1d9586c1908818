// "&Gerar Nota Entrada" of the received-document tab: the one checked
// authorised document is asked at SEFAZ first (100 goes on, 101 marks the
// register row cancelled, a denial or any other answer stops it; a failed
// query reaches the error form), its complete XML is downloaded when the
// register lacks it, a document the company disowned through the
// recipient's manifest is refused, and the stored XML opens in the newest
// import form (NF-e 4.00, CT-e 3.00 and 4.00) after the checks that need the
// whole document: duplicate key, recipient, supplier. A GTV-e in place of a
// CT-e is set aside as invalid.

#include <memory>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_Filter.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/ChaveAcessoGravacao.h"
#include "inbound/xml_import/DadosXmlRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/RegistroXmlRecebido.h"
#include "inbound/xml_import/U_Dados_XML_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kVersaoNaoSuportada =
    "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!";

// Puts a line feed between lines and none after the last, which makes it the exact inverse of
// Linhas: splitting and joining returns the same text.
std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        t += (i == 0 ? "" : "\n") + linhas[i];
    return t;
}

std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> l;
    std::size_t inicio = 0;
    // The test is <= so that a text ending in a line feed keeps its empty last line: "a\n" gives
    // "a" and "". An empty text gives one empty line, never an empty list.
    while (inicio <= texto.size()) {
        const std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos) {
            l.push_back(texto.substr(inicio));
            break;
        }
        l.push_back(texto.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    return l;
}

// Reduces a formatted number to its digits, as "12.345-6" to "123456", so that values can be
// compared whatever their punctuation.
std::string Digitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// The import form of one generation: freed when a check refuses the
// document (a second one of the same name could not be made), or after its
// modal run.
class FormImportacao {
public:
    FormImportacao() = default;
    ~FormImportacao() { Libera(); }
    // Copying is barred because two holders of one form would both free it.
    FormImportacao(const FormImportacao&) = delete;
    FormImportacao& operator=(const FormImportacao&) = delete;
    // Replaces the pointer without freeing a form already held. Passing nullptr therefore gives up
    // ownership and leaves the form alive.
    void Assume(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* f) { f_ = f; }
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* operator->() const { return f_; }
    void Libera() {
        if (f_ == nullptr)
            return;
        // The global is cleared only if it still points to this form, so another instance is left
        // alone. With f_ set to null, the destructor does nothing after an explicit Libera.
        if (F_Nota_Entrada_DE_PARA_Produtos_V3_Novo == f_)
            F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        Free(f_);
        f_ = nullptr;
    }

private:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* f_ = nullptr;
};

// The document of the generation, read off its grid row.
struct DocumentoGerado {
    // The values are copies, so the later steps do not depend on the grid keeping its rows or its
    // position.
    std::string chave, xml, evento, especie, numero, situacao;
    rtl::Variant registro;
};

}  // namespace

// Finds the state by the two-digit code that starts an access key. An unknown code gives an empty
// string, not an error.
std::string TF_Nota_Entrada_Novo::RetornaUFOrgao(int codigoOrgao) {
    db::Params p;
    p.CreateParam("pcodigo_orgao_sefaz").SetAsInteger(codigoOrgao);
    const auto r = framework::FirstRow(
        "SELECT /*PRG# 1753*/ UF FROM VELTA_MAT.ESTADO"
        " WHERE CODIGO_ORGAO_SEFAZ = :pcodigo_orgao_sefaz",
        p);
    return r ? rtl::VarToStr(r->Field("UF")) : std::string();
}

void TF_Nota_Entrada_Novo::b_importa_notaClick(Component* Sender) {
    const int autorizadas = QuantidadeSelecionadaAutorizada();
    if (autorizadas == 0) {
        EscreveResultado("Nenhuma nota foi selecionada para gerar a entrada!", clRed);
        return;
    }
    if (autorizadas > 1) {
        const char* texto = "Não é permitido selecionar mais que 1 nota simultaneamente!";
        EscreveResultado(texto, clRed);
        MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
        return;
    }
    // Work still pending on the connection is committed here, before the SEFAZ query and the modal
    // form. It stays committed even if the document is refused later.
    db::Database& base = framework::DataBase();
    if (base.InTransaction())
        base.Commit();
    redtResultado.ClearLines();

    GridTableView& v = view_ImportacaoXml;
    DocumentoGerado doc;
    // Takes the first row that is both ticked and "AUTORIZADA"; ticked rows in another situation
    // are passed over. The tick and the register ID are read as raw values, the rest as displayed
    // text.
    for (int r = 0; r < v.RecordCount(); ++r) {
        const auto texto = [&](const char* campo) {
            return v.DisplayText(r, *ColunaImportacaoXml(campo));
        };
        if (rtl::VarToStr(v.Value(r, *ColunaImportacaoXml("check"))) != "1" ||
            texto("situacao") != "AUTORIZADA")
            continue;
        doc = {texto("chave"),
               texto("XML"),
               texto("evento"),
               texto("especie"),
               texto("nnf"),
               texto("situacao"),
               v.Value(r, *ColunaImportacaoXml("id_mdeconsultaretorno"))};
        break;
    }
    const std::string& k = doc.chave;
    // Exactly 44 digits are required, which the fixed positions cut out of the key below rely on.
    // This also stops the run if the loop matched no row and the key stayed empty.
    if (k.size() != 44 || Digitos(k) != k) {
        EscreveResultado("Chave de acesso inválida: " + k, clRed);
        return;
    }
    // Puts the dataset on the chosen document: RetornaVersaoXML falls back on the key of the
    // current row when a GTV-e does not yield its own.
    Q_ImportaXML.Locate("chave", rtl::Variant(k));
    const std::string especie = rtl::UpperCase(doc.especie);
    const double empresa = empresasLista.empty() ? codigo_empresa : EmpresaSelecionada();
    // vAborta is a member and may still be true from an earlier click. From here on it is the
    // switch between the steps: each one runs only while it is false.
    vAborta = false;

    // The issuer: CNPJ of characters 7-20, or the CPF of 10-20; its state
    // by the body code of characters 1-2.
    std::string emitente = k.substr(6, 14);
    // The key's issuer field has 14 characters, and an 11-digit CPF sits in it behind three zeros.
    // Starting at index 9 instead of 6 skips those zeros.
    if (!CNPJValido(emitente))
        emitente = k.substr(9, 11);
    const std::string ufEmitente = RetornaUFOrgao(rtl::StrToIntDef(k.substr(0, 2), 0));

    // The situation at SEFAZ: a query that fails reaches the error form.
    std::string resposta;
    // Both branches query with the issuer's number and state, not with those of the company, which
    // only selects the component. The CT-e component lives until the end of its block; the NF-e
    // one is borrowed from kitNFe.
    if (especie == "CTE") {
        std::unique_ptr<TspdCTe> kit = criarComponenteCTe(static_cast<int>(empresa));
        EscreveResultado("Consultando situação do CTe na Sefaz.", clBlack);
        kit->CNPJ = emitente;
        kit->UF = ufEmitente;
        resposta = kit->ConsultarCT(k);
    } else {
        TspdNFe& kit = kitNFe.Da(static_cast<int>(empresa));
        EscreveResultado("Consultando situação da NFe na Sefaz.", clBlack);
        kit.CNPJ = emitente;
        kit.UF = ufEmitente;
        resposta = kit.ConsultarNF(k);
    }
    const inbound::TDocumentoXml retorno(resposta);
    // The status is compared as text, so an answer without a usable cStat equals none of the known
    // codes and ends in the last branch, which refuses the document.
    const std::string status = retorno.Raiz().Texto("cStat");
    const bool cte = especie == "CTE";
    if (status == "101") {
        db::Params p;
        // The register row is addressed by the ID copied from the grid row, not by the access key.
        p.CreateParam("ID").SetValue(doc.registro);
        framework::Execute(
            "UPDATE /*PRG# 1753*/ VELTA_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'CANCELADA'"
            " WHERE ID_MDECONSULTARETORNO = :ID",
            p);
        EscreveResultado((cte ? "Esse CTe foi cancelado na SEFAZ! Chave de acesso: "
                              : "Essa NFe foi cancelada na SEFAZ! Chave de acesso: ") +
                             k,
                         clRed);
        vAborta = true;
    } else if (status == "110" || status == "301" || status == "302") {
        EscreveResultado((cte ? "Esse CTe está denegado na SEFAZ! Chave de acesso: "
                              : "Essa NFe está denegada na SEFAZ! Chave de acesso: ") +
                             k,
                         clRed);
        vAborta = true;
    } else if (status != "100") {
        // Not found, a rejection, any answer that is not the authorisation.
        EscreveResultado("Situação na SEFAZ: " + status + " - " + retorno.Raiz().Texto("xMotivo") +
                             " Chave de acesso: " + k,
                         clRed);
        vAborta = true;
    }

    if (!vAborta) {
        const std::optional<std::string> armazenado = inbound::XmlArmazenado(k);
        // No stored record and a blank one both count as missing. Either that or "Não" in the
        // grid's XML column starts the download, and ImportarXMLArmazenado reads the store again
        // afterwards, so it sees what the download saved.
        const bool temArquivo = armazenado && !rtl::Trim(*armazenado).empty();
        if (doc.xml == "Não" || !temArquivo) {
            EscreveResultado("Buscando xml pendente de importação.", clBlack);
            btnForcarDownloadXMLClick(&btnForcarDownloadXML);
        }
    }
    if (!vAborta && rtl::UpperCase(doc.situacao) == "CANCELADA") {
        EscreveResultado("Operação não permitida, a Nota está Cancelada. Chave de acesso: " + k,
                         clRed);
        vAborta = true;
    }
    // The manifest event is compared as displayed text, in number and letter codes alike. The test
    // stands before the import so that no form is created for such a document.
    if (!vAborta && (doc.evento == "3" || doc.evento == "4" || doc.evento == "DO" ||
                     doc.evento == "OR" || doc.evento == "X")) {
        EscreveResultado(
            "Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da "
            "Operação\", \"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: " +
                k,
            clRed);
        vAborta = true;
    }
    if (!vAborta) {
        // A refusal inside the import ends in EAbort, which is turned into the flag here. Any
        // other exception leaves this method before the list is refreshed.
        try {
            ImportarXMLArmazenado(rtl::Variant(empresa), k, especie, doc.numero);
        } catch (const rtl::EAbort&) {
            // Refused: its red lines stay on the panel.
            vAborta = true;
        }
    }
    // vLimpaMemo is false only for the search that follows a refusal. The destructor sets it back
    // to true even if that search throws, so later searches behave as usual.
    struct Restaura {
        bool& limpa;
        ~Restaura() { limpa = true; }
    } restaura{vLimpaMemo};
    vLimpaMemo = !vAborta;
    btnLocalizaClick(Sender);
}

// Loads the stored XML into an import form, checks the loaded data against the company and the
// register, and only then shows the form. The species must arrive in upper case: "CTE" is matched
// exactly and anything else is handled as an NF-e. A refusal leaves by EAbort.
void TF_Nota_Entrada_Novo::ImportarXMLArmazenado(const rtl::Variant& empresa,
                                                 const std::string& chave,
                                                 const std::string& especie,
                                                 const std::string& /*numero*/) {
    const std::string& k = chave;
    // Does not return: rtl::Abort throws. The code after a call may therefore rely on the tested
    // condition, as the use of fornecedor further down does.
    const auto recusa = [&](const std::string& texto) {
        EscreveResultado(texto, clRed);
        rtl::Abort();
    };
    // The query is closed first so that it runs again with the new company. If it finds no row,
    // the state stays empty and the import goes on.
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.ParamByName("codigo_empresa").SetAsFloat(empresa.AsFloat());
    Q_ParametrosEDoc.Open();
    codEmpresa = empresa;
    const std::string uf =
        Q_ParametrosEDoc.IsEmpty() ? std::string() : Q_ParametrosEDoc.FieldByName("UF").AsString();

    const std::optional<std::string> xml = inbound::XmlArmazenado(k);
    if (!xml)
        rtl::Abort();
    const std::vector<std::string> linhas = Linhas(*xml);
    // Declared outside the try block so that the form outlives the loading and is still there for
    // the checks. Whichever check throws, the destructor frees it.
    FormImportacao f;
    const bool cte = especie == "CTE";
    try {
        if (cte) {
            // CarregarXMLCTe creates the form and leaves it in the global, and ownership passes to
            // f on the next line. If it throws, it has already freed its form and f stays empty.
            CarregarXMLCTe(linhas, especie);
            f.Assume(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
        } else {
            // The version is tested before the form is created, so an unsupported NF-e costs no
            // form and no parsing by ExecutaWS.
            if (RetornaVersaoXML(linhas, especie) != "4.00")
                recusa(std::string(kVersaoNaoSuportada) + " Chave de Acesso: " + k);
            f.Assume(Create<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this));
            F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f.operator->();
            f->CodigoEmpresa = empresa.AsFloat();
            f->UfEmpresa = uf;
            f->nChaveAcesso = k;
            // The document is deactivated and emptied first, so the form works on this XML alone.
            // Company, state and key are already set when ExecutaWS runs.
            f->XMLDocument1.SetActive(false);
            f->XMLDocument1.XML.Clear();
            f->XMLDocument1.XML.Add(*xml);
            f->ExecutaWS("NFE");
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        recusa(std::string("Erro ao importar XML: ") + e.what() + " - Chave de Acesso: " + k);
    }

    // Only an NF-e is looked up here as already entered. The check follows the loading, so the
    // form exists by now and is freed by the refusal.
    if (!cte) {
        if (const auto nota =
                inbound::NotaEntradaDaChave(framework::DataBase(), empresa.AsFloat(), k))
            recusa(inbound::TextoChaveCadastrada(*nota, k));
    }
    // The recipient (an NF-e's dest, a CT-e's taker) must be the company.
    const std::string destinatario = cte ? RetornaCNPJTomador(*xml, "CTE") : f->CNPJDestinatario;
    // Punctuation is ignored on the document's side. An empty recipient is refused explicitly, so
    // that it can never match a company whose own number comes back empty.
    if (Digitos(destinatario).empty() ||
        Digitos(destinatario) != inbound::CnpjDaEmpresa(empresa.AsFloat()))
        recusa(
            "CNPJ do Destinatário da Nota não confere com a Empresa selecionada. Chave de "
            "Acesso: " +
            k);
    if (!cte) {
        db::Params p;
        // The issuer's number comes from the form, which ExecutaWS has loaded, and is compared
        // with CPF_CNPJ as it stands. The supplier code found is then stored in the form before it
        // is shown.
        p.CreateParam("CGC").SetAsString(f->CNPJEmitente);
        const auto fornecedor = framework::FirstRow(
            framework::SqlLines({"SELECT /*PRG# 1753*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF",
                                 "  FROM VELTA_MAT.FORNECEDOR F, VELTA_VEN.ENTIDADE E",
                                 " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND E.CPF_CNPJ = :CGC"}),
            p);
        if (!fornecedor)
            recusa("Fornecedor não cadastrado! Chave de Acesso: " + k);
        f->codigo_fornecedor = fornecedor->Field("CODIGO_FORNECEDOR").AsFloat();
    }
    const std::string versao = RetornaVersaoXML(linhas, especie);
    // The conditional splits the whole test: a CT-e passes with 3.00 or 4.00, an NF-e with 4.00
    // alone. So 3.00 is accepted for a CT-e and refused for an NF-e.
    if (cte ? versao != "3.00" && versao != "4.00" : versao != "4.00")
        recusa(std::string(kVersaoNaoSuportada) + " Chave de Acesso: " + k);
    // For an NF-e these three repeat what was set before loading. For a CT-e they are set here for
    // the first time, since CarregarXMLCTe does not receive company or key, so they must precede
    // ShowModal.
    f->CodigoEmpresa = empresa.AsFloat();
    f->UfEmpresa = uf;
    f->nChaveAcesso = k;
    f->nEspecie = especie;
    f->ShowModal();
    // Frees the form as soon as its modal run ends, so it is gone and the global cleared before
    // the caller refreshes the list.
    f.Libera();
}

// More than a lookup: for a species other than NF-e the root element is examined, and a GTV-e is
// written off in the register and ends the import by EAbort. Callers get a version back only for
// the other documents.
std::string TF_Nota_Entrada_Novo::RetornaVersaoXML(const std::vector<std::string>& linhas,
                                                   const std::string& especie) {
    const std::string texto = Texto(linhas);
    if (rtl::UpperCase(especie) == "NFE")
        return inbound::VersaoTextoNFe(texto);
    const inbound::TDocumentoXml documento(texto);
    if (documento.Raiz().Nome() == "GTVeProc") {
        EscreveResultado("Erro ao importar XML - Tipo GTVe!", clRed);
        std::string chave = inbound::ChaveDoDocumento(documento);
        // The document's own key comes first. The dataset's current row serves only when that is
        // empty, which requires the row to be the one being imported.
        if (chave.empty() && Q_ImportaXML.Active() && !Q_ImportaXML.IsEmpty())
            chave = Q_ImportaXML.FieldByName("chave").AsString();
        db::Params p;
        p.CreateParam("CHAVE").SetAsString(chave);
        // The update goes by access key, so it reaches each register row that carries this key.
        framework::Execute(
            "UPDATE /*PRG# 1753*/ VELTA_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'GTVe',"
            " ARQUIVO_XML_INVALIDO = 'S', IGNORAR_IMPORTACAO = 1 WHERE CHAVE = :CHAVE",
            p);
        EscreveResultado(
            "Chave de Acesso Removida da Listagem, Clique no botão Localizar para atualizar!",
            clBlack);
        rtl::Abort();
    }
    return inbound::VersaoCTe(documento);
}

// Returns the loaded form through F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, not as a result; the
// caller must take ownership of it. An unsupported version aborts before a form is made.
void TF_Nota_Entrada_Novo::CarregarXMLCTe(const std::vector<std::string>& linhas,
                                          const std::string& especie) {
    const std::string versao = RetornaVersaoXML(linhas, especie);
    if (versao != "4.00" && versao != "3.00") {
        EscreveResultado(kVersaoNaoSuportada, clRed);
        rtl::Abort();
    }
    // Holds the form only while it loads. If ExecutaWS throws, the form is freed and the global
    // cleared; ownership may be released only after that call.
    FormImportacao f;
    f.Assume(Create<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this));
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f.operator->();
    f->XMLDocument1.SetActive(false);
    f->XMLDocument1.XML.Clear();
    f->XMLDocument1.XML.Add(Texto(linhas));
    f->ExecutaWS(especie);
    // Loaded: the caller takes the form from its global instance.
    f.Assume(nullptr);
}

// Creates the XML source dialog once, owned by this form; B_ImportaXMLClick reuses that instance
// on each click, so this must run before the button can do its work.
void TF_Nota_Entrada_Novo::ConfiguraOrigensXml() {
    F_Dados_XML_Novo = Create<TF_Dados_XML_Novo>(this);
    MontaBotaoBarra(ToolBar1, B_ImportaXML, "Importa &XML",
                    "Importar XML por chave de acesso, arquivo ou pasta");
    B_ImportaXML.OnClick = [this](Component* s) { B_ImportaXMLClick(s); };
    b_importa_nota.OnClick = [this](Component* s) { b_importa_notaClick(s); };
    btnImportarManual.OnClick = [this](Component* s) { btnImportarManualClick(s); };
    btnForcarDownloadXML.OnClick = [this](Component* s) { btnForcarDownloadXMLClick(s); };
    dlgOpenXML.Filter = "Arquivos XML|*.xml";
}

// The XML source dialog for the company of the criteria.
void TF_Nota_Entrada_Novo::B_ImportaXMLClick(Component* Sender) {
    // With no company list the form's own company counts, otherwise the one selected in the
    // criteria. Zero means none, and the dialog is not opened.
    const double empresa = empresasLista.empty() ? codigo_empresa : EmpresaSelecionada();
    if (empresa == 0) {
        MessageBox("Empresa não foi selecionada.", "Informação", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (F_Dados_XML_Novo == nullptr)
        return;
    // The flag is set on each click because the dialog instance is shared and keeps its state
    // between runs. The list is searched again afterwards, whatever the import's outcome.
    F_Dados_XML_Novo->FNotaEntradaNovo = false;
    F_Dados_XML_Novo->ImportaXML(Sender, rtl::Variant(empresa));
    btnLocalizaClick(Sender);
}
