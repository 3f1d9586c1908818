// Loading the received document into the import form: the binding and its
// checks (ExecutaWS), then header, issuer, totals, transport and the CT-e's
// referenced documents (CarregaDadosNotaFiscal).

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "inbound/xml_import/ConfereDocumentoRecebido.h"
#include "inbound/xml_import/ConfiancaDocumentoRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::TNoXml;

namespace {

// The NF-e's infNFe or the CT-e's infCte of the bound document.
TNoXml Informacoes(const TXMLDocumentoImportacao& xml, bool nfe) {
    // PreencheNFe and PreencheCTe repeat these two paths for themselves, so a change to the path
    // has to be made in all three places.
    const TNoXml raiz = xml.Documento().Raiz();
    return nfe ? raiz.No("NFe/infNFe") : raiz.No("CTe/infCte");
}

// "dd/mm/yyyy" of the date part of an ISO date-time text; "//" when empty.
std::string DataDoDocumento(const std::string& dh) {
    // substr throws when its start lies beyond the end of the text, so a short or empty text must
    // be caught here and give "" instead. A text that ends inside the piece gives the characters
    // it has.
    const auto parte = [&](std::size_t inicio, std::size_t tamanho) {
        return inicio < dh.size() ? dh.substr(inicio, tamanho) : std::string();
    };
    // "2024-03-15T10:20:00-03:00" gives "15", "03" and "2024", so "15/03/2024"; the time and the
    // offset are dropped. CarregaDadosNotaFiscal takes exactly "//" as "no date", so the
    // separators must stay even around empty pieces.
    return parte(8, 2) + "/" + parte(5, 2) + "/" + parte(0, 4);
}

// A code outside 0 to 4 gives nullptr. LeEmitente tests for it before the assignment, because a
// std::string must not be assigned from a null pointer; the description then keeps its earlier
// text.
const char* DescricaoNatureza(int n) {
    switch (n) {
        case 0:
            return "Nulo";
        case 1:
            return "Distribuidor";
        case 2:
            return "Fabricante";
        case 3:
            return "Operador Logístico";
        case 4:
            return "Importador";
        default:
            return nullptr;
    }
}

// The codes come from the CASE expressions in LeEmitente's query: the customer side can be 0, 1 or
// 2, the supplier side just 0 or 2. As with DescricaoNatureza, nullptr stands for a code without a
// text.
const char* DescricaoEnquadramentoCodigo(int n) {
    switch (n) {
        case 0:
            return "Nulo";
        case 1:
            return "Consumidor";
        case 2:
            return "Simples Nacional";
        default:
            return nullptr;
    }
}

// Null counts as 0, and a fraction is cut off, not rounded.
int Inteiro(const rtl::Variant& v) {
    return v.IsNull() ? 0 : static_cast<int>(v.AsFloat());
}

}  // namespace

// Makes the document active, has it checked, and then takes the tax numbers of both parties from
// it. CarregaDadosNotaFiscal relies on this having run, since LeEmitente may search by
// CNPJEmitente. A text other than "NFE" is treated as a CT-e.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const std::string& sEspecie) {
    const bool nfe = sEspecie == "NFE";
    const inbound::TTipoDocumentoRecebido tipo =
        nfe ? inbound::TTipoDocumentoRecebido::NFe : inbound::TTipoDocumentoRecebido::CTe;
    // The component has to be active before the check, which takes both the parsed document and
    // its raw text from it.
    XMLDocument1.SetActive(true);
    try {
        inbound::ConfereDocumentoRecebido(XMLDocument1.Documento(), XMLDocument1.Texto(), tipo,
                                          versaoAnterior_);
    } catch (...) {
        // A refused document must not stay bound, so the component is closed before the same
        // exception goes on to the caller. The tax-number members are set further down and
        // therefore keep their earlier values.
        XMLDocument1.SetActive(false);
        throw;
    }
    const TNoXml info = Informacoes(XMLDocument1, nfe);
    CNPJDestinatario = info.Texto("dest/CNPJ");
    // A recipient who is a natural person has a CPF instead of a CNPJ. When both are absent the
    // member ends up empty.
    if (CNPJDestinatario.empty())
        CNPJDestinatario = info.Texto("dest/CPF");
    CNPJEmitente = info.Texto("emit/CNPJ");
    // The CPF is tried for an NF-e only; for a CT-e without emit/CNPJ the member stays empty.
    if (nfe && CNPJEmitente.empty())
        CNPJEmitente = info.Texto("emit/CPF");
}

