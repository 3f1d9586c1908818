// The TX2 text of a point-of-sale coupon (NFC-e, or NF-e from the point of
// sale): the main record and its totals, the items, the payments with the
// intermediary part, the recipient's e-mail lines; and its copy on the
// coupon.

#include <cstdlib>
#include <memory>

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

namespace {

void Preparar(db::Query& q) {
    q.Close();
    q.SetDatabaseName(cupom::Base().DatabaseName());
}

// The environment as the status label or the server's status gives it.
std::string Ambiente(TF_eDoc_Nativo& console) {
    std::string ambiente = rtl::Trim(console.lblAmbiente.Caption());
    if (ambiente.empty()) {
        TStatusNFCe status;
        console.ValidarStatusNFCe(console.IdHTTP1->get("nfce", "status"), status);
        ambiente = status.Ambiente;
    }
    return ambiente;
}

}  // namespace

std::string TF_eDoc_Nativo::modeloDocumentoCupom(double idCupom) {
    return cupom::Coluna("CODIGO_MODELO_DOCUMENTO", idCupom);
}

void TF_eDoc_Nativo::gerarTX2NFCe(TNFCe& nfce, RichEdit* mmFita) {
    const double id = nfce.id_NFCe;
    const bool nfe = nfce.TipoEnvio == TTipoEnvioNFCe::TeNFE;
    const std::string ambiente = Ambiente(*this);
    auto lista = std::make_shared<rtl::TStringList>();
    lista->Add("INCLUIR");
    const std::string modelo = modeloDocumentoCupom(id);

    db::Params p;
    p.CreateParam("P_ID_CUPOM").SetAsFloat(id);
    db::Statement existe = cupom::Base().Prepare(
        "SELECT MAX(T.ID_CUPOM) EXISTE FROM VELTA_PDV.CUPOM_ITEM T WHERE T.ID_CUPOM = :P_ID_CUPOM "
        "AND T.ICMS_CST = '900'");
    existe.Bind(p);
    const bool cst900 = existe.Step() && !existe.Value(0).IsNull();
    existe.Reset();

    if (!Q_Parametros_NFCe_DBE.Active())
        throw rtl::Exception("Atenção! Parâmetros da NFC-e não carregados.");
    const std::string versaoNFCe = Q_Parametros_NFCe_DBE.FieldByName("VERSAO_XML_NFCE").AsString();
    const std::string versaoNFe = Q_Parametros_NFCe_DBE.FieldByName("VERSAO_XML").AsString();

    Preparar(Q_TagsNFCe);
    Q_TagsNFCe.ParamByName("P_ID_CUPOM").SetAsFloat(id);
    Q_TagsNFCe.ParamByName("PVERSAO_XML").SetAsString(versaoNFCe);
    Q_TagsNFCe.ParamByName("PVERSAO_XML_NFE").SetAsString(versaoNFe);
    Q_TagsNFCe.ParamByName("PTIPO_ENVIO").SetAsString(nfe ? "NFE" : "NFCE");
    Q_TagsNFCe.ParamByName("AMBIENTE").SetAsString(ambiente.substr(0, 1));
    Q_TagsNFCe.ParamByName("MODELO_DOC").SetAsString(modelo);
    Q_TagsNFCe.Open();
    if (Q_TagsNFCe.IsEmpty())
        throw rtl::Exception("Cupom " + rtl::FloatToStr(id) + " não encontrado.");

    Preparar(Q_TagsNFCe_Soma_Totais);
    Q_TagsNFCe_Soma_Totais.ParamByName("P_ID_CUPOM").SetAsFloat(id);
    Q_TagsNFCe_Soma_Totais.ParamByName("PEXISTECST900").SetAsInteger(cst900 ? 1 : 0);
    Q_TagsNFCe_Soma_Totais.Open();

    const std::string idA03 = Q_TagsNFCe.FieldByName("ID_A03").AsString();
    const std::size_t prefixo = nfe ? 3 : 4;
    nfce.chave_acesso = idA03.size() > prefixo ? idA03.substr(prefixo, 44) : std::string();

    incluirTagsTX2FD(*lista, Q_TagsNFCe);
    incluirTagsTX2FD(*lista, Q_TagsNFCe_Soma_Totais);
    Q_TagsNFCe.Close();
    Q_TagsNFCe_Soma_Totais.Close();
    incluirItensTX2NFCe(*lista, mmFita, id);
    if (!nfe || versaoNFe == "4.00")
        incluirPagamentosTX2NFCe(*lista, id);
    const std::string impressora = Q_Parametros_NFCe_DBE.FieldByName("NFCE_IMPRESSORA").AsString();
    if (Q_Parametros_NFCe_DBE.FieldByName("FORMA_IMPRESSAO").AsString() == "E" && !nfe &&
        !rtl::Trim(impressora).empty())
        lista->Add("Impressora=" + impressora);
    incluirEmailTX2NFCe(*lista, mmFita, nfce.TipoEnvio, id);
    lista->Add("SALVAR");
    nfce.NFCe = lista;
}

