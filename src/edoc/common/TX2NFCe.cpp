/*
 * Turns one point-of-sale coupon into the TX2 text of an NFC-e or NF-e and stores that text on the
 * coupon. gerarTX2Cupom writes header and totals, then items, payments, printer and e-mail lines
 * into one list, which it hands over in the TNFCe together with the access key. The queries belong
 * to the caller and are reused: each is closed, pointed at the point-of-sale connection, bound,
 * read and closed again. The payment step reads back lines already in the list, so it has to
 * follow the header. gravarTX2Cupom saves what the TNFCe holds and therefore comes after it.
 */
#include "edoc/common/TX2NFCe.h"

#include <cstdlib>
#include <memory>

#include "edoc/common/CupomPDV.h"
#include "edoc/common/TX2NFe.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/U_ConexaoPDV.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

// Leaves the query closed on the point-of-sale database, ready for binding; a query still open
// from an earlier coupon would otherwise keep its old rows.
void Preparar(db::Query& q) {
    q.Close();
    q.SetDatabaseName(ConexaoPDV().DatabaseName());
}

// The first column of a point-of-sale statement with one parameter, as text.
std::string Ler(const char* sql, const char* nome, double chave) {
    // No row gives an empty string, so callers cannot tell a missing record from an empty column.
    // The value is copied out before Reset ends the read.
    db::Params p;
    p.CreateParam(nome).SetAsFloat(chave);
    db::Statement s = ConexaoPDV().Prepare(sql);
    s.Bind(p);
    std::string lido = s.Step() ? s.Value(0).AsString() : std::string();
    s.Reset();
    return lido;
}

// An unknown coupon gives an empty model here without complaint; gerarTX2Cupom reports it later,
// when the header query comes back empty.
std::string ModeloDoCupom(double idCupom) {
    return Ler("SELECT CODIGO_MODELO_DOCUMENTO FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM",
               "P_ID_CUPOM", idCupom);
}

// Writes each item between its own INCLUIRITEM and SALVARITEM. A coupon without items adds nothing
// to the list.
void Itens(rtl::TStringList& lista, db::Query& q, const std::string& modelo, double idCupom) {
    Preparar(q);
    q.ParamByName("MODELO_DOC").SetAsString(modelo);
    q.ParamByName("AMBIENTE").SetAsString("P");
    q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    q.Open();
    while (!q.Eof()) {
        lista.Add("INCLUIRITEM");
        CamposTX2(lista, q);
        lista.Add("SALVARITEM");
        q.Next();
    }
    q.Close();
}

// Technical note 2020.006 of that version in force today for the coupon's
// company, model and environment letter.
bool NotaEmVigor(const std::string& versao, const std::string& modelo, const std::string& ambiente,
                 double empresa) {
    const rtl::TDateTime vigencia =
        DataVigenciaNotaTecnica("2020.006", modelo, ambiente, versao, empresa);
    // A note without a date answers 01/01/2021: never in force.
    return vigencia > rtl::EncodeDate(2021, 1, 1) && rtl::Now() >= vigencia;
}

