// Loading the legacy document: the binding with its checks (ExecutaWS), the
// service taker of a CT-e, then header, issuer, transport, titles and the
// CT-e's referenced documents (FormShow), and the screen's own entry.

#include <fstream>
#include <sstream>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/xml_import/ConfereDocumentoRecebido.h"
#include "inbound/xml_import/ConfereElementosLegado.h"
#include "inbound/xml_import/ConfiancaDocumentoRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::TNoXml;

namespace {

// "dd/mm/yyyy" of a "yyyy-mm-dd" text (characters 9-10, 6-7 and 1-4).
std::string DataLegado(const std::string& dh) {
    // A start past the end gives "" because substr would throw there. An empty text therefore
    // comes out as "//", the value FormShow compares DataEmissao with to know that the document
    // has no date.
    const auto parte = [&](std::size_t inicio, std::size_t tamanho) {
        return inicio < dh.size() ? dh.substr(inicio, tamanho) : std::string();
    };
    // "2024-03-15" gives "15/03/2024". A time after the tenth character is ignored, so
    // "2024-03-15T10:20:00" gives the same text.
    return parte(8, 2) + "/" + parte(5, 2) + "/" + parte(0, 4);
}

// Turns a date text that cannot be parsed into Null instead of raising, so a title without a due
// date still gets its row, with the date left blank.
rtl::Variant DataOuNulo(const std::string& ddmmyyyy) {
    rtl::TDateTime d;
    return rtl::TryStrToDate(ddmmyyyy, d) ? rtl::Variant(d) : rtl::Variant::Null();
}

}  // namespace

// Picks the node that holds the document's data. Either sign of a CT-e is enough: the type
// FormShow stored or the type chosen in the source dialog, so it also answers for a CT-e before
// FormShow has run.
TNoXml TF_Nota_Entrada_DE_PARA_Produtos::Informacoes() const {
    const TNoXml raiz = XMLDocument1.Documento().Raiz();
    return TipoDocumentoImportacao == "CTe" || (Origem != nullptr && Origem->TipoDocumento == 1)
               ? raiz.No("CTe/infCte")
               : raiz.No("NFe/infNFe");
}

// Parses the loaded XML, runs the checks and only then copies out the parties' tax numbers.
// Nothing is taken from a document that a check refused: the exception leaves before
// CNPJDestinatario or CNPJEmitente is assigned.
void TF_Nota_Entrada_DE_PARA_Produtos::ExecutaWS() {
    const bool cte = Origem != nullptr && Origem->TipoDocumento == 1;
    const inbound::TTipoDocumentoRecebido tipo =
        cte ? inbound::TTipoDocumentoRecebido::CTe : inbound::TTipoDocumentoRecebido::NFe;
    XMLDocument1.SetActive(true);
    try {
        // The checks report a refusal by throwing, so they run in sequence and the first one that
        // fails ends the load. The last one also receives the company the document is being
        // imported for, 0 when the screen has no source dialog.
        inbound::ConfereDocumentoLegado(XMLDocument1.Documento(), XMLDocument1.Texto(), tipo);
        inbound::ConfereElementosLegado(XMLDocument1.Documento(), tipo);
        inbound::ConfereDocumentoConfiavel(XMLDocument1.Documento(), tipo,
                                           Origem != nullptr ? Origem->codEmpresa : 0);
    } catch (...) {
        // Closes the document before passing the error on, so that a refused XML does not stay
        // active for Informacoes to read. CarregarXML turns the rethrown exception into a message.
        XMLDocument1.SetActive(false);
        throw;
    }
    const TNoXml raiz = XMLDocument1.Documento().Raiz();
    const TNoXml info = cte ? raiz.No("CTe/infCte") : raiz.No("NFe/infNFe");
    // The recipient may be a company or a person: the CNPJ is tried first and the CPF is used only
    // when there is none.
    std::string destinatario = info.Texto("dest/CNPJ");
    if (destinatario.empty())
        destinatario = info.Texto("dest/CPF");
    if (Origem != nullptr)
        Origem->CNPJDestinatario = destinatario;
    // Kept for later steps: LeEmitente searches by it when no supplier code was given, and
    // LeLeituras and TipoNaturezaEntrada use it to find the issuer's supplier records.
    CNPJEmitente = info.Texto("emit/CNPJ");
    if (cte)
        CNPJEmitenteCTe = retornaCNPJTomador(info);
}