void TF_eDoc_Nativo::incluirItensTX2NFCe(rtl::TStringList& lista, RichEdit*, double idCupom) {
    Preparar(Q_TagsNFCeItem);
    Q_TagsNFCeItem.ParamByName("MODELO_DOC").SetAsString(modeloDocumentoCupom(idCupom));
    Q_TagsNFCeItem.ParamByName("AMBIENTE").SetAsString("P");
    Q_TagsNFCeItem.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    Q_TagsNFCeItem.Open();
    while (!Q_TagsNFCeItem.Eof()) {
        lista.Add("INCLUIRITEM");
        incluirTagsTX2FD(lista, Q_TagsNFCeItem);
        lista.Add("SALVARITEM");
        Q_TagsNFCeItem.Next();
    }
    Q_TagsNFCeItem.Close();
}

void TF_eDoc_Nativo::incluirPagamentosTX2NFCe(rtl::TStringList& lista, double idCupom) {
    std::string flag = "0";
    int linhaIntermediador = -1;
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
    const double categoria = categoriaCupom(idCupom);
    std::string ambiente = Ambiente(*this);
    if (ambiente.empty())
        ambiente = "P";
    const double empresa = empresaCupom(idCupom);
    const std::string modelo = modeloDocumentoCupom(idCupom);
    const rtl::TDateTime vigencia =
        consultarDataVigenciaNotaTecnica("2020.006", modelo, ambiente.substr(0, 1), "1", empresa);
    const bool emVigor = vigencia > rtl::EncodeDate(2021, 1, 1) && rtl::Now() >= vigencia;
    if (!emVigor && linhaIntermediador > 0) {
        lista.Delete(linhaIntermediador);
        flag = "0";
    }
    Preparar(Q_ParteNFCe);
    Q_ParteNFCe.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
    Q_ParteNFCe.Open();
    if (!Q_ParteNFCe.IsEmpty()) {
        const int codigo = std::atoi(Q_ParteNFCe.FieldByName("tPag_YA02").AsString().c_str());
        if (codigo >= 16 && codigo <= 19 && rtl::Now() < vigencia) {
            Q_ParteNFCe.Close();
            throw rtl::Exception(
                "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a "
                "partir do dia " +
                rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", vigencia) + " para o ambiente de " +
                ambiente + ".");
        }
    }
    while (!Q_ParteNFCe.Eof()) {
        lista.Add("INCLUIRPARTE=YA");
        incluirTagsTX2FD(lista, Q_ParteNFCe);
        lista.Add("SALVARPARTE=YA");
        Q_ParteNFCe.Next();
    }
    Q_ParteNFCe.Close();
    if (flag == "1") {
        std::string perfil;
        retornaPerfilCategoriaCupom(perfil, categoria);
        Q_Parte_YB_NFCe.Close();
        Q_Parte_YB_NFCe.SetDatabaseName(cupom::Base().DatabaseName());
        Q_Parte_YB_NFCe.ParamByName("ENVIOU_B25C").SetAsString(flag);
        Q_Parte_YB_NFCe.ParamByName("CNPJ_INTERMED")
            .SetAsString(cnpjIntermediadorCategoriaCupom(categoria));
        Q_Parte_YB_NFCe.ParamByName("ID_PERFIL").SetAsString(perfil);
        Q_Parte_YB_NFCe.Open();
        if (!Q_Parte_YB_NFCe.IsEmpty()) {
            lista.Add("INCLUIRPARTE=YB");
            incluirTagsTX2FD(lista, Q_Parte_YB_NFCe);
            lista.Add("SALVARPARTE=YB");
        }
        Q_Parte_YB_NFCe.Close();
    }
}

void TF_eDoc_Nativo::incluirEmailTX2NFCe(rtl::TStringList& lista, RichEdit*,
                                         TTipoEnvioNFCe TipoEnvio, double idCupom) {
    const std::string email = rtl::Trim(cupom::Coluna("EMAIL", idCupom));
    if (email.empty())
        return;
    lista.Add("EmailDestinatario=" + email);
    if (TipoEnvio == TTipoEnvioNFCe::TeNFE) {
        lista.Add("Assunto= Você recebeu uma NF-e!");
        lista.Add("Texto=Segue em anexo o XML e o PDF da NF-e");
    } else {
        lista.Add("Assunto= Você recebeu uma NFC-e!");
        lista.Add("Texto=Segue em anexo o XML e o PDF da NFC-e");
    }
    lista.Add("AnexaPDF=1");
}

void TF_eDoc_Nativo::gravarTX2Cupom(const TNFCe& nfce) {
    // Each attempt keeps the text it sends: a copy that cannot be stored
    // stops the send.
    db::Params p;
    p.CreateParam("PTXT2").SetAsString(nfce.NFCe ? nfce.NFCe->Text() : std::string());
    cupom::Executar("UPDATE VELTA_PDV.CUPOM SET TXT2 = :PTXT2 WHERE ID_CUPOM = :P_ID_CUPOM",
                    nfce.id_NFCe, p, "Ocorreu o seguinte erro ao gravar o TX2 do cupom: ");
}