// Writes the payment group (YA) and, for a sale through an intermediary, the intermediary group
// (YB). It may also take the intermediary line back out of the list, which is why it gets the
// whole list and not just a place to append.
void Pagamentos(rtl::TStringList& lista, const ConsultasTX2NFCe& q, std::string ambiente,
                const std::string& modelo, const std::string& versaoNFCe, double idCupom) {
    std::string flag = "0";
    int linhaIntermediador = -1;
    // Looks for the intermediary indicator among the lines already written, ignoring case in the
    // name. "indIntermed_B25c=1" sets flag to "1", any other filled value sets "0", and an empty
    // value leaves flag as it was.
    for (int i = 0; i < lista.Count(); ++i) {
        const std::string& l = lista[i];
        const auto igual = l.find('=');
        if (igual != std::string::npos &&
            rtl::UpperCase(l.substr(0, igual)) == rtl::UpperCase("indIntermed_B25c")) {
            linhaIntermediador = i;
            const std::string valor = rtl::Trim(l.substr(igual + 1));
            if (!valor.empty())
                flag = valor == "1" ? "1" : "0";
        }
    }
    // A coupon without a category falls back to 0. If no category has that number, the lookups
    // below simply return empty text.
    const double categoria = rtl::StrToFloatDef(
        Ler("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM",
            "CUPOM", idCupom),
        0);
    // Only the first letter of the environment goes to the date lookups, while the full text
    // appears in the error message.
    if (ambiente.empty())
        ambiente = "P";
    const double empresa = empresaDoCupom(idCupom);
    const rtl::TDateTime vigencia =
        DataVigenciaNotaTecnica("2020.006", modelo, ambiente.substr(0, 1), "1", empresa);
    const bool emVigor = vigencia > rtl::EncodeDate(2021, 1, 1) && rtl::Now() >= vigencia;
    // Before the note is in force the indicator may not go out, so its line is removed and flag is
    // cleared to match, which also suppresses the YB group. Index 0 is the opening INCLUIR, so a
    // found line is always above 0, and -1 means none was found.
    if (!emVigor && linhaIntermediador > 0) {
        lista.Delete(linhaIntermediador);
        flag = "0";
    }
    const char* const porCategoria =
        " FROM VELTA_PDV.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA";
    const std::string intermediador = Ler(
        (std::string("SELECT CNPJ_INTERMEDIADOR") + porCategoria).c_str(), "CATEGORIA", categoria);
    const std::string letra = ambiente.substr(0, 1);
    Preparar(q.parte);
    q.parte.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    q.parte.ParamByName("PVERSAO_XML").SetAsString(versaoNFCe);
    q.parte.ParamByName("ENVIOU_B25C").SetAsString(flag);
    q.parte.ParamByName("CNPJ_INTERMED").SetAsString(intermediador);
    q.parte.ParamByName("NT_110").SetAsInteger(NotaEmVigor("1.10", modelo, letra, empresa) ? 1 : 0);
    q.parte.ParamByName("NT_120").SetAsInteger(NotaEmVigor("1.20", modelo, letra, empresa) ? 1 : 0);
    q.parte.Open();
    if (!q.parte.IsEmpty()) {
        // Codes 16 to 19 are refused until the note's date. atoi turns "01" into 1 and text
        // without digits into 0, both outside the range. A note without a date answers a day
        // already past, so it does not block here.
        const int codigo = std::atoi(q.parte.FieldByName("tPag_YA02").AsString().c_str());
        if (codigo >= 16 && codigo <= 19 && rtl::Now() < vigencia) {
            // Closed before the throw because the query outlives this call.
            q.parte.Close();
            throw rtl::Exception(
                "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a "
                "partir do dia " +
                rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", vigencia) + " para o ambiente de " +
                ambiente + ".");
        }
    }
    while (!q.parte.Eof()) {
        lista.Add("INCLUIRPARTE=YA");
        CamposTX2(lista, q.parte);
        lista.Add("SALVARPARTE=YA");
        q.parte.Next();
    }
    q.parte.Close();
    // From here on the sale has an intermediary; the others end with the payment group.
    if (flag != "1")
        return;
    const std::string perfil =
        Ler((std::string("SELECT IDENTIFICACAO_PERFIL") + porCategoria).c_str(), "CATEGORIA",
            categoria);
    q.parteYB.Close();
    q.parteYB.SetDatabaseName(ConexaoPDV().DatabaseName());
    q.parteYB.ParamByName("ENVIOU_B25C").SetAsString(flag);
    q.parteYB.ParamByName("CNPJ_INTERMED").SetAsString(intermediador);
    q.parteYB.ParamByName("ID_PERFIL").SetAsString(perfil);
    q.parteYB.Open();
    // The YB group is written once, from the first row, unlike the payments, which take a group
    // per row.
    if (!q.parteYB.IsEmpty()) {
        lista.Add("INCLUIRPARTE=YB");
        CamposTX2(lista, q.parteYB);
        lista.Add("SALVARPARTE=YB");
    }
    q.parteYB.Close();
}

// Adds the delivery lines for the customer. With a blank address none of them is written, not even
// the request to attach the PDF; otherwise subject and text follow the kind of document.
void Email(rtl::TStringList& lista, TTipoEnvioNFCe tipo, double idCupom) {
    const std::string email = rtl::Trim(Ler(
        "SELECT EMAIL FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM", "P_ID_CUPOM", idCupom));
    if (email.empty())
        return;
    lista.Add("EmailDestinatario=" + email);
    if (tipo == TTipoEnvioNFCe::teNFCE) {
        lista.Add("Assunto= Você recebeu uma NFC-e!");
        lista.Add("Texto=Segue em anexo o XML e o PDF da NFC-e");
    } else {
        lista.Add("Assunto= Você recebeu uma NF-e!");
        lista.Add("Texto=Segue em anexo o XML e o PDF da NF-e");
    }
    lista.Add("AnexaPDF=1");
}

}  // namespace