// Returns the tax number of whoever takes the service and, as a side effect, stores that party's
// role in CNPJTipoCTe. The toma code chooses which node of the CT-e holds the number.
std::string TF_Nota_Entrada_DE_PARA_Produtos::retornaCNPJTomador(const TNoXml& info) {
    // A "toma3" of its own (a common slip of issuers) overrides toma03.
    std::string toma = info.Texto("ide/toma03/toma");
    if (const std::string t3 = info.Texto("ide/toma3/toma"); !t3.empty())
        toma = t3;
    struct Papel {
        const char* toma;
        const char* caminho;
        const char* nome;
    };
    // Each code points to the path, relative to infCte, of the party it designates. With toma "3",
    // for example, the number comes from dest/CNPJ and the role becomes "Destinatario".
    static const Papel papeis[] = {{"1", "exped/CNPJ", "Expedidor"},
                                   {"2", "receb/CNPJ", "Recebedor"},
                                   {"3", "dest/CNPJ", "Destinatario"},
                                   {"4", "ide/toma4/CNPJ", "Tomador"}};
    for (const Papel& p : papeis)
        if (toma == p.toma) {
            CNPJTipoCTe = p.nome;
            return info.Texto(p.caminho);
        }
    // Reached for "0", for a missing toma and for a code outside the table: the sender is then the
    // taker.
    CNPJTipoCTe = "Remetente";
    return info.Texto("rem/CNPJ");
}