// Finds the issuer's entity and spreads its data over the form: codes, state, name, nature and tax
// class. These members feed the tax-rule lookups later, so this has to succeed before the grid is
// filled. Returns false, after a message, when no entity matches, and then leaves the members
// untouched.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeEmitente() {
    db::Params p;
    std::string filtro;
    // A supplier code that is already known wins over the document's CNPJ. The code found is
    // written back to codigo_fornecedor below, so a later call that finds it nonzero searches by
    // that code.
    if (codigo_fornecedor != 0) {
        filtro = "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";
        p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(codigo_fornecedor);
    } else {
        filtro = "   AND E.CPF_CNPJ = :CNPJ";
        p.CreateParam("CNPJ").SetAsString(CNPJEmitente);
    }
    // The outer joins keep an entity that has no supplier or customer row; its supplier code is
    // then null. "WHERE 1 = 1" lets either filter start with AND. The first CASE puts
    // SIMPLES_NACIONAL ahead of CONSUMIDOR_FINAL: with both at 1 the customer class is 2, not 1.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG#1753*/ E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE,",
                  "       F.CODIGO_FORNECEDOR,",
                  "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,",
                  "       CASE WHEN NVL(E.SIMPLES_NACIONAL, 0) = 1 THEN 2",
                  "            WHEN NVL(C.CONSUMIDOR_FINAL, 0) = 1 THEN 1 ELSE 0 END",
                  "         ENQUADRAMENTO_CLIENTE,",
                  "       CASE WHEN NVL(E.SIMPLES_NACIONAL, 0) = 1 THEN 2 ELSE 0 END",
                  "         ENQUADRAMENTO_FORNECEDOR", "  FROM VELTA_VEN.ENTIDADE E",
                  "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE",
                  "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE",
                  " WHERE 1 = 1", filtro}),
        p);
    if (!r) {
        Recusa("Entidade não cadastrada", "Importação XML", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // An entity found by CNPJ need not be a supplier. Its code becomes 0 here, and
    // codigo_fornecedor with it, which keeps the search by CNPJ in force for the next call.
    codFornec =
        r->Field("CODIGO_FORNECEDOR").IsNull() ? 0 : r->Field("CODIGO_FORNECEDOR").AsFloat();
    IdEntidade = r->Field("ID_ENTIDADE").AsFloat();
    codigo_fornecedor = codFornec;
    if (!versaoAnterior_)
        codFornecNf = codFornec;
    // UF is the state of origin in the ICMS rule lookup and in its message. The name put in the
    // caption is read back by AplicaRegraIpi for its own message.
    UF = rtl::VarToStr(r->Field("UF"));
    L_Remetente.SetCaption(rtl::VarToStr(r->Field("NOME")));
    NaturezaEstabelecimento = Inteiro(r->Field("NATUREZA_ESTABELECIMENTO"));
    if (const char* d = DescricaoNatureza(NaturezaEstabelecimento))
        NaturezaEstabelecimentoDescricao = d;
    EnquadramentoCliente = Inteiro(r->Field("ENQUADRAMENTO_CLIENTE"));
    if (const char* d = DescricaoEnquadramentoCodigo(EnquadramentoCliente))
        EnquadramentoClienteDescricao = d;
    EnquadramentoFornecedor = Inteiro(r->Field("ENQUADRAMENTO_FORNECEDOR"));
    if (const char* d = DescricaoEnquadramentoCodigo(EnquadramentoFornecedor))
        EnquadramentoFornecedorDescricao = d;
    return true;
}

// Loads the whole form from the active document, after ExecutaWS. The order matters: datasets and
// header come before the issuer, whose absence aborts the load, so by then the old grid lines are
// gone and the header members already hold the new document. Advances, titles and referenced
// documents come after the issuer and are not reached in that case.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal() {
    // 0. Nothing of the document is read before its key, protocol,
    // recipient, environment and signer hold and its key has no invoice of
    // the company (after the opener's own recipient check, whose message
    // stays its own).
    inbound::ConfereDocumentoConfiavel(XMLDocument1.Documento(),
                                       nEspecie == "NFE" ? inbound::TTipoDocumentoRecebido::NFe
                                                         : inbound::TTipoDocumentoRecebido::CTe,
                                       CodigoEmpresa);

    // 1. Start (the previous-version form keeps the issue date it had).
    if (!versaoAnterior_) {
        // Closing and opening again makes the query read its rows afresh for this load.
        Q_FormatoST.Close();
        Q_FormatoST.Open();
    }
    contadorTitulos = 1;
    edt_CategoriaEntrada.SetText("");
    if (!versaoAnterior_) {
        DataEmissao.clear();
        edt_DataEmi.SetEditValue(rtl::Variant::Null());
    }

    // 2. Kind of document.
    const bool nfe = nEspecie == "NFE";
    TipoDocumentoXML = nfe ? "NFe" : "CTe";
    // The nested choice gives 262 for an NF-e, and for a CT-e 135 in the previous-version form or
    // 210 otherwise. The lower grid goes together with the titles panel, which is shown for a
    // CT-e.
    cxGrid1.SetHeight(nfe ? 262 : versaoAnterior_ ? 135 : 210);
    pTituloPagar.SetVisible(!nfe);

    // 3. Datasets.
    q_CategoriaEntrada.Close();
    Q_Almoxarifado.Close();
    // Closing and reopening is how this form empties its memory tables; buscaDeParaCategoria later
    // appends to RxMemoryData without clearing it.
    for (db::MemTable* t : {&RxMemoryData, &RxMDistribuicaoCusto}) {
        t->Close();
        t->Open();
    }
    Q_ParametrosMateriais.Close();
    Q_ParametrosMateriais.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    Q_ParametrosMateriais.Open();
    Memo_OrdemCompra.SetLines({});
    for (db::MemTable* t : {&RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais}) {
        // Of the three tables the previous-version form resets just the purchase orders here; the
        // other two are left as they are.
        if (versaoAnterior_ && t != &RxMemoryOrdemCompra)
            continue;
        t->Close();
        t->Open();
    }

    // 4. Header.
    const TNoXml info = Informacoes(XMLDocument1, nfe);
    if (nfe) {
        // The NF-e keeps the Id attribute as it stands, "NFe" prefix included, while the CT-e
        // branch cuts its prefix. Code that reads ChaveAcessoNFe meets both forms.
        ChaveAcessoNFe = info.Atributo("Id");
        NumeroNota = info.Texto("ide/nNF");
        Especie = info.Texto("ide/mod");
        const TNoXml tot = info.No("total/ICMSTot");
        DespesasAcessorias = tot.Texto("vOutro");
        ValorTotal = tot.Texto("vNF");
        Descontos = tot.Texto("vDesc");
        TotalProdutos = tot.Texto("vProd");
        ValorIPINota = tot.Texto("vIPI");
        ValorFrete = tot.Texto("vFrete");
        SubstituicaoICMS = tot.Texto("vST");
    } else {
        const std::string id = info.Atributo("Id");
        // An access key has 44 digits, and "CTe" in front makes 47 characters, so substr(3) leaves
        // the bare key. An Id of another length is taken whole.
        ChaveAcessoNFe = rtl::Utf8Length(id) == 47 ? id.substr(3) : id;
        NumeroNota = info.Texto("ide/nCT");
        Especie = "57";
        // The CT-e branch reads none of these totals from the document, so they get the text "0";
        // this also replaces what an NF-e loaded earlier may have left in them.
        DespesasAcessorias = "0";
        ValorTotal = info.Texto("vPrest/vTPrest");
        Descontos = "0";
        TotalProdutos = "0";
        ValorIPINota = "0";
        ValorFrete = "0";
        SubstituicaoICMS = "0";
        // Copies ValorTotal, so it has to follow the line that reads vTPrest.
        valorServico = ValorTotal;
        ValorIPI = "0";
        cMunicipioOrigem = info.Texto("ide/cMunIni");
        cMunicipioDestino = info.Texto("ide/cMunFim");
        if (!versaoAnterior_) {
            UFIni = info.Texto("ide/UFIni");
            UFFim = info.Texto("ide/UFFim");
        }
    }
    DataEmissao = DataDoDocumento(info.Texto("ide/dhEmi"));
    Serie = info.Texto("ide/serie");
    // The printable image is offered for an NF-e, the list of referenced documents for a CT-e; one
    // of the two is visible at a time.
    btnPreview.SetVisible(nfe);
    grpDocReferenciados.SetVisible(!nfe);

    // 5. Issuer.
    if (!LeEmitente())
        rtl::Abort();

    // 6. Issue date.
    if (DataEmissao != "//") {
        // A date given by the document is fixed, so the field is locked. Without dhEmi the text is
        // "//", which StrToDate could not convert, and the field is opened for typing instead.
        edt_DataEmi.SetDate(rtl::StrToDate(DataEmissao));
        edt_DataEmi.SetEnabled(false);
    } else {
        edt_DataEmi.SetEnabled(true);
    }

    // 7. The recipient's state as the document gives it, else the company's
    // (the previous-version form's entry-CFOP list compares the supplier's
    // state with it too).
    UfDestinatario = nfe ? info.Texto("dest/enderDest/UF") : std::string();
    // A CT-e arrives here with an empty text and so takes the company's state, as does an NF-e
    // whose recipient address has no UF. Without a company row the state stays empty.
    if (UfDestinatario.empty()) {
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        const std::optional<framework::Row> r = framework::FirstRow(
            "SELECT UF FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA", p);
        UfDestinatario = r ? rtl::VarToStr(r->Field("UF")) : std::string();
    }

    // 8. Captions.
    L_Documento.SetCaption(NumeroNota);
    L_Valor.SetCaption(inbound::ValorXmlExibido(ValorTotal));

    // 9. Transport.
    if (!nfe) {
        PesoBruto = EspVol = PesoLiquido = "0";
        PlacaTransporte.clear();
        UFTransportadora.clear();
    } else {
        // When the NF-e has several vol groups, the members end with the values of the last one.
        for (const TNoXml& vol : info.No("transp").Filhos("vol")) {
            PesoBruto = vol.Texto("pesoB");
            EspVol = vol.Texto("esp");
            PesoLiquido = vol.Texto("pesoL");
        }
        PlacaTransporte = info.Texto("transp/veicTransp/placa");
        UFTransportadora = info.Texto("transp/transporta/UF");
    }

    // 10. Titles and referenced documents start empty; so do the advances.
    for (db::MemTable* t : {&RxMTitulos, &RxMemoryDocRelacionados}) {
        // Both tables must be empty before steps 11 and 12, so that no titles or keys of an
        // earlier document mix with the new ones.
        t->Close();
        t->Open();
    }
    if (!versaoAnterior_)
        LimpaClausulaIn(1);

    // 11. The document total, the supplier's open advances, the proposed
    // titles (the previous-version form knows no advances).
    if (!versaoAnterior_) {
        nValotTotalNF = inbound::MoedaXml(ValorTotal);
        OfereceAdiantamentos();
    }
    PropoeTitulos();

    // 12. Referenced documents of a CT-e.
    if (!nfe)
        LeDocumentosReferenciados(info);

    // 13. End.
    RxMemoryData.SetIndexFieldNames("ProdutoPara");
    Confere = true;
    // Step 1 emptied the category field, and AtualizaDica counts an empty category as missing, so
    // the hint is refreshed to ask for it.
    AtualizaDica();
    HabilitaDesabilitaColunasImpostoAuto();
}