void gerarTX2Cupom(TNFCe& nfce, const ConsultasTX2NFCe& q, db::Dataset& parametros,
                   const std::function<std::string()>& lerAmbiente) {
    const double id = nfce.id_NFCe;
    const bool nfe = nfce.TipoEnvio == TTipoEnvioNFCe::TeNFE;
    const std::string ambiente = lerAmbiente();
    auto lista = std::make_shared<rtl::TStringList>();
    lista->Add("INCLUIR");
    const std::string modelo = ModeloDoCupom(id);
    // MAX returns a row even when no item matches, so the test is on the text being empty and not
    // on a row being absent. The result tells the totals query whether the coupon has items with
    // CST 900.
    const bool cst900 = !Ler("SELECT MAX(T.ID_CUPOM) EXISTE FROM VELTA_PDV.CUPOM_ITEM T WHERE "
                             "T.ID_CUPOM = :P_ID_CUPOM AND T.ICMS_CST = '900'",
                             "P_ID_CUPOM", id)
                             .empty();

    // The parameter dataset has to be opened by the caller; it supplies the layout versions and
    // the printer settings.
    if (!parametros.Active())
        throw rtl::Exception("Atenção! Parâmetros da NFC-e não carregados.");
    const std::string versaoNFCe = parametros.FieldByName("VERSAO_XML_NFCE").AsString();
    const std::string versaoNFe = parametros.FieldByName("VERSAO_XML").AsString();

    Preparar(q.tags);
    q.tags.ParamByName("P_ID_CUPOM").SetAsFloat(id);
    q.tags.ParamByName("PVERSAO_XML").SetAsString(versaoNFCe);
    q.tags.ParamByName("PVERSAO_XML_NFE").SetAsString(versaoNFe);
    q.tags.ParamByName("PTIPO_ENVIO").SetAsString(nfe ? "NFE" : "NFCE");
    q.tags.ParamByName("AMBIENTE").SetAsString(ambiente.substr(0, 1));
    q.tags.ParamByName("MODELO_DOC").SetAsString(modelo);
    q.tags.Open();
    if (q.tags.IsEmpty())
        throw rtl::Exception("Cupom " + rtl::FloatToStr(id) + " não encontrado.");

    Preparar(q.totais);
    q.totais.ParamByName("P_ID_CUPOM").SetAsFloat(id);
    q.totais.ParamByName("PEXISTECST900").SetAsInteger(cst900 ? 1 : 0);
    q.totais.ParamByName("PVERSAO_XML_NFE").SetAsString(versaoNFe);
    q.totais.Open();

    // The key follows the prefix of the identifier: "NFe" takes 3 characters and "NFCe" 4, then
    // come the 44 of the key. An identifier no longer than its prefix gives an empty key. This has
    // to be read before the header query is closed.
    const std::string idA03 = q.tags.FieldByName("ID_A03").AsString();
    const std::size_t prefixo = nfe ? 3 : 4;
    nfce.chave_acesso = idA03.size() > prefixo ? idA03.substr(prefixo, 44) : std::string();

    CamposTX2(*lista, q.tags);
    CamposTX2(*lista, q.totais);
    q.tags.Close();
    q.totais.Close();
    Itens(*lista, q.item, modelo, id);
    // An NFC-e always gets its payments, an NF-e only under layout 4.00.
    if (!nfe || versaoNFe == "4.00")
        Pagamentos(*lista, q, ambiente, modelo, versaoNFCe, id);
    const std::string impressora = parametros.FieldByName("NFCE_IMPRESSORA").AsString();
    // The printer goes out only for an NFC-e with printing form "E" and a printer name that is not
    // blank.
    if (parametros.FieldByName("FORMA_IMPRESSAO").AsString() == "E" && !nfe &&
        !rtl::Trim(impressora).empty())
        lista->Add("Impressora=" + impressora);
    Email(*lista, nfce.TipoEnvio, id);
    lista->Add("SALVAR");
    // Layout 3.10 takes the change after the document.
    if (versaoNFe == "3.10") {
        const std::string troco =
            Ler("SELECT VELTA_PDV.FORMAT_VALOR_NFCE(VALOR_TROCO, 2) FROM VELTA_PDV.CUPOM WHERE "
                "ID_CUPOM = :P_ID_CUPOM",
                "P_ID_CUPOM", id);
        if (!troco.empty())
            lista->Add("ValorTroco=" + troco);
    }
    // Handed over only once complete: an exception above leaves the previous text in nfce,
    // although chave_acesso may already be the new one.
    nfce.NFCe = lista;
}

void gravarTX2Cupom(const TNFCe& nfce) {
    // Each attempt keeps the text it sends: a copy that cannot be stored
    // stops the send.
    db::Params p;
    // Without a generated text an empty one is stored, replacing whatever the coupon held.
    p.CreateParam("PTXT2").SetAsString(nfce.NFCe ? nfce.NFCe->Text() : std::string());
    p.CreateParam("P_ID_CUPOM").SetAsFloat(nfce.id_NFCe);
    try {
        ConexaoPDV().ExecSQL(
            "UPDATE VELTA_PDV.CUPOM SET TXT2 = :PTXT2 WHERE ID_CUPOM = :P_ID_CUPOM", p);
    } catch (const std::exception& e) {
        // Rethrown as the same exception type the generation uses, with the database's message
        // kept at the end.
        throw rtl::Exception(std::string("Ocorreu o seguinte erro ao gravar o TX2 do cupom: ") +
                             e.what());
    }
}