// Finds the issuer's entity and fills the fields that the titles and the caption depend on. It
// returns false, after telling the user, when nobody matches, and then leaves those fields as they
// were.
bool TF_Nota_Entrada_DE_PARA_Produtos::LeEmitente() {
    db::Params p;
    std::string filtro;
    // A supplier code that is already known wins over the CNPJ in the document. The CNPJ is the
    // key only while codigo_fornecedor is 0.
    if (codigo_fornecedor != 0) {
        filtro = " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";
        p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(codigo_fornecedor);
    } else {
        filtro = " WHERE E.CPF_CNPJ = :CNPJ";
        p.CreateParam("CNPJ").SetAsString(CNPJEmitente);
    }
    // The outer joins keep an entity that has no supplier record, so such an issuer is still
    // found. The subquery takes the lowest supplier code when the entity has several.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT E.ID_ENTIDADE, E.NOME, E.UF,",
                  "       (SELECT MIN(F2.CODIGO_FORNECEDOR) FROM VELTA_MAT.FORNECEDOR F2",
                  "         WHERE F2.ID_ENTIDADE = E.ID_ENTIDADE) FORNECEDOR_ENTIDADE",
                  "  FROM VELTA_VEN.ENTIDADE E",
                  "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE",
                  "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE", filtro}),
        p);
    if (!r) {
        MessageBox("Entidade não cadastrada", "Importação XML", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    IdEntidadeEmitente = r->Field("ID_ENTIDADE").AsFloat();
    codFornec = IdEntidadeEmitente;
    codigo_fornecedor = IdEntidadeEmitente;
    // 0 means that the entity has no supplier record. AcrescentaTitulo relies on this and then
    // leaves the title's supplier blank.
    FornecedorEmitente = r->Field("FORNECEDOR_ENTIDADE").IsNullOrEmpty()
                             ? 0
                             : r->Field("FORNECEDOR_ENTIDADE").AsFloat();
    UF = rtl::VarToStr(r->Field("UF"));
    NomeEmitente = rtl::VarToStr(r->Field("NOME"));
    L_Remetente.SetCaption(NomeEmitente);
    return true;
}

// Rebuilds the screen from the document that ExecutaWS accepted. The order matters: header first,
// then the issuer, whose name and supplier code the titles need, then the titles and the
// referenced documents. Carregado turns true only at the end, so a load that stops halfway is not
// taken for a finished one.
void TF_Nota_Entrada_DE_PARA_Produtos::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    Carregado = false;
    // Restarts the sequence, so the first title of this document gets number 1 even if another
    // document was shown before.
    contadorTitulos = 1;
    edt_CategoriaEntrada.SetText("");
    const bool cte = Origem != nullptr && Origem->TipoDocumento == 1;
    TipoDocumentoImportacao = cte ? "CTe" : "NFe";
    pgcItens.SetHeight(cte ? 135 : 347);
    sbInserirTitulo.SetVisible(cte);
    sbExcluirTitulo.SetVisible(cte);

    q_CategoriaEntrada.Close();
    RxMemoryData.Close();
    // Opening the table runs its AfterOpen handler, where LigaCampos attaches the field events and
    // the display formats.
    RxMemoryData.Open();
    Q_ParametrosMateriais.Close();
    Q_ParametrosMateriais.ParamByName("CODIGO_EMPRESA")
        .SetAsFloat(Origem != nullptr ? Origem->codEmpresa : 0);
    Q_ParametrosMateriais.Open();
    pgcItens.SetActivePage(&tsItensNota);

    // Read only after TipoDocumentoImportacao was set above, since Informacoes chooses the CT-e or
    // the NF-e node by it.
    const TNoXml info = Informacoes();
    if (cte) {
        // The Id is "CTe" followed by the 44 digits of the access key, 47 characters in all. Only
        // an Id of that length loses its first three characters; another length is kept whole
        // rather than cut in the wrong place.
        const std::string id = info.Atributo("Id");
        ChaveAcessoNFe = rtl::Utf8Length(id) == 47 ? id.substr(3) : id;
        DataEmissao = DataLegado(info.Texto("ide/dhEmi").substr(0, 10));
        NumeroNota = info.Texto("ide/nCT");
        Especie = "57";
        ValorTotal = info.Texto("vPrest/vTPrest");
        valorServico = ValorTotal;
        // A CT-e carries none of these amounts. Writing "0" keeps the values of a previously
        // loaded NF-e from remaining in the fields.
        DespesasAcessorias = Descontos = TotalProdutos = ValorIPI = ValorFrete = SubstituicaoICMS =
            "0";
        ModalidadeFrete.clear();
    } else {
        // Stored as it stands, so here the key keeps the letters in front of it, while the CT-e
        // branch removes them. Whoever reads ChaveAcessoNFe has to expect both forms.
        ChaveAcessoNFe = info.Atributo("Id");
        DataEmissao = DataLegado(info.Texto("ide/dEmi"));
        NumeroNota = info.Texto("ide/nNF");
        Especie = info.Texto("ide/mod");
        const TNoXml tot = info.No("total/ICMSTot");
        DespesasAcessorias = tot.Texto("vOutro");
        ValorTotal = tot.Texto("vNF");
        Descontos = tot.Texto("vDesc");
        TotalProdutos = tot.Texto("vProd");
        ValorIPI = tot.Texto("vIPI");
        ValorFrete = tot.Texto("vFrete");
        SubstituicaoICMS = tot.Texto("vST");
        ModalidadeFrete = info.Texto("transp/modFrete");
    }
    Serie = info.Texto("ide/serie");

    lblOrdemCompra.SetVisible(!cte);
    Memo_OrdemCompra.SetVisible(!cte);
    B_OrdemCompra.SetVisible(!cte);
    B_LimpaOC.SetVisible(!cte);
    btnPreview.SetVisible(!cte);
    tsItensCompra.SetTabVisible(!cte);
    grpDocReferenciados.SetVisible(cte);

    // Abort raises EAbort, which ends the opening without a second message, as LeEmitente has
    // already shown one. Titles are not loaded and Carregado stays false.
    if (!LeEmitente())
        rtl::Abort();
    // A date from the document is shown locked; without one the field is emptied and opened for
    // typing. The test comes first because StrToDate raises on a text that is no date.
    if (DataEmissao != "//") {
        edt_DataEmi.SetDate(rtl::StrToDate(DataEmissao));
        edt_DataEmi.SetEnabled(false);
    } else {
        edt_DataEmi.SetEditValue(rtl::Variant::Null());
        edt_DataEmi.SetEnabled(true);
    }
    L_Documento.SetCaption(NumeroNota);
    L_Valor.SetCaption(inbound::ValorXmlExibido(ValorTotal));

    // Reset before reading, because an NF-e without volumes or vehicle does not enter the
    // assignments below and would otherwise show the data of the document before it.
    PesoBruto = PesoLiquido = EspVol = cte ? "0" : "";
    PlacaTransporte.clear();
    UFTransportadora.clear();
    if (!cte) {
        // Each volume overwrites the one before, so with several of them the weights and the kind
        // are those of the last, not a sum.
        for (const TNoXml& vol : info.No("transp").Filhos("vol")) {
            PesoBruto = vol.Texto("pesoB");
            PesoLiquido = vol.Texto("pesoL");
            EspVol = vol.Texto("esp");
        }
        PlacaTransporte = info.Texto("transp/veicTransp/placa");
        UFTransportadora = info.Texto("transp/transporta/UF");
    }

    RxMTitulos.Close();
    RxMTitulos.Open();
    if (cte)
        CarregaTitulosCTe(info);
    else
        CarregaTitulosNFe(info);
    RxMemoryDocRelacionados.Close();
    RxMemoryDocRelacionados.Open();
    if (cte)
        CarregaDocumentosCTe(info);

    // Orders the lines by the own material code. buscaDeParaCategoria suspends this index during
    // the fill and sets it again afterwards.
    RxMemoryData.SetIndexFieldNames("ProdutoPara");
    // Switches on the checks of the PARA codes: until this point ValidaCfopPara and its companions
    // return without looking at the value.
    Confere = true;
    Carregado = true;
    // Unattended the screen is not shown: nothing takes the focus.
    if (!Visible())
        return;
    if (edt_DataEmi.CanFocus())
        edt_DataEmi.SetFocus();
    else if (edt_Data.CanFocus())
        edt_Data.SetFocus();
}