// Works in two passes: it first gathers the referenced keys, then writes one row per key. A key
// the company has on record gets that record's data; for another key the data is cut out of the
// key itself, so the user sees a row in both cases. A repeated key gives a repeated row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeDocumentosReferenciados(const TNoXml& infCte) {
    RxMemoryDocRelacionados.Close();
    RxMemoryDocRelacionados.Open();
    struct Referencia {
        std::string chave;
        const char* especie;
    };
    // NF-e keys come first and CT-e keys after them, each group in document order. The kind kept
    // beside the key is used just for documents that are not on record.
    std::vector<Referencia> chaves;
    const TNoXml primeiraNFe = infCte.No("infCTeNorm/infDoc/infNFe");
    if (primeiraNFe.Existe())
        for (const TNoXml& n : primeiraNFe.EsteESeguintes())
            chaves.push_back({n.Texto("chave"), "NFe"});
    if (infCte.No("infCteComp").Existe()) {
        const TNoXml primeiroCTe = infCte.No("infCteComp/chCTe");
        // In a chCTe element the key is the element's own text, hence the empty path; in infNFe it
        // sits in the child "chave".
        if (primeiroCTe.Existe())
            for (const TNoXml& n : primeiroCTe.EsteESeguintes())
                chaves.push_back({n.Texto(""), "CTe"});
    }
    for (const Referencia& r : chaves) {
        // The query is closed before its parameters change and opened again for this key. Key and
        // company are both conditions, so the same document held by another company is not meant
        // here.
        Q_BuscaNotaEntradaSaida.Close();
        Q_BuscaNotaEntradaSaida.ParamByName("chave_acesso").SetAsString(r.chave);
        Q_BuscaNotaEntradaSaida.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
        Q_BuscaNotaEntradaSaida.Open();
        db::Dataset& d = RxMemoryDocRelacionados;
        d.Append();
        d.FieldByName("chaveacesso").SetAsString(r.chave);
        // On record: the row takes the stored values, including the sequential number, and
        // NotaNaoEncontrada is 0.
        if (!Q_BuscaNotaEntradaSaida.IsEmpty()) {
            const auto campo = [&](const char* nome) -> db::Field& {
                return Q_BuscaNotaEntradaSaida.FieldByName(nome);
            };
            d.FieldByName("DataEmissao").SetAsString(campo("data_emissao").AsString());
            d.FieldByName("serie").SetAsString(campo("serie").AsString());
            d.FieldByName("Nota").SetValue(campo("documento").Value());
            d.FieldByName("Mod").SetAsString(campo("codigo_modelo_documento").AsString());
            d.FieldByName("Valor").SetAsString(campo("valor_total").AsString());
            d.FieldByName("especie").SetAsString(campo("especie").AsString());
            d.FieldByName("sequencial_nota").SetValue(campo("sequencial_nota").Value());
            d.FieldByName("NotaNaoEncontrada").SetAsInteger(0);
            d.FieldByName("tipo_doc").SetAsString(campo("tipo_doc").AsString());
            d.FieldByName("situacao").SetAsString(campo("situacao").AsString());
        } else {
            // Guards substr in the same way as DataDoDocumento: a key shorter than the wanted
            // position gives "" instead of an exception.
            const auto corte = [&](std::size_t inicio, std::size_t tamanho) {
                return inicio < r.chave.size() ? r.chave.substr(inicio, tamanho) : std::string();
            };
            d.FieldByName("NotaNaoEncontrada").SetAsInteger(1);
            // Counted from 0, an access key holds the model at 20-21, the series at 22-24 and the
            // number at 25-33. A key with "55", "001" and "000012345" there gives Mod "55", serie
            // "001" and Nota 12345.
            d.FieldByName("serie").SetAsString(corte(22, 3));
            // The number goes in as a value, which drops the leading zeros; text that is not
            // numeric gives 0. A key that ends before position 25 leaves Nota unset.
            const std::string numero = corte(25, 9);
            if (!numero.empty())
                d.FieldByName("Nota").SetAsFloat(rtl::StrToFloatDef(numero, 0));
            d.FieldByName("Mod").SetAsString(corte(20, 2));
            d.FieldByName("especie").SetAsString(r.especie);
            d.FieldByName("tipo_doc").SetAsString("Não Encon.");
            d.FieldByName("sequencial_nota").SetAsFloat(0);
            d.FieldByName("situacao").SetAsString("");
        }
        // Posts the row before the next key appends its own.
        d.Post();
    }
    Q_BuscaNotaEntradaSaida.Close();
}