// Adds one title row, shared by the NF-e and both CT-e ways. The caller supplies the sequence
// number, and a Null value or due date is stored as Null.
void TF_Nota_Entrada_DE_PARA_Produtos::AcrescentaTitulo(
    const rtl::Variant& valor, const std::string& numero, const rtl::Variant& vencimento,
    const std::string& razao, const rtl::Variant& sequencial, int aprovado) {
    // Inserted before the current row, as the screen's tables do.
    RxMTitulos.Insert();
    RxMTitulos.FieldByName("Valor").SetValue(valor);
    RxMTitulos.FieldByName("NumeroDuplicata").SetAsString(Corta(numero, 7));
    RxMTitulos.FieldByName("DataVencimento").SetValue(vencimento);
    // Holds back the supplier's OnChange handler while the code is written. Without the flag,
    // FornecedorTituloChange would run for a supplier that comes from the document and not from
    // the user.
    restaurando_ = true;
    if (FornecedorEmitente != 0)
        RxMTitulos.FieldByName("Fornecedor").SetAsFloat(FornecedorEmitente);
    restaurando_ = false;
    RxMTitulos.FieldByName("RazaoSocial").SetAsString(razao);
    RxMTitulos.FieldByName("Sequencial").SetValue(sequencial);
    RxMTitulos.FieldByName("Aprovado").SetAsInteger(aprovado);
    RxMTitulos.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos::CarregaTitulosNFe(const TNoXml& info) {
    const TNoXml cobr = info.No("cobr");
    const std::vector<TNoXml> dups = cobr.Filhos("dup");
    // front() on an empty vector is undefined, so a note without instalments has to leave here. It
    // simply gets no titles.
    if (dups.empty())
        return;
    // The walk starts at the first dup and goes on through the nodes that follow it, so what
    // precedes the instalments inside cobr is not read.
    for (const TNoXml& dup : dups.front().EsteESeguintes()) {
        AcrescentaTitulo(rtl::Variant(inbound::MoedaXml(dup.Texto("vDup")).ToDouble()),
                         dup.Texto("nDup"), DataOuNulo(DataLegado(dup.Texto("dVenc"))),
                         NomeEmitente, rtl::Variant(contadorTitulos++), 0);
    }
}

// Creates the titles of a freight document in one of two ways: by the carrier's payment rule, when
// its first row asks for automatic titles, or else from the invoices listed in the CT-e. The
// insert and delete buttons stay usable only in the second way.
void TF_Nota_Entrada_DE_PARA_Produtos::CarregaTitulosCTe(const TNoXml& info) {
    LeRegraTransportadora(FornecedorEmitente, 0);
    sbInserirTitulo.SetEnabled(true);
    sbExcluirTitulo.SetEnabled(true);
    Q_VerificaTransportadora.First();
    // Eof is tested first because a carrier without a rule has no row to read; it then counts as
    // not automatic.
    const bool automatico =
        !Q_VerificaTransportadora.Eof() &&
        Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() == 1;
    if (!automatico) {
        const std::vector<TNoXml> fat = info.No("infCTeNorm/cobr").Filhos("fat");
        if (fat.empty())
            return;
        // The invoice's own number is not used: these titles carry the CT-e's number and fall due
        // on its issue date.
        for (const TNoXml& n : fat.front().EsteESeguintes()) {
            const std::string v = n.Texto("vOrig");
            AcrescentaTitulo(inbound::MoedaOuNulo(v), NumeroNota, DataOuNulo(DataEmissao),
                             NomeEmitente, rtl::Variant(contadorTitulos++), 0);
        }
        return;
    }
    sbInserirTitulo.SetEnabled(false);
    sbExcluirTitulo.SetEnabled(false);
    const rtl::Currency total = inbound::MoedaXml(ValorTotal);
    rtl::Currency acumulado;
    // Due dates are counted from this day, so a real issue date is required here; StrToDate raises
    // where DataOuNulo would give Null.
    const rtl::TDateTime emissao = rtl::StrToDate(DataEmissao);
    for (; !Q_VerificaTransportadora.Eof(); Q_VerificaTransportadora.Next()) {
        db::Query& q = Q_VerificaTransportadora;
        const std::string criterio = q.FieldByName("CRITERIO_APROVACAO_PARCELAS").AsString();
        const int numero = q.FieldByName("NUMERO").AsInteger();
        const int ultima = q.FieldByName("ULTIMA_PARCELA").AsInteger();
        rtl::Currency valor;
        // Under criterion "S" the last instalment takes what is left, so that rounding does not
        // lose cents. For a total of 100.00 whose first two parts came out as 33.33 each,
        // acumulado is 66.66 and the third becomes 33.34. Under another criterion the last part
        // also follows its percentage.
        if (criterio != "S" || numero != ultima) {
            valor = inbound::ParcelaFrete(total, q.FieldByName("PERCENTUAL").AsFloat());
            acumulado += valor;
        } else {
            valor = (total - acumulado).RoundedTo(2);
        }
        // A part of zero or less makes no title and uses up no sequence number. The due date is
        // the issue date plus the rule's days. The last argument approves only the first of
        // several instalments under "S": number 1 of 3 gives 1, number 1 of 1 gives 0.
        if (valor > rtl::Currency())
            AcrescentaTitulo(rtl::Variant(valor.ToDouble()), NumeroNota,
                             rtl::Variant(emissao + q.FieldByName("DIAS_VENCIMENTO").AsFloat()),
                             NomeEmitente, rtl::Variant(contadorTitulos++),
                             criterio == "S" && numero == 1 && ultima > 1 ? 1 : 0);
    }
}

// Lists the documents the freight refers to: first the paper invoices, described by the CT-e
// itself, then the electronic ones, of which it gives only the key and the rest is looked up in
// the database.
void TF_Nota_Entrada_DE_PARA_Produtos::CarregaDocumentosCTe(const TNoXml& info) {
    std::vector<TNoXml> nfs = info.No("rem").Filhos("infNF");
    if (nfs.empty())
        nfs = info.No("infCTeNorm").Filhos("infNF");
    // The paper invoices only: an infNFe among them is not one.
    if (!nfs.empty())
        for (const TNoXml& n : nfs.front().EsteESeguintes()) {
            if (n.Nome() != "infNF")
                continue;
            RxMemoryDocRelacionados.Insert();
            const std::string mod = n.Texto("mod");
            RxMemoryDocRelacionados.FieldByName("chaveacesso").SetAsString("");
            RxMemoryDocRelacionados.FieldByName("DataEmissao")
                .SetAsString(DataLegado(n.Texto("dEmi")));
            RxMemoryDocRelacionados.FieldByName("serie").SetAsString(n.Texto("serie"));
            const std::string nota = n.Texto("nDoc");
            // StrToFloat raises on an empty text, so a missing number leaves the column blank
            // instead.
            if (!nota.empty())
                RxMemoryDocRelacionados.FieldByName("Nota").SetAsFloat(rtl::StrToFloat(nota));
            RxMemoryDocRelacionados.FieldByName("Mod").SetAsString(mod);
            RxMemoryDocRelacionados.FieldByName("Valor").SetAsString(n.Texto("vNF"));
            // "01" and "1" give "NF", "04" and "4" give "NFP". Another model leaves the kind
            // empty, but its row is still listed.
            RxMemoryDocRelacionados.FieldByName("especie").SetAsString(
                mod == "01" || mod == "1"   ? "NF"
                : mod == "04" || mod == "4" ? "NFP"
                                            : "");
            RxMemoryDocRelacionados.Post();
        }
    const std::vector<TNoXml> nfes = info.No("rem").Filhos("infNFe");
    if (nfes.empty())
        return;
    for (const TNoXml& n : nfes.front().EsteESeguintes()) {
        if (n.Nome() != "infNFe")
            continue;
        const std::string chave = n.Texto("chave");
        db::Params p;
        p.CreateParam("CHAVE_ACESSO").SetAsString(chave);
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(Origem != nullptr ? Origem->codEmpresa : 0);
        // Searched within the importing company as well as by key, so the same note held by
        // another company does not supply the data.
        const auto r = framework::FirstRow(
            SqlLines({"SELECT DATA_EMISSAO, SERIE, NUMERO_DOCUMENTO",
                      "  FROM VELTA_NFE.NOTA_FISCAL",
                      " WHERE CHAVE_ACESSO = :CHAVE_ACESSO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
            p);
        RxMemoryDocRelacionados.Insert();
        RxMemoryDocRelacionados.FieldByName("chaveacesso").SetAsString(chave);
        // A key that is not in the database still gets its row, with only the key and the fixed
        // kind and model filled.
        if (r) {
            const rtl::Variant emissao = r->Field("DATA_EMISSAO");
            RxMemoryDocRelacionados.FieldByName("DataEmissao")
                .SetAsString(emissao.IsNullOrEmpty() ? std::string()
                                                     : rtl::DateToStr(emissao.AsDateTime()));
            RxMemoryDocRelacionados.FieldByName("serie").SetAsString(
                rtl::VarToStr(r->Field("SERIE")));
            if (!r->Field("NUMERO_DOCUMENTO").IsNullOrEmpty())
                RxMemoryDocRelacionados.FieldByName("Nota").SetAsFloat(
                    r->Field("NUMERO_DOCUMENTO").AsFloat());
        }
        RxMemoryDocRelacionados.FieldByName("especie").SetAsString("NFe");
        RxMemoryDocRelacionados.FieldByName("Mod").SetAsString("NFe");
        RxMemoryDocRelacionados.Post();
    }
}

// Loads a file and runs ExecutaWS on it. It returns false after showing a message when the file is
// missing, unreadable or refused, and true when the document is active and ready for FormShow.
bool TF_Nota_Entrada_DE_PARA_Produtos::CarregarXML(const std::string& caminho) {
    // Opened only to give a missing file its own message. It is closed again before LeArquivoXml,
    // which receives the path and not this stream.
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) {
        MessageBox("Arquivo não encontrado: " + caminho, "Importação XML",
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    arquivo.close();
    std::string texto;
    try {
        texto = inbound::LeArquivoXml(caminho);
    } catch (const std::exception& e) {
        MessageBox(e.what(), "Importação XML", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Drops the UTF-8 byte order mark, so that the text handed to the parser begins with the XML
    // itself.
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0)
        texto.erase(0, 3);
    // The old document is closed before its text is replaced; ExecutaWS activates the component
    // again and so parses the new text.
    XMLDocument1.SetActive(false);
    XMLDocument1.XML.Clear();
    XMLDocument1.XML.Add(texto);
    try {
        ExecutaWS();
    } catch (const rtl::EAbort&) {
        // This handler stands before the general one so that an abort passes on silently instead
        // of being shown as an error message.
        throw;
    } catch (const std::exception& e) {
        MessageBox(e.what(), "Importação XML", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}
